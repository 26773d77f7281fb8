/*
 * Intercepts the process's getaddrinfo so tests can slow name look-ups: hold_next_lookup sets a
 * one-time delay, and name_server_silent makes each look-up wait until cleared or 5 s pass, before
 * the call goes to the next getaddrinfo in the lookup chain.
 */
#include "name_server.h"

#include <dlfcn.h>
#include <netdb.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
std::atomic<int> g_held_ms{0};  // the next look-up is held this long (0: none)
std::atomic<bool> g_silent{false};
}  // namespace

void qztest::hold_next_lookup(int ms) {
  g_held_ms = ms;
}
void qztest::name_server_silent(bool silent) {
  g_silent = silent;
}

extern "C" int getaddrinfo(const char* __restrict node, const char* __restrict service,
                           const addrinfo* __restrict hints, addrinfo** __restrict found) {
  using Clock = std::chrono::steady_clock;
  using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
  static const Lookup look_up = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
  // exchange(0) both reads and clears the hold, so only one look-up sleeps even when several
  // threads race.
  if (const int ms = g_held_ms.exchange(0); ms > 0)
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  // Polling every 10 ms lets a cleared flag release waiting look-ups within about that time.
  for (const auto until = Clock::now() + std::chrono::seconds(5); g_silent && Clock::now() < until;)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return look_up ? look_up(node, service, hints, found) : EAI_FAIL;
}

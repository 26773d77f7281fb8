#include "platform/window/half_made.h"

#if defined(__SANITIZE_ADDRESS__)
#define TORVANIK_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TORVANIK_LEAK_CHECKER 1
#endif
#endif

#ifdef TORVANIK_LEAK_CHECKER

#include <sanitizer/lsan_interface.h>

#include <cstddef>
#include <mutex>

// The sanitizers' allocator hooks (GCC ships no header of them).
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*on_malloc)(const volatile void*, std::size_t), void (*on_free)(const volatile void*));

namespace torvanik::window::half_made {

namespace {

// The blocks of the opening under way on this thread, still held. The allocator's hooks
// run inside malloc and free: they allocate nothing and touch only this thread's own
// record. An opening makes a few hundred blocks; beyond the record's room they are not
// noted (a leak report then names them).
constexpr std::size_t kRoom = 8192;
thread_local bool t_noting = false;
thread_local std::size_t t_count = 0;
thread_local const volatile void* t_blocks[kRoom];

void on_malloc(const volatile void* p, std::size_t) {
  if (!t_noting || !p || t_count == kRoom) return;
  t_blocks[t_count++] = p;
}

void on_free(const volatile void* p) {
  if (!t_noting || !p) return;
  for (std::size_t k = t_count; k-- > 0;) {
    if (t_blocks[k] == p) {
      t_blocks[k] = t_blocks[--t_count];
      return;
    }
  }
}

void install() {
  static std::once_flag once;
  std::call_once(once, [] { __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free); });
}

}  // namespace

void begin() {
  install();
  t_count = 0;
  t_noting = true;
}

void end() {
  t_noting = false;
  t_count = 0;
}

void keep() {
  t_noting = false;
  for (std::size_t k = 0; k < t_count; ++k)
    __lsan_ignore_object(const_cast<const void*>(t_blocks[k]));
  t_count = 0;
}

}  // namespace torvanik::window::half_made

#else

namespace torvanik::window::half_made {

void begin() {}
void end() {}
void keep() {}

}  // namespace torvanik::window::half_made

#endif

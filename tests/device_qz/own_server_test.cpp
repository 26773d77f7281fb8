// The X server of a test's own leaves nothing behind however it ends: no socket file in
// /tmp/.X11-unix, no lock file, nothing at its abstract name; and it removes no file that
// another server made at its number meanwhile.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "display_socket.h"
#include "own_server.h"

namespace {

using qztest::OwnServer;

bool exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

class OwnServerFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    if (system("command -v Xvfb > /dev/null 2>&1") != 0) GTEST_SKIP() << "Xvfb is not installed";
  }
  // Starts the server; its display number, or -1.
  int start() {
    server_.emplace();
    if (!server_->ok()) return -1;
    return std::atoi(std::getenv("DISPLAY") + 1);
  }
  std::optional<OwnServer> server_;
};

TEST_F(OwnServerFiles, ServerThatEndsLeavesNoFile) {
  struct Case {
    const char* how;
    std::function<void(std::optional<OwnServer>&)> end;
  } cases[] = {
      {"killed", [](std::optional<OwnServer>& s) { s->kill_now(); }},
      {"stopped, then killed",
       [](std::optional<OwnServer>& s) {
         s->stop();
         s->kill_now();
       }},
      {"at the end of its object", [](std::optional<OwnServer>& s) { s.reset(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    const int n = start();
    ASSERT_GE(n, 0) << "no X server could be started";
    const std::string socket = "/tmp/.X11-unix/X" + std::to_string(n);
    const std::string lock = "/tmp/.X" + std::to_string(n) + "-lock";
    ASSERT_TRUE(exists(socket)) << "the server made no socket file";
    EXPECT_FALSE(exists(lock)) << "the server made a lock file";
    c.end(server_);
    EXPECT_FALSE(exists(socket)) << "its socket file was left";
    EXPECT_FALSE(exists(lock)) << "its lock file was left";
    EXPECT_TRUE(qztest::no_local_server(n)) << "something is left at its number";
    server_.reset();
  }
}

// The server's socket file replaced, while it runs, by that of another server at the same
// number (as one that took the number once the server had died would make): the other's
// file stays where the server is killed.
TEST_F(OwnServerFiles, AnotherServersSocketFileAtItsNumberIsLeft) {
  const int n = start();
  ASSERT_GE(n, 0) << "no X server could be started";
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(n);
  ASSERT_EQ(unlink(path.c_str()), 0);
  const int other = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const sockaddr_un a = qztest::unix_address(path);
  ASSERT_EQ(bind(other, reinterpret_cast<const sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(listen(other, 8), 0);
  struct stat made;
  ASSERT_EQ(lstat(path.c_str(), &made), 0);

  server_->kill_now();
  struct stat left;
  const bool kept = lstat(path.c_str(), &left) == 0;
  EXPECT_TRUE(kept) << "the other server's socket file was removed";
  if (kept) {
    EXPECT_EQ(left.st_ino, made.st_ino) << "not the other server's socket file";
  }
  close(other);
  unlink(path.c_str());
}

}  // namespace

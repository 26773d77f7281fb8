// Standard error caught in a file in memory while the X library opens a display.
//
// A server that refuses the connection answers its set-up with a reply that says Failed
// or Authenticate, and a reason ("Authorization required, but no authorization protocol
// specified", "Invalid MIT-MAGIC-COOKIE-1 key", "Maximum number of clients reached"). The
// X library writes that reason on standard error and fails as it fails for a connection
// that ended with no reply at all (a server that resets): the reason is the one thing
// that tells them apart. While the X library opens a display, standard error is a file
// in memory (all the program's threads wait meanwhile); what the X library wrote there
// is the server's reason when the opening failed, and is passed on to standard error when
// it succeeded.
#pragma once
#include <string>

namespace torvanik::window {

class StderrCatch {
 public:
  // Standard error to a file in memory. Left as it is when no descriptor is left: a
  // refusal then looks like a connection ended with no reply.
  void start();
  // Standard error given back, where it is in memory; with `text`, what was written there
  // meanwhile (its first 64 kB).
  void give_back(std::string* text = nullptr);

 private:
  int own_ = -1;  // standard error's own file while it is in memory (-1: it is not)
};

}  // namespace torvanik::window

// The name server of the test program: every look-up of a host's addresses in it comes
// through the stand-in of name_server.cpp (the X library's included), which the tests can
// make slow or silent.
#pragma once

namespace qztest {

// The next look-up is held `ms` milliseconds (0: none), as a slow name server would.
void hold_next_lookup(int ms);
// Every look-up from now on waits, as at a name server that does not answer, until it is
// answered again (`silent` false) or 5 s have passed: a look-up that waits is seen in the
// time of whoever made it.
void name_server_silent(bool silent);

}  // namespace qztest

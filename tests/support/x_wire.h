// What the test's own X servers, fronts and relays read of the first bytes of the X
// protocol: the length of a client's set-up and of the server's reply to it, and whether
// a request is a bare request for the input focus (a round trip that asks nothing more,
// as the program's own dial of a display sends).
#pragma once
#include <cstddef>

namespace xwire {

// The request for the input focus.
constexpr unsigned char kGetInputFocus = 43;

// A 16-bit field, in the client's byte order (`msb`: most significant byte first).
inline unsigned field16(const unsigned char* p, bool msb) {
  return msb ? (unsigned{p[0]} << 8) | p[1] : p[0] | (unsigned{p[1]} << 8);
}

// The client's byte order, as the first byte of its set-up gives it.
inline bool msb_first(const unsigned char* setup_head) { return setup_head[0] == 'B'; }

// The bytes of a set-up after its 12-byte head: the authorisation's name and data, each
// padded to four bytes.
inline std::size_t setup_rest(const unsigned char* head) {
  const bool msb = msb_first(head);
  return (field16(head + 6, msb) + 3) / 4 * 4 + (field16(head + 8, msb) + 3) / 4 * 4;
}

// The bytes of the server's reply to a set-up after its 8-byte head.
inline std::size_t setup_reply_rest(const unsigned char* head, bool msb) {
  return std::size_t{4} * field16(head + 6, msb);
}

// The 4-byte head of a request is a bare request for the input focus: that request, one
// word long.
inline bool bare_focus_request(const unsigned char* head, bool msb) {
  return head[0] == kGetInputFocus && field16(head + 2, msb) == 1;
}

}  // namespace xwire

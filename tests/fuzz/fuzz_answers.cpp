// Typed answers to each kind of question: integer, real, text and yes/no, with and
// without a default and a range.
//
// Input: the question's kind, its default, its bounds and the value of its variable on
// entry, then the lines typed. A flag byte may put the first part of the lines into a
// command file that feeds the questions before the keyboard does. The same question is
// asked again and again until the lines run out; at the end of the keyboard input the
// run stops (RunStop), as it does in the program, and that ends the input's run here.
//
// Besides the sanitizers, the target checks what the questions promise: an answer inside
// the range when there is one, never a NaN or an infinity that was typed, texts of their
// declared length, and no run stop other than the end of the input.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console/questions.h"
#include "console/runstop.h"
#include "fuzz_support.h"

using namespace torvanik;
using fuzzsupport::expect;

namespace {

enum Kind : std::uint8_t {
  kInteg1, kIntegDef, kIntegVin1, kIntegVinDef, kRealDef, kRealVinDef,
  kChar1, kChar1Wait, kCharDef, kLogicDef, kLogicDef2, kKinds
};

constexpr int kCmdUnit = 15;

fuzzsupport::ScratchFile& cmdfile() {
  static fuzzsupport::ScratchFile f("answers_cmd");
  return f;
}

bool same_bits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Question {
  Kind kind;
  int idef, imin, imax, ientry;
  float rdef, rmin, rmax, rentry;
  std::size_t textlen;
  std::string cdef;
  bool ldef, lentry;

  void ask_once() {
    int ierr = -9;
    switch (kind) {
      case kInteg1:
      case kIntegDef:
      case kIntegVin1:
      case kIntegVinDef: {
        int iv = ientry;
        if (kind == kInteg1) ininteg1(iv, "count", ierr);
        if (kind == kIntegDef) inintegdef(iv, "count", idef, ierr);
        if (kind == kIntegVin1) inintegvin1(iv, "count", imin, imax, ierr);
        if (kind == kIntegVinDef) inintegvindef(iv, "count", idef, imin, imax, ierr);
        if (kind == kIntegVin1 || kind == kIntegVinDef)
          expect(iv >= imin && iv <= imax, "an integer answer outside the range");
        break;
      }
      case kRealDef:
      case kRealVinDef: {
        float rv = rentry;
        if (kind == kRealDef) {
          inrealdef(rv, "depth", rdef, ierr);
        } else {
          inrealvindef(rv, "depth", rdef, rmin, rmax, ierr);
          if (!std::isnan(rmin) && !std::isnan(rmax))
            expect(!std::isnan(rv) && rv >= rmin && rv <= rmax, "a real answer outside the range");
        }
        // A value not typed is the default or the entry value (a null answer).
        expect(std::isfinite(rv) || same_bits(rv, rdef) || same_bits(rv, rentry),
               "a typed NaN or infinity was taken");
        break;
      }
      case kChar1:
      case kChar1Wait:
      case kCharDef: {
        std::string cv(textlen, 'x');
        if (kind == kChar1) inchar1(cv, "name", ierr);
        if (kind == kChar1Wait) inchar1wait(cv, "name", ierr);
        if (kind == kCharDef) inchardef(cv, "name", cdef, ierr);
        expect(cv.size() == textlen, "a text answer changed the text's length");
        break;
      }
      default: {
        bool lv = lentry;
        if (kind == kLogicDef) inlogicdef(lv, "go on", ldef, ierr);
        else inlogicdef2(lv, "go on", ldef, iocom.inerrunit, iocom.outerrunit, ierr);
        break;
      }
    }
    expect(ierr == 0, "a question returned with ierr not 0");
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzsupport::Bytes b(data, size);
  const std::uint8_t flags = b.u8();
  Question q;
  q.kind = static_cast<Kind>(b.u8() % kKinds);
  // Bounds: small numbers mostly, any 32 bits now and then.
  if (flags & 1) {
    q.idef = b.s32();
    q.imin = b.s32();
    q.imax = b.s32();
    q.ientry = b.s32();
    q.rdef = b.f32();
    q.rmin = b.f32();
    q.rmax = b.f32();
    q.rentry = b.f32();
  } else {
    q.idef = b.s8();
    q.imin = b.s8();
    q.imax = q.imin + b.u8();
    q.ientry = b.s8();
    q.rdef = b.s8() / 4.0f;
    q.rmin = b.s8() / 4.0f;
    q.rmax = q.rmin + b.u8() / 2.0f;
    q.rentry = b.s8() / 4.0f;
  }
  q.textlen = b.u8() % 100;
  q.cdef = b.take(b.u8() % 100);
  q.ldef = flags & 2;
  q.lentry = flags & 4;
  const bool with_cmdfile = flags & 8;
  const std::size_t cmdlen = b.u8() * 2u;
  const std::string commands = with_cmdfile ? b.take(cmdlen) : std::string();
  const std::string typed = b.rest();

  fuzzsupport::Console console(typed);
  iocom.lpause = (flags & 16) ? 0 : 1;
  if (flags & 32) iocom.lwito[2] = 0;
  if (with_cmdfile) {
    // As 5001 leaves it: the standard input reads the command file, level 2 off.
    expect(unit_open(kCmdUnit, cmdfile().write(commands), UnitMode::read),
           "cannot open the scratch command file");
    iocom.icmdunit = kCmdUnit;
    iocom.insunit = kCmdUnit;
    iocom.lcmdopen = 1;
    iocom.lwito[2] = 0;
  }

  // Each question reads one line at least: no more questions than lines and one more.
  std::size_t lines = 3;
  for (char c : commands + typed) lines += c == '\n';
  try {
    for (std::size_t n = 0;; ++n) {
      expect(n <= lines, "a question returned without reading a line");
      const bool done = console.keyboard_done() && !iocom.lcmdopen;
      q.ask_once();
      // A pause takes the end of the keyboard input as Return; every other question
      // stops the run there.
      if (done) {
        expect(q.kind == kChar1Wait, "a question returned after the end of the input");
        break;
      }
    }
  } catch (const RunStop& stop) {
    expect(stop.status == 1 && stop.kind == RunStop::endrun, "a run stop other than input ended");
    // The yes/no question on the error units reads the keyboard even while a command
    // file is open.
    expect(console.keyboard_done() && (!iocom.lcmdopen || q.kind == kLogicDef2),
           "the run stopped before the input ended");
  }
  unit_close(kCmdUnit);
  return 0;
}

// The small text pictures: each line is kept exactly, trailing blanks included.
#include "console/pictures.h"

#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"

namespace torvanik {

namespace {

// Two blanks, then each picture line after its indent, then two blanks.
template <std::size_t N>
void picture(int indent, const char* const (&lines)[N]) {
  // The unit is read once, so every line of one picture goes to the same output unit.
  const int u = iocom.outsunit;
  wline(u, "  ");
  // The indent must not be negative. The same pad goes before every line, so a picture keeps its
  // own shape and only moves right as a whole.
  const std::string pad(static_cast<std::size_t>(indent), ' ');
  // N comes from the array's own size, so each caller's line count needs no separate number.
  for (const char* l : lines) wline(u, pad + l);
  wline(u, "  ");
}

}  // namespace

// A 3x3 magic square: each row, column and diagonal sums to 15, for example 8+1+6, 8+3+4 and
// 8+5+2.
void carmag33() {
  // The static array of literals is built once and lives for the whole run, so picture only reads
  // pointers to it.
  static const char* const lines[] = {
      R"P(-------------)P",
      R"P(| 8 | 1 | 6 |)P",
      R"P(|---|---|---|)P",
      R"P(| 3 | 5 | 7 |)P",
      R"P(|---|---|---|)P",
      R"P(| 4 | 9 | 2 |)P",
      R"P(-------------)P",
  };
  // The indent of 19 plus the width of 13 puts the square's middle near column 26. The other
  // pictures are centred there too, for example endfun1 at 4+44/2 and happyface at 8+36/2.
  picture(19, lines);
}

void endfun1() {
  static const char* const lines[] = {
      R"P(                \|/ ____ \|/    -     -     )P",
      R"P(       \|/       @~/ ,. \~@   o' \,=./ `o   )P",
      R"P(      (o -)     /_( \__/ )_\     (o o)      )P",
      R"P(|-oo0--(_)--0oo----\--U-/----oo0--(_)--0oo-|)P",
      R"P(|                                          |)P",
      R"P(|            THAT'S ALL FOLKS !            |)P",
      R"P(|                                          |)P",
      R"P(|------------------------------------------|)P",
  };
  // This is the picture endpicture falls back to, so it is shown whenever the time text ends in 3,
  // a non-digit, or nothing.
  picture(4, lines);
}

void graben() {
  static const char* const lines[] = {
      R"P(-+                                    +-)P",
      R"P(@@\-----+                      +-----/@@)P",
      R"P(@@@\@@@@@\---+            +---/@@@@@/@@@)P",
      R"P(====\@@@@@\@@@\----------/@@@/@@@@@/====)P",
      R"P(#####\=====\@@@\@@@@@@@@/@@@/=====/#####)P",
      R"P(######\#####\===\@@@@@@/===/#####/######)P",
      R"P(#######\#####\###\====/###/#####/#######)P",
      R"P(########\#####\###\##/###/#####/########)P",
  };
  // The indent of 6 plus the width of 40 centres it like the rest, at 6+20 = 26.
  picture(6, lines);
}

void happyface() {
  static const char* const lines[] = {
      R"P(            &&&&&&&&&&&&            )P",
      R"P(        &&                &&        )P",
      R"P(     &&                      &&     )P",
      R"P(   &&                          &&   )P",
      R"P(  &&                            &&  )P",
      R"P( &&                              && )P",
      R"P( &        &&&          &&&        & )P",
      R"P(&&        &&&          &&&        &&)P",
      R"P(&&                                &&)P",
      R"P(&&                                &&)P",
      R"P(&&                                &&)P",
      R"P( &     &&                  &&     & )P",
      R"P( &&      &&&            &&&      && )P",
      R"P(  &&        &&&&&&&&&&&&        &&  )P",
      R"P(   &&                          &&   )P",
      R"P(     &&                      &&     )P",
      R"P(        &&                &&        )P",
      R"P(            &&&&&&&&&&&&            )P",
  };
  // happyface and sorryface share their size and indent of 8, so either one takes the same place
  // on the console.
  picture(8, lines);
}

void horst() {
  static const char* const lines[] = {
      R"P(           +----------------+           )P",
      R"P(        +---\@@@@@@@@@@@@@@/---+        )P",
      R"P(   +-----\@@@\@@@@@@@@@@@@/@@@/-----+   )P",
      R"P(----\@@@@@\@@@\==========/@@@/@@@@@/----)P",
      R"P(@@@@@\@@@@@\===\########/===/@@@@@/@@@@@)P",
      R"P(@@@@@@\=====\###\######/###/=====/@@@@@@)P",
      R"P(=======\#####\###\####/###/#####/=======)P",
      R"P(########\#####\###\##/###/#####/########)P",
  };
  // horst has the same width and indent as graben, so the two line up when shown one after the
  // other.
  picture(6, lines);
}

void sator() {
  static const char* const lines[] = {
      R"P(S A T O R)P",
      R"P(A R E P O)P",
      R"P(T E N E T)P",
      R"P(O P E R A)P",
      R"P(R O T A S)P",
  };
  // The narrowest picture, 9 wide, gets the widest indent, 21, which keeps its middle near column
  // 26.
  picture(21, lines);
}

void sorryface() {
  static const char* const lines[] = {
      R"P(            &&&&&&&&&&&&            )P",
      R"P(        &&                &&        )P",
      R"P(     &&                      &&     )P",
      R"P(   &&                          &&   )P",
      R"P(  &&                            &&  )P",
      R"P( &&                              && )P",
      R"P( &        &&&          &&&        & )P",
      R"P(&&        &&&          &&&        &&)P",
      R"P(&&                                &&)P",
      R"P(&&                                &&)P",
      R"P(&&                                &&)P",
      R"P( &          &&&&&&&&&&&&          & )P",
      R"P( &&      &&&            &&&      && )P",
      R"P(  &&   &&                  &&   &&  )P",
      R"P(   &&                          &&   )P",
      R"P(     &&                      &&     )P",
      R"P(        &&                &&        )P",
      R"P(            &&&&&&&&&&&&            )P",
  };
  // endpicture never picks sorryface; among the pictures in this file, it can only be shown by a
  // direct call.
  picture(8, lines);
}

void tetrakis() {
  static const char* const lines[] = {
      R"P(      O      )P",
      R"P(    O   O    )P",
      R"P(  O   O   O  )P",
      R"P(O   O   O   O)P",
  };
  // tetrakis uses the same 13-wide field and indent of 19 as carmag33.
  picture(19, lines);
}

void tetratemple1() {
  static const char* const lines[] = {
      R"P(          O          )P",
      R"P(       O     O       )P",
      R"P(    O     O     O    )P",
      R"P( O     O     O     O )P",
      R"P( =================== )P",
      R"P(   | |   | |   | |   )P",
      R"P(   | |   | |   | |   )P",
      R"P(   | |   | |   | |   )P",
      R"P(   | |   | |   | |   )P",
      R"P(   | |   | |   | |   )P",
      R"P( =================== )P",
      R"P(=====================)P",
  };
  // The indent of 15 with a width of 21 gives a middle at 25.5.
  picture(15, lines);
}

void tetratemple2() {
  static const char* const lines[] = {
      R"P(               O          )P",
      R"P(            O /   O       )P",
      R"P(         O   /       O    )P",
      R"P(      O     /           O )P",
      R"P(     /     O           / /)P",
      R"P(    /   O     O       / / )P",
      R"P(   / O     O     O   / /  )P",
      R"P(  O     O     O     O /   )P",
      R"P(  ===================/    )P",
      R"P(    | |   | |   | | ||    )P",
      R"P(    | |   | |   | | ||===/)P",
      R"P(    | |   | |   | |     / )P",
      R"P(   /| |   | |   | |    /  )P",
      R"P(  / | |   | |   | |   /   )P",
      R"P( /===================/    )P",
      R"P(=====================     )P",
  };
  // At 26 characters this is wider than tetratemple1, so it gets the smaller indent of 13, which
  // still gives a middle at 26.
  picture(13, lines);
}

void endpicture(std::string_view time8) {
  // A blank stands in for an empty text; since it is no digit, it reaches the default case.
  const char c = time8.empty() ? ' ' : time8.back();
  // Worked example: an end time of "12:34:56" ends in '6', so tetratemple2 is shown. A time ending
  // in "50" shows happyface.
  switch (c) {
    case '0': happyface(); break;
    case '1': sator(); break;
    case '2': carmag33(); break;
    // Both 4 and 9 show tetrakis, so every digit except 3 has its own picture case.
    case '4':
    case '9': tetrakis(); break;
    case '5': tetratemple1(); break;
    case '6': tetratemple2(); break;
    case '7': graben(); break;
    case '8': horst(); break;
    default: endfun1(); break;  // 3, and anything that is not a digit
  }
}

}  // namespace torvanik

// Typed questions: one number, text or yes/no answer asked on the console.
// Every routine returns only with a valid answer (ierr is always 0 on return).
// Prompts and fixed-length texts are passed blank-padded; they are shown trimmed.
#pragma once
#include <string>
#include <string_view>

namespace torvanik {

// ---------------------------------------------------------------- integers and reals
// iv / rv: the answer, written. Its value on entry is what a null answer (a comma or
// a slash first) leaves in place; inrealvindef also sizes its default field with it.
void ininteg1(int& iv, std::string_view prompt, int& ierr);
void inintegdef(int& iv, std::string_view prompt, int idef, int& ierr);
void inintegvin1(int& iv, std::string_view prompt, int ivmin, int ivmax, int& ierr);
void inintegvindef(int& iv, std::string_view prompt, int idef, int ivmin, int ivmax, int& ierr);
void inrealdef(float& rv, std::string_view prompt, float rdef, int& ierr);
void inrealvindef(float& rv, std::string_view prompt, float rdef, float rmin, float rmax,
                  int& ierr);

// ---------------------------------------------------------------- texts and yes/no
// cv: its size on entry is its declared length (pass e.g. std::string(80, ' ')); the
// answer is cut or blank-padded to that length.
void inchar1(std::string& cv, std::string_view prompt, int& ierr);
// inchar1 as the wait for Return of a closing plot device: the end of the keyboard input
// counts as Return (a pause, not a question), so the plot is still closed as asked.
void inchar1wait(std::string& cv, std::string_view prompt, int& ierr);
void inchardef(std::string& cv, std::string_view prompt, std::string_view cdef, int& ierr);
void inlogicdef(bool& lv, std::string_view prompt, bool ldef, int& ierr);
// The same yes/no question on the given units (the stop decision and the retry of the
// file-opening dialogue pass the error units, so the keyboard answers it).
void inlogicdef2(bool& lv, std::string_view prompt, bool ldef, int inunit, int outunit,
                 int& ierr);

// A typed text as the console shows it: a NUL byte as ^@ (written raw, it would make the
// console text a binary file for the tools that read it); every other byte as it is.
std::string shown_text(std::string_view s);

}  // namespace torvanik

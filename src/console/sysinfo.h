// System information texts for the run information: date and time, user, host,
// operating system, processor. None prints anything or fails: each falls back to a
// fixed text where the system gives no answer.
//
// Every result is a fixed-length blank-padded text: the length of the string passed in
// is its length (the result is cut or blank-padded to it); an empty string gets the
// usual length (date 10, time 8, user 10, host 35, system 13, processor 30).
#pragma once
#include <string>

namespace torvanik {

void date10_time8(std::string& date, std::string& time);  // "CCYY-MM-DD", "hh:mm:ss"
void username(std::string& name);   // login name, blank when unknown
void hostname(std::string& name);   // host name, "Macintosh" when unknown
void osversion(std::string& text);  // "Linux6.1.0" (kernel release), "Linux?" when unknown
void hardinfo(std::string& text);   // processor name, "-", clock: "i86-2.4GHz", "CPU?-?MHz"

}  // namespace torvanik

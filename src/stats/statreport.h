// Lines of the statistics reports: the head with the run information, labelled values.
#pragma once
#include <string_view>

#include "stats/statistics.h"

namespace torvanik {

// Equals line, run information without its command line, equals line, title, equals line.
void statreport_head(int unit, std::string_view title);
// A 31-character label ending in "=" then an integer in I8.
void statreport_count(int unit, std::string_view label, int v);
// A 31-character label ending in "=" then a real in G14.8.
void statreport_value(int unit, std::string_view label, float v);
// The count of the unknown values that a report left out, a counted line, written only
// when there are some.
void statreport_unknown(int unit, int nleft);
// One blank then the text.
void statreport_text(int unit, std::string_view text);
// The line of 43 dashes.
void statreport_dashes(int unit);
// The error frame of a statistics routine that refuses its input, on the standard
// output unit: the message, the label with the refused integer in I8, the count of
// unknown values left out when there are some, then "==> EXITING WITHOUT ACTION". A
// refusal with unknown values left out is one because every value was unknown: the frame
// says so, "==> ALL DATA UNKNOWN", or "==> ALL DEPTHS UNKNOWN" where the cause is that no
// row of the sample has a known depth, and asks nothing; any other waits for a Return.
void statreport_refusal(std::string_view name, std::string_view version, std::string_view date,
                        std::string_view message, std::string_view label, int v,
                        int nleft = 0, Unknowncause cause = Unknowncause::values);

}  // namespace torvanik

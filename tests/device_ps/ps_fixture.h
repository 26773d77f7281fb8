// Shared set-up of the PostScript device tests: a fresh working folder, the console
// captured and the keyboard fed, a known colour table, and the checks that every
// plot file written must pass.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "console_capture.h"
#include "text_lines.h"

namespace pstest {

// Whole content of a file ("" when it cannot be read).
std::string slurp(const std::filesystem::path& p);
void spit(const std::filesystem::path& p, const std::string& text);
using torvanik::testsupport::lines_of;

// Ghostscript: the file must be accepted without any error, and the pages it shows
// must be as many as the file's page lines and its trailer count.
void expect_valid_ps(const std::filesystem::path& p, int pages);

// The folder of the golden files.
std::filesystem::path golden_dir();

class PsTest : public ::testing::Test, public torvanik::testsupport::ConsoleCapture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Feeds the keyboard (the lines that the dialogues will read).
  void type(const std::string& lines) { typed(lines); }
  std::string console() const { return text(); }
  void clear_console() { take(); }

  // Opens a plot on "name" (answers: default settings, default name) and pushes
  // width, height and font as the plot core does right after an opening.
  void open_plot(const std::string& name = "t.ps", bool colour = true);
  // Closes it (answers the Return).
  void close_plot();
  // Lines written into the plot file between the header and the trailer.
  std::vector<std::string> body(const std::string& name = "t.ps");

  std::filesystem::path work_;
  std::filesystem::path home_;
};

// The colour table of the tests: index 1 black, 2 red, 5 orange, 8 Grey20, 9 a second
// black (same components as 1, another index).
void set_test_colours(bool colour);

}  // namespace pstest

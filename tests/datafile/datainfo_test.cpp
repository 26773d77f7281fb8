// Data information block in files and the data lines of a plot page.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "console/fmtio.h"
#include "console/iocom.h"
#include "console_capture.h"
#include "datafile/datainfo.h"
#include "numeric/angles.h"
#include "plot/attributes.h"
#include "plot/plotopen.h"
#include "recdev/recdev.h"
#include "shell/runinfo.h"

using namespace torvanik;

namespace {
using Quiet = testsupport::ConsoleCapture;
}  // namespace

TEST(DataInfo, FileBlock) {
  Quiet q;
  std::ostringstream file;
  // The string stream is attached as unit 44, so the block written to that unit lands in file; the
  // unit is detached again before the text is checked.
  unit_attach(44, nullptr, &file);
  // The expected text shows how the values are shaped: leading blanks of the file name and title
  // are dropped, the blank output name prints as one blank, and the id and count take six columns
  // each.
  writedatainfo0("WELL", padcut("Depth,P1Az,C1,C2", 36), 100, padcut("  well1.txt", 80),
                 std::string(80, ' '), padcut("   A title", 80), 1234, 4, 44, 1);
  unit_attach(44, nullptr, nullptr);
  EXPECT_EQ(file.str(),
            " WELL DATA\n"
            " type name       : Depth,P1Az,C1,C2\n"
            " type id         :    100\n"
            " input file name : well1.txt\n"
            " output file name:  \n"
            " title           : A title\n"
            " nb of variables :      4\n"
            " nb of data      :   1234\n");
}

TEST(DataInfo, PlotLines) {
  Quiet q;
  recdev::reset();
  trigoset();
  splotattributes(5);
  std::string name = "t.ps";
  plinit(name, 5);
  float h = 0.5f;
  stextsize(h, 1);
  // Drops the calls recorded during set-up, so only the calls of the data lines remain to be
  // counted.
  recdev::clear();
  const std::string title(80, 'T');
  const std::string file = std::string(60, 'f');
  // Each line is padded or cut to 60 characters: the 60-character file name keeps 49 after the
  // 11-character label, and the title loses its leading blanks and keeps 53 after its 7-character
  // label.
  cmplotdatainfo0("WELL", padcut("Depth,P1Az,C1,C2", 36), file, "  " + title, 1234, 1.0f,
                  10.0f, 0);
  std::vector<recdev::Call> t;
  for (const auto& c : recdev::calls())
    if (c.op == "detext2") t.push_back(c);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_EQ(t[0].text, padcut("WELL data type: Depth,P1Az,C1,C2", 60));
  EXPECT_EQ(t[1].text, "File name: " + std::string(49, 'f'));
  EXPECT_EQ(t[2].text, "Title: " + std::string(53, 'T'));
  EXPECT_EQ(t[3].text, padcut("Number of data: 1234", 60));
  EXPECT_NEAR(t[0].y[0] - t[1].y[0], 0.375f * 28.35f, 1e-3f);
  EXPECT_NEAR(t[0].textsize, 0.25f, 1e-6f);
  float after = 0.0f;
  // The lines are drawn at 0.25, yet reading the size back with code 3 gives 0.5, the size set
  // before the call.
  stextsize(after, 3);
  EXPECT_FLOAT_EQ(after, 0.5f);
}

// The PostScript plot file: defaults file, header and trailer of every page set-up,
// page lines, colour memory, closing, failed opening.
#include <unistd.h>

#include "console/iocom.h"
#include "device_ps/psdevice.h"
#include "plot/device.h"
#include "plot/plt1blk.h"
#include "plot/plt2blk.h"
#include "ps_fixture.h"

namespace fs = std::filesystem;
using namespace torvanik;
using namespace pstest;

namespace {

const char* const setup_names[5] = {"", "Portrait A4", "Portrait US Letter", "Landscape A4",
                                    "Landscape US Letter"};

std::string ini_text(int isize) {
  return "  " + std::to_string(isize) + " '" + setup_names[isize] + "'\n \n";
}

}  // namespace

class PsFile : public PsTest {};

// Header and trailer of an empty plot for the four set-ups, colour and black and
// white; the set-up is taken from the defaults file, which stays as it was.
TEST_F(PsFile, HeaderAndTrailerOfEverySetUp) {
  for (int s = 1; s <= 4; ++s) {
    for (bool colour : {true, false}) {
      const std::string ini = " " + std::to_string(s) + " whatever follows is ignored\n";
      spit("nurex9_ini.txt", ini);
      open_plot("t.ps", colour);
      close_plot();
      const std::string gold =
          "empty_setup" + std::to_string(s) + (colour ? "_colour.ps" : "_bw.ps");
      EXPECT_EQ(slurp("t.ps"), slurp(golden_dir() / gold)) << gold;
      EXPECT_EQ(slurp("nurex9_ini.txt"), ini) << "defaults file rewritten for set-up " << s;
      EXPECT_EQ(psparams_90.isize, s);
      expect_valid_ps(work_ / "t.ps", 1);
      const std::string con = console();
      EXPECT_NE(con.find(" Orientation and size = " + std::string(setup_names[s])),
                std::string::npos);
      EXPECT_EQ(con.find("updating or creating"), std::string::npos);
      clear_console();
    }
  }
}

// The defaults file: missing, unreadable, out of range, good; the rewrite rules. A file
// that holds no usable set-up is reported as a missing one is (the frame of the opening
// dialogue, with the reason, asking nothing).
TEST_F(PsFile, DefaultsFile) {
  constexpr const char* kNoSetUp = "holds no page set-up number from 1 to 4";
  struct Case {
    const char* what;
    bool present;
    std::string content;
    int isize;           // set-up used
    bool rewritten;      // file rewritten with that set-up
    const char* reason;  // the line of the frame that reports it
  } cases[] = {
      {"missing", false, "", 1, true, "No such file or directory"},
      {"not a number", true, "abc\n", 1, true, kNoSetUp},
      {"empty", true, "", 1, true, "the file is empty"},
      {"blank lines only", true, "\n  \n", 1, true, "the file is empty"},
      {"seven", true, "7 'Landscape A4'\n", 1, true, kNoSetUp},
      {"zero", true, "0\n", 1, true, kNoSetUp},
      {"minus one", true, "-1\n", 1, true, kNoSetUp},
      {"real", true, "2.5\n", 1, true, kNoSetUp},
      {"null value", true, ",\n", 1, true, kNoSetUp},
      {"four", true, "4\n", 4, false, nullptr},
      {"two after blank lines", true, "\n\n   2\n", 2, false, nullptr},
      {"three, comma", true, "3, 'Portrait A4'\n", 3, false, nullptr},
  };
  for (const auto& c : cases) {
    fs::remove("nurex9_ini.txt");
    if (c.present) spit("nurex9_ini.txt", c.content);
    open_plot();
    close_plot();
    EXPECT_EQ(psparams_90.isize, c.isize) << c.what;
    if (c.rewritten) {
      EXPECT_EQ(slurp("nurex9_ini.txt"), ini_text(c.isize)) << c.what;
      EXPECT_NE(console().find(" updating or creating nurex9_ini.txt\n"
                               " nurex9_ini.txt updated or created\n"
                               " -------------------------------------------\n"),
                std::string::npos)
          << c.what << "\n"
          << console();
    } else {
      EXPECT_EQ(slurp("nurex9_ini.txt"), c.content) << c.what;
      EXPECT_EQ(console().find("updating or creating"), std::string::npos) << c.what;
    }
    if (c.reason) {
      EXPECT_NE(console().find(" FAILED TO OPEN plot init FILE\n File name = nurex9_ini.txt" +
                               std::string(236, ' ') + "\n for unit =   50\n " + c.reason + "\n"),
                std::string::npos)
          << c.what << "\n"
          << console();
    } else {
      EXPECT_EQ(console().find("FAILED TO OPEN"), std::string::npos) << c.what;
    }
    EXPECT_EQ(console().find("HIT RETURN"), std::string::npos) << c.what;
    expect_valid_ps(work_ / "t.ps", 1);
    clear_console();
  }
}

// Answering no offers the four set-ups; the choice is used and saved, also when it
// is the set-up already in force.
TEST_F(PsFile, ChangedDefaultsAreSaved) {
  struct Case {
    int before, chosen;
  } cases[] = {{1, 3}, {4, 4}, {2, 1}};
  for (const auto& c : cases) {
    spit("nurex9_ini.txt", ini_text(c.before));
    set_test_colours(true);
    type("n\n" + std::to_string(c.chosen) + "\n\n");
    std::string name = "t.ps";
    intplinit(name, 2);
    ASSERT_TRUE(intplopened());
    close_plot();
    EXPECT_EQ(psparams_90.isize, c.chosen);
    EXPECT_EQ(slurp("nurex9_ini.txt"), ini_text(c.chosen));
    const std::string con = console();
    EXPECT_NE(con.find(" -------------------------------------------\n"
                       "         Updating Default Settings:\n"
                       " -------------------------------------------\n"
                       " Page orientation and size ....... Command\n"
                       " Portrait A4          .................. 1\n"
                       " Portrait US Letter   .................. 2\n"
                       " Landscape A4         .................. 3\n"
                       " Landscape US Letter  .................. 4\n"),
              std::string::npos)
        << con;
    EXPECT_NE(con.find(" updating or creating nurex9_ini.txt\n"), std::string::npos);
    clear_console();
  }
}

// A defaults file that cannot be written: the three lines, and the set-up in force still
// holds for this plot. The save of the built-in set-up (the default settings used) is
// refused in a frame that asks nothing; the save of a set-up chosen after no, in the frame
// that asks whether to resume and then waits for its Return. The answer after them names
// the plot file.
TEST_F(PsFile, DefaultsFileNotWritable) {
  struct Case {
    const char* answers;  // up to the plot file's name
    bool asks;            // the frame asks RESUME and waits for a Return
    int isize;
  } cases[] = {
      {"\n", false, 1},
      {"y\n", false, 1},
      {"n\n1\n\n\n", true, 1},
      {"n\n3\ny\n\n", true, 3},
  };
  for (const auto& c : cases) {
    fs::remove_all("nurex9_ini.txt");
    fs::remove("mine.ps");
    fs::remove("t.ps");
    fs::create_directory("nurex9_ini.txt");
    set_test_colours(true);
    // Lines to spare after the name: a frame that took more than its lines would take
    // the name, and the plot would have the default name.
    type(std::string(c.answers) + "mine.ps\n\n\n\n\n");
    std::string name = "t.ps";
    intplinit(name, 2);
    ASSERT_TRUE(intplopened()) << c.answers;
    EXPECT_EQ(psparams_90.isize, c.isize) << c.answers;
    scm2de();
    intslinewidth(0.02f * plt1blk.scale);
    intplend();
    // Every answer was taken by the question it was meant for: the closing took one of
    // the lines to spare.
    EXPECT_EQ(unread(), "\n\n\n") << c.answers;
    const std::string con = take();
    const std::string refused = " FAILED TO OPEN plot init FILE\n File name = nurex9_ini.txt" +
                                std::string(236, ' ') + "\n for unit =   50\n Is a directory\n";
    const std::string saved =
        " Could not update or create nurex9_ini.txt\n"
        " => altered defaults are not saved for next run\n"
        " => Proceeding\n"
        " -------------------------------------------\n";
    if (c.asks) {
      EXPECT_NE(con.find(refused + " RECOVERABLE ERROR ==> RESUMING EXECUTION ADVISED\n"),
                std::string::npos)
          << c.answers << "\n"
          << con;
      EXPECT_NE(con.find(" RESUMING EXECUTION\n ===> HIT RETURN TO CONTINUE\n"), std::string::npos)
          << c.answers << "\n"
          << con;
    } else {
      EXPECT_NE(con.find(" updating or creating nurex9_ini.txt\n **"), std::string::npos)
          << c.answers << "\n"
          << con;
      EXPECT_NE(con.find(refused + saved), std::string::npos) << c.answers << "\n" << con;
      EXPECT_EQ(con.find("RESUME"), std::string::npos) << c.answers << "\n" << con;
      EXPECT_EQ(con.find("HIT RETURN"), std::string::npos) << c.answers << "\n" << con;
    }
    EXPECT_NE(con.find(saved), std::string::npos) << c.answers << "\n" << con;
    EXPECT_EQ(slurp("mine.ps"),
              slurp(golden_dir() / ("empty_setup" + std::to_string(c.isize) + "_colour.ps")))
        << c.answers;
    EXPECT_FALSE(fs::exists("t.ps")) << c.answers;
    EXPECT_TRUE(fs::is_directory("nurex9_ini.txt")) << c.answers;
    EXPECT_TRUE(fs::is_empty("nurex9_ini.txt")) << c.answers;
    expect_valid_ps(work_ / "mine.ps", 1);
  }
}

// The opening dialogue and the closing exchange at output level 2, byte for byte.
TEST_F(PsFile, ConsoleAtLevelTwo) {
  spit("nurex9_ini.txt", ini_text(3));
  set_test_colours(true);
  type("\n\n");
  std::string name(20, ' ');
  name.replace(0, 7, "plot.ps");
  intplinit(name, 2);
  ASSERT_TRUE(intplopened());
  EXPECT_EQ(name, std::string("plot.ps") + std::string(13, ' '));
  type("\n");
  intplend();
  const std::string want =
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
      " @ subroutine intplinit             v9.1 2024-05-29\n"
      " @=================================================\n"
      " @                                                @\n"
      " @      torvanik PostScript plotting library      @\n"
      " @          Version 10.2  on  2024-05-29          @\n"
      " @     Plot pages written as PostScript files     @\n"
      " @   for the borehole-wall geometry of torvanik   @\n"
      " @        from the caliper logs of a well         @\n"
      " @                                                @\n"
      " ==================================================\n"
      " -------------------------------------------\n"
      "              Default Settings:\n"
      " -------------------------------------------\n"
      " Orientation and size = Landscape A4        \n"
      " -------------------------------------------\n";
  const std::string con = console();
  ASSERT_GE(con.size(), want.size());
  EXPECT_EQ(con.substr(0, want.size()), want);
  const std::string tail =
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
      " @ subroutine intplend             v10.0 2024-05-28\n"
      " @=================================================\n"
      " Ready to close the PostScript plot file\n"
      " ..........................................\n"
      " Enter CR = Return to close the PostScript file\n"
      " New value =  \n"
      " ..........................................\n";
  EXPECT_NE(con.find(tail), std::string::npos) << con;
  const std::string end =
      " The PostScript plot file is closed\n"
      " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n";
  EXPECT_EQ(con.substr(con.size() - end.size()), end);
  for (const auto& l : lines_of(con)) {
    EXPECT_TRUE(l.empty() || l[0] == ' ') << "console line without its leading blank: " << l;
  }
}

// At output level 1 the banner, the settings block and the ready line are left out,
// but the question and the wait for Return remain.
TEST_F(PsFile, ConsoleAtLevelOne) {
  spit("nurex9_ini.txt", ini_text(1));
  iocom.lwito[2] = 0;
  set_test_colours(true);
  type("\n\n");
  std::string name = "t.ps";
  intplinit(name, 2);
  ASSERT_TRUE(intplopened());
  type("\n");
  intplend();
  const std::string con = console();
  EXPECT_EQ(con.find("Version 10.2"), std::string::npos);
  EXPECT_EQ(con.find("Default Settings"), std::string::npos);
  EXPECT_EQ(con.find("Orientation and size"), std::string::npos);
  EXPECT_EQ(con.find("Ready to close"), std::string::npos);
  EXPECT_NE(con.find("Use default settings"), std::string::npos);
  EXPECT_NE(con.find("CR = Return to close the PostScript file"), std::string::npos);
  EXPECT_NE(con.find(" The PostScript plot file is closed\n"), std::string::npos);
  EXPECT_EQ(in.peek(), std::char_traits<char>::eof()) << "every answer line read";
}

// Page lines: four-column fields on page 1, three-column ones later, wider only
// past 999; the page count in the trailer; the page breaks keep the state.
TEST_F(PsFile, PageLines) {
  open_plot();
  intnewpage();
  intnewpage();
  close_plot();
  const std::string text = slurp("t.ps");
  EXPECT_NE(text.find("%%Page:    1    1\n0.57 setlinewidth\n"
                      "gsave showpage\n%%End Page\ngrestore\n%%Page:   2   2\n"
                      "gsave showpage\n%%End Page\ngrestore\n%%Page:   3   3\n"
                      "showpage\n%%End Page\n%%Trailer\n%%Pages:   3\n%%EOF\n"),
            std::string::npos)
      << text;
  expect_valid_ps(work_ / "t.ps", 3);

  open_plot("many.ps");
  for (int k = 2; k <= 1001; ++k) intnewpage();
  close_plot();
  const std::string many = slurp("many.ps");
  EXPECT_NE(many.find("\n%%Page: 999 999\n"), std::string::npos);
  EXPECT_NE(many.find("\n%%Page: 1000 1000\n"), std::string::npos);
  EXPECT_NE(many.find("\n%%Page: 1001 1001\n"), std::string::npos);
  EXPECT_NE(many.find("\n%%Pages: 1001\n%%EOF\n"), std::string::npos);
  EXPECT_EQ(many.find('*'), std::string::npos);
  expect_valid_ps(work_ / "many.ps", 1001);
}

// A second plot starts again at page 1, in a fresh file.
TEST_F(PsFile, NextPlotStartsAtPageOne) {
  open_plot("a.ps");
  intnewpage();
  close_plot();
  open_plot("b.ps");
  close_plot();
  expect_valid_ps(work_ / "a.ps", 2);
  expect_valid_ps(work_ / "b.ps", 1);
  EXPECT_EQ(slurp("b.ps"), slurp(golden_dir() / "empty_setup1_colour.ps"));
}

// The colour writer: which colour it writes, when, and what it remembers.
TEST_F(PsFile, ColourWriter) {
  open_plot();
  struct Step {
    int k;
    int linecolor, fillcolor, textcolor;
    const char* line;  // nullptr: nothing written
    int last;          // colour remembered afterwards
  } steps[] = {
      {1, 1, 8, 1, nullptr, 1},                               // line colour as sent
      {1, 5, 8, 1, " 1.000  0.500  0.000 setrgbcolor", 5},   // orange
      {1, 5, 8, 1, nullptr, 5},                               // unchanged: nothing
      {0, 5, 8, 1, " 1.000  0.500  0.000 setrgbcolor", 5},   // again, always
      {2, 5, 8, 1, " 0.800  0.800  0.800 setrgbcolor", 8},   // fill colour
      {3, 5, 8, 2, " 1.000  0.000  0.000 setrgbcolor", 2},   // text colour
      {3, 5, 8, 1, " 0.000  0.000  0.000 setrgbcolor", 1},   // black, index 1
      {3, 5, 8, 9, " 0.000  0.000  0.000 setrgbcolor", 9},   // same black, index 9
      {-1, 5, 8, 9, " 0.000  0.000  0.000 setrgbcolor", 1},  // black, always
      {4, 2, 2, 2, nullptr, 1},                               // other k: nothing
      {-2, 2, 2, 2, nullptr, 1},
  };
  std::vector<std::string> want;
  for (const auto& s : steps) {
    plt2blk.linecolor = s.linecolor;
    plt2blk.fillcolor = s.fillcolor;
    plt2blk.textcolor = s.textcolor;
    psrgbcolor(s.k);
    if (s.line) want.push_back(s.line);
    EXPECT_EQ(plt2blk.lastcolor, s.last) << "k = " << s.k;
  }
  close_plot();
  std::vector<std::string> got = body();
  ASSERT_FALSE(got.empty());
  got.erase(got.begin());  // the line width pushed at the opening
  EXPECT_EQ(got, want);
  expect_valid_ps(work_ / "t.ps", 1);
}

// Black and white: no colour line anywhere, whatever is drawn.
TEST_F(PsFile, BlackAndWhiteWritesNoColour) {
  open_plot("t.ps", false);
  plt2blk.linecolor = 5;
  plt2blk.textcolor = 2;
  for (int k : {-1, 0, 1, 2, 3}) psrgbcolor(k);
  const float x[3] = {10, 20, 30};
  const float y[3] = {10, 40, 10};
  deline(x, y, 3);
  depolygon(x, y, 3);
  detext2(50, 50, "bw");
  intnewpage();
  deline(x, y, 3);
  close_plot();
  const std::string text = slurp("t.ps");
  EXPECT_EQ(text.find("setrgbcolor"), std::string::npos) << text;
  EXPECT_NE(text.find(" 0.500 setgray fill grestore\n"), std::string::npos);
  expect_valid_ps(work_ / "t.ps", 2);
}

// A plot opened in black and white and switched to colour afterwards writes its
// first colour, whatever colour the previous plot sent last.
TEST_F(PsFile, SwitchToColourAfterBlackAndWhiteOpening) {
  open_plot("a.ps");
  plt2blk.linecolor = 5;
  psrgbcolor(1);
  close_plot();
  open_plot("b.ps", false);
  plt2blk.lcolorplot = 1;
  plt2blk.ncolor = 18;
  plt2blk.linecolor = 5;
  const float x[2] = {0, 100};
  const float y[2] = {0, 100};
  deline(x, y, 2);
  close_plot();
  EXPECT_NE(slurp("b.ps").find(" 1.000  0.500  0.000 setrgbcolor\nstroke\n"), std::string::npos);
}

// The cm-to-point transform of the plot core.
TEST_F(PsFile, CentimetresToPoints) {
  plt1blk.scale = 0;
  plt1blk.cm0tode(1, 7) = 3;
  plt1blk.cm0tode(2, 40) = -2;
  plt1blk.cmtode(2, 1) = 5;
  scm2de();
  EXPECT_EQ(plt1blk.scale, 28.35f);
  EXPECT_EQ(plt1blk.cmtode(1, 1), 28.35f);
  EXPECT_EQ(plt1blk.cmtode(2, 2), 28.35f);
  EXPECT_EQ(plt1blk.cmtode(1, 2), 0.0f);
  EXPECT_EQ(plt1blk.cmtode(2, 1), 0.0f);
  for (int k = 1; k <= nsubplots; ++k) {
    EXPECT_EQ(plt1blk.cm0tode(1, k), 0.0f);
    EXPECT_EQ(plt1blk.cm0tode(2, k), 0.0f);
  }
  EXPECT_EQ(console(), "");
}

// A plot file that cannot be opened and a run that goes on: nothing is open,
// nothing is written anywhere, and the device says so.
TEST_F(PsFile, FailedOpeningWritesNothing) {
  spit("nurex9_ini.txt", ini_text(1));
  set_test_colours(true);
  // Answers: default settings; the STOP question (no). Pauses read the same lines.
  type("\nn\nn\nn\nn\n");
  std::string name = "no_such_folder/t.ps";
  intplinit(name, 3);
  EXPECT_FALSE(intplopened());
  EXPECT_EQ(name, "no_such_folder/t.ps");
  EXPECT_NE(console().find(" The PostScript plot file is not open: nothing will be drawn\n"),
            std::string::npos)
      << console();
  clear_console();
  scm2de();
  intslinewidth(0.567f);
  intstextsize(0.5f);
  intstextfont(2);
  const float x[2] = {0, 1e9f};
  const float y[2] = {0, 0};
  deline(x, y, 2);
  depolygon(x, y, 2);
  detext2(1, 1, "x");
  intnewpage();
  intplabort();
  type("\n");
  intplend();
  EXPECT_EQ(console(), "");
  EXPECT_FALSE(fs::exists("no_such_folder"));
  std::vector<fs::path> left;
  for (const auto& e : fs::directory_iterator(work_)) left.push_back(e.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"nurex9_ini.txt"});
}

// A run that stops completes the plot without waiting for Return.
TEST_F(PsFile, AbortCompletesTheFile) {
  open_plot();
  const float x[2] = {10, 20};
  const float y[2] = {10, 20};
  float mx = 5;
  float my = 5;
  psmoveto(mx, my, 1);  // a pending path, stroked by the page break
  intnewpage();
  deline(x, y, 2);
  mx = 7;
  psmoveto(mx, my, 1);  // a pending path, stroked at the end
  type("");
  clear_console();
  intplabort();
  EXPECT_FALSE(intplopened());
  EXPECT_EQ(console(), "");
  const std::string text = slurp("t.ps");
  EXPECT_NE(text.find("newpath\n5.00 5.00 moveto\nstroke\ngsave showpage\n"), std::string::npos)
      << text;
  const std::string end =
      "newpath\n7.00 5.00 moveto\nstroke\nshowpage\n%%End Page\n%%Trailer\n%%Pages:   2\n%%EOF\n";
  ASSERT_GE(text.size(), end.size());
  EXPECT_EQ(text.substr(text.size() - end.size()), end);
  expect_valid_ps(work_ / "t.ps", 2);
  intplabort();  // nothing open: nothing happens
  EXPECT_EQ(console(), "");
}

// An opening while a plot is still open completes that plot first, so that its
// pages are not lost when unit 50 is taken for the defaults file.
TEST_F(PsFile, OpeningAgainCompletesTheOpenPlot) {
  open_plot("a.ps");
  float x = 1;
  float y = 2;
  psmoveto(x, y, 1);
  open_plot("b.ps");
  close_plot();
  expect_valid_ps(work_ / "a.ps", 1);
  const std::string a = slurp("a.ps");
  EXPECT_NE(a.find("newpath\n1.00 2.00 moveto\nstroke\nshowpage\n"), std::string::npos) << a;
  EXPECT_EQ(slurp("b.ps"), slurp(golden_dir() / "empty_setup1_colour.ps"));
}

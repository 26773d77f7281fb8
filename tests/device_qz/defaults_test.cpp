// The page set-ups, the window rectangle and the defaults file "kaden1_ini.txt";
// the opening dialogue where no display can be opened.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "qz_fixture.h"

using namespace qztest;

namespace {

void write_file(const std::string& name, const std::string& text) {
  std::ofstream f(name, std::ios::binary);
  f << text;
}

std::string read_file(const std::string& name) {
  std::ifstream f(name, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

// Runs the opening with DISPLAY unset (no window can be made).
struct NoDisplay {
  std::string saved;
  bool had = false;
  NoDisplay() {
    if (const char* d = std::getenv("DISPLAY")) {
      saved = d;
      had = true;
    }
    unsetenv("DISPLAY");
  }
  ~NoDisplay() {
    if (had) setenv("DISPLAY", saved.c_str(), 1);
  }
};

}  // namespace

TEST(QzWindowRect, ShapedBySetupFromTheScreen) {
  struct Case {
    int sw, sh, isetup;
    int top, left, bottom, right;
  } cases[] = {
      {1440, 900, 0, 44, 0, 856, 1396},   {1440, 900, 1, 44, 822, 856, 1396},
      {1440, 900, 2, 44, 248, 856, 1396}, {1440, 900, 3, 44, 652, 856, 1396},
      {1440, 900, 4, 112, 344, 856, 1396}, {1600, 1200, 2, 44, 0, 1156, 1556},
      {1024, 768, 4, 44, 0, 724, 980},    {1440, 900, 7, 44, 0, 856, 1396},
      {1280, 1024, 1, 44, 575, 980, 1236},
  };
  for (const auto& c : cases) {
    windevsize.isetup = c.isetup;
    windevsize.pixpercm = 0.0f;
    qz_window_rect(0, 0, c.sh, c.sw);
    const std::string what = std::to_string(c.sw) + "x" + std::to_string(c.sh) + " set-up " +
                             std::to_string(c.isetup);
    EXPECT_EQ(windevsize.itop, c.top) << what;
    EXPECT_EQ(windevsize.ileft, c.left) << what;
    EXPECT_EQ(windevsize.ibottom, c.bottom) << what;
    EXPECT_EQ(windevsize.iright, c.right) << what;
    EXPECT_EQ(windevsize.pixpercm, 35.43307f);
  }
  // Set-up 2 on 1600 x 1200: width scale 1556 / 29.7 = 52.391 pixels per cm.
  windevsize = {44, 0, 1156, 1556, 2, 35.43307f};
  scm2de();
  EXPECT_NEAR(plt1blk.scale, 52.391f, 0.001f);
}

TEST(QzSetupTexts, NamesAndTitles) {
  EXPECT_EQ(qz_setup_name(0), "Fit Portrait A4 + Full screen");
  EXPECT_EQ(qz_setup_name(2), "Fit Landscape A4");
  EXPECT_EQ(qz_setup_name(4), "100% Landscape A4");
  EXPECT_EQ(qz_setup_name(9), "ERROR: Unexpected set up");
  EXPECT_EQ(qz_setup_title(0), "QZ Fit A4P + Full width");
  EXPECT_EQ(qz_setup_title(1), "QZ Fit A4P");
  EXPECT_EQ(qz_setup_title(3), "QZ 100% A4P");
  EXPECT_EQ(qz_setup_title(5), "ERROR: Unexpected set up");
}

TEST(QzDefaultsFile, FirstRecordRead) {
  ScratchDir dir;
  struct Case {
    std::string text;
    bool ok;
    int isetup, ialias;
  } cases[] = {
      {" 4 0\n \n", true, 4, 0},
      {" 3 0\n", true, 3, 0},
      {" 1 1", true, 1, 1},  // no line end
      {" 2 7\n", true, 2, 0},   // any digit but 1: off
      {" 7 1\n", true, 7, 1},   // not range-checked
      {" 3\n", true, 3, 0},     // short record: blank digit reads 0
      {"\n", true, 0, 0},
      {" 3 1\r\n", true, 3, 1},  // written on another system
      {" x 1\n", false, 0, 0},
      {" - 1\n", false, 0, 0},
      {" 4 +\n", false, 0, 0},
      {"", false, 0, 0},  // empty file
  };
  for (const auto& c : cases) {
    write_file("kaden1_ini.txt", c.text);
    int s = -5, a = -5;
    EXPECT_EQ(qz_read_defaults(s, a), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(s, c.isetup) << c.text;
      EXPECT_EQ(a, c.ialias) << c.text;
    }
  }
  std::filesystem::remove("kaden1_ini.txt");
  int s = 0, a = 0;
  EXPECT_FALSE(qz_read_defaults(s, a));
}

// The opening dialogue up to the window, for each state of the defaults file.
// Without a display the window cannot be made: an error frame that takes no answer, and
// the plot is open without a window: its pages and its close ask what they ask with one.
TEST(QzOpen, DefaultsDialogueAndRewriteRules) {
  struct Case {
    const char* name;
    const char* file;     // nullptr: no file
    const char* typed;    // answers: use defaults, (set-up, aliasing), title
    const char* after;    // the file afterwards
    bool rewritten;
    const char* shown;    // the "Page setup =" line
    const char* aliasing;
  } cases[] = {
      {"missing", nullptr, "y\n\n", " 1 1\n \n", true, "Fit Portrait A4", "Aliasing on"},
      {"letter", " x 1\n", "y\n\n", " 1 1\n \n", true, "Fit Portrait A4", "Aliasing on"},
      {"empty", "", "\n\n", " 1 1\n \n", true, "Fit Portrait A4", "Aliasing on"},
      {"good kept", " 4 0\nkeep\n", "y\n\n", " 4 0\nkeep\n", false, "100% Landscape A4",
       "Aliasing off"},
      {"good same again", " 4 0\nkeep\n", "n\n4\n0\n\n", " 4 0\n \n", true,
       "100% Landscape A4", "Aliasing off"},
      {"good changed", " 4 0\n", "n\n2\n1\nMy window\n", " 2 1\n \n", true,
       "100% Landscape A4", "Aliasing off"},
      {"unexpected", " 7 1\nkeep\n", "y\n\n", " 7 1\nkeep\n", false,
       "ERROR: Unexpected set up", "Aliasing on"},
  };
  NoDisplay nodisplay;
  for (const auto& c : cases) {
    ScratchDir dir;
    if (c.file) write_file("kaden1_ini.txt", c.file);
    Console con(c.typed);
    std::string name = "well.ps";
    intplinit(name, 2);
    EXPECT_TRUE(intplopened()) << c.name;
    EXPECT_EQ(read_file("kaden1_ini.txt"), c.after) << c.name;
    const std::string out = con.out.str();
    std::string setup = std::string(" Page setup = ") + c.shown;
    setup.resize(1 + 13 + 35, ' ');
    EXPECT_TRUE(has_block(out, {"              Default Settings:", dashes(43), setup,
                                std::string(" ") + c.aliasing, dashes(43)}))
        << c.name << "\n" << out;
    EXPECT_EQ(has_block(out, {dashes(43), " updating or creating kaden1_ini.txt",
                              " kaden1_ini.txt updated or created", dashes(43)}),
              c.rewritten)
        << c.name << "\n" << out;
    EXPECT_TRUE(has_in_order(out, {dashes(43), " OPENING QUARTZ WINDOW",
                                   " ***          subroutine   intplinit            ***",
                                   " COULD NOT OPEN THE PLOT WINDOW",
                                   " => no display: DISPLAY is not set",
                                   " ===> NO PLOT: nothing will be drawn",
                                   " " + std::string(50, '*'), " @@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@"}))
        << c.name << "\n" << out;
    EXPECT_EQ(out.find("===> HIT RETURN"), std::string::npos) << c.name;
    EXPECT_EQ(con.rest(), "") << c.name << ": every answer line is read";
    // Nothing is drawn and nothing breaks; a page tells its bounds as with a window, and
    // the close asks for its Return.
    con.take();
    float x[2] = {0, 10}, y[2] = {0, 10};
    deline(x, y, 2);
    depolygon(x, y, 2);
    detext2(1.0f, 1.0f, "x");
    intnewpage();
    EXPECT_TRUE(intplopened()) << c.name;
    EXPECT_NE(con.out.str().find("|      Window Port|"), std::string::npos) << c.name;
    con.typed("\nnext\n");
    intplend();
    EXPECT_FALSE(intplopened()) << c.name;
    EXPECT_TRUE(has_in_order(con.out.str(),
                             {" Ready to close the Quartz plot window", " Ending QZ context",
                              " The plot is closed: it had no window, nothing was drawn"}))
        << c.name << "\n" << con.out.str();
    EXPECT_EQ(con.rest(), "next\n") << c.name << ": the close takes one Return";
    intplabort();
    EXPECT_FALSE(intplopened());
  }
}

TEST(QzOpen, SetupMenuLines) {
  NoDisplay nodisplay;
  ScratchDir dir;
  Console con("n\n3\n0\n\n\n");
  std::string name = "x";
  intplinit(name, 2);
  EXPECT_TRUE(has_block(con.out.str(),
                        {dashes(43), " Page set up .................Command",
                         " Fit  Portrait  A4 + Full screen...0",
                         " Fit  Portrait  A4 ................1",
                         " Fit  Landscape A4.................2",
                         " 100% Portrait  A4.................3",
                         " 100% Landscape A4.................4", dashes(43)}))
      << con.out.str();
  EXPECT_TRUE(has_block(con.out.str(), {dashes(43), "        Updating Default Settings:",
                                        "          N.B. 100% scale is for",
                                        "           90 dpi or 0.28 pitch", dashes(43)}));
  EXPECT_TRUE(has_block(con.out.str(),
                        {dashes(43), " Aliasing set up .............Command",
                         " Off ..............................0",
                         " On ...............................1", dashes(43)}));
  EXPECT_EQ(read_file("kaden1_ini.txt"), " 3 0\n \n");
}

TEST(QzOpen, DefaultsFileThatCannotBeWritten) {
  NoDisplay nodisplay;
  ScratchDir dir;
  std::filesystem::create_directory("kaden1_ini.txt");  // neither readable nor writable as a file
  Console con("y\n\nnext\n");
  std::string name = "x";
  intplinit(name, 2);
  // The reason, in a frame that asks nothing.
  EXPECT_TRUE(has_block(con.out.str(), {dashes(43), " updating or creating kaden1_ini.txt"}))
      << con.out.str();
  EXPECT_TRUE(has_block(con.out.str(),
                        {" Plot defaults file kaden1_ini.txt", " Is a directory",
                         " ==> THE FILE IS NOT WRITTEN", " " + std::string(50, '*'),
                         " Could not update or create kaden1_ini.txt",
                         " => altered defaults are not saved for next run", " => Proceeding",
                         dashes(43)}))
      << con.out.str();
  EXPECT_EQ(con.rest(), "next\n");
  intplabort();
  EXPECT_FALSE(intplopened());
}

// A named pipe in place of the defaults file: refused at once to be read and to be
// written (an opening by name would wait for its other end; an alarm ends the test where
// it would), each in a frame that names it, what it is, and asks nothing; the built-in
// set-up is used, and the pipe is left as it is.
TEST(QzOpen, ADefaultsFileThatIsANamedPipeIsRefusedAtOnce) {
  NoDisplay nodisplay;
  ScratchDir dir;
  ASSERT_EQ(::mkfifo("kaden1_ini.txt", 0644), 0);
  Console con("y\n\nnext\n");  // use defaults, the title; "next" stays unread
  std::string name = "x";
  ::alarm(10);
  intplinit(name, 2);
  ::alarm(0);
  std::string file = " File name = kaden1_ini.txt";
  file.resize(1 + 12 + 250, ' ');
  EXPECT_TRUE(has_block(con.out.str(), {" FAILED TO OPEN plot init FILE", file,
                                        " for unit =   50",
                                        " is a named pipe, not a text file to read"}))
      << con.out.str();
  std::string setup = " Page setup = Fit Portrait A4";
  setup.resize(1 + 13 + 35, ' ');
  EXPECT_TRUE(has_in_order(con.out.str(), {setup, " Aliasing on"})) << con.out.str();
  EXPECT_TRUE(has_block(con.out.str(),
                        {" Plot defaults file kaden1_ini.txt",
                         " is a named pipe, not a text file to write",
                         " ==> THE FILE IS NOT WRITTEN", " " + std::string(50, '*'),
                         " Could not update or create kaden1_ini.txt"}))
      << con.out.str();
  EXPECT_EQ(con.rest(), "next\n");
  struct stat st {};
  EXPECT_TRUE(::stat("kaden1_ini.txt", &st) == 0 && S_ISFIFO(st.st_mode));
  intplabort();
  EXPECT_FALSE(intplopened());
}

TEST(QzOpen, OddModeAsksNoTitle) {
  NoDisplay nodisplay;
  ScratchDir dir;
  write_file("kaden1_ini.txt", " 1 1\n \n");
  Console con("y\nnext\n");  // use defaults; "next" stays unread
  std::string name = "x";
  intplinit(name, 3);
  EXPECT_EQ(con.out.str().find("plot window name"), std::string::npos);
  EXPECT_EQ(con.rest(), "next\n");
  intplabort();
}

// The text layer: line writes and reads, the unit table and the list-directed
// reader. The reader rows were produced by gfortran 12 (bench/oracle/list_read_rows.py).
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/fmtio.h"

namespace {

using torvanik::Line;
using torvanik::ListRead;
using torvanik::rline;
using torvanik::unit_attach;
using torvanik::UnitMode;
using torvanik::wline;

struct ReadCase {
  const char* kinds;  // one letter per variable: i int, f float, d double, a text, l logical
  const char* input;
  const char* values;  // the variables after the READ (f:/d: bits, [text], T/F)
  int iostat;          // sign of iostat
  const char* next;    // the line that a following line read gets ("<end>" at the end)
};

const ReadCase kReads[] = {
    // gfortran list-read rows begin
    {"iii", "1 2 3\nnext\n", "1 2 3", 0, "next"},
    {"iii", "1,2,3\nnext\n", "1 2 3", 0, "next"},
    {"iii", "1\t2\t3\nnext\n", "1 2 3", 0, "next"},
    {"iii", "1,,3\nnext\n", "1 -7 3", 0, "next"},
    {"iii", ",2,3\nnext\n", "-7 2 3", 0, "next"},
    {"iii", "1 , , 3\nnext\n", "1 -7 3", 0, "next"},
    {"iii", "1,2,\n3\nnext\n", "1 2 3", 0, "next"},
    {"iii", "1,2,\n", "1 2 -7", -1, "<end>"},
    {"iii", "1 2,\n,3\nnext\n", "1 2 -7", 0, "next"},
    {"iii", "1,2,3,\nnext\n", "1 2 3", 0, "next"},
    {"iii", "1 2 / 3\nnext\n", "1 2 -7", 0, "next"},
    {"iii", "1/\nnext\n", "1 -7 -7", 0, "next"},
    {"iii", "1,/\nnext\n", "1 -7 -7", 0, "next"},
    {"iii", "1 2\n\n\n3 4\nnext\n", "1 2 3", 0, "next"},
    {"iii", "\n  \n1\n2 3\nnext\n", "1 2 3", 0, "next"},
    {"iii", "3*5\nnext\n", "5 5 5", 0, "next"},
    {"iii", "2*5 6\nnext\n", "5 5 6", 0, "next"},
    {"iii", "2* 6\nnext\n", "-7 -7 6", 0, "next"},
    {"iii", "1 2*\nnext\n", "1 -7 -7", 0, "next"},
    {"iii", "4*\nnext\n", "-7 -7 -7", 0, "next"},
    {"iii", "2*,5\nnext\n", "-7 -7 5", 0, "next"},
    {"iii", "1 2*/\nnext\n", "1 -7 -7", 0, "next"},
    // gfortran: {"-7 -7 -7", 1, "5"}; after a bad repeat count the rest of the line is dropped
    {"iii", "0*5\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "1.5 2 3\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "5. 2 3\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "+5 -6 +0\nnext\n", "5 -6 0", 0, "next"},
    {"iii", "12abc 1 2\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "1e2 1 1\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "- 1 1\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "+ 1 1\nnext\n", "-7 -7 -7", 1, "next"},
    // gfortran: {"-7 -7 -7", 1, " 2"}; after an overflow the rest of the line is dropped
    {"iii", "99999999999 1 2\nnext\n", "-7 -7 -7", 1, "next"},
    {"iii", "2147483647 -2147483648 -2147483649\nnext\n", "2147483647 -2147483648 -7", 1, "next"},
    {"iii", "1 2\n", "1 2 -7", -1, "<end>"},
    {"iii", "", "-7 -7 -7", -1, "<end>"},
    {"iii", "\n\n", "-7 -7 -7", -1, "<end>"},
    {"iii", "1 2 3", "1 2 3", 0, "<end>"},
    {"iii", "1 2 3\r\nnext\r\n", "1 2 3", 0, "next"},
    {"iii", "1 2\r\n3\r\nnext\r\n", "1 2 3", 0, "next"},
    {"iii", "1 2 3 4 5\nnext\n", "1 2 3", 0, "next"},
    {"iii", "'1' 2 3\nnext\n", "-7 -7 -7", 1, "next"},
    // gfortran: {"1 2 3", 0, "next"}; a semicolon is no separator (gfortran 12 takes it for one only in some positions)
    {"iii", "1;2;3\nnext\n", "-7 -7 -7", 1, "next"},
    {"i", "5*\nnext\n", "-7", 0, "next"},
    {"i", "*5\nnext\n", "-7", 1, "next"},
    {"i", "2 *5\nnext\n", "2", 0, "next"},
    {"i", "00012\nnext\n", "12", 0, "next"},
    {"i", "-0\nnext\n", "0", 0, "next"},
    {"fff", "1.5 2 3\nnext\n", "f:3FC00000 f:40000000 f:40400000", 0, "next"},
    {"fff", "1.5D2 -2.5d-1 3Q1\nnext\n", "f:43160000 f:BE800000 f:41F00000", 0, "next"},
    {"fff", "+5 .5 5.\nnext\n", "f:40A00000 f:3F000000 f:40A00000", 0, "next"},
    {"fff", "1.5+2 1.5-2 1e+02\nnext\n", "f:43160000 f:3C75C28F f:42C80000", 0, "next"},
    {"fff", "1.E5 -.5E-1 0.000\nnext\n", "f:47C35000 f:BD4CCCCD f:00000000", 0, "next"},
    // gfortran: {"f:00000000 f:C0E00000 f:C0E00000", 1, "next"}; an unreadable value leaves the variable unchanged
    {"fff", ". 1 2\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "1e 1 2\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "e5 1 2\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "1.5.3 1 2\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "NaN Inf -Infinity\nnext\n", "nan f:7F800000 f:FF800000", 0, "next"},
    {"fff", "nan inf -infinity\nnext\n", "nan f:7F800000 f:FF800000", 0, "next"},
    {"fff", "NaN() INFINITYX 1\nnext\n", "nan f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "NaN(123) 1 1\nnext\n", "nan f:3F800000 f:3F800000", 0, "next"},
    {"fff", "Infin 1 1\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "1e39 -1e39 1e-50\nnext\n", "f:7F800000 f:FF800000 f:00000000", 0, "next"},
    {"fff", "2*1.5 3\nnext\n", "f:3FC00000 f:3FC00000 f:40400000", 0, "next"},
    {"fff", "1.5e2.5 1 1\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "0x1p3 1 1\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "1.5abc 1 1\nnext\n", "f:C0E00000 f:C0E00000 f:C0E00000", 1, "next"},
    {"fff", "1 2 3 ! comment\nnext\n", "f:3F800000 f:40000000 f:40400000", 0, "next"},
    {"fff", "0.1 16777217 3.4028236e38\nnext\n", "f:3DCCCCCD f:4B800000 f:7F800000", 0, "next"},
    {"fff", "1.00000005960464477539062500000000001 1.0000000596046447753906250 1.0000001788139343261718750\nnext\n", "f:3F800001 f:3F800000 f:3F800002", 0, "next"},
    {"fff", "-0 1.4e-45 1e-45\nnext\n", "f:80000000 f:00000001 f:00000001", 0, "next"},
    {"fff", "25.0825,37,2.9\nnext\n", "f:41C8A8F6 f:42140000 f:4039999A", 0, "next"},
    {"f", "-\nnext\n", "f:C0E00000", 1, "next"},
    // gfortran: {"f:00000000", 1, "<end>"}; an unreadable value leaves the variable unchanged and ends its line
    {"f", "+.\nnext\n", "f:C0E00000", 1, "next"},
    {"f", "-.5\nnext\n", "f:BF000000", 0, "next"},
    {"f", "1.e5\nnext\n", "f:47C35000", 0, "next"},
    {"f", "1.5E\nnext\n", "f:C0E00000", 1, "next"},
    {"f", "1.5E+\nnext\n", "f:C0E00000", 1, "next"},
    {"f", "1.5e+1x\nnext\n", "f:C0E00000", 1, "next"},
    {"f", "1.5/\nnext\n", "f:3FC00000", 0, "next"},
    {"f", "7,\nnext\n", "f:40E00000", 0, "next"},
    {"f", "\t 7 \t\nnext\n", "f:40E00000", 0, "next"},
    {"d", "0.1\nnext\n", "d:3FB999999999999A", 0, "next"},
    {"d", "1.5D300\nnext\n", "d:7E41EB2D66005835", 0, "next"},
    {"d", "-2.5e-310\nnext\n", "d:80002E055C9A3F6C", 0, "next"},
    {"aaa", "abc def ghi\nnext\n", "[abc] [def] [ghi]", 0, "next"},
    {"aaa", "'abc def' \"x y\" z\nnext\n", "[abc def] [x y] [z]", 0, "next"},
    {"aaa", "'it''s' \"say \"\"hi\"\"\" 'a\"b'\nnext\n", "[it's] [say \"hi\"] [a\"b]", 0, "next"},
    {"aaa", "abc,def,ghi\nnext\n", "[abc] [def] [ghi]", 0, "next"},
    {"aaa", "abc,,ghi\nnext\n", "[abc] [unset] [ghi]", 0, "next"},
    {"aaa", "abc/def\nnext\n", "[abc] [unset] [unset]", 0, "next"},
    {"aaa", "2*abc xyz\nnext\n", "[abc] [abc] [xyz]", 0, "next"},
    {"aaa", "2*'a b' xyz\nnext\n", "[a b] [a b] [xyz]", 0, "next"},
    {"aaa", "'abc\ndef' x y\nnext\n", "[abcdef] [x] [y]", 0, "next"},
    // gfortran: {"[unset] [unset] [unset]", 1, "ef x y"}; after an unreadable text the rest of the line is dropped
    {"aaa", "'abc'def x y\nnext\n", "[unset] [unset] [unset]", 1, "next"},
    {"aaa", "'abc' def\nnext\n", "[abc] [def] [next]", 0, "<end>"},
    {"aaa", "ab'c d\"e f\nnext\n", "[ab'c] [d\"e] [f]", 0, "next"},
    {"aaa", "123 4.5 T\nnext\n", "[123] [4.5] [T]", 0, "next"},
    // gfortran: {"[unterminated] [unset] [unset]", -1, "<end>"}; a text cut by the end of the file is not stored
    {"aaa", "'unterminated\n", "[unset] [unset] [unset]", -1, "<end>"},
    {"aaa", "'abc',,'def'\nnext\n", "[abc] [unset] [def]", 0, "next"},
    {"aaa", "3*\nnext\n", "[unset] [unset] [unset]", 0, "next"},
    {"aaa", "2*/\nnext\n", "[unset] [unset] [unset]", 0, "next"},
    {"aaa", "12*ab\nnext\n", "[ab] [ab] [ab]", 0, "next"},
    {"aaa", "'' x y\nnext\n", "[] [x] [y]", 0, "next"},
    {"aaa", "a\tb\tc\nnext\n", "[a] [b] [c]", 0, "next"},
    {"aaa", "'a,b/c' 'd e'\n f\nnext\n", "[a,b/c] [d e] [f]", 0, "next"},
    {"lll", "T F T\nnext\n", "T F T", 0, "next"},
    {"lll", ".TRUE. .false. .t.\nnext\n", "T F T", 0, "next"},
    {"lll", "t f true\nnext\n", "T F T", 0, "next"},
    {"lll", "true false tx\nnext\n", "T F T", 0, "next"},
    {"lll", ".true.x F T\nnext\n", "T F T", 0, "next"},
    {"lll", "1 0 1\nnext\n", "F F F", 1, "next"},
    {"lll", "2*T F\nnext\n", "T T F", 0, "next"},
    {"lll", ".x T T\nnext\n", "F F F", 1, "next"},
    {"lll", "T,,F\nnext\n", "T F F", 0, "next"},
    {"lll", "Tabc,F,T\nnext\n", "T F T", 0, "next"},
    {"lll", "Fx F T\nnext\n", "F F T", 0, "next"},
    {"lll", ". T T\nnext\n", "F F F", 1, "next"},
    {"ifa", "5 2.5 word\nnext\n", "5 f:40200000 [word]", 0, "next"},
    {"ifa", "5\n2.5\n'two words'\nnext\n", "5 f:40200000 [two words]", 0, "next"},
    {"ifa", "5,,\nx\nnext\n", "5 f:C0E00000 [x]", 0, "next"},
    // gfortran list-read rows end
};

char hexbuf[40];
std::string show(float v) {
  if (std::isnan(v)) return "nan";
  std::snprintf(hexbuf, sizeof hexbuf, "f:%08X", std::bit_cast<std::uint32_t>(v));
  return hexbuf;
}
std::string show(double v) {
  std::snprintf(hexbuf, sizeof hexbuf, "d:%016llX",
                static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(v)));
  return hexbuf;
}

// Runs one READ of the case from a unit fed by a string; returns values, iostat sign, next line.
std::string run_read(const ReadCase& c, int& iostat, std::string& next) {
  std::istringstream in(c.input);
  constexpr int unit = 44;
  unit_attach(unit, &in, nullptr);
  int iv[3] = {-7, -7, -7};
  float fv[3] = {-7.0f, -7.0f, -7.0f};
  double dv = -7.0;
  std::string av[3] = {"unset", "unset", "unset"};
  bool lv[3] = {false, false, false};
  std::string kinds = c.kinds;
  std::string out;
  {
    ListRead rd(unit);
    int ni = 0, nf = 0, na = 0, nl = 0;
    for (char k : kinds) {
      switch (k) {
        case 'i': rd(iv[ni++]); break;
        case 'f': rd(fv[nf++]); break;
        case 'd': rd(dv); break;
        case 'a': rd(av[na++]); break;
        default: rd(lv[nl++]); break;
      }
    }
    iostat = rd.iostat() < 0 ? -1 : rd.iostat() > 0 ? 1 : 0;
  }
  int ni = 0, nf = 0, na = 0, nl = 0;
  for (char k : kinds) {
    if (!out.empty()) out += ' ';
    switch (k) {
      case 'i': out += std::to_string(iv[ni++]); break;
      case 'f': out += show(fv[nf++]); break;
      case 'd': out += show(dv); break;
      case 'a': out += "[" + av[na++] + "]"; break;
      default: out += lv[nl++] ? "T" : "F"; break;
    }
  }
  if (!rline(unit, next)) next = "<end>";
  unit_attach(unit, nullptr, nullptr);
  return out;
}

TEST(ListRead, ReadsAsGfortranListDirectedRead) {
  for (const auto& c : kReads) {
    int ios = 0;
    std::string next;
    std::string got = run_read(c, ios, next);
    EXPECT_EQ(got, c.values) << "kinds " << c.kinds << " input \"" << c.input << "\"";
    EXPECT_EQ(ios, c.iostat) << "kinds " << c.kinds << " input \"" << c.input << "\"";
    EXPECT_EQ(next, c.next) << "kinds " << c.kinds << " input \"" << c.input << "\"";
  }
}

// Answers to questions never take NaN or infinity; data files do.
TEST(ListRead, NonFiniteRefusedWhenAsked) {
  struct {
    const char* text;
    bool ok_when_refusing;
  } cases[] = {{"NaN", false}, {"inf", false}, {"-Infinity", false}, {"1e39", false},
               {"-1e39", false}, {"nan(1)", false}, {"3.4e38", true}, {"1e-50", true},
               {"-2.5", true}};
  for (const auto& c : cases) {
    float f = 9.0f;
    auto r = ListRead::text(c.text, false);
    r(f);
    EXPECT_EQ(r.ok(), c.ok_when_refusing) << c.text;
    EXPECT_GT(r.iostat(), c.ok_when_refusing ? -1 : 0) << c.text;
    if (!c.ok_when_refusing) {
      EXPECT_EQ(f, 9.0f) << c.text;
    }
    double d = 9.0;
    auto rd = ListRead::text(c.text, false);
    rd(d);
    bool dok = std::string(c.text) == "1e39" || std::string(c.text) == "-1e39" ? true
                                                                               : c.ok_when_refusing;
    EXPECT_EQ(rd.ok(), dok) << c.text << " (double)";
    auto open = ListRead::text(c.text);  // data files keep what gfortran reads
    float g = 9.0f;
    open(g);
    EXPECT_TRUE(open.ok()) << c.text;
  }
}

TEST(ListRead, InternalReadEndsWithItsText) {
  int a = 1, b = 2;
  auto r = ListRead::text("  7  ");
  r(a)(b);
  EXPECT_EQ(a, 7);
  EXPECT_EQ(b, 2);
  EXPECT_LT(r.iostat(), 0);

  auto e = ListRead::text("");
  e(a);
  EXPECT_LT(e.iostat(), 0);
  EXPECT_EQ(a, 7);

  // A quoted text may not go on past the end of an internal text.
  std::string s = "x";
  auto q = ListRead::text("'open");
  q(s);
  EXPECT_LT(q.iostat(), 0);
  EXPECT_EQ(s, "x");

  // After a failure nothing more is read.
  int c = 0, d = 0;
  auto bad = ListRead::text("x 5");
  bad(c)(d);
  EXPECT_GT(bad.iostat(), 0);
  EXPECT_EQ(d, 0);

  // Moving keeps the position and repeat state of the read.
  int x = 0, y = 0, z = 0;
  auto m = ListRead::text("3*4");
  m(x);
  ListRead moved(std::move(m));
  moved(y)(z);
  EXPECT_TRUE(moved.ok());
  EXPECT_EQ(x + y + z, 12);
}

TEST(ListRead, EachReadStartsOnANewLineAndAnEmptyReadSkipsOne) {
  std::istringstream in("1 2 3\n4\n\n5 6\nskipped\nlast\n");
  unit_attach(45, &in, nullptr);
  int a = 0, b = 0, c = 0;
  ListRead(45)(a);  // the rest of "1 2 3" is dropped
  ListRead(45)(b)(c);  // 4, then the empty line is passed over, then 5
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(c, 5);
  { ListRead skip(45); }
  std::string l;
  EXPECT_TRUE(rline(45, l));
  EXPECT_EQ(l, "last");
  EXPECT_FALSE(rline(45, l));
  EXPECT_EQ(l, "");
  unit_attach(45, nullptr, nullptr);
}

TEST(Units, LineReadStripsOneCarriageReturnAndReportsTheEnd) {
  std::istringstream in("a\r\nb\r\r\n\nlast");
  unit_attach(46, &in, nullptr);
  std::string l = "junk";
  const char* want[] = {"a", "b\r", "", "last"};
  for (const char* w : want) {
    ASSERT_TRUE(rline(46, l));
    EXPECT_EQ(l, w);
  }
  EXPECT_FALSE(rline(46, l));
  EXPECT_FALSE(rline(46, l));  // stays at the end
  unit_attach(46, nullptr, nullptr);
}

TEST(Units, FilesWriteAppendReadRewind) {
  namespace fs = std::filesystem;
  fs::path p = fs::temp_directory_path() / ("torvanik_fmtio_" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(torvanik::unit_open(55, p.string(), UnitMode::write));
  EXPECT_TRUE(torvanik::unit_isopen(55));
  EXPECT_EQ(torvanik::unit_name(55), p.string());
  wline(55, Line().item("x =").f(1.5f, 8, 2));
  wline(55, " 1, 'two words', 3*2.5");
  torvanik::unit_close(55);
  EXPECT_FALSE(torvanik::unit_isopen(55));
  ASSERT_TRUE(torvanik::unit_open(55, p.string(), UnitMode::append));
  wline(55, "");
  wline(55, "tail");
  torvanik::unit_close(55);

  std::ifstream f(p, std::ios::binary);
  std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, " x =     1.50\n 1, 'two words', 3*2.5\n\ntail\n");

  ASSERT_TRUE(torvanik::unit_open(12, p.string(), UnitMode::read));
  std::string l;
  ASSERT_TRUE(rline(12, l));
  EXPECT_EQ(l, " x =     1.50");
  int i = 0;
  std::string s;
  float a = 0, b = 0, c = 0;
  ListRead r(12);
  r(i)(s)(a)(b)(c);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(i, 1);
  EXPECT_EQ(s, "two words");
  EXPECT_EQ(a + b + c, 7.5f);
  torvanik::unit_rewind(12);
  ASSERT_TRUE(rline(12, l));
  EXPECT_EQ(l, " x =     1.50");
  torvanik::unit_close(12);
  EXPECT_FALSE(torvanik::unit_open(12, (p / "no" / "such").string(), UnitMode::read));
  fs::remove(p);
}

// Lines edited in place in a unit's write buffer and lines written whole keep their order,
// across many fillings of the buffer and with a line longer than the buffer; a check of
// the unit puts everything written so far into the file, before the closing.
TEST(Units, LinesEditedInPlaceAndWrittenWholeKeepTheirOrder) {
  namespace fs = std::filesystem;
  const fs::path p =
      fs::temp_directory_path() / ("torvanik_inplace_" + std::to_string(::getpid()) + ".txt");
  ASSERT_TRUE(torvanik::unit_open(56, p.string(), UnitMode::write));
  torvanik::UnitOut* o = torvanik::unit_out(56);
  ASSERT_NE(o, nullptr);
  std::string want;
  const std::string longline(torvanik::UnitOut::size + 100, 'L');
  for (int k = 0; k < 20000; ++k) {
    if (k % 3 == 0) {
      const std::string t = Line().i(k, 6).f(0.25f * static_cast<float>(k), 10, 2).str();
      char* at = o->room(t.size());
      std::memcpy(at, t.data(), t.size());
      o->end_line(at + t.size());
      want += t + "\n";
    } else {
      const std::string t = Line().item("line").i(k, 0).str();
      wline(56, t);
      want += t + "\n";
    }
    if (k == 7000) {
      wline(56, longline);
      want += longline + "\n";
    }
    if (k == 9000) {  // a check: the file holds every line written so far
      ASSERT_TRUE(torvanik::unit_good(56));
      std::ifstream f(p, std::ios::binary);
      const std::string now((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
      ASSERT_EQ(now, want);
    }
  }
  wline(56, "");
  want += "\n";
  torvanik::unit_close(56);
  std::ifstream f(p, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, want);
  EXPECT_FALSE(torvanik::unit_write_failed());
  fs::remove(p);
}

// Only a unit that writes a file through its buffer offers it: not the console, not a
// unit opened to be read or not open, not a unit with attached streams.
TEST(Units, OnlyFilesWrittenOfferTheirBuffer) {
  namespace fs = std::filesystem;
  const fs::path p =
      fs::temp_directory_path() / ("torvanik_offer_" + std::to_string(::getpid()) + ".txt");
  EXPECT_EQ(torvanik::unit_out(6), nullptr);
  EXPECT_EQ(torvanik::unit_out(57), nullptr);
  ASSERT_TRUE(torvanik::unit_open(57, p.string(), UnitMode::write));
  EXPECT_NE(torvanik::unit_out(57), nullptr);
  std::ostringstream s;
  unit_attach(57, nullptr, &s);
  EXPECT_EQ(torvanik::unit_out(57), nullptr);
  unit_attach(57, nullptr, nullptr);
  torvanik::unit_close(57);
  EXPECT_EQ(torvanik::unit_out(57), nullptr);
  ASSERT_TRUE(torvanik::unit_open(57, p.string(), UnitMode::read));
  EXPECT_EQ(torvanik::unit_out(57), nullptr);
  torvanik::unit_close(57);
  fs::remove(p);
}

// A file that takes nothing: the failure shows at the check of the unit, and at the
// closing when the lines still wait in the buffer (each in a process of its own, as the
// failure is remembered for the whole run); both ways into the buffer.
TEST(UnitsDeathTest, AFileThatTakesNothingFailsItsCheckAndItsClosing) {
  EXPECT_EXIT(
      {
        if (torvanik::unit_write_failed() || !torvanik::unit_open(58, "/dev/full", UnitMode::write))
          std::exit(3);
        wline(58, "one line");
        const bool good = torvanik::unit_good(58);
        std::exit(!good && torvanik::unit_write_failed() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(
      {
        if (torvanik::unit_write_failed() || !torvanik::unit_open(58, "/dev/full", UnitMode::write))
          std::exit(3);
        torvanik::UnitOut* o = torvanik::unit_out(58);
        char* at = o->room(3);
        std::memcpy(at, "abc", 3);
        o->end_line(at + 3);
        if (o->failed() || torvanik::unit_write_failed()) std::exit(5);  // nothing sent yet
        torvanik::unit_close(58);
        std::exit(torvanik::unit_write_failed() ? 0 : 4);
      },
      ::testing::ExitedWithCode(0), "");
}

// The lines of a file still open when the run ends reach it.
TEST(UnitsDeathTest, AFileStillOpenAtTheEndReceivesItsLines) {
  namespace fs = std::filesystem;
  const fs::path p =
      fs::temp_directory_path() / ("torvanik_atexit_" + std::to_string(::getpid()) + ".txt");
  EXPECT_EXIT(
      {
        if (!torvanik::unit_open(59, p.string(), UnitMode::write)) std::exit(3);
        wline(59, "first");
        torvanik::UnitOut* o = torvanik::unit_out(59);
        char* at = o->room(6);
        std::memcpy(at, "second", 6);
        o->end_line(at + 6);
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
  std::ifstream f(p, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  EXPECT_EQ(all, "first\nsecond\n");
  fs::remove(p);
}

// Every unit that is not a file writes to the console, in write order; reading
// flushes what was written first.
TEST(Units, ConsoleUnitsShareOneStreamInWriteOrder) {
  std::ostringstream out;
  std::istringstream in("answer\n");
  unit_attach(6, nullptr, &out);
  unit_attach(5, &in, nullptr);
  wline(6, " one");
  wline(7, " two");  // not open: the console
  wline(6, Line().item("three").i(3, 3).l(true, 2).a("ab", 3));
  std::string l;
  EXPECT_TRUE(rline(5, l));
  EXPECT_EQ(l, "answer");
  EXPECT_EQ(out.str(), " one\n two\n three   3  T  ab\n");
  unit_attach(6, nullptr, nullptr);
  unit_attach(5, nullptr, nullptr);
}

TEST(Line, EveryItemHasOneBlankBeforeIt) {
  EXPECT_EQ(Line().item("Enter").item("depth").str(), " Enter depth");
  EXPECT_EQ(Line().raw("@@").item("x").blanks(2).raw("|").str(), "@@ x  |");
  EXPECT_EQ(Line().i(5, 2).f(-0.0f, 6, 2).g(0.0f, 12, 6).e(-0.05f, 12, 6).str(),
            "  5  -0.00  0.00000     -.500000E-01");
  EXPECT_EQ(Line().i(123, 2).a("abcdef", 3).str(), " ** abc");
  EXPECT_EQ(Line().blanks(-3).str(), "");
}

}  // namespace

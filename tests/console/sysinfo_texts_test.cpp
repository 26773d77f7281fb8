// System information texts built from fixed answers of the platform layer.
#include <gtest/gtest.h>

#include <string>

#include "console/sysinfo.h"
#include "platform/sysplatform.h"

using namespace torvanik;

namespace {
struct Fixed {
  Fixed() { sysoverrides.clear(); }
  ~Fixed() { sysoverrides.clear(); }
};
// -1: the query fails; -2: no answer set (the query fails too, as on a system that
// cannot answer it); otherwise the answer.
void set(SysFixed<int>& q, long long v) {
  if (v < 0) q.make_fail();
  else q.set(static_cast<int>(v));
}
std::string pad(std::string s, std::size_t n) {
  s.resize(n, ' ');
  return s;
}
}  // namespace

TEST(Hardinfo, Table) {
  Fixed f;
  struct Case {
    long long sysa, cput, mclk, pclk;
    std::string text;
  } cases[] = {
      {-1, -1, -1, -1, "CPU?-?MHz"},
      {10, -1, 2400, -1, "i86-2.4GHz"},
      {10, 1418770316, 2400, -1, "Core-i5-2.4GHz"},
      {10, 1765095478, 2660, -1, "Core-i2-2.7GHz"},
      {10, 2028621756, 1000, -1, "Core-i2-1.0GHz"},
      {2, 263, -1, 450000000, "PPC603ev-450MHz"},
      {2, 272, 733, -1, "PPC7450-733MHz"},
      {2, 999, 999, -1, "PPC-999MHz"},          // a model not in the table keeps the family
      {1, 1, 25, -1, "68K-25MHz"},              // code 1 has no entry
      {1, 0, 8, -1, "M68000-8MHz"},
      {99, -1, -1, 2000000000, "CPU?-2.0GHz"},  // unknown family
      // 999999999 is 1.0e9 in single precision: 1000 MHz, cut to the 6-character clock
      {-1, 4, -1, 999999999, "M68040-1000MH"},
      {-1, 4, -1, 999000000, "M68040-999MHz"},
      {-1, -1, -1, 1000000000, "CPU?-1.0GHz"},
      {-1, -1, -1, 450500000, "CPU?-450MHz"},   // truncated toward zero
      {10, -1, 1050, 3000000, "i86-1.0GHz"},    // 1.05 in single precision is below 1.05;
                                                // mclk answered: pclk not asked
      {10, -1, 1250, -1, "i86-1.2GHz"},         // 1.25 exactly: a tie, 1.2 as gfortran writes it
      {10, -1, 123456, -1, "i86-****GH"},       // too wide for F4.1
  };
  for (const auto& c : cases) {
    set(sysoverrides.sysa, c.sysa);
    set(sysoverrides.cput, c.cput);
    set(sysoverrides.mclk, c.mclk);
    set(sysoverrides.pclk, c.pclk);
    std::string text;
    hardinfo(text);
    EXPECT_EQ(text, pad(c.text, 30)) << c.sysa << " " << c.cput << " " << c.mclk << " " << c.pclk;
  }
  std::string shorttext(7, ' ');
  hardinfo(shorttext);  // last case: cut to the caller's length
  EXPECT_EQ(shorttext, "i86-***");
}

TEST(Osversion, Table) {
  Fixed f;
  struct Case {
    long long s1, s2, s3;
    std::string text;
  } cases[] = {
      {6, 1, 0, "Linux6.1.0"},
      {5, 15, 167, "Linux5.15.167"},
      {10, 15, 123, "Linux10.15.12"},  // cut at 13
      {6, 1, -1, "Linux?"},
      {-1, -1, -1, "Linux?"},
      {12345, 0, 0, "Linux****.0.0"},  // I4 overflows
  };
  for (const auto& c : cases) {
    set(sysoverrides.sys1, c.s1);
    set(sysoverrides.sys2, c.s2);
    set(sysoverrides.sys3, c.s3);
    std::string text;
    osversion(text);
    EXPECT_EQ(text, pad(c.text, 13)) << c.s1 << "." << c.s2 << "." << c.s3;
  }
}

TEST(HostAndUser, FallbacksAndLengths) {
  Fixed f;
  std::string host, user;
  sysoverrides.nodename.make_fail();
  sysoverrides.login.make_fail();
  hostname(host);
  username(user);
  EXPECT_EQ(host, pad("Macintosh", 35));
  EXPECT_EQ(user, std::string(10, ' '));

  sysoverrides.nodename.set(std::string(40, 'h') + "x");
  sysoverrides.login.set("averyverylongname");
  hostname(host);
  username(user);
  EXPECT_EQ(host, std::string(35, 'h'));
  EXPECT_EQ(user, "averyveryl");

  sysoverrides.nodename.set("");  // answered, but empty
  hostname(host);
  EXPECT_EQ(host, std::string(35, ' '));
  sysoverrides.login.set("ann");
  std::string user8(8, '#');
  username(user8);
  EXPECT_EQ(user8, "ann     ");
}

TEST(Date10Time8, Layout) {
  Fixed f;
  sysoverrides.now.set(SysDateTime{2024, 3, 6, 9, 5, 7});
  std::string date, time;
  date10_time8(date, time);
  EXPECT_EQ(date, "2024-03-06");
  EXPECT_EQ(time, "09:05:07");
  sysoverrides.now.set(SysDateTime{1999, 12, 31, 23, 59, 59});
  date10_time8(date, time);
  EXPECT_EQ(date, "1999-12-31");
  EXPECT_EQ(time, "23:59:59");
}

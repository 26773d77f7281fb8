// Small matrix routines.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "console/runstop.h"
#include "numeric/matrix.h"
#include "console_capture.h"

using namespace torvanik;
using torvanik::testing_numeric::Console;

TEST(M22, DeterminantAndInverse) {
  float det = 9;
  const float id[4] = {1, 0, 0, 1};
  m22determt(det, id);
  EXPECT_EQ(det, 1.0f);
  float b[4] = {2, 3, 4, 5};  // b(1,1)=2, b(2,1)=3, b(1,2)=4, b(2,2)=5
  m22determt(det, b);
  EXPECT_EQ(det, -2.0f);
  float a[4];
  m22invert(a, b);
  const float inv[4] = {-2.5f, 1.5f, 2.0f, -1.0f};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(a[k], inv[k]) << k;
  m22invert(b, b);  // in place
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b[k], inv[k]) << k;
  // A tiny non-zero determinant passes.
  const float t[4] = {1e-20f, 0, 0, 1e-20f};
  float ti[4];
  Console c;
  m22invert(ti, t);
  EXPECT_EQ(c.out.str(), "");
  EXPECT_EQ(ti[0], 1e-20f / (1e-20f * 1e-20f));
}

TEST(M22, DeterminantProductsRoundedSeparately) {
  // 1.0000001 * 1.0000001 - 1 * 1.0000002: each product rounded before the
  // subtraction (a fused multiply-add would give a tiny non-zero value).
  const float e = 1.00000012f;
  const float b[4] = {e, 1.0f, 1.00000024f, e};
  float det = 9;
  m22determt(det, b);
  const float p1 = e * e;
  const float p2 = 1.00000024f * 1.0f;
  EXPECT_EQ(det, p1 - p2);
}

TEST(M22, ZeroDeterminantFrameAndFiniteResult) {
  // Both signs of zero take the failure path.
  const float cases[2][4] = {{1, 2, 2, 4}, {-0.0f, 1, 0.0f, 1}};
  for (const auto& b : cases) {
    float det;
    m22determt(det, b);
    ASSERT_EQ(det, 0.0f);
    Console c("n\n\n\n\n\n");
    float a[4] = {7, 7, 7, 7};
    m22invert(a, b);
    for (int k = 0; k < 4; ++k) {
      EXPECT_TRUE(std::isfinite(a[k]));
      EXPECT_EQ(a[k], 0.0f);
    }
    const std::string s = c.out.str();
    EXPECT_NE(s.find("subroutine   m22invert  "), std::string::npos) << s;
    EXPECT_NE(s.find("\n => Cannot Invert B\n"), std::string::npos) << s;
  }
  Console c("n\n\n\n\n\n");
  const float b[4] = {1, 2, 2, 4};
  float a[4];
  m22invert(a, b);
  const std::string s = c.out.str();
  // Each text and each number (G15.3) preceded by one blank.
  const std::string g0 = fmt_g(0.0f, 15, 3), g1 = fmt_g(1.0f, 15, 3);
  const std::string g2 = fmt_g(2.0f, 15, 3), g4 = fmt_g(4.0f, 15, 3);
  EXPECT_NE(s.find("\n det(B) = " + g0 + "\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\n b(1,1) = " + g1 + " b(1,2) = " + g2 + "\n"), std::string::npos) << s;
  EXPECT_NE(s.find("\n b(2,1) = " + g2 + " b(2,2) = " + g4 + "\n => Cannot Invert B\n"),
            std::string::npos)
      << s;
  // The frame ends with the stop question; yes (the default) ends the run.
  EXPECT_NE(s.find(" STOP ?"), std::string::npos) << s;
}

TEST(Mnpxvp, ProductsAndAliasing) {
  const float a[6] = {1, 2, 3, 4, 5, 6};  // 2 x 3: rows (1 3 5), (2 4 6)
  const float w[3] = {1, 10, 100};
  float v[2] = {0, 0};
  mnpxvp(v, a, w, 2, 3);
  EXPECT_EQ(v[0], 531.0f);
  EXPECT_EQ(v[1], 642.0f);
  // v and w the same storage (3 x 3 in place), same as separate storage.
  const float m[9] = {1, 4, 7, 2, 5, 8, 3, 6, 9};
  float u[3] = {1, -1, 2};
  float sep[3];
  mnpxvp(sep, m, u, 3, 3);
  mnpxvp(u, m, u, 3, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(u[i], sep[i]) << i;
  EXPECT_EQ(sep[0], 5.0f);
  EXPECT_EQ(sep[1], 11.0f);
  EXPECT_EQ(sep[2], 17.0f);
  // p = 0 writes zeros; n = 0 writes nothing.
  float z[2] = {5, 5};
  mnpxvp(z, a, w, 2, 0);
  EXPECT_EQ(z[0], 0.0f);
  EXPECT_EQ(z[1], 0.0f);
  z[0] = 3;
  mnpxvp(z, a, w, 0, 3);
  EXPECT_EQ(z[0], 3.0f);
}

TEST(Mnpxvp, SumOrderIsTheIndexOrder) {
  // (1e8 + 1) - 1e8 in single precision is 0; the other order would give 1.
  const float a[3] = {1, 1, 1};  // 1 x 3
  const float w[3] = {1e8f, 1.0f, -1e8f};
  float v = 9;
  mnpxvp(&v, a, w, 1, 3);
  EXPECT_EQ(v, 0.0f);
}

TEST(Mnpxmpq, ProductsAndAliasing) {
  const float b[4] = {1, 3, 2, 4};  // rows (1 2), (3 4)
  float c[4] = {5, 7, 6, 8};        // rows (5 6), (7 8)
  float a[4];
  mnpxmpq(a, b, c, 2, 2, 2);
  const float bc[4] = {19, 43, 22, 50};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(a[k], bc[k]) << k;
  // a and c the same storage: a becomes b times the old a; one variable holds 2.
  const int two = 2;
  mnpxmpq(c, b, c, two, two, two);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(c[k], bc[k]) << k;
  // a and b the same storage.
  float b2[4] = {1, 3, 2, 4};
  const float c2[4] = {5, 7, 6, 8};
  mnpxmpq(b2, b2, c2, 2, 2, 2);
  for (int k = 0; k < 4; ++k) EXPECT_EQ(b2[k], bc[k]) << k;
  // Non-square: (2 x 3) (3 x 1).
  const float b3[6] = {1, 2, 3, 4, 5, 6};
  const float c3[3] = {1, 10, 100};
  float a3[2];
  mnpxmpq(a3, b3, c3, 2, 3, 1);
  EXPECT_EQ(a3[0], 531.0f);
  EXPECT_EQ(a3[1], 642.0f);
  // p = 0 writes zeros; n or q = 0 writes nothing.
  float z[4] = {5, 5, 5, 5};
  mnpxmpq(z, b, c2, 2, 0, 2);
  for (float e : z) EXPECT_EQ(e, 0.0f);
  z[0] = 3;
  mnpxmpq(z, b, c2, 0, 2, 2);
  mnpxmpq(z, b, c2, 2, 2, 0);
  EXPECT_EQ(z[0], 3.0f);
}

TEST(Mnpxmpq, LargerThanTheTemporaryWithSeparateStorage) {
  // 4 x 4 identity times a 4 x 4 matrix: written directly.
  float id[16] = {};
  for (int i = 0; i < 4; ++i) id[i * 4 + i] = 1;
  float c[16], a[16];
  for (int k = 0; k < 16; ++k) c[k] = static_cast<float>(k + 1);
  mnpxmpq(a, id, c, 4, 4, 4);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(a[k], c[k]);
  float v[10];
  float w[10];
  float d[100] = {};
  for (int i = 0; i < 10; ++i) {
    d[i * 10 + i] = 2;
    w[i] = static_cast<float>(i);
  }
  mnpxvp(v, d, w, 10, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(v[i], 2.0f * i);
}

TEST(M22, ZeroDeterminantStopsWhenTheUserAgrees) {
  Console c("\n\n\n\n\n");  // default answer: yes, stop
  const float b[4] = {0, 0, 0, 0};
  float a[4] = {7, 7, 7, 7};
  EXPECT_THROW(m22invert(a, b), RunStop);
}

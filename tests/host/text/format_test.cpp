// Number formats against the run time's edit descriptors, the line buffer's
// column placement and the blank-padded text toolkit.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "host/text/fformat.h"
#include "host/text/ftext.h"

namespace {

std::string I(long long v, int w) { return std::string(fcc::Line().I(v, w).view()); }
std::string F(double v, int w, int d) { return std::string(fcc::Line().F(v, w, d).view()); }
std::string E(double v, int w, int d) { return std::string(fcc::Line().E(v, w, d).view()); }
std::string PE(double v, int w, int d) { return std::string(fcc::Line().PE(v, w, d).view()); }
std::string G(double v, int w, int d) { return std::string(fcc::Line().G(v, w, d).view()); }

struct Case {
  std::string got, want;
};

TEST(Format, EditDescriptorsMatchTheRunTime) {
  const Case cases[] = {
      {I(42, 6), "    42"},
      {I(-7, 3), " -7"},
      {I(1234567, 6), "******"},
      {I(10245, 5), "10245"},
      {F(-0.0004, 10, 3), "    -0.000"},
      {F(12.0, 6, 0), "   12."},
      {F(-0.5, 5, 2), "-0.50"},
      {F(0.5, 4, 3), ".500"},
      {F(1234567.891, 10, 3), "**********"},
      {F(3.14159, 10, 3), "     3.142"},
      {PE(123.456, 12, 5), " 1.23456E+02"},
      {PE(0.0, 12, 5), " 0.00000E+00"},
      {PE(-1.5e-7, 12, 5), "-1.50000E-07"},
      {PE(-1e-120, 12, 5), "-1.00000-120"},
      {PE(9.999996, 12, 5), " 1.00000E+01"},
      {E(123.456, 11, 4), " 0.1235E+03"},
      {E(-0.5, 11, 4), "-0.5000E+00"},
      {E(0.0, 11, 4), " 0.0000E+00"},
      {E(1e120, 11, 4), " 0.1000+121"},
      {E(-0.5, 10, 4), "-.5000E+00"},
      {E(0.25, 11, 4), " 0.2500E+00"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, SignedZeroRoundingAndNonFiniteValues) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      // A negative zero keeps its sign in every form.
      {F(-0.0, 8, 2), "   -0.00"},
      {E(-0.0, 11, 4), "-0.0000E+00"},
      {PE(-0.0, 12, 5), "-0.00000E+00"},
      {PE(-0.0, 9, 3), "*********"},
      // Halves of exactly representable values round to even.
      {F(0.125, 8, 2), "    0.12"},
      {F(0.375, 8, 2), "    0.38"},
      {F(2.5, 5, 0), "   2."},
      {E(9.99996, 12, 4), "  0.1000E+02"},
      {E(1e-100, 12, 4), "  0.1000E-99"},
      {PE(1e-100, 12, 4), "  1.0000-100"},
      // Infinity in full when it fits, then short, then asterisks.
      {F(inf, 10, 3), "  Infinity"},
      {F(inf, 5, 1), "  Inf"},
      {F(inf, 3, 1), "Inf"},
      {F(inf, 2, 1), "**"},
      {F(-inf, 4, 1), "-Inf"},
      {E(-inf, 12, 4), "   -Infinity"},
      {F(nan, 10, 3), "       NaN"},
      {PE(nan, 12, 5), "         NaN"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

// Gw.d at the edges of its fixed range, judged on the value rounded to d
// significant digits: fixed with d significant digits and four blanks from
// 0.1 up to 10^d, the exponent form outside it and for zero.
TEST(Format, GeneralFormAtTheEdgesOfItsFixedRange) {
  const Case cases[] = {
      {G(0.1, 10, 3), " 0.100    "},
      {G(0.09999, 10, 3), " 0.100    "},
      {G(0.0999, 10, 3), " 9.990E-02"},
      {G(999.4, 10, 3), "  999.    "},
      {G(999.96, 10, 3), " 1.000E+03"},
      {G(1000.0, 10, 3), " 1.000E+03"},
      {G(-12.345, 10, 3), " -12.3    "},
      {G(0.0, 10, 3), " 0.000E+00"},
      {G(3.14159265, 15, 7), "   3.141593    "},
      {G(1.5, 9, 3), " 1.50    "},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(Format, ListDirectedIntegersTakeTwentyOneColumns) {
  // As the run time writes " INFO, IDERIV => " followed by two 64-bit integers.
  fcc::Line l;
  l.add(" ").add(" INFO, IDERIV => ").list_int(2).list_int(-1);
  EXPECT_EQ(std::string(l.view()),
            "  INFO, IDERIV =>                     2                   -1");
}

TEST(Format, LinePlacesFieldsByColumnAndOverwrites) {
  fcc::Line l;
  l.at(1, "Quillmere Vantrel").at(70, "BUILD ").I(10245, 5);
  EXPECT_EQ(l.size(), 80);
  EXPECT_EQ(std::string(l.view().substr(69)), "BUILD 10245");
  fcc::Line r;
  // A 16-character unit text from column 17 loses its last two characters to
  // the value field that starts at column 31.
  r.at(2, "Flow rate      ").at(17, "ABCDEFGHIJKLMNOP").at(31, "").PE(1.0, 12, 5);
  EXPECT_EQ(std::string(r.view()), " Flow rate      ABCDEFGHIJKLMN 1.00000E+00");
}

TEST(Text, CompareAssignTrimAndCase) {
  EXPECT_TRUE(fcc::feq("STD ", "STD"));
  EXPECT_TRUE(fcc::feq("STD", "STD    "));
  EXPECT_FALSE(fcc::feq(" STD", "STD"));
  EXPECT_FALSE(fcc::feq("LTENDCX", "LTENDC"));
  EXPECT_TRUE(fcc::feq_nocase("kcal/kg", "KCAL/KG  "));

  char f[8];
  fcc::fassign(f, 8, "ABC");
  EXPECT_EQ(std::string(f, 8), "ABC     ");
  fcc::fassign(f, 8, "ABCDEFGHIJ");
  EXPECT_EQ(std::string(f, 8), "ABCDEFGH");

  fcc::FStr s(f, 8);
  s.assign("  mixed");
  EXPECT_EQ(s.len_trim(), 7);
  EXPECT_EQ(std::string(fcc::ltrim(s.full())), "mixed ");
  s.upper();
  EXPECT_EQ(std::string(s.full()), "  MIXED ");
  EXPECT_EQ(s.text().at(3), 'M');
  EXPECT_EQ(s.text().at(99), ' ');
  EXPECT_EQ(std::string(s.text().cols(3, 5)), "MIX");

  fcc::Fixed<6> fx("abc");
  EXPECT_TRUE(fx == "abc");
  EXPECT_EQ(std::string(fx.full()), "abc   ");
}

TEST(Text, OneBasedViews) {
  double a[6] = {1, 2, 3, 4, 5, 6};
  fcc::Vec1<double> v(a);
  EXPECT_EQ(v(1), 1);
  EXPECT_EQ(v(6), 6);
  EXPECT_EQ(*v.at(3), 3);
  fcc::Mat1<double> m(a, 2);  // 2 x 3, column-major
  EXPECT_EQ(m(1, 1), 1);
  EXPECT_EQ(m(2, 1), 2);
  EXPECT_EQ(m(1, 3), 5);
  EXPECT_EQ(m(2, 3), 6);
}

}  // namespace

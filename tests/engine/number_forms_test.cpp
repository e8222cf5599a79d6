/*
 * Checks the conversions between numbers and text: rounding to 32-bit integers, writing numbers
 * with a blank where a minus would stand, reading the number a text starts with, and fixed masks.
 * Each test runs a table of inputs or single calls through one function, and trimming line ends is
 * checked alongside. The last test repeats the conversions in a decimal-comma locale, which must
 * not change them.
 */
#include "engine/number_forms.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "support/decimal_comma.h"

namespace {

// Halves go to the even neighbour, so 1.5 and 2.5 both give 2. Values beyond the range stop at its
// ends, and NaN gives 0.
TEST(NumberForms, RoundHalvesToEven) {
  struct Case { double in; int32_t out; };
  for (auto c : {Case{0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
                 {41.6, 42}, {41.4, 41}, {1e12, INT32_MAX}, {-1e12, INT32_MIN},
                 {std::nan(""), 0}, {std::numeric_limits<double>::infinity(), INT32_MAX}})
    EXPECT_EQ(PPRound(c.in), c.out) << c.in;
}

TEST(NumberForms, IntegersHaveABlankUnlessNegative) {
  EXPECT_EQ(PPNumberText(int64_t{12}), " 12");
  EXPECT_EQ(PPNumberText(int64_t{0}), " 0");
  EXPECT_EQ(PPNumberText(int64_t{-3}), "-3");
}

// 12345678 has eight digits, so it is rounded to seven and takes an exponent. Small numbers do so
// from 0.00001 on, while 0.0001 stays plain. Negative zero loses its sign and gets the blank.
TEST(NumberForms, RealsShowAtMostSevenSignificantDigits) {
  struct Case { float in; const char* out; };
  for (auto c : {Case{1.0f, " 1"}, {0.5f, " 0.5"}, {-0.25f, "-0.25"}, {8.5f, " 8.5"},
                 {0.27f, " 0.27"}, {1.0f / 3.0f, " 0.3333333"}, {123456.7f, " 123456.7"},
                 {1234567.0f, " 1234567"}, {12345678.0f, " 1.234568E+7"}, {1e10f, " 1E+10"},
                 {0.0001f, " 0.0001"}, {0.00001f, " 1E-5"}, {-0.0f, " 0"}})
    EXPECT_EQ(PPNumberText(c.in), c.out) << c.in;
}

// The number read is then rounded with halves to even, so ".5" gives 0 and "3.5" gives 4. Leading
// blanks are skipped but a tab is not, and an "e" without digits ends the number: "1e" is 1.
TEST(NumberForms, NumberFromTextTakesTheLeadingNumber) {
  struct Case { const char* in; int32_t out; };
  for (auto c : {Case{"2.5", 2}, {"3.5", 4}, {"3 pages", 3}, {"abc", 0}, {"", 0}, {"   7", 7},
                 {"-4", -4}, {"+6", 6}, {"-", 0}, {".5", 0}, {"1.5x", 2}, {"1e2", 100},
                 {"1e", 1}, {"12abc34", 12}, {"\t5", 0}, {"99999999999", INT32_MAX},
                 {"-99999999999", INT32_MIN}, {"1e999", INT32_MAX}})
    EXPECT_EQ(PPIntFromText(c.in), c.out) << c.in;
  EXPECT_FLOAT_EQ(static_cast<float>(PPNumberFromText(" 0.27in")), 0.27f);
}

// The mask pads to four digits without counting the sign, and cuts nothing from longer numbers. A
// value that rounds to zero shows no minus.
TEST(NumberForms, Masks) {
  EXPECT_EQ(PPFormatMask0000(85), "0085");
  EXPECT_EQ(PPFormatMask0000(126), "0126");
  EXPECT_EQ(PPFormatMask0000(12345), "12345");
  EXPECT_EQ(PPFormatMask0000(-5), "-0005");
  EXPECT_EQ(PPFormatFixed(0.27f, 1), "0.3");
  EXPECT_EQ(PPFormatFixed(1.0, 2), "1.00");
  EXPECT_EQ(PPFormatFixed(0.5, 2), "0.50");
  EXPECT_EQ(PPFormatFixed(-0.01, 1), "0.0");
  EXPECT_EQ(PPFormatFixed(std::nan(""), 1), "0.0");
}

// Only whole CR LF pairs go: "\r\n\r\n\r" loses two and keeps the lone CR, and a leading lone LF
// shields the pair behind it.
TEST(NumberForms, TrimLineEndsRemovesWholePairsAtBothEnds) {
  struct Case { const char* in; const char* out; };
  for (auto c : {Case{"\r\n\r\nab\r\n", "ab"}, {"a\r\n\r\nb", "a\r\n\r\nb"}, {"\r\n", ""},
                 {"\n\r\nx\r", "\n\r\nx\r"}, {"\r\n\r\n\r", "\r"}, {"", ""}})
    EXPECT_EQ(PPTrimLineEnds(c.in), c.out) << c.in;
}

// The number forms are the same in a decimal-comma locale.
using NumberFormsDecimalComma = PPDecimalCommaTest;

TEST_F(NumberFormsDecimalComma, APointEitherWay) {
  EXPECT_EQ(PPNumberText(0.25f), " 0.25");
  EXPECT_EQ(PPNumberText(-1.5e-9f), "-1.5E-9");
  EXPECT_EQ(PPFormatFixed(0.75, 1), "0.8");
  EXPECT_EQ(PPFormatFixed(-2.5, 2), "-2.50");
  EXPECT_DOUBLE_EQ(PPNumberFromText("0.25"), 0.25);
  EXPECT_DOUBLE_EQ(PPNumberFromText(" 1.5E2 in"), 150.0);
  EXPECT_DOUBLE_EQ(PPNumberFromText("0,25"), 0.0) << "a comma ends the number";
}

}  // namespace

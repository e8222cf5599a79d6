/*
 * Pins the built-in sample texts by number and the step from one number to the next. The texts are
 * checked by their opening, ending and phrase counts rather than in full, and the tested numbers
 * outside 0 to 3 must give an empty text.
 */
#include "host/host_samples.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/sample_texts.h"

namespace {

std::size_t count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  // The search resumes one character past each hit, so overlapping matches would count too.
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

TEST(HostSamples, FourDocumentsAndEmptyOtherwise) {
  const std::string welcome = HostSampleText(0);
  EXPECT_EQ(welcome.rfind(std::string(27, ' ') + "Welcome to Folioscope", 0), 0u);
  EXPECT_EQ(count(welcome, "Welcome to Folioscope"), 10u);
  EXPECT_NE(welcome.substr(welcome.size() - 2), "\r\n") << "trimmed";

  const std::string paged = HostSampleText(1);
  EXPECT_EQ(paged, PPRepeatTrimmed(PPPagedBlock(), 1));
  EXPECT_NE(paged.find("\r\n.Page\r\n"), std::string::npos);

  const std::string code = HostSampleText(2);
  EXPECT_EQ(code.rfind(" code\r\n    program\r\n", 0), 0u);
  EXPECT_EQ(code.substr(code.size() - 9), "\r\n  while");
  EXPECT_EQ(count(code, "procedure"), 10u);

  const std::string long_ = HostSampleText(3);
  EXPECT_EQ(count(long_, "Welcome to Folioscope"), 1000u);
  EXPECT_EQ(long_.rfind(welcome.substr(0, 200), 0), 0u);

  for (int32_t other : {4, 7, -1, std::numeric_limits<int32_t>::min()})
    EXPECT_EQ(HostSampleText(other), "") << other;
}

TEST(HostSamples, NextNumberCyclesAndClimbsFromBelow) {
  struct Case { int32_t from, next; };
  // From 3 upwards the next number is 0, even at the largest int32_t, where adding one would
  // overflow. Below zero it climbs by one, so -2 needs two steps to reach 0.
  for (auto c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 0}, Case{7, 0}, Case{-2, -1},
                 Case{-1, 0}, Case{std::numeric_limits<int32_t>::max(), 0}})
    EXPECT_EQ(HostNextSampleNumber(c.from), c.next) << c.from;
}

}  // namespace

/*
 * Checks the built-in sample documents for size, trimmed ends and page count. Blocks are repeated
 * first and line ends are trimmed from the whole afterwards, so the breaks between copies remain.
 */
#include "engine/sample_texts.h"

#include <gtest/gtest.h>

#include "engine/pagination.h"

namespace {

TEST(SampleTexts, RepeatedBlocksAreTrimmedAtBothEnds) {
  const std::string w = PPWelcomeBlock();
  const std::string ten = PPRepeatTrimmed(w, 10);
  EXPECT_EQ(ten.substr(0, 27), std::string(27, ' '));
  const std::string download = "Folioscope is available at " + PPDownloadAddress();
  EXPECT_EQ(ten.substr(ten.size() - download.size()), download);
  // Trimming takes off two CRLF pairs, 4 bytes in total, and leaves the 27 leading blanks alone.
  EXPECT_EQ(ten.size(), 10 * w.size() - 4);

  const std::string letters = PPRepeatTrimmed(PPLettersBlock(), 10);
  EXPECT_EQ(PPSplitLines(letters).back(), "  stu");
  EXPECT_EQ(PPSplitLines(letters).size(), 70u);
  EXPECT_EQ(PPSplitLines(PPRepeatTrimmed(PPCodeBlock(), 10)).back(), "  while");
  EXPECT_EQ(PPRepeatTrimmed("\r\n\r\n", 5), "");
  EXPECT_EQ(PPRepeatTrimmed(w, 0), "");
}

TEST(SampleTexts, PagedBlockHasFourPages) {
  PPFixedPitchMeasure m(1);
  PPEngineState run;
  run.settings = PPDefaultSettings({});
  run.metrics.PPLinesPerPage = 50;
  // At one pixel a byte, this width keeps wrapping from splitting any line under 100000 bytes, so
  // the page count follows from the lines and markers.
  run.metrics.PPMaxTextWidth = 100000;
  run.measure = &m;
  run.PPDocText = PPRepeatTrimmed(PPPagedBlock(), 1);
  PPPaginate(run);
  EXPECT_EQ(run.PPMaxPages, 4);
}

TEST(SampleTexts, LongDocumentIsSeveralMegabytes) {
  // Needs a block of more than 800 bytes, since 5000 * 800 is 4,000,000.
  EXPECT_GT(PPRepeatTrimmed(PPWelcomeBlock(), 5000).size(), 4'000'000u);
}

}  // namespace

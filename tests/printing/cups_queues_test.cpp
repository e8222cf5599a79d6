// The test print server's queues as libcups describes them: Capture (the
// default) and Rejecting, both Letter with 0.25-inch unprintable edges at
// 600 dots per inch, one or two sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "printing/cups_queues.h"

namespace {

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(CupsQueues, TheServersQueuesWithCaptureTheDefault) {
  const PPQueueList list = PPListQueues();
  EXPECT_EQ(list.error, "");
  // Membership is checked rather than the whole list, so further queues on the server do no harm.
  EXPECT_TRUE(contains(list.names, "Capture"));
  EXPECT_TRUE(contains(list.names, "Rejecting"));
  EXPECT_EQ(list.defaultName, "Capture");
}

TEST(CupsQueues, EachQueueSaysWhetherItTakesJobs) {
  struct Case { const char* queue; bool accepting; };
  for (const Case c : {Case{"Capture", true}, Case{"Rejecting", false}}) {
    SCOPED_TRACE(c.queue);
    const PPQueueDescription d = PPDescribeQueue(c.queue);
    ASSERT_EQ(d.error, "");
    EXPECT_EQ(d.name, c.queue);
    EXPECT_EQ(d.acceptingJobs, c.accepting);
    // Other tests' jobs may be printing on the queue at the same moment.
    EXPECT_NE(d.state, PPQueueState::Stopped);
    EXPECT_EQ(d.info, c.queue) << "the server names a queue without a description after itself";
  }
}

TEST(CupsQueues, CapturesPaperResolutionAndOptions) {
  // The part after the slash names an instance of the queue; it is accepted in the call and
  // dropped from the description's name.
  const PPQueueDescription d = PPDescribeQueue("Capture/an-instance");
  ASSERT_EQ(d.error, "");
  EXPECT_EQ(d.name, "Capture");
  ASSERT_EQ(d.media.size(), 1u);
  const PPQueueMedia& letter = d.media.front();
  EXPECT_EQ(letter.name, "Letter");
  // The sizes are compared exactly, so the conversion to points must not leave a rounding error.
  EXPECT_EQ(letter.widthPoints(), 612.0);
  EXPECT_EQ(letter.lengthPoints(), 792.0);
  // The PPD's ImageableArea "18 18 594 774".
  EXPECT_EQ(letter.imageableLeft(), 18.0);
  EXPECT_EQ(letter.imageableBottom(), 18.0);
  EXPECT_EQ(letter.imageableRight(), 594.0);
  EXPECT_EQ(letter.imageableTop(), 774.0);
  EXPECT_EQ(d.defaultMedia, "Letter");
  // Without a name, findMedia() looks up the default. It gives a pointer into the description's
  // own list, so the pointer is good only while that description lives.
  EXPECT_EQ(d.findMedia(), &letter);
  EXPECT_EQ(d.findMedia("A4"), nullptr);
  EXPECT_EQ(d.resolutions, (std::vector<PPQueueResolution>{{600, 600}}));
  EXPECT_EQ(d.defaultResolution, (PPQueueResolution{600, 600}));
  for (const char* sides : {"one-sided", "two-sided-long-edge", "two-sided-short-edge"})
    EXPECT_TRUE(d.offersSides(sides)) << sides;
  EXPECT_EQ(d.copiesMin, 1);
  EXPECT_GE(d.copiesMax, 99);
  for (int up : {1, 2, 4}) EXPECT_TRUE(d.offersNumberUp(up)) << up;
  // The offered values are a set, not a range: 3 is refused although it lies between 2 and 4.
  EXPECT_FALSE(d.offersNumberUp(3));
  // In IPP's orientation-requested attribute 3 is portrait and 4 is landscape.
  EXPECT_TRUE(d.offersOrientation(3));
  EXPECT_TRUE(d.offersOrientation(4));
}

TEST(CupsQueues, CapturesPrinterPixelsInBothOrientations) {
  const PPQueueDescription d = PPDescribeQueue("Capture");
  ASSERT_EQ(d.error, "");
  ASSERT_NE(d.findMedia(), nullptr);
  struct Case { PPQueueOrientation orientation; QSize paper; QRect printable; };
  // QRect takes left, top, width and height, so the last two are the paper less both edges: 5100 -
  // 300 = 4800 and 6600 - 300 = 6300.
  for (const Case& c :
       {Case{PPQueueOrientation::Portrait, {5100, 6600}, {150, 150, 4800, 6300}},
        Case{PPQueueOrientation::Landscape, {6600, 5100}, {150, 150, 6300, 4800}}}) {
    SCOPED_TRACE(c.paper.width());
    const PPQueuePixels p = PPQueueMediaPixels(*d.findMedia(), d.defaultResolution, c.orientation);
    EXPECT_EQ(p.paper, c.paper);
    EXPECT_EQ(p.printable, c.printable);
    EXPECT_EQ(p.ppiX, 600);
    EXPECT_EQ(p.ppiY, 600);
  }
}

TEST(CupsQueues, AQueueTheServerLacksIsAnErrorNamingIt) {
  // The second name has a slash, so the error must name what is left once the instance is cut off.
  // Comparing with d.name covers both cases.
  for (const char* name : {"No Such Queue", "No/Such"}) {
    SCOPED_TRACE(name);
    const PPQueueDescription d = PPDescribeQueue(name);
    EXPECT_NE(d.error.find(d.name + ": "), std::string::npos) << d.error;
    EXPECT_NE(d.error.find("does not exist"), std::string::npos) << d.error;
    EXPECT_TRUE(d.media.empty());
    EXPECT_FALSE(d.acceptingJobs);
  }
  // An empty name is an error too and does not stand for the default queue.
  EXPECT_NE(PPDescribeQueue("").error, "");
}

// Unequal margins and resolutions: landscape turns the sheet so that the
// portrait left edge is on top and the portrait bottom on the left.
TEST(CupsQueuePixels, LandscapeTurnsTheMarginsWithTheSheet) {
  // Lengths are in hundredths of a millimetre: 21000 is 210 mm, which at 254 pixels per inch, or
  // 10 per millimetre, makes 2100 pixels. The four margins all differ, so a mix-up of two edges
  // shows.
  PPQueueMedia m;
  m.width = 21000;
  m.length = 29700;
  m.left = 100;
  m.bottom = 200;
  m.right = 300;
  m.top = 400;
  struct Case {
    PPQueueResolution resolution; PPQueueOrientation orientation;
    QSize paper; QRect printable; int ppiX, ppiY;
  };
  // In the first case the margins become 10, 20, 30 and 40 pixels, leaving 2100 - 10 - 30 = 2060
  // by 2970 - 40 - 20 = 2910. In the last, the sheet's length runs across at 508 per inch: 5940
  // pixels wide, 40 off the left for the bottom margin and 80 off the right for the top one,
  // leaving 5820. The two resolutions change places with the axes.
  const Case cases[] = {
      {{254, 254}, PPQueueOrientation::Portrait, {2100, 2970}, {10, 40, 2060, 2910}, 254, 254},
      {{254, 254}, PPQueueOrientation::Landscape, {2970, 2100}, {20, 10, 2910, 2060}, 254, 254},
      {{254, 508}, PPQueueOrientation::Portrait, {2100, 5940}, {10, 80, 2060, 5820}, 254, 508},
      {{254, 508}, PPQueueOrientation::Landscape, {5940, 2100}, {40, 10, 5820, 2060}, 508, 254},
  };
  for (const Case& c : cases) {
    const bool portrait = c.orientation == PPQueueOrientation::Portrait;
    // Vertical resolution and orientation together tell the four cases apart in a failure message.
    SCOPED_TRACE(std::to_string(c.resolution.y) + (portrait ? " portrait" : " landscape"));
    const PPQueuePixels p = PPQueueMediaPixels(m, c.resolution, c.orientation);
    EXPECT_EQ(p.paper, c.paper);
    EXPECT_EQ(p.printable, c.printable);
    EXPECT_EQ(p.ppiX, c.ppiX);
    EXPECT_EQ(p.ppiY, c.ppiY);
  }
}

}  // namespace

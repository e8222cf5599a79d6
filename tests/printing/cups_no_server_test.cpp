// With no print server to answer, every call says so rather than giving an
// empty list, a blank description or a job.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <cstdio>
#include <string>

#include "printing/cups_queues.h"
#include "printing/queue_job.h"

namespace {

// Points libcups at a socket nobody listens on while it lives.
struct AbsentServer {
  AbsentServer() { cupsSetServer(kSocket); }
  ~AbsentServer() { cupsSetServer(nullptr); }
  static constexpr const char* kSocket = "/nonexistent/folioscope/cups.sock";
};

TEST(CupsNoServer, EachCallNamesTheFailure) {
  AbsentServer absent;
  const PPQueueList list = PPListQueues();
  EXPECT_TRUE(list.names.empty());
  EXPECT_NE(list.error.find(AbsentServer::kSocket), std::string::npos) << list.error;

  const PPQueueDescription d = PPDescribeQueue("Capture");
  EXPECT_NE(d.error.find("Capture: "), std::string::npos) << d.error;
  EXPECT_TRUE(d.media.empty());

  PPQueueJobOptions copies;
  copies.copies = 2;
  for (const PPQueueJobOptions& options : {PPQueueJobOptions{}, copies}) {
    SCOPED_TRACE(options.empty() ? "no options" : "copies");
    FILE* pdf = std::tmpfile();
    ASSERT_NE(pdf, nullptr);
    const PPQueueJob job = PPSubmitPdfToQueue("Capture", "Print Job", fileno(pdf), options);
    std::fclose(pdf);
    EXPECT_EQ(job.id, 0);
    EXPECT_FALSE(job.error.empty());
    EXPECT_EQ(job.error.find('\n'), std::string::npos) << job.error;
  }
}

}  // namespace

// A print server that takes the connection and never answers, or never
// takes it: every call gives up on it and says that it does not answer,
// and the calls after it take the silence as known without asking again.
#include <gtest/gtest.h>

#include <cups/cups.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <arpa/inet.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "printing/cups_queues.h"
#include "printing/cups_server.h"
#include "printing/printer.h"
#include "printing/printer_offers.h"
#include "printing/queue_job.h"
#include "printing/silent_server.h"

namespace {

using printing_test::Listening;
using printing_test::SilentServer;

// Points libcups at `place` while it lives.
struct ServerAt {
  explicit ServerAt(const std::string& place) { cupsSetServer(place.c_str()); }
  ~ServerAt() { cupsSetServer(nullptr); }
};

std::string silentText(const std::string& place) {
  return "the print server at " + place + " does not answer";
}

std::string submitted(const PPQueueJobOptions& options) {
  FILE* pdf = std::tmpfile();
  if (!pdf) return "no temporary file";
  std::fputs("%PDF-1.4\n", pdf);
  std::fflush(pdf);
  const PPQueueJob job = PPSubmitPdfToQueue("Capture", "Print Job", fileno(pdf), options);
  std::fclose(pdf);
  return job.id == 0 ? job.error : "a job was taken";
}

PPQueueJobOptions twoCopies() {
  PPQueueJobOptions copies;
  copies.copies = 2;
  return copies;
}

struct Call {
  const char* name;
  std::string (*error)();
  const char* before;  // what comes before the silence in the message
};

const Call kCalls[] = {
    {"list", [] { return PPListQueues().error; }, ""},
    {"describe", [] { return PPDescribeQueue("Capture").error; }, "Capture: "},
    {"offer", [] { return PPOfferOf("Capture").error; }, "Capture: "},
    {"submit", [] { return submitted({}); }, ""},
    {"submit_with_options", [] { return submitted(twoCopies()); }, "Capture: "},
};

void PrintTo(const Call& call, std::ostream* os) { *os << call.name; }

class SilentPrintServerCall : public testing::TestWithParam<Call> {};

TEST_P(SilentPrintServerCall, GivesUpAndSaysSo) {
  const Call& call = GetParam();
  SilentServer server(Listening::UnixSocket);
  const ServerAt at(server.place());
  EXPECT_TRUE(PPPrintServerSilence().ok()) << "not yet asked";
  EXPECT_EQ(call.error(), call.before + silentText(server.place()));
  EXPECT_GE(server.connections(), 1);
  EXPECT_EQ(PPPrintServerSilence().error, silentText(server.place()));
  // Asked again, the same without a connection.
  const int connections = server.connections();
  EXPECT_EQ(call.error(), call.before + silentText(server.place()));
  EXPECT_EQ(server.connections(), connections);
}

INSTANTIATE_TEST_SUITE_P(EachCall, SilentPrintServerCall, testing::ValuesIn(kCalls),
                         [](const testing::TestParamInfo<Call>& call) {
                           return std::string(call.param.name);
                         });

class SilentPrintServerList : public testing::TestWithParam<Listening> {};

TEST_P(SilentPrintServerList, NamesNoQueueAndTheBuiltInPrinterStandsIn) {
  SilentServer server(GetParam());
  const ServerAt at(server.place());
  const PPQueueList list = PPListQueues();
  EXPECT_TRUE(list.silent);
  EXPECT_EQ(list.error, silentText(server.place()));
  EXPECT_TRUE(list.names.empty());
  EXPECT_EQ(PPPrinter::defaultName(), kPPPdfPrinterName);
  EXPECT_EQ(PPPrinter::availableNames(), std::vector<std::string>{kPPPdfPrinterName});
  EXPECT_EQ(PPPrinter::attach("Capture"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(OnASocketAndAPort, SilentPrintServerList,
                         testing::Values(Listening::UnixSocket, Listening::LocalPort),
                         [](const testing::TestParamInfo<Listening>& on) {
                           return std::string(on.param == Listening::UnixSocket ? "socket"
                                                                                  : "port");
                         });

// A port whose queue of connections is full: the system takes no more,
// and a client's connection waits for one that never comes.
class FullPort {
 public:
  FullPort() {
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ok_ = listener_ >= 0 &&
          bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
          getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) == 0 &&
          listen(listener_, 0) == 0;
    for (int i = 0; ok_ && i < 3; ++i) {
      const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      if (fd < 0) break;
      (void)connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
      fillers_.push_back(fd);
    }
    place_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }
  ~FullPort() {
    for (int fd : fillers_) close(fd);
    if (listener_ >= 0) close(listener_);
  }
  bool ok() const { return ok_; }
  const std::string& place() const { return place_; }

 private:
  int listener_ = -1;
  bool ok_ = false;
  std::vector<int> fillers_;
  std::string place_;
};

TEST(SilentPrintServer, AConnectionNeverTakenIsSilenceToo) {
  FullPort port;
  ASSERT_TRUE(port.ok());
  const ServerAt at(port.place());
  const PPQueueList list = PPListQueues();
  EXPECT_TRUE(list.silent);
  EXPECT_EQ(list.error, silentText(port.place()));
}

TEST(SilentPrintServer, NoServerAtAllIsNoSilence) {
  const ServerAt at("/nonexistent/folioscope/cups.sock");
  const PPQueueList list = PPListQueues();
  EXPECT_FALSE(list.silent);
  EXPECT_EQ(list.error.find("does not answer"), std::string::npos) << list.error;
  EXPECT_NE(list.error.find("/nonexistent/folioscope/cups.sock"), std::string::npos) << list.error;
  EXPECT_TRUE(PPPrintServerSilence().ok());
}

}  // namespace

// A print server that takes every connection and never answers: a socket
// the test listens on, on a Unix socket path or a port of 127.0.0.1, whose
// connections a thread of the test accepts and holds open, reading nothing
// and writing nothing, until it is stopped.
#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <arpa/inet.h>
#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "support/scratch.h"

namespace printing_test {

enum class Listening { UnixSocket, LocalPort };

inline void PrintTo(Listening on, std::ostream* os) {
  *os << (on == Listening::UnixSocket ? "a Unix socket" : "a port of 127.0.0.1");
}

class SilentServer {
 public:
  // Listens at once; std::system_error when it cannot.
  explicit SilentServer(Listening on) : folder_("silent-cups-") {
    if (::pipe2(stop_, O_CLOEXEC) != 0) fail("pipe");
    if (on == Listening::UnixSocket) listenOnSocket();
    else listenOnPort();
    if (::listen(listener_, 64) != 0) fail("listen");
    thread_ = std::thread([this] { acceptUntilStopped(); });
  }
  ~SilentServer() {
    const char stop = 1;
    (void)!::write(stop_[1], &stop, 1);
    thread_.join();
    for (int fd : held_) ::close(fd);
    ::close(listener_);
    ::close(stop_[0]);
    ::close(stop_[1]);
  }
  SilentServer(const SilentServer&) = delete;
  SilentServer& operator=(const SilentServer&) = delete;

  // Where it listens, as CUPS_SERVER names it and messages show it: the
  // socket's path, or "127.0.0.1:PORT".
  const std::string& place() const { return place_; }
  // The connections taken so far.
  int connections() const { return connections_.load(); }

 private:
  [[noreturn]] static void fail(const char* what) {
    throw std::system_error(errno, std::generic_category(), what);
  }

  void listenOnSocket() {
    const std::string path = (folder_ / "cups.sock").string();
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
      errno = ENAMETOOLONG;
      fail("socket path");
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
      fail("bind");
    place_ = path;
  }

  void listenOnPort() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // one the system gives
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    socklen_t length = sizeof address;
    if (listener_ < 0 ||
        ::bind(listener_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0)
      fail("bind");
    place_ = "127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  }

  void acceptUntilStopped() {
    for (;;) {
      pollfd ready[2] = {{listener_, POLLIN, 0}, {stop_[0], POLLIN, 0}};
      if (::poll(ready, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      if (ready[1].revents) return;
      const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (fd < 0) continue;
      held_.push_back(fd);
      ++connections_;
    }
  }

  support::ScratchFolder folder_;
  int listener_ = -1;
  int stop_[2] = {-1, -1};
  std::string place_;
  std::vector<int> held_;
  std::atomic<int> connections_{0};
  std::thread thread_;
};

}  // namespace printing_test

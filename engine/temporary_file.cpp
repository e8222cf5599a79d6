#include "engine/temporary_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

// The temporary files in existence, as the signal handlers read them: a
// slot is Free, being Filled by its owner, or Live (its path complete).
enum SlotState : int { Free = 0, Filled = 1, Live = 2 };
constexpr int kSlots = 64;
struct Slot {
  std::atomic<int> state{Free};
  char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "read from signal handlers");
Slot slots[kSlots];

// The slot now holding `path`, or -1 when the path is too long or all are
// taken (the file then lives unlisted).
int enlist(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int i = 0; i < kSlots; ++i) {
    int expected = Free;
    if (!slots[i].state.compare_exchange_strong(expected, Filled)) continue;
    std::memcpy(slots[i].path, path.c_str(), path.size() + 1);
    slots[i].state.store(Live);
    return i;
  }
  return -1;
}

void unlist(int& slot) {
  if (slot >= 0) slots[slot].state.store(Free);
  slot = -1;
}

// Files being made now: opened, or about to be, but not listed yet.
std::atomic<int> beingMade{0};

void removeListedFiles() {
  // A thread making a file has the signals blocked, so the handler runs on
  // another one: it waits the moment until that file is listed too.
  const timespec pause{0, 50000};
  while (beingMade.load() > 0) nanosleep(&pause, nullptr);
  for (Slot& s : slots)
    if (s.state.load() == Live) ::unlink(s.path);
}

extern "C" void removeTemporaryFilesAndExit(int signal) {
  removeListedFiles();
  _exit(128 + signal);
}

// The descriptors of the targets written into directly, each plus one (0
// where free): with standard error, and standard output once the program
// writes its output there, the program's outputs.
constexpr int kOutputs = 16;
std::atomic<int> outputs[kOutputs];
std::atomic<bool> standardOutputUsed{false};

void listOutput(int fd) {
  for (std::atomic<int>& o : outputs) {
    int expected = 0;
    if (o.compare_exchange_strong(expected, fd + 1)) return;
  }
}

void unlistOutput(int fd) {
  for (std::atomic<int>& o : outputs) {
    int expected = fd + 1;
    if (o.compare_exchange_strong(expected, 0)) return;
  }
}

// Whether one of the program's outputs is a pipe or a socket that no one
// reads any more.
bool anOutputIsBroken() {
  pollfd polled[kOutputs + 2];
  nfds_t n = 0;
  polled[n++] = {STDERR_FILENO, 0, 0};
  if (standardOutputUsed.load()) polled[n++] = {STDOUT_FILENO, 0, 0};
  for (std::atomic<int>& o : outputs)
    if (const int listed = o.load(); listed > 0) polled[n++] = {listed - 1, 0, 0};
  if (::poll(polled, n, 0) <= 0) return false;
  for (nfds_t i = 0; i < n; ++i)
    if (polled[i].revents & (POLLERR | POLLHUP)) return true;
  return false;
}

// A write into one of the outputs that no one reads, or SIGPIPE from another
// process: the files are removed and the program dies of the signal, as it
// would by default. A library's own pipe or socket only fails its write.
extern "C" void endOnBrokenPipe(int signal, siginfo_t* info, void*) {
  const bool sent = info && info->si_pid != getpid();
  if (!sent && !anOutputIsBroken()) return;
  removeListedFiles();
  ::signal(signal, SIG_DFL);
  ::raise(signal);  // blocked in the handler until unblocked here
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  _exit(128 + signal);
}

enum class PipeEnding { Default, Handled, IgnoredAtStart };
std::atomic<PipeEnding> pipeEnding{PipeEnding::Default};

constexpr int kHandledSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Makes the handler above SIGPIPE's, once the program has asked for it and
// did not start with SIGPIPE ignored.
void armBrokenPipe() {
  if (pipeEnding != PipeEnding::Handled) return;
  struct sigaction action {};
  action.sa_sigaction = endOnBrokenPipe;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  for (int other : kHandledSignals) sigaddset(&action.sa_mask, other);
  ::sigaction(SIGPIPE, &action, nullptr);
}

// Blocks the handled signals (and SIGPIPE) in this thread while it lives, so
// that a file is never created without being listed.
class HandledSignalsBlocked {
 public:
  HandledSignalsBlocked() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : kHandledSignals) sigaddset(&set, s);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, &old_);
  }
  ~HandledSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &old_, nullptr); }
  HandledSignalsBlocked(const HandledSignalsBlocked&) = delete;
  HandledSignalsBlocked& operator=(const HandledSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Six random letters and digits.
std::string randomSuffix() {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr unsigned kLetters = sizeof kAlphabet - 1;
  unsigned char bytes[6];
  if (getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof bytes)) {
    static std::atomic<unsigned> counter{0};
    unsigned long long seed = static_cast<unsigned long long>(std::time(nullptr)) ^
                              (static_cast<unsigned long long>(getpid()) << 20) ^
                              (static_cast<unsigned long long>(counter.fetch_add(1)) << 40) ^
                              static_cast<unsigned long long>(clock());
    for (unsigned char& b : bytes) {
      seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
      b = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string suffix;
  for (unsigned char b : bytes) suffix += kAlphabet[b % kLetters];
  return suffix;
}

// Room a file name leaves for the target's name within NAME_MAX.
constexpr std::size_t kNameRoom = 200;

// The descriptor a name stands for (/dev/stdout, /dev/stderr, /dev/fd/N,
// /proc/self/fd/N), or -1.
int descriptorNamed(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  for (const char* prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    const std::size_t n = std::strlen(prefix);
    if (path.compare(0, n, prefix) != 0 || path.size() == n || path.size() > n + 6) continue;
    int fd = 0;
    for (std::size_t i = n; i < path.size(); ++i) {
      if (path[i] < '0' || path[i] > '9') return -1;
      fd = fd * 10 + (path[i] - '0');
    }
    return fd;
  }
  return -1;
}

// The file a chain of symbolic links ends at, as writing through them
// reaches it (it need not exist); `path` itself when it is no link. Empty
// when the links go round.
std::string throughLinks(std::string path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char to[PATH_MAX];
    const ssize_t n = ::readlink(path.c_str(), to, sizeof to);
    if (n <= 0 || static_cast<std::size_t>(n) >= sizeof to) return path;
    const std::string next(to, static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    path = next[0] == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  return {};
}

}  // namespace

bool PPTemporaryFile::openDirect() {
  if (const int named = descriptorNamed(target_); named >= 0) {
    // The stream the caller set up, appending or not, as it stands.
    fd_ = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
    if (fd_ < 0) error_ = errno;
    direct_ = true;
    if (fd_ >= 0) listOutput(fd_);
    return true;
  }
  struct stat st {};
  if (::stat(target_.c_str(), &st) != 0 || S_ISREG(st.st_mode) || S_ISDIR(st.st_mode)) return false;
  direct_ = true;
  if (!S_ISCHR(st.st_mode) && !S_ISFIFO(st.st_mode)) {
    error_ = EINVAL;
    why_ = S_ISBLK(st.st_mode) ? "a block device, not a file" : "not a regular file";
    return true;
  }
  fd_ = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) error_ = errno;
  if (fd_ >= 0) listOutput(fd_);
  return true;
}

PPTemporaryFile::PPTemporaryFile(std::string target, PPTemporaryUse use)
    : target_(std::move(target)) {
  if (target_.empty() || target_.back() == '/') {
    error_ = target_.empty() ? ENOENT : EISDIR;
    return;
  }
  if (use == PPTemporaryUse::Replacement && openDirect()) {
    path_ = target_;
    return;
  }
  // A link is written through, as cp and redirection do: the file it leads
  // to is replaced, from a temporary file in that file's folder.
  file_ = use == PPTemporaryUse::Replacement ? throughLinks(target_) : target_;
  if (file_.empty()) {
    error_ = ELOOP;
    return;
  }
  const std::size_t slash = file_.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string() : file_.substr(0, slash + 1);
  std::string name = slash == std::string::npos ? file_ : file_.substr(slash + 1);
  if (name.size() > kNameRoom) name.resize(kNameRoom);
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::string candidate = folder + "." + name + "." + randomSuffix() + ".tmp";
    const HandledSignalsBlocked blocked;
    // Counted until listed, so that a signal handled on another thread
    // meanwhile does not leave the file behind.
    beingMade.fetch_add(1);
    const int fd = ::open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0666);
    if (fd < 0) {
      beingMade.fetch_sub(1);
      if (errno == EEXIST) continue;
      error_ = errno;
      return;
    }
    fd_ = fd;
    path_ = candidate;
    exists_ = true;
    slot_ = enlist(path_);
    beingMade.fetch_sub(1);
    return;
  }
  error_ = EEXIST;
}

PPTemporaryFile::~PPTemporaryFile() { discard(); }

std::string PPTemporaryFile::errorText() const {
  if (!why_.empty()) return why_;
  return error_ ? std::string(std::strerror(error_)) : std::string();
}

bool PPTemporaryFile::fail(int error) {
  error_ = error;
  why_.clear();
  return false;
}

bool PPTemporaryFile::write(std::string_view bytes) {
  if (fd_ < 0) return fail(error_ ? error_ : EBADF);
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(errno);
    if (n == 0) return fail(EIO);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool PPTemporaryFile::sync() {
  if (fd_ < 0) return fail(error_ ? error_ : EBADF);
  if (::fsync(fd_) == 0) return true;
  // A device or a pipe has nothing to flush.
  return (direct_ && (errno == EINVAL || errno == EROFS)) || fail(errno);
}

bool PPTemporaryFile::commit(PPCommitMode mode, const std::string& as) {
  if (direct_) {
    // Written into already: nothing to put in place, and never a free name.
    if (fd_ < 0) return fail(error_ ? error_ : EBADF);
    if (mode != PPCommitMode::Replace || (!as.empty() && as != target_)) return fail(EEXIST);
    const int fd = fd_;
    fd_ = -1;
    unlistOutput(fd);
    if (::close(fd) != 0 && errno != EINTR) return fail(errno);
    error_ = 0;
    return true;
  }
  if (!exists_) return fail(error_ ? error_ : ENOENT);
  const std::string& to = as.empty() ? file_ : as;
  if (fd_ >= 0) {
    // A file replaced keeps its permissions; a new one has the usual ones,
    // given at creation.
    struct stat old {};
    if (mode == PPCommitMode::Replace && ::stat(to.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
        ::fchmod(fd_, old.st_mode & 07777) != 0)
      return fail(errno);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) return fail(errno);
  }
  if (mode == PPCommitMode::Replace) {
    if (::rename(path_.c_str(), to.c_str()) != 0) return fail(errno);
  } else if (::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) return fail(errno);
    // Where the file system cannot rename without replacing, a new link
    // takes only a free name.
    if (::link(path_.c_str(), to.c_str()) != 0) return fail(errno);
    ::unlink(path_.c_str());
  }
  exists_ = false;
  unlist(slot_);
  error_ = 0;
  return true;
}

void PPTemporaryFile::discard() {
  if (fd_ >= 0 && direct_) unlistOutput(fd_);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (exists_) ::unlink(path_.c_str());
  exists_ = false;
  unlist(slot_);
}

void PPRemoveTemporaryFilesOnSignals() {
  // A file grown past the size limit is a failed write to report, not a
  // signal that ends the program where it stands.
  struct sigaction size {};
  if (::sigaction(SIGXFSZ, nullptr, &size) == 0 && size.sa_handler == SIG_DFL)
    ::signal(SIGXFSZ, SIG_IGN);
  for (int s : kHandledSignals) {
    struct sigaction old {};
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = removeTemporaryFilesAndExit;
    sigemptyset(&action.sa_mask);
    for (int other : kHandledSignals) sigaddset(&action.sa_mask, other);
    ::sigaction(s, &action, nullptr);
  }
  struct sigaction pipe {};
  if (::sigaction(SIGPIPE, nullptr, &pipe) == 0 && pipe.sa_handler == SIG_IGN) {
    pipeEnding = PipeEnding::IgnoredAtStart;
    return;
  }
  pipeEnding = PipeEnding::Handled;
  armBrokenPipe();
}

void PPEndOnBrokenPipe() {
  standardOutputUsed = true;
  armBrokenPipe();
}

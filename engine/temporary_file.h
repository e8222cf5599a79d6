// A temporary file beside the file it will become: created exclusively under
// a unique name, never through a symbolic link, removed on every path but
// the one that commits it, and removed by the signal handlers below when the
// process is interrupted while it exists. A target that is a character
// device or a pipe, or that names an open descriptor (/dev/stdout), is not
// a file to replace: it is written into directly. A target that is a
// symbolic link is written through: the link stays, the file it leads to is
// replaced.
#pragma once

#include <string>
#include <string_view>

enum class PPCommitMode {
  Replace,   // renamed over the target in one step
  Exclusive  // put in place only where no file of the target's name exists
};

enum class PPTemporaryUse {
  Replacement,  // to become its target, or to be written into it (see above)
  Scratch       // only named after its target: always a new file
};

class PPTemporaryFile {
 public:
  // A new empty file ".NAME.XXXXXX.tmp" in the folder of `target` (NAME its
  // file name, XXXXXX random), open for reading and writing; or, for a
  // Replacement whose target is a character device, a pipe or an open
  // descriptor's name, that target open for writing (a block device or a
  // socket is refused). For a Replacement whose target is a symbolic link,
  // "the folder of `target`" is that of the file the link leads to (links
  // that go round fail with ELOOP). ok() tells whether it was opened; error()
  // why not.
  explicit PPTemporaryFile(std::string target,
                           PPTemporaryUse use = PPTemporaryUse::Replacement);
  // Removes the file unless it was committed.
  ~PPTemporaryFile();
  PPTemporaryFile(const PPTemporaryFile&) = delete;
  PPTemporaryFile& operator=(const PPTemporaryFile&) = delete;

  bool ok() const { return fd_ >= 0; }
  // Written into the target itself, which a commit only closes.
  bool direct() const { return direct_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  const std::string& target() const { return target_; }
  // The errno of the last failure, 0 when none; errorText() its text.
  int error() const { return error_; }
  std::string errorText() const;

  // Appends all of `bytes`; false on a failed write (the error kept).
  bool write(std::string_view bytes);
  // Flushes what was written to disk (nothing to do for a device or a pipe).
  bool sync();
  // Closes the file and puts it in place as the target (or as `as`, when
  // given), with the permissions of the file it replaces, else the usual
  // ones. On failure the temporary file stays for another commit or its
  // removal; an Exclusive commit onto an existing name fails with EEXIST.
  bool commit(PPCommitMode mode, const std::string& as = {});
  // Removes the file now.
  void discard();

 private:
  bool fail(int error);
  // Opens an existing target that is not a file to replace; false when it
  // is one (or does not exist), leaving the temporary file to be made.
  bool openDirect();

  std::string target_;
  std::string file_;  // the file the target's links lead to: the one replaced
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
  std::string why_;  // a cause errno does not name, for errorText()
  int slot_ = -1;  // its place in the list the signal handlers read
  bool exists_ = false;
  bool direct_ = false;
};

// Installs handlers for SIGINT, SIGTERM and SIGHUP (those not ignored) that
// remove every temporary file in existence and exit with 128 + the signal;
// SIGXFSZ is ignored, so that a write past the file size limit fails; and
// SIGPIPE's, as PPEndOnBrokenPipe() below tells.
void PPRemoveTemporaryFilesOnSignals();

// Called before the program writes its output to standard output (or into
// a target written into directly): from here on, a write into a pipe or
// socket that no one reads ends the program as it does by default, killed by
// SIGPIPE, but with every temporary file removed first; so does SIGPIPE from
// another process. The program's outputs are standard output, standard error
// and the targets written into directly (see above); a pipe or socket of a
// library's own (the print server's) only fails its write with EPIPE. Called
// again at each output, since a library may have ignored SIGPIPE meanwhile
// (libcups does). Nothing happens without PPRemoveTemporaryFilesOnSignals(),
// or when SIGPIPE was ignored as the program started: such writes then fail
// with EPIPE, to be reported.
void PPEndOnBrokenPipe();

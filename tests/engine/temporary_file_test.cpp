#include "engine/temporary_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/atomic_file.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  // The process id and test name keep tests running at the same time out of each other's folders.
  fs::path path = fs::path(testing::TempDir()) /
                  ("temporary-file-" + std::to_string(getpid()) + "-" +
                   testing::UnitTest::GetInstance()->current_test_info()->name());
  Folder() {
    // Clears what an earlier process with the same id may have left, so the listings start out
    // empty.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() {
    std::error_code ec;
    // The form with an error code doesn't throw, as an exception leaving a destructor would end
    // the program.
    fs::remove_all(path, ec);
  }
  std::string operator/(const std::string& name) const { return (path / name).string(); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path)) names.push_back(e.path().filename());
    // A directory lists its entries in no particular order, so they are sorted to compare with a
    // fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
};

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST(TemporaryFile, AUniqueHiddenFileBesideItsTargetGoneWithItsOwner) {
  Folder folder;
  const std::string target = folder / "report.pdf";
  std::string first, second;
  {
    // Two files for the same target exist at once, so their names can't depend on the target
    // alone.
    PPTemporaryFile a(target), b(target);
    ASSERT_TRUE(a.ok());
    ASSERT_TRUE(b.ok());
    first = a.path();
    second = b.path();
    EXPECT_NE(first, second);
    for (const std::string& p : {first, second}) {
      EXPECT_EQ(fs::path(p).parent_path(), folder.path);
      // The leading dot hides the file, and the target's name follows it, ahead of the part that
      // makes it unique.
      EXPECT_EQ(fs::path(p).filename().string().rfind(".report.pdf.", 0), 0u) << p;
      EXPECT_EQ(p.find("partial"), std::string::npos) << p;
      EXPECT_TRUE(fs::is_regular_file(p));
    }
    EXPECT_FALSE(fs::exists(target));
  }
  EXPECT_TRUE(folder.entries().empty()) << "removed unless committed";
}

TEST(TemporaryFile, ReplacingKeepsThePermissionsOfTheFileReplaced) {
  Folder folder;
  const std::string target = folder / "settings.dat";
  writeFile(target, "old");
  ::chmod(target.c_str(), 0600);
  PPTemporaryFile file(target);
  ASSERT_TRUE(file.write("new bytes") && file.sync());
  ASSERT_TRUE(file.commit(PPCommitMode::Replace));
  EXPECT_EQ(readFile(target), "new bytes");
  struct stat st {};
  ASSERT_EQ(::stat(target.c_str(), &st), 0);
  // The mask drops the file type and keeps the permission bits.
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"settings.dat"});
}

TEST(TemporaryFile, AnExclusiveCommitTakesOnlyAFreeName) {
  Folder folder;
  const std::string taken = folder / "job.pdf", free = folder / "job (2).pdf";
  writeFile(taken, "an earlier job");
  PPTemporaryFile file(taken);
  ASSERT_TRUE(file.write("this job"));
  EXPECT_FALSE(file.commit(PPCommitMode::Exclusive));
  EXPECT_EQ(file.error(), EEXIST);
  EXPECT_EQ(readFile(taken), "an earlier job");
  // The refused commit kept the temporary file and its bytes, so the same object can take the free
  // name without writing again.
  ASSERT_TRUE(file.commit(PPCommitMode::Exclusive, free));
  EXPECT_EQ(readFile(free), "this job");
  EXPECT_EQ(folder.entries(), (std::vector<std::string>{"job (2).pdf", "job.pdf"}));
}

TEST(TemporaryFile, AFolderThatIsNotThereIsTheFailure) {
  Folder folder;
  writeFile(folder / "plain", "x");
  struct Case { std::string target; int error; };
  // The folder may be absent, a plain file may stand where a folder is needed, or the target may
  // name a folder itself. The error is set at construction, and later writes and commits fail as
  // well.
  for (const Case& c : {Case{folder / "missing/file", ENOENT}, Case{folder / "plain/file", ENOTDIR},
                        Case{folder / "slash/", EISDIR}}) {
    PPTemporaryFile file(c.target);
    EXPECT_FALSE(file.ok()) << c.target;
    EXPECT_EQ(file.error(), c.error) << c.target;
    EXPECT_FALSE(file.errorText().empty());
    EXPECT_FALSE(file.write("x"));
    EXPECT_FALSE(file.commit(PPCommitMode::Replace));
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"plain"});
}

TEST(TemporaryFile, TheAtomicWriteLeavesOnlyItsTarget) {
  Folder folder;
  const std::string target = folder / "settings.dat";
  writeFile(target, "old");
  ASSERT_TRUE(PPWriteFileAtomically(target, "new"));
  EXPECT_EQ(readFile(target), "new");
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"settings.dat"});
}

// Targets that are not files to replace: the bytes go into them, the node
// stays what it was, and nothing is made beside it.
TEST(TemporaryFile, ADevicePipeOrOpenDescriptorIsWrittenIntoNotReplaced) {
  Folder folder;
  const std::string fifo = folder / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Open for reading first, so that opening it for writing does not wait.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  {
    PPTemporaryFile file(fifo);
    ASSERT_TRUE(file.ok()) << file.errorText();
    EXPECT_TRUE(file.direct());
    EXPECT_TRUE(file.write("through the pipe") && file.sync());
    EXPECT_TRUE(file.commit(PPCommitMode::Replace)) << file.errorText();
  }
  char received[32] = {};
  const ssize_t n = ::read(reader, received, sizeof received);
  ::close(reader);
  EXPECT_EQ(std::string(received, n > 0 ? static_cast<std::size_t>(n) : 0), "through the pipe");
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"pipe"});

  // Only named after its target, a scratch file is always a new file.
  {
    PPTemporaryFile scratch(fifo, PPTemporaryUse::Scratch);
    ASSERT_TRUE(scratch.ok());
    EXPECT_FALSE(scratch.direct());
    EXPECT_EQ(fs::path(scratch.path()).parent_path(), folder.path);
  }
  EXPECT_EQ(folder.entries(), std::vector<std::string>{"pipe"});

  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  for (const std::string& name :
       {"/proc/self/fd/" + std::to_string(ends[1]), "/dev/fd/" + std::to_string(ends[1])}) {
    PPTemporaryFile file(name);
    ASSERT_TRUE(file.ok()) << name;
    EXPECT_TRUE(file.write("fd") && file.commit(PPCommitMode::Replace)) << name;
    char back[2] = {};
    EXPECT_EQ(::read(ends[0], back, 2), 2);
    EXPECT_EQ(std::string(back, 2), "fd");
  }
  ::close(ends[0]);
  ::close(ends[1]);

  // Devices made in the folder (where the system lets the tests make
  // them), so that a fault replaces nothing of the system's.
  const std::string null = folder / "null", full = folder / "full", disk = folder / "disk";
  if (::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 ||
      ::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0)
    return;
  const int usable = ::open(full.c_str(), O_WRONLY);  // not on a file system mounted nodev
  if (usable < 0) return;
  ::close(usable);
  PPTemporaryFile discarding(null);
  EXPECT_TRUE(discarding.write("gone") && discarding.sync());
  EXPECT_FALSE(discarding.commit(PPCommitMode::Exclusive));  // its name is taken
  EXPECT_TRUE(discarding.commit(PPCommitMode::Replace));
  PPTemporaryFile filled(full);
  ASSERT_TRUE(filled.ok());
  EXPECT_FALSE(filled.write("no room"));
  EXPECT_EQ(filled.error(), ENOSPC);
  EXPECT_TRUE(fs::is_character_file(null));
  EXPECT_TRUE(fs::is_character_file(full));

  // A disk is never written over.
  if (::mknod(disk.c_str(), S_IFBLK | 0600, makedev(7, 0)) == 0) {
    PPTemporaryFile file(disk);
    EXPECT_FALSE(file.ok());
    EXPECT_NE(file.errorText().find("block device"), std::string::npos) << file.errorText();
    EXPECT_TRUE(fs::is_block_file(disk));
  }
}

// A process holding temporary files, stopped by each signal: they are gone
// and its exit status is 128 + the signal.
TEST(TemporaryFile, ASignalRemovesTheFilesInExistenceAndExits) {
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    Folder folder;
    // The child reports through this pipe once its files exist; a signal sent earlier could arrive
    // before there is anything to remove.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      // Called in the child only, so the test process keeps its own signal handling.
      PPRemoveTemporaryFilesOnSignals();
      PPTemporaryFile one(folder / "one"), two(folder / "two");
      PPTemporaryFile committed(folder / "kept");
      const bool ok = one.write("1") && two.write("2") && committed.write("3") &&
                      committed.commit(PPCommitMode::Replace);
      const char byte = ok ? 'y' : 'n';
      (void)!::write(ready[1], &byte, 1);
      // The child never leaves this scope, so no destructor runs and the signal handling alone can
      // remove the files.
      for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // Waits for the child's byte. The write end was closed above, so a child that dies early makes
    // this return 0 instead of blocking forever.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(byte, 'y');
    // Two temporary files and the committed one.
    EXPECT_EQ(folder.entries().size(), 3u);
    ::kill(child, signal);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Tells a process that exited by itself from one the signal killed, which would have no exit
    // status.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by the signal instead";
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    // The committed file has its final name and no longer counts as temporary, so it stays.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"kept"});
  }
}

}  // namespace

namespace {

// A link is written through as cp and redirection do: the link stays, the
// file it leads to (in another folder, by a relative or an absolute path,
// through a chain, or not there yet) is replaced from that file's folder.
TEST(TemporaryFile, ALinkIsWrittenThroughAndStays) {
  Folder f;
  fs::create_directories(f.path / "real");
  struct Case {
    const char* link;
    std::string to;      // what the link holds
    const char* lands;   // the file written, under the folder
  };
  const Case cases[] = {
      {"relative", "real/a.dat", "real/a.dat"},
      {"absolute", f / "real/b.dat", "real/b.dat"},
      {"chain", "relative", "real/a.dat"},
      {"dangling", "real/new.dat", "real/new.dat"},
  };
  std::ofstream(f / "real/a.dat") << "old a";
  std::ofstream(f / "real/b.dat") << "old b";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    fs::create_symlink(c.to, f.path / c.link);
    const std::string bytes = std::string("through ") + c.link;
    ASSERT_TRUE(PPWriteFileAtomically(f / c.link, bytes).ok());
    EXPECT_TRUE(fs::is_symlink(f.path / c.link));
    std::ifstream in(f / c.lands);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
  }
  std::vector<std::string> real;
  for (const auto& e : fs::directory_iterator(f.path / "real")) real.push_back(e.path().filename());
  std::sort(real.begin(), real.end());
  EXPECT_EQ(real, (std::vector<std::string>{"a.dat", "b.dat", "new.dat"})) << "nothing left behind";

  fs::create_symlink("round2", f.path / "round1");
  fs::create_symlink("round1", f.path / "round2");
  const PPStatus round = PPWriteFileAtomically(f / "round1", "x");
  EXPECT_FALSE(round.ok());
  EXPECT_EQ(round.error, "too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(f.path / "round1"));
}

}  // namespace

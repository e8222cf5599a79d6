/*
 * Checks files that are written under a temporary name beside their target and take the target's
 * name only on commit. Until then the target is untouched, and an uncommitted file disappears with
 * its owner or when a handled signal ends the process. A commit either replaces the target or
 * insists on a free name, and a failed one can be tried again under another name. Each test works
 * in its own folder and lists what remains there, so a leftover file fails the test.
 */
#include "engine/temporary_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

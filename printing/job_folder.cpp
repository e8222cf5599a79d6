/*
 * Works out the folder for built-in print jobs and creates it in a separate step, so asking for
 * the folder changes nothing on disk. The result carries the path, the base that must already
 * exist and a failure, which the making step hands straight back. An empty base marks a path taken
 * from the environment variable, whose missing levels may be made from the top.
 */
#include "printing/job_folder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QStandardPaths>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

std::string lowerFirst(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
  return text;
}

bool isFolder(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

// True only strictly below the folder: the slash check keeps "/home/ab" out of "/home/a".
bool startsWithFolder(const std::string& path, const std::string& folder) {
  return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
         path[folder.size()] == '/';
}

}  // namespace

PPJobFolder PPPdfJobFolder() {
  if (const char* dir = std::getenv("FOLIOSCOPE_PDF_DIR"); dir && *dir) return {dir, {}, {}};
  const char* homeVariable = std::getenv("HOME");
  std::string home = homeVariable ? homeVariable : "";
  std::string documents;
  if (!home.empty()) {
    documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toStdString();
  } else if (const passwd* user = ::getpwuid(::getuid()); user && user->pw_dir && *user->pw_dir) {
    home = user->pw_dir;
  } else {
    return {{}, {}, PPStatus::failure("no folder for the job: HOME is not set and the user has no home")};
  }
  while (home.size() > 1 && home.back() == '/') home.pop_back();
  if (documents.empty()) documents = home + "/Documents";
  // A documents folder elsewhere (the user's own setting) is not made.
  const std::string base = startsWithFolder(documents, home) ? home : documents;
  return {documents + "/Folioscope", base, {}};
}

PPStatus PPMakeJobFolder(const PPJobFolder& folder) {
  if (!folder.status.ok()) return folder.status;
  const std::string& path = folder.path;
  if (isFolder(path)) return PPStatus::success();
  if (exists(path)) {
    const char* what = folder.base.empty() ? "FOLIOSCOPE_PDF_DIR is not a folder: " : "not a folder: ";
    return PPStatus::failure(what + path);
  }
  if (!folder.base.empty() && !isFolder(folder.base))
    return PPStatus::failure("the folder " + folder.base + " does not exist");
  // Each missing folder from the top down, below the base.
  std::size_t from = folder.base.empty() ? 1 : folder.base.size() + 1;
  // With base "/home/a" and path "/home/a/Documents/Folioscope" the search starts at 8, so the
  // steps are "/home/a/Documents" and then the whole path.
  for (std::size_t slash = path.find('/', from);; slash = path.find('/', slash + 1)) {
    const std::string step = slash == std::string::npos ? path : path.substr(0, slash);
    // EEXIST is let through because another process may have made the step meanwhile. A step
    // ending in a slash comes from a doubled or trailing slash and is skipped.
    if (!step.empty() && step.back() != '/' && !isFolder(step) && ::mkdir(step.c_str(), 0777) != 0 &&
        errno != EEXIST)
      return PPStatus::failure("cannot make the folder " + step + ": " +
                               lowerFirst(std::strerror(errno)));
    if (slash == std::string::npos) break;
  }
  // Catches what EEXIST let through, such as a dangling link at the path.
  return isFolder(path) ? PPStatus::success()
                        : PPStatus::failure("cannot make the folder " + path);
}

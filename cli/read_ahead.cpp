#include "cli/read_ahead.h"

#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "engine/text_file.h"

namespace {

struct Ahead {
  std::mutex mutex;
  std::string file;
  std::thread reader;
  PPReadAheadResult result;
  std::exception_ptr thrown;
  bool started = false;

  // A command that ended before taking it still waits for the reader.
  ~Ahead() {
    if (reader.joinable()) reader.join();
  }
};

Ahead& ahead() {
  static Ahead a;
  return a;
}

}  // namespace

void PPStartReadingAhead(const std::string& file) {
  Ahead& a = ahead();
  const std::lock_guard<std::mutex> lock(a.mutex);
  if (a.started || file.empty() || file == "-" || PPNamesOpenStream(file)) return;
  a.started = true;
  a.file = file;
  try {
    a.reader = std::thread([&a] {
      try {
        a.result.error = PPReadDocument(a.file, a.result.text);
      } catch (...) {
        a.thrown = std::current_exception();
      }
    });
  } catch (const std::system_error&) {
    a.file.clear();  // no thread to spare: the command reads it itself
  }
}

std::optional<PPReadAheadResult> PPTakeReadAhead(const std::string& file) {
  Ahead& a = ahead();
  const std::lock_guard<std::mutex> lock(a.mutex);
  if (!a.reader.joinable() || a.file != file) return std::nullopt;
  a.reader.join();
  a.file.clear();
  if (a.thrown) std::rethrow_exception(std::exchange(a.thrown, nullptr));
  return std::move(a.result);
}

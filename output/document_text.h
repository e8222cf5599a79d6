// The document as text: saving the page lines, the text file dialogs, and
// the demonstration documents.
#pragma once

#include <string>

#include "engine/engine_state.h"
#include "engine/scoped_value.h"
#include "engine/status.h"
#include "output/file_chooser.h"

// Writes the page lines joined by CR LF, with nothing after the last,
// through a temporary file that replaces `path`; fails with the cause when
// nothing was written.
PPStatus PPSaveLinesTo(const PPEngineState& run, const std::string& path);

// "Save Displayed Text As" and "Open Text File": the filter is the record's
// pattern list.
PPFileChooser PPSaveTextChooser(const PPEngineState& run);
PPFileChooser PPOpenTextChooser(const PPEngineState& run);

// The next demonstration document: the welcome text ten times, the paged
// text, the letters ten times, the welcome text 5000 times, and round again.
std::string PPDemoText();
// Which one comes next, 0 to 3; it lives as long as the program.
int PPDemoCounter();
// Sets which one comes next while the scope lives; the count comes back
// to where it was at its end.
class PPDemoCounterScope {
 public:
  explicit PPDemoCounterScope(int counter);

 private:
  PPScopedValue<int> counter_;
};

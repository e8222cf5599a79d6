/*
 * Writes the run's lines to a text file, fills in what the open and save dialogs ask, and hands
 * out demonstration documents in rotation. Both dialogs are built by one helper from the record's
 * pattern list and file name. The rotation is a single counter for the whole program, shared by
 * every caller.
 */
#include "output/document_text.h"

#include <QCoreApplication>

#include "engine/atomic_file.h"
#include "engine/pagination.h"
#include "engine/sample_texts.h"

namespace {
int demoCounter = 0;
}

PPStatus PPSaveLinesTo(const PPEngineState& run, const std::string& path) {
  return PPWriteFileAtomically(path, PPJoinLines(run.PPLines));
}

namespace {

// The title (marked for translation) and the texts of the file dialog in the
// user's language.
PPFileChooser textChooser(const PPEngineState& run, const char* title, const char* extension) {
  // The one pattern list serves twice: "*.txt" is the filter itself and, untranslated, makes the
  // description "Text Files (*.txt)".
  const std::string patterns(PPReadText(run.settings.PPTextExtensions));
  PPFileChooser chooser;
  chooser.title = QCoreApplication::translate("PPText", title).toStdString();
  chooser.filterDescription = QCoreApplication::translate("PPText", "Text Files (%1)")
                                  .arg(QString::fromStdString(patterns))
                                  .toStdString();
  chooser.filterPattern = patterns;
  chooser.defaultExtension = extension;
  chooser.initialFolder = PPStartFolderFor(std::string(PPReadText(run.settings.PPFileName)));
  return chooser;
}

}  // namespace

PPFileChooser PPSaveTextChooser(const PPEngineState& run) {
  return textChooser(run, QT_TRANSLATE_NOOP("PPText", "Save Displayed Text As"), ".txt");
}

PPFileChooser PPOpenTextChooser(const PPEngineState& run) {
  return textChooser(run, QT_TRANSLATE_NOOP("PPText", "Open Text File"), "txt");
}

std::string PPDemoText() {
  std::string text;
  switch (demoCounter) {
    case 0: text = PPRepeatTrimmed(PPWelcomeBlock(), 10); break;
    case 1: text = PPRepeatTrimmed(PPPagedBlock(), 1); break;
    case 2: text = PPRepeatTrimmed(PPLettersBlock(), 10); break;
    default: text = PPRepeatTrimmed(PPWelcomeBlock(), 5000); break;
  }
  // Stepped after the text is chosen, so the counter names the next document: 3 gives the long
  // welcome text, becomes 4 and wraps to 0. A scope that set 7 would get the same text and also
  // end at 0.
  ++demoCounter;
  if (demoCounter > 3) demoCounter = 0;
  return text;
}

int PPDemoCounter() { return demoCounter; }

PPDemoCounterScope::PPDemoCounterScope(int counter) : counter_(demoCounter, counter) {}

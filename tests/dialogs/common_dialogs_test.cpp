/*
 * Tests the message box, the file, font and colour dialogs and the wait pointer, mostly by driving
 * the real Qt dialogs. A test first registers a callback with AnswerWhenShown, then makes the
 * blocking call; the callback copies what the dialog shows into locals, acts as the user would and
 * closes it, and the checks follow on the locals and the returned value. One test installs a
 * responder instead, which records the requests and supplies the answers without a dialog. The
 * real dialogs are given an opened test dialog as owner, against which parent and position are
 * checked.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFontDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeView>

#include "compose/font.h"
#include "compose/surface.h"
#include "dialogs/common_dialogs.h"
#include "dialogs/message_box.h"
#include "dialogs/user_feedback.h"
#include "text/face_match.h"
#include "modal_answer.h"
#include "test_support.h"

namespace {

// Types a name into the dialog's file name field, as a user does: with the
// focus in the field, so that what is typed replaces the chosen file.
void TypeFileName(QFileDialog* d, const QString& name) {
  // This is the object name Qt gives the field in its own file dialog; a native dialog would have
  // no such child. A failed ASSERT here leaves only this helper, and the calling callback goes on.
  auto* edit = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(edit, nullptr);
  d->activateWindow();
  // Keyboard focus takes effect only in the active window, so the dialog has to be active before
  // the field is given the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(d));
  edit->setFocus();
  edit->setText(name);
}

// Clicks a button of a box; a box without it is closed, and the test fails.
void Click(QMessageBox* box, QMessageBox::StandardButton which) {
  if (QAbstractButton* b = box->button(which)) {
    b->click();
    return;
  }
  ADD_FAILURE() << "no such button in: " << box->text().toStdString();
  // Closing the box lets the blocked call return, so a missing button shows up as a failure and
  // not as a test that hangs.
  box->done(0);
}

const std::vector<PPFileFilter> kImageFilter = {
    {"Images (.bmp,.jpg,.gif,.png)", "*.bmp;*.jpg;*.gif;*.png"}};

TEST(MessageBox, RealBoxGivesTheNumberOfTheButtonClicked) {
  // One row gives the arguments of a call, the buttons and icon Qt should show for them, the way
  // the box is closed and the number expected back.
  struct Case {
    PPMessageButtons buttons;
    PPMessageIcon icon;
    QMessageBox::StandardButtons expectedButtons;
    QMessageBox::Icon expectedIcon;
    QMessageBox::StandardButton click;  // NoButton: the close box
    int answer;
  };
  const Case cases[] = {
      {PPMessageButtons::Ok, PPMessageIcon::Information, QMessageBox::Ok, QMessageBox::Information,
       QMessageBox::Ok, kPPAnswerOk},
      {PPMessageButtons::YesNo, PPMessageIcon::Exclamation, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Warning, QMessageBox::Yes, kPPAnswerYes},
      // The close box answers with the last button of the choice.
      {PPMessageButtons::YesNo, PPMessageIcon::Question, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Question, QMessageBox::NoButton, kPPAnswerNo},
      {PPMessageButtons::YesNoCancel, PPMessageIcon::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
       QMessageBox::NoButton, kPPAnswerCancel},
      {PPMessageButtons::YesNoCancel, PPMessageIcon::Question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
       QMessageBox::No, kPPAnswerNo},
      {PPMessageButtons::YesNoCancel, PPMessageIcon::None,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::NoIcon,
       QMessageBox::Cancel, kPPAnswerCancel},
  };
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "answer " << c.answer << " click " << c.click);
    QString text, title;
    QMessageBox::StandardButtons shownButtons;
    QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
    QWidget* parent = nullptr;
    // The box is read inside the callback, as the checks run only after PPMessageBox has returned
    // and the box has closed.
    AnswerWhenShown<QMessageBox>([&](QMessageBox* box) {
      text = box->text();
      title = box->windowTitle();
      shownButtons = box->standardButtons();
      shownIcon = box->icon();
      parent = box->parentWidget();
      if (c.click == QMessageBox::NoButton)
        box->close();
      else
        Click(box, c.click);
    });
    const int answer = PPMessageBox(owner, "Changes not saved. Save changes?!", "Exit Setup Dialog",
                                    c.buttons, c.icon);
    EXPECT_EQ(answer, c.answer);
    EXPECT_EQ(text, QStringLiteral("Changes not saved. Save changes?!"));
    EXPECT_EQ(title, QStringLiteral("Exit Setup Dialog"));
    EXPECT_EQ(shownButtons, c.expectedButtons);
    EXPECT_EQ(shownIcon, c.expectedIcon);
    EXPECT_EQ(parent, owner.widget());
  }
}

TEST(CommonDialogs, ResponderAnswersEveryKindInsteadOfShowing) {
  std::vector<PPDialogRequest> seen;
  // One answer carries a value for every kind of dialog, and each call below takes the part that
  // concerns it. The path is empty for a save, so that the same responder also covers a file
  // dialog that gives nothing.
  const PPDialogResponderScope responder([&](const PPDialogRequest& r) {
    seen.push_back(r);
    PPDialogAnswer a;
    a.path = r.kind == PPDialogKind::SaveFile ? "" : "/data/header.png";
    a.font = {"DejaVu Serif", 14, PPFontItalic};
    a.colour = 0x00123456;
    a.button = kPPAnswerNo;
    return a;
  });
  ScopedDialog owner(NewTestDialog());
  EXPECT_EQ(PPOpenFileDialog(owner, 100, 100, "Select Header Image", "/data", kImageFilter,
                             "old.png", ""),
            "/data/header.png");
  EXPECT_EQ(PPSaveFileDialog(owner, 0, 0, "Save As", "/data", {{"Text", "*.txt"}}, "doc", "txt"), "");
  const PPFontChoice font = PPFontDialog(owner, 100, 100, {"Tahoma", 10, PPFontBold}, true);
  EXPECT_EQ(font.face, "DejaVu Serif");
  EXPECT_EQ(font.points, 14);
  EXPECT_EQ(font.style, PPFontItalic);
  std::array<int32_t, 16> custom{};
  // A single entry away from the start shows that the array reaches the request with its places
  // kept: it is looked for at index 3 again below.
  custom[3] = 0x00FF0000;
  EXPECT_EQ(PPColourDialog(owner, 200, 200, 0x000000FF, custom), 0x00123456);
  EXPECT_EQ(PPMessageBox(owner, "Sure?", "Folioscope", PPMessageButtons::YesNo,
                         PPMessageIcon::Question),
            kPPAnswerNo);

  // One request for each call, in the order of the calls, so the indexes below follow the sequence
  // above. The ASSERT guards that indexing.
  ASSERT_EQ(seen.size(), 5u);
  const PPDialogRequest& open = seen[0];
  EXPECT_EQ(open.kind, PPDialogKind::OpenFile);
  EXPECT_EQ(open.owner, owner.handle);
  EXPECT_EQ(open.offset, QPoint(100, 100));
  EXPECT_EQ(open.title, "Select Header Image");
  EXPECT_EQ(open.folder, "/data");
  EXPECT_EQ(open.name, "old.png");
  ASSERT_EQ(open.filters.size(), 1u);
  EXPECT_EQ(open.filters[0].pattern, "*.bmp;*.jpg;*.gif;*.png");
  EXPECT_EQ(seen[1].kind, PPDialogKind::SaveFile);
  EXPECT_EQ(seen[1].defaultExtension, "txt");
  EXPECT_EQ(seen[2].kind, PPDialogKind::Font);
  EXPECT_EQ(seen[2].font.face, "Tahoma");
  EXPECT_EQ(seen[2].font.style, PPFontBold);
  EXPECT_TRUE(seen[2].reduced);
  EXPECT_EQ(seen[3].kind, PPDialogKind::Colour);
  EXPECT_EQ(seen[3].colour, 0x000000FF);
  EXPECT_EQ(seen[3].customColours[3], 0x00FF0000);
  EXPECT_EQ(seen[4].kind, PPDialogKind::MessageBox);
  EXPECT_EQ(seen[4].buttons, PPMessageButtons::YesNo);
  EXPECT_EQ(seen[4].icon, PPMessageIcon::Question);
  EXPECT_EQ(seen[4].text, "Sure?");
}

TEST(CommonDialogs, FilterTextsNameEachTypeOnce) {
  // A filter's description and pattern, with the text that should be offered for them.
  struct Case { PPFileFilter filter; const char* shown; };
  const Case cases[] = {
      {{"BMP Image (*.bmp)", "*.bmp"}, "BMP Image (*.bmp)"},
      {{"JPG Image (*.jpg)", "*.jpg"}, "JPG Image (*.jpg)"},
      {{"Text Files (*.bas;*.txt;*.inc;*.htm)", "*.bas;*.txt;*.inc;*.htm"},
       "Text Files (*.bas *.txt *.inc *.htm)"},
      // The host's list: commas and another order name the same types.
      {{"Text Files (*.bas, *.txt, *.inc)", "*.bas;*.inc;*.txt"}, "Text Files (*.bas *.inc *.txt)"},
      {{"Images (.bmp,.jpg,.gif,.png)", "*.bmp;*.jpg;*.gif;*.png"},
       "Images (*.bmp *.jpg *.gif *.png)"},
      // A description without the types, or listing others, is kept whole.
      {{"Text", "*.txt"}, "Text (*.txt)"},
      {{"Text Files (*.txt)", "*.txt;*.log"}, "Text Files (*.txt) (*.txt *.log)"},
      {{"Notes (2024)", "*.txt"}, "Notes (2024) (*.txt)"},
      {{"All files", ""}, "All files"},
  };
  // A list in brackets at the end of the description is replaced by the pattern's types when both
  // name the same set, in the pattern's order: "*.bas, *.txt, *.inc" with "*.bas;*.inc;*.txt"
  // gives "*.bas *.inc *.txt". With "(*.txt)" and "*.txt;*.log" the sets differ, so the
  // description stays and "(*.txt *.log)" is added. An empty pattern adds nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter.description);
    EXPECT_EQ(PPFileFilterText(c.filter), c.shown);
  }
}

TEST(CommonDialogs, RealFileDialogsShowTheirColumnsWhole) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // Different extensions give the type column texts of different lengths to fit.
  for (const char* name : {"notes.txt", "picture.jpeg", "page.bmp", "archive.tar.gz"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Some content, so that the size column has more than a zero to show.
    file.write(QByteArray(123456, 'x'));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  // At the screen's left edge, so that the screen has room right of the
  // dialogs for their columns (the offscreen screen is 800 pixels wide).
  PPMoveDialog(owner, 0, 0);
  for (bool save : {false, true}) {
    SCOPED_TRACE(save ? "save" : "open");
    bool fits = false;
    // Holds the latest reason why the check failed, for the message at the end; it is meaningful
    // only while fits is false.
    std::string cut;
    QRect frame, screen;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* d) {
      // Only the detail view has the columns under test.
      d->setViewMode(QFileDialog::Detail);
      auto* list = d->findChild<QTreeView*>(QStringLiteral("treeView"));
      // Rejecting leaves fits false, so a dialog without the list fails the test instead of
      // blocking it.
      if (!list) return d->reject();
      // Every cell of the size, type and date columns, and the header, shows
      // whole, and every column lies in the list's visible width.
      const auto check = [&] {
        const QAbstractItemModel* model = list->model();
        const QModelIndex root = list->rootIndex();
        // Four files and one folder make five rows. Qt's file system model fills in the
        // background, so fewer rows mean that it is still loading and the check has to be tried
        // again.
        if (model->rowCount(root) < 5) return false;
        int total = 0;
        for (int c = 0; c < list->header()->count(); ++c) {
          total += list->header()->sectionSize(c);
          // The name column counts towards the total width but may itself be cut; only the columns
          // after it must show their texts whole.
          if (c == 0) continue;
          if (list->header()->sectionSize(c) < list->header()->sectionSizeHint(c)) {
            cut = "header of column " + std::to_string(c);
            return false;
          }
          for (int r = 0; r < model->rowCount(root); ++r) {
            const QModelIndex cell = model->index(r, c, root);
            // The size hint is the width the cell needs for its text, compared with the width its
            // column has.
            if (list->sizeHintForIndex(cell).width() > list->header()->sectionSize(c)) {
              cut = model->data(cell).toString().toStdString();
              return false;
            }
          }
        }
        // Set before the comparison, as this is the one reason left if the result is false.
        cut = "the columns are wider than the list";
        return total <= list->viewport()->width();
      };
      // The check is repeated for up to 20 seconds with events processed in between, which lets
      // the model load and the columns settle.
      fits = QTest::qWaitFor(check, 20000);
      // Read after the wait, so that the frame includes whatever the dialog has grown by.
      frame = d->frameGeometry();
      screen = d->screen()->availableGeometry();
      d->reject();
    });
    const std::string folder = dir.path().toStdString();
    if (save)
      (void)PPSaveFileDialog(owner, 0, 0, "Save Page As BMP", folder, {}, "page-1.bmp", "bmp");
    else
      (void)PPOpenFileDialog(owner, 0, 0, "Open Text File", folder, {}, "", "");
    EXPECT_TRUE(fits) << "cut: " << cut;
    EXPECT_LE(frame.right(), screen.right()) << "grown no further than its screen";
  }
}

TEST(CommonDialogs, RealOpenDialogNamesAMissingFileWhole) {
  // Two folders, so that the folder the dialog opens in can be told from the one the missing file
  // is named in.
  QTemporaryDir start, other;
  ASSERT_TRUE(start.isValid() && other.isValid());
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  struct Case { const char* name; QString file; };
  const Case cases[] = {
      {"in a missing folder", other.filePath("gone/header.png")},
      {"missing in a folder that exists", other.filePath("header.png")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString shownName, folder;
    AnswerWhenShown<QFileDialog>([&](QFileDialog* d) {
      // The field is read before anything is typed, so it shows what the call itself put there.
      if (auto* box = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) shownName = box->text();
      folder = d->directory().absolutePath();
      d->reject();
    });
    EXPECT_EQ(PPOpenFileDialog(owner, 0, 0, "Select Footer Image", start.path().toStdString(),
                               kImageFilter, c.file.toStdString(), ""),
              "");
    // Neither file exists, and in both cases the name stays a full path while the dialog remains
    // in the start folder. It does not move to the file's folder, even where that one exists.
    EXPECT_EQ(shownName, c.file) << "the whole path, with its leading /";
    EXPECT_EQ(folder, QDir(start.path()).absolutePath()) << "in the folder it was given";
  }
}

TEST(CommonDialogs, RealSaveDialogShowsTheDesignedFiltersOnce) {
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  QStringList filters;
  // The dialog's own filter list is read back, so the test covers what reaches Qt and not only the
  // text that PPFileFilterText makes.
  AnswerWhenShown<QFileDialog>([&](QFileDialog* d) {
    filters = d->nameFilters();
    d->reject();
  });
  EXPECT_EQ(PPSaveFileDialog(owner, 0, 0, "Save Page As BMP", QDir::tempPath().toStdString(),
                             {{"BMP Image (*.bmp)", "*.bmp"},
                              {"Text Files (*.bas;*.txt;*.inc;*.htm)", "*.bas;*.txt;*.inc;*.htm"}},
                             "", "bmp"),
            "");
  EXPECT_EQ(filters, (QStringList{"BMP Image (*.bmp)", "Text Files (*.bas *.txt *.inc *.htm)"}));
}

TEST(CommonDialogs, RealOpenDialogStartsInTheFolderWithTheFilterAndGivesThePath) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The file must exist, because a dialog in ExistingFile mode refuses a name that is not there.
  QFile(dir.filePath("header.bmp")).open(QIODevice::WriteOnly);
  // Kept to show at the end that browsing to another folder leaves the process's current directory
  // alone.
  const QString cwd = QDir::currentPath();
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });

  QStringList filters;
  QString title, folder;
  QPoint position;
  bool nonNative = false, mustExist = false;
  AnswerWhenShown<QFileDialog>([&](QFileDialog* d) {
    filters = d->nameFilters();
    title = d->windowTitle();
    folder = d->directory().absolutePath();
    position = d->pos();
    // The tests find Qt's own child widgets by name and type, which works only if the native
    // dialog is not used.
    nonNative = d->testOption(QFileDialog::DontUseNativeDialog);
    mustExist = d->fileMode() == QFileDialog::ExistingFile;
    TypeFileName(d, dir.filePath("header.bmp"));
    // QFileDialog declares accept() protected while QDialog has it public. The call through the
    // base is virtual, so QFileDialog's own checks of the name still run.
    static_cast<QDialog*>(d)->accept();
  });
  const std::string path = PPOpenFileDialog(owner, 100, 100, "Select Header Image",
                                            dir.path().toStdString(), kImageFilter, "", "");
  EXPECT_EQ(path, dir.filePath("header.bmp").toStdString());
  EXPECT_EQ(filters, QStringList{"Images (*.bmp *.jpg *.gif *.png)"});
  EXPECT_EQ(title, QStringLiteral("Select Header Image"));
  EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
  // The two numbers passed are an offset from the owner's position, not a place on the screen.
  EXPECT_EQ(position, owner.widget()->pos() + QPoint(100, 100));
  EXPECT_TRUE(nonNative);
  EXPECT_TRUE(mustExist);
  EXPECT_EQ(QDir::currentPath(), cwd);

  // Every dialog needs its own answer, so another is set up for the second call. Rejected, it
  // gives an empty path.
  AnswerWhenShown<QFileDialog>([](QFileDialog* d) { d->reject(); });
  EXPECT_EQ(PPOpenFileDialog(owner, 0, 0, "Open", dir.path().toStdString(), {}, "", ""), "");
}

TEST(CommonDialogs, RealSaveDialogAsksBeforeOverwritingAndWantsAnExistingFolder) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile(dir.filePath("taken.txt")).open(QIODevice::WriteOnly);
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });

  bool stayedForMissingFolder = false, stayedForOverwrite = false;
  // A single dialog takes three names in turn: two that it must refuse and stay open for, then one
  // that it accepts, which ends the call.
  AnswerWhenShown<QFileDialog>([&](QFileDialog* d) {
    TypeFileName(d, dir.filePath("no/such/folder/out.txt"));
    // The warning is modal inside accept(), so its answer has to be waiting before accept() is
    // called, or the test would block there.
    AnswerWhenShown<QMessageBox>([](QMessageBox* warning) { warning->accept(); }, d);
    static_cast<QDialog*>(d)->accept();
    // Still being visible after accept() means that the dialog refused the name.
    stayedForMissingFolder = d->isVisible();

    TypeFileName(d, dir.filePath("taken.txt"));
    // Answering No keeps the existing file and brings the user back to the dialog.
    AnswerWhenShown<QMessageBox>([](QMessageBox* ask) { Click(ask, QMessageBox::No); }, d);
    static_cast<QDialog*>(d)->accept();
    stayedForOverwrite = d->isVisible();

    // Typed without an extension, the name gets the default one: "fresh" with "txt" comes back as
    // "fresh.txt". No such file exists, so nothing is asked.
    TypeFileName(d, dir.filePath("fresh"));
    static_cast<QDialog*>(d)->accept();
  });
  const std::string path =
      PPSaveFileDialog(owner, 0, 0, "Save As", dir.path().toStdString(), {{"Text", "*.txt"}}, "", "txt");
  EXPECT_TRUE(stayedForMissingFolder);
  EXPECT_TRUE(stayedForOverwrite);
  EXPECT_EQ(path, dir.filePath("fresh.txt").toStdString());
}

// The controls of a dialog that show, with their rectangles in it.
std::vector<std::pair<QWidget*, QRect>> shownControls(QWidget* dialog) {
  std::vector<std::pair<QWidget*, QRect>> shown;
  // isVisibleTo asks whether a widget would show along with the dialog. Windows of their own, such
  // as the popup list of a combo box, are left out since they may lie outside it, and mapTo turns
  // the place of a nested widget into the dialog's coordinates.
  for (QWidget* w : dialog->findChildren<QWidget*>())
    if (w->isVisibleTo(dialog) && !w->isWindow())
      shown.emplace_back(w, QRect(w->mapTo(dialog, QPoint(0, 0)), w->size()));
  return shown;
}

TEST(CommonDialogs, RealReducedFontDialogShowsNoControlCut) {
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  for (bool reduced : {false, true}) {
    SCOPED_TRACE(reduced ? "reduced" : "whole");
    bool effectsShown = false, systemsShown = false;
    QPoint position;
    int cut = 0, controls = 0;
    AnswerWhenShown<QFontDialog>([&](QFontDialog* d) {
      position = d->pos();
      // The effects group is recognised as a visible group box that has check boxes in it, which
      // does not depend on its translated title.
      for (QGroupBox* g : d->findChildren<QGroupBox*>())
        if (!g->findChildren<QCheckBox*>().isEmpty() && g->isVisible()) effectsShown = true;
      // The combo box in Qt's font dialog is the choice of writing system.
      for (QComboBox* c : d->findChildren<QComboBox*>()) systemsShown |= c->isVisible();
      for (const auto& [w, rect] : shownControls(d)) {
        ++controls;
        // A field shows a whole line of its text, the sample too.
        if (auto* field = qobject_cast<QLineEdit*>(w)) {
          // The 4 pixels on top of the line's height leave room for the field's frame.
          EXPECT_GE(field->height(), field->fontMetrics().height() + 4)
              << (field->parentWidget() == d ? "a field" : "the sample");
        }
        if (!d->rect().contains(rect)) {
          ++cut;
          ADD_FAILURE() << w->metaObject()->className() << " cut at " << rect.x() << ","
                        << rect.y() << " " << rect.width() << "x" << rect.height();
        }
      }
      d->reject();
    });
    // A rejected font dialog answers with an empty face.
    EXPECT_EQ(PPFontDialog(owner, 100, 100, {"DejaVu Sans", 12, 0}, reduced).face, "");
    EXPECT_EQ(position, owner.widget()->pos() + QPoint(100, 100));
    EXPECT_EQ(effectsShown, !reduced);
    EXPECT_EQ(systemsShown, !reduced);
    // Guards the check after it: with hardly any controls found, a count of none cut would say
    // nothing.
    EXPECT_GT(controls, 8);
    EXPECT_EQ(cut, 0);
  }
}

// What the dialog shows first: its family, style and size.
struct ShownFont {
  QString family;
  bool bold = false, italic = false;
  int points = 0;
};

TEST(CommonDialogs, RealFontDialogOpensOnTheDrawnFaceAndOkChangesNothing) {
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  // Plain, bold, italic and combined styles are covered. The underline is not part of ShownFont,
  // so it is checked only in the style that comes back.
  const PPFontChoice cases[] = {
      {"Times New Roman", 12, 0},
      {"Arial", 10, PPFontBold},
      {"Tahoma", 8, PPFontItalic},
      {"DejaVu Sans", 11, PPFontBold | PPFontItalic | PPFontUnderline},
  };
  for (bool reduced : {true, false}) {
    for (const PPFontChoice& c : cases) {
      SCOPED_TRACE(testing::Message() << c.face << " " << c.style << (reduced ? " reduced" : ""));
      ShownFont shown;
      AnswerWhenShown<QFontDialog>([&](QFontDialog* d) {
        const QFont f = d->currentFont();
        shown = {f.family(), f.bold(), f.italic(), f.pointSize()};
        d->accept();
      });
      const PPFontChoice chosen = PPFontDialog(owner, 0, 0, c, reduced);
      // The dialog opens on the family that PPMatchFamily finds for the face and style, which may
      // bear another name where the face is not installed. Accepted unchanged, the call still
      // gives back the name it was passed, so pressing OK does not swap a stored face for its
      // substitute.
      EXPECT_EQ(shown.family.toStdString(), PPMatchFamily(c.face, c.style));
      EXPECT_EQ(shown.bold, (c.style & PPFontBold) != 0);
      EXPECT_EQ(shown.italic, (c.style & PPFontItalic) != 0);
      EXPECT_EQ(shown.points, c.points);
      EXPECT_EQ(chosen.face, c.face) << "the record's own name";
      EXPECT_EQ(chosen.style, c.style);
      EXPECT_EQ(chosen.points, c.points);
    }
  }
}

TEST(CommonDialogs, RealFontDialogGivesAChangedFont) {
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  // The style passed in and the style expected back, for either form of the dialog.
  struct Case { bool reduced; int32_t from, to; };
  // The reduced dialog offers no effects: an underline stays as it was.
  for (const Case c : {Case{true, PPFontUnderline, PPFontItalic | PPFontUnderline},
                       Case{false, PPFontUnderline, PPFontItalic}}) {
    SCOPED_TRACE(c.reduced ? "reduced" : "whole");
    AnswerWhenShown<QFontDialog>([](QFontDialog* d) {
      // This font is italic without an underline. The whole dialog therefore returns italic alone,
      // while the reduced one adds the underline it was passed: italic and underline.
      QFont f("DejaVu Serif", 14);
      f.setItalic(true);
      d->setCurrentFont(f);
      d->accept();
    });
    const PPFontChoice chosen = PPFontDialog(owner, 0, 0, {"Arial", 10, c.from}, c.reduced);
    EXPECT_EQ(chosen.face, "DejaVu Serif");
    EXPECT_EQ(chosen.points, 14);
    EXPECT_EQ(chosen.style, c.to);
  }
}

// Colours are passed with red in the lowest byte and blue in the third. So 0x000000FF opens on
// pure red, and the chosen QColor(0x20, 0x80, 0xF0) comes back as 0x00F08020.
TEST(CommonDialogs, RealColourDialogSpeaksBgrAndOffersNoColourDefinition) {
  ScopedDialog owner(NewTestDialog());
  PPOpenDialog(owner, [](PPHandle, const PPDialogEvent&) { return 0; });
  std::array<int32_t, 16> custom{};
  custom[0] = 0x00FF8000;  // blue 0xFF, green 0x80
  QColor initial, firstCustom;
  // Starts as true, so that the test fails if the callback never runs.
  bool pickerShown = true;
  AnswerWhenShown<QColorDialog>([&](QColorDialog* d) {
    initial = d->currentColor();
    // Qt keeps custom colours for the whole application and not for each dialog, hence the static
    // call.
    firstCustom = QColorDialog::customColor(0);
    pickerShown = false;
    // The picker's class is internal to Qt and cannot be named here, so it is searched for by the
    // end of its class name, which also allows for a namespace in front.
    for (QWidget* w : d->findChildren<QWidget*>())
      if (QByteArray(w->metaObject()->className()).endsWith("ColorPicker") && w->isVisible())
        pickerShown = true;
    d->setCurrentColor(QColor(0x20, 0x80, 0xF0));
    d->accept();
  });
  EXPECT_EQ(PPColourDialog(owner, 200, 200, 0x000000FF, custom), 0x00F08020);
  EXPECT_EQ(initial, QColor(0xFF, 0, 0));
  EXPECT_EQ(firstCustom, QColor(0, 0x80, 0xFF));
  EXPECT_FALSE(pickerShown);

  AnswerWhenShown<QColorDialog>([](QColorDialog* d) { d->reject(); });
  // A rejected dialog gives -1, which no colour of three bytes can equal.
  EXPECT_EQ(PPColourDialog(owner, 0, 0, 0x000000FF, custom), -1);
}

TEST(UserFeedback, WaitPointerShowsUntilTheArrowComesBack) {
  // The override cursor belongs to the whole application, so the test first makes sure that none
  // is left over.
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  {
    // Two scopes are nested to show that the pointer lasts until the outer one ends, whichever
    // scope asked last.
    const PPWaitPointerScope waiting;
    {
      const PPWaitPointerScope again;
      ASSERT_NE(QApplication::overrideCursor(), nullptr);
      EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
      EXPECT_TRUE(PPWaitPointerShown());
    }
    // The inner scope showed nothing of its own, so it takes nothing back.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(PPWaitPointerShown());
  }
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_FALSE(PPWaitPointerShown());
  // Nothing can be checked about the sound; the call only has to return.
  PPBeep();
}

}  // namespace

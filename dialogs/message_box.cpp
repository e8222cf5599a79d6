/*
 * Shows a message and gives the chosen button as a kPPAnswer code. The request is filled first and
 * offered to the responder; without an answer, a QMessageBox is built from the same values, with
 * switches translating buttons and icon to Qt's and the clicked button back.
 */
#include "compose/qt_text.h"
#include "dialogs/message_box.h"

#include <QMessageBox>

namespace {

QMessageBox::StandardButtons standardButtons(PPMessageButtons buttons) {
  // There is no default label, so a compiler that checks enum switches can report an enumerator
  // added later.
  switch (buttons) {
    case PPMessageButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case PPMessageButtons::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case PPMessageButtons::Ok: break;
  }
  return QMessageBox::Ok;
}

QMessageBox::Icon standardIcon(PPMessageIcon icon) {
  switch (icon) {
    case PPMessageIcon::Information: return QMessageBox::Information;
    case PPMessageIcon::Exclamation: return QMessageBox::Warning;
    case PPMessageIcon::Question: return QMessageBox::Question;
    case PPMessageIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

int answerOf(QMessageBox::StandardButton b, PPMessageButtons buttons) {
  switch (b) {
    case QMessageBox::Ok: return kPPAnswerOk;
    case QMessageBox::Yes: return kPPAnswerYes;
    case QMessageBox::No: return kPPAnswerNo;
    case QMessageBox::Cancel: return kPPAnswerCancel;
    default: break;
  }
  // Reached when no known button was clicked: a box with just OK counts as acknowledged, the
  // others as cancelled, even YesNo, which has no Cancel button.
  return buttons == PPMessageButtons::Ok ? kPPAnswerOk : kPPAnswerCancel;
}

}  // namespace

int PPMessageBox(PPHandle owner, std::string_view text, std::string_view title,
                 PPMessageButtons buttons, PPMessageIcon icon) {
  PPDialogRequest r;
  r.kind = PPDialogKind::MessageBox;
  r.owner = owner;
  r.title = std::string(title);
  r.text = std::string(text);
  r.buttons = buttons;
  r.icon = icon;
  if (auto answer = PPAskResponder(r)) return answer->button;

  QMessageBox box(standardIcon(icon), PPToQString(title), PPToQString(text), standardButtons(buttons),
                  PPWidget(owner));
  // Otherwise Qt guesses the format, and a text holding tags could be shown as rich text.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
  return answerOf(box.standardButton(box.clickedButton()), buttons);
}

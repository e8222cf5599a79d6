/*
 * Builds the controls of a dialog as Qt widgets and turns clicks on them into Command events.
 * PPAddControl picks the maker for a kind, which creates the widget as a child of the dialog's
 * frame and sets it up from the style bits; the widget then gets its id and handle, its place, and
 * is shown. Clicks on labels, buttons, check boxes and graphics go to the dialog through
 * PPDeliverFrom, with the id found from the widget at the time of the click. Lists, drop-down
 * lists, number boxes and bars come from makers elsewhere.
 */
#include "dialogs/controls.h"

#include <QCheckBox>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <algorithm>

#include "compose/canvas_view.h"
#include "compose/qt_text.h"
#include "dialogs/choice_controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/focus_mark.h"
#include "dialogs/icons.h"
#include "dialogs/status_bar.h"
#include "dialogs/toolbar.h"

namespace {

// Without PPCtlTabStop a control is skipped by Tab but still takes the focus when clicked.
Qt::FocusPolicy focusPolicy(int style) {
  return (style & PPCtlTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
}

// A label that can report clicks to its dialog.
class PPLabel : public QLabel {
 public:
  PPLabel(const QString& text, QWidget* parent, bool reportsClicks)
      : QLabel(text, parent), reportsClicks_(reportsClicks) {}

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // The Command goes out on the press, not the release. Other buttons, and labels without
    // PPCtlNotify, keep QLabel's own handling.
    if (reportsClicks_ && event->button() == Qt::LeftButton) {
      event->accept();
      PPDeliverFrom(this, PPCommandEvent(PPControlId(PPHandleOf(this))));
      return;
    }
    QLabel::mousePressEvent(event);
  }

 private:
  bool reportsClicks_;
};

QWidget* makeLabel(QWidget* dialog, const QString& caption, int style, int exStyle) {
  auto* label = new PPLabel(caption, dialog, style & PPCtlNotify);
  // Keeps Qt from reading a caption such as "<b>x</b>" as markup; it shows as typed.
  label->setTextFormat(Qt::PlainText);
  Qt::Alignment align = (style & PPCtlCentre) ? Qt::AlignHCenter : Qt::AlignLeft;
  align |= (style & PPCtlVCentre) ? Qt::AlignVCenter : Qt::AlignTop;
  label->setAlignment(align);
  // Only a label without PPCtlVCentre breaks its text over several lines.
  label->setWordWrap(!(style & PPCtlVCentre));
  if (style & PPCtlBorder) {
    label->setFrameShape(QFrame::Box);
    label->setFrameShadow(QFrame::Plain);
    label->setLineWidth(1);
  }
  // Comes after the border so that the sunken edge wins when both are asked for.
  if (exStyle & PPExClientEdge) {
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
  }
  return label;
}

// A multi-line text box sets its tabs every eight blanks of its font, as
// the page does, whatever font it is given.
class PPMultiLineBox : public QPlainTextEdit {
 public:
  // A box whose font is never changed gets no FontChange event, so the tabs are set here as well.
  explicit PPMultiLineBox(QWidget* parent) : QPlainTextEdit(parent) { setTabStops(); }

 protected:
  void changeEvent(QEvent* event) override {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) setTabStops();
  }

 private:
  void setTabStops() {
    // The width is kept as a fraction: a blank 4.5 pixels wide gives stops every 36 pixels, where
    // a rounded one would give 32 or 40.
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(QLatin1Char(' ')));
  }
};

QWidget* makeTextBox(QWidget* dialog, const QString& caption, int style) {
  if (style & PPCtlMultiLine) {
    auto* edit = new PPMultiLineBox(dialog);
    edit->setPlainText(QString(caption).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    edit->setLineWrapMode((style & PPCtlAutoHScroll) ? QPlainTextEdit::NoWrap
                                                      : QPlainTextEdit::WidgetWidth);
    edit->setVerticalScrollBarPolicy((style & PPCtlVScroll) ? Qt::ScrollBarAlwaysOn
                                                            : Qt::ScrollBarAlwaysOff);
    // Wrapped lines fit the width, so the sideways bar is turned off; with PPCtlAutoHScroll it
    // keeps Qt's default and appears when a line is too long.
    if (!(style & PPCtlAutoHScroll)) edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (!(style & PPCtlBorder)) edit->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next control instead of typing a tab into the text.
    edit->setTabChangesFocus(true);
    edit->setFocusPolicy(focusPolicy(style));
    return edit;
  }
  auto* edit = new QLineEdit(caption, dialog);
  edit->setFrame(style & PPCtlBorder);
  if (style & PPCtlCentre) edit->setAlignment(Qt::AlignCenter);
  edit->setFocusPolicy(focusPolicy(style));
  return edit;
}

QWidget* makeButton(QWidget* dialog, const QString& caption, int style) {
  auto* button = new QPushButton(caption, dialog);
  button->setAutoDefault(false);  // Enter belongs to the dialog, not to the last button used
  button->setFocusPolicy(focusPolicy(style));
  // The id is looked up at each click because the button has neither id nor handle yet;
  // PPAddControl sets both after this returns. With the button as context, the connection ends
  // when it is destroyed.
  QObject::connect(button, &QPushButton::clicked, button, [button] {
    PPDeliverFrom(button, PPCommandEvent(PPControlId(PPHandleOf(button))));
  });
  return button;
}

QWidget* makeImageButton(QWidget* dialog, std::string_view iconName, int width, int height,
                         int style) {
  auto* button = static_cast<QPushButton*>(makeButton(dialog, QString(), style));
  button->setIcon(PPIcon(iconName));
  // Leaves 3 pixels on each side of the image: a button of 30 by 22 asks for 16. The result stays
  // from 8 to kPPImageSide, which must not be below 8 for std::clamp.
  const int side = std::clamp(std::min(width, height) - 6, 8, kPPImageSide);
  button->setIconSize(QSize(side, side));
  return button;
}

QWidget* makeCheckBox(QWidget* dialog, const QString& caption, int style) {
  auto* box = new QCheckBox(caption, dialog);
  box->setFocusPolicy(focusPolicy(style));
  // QCheckBox emits clicked after it has changed its tick, so the handler reads the new state.
  // Setting the tick with setChecked doesn't emit it.
  QObject::connect(box, &QCheckBox::clicked, box, [box] {
    PPDeliverFrom(box, PPCommandEvent(PPControlId(PPHandleOf(box))));
  });
  return box;
}

QWidget* makeGraphic(QWidget* dialog, int style) {
  // The handler is set only with PPCtlNotify, which a graphic has by default; a style given
  // without that bit makes it silent.
  auto* view = new PPCanvasView(dialog);
  if (!(style & PPCtlBorder)) view->setFrameShape(QFrame::NoFrame);
  PPShowFocusOnFrame(view);
  if (style & PPCtlNotify) {
    view->onClick = [view] {
      PPDeliverFrom(view, PPCommandEvent(PPControlId(PPHandleOf(view))));
    };
  }
  return view;
}

}  // namespace

int PPDefaultControlStyle(PPControlKind kind) {
  switch (kind) {
    case PPControlKind::PushButton:
    case PPControlKind::CheckBox:
      return PPCtlTabStop;
    case PPControlKind::TextBox:
      return PPCtlBorder | PPCtlTabStop | PPCtlAutoHScroll;
    case PPControlKind::List:
      return PPCtlBorder | PPCtlTabStop;
    case PPControlKind::ComboBox:
    case PPControlKind::NumberBox:
      return PPCtlTabStop;
    case PPControlKind::Graphic:
      return PPCtlBorder | PPCtlNotify;
    case PPControlKind::Toolbar:
      return PPCtlFlat | PPCtlTooltips;
    case PPControlKind::Frame:
    case PPControlKind::Label:
    case PPControlKind::ImageButton:
    case PPControlKind::StatusBar:
      break;
  }
  return 0;
}

// The frame is the widget's parent and so deletes it. Without a frame nothing is made and the
// result is 0. An image button takes `caption` as its icon's name and shows no text.
PPHandle PPAddControl(PPControlKind kind, PPHandle dialog, int id, std::string_view caption,
                      int x, int y, int width, int height, int style, int exStyle) {
  PPDialogFrame* frame = PPFrame(dialog);
  if (!frame) return 0;
  // A nonzero style replaces the whole default, nothing is merged: PPCtlMultiLine alone gives a
  // text box with no border and no tab stop, so these bits must be named again. Passing 0 can't
  // ask for a control without styles where the kind has a default.
  if (style == 0) style = PPDefaultControlStyle(kind);
  const QString text = PPToQString(caption);
  QWidget* w = nullptr;
  switch (kind) {
    case PPControlKind::PushButton: w = makeButton(frame, text, style); break;
    case PPControlKind::CheckBox: w = makeCheckBox(frame, text, style); break;
    case PPControlKind::Frame: w = new QGroupBox(text, frame); break;
    case PPControlKind::Label: w = makeLabel(frame, text, style, exStyle); break;
    case PPControlKind::TextBox: w = makeTextBox(frame, text, style); break;
    case PPControlKind::ImageButton: w = makeImageButton(frame, caption, width, height, style); break;
    case PPControlKind::Graphic: w = makeGraphic(frame, style); break;
    case PPControlKind::Toolbar: w = PPMakeToolbarWidget(frame, style); break;
    case PPControlKind::StatusBar: w = PPMakeStatusBarWidget(frame); break;
    case PPControlKind::List: w = PPMakeListWidget(frame, style); break;
    case PPControlKind::ComboBox: w = PPMakeComboWidget(frame, style); break;
    case PPControlKind::NumberBox: w = PPMakeNumberWidget(frame, style); break;
  }
  // Id and handle are set before the widget is laid out and shown, so events from then on find
  // both.
  PPSetControlId(w, id);
  const PPHandle handle = PPRegisterWidget(w);
  if (kind == PPControlKind::Toolbar || kind == PPControlKind::StatusBar) {
    PPMarkBar(w, kind == PPControlKind::Toolbar ? PPBarEdge::Top : PPBarEdge::Bottom);
    // Bars lie under the other controls, so that fields laid over a toolbar
    // stay visible whatever the order they were added in.
    w->lower();
    frame->layoutBars();
  } else {
    w->setGeometry(x, y, std::max(0, width), std::max(0, height));
  }
  // Qt leaves a child hidden when it is added to a parent already on screen, until it is shown
  // explicitly.
  w->show();
  return handle;
}

QRect PPControlGeometry(PPHandle control) {
  QWidget* w = PPWidget(control);
  if (!w || w->isWindow()) return {};
  // Mapped up to the window, so the position also holds for a control nested in another widget. An
  // unknown handle or a dialog's own gives an empty rectangle.
  return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

void PPMoveControl(PPHandle control, int x, int y, int width, int height) {
  QWidget* w = PPWidget(control);
  // A dialog's own handle is ignored here, so this can't move a window.
  if (!w || w->isWindow()) return;
  w->setGeometry(x, y, std::max(0, width), std::max(0, height));
}

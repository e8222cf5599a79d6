#include "dialogs/toolbar.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "compose/qt_text.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_frame.h"
#include "dialogs/toolbar_overflow.h"

namespace {

// A toolbar lays its buttons out itself, left to right at one height. The
// buttons past its right edge move into the menu of an overflow button at
// that edge; those that fit keep the place that fields laid over the
// toolbar rely on. The toolbar is one stop of the Tab order: the arrow keys
// move among its buttons, Space and Enter press one.
class PPToolbar : public QWidget {
 public:
  PPToolbar(QWidget* parent, int style) : QWidget(parent), style_(style) {
    setContextMenuPolicy(Qt::NoContextMenu);  // a right click is the dialog's
    overflow = new PPToolbarOverflow(this);
    overflow->hide();
    overflow->installEventFilter(this);
    overflow->entries = [this] { return overflowEntries(); };
  }
  int controlStyle() const { return style_; }
  bool arrows = true;
  std::shared_ptr<const std::vector<QIcon>> images;
  std::vector<QWidget*> items;  // buttons and separators, in order
  PPToolbarOverflow* overflow;
  std::vector<PPAccelerator> keys;  // shown beside the overflow menu's entries
  int refocusId = -1;  // a button deleted with the focus: its successor takes it

  QIcon image(int index) const {
    if (!images || index < 0 || index >= static_cast<int>(images->size())) return QIcon();
    return (*images)[static_cast<std::size_t>(index)];
  }

  QSize sizeHint() const override {
    return QSize(contentWidth(), buttonHeight() + 2 * inset());
  }

  // Lays the toolbar along its edge and its buttons in it, now, so that
  // geometry read afterwards is current.
  void settle() {
    // The frame goes first because it may resize the bar. The items are laid out in any case,
    // since a bar that keeps its size gets no resize event.
    if (auto* frame = PPFrameOf(this)) frame->layoutBars();
    layoutItems();
  }

  bool inOverflow(const QWidget* item) const { return !item->isVisibleTo(this); }

  // A new item takes its place in the Tab order, after the item before it.
  void placeInTabOrder(QWidget* item);
  // The one stop of the Tab order among the buttons and the overflow
  // button; `focus` gives it the focus too.
  void setCurrent(QWidget* stop, bool focus);
  QWidget* current() const { return current_; }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::LayoutRequest) {
      settle();
      return true;
    }
    return QWidget::event(event);
  }
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent*) override { layoutItems(); }
  // Controls laid over the toolbar have their places once the dialog shows.
  void showEvent(QShowEvent*) override { layoutItems(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QStyleOptionToolBar opt;
    opt.initFrom(this);
    opt.state |= QStyle::State_Horizontal;
    opt.toolBarArea = Qt::TopToolBarArea;
    opt.lineWidth = style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this);
    style()->drawControl(QStyle::CE_ToolBar, &opt, &p, this);
  }

 private:
  int inset() const {
    return style()->pixelMetric(QStyle::PM_ToolBarFrameWidth, nullptr, this) +
           style()->pixelMetric(QStyle::PM_ToolBarItemMargin, nullptr, this);
  }
  int spacing() const { return style()->pixelMetric(QStyle::PM_ToolBarItemSpacing, nullptr, this); }
  int contentWidth() const {
    int width = 2 * inset();
    for (QWidget* item : items) width += item->sizeHint().width() + spacing();
    return width;
  }
  int buttonHeight() const {
    int h = kPPImageSide;
    for (QWidget* item : items)
      if (item->sizePolicy().verticalPolicy() != QSizePolicy::Expanding)
        h = std::max(h, item->sizeHint().height());
    return h;
  }
  void layoutItems();
  int overflowLeft(int extent, int height) const;
  std::vector<QWidget*> stops() const;
  void keepCurrent();
  bool navigate(QWidget* from, QKeyEvent* key);
  std::vector<PPOverflowEntry> overflowEntries() const;

  int style_;
  QPointer<QWidget> current_;
  int currentPosition_ = 0;  // of the current stop among the items, kept when it goes
};

class PPToolSeparator : public QWidget {
 public:
  PPToolSeparator(QWidget* parent, int commandId) : QWidget(parent), id(commandId) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  }
  const int id;
  QSize sizeHint() const override { return QSize(kPPSeparatorWidth, kPPImageSide); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // A dark and a light line side by side form a groove, with two pixels free above and below; at
    // width 4 they take columns 1 and 2.
    const int x = width() / 2;
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x - 1, 2, x - 1, height() - 3);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(x, 2, x, height() - 3);
  }
};

class PPToolButton : public QToolButton {
 public:
  PPToolButton(PPToolbar* bar, int commandId, PPToolButtonKind buttonKind)
      : QToolButton(bar), id(commandId), kind(buttonKind), bar_(bar) {
    setCheckable(true);  // the pressed state shows for every kind
    setAutoRaise(bar->controlStyle() & PPCtlFlat);
    setToolButtonStyle((bar->controlStyle() & PPCtlCaptionsBeside) ? Qt::ToolButtonTextBesideIcon
                                                              : Qt::ToolButtonTextUnderIcon);
    setIconSize(QSize(kPPImageSide, kPPImageSide));
    setFocusPolicy(Qt::NoFocus);
    if (kind == PPToolButtonKind::DropDown) {
      // The menu only makes the style draw the arrow; pressing the arrow
      // notifies the dialog, which shows what it likes.
      setMenu(new QMenu(this));
      applyArrows();
    }
    connect(this, &QToolButton::clicked, this, [this] {
      PPDeliverFrom(bar_, PPCommandEvent(this->id, kPPClicked, PPHandleOf(bar_)));
    });
  }
  // What pressing the arrow of a drop-down button does.
  void notifyDropDown() {
    PPDialogEvent e;
    e.kind = PPEventKind::Notify;
    e.notify = PPNotifyCode::DropDown;
    e.id = id;
    PPDeliverFrom(bar_, e);
  }
  void applyArrows() {
    if (kind == PPToolButtonKind::DropDown)
      setPopupMode(bar_->arrows ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
  }

  const int id;
  const PPToolButtonKind kind;

  // The toolkit pads a caption with a blank on each side; a toolbar button
  // here is as wide as its caption with two pixels on each side, or as its
  // image, so that a toolbar of many captions stays compact.
  QSize sizeHint() const override {
    QSize size = QToolButton::sizeHint();
    // Without a caption there is no text padding to take off.
    if (text().isEmpty() || toolButtonStyle() == Qt::ToolButtonIconOnly) return size;
    const QFontMetrics fm = fontMetrics();
    // Measures the caption as drawn, without the ampersand that marks its mnemonic.
    const int textWidth = fm.size(Qt::TextShowMnemonic, text()).width();
    const int blanks = 2 * fm.horizontalAdvance(QLatin1Char(' '));
    const int padding = 4;
    int cut = blanks - padding;
    if (toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
      const int image = iconSize().width();
      // The wider of image and caption sets the width, so only what the caption adds beyond the
      // image can go. With an image 16 wide and blanks of 4, a caption of 40 loses 48 - 44 = 4,
      // one of 10 loses 18 - 16 = 2, and one of 4 loses nothing.
      cut = std::max(image, textWidth + blanks) - std::max(image, textWidth + padding);
    }
    // In a font whose blank is narrower than two pixels the cut is negative; it must not widen the
    // button.
    size.rwidth() -= std::max(0, cut);
    return size;
  }

 protected:
  // The base class flips the checked state on each click. Doing nothing for the other kinds keeps
  // the state that PPToolbarSetButtonState gave them.
  void nextCheckState() override {
    if (kind == PPToolButtonKind::CheckButton) QToolButton::nextCheckState();
  }

  void mousePressEvent(QMouseEvent* event) override {
    if (kind == PPToolButtonKind::DropDown && event->button() == Qt::LeftButton) {
      bool onArrow = !bar_->arrows;
      if (bar_->arrows) {
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
        onArrow = arrow.isValid() && arrow.contains(event->position().toPoint());
      }
      if (onArrow) {
        event->accept();
        notifyDropDown();
        return;
      }
    }
    QToolButton::mousePressEvent(event);
  }

  bool event(QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* help = static_cast<QHelpEvent*>(event);
      // The dialog writes its text here through e.text and must do so before PPDeliverFrom
      // returns, as the string ends with this call. Without PPCtlTooltips it stays empty, which
      // hides a tip still showing.
      std::string answer;
      if (bar_->controlStyle() & PPCtlTooltips) {
        PPDialogEvent e;
        e.kind = PPEventKind::Notify;
        e.notify = PPNotifyCode::TooltipText;
        e.id = id;
        e.text = &answer;
        PPDeliverFrom(bar_, e);
      }
      if (answer.empty())
        QToolTip::hideText();
      else
        QToolTip::showText(help->globalPos(), PPToQString(answer), this);
      return true;
    }
    return QToolButton::event(event);
  }

 private:
  PPToolbar* bar_;
};

bool isButton(const QWidget* item) { return dynamic_cast<const PPToolButton*>(item) != nullptr; }

// The left edge of the overflow button: at the right end, or left of the
// controls laid over the toolbar there, so that none of them covers it.
int PPToolbar::overflowLeft(int extent, int height) const {
  QWidget* dialog = parentWidget();
  int left = width() - inset() - extent;
  for (bool moved = dialog != nullptr; moved && left > inset();) {
    moved = false;
    const QRect at(mapTo(dialog, QPoint(left, inset())), QSize(extent, height));
    for (QObject* child : dialog->children()) {
      auto* w = qobject_cast<QWidget*>(child);
      if (!w || w == this || w->isWindow() || !w->isVisibleTo(dialog)) continue;
      if (!w->geometry().intersects(at)) continue;
      left = mapFrom(dialog, w->geometry().topLeft()).x() - extent - spacing();
      moved = true;
    }
  }
  return std::max(inset(), left);
}

void PPToolbar::layoutItems() {
  const int h = buttonHeight();
  const bool overflows = contentWidth() > width();
  const int extent = overflow->sizeHint().width();
  const int left = overflows ? overflowLeft(extent, h) : width();
  const int end = overflows ? left - spacing() : width();
  std::vector<bool> shown;
  int x = inset();
  for (QWidget* item : items) {
    const int w = item->sizeHint().width();
    item->setGeometry(x, inset(), w, h);
    shown.push_back((shown.empty() || shown.back()) && x + w <= end);
    x += w + spacing();
  }
  // A focused button about to move into the overflow menu would hand the
  // focus on along the Tab order: the toolbar holds it meanwhile.
  QWidget* focused = window()->focusWidget();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (!shown[i] && items[i] == focused) setFocus(Qt::OtherFocusReason);
  if (!overflows && focused == overflow) setFocus(Qt::OtherFocusReason);
  for (std::size_t i = 0; i < items.size(); ++i) items[i]->setVisible(shown[i]);
  overflow->setGeometry(left, inset(), extent, h);
  overflow->setVisible(overflows);
  keepCurrent();
}

std::vector<QWidget*> PPToolbar::stops() const {
  std::vector<QWidget*> found;
  for (QWidget* item : items)
    if (isButton(item) && item->isEnabled() && !inOverflow(item)) found.push_back(item);
  if (!inOverflow(overflow)) found.push_back(overflow);
  return found;
}

void PPToolbar::setCurrent(QWidget* stop, bool focus) {
  for (QWidget* item : items)
    if (isButton(item)) item->setFocusPolicy(item == stop ? Qt::TabFocus : Qt::NoFocus);
  overflow->setFocusPolicy(stop == overflow ? Qt::TabFocus : Qt::NoFocus);
  current_ = stop;
  const auto at = std::find(items.begin(), items.end(), stop);
  if (at != items.end()) currentPosition_ = static_cast<int>(at - items.begin());
  if (focus && stop) stop->setFocus(Qt::TabFocusReason);
}

// The current stop stays one: one that went (deleted, disabled, moved into
// the overflow menu) gives way to the overflow button or the next stop.
void PPToolbar::keepCurrent() {
  const std::vector<QWidget*> all = stops();
  const auto isStop = [&all](const QWidget* w) {
    return w && std::find(all.begin(), all.end(), w) != all.end();
  };
  if (!isStop(current_)) {
    QWidget* next = nullptr;
    if (current_ && current_ != overflow && inOverflow(current_) && isStop(overflow))
      next = overflow;
    for (std::size_t i = static_cast<std::size_t>(std::max(0, currentPosition_));
         !next && i < items.size(); ++i)
      if (isStop(items[i])) next = items[i];
    if (!next && !all.empty()) next = all.back();
    setCurrent(next, false);
  }
  if (hasFocus() && current_) current_->setFocus(Qt::OtherFocusReason);
}

void PPToolbar::placeInTabOrder(QWidget* item) {
  QWidget* before = nullptr;
  for (QWidget* other : items) {
    if (other == item) break;
    if (isButton(other)) before = other;
  }
  if (!before || !isButton(item)) return;
  // The toolkit links only widgets that take the focus.
  const Qt::FocusPolicy a = before->focusPolicy(), b = item->focusPolicy();
  before->setFocusPolicy(Qt::TabFocus);
  item->setFocusPolicy(Qt::TabFocus);
  QWidget::setTabOrder(before, item);
  before->setFocusPolicy(a);
  item->setFocusPolicy(b);
}

bool PPToolbar::eventFilter(QObject* watched, QEvent* event) {
  auto* stop = qobject_cast<QWidget*>(watched);
  if (!stop) return false;
  if (event->type() == QEvent::FocusIn && stop != current_) setCurrent(stop, false);
  if (event->type() == QEvent::KeyPress) return navigate(stop, static_cast<QKeyEvent*>(event));
  return false;
}

// Left and Right step to the neighbouring stop, Home and End to the first
// and the last; Enter presses a button; Down opens a drop-down button's or
// the overflow button's menu.
bool PPToolbar::navigate(QWidget* from, QKeyEvent* key) {
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  auto* button = dynamic_cast<PPToolButton*>(from);
  const bool plain = mods == Qt::NoModifier;
  const int k = key->key();
  if (plain && (k == Qt::Key_Left || k == Qt::Key_Right || k == Qt::Key_Home || k == Qt::Key_End)) {
    const std::vector<QWidget*> all = stops();
    const auto at = std::find(all.begin(), all.end(), from);
    if (at == all.end() || all.empty()) return true;
    QWidget* to = from;
    if (k == Qt::Key_Home) to = all.front();
    if (k == Qt::Key_End) to = all.back();
    if (k == Qt::Key_Left && at != all.begin()) to = *(at - 1);
    if (k == Qt::Key_Right && at + 1 != all.end()) to = *(at + 1);
    if (to != from) setCurrent(to, true);
    return true;
  }
  if (plain && k == Qt::Key_Up) return true;
  const bool opens = k == Qt::Key_Down && (plain || mods == Qt::AltModifier);
  const bool presses = plain && (k == Qt::Key_Return || k == Qt::Key_Enter);
  if (!opens && !presses) return false;
  if (from == overflow) {
    overflow->openMenu();
  } else if (button && opens) {
    if (button->kind == PPToolButtonKind::DropDown && button->isEnabled()) button->notifyDropDown();
  } else if (button) {
    button->click();
  }
  return true;
}

std::vector<PPOverflowEntry> PPToolbar::overflowEntries() const {
  std::vector<PPOverflowEntry> entries;
  for (QWidget* item : items) {
    auto* b = dynamic_cast<PPToolButton*>(item);
    if (!b || !inOverflow(b) || !b->isEnabled()) continue;
    PPOverflowEntry e;
    e.caption = b->text();
    e.icon = b->icon();
    for (const PPAccelerator& a : keys)
      if (a.command == b->id) e.keys = PPAcceleratorKeys(a);
    e.checkable = b->kind == PPToolButtonKind::CheckButton || b->isChecked();
    e.checked = b->isChecked();
    QPointer<PPToolButton> target(b);
    // A drop-down button's entry opens its menu, under the overflow button.
    if (b->kind == PPToolButtonKind::DropDown)
      e.choose = [target] { if (target) target->notifyDropDown(); };
    else
      e.choose = [target] { if (target) target->click(); };
    entries.push_back(std::move(e));
  }
  return entries;
}

// The toolbar classes carry no Q_OBJECT macro, so dynamic_cast has to tell them apart. A handle of
// another control gives null, which the callers check.
PPToolbar* toolbarOf(PPHandle handle) { return dynamic_cast<PPToolbar*>(PPWidget(handle)); }

// Both casts give null for a null item, so a position out of range ends in -1 too.
int itemId(QWidget* item) {
  if (auto* b = dynamic_cast<PPToolButton*>(item)) return b->id;
  if (auto* s = dynamic_cast<PPToolSeparator*>(item)) return s->id;
  return -1;
}

QWidget* itemAt(PPToolbar* bar, int position) {
  if (position < 0 || position >= static_cast<int>(bar->items.size())) return nullptr;
  return bar->items[static_cast<std::size_t>(position)];
}

// Separators are searched as well, and those added from a table have id 0, so a search for 0 can
// find one.
int positionOf(PPToolbar* bar, int id) {
  for (std::size_t i = 0; i < bar->items.size(); ++i)
    if (itemId(bar->items[i]) == id) return static_cast<int>(i);
  return -1;
}

// Null also when the first item with this id is a separator; later items with the same id are not
// tried.
PPToolButton* buttonOf(PPHandle toolbar, int id) {
  PPToolbar* bar = toolbarOf(toolbar);
  return bar ? dynamic_cast<PPToolButton*>(itemAt(bar, positionOf(bar, id))) : nullptr;
}

}  // namespace

QWidget* PPMakeToolbarWidget(QWidget* dialog, int style) { return new PPToolbar(dialog, style); }

void PPToolbarSetImageList(PPHandle toolbar, const PPImageList& images) {
  if (PPToolbar* bar = toolbarOf(toolbar)) bar->images = images.images();
}

namespace {

// Adds the item to the bar without laying the bar out.
void addItem(PPToolbar* bar, int image, int id, PPToolButtonKind kind, std::string_view caption,
             int before) {
  QWidget* item = nullptr;
  if (kind == PPToolButtonKind::Separator) {
    item = new PPToolSeparator(bar, id);
  } else {
    auto* button = new PPToolButton(bar, id, kind);
    button->setText(PPToQString(caption));
    QIcon icon = bar->image(image);
    if (icon.isNull() && button->toolButtonStyle() == Qt::ToolButtonTextUnderIcon) {
      // A button without an image keeps the image's room, so that its
      // caption stands under it like every other caption.
      QPixmap blank(kPPImageSide, kPPImageSide);
      blank.fill(Qt::transparent);
      icon = QIcon(blank);
    }
    button->setIcon(icon);
    button->installEventFilter(bar);
    item = button;
  }
  const auto count = static_cast<int>(bar->items.size());
  bar->items.insert(bar->items.begin() + ((before >= 0 && before < count) ? before : count), item);
  item->show();
  bar->placeInTabOrder(item);
  // The button that replaces one deleted with the focus takes it over.
  if (kind != PPToolButtonKind::Separator && id == bar->refocusId) {
    bar->refocusId = -1;
    QWidget* current = bar->current();
    bar->setCurrent(item, current && current->hasFocus());
  }
}

}  // namespace

bool PPToolbarAddButton(PPHandle toolbar, int image, int id, PPToolButtonKind kind,
                        std::string_view caption, int before) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar) return false;
  addItem(bar, image, id, kind, caption, before);
  bar->settle();
  return true;
}

void PPToolbarAddButtons(PPHandle toolbar, const PPToolButtonRow* buttons, std::size_t count,
                         const PPToolCaptionOf& captionOf) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar) return;
  // Laid out once for the row: each button measures its caption.
  for (const PPToolButtonRow* b = buttons; b != buttons + count; ++b) {
    // The missing caption alone decides: the row's kind, id and image are then ignored.
    if (!b->caption) {
      addItem(bar, kPPNoImage, 0, PPToolButtonKind::Separator, "", -1);
      continue;
    }
    const std::string caption = captionOf ? captionOf(*b) : std::string(b->caption);
    // Turns the 1-based number into an index: 3 becomes 2, and 0 becomes kPPNoImage.
    addItem(bar, b->image ? b->image - 1 : kPPNoImage, b->id, b->kind, caption, -1);
  }
  bar->settle();
}

bool PPToolbarDeleteButton(PPHandle toolbar, int id) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar) return false;
  const int position = positionOf(bar, id);
  if (position < 0) return false;
  QWidget* item = bar->items[static_cast<std::size_t>(position)];
  if (item == bar->current()) {
    bar->refocusId = id;
    if (item == bar->window()->focusWidget()) bar->setFocus(Qt::OtherFocusReason);
  }
  bar->items.erase(bar->items.begin() + position);
  // The button may be the one whose click is being handled now.
  item->hide();
  item->deleteLater();
  bar->settle();
  return true;
}

int PPToolbarButtonCount(PPHandle toolbar) {
  PPToolbar* bar = toolbarOf(toolbar);
  return bar ? static_cast<int>(bar->items.size()) : 0;
}

int PPToolbarButtonId(PPHandle toolbar, int position) {
  PPToolbar* bar = toolbarOf(toolbar);
  return bar ? itemId(itemAt(bar, position)) : -1;
}

int PPToolbarButtonPosition(PPHandle toolbar, int id) {
  PPToolbar* bar = toolbarOf(toolbar);
  return bar ? positionOf(bar, id) : -1;
}

std::string PPToolbarButtonCaption(PPHandle toolbar, int id) {
  PPToolButton* b = buttonOf(toolbar, id);
  return b ? b->text().toStdString() : std::string();
}

bool PPToolbarSetButtonState(PPHandle toolbar, int id, int state) {
  PPToolButton* b = buttonOf(toolbar, id);
  if (!b) return false;
  // Both bits are replaced together: PPToolPressed alone also disables the button, so pass 0x05
  // for enabled and pressed.
  b->setEnabled(state & PPToolEnabled);
  // Setting the state here does not emit clicked, so the dialog gets no Command.
  b->setChecked(state & PPToolPressed);
  return true;
}

int PPToolbarButtonState(PPHandle toolbar, int id) {
  PPToolButton* b = buttonOf(toolbar, id);
  if (!b) return -1;
  // A button also reads as disabled while its toolbar or dialog is disabled.
  return (b->isEnabled() ? PPToolEnabled : 0) | (b->isChecked() ? PPToolPressed : 0);
}

void PPToolbarSetDropDownArrows(PPHandle toolbar, bool arrows) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar) return;
  bar->arrows = arrows;
  for (QWidget* item : bar->items)
    if (auto* b = dynamic_cast<PPToolButton*>(item)) b->applyArrows();
  // The arrow's own area can change a button's width, which moves the items after it.
  bar->settle();
}

QRect PPToolbarItemRect(PPHandle toolbar, int position) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar) return {};
  // A layout request may still be waiting in the event queue; settling now keeps the rectangle
  // from being out of date.
  bar->settle();
  QWidget* item = itemAt(bar, position);
  if (!item) return {};
  return QRect(item->mapTo(bar->window(), QPoint(0, 0)), item->size());
}

QRect PPToolbarButtonRect(PPHandle toolbar, int id) {
  PPToolbar* bar = toolbarOf(toolbar);
  // An unknown id gives position -1, for which PPToolbarItemRect returns an empty rectangle.
  return bar ? PPToolbarItemRect(toolbar, positionOf(bar, id)) : QRect();
}

bool PPToolbarButtonInOverflow(PPHandle toolbar, int id) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar) return false;
  bar->settle();
  QWidget* item = itemAt(bar, positionOf(bar, id));
  return item && bar->inOverflow(item);
}

QRect PPToolbarShownRect(PPHandle toolbar, int id) {
  PPToolbar* bar = toolbarOf(toolbar);
  if (!bar || !PPToolbarButtonInOverflow(toolbar, id)) return PPToolbarButtonRect(toolbar, id);
  return QRect(bar->overflow->mapTo(bar->window(), QPoint(0, 0)), bar->overflow->size());
}

void PPToolbarShowKeys(PPHandle toolbar, std::vector<PPAccelerator> table) {
  if (PPToolbar* bar = toolbarOf(toolbar)) bar->keys = std::move(table);
}

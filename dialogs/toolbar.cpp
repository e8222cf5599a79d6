/*
 * Draws toolbars, lays out their buttons by hand, and turns clicks, arrow presses and tooltip
 * requests into events for the owning dialog. A bar keeps its buttons and separators in one
 * ordered list, from which positions, ids and layout all follow. The functions that add or delete
 * items change that list and then settle the layout. A button takes its icon from the bar's images
 * while it is being added, so the image list must be set first.
 */
#include "dialogs/toolbar.h"

#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QStyleOptionToolBar>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>

#include "compose/qt_text.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_frame.h"

namespace {

// A toolbar lays its buttons out itself, left to right at one height, and
// lets those past its right edge be clipped: a button never moves into an
// overflow menu, so every button keeps the place that fields laid over the
// toolbar rely on.
class PPToolbar : public QWidget {
 public:
  PPToolbar(QWidget* parent, int style) : QWidget(parent), style_(style) {
    setContextMenuPolicy(Qt::NoContextMenu);  // a right click is the dialog's
  }
  int controlStyle() const { return style_; }
  bool arrows = true;
  std::shared_ptr<const std::vector<QIcon>> images;
  // The widgets belong to the bar as its children; these are plain pointers, so an item must leave
  // the list before it is destroyed.
  std::vector<QWidget*> items;  // buttons and separators, in order

  QIcon image(int index) const {
    if (!images || index < 0 || index >= static_cast<int>(images->size())) return QIcon();
    return (*images)[static_cast<std::size_t>(index)];
  }

  QSize sizeHint() const override {
    int width = 2 * inset();
    // One spacing is counted after each item, the last included: with inset 3 and spacing 1, items
    // 30 and 4 wide give 6 + 31 + 5 = 42.
    for (QWidget* item : items) width += item->sizeHint().width() + spacing();
    return QSize(width, buttonHeight() + 2 * inset());
  }

  // Lays the toolbar along its edge and its buttons in it, now, so that
  // geometry read afterwards is current.
  void settle() {
    // The frame goes first because it may resize the bar. The items are laid out in any case,
    // since a bar that keeps its size gets no resize event.
    if (auto* frame = PPFrameOf(this)) frame->layoutBars();
    layoutItems();
  }

 protected:
  bool event(QEvent* event) override {
    // A child whose size hint changes posts this to its parent; the bar has no QLayout that would
    // answer it.
    if (event->type() == QEvent::LayoutRequest) {
      settle();
      return true;
    }
    return QWidget::event(event);
  }
  void resizeEvent(QResizeEvent*) override { layoutItems(); }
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
  int buttonHeight() const {
    // Starting at the image side gives an empty bar a height. Separators are told apart by their
    // expanding policy and skipped: they take the height of the buttons and do not set it.
    int h = kPPImageSide;
    for (QWidget* item : items)
      if (item->sizePolicy().verticalPolicy() != QSizePolicy::Expanding)
        h = std::max(h, item->sizeHint().height());
    return h;
  }
  void layoutItems() {
    const int h = buttonHeight();
    int x = inset();
    for (QWidget* item : items) {
      const int w = item->sizeHint().width();
      item->setGeometry(x, inset(), w, h);
      // The bar's width is not consulted, so items may run past it. With inset 3 and spacing 1, an
      // item 30 wide starts at 3 and the next one at 34.
      x += w + spacing();
    }
  }

  int style_;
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
    // A click leaves the focus where it was, so that an edit command can still reach the focused
    // text box.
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
  // The mode matters for drawing and size only: mousePressEvent keeps back the left presses that
  // would open the empty menu.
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
      // Without arrows the whole button counts as the arrow, so a left press anywhere notifies and
      // no Command follows.
      bool onArrow = !bar_->arrows;
      if (bar_->arrows) {
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        const QRect arrow =
            style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
        onArrow = arrow.isValid() && arrow.contains(event->position().toPoint());
      }
      // The base class never sees this press, so the button does not go down, its menu stays shut
      // and no click is sent on release.
      if (onArrow) {
        event->accept();
        PPDialogEvent e;
        e.kind = PPEventKind::Notify;
        e.notify = PPNotifyCode::DropDown;
        e.id = id;
        PPDeliverFrom(bar_, e);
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
    item = button;
  }
  const auto count = static_cast<int>(bar->items.size());
  // With three items, `before` 1 makes the new item the second; -1, 3 or more appends it.
  bar->items.insert(bar->items.begin() + ((before >= 0 && before < count) ? before : count), item);
  // A child created under a parent that is already visible stays hidden until it is shown.
  item->show();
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
  // Out of the list first, so that settle() closes the gap and no pointer is left once the
  // deferred deletion happens.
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

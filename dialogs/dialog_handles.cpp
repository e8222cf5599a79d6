/*
 * Maps number handles to widgets and back. A table leads from handle to widget, and a property on
 * the widget holds its handle, so registering and unregistering must change both together. Control
 * ids are a separate property, found by searching a dialog's children. State is global and
 * unlocked, so calls belong on the GUI thread.
 */
#include "dialogs/dialog_handles.h"

#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <unordered_map>

namespace {

constexpr const char* kHandleProperty = "ppHandle";
constexpr const char* kIdProperty = "ppControlId";

std::unordered_map<PPHandle, QPointer<QWidget>>& table() {
  static std::unordered_map<PPHandle, QPointer<QWidget>> handles;
  return handles;
}

PPHandle nextHandle = 0;

}  // namespace

PPHandle PPRegisterWidget(QWidget* widget) {
  if (!widget) return 0;
  if (PPHandle existing = PPHandleOf(widget)) return existing;
  const PPHandle handle = ++nextHandle;  // never reused, so a stale handle finds nothing
  table()[handle] = widget;
  widget->setProperty(kHandleProperty, handle);
  // The lambda captures just the number, since the widget is already being torn down when
  // destroyed fires. Erasing a handle that was unregistered before does nothing.
  QObject::connect(widget, &QObject::destroyed, [handle] { table().erase(handle); });
  return handle;
}

void PPUnregisterWidget(QWidget* widget) {
  if (!widget) return;
  const PPHandle handle = PPHandleOf(widget);
  if (!handle) return;
  table().erase(handle);
  // Clearing the property makes PPHandleOf give 0 from now on; registering the widget again would
  // give it a new number.
  widget->setProperty(kHandleProperty, QVariant());
}

QWidget* PPWidget(PPHandle handle) {
  if (handle == 0) return nullptr;
  auto it = table().find(handle);
  return it == table().end() ? nullptr : it->second.data();
}

PPHandle PPHandleOf(const QWidget* widget) {
  if (!widget) return 0;
  const QVariant v = widget->property(kHandleProperty);
  return v.isValid() ? v.value<PPHandle>() : 0;
}

PPHandle PPControl(PPHandle dialog, int id) {
  QWidget* d = PPWidget(dialog);
  if (!d) return 0;
  const auto children = d->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    const QVariant v = child->property(kIdProperty);
    // The validity test keeps unmarked children from matching id 0, as an unset property also
    // reads as 0. With duplicate ids the first child found wins.
    if (v.isValid() && v.toInt() == id) return PPHandleOf(child);
  }
  return 0;
}

void PPSetControlId(QWidget* widget, int id) {
  if (widget) widget->setProperty(kIdProperty, id);
}

int PPControlId(PPHandle control) {
  QWidget* w = PPWidget(control);
  return w ? w->property(kIdProperty).toInt() : 0;
}

PPHandle PPDialogOf(PPHandle control) {
  QWidget* w = PPWidget(control);
  return w ? PPHandleOf(w->window()) : 0;
}

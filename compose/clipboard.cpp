/*
 * Clears or replaces the clipboard's content through Qt, doing nothing when there is no clipboard;
 * text is read as UTF-8 of the given length.
 */
#include "compose/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

void PPClipboardEmpty() {
  if (QClipboard* c = QGuiApplication::clipboard()) c->clear();
}

void PPClipboardSetImage(const QImage& image) {
  if (QClipboard* c = QGuiApplication::clipboard()) c->setImage(image);
}

void PPClipboardSetText(std::string_view text) {
  if (QClipboard* c = QGuiApplication::clipboard())
    c->setText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

// The clipboard: a page image or a text.
#pragma once

#include <QImage>
#include <string_view>

void PPClipboardEmpty();
void PPClipboardSetImage(const QImage& image);
void PPClipboardSetText(std::string_view text);

// The record as NAME=VALUE lines, and values set by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/settings.h"
#include "engine/settings_fields.h"

// One line a field, in record order: integers in decimal, colours as 0x and
// six or more hexadecimal digits, reals in the shortest form that reads back
// the same, texts up to their first zero byte with backslash, CR, LF, tab and
// other control bytes written as \\, \r, \n, \t and \xHH.
std::string PPSettingsText(const PPSettings& s);
std::string PPFieldValueText(const PPSettings& s, const PPFieldInfo& field);

enum class PPSetResult { Set, UnknownField, BadValue, Malformed };

// Applies one NAME=VALUE: integers in decimal or 0x hexadecimal, colours the
// same, reals as decimals, texts as given (cut to the field's width).
PPSetResult PPApplySetting(PPSettings& s, std::string_view assignment);

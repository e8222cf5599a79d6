// The record as NAME=VALUE lines, and values set by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/settings.h"
#include "engine/settings_fields.h"

// One line a field, in record order: integers in decimal, colours as 0x and
// six or more hexadecimal digits, reals as the shortest plain decimal that
// reads back the same, with a "." in every locale (inf, -inf, nan,
// nan(0xMMMMMM) for the others), texts
// up to their first zero byte, escaped. Read back through PPApplySetting,
// the lines give the same record.
std::string PPSettingsText(const PPSettings& s);
std::string PPFieldValueText(const PPSettings& s, const PPFieldInfo& field);

// A text with backslash, CR, LF, tab and the other control bytes written as
// \\, \r, \n, \t and \xHH.
std::string PPEscapeSettingText(std::string_view text);

enum class PPSetResult { Set, UnknownField, BadValue, Malformed };

// Applies one NAME=VALUE: integers in decimal or 0x hexadecimal, colours the
// same, reals as decimals (a "." before the fraction in every locale), texts
// with their escapes read (a backslash before anything else stays) and cut to
// the field's width.
PPSetResult PPApplySetting(PPSettings& s, std::string_view assignment);

// The line that says why PPApplySetting did not apply `assignment`, for a
// result other than Set.
std::string PPSetRefusal(PPSetResult result, std::string_view assignment);

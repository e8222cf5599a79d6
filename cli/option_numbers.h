// The numbers in option values, read one way for every option and in every
// locale: decimal digits, and for a decimal one "." among them; no sign,
// blank, exponent or base prefix.
#pragma once

#include <optional>
#include <string_view>

// `text` as a whole number from `low` to `high` ("7", "007"), or nothing.
std::optional<long> PPWholeNumber(std::string_view text, long low, long high);

// `text` as a decimal from `low` to `high` ("2", "0.25", ".5", "5."), or
// nothing.
std::optional<double> PPDecimalNumber(std::string_view text, double low, double high);

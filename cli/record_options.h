// The options that stand for fields of the settings record: each one gives
// the --set assignments it stands for, so that the two mix and the last word
// on a field wins.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/status.h"

struct PPRecordOption {
  std::vector<const char*> names;  // "-r", "--landscape"
  const char* value;               // what its value is, for --help; null when it takes none
  // Appends the assignments `value` stands for, or fails with the line
  // that says what is wrong with it.
  PPStatus (*assign)(const std::string& option, const std::string& value,
                     std::vector<std::string>& sets);
};

// Every such option, in the order --help lists them.
const std::vector<PPRecordOption>& PPRecordOptions();
// The option of that name, or null.
const PPRecordOption* PPFindRecordOption(std::string_view name);

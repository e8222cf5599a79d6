// The record's fields by name: offset, kind and size, in record order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class PPFieldKind { Int, Colour, Real, Text };

struct PPFieldInfo {
  std::string name;  // the record's name; titles as PPHeaderTitles[0]
  std::size_t offset;
  PPFieldKind kind;
  std::size_t size;  // bytes
};

// Every field in record order.
const std::vector<PPFieldInfo>& PPSettingsFields();
// The field of that name, or null.
const PPFieldInfo* PPFindSettingsField(std::string_view name);

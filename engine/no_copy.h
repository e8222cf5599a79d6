// A base for objects whose end does something once (scopes, connections,
// holds): neither copied nor moved.
#pragma once

struct PPNoCopy {
  PPNoCopy() = default;
  PPNoCopy(const PPNoCopy&) = delete;
  PPNoCopy& operator=(const PPNoCopy&) = delete;
};

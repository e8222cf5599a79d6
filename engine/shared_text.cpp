/*
 * Prints shared text as a std::string, so stream width applies; unset text prints as empty.
 */
#include "engine/shared_text.h"

#include <ostream>

std::ostream& operator<<(std::ostream& out, const PPSharedText& text) { return out << text.str(); }

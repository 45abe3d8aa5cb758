#pragma once
// The process's local atom table: case-insensitive strings, never deleted.
#include <string>
#include <string_view>

#include "platform/types.h"

namespace plat {

// 0 for an empty text.
Atom addAtom(std::string_view name);
// 0 when the text has no atom.
Atom findAtom(std::string_view name);
// Empty for an unknown atom.
std::string getAtomName(Atom atom);

}  // namespace plat

#pragma once
// The answer a library leaves a host in a global block: a zero-terminated text.
#include <string_view>

#include "platform/types.h"

namespace base {

// Writes the text into the block, after the text it holds with `ajoute`, zero-terminated. False,
// the block unchanged, when the block cannot be locked or the text and its end do not fit.
bool ecritDansBlocReponse(plat::HGlobal bloc, std::string_view texte, bool ajoute);

}  // namespace base

#pragma once
// The multi-line math-text editor, twin of the expression editor: words mixed with formulas
// and layout marks, previewed as drawn; same palette, picture copy and protocol with the owner
// (WM_KEYUP 1025, then TermineEditeurTexteMathematique).
#include <cstdint>

#include "base/export.h"
#include "platform/types.h"

namespace vr {

constexpr std::size_t limiteSaisieTexteMath = 4900;

std::int32_t afficheEditeurTexteMathematique(plat::Hwnd proprietaire, const char* texte);
plat::HGlobal termineEditeurTexteMathematique();
void libereEditeurTexteMathematique();
// The editor while it exists (also closed, its result waiting), else 0.
plat::Hwnd fenetreEditeurTexteMathematique();

}  // namespace vr

// 1 when an editor already exists (nothing done), 0 when it was opened.
VK_EXPORT std::int32_t AfficheEditeurTexteMathematique(plat::Hwnd proprietaire, const char* texte);
// The block of the result text, which the caller frees, or 0.
VK_EXPORT plat::HGlobal TermineEditeurTexteMathematique();

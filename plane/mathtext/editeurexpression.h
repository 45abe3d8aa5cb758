#pragma once
// The one-line expression editor: an edit field, the expression drawn under it as it is typed,
// the palette of templates and the picture copy. The owner opens it with its window and a
// starting text, is told by WM_KEYUP 1025 when the user applied or cancelled, then takes the
// text with TermineEditeurExpression.
#include <cstdint>

#include "base/export.h"
#include "platform/types.h"

namespace vr {

constexpr std::size_t limiteSaisieExpression = 80;

std::int32_t afficheEditeurExpression(plat::Hwnd proprietaire, const char* texte);
plat::HGlobal termineEditeurExpression();
void libereEditeurExpression();
// The editor while it exists (also closed, its result waiting), else 0.
plat::Hwnd fenetreEditeurExpression();

}  // namespace vr

// 1 when an editor already exists (nothing done), 0 when it was opened.
VK_EXPORT std::int32_t AfficheEditeurExpression(plat::Hwnd proprietaire, const char* texte);
// The block of the result text, which the caller frees, or 0.
VK_EXPORT plat::HGlobal TermineEditeurExpression();

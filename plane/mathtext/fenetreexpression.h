#pragma once
// The non-modal window that shows one expression drawn large beside a command dialog, with an
// "Ok" button that asks the library's hidden parent window (message 2080) to close it. One per
// library; whether it exists is the shared table's expressionOuverte.
#include <cstdint>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/types.h"

namespace vr {

constexpr int largeurMinFenetreExpression = 150;
constexpr int largeurBoutonOk = 75;
constexpr int hauteurBoutonOk = 25;

void montreExpression(plat::Hwnd appelant, std::string_view expression, std::int32_t x, std::int32_t y);
void fermeFenetreExpression();
bool expressionSecondaireActive();
// The window while it exists, else 0.
plat::Hwnd fenetreExpression();

}  // namespace vr

VK_EXPORT void montreExpression(plat::Hwnd fenetre, const base::ChaineCourte* expression, std::int32_t x,
                                std::int32_t y);
VK_EXPORT void fermeFenetreExpression();
VK_EXPORT bool expressionSecondaireActive();

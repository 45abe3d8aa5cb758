#pragma once
// A figure's comment: shown drawn in the comment window (tool window kind 8), edited as
// math-text source with a drawn preview in the comment editor (kind 11). Both are the shared
// windows on this library's figures and math text.
#include <cstdint>

#include "base/export.h"
#include "fenetres/commentaire.h"

namespace vr {

constexpr std::uint8_t typeAnnexeCommentaire = 8;
constexpr std::uint8_t typeAnnexeEditeurCommentaire = 11;
using fen::longueurMaxCommentaire;

using TVRFenCommentaire = fen::TFenCommentaire;
using fen::TFenEditCom;

TVRFenCommentaire* fenetreCommentaireOuverte();
TFenEditCom* editeurCommentaireOuvert();

void afficheCommentaire(std::int32_t numero);
void fermeCommentaire();
void remontreCommentaire();
void afficheEditeurCommentaire(std::int32_t numero);
void fermeEditeurCommentaire();
// The comment editor's close-box question before the program closes it.
bool editeurCommentaireAccepteFermeture();
void remontreEditeurCommentaire();
void prepareFermeture(TFenEditCom& editeur);

}  // namespace vr

VK_EXPORT void VRAfficheCommentaire(std::int16_t numero);

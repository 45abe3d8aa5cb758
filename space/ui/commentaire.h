#pragma once
// A space figure's comment: applied from the comment editor (tool window of kind 139), shown
// drawn in the comment window (kind 136). Both are the shared windows on this library's figures.
#include <cstdint>
#include <string>

#include "base/export.h"
#include "fenetres/commentaire.h"
#include "space/foundation/figure.h"

namespace kr {

// The comment editor's text becomes the figure's comment: an empty text is no comment. A comment
// that would make the figure's text too long to write is refused with 535, the former kept.
bool appliqueCommentaire(TfigureKorimble& figure, const std::string& texte);

using TKRFenCommentaire = fen::TFenCommentaire;
using fen::TFenEditCom;

// The open windows, null when none is.
TKRFenCommentaire* fenetreCommentaireOuverte();
TFenEditCom* editeurCommentaireOuvert();

// Nothing for a number that is no figure.
void afficheCommentaire(std::int32_t numero);
void fermeCommentaire();
void remontreCommentaire();
void afficheEditeurCommentaire(std::int32_t numero);
void fermeEditeurCommentaire();
// The comment editor's close-box question before the program closes it.
bool editeurCommentaireAccepteFermeture();
void remontreEditeurCommentaire();

// At load: kinds 136 and 139 and the dispatcher's hooks.
void installeCommentaire();

}  // namespace kr

VK_EXPORT void KRAfficheCommentaire(std::int16_t numero);

#pragma once
// Math-text lines: text parts and expression parts drawn in turn, colours and styles carried
// from part to part and line to line; the drawing entry points, list items and the picture
// copy to the clipboard.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/dc.h"
#include "platform/emfdc.h"

namespace vr {

// Runs when the library loads, after the font unit: SaveDC allowed, size 0, style 0.
void initialiseDessinTexteMath();

// One line without line ends.
void dessineLigneMath(plat::Dc& dc, std::string_view texte, std::int32_t taille, double colonne, double ligne,
                      std::int32_t& styleExpression, std::int32_t& couleurExpression);
// A line that may hold carriage returns, its lines stacked by their measures.
void dessineLignesMath(plat::Dc& dc, std::string_view texte, std::int32_t taille, double colonne, double ligne,
                       std::int32_t& styleExpression, std::int32_t& couleurExpression);
void dessineLigneTexte(plat::Dc& dc, std::string_view texte, double colonne, double ligne);

void ExpFormColExpColTxtTypExpTypTxtTaille(plat::Dc& dc, std::string_view texte, std::int32_t& couleurExpression,
                                           double colonne, double ligne, std::int32_t& couleurTexte,
                                           std::int32_t& styleExpression, std::int32_t& styleTexte,
                                           std::int32_t taille);
void KRexpformTailleTypCol(plat::Dc& dc, std::string_view texte, std::int32_t taille, double colonne, double ligne,
                           std::int32_t style, std::int32_t couleur);
// Texts of several lines; a leading "{" draws a brace over all the lines in the cell before them.
void expformTexte(plat::Dc& dc, const char* texte, double colonne, double ligne);
void expformTexteColExpColTxtTypExpTypTxtTaille(plat::Dc& dc, const char* texte, std::int32_t couleurExpression,
                                                double colonne, double ligne, std::int32_t couleurTexte,
                                                std::int32_t styleExpression, std::int32_t styleTexte,
                                                std::int32_t taille);
// The same for a text that need not be zero-terminated (it still ends at a NUL inside).
void expformTexteColExpColTxtTypExpTypTxtTaille(plat::Dc& dc, std::string_view texte, std::int32_t couleurExpression,
                                                double colonne, double ligne, std::int32_t couleurTexte,
                                                std::int32_t styleExpression, std::int32_t styleTexte,
                                                std::int32_t taille);
// Puts the drawn text on the clipboard as a picture; false for an empty text or one higher than
// 900 pixels (told to the user).
bool copieDessinTexte(const char* texte);
// A memory metafile whose logical window is the picture: origin (0, 0), that extent.
std::unique_ptr<plat::EmfDc> metafichierImage(std::int32_t largeur, std::int32_t hauteur);
// Closes the metafile into a picture of that size in pixels (0.27 mm each) and puts it on the
// clipboard in the metafile-picture format; false (nothing left behind) when it cannot.
bool poseImageDansPressePapiers(std::unique_ptr<plat::EmfDc> metafichier, std::int32_t largeur,
                                std::int32_t hauteur, plat::Hwnd proprietaire);

// One measured mathematical text of an owner-drawn list.
struct TItemChaineMath {
    std::int32_t largeur = 0;
    std::int32_t dessus = 0;
    std::int32_t dessous = 0;
    std::string texte;  // with its NUL, to be handed on as a zero-terminated text
};
void creeItemChaineMath(TItemChaineMath& item, std::string_view texte);
void dessineItemChaineMath(const TItemChaineMath& item, plat::Dc& dc, std::int32_t couleurExpression, double x,
                           double y, std::int32_t couleurTexte);

}  // namespace vr

// Entry points. A null DC or text draws nothing; a range error stops the drawing and returns.
VK_EXPORT void ExpFormColExpColTxtTypExpTypTxtTaille(plat::Dc* dc, const base::ChaineCourte* texte,
                                                     std::int32_t* couleurExpression, double colonne, double ligne,
                                                     std::int32_t* couleurTexte, std::int32_t* styleExpression,
                                                     std::int32_t* styleTexte, std::int32_t taille);
VK_EXPORT void KRexpformTailleTypCol(plat::Dc* dc, const base::ChaineCourte* texte, std::int32_t taille,
                                     double colonne, double ligne, std::int32_t style, std::int32_t couleur);
VK_EXPORT void expformTexte(plat::Dc* dc, const char* texte, double colonne, double ligne);
VK_EXPORT void expformTexteColExpColTxtTypExpTypTxtTaille(plat::Dc* dc, const char* texte,
                                                          std::int32_t couleurExpression, double colonne,
                                                          double ligne, std::int32_t couleurTexte,
                                                          std::int32_t styleExpression, std::int32_t styleTexte,
                                                          std::int32_t taille);
VK_EXPORT std::int32_t copieDessinTexte(const char* texte);

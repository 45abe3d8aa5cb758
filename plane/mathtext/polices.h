#pragma once
// Math-text fonts, the grid of character cells and styled text: the library-wide font
// description and cell metrics, the size and style codes, and the low-level drawing built on
// them (cell-by-cell text, "$"-styled text, the text in a box, rectangles, segments and tall
// delimiters).
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "platform/dc.h"

namespace vr {

// The state, global to the library and lasting between calls.
const plat::LogFont& policeCourante();
std::uint8_t larg();
std::uint8_t haut();
std::int32_t CouleurTexte();
bool saveDCautorise();
bool setSaveDCautorise(bool autorise);

// No DC is saved for the guard's time (while a metafile is drawn); allowed again after,
// however the drawing ends.
class SaveDCInterdit {
public:
    SaveDCInterdit() { setSaveDCautorise(false); }
    ~SaveDCInterdit() { setSaveDCautorise(true); }
    SaveDCInterdit(const SaveDCInterdit&) = delete;
    SaveDCInterdit& operator=(const SaveDCInterdit&) = delete;
};

// Runs when the library loads: seeds the random generator, default description at size 0,
// text colour 1.
void initialisePolices();

void remetPoliceParDefaut();
// Puts back a description kept earlier; the cells stay as they are.
void remetPolice(const plat::LogFont& police);
// Size codes 0 to 5 set the face, the pixel sizes and the cells; they select nothing.
void SetFontTaille(std::int32_t taille);
// A style other than 8 (the Symbol face) starts again from the default description.
void SetFontTailleEtType(std::int32_t taille, std::int32_t style);
std::int32_t taillePoliceCourante();
std::int32_t typePoliceCourant();

// Stores the colour, then gives it to the DC; a negative colour is a range error.
void SetTexteCoul(plat::Dc& dc, std::int32_t couleur);
// Builds a font from the description set to (size, style), selects it and deletes the font
// it replaces.
void selectionnePolice(plat::Dc& dc, std::int32_t taille, std::int32_t style);
void changeTaillePolice(plat::Dc& dc, std::int32_t taille);
void changeTypePolice(plat::Dc& dc, std::int32_t style);

// Pixel coordinate for the platform: nearest, halves to even; a range error beyond 32 bits.
std::int32_t arrondiPixel(double v);

// One character per cell from (x, y); "~c" draws c in the Symbol face two pixels higher.
void EmessG(plat::Dc& dc, std::string_view texte, double x, double y);
// Text with "$" codes of style, size and colour; colour and style come back as those in force
// at the end.
void ecritTexteStylePixels(plat::Dc& dc, std::string_view texte, std::int32_t& couleur, double x, double y,
                           std::int32_t& style);
void ecritTexteStyleCellules(plat::Dc& dc, std::string_view texte, std::int32_t& couleur, double colonne,
                             double ligne, std::int32_t& style);

struct MesureTexteStyle {
    std::int32_t largeur = 0;  // cells of the longest line
    std::int32_t lignes = 0;
    bool souligne = false;  // an underlining code occurs
};
MesureTexteStyle mesureTexteStyle(std::string_view texte);

// Fills the box with the background colour and centres the styled text in it.
void EmessStylePave(plat::Dc& dc, std::string_view texte, std::int32_t couleurTexte, double gauche, double sommet,
                    double droite, double bas, std::int32_t couleurFond, std::int32_t style);
void DessineRectangle(plat::Dc& dc, std::uint8_t epaisseur, std::int32_t couleur, double gauche, double sommet,
                      double droite, double bas);
void DessineSegment(plat::Dc& dc, std::uint8_t epaisseur, std::int32_t couleur, double x1, double y1, double x2,
                    double y2);

// Tall delimiters, `lignes` lines high from the cell (colonne, ligne).
void dessineAccolade(plat::Dc& dc, std::int32_t couleur, double colonne, double ligne, double lignes);
void dessineCrochetOuvrant(plat::Dc& dc, std::int32_t couleur, double colonne, double ligne, double lignes);
void dessineCrochetFermant(plat::Dc& dc, std::int32_t couleur, double colonne, double ligne, double lignes);

// Colours of the "$" codes (black is 1, not 0); -1 for a letter that is not a colour code.
std::int32_t couleurDeCode(char code);

}  // namespace vr

// Entry points. A null DC or text draws nothing; range errors draw nothing and return.
VK_EXPORT std::uint8_t larg();
VK_EXPORT std::uint8_t haut();
VK_EXPORT std::int32_t CouleurTexte();
VK_EXPORT void SetTexteCoul(plat::Dc* dc, std::int32_t couleur);
VK_EXPORT void SetFontTaille(std::int32_t taille);
VK_EXPORT void SetFontTailleEtType(std::int32_t taille, std::int32_t style);
VK_EXPORT void EmessG(plat::Dc* dc, const base::ChaineCourte* texte, double x, double y);
VK_EXPORT void EmessStylePave(plat::Dc* dc, const base::ChaineCourte* texte, std::int32_t couleurTexte,
                              double gauche, double sommet, double droite, double bas, std::int32_t couleurFond,
                              std::int32_t style);
VK_EXPORT void DessineRectangle(plat::Dc* dc, std::uint8_t epaisseur, std::int32_t couleur, double gauche,
                                double sommet, double droite, double bas);
VK_EXPORT void DessineSegment(plat::Dc* dc, std::uint8_t epaisseur, std::int32_t couleur, double x1, double y1,
                              double x2, double y2);
VK_EXPORT bool setSaveDCautorise(bool autorise);

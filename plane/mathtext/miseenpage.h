#pragma once
// Layout of analysed expressions on the grid of character cells, and the measure of lines and
// texts of mathematical text in pixels. Horizontal values are in cells, vertical ones in lines
// (a plain character spans 0 to 1 on its line; negative tops rise above it).
#include <cstdint>
#include <string_view>

#include "base/chainefixe.h"
#include "base/export.h"
#include "plane/mathtext/expressions.h"

namespace vr {

// Which factors of a product are followed by another factor.
void marqueFacteurs(TnoeudAnalyse* noeud);
// Which nodes are shown between parentheses, and which products with a "x" sign (code 215).
void decideParentheses(TnoeudAnalyse* noeud);
bool finitParNombre(const TnoeudAnalyse* noeud);
bool commenceParNombre(const TnoeudAnalyse* noeud);

// Room taken by a function's name: width in cells and, for a user function, its bottom.
struct BoiteNom {
    double largeur = 0;
    double dessous = 0;
};
// hauteur: the height of the node's box so far (the radical's width depends on it).
BoiteNom boiteNomFonction(const TarbreAnalyse& analyse, const TnoeudAnalyse& noeud, double hauteur);

// Boxes, bottom-up.
void mesureNoeud(const TarbreAnalyse& analyse, TnoeudAnalyse* noeud);
// Positions, top-down from the node's own posY and posX.
void placeVerticalement(TnoeudAnalyse* noeud);
void placeHorizontalement(const TarbreAnalyse& analyse, TnoeudAnalyse* noeud);

// Parentheses, signs and boxes of a correctly analysed tree.
void prepareArbre(TarbreAnalyse& analyse);
// The same, then every node placed, the root at line 0 and at the column given.
void placeArbre(TarbreAnalyse& analyse, double colonne);

// Width of the room a summation or product sign takes under and over its bounds, halved.
double demiLargeurSigne(const TnoeudAnalyse& noeud);

// The cell size in pixels the measures in pixels are made with.
struct Grille {
    double larg = 8;
    double haut = 15;
};
// The current cells of the math-text fonts.
Grille grilleCourante();

// Extent in pixels around the drawing position of the first line: top (0 or negative), bottom
// and width.
struct Encombrement {
    std::int32_t dessus = 0;
    std::int32_t dessous = 0;
    std::int32_t largeur = 0;
};

// One expression (the text between two backslashes); analysee tells whether it analyses. One
// that does not is measured as the text written in its place.
Encombrement mesureExpression(std::string_view texte, bool& analysee, const Grille& grille);
// One line without line ends. drapeau: cleared when one of its expression parts or set
// notations is incorrect, set when it has expression parts and all are correct, else left.
Encombrement mesureLigne(std::string_view ligne, bool& drapeau, const Grille& grille);
// A line that may hold carriage returns, its lines stacked.
Encombrement encombrementExpression(std::string_view texte, bool& drapeau, const Grille& grille);
// A zero-terminated text of several lines.
Encombrement encombrementTexte(const char* texte, const Grille& grille);

}  // namespace vr

// Entry points. A null pointer measures nothing and leaves the results; so does a text whose
// extent does not fit in 32 bits.
VK_EXPORT void EncombrementExpG(const base::ChaineCourte* texte, std::int32_t* dessus, std::int32_t* dessous,
                                std::uint8_t* drapeau, std::int32_t* largeur);
VK_EXPORT void EncombrementExp(const base::ChaineCourte* texte, double* dessus, double* dessous,
                               std::uint8_t* drapeau, double* largeur);
VK_EXPORT void EncomBrementTexteG(const char* texte, std::int32_t* dessus, std::int32_t* dessous,
                                  std::int32_t* largeur);
// As EncombrementExpG in cells of the size given (pixels), whatever size was set last.
VK_EXPORT void EncombrementExpCellulesG(const base::ChaineCourte* texte, std::int32_t largeurCellule,
                                        std::int32_t hauteurCellule, std::int32_t* dessus, std::int32_t* dessous,
                                        std::uint8_t* drapeau, std::int32_t* largeur);

#pragma once
// Drawing styles of objects: the bits of the style word, the colour codes of the style palette
// and the style commands that the palette, the dialogs and the figure text apply.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

// Bits of motStyle; one bit can mean different things by category.
enum : std::uint16_t {
    styleCouleurIndefinie = 1u << 0,
    styleRemplissage = 7u << 4,  // surfaces: fill kind 0..5
    styleNomAuDessus = 1u << 4,  // points; meshes: level lines of the first parameter
    styleNomAuDessous = 1u << 5,  // points; meshes: of the second parameter
    styleNomAGauche = 1u << 6,
    styleNomADroite = 1u << 7,
    stylePositionNom = 15u << 4,
    styleTirete = 1u << 8,
    styleEpais = 1u << 9,
    styleTailleMarque = 3u << 9,  // points: 0 none, 1 fine, 2 normal, 3 thick
    styleNonGradue = 1u << 10,
    styleNomCache = 1u << 11,  // also: points joined; frames: grid drawn
    styleTrace = 1u << 12,
    styleMarquesNumeriques = 1u << 13,
    styleNonDessine = 1u << 14,
};

// Style commands that travel between the palette, the dialogs and the figure text.
enum : std::uint8_t {
    commandeStyleSansMarque = 16,
    commandeStylePositionNom = 22,
    commandeStyleSansRemplissage = 39,
    commandeStyleOpaque = 40,
    commandeStyleHorizontal = 41,
    commandeStyleVertical = 42,
    commandeStyleDiagonal = 43,
    commandeStyleDiagonaleInverse = 44,
    commandeStyleNonDessine = 45,
    commandeStyleDessine = 46,
};

// Style tests.
int typeRemplissage(const TstyleObjet& s);  // 0..5
bool surfaceRemplie(const TstyleObjet& s);
bool surfaceHachuree(const TstyleObjet& s);
bool lignesNiveauPremierParametre(const TstyleObjet& s);
bool lignesNiveauSecondParametre(const TstyleObjet& s);
bool traitTirete(const TstyleObjet& s);
int epaisseurTrait(const TstyleObjet& s);
int tailleMarque(const TstyleObjet& s);
bool marqueDessinee(const TstyleObjet& s);
bool marqueFine(const TstyleObjet& s);
bool marqueEpaisse(const TstyleObjet& s);
bool repereGradue(const TstyleObjet& s);
bool avecMarquesNumeriques(const TstyleObjet& s);
bool avecQuadrillage(const TstyleObjet& s);
bool nomDessine(const TstyleObjet& s);
bool pointsNonLies(const TstyleObjet& s);
bool traceGardee(const TstyleObjet& s);
bool objetDessine(const TstyleObjet& s);
bool nomAuDessus(const TstyleObjet& s);
bool nomAuDessous(const TstyleObjet& s);
bool nomAGauche(const TstyleObjet& s);
bool nomADroite(const TstyleObjet& s);
bool couleurIndefinie(const TstyleObjet& s);

// Style setters.
void marqueCouleurIndefinie(TstyleObjet& s, bool indefinie);
void fixeRVB(TstyleObjet& s, std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu);
void fixeCouleurEntiere(TstyleObjet& s, std::int32_t couleur);
// Codes 0..15 and 101..120; black is stored as (1, 0, 0) so that it never reads as "none".
constexpr int couleurRouge = 4;  // colour code of red
void fixeCouleurParCode(TstyleObjet& s, int code);
void fixeCouleurVariable(TstyleObjet& s, std::uint8_t rouge, std::uint8_t vert, std::uint8_t bleu,
                         std::uint8_t objetRouge, std::uint8_t objetVert, std::uint8_t objetBleu);
// A command the table does not list changes nothing.
void appliqueStyle(TstyleObjet& s, int commande);

// The style command of a fill kind, 0 for no kind.
int codeStyleRemplissage(int typeRemplissage);
std::int32_t couleurRVB(const TstyleObjet& s);
bool couleurStandard(const TstyleObjet& s);

// A command object keeps its key character in the style word's place.
void fixeToucheCommande(TdescripteurObjet& d, std::uint8_t touche);
std::uint8_t toucheCommande(const TdescripteurObjet& d);

}  // namespace kr

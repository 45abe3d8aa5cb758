#pragma once
// The Styles palette of a space figure (tool window of kind 132): the shared palette with the
// space's cells as one table (rectangle, style code, picture), its titles and its bottom zone.
#include <array>
#include <cstdint>
#include <string_view>

#include "fenetres/fenetrestyle.h"
#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int nombreCasesStyle = 67;        // 0..66
constexpr int caseCouleurCourante = 67;     // the current-colour zone, hit before the cells
constexpr int caseStyleInitiale = fen::caseStyleInitiale;  // the solid line 2 wide
constexpr int derniereCaseCouleur = fen::derniereCaseCouleur;
constexpr int caseMontrer = 66;
constexpr std::uint8_t styleMontrer = 46;   // show: hidden objects cannot be clicked
constexpr std::int32_t largeurPaletteStyle = fen::largeurPaletteStyle;
// 461 would lay the preview over the current-colour zone and its caption: 28 more stack them
// under the "Sélection" title.
constexpr std::int32_t hauteurClientPaletteStyle = 489;
constexpr std::uint16_t phrasePaletteStyles = 11295;

// What a cell shows.
enum class ImageCaseStyle : std::uint8_t {
    aucune,       // never drawn, never hit
    couleur,      // filled with the colour of its code
    marquePoint,  // a point mark and its name
    placeNom,     // the name with an arrow: next place of the name
    trait,        // line kinds
    maillage,     // mesh kinds
    repere,       // frame graduation
    motif,        // fill kinds
    cacher,
    montrer,
};

struct TcaseStyleEspace : fen::TcaseStyle {
    ImageCaseStyle image;
};
const std::array<TcaseStyleEspace, nombreCasesStyle>& casesStyleEspace();

using TitreStyleEspace = fen::TtitreStyle;
constexpr int nombreTitresStyle = 8;
const std::array<TitreStyleEspace, nombreTitresStyle>& titresStyleEspace();
constexpr std::size_t longueurTitreStyle = 15;
// The left of a title of that text, centred for 8-pixel characters after cutting to 15.
std::int32_t xTitreStyle(std::string_view texte);

// The bottom zone, from the client height: the preview under the "Sélection" title, the last
// title's line, the current-colour zone, the buttons.
using ZoneBasStyle = fen::ZoneBasStyle;
ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient = hauteurClientPaletteStyle);

// The cell under the point: caseCouleurCourante in that zone, else the first cell that holds
// the point, -1 for none.
int caseStyleSous(const ZoneBasStyle& zone, plat::Point p);

// The palette's choice, apart from its window, on the space's cells.
using EtatPaletteStyle = fen::EtatPaletteStyle;
EtatPaletteStyle etatPaletteStyle();

// What the palette asks of the useful-recalls chooser, built beside it; empty entries: no chooser.
struct CrochetsPaletteStyle {
    // The open chooser serves this window.
    bool (*rappelsServent)(plat::Hwnd fenetre) = nullptr;
    void (*fermeRappels)() = nullptr;
    // The chooser lists the objects of that eligibility code.
    void (*changeCodeRappels)(std::uint16_t codeEligibilite) = nullptr;
};
CrochetsPaletteStyle& crochetsPaletteStyle();

using TFenetreStyleKR = fen::TFenetreStyle;

TFenetreStyleKR* fenetreStyleOuverteKR();
void afficheFenetreStyle(std::int32_t numero);
// Closes the open palette, and a chooser serving it.
void fermeFenetreStyle();
void remontreFenetreStyle();
void installeFenetreStyle();

}  // namespace kr

#pragma once
// The Styles palette of a space figure: its cells as one table (rectangle, style code, picture),
// its titles and its bottom zone, and what a click on it chooses.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/types.h"
#include "platform/widgetwindow.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int nombreCasesStyle = 67;        // 0..66
constexpr int caseCouleurCourante = 67;     // the current-colour zone, hit before the cells
constexpr int caseStyleInitiale = 43;       // the solid line 2 wide
constexpr int derniereCaseCouleur = 35;
constexpr int caseMontrer = 66;
constexpr std::uint8_t styleMontrer = 46;   // show: hidden objects cannot be clicked
constexpr std::int32_t largeurPaletteStyle = 128;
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

struct TcaseStyleEspace {
    plat::Rect rectangle;
    std::uint8_t code;
    ImageCaseStyle image;
};
const std::array<TcaseStyleEspace, nombreCasesStyle>& casesStyleEspace();

// A section title: its phrase (0 for the line alone) and its line's height.
struct TitreStyleEspace {
    std::uint16_t phrase;
    std::int32_t y;
};
constexpr int nombreTitresStyle = 8;
const std::array<TitreStyleEspace, nombreTitresStyle>& titresStyleEspace();
constexpr std::size_t longueurTitreStyle = 15;
// The left of a title of that text, centred for 8-pixel characters after cutting to 15.
std::int32_t xTitreStyle(std::string_view texte);

// The bottom zone, from the client height: the preview under the "Sélection" title, the last
// title's line, the current-colour zone, the buttons.
struct ZoneBasStyle {
    std::int32_t haut;           // top of the buttons
    plat::Rect apercu;           // the selected cell shown again
    plat::Rect couleurCourante;  // click zone that makes the selected colour current
    plat::Rect boutonRappel, boutonAide, boutonFermer;
};
ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient = hauteurClientPaletteStyle);

// The cell under the point: caseCouleurCourante in that zone, else the first cell that holds
// the point, -1 for none.
int caseStyleSous(const ZoneBasStyle& zone, plat::Point p);

// The palette's choice, apart from its window.
struct EtatPaletteStyle {
    int caseChoisie = caseStyleInitiale;
    std::uint8_t couleurCourante = 0;

    std::uint8_t codeCourant() const;
    struct Effet {
        bool aucun = true;            // no cell hit: nothing changes
        bool couleurChangee = false;  // the current colour became the selected colour
        bool apercuChange = false;
        std::uint8_t style = 0;       // the figure's new current style
        bool rafraichitRappels = false;  // the chooser serving the palette lists the new style's objects
        bool ouvreRappels = false;       // show chosen with no chooser: open it as "R" does
    };
    Effet clique(int cellule, bool rappelsServentPalette);
};

// What the palette asks of the useful-recalls chooser, built beside it; empty entries: no chooser.
struct CrochetsPaletteStyle {
    // The open chooser serves this window.
    bool (*rappelsServent)(plat::Hwnd fenetre) = nullptr;
    void (*fermeRappels)() = nullptr;
    // The chooser lists the objects of that eligibility code.
    void (*changeCodeRappels)(std::uint16_t codeEligibilite) = nullptr;
};
CrochetsPaletteStyle& crochetsPaletteStyle();

// The stay-on-top palette of one figure, painted whole through a Dc.
class TFenetreStyleKR final : public plat::WidgetWindow {
public:
    explicit TFenetreStyleKR(std::int32_t numero);
    ~TFenetreStyleKR() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

    std::int32_t numero() const { return numero_; }
    const EtatPaletteStyle& etat() const { return etat_; }
    // The click at a client point, as the mouse gives it.
    void cliqueEn(plat::Point p);
    void boutonRappelClick();
    void quitte();

private:
    TfigureKorimble* figure() const;
    void peintCase(plat::Dc& dc, int i, const plat::Rect& r) const;
    bool rappelsAMoi() const;

    std::int32_t numero_;
    TfigureKorimble* figureChoisie_;
    EtatPaletteStyle etat_;
    ZoneBasStyle zone_ = zoneBasStyle();
};

TFenetreStyleKR* fenetreStyleOuverteKR();
void afficheFenetreStyle(std::int32_t numero);
// Closes the open palette, and a chooser serving it.
void fermeFenetreStyle();
void remontreFenetreStyle();
void installeFenetreStyle();

}  // namespace kr

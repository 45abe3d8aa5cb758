#pragma once
// The Styles palette: painted cells (colours, point marks, lines, frames, fills, hide and show),
// a preview of the chosen cell, the figure's current colour and three buttons. The chosen
// cell's style goes to the objects clicked in the figure or chosen in the recall chooser it
// opens beside itself. Each library builds it with its own record: its cells and titles and
// their pictures, its figure's fields, its chooser and its tool-window kind.
#include <QObject>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "base/tablepartagee.h"
#include "platform/dc.h"
#include "platform/widgetwindow.h"

namespace fen {

constexpr std::int32_t largeurPaletteStyle = 128;  // the cells' width; the window may be wider for its title
constexpr int caseStyleInitiale = 43;   // the normal line
constexpr int derniereCaseCouleur = 35;  // cells 0 to 35 are the colours

// One cell: its rectangle in the client area (empty: never drawn, never hit) and the style code
// it gives.
struct TcaseStyle {
    plat::Rect rectangle;
    std::uint8_t code;
};

// A section title: its phrase (0 for the line alone) and its line's height.
struct TtitreStyle {
    std::uint16_t phrase;
    std::int32_t y;
};

// The bottom zone of a palette: the preview, the current-colour zone, the buttons.
struct ZoneBasStyle {
    std::int32_t haut;           // top of the buttons
    plat::Rect apercu;           // the chosen cell shown again
    plat::Rect couleurCourante;  // click zone that makes the chosen colour current
    plat::Rect boutonRappel, boutonAide, boutonFermer;
};
// For a client area of that height, the preview moved that far from the middle.
ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient, std::int32_t decalageApercu);

// The cell under the point: cases.size() in the current-colour zone, else the first cell that
// holds the point, -1 for none.
int caseStyleSous(std::span<const TcaseStyle> cases, const ZoneBasStyle& zone, plat::Point p);

// The left of a title of that text, cut to that length and centred for 8-pixel characters,
// moved that far.
std::int32_t xTitreStyle(std::string_view texte, std::size_t longueur, std::int32_t decalage);

// Colours on which the current colour's caption is black.
bool fondClairStyle(std::uint8_t couleur);

// What a library gives its palette. Every figure hook takes the figure number.
struct TcrochetsStyle {
    std::uint8_t genre = 0;        // the kind in the shared table
    std::uint16_t commande = 0;    // the palette's command: the chooser's, the help topic, the repeat
    std::span<const TcaseStyle> cases;
    std::span<const TtitreStyle> titres;
    std::int32_t hauteurClient = 0;
    std::int32_t decalageApercu = 0;
    std::size_t longueurTitre = 0;  // titles are cut to it
    std::int32_t decalageTitre = 0;
    plat::Colorref couleurTitres = 0;
    bool petiteLegende = false;    // the current colour's caption in the small face
    bool dessusDesAutres = false;  // stays on top of other windows
    // The style of the objects that cannot be clicked (hidden ones): choosing it opens the chooser.
    std::uint8_t styleSansClic = 0;
    std::string (*phrase)(std::uint16_t numero) = nullptr;
    // The picture of a cell past the colours, in that rectangle (the cell's own or the preview).
    void (*peintCase)(plat::Dc& dc, int cellule, const plat::Rect& r) = nullptr;

    // The figure, as a mark that changes when another figure takes the number; null for none.
    const void* (*figure)(std::int32_t numero) = nullptr;
    std::uint8_t (*couleurFigure)(std::int32_t numero) = nullptr;
    void (*fixeCouleurFigure)(std::int32_t numero, std::uint8_t couleur) = nullptr;
    void (*fixeStyleFigure)(std::int32_t numero, std::uint8_t style) = nullptr;
    // The palette opens: the pending command; it ends: the last command, which repeats it.
    void (*ouverte)(std::int32_t numero, std::uint16_t commande) = nullptr;
    void (*quittee)(std::int32_t numero, std::uint16_t commande) = nullptr;
    plat::Hwnd (*fenetreDessin)(std::int32_t numero) = nullptr;
    void (*rattache)(std::int32_t numero, plat::Hwnd fenetre) = nullptr;
    // The host of an embedded figure told of a change (without the menus' notice).
    void (*previentHote)(std::int32_t numero) = nullptr;
    // The host's window activated when the chooser gives the palette back; null: nothing.
    void (*activeHote)(std::int32_t numero) = nullptr;
    void (*aide)(plat::Hwnd fenetre, std::uint16_t commande) = nullptr;

    std::uint16_t (*codeEligibilite)(std::uint8_t style) = nullptr;
    // The recall chooser: open and serving this window; closed; listing another code's objects;
    // opened beside the palette.
    bool (*rappelsServent)(plat::Hwnd fenetre) = nullptr;
    void (*fermeRappels)() = nullptr;
    void (*changeCodeRappels)(std::uint16_t code) = nullptr;
    void (*afficheRappels)(std::int32_t numero, plat::Hwnd fenetre, std::uint16_t commande, std::int32_t largeur,
                           std::uint16_t code) = nullptr;
    TtableDesVariablesPartagees* (*table)() = nullptr;
};

// The palette's choice, apart from its window.
struct EtatPaletteStyle {
    explicit EtatPaletteStyle(const TcrochetsStyle& c) : crochets(&c) {}

    const TcrochetsStyle* crochets;
    int caseChoisie = caseStyleInitiale;
    std::uint8_t couleurCourante = 0;

    std::uint8_t codeCourant() const;
    struct Effet {
        bool aucun = true;               // no cell hit: nothing changes
        bool couleurChangee = false;     // the current colour became the chosen colour
        bool apercuChange = false;
        std::uint8_t style = 0;          // the figure's new chosen style
        bool rafraichitRappels = false;  // the chooser serving the palette lists the new style's objects
        bool ouvreRappels = false;       // the style of hidden objects, no chooser: open it as "R" does
    };
    // The cell clicked (cases.size() for the current-colour zone, -1 for none).
    Effet clique(int cellule, bool rappelsServentPalette);
};

class TFenetreStyle final : public plat::WidgetWindow {
public:
    TFenetreStyle(std::int32_t numero, const TcrochetsStyle& crochets);
    ~TFenetreStyle() override;

    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override;
    void paint(plat::Dc& dc, const plat::PaintStruct& ps) override;

    std::int32_t numeroFigure() const { return numero_; }
    const EtatPaletteStyle& etat() const { return etat_; }
    int caseCourante() const { return etat_.caseChoisie; }
    std::uint8_t couleurCourante() const { return etat_.couleurCourante; }
    std::uint8_t codeCourant() const { return etat_.codeCourant(); }
    // Cell i; the current-colour zone answers as the cell after the last.
    const TcaseStyle& cellule(int i) const;
    const ZoneBasStyle& zone() const { return zone_; }
    plat::Rect apercu() const { return zone_.apercu; }
    // The client area's width: the cells', or the title's when it needs more.
    std::int32_t largeur() const { return largeur_; }
    std::int32_t baseB() const { return zone_.haut; }

    // The click at a client point, as the mouse gives it.
    void cliqueEn(plat::Point p);
    void boutonRappelClick();
    void boutonAideClick();
    void quitte();
    // 2025 from the chooser.
    void objetsChoisis(plat::LParam l);

private:
    template <class F>
    void gere(F&& f, bool peinture = false);
    bool aUneFigure() const;
    void peintCase(plat::Dc& dc, int i, const plat::Rect& r) const;
    bool rappelsAMoi() const;
    void fermeture();

    std::int32_t numero_;
    const TcrochetsStyle& crochets_;
    const void* figureChoisie_;
    std::int32_t largeur_;
    EtatPaletteStyle etat_;
    ZoneBasStyle zone_;
    TcaseStyle zoneCouleur_;
    std::unique_ptr<QObject> liaison_;  // the buttons' connections die with it, before the widgets
    int occupe_ = 0;
    bool abandonne_ = false;
    friend void fermeStyle(TFenetreStyle*& ouverte);
};

// Opens figure n's palette as the library's tool window; nothing for a number that is no figure,
// nor when the figure's own tool window comes to the front instead.
void ouvreStyle(std::int32_t numero, const TcrochetsStyle& crochets, TFenetreStyle*& ouverte);
// The open palette hidden, detached, freed and forgotten, a chooser serving it closed first.
void fermeStyle(TFenetreStyle*& ouverte);
void remontreStyle(TFenetreStyle* ouverte);

}  // namespace fen

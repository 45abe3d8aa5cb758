// The Styles palette of a space figure: its cells, titles and pictures, and what it reads and
// writes of the figure.
#include "space/ui/fenetrestyle.h"

#include <span>

#include "fenetres/peinturestyle.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/crochetssouris.h"
#include "space/ui/eligibilite.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/selectionobjet.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr plat::Rect rectStyle(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t h) {
    return {x, y, x + l, y + h};
}

// Each code from 0 to 15 appears once, at the place its cell has in the palette: cell 0 gives code
// 15, cell 1 code 0.
constexpr std::array<std::uint8_t, 16> couleursDeBaseStyle{15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9};
// Codes of cells 59 to 64, not in increasing order: cell 61 gives 43 and cell 62 gives 41. The
// pictures follow the cell index, not the code, so reordering here changes what a click yields but
// not what is drawn.
constexpr std::array<std::uint8_t, 6> codesMotifsStyle{39, 40, 43, 41, 42, 44};

// Cells are stored by index, and peintCaseKR recovers the picture within a group by subtracting
// the group's first index (36, 43, 47 or 59). Inserting or moving a group means changing both
// places.
std::array<TcaseStyleEspace, nombreCasesStyle> construitCasesStyle() {
    std::array<TcaseStyleEspace, nombreCasesStyle> c{};
    auto met = [&c](int i, plat::Rect r, int code, ImageCaseStyle image) {
        c[static_cast<std::size_t>(i)] = {{r, static_cast<std::uint8_t>(code)}, image};
    };
    // Six cells to a row, each 20 by 18 from (2, 2). Cell 7 is column 1 of row 1: left 22, top 20,
    // right 42, bottom 38, with code 10 from the table. From cell 16 on the code is the index plus
    // 85, so cell 16 gives 101.
    for (int i = 0; i <= derniereCaseCouleur; ++i)
        met(i, rectStyle(20 * (i % 6) + 2, 18 * (i / 6) + 2, 20, 18),
            i < 16 ? couleursDeBaseStyle[static_cast<std::size_t>(i)] : i + 85, ImageCaseStyle::couleur);
    // Two rows of three. Cell 40 has k = 4: left 32, top 147, code 20.
    for (int k = 0; k < 6; ++k)
        met(36 + k, rectStyle(31 * (k % 3) + 1, k < 3 ? 128 : 147, 30, 18), 16 + k, ImageCaseStyle::marquePoint);
    // Spans both rows of marks beside it: from 128, the top of the first, to 165, the bottom of
    // the second (147 + 18).
    met(42, {94, 128, 124, 165}, 22, ImageCaseStyle::placeNom);
    for (int k = 0; k < 4; ++k) met(43 + k, rectStyle(31 * k + 1, 182, 30, 18), 23 + k, ImageCaseStyle::trait);
    // Two rows of four, the thin meshes above the thick ones. Cell 52 has k = 5: left 32, top 237,
    // code 32.
    for (int k = 0; k < 8; ++k)
        met(47 + k, rectStyle(31 * (k % 4) + 1, k < 4 ? 218 : 237, 30, 18), 27 + k, ImageCaseStyle::maillage);
    met(55, rectStyle(0, 272, 58, 23), 35, ImageCaseStyle::repere);
    met(56, rectStyle(59, 272, 58, 23), 36, ImageCaseStyle::repere);
    // Cells 57 and 58 keep a code but have an empty rectangle and no picture. They hold their
    // places in the table so that the indices from 59 on stay right.
    met(57, {}, 37, ImageCaseStyle::aucune);
    met(58, {}, 38, ImageCaseStyle::aucune);
    for (int k = 0; k < 6; ++k)
        met(59 + k, rectStyle(40 * (k % 3) + 1, k < 3 ? 313 : 332, 39, 18), codesMotifsStyle[static_cast<std::size_t>(k)],
            ImageCaseStyle::motif);
    met(65, rectStyle(4, 355, 58, 23), 45, ImageCaseStyle::cacher);
    met(66, rectStyle(64, 355, 58, 23), styleMontrer, ImageCaseStyle::montrer);
    return c;
}

}  // namespace

const std::array<TcaseStyleEspace, nombreCasesStyle>& casesStyleEspace() {
    // Built at the first call and kept, so the reference returned stays valid and the painting and
    // the hit test share the same rectangles.
    static const auto cases = construitCasesStyle();
    return cases;
}

const std::array<TitreStyleEspace, nombreTitresStyle>& titresStyleEspace() {
    // The second numbers follow the layout of the cells: 169 lies between the marks, which end at
    // 165, and the lines, which start at 182. Moving a row of cells means moving its title too.
    static constexpr std::array<TitreStyleEspace, nombreTitresStyle> titres{
        {{11297, 114}, {11298, 169}, {11299, 205}, {11300, 259}, {11301, 300}, {0, 356}, {11302, 383}, {0, 430}}};
    return titres;
}

// The length and the 1 are those given to the shared palette as longueurTitre and decalageTitre;
// keep them equal.
std::int32_t xTitreStyle(std::string_view texte) { return fen::xTitreStyle(texte, longueurTitreStyle, 1); }

ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient) { return fen::zoneBasStyle(hauteurClient, 0); }

namespace {

// The cells as the shared palette reads them, in the table's order.
std::span<const fen::TcaseStyle> casesPalette() {
    static const auto cases = [] {
        std::array<fen::TcaseStyle, nombreCasesStyle> c{};
        // Keeps only the part of the cell the shared palette knows; the picture kind stays in
        // casesStyleEspace, where peintCaseKR finds it by the same index.
        for (std::size_t i = 0; i < c.size(); ++i) c[i] = casesStyleEspace()[i];
        return c;
    }();
    // The span points into the static array above; over a local one it would dangle as soon as
    // this returns.
    return cases;
}

}  // namespace

int caseStyleSous(const ZoneBasStyle& zone, plat::Point p) { return fen::caseStyleSous(casesPalette(), zone, p); }

// ---- the window ----

namespace {

constexpr std::uint16_t phraseNonStyle = 11303, phraseDessineStyle = 11304;
// The hatches of cells 61 to 64: diagonal, horizontal, vertical, back-diagonal.
constexpr std::array<std::int32_t, 4> hachuresStyle{plat::HS_FDIAGONAL, plat::HS_HORIZONTAL, plat::HS_VERTICAL,
                                                    plat::HS_BDIAGONAL};
constexpr std::int32_t ecartMaillageStyle = 6;

// The one palette of the library, null while none is open. It is handed to the shared open, close
// and show functions, and the hooks installed below read it to learn which figure it serves.
constinit fen::TFenetreStyle* paletteOuverte = nullptr;

// Mesh kinds: grid, points, horizontal lines, vertical lines; thin (the points 2 wide), then thick.
void peintMaillageStyle(plat::Dc& dc, int k, const plat::Rect& r) {
    const bool epais = k >= 4;
    const std::int32_t trait = epais ? 3 : 1;
    // A margin of 4 pixels on each side. In a 30 by 18 cell the lines fall at x = 4, 10, 16 and 22
    // and at y = 4 and 10 from its corner: four vertical, two horizontal.
    const std::int32_t g = r.left + 4, d = r.right - 4, h = r.top + 4, b = r.bottom - 4;
    const auto verticales = [&] {
        for (std::int32_t x = g; x <= d; x += ecartMaillageStyle) fen::lignePalette(dc, x, h, x, b, fen::marinePalette, trait);
    };
    const auto horizontales = [&] {
        for (std::int32_t y = h; y <= b; y += ecartMaillageStyle) fen::lignePalette(dc, g, y, d, y, fen::marinePalette, trait);
    };
    // The remainder gives the kind, whatever the thickness: cell 52 arrives as k = 5, hence kind 1
    // drawn thick, points of size 3.
    switch (k % 4) {
    case 0:
        verticales();
        horizontales();
        break;
    case 1:
        for (std::int32_t x = g; x <= d; x += ecartMaillageStyle)
            for (std::int32_t y = h; y <= b; y += ecartMaillageStyle) fen::marquePalette(dc, x, y, epais ? 3 : 2);
        break;
    case 2: horizontales(); break;
    default: verticales(); break;
    }
}

// The pictures past the colour cells: a white cell outlined in black, then its picture.
void peintCaseKR(plat::Dc& dc, int i, const plat::Rect& r) {
    const TcaseStyleEspace& c = casesStyleEspace()[static_cast<std::size_t>(i)];
    // Must come before the frame: cells 57 and 58 have no area to draw in.
    if (c.image == ImageCaseStyle::aucune) return;
    fen::cadrePalette(dc, r, fen::noirPalette, plat::createSolidBrush(fen::blancPalette));
    const std::int32_t milieuY = (r.top + r.bottom) / 2;
    switch (c.image) {
    case ImageCaseStyle::marquePoint: {
        // With the name "A" (no mark, 2, 4 pixels), then without (1, 2, 4 pixels).
        static constexpr std::array<std::int32_t, 6> tailles{0, 2, 4, 1, 2, 4};
        // Cells 36 to 41 give 0 to 5, the range of the sizes above: cell 39 is k = 3, a mark of
        // size 1 without the name.
        const int k = i - 36;
        fen::marquePalette(dc, r.left + 8, milieuY, tailles[static_cast<std::size_t>(k)]);
        if (k < 3) fen::textePalette(dc, r.left + 12, r.top, "A", fen::marinePalette);
        break;
    }
    case ImageCaseStyle::placeNom: fen::placeNomPalette(dc, r, fen::marinePalette, fen::bordeauxPalette); break;
    case ImageCaseStyle::trait: fen::traitPalette(dc, r, i - 43); break;
    case ImageCaseStyle::maillage: peintMaillageStyle(dc, i - 47, r); break;
    case ImageCaseStyle::repere: {
        // An axis, with ticks every 5 pixels for the graduated one.
        const std::int32_t y = milieuY + 4;
        // Only cell 56 is graduated. Its 58 pixels take eleven ticks, from 5 to 55, and the axis
        // is drawn afterwards, over them.
        if (i == 56)
            for (std::int32_t x = r.left + 5; x < r.right - 2; x += 5)
                fen::lignePalette(dc, x, y - 3, x, y + 4, fen::rougePalette);
        fen::lignePalette(dc, r.left + 2, y, r.right - 2, y, fen::marinePalette);
        break;
    }
    case ImageCaseStyle::motif: {
        // The white cell is already drawn: k = 1 keeps it and adds its text, while the other
        // patterns frame the cell again with their own brush.
        const int k = i - 59;
        if (k == 0) {
            fen::cadrePalette(dc, r, fen::noirPalette, plat::createSolidBrush(fen::grisClairPalette));
            fen::texteCentrePalette(dc, r, r.top + 1, "NO", fen::rougePalette);
        } else if (k == 1) {
            fen::texteCentrePalette(dc, r, r.top + 1, "O", fen::rougePalette);
        } else {
            // Here k runs from 2 to 5, so k - 2 stays within the four hatches.
            fen::cadrePalette(dc, r, fen::marinePalette,
                              plat::createHatchBrush(hachuresStyle[static_cast<std::size_t>(k - 2)], fen::marinePalette));
        }
        break;
    }
    case ImageCaseStyle::cacher:
        fen::cacherPalette(dc, r, phraseDeNumero(phraseNonStyle), phraseDeNumero(phraseDessineStyle));
        break;
    case ImageCaseStyle::montrer: fen::montrerPalette(dc, r, phraseDeNumero(phraseDessineStyle)); break;
    default: break;
    }
}

bool rappelsServentKR(plat::Hwnd fenetre) {
    // Without an installed hook the answer is false, as if no reminders served this window.
    const auto servent = crochetsPaletteStyle().rappelsServent;
    return servent && servent(fenetre);
}

// What the shared palette calls to act on a space figure. The functions receive a number and look
// the figure up each time, so no pointer to a figure is kept. Those that read or write its fields
// do not test for null: the number must be that of an existing figure.
const fen::TcrochetsStyle& crochetsStyleKR() {
    static const fen::TcrochetsStyle c{
        .genre = genreAnnexeStyles,
        .commande = commandeStyleCrayon,
        .cases = casesPalette(),
        .titres = titresStyleEspace(),
        .hauteurClient = hauteurClientPaletteStyle,
        .decalageApercu = 0,
        .longueurTitre = longueurTitreStyle,
        .decalageTitre = 1,
        .couleurTitres = fen::bordeauxPalette,
        .petiteLegende = true,
        .dessusDesAutres = true,
        .styleSansClic = styleMontrer,
        .phrase = phraseDeNumero,
        .peintCase = peintCaseKR,
        .figure = [](std::int32_t n) -> const void* { return figureDeNumero(n); },
        .couleurFigure = [](std::int32_t n) { return figureDeNumero(n)->couleurCourante; },
        .fixeCouleurFigure = [](std::int32_t n, std::uint8_t couleur) { figureDeNumero(n)->couleurCourante = couleur; },
        .fixeStyleFigure = [](std::int32_t n, std::uint8_t style) { figureDeNumero(n)->octetPalette = style; },
        .ouverte = [](std::int32_t n, std::uint16_t commande) { figureDeNumero(n)->commandeSelectionEnAttente = commande; },
        .quittee = [](std::int32_t n, std::uint16_t commande) { figureDeNumero(n)->derniereCommande = commande; },
        .fenetreDessin = [](std::int32_t n) { return fenetreDessinFigure(*figureDeNumero(n)); },
        .rattache = rattacheFenetreAFigure,
        .previentHote = [](std::int32_t n) { previentHoteModification(n, false); },
        .activeHote = nullptr,
        .aide = [](plat::Hwnd h, std::uint16_t commande) { AppelAideKR32(h, 1, commande); },
        .codeEligibilite = [](std::uint8_t style) { return codeEligibiliteDuStyle(style); },
        .rappelsServent = rappelsServentKR,
        .fermeRappels =
            [] {
                if (const auto ferme = crochetsPaletteStyle().fermeRappels) ferme();
            },
        .changeCodeRappels =
            [](std::uint16_t code) {
                if (const auto change = crochetsPaletteStyle().changeCodeRappels) change(code);
            },
        .afficheRappels =
            [](std::int32_t n, plat::Hwnd h, std::uint16_t commande, std::int32_t largeur, std::uint16_t code) {
                // This hook belongs to the events table, whereas closing the reminders and
                // changing their code go through crochetsPaletteStyle.
                if (const auto ouvre = crochetsEvenements().afficheRappelsUtiles) ouvre(n, h, commande, largeur, code);
            },
        .table = VRTableDesVariablesPartagees,
    };
    return c;
}

}  // namespace

CrochetsPaletteStyle& crochetsPaletteStyle() {
    // Made at first use, so a module may set its hooks at load in whatever order; the users above
    // test each hook before calling it.
    static CrochetsPaletteStyle c;
    return c;
}

EtatPaletteStyle etatPaletteStyle() { return EtatPaletteStyle(crochetsStyleKR()); }

TFenetreStyleKR* fenetreStyleOuverteKR() { return paletteOuverte; }

void afficheFenetreStyle(std::int32_t numero) {
    // A number without a valid figure opens nothing; the check matters because the hooks
    // dereference the figure.
    if (figureValide(numero)) fen::ouvreStyle(numero, crochetsStyleKR(), paletteOuverte);
}

void remontreFenetreStyle() { fen::remontreStyle(paletteOuverte); }

void fermeFenetreStyle() { fen::fermeStyle(paletteOuverte); }

// Links the palette to the rest of the library: the mother window closes it or shows it again by
// its kind, the events open it, and picking and the mouse ask about its state.
void installeFenetreStyle() {
    enregistreGenreFenetreAnnexe(genreAnnexeStyles, fermeFenetreStyle, remontreFenetreStyle);
    crochetsEvenements().afficheFenetreStyle = afficheFenetreStyle;
    crochetsPointage().styleCourant = [](const TfigureKorimble& f) -> std::uint8_t {
        // The palette's current code counts only for the figure it is open on; another figure, or
        // no palette, uses the style byte stored in the figure. The test compares addresses, so a
        // palette whose number no longer has a figure matches none.
        return paletteOuverte && figureDeNumero(paletteOuverte->numeroFigure()) == &f ? paletteOuverte->codeCourant()
                                                                                      : f.octetPalette;
    };
    crochetsSouris().fenetreStyleOuverte = [](const TfigureKorimble& f) {
        // The same test as for the current style, so the mouse and picking agree on which figure
        // has the palette.
        return paletteOuverte && figureDeNumero(paletteOuverte->numeroFigure()) == &f;
    };
}

}  // namespace kr

// The Styles window.
#include "plane/dialogs/fenetrestyle.h"

#include <algorithm>
#include <span>
#include <string>

#include "fenetres/peinturestyle.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/figures.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/eligibilite.h"
#include "plane/render/selectionobjet.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phrasePoint = 11297,
    phraseLigne = 11298,
    phraseRepereStyle = 11300,
    phraseMotif = 11301,
    phraseSelection = 11302,
};

constexpr std::uint16_t commandeStyleStyle = 88;
// The code that casesStyle gives to cell 61, the "show" button.
constexpr std::uint8_t styleDessine = 41;
// casesPaletteVR takes 30 from this to place the current colour: 454 gives 424, so cell 62 runs
// from y 396 to 421.
constexpr std::int32_t hauteurClientStyle = 454;
constexpr std::size_t longueurTitre = 12;
// The preview stands 2 pixels left of the middle.
constexpr std::int32_t decalageApercuStyle = -2;

constexpr plat::Colorref noirStyle = fen::noirPalette;
constexpr plat::Colorref blancStyle = fen::blancPalette;
constexpr plat::Colorref rougeStyle = fen::rougePalette;
constexpr plat::Colorref marine = fen::marinePalette;
constexpr plat::Colorref grisClair = fen::grisClairPalette;

// Codes of colour cells 0 to 15 in reading order, each value from 0 to 15 used once. Later colour
// cells take their codes from 101 up.
constexpr std::array<std::uint8_t, 16> couleursDeBase{15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9};
// Codes of cells 51 to 59, which do not rise with the cell. The order has to agree with the
// pictures: cell 57 has code 35 and is painted with hachures[3], the vertical hatch.
constexpr std::array<std::uint8_t, 9> codesMotifs{31, 32, 33, 34, 36, 38, 35, 37, 39};
// The hatches of cells 54 to 59, in their order.
constexpr std::array<std::int32_t, 6> hachures{plat::HS_HORIZONTAL, plat::HS_FDIAGONAL, plat::HS_CROSS,
                                               plat::HS_VERTICAL,   plat::HS_BDIAGONAL, plat::HS_DIAGCROSS};
// The first four heights lie 13 or 14 pixels above the cells they introduce in casesStyle, such as
// 114 above the point marks at 128. A group moved there needs its title moved here.
constexpr std::array<fen::TtitreStyle, 7> titres{{{phrasePoint, 114},
                                       {phraseLigne, 169},
                                       {phraseRepereStyle, 205},
                                       {phraseMotif, 246},
                                       {0, 321},
                                       {phraseSelection, 348},
                                       {0, 395}}};

std::int32_t arrondiStyle(double v) { return fen::arrondiPalette(v); }

// Takes a width and a height, where a braced plat::Rect takes right and bottom edges; casesStyle
// uses both forms.
plat::Rect rect(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t h) { return {x, y, x + l, y + h}; }

// The one open palette, null when there is none. The shared open, show and close functions are
// handed this pointer, and styleCourant reads it.
constinit fen::TFenetreStyle* ouverte = nullptr;

}  // namespace

// The array index is the cell number, which peintCaseVR relies on to choose a picture, so cells
// cannot be reordered here alone. From 36 to 61 the code is the cell number less 20, except among
// the fills, whose codes come from codesMotifs.
std::array<TcaseStyle, nombreCasesStyle> casesStyle(std::int32_t largeur, std::int32_t b) {
    std::array<TcaseStyle, nombreCasesStyle> c{};
    // Six cells to a row, each 20 by 18. Cell 8 is in column 2 of row 1, at x 42 and y 20, with
    // code couleursDeBase[8], which is 3; cell 17 gets code 102.
    for (int i = 0; i <= fen::derniereCaseCouleur; ++i)
        c[static_cast<std::size_t>(i)] = {rect((i % 6) * 20 + 2, (i / 6) * 18 + 2, 20, 18),
                                          i < 16 ? couleursDeBase[static_cast<std::size_t>(i)]
                                                 : static_cast<std::uint8_t>(101 + i - 16)};
    // Two rows of three point marks, the second 19 pixels lower. Cell 40 stands at x 32, y 147 and
    // has code 20.
    for (int k = 0; k < 3; ++k) {
        c[static_cast<std::size_t>(36 + k)] = {rect(k * 31 + 1, 128, 30, 18), static_cast<std::uint8_t>(16 + k)};
        c[static_cast<std::size_t>(39 + k)] = {rect(k * 31 + 1, 147, 30, 18), static_cast<std::uint8_t>(19 + k)};
    }
    // As tall as both rows of point marks together: from 128 down to 165, where the second row
    // ends.
    c[42] = {{94, 128, 124, 165}, 22};
    // Lines and frames share four columns. For k = 2, cell 45 and cell 49 both run from x 63 to
    // 93, with codes 25 and 29.
    for (int k = 0; k < 4; ++k) {
        c[static_cast<std::size_t>(43 + k)] = {{k * 31 + 1, 182, k * 31 + 31, 200}, static_cast<std::uint8_t>(23 + k)};
        c[static_cast<std::size_t>(47 + k)] = {{k * 31 + 1, 218, k * 31 + 31, 241}, static_cast<std::uint8_t>(27 + k)};
    }
    // Three rows of three fills. Cell 55 is k = 4, so it stands at x 41, y 278 and takes
    // codesMotifs[4], which is 36.
    for (int k = 0; k < 9; ++k)
        c[static_cast<std::size_t>(51 + k)] = {rect((k % 3) * 40 + 1, (k / 3) * 19 + 259, 39, 18),
                                               codesMotifs[static_cast<std::size_t>(k)]};
    // Centres the two buttons, counted as 60 pixels each with their gap. A width of 200 gives m =
    // 40 and buttons from 40 to 98 and from 100 to 158; below 120 the margin stays at 0 instead of
    // going negative.
    const std::int32_t m = std::max(0, arrondiStyle((largeur - 120) / 2.0));
    for (int k = 0; k < 2; ++k)
        c[static_cast<std::size_t>(60 + k)] = {{m + k * 60, 320, m + k * 60 + 58, 343}, static_cast<std::uint8_t>(40 + k)};
    // Its code 0 is also that of colour cell 1, so the code does not identify this cell;
    // casesPaletteVR leaves it out of the list.
    c[caseCouleurCourante] = {{2, b - 28, largeur - 5, b - 3}, 0};
    return c;
}

namespace {

// The pictures past the colour cells, each in its rectangle or in the preview.
void peintCaseVR(plat::Dc& dc, int i, const plat::Rect& r) {
    const std::int32_t milieuY = (r.top + r.bottom) / 2;
    // The tests go upwards, each branch relying on the ones before it. The cell must be 36 or
    // more, since tailles is indexed from there: cell 40 reads tailles[4], a 2-pixel mark without
    // a name.
    if (i <= 41) {
        // Point marks: with the name "A" (none, 2, 4 pixels), then without (1, 2, 4 pixels).
        static constexpr std::array<std::int32_t, 6> tailles{0, 2, 4, 1, 2, 4};
        const std::int32_t x = r.left + 8;
        fen::marquePalette(dc, x, milieuY, tailles[static_cast<std::size_t>(i - 36)]);
        if (i <= 38) fen::textePalette(dc, x + 4, r.top, "A", noirStyle);
    } else if (i == 42) {
        fen::placeNomPalette(dc, r);
    } else if (i <= 46) {
        fen::traitPalette(dc, r, i - 43);
    } else if (i <= 50) {
        // Two axes, then ticks, the figure 5, a grid.
        const std::int32_t ox = r.left + 6, oy = r.bottom - 6;
        // The grid steps 5 pixels at a time from the crossing of the axes and stops short of the
        // edge. In cell 50's own rectangle the axes cross at (100, 235), giving vertical lines at
        // x 105, 110, 115 and 120 and horizontal ones at y 230, 225 and 220.
        if (i == 50)
            for (std::int32_t k = 5; ox + k < r.right; k += 5) fen::lignePalette(dc, ox + k, r.top, ox + k, r.bottom, rougeStyle);
        if (i == 50)
            for (std::int32_t k = 5; oy - k > r.top; k += 5) fen::lignePalette(dc, r.left, oy - k, r.right, oy - k, rougeStyle);
        if (i == 48 || i == 49) {
            for (std::int32_t k = 5; ox + k < r.right; k += 5) fen::lignePalette(dc, ox + k, oy - 2, ox + k, oy + 3, rougeStyle);
            for (std::int32_t k = 5; oy - k > r.top; k += 5) fen::lignePalette(dc, ox - 2, oy - k, ox + 3, oy - k, rougeStyle);
        }
        if (i == 49) fen::textePalette(dc, ox + 8, r.top, "5", rougeStyle);
        // The axes come last so that they lie over the red ticks and grid.
        fen::lignePalette(dc, r.left, oy, r.right, oy, marine);
        fen::lignePalette(dc, ox, r.top, ox, r.bottom, marine);
    } else if (i <= 59) {
        if (i == 51) {
            fen::cadrePalette(dc, r, noirStyle, plat::createSolidBrush(grisClair));
            fen::texteCentrePalette(dc, r, r.top + 1, "T", noirStyle);
        } else if (i == 52) {
            fen::cadrePalette(dc, r, noirStyle, plat::createSolidBrush(blancStyle));
            fen::texteCentrePalette(dc, r, r.top + 1, "F", noirStyle);
        } else if (i == 53) {
            fen::cadrePalette(dc, r, marine, plat::createSolidBrush(marine));
            fen::texteCentrePalette(dc, r, r.top + 1, "P", blancStyle);
        } else {
            fen::cadrePalette(dc, r, marine, plat::createHatchBrush(hachures[static_cast<std::size_t>(i - 54)], marine));
        }
    } else if (i == 60) {
        fen::cacherPalette(dc, r, "  non  ", "dessin\xE9");
    } else if (i == 61) {
        fen::montrerPalette(dc, r, "dessin\xE9");
    }
}

// The style cells, 0 to 61; the current colour's cell 62 is the palette's own zone.
std::span<const TcaseStyle> casesPaletteVR() {
    // Built at the first call and kept in static storage, which is what keeps the returned span
    // valid.
    static const auto cases = casesStyle(fen::largeurPaletteStyle, hauteurClientStyle - 30);
    return std::span<const TcaseStyle>(cases).first(caseCouleurCourante);
}

TfigureVarenda* figureStyle(std::int32_t numero) { return figureValide(numero) ? figureNumero(numero) : nullptr; }

// The recalls must be marked as serving a dialog and also belong to this very window; those opened
// for another owner do not count.
bool rappelsServentVR(plat::Hwnd fenetre) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    const TFenRaPour* r = rappelsUtilesOuverts();
    return t && t->rappelsPourDialogue && r && r->proprietaire() == fenetre;
}

// Several hooks use the result of figureNumero without a test, so they must be given the number of
// an existing figure. The figure hook is the one that accepts a doubtful number and answers null.
const fen::TcrochetsStyle& crochetsStyleVR() {
    static const fen::TcrochetsStyle c{
        .genre = typeAnnexeStyles,
        .commande = commandeStyleStyle,
        .cases = casesPaletteVR(),
        .titres = titres,
        .hauteurClient = hauteurClientStyle,
        .decalageApercu = decalageApercuStyle,
        .longueurTitre = longueurTitre,
        .decalageTitre = 0,
        .couleurTitres = marine,
        .petiteLegende = false,
        .dessusDesAutres = false,
        .styleSansClic = styleDessine,
        .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
        .peintCase = peintCaseVR,
        .figure = [](std::int32_t n) -> const void* { return figureStyle(n); },
        .couleurFigure = [](std::int32_t n) { return figureNumero(n)->couleurNouveauxObjets; },
        .fixeCouleurFigure = [](std::int32_t n, std::uint8_t c) { figureNumero(n)->couleurNouveauxObjets = c; },
        .fixeStyleFigure = [](std::int32_t n, std::uint8_t s) { figureNumero(n)->derniereCommandeStyle = s; },
        .ouverte = [](std::int32_t n, std::uint16_t c) { figureNumero(n)->commandeSelectionEnAttente = c; },
        .quittee =
            [](std::int32_t n, std::uint16_t c) {
                // Leaving writes the command into both fields, so the dialog command and the
                // current command agree afterwards.
                TfigureVarenda& f = *figureNumero(n);
                f.commandeDialogue = f.commandeCourante = c;
            },
        .fenetreDessin = [](std::int32_t n) { return fenetreDessinFigure(*figureNumero(n)); },
        .rattache = rattacheFenetreAFigure,
        .previentHote = [](std::int32_t n) { previentHoteModification(n, false); },
        .activeHote = activeFenetreHote,
        .aide = [](plat::Hwnd h, std::uint16_t c) { AppelAideVR32(h, 1, c); },
        .codeEligibilite = [](std::uint8_t s) { return codeEligibiliteDuStyle(s); },
        .rappelsServent = rappelsServentVR,
        .fermeRappels = fermeRappelsUtiles,
        .changeCodeRappels = changeCodeRappelsUtiles,
        .afficheRappels = afficheRappelsUtiles,
        .table = tablePartagee,
    };
    return c;
}

}  // namespace

TFenetreStyle* fenetreStyleOuverte() { return ouverte; }

void afficheFenetreStyle(std::int32_t numero) { fen::ouvreStyle(numero, crochetsStyleVR(), ouverte); }

void remontreFenetreStyle() { fen::remontreStyle(ouverte); }

void fermeFenetreStyle() { fen::fermeStyle(ouverte); }

// Since 0 is also a colour's code, use fenetreStyleOuverte to learn whether a palette is open.
std::uint8_t styleCourant() { return ouverte ? ouverte->codeCourant() : 0; }

// No closing question is passed, so the default null applies to this kind. The mouse hooks get
// their own way to the current style and to showing the palette again.
void installeFenetreStyle() {
    enregistreGenreFenetreAnnexe(typeAnnexeStyles, fermeFenetreStyle, remontreFenetreStyle);
    crochetsEvenements.afficheFenetreStyle = afficheFenetreStyle;
    crochetsSouris.styleCourant = styleCourant;
    crochetsSouris.remontreFenetreStyle = remontreFenetreStyle;
}

}  // namespace vr

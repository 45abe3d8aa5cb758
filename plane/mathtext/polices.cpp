// Math-text fonts, cells and styled text.
#include "plane/mathtext/polices.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "base/erreurs.h"
#include "base/gardes.h"
#include "platform/system.h"

namespace vr {

namespace {

// The description that selectionnePolice makes its fonts from, shared with the cells and colour
// below by the drawing functions. Drawing changes it on the way, so functions that switch styles
// read the size and style first and set them again afterwards.
plat::LogFont police;
// Width in pixels of one character cell. Positions are computed from it and not from the font's
// own metrics, so it must change together with police, as SetFontTaille does.
std::uint8_t largCellule = 8;
std::uint8_t hautCellule = 15;
std::int32_t couleurTexte = 1;
plat::LogBrush brosseFond{plat::BS_HOLLOW, 0, 0};
bool permissionSaveDC = true;

// The (size, style) whose description `police` and the cells hold now, while nothing else has
// written them since: setting it again is all assignments, so it would change nothing. Labels
// set and restore the same pair once each, at every redraw.
struct PaireDejaPosee {
    // -1 means that no pair is known; the pairs recorded have a size from 0 to 5.
    std::int32_t taille = -1, style = -1;
};
PaireDejaPosee dejaPosee;

// Must be called by any function that writes police or the cells directly; otherwise
// SetFontTailleEtType would return early on a description that has changed.
void oubliePaireDejaPosee() { dejaPosee = {}; }

constexpr const char* courierNew = "Courier New";

// The two low bits hold the pitch and the others the family, which is kept.
void metPas(std::uint8_t pas) { police.pitchAndFamily = std::uint8_t((police.pitchAndFamily & ~3) | pas); }

void verifieCouleur(std::int32_t couleur) {
    if (couleur < 0) throw base::ErreurIntervalle("couleur");
}

std::int32_t produitCellules(std::int64_t a, std::int64_t b) {
    // Multiplied in 64 bits so that an overflow of the 32-bit result is seen and raised instead of
    // wrapping.
    const std::int64_t p = a * b;
    if (p > std::numeric_limits<std::int32_t>::max() || p < std::numeric_limits<std::int32_t>::min())
        throw base::ErreurDebordement("cellules");
    return std::int32_t(p);
}

// Draws the characters of a segment from (x, y), one per cell; "~" marks a Symbol character,
// after which the size and style selected before it come back. Returns the cells drawn.
std::int32_t dessineCellules(plat::Dc& dc, std::string_view segment, double x, double y) {
    // i counts cells and k characters: "a~bc" has four characters but fills three cells.
    std::int32_t i = 0;
    for (std::size_t k = 0; k < segment.size(); ++k, ++i) {
        const double px = x + double(i) * largCellule;
        if (segment[k] == '~') {
            // A "~" that ends the text has nothing to mark: it is drawn itself.
            const char c = k + 1 < segment.size() ? segment[++k] : '~';
            // Read before the Symbol font is selected, since that selection overwrites police and
            // typePoliceCourant has no value for Symbol.
            const std::int32_t taille = taillePoliceCourante(), style = typePoliceCourant();
            selectionnePolice(dc, taille, 8);
            // Symbol characters are drawn two pixels higher than the others; verifieEtendue tests
            // y - 2 for this reason.
            dc.textOut(arrondiPixel(px), arrondiPixel(y - 2), std::string_view(&c, 1));
            selectionnePolice(dc, taille, style);
        } else {
            dc.textOut(arrondiPixel(px), arrondiPixel(y), segment.substr(k, 1));
        }
    }
    return i;
}

// One polyline in a solid pen of width 1, the background transparent meanwhile.
void polyligne(plat::Dc& dc, std::int32_t couleur, std::initializer_list<std::pair<double, double>> points) {
    verifieCouleur(couleur);
    std::vector<plat::Point> p;
    // All points are converted before the context is touched, so one out of range raises its error
    // with nothing drawn.
    for (const auto& [x, y] : points) p.push_back({arrondiPixel(x), arrondiPixel(y)});
    base::ModeFond fond(dc, plat::TRANSPARENT);
    base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, 1, plat::Colorref(couleur)), plat::BLACK_PEN);
    dc.polyline(p);
}

struct Delimiteur {
    // u is a sixteenth of the delimiter's height, and X and Y its top left corner, all in pixels.
    double u, X, Y;
};

Delimiteur delimiteur(double colonne, double ligne, double lignes) {
    // Two lines in cells 15 high give u = 30 / 16 = 1.875, so 16 * u is the full height of 30. The
    // width of the shape is u too, and grows with the height.
    return {hautCellule * lignes / 16.0, largCellule * colonne, hautCellule * ligne};
}

}  // namespace

const plat::LogFont& policeCourante() { return police; }
std::uint8_t larg() { return largCellule; }
std::uint8_t haut() { return hautCellule; }
std::int32_t CouleurTexte() { return couleurTexte; }
bool saveDCautorise() { return permissionSaveDC; }

bool setSaveDCautorise(bool autorise) {
    permissionSaveDC = autorise;
    return permissionSaveDC;
}

void initialisePolices() {
    plat::randomize();
    brosseFond = {plat::BS_HOLLOW, 0, 0};
    remetPoliceParDefaut();
    // Needed after remetPoliceParDefaut, which keeps the height and width it finds.
    SetFontTaille(0);
    couleurTexte = 1;
}

void remetPoliceParDefaut() {
    oubliePaireDejaPosee();
    plat::LogFont p;
    // The size survives the reset; weight, slant, underline and strike-out go back to plain.
    p.height = police.height;
    p.width = police.width;
    p.escapement = 0;
    p.orientation = 0;
    p.weight = plat::FW_NORMAL;
    p.charSet = plat::ANSI_CHARSET;
    p.outPrecision = 4;  // TrueType
    p.clipPrecision = 0;
    p.quality = 2;  // proof
    p.pitchAndFamily = plat::FIXED_PITCH;
    p.faceName = courierNew;
    police = p;
}

void remetPolice(const plat::LogFont& p) {
    oubliePaireDejaPosee();
    // Replaces the font description alone: the cells keep the size they had.
    police = p;
}

// Sets face, font size and cells together, leaving weight and slant alone. A size outside 0 to 5
// restores the face name and changes nothing else.
void SetFontTaille(std::int32_t taille) {
    oubliePaireDejaPosee();
    struct Taille {
        std::int32_t hauteur, largeur;
        std::uint8_t larg, haut;
    };
    // Each row gives the font's height and width, then the cell's width and height. A font width
    // of 0 lets the system choose one that suits the height.
    static constexpr Taille tailles[] = {{16, 0, 8, 15}, {14, 7, 7, 10}, {20, 8, 8, 18},
                                         {20, 14, 14, 18}, {55, 16, 26, 45}, {18, 0, 10, 15}};
    if (taille < 0 || taille > 5) {
        police.faceName = courierNew;
        return;
    }
    const Taille& t = tailles[taille];
    police.faceName = taille == 4 ? "Arial" : courierNew;
    police.height = t.hauteur;
    police.width = t.largeur;
    if (taille == 4) metPas(plat::VARIABLE_PITCH);
    largCellule = t.larg;
    hautCellule = t.haut;
}

void SetFontTailleEtType(std::int32_t taille, std::int32_t style) {
    if (taille == dejaPosee.taille && style == dejaPosee.style) return;
    // The other styles start from a plain font, so nothing of the previous style remains. Symbol
    // keeps the current weight and slant, so a sign in bold text is bold.
    if (style != 8) remetPoliceParDefaut();
    SetFontTaille(taille);
    // The styles are a numbered list and not bit flags: 3 is bold italic, but 5 is italic
    // underlined and 6 bold underlined.
    switch (style) {
    case 1: police.italic = 1; break;
    case 2: police.weight = plat::FW_BOLD; break;
    case 3:
        police.weight = plat::FW_BOLD;
        police.italic = 1;
        break;
    case 4: police.underline = 1; break;
    case 5:
        police.italic = 1;
        police.underline = 1;
        break;
    case 6:
        police.weight = plat::FW_BOLD;
        police.underline = 1;
        break;
    case 7: police.strikeOut = 1; break;
    case 8: {
        // The Symbol face has sizes of its own; its characters still take one cell.
        police.faceName = "Symbol";
        metPas(plat::VARIABLE_PITCH);
        switch (taille) {
        case 0:
        case 5:
            police.height = 17;
            police.width = 0;
            break;
        case 1:
            police.height = 15;
            police.width = 9;
            break;
        case 2:
            police.height = 20;
            police.width = 12;
            break;
        case 3:
            police.height = 20;
            police.width = 16;
            break;
        default: break;
        }
        break;
    }
    default: break;
    }
    // Recorded last, because SetFontTaille and remetPoliceParDefaut forget the pair on the way.
    // Sizes out of range are not recorded, as they leave part of the earlier description in place.
    if (taille >= 0 && taille <= 5) dejaPosee = {taille, style};
}

// Finds the size back from the font height, as no size number is stored. Symbol heights are
// ambiguous, 17 serving sizes 0 and 5, so the size should be read before Symbol is selected.
std::int32_t taillePoliceCourante() {
    switch (police.height) {
    case 14:
    case 15: return 1;
    case 16:
    case 17: return 0;
    case 18: return 5;
    // Two sizes share this height; the width tells them apart, 8 for size 2 and 14 for size 3.
    case 20: return police.width == 8 ? 2 : 3;
    case 55: return 4;
    default: return 0;
    }
}

std::int32_t typePoliceCourant() {
    const bool gras = police.weight >= plat::FW_BOLD, italique = police.italic != 0,
               souligne = police.underline != 0;
    // Pairs are tested before single attributes, or bold italic would be reported as italic.
    if (italique && gras) return 3;
    if (italique && souligne) return 5;
    if (gras && souligne) return 6;
    if (italique) return 1;
    if (gras) return 2;
    if (souligne) return 4;
    if (police.strikeOut) return 7;
    return 0;
}

void SetTexteCoul(plat::Dc& dc, std::int32_t couleur) {
    couleurTexte = couleur;
    verifieCouleur(couleur);
    dc.setTextColor(plat::Colorref(couleur));
}

void selectionnePolice(plat::Dc& dc, std::int32_t taille, std::int32_t style) {
    SetFontTailleEtType(taille, style);
    // The font that was selected before is deleted at once, so repeated changes leave one font in
    // the context. Callers put a stock font back at the end so that the last one can be released.
    plat::deleteObject(dc.selectObject(plat::createFontIndirect(police)));
}

// The style is read from police before the new size overwrites it. A current Symbol font is not
// reported as style 8, so it would not be kept.
void changeTaillePolice(plat::Dc& dc, std::int32_t taille) { selectionnePolice(dc, taille, typePoliceCourant()); }

void changeTypePolice(plat::Dc& dc, std::int32_t style) { selectionnePolice(dc, taillePoliceCourante(), style); }

std::int32_t arrondiPixel(double v) {
    const auto r = plat::roundCoordinate(v);
    // A value that has no pixel coordinate raises an error, which lets callers use this function
    // purely as a test.
    if (!r) throw base::ErreurIntervalle("coordonn\xE9" "e");
    return *r;
}

// Colours are in the system's order, blue in the high byte and red in the low one, so 'r' is
// 0x0000FF. A capital gives the darker shade of its letter.
std::int32_t couleurDeCode(char code) {
    switch (code) {
    case 'n': return 0x000001;
    case 'r': return 0x0000FF;
    case 'v': return 0x00FF00;
    case 'k': return 0xFF0000;
    case 'y': return 0x00FFFF;
    case 'p': return 0xFF00FF;
    case 'c': return 0xFFFF00;
    case 'b': return 0xFFFFFF;
    case 'q': return 0xC0C0C0;
    case 'Q': return 0x808080;
    case 'R': return 0x000080;
    case 'V': return 0x008000;
    case 'Y': return 0x008080;
    case 'K': return 0x800000;
    case 'P': return 0x800080;
    case 'C': return 0x808000;
    // No colour is negative, so callers can tell an unknown code by its sign.
    default: return -1;
    }
}

namespace {

// Range errors are found before anything is drawn: the farthest cell and both heights.
void verifieEtendue(std::string_view texte, double x, double y, double lignes) {
    // Taken at least as large as the starting cell of 8 by 15, so a smaller current cell does not
    // narrow the range tested.
    const double largeur = std::max<double>(largCellule, 8), hauteur = std::max<double>(hautCellule, 15);
    arrondiPixel(x);
    // The count of characters is an upper bound for the cells, since "~" and "$" codes take
    // characters without adding cells.
    arrondiPixel(x + largeur * double(texte.size()));
    arrondiPixel(y - 2);
    arrondiPixel(y + hauteur * lignes);
}

}  // namespace

// Draws one line in the current size and style. "$" has no special meaning here and is drawn like
// any other character.
void EmessG(plat::Dc& dc, std::string_view texte, double x, double y) {
    if (texte.empty()) return;
    verifieEtendue(texte, x, y, 1);
    // Selected again because the context may hold another font than the one police describes.
    selectionnePolice(dc, taillePoliceCourante(), typePoliceCourant());
    base::StockALaFin polices(dc, plat::SYSTEM_FONT);
    dessineCellules(dc, texte, x, y);
}

void ecritTexteStylePixels(plat::Dc& dc, std::string_view texte, std::int32_t& couleur, double x, double y,
                           std::int32_t& style) {
    verifieEtendue(texte, x, y, double(mesureTexteStyle(texte).lignes));
    // Kept so that the codes met in the text do not outlast the call; the pair is set again at the
    // end.
    const std::int32_t taille0 = taillePoliceCourante(), type0 = typePoliceCourant();
    selectionnePolice(dc, taille0, style);
    base::StockALaFin polices(dc, plat::SYSTEM_FONT);
    SetTexteCoul(dc, couleur);
    const double debutLigne = x;
    std::string_view reste = texte;
    for (;;) {
        const std::size_t dollar = reste.find('$');
        // Without a "$" the length is npos and the segment is all that remains.
        const std::string_view segment = reste.substr(0, dollar);
        const std::int32_t n = dessineCellules(dc, segment, x, y);
        if (dollar == std::string_view::npos) break;
        const bool avecCode = dollar + 1 < reste.size();
        const char code = avecCode ? reste[dollar + 1] : '\0';
        // The minimum covers a "$" that ends the text, where two characters cannot be removed.
        reste.remove_prefix(std::min(reste.size(), dollar + 2));
        // Advances by the cell width the segment was drawn with, before a code can change it:
        // three cells of 8 add 24, even if "$<" follows and narrows the next ones.
        x = double(arrondiPixel(x)) + double(produitCellules(n, largCellule));
        if (!avecCode) break;  // a "$" that ends the text does nothing
        switch (code) {
        case '$':
            // The line height is that of the current size, so a line written after "$<" moves down
            // by 10 and not by 15.
            y += hautCellule;
            x = debutLigne;
            break;
        case '<': changeTaillePolice(dc, 1); break;
        // Back to size 0 and plain, whereas "$m" drops the style and keeps the size.
        case 'N': selectionnePolice(dc, 0, 0); break;
        case 'm': changeTypePolice(dc, 0); break;
        case 'i': changeTypePolice(dc, 1); break;
        case 'g': changeTypePolice(dc, 2); break;
        case 'J': changeTypePolice(dc, 3); break;
        case 'S': changeTypePolice(dc, 4); break;
        case 'I': changeTypePolice(dc, 5); break;
        case 'G': changeTypePolice(dc, 6); break;
        case 'B': changeTypePolice(dc, 7); break;
        default:
            // Reached after the style letters, so those cannot name colours. An unknown code is
            // skipped with its "$" and draws nothing.
            if (const std::int32_t c = couleurDeCode(code); c >= 0) SetTexteCoul(dc, c);
            break;
        }
    }
    // The style and colour reached at the end go back to the caller, who can pass them on to
    // continue the same text.
    style = typePoliceCourant();
    couleur = couleurTexte;
    SetFontTailleEtType(taille0, type0);
}

// Converts with the cells in force at the call; size codes inside the text do not move its
// starting point.
void ecritTexteStyleCellules(plat::Dc& dc, std::string_view texte, std::int32_t& couleur, double colonne,
                             double ligne, std::int32_t& style) {
    ecritTexteStylePixels(dc, texte, couleur, colonne * largCellule, ligne * hautCellule, style);
}

// Counts without drawing: "ab$$cde" has 2 lines and a width of 3, that of the longest line. An
// empty text has no line at all.
MesureTexteStyle mesureTexteStyle(std::string_view t) {
    MesureTexteStyle m;
    if (t.empty()) return m;
    m.lignes = 1;
    std::int32_t compte = 0;
    for (std::size_t i = 0; i < t.size();) {
        if (t[i] != '$') {
            ++compte;
            ++i;
            continue;
        }
        if (i + 1 >= t.size()) break;  // a final "$" counts nothing
        const char code = t[i + 1];
        if (code == '$') {
            m.largeur = std::max(m.largeur, compte);
            compte = 0;
            ++m.lignes;
        } else if (code == 'S' || code == 'I' || code == 'G') {
            m.souligne = true;
        }
        // Passes the "$" and its code together, so neither counts in the width.
        i += 2;
    }
    // The last line has no "$$" after it and is compared here.
    m.largeur = std::max(m.largeur, compte);
    return m;
}

// Fills the rectangle with couleurFond, then writes the text centred on it.
void EmessStylePave(plat::Dc& dc, std::string_view texte, std::int32_t couleurTexteVoulue, double gauche,
                    double sommet, double droite, double bas, std::int32_t couleurFond, std::int32_t style) {
    // Every range error is raised before anything is drawn.
    verifieCouleur(couleurFond);
    verifieCouleur(couleurTexteVoulue);
    const std::int32_t g = arrondiPixel(gauche), s = arrondiPixel(sommet), d = arrondiPixel(droite),
                       b = arrondiPixel(bas);
    const MesureTexteStyle m = mesureTexteStyle(texte);
    // Half of the room left: 100 pixels with five cells of 8 leave 60, so the text starts 30 to
    // the right of the edge. A text wider than the rectangle gives a negative offset and sticks
    // out on both sides.
    std::int32_t x = g + arrondiPixel((droite - gauche) - double(largCellule) * m.largeur) / 2;
    std::int32_t y = s + arrondiPixel((bas - sommet) - double(hautCellule) * m.lignes) / 2;
    // Underlined text is moved up one pixel, unless it is already at the very top.
    if (m.souligne && y >= 2) y -= 1;
    arrondiPixel(double(x) + double(largCellule) * (double(texte.size()) + 1));
    arrondiPixel(double(y) + double(hautCellule) * (m.lignes + 1));

    base::ModeFond fond(dc, plat::OPAQUE);
    base::CouleurFond couleurFondAvant(dc, plat::Colorref(couleurFond));
    brosseFond = {plat::BS_SOLID, plat::Colorref(couleurFond), 0};
    base::ObjetSelectionne brosse(dc, plat::createBrushIndirect(brosseFond));
    // A stock pen, which deleting leaves alone; the black one is put back at the end.
    base::ObjetSelectionne plume(dc, plat::getStockObject(plat::NULL_PEN), plat::BLACK_PEN);
    dc.rectangle(g, s, d, b);

    dc.setBkMode(plat::TRANSPARENT);
    // Copies, since ecritTexteStylePixels writes the final colour and style back into them.
    std::int32_t couleur = couleurTexteVoulue, styleTexte = style;
    ecritTexteStylePixels(dc, texte, couleur, x, y, styleTexte);
}

void DessineRectangle(plat::Dc& dc, std::uint8_t epaisseur, std::int32_t couleur, double gauche, double sommet,
                      double droite, double bas) {
    verifieCouleur(couleur);
    // Converted before the pen is made, so a value out of range stops the call with the context
    // unchanged.
    const std::int32_t g = arrondiPixel(gauche), s = arrondiPixel(sommet), d = arrondiPixel(droite),
                       b = arrondiPixel(bas);
    base::ModeFond fond(dc, plat::TRANSPARENT);
    base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, epaisseur, plat::Colorref(couleur)),
                                 plat::BLACK_PEN);
    // The hollow brush leaves the inside as it was, so just the outline is drawn. It remains
    // selected after the call.
    dc.selectObject(plat::getStockObject(plat::HOLLOW_BRUSH));
    dc.rectangle(g, s, d, b);
}

void DessineSegment(plat::Dc& dc, std::uint8_t epaisseur, std::int32_t couleur, double x1, double y1, double x2,
                    double y2) {
    verifieCouleur(couleur);
    const std::int32_t a = arrondiPixel(x1), b = arrondiPixel(y1), c = arrondiPixel(x2), d = arrondiPixel(y2);
    base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, epaisseur, plat::Colorref(couleur)),
                                 plat::BLACK_PEN);
    dc.moveToEx(a, b);
    // The system does not draw the end point of a line itself.
    dc.lineTo(c, d);
}

// An opening brace made of straight strokes, symmetrical about its middle: the point is at 8 * u
// on the left edge, and the two ends lie at 0 and 16 * u, one u to the right.
void dessineAccolade(plat::Dc& dc, std::int32_t couleur, double colonne, double ligne, double lignes) {
    const auto [u, X, Y] = delimiteur(colonne, ligne, lignes);
    polyligne(dc, couleur,
              {{X + u, Y}, {X, Y + 2 * u}, {X, Y + 4 * u}, {X + u, Y + 6 * u}, {X + u, Y + 7 * u}, {X, Y + 8 * u},
               {X + u, Y + 9 * u}, {X + u, Y + 10 * u}, {X, Y + 12 * u}, {X, Y + 14 * u}, {X + u, Y + 16 * u}});
}

// Drawn as a single line from the top arm down the left side to the bottom arm, each arm u long.
void dessineCrochetOuvrant(plat::Dc& dc, std::int32_t couleur, double colonne, double ligne, double lignes) {
    const auto [u, X, Y] = delimiteur(colonne, ligne, lignes);
    polyligne(dc, couleur, {{X + u, Y}, {X, Y}, {X, Y + 16 * u}, {X + u, Y + 16 * u}});
}

// The mirror image of the opening one, within the same width: its upright stands at X + u and its
// arms reach back to X.
void dessineCrochetFermant(plat::Dc& dc, std::int32_t couleur, double colonne, double ligne, double lignes) {
    const auto [u, X, Y] = delimiteur(colonne, ligne, lignes);
    polyligne(dc, couleur, {{X, Y}, {X + u, Y}, {X + u, Y + 16 * u}, {X, Y + 16 * u}});
}

}  // namespace vr

VK_EXPORT std::uint8_t larg() { return vr::larg(); }
VK_EXPORT std::uint8_t haut() { return vr::haut(); }
VK_EXPORT std::int32_t CouleurTexte() { return vr::CouleurTexte(); }

VK_EXPORT void SetTexteCoul(plat::Dc* dc, std::int32_t couleur) {
    base::gardeEntree([&] {
        // A null context makes the call do nothing; the stored text colour does not change either.
        if (dc) vr::SetTexteCoul(*dc, couleur);
    });
}

VK_EXPORT void SetFontTaille(std::int32_t taille) {
    base::gardeEntree([&] { vr::SetFontTaille(taille); });
}

VK_EXPORT void SetFontTailleEtType(std::int32_t taille, std::int32_t style) {
    base::gardeEntree([&] { vr::SetFontTailleEtType(taille, style); });
}

VK_EXPORT void EmessG(plat::Dc* dc, const base::ChaineCourte* texte, double x, double y) {
    base::gardeEntree([&] {
        // Either pointer being null draws nothing. The vr function works on a view of the caller's
        // string, so that string must last for the call.
        if (dc && texte) vr::EmessG(*dc, texte->vue(), x, y);
    });
}

VK_EXPORT void EmessStylePave(plat::Dc* dc, const base::ChaineCourte* texte, std::int32_t couleurTexte,
                              double gauche, double sommet, double droite, double bas, std::int32_t couleurFond,
                              std::int32_t style) {
    base::gardeEntree([&] {
        if (dc && texte)
            vr::EmessStylePave(*dc, texte->vue(), couleurTexte, gauche, sommet, droite, bas, couleurFond, style);
    });
}

VK_EXPORT void DessineRectangle(plat::Dc* dc, std::uint8_t epaisseur, std::int32_t couleur, double gauche,
                                double sommet, double droite, double bas) {
    base::gardeEntree([&] {
        if (dc) vr::DessineRectangle(*dc, epaisseur, couleur, gauche, sommet, droite, bas);
    });
}

VK_EXPORT void DessineSegment(plat::Dc* dc, std::uint8_t epaisseur, std::int32_t couleur, double x1, double y1,
                              double x2, double y2) {
    base::gardeEntree([&] {
        if (dc) vr::DessineSegment(*dc, epaisseur, couleur, x1, y1, x2, y2);
    });
}

VK_EXPORT bool setSaveDCautorise(bool autorise) { return vr::setSaveDCautorise(autorise); }

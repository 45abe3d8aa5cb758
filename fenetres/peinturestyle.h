/*
 * Paints the small pictures of a style palette's cells on a device context the caller supplies.
 * Frames, single lines, coloured text and square marks are the base; the name, line-kind, hide,
 * show and current-colour pictures are composed from them and from direct drawing calls. Positions
 * derive from the cell's rectangle. Text is measured and drawn with the font selected at the time,
 * so a caller selects its font first; only the small caption selects its own.
 */
#pragma once
// The strokes both Styles palettes paint their cells with: each pen or brush is made for one
// stroke and dropped after it.
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/gardes.h"
#include "platform/dc.h"

namespace fen {

constexpr plat::Colorref noirPalette = plat::rgb(0, 0, 0);
constexpr plat::Colorref blancPalette = plat::rgb(255, 255, 255);
constexpr plat::Colorref rougePalette = plat::rgb(255, 0, 0);
constexpr plat::Colorref marinePalette = plat::rgb(0, 0, 128);
constexpr plat::Colorref grisPalette = plat::rgb(128, 128, 128);
constexpr plat::Colorref grisClairPalette = plat::rgb(192, 192, 192);
constexpr plat::Colorref bordeauxPalette = plat::rgb(128, 0, 0);

// Under the default rounding mode halves go to the even neighbour: 7.5 gives 8, 10.5 gives 10.
inline std::int32_t arrondiPalette(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

inline plat::LogFont policePalette() {
    plat::LogFont p;
    p.height = 16;
    p.width = 8;
    p.weight = 500;
    p.pitchAndFamily = plat::FIXED_PITCH;
    p.faceName = "Courier New";
    return p;
}

// The same face for small texts: "couleur courante" is 16 characters, 128 pixels in the
// large one, wider than its zone.
inline plat::LogFont petitePolicePalette() {
    // At 6 pixels a character the 16-character caption takes 96 pixels.
    plat::LogFont p = policePalette();
    p.height = 14;
    p.width = 6;
    return p;
}

// The brush goes to the same guard as the pen created here, so it is handed over for this one call
// and not kept by the caller.
inline void cadrePalette(plat::Dc& dc, const plat::Rect& r, plat::Colorref trait, plat::HBrush brosse,
                         std::int32_t epaisseur = 1, std::int32_t style = plat::PS_SOLID) {
    base::ObjetSelectionne b(dc, brosse);
    base::ObjetSelectionne p(dc, plat::createPen(style, epaisseur, trait));
    dc.rectangle(r.left, r.top, r.right, r.bottom);
}

inline void lignePalette(plat::Dc& dc, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                         plat::Colorref c, std::int32_t epaisseur = 1, std::int32_t style = plat::PS_SOLID) {
    base::ObjetSelectionne p(dc, plat::createPen(style, epaisseur, c));
    dc.moveToEx(x1, y1);
    dc.lineTo(x2, y2);
}

inline void textePalette(plat::Dc& dc, std::int32_t x, std::int32_t y, std::string_view t, plat::Colorref c) {
    // The colour stays set on the device context after the call.
    dc.setTextColor(c);
    dc.textOut(x, y, t);
}

inline void texteCentrePalette(plat::Dc& dc, const plat::Rect& r, std::int32_t y, std::string_view t,
                               plat::Colorref c) {
    // Only x is centred; y is the text's own. In a cell from 0 to 60 a text 45 wide starts at 7.5,
    // rounded to 8. A text wider than the cell starts left of it and overhangs both sides.
    const plat::Size s = dc.textExtent(t);
    textePalette(dc, arrondiPalette((r.left + r.right - s.cx) / 2.0), y, t, c);
}

inline void marquePalette(plat::Dc& dc, std::int32_t x, std::int32_t y, std::int32_t taille) {
    if (taille <= 0) return;
    const plat::HBrush b = plat::createSolidBrush(noirPalette);
    // The far edge is counted from the near one, so odd sizes keep their width: size 5 covers x -
    // 2 up to, not including, x + 3.
    const std::int32_t d = taille / 2;
    dc.fillRect({x - d, y - d, x - d + taille, y - d + taille}, b);
    plat::deleteObject(b);
}

// The name turning about its point, with the arrow of its next place.
inline void placeNomPalette(plat::Dc& dc, const plat::Rect& r, plat::Colorref nom = noirPalette,
                            plat::Colorref fleche = rougePalette) {
    const std::int32_t cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2;
    marquePalette(dc, cx, cy, 2);
    textePalette(dc, cx + 2, r.top, "A", nom);
    base::ObjetSelectionne p(dc, plat::createPen(plat::PS_SOLID, 1, fleche));
    // The arc's box reaches 11 pixels around the centre, with its ends at the right and left
    // extremes. The two short strokes both start from the left end, which makes it the arrow's
    // tip, pointing down.
    dc.arc(cx - 11, cy - 11, cx + 11, cy + 11, cx + 11, cy, cx - 11, cy);
    dc.moveToEx(cx - 11, cy);
    dc.lineTo(cx - 14, cy - 3);
    dc.moveToEx(cx - 11, cy);
    dc.lineTo(cx - 8, cy - 3);
}

// The line kinds across a cell: solid 2 and 4 wide, two then four dotted lines.
inline void traitPalette(plat::Dc& dc, const plat::Rect& r, int genre) {
    // With the middle at 10, kind 2 draws lines at 9 and 11, and the default kind at 8, 9, 10 and
    // 11; a number outside 0 to 2 takes the default.
    const std::int32_t milieuY = (r.top + r.bottom) / 2;
    const std::int32_t g = r.left + 3, d = r.right - 3;
    switch (genre) {
    case 0: lignePalette(dc, g, milieuY, d, milieuY, noirPalette, 2); break;
    case 1: lignePalette(dc, g, milieuY, d, milieuY, noirPalette, 4); break;
    case 2:
        // A dotted pen keeps its dots only at width 1, so thickness comes from several lines.
        for (std::int32_t y : {milieuY - 1, milieuY + 1}) lignePalette(dc, g, y, d, y, noirPalette, 1, plat::PS_DOT);
        break;
    default:
        for (std::int32_t y = milieuY - 2; y <= milieuY + 1; ++y) lignePalette(dc, g, y, d, y, noirPalette, 1, plat::PS_DOT);
        break;
    }
}

// Hide: "  non  " over "dessiné" in red; show: "dessiné" in navy.
inline void cacherPalette(plat::Dc& dc, const plat::Rect& r, std::string_view non, std::string_view dessine) {
    // The first line starts above the cell's top edge, leaving room for the second, 12 pixels
    // lower.
    texteCentrePalette(dc, r, r.top - 4, non, rougePalette);
    texteCentrePalette(dc, r, r.top + 8, dessine, rougePalette);
}
inline void montrerPalette(plat::Dc& dc, const plat::Rect& r, std::string_view dessine) {
    texteCentrePalette(dc, r, r.top + 2, dessine, marinePalette);
}

// The current colour in a rounded frame, its caption readable on it; in the small font the
// caption keeps off the frame's ends.
inline void couleurCourantePalette(plat::Dc& dc, const plat::Rect& r, plat::Colorref couleur, std::string_view legende,
                                   bool fondClair, bool petite = false) {
    const std::int32_t a = 5;
    // An octagon with corners cut by 5. Right and bottom lie just outside the rectangle, hence the
    // - 1: for 0, 0, 100, 20 the top edge runs from (5, 0) to (94, 0), then down to (99, 5).
    const std::array<plat::Point, 8> coins{{{r.left + a, r.top},
                                            {r.right - 1 - a, r.top},
                                            {r.right - 1, r.top + a},
                                            {r.right - 1, r.bottom - 1 - a},
                                            {r.right - 1 - a, r.bottom - 1},
                                            {r.left + a, r.bottom - 1},
                                            {r.left, r.bottom - 1 - a},
                                            {r.left, r.top + a}}};
    base::ObjetSelectionne b(dc, plat::createSolidBrush(couleur));
    base::ObjetSelectionne p(dc, plat::createPen(plat::PS_SOLID, 1, noirPalette));
    dc.polygon(coins);
    const plat::Colorref encre = fondClair ? noirPalette : blancPalette;
    if (!petite) {
        texteCentrePalette(dc, r, r.top + 4, legende, encre);
        return;
    }
    // Selected before the caption is measured, so that its height is the small font's: 14 pixels
    // in a cell 20 high start 3 below the top.
    base::ObjetSelectionne police(dc, plat::createFontIndirect(petitePolicePalette()));
    texteCentrePalette(dc, r, arrondiPalette((r.top + r.bottom - dc.textExtent(legende).cy) / 2.0), legende, encre);
}

}  // namespace fen

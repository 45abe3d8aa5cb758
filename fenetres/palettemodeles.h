#pragma once
// The palette of eleven templates that the math-text editors of both libraries insert through
// the clipboard: its cells, their texts and their frames. The labels are math text, painted by
// the library that shows the palette.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "base/gardes.h"
#include "platform/dc.h"

namespace fen {

constexpr int nombreModeles = 11;
constexpr int largeurCelluleModele = 30;
constexpr int hauteurCelluleModele = 22;
constexpr int ecartCellulesModeles = 3;
constexpr int gaucheModeles = 5;

// Cells 1 to 10 are expressions (drawn between backslashes), cell 11 plain text: the marks of a
// multi-letter name around a blank.
inline constexpr std::array<std::string_view, nombreModeles> modelesEditeur = {
    "PI",     "rac(a)",       "abs(a)",        "\xB5()",           "vec(u)",   "vec(A,B)",
    "norm(vec(u))", "vec(u)&vec(v)", "vec(u)\xA7vec(v)", "hat(ABC)", "\xAB \xBB",
};

// The palette whose top edge is at y = haut in a client area: cell i (1..11).
inline plat::Rect rectangleModele(int haut, int i) {
    const int gauche = (i - 1) * (largeurCelluleModele + ecartCellulesModeles) + gaucheModeles;
    return {gauche, haut, gauche + largeurCelluleModele, haut + hauteurCelluleModele};
}

// The cell strictly around a point, 0 for none.
inline int modeleSous(int haut, plat::Point p) {
    for (int i = 1; i <= nombreModeles; ++i) {
        const plat::Rect r = rectangleModele(haut, i);
        if (p.y > r.top && p.y < r.bottom && p.x > r.left && p.x < r.right) return i;
    }
    return 0;
}

// What cell i shows: its template between backslashes, cell 11 as it is.
inline std::string etiquetteModele(int i) {
    const std::string_view m = modelesEditeur[static_cast<std::size_t>(i - 1)];
    return i <= 10 ? "\\" + std::string(m) + "\\" : std::string(m);
}

// A label painted as math text, centred in its cell.
using PeintEtiquetteModele = void (*)(plat::Dc& dc, const std::string& etiquette, const plat::Rect& cellule);

// Each cell a white rectangle outlined in blue around its label.
inline void peintModeles(plat::Dc& dc, int haut, PeintEtiquetteModele peint) {
    base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, 1, plat::rgb(0, 0, 255)));
    base::ObjetSelectionne brosse(dc, plat::createSolidBrush(plat::rgb(255, 255, 255)), plat::NULL_BRUSH);
    for (int i = 1; i <= nombreModeles; ++i) {
        const plat::Rect c = rectangleModele(haut, i);
        dc.rectangle(c.left, c.top, c.right, c.bottom);
        if (peint) peint(dc, etiquetteModele(i), c);
    }
}

}  // namespace fen

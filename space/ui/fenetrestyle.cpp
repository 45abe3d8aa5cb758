// The Styles palette's cells, titles and choices.
#include "space/ui/fenetrestyle.h"

#include <algorithm>
#include <cmath>

namespace kr {

namespace {

constexpr plat::Rect rectStyle(std::int32_t x, std::int32_t y, std::int32_t l, std::int32_t h) {
    return {x, y, x + l, y + h};
}

constexpr std::array<std::uint8_t, 16> couleursDeBaseStyle{15, 0, 6, 7, 5, 13, 4, 10, 3, 12, 1, 11, 14, 8, 2, 9};
constexpr std::array<std::uint8_t, 6> codesMotifsStyle{39, 40, 43, 41, 42, 44};

std::array<TcaseStyleEspace, nombreCasesStyle> construitCasesStyle() {
    std::array<TcaseStyleEspace, nombreCasesStyle> c{};
    auto met = [&c](int i, plat::Rect r, int code, ImageCaseStyle image) {
        c[static_cast<std::size_t>(i)] = {r, static_cast<std::uint8_t>(code), image};
    };
    for (int i = 0; i <= derniereCaseCouleur; ++i)
        met(i, rectStyle(20 * (i % 6) + 2, 18 * (i / 6) + 2, 20, 18),
            i < 16 ? couleursDeBaseStyle[static_cast<std::size_t>(i)] : i + 85, ImageCaseStyle::couleur);
    for (int k = 0; k < 6; ++k)
        met(36 + k, rectStyle(31 * (k % 3) + 1, k < 3 ? 128 : 147, 30, 18), 16 + k, ImageCaseStyle::marquePoint);
    met(42, {94, 128, 124, 165}, 22, ImageCaseStyle::placeNom);
    for (int k = 0; k < 4; ++k) met(43 + k, rectStyle(31 * k + 1, 182, 30, 18), 23 + k, ImageCaseStyle::trait);
    for (int k = 0; k < 8; ++k)
        met(47 + k, rectStyle(31 * (k % 4) + 1, k < 4 ? 218 : 237, 30, 18), 27 + k, ImageCaseStyle::maillage);
    met(55, rectStyle(0, 272, 58, 23), 35, ImageCaseStyle::repere);
    met(56, rectStyle(59, 272, 58, 23), 36, ImageCaseStyle::repere);
    met(57, {}, 37, ImageCaseStyle::aucune);
    met(58, {}, 38, ImageCaseStyle::aucune);
    for (int k = 0; k < 6; ++k)
        met(59 + k, rectStyle(40 * (k % 3) + 1, k < 3 ? 313 : 332, 39, 18), codesMotifsStyle[static_cast<std::size_t>(k)],
            ImageCaseStyle::motif);
    met(65, rectStyle(4, 355, 58, 23), 45, ImageCaseStyle::cacher);
    met(66, rectStyle(64, 355, 58, 23), styleMontrer, ImageCaseStyle::montrer);
    return c;
}

bool contientStyle(const plat::Rect& r, plat::Point p) {
    return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

}  // namespace

const std::array<TcaseStyleEspace, nombreCasesStyle>& casesStyleEspace() {
    static const auto cases = construitCasesStyle();
    return cases;
}

const std::array<TitreStyleEspace, nombreTitresStyle>& titresStyleEspace() {
    static constexpr std::array<TitreStyleEspace, nombreTitresStyle> titres{
        {{11297, 114}, {11298, 169}, {11299, 205}, {11300, 259}, {11301, 300}, {0, 356}, {11302, 383}, {0, 430}}};
    return titres;
}

std::int32_t xTitreStyle(std::string_view texte) {
    const auto n = static_cast<std::int32_t>(std::min(texte.size(), longueurTitreStyle));
    return static_cast<std::int32_t>(std::nearbyint((largeurPaletteStyle - 8 * n) / 2.0)) + 1;
}

ZoneBasStyle zoneBasStyle(std::int32_t hauteurClient) {
    ZoneBasStyle z;
    z.haut = hauteurClient - 30;
    const auto gauche = static_cast<std::int32_t>(std::nearbyint((largeurPaletteStyle - 60) / 2.0));
    z.apercu = {gauche, z.haut - 33, gauche + 60, z.haut - 8};
    z.couleurCourante = {2, z.haut - 28, largeurPaletteStyle - 5, z.haut - 3};
    z.boutonRappel = rectStyle(2, z.haut, 39, 25);
    z.boutonAide = rectStyle(43, z.haut, 39, 25);
    z.boutonFermer = rectStyle(84, z.haut, 39, 25);
    return z;
}

int caseStyleSous(const ZoneBasStyle& zone, plat::Point p) {
    if (contientStyle(zone.couleurCourante, p)) return caseCouleurCourante;
    const auto& cases = casesStyleEspace();
    for (int i = 0; i < nombreCasesStyle; ++i)
        if (contientStyle(cases[static_cast<std::size_t>(i)].rectangle, p)) return i;
    return -1;
}

std::uint8_t EtatPaletteStyle::codeCourant() const {
    return casesStyleEspace()[static_cast<std::size_t>(caseChoisie)].code;
}

EtatPaletteStyle::Effet EtatPaletteStyle::clique(int cellule, bool rappelsServentPalette) {
    Effet e;
    if (cellule < 0 || cellule > caseCouleurCourante) return e;
    e.aucun = false;
    if (cellule == caseCouleurCourante) {
        // Only a colour cell gives its colour; any other style stays current.
        if (caseChoisie <= derniereCaseCouleur) {
            couleurCourante = codeCourant();
            e.couleurChangee = true;
        }
    } else {
        caseChoisie = cellule;
        e.apercuChange = true;
    }
    e.style = codeCourant();
    if (rappelsServentPalette)
        e.rafraichitRappels = true;
    else if (e.style == styleMontrer)
        e.ouvreRappels = true;
    return e;
}

}  // namespace kr

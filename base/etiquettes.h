#pragma once
// Point labels as both libraries size and place them: the cells a label is painted in, the size
// of a plain name in those cells, and where the label goes beside its point.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace base {

// Math-text size codes of labels: the normal one, and with thick lines the bigger one, or the
// large one for a math label whose style asks for it.
constexpr std::int32_t tailleEtiquetteNormale = 0;
constexpr std::int32_t tailleEtiquetteEpaisse = 3;
constexpr std::int32_t tailleEtiquetteGrande = 4;

struct CelluleEtiquette {
    std::int32_t larg = 8;
    std::int32_t haut = 15;
};
constexpr CelluleEtiquette celluleEtiquette(std::int32_t taille) {
    switch (taille) {
    case tailleEtiquetteEpaisse: return {14, 18};
    case tailleEtiquetteGrande: return {26, 45};
    default: return {8, 15};
    }
}

struct TailleNom {
    std::int32_t largeur = 0;
    std::int32_t hauteur = 0;
};
// A plain name (its first 10 characters) in cells of that size: a prime shares its letter's
// cell, an index hangs half a line lower.
inline TailleNom mesureNomPoint(std::string_view nom, double larg, double haut) {
    constexpr std::size_t longueurMax = 10;
    const auto prime = [](char c) { return c == '"' || c == '\''; };
    nom = nom.substr(0, longueurMax);
    const auto n = static_cast<std::int32_t>(nom.size());
    TailleNom t{static_cast<std::int32_t>(n * larg), static_cast<std::int32_t>(haut)};
    if (n > 2 && prime(nom[1])) t.largeur -= static_cast<std::int32_t>(larg);
    if ((n == 2 && !prime(nom[1])) || n > 2) t.hauteur += static_cast<std::int32_t>(haut / 2);
    return t;
}

// The four name-position bits of a point's style; none set places the label automatically.
struct PositionNom {
    bool dessus = false;
    bool dessous = false;
    bool gauche = false;
    bool droite = false;
};
struct PointEtiquette {
    std::int32_t x = 0;
    std::int32_t y = 0;
};
// Where a label whose drawing line spans haut..bas (haut 0 or negative) and largeur goes beside
// its point (px, py): above before below, left before right; automatically away from the
// window's centre.
constexpr PointEtiquette placeEtiquette(const PositionNom& p, std::int32_t px, std::int32_t py, std::int32_t haut,
                                        std::int32_t bas, std::int32_t largeur, std::int32_t largeurFenetre,
                                        std::int32_t hauteurFenetre) {
    const std::int32_t w = largeur;
    if (p.dessus || p.dessous) {
        const std::int32_t x = p.gauche ? px - w - 2 : p.droite ? px + 2 : px - w / 2;
        const std::int32_t ecart = !p.gauche && !p.droite ? 4 : 2;
        return {x, p.dessus ? py - bas - ecart : py - haut + ecart};
    }
    if (p.gauche || p.droite) return {p.gauche ? px - w - 4 : px + 4, py - bas / 2};
    return {px > largeurFenetre / 2 ? px + 2 : px - w - 2, py <= hauteurFenetre / 2 ? py - bas - 2 : py + 2};
}

// Labels pulled apart one after the other: each keeps its place when that is free, else tries
// the place flipped up or down, then flipped left or right, and takes both flips when none is
// free. Rectangles touching by a side do not meet. At most 250 places are kept; later labels
// are still placed but occupy nothing.
class EtiquettesSeparees {
public:
    static constexpr std::size_t capacite = 250;

    void occupe(const plat::Rect& r) {
        if (occupes_.size() < capacite) occupes_.push_back(r);
    }
    // The place of a label of that size now at (x0, y0) beside its point (px, py); occupied.
    PointEtiquette place(std::int32_t px, std::int32_t py, std::int32_t x0, std::int32_t y0, std::int32_t largeur,
                         std::int32_t hauteur) {
        const std::int32_t yInverse = y0 < py ? py + 2 : py - hauteur - 2;
        const std::int32_t xInverse = x0 < px ? px + 2 : px - largeur - 3;
        const PointEtiquette essais[] = {{x0, y0}, {x0, yInverse}, {xInverse, y0}};
        PointEtiquette choisi{xInverse, yInverse};
        for (const PointEtiquette& e : essais) {
            if (libre({e.x, e.y, e.x + largeur, e.y + hauteur})) {
                choisi = e;
                break;
            }
        }
        occupe({choisi.x, choisi.y, choisi.x + largeur, choisi.y + hauteur});
        return choisi;
    }

private:
    bool libre(const plat::Rect& r) const {
        return std::none_of(occupes_.begin(), occupes_.end(), [&](const plat::Rect& o) {
            return r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom;
        });
    }
    std::vector<plat::Rect> occupes_;
};

}  // namespace base

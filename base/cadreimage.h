#pragma once
// The image-limit double frame of both libraries: one side dragged by the mouse.
#include <algorithm>
#include <cstdint>

namespace base {

// The sides of the frame in window pixels.
struct CotesCadreImage {
    std::int32_t gauche{};
    std::int32_t haut{};
    std::int32_t droite{};
    std::int32_t bas{};
};

// The sides a drag asks for.
constexpr int coteCadreHaut = 1;
constexpr int coteCadreGauche = 2;
constexpr int coteCadreBas = 3;
constexpr int coteCadreDroit = 4;

// Side `cote` moved to x (left, right) or y (top, bottom): sides that cross are exchanged, a side
// dragged out of the window stays 2 pixels in. False, c unchanged, for an unknown side, a side
// that does not move, or sides left closer than ecartMin pixels.
inline bool deplaceCoteCadreImage(CotesCadreImage& c, std::int32_t x, std::int32_t y, int cote, std::int32_t largeur,
                                  std::int32_t hauteur, std::int32_t ecartMin) {
    constexpr std::int32_t retrait = 2;
    CotesCadreImage n = c;
    std::int32_t* bouge = cote == coteCadreHaut     ? &n.haut
                          : cote == coteCadreGauche ? &n.gauche
                          : cote == coteCadreBas    ? &n.bas
                          : cote == coteCadreDroit  ? &n.droite
                                                    : nullptr;
    if (!bouge) return false;
    const std::int32_t valeur = cote == coteCadreHaut || cote == coteCadreBas ? y : x;
    if (*bouge == valeur) return false;
    *bouge = valeur;
    if (n.gauche > n.droite) std::swap(n.gauche, n.droite);
    if (n.haut > n.bas) std::swap(n.haut, n.bas);
    n.gauche = std::max(n.gauche, retrait);
    if (n.droite > largeur) n.droite = largeur - retrait;
    n.haut = std::max(n.haut, retrait);
    if (n.bas > hauteur) n.bas = hauteur - retrait;
    if (n.droite - n.gauche < ecartMin || n.bas - n.haut < ecartMin) return false;
    c = n;
    return true;
}

}  // namespace base

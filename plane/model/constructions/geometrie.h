#pragma once
// What the computations of lines, circles, surfaces and transformations read of their objects:
// plane vectors, points, line arguments and formulas, in the figure's own coordinates.
#include <cstdint>

#include "base/noyau.h"
#include "plane/model/figure.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"

namespace vr::geometrie {

struct Vecteur {
    double x, y;
};
inline Vecteur operator+(Vecteur a, Vecteur b) { return {a.x + b.x, a.y + b.y}; }
inline Vecteur operator-(Vecteur a, Vecteur b) { return {a.x - b.x, a.y - b.y}; }
inline Vecteur operator*(double k, Vecteur a) { return {k * a.x, k * a.y}; }
inline double scalaire(Vecteur a, Vecteur b) { return a.x * b.x + a.y * b.y; }
inline double determinant(Vecteur a, Vecteur b) { return a.x * b.y - a.y * b.x; }
inline double norme(Vecteur a) { return base::normeVecteurPlan(a.x, a.y); }
// Turned by +90 degrees.
inline Vecteur normale(Vecteur a) { return {-a.y, a.x}; }
// Divided by its norm; false, and the vector left as it is, below 1e-10.
inline bool unitaire(Vecteur& a) {
    const double n = norme(a);
    if (n < toleranceNormeNulle) return false;
    a = {a.x / n, a.y / n};
    return true;
}

// Reals k and k + 1 of the object.
inline Vecteur reels(const TfigureVarenda& f, int objet, int k) {
    return {reelObjet(f, objet, k), reelObjet(f, objet, k + 1)};
}
inline void fixeReels(TfigureVarenda& f, int objet, int k, Vecteur v) {
    fixeReelObjet(f, objet, k, v.x);
    fixeReelObjet(f, objet, k + 1, v.y);
}
inline Vecteur pointDe(const TfigureVarenda& f, int objet) { return reels(f, objet, 1); }
inline std::uint8_t antecedent(const TfigureVarenda& f, int objet, int k) { return antecedentObjet(f, objet, k); }
inline Vecteur pointAntecedent(const TfigureVarenda& f, int objet, int k) {
    return pointDe(f, antecedent(f, objet, k));
}

// The line argument in antecedents k and k + 1 (two points, or the object and 0): its base
// point and its unit direction, nulle below 1e-10.
struct Droite {
    Vecteur base;
    Vecteur direction;
    bool nulle;
};
inline Droite droiteArgument(const TfigureVarenda& f, int objet, int k) {
    const int a = antecedent(f, objet, k), b = antecedent(f, objet, k + 1);
    Droite d{pointDe(f, a), {0, 0}, false};
    vecteurDirecteurUnitaire(f, a, b, d.direction.x, d.direction.y, d.nulle);
    return d;
}

// The object's formula k into its real i; false, the object invalid with 425, when it fails.
inline bool formule(TfigureVarenda& f, int objet, int k, int i, double& valeur) {
    return evalueExpressionObjet(f, objet, k, i, valeur);
}
// A vector formula into reals i and i + 1.
inline bool formuleVecteur(TfigureVarenda& f, int objet, int k, int i, Vecteur& v) {
    double x = 0;
    if (!evalueExpressionObjet(f, objet, k, i, x)) return false;
    v = reels(f, objet, i);
    return true;
}

// A frame's origin and basis; Roxy's are its own reals like any frame's.
struct Repere {
    Vecteur o, i, j;
};
inline Repere repere(const TfigureVarenda& f, int r) { return {reels(f, r, 1), reels(f, r, 3), reels(f, r, 5)}; }

}  // namespace vr::geometrie

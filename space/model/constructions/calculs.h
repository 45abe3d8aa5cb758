#pragma once
// What the computations of vectors, transformations, planes, numbers and displays share beyond
// the engine's helpers: a vector formula into three reals, the plane of three antecedent bytes
// and a transformation's twelve reals.
#include <array>

#include "space/foundation/figure.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/moteur.h"

namespace kr::calculs {

// A direction or a normal shorter than this is null.
constexpr double normeNulle = 1e-10;
// The predefined objects (origin, axes, base planes) are set once and never computed.
inline bool predefini(int objet) { return objet <= nombreObjetsPredefinis; }

// Real k of the object, from 1.
double& reel(TfigureKorimble& f, int objet, int k);
// Reals 1-3 of antecedent k: a point, the point of a line, the origin of a frame.
inline Tvecteur3 pointAntecedent(const TfigureKorimble& f, int objet, int k) {
    return pointObjet(f, antecedent(f, objet, k));
}

// Expression k, a vector, into reals j..j+2; false as evalueExpressionDansReel.
bool formuleVecteur(TfigureKorimble& f, int objet, int k, int j, Tvecteur3& v);
// The unit direction of antecedents k and k + 1, with the point of antecedent k; false when it
// is null.
bool direction(const TfigureKorimble& f, int objet, int k, Tvecteur3& point, Tvecteur3& u);
// The plane of antecedents k..k+2 (a plane and two 0, or three points); false when undefined.
bool plan(const TfigureKorimble& f, int objet, int k, std::array<double, 4>& equation);

// A transformation's twelve reals: (tx, a11, a12, a13, ty, a21, ..., tz, ..., a33).
using Tmatrice34 = std::array<double, 12>;
Tmatrice34 matrice(const TfigureKorimble& f, int objet);
void fixeMatrice(TfigureKorimble& f, int objet, const Tmatrice34& m);

}  // namespace kr::calculs

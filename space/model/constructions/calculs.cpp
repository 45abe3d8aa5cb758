/*
 * Reads and writes an object's numbered reals and gathers what the constructions take from their
 * antecedents: a vector formula, a direction, a plane, a matrix.
 */
#include "space/model/constructions/calculs.h"

namespace kr::calculs {

double& reel(TfigureKorimble& f, int objet, int k) {
    // Real 1 is premierReel itself, hence the - 1; the reference returned lets fixeMatrice assign
    // through it.
    return reelNumero(f, objetNumero(f, objet).premierReel + k - 1L);
}

bool formuleVecteur(TfigureKorimble& f, int objet, int k, int j, Tvecteur3& v) {
    double x = 0;
    if (!evalueExpressionDansReel(f, objet, k, j, x)) return false;
    // x is only a required output; the vector is read back from the reals just written, and v
    // keeps its value on failure.
    v = reels3(f, objet, j);
    return true;
}

bool direction(const TfigureKorimble& f, int objet, int k, Tvecteur3& point, Tvecteur3& u) {
    bool nul = false;
    vecteurDirecteurUnitaire(f, antecedent(f, objet, k), antecedent(f, objet, k + 1), nul, u.x, u.y, u.z);
    point = pointAntecedent(f, objet, k);
    return !nul;
}

bool plan(const TfigureKorimble& f, int objet, int k, std::array<double, 4>& equation) {
    bool nul = false;
    equationPlan(f, antecedent(f, objet, k), antecedent(f, objet, k + 1), antecedent(f, objet, k + 2), nul,
                 equation);
    return !nul;
}

Tmatrice34 matrice(const TfigureKorimble& f, int objet) {
    Tmatrice34 m{};
    for (int k = 0; k < 12; ++k) m[static_cast<std::size_t>(k)] = reelObjet(f, objet, k + 1);
    return m;
}

void fixeMatrice(TfigureKorimble& f, int objet, const Tmatrice34& m) {
    for (int k = 0; k < 12; ++k) reel(f, objet, k + 1) = m[static_cast<std::size_t>(k)];
}

}  // namespace kr::calculs

#include "space/solids/boite.h"

#include <cmath>
#include <array>
#include <cstddef>
#include <utility>

#include "space/foundation/objets.h"
#include "space/model/solides.h"
#include "space/solids/interieur.h"

namespace kr {

namespace {

constexpr double differenceNulle = 1e-10;
constexpr double orientationSignificative = 0.5;
constexpr double ecartPlanModifie = 1e-10;

bool objetValide(const TfigureKorimble& f, int n) {
    return n > 0 && n <= capaciteObjets && objetNumero(f, n).objetInvalide == 0;
}

// One step of the clipper on axis c (0, 1, 2): the segment is cut to the slab of that axis.
void decoupeAxe(const TfigureKorimble& f, Tpoint3& p1, Tpoint3& p2, std::size_t c, bool& horsBoite) {
    if (p1[c] > p2[c]) std::swap(p1, p2);
    horsBoite = (p1[c] < f.borneMin && p2[c] <= f.borneMin) || (p1[c] >= f.borneMax && p2[c] > f.borneMax);
    if (horsBoite) return;
    double d = p2[c] - p1[c];
    if (d < differenceNulle) return;
    if (p1[c] < f.borneMin) {
        const double t = (f.borneMin - p1[c]) / d;
        for (std::size_t k = 0; k < 3; ++k) p1[k] += t * (p2[k] - p1[k]);
    }
    d = p2[c] - p1[c];
    if (d >= differenceNulle && p2[c] > f.borneMax) {
        const double t = (f.borneMax - p2[c]) / d;
        for (std::size_t k = 0; k < 3; ++k) p2[k] += t * (p2[k] - p1[k]);
    }
}

bool fini(const Tpoint3& p) { return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]); }

// An end the cut could not bring back to the box: its difference to the other end overflowed.
bool presDeLaBoite(const TfigureKorimble& f, const Tpoint3& p) {
    const double marge = 2 * f.borneMax;
    return std::fabs(p[0]) <= marge && std::fabs(p[1]) <= marge && std::fabs(p[2]) <= marge;
}


}  // namespace

int axeDominant(double x, double y, double z) {
    const double ax = std::fabs(x), ay = std::fabs(y), az = std::fabs(z);
    if (ax > ay && ax >= az) return 1;
    if (ay >= az) return 2;
    return 3;
}

bool pointDansLaBoite(const TfigureKorimble& f, double x, double y, double z) {
    return !horsDesBornes(f, x) && !horsDesBornes(f, y) && !horsDesBornes(f, z);
}

void decoupeSegmentDansLaBoite(const TfigureKorimble& f, int objetLimite, TpointEntier& premiere, bool& horsBoite,
                               TpointEntier& seconde, double x1, double y1, double z1, double x2, double y2,
                               double z2) {
    horsBoite = false;
    Tpoint3 p1{x1, y1, z1}, p2{x2, y2, z2};
    // A coordinate no double holds (an object computed to infinity) cannot be cut: nothing of it
    // is drawn, rather than an end that no integer coordinate holds.
    if (!fini(p1) || !fini(p2)) {
        horsBoite = true;
        return;
    }
    if (!pointDansLaBoite(f, x1, y1, z1) || !pointDansLaBoite(f, x2, y2, z2))
        for (std::size_t c = 0; c < 3 && !horsBoite; ++c) decoupeAxe(f, p1, p2, c, horsBoite);
    if (!horsBoite && objetValide(f, objetLimite)) restreintSegmentASolide(f, objetLimite, p1, horsBoite, p2);
    if (horsBoite) return;
    if (!presDeLaBoite(f, p1) || !presDeLaBoite(f, p2)) {
        horsBoite = true;
        return;
    }
    premiere = {coordonneeEntiere(f, p1[0]), coordonneeEntiere(f, p1[1]), coordonneeEntiere(f, p1[2])};
    seconde = {coordonneeEntiere(f, p2[0]), coordonneeEntiere(f, p2[1]), coordonneeEntiere(f, p2[2])};
}

void calculePlanIsole(TfigureKorimble& f) {
    f.planIsoleModifie = 0;
    if (!f.planIsoleActif) return;
    const int a = f.planIsole[0], b = f.planIsole[1], c = f.planIsole[2];
    bool indefini = !objetValide(f, a);
    if (b != 0) indefini = indefini || !objetValide(f, b) || !objetValide(f, c);
    std::array<double, 4> e{};
    if (!indefini) {
        bool nul = false;
        equationPlan(f, a, b, c, nul, e);
        indefini = nul;
    }
    auto& stockee = f.equationPlanIsole;
    if (indefini) {
        if (!f.planIsoleIndefini) f.planIsoleModifie = f.planIsoleIndefini = 1;
        return;
    }
    if (f.planIsoleIndefini) {
        f.planIsoleModifie = 1;
        f.planIsoleIndefini = 0;
    } else {
        // The same plane given by its points in another order keeps the stored orientation.
        bool oppose = false;
        for (std::size_t k = 0; k < 3; ++k)
            if (std::fabs(e[k]) > orientationSignificative && e[k] * stockee[k] < 0) oppose = true;
        if (oppose)
            for (double& x : e) x = -x;
        for (std::size_t k = 0; k < 4; ++k)
            if (std::fabs(e[k] - stockee[k]) > ecartPlanModifie) f.planIsoleModifie = 1;
        if (!f.planIsoleModifie) return;
    }
    stockee = e;
    f.constantePlanIsoleEntiere = e[3] * f.echelleEntiere;
}

}  // namespace kr

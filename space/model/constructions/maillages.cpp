/*
 * Computes the graph of a function of two variables over a rectangle, as a grid of points placed
 * in a frame of space. Six expressions fill the object's reals with the two sizes and the two
 * intervals; these are checked, then copied with the frame and the function into the mesh record,
 * from which the grid is swept. Each value becomes a point in space or an undefined mark. A
 * refused size or interval marks the object invalid before any point is computed.
 */
#include "space/model/constructions/maillages.h"

#include <cmath>

#include "space/foundation/objets.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/raisons.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

namespace kr {

namespace {

using Figure = TfigureKorimble;

constexpr double toleranceBornesGrille = 1e-10;
constexpr double toleranceEntierGrille = 1e-6;

bool tailleGrille(double v, std::int32_t& n) {
    // 20.0000004 gives 20; 0, a NaN and anything above the capacity are refused, and n is then
    // unchanged.
    const double r = std::round(v);
    if (!(std::fabs(v - r) <= toleranceEntierGrille) || r < 1 || r > capacitePointsMaillage) return false;
    n = static_cast<std::int32_t>(r);
    return true;
}

void grapheDeuxVariables(Figure& f, std::uint8_t objet) {
    double v = 0;
    // Expression k goes into real k, where calculeMaillageGraphe reads it back. The first failure
    // ends the computation, and the mesh keeps its former points.
    for (int k = 1; k <= 6; ++k)
        if (!evalueExpressionDansReel(f, objet, k, k, v)) return;
    calculeMaillageGraphe(f, objet);
}

constexpr TenregistrementCalcul tableMaillages[] = {
    {codeGrapheDeuxVariables, grapheDeuxVariables},
};

}  // namespace

Tmaillage* maillageObjet(const Figure& f, int objet) {
    // Places count from 1, so 0 gives null, as does a figure without meshes; callers must test the
    // result.
    const std::uint8_t place = objetNumero(f, objet).rangementObjet;
    if (!f.maillages || place < 1 || place > capaciteMaillages) return nullptr;
    return f.maillages->maillages[place - 1u];
}

void calculeMaillageGraphe(Figure& f, int objet) {
    Tmaillage* m = maillageObjet(f, objet);
    if (!m || m->type != typeMaillageGraphe) return marqueInvalide(f, objet, raisonNonPrecisee);
    m->permute = 0;
    m->intervalleX = {reelObjet(f, objet, 3), reelObjet(f, objet, 4)};
    m->intervalleY = {reelObjet(f, objet, 5), reelObjet(f, objet, 6)};
    // Only the width matters, so an interval may run backwards: from 2 to 0 in 5 points, the step
    // is -0.5.
    if (std::fabs(m->intervalleX[1] - m->intervalleX[0]) < toleranceBornesGrille ||
        std::fabs(m->intervalleY[1] - m->intervalleY[0]) < toleranceBornesGrille)
        return marqueInvalide(f, objet, raisonBornes);
    std::int32_t n1 = 0, n2 = 0;
    // One row or one column is accepted, but 1 by 1 must be refused here, as the sweep would
    // divide by n1 - 1 = 0.
    if (!tailleGrille(reelObjet(f, objet, 1), n1) || !tailleGrille(reelObjet(f, objet, 2), n2) ||
        n1 * n2 > capacitePointsMaillage || n1 * n2 == 1)
        return marqueInvalide(f, objet, raisonNombrePointsDemande);
    m->n1 = n1;
    m->n2 = n2;
    m->uneLigne = n1 == 1 || n2 == 1;
    const int repere = antecedent(f, objet, 1), fonction = antecedent(f, objet, 2);
    for (int c = 0; c < 3; ++c) {
        m->origineRepere[c] = reelObjet(f, repere, 1 + c);
        // Vector v starts at real 4 + 3v of the frame: reals 4-6, 7-9 and 10-12, after the origin
        // in 1-3.
        for (int v = 0; v < 3; ++v) m->vecteursRepere[v][c] = reelObjet(f, repere, 4 + 3 * v + c);
    }
    m->fonction = fonctionObjet(f, fonction);
    calculeGrilleMaillage(f, *m, fonction);
}

void stockePointMaillage(Tmaillage& m, std::uint32_t k, bool indefini, double x, double y, double z) {
    // Numbers count from 1 and those outside the arrays are ignored. An undefined point keeps its
    // old coordinates, so its mark must be read first.
    if (k < 1 || k > capacitePointsMaillage) return;
    m.indefini[k - 1] = indefini ? 1 : 0;
    if (indefini) return;
    double p[3];
    // With origin (1, 0, 0) and the unit vectors of the axes, (2, 3, 4) in the frame becomes (3,
    // 3, 4).
    for (int c = 0; c < 3; ++c)
        p[c] = m.origineRepere[c] + x * m.vecteursRepere[0][c] + y * m.vecteursRepere[1][c] +
               z * m.vecteursRepere[2][c];
    m.x[k - 1] = static_cast<float>(p[0]);
    m.y[k - 1] = static_cast<float>(p[1]);
    m.z[k - 1] = static_cast<float>(p[2]);
}

void calculeGrilleMaillage(const Figure& f, Tmaillage& m, int fonction) {
    const double x1 = m.intervalleX[0], x2 = m.intervalleX[1], y1 = m.intervalleY[0], y2 = m.intervalleY[1];
    const auto point = [&](std::uint32_t k, double x, double y) {
        bool erreur = false;
        double z = 0;
        valeurFonctionObjet(f, fonction, erreur, z, x, y, 0);
        // An infinite or NaN value is treated as an error even when the evaluation reports none.
        stockePointMaillage(m, k, erreur || !std::isfinite(z), x, y, z);
    };
    const std::int32_t n1 = m.n1, n2 = m.n2;
    if (n1 * n2 > capacitePointsMaillage || n1 < 1 || n2 < 1) return;
    // Each value from its index rather than by running sums, so the last lands on the bound.
    if (n2 == 1) {
        // With a single column, y stays at its first bound and only x advances.
        const double dx = (x2 - x1) / (n1 - 1);
        m.nombrePoints = n1;
        for (std::int32_t i = 0; i < n1; ++i) point(static_cast<std::uint32_t>(i + 1), x1 + i * dx, y1);
    } else if (n1 == 1) {
        const double dy = (y2 - y1) / (n2 - 1);
        m.nombrePoints = n2;
        for (std::int32_t j = 0; j < n2; ++j) point(static_cast<std::uint32_t>(j + 1), x1, y1 + j * dy);
    } else {
        const double dx = (x2 - x1) / (n1 - 1), dy = (y2 - y1) / (n2 - 1);
        std::uint32_t k = 1;
        // y varies fastest: point (i, j) has number i * n2 + j + 1, the same order as in a locus
        // with two pilots.
        for (std::int32_t i = 0; i < n1; ++i)
            for (std::int32_t j = 0; j < n2; ++j) point(k++, x1 + i * dx, y1 + j * dy);
    }
}

std::span<const TenregistrementCalcul> calculsMaillages() { return tableMaillages; }

}  // namespace kr

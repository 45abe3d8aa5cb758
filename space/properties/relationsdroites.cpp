#include "space/properties/relationsdroites.h"

#include <array>
#include <cmath>

#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"

namespace kr {

namespace {

using Tplan4 = std::array<double, 4>;

// Line item i is entries 2i - 1 and 2i.
int premiereEntreeDroite(int i) { return 2 * i - 1; }

// The unit direction of a defined line item (its validity already says it is not null).
Tvecteur3 directionItem(const TfigureKorimble& f, const TargumentsRelation& a, int i) {
    const int e = premiereEntreeDroite(i);
    Tvecteur3 u;
    bool nul = false;
    vecteurDirecteurUnitaire(f, a.objet(e), a.objet(e + 1), nul, u.x, u.y, u.z);
    return u;
}

enum class ComparaisonDroites { paralleles, orthogonales, egales, demiDroitesEgales, coplanaires };

// Line item i against the reference item r, as the type compares them.
bool compareDroites(const TcontexteRelation& c, const TargumentsRelation& a, ComparaisonDroites genre, int i,
                    int r) {
    const TfigureKorimble& f = c.figure;
    const Tvecteur3 u = directionItem(f, a, r), v = directionItem(f, a, i);
    const int pi = a.objet(premiereEntreeDroite(i)), pr = a.objet(premiereEntreeDroite(r));
    switch (genre) {
    case ComparaisonDroites::paralleles: return colineairesAvecTolerance(c, v, u);
    case ComparaisonDroites::orthogonales: return orthogonauxAvecTolerance(c, v, u);
    case ComparaisonDroites::egales:
        return colineairesAvecTolerance(c, v, u) &&
               pointSurDroiteAvecTolerance(c, pi, pr, a.objet(premiereEntreeDroite(r) + 1));
    case ComparaisonDroites::demiDroitesEgales:
        // The sign test reads the components of the reference's direction.
        return memeSensAvecTolerance(c, u, v) && pointsConfondusAvecTolerance(c, pi, pr);
    case ComparaisonDroites::coplanaires: {
        Tvecteur3 w;
        vecteurDirecteur(f, pr, pi, w.x, w.y, w.z);
        return std::fabs(scalaire(vectoriel(u, v), w)) < c.toleranceCentiemes(1e-8);
    }
    }
    return false;
}

// Line items compared one after another with a reference line (types 22 to 25, 31 and the
// negations 32, 33 through the context).
void compareAvecReference(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r,
                          ComparaisonDroites genre) {
    const bool demiDroites = genre == ComparaisonDroites::demiDroitesEgales;
    const bool egalite = demiDroites || genre == ComparaisonDroites::egales;
    const bool orthogonales = genre == ComparaisonDroites::orthogonales;
    const TbilanValidite b = bilanValiditeDroites(c.figure, a, a.nbEntrees);
    // Half-lines are the one kind that an undefined argument leaves unequal.
    if (bilanTermineLaVerification(b, r, egalite, demiDroites ? 0 : 1)) return;
    const bool referenceSeule = genre == ComparaisonDroites::paralleles || genre == ComparaisonDroites::coplanaires;
    if (referenceSeule && b.dernierDefini == 1) {
        r.vrai = c.negation ? 0 : 1;
        return;
    }
    if (orthogonales) {
        // The reference is the last line, which must be defined.
        if (b.dernierDefini != b.nombre) {
            r.vrai = 1;
            return;
        }
        // No line is orthogonal to itself: with no defined line before the reference there is
        // nothing to compare, and the lines hold as a single line is parallel.
        if (b.premierDefini == b.dernierDefini) {
            r.vrai = c.negation ? 0 : 1;
            return;
        }
    }
    compareALaReference(b, r, [&](int i, int reference) { return compareDroites(c, a, genre, i, reference); });
    if (c.negation) r.vrai = !r.vrai;
}

enum class ComparaisonPlan { dans, paralleles, perpendiculaires };

// Line items, then a plane item in the last three entries (types 27, 28, 29).
void compareAuPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, ComparaisonPlan genre) {
    const TfigureKorimble& f = c.figure;
    const int n = a.nbEntrees;
    const TbilanValidite b = bilanValiditeDroites(f, a, n - 3);
    Tplan4 plan{};
    const auto planIndefini = [&] { return planSupportIndefini(f, a.objet(n - 2), a.objet(n - 1), a.objet(n), plan); };
    if (bilanOuSupportTermine(b, r, planIndefini)) return;
    const Tvecteur3 normale{plan[0], plan[1], plan[2]};
    const bool vrai = itemsDefinisSatisfont(b, [&](int i) {
        const Tvecteur3 v = directionItem(f, a, i);
        switch (genre) {
        case ComparaisonPlan::dans:
            return pointDansPlanAvecTolerance(c, plan, pointObjet(f, a.objet(premiereEntreeDroite(i)))) &&
                   orthogonauxAvecTolerance(c, v, normale);
        case ComparaisonPlan::paralleles: return orthogonauxAvecTolerance(c, v, normale);
        case ComparaisonPlan::perpendiculaires: return colineairesAvecTolerance(c, v, normale);
        }
        return false;
    });
    r.vrai = vrai ? 1 : 0;
}

Tplan4 oppose(const Tplan4& p) { return {-p[0], -p[1], -p[2], -p[3]}; }

// Plane items compared with the last defined plane (types 41, 42).
void comparePlans(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, bool egaux) {
    const TfigureKorimble& f = c.figure;
    const TbilanValidite b = bilanValiditePlans(f, a, a.nbEntrees);
    if (bilanTermineLaVerification(b, r, egaux)) return;
    // Plane 1 the only defined one: nothing to compare, the planes hold and are reported undefined.
    if (!egaux && b.dernierDefini == 1) return relationIndefinie(r);
    const auto equation = [&](int i) {
        Tplan4 e{};
        bool nul = false;
        equationPlan(f, a.objet(3 * i - 2), a.objet(3 * i - 1), a.objet(3 * i), nul, e);
        return e;
    };
    const int reference = b.dernierDefini;
    const Tplan4 E = equation(reference);
    const double e = c.toleranceCentiemes(1e-4);
    compareALaReference(b, r, [&](int i, int) {
        const Tplan4 F = equation(i);
        if (egaux) return quatreValeursEgales(e, E, F) || quatreValeursEgales(e, E, oppose(F));
        const std::array<double, 3> n{E[0], E[1], E[2]}, m{F[0], F[1], F[2]}, moinsM{-F[0], -F[1], -F[2]};
        return troisValeursEgales(e, n, m) || troisValeursEgales(e, n, moinsM);
    });
}

}  // namespace

void testeDroitesParalleles(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAvecReference(c, a, r, ComparaisonDroites::paralleles);
}
void testeDroitesOrthogonales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAvecReference(c, a, r, ComparaisonDroites::orthogonales);
}
void testeDroitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAvecReference(c, a, r, ComparaisonDroites::egales);
}
void testeDemiDroitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAvecReference(c, a, r, ComparaisonDroites::demiDroitesEgales);
}
void testeDroitesCoplanaires(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAvecReference(c, a, r, ComparaisonDroites::coplanaires);
}

void testeSegmentsEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    // Coincident ends leave a segment defined: only an undefined end makes it undefined.
    std::array<bool, capaciteEntreesRelation + 1> indefinis{};
    const int nombre = a.nbEntrees / 2;
    for (int i = 1; i <= nombre; ++i)
        indefinis[static_cast<std::size_t>(i)] =
            entreeIndefinie(f, a.objet(2 * i - 1)) || entreeIndefinie(f, a.objet(2 * i));
    const TbilanValidite b = bilanValidite(indefinis, nombre);
    if (bilanTermineLaVerification(b, r, true)) return;
    const int A = a.objet(2 * b.dernierDefini - 1), B = a.objet(2 * b.dernierDefini);
    const double e = c.toleranceLongueur(1e-6);
    compareALaReference(
        b, r, [&](int i, int) { return segmentsConfondus(f, A, B, a.objet(2 * i - 1), a.objet(2 * i), e); });
}

void testeDroitesDansPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAuPlan(c, a, r, ComparaisonPlan::dans);
}
void testeDroitesParallelesAuPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAuPlan(c, a, r, ComparaisonPlan::paralleles);
}
void testeDroitesPerpendiculairesAuPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareAuPlan(c, a, r, ComparaisonPlan::perpendiculaires);
}

void testePlansEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    comparePlans(c, a, r, true);
}
void testePlansParalleles(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    comparePlans(c, a, r, false);
}

}  // namespace kr

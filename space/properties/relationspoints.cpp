/*
 * Decides whether points of a figure satisfy a geometric condition and writes the verdict to a
 * TresultatTest. The usual path takes stock of undefined entries with bilanValiditeObjets, returns
 * early when that or an undefined support settles the result, then tests the defined points until
 * one fails and hands the outcome to conclut. Two private templates and pointsSurCourbe carry that
 * path for the lines, curves and plane. The pair checker instead runs the coincidence checker on
 * two entries at a time, and the midpoint checker tests its three entries directly.
 */
#include "space/properties/relationspoints.h"

#include <array>
#include <cmath>
#include <cstdint>

#include "base/noyau.h"
#include "space/foundation/objets.h"

namespace kr {

namespace {

// The turn, as the arc's angle is compared with it.
constexpr double tourComplet = 6.2831854;

void conclut(const TcontexteRelation& c, TresultatTest& r, bool vrai) { r.vrai = (c.negation ? !vrai : vrai) ? 1 : 0; }

// Every defined point from the first defined to the last defined one satisfies the condition,
// stopping at the first that does not; then the negation.
template <class Condition>
void parcourtPoints(const TcontexteRelation& c, const TargumentsRelation& a, const TbilanValidite& b,
                    TresultatTest& r, Condition&& condition) {
    conclut(c, r, itemsDefinisSatisfont(b, [&](int i) { return condition(a.objet(i)); }));
}

// Types 1 to 3: points, then the support (A, B) in the last two entries.
template <class Sur>
void pointsSurLigne(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, bool directionRequise,
                    Sur&& sur) {
    const TfigureKorimble& f = c.figure;
    const int pa = a.objet(a.nbEntrees - 1), pb = a.objet(a.nbEntrees);
    // A line or half-line needs two distinct points to have a direction, so a null one counts as
    // an undefined support. A segment is accepted with coinciding ends.
    const auto supportIndefini = [&] {
        return entreeIndefinie(f, pa) || entreeIndefinie(f, pb) || (directionRequise && directionNulle(f, pa, pb));
    };
    // The stock covers the tested points alone: with 5 entries it reads 1 to 3, and entries 4 and
    // 5 are left to supportIndefini.
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, a.nbEntrees - 2);
    if (bilanOuSupportTermine(b, r, supportIndefini)) return;
    parcourtPoints(c, a, b, r, [&](int p) { return sur(c, p, pa, pb); });
}

// Types 4, 5, 12: points, then the circle, arc or sphere in the last entry.
enum class Courbe { cercle, arc, sphere };

void pointsSurCourbe(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, Courbe courbe) {
    const TfigureKorimble& f = c.figure;
    const int support = a.objet(a.nbEntrees);
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, a.nbEntrees - 1);
    if (bilanOuSupportTermine(b, r, [&] { return entreeIndefinie(f, support); })) return;
    const Tvecteur3 centre = pointObjet(f, support);
    const bool sphere = courbe == Courbe::sphere;
    // The layout of the reals depends on the support: a sphere has its radius in real 4, while
    // circles and arcs have the normal in 4 to 6 and the radius in 7. An arc adds its starting
    // point in 8 to 10 and its angle in 11.
    const Tvecteur3 normale = sphere ? Tvecteur3{} : reels3(f, support, 4);
    const double rayon = reelObjet(f, support, sphere ? 4 : 7);
    const Tvecteur3 debut = courbe == Courbe::arc ? reels3(f, support, 8) : Tvecteur3{};
    const double angle = courbe == Courbe::arc ? reelObjet11(f, support) : 0;
    const double eLongueur = c.toleranceLongueur(1e-4), eNormale = c.toleranceCentiemes(1e-4);
    parcourtPoints(c, a, b, r, [&](int p) {
        const Tvecteur3 pp = pointObjet(f, p);
        // Written as a negated "less than" so that a NaN distance fails the test instead of
        // passing it.
        if (!(std::fabs(norme(pp - centre) - rayon) < eLongueur)) return false;
        if (sphere) return true;
        // The right distance from the centre only places the point on a sphere; a null component
        // along the normal brings it into the circle's plane.
        if (!(std::fabs(scalaire(normale, pp - centre)) < eNormale)) return false;
        return courbe != Courbe::arc || angleDansArc(pp, centre, normale, debut, angle);
    });
}

}  // namespace

void testePointsSurDroite(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    pointsSurLigne(c, a, r, true, pointSurDroiteAvecTolerance);
}
void testePointsSurSegment(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    pointsSurLigne(c, a, r, false, pointSurSegmentAvecTolerance);
}
void testePointsSurDemiDroite(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    pointsSurLigne(c, a, r, true, pointSurDemiDroiteAvecTolerance);
}

void testePointsSurCercle(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    pointsSurCourbe(c, a, r, Courbe::cercle);
}
void testePointsSurArc(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    pointsSurCourbe(c, a, r, Courbe::arc);
}
void testePointsSurSphere(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    pointsSurCourbe(c, a, r, Courbe::sphere);
}

bool angleDansArc(const Tvecteur3& p, const Tvecteur3& centre, const Tvecteur3& normale, const Tvecteur3& debut,
                  double angle) {
    Tvecteur3 va = debut - centre, vb = p - centre;
    unitaire(va);
    unitaire(vb);
    const Tvecteur3 vc = vectoriel(normale, va);
    double theta = base::arcCosinus(scalaire(va, vb));
    // The arc cosine gives 0 to pi and cannot tell the two sides apart; vc, a quarter turn ahead
    // of the start, does. With normal (0,0,1), start direction (1,0,0) and point direction
    // (0,-1,0), the cosine gives 1.5708, vc is (0,1,0) and its product with vb is -1, so theta
    // becomes about 4.7124: outside an arc of 3, inside one of 5.
    if (scalaire(vc, vb) < 0) theta = tourComplet - theta;
    return theta == 0 || theta <= angle;
}

void testePointsAlignes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, a.nbEntrees);
    if (bilanTermineLaVerification(b, r, false)) return;
    auto defini = [&](int i) { return !b.indefini[static_cast<std::size_t>(i)]; };
    int premier = b.premierDefini;
    const int dernier = b.dernierDefini;
    // Ends that coincide give no line: the next defined point takes the first one's place.
    while (dernier - premier >= 2 && directionNulle(f, a.objet(premier), a.objet(dernier))) {
        // Undefined entries are stepped over. The points dropped here coincide with the last one,
        // so they need no test of their own.
        do ++premier;
        while (premier < dernier && !defini(premier));
    }
    // With no defined point strictly between the two ends the loop does not run, and the points
    // count as aligned before negation.
    bool vrai = true;
    for (int j = premier + 1; j < dernier && vrai; ++j)
        if (defini(j)) vrai = pointSurDroiteAvecTolerance(c, a.objet(j), a.objet(premier), a.objet(dernier));
    conclut(c, r, vrai);
}

void testePointsConfondus(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, a.nbEntrees);
    if (bilanTermineLaVerification(b, r, true)) return;
    // Each point is compared with this single reference, not with its neighbours, so small gaps
    // cannot add up along the list.
    const int reference = a.objet(b.dernierDefini);
    bool vrai = true;
    for (int i = b.premierDefini; i < b.dernierDefini && vrai; ++i)
        if (!b.indefini[static_cast<std::size_t>(i)]) vrai = pointsConfondusAvecTolerance(c, a.objet(i), reference);
    conclut(c, r, vrai);
}

void testeCouplesConfondus(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    // Six entries give n = 3 and the pairs 1-4, 2-5 and 3-6.
    const int n = static_cast<int>(std::nearbyint(a.nbEntrees / 2.0));
    r.vrai = 1;
    r.objetIndefini = 0;
    r.indefiniPartiel = 0;
    r.rangIndefini = 0;
    // Pairs are judged without negation, because the loop reads r.vrai as "all pairs so far
    // coincide".
    const TcontexteRelation simple{c.figure, c.tolerance, false};
    for (int i = 1; i <= n && r.vrai; ++i) {
        TargumentsRelation paire;
        paire.nbEntrees = 2;
        paire.objets[0] = a.objet(i);
        paire.objets[1] = a.objet(i + n);
        // Starting from a copy of r keeps the earlier pairs' values in any field the pair check
        // leaves alone.
        TresultatTest p = r;
        testePointsConfondus(simple, paire, p);
        r.vrai = p.vrai;
        r.indefiniPartiel = p.indefiniPartiel;
        r.rangIndefini = p.rangIndefini;
        // Once raised by one pair, this flag stays raised, whereas the fields above take the
        // latest pair's values.
        if (p.objetIndefini) r.objetIndefini = 1;
    }
}

void testeMilieu(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    r.objetIndefini = 0;
    const int m = a.objet(1), pa = a.objet(2), pb = a.objet(3);
    if (entreeIndefinie(f, m) || entreeIndefinie(f, pa) || entreeIndefinie(f, pb)) {
        relationIndefinie(r);
        return;
    }
    Tvecteur3 milieu;
    calculeMilieu(f, pa, pb, milieu.x, milieu.y, milieu.z);
    // The base tolerance is 1e-6 here, against 1e-4 for curves and images.
    conclut(c, r, norme(pointObjet(f, m) - milieu) < c.toleranceLongueur(1e-6));
}

Tvecteur3 imagePointTransforme(const TfigureKorimble& figure, int p, int t) {
    const Tvecteur3 q = pointObjet(figure, p);
    Tvecteur3 image;
    imageParTransformation(figure, t, q.x, q.y, q.z, image.x, image.y, image.z);
    return image;
}

void testeImagesParTransformation(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    // Seven entries give k = 3: points 1 to 3, their images 4 to 6, and the transformation in 7.
    const int k = static_cast<int>(std::nearbyint((a.nbEntrees - 1) / 2.0));
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, 2 * k);
    if (bilanTermineLaVerification(b, r, false)) return;
    const int t = a.objet(a.nbEntrees);
    if (entreeIndefinie(f, t)) {
        relationIndefinie(r);
        return;
    }
    const double e = c.toleranceLongueur(1e-4);
    bool vrai = true;
    for (int i = 1; i <= k && vrai; ++i) {
        const int p = a.objet(i), q = a.objet(i + k);
        // A pair lacking either point is skipped and counts neither for nor against the relation.
        if (entreeIndefinie(f, p) || entreeIndefinie(f, q)) continue;
        vrai = norme(imagePointTransforme(f, p, t) - pointObjet(f, q)) < e;
    }
    conclut(c, r, vrai);
}

void testePointsDansPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    const int n = a.nbEntrees;
    // Captured by reference: planIndefini passes it to be filled while checking the support, so
    // that check must come before the points are tested against it.
    std::array<double, 4> plan{};
    const auto planIndefini = [&] { return planSupportIndefini(f, a.objet(n - 2), a.objet(n - 1), a.objet(n), plan); };
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, n - 3);
    if (bilanOuSupportTermine(b, r, planIndefini)) return;
    parcourtPoints(c, a, b, r, [&](int p) { return pointDansPlanAvecTolerance(c, plan, pointObjet(f, p)); });
}

}  // namespace kr

/*
 * Evaluates relations between the objects of a plane figure, such as aligned points, tangent
 * circles or equal functions, each known by a numbered kind. evalueRelation looks the kind up in a
 * table, gathers the figure, a copy of the arguments and the caller's result into one record, and
 * hands it to the check of that row. List checks share parcourtListe, which skips undefined
 * arguments, compares the others and concludes, applying the row's negation. Bounds come from a
 * tolerance shared by the whole module: at 0 fixed bounds apply, otherwise it scales them, so
 * fixeToleranceTest must be called before the evaluations it is meant for.
 */
#include "plane/properties/relations.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/echantillons.h"
#include "base/erreurs.h"
#include "base/noyau.h"
#include "plane/model/catalogue.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"

namespace vr {

// One evaluation: a copy of the arguments, the row's flags and the caller's result.
struct TverificationRelation {
    const TfigureVarenda& f;
    // Checks may alter this copy: verifieSuperieur swaps its first two slots, and the caller's
    // arguments stay as they were.
    TargumentsTest a;
    bool negation;
    bool indiquePosition;
    // The checks mostly raise flags here and do not lower them, so a result that still carries
    // flags from an earlier evaluation would mix the two. Hand over a cleared one.
    TresultatTest& r;

    // Slots count from 1. A slot outside the capacity reads as 0, which nonDefini takes for
    // defined, so checks that need a minimum number of arguments must test nombre themselves.
    std::uint8_t objet(int i) const { return i >= 1 && i <= capaciteArgumentsTest ? a.objet(i) : 0; }
};

namespace {

// Shared by all evaluations and kept until the next fixeToleranceTest; nothing in this module puts
// it back. 0 selects the fixed bounds.
double toleranceCourante = 0;

constexpr double borneMesures = 1e-4;  // fixed bound of the measures, numbers and directions

using Drapeaux = std::array<bool, capaciteArgumentsTest + 1>;  // [i] for argument i

double t() { return toleranceCourante; }

// An empty slot (0) and a literal value have no object behind them, so they must be set aside
// before objetNumero is called. Both count as defined.
bool nonDefini(const TfigureVarenda& f, int o) {
    return o != 0 && o != emplacementLitteral && objetNumero(f, o).nonValide != 0;
}

// Rule D: fixed bound, or t screen pixels.
double bornePositions(const TfigureVarenda& f, double fixe) {
    // With t = 2 and 50 pixels per unit the bound is 2 / 50 = 0.04 units. A figure without a
    // positive scale takes t itself as the bound, which also avoids the division by zero.
    if (t() == 0) return fixe;
    return f.pixelsParUnite > 0 ? t() / f.pixelsParUnite : t();
}
// Rules V and W.
double borneNombres() { return t() == 0 ? borneMesures : t() * 0.01; }

struct Direction {
    double x = 0, y = 0;
    bool nulle = true;
};
// Callers must look at nulle before they trust x and y: it is how a pair of coinciding points is
// told from a real direction.
Direction direction(const TfigureVarenda& f, int a, int b) {
    Direction d;
    vecteurDirecteurUnitaire(f, a, b, d.x, d.y, d.nulle);
    return d;
}

// On unit vectors the cross product is the sine of the angle between them, so t = 5 (bound 0.05)
// accepts about 2.9 degrees. Opposite vectors pass as well; memeSens is the test that tells them
// apart.
bool colineaires(const Direction& u, const Direction& v) {
    if (t() == 0) return base::vecteursPlansColineaires(u.x, u.y, v.x, v.y);
    return std::fabs(u.x * v.y - u.y * v.x) < borneNombres();
}
// Collinear and pointing the same way; the first vector decides which components compare.
bool memeSens(const Direction& u, const Direction& v) {
    // A component of u below the bound is too small for its sign to mean anything, so the other
    // one decides. For u = (0, 1) and v = (0, -1) the cross product is 0, u.x is below the bound,
    // and u.y * v.y = -1 gives false.
    const double b = borneNombres();
    if (!(std::fabs(u.x * v.y - u.y * v.x) < b)) return false;
    return std::fabs(u.x) < b ? u.y * v.y > 0 : u.x * v.x > 0;
}
// The dot product of unit vectors is the cosine of their angle, so the bound limits how far the
// angle may stray from 90 degrees, independently of lengths.
bool orthogonaux(const Direction& u, const Direction& v) { return std::fabs(u.x * v.x + u.y * v.y) < borneNombres(); }

double distance(const TfigureVarenda& f, int a, int b) { return longueurVecteur(f, a, b); }

// Without tolerance the decision is left to the model's own test. With one, the distance must be
// strictly below the bound in figure units.
bool pointsConfondusT(const TfigureVarenda& f, int a, int b) {
    if (t() == 0) return pointsConfondus(f, a, b);
    return distance(f, a, b) < bornePositions(f, toleranceConfondus);
}

double distanceADroite(const TfigureVarenda& f, int p, int a, const Direction& u) {
    return base::distancePointDroitePlan(reelObjet1(f, p), reelObjet2(f, p), reelObjet1(f, a), reelObjet2(f, a), u.x, u.y);
}

// P on the line through A with the direction of (A, B); B = 0: of the line A itself.
bool pointSurDroiteT(const TfigureVarenda& f, int p, int a, int b) {
    if (t() == 0) return pointSurDroite(f, p, a, b);
    // The branch with a tolerance does its own screening: an undefined object, or a line without
    // direction, gives false rather than a distance computed from meaningless numbers.
    if (nonDefini(f, p) || nonDefini(f, a) || nonDefini(f, b)) return false;
    const Direction u = direction(f, a, b);
    return !u.nulle && distanceADroite(f, p, a, u) < bornePositions(f, toleranceConfondus);
}

bool pointSurDemiDroite(const TfigureVarenda& f, int p, int a, int b) {
    const Direction u = direction(f, a, b);
    const Direction v = direction(f, a, p);
    // P on the origin A has no direction from A, so it is accepted before memeSens could refuse
    // it. The order matters: this also accepts P = A when A and B coincide.
    if (v.nulle) return true;
    if (u.nulle) return false;
    return distanceADroite(f, p, a, u) < bornePositions(f, toleranceConfondus) && memeSens(u, v);
}

// P lies between A and B when it is near the line and the directions A to P and P to B agree. With
// A = (0, 0), B = (4, 0) and P = (5, 0), v is (1, 0) and w is (-1, 0), so memeSens refuses it. P
// on either end leaves v or w without direction and is accepted first.
bool pointSurSegment(const TfigureVarenda& f, int p, int a, int b) {
    const Direction u = direction(f, a, b);
    const Direction v = direction(f, a, p);
    const Direction w = direction(f, p, b);
    if (v.nulle || w.nulle) return true;
    if (u.nulle) return false;
    return distanceADroite(f, p, a, u) < bornePositions(f, toleranceConfondus) && memeSens(w, v);
}

bool proches(double x, double y, double borne) { return std::fabs(x - y) < borne; }

// The first k reals of the two objects, each within e.
bool reelsEgaux(const TfigureVarenda& f, int o1, int o2, int k, double e) {
    for (int i = 1; i <= k; ++i)
        if (!proches(reelObjet(f, o1, i), reelObjet(f, o2, i), e)) return false;
    return true;
}

// Summary of the undefined flags of a list, with positions counted from 1 and 0 meaning none. For
// an empty list both tousDefinis and tousNonDefinis stay true, which parcourtListe relies on to
// treat it as undefined.
struct Resume {
    bool tousDefinis = true;
    bool tousNonDefinis = true;
    int premierDefini = 0;
    int premierNonDefini = 0;
    int dernierDefini = 0;
};
Resume resumeValidite(const Drapeaux& nd, int n) {
    Resume s;
    for (int i = 1; i <= n; ++i) {
        if (nd[static_cast<std::size_t>(i)]) {
            s.tousDefinis = false;
            if (s.premierNonDefini == 0) s.premierNonDefini = i;
        } else {
            s.tousNonDefinis = false;
            if (s.premierDefini == 0) s.premierDefini = i;
            s.dernierDefini = i;
        }
    }
    return s;
}

// Flags are numbered from 1 whatever the first slot is: the object of slot premier lands in nd[1].
// Slot 0 of the array is unused.
Drapeaux drapeauxObjets(const TverificationRelation& v, int premier, int dernier) {
    Drapeaux nd{};
    for (int i = premier; i <= dernier && i <= capaciteArgumentsTest; ++i)
        nd[static_cast<std::size_t>(i - premier + 1)] = nonDefini(v.f, v.objet(i));
    return nd;
}

// Pair i (slots 2i - 1, 2i) is undefined with its first object, or with a second object that
// is undefined or coincides with the first.
Drapeaux drapeauxPaires(const TverificationRelation& v, int paires) {
    Drapeaux nd{};
    for (int i = 1; i <= paires; ++i) {
        const int a = v.objet(2 * i - 1), b = v.objet(2 * i);
        nd[static_cast<std::size_t>(i)] =
            nonDefini(v.f, a) || (b != 0 && (nonDefini(v.f, b) || direction(v.f, a, b).nulle));
    }
    return nd;
}

// Negation applies to the verdict on the whole list, not to each comparison. Kind 17 therefore
// holds as soon as one point is away from the reference, not just when all of them are.
void conclut(TverificationRelation& v, bool vrai) { v.r.vrai = (v.negation ? !vrai : vrai) ? 1 : 0; }
// An undefined configuration holds, for negated kinds too, since the negation is not applied here.
// A later conclut replaces vrai but leaves nonDefini raised.
void toutNonDefini(TverificationRelation& v) {
    v.r.vrai = 1;
    v.r.nonDefini = 1;
}

enum class Reference { derniere, premiere, aucune };

// The common walk of a list: undefined arguments reported, every defined one compared with the
// reference (the last defined, the first defined, or none: each one alone) until one fails.
template <class Comparer>
void parcourtListe(TverificationRelation& v, const Drapeaux& nd, int n, Reference reference, Comparer&& comparaison) {
    const Resume s = resumeValidite(nd, n);
    if (s.tousNonDefinis) {
        toutNonDefini(v);
        return;
    }
    if (!s.tousDefinis) {
        // This sets vrai to 1 for now. The value survives if nothing can be compared; otherwise
        // conclut overwrites it at the end.
        toutNonDefini(v);
        if (v.indiquePosition) {
            v.r.partiellementNonDefini = 1;
            v.r.positionNonDefinie = static_cast<std::uint8_t>(s.premierNonDefini);
        }
    }
    const int ref = reference == Reference::derniere ? s.dernierDefini
                    : reference == Reference::premiere ? s.premierDefini
                                                       : 0;
    bool vrai = true, compare = false;
    for (int i = s.premierDefini; i <= n; ++i) {
        // The last defined argument is the reference itself, and what follows it is undefined, so
        // the walk ends there.
        if (reference == Reference::derniere && i >= ref) break;
        // With Reference::aucune ref is 0, which no position equals, so each defined argument is
        // tested, the first one included.
        if (i == ref || nd[static_cast<std::size_t>(i)]) continue;
        compare = true;
        vrai = comparaison(i, ref);
        if (!vrai) break;
    }
    // Undefined arguments that left nothing to compare never make a negated kind fail.
    if (!compare && !s.tousDefinis) return;
    conclut(v, vrai);
}

// Kinds 1 to 3: points, then a support in the last two slots.
template <class Sur>
void pointsSurSupport(TverificationRelation& v, bool directionRequise, Sur&& sur) {
    const int n = v.a.nombre;
    if (n < 2) {
        toutNonDefini(v);
        return;
    }
    const int a = v.objet(n - 1), b = v.objet(n);
    // A line or a half-line needs a direction, so coinciding A and B make it undefined. The
    // segment check passes directionRequise = false because pointSurSegment copes with A = B by
    // itself.
    if (nonDefini(v.f, a) || (b != 0 && nonDefini(v.f, b)) || (directionRequise && direction(v.f, a, b).nulle)) {
        toutNonDefini(v);
        return;
    }
    parcourtListe(v, drapeauxObjets(v, 1, n - 2), n - 2, Reference::aucune,
                  [&](int i, int) { return sur(v.objet(i), a, b); });
}

void verifieSurDroite(TverificationRelation& v) {
    pointsSurSupport(v, true, [&](int p, int a, int b) { return pointSurDroiteT(v.f, p, a, b); });
}
void verifieSurSegment(TverificationRelation& v) {
    pointsSurSupport(v, false, [&](int p, int a, int b) { return pointSurSegment(v.f, p, a, b); });
}
void verifieSurDemiDroite(TverificationRelation& v) {
    pointsSurSupport(v, true, [&](int p, int a, int b) { return pointSurDemiDroite(v.f, p, a, b); });
}

// The polar angle alpha (degrees) lies on the arc from its start angle to its end angle.
bool angleDansArc(double alpha, double debut, double fin) {
    double b = alpha - debut;
    if (b < 0) b += 360;
    if (std::fabs(b) < borneMesures) return true;
    double c = fin - debut;
    if (c < 0) c += 360;
    return std::fabs(b - c) < borneMesures || (0 <= b && b <= c);
}

// Kinds 4 and 5: points, then a circle or an arc.
void pointsSurCercleOuArc(TverificationRelation& v, bool arc) {
    const int n = v.a.nombre;
    const int c = v.objet(n);
    if (n < 1 || nonDefini(v.f, c)) {
        toutNonDefini(v);
        return;
    }
    // This bound serves the distance to the centre. The angular test in angleDansArc keeps its
    // fixed bound even when a tolerance is set.
    const double borne = bornePositions(v.f, borneMesures);
    parcourtListe(v, drapeauxObjets(v, 1, n - 1), n - 1, Reference::aucune, [&](int i, int) {
        const int p = v.objet(i);
        const double dx = reelObjet1(v.f, p) - reelObjet1(v.f, c), dy = reelObjet2(v.f, p) - reelObjet2(v.f, c);
        const double rho = base::normeVecteurPlan(dx, dy);
        if (!proches(rho, reelObjet3(v.f, c), borne)) return false;
        if (!arc) return true;
        // A point on the centre has no polar angle; taking 0 avoids dividing by rho = 0. It gets
        // this far just when the radius itself is within the bound of 0.
        const double alpha = rho > 0 ? base::angleDegres(dx / rho, dy / rho) : 0;
        return angleDansArc(alpha, reelObjet4(v.f, c), reelObjet5(v.f, c));
    });
}
void verifieSurCercle(TverificationRelation& v) { pointsSurCercleOuArc(v, false); }
void verifieSurArc(TverificationRelation& v) { pointsSurCercleOuArc(v, true); }

void verifieAlignes(TverificationRelation& v) {
    const int n = v.a.nombre;
    const Drapeaux nd = drapeauxObjets(v, 1, n);
    const Resume s = resumeValidite(nd, n);
    if (s.tousNonDefinis) {
        toutNonDefini(v);
        return;
    }
    if (!s.tousDefinis) toutNonDefini(v);
    auto defini = [&](int i) { return !nd[static_cast<std::size_t>(i)]; };
    int premier = s.premierDefini;
    const int dernier = s.dernierDefini;
    auto p = [&](int i) { return v.objet(i); };
    // The line is drawn through the first and last defined points, which must not coincide. While
    // they do, the first moves to the next defined point; the point left behind lies on the last
    // one and so on any line through it. With four points and P1 = P4, premier becomes 2 and P3 is
    // tested against the line P2P4.
    while (dernier - premier >= 3 && pointsConfondusT(v.f, p(premier), p(dernier))) {
        do ++premier;
        while (premier < dernier && !defini(premier));
    }
    bool vrai = true;
    // Fewer than two slots apart means at most two points, which are aligned whatever their
    // position.
    if (dernier - premier >= 2)
        for (int i = premier + 1; i < dernier && vrai; ++i)
            if (defini(i)) vrai = pointSurDroiteT(v.f, p(i), p(premier), p(dernier));
    conclut(v, vrai);
}

void verifieConfondus(TverificationRelation& v) {
    const int n = v.a.nombre;
    parcourtListe(v, drapeauxObjets(v, 1, n), n, Reference::derniere,
                  [&](int i, int ref) { return pointsConfondusT(v.f, v.objet(i), v.objet(ref)); });
}

// Kind 7 on the slots i and j alone, into its own result.
TresultatTest confondusDeuxPoints(const TverificationRelation& v, int i, int j) {
    TresultatTest r{};
    TverificationRelation w{v.f, {}, false, true, r};
    w.a.nombre = 2;
    w.a.objets[0] = v.objet(i);
    w.a.objets[1] = v.objet(j);
    verifieConfondus(w);
    return r;
}

// Kind 8: P(i) coincides with P(i + m), each pair as kind 7.
void verifieConfondusDeuxADeux(TverificationRelation& v) {
    const int m = v.a.nombre / 2;
    bool vrai = true;
    for (int i = 1; i <= m && vrai; ++i) {
        const TresultatTest r = confondusDeuxPoints(v, i, i + m);
        // The flag accumulates over the pairs, whereas the position kept is that of the first
        // half-undefined pair.
        v.r.nonDefini |= r.nonDefini;
        if (r.partiellementNonDefini && !v.r.partiellementNonDefini) {
            v.r.partiellementNonDefini = 1;
            // The pair reports 1 or 2, which becomes a slot of the whole list: with m = 3 and i =
            // 2, position 1 is slot 2 and position 2 is slot 5.
            v.r.positionNonDefinie = static_cast<std::uint8_t>(r.positionNonDefinie == 1 ? i : i + m);
        }
        vrai = r.vrai != 0;
    }
    conclut(v, vrai);
}

bool unNonDefini(const TverificationRelation& v, int premier, int dernier) {
    for (int i = premier; i <= dernier; ++i)
        if (nonDefini(v.f, v.objet(i))) return true;
    return false;
}

// Slot 1 holds the point to test and slots 2 and 3 the ends of the segment. One undefined object
// among them makes the whole relation undefined.
void verifieMilieu(TverificationRelation& v) {
    if (unNonDefini(v, 1, 3)) {
        toutNonDefini(v);
        return;
    }
    double x = 0, y = 0;
    calculeMilieu(v.f, v.objet(2), v.objet(3), x, y);
    const int p = v.objet(1);
    conclut(v, base::normeVecteurPlan(reelObjet1(v.f, p) - x, reelObjet2(v.f, p) - y) <
                   bornePositions(v.f, toleranceConfondus));
}

void verifieImages(TverificationRelation& v) {
    const int n = v.a.nombre;
    const int tr = v.objet(n);
    if (nonDefini(v.f, tr)) {
        toutNonDefini(v);
        return;
    }
    // The list is m points, their m images, then the transformation. With n = 5, m is 2 and slots
    // 1 and 2 must map to slots 3 and 4.
    const int m = (n - 1) / 2;
    const double borne = bornePositions(v.f, borneMesures);
    bool vrai = true;
    for (int i = 1; i <= m && vrai; ++i) {
        const int p = v.objet(i), q = v.objet(i + m);
        if (nonDefini(v.f, p) || nonDefini(v.f, q)) {
            // The pair is passed over and the walk goes on, so a later pair can still make the
            // relation fail although nonDefini is raised.
            toutNonDefini(v);
            continue;
        }
        const double x = reelObjet1(v.f, p), y = reelObjet2(v.f, p);
        // The reals of the transformation are read by rows: 1 and 2 multiply x and y and 3 is
        // added for the new x; 4, 5 and 6 do the same for the new y.
        const double xi = x * reelObjet1(v.f, tr) + y * reelObjet2(v.f, tr) + reelObjet3(v.f, tr);
        const double yi = x * reelObjet4(v.f, tr) + y * reelObjet5(v.f, tr) + reelObjet6(v.f, tr);
        vrai = base::normeVecteurPlan(xi - reelObjet1(v.f, q), yi - reelObjet2(v.f, q)) < borne;
    }
    conclut(v, vrai);
}

// Lines, half-lines and segments, two slots each, compared with the last defined one.
template <class Comparer>
void parcourtPaires(TverificationRelation& v, Comparer&& compare) {
    const int paires = v.a.nombre / 2;
    parcourtListe(v, drapeauxPaires(v, paires), paires, Reference::derniere, [&](int i, int ref) {
        return compare(v.objet(2 * i - 1), v.objet(2 * i), v.objet(2 * ref - 1), v.objet(2 * ref));
    });
}

void verifieParalleles(TverificationRelation& v) {
    parcourtPaires(v, [&](int a, int b, int c, int d) { return colineaires(direction(v.f, a, b), direction(v.f, c, d)); });
}

void verifieOrthogonales(TverificationRelation& v) {
    const int paires = v.a.nombre / 2;
    // Each line is compared with the last one, so that line must be usable. Without this test
    // parcourtListe would fall back on an earlier defined line as reference, and lines orthogonal
    // to the same missing line would be tested against each other.
    if (paires < 1 || drapeauxPaires(v, paires)[static_cast<std::size_t>(paires)]) {
        toutNonDefini(v);
        return;
    }
    // Up to the last line, not with itself: a line left undefined by a trial is passed over.
    parcourtPaires(v, [&](int a, int b, int c, int d) { return orthogonaux(direction(v.f, a, b), direction(v.f, c, d)); });
}

void verifieDroitesConfondues(TverificationRelation& v) {
    parcourtPaires(v, [&](int a, int b, int c, int d) {
        // Once the directions agree, one point of the first line on the second is enough to make
        // them the same line.
        return colineaires(direction(v.f, a, b), direction(v.f, c, d)) && pointSurDroiteT(v.f, a, c, d);
    });
}

void verifieDemiDroitesConfondues(TverificationRelation& v) {
    parcourtPaires(v, [&](int a, int b, int c, int d) {
        return memeSens(direction(v.f, a, b), direction(v.f, c, d)) && pointsConfondusT(v.f, a, c);
    });
}

void verifieSegmentsConfondus(TverificationRelation& v) {
    const double borne = bornePositions(v.f, toleranceConfondus);
    parcourtPaires(v, [&](int a, int b, int c, int d) { return segmentsConfondus(v.f, a, b, c, d, borne); });
}

// Lists of objects compared real by real with the first defined one.
void objetsEgaux(TverificationRelation& v, int reels, double borne) {
    const int n = v.a.nombre;
    parcourtListe(v, drapeauxObjets(v, 1, n), n, Reference::premiere,
                  [&](int i, int ref) { return reelsEgaux(v.f, v.objet(i), v.objet(ref), reels, borne); });
}
void verifieCerclesEgaux(TverificationRelation& v) { objetsEgaux(v, 3, bornePositions(v.f, borneMesures)); }
void verifieArcsEgaux(TverificationRelation& v) { objetsEgaux(v, 5, bornePositions(v.f, borneMesures)); }
void verifieVecteursEgaux(TverificationRelation& v) { objetsEgaux(v, 2, borneNombres()); }
void verifieQuatreReelsEgaux(TverificationRelation& v) { objetsEgaux(v, 4, borneNombres()); }
void verifieSixReelsEgaux(TverificationRelation& v) { objetsEgaux(v, 6, borneNombres()); }
void verifieUnitesEgales(TverificationRelation& v) { objetsEgaux(v, 1, borneNombres()); }

void verifieCentres(TverificationRelation& v) {
    const int n = v.a.nombre;
    const int p = v.objet(n);
    if (n < 2 || nonDefini(v.f, p)) {
        toutNonDefini(v);
        return;
    }
    const double borne = bornePositions(v.f, borneMesures);
    // The last slot is the point and the others are the circles. The two coordinates are compared
    // separately, so the accepted zone is a square around the point, not a disc.
    parcourtListe(v, drapeauxObjets(v, 1, n - 1), n - 1, Reference::aucune, [&](int i, int) {
        const int c = v.objet(i);
        return proches(reelObjet1(v.f, c), reelObjet1(v.f, p), borne) && proches(reelObjet2(v.f, c), reelObjet2(v.f, p), borne);
    });
}

// Two circles: the distance d of their centres and their radii.
template <class Condition>
void deuxCercles(TverificationRelation& v, Condition&& condition) {
    const int c1 = v.objet(1), c2 = v.objet(2);
    if (unNonDefini(v, 1, 2)) {
        toutNonDefini(v);
        return;
    }
    const double d = base::normeVecteurPlan(reelObjet1(v.f, c2) - reelObjet1(v.f, c1), reelObjet2(v.f, c2) - reelObjet2(v.f, c1));
    conclut(v, condition(d, reelObjet3(v.f, c1), reelObjet3(v.f, c2), bornePositions(v.f, borneMesures)));
}
void verifieTangentsInterieurement(TverificationRelation& v) {
    deuxCercles(v, [](double d, double r1, double r2, double b) { return std::fabs(d - std::fabs(r1 - r2)) < b; });
}
void verifieTangentsExterieurement(TverificationRelation& v) {
    deuxCercles(v, [](double d, double r1, double r2, double b) { return std::fabs(d - (r1 + r2)) < b; });
}
void verifieSecants(TverificationRelation& v) {
    // Strict inequalities with no bound, so the tolerance has no effect on this kind. Identical
    // circles are refused, since d = 0 is not greater than a radius difference of 0.
    deuxCercles(v, [](double d, double r1, double r2, double) { return d < r1 + r2 && std::fabs(r1 - r2) < d; });
}

// Triangles and quadrilaterals, from the points of slots 1 to k; any undefined point gives
// holds = 1.
template <class Condition>
void figurePoints(TverificationRelation& v, int k, Condition&& condition) {
    if (unNonDefini(v, 1, k)) {
        toutNonDefini(v);
        return;
    }
    // Conditions take four points in all cases. For triangles the fourth is 0, and the triangle
    // conditions ignore it.
    conclut(v, condition(v.f, v.objet(1), v.objet(2), v.objet(3), k > 3 ? v.objet(4) : 0));
}

bool longueursEgales(const TfigureVarenda& f, int a, int b, int c, int d) {
    return proches(distance(f, a, b), distance(f, c, d), bornePositions(f, borneMesures));
}
// The apex is the third point, C: CA is compared with CB.
bool isocele(const TfigureVarenda& f, int a, int b, int c, int) { return longueursEgales(f, c, a, c, b); }
bool rectangle(const TfigureVarenda& f, int a, int b, int c, int) {
    // The dot product of CA and CB is taken on the full vectors, unlike in orthogonaux, so it
    // grows with the sides. Sides of 10 with a cosine of 0.00001 give 0.001, above the fixed bound
    // of 0.0001.
    const double p = (reelObjet1(f, a) - reelObjet1(f, c)) * (reelObjet1(f, b) - reelObjet1(f, c)) +
                     (reelObjet2(f, a) - reelObjet2(f, c)) * (reelObjet2(f, b) - reelObjet2(f, c));
    return std::fabs(p) < borneNombres();
}
bool equilateral(const TfigureVarenda& f, int a, int b, int c, int) {
    return longueursEgales(f, a, b, b, c) && longueursEgales(f, b, c, c, a);
}
// The diagonals AC and BD must share their midpoint, so the points have to be given in order
// around the figure.
bool parallelogramme(const TfigureVarenda& f, int a, int b, int c, int d) {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    calculeMilieu(f, a, c, x1, y1);
    calculeMilieu(f, b, d, x2, y2);
    return base::normeVecteurPlan(x1 - x2, y1 - y2) < bornePositions(f, borneMesures);
}
bool losange(const TfigureVarenda& f, int a, int b, int c, int d) {
    // A parallelogram already has equal opposite sides, so comparing two adjacent ones settles all
    // four.
    return parallelogramme(f, a, b, c, d) && longueursEgales(f, a, b, b, c);
}
// The angle at B: (A - B).(B - C) as the right angle of kind 43 measures it.
bool quadrilatereRectangle(const TfigureVarenda& f, int a, int b, int c, int d) {
    // B - C is the reverse of the side from B to C. That changes the sign of the product and not
    // its size, and fabs drops the sign.
    const double p = (reelObjet1(f, a) - reelObjet1(f, b)) * (reelObjet1(f, b) - reelObjet1(f, c)) +
                     (reelObjet2(f, a) - reelObjet2(f, b)) * (reelObjet2(f, b) - reelObjet2(f, c));
    return std::fabs(p) < borneNombres() && parallelogramme(f, a, b, c, d);
}
bool carre(const TfigureVarenda& f, int a, int b, int c, int d) {
    return quadrilatereRectangle(f, a, b, c, d) && longueursEgales(f, a, b, b, c);
}

void verifieIsocele(TverificationRelation& v) { figurePoints(v, 3, isocele); }
void verifieRectangle(TverificationRelation& v) { figurePoints(v, 3, rectangle); }
void verifieEquilateral(TverificationRelation& v) { figurePoints(v, 3, equilateral); }
void verifieParallelogramme(TverificationRelation& v) { figurePoints(v, 4, parallelogramme); }
void verifieLosange(TverificationRelation& v) { figurePoints(v, 4, losange); }
void verifieQuadrilatereRectangle(TverificationRelation& v) { figurePoints(v, 4, quadrilatereRectangle); }
void verifieCarre(TverificationRelation& v) { figurePoints(v, 4, carre); }

// Kinds 42 and 44: the apex the third point, then the first, then the second.
template <class Condition>
void aUnSommet(TverificationRelation& v, Condition&& condition) {
    figurePoints(v, 3, [&](const TfigureVarenda& f, int a, int b, int c, int) {
        return condition(f, a, b, c, 0) || condition(f, c, b, a, 0) || condition(f, c, a, b, 0);
    });
}
void verifieIsoceleQuelconque(TverificationRelation& v) { aUnSommet(v, isocele); }
void verifieRectangleQuelconque(TverificationRelation& v) { aUnSommet(v, rectangle); }

// The k-th order (1..6) of the last three of six points.
TargumentsTest permuteSommets(const TargumentsTest& a, int k) {
    static constexpr int ordres[6][3] = {{4, 5, 6}, {6, 4, 5}, {5, 6, 4}, {5, 4, 6}, {6, 5, 4}, {4, 6, 5}};
    TargumentsTest p = a;
    for (int j = 0; j < 3; ++j) p.objets[static_cast<std::size_t>(3 + j)] = a.objet(ordres[k - 1][j]);
    return p;
}

bool trianglesIsometriquesDansLOrdre(const TfigureVarenda& f, const TargumentsTest& a) {
    auto o = [&a](int i) { return a.objet(i); };
    return longueursEgales(f, o(1), o(2), o(4), o(5)) && longueursEgales(f, o(2), o(3), o(5), o(6)) &&
           longueursEgales(f, o(1), o(3), o(4), o(6));
}

// The triangles are equal if one order of the second makes the three pairs of vertices coincide.
// The verdict is copied without conclut, so a negated row would have no effect with this check.
void verifieTrianglesEgaux(TverificationRelation& v) {
    TresultatTest dernier{};
    for (int k = 1; k <= 6; ++k) {
        // A fresh result for each order keeps the flags of a failed try out of the next one. The
        // result of the last order tried is what the caller receives.
        TresultatTest r{};
        TverificationRelation w{v.f, permuteSommets(v.a, k), false, true, r};
        w.a.nombre = 6;
        verifieConfondusDeuxADeux(w);
        dernier = r;
        if (r.vrai) break;
    }
    v.r.vrai = dernier.vrai;
    v.r.nonDefini = dernier.nonDefini;
    v.r.partiellementNonDefini = dernier.partiellementNonDefini;
    v.r.positionNonDefinie = dernier.positionNonDefinie;
}

void verifieTrianglesIsometriques(TverificationRelation& v) {
    if (unNonDefini(v, 1, 6)) {
        toutNonDefini(v);
        return;
    }
    bool vrai = false;
    // One matching order is enough. Since reversed orders are tried too, a mirrored triangle
    // counts as isometric.
    for (int k = 1; k <= 6 && !vrai; ++k) vrai = trianglesIsometriquesDansLOrdre(v.f, permuteSommets(v.a, k));
    conclut(v, vrai);
}

// Kind 52. Vertices are integer screen positions of the point store.
int nombreSommets(const TfigureVarenda& f, int p) {
    const TdescripteurObjet& d = objetNumero(f, p);
    if (d.codeConstruction == codePolygone) return d.nbAntecedentsObj;
    // Other objects carry their number of vertices in their first real. A value outside the
    // capacity gives -1, which the caller refuses with its m < 1 test.
    const double n = std::nearbyint(reelObjet1(f, p));
    return n >= 0 && n <= capacitePointsCourbe ? static_cast<int>(n) : -1;
}

// i counts from 1 in the store shared by the whole figure, not within one polygon. A missing store
// or an index out of range throws instead of reading outside the array.
const TsommetEcran& sommet(const TfigureVarenda& f, int i) {
    if (!f.pointsCourbe || i < 1 || i > capacitePointsCourbe) throw base::ErreurIntervalle("polygon vertex");
    return (*f.pointsCourbe)[static_cast<std::size_t>(i - 1)];
}

void verifiePolygonesEgaux(TverificationRelation& v) {
    const Drapeaux nd = drapeauxObjets(v, 1, 2);
    const Resume s = resumeValidite(nd, 2);
    if (!s.tousDefinis) {
        toutNonDefini(v);
        if (!s.tousNonDefinis && v.indiquePosition) {
            v.r.partiellementNonDefini = 1;
            v.r.positionNonDefinie = static_cast<std::uint8_t>(s.premierNonDefini);
        }
        return;
    }
    const int p1 = v.objet(1), p2 = v.objet(2);
    const int m = nombreSommets(v.f, p1);
    if (m != nombreSommets(v.f, p2) || m < 1) {
        conclut(v, false);
        return;
    }
    const TfigureVarenda& f = v.f;
    const int debut1 = objetNumero(f, p1).premierPoint, debut2 = objetNumero(f, p2).premierPoint;
    // Screen coordinates are integers, so 0.01 demands exact equality; otherwise each coordinate
    // may differ by t pixels, bound included.
    const double borne = t() == 0 ? 0.01 : t();
    auto proche = [&](int i, int j) {
        const TsommetEcran& a = sommet(f, debut1 + i - 1);
        // j may run past m and wraps round to the start of the second polygon. It must be at least
        // 1, because the remainder of a negative number would be negative.
        const TsommetEcran& b = sommet(f, debut2 + (j - 1) % m);
        return std::abs(static_cast<double>(a.x) - b.x) <= borne && std::abs(static_cast<double>(a.y) - b.y) <= borne;
    };
    // k is the first vertex of the second polygon that matches vertex 1 of the first; it stays 0
    // if there is none. The two outlines are then followed from that common vertex.
    int k = 0;
    for (int j = 1; j <= m && k == 0; ++j)
        if (proche(1, j)) k = j;
    if (k == 0) {
        conclut(v, false);
        return;
    }
    bool avant = true, arriere = true;
    for (int i = 2; i <= m && avant; ++i) avant = proche(i, k + i - 1);
    if (!avant)
        for (int i = 2; i <= m && arriere; ++i) arriere = proche(i, m + k - i + 1);
    conclut(v, avant || arriere);
}

// Values: a literal in its value slot, or a real-number object.
struct Valeur {
    double x = 0;
    bool objet = false;
    bool nonDefinie = false;
};
// i is the argument slot and indice the place of its literal in the separate list of values; they
// differ when objects that are not numbers come first, as in kind 65, where slot 3 goes with value
// 1. A literal is never undefined. For an object x is filled in any case, so test nonDefinie
// before using it.
Valeur valeurArgument(const TverificationRelation& v, int i, int indice) {
    Valeur r;
    const int o = v.objet(i);
    if (o == emplacementLitteral) {
        r.x = indice >= 1 && indice <= capaciteValeursTest ? v.a.valeur(indice) : valeurNonDonnee;
        return r;
    }
    r.objet = true;
    r.nonDefinie = nonDefini(v.f, o);
    r.x = reelObjet1(v.f, o);
    return r;
}

// Which of two compared objects is undefined, as kinds 61, 65 and 66 report it; true when the
// comparison must stop there.
bool signaleDeuxNonDefinis(TverificationRelation& v, bool premier, bool second) {
    if (!premier && !second) return false;
    toutNonDefini(v);
    // If both are undefined, no single position can be named and the partial flag stays down.
    if (premier != second) {
        v.r.partiellementNonDefini = 1;
        v.r.positionNonDefinie = premier ? 1 : 2;
    }
    return true;
}

void verifieValeursEgales(TverificationRelation& v) {
    const Valeur p = valeurArgument(v, 1, 1), q = valeurArgument(v, 2, 2);
    if (signaleDeuxNonDefinis(v, p.nonDefinie, q.nonDefinie)) return;
    conclut(v, std::fabs(p.x - q.x) < borneNombres());
}

void verifieInferieur(TverificationRelation& v) {
    const Valeur p = valeurArgument(v, 1, 1), q = valeurArgument(v, 2, 2);
    if (p.nonDefinie || q.nonDefinie) {
        toutNonDefini(v);
        return;
    }
    // An exact comparison in which equality passes; the tolerance plays no part.
    conclut(v, p.x <= q.x);
}

void verifieSuperieur(TverificationRelation& v) {
    // p >= q is tested as q <= p. Objects and literal values must be swapped together, since a
    // literal in slot 1 finds its number in value 1.
    std::swap(v.a.objets[0], v.a.objets[1]);
    std::swap(v.a.valeurs[0], v.a.valeurs[1]);
    verifieInferieur(v);
}

// Tests p <= q <= r. With one undefined value the order of the two others is still checked: if q
// is undefined, p <= r decides. With two or three undefined nothing can be contradicted and the
// relation holds.
void verifieEncadrement(TverificationRelation& v) {
    const Valeur p = valeurArgument(v, 1, 1), q = valeurArgument(v, 2, 2), r = valeurArgument(v, 3, 3);
    const int nd = p.nonDefinie + q.nonDefinie + r.nonDefinie;
    if (nd > 0) v.r.nonDefini = 1;
    bool vrai = true;
    if (nd >= 2) vrai = true;
    else if (p.nonDefinie) vrai = q.x <= r.x;
    else if (q.nonDefinie) vrai = p.x <= r.x;
    else if (r.nonDefinie) vrai = p.x <= q.x;
    else vrai = p.x <= q.x && q.x <= r.x;
    conclut(v, vrai);
}

// Reports through the position field that the sampling arguments cannot be used. It does not write
// vrai, which keeps the value the caller put in the result.
void echantillonnageInutilisable(TverificationRelation& v) {
    v.r.nonDefini = 1;
    v.r.partiellementNonDefini = 1;
    v.r.positionNonDefinie = positionEchantillonnageInutilisable;
}

void verifieFonctionsEgales(TverificationRelation& v) {
    const Valeur a = valeurArgument(v, 3, 1), b = valeurArgument(v, 4, 2), n = valeurArgument(v, 5, 3);
    // The sampling is checked before the functions, so an unusable one is what gets reported even
    // if a function is undefined too. Written as a negated range, the test also refuses a number
    // that is not comparable (NaN).
    if (a.nonDefinie || b.nonDefinie || n.nonDefinie || !(n.x >= 0 && n.x <= 500)) {
        echantillonnageInutilisable(v);
        return;
    }
    const int f = v.objet(1), g = v.objet(2);
    if (signaleDeuxNonDefinis(v, nonDefini(v.f, f), nonDefini(v.f, g))) return;
    conclut(v, valeursFonctionsEgales(v.f, f, g, a.x, b.x, n.x, borneNombres()));
}

// Accepts a rank within 0.1 of an integer: 3.05 passes and 3.4 does not. Values below 0 are
// refused however close, so -0.05 fails.
bool presqueEntierPositif(const Valeur& x) {
    return !x.nonDefinie && x.x >= 0 && std::fabs(x.x - std::nearbyint(x.x)) <= 0.1;
}

void verifieSuitesEgales(TverificationRelation& v) {
    const Valeur a = valeurArgument(v, 3, 1), b = valeurArgument(v, 4, 2);
    if (!presqueEntierPositif(a) || !presqueEntierPositif(b)) {
        echantillonnageInutilisable(v);
        return;
    }
    const int u = v.objet(1), w = v.objet(2);
    if (signaleDeuxNonDefinis(v, nonDefini(v.f, u), nonDefini(v.f, w))) return;
    conclut(v, valeursSuitesEgales(v.f, u, w, a.x, b.x, borneNombres()));
}

// Evaluates both at the same x and passes the two error flags along with the values, so that
// agreement is judged with failed evaluations taken into account.
bool valeursEnAccord(const TfigureVarenda& f, int g1, int g2, double x, double e) {
    bool erreur1 = false, erreur2 = false;
    double y1 = 0, y2 = 0;
    valeurFonctionObjet(f, g1, erreur1, y1, x, 0, 0);
    valeurFonctionObjet(f, g2, erreur2, y2, x, 0, 0);
    return base::valeursEnAccord(erreur1, y1, erreur2, y2, e);
}

using R = ToleranceRelation;
// Negated kinds reuse the check of their positive counterpart: 11 to 17 mirror 1 to 7, 18 mirrors
// 9, and 27 and 28 mirror 21 and 22. The last field switches on position reports in parcourtListe
// and in kind 52; kinds 8, 50, 61, 65 and 66 report positions without consulting it. The tolerance
// rule in the fourth field is not read by the checks, so changing it does not change their bounds.
constexpr TgenreRelation genres[] = {
    {1, verifieSurDroite, false, R::D, false},
    {2, verifieSurSegment, false, R::D, false},
    {3, verifieSurDemiDroite, false, R::D, false},
    {4, verifieSurCercle, false, R::D, false},
    {5, verifieSurArc, false, R::D, false},
    {6, verifieAlignes, false, R::D, false},
    {7, verifieConfondus, false, R::D, true},
    {8, verifieConfondusDeuxADeux, false, R::D, true},
    {9, verifieMilieu, false, R::D, false},
    {10, verifieImages, false, R::D, false},
    {11, verifieSurDroite, true, R::D, false},
    {12, verifieSurSegment, true, R::D, false},
    {13, verifieSurDemiDroite, true, R::D, false},
    {14, verifieSurCercle, true, R::D, false},
    {15, verifieSurArc, true, R::D, false},
    {16, verifieAlignes, true, R::D, false},
    {17, verifieConfondus, true, R::D, true},
    {18, verifieMilieu, true, R::D, false},
    {21, verifieParalleles, false, R::W, false},
    {22, verifieOrthogonales, false, R::W, false},
    {23, verifieDroitesConfondues, false, R::W, true},
    {24, verifieDemiDroitesConfondues, false, R::W, true},
    {25, verifieSegmentsConfondus, false, R::D, true},
    {27, verifieParalleles, true, R::W, false},
    {28, verifieOrthogonales, true, R::W, false},
    {31, verifieCerclesEgaux, false, R::D, true},
    {32, verifieCentres, false, R::D, false},
    {33, verifieTangentsInterieurement, false, R::D, false},
    {34, verifieTangentsExterieurement, false, R::D, false},
    {35, verifieArcsEgaux, false, R::D, true},
    {36, verifieSecants, false, R::aucune, false},
    {38, verifieVecteursEgaux, false, R::V, true},
    {41, verifieIsocele, false, R::D, false},
    {42, verifieIsoceleQuelconque, false, R::D, false},
    {43, verifieRectangle, false, R::W, false},
    {44, verifieRectangleQuelconque, false, R::W, false},
    {45, verifieEquilateral, false, R::D, false},
    {46, verifieParallelogramme, false, R::D, false},
    {47, verifieLosange, false, R::D, false},
    {48, verifieQuadrilatereRectangle, false, R::W, false},
    {49, verifieCarre, false, R::W, false},
    {50, verifieTrianglesEgaux, false, R::D, true},
    {51, verifieTrianglesIsometriques, false, R::D, false},
    {52, verifiePolygonesEgaux, false, R::X, true},
    {53, verifieQuatreReelsEgaux, false, R::V, true},
    {54, verifieQuatreReelsEgaux, false, R::V, true},
    {56, verifieSixReelsEgaux, false, R::V, true},
    {61, verifieValeursEgales, false, R::V, true},
    {62, verifieInferieur, false, R::aucune, false},
    {63, verifieSuperieur, false, R::aucune, false},
    {64, verifieEncadrement, false, R::aucune, false},
    {65, verifieFonctionsEgales, false, R::V, true},
    {66, verifieSuitesEgales, false, R::V, true},
    {67, verifieUnitesEgales, false, R::V, true},
    {71, verifieSixReelsEgaux, false, R::V, true},
};

}  // namespace

// The numbering has gaps, so the row is found by a scan rather than by index. An unknown kind
// gives a null pointer, which callers must test.
const TgenreRelation* genreRelation(std::uint8_t genre) {
    for (const TgenreRelation& g : genres)
        if (g.genre == genre) return &g;
    return nullptr;
}

void fixeToleranceTest(std::uint8_t tolerance) { toleranceCourante = tolerance; }
double toleranceTest() { return toleranceCourante; }

void evalueRelation(const TfigureVarenda& f, std::uint8_t genre, const TargumentsTest& arguments, TresultatTest& r) {
    const TgenreRelation* g = genreRelation(genre);
    // An unknown kind leaves the result exactly as the caller passed it, without any error.
    if (!g) return;
    TverificationRelation v{f, arguments, g->negation, g->indiquePosition, r};
    g->verificateur(v);
}

// The bound is a parameter, so this comparison does not depend on the current tolerance;
// verifieFonctionsEgales passes borneNombres() to bring it in.
bool valeursFonctionsEgales(const TfigureVarenda& f, int g1, int g2, double a, double b, double n, double e) {
    return base::accordAuxPoints(a, b, n, [&](double x) { return valeursEnAccord(f, g1, g2, x, e); });
}

bool valeursSuitesEgales(const TfigureVarenda& f, int u, int v, double a, double b, double e) {
    return base::accordAuxEntiers(a, b, [&](double k) { return valeursEnAccord(f, u, v, k, e); });
}

}  // namespace vr

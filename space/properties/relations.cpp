/*
 * Evaluates a numbered geometric relation on a figure as it stands. evalueRelation finds the row
 * of the type, builds a context from the figure, the shared tolerance and the row's negation, and
 * lets the row's checker fill the result. Around this core are validity summaries, which tell
 * which operands are undefined, and predicates that take their threshold from the context.
 * fixeToleranceRelation sets the shared tolerance, so it must run before the evaluation it is
 * meant for, and its value stays in force until the next call.
 */
#include "space/properties/relations.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/model/solides.h"
#include "space/properties/relationsdroites.h"
#include "space/properties/relationsegalites.h"
#include "space/properties/relationspoints.h"

namespace kr {

namespace {

// Kept from one evaluation to the next. Zero does not mean a threshold of zero: it makes each
// predicate fall back on its own strict bound, the repli argument of the two conversions below.
double toleranceCourante = 0;

// Types 30 and 63 are other types evaluated on the same figure.
void evalueLigne(std::uint8_t type, const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r,
                 bool negation);

// Type 30: coplanar (31) and not parallel (22, never negated).
void testeDroitesSecantes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    // Each evaluation works on its own copy, so neither overwrites the other. Only objetIndefini
    // and vrai are then written to r; its other fields stay as received.
    TresultatTest coplanaires = r, paralleles = r;
    evalueLigne(31, c, a, coplanaires, false);
    evalueLigne(22, c, a, paralleles, false);
    r.objetIndefini = coplanaires.objetIndefini || paralleles.objetIndefini ? 1 : 0;
    // Crossing lines are coplanar and not parallel, giving 1. Coincident lines are both, and skew
    // lines are neither, so both cases give 0.
    r.vrai = coplanaires.vrai && !paralleles.vrai ? 1 : 0;
}

// Type 63: b <= a is type 62 with operands 1 and 2 exchanged.
void testeReelsOrdonnesInverses(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    // Objects and values are exchanged together, since swapping only one array would mix the two
    // operands. With values 3 and 5, type 62 receives 5 and 3 and so tests 5 <= 3. The caller's
    // arguments stay as they are because e is a copy.
    TargumentsRelation e = a;
    std::swap(e.objets[0], e.objets[1]);
    std::swap(e.valeurs[0], e.valeurs[1]);
    evalueLigne(62, c, e, r, false);
}

using D = DispositionRelation;
using T = ToleranceRelation;

// Checkers not yet written are null: their types leave the result as preset.
constexpr TligneRelation lignes[typeRelationMax] = {
    {1, testePointsSurDroite, false, D::pointsDroite, T::longueur, 1e-4, false},
    {2, testePointsSurSegment, false, D::pointsSegment, T::longueur, 1e-6, false},
    {3, testePointsSurDemiDroite, false, D::pointsDemiDroite, T::longueur, 1e-6, false},
    {4, testePointsSurCercle, false, D::pointsCercle, T::longueur, 1e-4, false},
    {5, testePointsSurArc, false, D::pointsArc, T::longueur, 1e-4, false},
    {6, testePointsAlignes, false, D::points, T::longueur, 1e-4, false},
    {7, testePointsConfondus, false, D::points, T::longueur, 1e-4, true},
    {8, testeCouplesConfondus, false, D::couplesPoints, T::longueur, 1e-4, true},
    {9, testeMilieu, false, D::milieu, T::longueur, 1e-6, false},
    {10, testeImagesParTransformation, false, D::images, T::longueur, 1e-4, false},
    {11, testePointsDansPlan, false, D::pointsPlan, T::centiemes, 1e-6, false},
    {12, testePointsSurSphere, false, D::pointsSphere, T::longueur, 1e-4, false},
    {13, testePointsSurDroite, true, D::pointsDroite, T::longueur, 1e-4, false},
    {14, testePointsSurSegment, true, D::pointsSegment, T::longueur, 1e-6, false},
    {15, testePointsSurDemiDroite, true, D::pointsDemiDroite, T::longueur, 1e-6, false},
    {16, testePointsSurCercle, true, D::pointsCercle, T::longueur, 1e-4, false},
    {17, testePointsSurArc, true, D::pointsArc, T::longueur, 1e-4, false},
    {18, testePointsAlignes, true, D::points, T::longueur, 1e-4, false},
    {19, testePointsConfondus, true, D::points, T::longueur, 1e-4, true},
    {20, testeMilieu, true, D::milieu, T::longueur, 1e-6, false},
    {21, testePointsDansPlan, true, D::pointsPlan, T::centiemes, 1e-6, false},
    {22, testeDroitesParalleles, false, D::droites, T::centiemes, 1e-8, false},
    {23, testeDroitesOrthogonales, false, D::droites, T::centiemes, 1e-4, false},
    {24, testeDroitesEgales, false, D::droites, T::centiemes, 1e-8, true},
    {25, testeDemiDroitesEgales, false, D::demiDroites, T::longueur, 1e-4, true},
    {26, testeSegmentsEgaux, false, D::segments, T::longueur, 1e-6, true},
    {27, testeDroitesDansPlan, false, D::droitesPlan, T::centiemes, 1e-6, false},
    {28, testeDroitesParallelesAuPlan, false, D::droitesPlan, T::centiemes, 1e-4, false},
    {29, testeDroitesPerpendiculairesAuPlan, false, D::droitesPlan, T::centiemes, 1e-8, false},
    {30, testeDroitesSecantes, false, D::droites, T::centiemes, 1e-8, false},
    {31, testeDroitesCoplanaires, false, D::droites, T::centiemes, 1e-8, false},
    {32, testeDroitesParalleles, true, D::droites, T::centiemes, 1e-8, false},
    {33, testeDroitesOrthogonales, true, D::droites, T::centiemes, 1e-4, false},
    {34, testeVecteursEgaux, false, D::objets, T::centiemes, 1e-4, true},
    {35, nullptr, false, D::aucune, T::aucune, 0, false},
    {36, nullptr, false, D::aucune, T::aucune, 0, false},
    {37, nullptr, false, D::aucune, T::aucune, 0, false},
    {38, nullptr, false, D::aucune, T::aucune, 0, false},
    {39, nullptr, false, D::aucune, T::aucune, 0, false},
    {40, nullptr, false, D::aucune, T::aucune, 0, false},
    {41, testePlansEgaux, false, D::plans, T::centiemes, 1e-4, true},
    {42, testePlansParalleles, false, D::plans, T::centiemes, 1e-4, false},
    {43, nullptr, false, D::aucune, T::aucune, 0, false},
    {44, nullptr, false, D::aucune, T::aucune, 0, false},
    {45, nullptr, false, D::aucune, T::aucune, 0, false},
    {46, testeCerclesEgaux, false, D::objets, T::centiemes, 1e-4, true},
    {47, testeCerclesDansPlan, false, D::cerclesPlan, T::centiemes, 1e-4, false},
    {48, testeCerclesSurSphere, false, D::cerclesSphere, T::centiemes, 1e-4, false},
    {49, testeArcsEgaux, false, D::objets, T::centiemes, 1e-4, true},
    {50, nullptr, false, D::aucune, T::aucune, 0, false},
    {51, testeSpheresEgales, false, D::objets, T::centiemes, 1e-4, true},
    {52, testeSolidesDeRevolutionEgaux, false, D::objets, T::centiemes, 1e-4, true},
    {53, testePolyedresEgaux, false, D::deuxSolides, T::longueur, 1e-4, true},
    {54, nullptr, false, D::aucune, T::aucune, 0, false},
    {55, testePolygonesEgaux, false, D::deuxSolides, T::longueur, 1e-4, true},
    {56, testePolygoneInclus, false, D::deuxSolides, T::longueur, 1e-4, false},
    {57, nullptr, false, D::aucune, T::aucune, 0, false},
    {58, nullptr, false, D::aucune, T::aucune, 0, false},
    {59, testeTransformationsEgales, false, D::objets, T::centiemes, 1e-4, true},
    {60, nullptr, false, D::aucune, T::aucune, 0, false},
    {61, testeReelsEgaux, false, D::deuxNombres, T::centiemes, 1e-4, true},
    {62, testeReelsOrdonnes, false, D::deuxNombres, T::aucune, 0, false},
    {63, testeReelsOrdonnesInverses, false, D::deuxNombres, T::aucune, 0, false},
    {64, testeTroisReelsOrdonnes, false, D::troisNombres, T::aucune, 0, false},
    {65, testeFonctionsEgales, false, D::fonctions, T::centiemes, 1e-4, true},
    {66, testeSuitesEgales, false, D::suites, T::centiemes, 1e-4, true},
    {67, testeUnitesEgales, false, D::objets, T::centiemes, 1e-4, true},
    {68, nullptr, false, D::aucune, T::aucune, 0, false},
    {69, nullptr, false, D::aucune, T::aucune, 0, false},
    {70, nullptr, false, D::aucune, T::aucune, 0, false},
    {71, testeReperesEgaux, false, D::objets, T::centiemes, 1e-4, true},
};

// ligneRelation finds type t at index t - 1 without looking at the row. Checking this at compile
// time makes a row inserted or moved by mistake stop the build, where it would otherwise run the
// checker of another type.
constexpr bool lignesALeurPlace() {
    for (std::size_t i = 0; i < std::size(lignes); ++i)
        if (lignes[i].type != i + 1) return false;
    return true;
}
static_assert(lignesALeurPlace(), "row i of the relation table is type i");

// Differs from evalueRelation in two ways: the tolerance is that of the calling context, not the
// shared one, and the negation is the caller's choice, not the row's. A type without a checker
// leaves r untouched.
void evalueLigne(std::uint8_t type, const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r,
                 bool negation) {
    const TligneRelation* l = ligneRelation(type);
    if (!l || !l->verificateur) return;
    const TcontexteRelation contexte{c.figure, c.tolerance, negation};
    l->verificateur(contexte, a, r);
}

// The sign test of the same way, after the collinearity test: the first component of u whose
// size reaches the threshold decides.
bool memeSigne(const Tvecteur3& u, const Tvecteur3& v, double seuil) {
    // Valid only for vectors already found collinear, where one component that is large enough
    // speaks for all three. With u = (0, 0.6, 0.8) and v = (0, -0.6, -0.8), x is under the
    // threshold and y gives -0.36, so the answer is false.
    if (std::fabs(u.x) >= seuil) return u.x * v.x > 0;
    if (std::fabs(u.y) >= seuil) return u.y * v.y > 0;
    // z decides whatever its size. For a unit u and a small threshold this is sound: if x and y
    // are both tiny, z is close to 1 or -1.
    return u.z * v.z > 0;
}

int bornee(int n, int max) { return std::clamp(n, 0, max); }

}  // namespace

// For lengths the tolerance counts pixels: 5 at 50 pixels per unit gives 0.1 unit, so the same
// tolerance gets finer in figure units as the scale grows. The repli bound is already in units and
// is returned unscaled.
double TcontexteRelation::toleranceLongueur(double repli) const {
    if (tolerance == 0) return repli;
    // A figure whose view was never set up has no scale: t units, rather than a division by 0.
    return figure.pixelsParUnite > 0 ? tolerance / figure.pixelsParUnite : tolerance;
}

// For directions and other quantities not tied to the view scale: a tolerance of 5 gives 0.05 at
// any scale.
double TcontexteRelation::toleranceCentiemes(double repli) const { return tolerance == 0 ? repli : tolerance * 0.01; }

// Types count from 1, so 0 and anything above typeRelationMax give null. A row that is found may
// still have a null verificateur, which is why the callers test both.
const TligneRelation* ligneRelation(std::uint8_t type) {
    if (type < 1 || type > typeRelationMax) return nullptr;
    return &lignes[type - 1];
}

void fixeToleranceRelation(std::uint8_t tolerance) { toleranceCourante = tolerance; }
double toleranceRelation() { return toleranceCourante; }

void evalueRelation(const TfigureKorimble& figure, std::uint8_t type, TargumentsRelation arguments,
                    TresultatTest& resultat) {
    const TligneRelation* l = ligneRelation(type);
    if (!l || !l->verificateur) return;
    // The row's negation is what separates types sharing a checker: 1 and 13 both run
    // testePointsSurDroite, the first with false, the second with true.
    const TcontexteRelation contexte{figure, toleranceCourante, l->negation};
    l->verificateur(contexte, arguments, resultat);
}

// The caller must look at nulle before using the vector, as two coincident points give no
// direction.
Tvecteur3 directionUnitaire(const TfigureKorimble& figure, int a, int b, bool& nulle) {
    Tvecteur3 u;
    vecteurDirecteurUnitaire(figure, a, b, nulle, u.x, u.y, u.z);
    return u;
}

bool directionNulle(const TfigureKorimble& figure, int a, int b) {
    bool nulle = false;
    directionUnitaire(figure, a, b, nulle);
    return nulle;
}

// ---- Validity ---------------------------------------------------------------------------------

bool entreeIndefinie(const TfigureKorimble& figure, int objet) {
    // Entry 0 stands for an operand that is not used, such as the second one of a line given by a
    // single object. It is never undefined, and objetNumero is not asked for it.
    return objet != 0 && objetNumero(figure, objet).objetInvalide != 0;
}

// Ranks run from 1 and slot 0 is not read. For three entries of which only the second is
// undefined, premierDefini is 1, premierIndefini 2 and dernierDefini 3, and tousDefinis is false.
TbilanValidite bilanValidite(const std::array<bool, capaciteEntreesRelation + 1>& indefinis, int nombre) {
    TbilanValidite b;
    b.nombre = bornee(nombre, capaciteEntreesRelation);
    // A starting value only: it survives when no entry is defined, so dernierDefini means
    // something only if tousIndefinis is false.
    b.dernierDefini = b.nombre;
    bool unDefini = false;
    for (int i = 1; i <= b.nombre; ++i) {
        const bool indefini = indefinis[static_cast<std::size_t>(i)];
        b.indefini[static_cast<std::size_t>(i)] = indefini;
        if (indefini) {
            if (b.premierIndefini == 0) b.premierIndefini = i;
        } else {
            if (!unDefini) b.premierDefini = i;
            unDefini = true;
            b.dernierDefini = i;
        }
    }
    // An empty list ends here too: with no defined entry, it is reported as wholly undefined.
    if (!unDefini) {
        b.tousIndefinis = true;
        b.tousDefinis = false;
    } else if (b.premierIndefini != 0) {
        b.tousDefinis = false;
    }
    return b;
}

// Returns true only when every entry is undefined, and the checker then has nothing left to
// evaluate. In the partial case the result already says undefined, with vrai set to siIndefini,
// but false is returned so that the checker can go on with the defined entries.
bool bilanTermineLaVerification(const TbilanValidite& b, TresultatTest& r, bool rang, std::uint8_t siIndefini) {
    r.objetIndefini = 0;
    // Without rang the two partial fields are neither cleared nor set, so they keep what the
    // caller put there.
    if (rang) r.indefiniPartiel = 0, r.rangIndefini = 0;
    if (b.tousIndefinis) {
        r.vrai = siIndefini;
        r.objetIndefini = 1;
        return true;
    }
    if (!b.tousDefinis) {
        r.objetIndefini = 1;
        r.vrai = siIndefini;
        // With entries 1 and 3 defined and 2 undefined, indefiniPartiel becomes 1 and rangIndefini
        // 2. When all are undefined, indefiniPartiel stays 0.
        if (rang) r.indefiniPartiel = 1, r.rangIndefini = static_cast<std::uint8_t>(b.premierIndefini);
    }
    return false;
}

// The summary counts from 1 whatever premiere is: with premiere at 3, a premierIndefini of 2 means
// operand 4. A derniere before premiere gives an empty list.
TbilanValidite bilanValiditeObjets(const TfigureKorimble& figure, const TargumentsRelation& arguments, int premiere,
                                   int derniere) {
    std::array<bool, capaciteEntreesRelation + 1> indefinis{};
    const int nombre = bornee(derniere - premiere + 1, capaciteEntreesRelation);
    for (int i = 1; i <= nombre; ++i)
        indefinis[static_cast<std::size_t>(i)] = entreeIndefinie(figure, arguments.objet(premiere + i - 1));
    return bilanValidite(indefinis, nombre);
}

TbilanValidite bilanValiditeDroites(const TfigureKorimble& figure, const TargumentsRelation& arguments,
                                    int nbEntrees) {
    std::array<bool, capaciteEntreesRelation + 1> indefinis{};
    // Four entries make two lines. In the default rounding mode a half goes to the even number, so
    // 5 / 2.0 = 2.5 also gives 2.
    const int nombre = bornee(static_cast<int>(std::nearbyint(nbEntrees / 2.0)), capaciteItemsDroites);
    for (int i = 1; i <= nombre; ++i) {
        const int a = arguments.objet(2 * i - 1), b = arguments.objet(2 * i);
        // Two defined but coincident points count as an undefined line. The order matters: the
        // direction is computed only once both points are known to be defined.
        indefinis[static_cast<std::size_t>(i)] =
            entreeIndefinie(figure, a) || (b != 0 && (entreeIndefinie(figure, b) || directionNulle(figure, a, b)));
    }
    return bilanValidite(indefinis, nombre);
}

TbilanValidite bilanValiditePlans(const TfigureKorimble& figure, const TargumentsRelation& arguments,
                                  int nbEntrees) {
    std::array<bool, capaciteEntreesRelation + 1> indefinis{};
    // Three operands per plane; the integer division drops an incomplete group, so 7 entries make
    // 2 planes.
    const int nombre = bornee(nbEntrees / 3, capaciteItemsDroites);
    for (int i = 1; i <= nombre; ++i) {
        const int a = arguments.objet(3 * i - 2), b = arguments.objet(3 * i - 1), c = arguments.objet(3 * i);
        // With b at 0 the plane is a single object and only its own validity counts. Otherwise all
        // three points must be defined before their alignment is tested, and aligned points count
        // as an undefined plane.
        indefinis[static_cast<std::size_t>(i)] =
            entreeIndefinie(figure, a) ||
            (b != 0 && (entreeIndefinie(figure, b) || entreeIndefinie(figure, c) || pointsAlignes(figure, a, b, c)));
    }
    return bilanValidite(indefinis, nombre);
}

bool planSupportIndefini(const TfigureKorimble& figure, int a, int b, int c, std::array<double, 4>& equation) {
    // c is looked at only when b is used, because a plane given by one object needs neither. On
    // this early return equation has not been written, so the caller may read it only after an
    // answer of false.
    if (entreeIndefinie(figure, a) || entreeIndefinie(figure, b) || (b != 0 && entreeIndefinie(figure, c)))
        return true;
    bool alignes = false;
    equationPlan(figure, a, b, c, alignes, equation);
    return alignes;
}

// ---- Predicates -------------------------------------------------------------------------------

bool pointsConfondusAvecTolerance(const TcontexteRelation& c, int a, int b) {
    // No validity test here, unlike in the three predicates that follow: undefined points must be
    // set aside by the caller. The comparison is strict, so a distance equal to the bound is
    // refused.
    return longueurVecteur(c.figure, a, b) < c.toleranceLongueur(1e-4);
}

bool pointSurDroiteAvecTolerance(const TcontexteRelation& c, int p, int a, int b) {
    const TfigureKorimble& f = c.figure;
    if (entreeIndefinie(f, p) || entreeIndefinie(f, a) || entreeIndefinie(f, b)) return false;
    bool nulle = false;
    const Tvecteur3 u = directionUnitaire(f, a, b, nulle);
    // Without a direction there is no line to measure from, so the answer is false even for a
    // point lying on a.
    if (nulle) return false;
    const Tvecteur3 v = pointObjet(f, p) - pointObjet(f, a);
    return distancePointDroite(v.x, v.y, v.z, u.x, u.y, u.z) < c.toleranceLongueur(1e-4);
}

bool pointSurDemiDroiteAvecTolerance(const TcontexteRelation& c, int p, int a, int b) {
    const TfigureKorimble& f = c.figure;
    if (entreeIndefinie(f, p) || entreeIndefinie(f, a) || entreeIndefinie(f, b)) return false;
    bool uNulle = false, wNulle = false;
    const Tvecteur3 u = directionUnitaire(f, a, b, uNulle);
    const Tvecteur3 w = directionUnitaire(f, a, p, wNulle);
    // p coincides with the origin a, which belongs to the half-line. Tested before uNulle, so the
    // answer is true even when a and b coincide as well.
    if (wNulle) return true;
    if (uNulle) return false;
    const Tvecteur3 v = pointObjet(f, p) - pointObjet(f, a);
    // Being near the supporting line is not enough. With a at (0,0,0), b at (1,0,0) and p at
    // (-2,0,0) the distance is 0, but w is (-1,0,0), opposite to u, and the second test refuses p.
    return distancePointDroite(v.x, v.y, v.z, u.x, u.y, u.z) < c.toleranceLongueur(1e-6) &&
           memeSensAvecTolerance(c, u, w);
}

bool pointSurSegmentAvecTolerance(const TcontexteRelation& c, int p, int a, int b) {
    const TfigureKorimble& f = c.figure;
    if (entreeIndefinie(f, p) || entreeIndefinie(f, a) || entreeIndefinie(f, b)) return false;
    // The ends of two points, or of a segment object and 0.
    std::array<double, 6> e{};
    extremitesObjet(f, a, b, e);
    const Tvecteur3 pa{e[0], e[1], e[2]}, pb{e[3], e[4], e[5]}, pp = pointObjet(f, p);
    Tvecteur3 u = pb - pa, w = pp - pa, x = pb - pp;
    // unitaire normalises in place, so w and x have length 1 from here on, as the direction test
    // expects; it returns false for a null vector. The full vector from pa to pp is computed again
    // below for the distance.
    const bool wNulle = !unitaire(w), xNulle = !unitaire(x);
    // A point at either end is on the segment, even when both ends coincide and the segment has no
    // direction.
    if (wNulle || xNulle) return true;
    if (!unitaire(u)) return false;
    const Tvecteur3 v = pp - pa;
    // Between the ends, the vectors from pa to p and from p to pb point the same way; beyond them
    // they oppose. With ends at 0 and 4 on an axis, p = 1 gives 1 and 3, while p = 5 gives 5 and
    // -1.
    return distancePointDroite(v.x, v.y, v.z, u.x, u.y, u.z) < c.toleranceLongueur(1e-6) &&
           memeSensAvecTolerance(c, w, x);
}

bool pointDansPlanAvecTolerance(const TcontexteRelation& c, const std::array<double, 4>& plan, const Tvecteur3& p) {
    // The left side is a distance only if the first three coefficients form a vector of length 1.
    // A set tolerance counts here in hundredths of a unit, not in pixels.
    return std::fabs(plan[0] * p.x + plan[1] * p.y + plan[2] * p.z + plan[3]) < c.toleranceCentiemes(1e-6);
}

bool colineairesAvecTolerance(const TcontexteRelation& c, const Tvecteur3& u, const Tvecteur3& v) {
    // With t = 0 the bound is that of vecteursColineaires, so both forms agree there.
    const double e = c.toleranceCentiemes(1e-8);
    // The three components of the cross product, each held under the bound. For unit vectors a
    // tolerance of 5 lets each reach almost 0.05. Opposite vectors pass too, so the sense needs a
    // test of its own.
    return std::fabs(u.x * v.y - v.x * u.y) < e && std::fabs(u.x * v.z - v.x * u.z) < e &&
           std::fabs(u.y * v.z - v.y * u.z) < e;
}

bool memeSensExact(const Tvecteur3& u, const Tvecteur3& v) {
    return vecteursColineaires(u.x, u.y, u.z, v.x, v.y, v.z) && memeSigne(u, v, 1e-4);
}

bool memeSensAvecTolerance(const TcontexteRelation& c, const Tvecteur3& u, const Tvecteur3& v) {
    if (c.tolerance == 0) return memeSensExact(u, v);
    // The tolerance also raises the size a component needs before its sign counts, since a
    // component within the tolerance may have either sign by chance: with 5, those under 0.05 are
    // passed over.
    return colineairesAvecTolerance(c, u, v) && memeSigne(u, v, c.toleranceCentiemes(1e-4));
}

bool orthogonauxAvecTolerance(const TcontexteRelation& c, const Tvecteur3& u, const Tvecteur3& v) {
    // For unit vectors this is the cosine of the angle: a tolerance of 5 accepts roughly 87.2 to
    // 92.8 degrees.
    return std::fabs(scalaire(u, v)) < c.toleranceCentiemes(1e-4);
}

namespace {
template <std::size_t N>
bool valeursEgales(double e, const std::array<double, N>& a, const std::array<double, N>& b) {
    // Written as a negated "less than" so that a NaN difference counts as unequal; a test with >=
    // would let it through.
    for (std::size_t i = 0; i < N; ++i)
        if (!(std::fabs(a[i] - b[i]) < e)) return false;
    return true;
}
}  // namespace

bool troisValeursEgales(double e, const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return valeursEgales(e, a, b);
}
bool quatreValeursEgales(double e, const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return valeursEgales(e, a, b);
}
bool huitValeursEgales(double e, const std::array<double, 8>& a, const std::array<double, 8>& b) {
    return valeursEgales(e, a, b);
}

bool reelsObjetsEgaux(const TfigureKorimble& figure, int a, int b, double e, int n) {
    // Values are numbered from 1 and at most 12 are compared. With n at 0 or below nothing is
    // compared and the answer is true.
    for (int k = 1; k <= bornee(n, 12); ++k)
        if (!(std::fabs(reelObjet(figure, a, k) - reelObjet(figure, b, k)) < e)) return false;
    return true;
}

}  // namespace kr

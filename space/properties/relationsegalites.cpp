/*
 * Decides whether objects or numbers are equal, whether circles lie in a plane or on a sphere, and
 * whether numbers are in order, from the arguments the test driver resolved. Most public checkers
 * pick a kind or a count of reals and hand over to a shared walk: against the first defined
 * object, over circles and their support, or over the vertices of two solids. Functions and
 * sequences are compared at sampled points through helpers in base. The shared walks settle
 * undefined arguments before comparing values, and report through the result record, whose flags
 * must be cleared before that step.
 */
#include "space/properties/relationsegalites.h"

#include <array>
#include <cmath>

#include "base/echantillons.h"
#include "base/erreurs.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/formules.h"
#include "space/model/solides.h"

namespace kr {

namespace {

// Either of two arguments undefined: the relation holds, reported undefined and, where rang asks
// and one is defined, which is not. True when that ends the check.
bool deuxArgumentsIndefinis(bool premier, bool second, TresultatTest& r, bool rang) {
    if (!premier && !second) return false;
    relationIndefinie(r);
    // With both arguments undefined these two flags are not written, so a caller passing rang must
    // have cleared them beforehand. With only the second undefined, rangIndefini becomes 2.
    if (rang && !(premier && second)) {
        r.indefiniPartiel = 1;
        r.rangIndefini = premier ? 1 : 2;
    }
    return true;
}

// ---- Equality against the first defined object -------------------------------------------------

std::array<double, 3> trois(const Tvecteur3& v) { return {v.x, v.y, v.z}; }

// Compares the centres first, then the normal (reals 4 to 6) together with the radius (real 7),
// all with the same tolerance e.
bool cerclesEgaux(const TfigureKorimble& f, int a, int b, double e) {
    if (!troisValeursEgales(e, trois(pointObjet(f, a)), trois(pointObjet(f, b)))) return false;
    const std::array<double, 4> na{reelObjet4(f, a), reelObjet5(f, a), reelObjet6(f, a), reelObjet7(f, a)};
    const std::array<double, 4> nb{reelObjet4(f, b), reelObjet5(f, b), reelObjet6(f, b), reelObjet7(f, b)};
    // The normal of a circle is known up to its sign; the radius is not.
    const std::array<double, 4> nbOppose{-nb[0], -nb[1], -nb[2], nb[3]};
    return quatreValeursEgales(e, na, nb) || quatreValeursEgales(e, na, nbOppose);
}

// The kind is checked before the downcast, so a missing record or a solid of another kind gives
// null and callers must test for it.
const TsolideRevolution* revolution(const TfigureKorimble& f, int n) {
    const Tsolide* s = solideObjet(f, n);
    return s && s->genre == solideRevolution ? static_cast<const TsolideRevolution*>(s) : nullptr;
}

// First base centre, second base centre, first radius, second radius; the bases exchanged on
// demand.
std::array<double, 8> bases(const TsolideRevolution& s, bool echangees) {
    // Centres and radii are exchanged together, so each radius stays with its own base: bases A, B
    // with radii 2, 0 become B, A with radii 0, 2.
    const Tpoint3& c1 = echangees ? s.c2 : s.c1;
    const Tpoint3& c2 = echangees ? s.c1 : s.c2;
    return {c1[0], c1[1], c1[2], c2[0], c2[1], c2[2], echangees ? s.rayon2 : s.rayon1,
            echangees ? s.rayon1 : s.rayon2};
}

// The same solid may have been described from either end, so the second one is tried in both base
// orders. An object without a revolution record equals nothing here, whereas compareSolides counts
// a missing record as undefined.
bool solidesDeRevolutionEgaux(const TfigureKorimble& f, int a, int b, double e) {
    const TsolideRevolution* r = revolution(f, a);
    const TsolideRevolution* s = revolution(f, b);
    if (!r || !s) return false;
    const std::array<double, 8> R = bases(*r, false);
    return huitValeursEgales(e, R, bases(*s, false)) || huitValeursEgales(e, R, bases(*s, true));
}

// The kinds compared against the first defined object.
enum class Egalite { reels, cercles, revolution };

// The reference is the first defined object, not the last as in compareALaReference, and the walk
// stops at the first difference. nombreReels matters for the kind reels alone; the other kinds
// ignore it.
void egauxAuPremier(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, Egalite genre,
                    int nombreReels = 0) {
    const TfigureKorimble& f = c.figure;
    const TbilanValidite b = bilanValiditeObjets(f, a, 1, a.nbEntrees);
    if (bilanTermineLaVerification(b, r, true)) return;
    // A lone defined object has nothing to differ from. The loop below would not run for it and
    // vrai would keep its preset 0, so it is set here.
    if (a.nbEntrees < 2) {
        r.vrai = 1;
        return;
    }
    const double e = c.toleranceCentiemes(1e-4);
    const int R = a.objet(b.premierDefini);
    // When a single object among several is defined this loop has no defined partner to compare,
    // and vrai keeps the 1 written by bilanTermineLaVerification.
    for (int j = b.premierDefini + 1; j <= b.dernierDefini; ++j) {
        // An undefined object passes. This cannot hide an earlier difference, because a failed
        // comparison returns at once.
        if (b.indefini[static_cast<std::size_t>(j)]) {
            r.vrai = 1;
            continue;
        }
        const int J = a.objet(j);
        bool vrai = false;
        switch (genre) {
        case Egalite::reels: vrai = reelsObjetsEgaux(f, R, J, e, nombreReels); break;
        case Egalite::cercles: vrai = cerclesEgaux(f, R, J, e); break;
        case Egalite::revolution: vrai = solidesDeRevolutionEgaux(f, R, J, e); break;
        }
        r.vrai = vrai ? 1 : 0;
        if (!vrai) return;
    }
}

// ---- Circles in a plane or on a sphere --------------------------------------------------------

// Circles, then a support in the last entries: every circle undefined, or the support, holds;
// some circles undefined are reported; every defined circle must be on the support.
template <class Support, class Sur>
void cerclesSurSupport(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, int entreesSupport,
                       Support&& supportIndefini, Sur&& sur) {
    // The support takes the last entreesSupport entries, so the circles are entries 1 to nbEntrees
    // - entreesSupport: with 5 entries and a plane item of 3, circles 1 and 2.
    const TbilanValidite b = bilanValiditeObjets(c.figure, a, 1, a.nbEntrees - entreesSupport);
    // supportIndefini must run before sur: for a plane it also fills in the equation that sur
    // reads.
    if (bilanOuSupportTermine(b, r, supportIndefini)) return;
    r.vrai = itemsDefinisSatisfont(b, [&](int i) { return sur(a.objet(i)); }) ? 1 : 0;
}

// ---- Polyhedra and polygons ------------------------------------------------------------------

const TsolidePolyedre* polyedre(const TfigureKorimble& f, int n) {
    const Tsolide* s = solideObjet(f, n);
    return s && s->genre == solidePolyedre ? static_cast<const TsolidePolyedre*>(s) : nullptr;
}

// A polygon's vertices are those of its list, a polyhedron's those of its table.
int nombreSommets(const TsolidePolyedre& p) {
    if (!p.polygone) return p.nombreSommets;
    // The count is capped at the length of the face's vertex list, so that sommet never indexes
    // past it.
    const int n = p.faces[0].nombreCotes;
    return n <= capaciteCotesFace ? n : capaciteCotesFace;
}
const Tpoint3& sommet(const TsolidePolyedre& p, int k) {
    // k counts from 1. For a polygon it is a position in the list of face 0, which holds the rank
    // in the vertex table; for a polyhedron it is that rank itself. The rank is checked before
    // use, so a bad entry in the list raises an error instead of reading outside the table.
    const int rang = p.polygone ? p.faces[0].sommets[static_cast<std::size_t>(k - 1)] : k;
    if (rang < 1 || rang > capaciteSommetsPolyedre) throw base::ErreurIntervalle("polyhedron vertex");
    return p.sommets[static_cast<std::size_t>(rang - 1)];
}

// Vertex k of P and vertex i of Q coincide: each coordinate within e.
bool sommetsConfondus(const TsolidePolyedre& P, int k, const TsolidePolyedre& Q, int i, double e) {
    return troisValeursEgales(e, sommet(P, k), sommet(Q, i));
}

// polygoneInclus is not symmetric: the vertices of argument 1 are looked for among those of
// argument 2.
enum class Comparaison { polyedresEgaux, polygonesEgaux, polygoneInclus };

void compareSolides(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r, Comparaison genre) {
    const TfigureKorimble& f = c.figure;
    const bool inclusion = genre == Comparaison::polygoneInclus;
    r.objetIndefini = 0;
    // Inclusion reports no rank, so it leaves these two flags alone; the equalities clear them
    // before deuxArgumentsIndefinis may set them.
    if (!inclusion) r.indefiniPartiel = 0, r.rangIndefini = 0;
    const int p = a.objet(1), q = a.objet(2);
    const TsolidePolyedre* P = polyedre(f, p);
    const TsolidePolyedre* Q = polyedre(f, q);
    // An object without its record has no vertices to compare: it counts as undefined.
    const bool pIndefini = entreeIndefinie(f, p) || !P;
    const bool qIndefini = entreeIndefinie(f, q) || !Q;
    // This return also guards the dereferences below, since a null P or Q was counted as
    // undefined.
    if (deuxArgumentsIndefinis(pIndefini, qIndefini, r, !inclusion)) return;
    const int np = nombreSommets(*P), nq = nombreSommets(*Q);
    // Equality asks for as many vertices on both sides, and for polyhedra as many faces too;
    // inclusion accepts a larger Q. A triangle can thus be included in a pentagon, but a pentagon
    // in a triangle fails here without any search.
    const bool comptes = genre == Comparaison::polyedresEgaux   ? np == nq && P->nombreFaces == Q->nombreFaces
                         : genre == Comparaison::polygonesEgaux ? np == nq
                                                                : nq >= np;
    if (!comptes) {
        r.vrai = 0;
        return;
    }
    const double e = c.toleranceLongueur(1e-4);
    if (genre != Comparaison::polyedresEgaux) {
        // Polygons must lie in the same plane. An equation and its opposite describe one plane, so
        // both signs are accepted; the coefficients are compared with the same length tolerance as
        // the vertices.
        const std::array<double, 4>& E = P->faces[0].plan;
        const std::array<double, 4>& F = Q->faces[0].plan;
        if (!quatreValeursEgales(e, E, F) && !quatreValeursEgales(e, E, {-F[0], -F[1], -F[2], -F[3]})) {
            r.vrai = 0;
            return;
        }
    }
    // For the equalities np equals nq by now, so either count would bound the search.
    const int candidats = inclusion ? nq : np;
    r.vrai = 1;
    // Each vertex of P must meet some vertex of Q, whatever its position in the list, so two
    // descriptions starting from different vertices still match.
    for (int k = 1; k <= np; ++k) {
        bool trouve = false;
        for (int i = 1; i <= candidats && !trouve; ++i) trouve = sommetsConfondus(*P, k, *Q, i, e);
        if (!trouve) {
            r.vrai = 0;
            return;
        }
    }
}

// ---- Numbers ---------------------------------------------------------------------------------

struct Operande {
    double x{};
    bool indefini{};
};
// Operand k is entry k when it names a real object (its first real), else value k - decalage.
Operande operande(const TfigureKorimble& f, const TargumentsRelation& a, int k, int decalage = 0) {
    // The values table has three places while operands may start at entry 3. With decalage 2,
    // entries 3, 4 and 5 read values 1, 2 and 3.
    const int o = a.objet(k);
    if (o == entreeSansObjet) return {a.valeur(k - decalage), false};
    return {reelObjet1(f, o), entreeIndefinie(f, o)};
}

// f and g (or u and v) undefined: the relation holds, saying which when one is defined. True
// when that ends the check.
bool deuxObjetsIndefinis(const TfigureKorimble& f, const TargumentsRelation& a, TresultatTest& r) {
    return deuxArgumentsIndefinis(entreeIndefinie(f, a.objet(1)), entreeIndefinie(f, a.objet(2)), r, true);
}

void plageInutilisable(TresultatTest& r) {
    // vrai is not written, so it keeps the driver's preset 0: unlike an undefined object, an
    // unusable range does not make the relation hold.
    r.objetIndefini = 1;
    r.indefiniPartiel = 1;
    r.rangIndefini = rangPlageInutilisable;
}

// More terms than this would leave part of the range unchecked.
constexpr double termesMax = 65535;

// Accepts a number within about 0.1 of an integer: 3.05 passes, 3.2 does not. The sign is tested
// on x itself, so -0.05 is refused although it rounds to 0. NaN fails the first test.
bool presqueEntierPositif(double x) { return x >= 0 && !(std::fabs(x - std::nearbyint(x)) > 0.1); }

// The error flags travel with the values, so that a point where one side cannot be evaluated is
// judged by base::valeursEnAccord and not by a meaningless y.
bool valeursEnAccord(const TfigureKorimble& f, int g1, int g2, double x, double e) {
    bool erreur1 = false, erreur2 = false;
    double y1 = 0, y2 = 0;
    valeurFonctionObjet(f, g1, erreur1, y1, x, 0, 0);
    valeurFonctionObjet(f, g2, erreur2, y2, x, 0, 0);
    return base::valeursEnAccord(erreur1, y1, erreur2, y2, e);
}

}  // namespace

// The number is how many leading reals of the objects are compared, here and in the checkers
// below; reelsObjetsEgaux accepts 1 to 12.
void testeVecteursEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::reels, 3);
}
void testeArcsEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::reels, 11);
}
void testeSpheresEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::reels, 4);
}
void testeTransformationsEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::reels, 12);
}
void testeUnitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::reels, 1);
}
void testeReperesEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::reels, 12);
}
void testeCerclesEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::cercles);
}
void testeSolidesDeRevolutionEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    egauxAuPremier(c, a, r, Egalite::revolution);
}

void testeCerclesDansPlan(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    const int n = a.nbEntrees;
    // Shared by both lambdas: planIndefini writes it, then the test on each circle reads it.
    std::array<double, 4> plan{};
    const auto planIndefini = [&] { return planSupportIndefini(f, a.objet(n - 2), a.objet(n - 1), a.objet(n), plan); };
    const double e = c.toleranceCentiemes(1e-4);
    cerclesSurSupport(c, a, r, 3, planIndefini, [&](int cercle) {
        const std::array<double, 3> normale{reelObjet4(f, cercle), reelObjet5(f, cercle), reelObjet6(f, cercle)};
        const std::array<double, 3> p{plan[0], plan[1], plan[2]}, oppose{-plan[0], -plan[1], -plan[2]};
        // A parallel normal alone would also accept a circle in a parallel plane, so the centre
        // must lie in the plane as well.
        return (troisValeursEgales(e, normale, p) || troisValeursEgales(e, normale, oppose)) &&
               pointDansPlanAvecTolerance(c, plan, pointObjet(f, cercle));
    });
}

void testeCerclesSurSphere(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    const int sphere = a.objet(a.nbEntrees);
    const double e = c.toleranceCentiemes(1e-4);
    cerclesSurSupport(c, a, r, 1, [&] { return entreeIndefinie(f, sphere); }, [&](int cercle) {
        const double R = reelObjet4(f, sphere);
        // The sphere's centre on the circle's axis: D is not normalised, and D = 0 is collinear
        // with any normal.
        const Tvecteur3 D = pointObjet(f, cercle) - pointObjet(f, sphere);
        const Tvecteur3 normale = reels3(f, cercle, 4);
        const double d = norme(D), rayon = reelObjet7(f, cercle);
        // Pythagoras on squared lengths: a circle of radius 3 whose centre is 4 from the centre of
        // a sphere of radius 5 gives 16 + 9 - 25 = 0. The tolerance thus applies to a difference
        // of squares, not to a distance.
        return colineairesAvecTolerance(c, D, normale) && std::fabs(d * d + rayon * rayon - R * R) < e;
    });
}

void testePolyedresEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareSolides(c, a, r, Comparaison::polyedresEgaux);
}
void testePolygonesEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareSolides(c, a, r, Comparaison::polygonesEgaux);
}
void testePolygoneInclus(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    compareSolides(c, a, r, Comparaison::polygoneInclus);
}

void testeReelsEgaux(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    r.objetIndefini = 0;
    r.indefiniPartiel = 0;
    r.rangIndefini = 0;
    const Operande x = operande(c.figure, a, 1), y = operande(c.figure, a, 2);
    // Must precede the comparison, since the first real of an undefined object is not a usable
    // number.
    if (deuxArgumentsIndefinis(x.indefini, y.indefini, r, true)) return;
    r.vrai = std::fabs(x.x - y.x) < c.toleranceCentiemes(1e-4) ? 1 : 0;
}

void testeReelsOrdonnes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    r.objetIndefini = 0;
    const Operande x = operande(c.figure, a, 1), y = operande(c.figure, a, 2);
    if (deuxArgumentsIndefinis(x.indefini, y.indefini, r, false)) return;
    // Equal numbers are in order, and the request's tolerance plays no part.
    r.vrai = !(x.x > y.x) ? 1 : 0;
}

void testeTroisReelsOrdonnes(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    r.objetIndefini = 0;
    const std::array<Operande, 3> o{operande(c.figure, a, 1), operande(c.figure, a, 2), operande(c.figure, a, 3)};
    // An undefined operand drops out; the others must still be in order.
    double precedent = 0;
    // premier keeps the first defined operand from being compared with the initial 0, which would
    // make a negative number fail.
    bool premier = true, vrai = true;
    for (const Operande& x : o) {
        if (x.indefini) {
            r.objetIndefini = 1;
            continue;
        }
        // The comparison is with the last defined operand: 5, undefined, 3 compares 3 with 5 and
        // fails, while 1, undefined, 3 holds. With no operand defined nothing is compared and the
        // relation holds.
        if (!premier && !(precedent <= x.x)) vrai = false;
        precedent = x.x;
        premier = false;
    }
    r.vrai = vrai ? 1 : 0;
}

void testeFonctionsEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    r.objetIndefini = 0;
    r.indefiniPartiel = 0;
    r.rangIndefini = 0;
    const Operande debut = operande(f, a, 3, 2), fin = operande(f, a, 4, 2), n = operande(f, a, 5, 2);
    // The range is examined before the two functions, so an unusable range is what gets reported
    // even when a function is undefined too. The bounds may come in either order here, and n may
    // go from 0 to 500.
    if (debut.indefini || fin.indefini || n.indefini || n.x < 0 || n.x > 500) return plageInutilisable(r);
    if (deuxObjetsIndefinis(f, a, r)) return;
    r.vrai = valeursFonctionsEgales(f, a.objet(1), a.objet(2), debut.x, fin.x, n.x, c.toleranceCentiemes(1e-4));
}

void testeSuitesEgales(const TcontexteRelation& c, const TargumentsRelation& a, TresultatTest& r) {
    const TfigureKorimble& f = c.figure;
    r.objetIndefini = 0;
    r.indefiniPartiel = 0;
    r.rangIndefini = 0;
    const Operande debut = operande(f, a, 3, 2), fin = operande(f, a, 4, 2);
    // Bounds need only be close to integers; the length check below rounds them first, so 0.05 to
    // 9.95 counts as 0 to 10, that is 11 terms.
    if (debut.indefini || fin.indefini || !presqueEntierPositif(debut.x) || !presqueEntierPositif(fin.x))
        return plageInutilisable(r);
    // A longer range than the walk covers is unusable rather than partly checked.
    if (!(std::fabs(std::nearbyint(fin.x) - std::nearbyint(debut.x)) + 1 <= termesMax)) return plageInutilisable(r);
    // Reached with a usable range only, so rangIndefini is then 1 or 2 and never mixes with
    // rangPlageInutilisable.
    if (deuxObjetsIndefinis(f, a, r)) return;
    r.vrai = termesSuitesEgaux(f, a.objet(1), a.objet(2), debut.x, fin.x, c.toleranceCentiemes(1e-4));
}

// Takes bounds and n as given: the limits on n are enforced in testeFonctionsEgales, so another
// caller has to apply them itself.
bool valeursFonctionsEgales(const TfigureKorimble& f, int g1, int g2, double a, double b, double n, double e) {
    return base::accordAuxPoints(a, b, n, [&](double x) { return valeursEnAccord(f, g1, g2, x, e); });
}

// As above, the checks on the bounds and on the number of terms belong to the caller, as
// testeSuitesEgales does before calling.
bool termesSuitesEgaux(const TfigureKorimble& f, int u, int v, double a, double b, double e) {
    return base::accordAuxEntiers(a, b, [&](double k) { return valeursEnAccord(f, u, v, k, e); });
}

}  // namespace kr

/*
 * Works backwards from a wanted point or number to the parameters a free object stores.
 * parametresObjetLibre picks one routine from a table by the object's kind and hands it a Cible.
 * The routine checks that the target lies on the support within a small tolerance and leaves its
 * answer in p1 to p3 of the Cible. The caller's variables are written only after the routine has
 * accepted, so a refusal leaves them as they were. The model reaches two of these routines through
 * the hooks that installeCrochetsParametresLibres fills.
 */
#include "space/text/parametreslibres.h"

#include <array>
#include <cmath>
#include <numbers>

#include "base/noyau.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/crochets.h"
#include "space/model/constructions/polygones.h"
#include "space/model/formules.h"
#include "space/model/solides.h"
#include "space/solids/interieur.h"
#include "space/text/noms.h"

namespace kr {

namespace {

constexpr double pi = std::numbers::pi;

// Rounded to the nearest integer, halves to the even one.
double arrondi(double x) { return std::nearbyint(x); }

// One request: the figure, the object, the target and the parameters found. The figure is held by
// reference, so a Cible must not outlive it. A number uses x alone. p1 to p3 start at 0, and a
// parameter that the object's kind does not have goes back to the caller as 0.
struct Cible {
    const TfigureKorimble& f;
    int n;
    double x, y, z;
    double p1 = 0, p2 = 0, p3 = 0;
    std::uint8_t support() const { return antecedent1(f, n); }
    // The target minus the support's reals 1 to 3.
    void ecart(double& dx, double& dy, double& dz) const {
        const int s = support();
        dx = x - reelObjet1(f, s);
        dy = y - reelObjet2(f, s);
        dz = z - reelObjet3(f, s);
    }
};

using Tplacement = bool (*)(Cible& c);

// Points on a line-like support: the abscissa along its direction.
bool abscisseSurSupport(Cible& c, double& t) {
    double ux = 0, uy = 0, uz = 0;
    vecteurDirecteur(c.f, c.support(), antecedent2(c.f, c.n), ux, uy, uz);
    // The abscissa is a quotient by a component of this vector, so a direction of almost no length
    // is refused before any division.
    if (normeVecteur(ux, uy, uz) < 1e-8) return false;
    double dx, dy, dz;
    c.ecart(dx, dy, dz);
    if (!vecteursColineaires(dx, dy, dz, ux, uy, uz)) return false;
    // One component is enough once the two vectors are known to be collinear. Direction (0, 2, 0)
    // and offset (0, 3, 0) skip x and give t = 1.5. As the length is at least 1e-8, z is large
    // enough to divide by when x and y are both within 1e-10.
    if (std::abs(ux) > 1e-10) t = dx / ux;
    else if (std::abs(uy) > 1e-10) t = dy / uy;
    else t = dz / uz;
    return true;
}

bool surDroiteGraduee(Cible& c) {
    double t = 0;
    if (!abscisseSurSupport(c, t)) return false;
    // The point goes to the nearest graduation, not to the target itself: t = 2.4 stores 2, and
    // 2.5 also stores 2.
    c.p1 = arrondi(t);
    return true;
}

bool surSegment(Cible& c) {
    double t = 0;
    // rameneEntreZeroEtUn tests and corrects in one call: t = 1.0000005 becomes 1 and is kept,
    // 1.01 is refused. The || order matters, since t has no meaning when the first call fails.
    if (!abscisseSurSupport(c, t) || rameneEntreZeroEtUn(t)) return false;
    c.p1 = t;
    return true;
}

bool surDemiDroite(Cible& c) {
    double t = 0;
    // A target a hair before the origin is accepted and then set on it: t = -5e-7 stores 0, t =
    // -0.01 is refused. There is no upper limit.
    if (!abscisseSurSupport(c, t) || t < -1e-6) return false;
    c.p1 = t < 0 ? 0 : t;
    return true;
}

bool surDroite(Cible& c) { return abscisseSurSupport(c, c.p1); }

// The target's coordinates in the support frame, counted from the frame's origin and rounded one
// by one: (1.2, 2.7, 5.1) stores 1, 3 and 5. No distance is tested, so a target between integer
// points moves to a neighbouring one.
bool coordonneesEntieres(Cible& c) {
    const int r = c.support();
    double a = 0, b = 0, d = 0;
    if (!coordonneesDansRepere(c.f, r, c.x - reelObjet1(c.f, r), c.y - reelObjet2(c.f, r),
                               c.z - reelObjet3(c.f, r), a, b, d))
        return false;
    c.p1 = arrondi(a);
    c.p2 = arrondi(b);
    c.p3 = arrondi(d);
    return true;
}

bool surCercle(Cible& c) {
    const auto* cercle = dynamic_cast<const TsolideDisque*>(solideObjet(c.f, c.support()));
    if (!cercle) return false;
    const double dx = c.x - cercle->centre[0], dy = c.y - cercle->centre[1], dz = c.z - cercle->centre[2];
    const auto& nrm = cercle->normale;
    if (std::abs(nrm[0] * c.x + nrm[1] * c.y + nrm[2] * c.z + cercle->constante) > 1e-6) return false;
    const double delta = normeVecteur(dx, dy, dz);
    // The zero test protects the division below: with a radius under 1e-6 the centre itself would
    // pass the distance test.
    if (std::abs(delta - cercle->rayon) > 1e-6 || delta == 0) return false;
    const auto& u = cercle->rayonVecteur;
    const auto& v = cercle->rayonOrthogonal;
    // The arc cosine only gives 0 to pi, so the side of rayonOrthogonal chooses the sign. With
    // radius vectors along x and y, a target straight down y has cosine 0, hence pi / 2, turned
    // into -pi / 2.
    double theta = base::arcCosinus(produitScalaire(u[0], u[1], u[2], dx, dy, dz) / (delta * cercle->rayon));
    if (produitScalaire(v[0], v[1], v[2], dx, dy, dz) < 0) theta = -theta;
    c.p1 = theta;
    return true;
}

// The arc is read from its own reals: 1 to 3 the centre, 4 to 6 the normal, 7 the radius, 8 to 10
// the starting point, 11 the angle. What is stored is the fraction of that angle, not the angle
// itself.
bool surArc(Cible& c) {
    const auto& f = c.f;
    const int a = c.support();
    double dx, dy, dz;
    c.ecart(dx, dy, dz);
    const double nx = reelObjet4(f, a), ny = reelObjet5(f, a), nz = reelObjet6(f, a);
    const double rayon = reelObjet7(f, a);
    const double longueur = normeVecteur(dx, dy, dz);
    if (std::abs(produitScalaire(nx, ny, nz, dx, dy, dz)) > 1e-6 || std::abs(longueur - rayon) > 1e-6 ||
        longueur == 0)
        return false;
    const double ex = reelObjet8(f, a) - reelObjet1(f, a), ey = reelObjet9(f, a) - reelObjet2(f, a),
                 ez = reelObjet10(f, a) - reelObjet3(f, a);
    double theta = base::arcCosinus(produitScalaire(ex, ey, ez, dx, dy, dz) / (longueur * rayon));
    double wx = 0, wy = 0, wz = 0;
    // Normal cross starting radius points to the side where the arc turns. A target on the other
    // side gets a negative angle, then a full turn is added because the arc runs one way only. On
    // an arc of pi / 2, a target at pi / 4 gives 0.5; one at -pi / 4 becomes 7 pi / 4, gives 3.5
    // and is refused.
    produitVectoriel(wx, wy, wz, nx, ny, nz, ex, ey, ez);
    if (produitScalaire(wx, wy, wz, dx, dy, dz) < 0) theta = -theta;
    if (theta < 0) theta += 2 * pi;
    const double angle = reelObjet11(f, a);
    if (angle == 0) return false;
    double t = theta / angle;
    if (rameneEntreZeroEtUn(t)) return false;
    c.p1 = t;
    return true;
}

// An interval whose bounds are equal takes only that bound.
bool intervalleNul(double w) { return std::abs(w) < 1e-10; }

bool entierDansIntervalle(Cible& c) {
    const double b1 = reelObjet2(c.f, c.n), b2 = reelObjet3(c.f, c.n), w = b2 - b1;
    if (intervalleNul(w)) {
        if (std::abs(c.x - b2) > 1e-10) return false;
        c.p1 = 0;
        return true;
    }
    if (std::abs(c.x) > 1e10) return false;
    const double xr = arrondi(c.x);
    // The parameter is the position between the bounds, whichever is the larger: from 0 to 10, x =
    // 3.4 rounds to 3 and stores 0.3.
    double p = (xr - b1) / w;
    if (!rameneEntreZeroEtUn(p)) {
        c.p1 = p;
        return true;
    }
    // Outside the interval, only a number whose piloting loops is accepted; it is brought back by
    // whole turns over the integers of the interval. From 1 to 6 there are 6 integers: 8 gives k =
    // floor(7 / 6) = 1, so 8 - 6 = 2, stored as 1 / 5 = 0.2.
    if (!pilotageEnBoucle(objetNumero(c.f, c.n))) return false;
    std::int32_t premier = 0;
    const std::int32_t nombre = nombreEntiersIntervalle(c.f, c.n, premier);
    if (nombre == 0) return false;
    const double k = std::floor((xr - premier) / nombre);
    c.p1 = (xr - k * nombre - b1) / w;
    return true;
}

bool reelDansIntervalle(Cible& c) {
    const double b1 = reelObjet2(c.f, c.n), b2 = reelObjet3(c.f, c.n), w = b2 - b1;
    if (intervalleNul(w)) {
        if (std::abs(c.x - b2) > 1e-10) return false;
        c.p1 = 0;
        return true;
    }
    double p = (c.x - b1) / w;
    if (pilotageEnBoucle(objetNumero(c.f, c.n))) {
        // Looping keeps the fractional part: from 0 to 10, x = 12.5 gives 1.25, then 0.25, the
        // value 2.5. A negative part gains 1, so -0.3 becomes 0.7. A value exactly at the second
        // bound has p = 1 and so goes to the first.
        p -= std::trunc(p);
        if (p < 0) p = p < -1e-10 ? p + 1 : 0;
    }
    if (rameneEntreZeroEtUn(p)) return false;
    c.p1 = p;
    return true;
}

bool reel(Cible& c) {
    c.p1 = c.x;
    return true;
}

bool entier(Cible& c) {
    const double e = base::arrondiEntier(c.x);
    // A nearest integer is never more than 0.5 away, so a larger gap means the rounding could not
    // represent the value.
    if (std::abs(e - c.x) > 0.5) return false;
    c.p1 = e;
    return true;
}

bool espace(Cible& c) {
    c.p1 = c.x;
    c.p2 = c.y;
    c.p3 = c.z;
    return true;
}

// A = p1 e1 + p2 e2 solved on the first pair of coordinates whose determinant is not too small.
bool resoutDansPlan(Cible& c, const double o[3], const double e1[3], const double e2[3]) {
    const double a[3] = {c.x - o[0], c.y - o[1], c.z - o[2]};
    constexpr int paires[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int k = 0; k < 3; ++k) {
        // For a plane parallel to the z axis the x, y determinant is zero, and another pair is
        // tried. The pair left out needs no check because the target was already found on the
        // plane. If no pair works, the two vectors are nearly collinear and the target is refused.
        const int i = paires[k][0], j = paires[k][1];
        const double det = e1[i] * e2[j] - e1[j] * e2[i];
        if (std::abs(det) > 1e-6 || (k == 2 && std::abs(det) >= 1e-6)) {
            c.p1 = (a[i] * e2[j] - a[j] * e2[i]) / det;
            c.p2 = (e1[i] * a[j] - e1[j] * a[i]) / det;
            return true;
        }
    }
    return false;
}

bool plan(Cible& c) {
    const auto& f = c.f;
    const int s = antecedent1(f, c.n), s2 = antecedent2(f, c.n), s3 = antecedent3(f, c.n);
    bool nul = false;
    std::array<double, 4> eq{};
    equationPlan(f, s, s2, s3, nul, eq);
    if (nul || std::abs(eq[0] * c.x + eq[1] * c.y + eq[2] * c.z + eq[3]) > 1e-6) return false;
    double o[3], e1[3], e2[3];
    // p1 and p2 only make sense in the frame the point is defined by. Three points give the first
    // as origin and the vectors to the two others: with (0,0,0), (2,0,0), (0,4,0), the target
    // (1,1,0) stores 0.5 and 0.25. A plane with its own frame uses that frame, any other the one
    // derived from its equation.
    if (s2 != 0 && s3 != 0) {
        for (int i = 0; i < 3; ++i) {
            o[i] = reelObjet(f, s, i + 1);
            e1[i] = reelObjet(f, s2, i + 1) - o[i];
            e2[i] = reelObjet(f, s3, i + 1) - o[i];
        }
    } else if (objetNumero(f, s).codeConstruction == codePlanMuniRepere) {
        for (int i = 0; i < 3; ++i) {
            e1[i] = reelObjet(f, s, 5 + i);
            e2[i] = reelObjet(f, s, 8 + i);
            o[i] = reelObjet(f, s, 11 + i);
        }
    } else {
        repereDuPlan(o[0], o[1], o[2], eq[0], eq[1], eq[2], eq[3], e1[0], e1[1], e1[2], e2[0], e2[1], e2[2]);
    }
    return resoutDansPlan(c, o, e1, e2);
}

bool polygone(Cible& c) {
    if (!pointDansSolide(c.f, c.support(), c.x, c.y, c.z)) return false;
    return parametresPointDansPolygone(c.f, c.n, c.p1, c.p2, c.x, c.y, c.z);
}

bool sphere(Cible& c) {
    const auto* boule = dynamic_cast<const TsolideSphere*>(solideObjet(c.f, c.support()));
    if (!boule) return false;
    const double dx = c.x - boule->centre[0], dy = c.y - boule->centre[1], dz = c.z - boule->centre[2];
    const double d = normeVecteur(dx, dy, dz);
    if (std::abs(d - boule->rayon) > 1e-6 || d == 0) return false;
    const double latitude = 90 - base::arcCosinus(dz / d) * 180 / pi;
    double longitude = 0;
    // At the poles the cosine of the latitude is nearly zero and every longitude is the same
    // point, so the division is skipped and the longitude stays 0. Elsewhere the sign of dy
    // chooses the half of the sphere.
    if (std::abs(latitude) <= 89.999999)
        longitude = base::arcCosinus(dx / d / std::cos(latitude * pi / 180)) * 180 / pi;
    if (dy < 0) longitude = -longitude;
    c.p1 = longitude;
    c.p2 = latitude;
    return true;
}

// Indexed by TgenreLibre.
constexpr Tplacement placements[] = {
    nullptr, surDroiteGraduee, coordonneesEntieres, surSegment, surDemiDroite, surDroite, surCercle, surArc,
    entierDansIntervalle, reelDansIntervalle, reel, entier, espace, plan, polygone, sphere,
};
// A free kind added to objetsLibres without an entry here stops the build. The order is not
// checked and must follow TgenreLibre. The empty first entry leads to the refusal of an object
// that is not free.
static_assert(std::size(placements) == std::size(objetsLibres));

}  // namespace

bool rameneEntreZeroEtUn(double& p) { return base::rameneEntreZeroEtUn(p); }

std::int32_t nombreEntiersIntervalle(const TfigureKorimble& f, int n, std::int32_t& premier) {
    double b1 = reelObjet2(f, n), b2 = reelObjet3(f, n);
    if (b1 > b2) std::swap(b1, b2);
    premier = base::arrondiEntier(b1);
    // Rounding may land outside the interval, so each end steps back inside, with 1e-10 of
    // tolerance: 1.5 to 4.2 gives 2, 3, 4, and 0.3 to 0.7 gives first 1, last 0, count 0.
    if (b1 - 1e-10 > premier) ++premier;
    std::int32_t dernier = base::arrondiEntier(b2);
    if (b2 + 1e-10 < dernier) --dernier;
    // Counted on 64 bits, since the difference of two distant 32-bit bounds would overflow.
    const std::int64_t nombre = std::int64_t{dernier} - premier + 1;
    return nombre < 0 ? 0 : static_cast<std::int32_t>(nombre);
}

void retireMessagesEnAttente(const TfigureKorimble& f, std::uint32_t message) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (fenetre != 0) plat::removeMessages(fenetre, message, message);
}

void installeCrochetsParametresLibres() {
    crochetsTexte.parametresObjetLibre = parametresObjetLibre;
    crochetsTexte.retireMessagesEnAttente = retireMessagesEnAttente;
}

void parametresObjetLibre(const TfigureKorimble& f, int n, double& p1, double x, double y, double z, double& p2,
                          double& p3, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    // Set ahead of the tests so that each refusal below can name the object; it is therefore
    // replaced on success too.
    nomErreur1.affecte(nomObjet(f, n));
    const TdescripteurObjet& o = objetNumero(f, n);
    if (o.objetInvalide) {
        erreur = erreurAffectationImpossible;
        return;
    }
    // genreLibre is asked only once the object is known to be free, as its result indexes the
    // table.
    const Tplacement place = objetLibre(o) ? placements[static_cast<std::size_t>(genreLibre(o.codeConstruction))]
                                           : nullptr;
    if (!place) {
        erreur = erreurObjetNonLibre;
        return;
    }
    // A target that is not a number passes every tolerance test unseen: refused before them.
    Cible c{f, n, x, y, z};
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !place(c)) {
        erreur = erreurAffectationImpossible;
        return;
    }
    p1 = c.p1;
    p2 = c.p2;
    p3 = c.p3;
}

}  // namespace kr

// Hiding by cylinders, cones and frustums. Every test runs in integer units against planes the
// view preparation has scaled: f_M and f_W across the axis, f_A along it (0 on the big base,
// -h E on the small one), f_G along the axis' image, f_Q the back plane through the outline,
// f_Z1 and f_Z2 the outline's sides.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>

#include "space/foundation/styles.h"
#include "space/foundation/vecteurs.h"
#include "space/solids/cache.h"
#include "space/solids/points3.h"

namespace kr {
namespace {

// A rate below this, over the whole segment, makes a plane parallel to it.
constexpr double rateParallele = 2;

Tpoint3 difference(const Tpoint3& a, const Tpoint3& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Tpoint3 somme(const Tpoint3& a, const Tpoint3& b) { return {a[0] + b[0], a[1] + b[1], a[2] + b[2]}; }
Tpoint3 multiple(double k, const Tpoint3& a) { return {k * a[0], k * a[1], k * a[2]}; }
using points3::scalaire;
using points3::reel;
Tpoint3 croise(const Tpoint3& a, const Tpoint3& b) {
    Tpoint3 c{};
    produitVectoriel(c[0], c[1], c[2], a[0], a[1], a[2], b[0], b[1], b[2]);
    return c;
}
Tpoint3 unitaire(Tpoint3 v) {
    normaliseVecteurNonNul(v[0], v[1], v[2]);
    return v;
}
TpointEntier arrondi(const Tpoint3& p) {
    return {static_cast<std::int32_t>(std::lround(p[0])), static_cast<std::int32_t>(std::lround(p[1])),
            static_cast<std::int32_t>(std::lround(p[2]))};
}

double valeur(const Tpoint3& normale, double constante, const Tpoint3& p) { return scalaire(normale, p) + constante; }

// A plane value along the segment: f0 + t f1.
struct Tlineaire {
    double f0{};
    double f1{};
    double en(double t) const { return f0 + t * f1; }
    bool parallele() const { return std::fabs(f1) < rateParallele; }
};

Tlineaire leLong(const Tpoint3& normale, double constante, const TdecoupageSegment& s) {
    return {valeur(normale, constante, s.p0), scalaire(normale, s.d)};
}

// The hidden parameter interval being narrowed; every step answers false to stop (nothing hidden).
struct Tintervalle {
    double lo = 0;
    double hi = 1;
    // Keeps f <= b of a plane that is not parallel.
    bool auPlus(const Tlineaire& f, double b) {
        const double t = (b - f.f0) / f.f1;
        if (f.f1 > 0) {
            if (t < lo) return false;
            hi = std::min(hi, t);
        } else {
            if (t > hi) return false;
            lo = std::max(lo, t);
        }
        return true;
    }
    bool auMoins(const Tlineaire& f, double b) {
        const double t = (b - f.f0) / f.f1;
        if (f.f1 > 0) {
            if (t > hi) return false;
            lo = std::max(lo, t);
        } else {
            if (t < lo) return false;
            hi = std::min(hi, t);
        }
        return true;
    }
    bool monte(double t) {
        if (t > hi) return false;
        lo = std::max(lo, t);
        return true;
    }
    bool baisse(double t) {
        if (t < lo) return false;
        hi = std::min(hi, t);
        return true;
    }
};

// Below one integer unit of radius or of length to the apex the margins swallow the solid, and
// the tests would divide by zero or less.
bool cacheQuelqueChose(const TsolideRevolution& r) { return r.vue.rayon1MoinsUn > 0 && r.vue.longueurMoinsUn > 0; }

// Where x^2 + y^2 = rayonCarre along the segment; false when the discriminant is below 1.
bool racinesCercle(const Tlineaire& x, const Tlineaire& y, double rayonCarre, double& t1, double& t2) {
    const double v = x.f1 * x.f1 + y.f1 * y.f1;
    const double b = x.f1 * x.f0 + y.f1 * y.f0;
    const double disc = b * b - (x.f0 * x.f0 + y.f0 * y.f0 - rayonCarre) * v;
    if (disc < 1) return false;
    const double s = std::sqrt(disc);
    t1 = (-b - s) / v;
    t2 = (s - b) / v;
    return true;
}

// P carried along the view by alpha, from centre, squared distance (integer units).
double carreDistanceBase(const TvueRevolution& v, const Tpoint3& p, double alpha, const Tpoint3& centre) {
    const Tpoint3 q = difference(difference(p, multiple(alpha, v.dPrime)), centre);
    return scalaire(q, q);
}

// Steps 6 and 7 of the interval: the base seen through, with y carried along the view by
// decalage along the axis. False to stop.
bool intervalleBase(const TvueRevolution& v, const Tlineaire& fm, const Tlineaire& fw, const Tlineaire& fa,
                    double decalageAxe, double rayonCarre, Tintervalle& i, auto garde) {
    const Tlineaire y{fw.f0 + v.k * (fa.f0 + decalageAxe), fw.f1 + v.k * fa.f1};
    double t1 = 0, t2 = 0;
    if (!racinesCercle(fm, y, rayonCarre, t1, t2)) return false;
    if (garde(t1) && !i.monte(t1)) return false;
    if (garde(t2) && !i.baisse(t2)) return false;
    return true;
}

}  // namespace

void prepareVueRevolution(TsolideRevolution& r, const TfigureKorimble& f) {
    TvueRevolution& v = r.vue;
    const double e = f.echelleEntiere;
    const Tpoint3 d{f.directionVue[0], f.directionVue[1], f.directionVue[2]};
    const Tpoint3& a = r.axe;
    const Tpoint3& c1 = r.c1;
    const Tpoint3& c2 = r.c2;
    const Tpoint3& s = r.sommet;
    const double r1 = r.rayon1, r2 = r.rayon2;

    r.hauteurEchelle = r.hauteur * e;
    r.longueurEchelle = r.longueur * e;
    v.rayon1MoinsUn = r1 * e - 1;
    v.rayon1MoinsUnCarre = v.rayon1MoinsUn * v.rayon1MoinsUn;
    v.rayon2MoinsUn = r2 * e - 1;
    v.rayon2MoinsUnCarre = v.rayon2MoinsUn * v.rayon2MoinsUn;
    v.longueurMoinsUn = r.longueurEchelle - 1;
    v.hauteurMoinsUn = r.hauteurEchelle - 1;
    v.rayon1EchelleCarre = (r1 * e) * (r1 * e);
    v.rayon2EchelleCarre = (r2 * e) * (r2 * e);

    // Axis against the view.
    Tpoint3 axe = a;
    const double c0 = scalaire(d, axe);
    double c = c0;
    v.vueDeCote = std::fabs(c) < 1e-6;
    if (v.vueDeCote) c = 0;
    v.axeVersObservateur = c >= 0;
    v.dPrime = v.vueDeCote ? Tpoint3{} : multiple(1 / c, d);
    if (c < 0) {
        c = -c;
        axe = multiple(-1, axe);
    }
    v.vueEnBout = c > 0.999999;
    if (v.vueEnBout) c = 1;
    v.axeOriente = axe;
    v.cosVue = c;
    v.sinVue = std::sqrt(1 - c * c);

    // Across the axis on the screen.
    if (v.vueEnBout)
        vecteurUnitaireOrthogonal(v.m[0], v.m[1], v.m[2], axe[0], axe[1], axe[2]);
    else
        v.m = unitaire(croise(axe, d));
    v.constanteM = -scalaire(v.m, c1) * e;
    v.mVectA = croise(v.m, a);

    // Along the axis' image, decreasing towards the apex.
    v.g = croise(v.m, d);
    v.constanteG = -scalaire(v.g, c1);
    if (valeur(v.g, v.constanteG, s) > 0) {
        v.g = multiple(-1, v.g);
        v.constanteG = -v.constanteG;
    }
    v.constanteG *= e;
    v.b1 = r1 * c * e;
    v.fgC2 = valeur(v.g, v.constanteG, multiple(e, c2));

    // The outline.
    Tpoint3 t1{}, t1p{}, t2{}, t2p{};
    v.delta = 0;
    v.piedCorde = {};
    v.demiCorde = 0;
    v.distancePied = 0;
    v.q = {};
    v.constanteQ = 0;
    if (v.vueEnBout) {
        v.sansContour = 1;
    } else if (v.vueDeCote || r.cylindre) {
        v.sansContour = 0;
        if (v.vueDeCote) {
            v.q = d;
            v.constanteQ = -scalaire(d, c1) * e;
        } else {
            v.q = croise(v.m, axe);
            v.constanteQ = -scalaire(v.q, c1) * e;
        }
        t1 = somme(c1, multiple(r1, v.m));
        t1p = difference(c1, multiple(r1, v.m));
        t2 = somme(c2, multiple(r2, v.m));
        t2p = difference(c2, multiple(r2, v.m));
    } else {
        v.delta = std::fabs(v.sinVue * r.longueur / c);
        v.sansContour = r1 + 1e-6 > v.delta;
        if (!v.sansContour) {
            const double lambda = r1 * r1 / v.delta;
            v.distancePied = lambda;
            v.piedCorde = somme(c1, multiple(lambda, v.mVectA));
            v.demiCorde = std::sqrt(r1 * r1 - lambda * lambda);
            t1 = somme(v.piedCorde, multiple(v.demiCorde, v.m));
            t1p = difference(v.piedCorde, multiple(v.demiCorde, v.m));
            v.q = unitaire(croise(difference(s, v.piedCorde), v.m));
            if (!v.axeVersObservateur) v.q = multiple(-1, v.q);
            v.constanteQ = -scalaire(v.q, s) * e;
            if (r.cone) {
                t2 = s;
                t2p = s;
            } else {
                const double k = r.distancePetiteBase / r.longueur;
                t2 = somme(s, multiple(k, difference(t1, s)));
                t2p = somme(s, multiple(k, difference(t1p, s)));
            }
        }
    }
    for (std::size_t i = 0; i < 3; ++i) {
        v.contourGrandeBase[i] = {t1[i], t1p[i]};
        v.contourPetiteBase[i] = {t2[i], t2p[i]};
    }
    v.e1 = v.e2 = 0;
    if (!v.sansContour) {
        v.e1 = valeur(v.g, v.constanteG, multiple(e, t1));
        v.e2 = valeur(v.g, v.constanteG, multiple(e, t2));
    }

    v.b2 = v.sansContour ? -v.b1 : -(r.hauteur * v.sinVue + r2 * c) * e;
    v.a = a;
    v.constanteA = -scalaire(a, c1) * e;

    // The outline's sides: inside gives values below 0 for both.
    v.z1 = {};
    v.z2 = {};
    v.constanteZ1 = v.constanteZ2 = 0;
    if (!v.sansContour) {
        v.z1 = unitaire(croise(difference(t1, t2), d));
        if (!v.axeVersObservateur) v.z1 = multiple(-1, v.z1);
        v.constanteZ1 = -scalaire(v.z1, s) * e;
        v.z2 = unitaire(croise(difference(t1p, t2p), d));
        if (v.axeVersObservateur) v.z2 = multiple(-1, v.z2);
        v.constanteZ2 = -scalaire(v.z2, s) * e;
    }

    v.w = croise(v.m, a);
    if (scalaire(d, v.w) < 0) v.w = multiple(-1, v.w);
    v.constanteW = -scalaire(v.w, c1) * e;
    v.k = v.vueDeCote ? 0 : -scalaire(v.w, d) / c0;

    v.c1Echelle = multiple(e, c1);
    v.c2Echelle = multiple(e, c2);
}

double valeurPlanContourRevolution(const TsolideRevolution& r, const TpointEntier& x) {
    return valeur(r.vue.q, r.vue.constanteQ, reel(x));
}

bool pointCacheRevolution(const TsolideRevolution& r, const TpointEntier& x) {
    if (!cacheQuelqueChose(r)) return false;
    const TvueRevolution& v = r.vue;
    const Tpoint3 p = reel(x);
    const double alpha = valeur(v.a, v.constanteA, p);
    const double fm = std::fabs(valeur(v.m, v.constanteM, p));
    if (fm > v.rayon1MoinsUn) return false;
    const double g = valeur(v.g, v.constanteG, p);
    if (g > v.b1 - 1 || g < v.b2 + 1) return false;
    if (!r.cylindre && !v.sansContour &&
        (valeur(v.z1, v.constanteZ1, p) > -1 || valeur(v.z2, v.constanteZ2, p) > -1))
        return false;
    // In front of the base that faces the viewer.
    if (v.axeVersObservateur ? alpha > -1 : alpha < 1 - r.hauteurEchelle) return false;
    const double fw = valeur(v.w, v.constanteW, p);
    const double rho = std::sqrt(fm * fm + fw * fw);

    // The big base's plane lies between the point and the viewer.
    const bool grandeBaseDevant = v.axeVersObservateur || alpha > -1;
    const auto grandeBase = [&] { return carreDistanceBase(v, p, alpha, v.c1Echelle) < v.rayon1MoinsUnCarre; };
    const auto petiteBase = [&] {
        return carreDistanceBase(v, p, alpha + r.hauteurEchelle, v.c2Echelle) < v.rayon2MoinsUnCarre;
    };
    if (v.vueEnBout) {
        if (grandeBaseDevant || r.cylindre) return rho * rho < v.rayon1MoinsUnCarre;
        if (rho > v.rayon1MoinsUn) return false;
    } else if (!v.vueDeCote) {
        if (v.sansContour || g > v.e1) {
            if (grandeBaseDevant) return grandeBase();
        } else if (r.cone || g >= v.e2) {
            if (valeur(v.q, v.constanteQ, p) < 0) return true;
        } else if (!v.axeVersObservateur || alpha < -v.hauteurMoinsUn) {
            return petiteBase();
        }
    } else if (valeur(v.q, v.constanteQ, p) < 0) {
        return true;
    }
    // Inside the solid itself.
    if (r.cylindre) return rho / v.rayon1MoinsUn < 0.9999;
    return rho / v.rayon1MoinsUn - alpha / v.longueurMoinsUn < 0.9999;
}

void intervalleCacheRevolution(const TsolideRevolution& r, TdecoupageSegment& s) {
    if (!cacheQuelqueChose(r)) return;
    const TvueRevolution& v = r.vue;
    // Shorter than one integer unit: one point, which the point test decides (the cone's test
    // divides by the length).
    if (scalaire(s.d, s.d) < 1) {
        if (pointCacheRevolution(r, arrondi(s.p0))) ajouteIntervalleCache(s, 0, 1);
        return;
    }
    Tintervalle i;
    const auto ajoute = [&] { ajouteIntervalleCache(s, i.lo, i.hi); };

    // 1. Across the axis on the screen.
    const Tlineaire fm = leLong(v.m, v.constanteM, s);
    if (fm.parallele()) {
        if (fm.f0 > v.rayon1MoinsUn || fm.f0 < -v.rayon1MoinsUn) return;
    } else if (!i.auPlus(fm, v.rayon1MoinsUn) || !i.auMoins(fm, -v.rayon1MoinsUn)) {
        return;
    }
    // 2. Along the axis' image.
    const Tlineaire fg = leLong(v.g, v.constanteG, s);
    const bool gParallele = fg.parallele();
    if (gParallele) {
        if (fg.f0 > v.b1 - 1 || fg.f0 < v.b2 + 1) return;
    } else if (!i.auMoins(fg, v.b2) || !i.auPlus(fg, v.b1)) {
        return;
    }
    // 3. The outline's sides.
    if (!r.cylindre && !v.sansContour) {
        for (const Tlineaire z : {leLong(v.z1, v.constanteZ1, s), leLong(v.z2, v.constanteZ2, s)}) {
            if (z.parallele()) {
                if (z.f0 > -1) return;
            } else if (!i.auPlus(z, 0)) {
                return;
            }
        }
    }
    // 4. Behind the base that faces the viewer (across the axis, step 2 has done it).
    const Tlineaire fa = leLong(v.a, v.constanteA, s);
    if (!v.vueDeCote) {
        if (v.axeVersObservateur) {
            if (fa.parallele()) {
                if (fa.f0 > -1) return;
            } else if (!i.auPlus(fa, 0)) {
                return;
            }
        } else if (fa.parallele()) {
            if (fa.f0 < -v.hauteurMoinsUn) return;
        } else if (!i.auMoins(fa, -r.hauteurEchelle)) {
            return;
        }
    }
    // 5. Not in front of the solid.
    const Tlineaire fw = leLong(v.w, v.constanteW, s);
    if (fw.parallele()) {
        if (fw.f0 > v.rayon1MoinsUn) return;
    } else if (!i.auPlus(fw, v.rayon1MoinsUn)) {
        return;
    }
    // 6. The big base.
    if (!v.vueDeCote) {
        bool teste = v.sansContour;
        if (!teste && gParallele) teste = fg.f0 > v.e1;
        if (!teste && !gParallele) {
            const double te = (v.e1 - fg.f0) / fg.f1;
            teste = fg.f1 > 0 ? te < i.hi : te > i.lo;
        }
        if (teste) {
            const auto garde = [&](double t) { return gParallele || v.sansContour || fg.en(t) > v.e1; };
            if (!intervalleBase(v, fm, fw, fa, 0, v.rayon1EchelleCarre, i, garde)) return;
        }
    }
    // 7. The small base.
    if (!v.vueDeCote && !r.cone && !v.sansContour) {
        bool teste = false;
        if (gParallele) {
            teste = fg.f0 < v.e2;
        } else {
            const double te = (v.e2 - fg.f0) / fg.f1;
            teste = fg.f1 > 0 ? te > i.lo : te < i.hi;
        }
        if (teste) {
            const auto garde = [&](double t) { return gParallele || fg.en(t) < v.e2; };
            if (!intervalleBase(v, fm, fw, fa, r.hauteurEchelle, v.rayon2EchelleCarre, i, garde)) return;
        }
    }
    const Tlineaire fq = leLong(v.q, v.constanteQ, s);
    // 8. The lateral surface of a cylinder.
    if (r.cylindre) {
        if (v.sansContour) return ajoute();
        bool teste = false;
        if (fq.parallele()) {
            teste = fq.f0 > -1;
        } else {
            const double tq = -fq.f0 / fq.f1;
            teste = fq.f1 > 0 ? tq < i.hi : tq > i.lo;
        }
        if (!teste) return ajoute();
        const double rate = fm.f1 * fm.f1 + fq.f1 * fq.f1;
        if (rate >= 2) {
            const double b = fm.f1 * fm.f0 + fq.f1 * fq.f0;
            const double disc = b * b - (fm.f0 * fm.f0 + fq.f0 * fq.f0 - v.rayon1EchelleCarre) * rate;
            if (disc < 1) return;
            if (disc > 1) {
                const double racine = std::sqrt(disc);
                const double t1 = (-b - racine) / rate, t2 = (racine - b) / rate;
                if ((fq.parallele() || fq.en(t1) > 0) && !i.monte(t1)) return;
                if ((fq.parallele() || fq.en(t2) > 0) && !i.baisse(t2)) return;
            }
        } else if (fq.f0 >= 1 && fm.f0 * fm.f0 + fq.f0 * fq.f0 >= v.rayon2MoinsUnCarre) {
            return;
        }
        return ajoute();
    }
    // 9. The lateral surface of a cone or frustum. What lies on the far side of the reference
    // plane (beyond the big base without outline, behind the back plane with it) is hidden, and
    // so is what lies inside the cone; the hidden part runs from the first of these to the last.
    if (v.axeVersObservateur && v.sansContour) return ajoute();
    const Tlineaire& reference = v.sansContour ? fa : fq;
    const double infini = std::numeric_limits<double>::infinity();
    Tintervalle fond{-infini, infini};
    if (reference.parallele()) {
        if (v.sansContour ? fa.f0 < -1 : fq.f0 > -1) fond = {infini, -infini};
    } else {
        const double t = -reference.f0 / reference.f1;
        if ((reference.f1 > 0) == v.sansContour)
            fond.lo = t;
        else
            fond.hi = t;
    }
    // Around the apex: (f_M, f_W, z) with z = f_A + L E; inside the whole cone where
    // c t^2 + 2 P' t + Q' < 0, on the solid's side of the apex where z > 0.
    const double z0 = fa.f0 + r.longueurEchelle;
    const double n = fm.f1 * fm.f1 + fw.f1 * fw.f1 + fa.f1 * fa.f1;
    const double pm = fm.f1 * fm.f0 + fw.f1 * fw.f0 + fa.f1 * z0;
    const double qm = fm.f0 * fm.f0 + fw.f0 * fw.f0 + z0 * z0;
    const double kappa = r.cosinusDemiAngleCarre;
    const double cc = kappa - fa.f1 * fa.f1 / n;
    const double pp = (kappa * pm - fa.f1 * z0) / n;
    const double qp = (kappa * qm - z0 * z0) / n;
    Tintervalle dedans{-infini, infini};
    if (std::fabs(cc) < 0.001) {
        if (std::fabs(pp) < 0.001) {
            if (qp >= 0) dedans = {infini, -infini};
        } else if (pp > 0) {
            dedans.hi = -qp / (2 * pp);
        } else {
            dedans.lo = -qp / (2 * pp);
        }
    } else {
        const double disc = pp * pp - cc * qp;
        if (disc >= 0) {
            const double racine = std::sqrt(disc);
            const double t1 = (-pp - racine) / cc, t2 = (racine - pp) / cc;
            if (cc > 0)
                dedans = {t1, t2};
            else if (fa.f1 > 0)
                dedans.lo = std::max(t1, t2);
            else
                dedans.hi = std::min(t1, t2);
        } else if (cc > 0) {
            dedans = {infini, -infini};
        }
    }
    if (std::fabs(fa.f1) < 1e-12) {
        if (z0 <= 0) dedans = {infini, -infini};
    } else if (fa.f1 > 0) {
        dedans.lo = std::max(dedans.lo, -z0 / fa.f1);
    } else {
        dedans.hi = std::min(dedans.hi, -z0 / fa.f1);
    }
    double debut = infini, fin = -infini;
    for (const Tintervalle& morceau : {fond, dedans}) {
        const double a = std::max(morceau.lo, i.lo), b = std::min(morceau.hi, i.hi);
        if (a > b) continue;
        debut = std::min(debut, a);
        fin = std::max(fin, b);
    }
    if (debut <= fin) ajouteIntervalleCache(s, debut, fin);
}

void morceauxCachesRevolution(const TfigureKorimble& f, int objet, TdessinCylindre& d) {
    for (ThachuresEcran*& h : d.hachures) delete std::exchange(h, nullptr);
    d.nombreSommets1 = d.nombreSommets2 = 0;
    const TpreDessin* brut = preDessinObjet(f, objet);
    const Tsolide* solide = solideObjet(f, objet);
    if (!brut || brut->genre != genrePreDessinRevolution || !solide || solide->genre != solideRevolution) return;
    const auto& p = commePreDessin<TpreDessinRevolution>(*brut);
    const auto& r = static_cast<const TsolideRevolution&>(*solide);
    const TvueRevolution& v = r.vue;
    const int soi = positionSolideCachant(f, objet);
    const bool isole = f.planIsoleActif != 0;
    TdecoupageSegment s;

    for (std::size_t i = 0; i < 2; ++i)
        if (!d.generatriceNonDessinee[i])
            decoupeSegment(f, s, p.premieresGeneratrices[i], p.secondesGeneratrices[i], soi, d.generatrices[i]);

    // The base circles. The base that faces the viewer is never hidden by its own solid; the
    // other is behind the outline's plane, or wholly hidden without outline.
    const bool sansSoi = f.filDeFer || isole || !surfaceRemplie(objetNumero(f, objet).style);
    const auto base = [&](const std::array<TpointPreDessin, capacitePointsPolyligne>& points, int nombre,
                          bool faceAuVue, std::array<TsommetEcran, capaciteSommetsCourbeEcran>& sommets) {
        nombre = std::min({nombre, capacitePointsPolyligne, capaciteSommetsCourbeEcran});
        bool coupe = true;
        for (int i = 0; i < nombre; ++i) {
            const auto k = static_cast<std::size_t>(i);
            const TpointEntier x{points[k].x, points[k].y, points[k].z};
            bool cache = !sansSoi && !faceAuVue && (v.sansContour || valeurPlanContourRevolution(r, x) < -1);
            cache = cache || pointCacheParAutres(f, soi, x);
            sommetEcranCache(f, sommets[k], x, cache || coupe || points[k].nouveauTrait, cache);
            coupe = cache;
        }
        return static_cast<std::int16_t>(nombre);
    };
    if (!isole || p.premiereBaseDansPlanIsole)
        d.nombreSommets1 = base(p.base1, p.nombrePoints1, v.axeVersObservateur, d.sommets1);
    if (!r.cone && (!isole || p.secondeBaseDansPlanIsole))
        d.nombreSommets2 = base(p.base2, p.nombrePoints2, !v.axeVersObservateur, d.sommets2);

    // Hatch lines: of the bases that face the viewer, and of the generatrices in front.
    if (f.filDeFer || !p.hachures) return;
    const THachuresRevolution& h = *p.hachures;
    bool grande = v.vueDeCote ? isole : v.axeVersObservateur || isole;
    bool petite = (!r.cone && !v.vueDeCote && !v.axeVersObservateur) || isole;
    if (isole) {
        grande = grande && h[0].dansPlanIsole;
        petite = petite && h[1].dansPlanIsole;
    }
    if (grande) d.hachures[0] = hachuresDecoupees(f, s, &h[0], soi);
    if (petite) d.hachures[1] = hachuresDecoupees(f, s, &h[1], soi);
    if (isole || (v.axeVersObservateur && v.sansContour)) return;
    auto laterale = std::make_unique<ThachuresEcran>();
    const int n = std::min<int>(h[2].nombre, capaciteSegmentsHachures);
    for (int i = 0; i < n && laterale->nombre < capaciteSegmentsHachuresEcran; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!v.sansContour && valeurPlanContourRevolution(r, h[2].premieres[k]) < 1) continue;
        decoupeSegment(f, s, h[2].premieres[k], h[2].secondes[k], soi, laterale->segments[laterale->nombre++]);
    }
    if (laterale->nombre > 0) d.hachures[2] = laterale.release();
}

}  // namespace kr

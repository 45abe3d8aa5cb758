#include "plane/text/parametreslibres.h"

#include <cmath>

#include "base/noyau.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/styles.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

constexpr double normeMinimale = 1e-8;
constexpr double toleranceNulle = 1e-10;
constexpr double toleranceParametre = 1e-6;
constexpr double valeurEntiereMax = 1e10;

// The parameter on 0..1, 589 outside (within the tolerance of borneParametre).
bool borne(double& t, std::uint16_t& erreur) {
    if (!borneParametre(t)) return true;
    erreur = erreurAffectationImpossible;
    return false;
}

// A free number in an interval (codes 44 and 45): the fraction of the interval, or 589.
bool parametreIntervalle(const TfigureVarenda& f, int n, double x, double& p, std::uint16_t& erreur) {
    const TdescripteurObjet& o = objetNumero(f, n);
    const double bas = reelObjet2(f, n);
    const double haut = reelObjet3(f, n);
    const double d = haut - bas;
    if (std::fabs(d) < toleranceNulle) {
        if (std::fabs(x - haut) <= toleranceNulle) {
            p = 0;
            return true;
        }
        erreur = erreurAffectationImpossible;
        return false;
    }
    if (o.codeConstruction == codeReelDansIntervalle) {
        p = (x - bas) / d;
        if (pilotageEnBoucle(o)) {
            p -= std::trunc(p);
            if (p < 0) p = p < -toleranceNulle ? p + 1 : 0;
        }
        return borne(p, erreur);
    }
    if (!(std::fabs(x) <= valeurEntiereMax)) {
        erreur = erreurAffectationImpossible;
        return false;
    }
    const double k = std::nearbyint(x);
    p = (k - bas) / d;
    if (borneParametre(p) == false) return true;
    if (pilotageEnBoucle(o)) {
        // The whole numbers of the interval, the bounds in increasing order.
        const double b1 = std::min(bas, haut), b2 = std::max(bas, haut);
        double m = std::nearbyint(b1);
        if (b1 - toleranceNulle > m) m += 1;
        double dernier = std::nearbyint(b2);
        if (b2 + toleranceNulle < dernier) dernier -= 1;
        const double c = std::max(0.0, dernier - m + 1);
        if (c != 0) {
            const double q = std::floor((k - m) / c);
            p = (k - q * c - bas) / d;
            return true;
        }
    }
    erreur = erreurAffectationImpossible;
    return false;
}

}  // namespace

void parametresObjetLibre(const TfigureVarenda& f, int n, double x, double y, double& p1, double& p2,
                          std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    nomErreur1.affecte(nomObjet(f, n));
    const TdescripteurObjet& o = objetNumero(f, n);
    if (!objetLibre(o)) {
        erreur = erreurObjetNonLibre;
        return;
    }
    if (o.nonValide) {
        erreur = erreurAffectationImpossible;
        return;
    }
    const int s = antecedent1(f, n);
    const int s2 = o.nbAntecedentsObj >= 2 ? antecedent2(f, n) : 0;
    auto refuse = [&erreur] { erreur = erreurAffectationImpossible; };
    switch (genreLibre(o.codeConstruction)) {
        case TgenreLibre::surDroiteGraduee: case TgenreLibre::surSegment: case TgenreLibre::surDemiDroite:
        case TgenreLibre::surDroite: {
            const double x0 = reelObjet1(f, s), y0 = reelObjet2(f, s);
            double vx = 0, vy = 0;
            vecteurDirecteur(f, s, s2, vx, vy);
            if (!(base::normeVecteurPlan(vx, vy) >= normeMinimale) ||
                !base::vecteursPlansColineaires(x - x0, y - y0, vx, vy)) {
                refuse();
                return;
            }
            double t = std::fabs(vx) > toleranceNulle ? (x - x0) / vx : (y - y0) / vy;
            switch (genreLibre(o.codeConstruction)) {
                case TgenreLibre::surSegment:
                    if (!borne(t, erreur)) return;
                    break;
                case TgenreLibre::surDemiDroite:
                    if (!(t >= -toleranceParametre)) {
                        refuse();
                        return;
                    }
                    if (t < 0) t = 0;
                    break;
                case TgenreLibre::surDroiteGraduee: t = std::nearbyint(t); break;
                default: break;
            }
            p1 = t;
            return;
        }
        case TgenreLibre::coordonneesEntieres: {
            double u = 0, v = 0;
            coordonneesDansRepere(f, s, x - reelObjet1(f, s), y - reelObjet2(f, s), u, v);
            p1 = base::arrondiCoordonnee(u);
            p2 = base::arrondiCoordonnee(v);
            return;
        }
        case TgenreLibre::surCercle: {
            const double dx = x - reelObjet1(f, s), dy = y - reelObjet2(f, s);
            const double r = std::sqrt(dx * dx + dy * dy);
            if (!(std::fabs(r - reelObjet3(f, s)) <= toleranceNulle) || r < toleranceNulle) {
                refuse();
                return;
            }
            p1 = base::arcCosinus(dx / r);
            if (dy < 0) p1 = -p1;
            return;
        }
        case TgenreLibre::surArc: {
            const double dx = x - reelObjet1(f, s), dy = y - reelObjet2(f, s);
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r < toleranceNulle || !base::pointSurCercle(dx, dy, reelObjet3(f, s))) {
                refuse();
                return;
            }
            double theta = base::angleDegres(dx / r, dy / r);
            const double a = reelObjet4(f, s);
            double b = reelObjet5(f, s);
            if (b < a) b += 360;
            if (!(b - a >= toleranceParametre)) {
                refuse();
                return;
            }
            if (theta < a - toleranceParametre) theta += 360;
            double t = (theta - a) / (b - a);
            if (!borne(t, erreur)) return;
            p1 = t;
            return;
        }
        case TgenreLibre::entierDansIntervalle: case TgenreLibre::reelDansIntervalle: {
            double p = 0;
            if (parametreIntervalle(f, n, x, p, erreur)) p1 = p;
            return;
        }
        case TgenreLibre::reel: p1 = x; return;
        case TgenreLibre::entier: p1 = std::nearbyint(x); return;
        case TgenreLibre::plan:
            p1 = x;
            p2 = y;
            return;
        case TgenreLibre::cadre: {
            const double w = reelObjet3(f, s) - reelObjet1(f, s);
            const double h = reelObjet4(f, s) - reelObjet2(f, s);
            if (std::fabs(w) < toleranceNulle || std::fabs(h) < toleranceNulle) {
                refuse();
                return;
            }
            double u = (x - reelObjet1(f, s)) / w;
            if (!borne(u, erreur)) return;
            double v = (y - reelObjet2(f, s)) / h;
            if (!borne(v, erreur)) return;
            p1 = u;
            p2 = v;
            return;
        }
        default: erreur = erreurObjetNonLibre; return;
    }
}

}  // namespace vr

/*
 * Finds which object of a figure the mouse points at. objetSousLaSouris asks
 * codeEligibiliteDuPointage what may be picked now, removes what is not drawn or lies outside its
 * limiting frame, then has plusProche measure each kind of object in turn and weighs the winners
 * against one another. Distances are in pixels, and the thresholds are fractions of the global
 * distancePointage, which initialiseDistancePointage sets from the desktop width. The result is an
 * object number, 0 when nothing is near enough.
 */
#include "plane/render/selectionobjet.h"

#include <algorithm>
#include <cmath>

#include "base/annexe.h"
#include "base/noyau.h"
#include "base/pointage.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/blocdessin.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/eligibilite.h"
#include "platform/widgetwindow.h"

namespace vr {

std::int32_t distancePointage = 31;
CrochetsSouris crochetsSouris;

namespace {

// A direction or radius shorter than this is treated as none, to avoid dividing by it.
constexpr double normeNulle = 1e-10;

// Both forms of the position are kept because some distances are measured in pixels and others in
// figure units, then multiplied by pixelsParUnite.
struct Clic {
    std::int32_t x, y;  // client pixels
    double X, Y;        // figure units
};

struct PixelReel {
    double x, y;
};

PixelReel pixelDe(const TfigureVarenda& f, double x, double y) {
    return {static_cast<double>(xEcranPoint(f, x)), static_cast<double>(yEcranPoint(f, y))};
}

// To the segment [a b]: the nearer end when the foot of the perpendicular falls outside.
double distanceSegment(double px, double py, PixelReel a, PixelReel b) {
    const double ux = b.x - a.x, uy = b.y - a.y;
    const double l2 = ux * ux + uy * uy;
    // t is the foot's position along the segment, 0 at a and 1 at b. Ends that coincide give -1
    // and so the distance to a. For a = (0, 0), b = (10, 0) and the mouse at (4, 3), t is 0.4 and
    // the result 30 / 10 = 3.
    const double t = l2 > 0 ? ((px - a.x) * ux + (py - a.y) * uy) / l2 : -1;
    if (t <= 0) return std::hypot(px - a.x, py - a.y);
    if (t >= 1) return std::hypot(px - b.x, py - b.y);
    return std::fabs((px - a.x) * uy - (py - a.y) * ux) / std::sqrt(l2);
}

// Distance in pixels to the line through (x0, y0) of direction (ux, uy); -1 without direction.
double distanceDroite(const TfigureVarenda& f, const Clic& c, double x0, double y0, double ux, double uy) {
    const double n = std::hypot(ux, uy);
    // Callers must handle the -1: plusProche skips negative distances, and distanceRepere replaces
    // them before taking a minimum.
    if (n < normeNulle) return -1;
    return std::fabs(base::distancePointDroitePlan(c.X, c.Y, x0, y0, ux / n, uy / n)) * f.pixelsParUnite;
}

double reel(const TfigureVarenda& f, int o, int k) { return reelObjet(f, o, k); }

double distancePoint(const TfigureVarenda& f, int o, const Clic& c) {
    return base::distanceEntiere(c.x, c.y, xEcranPoint(f, reel(f, o, 1)), yEcranPoint(f, reel(f, o, 2)));
}

double distanceSegmentObjet(const TfigureVarenda& f, int o, const Clic& c) {
    // The ends the drawing uses: the two points of a segment defined by them, else its reals.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (objetNumero(f, o).codeConstruction == codeSegmentDeuxPoints)
        extremitesObjet(f, antecedent1(f, o), antecedent2(f, o), x1, y1, x2, y2);
    else
        extremitesObjet(f, o, 0, x1, y1, x2, y2);
    return distanceSegment(c.x, c.y, pixelDe(f, x1, y1), pixelDe(f, x2, y2));
}

double distanceDemiDroite(const TfigureVarenda& f, int o, const Clic& c) {
    const double x0 = reel(f, o, 1), y0 = reel(f, o, 2), ux = reel(f, o, 3), uy = reel(f, o, 4);
    // The sign of the dot product tells whether the mouse is ahead of the origin. Behind it, or
    // with a zero direction, the distance to the origin itself counts.
    if ((c.X - x0) * ux + (c.Y - y0) * uy > 0) return distanceDroite(f, c, x0, y0, ux, uy);
    const PixelReel p = pixelDe(f, x0, y0);
    return std::hypot(c.x - p.x, c.y - p.y);
}

double distanceDroiteObjet(const TfigureVarenda& f, int o, const Clic& c) {
    return distanceDroite(f, c, reel(f, o, 1), reel(f, o, 2), reel(f, o, 3), reel(f, o, 4));
}

double distanceArc(const TfigureVarenda& f, int o, const Clic& c) {
    const double dx = c.X - reel(f, o, 1), dy = c.Y - reel(f, o, 2);
    const double r = std::hypot(dx, dy);
    // At the centre no angle exists. The value returned is exactly the limit, which plusProche
    // refuses because its comparison is strict.
    if (r < normeNulle) return distancePointage;
    const double angle = base::angleDegres(dx / r, dy / r);
    const double debut = reel(f, o, 4), fin = reel(f, o, 5);
    // An arc may pass through 0 degrees, its start then being greater than its end. From 300 to
    // 40, the angles 350 and 10 are inside and 100 is not.
    const bool dedans = debut <= fin ? debut <= angle && angle <= fin : angle >= debut || angle <= fin;
    if (dedans) return std::fabs(reel(f, o, 3) - r) * f.pixelsParUnite;
    // Outside the arc's angle: its nearer end, reals 6-9.
    const PixelReel a = pixelDe(f, reel(f, o, 6), reel(f, o, 7));
    const PixelReel b = pixelDe(f, reel(f, o, 8), reel(f, o, 9));
    return std::min(std::hypot(c.x - a.x, c.y - a.y), std::hypot(c.x - b.x, c.y - b.y));
}

double distanceCercle(const TfigureVarenda& f, int o, const Clic& c) {
    // Measured to the outline, not the disc: the centre of a circle 50 pixels in radius is 50
    // away.
    return std::fabs(reel(f, o, 3) - std::hypot(c.X - reel(f, o, 1), c.Y - reel(f, o, 2))) * f.pixelsParUnite;
}

double distanceRectangle(const TfigureVarenda& f, int o, const Clic& c) {
    const PixelReel a = pixelDe(f, reel(f, o, 1), reel(f, o, 2));
    const PixelReel b = pixelDe(f, reel(f, o, 3), reel(f, o, 4));
    // Real pairs 1-2 and 3-4 are opposite corners; the other two are built from them. Only the
    // four sides count, so a click well inside picks nothing.
    const PixelReel coins[4] = {a, {b.x, a.y}, b, {a.x, b.y}};
    double m = distanceSegment(c.x, c.y, coins[3], coins[0]);
    for (int k = 0; k < 3; ++k) m = std::min(m, distanceSegment(c.x, c.y, coins[k], coins[k + 1]));
    return m;
}

double distancePolygone(const TfigureVarenda& f, int o, const Clic& c) {
    // Starts above the limit, so a polygon with no record or no vertices can't be chosen. The
    // vertices are the pixels computed for drawing.
    double m = distancePointage + 10;
    const TdessinObjet* r = dessinObjet(f, o);
    const auto* p = r ? std::get_if<TdessinPolygoneEcran>(&r->donnees) : nullptr;
    if (!p || p->sommets.empty()) return m;
    const auto pixel = [](plat::Point s) { return PixelReel{double(s.x), double(s.y)}; };
    const std::size_t n = std::min<std::size_t>(p->sommets.size(), capaciteSommetsPolygone);
    for (std::size_t k = 0; k < n; ++k)
        m = std::min(m, distanceSegment(c.x, c.y, pixel(p->sommets[k]), pixel(p->sommets[(k + 1) % n])));
    return m;
}

// The curve's points from its first entry on, as many as its second real, never past the buffer.
double distanceCourbe(const TfigureVarenda& f, int o, const Clic& c) {
    double m = distancePointage;
    if (!f.pointsCourbe) return m;
    const TdescripteurObjet& d = objetNumero(f, o);
    const bool separes = pointsNonLies(d.styleObjet);
    const int n = std::max(base::arrondiEntier(reel(f, o, 2)), 0);
    // Entries are numbered from 1 in a buffer that belongs to the figure. From entry 100, 50
    // points end at 149; the sum is done in long long so that a huge count cannot overflow before
    // the clamp.
    const int dernier = std::min<long long>(static_cast<long long>(d.premierPoint) + n - 1, capacitePointsCourbe);
    PixelReel precedent{};
    for (int i = std::max<int>(d.premierPoint, 1); i <= dernier; ++i) {
        const TsommetEcran& s = (*f.pointsCourbe)[static_cast<std::size_t>(i - 1)];
        const PixelReel p{xSommetEcran(s), ySommetEcran(s)};
        // A point that starts a stroke isn't joined to the one before, so it is measured alone;
        // otherwise the gap between two strokes could be picked.
        const bool seul = separes || sommetDebutDeTrait(s) || i == d.premierPoint;
        m = std::min(m, seul ? std::hypot(c.x - p.x, c.y - p.y) : distanceSegment(c.x, c.y, precedent, p));
        precedent = p;
    }
    return m;
}

double distanceRepere(const TfigureVarenda& f, int o, const Clic& c) {
    const double x0 = reel(f, o, 1), y0 = reel(f, o, 2);
    double a = distanceDroite(f, c, x0, y0, reel(f, o, 3), reel(f, o, 4));
    double b = distanceDroite(f, c, x0, y0, reel(f, o, 5), reel(f, o, 6));
    // A missing direction gives -1, which would win the minimum below; the limit puts that axis
    // out of reach instead.
    if (a < 0) a = distancePointage;
    if (b < 0) b = distancePointage;
    return std::min(a, b);
}

// One row per kind for plusProche. The order of the rows matters, as objetSousLaSouris favours
// earlier kinds and may stop before the last.
struct Genre {
    TcategorieObjet categorie;
    TcategorieObjet autre;  // a second category searched with it, 0 none
    bool tousObjets;        // from object 1, else the user objects
    double (*distance)(const TfigureVarenda&, int, const Clic&);
};

// In search order; points come first and are handled apart.
constexpr Genre genres[] = {
    {categorieSegment, 0, false, distanceSegmentObjet},
    {categorieDemiDroite, 0, false, distanceDemiDroite},
    {categorieDroite, 0, true, distanceDroiteObjet},
    {categorieArc, 0, false, distanceArc},
    {categorieCercle, 0, false, distanceCercle},
    {categorieRectangle, categorieCadre, false, distanceRectangle},
    {categoriePolygone, 0, false, distancePolygone},
    {categorieCourbe, 0, false, distanceCourbe},
    {categorieRepere, 0, true, distanceRepere},
};

bool dansCadre(const TfigureVarenda& f, int cadre, const Clic& c) {
    // Frame number 0, or one beyond the figure's objects, means no limit. Otherwise the mouse must
    // be strictly inside, so the border itself is excluded.
    if (cadre == 0 || cadre > f.nbObjets) return true;
    return reel(f, cadre, 1) < c.X && c.X < reel(f, cadre, 3) && reel(f, cadre, 2) < c.Y && c.Y < reel(f, cadre, 4);
}

bool visible(const TfigureVarenda& f, int o, const Clic& c) {
    return dessinObjet(f, o) != nullptr && dansCadre(f, objetNumero(f, o).cadreLimitant, c);
}

// The nearest object of the kind strictly below d; the lower number at equal distances.
std::uint8_t plusProche(const TfigureVarenda& f, const TensembleObjets& eligibles, const Genre& g, const Clic& c,
                        double& meilleure) {
    std::uint8_t trouve = 0;
    meilleure = distancePointage;
    const double seuilCourbes = distancePointage / 16.0;
    for (int o = g.tousObjets ? 1 : nombreObjetsPredefinis + 1; o <= f.nbObjets; ++o) {
        const TcategorieObjet k = f.objets[static_cast<std::size_t>(o)].categorie;
        if ((k != g.categorie && (g.autre == 0 || k != g.autre)) || !eligibles.contient(static_cast<unsigned>(o)))
            continue;
        const double d = g.distance(f, o, c);
        if (d >= 0 && d < meilleure) {
            meilleure = d;
            trouve = static_cast<std::uint8_t>(o);
            // Measuring a curve walks all its points, so the first one this close ends the loop; a
            // later curve is not tried even if it is nearer.
            if (g.categorie == categorieCourbe && d < seuilCourbes) break;
        }
    }
    return trouve;
}

std::uint8_t affichageSousLeClic(const TfigureVarenda& f, const TensembleObjets& eligibles, const Clic& c) {
    // Goes from the highest number down, so where displays overlap the one created with the higher
    // number is returned.
    for (int o = f.nbObjets; o > nombreObjetsPredefinis; --o) {
        if (f.objets[static_cast<std::size_t>(o)].categorie != categorieAffichage ||
            !eligibles.contient(static_cast<unsigned>(o)))
            continue;
        const TdessinObjet* r = dessinObjet(f, o);
        const auto* a = r ? std::get_if<TdessinAffichageEcran>(&r->donnees) : nullptr;
        if (a && a->x < c.x && c.x < a->x + a->largeur && a->y < c.y && c.y < a->y + a->hauteur)
            return static_cast<std::uint8_t>(o);
    }
    return 0;
}

std::uint8_t demiPlanSousLeClic(const TfigureVarenda& f, const TensembleObjets& eligibles, const Clic& c) {
    for (int o = f.nbObjets; o > nombreObjetsPredefinis; --o) {
        if (f.objets[static_cast<std::size_t>(o)].categorie != categorieDemiPlan ||
            !eligibles.contient(static_cast<unsigned>(o)))
            continue;
        // The sign of the cross product gives the side of the boundary line. With origin (0, 0)
        // and direction (1, 0), a click at (0, 1) gives -1 and is inside; the boundary gives 0 and
        // is not.
        if ((c.X - reel(f, o, 1)) * reel(f, o, 4) - (c.Y - reel(f, o, 2)) * reel(f, o, 3) < 0)
            return static_cast<std::uint8_t>(o);
    }
    return 0;
}

}  // namespace

void initialiseDistancePointage() {
    distancePointage = base::distancePointagePourLargeur(plat::desktopRect().right - plat::desktopRect().left);
}

std::uint16_t codeEligibiliteDuPointage(const TfigureVarenda& f) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    // The auxiliary window restricts the choice only for the figure that owns it; other figures
    // keep the default.
    if (!base::fenetreAnnexeOuverte(t) || t->fenetreProprietaireAnnexe != fenetreDessinFigure(f))
        return eligibiliteDessinesEtRoxy;
    if (t->typeFenetreAnnexe == typeAnnexeDialogue) {
        // The hook, when set, takes precedence over the figure's own dialogue model, whose current
        // field is used only if its index is within the table.
        if (crochetsSouris.codeEligibiliteChampCourant) return crochetsSouris.codeEligibiliteChampCourant(f);
        if (f.modeleDialogue && f.modeleDialogue->champCourant < capaciteChampsDialogue)
            return f.modeleDialogue->champs[f.modeleDialogue->champCourant].codeEligibilite;
        return eligibiliteDessinesEtRoxy;
    }
    if (t->typeFenetreAnnexe == typeAnnexeStyles) return codeEligibiliteDuStyle(f.derniereCommandeStyle);
    return eligibiliteDessinesEtRoxy;
}

std::uint8_t objetSousLaSouris(const TfigureVarenda& f, std::int32_t x, std::int32_t y) {
    const Clic c{x, y, abscisseDuPixel(f, x), ordonneeDuPixel(f, y)};
    TensembleObjets eligibles;
    objetsEligibles(f, codeEligibiliteDuPointage(f), 1, eligibles);

    // Only what is drawn, inside its box frame; the origin and the axes go with Roxy.
    const bool roxyVisible = visible(f, objetRoxy, c);
    for (unsigned o = 1; o < objetRoxy; ++o)
        if (!roxyVisible) eligibles.retire(o);
    for (int o = objetRoxy; o <= f.nbObjets; ++o)
        if (eligibles.contient(static_cast<unsigned>(o)) && !visible(f, o, c)) eligibles.retire(static_cast<unsigned>(o));

    // In the display strip at the top only displays can be picked, and they are searched for
    // nowhere else.
    if (f.hauteurZoneAffichages > 0 && y < f.hauteurZoneAffichages) return affichageSousLeClic(f, eligibles, c);

    std::uint8_t resultat = 0;
    // Twice the limit lets the first kind found pass whatever its distance: under 31 is always
    // below 0.95 * 62 = 58.9.
    double meilleure = 2.0 * distancePointage;
    const Genre points{categoriePoint, 0, true, distancePoint};
    double d = 0;
    if (const std::uint8_t p = plusProche(f, eligibles, points, c, d)) {
        if (d < distancePointage / 4.0) return p;
        resultat = p;
        // A point further off still gets a strong preference. At 20 pixels it counts as 8, so
        // another object must be closer than 7.6 to replace it.
        meilleure = 0.4 * d;
    }
    for (const Genre& g : genres) {
        const std::uint8_t o = plusProche(f, eligibles, g, c, d);
        if (o == 0) continue;
        // A later kind must be more than 5% nearer, so at about equal distances the earlier row
        // keeps its place.
        if (d < 0.95 * meilleure) {
            resultat = o;
            meilleure = d;
        }
        // Something this close makes the remaining kinds pointless to measure; what is returned is
        // the object retained, which need not be o.
        if (d < distancePointage / 16.0) return resultat;
    }
    // A half-plane covers a whole side of its line, so it is tried last, when nothing else was
    // within reach.
    if (resultat == 0) resultat = demiPlanSousLeClic(f, eligibles, c);
    return resultat;
}

}  // namespace vr

/*
 * Finds the object under a mouse click by measuring how far the click lies from what each object's
 * drawing record holds, so an object without a record cannot be picked. The kind of object wanted
 * by the open dialog or style palette first limits the candidates. A click in the display zone is
 * then settled by the displays' boxes alone; elsewhere points are searched first, then the other
 * classes in table order, each having to beat the best result so far. The pick radius and the
 * hooks are shared state, to be set up before clicks are handled.
 */
#include "space/ui/selectionobjet.h"

#include <algorithm>
#include <cmath>

#include "base/annexe.h"
#include "base/noyau.h"
#include "base/pointage.h"
#include "platform/widgetwindow.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/solids/dessinecran.h"
#include "space/ui/eligibilite.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

// The pick radius r, in pixels. This value serves until initialiseDistancePointage replaces it
// with one derived from the desktop width.
std::int32_t distancePointage = 31;

// The hooks live in a local static, built at the first call, so load-time code elsewhere can fill
// them whatever the initialisation order.
CrochetsPointage& crochetsPointage() {
    static CrochetsPointage c;
    return c;
}

namespace {

// Distance reported when a record has nothing to measure. It must stay above the pick radius, so
// that the radius test rejects it.
constexpr double pointageSansMorceau = 1000;
// A point wins unless another object is much nearer; a later class must beat the best so far.
constexpr double pointageFacteurPoints = 0.4;
// With a best distance of 10, a later class wins only below 9.5, so near ties stay with the
// earlier class.
constexpr double pointageFacteurClasses = 0.95;

// The click and its limits, computed once per search. With r = 31, seuilArret is 1.9375.
struct PointageClic {
    int x, y;
    bool cachesComptes;  // hidden pieces pickable: wire frame, or hidden parts dotted
    double rayon;
    double seuilArret;  // r/16
};

double pointageDistancePoint(const PointageClic& c, std::int32_t x, std::int32_t y) {
    return base::distanceEntiere(c.x, c.y, x, y);
}

// To the segment AB: the nearer end when the mouse projects outside it.
double pointageDistanceSegment(const PointageClic& c, std::int32_t ax, std::int32_t ay, std::int32_t bx,
                               std::int32_t by) {
    const double ux = double(bx) - ax, uy = double(by) - ay;
    const double l2 = ux * ux + uy * uy;
    const double px = double(c.x) - ax, py = double(c.y) - ay;
    // t is the projection on AB multiplied by the squared length, so it is compared with 0 and l2
    // without dividing. For A(0,0), B(10,0) and a click at (4,3), t = 40 lies between 0 and 100,
    // and the distance is 30 / 10 = 3.
    const double t = px * ux + py * uy;
    // A zero-length segment counts as its single point, which keeps the final division away from
    // zero.
    if (l2 == 0 || t <= 0) return pointageDistancePoint(c, ax, ay);
    if (t >= l2) return pointageDistancePoint(c, bx, by);
    return std::fabs(px * uy - py * ux) / std::sqrt(l2);
}

// The visible pieces, and the hidden ones when they are drawn.
double pointageDistanceDecoupe(const PointageClic& c, const TsegmentDecoupe& s) {
    double m = pointageSansMorceau;
    // n pieces use n + 1 points, so the count stops one short of the capacity to keep index i + 1
    // inside the arrays.
    const int n = std::min<int>(s.nombreMorceaux, capacitePointsSegmentDecoupe - 1);
    for (int i = 0; i < n; ++i) {
        // Pieces alternate between visible and hidden. If premierCache is set, pieces 0, 2, 4 are
        // hidden; otherwise pieces 1, 3, 5 are.
        const bool cache = ((i % 2) == 0) == (s.premierCache != 0);
        if (cache && !c.cachesComptes) continue;
        m = std::min(m, pointageDistanceSegment(c, s.x[i], s.y[i], s.x[i + 1], s.y[i + 1]));
    }
    return m;
}

template <std::size_t N>
double pointageDistanceSommets(const PointageClic& c, const std::array<TsommetEcran, N>& sommets, int nombre) {
    double m = pointageSansMorceau;
    const int n = std::clamp<int>(nombre, 0, static_cast<int>(N));
    // Starts at 1 because each step measures the stroke arriving at vertex k; vertex 0 counts only
    // as the start of the first one.
    for (int k = 1; k < n; ++k) {
        const TsommetEcran& s = sommets[static_cast<std::size_t>(k)];
        if (sommetCache(s) && !c.cachesComptes) continue;
        const std::int32_t x = xSommetEcranEntier(s), y = ySommetEcranEntier(s);
        // A vertex that begins a stroke is measured alone. Joining it to the previous vertex would
        // make the undrawn gap between two strokes pickable.
        if (sommetDebutDeTrait(s)) {
            m = std::min(m, pointageDistancePoint(c, x, y));
        } else {
            const TsommetEcran& p = sommets[static_cast<std::size_t>(k - 1)];
            m = std::min(m, pointageDistanceSegment(c, xSommetEcranEntier(p), ySommetEcranEntier(p), x, y));
        }
    }
    return m;
}

double pointageDistanceAretes(const PointageClic& c, const TdessinPolyedre& p) {
    double m = pointageSansMorceau;
    const int n = std::min<int>(p.nombreAretes, capaciteAretesEcran);
    for (int k = 0; k < n; ++k)
        if (!p.areteNonDessinee[static_cast<std::size_t>(k)])
            m = std::min(m, pointageDistanceDecoupe(c, p.aretes[static_cast<std::size_t>(k)]));
    return m;
}

double pointageDistanceCylindre(const PointageClic& c, const TdessinCylindre& d) {
    double m = pointageSansMorceau;
    for (std::size_t k = 0; k < d.generatrices.size(); ++k) {
        if (d.generatriceNonDessinee[k]) continue;
        m = std::min(m, pointageDistanceDecoupe(c, d.generatrices[k]));
        // Below r/16 the caller stops searching anyway, so the remaining parts are skipped. The
        // value returned is then close enough, but not necessarily the minimum.
        if (m < c.seuilArret) return m;
    }
    m = std::min(m, pointageDistanceSommets(c, d.sommets1, d.nombreSommets1));
    if (m < c.seuilArret) return m;
    return std::min(m, pointageDistanceSommets(c, d.sommets2, d.nombreSommets2));
}

double pointageDistanceMaillage(const PointageClic& c, const TdessinMaillage& d) {
    double m = pointageSansMorceau;
    // Multiplied in 64 bits because two large counts could overflow an int, and negative counts
    // become 0. The result is then capped to the capacity of the vertex array.
    const long long total = static_cast<long long>(std::max(d.nU, 0)) * std::max(d.nV, 0);
    const int n = static_cast<int>(std::min<long long>(total, capaciteSommetsMaillageEcran));
    for (int k = 0; k < n; ++k) {
        const TsommetEcran& s = d.sommets[static_cast<std::size_t>(k)];
        // Only vertices are measured, not the lines between them. An undefined vertex is dropped
        // before its coordinates are read.
        if (!sommetDefini(s) || (sommetCache(s) && !c.cachesComptes)) continue;
        m = std::min(m, pointageDistancePoint(c, xSommetEcranEntier(s), ySommetEcranEntier(s)));
    }
    return m;
}

// The distance to what the record draws, by the record's kind.
double pointageDistanceDessin(const PointageClic& c, const TdessinObjet& d) {
    switch (d.genre) {
    case genreDessinPoint: {
        const auto& p = commeDessin<TdessinPoint>(d);
        return pointageDistancePoint(c, p.x, p.y);
    }
    case genreDessinLigne: return pointageDistanceDecoupe(c, commeDessin<TdessinLigne>(d).segment);
    case genreDessinAxe: return pointageDistanceDecoupe(c, commeDessin<TdessinAxe>(d).segment);
    case genreDessinCourbe: {
        const auto& k = commeDessin<TdessinCourbe>(d);
        return pointageDistanceSommets(c, k.sommets, k.nombreSommets);
    }
    case genreDessinPolyedre: return pointageDistanceAretes(c, commeDessin<TdessinPolyedre>(d));
    case genreDessinSphere: {
        const auto& s = commeDessin<TdessinSphere>(d);
        return pointageDistanceSommets(c, s.sommets, s.nombreSommets);
    }
    case genreDessinCylindre: return pointageDistanceCylindre(c, commeDessin<TdessinCylindre>(d));
    case genreDessinMaillage: return pointageDistanceMaillage(c, commeDessin<TdessinMaillage>(d));
    // Display records also end here: they are picked by their box in pointageAffichage, not by
    // distance.
    default: return pointageSansMorceau;
    }
}

// One class of the search, in search order after the points.
struct PointageClasse {
    // Unused places are zero, which is why the search rejects category 0 before looking it up
    // here.
    std::array<TcategorieObjet, 3> categories;
    int premier;
    bool arretAuPremierProche;  // the scan stops at the first object nearer than r/16
};

// The order sets the priority: an earlier class keeps near ties, and an object nearer than r/16
// ends the search before later classes are examined.
constexpr PointageClasse pointageClasses[] = {
    {{categorieSegment}, premierObjetDessine, false},
    {{categorieDemiDroite}, premierObjetDessine, false},
    {{categorieDroite}, premierObjetDessine, false},
    {{categoriePolygone}, premierObjetUtilisateur, false},
    {{categoriePolyedre}, premierObjetUtilisateur, false},
    {{categoriePatron}, premierObjetUtilisateur, false},
    {{categorieArc}, premierObjetUtilisateur, true},
    {{categorieCercle}, premierObjetUtilisateur, true},
    {{categorieCourbe}, premierObjetUtilisateur, true},
    {{categorieCalotte}, premierObjetUtilisateur, true},
    {{categorieSphere}, premierObjetUtilisateur, true},
    {{categorieCylindre, categorieCone, categorieTroncCone}, premierObjetUtilisateur, true},
    {{categorieMaillage}, premierObjetUtilisateur, true},
};

// The nearest eligible object of the class drawn nearer than r; 0 when none.
int pointagePlusProche(const TfigureKorimble& f, const TensembleObjets& eligibles, const PointageClasse& k,
                       const PointageClic& c, double& meilleure) {
    int trouve = 0;
    // Starting at r makes the strict test below refuse anything at r or beyond. When 0 is returned
    // this still holds r, so callers must test the object before using the distance.
    meilleure = c.rayon;
    const int nombre = std::min<int>(f.nombreObjets, capaciteObjets);
    for (int o = k.premier; o <= nombre; ++o) {
        const TcategorieObjet cat = f.descripteurs[static_cast<std::size_t>(o)].categorie;
        if (cat == 0 || std::find(k.categories.begin(), k.categories.end(), cat) == k.categories.end()) continue;
        if (!eligibles.contient(static_cast<unsigned>(o))) continue;
        const TdessinObjet* d = dessinObjet(f, o);
        if (!d) continue;
        const double dist = pointageDistanceDessin(c, *d);
        // At equal distances the lower object number stays.
        if (dist < meilleure) {
            meilleure = dist;
            trouve = o;
            if (k.arretAuPremierProche && dist < c.seuilArret) break;
        }
    }
    return trouve;
}

// A click in the display zone: the last display whose box holds it.
int pointageAffichage(const TfigureKorimble& f, const TensembleObjets& eligibles, const PointageClic& c) {
    for (int o = std::min<int>(f.nombreObjets, capaciteObjets); o >= premierObjetUtilisateur; --o) {
        if (f.descripteurs[static_cast<std::size_t>(o)].categorie != categorieAffichage ||
            !eligibles.contient(static_cast<unsigned>(o)))
            continue;
        const TdessinObjet* d = dessinObjet(f, o);
        if (!d || d->genre != genreDessinAffichage) continue;
        const auto& a = commeDessin<TdessinAffichage>(*d);
        // The borders are excluded: a box at x = 10 with width 5 accepts 11 to 14.
        if (a.x < c.x && c.x < a.x + a.largeur && a.y < c.y && c.y < a.y + a.hauteur) return o;
    }
    return 0;
}

}  // namespace

std::int32_t distancePointagePourLargeur(std::int32_t largeur) { return base::distancePointagePourLargeur(largeur); }

void initialiseDistancePointage() {
    const plat::Rect ecran = plat::desktopRect();
    distancePointage = distancePointagePourLargeur(ecran.right - ecran.left);
}

std::uint16_t codeEligibiliteDuPointage(const TfigureKorimble& f) {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // The owner test keeps a dialog or palette opened for one figure from restricting what can be
    // picked in another.
    if (!t || !base::fenetreAnnexeOuverte(t) || t->fenetreProprietaireAnnexe != fenetreDessinFigure(f))
        return eligibiliteDessinables;
    if (t->typeFenetreAnnexe == typeAnnexeDialogueCommande) {
        // The hook takes precedence over the figure's own dialog model. Without either, or with a
        // field index beyond the array, every drawable object is accepted.
        if (crochetsPointage().codeEligibiliteChampCourant) return crochetsPointage().codeEligibiliteChampCourant(f);
        const TmodeleDialogue* m = f.modeleDialogue;
        if (m && m->champCourant < capaciteChampsDialogue) return m->champs[m->champCourant].genreAttendu;
        return eligibiliteDessinables;
    }
    if (t->typeFenetreAnnexe == typeAnnexeStyles)
        return codeEligibiliteDuStyle(crochetsPointage().styleCourant ? crochetsPointage().styleCourant(f)
                                                                      : f.octetPalette);
    return eligibiliteDessinables;
}

void objetSousLaSouris(TfigureKorimble& f, int x, int y, int& objet) {
    objet = 0;
    const double r = distancePointage;
    const PointageClic c{x, y, f.filDeFer != 0 || f.pointillesCaches != 0, r, r / 16.0};
    TensembleObjets eligibles;
    objetsEligibles(f, codeEligibiliteDuPointage(f), true, eligibles);

    // A click in the zone never falls through to the geometric search, even when no display is
    // hit. A zone height of 0 disables this step.
    if (f.hauteurZoneAffichages > 0 && y < f.hauteurZoneAffichages) {
        objet = pointageAffichage(f, eligibles, c);
        return;
    }

    // Every accepted distance is below r, and 0.95 × 2r = 1.9r, so without a point the first class
    // to find something always wins.
    double meilleure = 2.0 * r;
    double d = 0;
    const PointageClasse points{{categoriePoint}, premierObjetDessine, false};
    if (const int p = pointagePlusProche(f, eligibles, points, c, d)) {
        objet = p;
        // A point at distance 10 is stored as 4, so another object must come below 3.8 to replace
        // it. With r = 31, a point nearer than 7.75 wins outright.
        meilleure = pointageFacteurPoints * d;
        if (d < r / 4.0) return;
    }
    for (const PointageClasse& k : pointageClasses) {
        const int o = pointagePlusProche(f, eligibles, k, c, d);
        if (o == 0) continue;
        if (pointageFacteurClasses * meilleure > d) {
            objet = o;
            // Stored unweighted: only points get the 0.4 advantage.
            meilleure = d;
        }
        // This ends the search even if the object found did not replace the current best.
        if (d < c.seuilArret) return;
    }
}

bool objetCliqueSousLaSouris(TfigureKorimble& f, const TmessageFigure& message, int& objet) {
    // The low 16 bits hold x and the high 16 bits y: 0x00640032 gives x = 50, y = 100. The
    // unsigned type keeps the shift from spreading a sign bit into y.
    const auto p = static_cast<std::uint32_t>(message.lParam);
    objetSousLaSouris(f, static_cast<int>(p & 0xFFFFu), static_cast<int>(p >> 16), objet);
    return objet != 0;
}

}  // namespace kr

/*
 * Turns mouse messages on a space figure's window into drags, turns and slides of the view, style
 * changes and object picks. A press builds the drag state held in f.etatGlisser, records in it
 * what was grabbed and the constraint the grabbed thing obeys; moves convert the mouse position
 * into new parameters for the piloted object, recalculate its dependents, redraw and tell the
 * host; a release restores the previous pilot and deletes the state. The left button grabs a free
 * object, a side of the image limits, the display zone's limit or a display box, while the right
 * button turns or slides the view. Telling the host may free the figure, so code that runs after a
 * notice must check that the figure still exists before touching it. The handlers reach the event
 * code through the hooks that installeSouris fills.
 */
#include "space/ui/souris.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/annexe.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "base/noyau.h"
#include "base/tablepartagee.h"
#include "plane/mathtext/infoobjet.h"
#include "platform/dialogs.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/foundation/vecteurs.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/polygones.h"
#include "space/model/crochets.h"
#include "space/model/moteur.h"
#include "space/model/stockage.h"
#include "space/solids/cadrage.h"
#include "space/solids/dessinecran.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/vues.h"
#include "space/text/definitions.h"
#include "space/text/crochetsinterface.h"
#include "space/text/parametreslibres.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/crochetssouris.h"
#include "space/ui/evenements.h"
#include "space/ui/pilotage.h"
#include "space/ui/selectionobjet.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// The lParam that goes with WM_OBJETS_CHOISIS when a click picked an object for the command
// dialog.
constexpr plat::LParam sourisObjetsCliques = 1002;
constexpr double sourisRayonSaisieLibre = 20;      // pixels from a free object's point to grab it
constexpr double sourisEcartPointsConfondus = 4;   // two points nearer than this are one for the mouse
constexpr double sourisLongueurSupportMin = 10;    // a shorter support cannot be told from its ends
constexpr double sourisEcartCurseurPerime = 20;    // a turn step this far behind the cursor is not painted
constexpr double sourisToleranceTranche = 0.01;    // a plane or circle seen this nearly edge-on
// Below this on both screen axes, a direction has no usable length on screen and gives no slope to
// divide by.
constexpr double sourisToleranceDirection = 1e-10;
// Serves two tests: a direction component this small sets no bound along its axis, and a sphere
// point this near the frontal plane through the centre counts as on the directionVue side.
constexpr double sourisToleranceAxe = 1e-6;
// Keeps points dragged along a line just inside the world: with a bound of 50, the limit used is
// 49.95.
constexpr double sourisReductionBornes = 0.999;
// Starting interval for a line's parameter, before the world bounds narrow it axis by axis.
constexpr double sourisBornesInitiales = 1e10;
constexpr std::uint16_t sourisPhraseAccesInterdit = 11313;
constexpr std::uint16_t sourisPhraseInterditPilotage = 11314;
constexpr std::uint16_t sourisPhraseProtege = 11315;
constexpr std::uint16_t sourisPhraseInterditPilotageProtege = 11316;
constexpr std::uint16_t sourisPhraseProtegeRappelLimite = 11317;
constexpr std::uint16_t sourisPhraseProtegeSaufRedefinition = 11318;
constexpr std::uint16_t sourisPhraseCouleurNonStandard = 11165;
constexpr std::uint16_t sourisPhraseAttention = 11308;
constexpr std::uint8_t sourisStyleCouleursFin = 16;  // colour codes: below this, or 101 to 120
constexpr std::uint8_t sourisStyleCouleursVariablesDebut = 101;
constexpr std::uint8_t sourisStyleCouleursVariablesFin = 120;
constexpr std::uint8_t sourisStyleTraitPlein = 23;
constexpr std::uint8_t sourisStyleTraitPointille = 24;

// One copy for the library: the mouse is captured by one figure window at a time.
struct EtatSourisBibliotheque {
    bool cadreAffichage = false;  // a display box is dragged
    // Object number of the dragged box. It means something only while cadreAffichage is true,
    // since a release clears the flag and leaves the number.
    int affichage = 0;
    // The figure's objetPilote from before the drag; saisitObjetLibre replaces it for the time of
    // the drag and the release puts it back.
    std::uint8_t piloteSauve = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
EtatSourisBibliotheque sourisBibliotheque;

using P3 = std::array<double, 3>;

// The two halves of lParam are read as signed 16-bit values, because a captured mouse can be left
// of or above the window: a low word of 0xFFFB gives x = -5, not 65531.
void sourisPosition(const TmessageFigure& m, std::int32_t& x, std::int32_t& y) {
    x = static_cast<std::int16_t>(m.lParam & 0xFFFF);
    y = static_cast<std::int16_t>((static_cast<std::uint32_t>(m.lParam) >> 16) & 0xFFFF);
}

TtableDesVariablesPartagees* sourisTable() { return VRTableDesVariablesPartagees(); }

// The figure's drawing window has that kind of tool window open.
bool sourisAnnexeDeLaFigure(const TfigureKorimble& f, std::uint8_t type) {
    const TtableDesVariablesPartagees* t = sourisTable();
    // The kind alone is not enough: the table is shared, so a tool window owned by another
    // figure's drawing window must give false here.
    return t && base::fenetreAnnexeOuverte(t) && t->typeFenetreAnnexe == type &&
           t->fenetreProprietaireAnnexe == fenetreDessinFigure(f);
}

bool sourisStylesOuverts(const TfigureKorimble& f) {
    // When the hook is set its answer replaces the test on the shared table altogether.
    if (crochetsSouris().fenetreStyleOuverte) return crochetsSouris().fenetreStyleOuverte(f);
    return sourisAnnexeDeLaFigure(f, typeAnnexeStyles);
}

void sourisMontreAnnexe(const TfigureKorimble& f) {
    if (TtableDesVariablesPartagees* t = sourisTable()) base::montreFenetreAnnexeDe(t, fenetreDessinFigure(f));
}

bool sourisObjetPresent(const TfigureKorimble& f, int n) {
    // Numbers start at 1. The range test comes first so that 0, the value for no object, never
    // reaches objetNumero.
    return n >= 1 && n <= f.nombreObjets && objetNumero(f, n).objetInvalide == 0;
}

// The object's screen point, from its screen record.
bool sourisPixelObjet(const TfigureKorimble& f, int n, std::int32_t& x, std::int32_t& y) {
    const TdessinObjet* d = dessinObjet(f, n);
    // On failure x and y are left as they were; saisitObjetLibre counts on this and presets them
    // with the mouse position.
    if (!d || d->genre != genreDessinPoint) return false;
    const auto& p = commeDessin<TdessinPoint>(*d);
    x = p.x;
    y = p.y;
    return true;
}

bool sourisHorsBornes(const TfigureKorimble& f, const P3& p) {
    return horsDesBornes(f, p[0]) || horsDesBornes(f, p[1]) || horsDesBornes(f, p[2]);
}

// Where a point of space is drawn; false outside the world bounds.
bool sourisPixelPoint(const TfigureKorimble& f, const P3& p, std::int32_t& x, std::int32_t& y) {
    // Tested before the conversion, so that coordinates outside the world are never turned into
    // integer ones. x and y are untouched on false.
    if (sourisHorsBornes(f, p)) return false;
    const TpointEntier e{coordonneeEntiere(f, p[0]), coordonneeEntiere(f, p[1]), coordonneeEntiere(f, p[2])};
    x = xEcranPoint(f, e);
    y = yEcranPoint(f, e);
    return true;
}

bool sourisDansZoneDessin(const TfigureKorimble& f, std::int32_t x, std::int32_t y) {
    // A margin of 2 pixels on each side, below the display zone. With a window of 800 by 600 and
    // no display zone, x runs from 2 to 798 and y from 2 to 598.
    return 1 < x && x <= f.largeurFenetre - 2 && f.hauteurZoneAffichages + 2 <= y && y <= f.hauteurFenetre - 2;
}

P3 sourisReels(const TfigureKorimble& f, int n, int premier) {
    return {reelObjet(f, n, premier), reelObjet(f, n, premier + 1), reelObjet(f, n, premier + 2)};
}

double sourisScalaire(const P3& a, const P3& b) { return produitScalaire(a[0], a[1], a[2], b[0], b[1], b[2]); }

TgenreLibre sourisGenre(const TfigureKorimble& f, int n) { return genreLibre(objetNumero(f, n).codeConstruction); }

// The kinds the mouse can drag. A kind added here also needs its case in sourisPrepareContrainte
// and in sourisNouveauxParametres; without the first, valide falls to 0 and the object is never
// grabbed.
bool sourisGenreGlissable(TgenreLibre g) {
    switch (g) {
    case TgenreLibre::surDroiteGraduee:
    case TgenreLibre::coordonneesEntieres:
    case TgenreLibre::surSegment:
    case TgenreLibre::surDemiDroite:
    case TgenreLibre::surDroite:
    case TgenreLibre::surCercle:
    case TgenreLibre::surArc:
    case TgenreLibre::espace:
    case TgenreLibre::plan:
    case TgenreLibre::polygone:
    case TgenreLibre::sphere: return true;
    default: return false;
    }
}

// Kinds placed by a single parameter along a straight support. They are solved from one screen
// coordinate and skip the constraint plane.
bool sourisSupportDroit(TgenreLibre g) {
    return g == TgenreLibre::surDroiteGraduee || g == TgenreLibre::surSegment || g == TgenreLibre::surDemiDroite ||
           g == TgenreLibre::surDroite;
}

// The screen length between two points of space; 0 when either lies outside the world.
double sourisLongueurEcran(const TfigureKorimble& f, const P3& a, const P3& b) {
    std::int32_t xa = 0, ya = 0, xb = 0, yb = 0;
    // The 0 returned for a point outside the world makes the support count as too short, so its
    // point cannot be grabbed.
    if (!sourisPixelPoint(f, a, xa, ya) || !sourisPixelPoint(f, b, xb, yb)) return 0;
    return base::distanceEntiere(xa, ya, xb, yb);
}

// A point on a segment or an arc drawn too small cannot be told from the support's ends.
bool sourisSupportAssezGrand(const TfigureKorimble& f, int n) {
    const TgenreLibre g = sourisGenre(f, n);
    if (g != TgenreLibre::surSegment && g != TgenreLibre::surArc) return true;
    const int s = antecedent1(f, n);
    // With no valid support there is nothing to slide on, so the point is refused.
    if (!sourisObjetPresent(f, s)) return false;
    if (g == TgenreLibre::surSegment) {
        std::array<double, 6> e{};
        extremitesObjet(f, s, antecedent2(f, n), e);
        return sourisLongueurEcran(f, {e[0], e[1], e[2]}, {e[3], e[4], e[5]}) >= sourisLongueurSupportMin;
    }
    if (g == TgenreLibre::surArc) {
        // The arc's ends: its reference point, and that point turned by the arc's extent.
        const P3 c = sourisReels(f, s, 1), n3 = sourisReels(f, s, 4), a = sourisReels(f, s, 8);
        double ux = a[0] - c[0], uy = a[1] - c[1], uz = a[2] - c[2];
        // The radius must be taken here, before the next line reduces u to unit length.
        const double r = normeVecteur(ux, uy, uz);
        if (!normaliseVecteurNonNul(ux, uy, uz)) return false;
        double vx = 0, vy = 0, vz = 0;
        // v = normal x u completes a frame in the arc's plane, with angles counted from the
        // reference point. For a radius of 2 and an extent of a quarter turn, the far end is c +
        // 2v.
        produitVectoriel(vx, vy, vz, n3[0], n3[1], n3[2], ux, uy, uz);
        const double e = reelObjet(f, s, 11);
        const P3 b{c[0] + r * (std::cos(e) * ux + std::sin(e) * vx), c[1] + r * (std::cos(e) * uy + std::sin(e) * vy),
                   c[2] + r * (std::cos(e) * uz + std::sin(e) * vz)};
        return sourisLongueurEcran(f, a, b) >= sourisLongueurSupportMin;
    }
    return true;
}

// The plane of normal v through p.
void sourisPlanFrontal(const TfigureKorimble& f, TetatSouris& e, const P3& p) {
    const auto& v = f.directionVue;
    e.planContrainte = {v[0], v[1], v[2], -(v[0] * p[0] + v[1] * p[1] + v[2] * p[2])};
}

// A plane seen edge-on: the point moves along the plane's line in the screen plane.
void sourisRestreintSiTranche(const TfigureKorimble& f, TetatSouris& e, int n) {
    const auto& v = f.directionVue;
    const P3 normale{e.planContrainte[0], e.planContrainte[1], e.planContrainte[2]};
    // For unit vectors, 0.01 is a plane within about 0.6 degree of edge-on. Intersecting the
    // mouse's line of sight with it would send the point far away for a move of one pixel.
    if (std::abs(sourisScalaire({v[0], v[1], v[2]}, normale)) >= sourisToleranceTranche) return;
    e.pointDroite = sourisReels(f, n, 1);
    auto& d = e.directionDroite;
    // The product of the normal and the view direction is perpendicular to both, so it lies in the
    // object's plane and in the screen plane at once.
    produitVectoriel(d[0], d[1], d[2], normale[0], normale[1], normale[2], v[0], v[1], v[2]);
    // A null normal gives a null product: there is no direction to follow, so the drag is refused.
    if (!normaliseVecteurNonNul(d[0], d[1], d[2])) {
        e.valide = 0;
        return;
    }
    e.restreintADroite = 1;
    // The nearly parallel plane is replaced by the frontal one, which the line of sight does cut;
    // sourisPointSouris then projects the result onto the line set above.
    sourisPlanFrontal(f, e, e.pointDroite);
}

// On a line, the screen position is linear in the parameter t. This finds the slope and the origin
// of that relation, and the range of t that stays inside the world, so that a move needs one
// subtraction and one division.
void sourisPrepareDroite(const TfigureKorimble& f, TetatSouris& e, int n) {
    const int s = e.support;
    double ux = 0, uy = 0, uz = 0;
    vecteurDirecteur(f, s, antecedent2(f, n), ux, uy, uz);
    e.axe1 = {ux, uy, uz};
    const P3 r1{f.ligneEcranX[0], f.ligneEcranX[1], f.ligneEcranX[2]};
    const P3 r2{f.ligneEcranY[0], f.ligneEcranY[1], f.ligneEcranY[2]};
    // How far the drawn point goes along screen x and screen y, before scaling, when t grows by 1.
    const double w1 = sourisScalaire(r1, e.axe1), w2 = sourisScalaire(r2, e.axe1);
    e.travail = {w1, w2};
    // A line seen end-on cannot be dragged.
    e.valide = std::abs(w1) > sourisToleranceDirection || std::abs(w2) > sourisToleranceDirection;
    if (!e.valide) return;
    e.bornesParametre = {-sourisBornesInitiales, sourisBornesInitiales};
    const P3 a = sourisReels(f, s, 1);
    for (std::size_t k = 0; k < 3; ++k) {
        const double u = e.axe1[k];
        // The line is nearly perpendicular to this axis: it sets no limit on t, and dividing by u
        // would give huge or infinite bounds.
        if (std::abs(u) <= sourisToleranceAxe) continue;
        // The values of t at which this coordinate meets the two world bounds. From a[k] = 0 with
        // u = 2 and bounds of -50 and 50, t runs from -24.975 to 24.975.
        double t1 = (sourisReductionBornes * f.borneMin - a[k]) / u;
        double t2 = (sourisReductionBornes * f.borneMax - a[k]) / u;
        // A negative u meets the upper bound first, so the two are put back in order before they
        // narrow the interval.
        if (t1 > t2) std::swap(t1, t2);
        e.bornesAxe = {t1, t2};
        e.bornesParametre[0] = std::max(e.bornesParametre[0], t1);
        e.bornesParametre[1] = std::min(e.bornesParametre[1], t2);
    }
    // A support whose part inside the world gives no parameter at all cannot be dragged.
    if (!(e.bornesParametre[0] <= e.bornesParametre[1])) {
        e.valide = 0;
        return;
    }
    // The screen axis along which the line advances faster is followed. It gives the more precise
    // t and avoids dividing by a slope near zero for a vertical or horizontal line.
    e.suitX = std::abs(w1) > std::abs(w2);
    // Pixels per unit of t. With a scale of 100, w1 = 2, a scalar product of 1 below and an offset
    // of 400, the slope is 200 and the origin 500, so a mouse at x = 600 gives t = 0.5.
    e.pente = f.echelleEntiere * (e.suitX ? w1 : w2);
    // For straight supports centre[0] holds the pixel where t = 0, not a point of space as it does
    // for circles and spheres.
    e.centre[0] = e.suitX ? f.echelleEntiere * sourisScalaire(a, r1) + f.decalageX
                          : f.echelleEntiere * sourisScalaire(a, r2) + f.decalageY;
}

// Reads the circle as laid out in its reals: centre at 1, normal at 4, radius at 7, reference
// point at 8 and, for an arc, extent at 11. The plane, the two axes and the radius are kept in the
// state so that moves need not rebuild them.
void sourisPrepareCercle(const TfigureKorimble& f, TetatSouris& e, bool arc) {
    const int c = e.support;
    const P3 n = sourisReels(f, c, 4);
    const auto& v = f.directionVue;
    // A circle seen edge-on cannot be dragged.
    e.valide = std::abs(sourisScalaire({v[0], v[1], v[2]}, n)) > sourisToleranceTranche;
    if (!e.valide) return;
    e.centre = sourisReels(f, c, 1);
    e.planContrainte = {n[0], n[1], n[2], -sourisScalaire(n, e.centre)};
    const P3 a = sourisReels(f, c, 8);
    auto& u = e.axe1;
    u = {a[0] - e.centre[0], a[1] - e.centre[1], a[2] - e.centre[2]};
    // A reference point on the centre gives no direction to count angles from.
    if (!normaliseVecteurNonNul(u[0], u[1], u[2])) {
        e.valide = 0;
        return;
    }
    // Axis 2 is a quarter turn ahead of axis 1 about the normal; sourisAngleCercle uses it to tell
    // the two halves of the circle apart.
    produitVectoriel(e.axe2[0], e.axe2[1], e.axe2[2], n[0], n[1], n[2], u[0], u[1], u[2]);
    e.rayon = reelObjet(f, c, 7);
    if (arc) e.etendueArc = reelObjet(f, c, 11);
}

// The constraint of the grabbed object, by its kind of free object.
void sourisPrepareContrainte(const TfigureKorimble& f, TetatSouris& e, int n) {
    const TgenreLibre g = sourisGenre(f, n);
    // Set before the helpers below run, because sourisPrepareDroite and sourisPrepareCercle read
    // the support from the state.
    e.support = antecedent1(f, n);
    // Valid until a helper finds the support unusable. saisitObjetLibre reads this afterwards and
    // gives up the grab when it is 0.
    e.valide = 1;
    e.restreintADroite = 0;
    if (sourisSupportDroit(g)) {
        sourisPrepareDroite(f, e, n);
        return;
    }
    switch (g) {
    case TgenreLibre::coordonneesEntieres:
    // Nothing on screen tells the depth of the mouse, so the point moves in the plane facing the
    // viewer through its present place.
    case TgenreLibre::espace: sourisPlanFrontal(f, e, sourisReels(f, n, 1)); break;
    case TgenreLibre::surCercle: sourisPrepareCercle(f, e, false); break;
    case TgenreLibre::surArc: sourisPrepareCercle(f, e, true); break;
    case TgenreLibre::plan: {
        bool nul = false;
        std::array<double, 4> eq{};
        equationPlan(f, antecedent1(f, n), antecedent2(f, n), antecedent3(f, n), nul, eq);
        // The objects that define the plane do not determine one, so there is no equation to solve
        // on.
        if (nul) {
            e.valide = 0;
            break;
        }
        e.planContrainte = eq;
        sourisRestreintSiTranche(f, e, n);
        break;
    }
    case TgenreLibre::polygone: {
        // The polygon's plane is read from the extension of the point itself, not from its
        // support.
        const Textension* x = extensionObjet(f, n);
        if (!x) {
            e.valide = 0;
            break;
        }
        e.planContrainte = x->plan;
        sourisRestreintSiTranche(f, e, n);
        break;
    }
    case TgenreLibre::sphere: {
        const int s = e.support;
        e.centre = sourisReels(f, s, 1);
        // The mouse is first placed on the frontal plane through the centre; sourisPointSouris
        // then lifts that point onto the sphere.
        sourisPlanFrontal(f, e, e.centre);
        e.rayon = reelObjet(f, s, 4);
        const P3 p = sourisReels(f, n, 1);
        const auto& v = f.directionVue;
        // Which half of the sphere the point lies on, fixed at the grab. Both halves project onto
        // the same pixels, so without this a point on the far half would jump to the near one at
        // the first move.
        e.coteSphere = sourisScalaire({p[0] - e.centre[0], p[1] - e.centre[1], p[2] - e.centre[2]},
                                      {v[0], v[1], v[2]}) > -sourisToleranceAxe;
        break;
    }
    default: e.valide = 0; break;
    }
}

// The object's present parameters, in the slots its kind uses.
P3 sourisParametresPresents(const TfigureKorimble& f, int n) {
    const TobjetLibre& l = objetLibreDeGenre(sourisGenre(f, n));
    // Slots the kind does not use stay at 0, so that whole triples can be compared in
    // deplaceObjetPilote. At most three reals are read.
    P3 p{};
    for (int k = 0; k < l.nbReels && k < 3; ++k) p[static_cast<std::size_t>(k)] = reelObjet(f, n, l.premierReel + k);
    return p;
}

// The point of space under the mouse, on the constraint plane and then on the support.
bool sourisPointSouris(const TfigureKorimble& f, TetatSouris& e) {
    const double s = f.echelleEntiere;
    const auto &r1 = f.ligneEcranX, &r2 = f.ligneEcranY;
    const auto& pl = e.planContrainte;
    bool ok = false;
    P3& p = e.pointSouris;
    // Three equations in p: its two scaled screen coordinates equal the mouse's, and it lies on
    // the constraint plane. The coefficients are passed by column: those of x in the three
    // equations, then those of y, then those of z.
    resoutSysteme3(p[0], p[1], p[2], s * r1[0], s * r2[0], pl[0], s * r1[1], s * r2[1], pl[1], s * r1[2], s * r2[2],
                   pl[2], e.xSouris - f.decalageX, e.ySouris - f.decalageY, -pl[3], ok);
    // No single solution, as when the plane holds the line of sight.
    if (!ok) return false;
    if (sourisGenre(f, f.objetPilote) == TgenreLibre::sphere) {
        const P3& c = e.centre;
        P3 w{p[0] - c[0], p[1] - c[1], p[2] - c[2]};
        const double d = normeVecteur(w[0], w[1], w[2]), r = e.rayon;
        // Outside the outline, the point is drawn back to the rim: with r = 5 and d = 10, half of
        // w is kept. Here d is greater than r, so the division is sound.
        if (d > r) {
            for (std::size_t k = 0; k < 3; ++k) p[k] = c[k] + w[k] * r / d;
        } else if (d < r) {
            // Inside the outline, the point is raised from the frontal plane along the view
            // direction: r = 5 and d = 3 give a height of 4, on the side noted at the grab. When d
            // equals r it is already on the sphere.
            const double h = std::sqrt(r * r - d * d) * (e.coteSphere ? 1 : -1);
            for (std::size_t k = 0; k < 3; ++k) p[k] += h * f.directionVue[k];
        }
    }
    if (sourisHorsBornes(f, p)) return false;
    if (e.restreintADroite) {
        const P3& a = e.pointDroite;
        const P3& u = e.directionDroite;
        // Orthogonal projection onto the edge-on plane's line; directionDroite is of unit length,
        // so the scalar product is the distance along it.
        const double t = sourisScalaire({p[0] - a[0], p[1] - a[1], p[2] - a[2]}, u);
        for (std::size_t k = 0; k < 3; ++k) p[k] = a[k] + t * u[k];
    }
    return true;
}

// The angle of the mouse point about the circle's centre from axis 1, in [0, 2 pi) for an arc.
bool sourisAngleCercle(const TfigureKorimble& f, TetatSouris& e, bool arc, double& angle) {
    auto& r = e.vecteurRadial;
    for (std::size_t k = 0; k < 3; ++k) r[k] = e.pointSouris[k] - e.centre[k];
    // With the mouse on the centre there is no direction, hence no angle.
    if (!normaliseVecteurNonNul(r[0], r[1], r[2])) return false;
    // The mouse point is brought to the circle along its radius, and it is this point that must
    // lie in the world.
    const P3 q{e.centre[0] + e.rayon * r[0], e.centre[1] + e.rayon * r[1], e.centre[2] + e.rayon * r[2]};
    if (sourisHorsBornes(f, q)) return false;
    e.travail[0] = sourisScalaire(r, e.axe1);
    angle = base::arcCosinus(e.travail[0]);
    // The arc cosine covers half a turn, and the sign along axis 2 gives the other half. A point
    // opposite to axis 2 has a cosine of 0 and an angle of pi/2, which becomes 3 pi/2 for an arc
    // and -pi/2 for a circle.
    if (sourisScalaire(r, e.axe2) < 0) angle = arc ? 2 * std::numbers::pi - angle : -angle;
    return true;
}

// The new parameters for the mouse position; false when the position gives none.
bool sourisNouveauxParametres(TfigureKorimble& f, TetatSouris& e) {
    const int n = f.objetPilote;
    const TgenreLibre g = sourisGenre(f, n);
    P3& q = e.nouveauxParametres;
    // Slots that the kind does not set keep their applied values, so that the comparison with
    // parametresAppliques shows real changes only.
    q = e.parametresAppliques;
    if (sourisSupportDroit(g)) {
        const double m = e.suitX ? e.xSouris : e.ySouris;
        // Inverts the relation set up by sourisPrepareDroite: pixel = centre[0] + pente x t.
        double t = (m - e.centre[0]) / e.pente;
        t = std::clamp(t, e.bornesParametre[0], e.bornesParametre[1]);
        if (g == TgenreLibre::surDroiteGraduee) t = std::round(t);
        // Past the ends of a segment the point stops at the nearer end: t = 1.3 becomes 1. A
        // half-line is limited on the side of its origin only.
        if (g == TgenreLibre::surSegment) t = std::clamp(t, 0.0, 1.0);
        if (g == TgenreLibre::surDemiDroite) t = std::max(t, 0.0);
        // A NaN would go through the clamps above unchanged, so it is refused here before it can
        // be written into the object.
        if (!std::isfinite(t)) return false;
        q[0] = t;
        return true;
    }
    if (!sourisPointSouris(f, e)) return false;
    const P3& p = e.pointSouris;
    switch (g) {
    case TgenreLibre::coordonneesEntieres: {
        const int r = e.support;
        const P3 o = sourisReels(f, r, 1);
        double x = 0, y = 0, z = 0;
        if (!coordonneesDansRepere(f, r, p[0] - o[0], p[1] - o[1], p[2] - o[2], x, y, z)) return false;
        // The point goes to the nearest node of the frame: (2.4, -0.6, 3.1) becomes (2, -1, 3).
        q = {std::round(x), std::round(y), std::round(z)};
        P3 v{};
        // Rounding may carry the point across the world's bounds, so the node itself is tested,
        // not the mouse point.
        pointDansRepere(f, r, q[0], q[1], q[2], v[0], v[1], v[2]);
        return !sourisHorsBornes(f, v);
    }
    case TgenreLibre::surCercle: return sourisAngleCercle(f, e, false, q[0]);
    case TgenreLibre::surArc: {
        double angle = 0;
        if (!sourisAngleCercle(f, e, true, angle)) return false;
        const double etendue = e.etendueArc;
        // An arc of no extent has one place: the point stays where it is.
        if (!(etendue > 0)) return false;
        // The parameter is the fraction of the extent: an eighth of a turn on a quarter-turn arc
        // gives 0.5. Off the arc the nearer end is taken. For that same arc the gap runs from 90
        // to 360 degrees with its middle at 45 + 180 = 225, so 200 degrees gives 1 and 300 gives
        // 0.
        if (angle <= etendue) q[0] = angle / etendue;
        else q[0] = angle < etendue / 2 + std::numbers::pi ? 1 : 0;
        return true;
    }
    // A free point of space has its own coordinates as parameters.
    case TgenreLibre::espace: q = p; return true;
    case TgenreLibre::plan:
    case TgenreLibre::sphere: {
        std::uint16_t erreur = 0;
        double p1 = q[0], p2 = q[1], p3 = q[2];
        // The point found in space is turned into the two parameters of its kind; an error code
        // other than 0 refuses the position and the object stays where it is.
        parametresObjetLibre(f, n, p1, p[0], p[1], p[2], p2, p3, erreur);
        e.erreurParametres = static_cast<std::int16_t>(erreur);
        if (erreur != 0) return false;
        q = {p1, p2, 0};
        return true;
    }
    case TgenreLibre::polygone: {
        double s = 0, t = 0;
        if (!parametresPointDansPolygone(f, n, s, t, p[0], p[1], p[2])) return false;
        q = {s, t, 0};
        return true;
    }
    default: return false;
    }
}

// Writes the reals that sourisParametresPresents reads. Nothing is recalculated here, so the
// caller must follow with recalculeDependantsPilote, or put the old values back.
void sourisEcritParametres(TfigureKorimble& f, int n, const P3& q) {
    const TobjetLibre& l = objetLibreDeGenre(sourisGenre(f, n));
    for (int k = 0; k < l.nbReels && k < 3; ++k) fixeReel(f, n, l.premierReel + k, q[static_cast<std::size_t>(k)]);
}

// False when the host freed the figure as it heard of the move.
bool sourisFinMouvement(TfigureKorimble& f, TetatSouris& e) {
    // Recorded before the notice, because f and e may both be gone when it returns. Callers must
    // do nothing with either afterwards.
    e.parametresAppliques = e.nouveauxParametres;
    return signaleMouvementEtVerifie(f, raisonMouvementGlissement);
}

// A point glued to another: it sticks to it whenever the other is in sight.
void sourisBougePointColle(TfigureKorimble& f, TetatSouris& e, int n, int colle) {
    const P3 ancien = sourisReels(f, n, 1);
    const bool colleValide = sourisObjetPresent(f, colle);
    // Judged before the point moves, as this is the only time the former state can be seen.
    const bool etaitColle = colleValide && pointsConfondus(f, n, colle);
    sourisEcritParametres(f, n, e.nouveauxParametres);
    recalculeDependantsPilote(f);
    std::int32_t x = 0, y = 0;
    // Read after the recalculation above: a glue point that depends on the moved one has by now
    // reached its new place.
    const P3 cible = colleValide ? sourisReels(f, colle, 1) : P3{};
    if (colleValide && sourisPixelPoint(f, cible, x, y) && sourisDansZoneDessin(f, x, y)) {
        const P3 nouveau = sourisReels(f, n, 1);
        sourisEcritParametres(f, n, cible);
        // A join its settings line could not write back is not made: it keeps where the drag
        // put it.
        const bool ecrivible = ligneLibreEcrivible(f, n);
        if (ecrivible) recalculeDependantsPilote(f);
        // Tested again after the second recalculation, because moving n onto the target may in
        // turn have moved a glue point that depends on it.
        if (ecrivible && pointsConfondus(f, n, colle)) {
            // The reference becomes the glue point's pixel, where the object now is, and not the
            // mouse's.
            e.xReference = x;
            e.yReference = y;
            // sourisFinMouvement copies these as the applied parameters, so they must be the place
            // really taken, not the one the mouse asked for.
            e.nouveauxParametres = cible;
            TensembleObjets deplaces{};
            deplaces.ajoute(static_cast<unsigned>(n));
            entraineObjetsColles(f, deplaces);
            redessineEnsembleModifie(f, deplaces);
            sourisFinMouvement(f, e);
            return;
        }
        sourisEcritParametres(f, n, nouveau);
        // When the join was not writable the dependents were never recalculated for the target, so
        // they already match the position put back.
        if (ecrivible) recalculeDependantsPilote(f);
        redessineApresMouvement(f);
        sourisFinMouvement(f, e);
        return;
    }
    if (!etaitColle) {
        redessineApresMouvement(f);
        sourisFinMouvement(f, e);
        return;
    }
    // It was glued and its glue point is gone from sight: it stays.
    sourisEcritParametres(f, n, ancien);
    // The host is not told and parametresAppliques is unchanged, since the object has ended where
    // it began.
    recalculeDependantsPilote(f);
}

// Sides of the image limits, within 4 pixels inside and 2 outside.
bool sourisSaisitCoteImage(TfigureKorimble& f, TetatSouris& e) {
    if (!f.cadreImageAffiche) return false;
    const double l = f.largeurFenetre, h = f.hauteurFenetre;
    // The limits are stored as fractions of the window in the order left, top, right, bottom: 0.25
    // of a width of 800 is pixel 200.
    const std::int32_t gauche = base::arrondiEntier(f.cadreImage[0] * l);
    const std::int32_t haut = base::arrondiEntier(f.cadreImage[1] * h);
    const std::int32_t droite = base::arrondiEntier(f.cadreImage[2] * l);
    const std::int32_t bas = base::arrondiEntier(f.cadreImage[3] * h);
    const std::int32_t x = e.xSouris, y = e.ySouris;
    const bool entreGaucheDroite = gauche - 2 < x && x < droite + 2, entreHautBas = haut - 2 < y && y < bas + 2;
    int cote = 0;
    // A top side at pixel 100 is caught from 98 to 104. Top and bottom are tried first, so they
    // win over left and right at a corner.
    if (haut - 2 <= y && y <= haut + 4 && entreGaucheDroite) cote = coteHaut;
    else if (bas - 4 <= y && y <= bas + 2 && entreGaucheDroite) cote = coteBas;
    else if (gauche - 2 <= x && x <= gauche + 4 && entreHautBas) cote = coteGauche;
    else if (droite - 4 <= x && x <= droite + 2 && entreHautBas) cote = coteDroit;
    if (cote == 0) return false;
    e.coteImage = static_cast<std::uint8_t>(cote);
    e.coteImageSaisi = 1;
    e.glisserActif = 1;
    const bool horizontal = cote == coteHaut || cote == coteBas;
    plat::setCursor(plat::loadCursor(horizontal ? plat::SystemCursor::SizeNS : plat::SystemCursor::SizeWE));
    return true;
}

bool sourisSaisitLimiteZone(TfigureKorimble& f, TetatSouris& e) {
    const std::int32_t z = f.hauteurZoneAffichages;
    // A height of 0 means there is no zone and so no limit to catch. Otherwise it is caught within
    // 2 pixels on either side.
    if (z <= 0 || e.ySouris < z - 2 || e.ySouris > z + 2) return false;
    e.limiteZoneSaisie = 1;
    e.glisserActif = 1;
    plat::setCursor(plat::loadCursor(plat::SystemCursor::SizeNS));
    return true;
}

const TdessinAffichage* sourisCadreAffichage(const TfigureKorimble& f, int n) {
    const TdessinObjet* d = dessinObjet(f, n);
    return d && d->genre == genreDessinAffichage ? &commeDessin<TdessinAffichage>(*d) : nullptr;
}

bool sourisSaisitAffichage(TfigureKorimble& f, TetatSouris& e) {
    const std::int32_t x = e.xSouris, y = e.ySouris;
    // From the last object to the first, so that where boxes overlap the one with the highest
    // number is taken.
    for (int n = f.nombreObjets; n >= premierObjetUtilisateur; --n) {
        if (objetNumero(f, n).categorie != categorieAffichage) continue;
        const TdessinAffichage* a = sourisCadreAffichage(f, n);
        if (!a || !(a->x < x && x < a->x + a->largeur && a->y < y && y < a->y + a->hauteur)) continue;
        e.glisserActif = 1;
        sourisBibliotheque.cadreAffichage = true;
        sourisBibliotheque.affichage = n;
        // Keeps the box from jumping under the mouse: caught at x = 110, a box at 100 has an
        // offset of 10, and a mouse at 150 then places it at 140.
        e.decalageSaisieX = x - a->x;
        e.decalageSaisieY = y - a->y;
        return true;
    }
    return false;
}

void sourisMontreBulle(const TfigureKorimble& f, std::int32_t x, std::int32_t y) {
    int o = 0;
    // Picking takes a figure it may change, hence the cast.
    objetSousLaSouris(const_cast<TfigureKorimble&>(f), x, y, o);
    if (o == 0) return;
    plat::Point p{x, y};
    plat::clientToScreen(fenetreDessinFigure(f), p);
    const std::string texte = texteInfoObjet(f, o);
    base::ChaineCourte c;
    c.affecte(texte);
    ::afficheInfoObj(p.x, p.y, &c);
}

void sourisDonneObjetAuDialogue(TfigureKorimble& f, std::int32_t x, std::int32_t y) {
    // Emptied first, so the selection holds one object at most. A click on nothing leaves it empty
    // and posts no message, but still shows the dialog.
    f.selectionCommande.vide();
    int o = 0;
    objetSousLaSouris(f, x, y, o);
    if (o != 0) f.selectionCommande.ajoute(static_cast<unsigned>(o));
    sourisMontreAnnexe(f);
    const TtableDesVariablesPartagees* t = sourisTable();
    if (!f.selectionCommande.estVide() && t && t->fenetreAnnexe != 0)
        plat::post(t->fenetreAnnexe, base::WM_OBJETS_CHOISIS, 0, sourisObjetsCliques);
}

bool sourisCouleurDeStyle(std::uint8_t k) {
    return k < sourisStyleCouleursFin ||
           (k >= sourisStyleCouleursVariablesDebut && k <= sourisStyleCouleursVariablesFin);
}


}  // namespace

CrochetsSouris& crochetsSouris() {
    static CrochetsSouris c;
    return c;
}

std::string texteInfoObjet(const TfigureKorimble& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    // The definition is withheld: the phrase stands alone, without the object's description.
    if (accesInterdit(d)) return "$r" + phraseDeNumero(sourisPhraseAccesInterdit);
    std::string t = definitionMathObjet(f, objet);
    // The last state that holds.
    std::uint16_t etat = 0;
    if (interditDePilotage(d)) etat = sourisPhraseInterditPilotage;
    if (objetProtege(d)) etat = sourisPhraseProtege;
    if (interditDePilotage(d) && objetProtege(d)) etat = sourisPhraseInterditPilotageProtege;
    if (objetProtege(d) && protegeRappelLimite(d)) etat = sourisPhraseProtegeRappelLimite;
    if (objetProtege(d) && protegeSaufRedefinition(d)) etat = sourisPhraseProtegeSaufRedefinition;
    if (etat != 0) t += "\r$r" + phraseDeNumero(etat);
    return t;
}

TetatSouris& creeEtatSouris(TfigureKorimble& f) {
    // Ending a drag still open frees its state and puts back the former pilot, which must happen
    // before objetPilote is saved again below. The message is not read by the release, so an empty
    // one will do.
    if (f.etatGlisser) relachementSourisDroite(f, {});
    f.etatGlisser = new TetatGlisser{};
    TetatSouris& e = *f.etatGlisser;
    e.mainTournante = plat::loadCursor("mainTournante");
    e.main = plat::loadCursor("main");
    e.mainPincee = plat::loadCursor("mainPincee");
    e.mainPlateTournante = plat::loadCursor("mainPlateTournante");
    sourisBibliotheque.piloteSauve = f.objetPilote;
    // With the capture, moves and the release still reach this window once the mouse has left it,
    // so a drag can be ended outside.
    if (const plat::Hwnd h = fenetreDessinFigure(f)) plat::setCapture(h);
    return e;
}

// Returns the number of the draggable free object to grab, or 0. Candidates must be valid, open to
// piloting and drawn as a point within the grab radius, on a support large enough on screen.
int objetLibreSousLaSouris(const TfigureKorimble& f, std::int32_t x, std::int32_t y) {
    int meilleur = 0;
    double distanceMeilleur = 0;
    std::int32_t xMeilleur = 0, yMeilleur = 0;
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objetNumero(f, n);
        if (d.objetInvalide || !objetLibre(d) || interditDePilotage(d) || !sourisGenreGlissable(sourisGenre(f, n)))
            continue;
        std::int32_t px = 0, py = 0;
        if (!sourisPixelObjet(f, n, px, py)) continue;
        const double distance = base::distanceEntiere(x, y, px, py);
        if (distance >= sourisRayonSaisieLibre) continue;
        if (!sourisSupportAssezGrand(f, n)) continue;
        // Points apart on screen: the nearer; points one on the other: the later.
        const bool confondu =
            meilleur != 0 && base::distanceEntiere(px, py, xMeilleur, yMeilleur) < sourisEcartPointsConfondus;
        // Suppose object 5 is 3 pixels from the mouse and object 9 is 6 pixels away. If their
        // points are 2 pixels apart, 9 is taken, as the later of two points seen as one; if they
        // are 8 apart, 5 is kept as the nearer.
        if (meilleur != 0 && !confondu && distance >= distanceMeilleur) continue;
        meilleur = n;
        distanceMeilleur = distance;
        xMeilleur = px;
        yMeilleur = py;
    }
    return meilleur;
}

// Returns true once an object is grabbed, even when the host ended the drag or freed the figure
// during the notice. The caller must check both before using f again.
bool saisitObjetLibre(TfigureKorimble& f) {
    if (!f.etatGlisser) return false;
    TetatSouris& e = *f.etatGlisser;
    if (e.vueActive || e.glisserActif) return false;
    const int n = objetLibreSousLaSouris(f, e.xSouris, e.ySouris);
    if (n == 0) return false;
    sourisPrepareContrainte(f, e, n);
    // glisserActif is still 0 here, so pressionSourisGauche goes on to try the other things that
    // can be grabbed.
    if (!e.valide) return false;
    plat::setCursor(e.mainPincee);
    e.glisserActif = 1;
    f.dernierLibreBouge = static_cast<std::uint8_t>(n);
    // Piloted before the host hears of the grab, so that the notice names the grabbed object.
    choisitObjetPilote(f, n);
    // The notice comes first in this test: when it returns false, f must not be read. The second
    // part catches a host that ended the drag and left the figure alive.
    if (!signaleMouvementEtVerifie(f, raisonMouvementSaisie) || f.etatGlisser != &e) return true;
    std::int32_t px = e.xSouris, py = e.ySouris;
    sourisPixelObjet(f, n, px, py);
    e.xReference = px;
    e.yReference = py;
    plat::Point p{px, py};
    // The cursor is put on the object's point, which may be up to 20 pixels from the press. The
    // reference is that same pixel, so the object does not jump at the first move.
    if (plat::clientToScreen(fenetreDessinFigure(f), p)) plat::setCursorPos(p);
    e.parametresAppliques = sourisParametresPresents(f, n);
    if (sourisGenre(f, n) == TgenreLibre::espace) {
        const P3 q = e.parametresAppliques;
        // The frontal plane is passed again through the point's coordinates as they stand after
        // the notice.
        e.planContrainte[3] = -sourisScalaire({e.planContrainte[0], e.planContrainte[1], e.planContrainte[2]}, q);
    }
    return true;
}

void deplaceObjetPilote(TfigureKorimble& f) {
    if (!f.etatGlisser) return;
    TetatSouris& e = *f.etatGlisser;
    const int n = f.objetPilote;
    if (!sourisObjetPresent(f, n) || !sourisGenreGlissable(sourisGenre(f, n))) return;
    // Compared with the last position taken, so that a move back onto an earlier pixel counts.
    if (e.xSouris == e.xReference && e.ySouris == e.yReference) return;
    // Outside the drawing area the object stays at its last place, and the reference is kept too.
    if (!sourisDansZoneDessin(f, e.xSouris, e.ySouris)) return;
    // Taken even if the position turns out to give no parameters, so that a repeated message at
    // the same pixel is not worked out again.
    e.xReference = e.xSouris;
    e.yReference = e.ySouris;
    e.valide = sourisNouveauxParametres(f, e);
    // Equal parameters cause neither redraw nor notice. A point with integer coordinates, for
    // example, stays put until the mouse is nearer to another node.
    if (!e.valide || e.nouveauxParametres == e.parametresAppliques) return;
    bougeObjetPilote(f);
}

// Applies e.nouveauxParametres, which must be set beforehand. The order matters: dependents are
// recalculated from the written reals, the redraw shows them, and the notice comes last because
// the figure may not survive it.
void bougeObjetPilote(TfigureKorimble& f) {
    if (!f.etatGlisser) return;
    TetatSouris& e = *f.etatGlisser;
    const int n = f.objetPilote;
    if (!sourisObjetPresent(f, n)) return;
    const int colle = objetNumero(f, n).pointColle;
    if (sourisGenre(f, n) == TgenreLibre::espace && colle != 0) {
        sourisBougePointColle(f, e, n, colle);
        return;
    }
    sourisEcritParametres(f, n, e.nouveauxParametres);
    recalculeDependantsPilote(f);
    redessineApresMouvement(f);
    sourisFinMouvement(f, e);
}

// Turns the view from the reference position to the mouse. In the free case the drag direction and
// length give the axis and the angle; when the front plane is held, the view turns about the
// viewing axis by the angle swept around the point (decalageX, decalageY).
void tourneVueSouris(TfigureKorimble& f) {
    if (!f.etatGlisser) return;
    TetatSouris& e = *f.etatGlisser;
    if (!f.planDeFaceMaintenu) {
        const double dx = e.xSouris - e.xReference, dy = e.ySouris - e.yReference;
        const double m = std::hypot(dx, dy);
        if (m < 1) return;
        const double diagonale = std::hypot(double(f.largeurFenetre), double(f.hauteurFenetre));
        if (!(diagonale > 0)) return;
        // The exponent makes small moves turn less than in proportion. With a diagonal of 1000
        // pixels, a move of 100 turns by about 0.15 radian and a move of 10 by about 0.0075.
        const double angle = 3 * std::pow(m / diagonale, 1.3);
        double ax = dx / m, ay = dy / m;
        // A move more than five times longer on one axis than on the other is taken as purely
        // along it: dx = 2 and dy = 11 give the direction (0, 1). Testing dx for 0 first avoids
        // the division.
        if (dx == 0 || std::abs(dy / dx) > 5) {
            ax = 0;
            ay = dy > 0 ? 1 : -1;
        } else if (dy == 0 || std::abs(dx / dy) > 5) {
            ax = dx > 0 ? 1 : -1;
            ay = 0;
        }
        tourneVue(f, ax, ay, 0, angle);
    } else {
        const double cx = f.decalageX, cy = f.decalageY;
        double x0 = e.xReference - cx, y0 = e.yReference - cy, x1 = e.xSouris - cx, y1 = e.ySouris - cy;
        const double d0 = std::hypot(x0, y0), d1 = std::hypot(x1, y1);
        // Too near the centre of rotation, the direction of the radius means nothing.
        if (d0 < 1 || d1 < 1) return;
        x0 /= d0, y0 /= d0, x1 /= d1, y1 /= d1;
        double angle = base::arcCosinus(x0 * x1 + y0 * y1);
        // Very small angles are reduced to a tenth: 0.008 radian becomes 0.0008.
        if (angle < 0.01) angle /= 10;
        // The arc cosine has no sign, so the cross product of the two radii supplies it. With y
        // growing downwards, a positive product is a clockwise move on screen.
        tourneVue(f, 0, 0, x0 * y1 - y0 * x1 > 0 ? -1 : 1, angle);
    }
    // A step the cursor has already left far behind is not painted; where the platform cannot
    // tell where the cursor is, every step is painted.
    plat::Point curseur{};
    if (plat::cursorPositionKnown() && plat::getCursorPos(curseur) &&
        plat::screenToClient(fenetreDessinFigure(f), curseur) &&
        base::distanceEntiere(e.xSouris, e.ySouris, curseur.x, curseur.y) > sourisEcartCurseurPerime)
        return;
    redessineFigure(f);
    memoriseVue(f);
    e.xReference = e.xSouris;
    e.yReference = e.ySouris;
    propageVueAuxFigures(f);
}

void decaleVueSouris(TfigureKorimble& f) {
    if (!f.etatGlisser) return;
    TetatSouris& e = *f.etatGlisser;
    const double dx = e.xSouris - e.xReference, dy = e.ySouris - e.yReference;
    // The reference advances with every move, so each call slides the view by the step since the
    // last one, not by the whole drag.
    e.xReference = e.xSouris;
    e.yReference = e.ySouris;
    decaleCadrage(f, dx, dy);
}

void appliqueStyleObjetClique(TfigureKorimble& f, std::int32_t x, std::int32_t y) {
    int o = 0;
    objetSousLaSouris(f, x, y, o);
    // A protected object is left alone, but the Styles window is still shown at the end, as it is
    // for a click on nothing.
    if (o != 0 && !objetProtege(objetNumero(f, o))) {
        const std::uint8_t k = crochetsPointage().styleCourant ? crochetsPointage().styleCourant(f) : f.octetPalette;
        TdescripteurObjet& d = objetNumero(f, o);
        bool applique = true;
        // The question is asked when a colour code would replace a colour that is not a standard
        // one; other styles are applied straight away. Any answer but yes leaves the object as it
        // was.
        if (sourisCouleurDeStyle(k) && !couleurStandard(d.style)) {
            const int reponse = base::questionOuiNonSansIcone(phraseDeNumero(sourisPhraseCouleurNonStandard),
                                                              phraseDeNumero(sourisPhraseAttention));
            applique = reponse == plat::IDYES;
        }
        if (applique) {
            appliqueStyle(d.style, k);
            f.figureModifiee = 1;
            const bool trait = k == sourisStyleTraitPlein || k == sourisStyleTraitPointille;
            // Among the categories, curves alone are recalculated, and for these three styles
            // only; in other cases rebuilding the drawing is enough.
            if (d.categorie == categorieCourbe && (trait || k == commandeStyleDessine))
                recalculeObjet(f, o);
            reconstruitDessinFigure(f);
            previentHoteModification(f.numeroFigure, false);
        }
    }
    sourisMontreAnnexe(f);
}

void pressionSourisGauche(TfigureKorimble& f, const TmessageFigure& m) {
    // A press during a drag, whichever button began it, is ignored.
    if (f.etatGlisser) return;
    const TtouchesTenues t = touchesTenues();
    sourisBibliotheque.ctrl = t.ctrl;
    sourisBibliotheque.shift = t.shift;
    sourisBibliotheque.alt = t.alt;
    std::int32_t x = 0, y = 0;
    sourisPosition(m, x, y);
    // The order sets the priority: the information bubble, then the Styles window, then the
    // command dialog, and a drag last. The first three return without creating a drag state or
    // capturing the mouse.
    if (t.ctrl) {
        sourisMontreBulle(f, x, y);
        return;
    }
    if (sourisStylesOuverts(f)) {
        appliqueStyleObjetClique(f, x, y);
        return;
    }
    if (sourisAnnexeDeLaFigure(f, typeAnnexeDialogueCommande)) {
        sourisDonneObjetAuDialogue(f, x, y);
        return;
    }
    TetatSouris& e = creeEtatSouris(f);
    e.xSouris = x;
    e.ySouris = y;
    const std::int32_t numero = f.numeroFigure;
    // Checking by number makes sense only for a figure that was in the table to begin with; for
    // another one, the check after the grab is skipped.
    const bool enTable = figureDeNumero(numero) == &f;
    if (!e.glisserActif) saisitObjetLibre(f);
    // The host told of the grab may have freed the figure, or ended the drag.
    if ((enTable && figureDeNumero(numero) != &f) || f.etatGlisser != &e) return;
    // Each attempt sets glisserActif when it succeeds, which stops the following ones: free
    // objects come first, then the image limits, the zone limit and the display boxes.
    if (!e.glisserActif) sourisSaisitCoteImage(f, e);
    if (!e.glisserActif) sourisSaisitLimiteZone(f, e);
    if (!e.glisserActif) sourisSaisitAffichage(f, e);
    // Nothing was under the mouse, so the state just created is deleted and the capture given
    // back.
    if (!e.glisserActif) relachementSourisDroite(f, m);
}

void mouvementSouris(TfigureKorimble& f, const TmessageFigure& m) {
    if (!f.etatGlisser) return;
    TetatSouris& e = *f.etatGlisser;
    sourisPosition(m, e.xSouris, e.ySouris);
    // A turn or a slide of the view leaves the objects as they were.
    const bool vue = e.rotation || e.decalage;
    if (e.rotation) tourneVueSouris(f);
    else if (e.decalage) decaleVueSouris(f);
    else if (e.glisserActif) {
        // One of these flags at most is set by the press; when none is, it is a free object that
        // was grabbed.
        if (sourisBibliotheque.cadreAffichage)
            deplaceAffichage(f, sourisBibliotheque.affichage, e.xSouris - e.decalageSaisieX,
                             e.ySouris - e.decalageSaisieY);
        else if (e.limiteZoneSaisie)
            deplaceLimiteZoneAffichage(f, e.ySouris);
        else if (e.coteImageSaisi)
            deplaceBordImage(f, e.xSouris, e.ySouris, e.coteImage);
        else {
            // The host told of the move may free the figure.
            const std::int32_t numero = f.numeroFigure;
            // The number is copied while f is surely alive. If the host frees the figure during
            // the move, the function must leave before figureModifiee is written below.
            const bool enTable = figureDeNumero(numero) == &f;
            deplaceObjetPilote(f);
            if (enTable && figureDeNumero(numero) != &f) return;
        }
    }
    if (vue) f.figureModifiee.vueChangee();
    else f.figureModifiee = 1;
}

void relachementSourisGauche(TfigureKorimble& f, const TmessageFigure& m) {
    ::fermeInfoObj();
    // A press that showed the bubble, set a style or served the dialog made no drag state, so the
    // release stops here once the bubble is closed. A view drag by the right button is left
    // running too.
    if (!f.etatGlisser || !f.etatGlisser->glisserActif) return;
    TetatSouris& e = *f.etatGlisser;
    if (sourisBibliotheque.cadreAffichage) {
        const int n = sourisBibliotheque.affichage;
        if (n >= premierObjetUtilisateur && n <= f.nombreObjets)
            if (const TdessinAffichage* a = sourisCadreAffichage(f, n)) {
                // The place reached on screen is copied into the box's first two reals, so that
                // the object keeps it after the drag.
                fixeReel(f, n, 1, a->x);
                fixeReel(f, n, 2, a->y);
            }
    } else if (!e.limiteZoneSaisie && !e.coteImageSaisi && !e.rotation) {
        e.glisserActif = 0;
    }
    relachementSourisDroite(f, m);
}

void pressionSourisDroite(TfigureKorimble& f, const TmessageFigure& m) {
    if (f.etatGlisser) return;
    TetatSouris& e = creeEtatSouris(f);
    const TtouchesTenues t = touchesTenues();
    sourisBibliotheque.ctrl = t.ctrl;
    sourisBibliotheque.shift = t.shift;
    sourisBibliotheque.alt = t.alt;
    const bool decale = t.ctrl || t.shift;
    // cadrageInterdit blocks both gestures, whereas a view that is not modifiable blocks the turn
    // and still allows the slide made with Ctrl or Shift.
    if (f.cadrageInterdit || (!f.vueModifiable && !decale)) {
        relachementSourisDroite(f, m);
        return;
    }
    e.decalage = decale;
    e.rotation = !decale;
    e.vueActive = 1;
    sourisPosition(m, e.xSouris, e.ySouris);
    // The reference starts at the press, so the first move turns or slides by the distance covered
    // since then.
    e.xReference = e.xSouris;
    e.yReference = e.ySouris;
    plat::setCursor(decale ? e.main : f.planDeFaceMaintenu ? e.mainPlateTournante : e.mainTournante);
}

// The common end of left and right drags, also used when a press grabs nothing or is refused.
// Calling it with no drag state does nothing.
void relachementSourisDroite(TfigureKorimble& f, const TmessageFigure&) {
    if (!f.etatGlisser) return;
    sourisBibliotheque.cadreAffichage = false;
    // The object grabbed by the mouse was the pilot for the drag only. The former one comes back
    // and its dependents are marked again, since the marks were those of the grabbed object.
    f.objetPilote = sourisBibliotheque.piloteSauve;
    if (f.objetPilote != 0) marqueDependantsPilote(f);
    plat::releaseCapture();
    TetatSouris* e = f.etatGlisser;
    e->vueActive = e->glisserActif = 0;
    e->rotation = e->decalage = 0;
    plat::setCursor(plat::loadCursor(plat::SystemCursor::Arrow));
    // The figure's pointer is cleared before the deletion, so it never designates a freed state.
    f.etatGlisser = nullptr;
    delete e;
}

// During a drag objetPilote names the grabbed object, so the pilot that the release will restore
// is given instead. The drag is looked for on the open figure with this number, which need not be
// f itself.
std::uint8_t objetPiloteApresGeste(const TfigureKorimble& f) {
    const TfigureKorimble* ouverte = figureDeNumero(f.numeroFigure);
    return ouverte && ouverte->etatGlisser ? sourisBibliotheque.piloteSauve : f.objetPilote;
}

// Clears the state shared by the figure windows and puts the handlers in the hooks, replacing any
// set before.
void installeSouris() {
    sourisBibliotheque = {};
    crochetsInterface().objetPiloteApresGeste = objetPiloteApresGeste;
    CrochetsEvenements& c = crochetsEvenements();
    c.mouvementSouris = mouvementSouris;
    c.pressionSourisGauche = pressionSourisGauche;
    c.relachementSourisGauche = relachementSourisGauche;
    c.pressionSourisDroite = pressionSourisDroite;
    c.relachementSourisDroite = relachementSourisDroite;
}

}  // namespace kr

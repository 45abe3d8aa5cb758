// The mouse in a space figure: free objects grabbed and dragged on their supports, the view
// turned and shifted with the right button, the limits dragged, clicks for the tool windows.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "base/messagesprives.h"
#include "platform/cursor.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/foundation/vecteurs.h"
#include "space/model/solides.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/vues.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/pilotage.h"
#include "space/ui/selectionobjet.h"
#include "space/ui/crochetssouris.h"
#include "space/ui/souris.h"

namespace kr {
namespace {

using P3 = std::array<double, 3>;

// The message carries y in the high 16 bits and x in the low 16, so (300, 300) becomes 300 * 65536
// + 300 = 19661100. Both are masked to 16 bits, and y is made unsigned before the shift so that a
// negative y does not spill into other bits or shift a signed value.
TmessageFigure sourisMessage(std::int32_t m, std::int32_t x, std::int32_t y) {
    return {m, 0, static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (x & 0xFFFF)), 0};
}

// A figure in an 800 x 600 window (diagonal 1000 pixels), its objects made by the engine and
// screened; the handlers are called as the dispatcher calls them.
class SourisEspace : public essai::TexteLuEspace {
protected:
    // The window procedure answers 0 to whatever it gets; the tests need the handle, to compare
    // with the mouse capture and to name the figure's window.
    plat::FunctionWindow fenetre{
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return plat::LResult{0}; }};
    std::int32_t distanceAvant = 0;
    int noms = 0;

    // The engine's drawing hooks are registered before a test makes an object, and the screen
    // frame is computed last, once the window's size is in the figure. The picking distance and
    // the held keys are globals, so they are set here rather than inherited from the test before.
    void SetUp() override {
        TexteLuEspace::SetUp();
        plat::ensureGuiApplication();
        enregistreBlocDessin();
        enregistrePreDessins();
        enregistreVues();
        distanceAvant = distancePointage;
        distancePointage = 31;
        touchesTenues() = {};
        f.fenetreFigure = fenetre.handle();
        f.largeurFenetre = 800;
        f.hauteurFenetre = 600;
        f.rectangleClient = {0, 0, 800, 600};
        f.vueModifiable = 1;
        calculeRepereEcran(f);
    }
    // A failed ASSERT leaves a test in mid-drag. The right release ends a view move still under
    // way while the figure exists, hence its place before the base class's TearDown.
    void TearDown() override {
        relachementSourisDroite(f, {});
        touchesTenues() = {};
        distancePointage = distanceAvant;
        TexteLuEspace::TearDown();
    }

    // Names run s1, s2 and so on, so no two objects made through cree share one; the count
    // restarts with each test, as the fixture is built anew.
    std::string nom() { return "s" + std::to_string(++noms); }
    // Makes the object from its antecedents, which must exist already, and returns its number.
    // With calcule false the reals stay as given, for supports whose values are written out by the
    // test.
    std::uint8_t cree(std::uint8_t code, const std::vector<std::uint8_t>& antecedents, const std::vector<double>& reels,
                      const std::vector<essai::FormuleObjet>& formules = {}, bool calcule = true) {
        const std::uint8_t n = essai::creeObjet(f, code, nom(), antecedents, reels, formules);
        if (calcule) recalculeObjet(f, n);
        return n;
    }
    // A support given by its reals alone.
    std::uint8_t donne(std::uint8_t code, const std::vector<double>& reels) { return cree(code, {}, reels, {}, false); }
    std::uint8_t point(const P3& p) { return cree(codePointLibreEspace, {}, {p[0], p[1], p[2], 0}, {"0"}); }
    // Must follow the creation of the objects: pixel() reads the drawings this prepares, and
    // picking is tested on the same screened figure.
    void ecran() { prepareDessinComplet(f); }

    // Reads the place from the object's drawing, not from its coordinates, so it tells where the
    // last screening or drag put it. An object with no drawing fails the test with its reason and
    // gives (0, 0) instead of dereferencing null. The object must be drawn as a point, since the
    // drawing is cast without a check.
    plat::Point pixel(int n) const {
        const TdessinObjet* d = dessinObjet(f, n);
        if (!d) {
            ADD_FAILURE() << "object " << n << " not screened, invalid: " << int(objetNumero(f, n).objetInvalide)
                          << " reason " << objetNumero(f, n).raisonInvalidite;
            return {};
        }
        const auto& p = commeDessin<TdessinPoint>(*d);
        return {p.x, p.y};
    }
    // Projects a place in space where no object need be, through the engine's integer coordinates
    // and the current view. It serves to aim the mouse at a chosen spot of a support.
    plat::Point pixelDe(const P3& p) const {
        const TpointEntier e{coordonneeEntiere(f, p[0]), coordonneeEntiere(f, p[1]), coordonneeEntiere(f, p[2])};
        return {xEcranPoint(f, e), yEcranPoint(f, e)};
    }
    P3 position(int n) const { return {reelObjet1(f, n), reelObjet2(f, n), reelObjet3(f, n)}; }
    // Screen directions in space: right, down, and the view direction.
    P3 droite() const { return unitaire({f.ligneEcranX[0], f.ligneEcranX[1], f.ligneEcranX[2]}); }
    // Unit length matters: the tests multiply these directions by a number of units, or by pixels
    // / pixelsParUnite, to place points at known screen distances.
    P3 bas() const { return unitaire({f.ligneEcranY[0], f.ligneEcranY[1], f.ligneEcranY[2]}); }
    P3 vue() const { return {f.directionVue[0], f.directionVue[1], f.directionVue[2]}; }
    static P3 unitaire(P3 u) {
        normaliseVecteur(u[0], u[1], u[2]);
        return u;
    }

    // These helpers call the handlers directly, past the dispatcher, so the keys a handler sees
    // are those the test has put in touchesTenues().
    void gaucheBas(plat::Point p) { pressionSourisGauche(f, sourisMessage(messageFigureGaucheBas, p.x, p.y)); }
    void gaucheHaut(plat::Point p) { relachementSourisGauche(f, sourisMessage(messageFigureGaucheHaut, p.x, p.y)); }
    void droitBas(plat::Point p) { pressionSourisDroite(f, sourisMessage(messageFigureDroitBas, p.x, p.y)); }
    void droitHaut(plat::Point p) { relachementSourisDroite(f, sourisMessage(messageFigureDroitHaut, p.x, p.y)); }
    void bouge(plat::Point p) { mouvementSouris(f, sourisMessage(messageFigureSouris, p.x, p.y)); }
};

// ---- Turning and shifting -------------------------------------------------------------------------

TEST_F(SourisEspace, RightDragTurnsByThePowerLawAboutTheDragsAxis) {
    struct Cas {
        const char* nom;
        int dx, dy;
        P3 axe;
    };
    // 100 pixels of a 1000-pixel diagonal; 17 x 98 is 80 degrees from the horizontal.
    const double angle100 = 3 * std::pow(0.1, 1.3);
    // 0.1 to the power 1.3 is about 0.0501, and three times that is 0.1504 radian. The check pins
    // the law's value, apart from the handler.
    EXPECT_NEAR(angle100, 0.1504, 1e-4);
    // The steep drags expect the axis of a purely vertical one, although they also move 17 pixels
    // sideways. Their length still counts in full: hypot(17, 98) is 99.5 pixels, which gives about
    // 0.149 radian.
    for (const Cas& c : {Cas{"right", 100, 0, {1, 0, 0}}, Cas{"left", -100, 0, {-1, 0, 0}},
                         Cas{"80 degrees down", 17, 98, {0, 1, 0}}, Cas{"80 degrees up", 17, -98, {0, -1, 0}}}) {
        SCOPED_TRACE(c.nom);
        // Each pass turns the view, so the angles are put back before the next. The frame depends
        // on them and must be computed again after the change.
        f.angleVertical = 0.3, f.angleHorizontal = 0.2, f.angleFrontal = 0.1;
        calculeRepereEcran(f);
        double v = f.angleVertical, h = f.angleHorizontal, fr = f.angleFrontal;
        const double m = std::hypot(c.dx, c.dy);
        // The expected angles come from turning copies of the starting angles, before the press,
        // so the figure itself is still untouched when the drag begins.
        tourneAngles(v, h, fr, c.axe[0], c.axe[1], c.axe[2], 3 * std::pow(m / 1000, 1.3));
        droitBas({300, 300});
        ASSERT_NE(f.etatGlisser, nullptr);
        EXPECT_EQ(plat::getCursor(), plat::loadCursor("mainTournante"));
        EXPECT_EQ(plat::getCapture(), fenetre.handle());
        bouge({300 + c.dx, 300 + c.dy});
        EXPECT_NEAR(f.angleVertical, v, 1e-12);
        EXPECT_NEAR(f.angleHorizontal, h, 1e-12);
        EXPECT_NEAR(f.angleFrontal, fr, 1e-12);
        // Offscreen the cursor's place is not known: the step was painted and the reference moved.
        bouge({300 + c.dx, 300 + c.dy});
        // Had the reference stayed at (300, 300), this second move to the same pixel would have
        // turned the view by the same angle again.
        EXPECT_NEAR(f.angleVertical, v, 1e-12);
        ASSERT_NE(f.historiqueVues, nullptr);
        droitHaut({300 + c.dx, 300 + c.dy});
        EXPECT_EQ(f.etatGlisser, nullptr);
        EXPECT_EQ(plat::getCapture(), 0u);
        EXPECT_EQ(plat::getCursor(), plat::loadCursor(plat::SystemCursor::Arrow));
    }
}

TEST_F(SourisEspace, FrontalModeTurnsInTheScreenPlane) {
    f.planDeFaceMaintenu = 1;
    // The offsets are the origin's pixel, the centre about which this mode turns.
    const double cx = f.decalageX, cy = f.decalageY;
    double v = f.angleVertical, h = f.angleHorizontal, fr = f.angleFrontal;
    // A quarter turn about the origin's pixel, clockwise on the screen.
    tourneAngles(v, h, fr, 0, 0, -1, std::numbers::pi / 2);
    // From 100 pixels right of the centre to 100 pixels below it is a quarter turn clockwise,
    // since y grows downwards on the screen.
    droitBas({static_cast<std::int32_t>(cx) + 100, static_cast<std::int32_t>(cy)});
    EXPECT_EQ(plat::getCursor(), plat::loadCursor("mainPlateTournante"));
    bouge({static_cast<std::int32_t>(cx), static_cast<std::int32_t>(cy) + 100});
    // The mouse positions are whole pixels while the centre may not be, so the tolerance grows
    // with the centre's fractional part. At a radius of 100 pixels, one pixel is worth 0.01
    // radian.
    const double ecart = std::abs(cx - std::round(cx)) + std::abs(cy - std::round(cy));
    EXPECT_NEAR(f.angleFrontal, fr, 0.03 + ecart);
    EXPECT_NEAR(f.angleVertical, v, 0.03 + ecart);
}

TEST_F(SourisEspace, ViewAndFramingBansStopTheRightDrag) {
    struct Cas {
        const char* nom;
        bool vueInterdite, cadrageInterdit, ctrl, shift;
        bool tourne, decale;
    };
    // With the view forbidden, a plain drag does nothing but Ctrl or Shift still shifts the
    // figure. With the framing forbidden, neither turning nor shifting is left. A refused press
    // must leave no drag state behind.
    for (const Cas& c : {Cas{"allowed", false, false, false, false, true, false},
                         Cas{"Ctrl shifts", false, false, true, false, false, true},
                         Cas{"view forbidden, plain", true, false, false, false, false, false},
                         Cas{"view forbidden, Ctrl", true, false, true, false, false, true},
                         Cas{"view forbidden, Shift", true, false, false, true, false, true},
                         Cas{"framing forbidden, plain", false, true, false, false, false, false},
                         Cas{"framing forbidden, Ctrl", false, true, true, false, false, false}}) {
        SCOPED_TRACE(c.nom);
        f.vueModifiable = !c.vueInterdite;
        f.cadrageInterdit = c.cadrageInterdit;
        // A shift in one case would otherwise carry over into the next; the offsets are read only
        // after the frame has been computed from these positions.
        f.positionX = 0.5, f.positionY = 0.5;
        f.angleVertical = 0.3;
        calculeRepereEcran(f);
        const double angle = f.angleVertical, x = f.decalageX;
        touchesTenues() = {c.ctrl, c.shift, false};
        droitBas({300, 300});
        EXPECT_EQ(f.etatGlisser != nullptr, c.tourne || c.decale);
        if (c.decale) { EXPECT_EQ(plat::getCursor(), plat::loadCursor("main")); }
        // The keys are let go before the move, which shows that the choice between turning and
        // shifting is made at the press and holds for the whole drag.
        touchesTenues() = {};
        bouge({340, 300});
        EXPECT_EQ(f.angleVertical != angle, c.tourne);
        // The mouse goes from 300 to 340, so a shift adds exactly 40 pixels to the offset, and a
        // turn or a refused drag leaves it alone.
        EXPECT_NEAR(f.decalageX, c.decale ? x + 40 : x, 1e-9);
        droitHaut({340, 300});
    }
}

TEST_F(SourisEspace, TheDispatcherHandsTheMouseMessagesOverWithTheHeldKeys) {
    // The hooks are global; they are kept here and put back at the end so that later tests do not
    // run with the mouse installed.
    const CrochetsEvenements avant = crochetsEvenements();
    installeSouris();
    f.numeroFigure = 1;
    // Figure number 1 sits at index 0 of the table of open figures; the dispatcher is given the
    // number and finds the figure there.
    tableFiguresOuvertes[0] = &f;
    const double x = f.decalageX;
    const auto envoie = [&](std::int32_t message, std::int32_t px, std::int32_t py) {
        TmessageFigure m = sourisMessage(message, px, py);
        return traiteMessageKRParNumero(1, &m);
    };
    // Here the key is set in the platform's state, not in touchesTenues(): the dispatcher has to
    // read it and pass it on. It is released straight after the press, and the shift goes on.
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    EXPECT_TRUE(envoie(messageFigureDroitBas, 300, 300));
    plat::setAsyncKeyState(plat::VK_CONTROL, false);
    ASSERT_NE(f.etatGlisser, nullptr);
    EXPECT_TRUE(f.etatGlisser->decalage);
    envoie(messageFigureSouris, 310, 305);
    EXPECT_NEAR(f.decalageX, x + 10, 1e-9);
    // A left release does not end a view move; the right one does.
    envoie(messageFigureGaucheHaut, 310, 305);
    EXPECT_NE(f.etatGlisser, nullptr);
    envoie(messageFigureDroitHaut, 310, 305);
    EXPECT_EQ(f.etatGlisser, nullptr);
    // The table outlives the test, so it must not keep the address of this figure.
    tableFiguresOuvertes[0] = nullptr;
    crochetsEvenements() = avant;
}

// ---- Grabbing free objects ---------------------------------------------------------------------

TEST_F(SourisEspace, OfTwoPointsOneOnTheOtherTheLaterIsGrabbed) {
    const std::uint8_t a = point({0, 0, 0});
    // Two pixels from a on the screen, whatever the view.
    const double pas = 2.0 / f.pixelsParUnite;
    const P3 d = droite();
    const std::uint8_t b = point({pas * d[0], pas * d[1], pas * d[2]});
    // 30 pixels below them.
    const P3 v = bas();
    const double trente = 30.0 / f.pixelsParUnite;
    const std::uint8_t loin = point({trente * v[0], trente * v[1], trente * v[2]});
    ecran();
    const plat::Point pa = pixel(a);
    ASSERT_LT(base::distanceEntiere(pa.x, pa.y, pixel(b).x, pixel(b).y), 4);
    ASSERT_NEAR(pixel(loin).y - pa.y, 30, 1);
    // The mouse is exactly on a and two pixels from b, yet b wins: among points lying on one
    // another, creation order counts before distance.
    EXPECT_EQ(objetLibreSousLaSouris(f, pa.x, pa.y), b);
    // Points apart on the screen: the nearer.
    EXPECT_EQ(objetLibreSousLaSouris(f, pa.x, pa.y + 18), loin);
    EXPECT_EQ(objetLibreSousLaSouris(f, pa.x, pa.y + 10), b);
    // A point forbidden to pilot is never grabbed.
    fixeMarqueObjet(objetNumero(f, b), marqueSansPilotage, true);
    EXPECT_EQ(objetLibreSousLaSouris(f, pa.x, pa.y), a);
    // Nothing within 20 pixels.
    EXPECT_EQ(objetLibreSousLaSouris(f, pa.x, pa.y - 21), 0);
}

TEST_F(SourisEspace, APointOnASegmentTooShortOnScreenIsNotGrabbed) {
    const P3 d = droite();
    const double u = 1 / f.pixelsParUnite;
    // Gives the point k pixels to the right of the origin, or to the left for a negative k, so the
    // segments' screen lengths can be read from the arguments.
    const auto le = [&](double k) { return P3{k * u * d[0], k * u * d[1], k * u * d[2]}; };
    const std::uint8_t a1 = point(le(-100)), b1 = point(le(-92));  // 8 pixels
    // The fourth real is the place along the segment, 0 at the first end and 1 at the second; 0.5
    // puts the point in the middle.
    const std::uint8_t court = cree(codePointSurSegment, {a1, b1}, {0, 0, 0, 0.5, 0}, {"0"});
    const std::uint8_t a2 = point(le(100)), b2 = point(le(114));  // 14 pixels
    const std::uint8_t assez = cree(codePointSurSegment, {a2, b2}, {0, 0, 0, 0.5, 0}, {"0"});
    ecran();
    // The test is for another object than court, not for 0: the segment's own ends are free points
    // four pixels away and may be grabbed instead.
    EXPECT_NE(objetLibreSousLaSouris(f, pixel(court).x, pixel(court).y), court);
    EXPECT_EQ(objetLibreSousLaSouris(f, pixel(assez).x, pixel(assez).y), assez);
}

TEST_F(SourisEspace, APointOnASegmentStopsAtItsEnds) {
    const P3 d = droite();
    // The ends are one unit either side of the origin, so a parameter t lies at 2t - 1 units along
    // d.
    const std::uint8_t a = point({-d[0], -d[1], -d[2]}), b = point({d[0], d[1], d[2]});
    const std::uint8_t p = cree(codePointSurSegment, {a, b}, {0, 0, 0, 0.5, 0}, {"0"});
    const std::uint8_t h = cree(codePointSurDemiDroite, {a, b}, {0, 0, 0, 0.5, 0}, {"0"});
    // The half-line's point lies on the segment's: move it off first, along the line.
    fixeReel(f, h, 4, 1.5);
    recalculeObjet(f, h);
    ecran();
    const plat::Point pa = pixel(a), pb = pixel(b), pp = pixel(p);
    // A quarter of the segment's length past b, which is parameter 1.25 on the line; its
    // counterpart before a is -0.25. Both lie outside the segment, and only the second lies
    // outside the half-line.
    const plat::Point audela{pb.x + (pb.x - pa.x) / 4, pb.y + (pb.y - pa.y) / 4};
    const plat::Point endeca{pa.x - (pb.x - pa.x) / 4, pa.y - (pb.y - pa.y) / 4};
    gaucheBas(pp);
    ASSERT_NE(f.etatGlisser, nullptr);
    EXPECT_EQ(f.objetPilote, p);
    EXPECT_EQ(plat::getCursor(), plat::loadCursor("mainPincee"));
    bouge(audela);
    // The comparison is exact: the parameter is brought to the end itself, not merely near it.
    EXPECT_EQ(reelObjet4(f, p), 1);
    EXPECT_NEAR(position(p)[0], d[0], 1e-9);
    bouge(endeca);
    EXPECT_EQ(reelObjet4(f, p), 0);
    gaucheHaut(endeca);
    EXPECT_EQ(f.etatGlisser, nullptr);

    // The half-line's point stops at its origin only.
    gaucheBas(pixel(h));
    ASSERT_EQ(f.objetPilote, h);
    bouge(endeca);
    EXPECT_EQ(reelObjet4(f, h), 0);
    bouge(audela);
    // Not held at 1 as on the segment. The tolerance covers the rounding of the mouse to whole
    // pixels.
    EXPECT_NEAR(reelObjet4(f, h), 1.25, 0.02);
    gaucheHaut(audela);
}

TEST_F(SourisEspace, APointOnAnArcBeyondItsEndGoesToTheNearerEnd) {
    // A quarter arc facing the viewer, from the screen's right to its top.
    const P3 n = vue(), a = droite();
    P3 b{};
    // b is perpendicular to both the view and a, so a and b span the screen's plane and the arc is
    // seen as a true circle, undistorted by the view.
    produitVectoriel(b[0], b[1], b[2], n[0], n[1], n[2], a[0], a[1], a[2]);
    const double r = 2;
    // The point of the full circle at angle t from the arc's start, so the mouse can also be aimed
    // where the arc does not reach.
    const auto sur = [&](double t) {
        return P3{r * (std::cos(t) * a[0] + std::sin(t) * b[0]), r * (std::cos(t) * a[1] + std::sin(t) * b[1]),
                  r * (std::cos(t) * a[2] + std::sin(t) * b[2])};
    };
    const double e = std::numbers::pi / 2;
    // The reals are the centre, the axis, the radius, the starting point and the extent in
    // radians.
    const std::uint8_t arc = donne(codeArcAxe, {0, 0, 0, n[0], n[1], n[2], r, r * a[0], r * a[1], r * a[2], e});
    const std::uint8_t p = cree(codePointSurArc, {arc}, {0, 0, 0, 0.5, 0}, {"0"});
    ecran();
    gaucheBas(pixel(p));
    ASSERT_EQ(f.objetPilote, p);
    struct Cas {
        double angle, parametre;
    };
    // Within the arc: the fraction; beyond it, 1 up to E/2 + pi, 0 after.
    for (const Cas& c : {Cas{e / 3, 1.0 / 3}, Cas{e + 0.5, 1}, Cas{e / 2 + std::numbers::pi - 0.1, 1},
                         Cas{e / 2 + std::numbers::pi + 0.1, 0}, Cas{2 * std::numbers::pi - 0.2, 0}}) {
        SCOPED_TRACE(c.angle);
        bouge(pixelDe(sur(c.angle)));
        EXPECT_NEAR(reelObjet4(f, p), c.parametre, 0.01);
    }
    gaucheHaut(pixel(p));
}

TEST_F(SourisEspace, APointOnAnArcOfNoExtentStaysWhereItIs) {
    const P3 n = vue(), a = droite();
    const std::uint8_t arc = donne(codeArcAxe, {0, 0, 0, n[0], n[1], n[2], 2, 2 * a[0], 2 * a[1], 2 * a[2], 0});
    const std::uint8_t p = cree(codePointSurArc, {arc}, {0, 0, 0, 0, 0}, {"0"});
    ecran();
    // Too small on screen to be grabbed from the mouse: grabbed as the mouse would, by hand.
    TetatSouris& etat = creeEtatSouris(f);
    const plat::Point pp = pixel(p);
    // The mouse is 30 pixels from the reference point, so there is a real move to treat.
    etat.xSouris = pp.x + 30;
    etat.ySouris = pp.y;
    choisitObjetPilote(f, p);
    etat.glisserActif = 1;
    etat.support = arc;
    etat.centre = {0, 0, 0};
    etat.axe1 = a;
    produitVectoriel(etat.axe2[0], etat.axe2[1], etat.axe2[2], n[0], n[1], n[2], a[0], a[1], a[2]);
    etat.planContrainte = {n[0], n[1], n[2], 0};
    etat.rayon = 2;
    etat.etendueArc = 0;
    etat.xReference = pp.x;
    etat.yReference = pp.y;
    deplaceObjetPilote(f);
    EXPECT_EQ(reelObjet4(f, p), 0);
    // An angle divided by an extent of 0 gives infinity or NaN, and a NaN in the parameter would
    // spread to the coordinates.
    EXPECT_FALSE(std::isnan(reelObjet1(f, p)));
}

TEST_F(SourisEspace, ASpherePointDraggedOutsideTheOutlineStaysOnIt) {
    const std::uint8_t s = donne(codeSphere, {0, 0, 0, 2, 2});
    // donne() does not compute the object, so the sphere's solid is computed here before a point
    // is put on it.
    calculeSolideSphere(f, s);
    // The point of the sphere nearest the viewer's side.
    std::uint8_t p = cree(codePointLibreSphere, {s}, {0, 0, 0, 0, 0, 0}, {"0"});
    std::uint16_t erreur = 0;
    double p1 = 0, p2 = 0, p3 = 0;
    const P3 v = vue(), d = droite();
    // The length is sqrt(1.44 + 2.56) = 2, so the place is on the sphere; the minus sign along the
    // view direction puts it on the viewer's side.
    const P3 devant{-1.2 * v[0] + 1.6 * d[0], -1.2 * v[1] + 1.6 * d[1], -1.2 * v[2] + 1.6 * d[2]};
    // Turns a place in space into the point's two parameters on its support. They go into reals 4
    // and 5, and recalculating the point then derives its coordinates from them.
    parametresObjetLibre(f, p, p1, devant[0], devant[1], devant[2], p2, p3, erreur);
    ASSERT_EQ(erreur, 0);
    fixeReel(f, p, 4, p1);
    fixeReel(f, p, 5, p2);
    recalculeObjet(f, p);
    ecran();
    gaucheBas(pixel(p));
    ASSERT_EQ(f.objetPilote, p);
    // Outside the outline: on it, across the view.
    bouge(pixelDe({3 * d[0], 3 * d[1], 3 * d[2]}));
    P3 q = position(p);
    EXPECT_NEAR(normeVecteur(q[0], q[1], q[2]), 2, 1e-6);
    // On the outline the radius is at right angles to the view direction, hence a product of 0.
    EXPECT_NEAR(produitScalaire(q[0], q[1], q[2], v[0], v[1], v[2]), 0, 0.02);
    // Inside: on the hemisphere where it was grabbed.
    bouge(pixelDe({d[0], d[1], d[2]}));
    q = position(p);
    EXPECT_NEAR(normeVecteur(q[0], q[1], q[2]), 2, 1e-6);
    // One unit from the centre on the screen leaves a depth of sqrt(4 - 1) = 1.73, negative on the
    // viewer's side. The far hemisphere would give +1.73.
    EXPECT_LT(produitScalaire(q[0], q[1], q[2], v[0], v[1], v[2]), -1);
    gaucheHaut(pixelDe({d[0], d[1], d[2]}));
}

// A host window that notes the notices it is sent.
struct SourisHote {
    std::vector<std::pair<plat::WParam, plat::LParam>> avis;
    plat::FunctionWindow fenetre{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam l) {
        if (m == plat::WM_KEYUP) avis.emplace_back(w, l);
        return plat::LResult{0};
    }};
};

TEST_F(SourisEspace, AHostHearsTheGrabbedObjectAndADragBackReturnsIt) {
    const std::uint8_t pilote = point({1, 0, 0}), q = point({0, 0, 0});
    ecran();
    // Chosen before the host window is set, so the first notice counted below is that of the grab.
    choisitObjetPilote(f, pilote);
    SourisHote hote;
    f.numeroFigure = 1;
    tableFiguresOuvertes[0] = &f;
    f.fenetreHote = hote.fenetre.handle();
    f.fenetreDessinHote = fenetre.handle();

    const plat::Point saisie = pixel(q);
    gaucheBas(saisie);
    ASSERT_EQ(hote.avis.size(), 1u);
    // The notice's second value is the number of the object grabbed; the first differs between a
    // grab and a move.
    EXPECT_EQ(hote.avis[0], (std::pair<plat::WParam, plat::LParam>(1048, q)));
    EXPECT_EQ(f.dernierLibreBouge, q);
    // The move that putting the pointer on the point makes changes nothing.
    bouge(saisie);
    EXPECT_EQ(hote.avis.size(), 1u);
    bouge({saisie.x + 30, saisie.y});
    EXPECT_EQ(pixel(q).x, saisie.x + 30);
    ASSERT_EQ(hote.avis.size(), 2u);
    EXPECT_EQ(hote.avis[1], (std::pair<plat::WParam, plat::LParam>(1032, q)));
    // Coming back to the starting pixel must bring the point back to it exactly, with no drift
    // built up over the moves.
    bouge(saisie);
    EXPECT_EQ(pixel(q).x, saisie.x);
    EXPECT_EQ(pixel(q).y, saisie.y);
    // Outside the drawing area: it stays.
    bouge({1, saisie.y});
    EXPECT_EQ(pixel(q).x, saisie.x);

    gaucheHaut(saisie);
    EXPECT_EQ(f.etatGlisser, nullptr);
    // The grab made q the piloted object for the time of the drag; the release gives back the one
    // chosen before, with its dependence marks.
    EXPECT_EQ(f.objetPilote, pilote);
    EXPECT_TRUE(dependDuPilote(objetNumero(f, pilote)));
    tableFiguresOuvertes[0] = nullptr;
    // The host window is local to this test and is gone before TearDown, so the figure must not
    // keep its handle.
    f.fenetreHote = 0;
}

TEST_F(SourisEspace, PointsInSpaceAndInPlanesFollowTheMouse) {
    const P3 d = droite(), b = bas(), v = vue();
    const std::uint8_t o = point({0, 0, 0}), x = point(d), y = point(b), z = point(v);
    // One unit right, one down and one along the view: o, x, y make a plane facing the viewer, and
    // o, x, z one seen edge-on.
    const std::uint8_t xy = point({d[0] + b[0], d[1] + b[1], d[2] + b[2]});
    const std::uint8_t carre = cree(codePolygoneSommets, {o, x, xy, y}, {});
    struct Cas {
        const char* nom;
        std::uint8_t objet;
        int dx, dy;  // where the pixel goes for a move of (20, 15)
    };
    // Shrinking to 0.3 keeps the places close to the origin but apart from one another, so each
    // click finds the object it aims at.
    const auto dans = [&](P3 p) { return P3{0.3 * p[0], 0.3 * p[1], 0.3 * p[2]}; };
    const P3 q = dans({d[0] + b[0], d[1] + b[1], d[2] + b[2]});
    const std::uint8_t espace = point({-q[0], -q[1], -q[2]});
    const std::uint8_t face = cree(codePointLibrePlan, {o, x, y}, {0, 0, 0, 0, 0, 0}, {"0"});
    const std::uint8_t tranche = cree(codePointLibrePlan, {o, x, z}, {0, 0, 0, 0, 0, 0}, {"0"});
    const std::uint8_t polygone = cree(codePointLibrePolygone, {carre}, {0, 0, 0, 0.5, 0.5, 0}, {"0"});
    // Placed apart on the screen before they are screened.
    for (auto [n, p] : {std::pair{face, dans(d)}, std::pair{tranche, dans({-d[0], -d[1], -d[2]})}}) {
        double p1 = 0, p2 = 0, p3 = 0;
        std::uint16_t erreur = 0;
        parametresObjetLibre(f, n, p1, p[0], p[1], p[2], p2, p3, erreur);
        ASSERT_EQ(erreur, 0);
        // The parameters are found from the wanted place and stored, then the point is
        // recalculated; writing its coordinates alone would not change its place on the plane.
        fixeReel(f, n, 4, p1);
        fixeReel(f, n, 5, p2);
        recalculeObjet(f, n);
    }
    ecran();
    // The plane seen edge-on keeps its point on the line it makes on the screen.
    for (const Cas& c : {Cas{"space", espace, 20, 15}, Cas{"plane", face, 20, 15}, Cas{"plane edge-on", tranche, 20, 0},
                         Cas{"polygon", polygone, 20, 15}}) {
        SCOPED_TRACE(c.nom);
        const plat::Point depart = pixel(c.objet);
        gaucheBas(depart);
        ASSERT_EQ(f.objetPilote, c.objet);
        bouge({depart.x + 20, depart.y + 15});
        // The expected move is (20, 15) for three of the points. The edge-on plane shows as a
        // horizontal line, so its point takes the 20 and drops the 15. One pixel is allowed for
        // rounding.
        EXPECT_NEAR(pixel(c.objet).x, depart.x + c.dx, 1);
        EXPECT_NEAR(pixel(c.objet).y, depart.y + c.dy, 1);
        gaucheHaut({depart.x + 20, depart.y + 15});
    }
}

TEST_F(SourisEspace, APointOfIntegerCoordinatesJumpsFromNodeToNode) {
    const std::uint8_t p = cree(codePointCoordonneesEntieres, {objetRxyz}, {0, 0, 0, 0, 0, 0, 1}, {"1"});
    ecran();
    const plat::Point depart = pixel(p);
    gaucheBas(depart);
    ASSERT_EQ(f.objetPilote, p);
    const double u = f.pixelsParUnite;
    // The aim is 2.3 units right and 0.4 down, deliberately between nodes, so that following the
    // mouse exactly would leave coordinates that are not whole.
    bouge({depart.x + static_cast<std::int32_t>(std::lround(2.3 * u)),
           depart.y + static_cast<std::int32_t>(std::lround(0.4 * u))});
    for (int k = 4; k <= 6; ++k) EXPECT_EQ(reelObjet(f, p, k), std::round(reelObjet(f, p, k))) << k;
    EXPECT_NE(position(p), (P3{0, 0, 0}));
    // The node it is on is the one nearest the mouse in the screen's plane through the point.
    const P3 pos = position(p);
    const P3 d = droite();
    EXPECT_NEAR(produitScalaire(pos[0], pos[1], pos[2], d[0], d[1], d[2]), 2.3, 1);
    gaucheHaut(depart);
}

TEST_F(SourisEspace, AGluedPointJumpsOntoItsGluePointWhenItIsInSight) {
    const P3 d = droite();
    // The glue point first beyond the window's right side.
    const double loin = (f.largeurFenetre + 50.0) / f.pixelsParUnite;
    const std::uint8_t b = point({loin * d[0], loin * d[1], loin * d[2]}), a = point({0, 0, 0});
    objetNumero(f, a).pointColle = b;
    ecran();
    const plat::Point depart = pixel(a);
    gaucheBas(depart);
    ASSERT_EQ(f.objetPilote, a);
    bouge({depart.x, depart.y + 30});
    // With the glue point out of sight, the point follows the mouse as an ordinary one would.
    EXPECT_EQ(pixel(a).y, depart.y + 30);
    // In sight, it takes the glue point's place, and keeps it.
    fixeReel(f, b, 1, d[0]);
    fixeReel(f, b, 2, d[1]);
    fixeReel(f, b, 3, d[2]);
    recalculeObjet(f, b);
    // The mouse goes straight down while the glue point lies to the right: being in sight is
    // enough, and the mouse need not be brought to it.
    bouge({depart.x, depart.y + 40});
    EXPECT_EQ(position(a), position(b));
    bouge({depart.x, depart.y + 50});
    EXPECT_EQ(position(a), position(b));
    gaucheHaut({depart.x, depart.y + 50});
}

// ---- Limits and displays ------------------------------------------------------------------------

TEST_F(SourisEspace, TheZoneEdgeAndTheImageSidesAreDragged) {
    f.hauteurZoneAffichages = 50;
    ecran();
    // One pixel off the edge at 50 still catches it; the zone's height then takes the mouse's y,
    // 80.
    gaucheBas({400, 51});
    ASSERT_NE(f.etatGlisser, nullptr);
    EXPECT_EQ(plat::getCursor(), plat::loadCursor(plat::SystemCursor::SizeNS));
    bouge({400, 80});
    EXPECT_EQ(f.hauteurZoneAffichages, 80);
    gaucheHaut({400, 80});
    EXPECT_EQ(f.etatGlisser, nullptr);

    f.cadreImageAffiche = 1;
    f.cadreImage = {0.1, 0.2, 0.9, 0.8};
    // The frame is kept as fractions of the window: its left side, 0.1, is at pixel 80, two pixels
    // from the click. Dragged to 160 it becomes 160 / 800 = 0.2.
    gaucheBas({82, 300});
    EXPECT_EQ(plat::getCursor(), plat::loadCursor(plat::SystemCursor::SizeWE));
    bouge({160, 300});
    EXPECT_DOUBLE_EQ(f.cadreImage[0], 0.2);
    gaucheHaut({160, 300});
    // Nothing under the mouse: no drag is left behind.
    gaucheBas({400, 300});
    EXPECT_EQ(f.etatGlisser, nullptr);
}

TEST_F(SourisEspace, ADisplayBoxIsDraggedAndItsPlaceKept) {
    f.hauteurZoneAffichages = 80;
    ASSERT_EQ(lit({"e affichage du texte: bonjour"}), 0);
    const int e = numeroObjetDesigne(f, "e");
    ecran();
    const TdessinObjet* r = dessinObjet(f, e);
    ASSERT_NE(r, nullptr);
    const auto& boite = commeDessin<TdessinAffichage>(*r);
    // Taken as a copy before the drag, since the box's own coordinates change with it.
    const plat::Point dedans{boite.x + 3, boite.y + 3};
    gaucheBas(dedans);
    ASSERT_NE(f.etatGlisser, nullptr);
    bouge({dedans.x + 40, dedans.y + 5});
    const auto& apres = commeDessin<TdessinAffichage>(*dessinObjet(f, e));
    // The box keeps the 3 pixels between its corner and the mouse, so it does not jump to put its
    // corner under the pointer.
    EXPECT_EQ(apres.x, dedans.x + 40 - 3);
    gaucheHaut({dedans.x + 40, dedans.y + 5});
    EXPECT_EQ(f.etatGlisser, nullptr);
    // On release, the object's first two reals hold the place shown, so the box stays there when
    // the figure is drawn again.
    EXPECT_EQ(reelObjet1(f, e), apres.x);
    EXPECT_EQ(reelObjet2(f, e), apres.y);
}

TEST_F(SourisEspace, AClickWithTheStylesWindowGivesTheStyleUnlessProtected) {
    const std::uint8_t a = point({0, 0, 0});
    ecran();
    const CrochetsSouris crochetsAvant = crochetsSouris();
    const CrochetsPointage pointageAvant = crochetsPointage();
    // The hooks stand in for an open styles window with red chosen; both sets are global and are
    // put back at the end.
    crochetsSouris().fenetreStyleOuverte = [](const TfigureKorimble&) { return true; };
    crochetsPointage().styleCourant = [](const TfigureKorimble&) { return std::uint8_t{couleurRouge}; };
    const TstyleObjet avant = objetNumero(f, a).style;
    TstyleObjet rouge = avant;
    appliqueStyle(rouge, couleurRouge);
    // If the point were already red, the checks below could not tell a click that styles from one
    // that does nothing.
    ASSERT_NE(rouge, avant);

    fixeMarqueObjet(objetNumero(f, a), marqueProtege, true);
    gaucheBas(pixel(a));
    EXPECT_EQ(objetNumero(f, a).style, avant);
    fixeMarqueObjet(objetNumero(f, a), marqueProtege, false);
    // Cleared so that the 1 found afterwards comes from this click.
    f.figureModifiee = 0;
    gaucheBas(pixel(a));
    EXPECT_EQ(f.etatGlisser, nullptr);
    EXPECT_EQ(objetNumero(f, a).style, rouge);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_TRUE(boites.demandes.empty());
    crochetsSouris() = crochetsAvant;
    crochetsPointage() = pointageAvant;
}

// ---- Clicks for the tool windows and the bubble -----------------------------------------------

TEST_F(SourisEspace, AClickWithTheCommandDialogOpenGivesItTheObject) {
    const std::uint8_t a = point({0, 0, 0});
    ecran();
    std::vector<std::pair<plat::WParam, plat::LParam>> recus;
    plat::FunctionWindow dialogue{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam l) {
        if (m == base::WM_OBJETS_CHOISIS) recus.emplace_back(w, l);
        return plat::LResult{0};
    }};
    TtableDesVariablesPartagees& t = table();
    // The table is shared by the whole program; the three fields changed here are put back from
    // this copy.
    const TtableDesVariablesPartagees avant = t;
    t.fenetreAnnexe = dialogue.handle();
    t.typeFenetreAnnexe = typeAnnexeDialogueCommande;
    // The dialog is tied to this figure's window, the one the click comes from.
    t.fenetreProprietaireAnnexe = fenetre.handle();

    gaucheBas(pixel(a));
    EXPECT_EQ(f.etatGlisser, nullptr);
    EXPECT_EQ(f.selectionCommande, TensembleObjets::de({a}));
    // The notice is posted, not sent, so it reaches the dialog only once the queue has been
    // pumped.
    plat::pumpUntilIdle();
    EXPECT_EQ(recus, (std::vector<std::pair<plat::WParam, plat::LParam>>{{0, 1002}}));
    // An empty place: the set is emptied and nothing is posted.
    gaucheBas({pixel(a).x + 200, pixel(a).y});
    plat::pumpUntilIdle();
    EXPECT_TRUE(f.selectionCommande.estVide());
    // Still the one notice of the first click, even after pumping again.
    EXPECT_EQ(recus.size(), 1u);
    t.fenetreAnnexe = avant.fenetreAnnexe;
    t.typeFenetreAnnexe = avant.typeFenetreAnnexe;
    t.fenetreProprietaireAnnexe = avant.fenetreProprietaireAnnexe;
}

TEST_F(SourisEspace, TheBubbleTellsTheDefinitionAndTheStateOrOnlyThatAccessIsForbidden) {
    const std::uint8_t a = point({0, 0, 0});
    ecran();
    const std::string definition = definitionMathObjet(f, a);
    EXPECT_EQ(texteInfoObjet(f, a), definition);
    TdescripteurObjet& d = objetNumero(f, a);
    fixeMarqueObjet(d, marqueSansPilotage, true);
    EXPECT_EQ(texteInfoObjet(f, a), definition + "\r$r" + phraseDeNumero(11314));
    fixeMarqueObjet(d, marqueProtege, true);
    // The marks add up, as none is removed, so these checks also give their order: protection is
    // told before the ban on piloting, and forbidden access hides even the definition.
    EXPECT_EQ(texteInfoObjet(f, a), definition + "\r$r" + phraseDeNumero(11316));
    fixeMarqueObjet(d, marqueAccesInterdit, true);
    EXPECT_EQ(texteInfoObjet(f, a), "$r" + phraseDeNumero(11313));
    // The phrases are held in code page 1252 and converted to compare with this UTF-8 source; the
    // doubled apostrophe belongs to the stored phrase.
    EXPECT_EQ(plat::cp1252ToUtf8(phraseDeNumero(11313)), "Objet d''accès interdit.");
    // Ctrl+click shows the bubble and grabs nothing.
    touchesTenues().ctrl = true;
    gaucheBas(pixel(a));
    EXPECT_EQ(f.etatGlisser, nullptr);
    // The point is already closed to piloting and access by its marks; the click leaves no piloted
    // object either.
    EXPECT_EQ(f.objetPilote, 0);
}

}  // namespace
}  // namespace kr

// The mouse on a figure: grabbing and dragging free points, displays and the separation line,
// panning, and the clicks that serve the tool windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "base/messagesprives.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/model/styles.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/evenements.h"
#include "plane/render/pilotage.h"
#include "plane/render/souris.h"
#include "plane/render/tests/pointage.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "testing/applicationqt.h"

namespace vr::test {
namespace {

// The information popup is a widget: the whole run has a widget application from its start,
// before the painting makes a plain one.
struct ApplicationWidgets : ::testing::Environment {
    std::unique_ptr<vktest::ApplicationQt<QApplication>> application;
    void SetUp() override { application = std::make_unique<vktest::ApplicationQt<QApplication>>(); }
    void TearDown() override {
        // The popup is a widget and its deletion may be deferred, so it is closed and the pending
        // deletions are run while the application still exists; the application goes last.
        fermeInfoObj();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        application.reset();
    }
};
// Registered during static initialisation, so it is set up before the first test. GoogleTest takes
// ownership of the environment and deletes it.
const auto* const applicationWidgets = ::testing::AddGlobalTestEnvironment(new ApplicationWidgets);

TmessageFigure message(std::int32_t m, std::int32_t x, std::int32_t y) {
    // Packs the position as a window message does, y in the high 16 bits and x in the low 16:
    // (100, 31) becomes 31 * 65536 + 100 = 2031716. Masking both keeps a negative coordinate from
    // spilling into the other half, and the shift is done unsigned so that a large y does not
    // overflow.
    return {m, 0, static_cast<std::int32_t>((static_cast<std::uint32_t>(y) & 0xFFFF) << 16 | (x & 0xFFFF)), 0};
}

// Mouse messages through the library's entry, as a window would send them.
struct Mouse {
    std::int32_t numero = 1;
    void envoie(std::int32_t m, std::int32_t x, std::int32_t y) const {
        TmessageFigure r = message(m, x, y);
        traiteMessageVRParNumero(numero, &r);
    }
    void presse(std::int32_t x, std::int32_t y) const { envoie(messageGaucheBas, x, y); }
    void bouge(std::int32_t x, std::int32_t y) const { envoie(messageSouris, x, y); }
    void lache(std::int32_t x, std::int32_t y) const { envoie(messageGaucheHaut, x, y); }
};

// A host window that notes the notices of moves it is sent.
struct Hote {
    // Declared before the window whose handler fills it, so it exists before the first message and
    // is destroyed after the window.
    std::vector<std::pair<plat::WParam, plat::LParam>> avis;
    plat::FunctionWindow fenetre{[this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam l) {
        // Notices of moves arrive as WM_KEYUP; other messages are left out so that the tests can
        // count notices exactly.
        if (m == plat::WM_KEYUP) avis.emplace_back(w, l);
        return plat::LResult{0};
    }};
};

class SourisSegment : public Rendu {
protected:
    TfigureVarenda* f = nullptr;
    Mouse souris;
    void SetUp() override {
        // A fatal failure here makes GoogleTest skip the test body, so f is not used while null.
        ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
        f = &figure(1);
    }
    int objet(std::string_view nom) const { return numeroObjetDesigne(*f, nom); }
};

TEST_F(SourisSegment, DraggedPointCarriesItsDependantsAndGivesThePilotBack) {
    const int a = objet("A"), b = objet("B"), i = objet("I"), s = objet("[AB]");
    // B is made the pilot first, so that the release at the end has a pilot other than A to give
    // back.
    choisitObjetPilote(*f, b);
    Hote hote;
    f->fenetreRecouvrement = f->fenetreDessin;
    f->fenetreHote = hote.fenetre.handle();

    // The origin falls on pixel (245.5, 131.5), so A at 0 is drawn at (246, 132), where this press
    // lands.
    souris.presse(246, 132);
    EXPECT_EQ(f->objetPilote, a);
    EXPECT_EQ(f->saisieBoutonGauche, 1);
    EXPECT_EQ(plat::getCapture(), f->fenetreDessin);
    ASSERT_EQ(hote.avis.size(), 1u);
    EXPECT_EQ(hote.avis[0], (std::pair<plat::WParam, plat::LParam>(1048, a)));
    // The move that putting the pointer on the point makes changes nothing.
    souris.bouge(246, 132);
    // Taken literally, pixel 246 would give 0.5 / 26.3. A stays at exactly 0, so a click without a
    // real move does not disturb the point.
    EXPECT_EQ(reelObjet1(*f, a), 0);
    EXPECT_EQ(hote.avis.size(), 1u);

    souris.bouge(272, 105);
    // 272 - 245.5 = 26.5 pixels across and 131.5 - 105 = 26.5 up, at 26.3 pixels a unit: about
    // 1.0076 for both.
    EXPECT_DOUBLE_EQ(reelObjet1(*f, a), 26.5 / 26.3);
    EXPECT_DOUBLE_EQ(reelObjet2(*f, a), 26.5 / 26.3);
    EXPECT_NEAR(reelObjet1(*f, i), 2.50380228137, 1e-10);
    EXPECT_NEAR(reelObjet2(*f, i), 1.50380228137, 1e-10);
    const auto& segment = std::get<TdessinDeuxPoints>(dessinObjet(*f, s)->donnees);
    EXPECT_EQ(segment.p1, (plat::Point{272, 105}));
    ASSERT_EQ(hote.avis.size(), 2u);
    EXPECT_EQ(hote.avis[1], (std::pair<plat::WParam, plat::LParam>(1032, a)));

    // Back onto the grab pixel: the point follows.
    souris.bouge(246, 132);
    // The same pixel as the grab now counts, because the mouse has moved in between; compare the
    // unchanged 0 above.
    EXPECT_DOUBLE_EQ(reelObjet1(*f, a), 0.5 / 26.3);
    // Outside the margin of the geometry area: it stays.
    souris.bouge(1, 50);
    EXPECT_DOUBLE_EQ(reelObjet1(*f, a), 0.5 / 26.3);

    // Cleared so that the check below shows the release itself marking the figure as modified.
    f->figureModifiee = 0;
    souris.lache(246, 132);
    EXPECT_EQ(f->objetPilote, b);
    EXPECT_EQ(f->figureModifiee, 1);
    EXPECT_EQ(f->saisieBoutonGauche, 0);
    EXPECT_EQ(plat::getCapture(), 0u);
    // The dependence marks are worked out again for the pilot given back: B counts as depending on
    // itself, and A no longer does.
    EXPECT_TRUE(dependDuPilote(objetNumero(*f, b)));
    EXPECT_FALSE(dependDuPilote(objetNumero(*f, a)));
    // The host window is a local and dies with this test, so the figure must forget it before the
    // fixture is torn down.
    f->fenetreHote = 0;
}

TEST_F(SourisSegment, RightButtonPansUnlessTheViewIsLockedOrTracing) {
    const double avant = f->decalageX;
    const int a = objet("A");
    souris.envoie(messageDroitBas, 100, 100);
    EXPECT_EQ(f->glissementBoutonDroit, 1);
    // No left grab while panning.
    souris.presse(246, 132);
    EXPECT_EQ(f->saisieBoutonGauche, 0);
    f->figureModifiee = 0;
    souris.bouge(110, 100);
    // Ten pixels to the right add 10 / 1.315 to the offset, and A's drawn point goes from 246 to
    // 256.
    EXPECT_DOUBLE_EQ(f->decalageX, avant + 10 / 1.315);
    EXPECT_EQ(std::get<TdessinPointEcran>(dessinObjet(*f, a)->donnees).point.x, 256);
    // The move marks the view changed as it moves it; the release leaves the mark.
    EXPECT_EQ(f->figureModifiee, 1);
    souris.envoie(messageDroitHaut, 110, 100);
    EXPECT_EQ(f->figureModifiee, 1);
    EXPECT_EQ(f->glissementBoutonDroit, 0);
    EXPECT_EQ(plat::getCapture(), 0u);

    // Zoomed out to a frame 1e12 wide, a pan that would take its sides past 1e12, where the
    // saved view would no longer read back, leaves the view.
    f->zoom = 200 / 1e12;
    f->decalageX = f->decalageY = 0;
    souris.envoie(messageDroitBas, 100, 100);
    souris.bouge(300, 100);
    // The 200 pixel move is refused whole, not cut down to the largest pan that would fit.
    EXPECT_EQ(f->decalageX, 0);
    souris.bouge(110, 100);
    // The shift is still counted from the press at 100, not from the refused position at 300. The
    // divisor is also still 1.315 although the zoom has changed, so the offset does not depend on
    // the zoom.
    EXPECT_DOUBLE_EQ(f->decalageX, 10 / 1.315);
    souris.envoie(messageDroitHaut, 110, 100);

    for (int cas = 0; cas < 2; ++cas) {
        // The first pass has tracing on. The second turns it off before locking the view, so that
        // each cause is tested alone.
        f->modeTrace = cas == 0;
        if (cas == 1) { ASSERT_EQ(executePhrase(*f, "Changement de cadrage interdit", true, origineTexte), 0); }
        const double x = f->decalageX;
        souris.envoie(messageDroitBas, 100, 100);
        souris.bouge(110, 100);
        souris.envoie(messageDroitHaut, 110, 100);
        EXPECT_EQ(f->decalageX, x);
        EXPECT_EQ(f->glissementBoutonDroit, 0);
    }
}

class Souris : public FigurePointee {
protected:
    Mouse souris;
    ~Souris() override {
        // The shared table and the hooks outlive the fixture. Left set, they would make the next
        // test's clicks serve a tool window that is gone.
        TtableDesVariablesPartagees* t = tablePartagee();
        t->typeFenetreAnnexe = 0;
        t->fenetreProprietaireAnnexe = 0;
        t->fenetreAnnexe = 0;
        crochetsSouris = {};
    }
    plat::Point pixel(std::string_view nom) const {
        const int o = objet(nom);
        return {xEcranPoint(*f, reelObjet1(*f, o)), yEcranPoint(*f, reelObjet2(*f, o))};
    }
    // On a support, real 3 is the point's parameter; in a box, reals 3 and 4 are its two
    // coordinates.
    double parametre(std::string_view nom, int k = 3) const { return reelObjet(*f, objet(nom), k); }
    // Presses on the pixel where the object is drawn and checks that it became the pilot. An
    // ASSERT in a helper returns from the helper alone, so after a failure the test goes on.
    void saisit(std::string_view nom) {
        const plat::Point p = pixel(nom);
        souris.presse(p.x, p.y);
        ASSERT_EQ(f->objetPilote, objet(nom)) << nom;
    }
};

TEST_F(Souris, PointsOnSupportsStayOnThem) {
    point("A", 100, 150);
    point("B", 200, 150);
    ajoute("Segment [AB]");
    ajoute("P point libre sur le segment [AB]");
    saisit("P");
    souris.bouge(260, 150);
    // 260 is past B at 200, and the parameter stops at 1, the end of the segment.
    EXPECT_EQ(parametre("P"), 1);
    souris.bouge(150, 130);
    // (150 - 100) / (200 - 100) = 0.5; the 20 pixels of height are dropped by projecting onto the
    // segment.
    EXPECT_DOUBLE_EQ(parametre("P"), 0.5);
    souris.lache(150, 130);

    ajoute("h demi-droite d'origine A passant par B");
    ajoute("Q point libre sur la demi-droite h");
    saisit("Q");
    souris.bouge(300, 150);
    EXPECT_DOUBLE_EQ(parametre("Q"), 200 / f->pixelsParUnite);  // in units of length from A
    souris.bouge(50, 150);
    // Behind A the parameter stops at 0. Ahead there is no end, so 200 pixels gave a length beyond
    // any B at 100.
    EXPECT_EQ(parametre("Q"), 0);
    souris.lache(50, 150);
}

TEST_F(Souris, BoxOfNoHeightKeepsThatCoordinate) {
    point("C", 100, 150);
    point("D", 200, 150);
    ajoute("K cadre de diagonale [CD]");
    ajoute("Q point libre dans le cadre K");
    fixeReelObjet(*f, objet("Q"), 3, 0.5);
    fixeReelObjet(*f, objet("Q"), 4, 0.25);
    // The reals were set by hand, so Q's position must be worked out again before saisit turns it
    // into a pixel.
    recalculeTout();
    saisit("Q");
    souris.bouge(180, 100);
    // C and D are at the same height, so only the width can be divided by: (180 - 100) / 100 =
    // 0.8. The other coordinate has no value to be derived from and keeps its 0.25.
    EXPECT_DOUBLE_EQ(parametre("Q", 3), 0.8);
    EXPECT_EQ(parametre("Q", 4), 0.25);
    EXPECT_EQ(pixel("Q"), (plat::Point{180, 150}));
    souris.bouge(250, 200);
    // 250 is past the box's right side at 200, so the coordinate stops at 1.
    EXPECT_EQ(parametre("Q", 3), 1);
    souris.lache(250, 200);
}

TEST_F(Souris, OnAnArcTheMiddleOfTheGapSendsThePointToTheOtherEnd) {
    // A quarter of a circle of 40 pixels, from 0 to 90 degrees.
    point("C", 300, 150);
    point("D", 340, 150);
    point("E", 300, 110);
    ajoute("a arc d'origine D et d'extr\xE9mit\xE9 E sur un cercle de centre C");
    ajoute("R point libre sur l'arc a");
    saisit("R");
    // Puts the mouse on the circle at the given angle, y reversed because it grows downwards on
    // screen, and returns the parameter that results. Rounding to whole pixels is why the check at
    // 45 degrees has a tolerance.
    const auto vers = [&](double degres) {
        const double t = degres * std::numbers::pi / 180;
        souris.bouge(static_cast<std::int32_t>(std::lround(300 + 40 * std::cos(t))),
                     static_cast<std::int32_t>(std::lround(150 - 40 * std::sin(t))));
        return parametre("R");
    };
    EXPECT_NEAR(vers(45), 0.5, 0.02);
    EXPECT_EQ(vers(200), 1);  // the gap's middle is at 225 degrees
    EXPECT_EQ(vers(250), 0);
    // The gap runs from 90 to 360 degrees. At 220 the point returns to the 90 degree end although
    // it was just at the other, so the choice rests on the mouse's angle and not on where the
    // point was.
    EXPECT_EQ(vers(220), 1);
    souris.lache(0, 0);
}

TEST_F(Souris, IntegerCoordinatesChangeOnlyAcrossHalfUnits) {
    // The literal is split after \xE9 because the following e is a hexadecimal digit and would be
    // read as part of the escape.
    ajoute("G point libre \xE0 coordonn\xE9" "es enti\xE8res (rep\xE8re Roxy)");
    saisit("G");
    const double u = f->pixelsParUnite;
    // Converts units of the frame to the nearest pixel and returns both coordinates after the
    // move.
    const auto vers = [&](double x, double y) {
        souris.bouge(static_cast<std::int32_t>(std::lround(f->origineEcranX + x * u)),
                     static_cast<std::int32_t>(std::lround(f->origineEcranY - y * u)));
        return std::pair(parametre("G", 3), parametre("G", 4));
    };
    EXPECT_EQ(vers(0.4, -0.4), std::pair(0.0, 0.0));
    EXPECT_EQ(vers(0.6, 0.4), std::pair(1.0, 0.0));
    // Rounding is to the nearest integer, not towards zero: 1.4 gives 1 and -1.6 gives -2.
    EXPECT_EQ(vers(1.4, -1.6), std::pair(1.0, -2.0));
    souris.lache(0, 0);
}

TEST_F(Souris, WhichFreePointIsGrabbed) {
    struct Cas {
        double ecart;    // pixels between C (left) and D (right)
        double clic;     // pixels right of C
        const char* attendu;
    };
    // Three pixels apart, D is taken even with the click right on C. Six apart, the nearer one is
    // taken, and the tie at 3 goes to C. A click at 12 is 6 pixels from D and takes nothing.
    for (const Cas c : {Cas{3, 0, "D"}, Cas{3, 1, "D"}, Cas{6, 2, "C"}, Cas{6, 4, "D"}, Cas{6, 3, "C"}, Cas{6, 8, "D"},
                        Cas{6, 12, ""}}) {
        SCOPED_TRACE(testing::Message() << c.ecart << " " << c.clic);
        point("C", 150, 200);
        point("D", 150 + c.ecart, 200);
        const int o = objetLibreSousLaSouris(*f, static_cast<std::int32_t>(150 + c.clic), 200);
        EXPECT_EQ(o ? nomObjet(*f, o) : "", c.attendu);
    }
    // A point on a segment too short on screen to tell it from its ends.
    for (const auto& [longueur, saisi] : {std::pair(8, false), std::pair(10, true)}) {
        SCOPED_TRACE(longueur);
        point("A", 300, 100);
        point("B", 300 + longueur, 100);
        if (objet("P") == 0) {
            ajoute("Segment [AB]");
            ajoute("P point libre sur le segment [AB]");
            fixeReelObjet(*f, objet("P"), 3, 0.5);
            // The ends lie 4 or 5 pixels from the click. They are blocked so that they cannot be
            // grabbed in place of P, which makes the result depend on P alone.
            for (const char* n : {"A", "B"}) fixeMarqueObjet(objetNumero(*f, objet(n)), marqueBloque, true);
        }
        recalculeTout();
        // The click is at the middle, where P is drawn: refused on a segment of 8 pixels, accepted
        // on one of 10.
        EXPECT_EQ(objetLibreSousLaSouris(*f, 300 + longueur / 2, 100), saisi ? objet("P") : 0);
    }
}

TEST_F(Souris, StuckPointFollowsItsTargetAndSnapsBackOntoIt) {
    point("A", 100, 150);
    point("P", 200, 150);
    ajoute("Le point P doit coller au point A");
    saisit("A");
    souris.bouge(120, 160);
    EXPECT_EQ(pixel("A"), (plat::Point{120, 160}));
    EXPECT_EQ(pixel("P"), pixel("A"));
    souris.lache(120, 160);
    // P dragged away comes back onto A, and the mouse with it.
    point("B", 300, 100);
    saisit("B");
    souris.lache(300, 100);
    const plat::Point p = pixel("P");
    // P and A are on the same pixel here, so this makes sure that the press takes hold of P.
    ASSERT_EQ(objetLibreSousLaSouris(*f, p.x, p.y), objet("P"));
    souris.presse(p.x, p.y);
    souris.bouge(200, 200);
    EXPECT_EQ(pixel("P"), pixel("A"));
    // The grab position is set to A's pixel, (120, 160), and not to the mouse's (200, 200).
    EXPECT_EQ(f->xSaisie, 120);
    EXPECT_EQ(f->ySaisie, 160);
    souris.lache(200, 200);
}

TEST_F(Souris, SeparationLineAndDisplaysAreDragged) {
    ajoute("Hauteur de la zone des affichages: 30");
    // The line is at 30, and a press one pixel off it still takes hold.
    souris.presse(100, 31);
    souris.bouge(100, 0);
    // The mouse goes to 0 but the band keeps a least height of 3.
    EXPECT_EQ(f->hauteurZoneAffichages, 3);
    souris.bouge(100, 60);
    EXPECT_EQ(f->hauteurZoneAffichages, 60);
    souris.lache(100, 60);
    EXPECT_EQ(f->saisieBoutonGauche, 0);

    point("B", 100, 150);
    ajoute("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)");
    ajoute("Position de l'affichage D: (10,10)");
    const int d = objet("D");
    // A reference into the held drawing, so the checks below see each change the drag makes to it.
    // The band is still 60 high from the drag above, which puts the display at (10, 10) inside it.
    const auto& r = std::get<TdessinAffichageEcran>(dessinObjet(*f, d)->donnees);
    ASSERT_GT(r.largeur, 2);
    // In the display band only displays are picked.
    EXPECT_EQ(objetSousLaSouris(*f, r.x + 1, r.y + 1), d);
    souris.presse(r.x + 1, r.y + 1);
    souris.bouge(r.x + 21, r.y + 6);
    // The mouse went from (11, 11) to (31, 16), so the corner moves by the same 20 and 5 pixels.
    EXPECT_EQ(r.x, 30);
    EXPECT_EQ(r.y, 15);
    // During the drag just the drawing moves; the object's own position is written at the release.
    EXPECT_EQ(reelObjet1(*f, d), 10);
    souris.lache(r.x + 1, r.y + 1);
    EXPECT_EQ(reelObjet1(*f, d), 30);
    EXPECT_EQ(reelObjet2(*f, d), 15);
    EXPECT_EQ(plat::getCapture(), 0u);
}

TEST_F(Souris, DisplaysOverlappingInTheBandPickTheLastCreated) {
    ajoute("Hauteur de la zone des affichages: 60");
    point("B", 100, 150);
    ajoute("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)");
    ajoute("E affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (3 d\xE9" "cimales)");
    ajoute("Position de l'affichage D: (10,10)");
    ajoute("Position de l'affichage E: (12,12)");
    // (14, 14) is inside both displays. (11, 11) is left of and above E's corner at (12, 12), so
    // it can belong to D alone.
    EXPECT_EQ(objetSousLaSouris(*f, 14, 14), objet("E"));
    EXPECT_EQ(objetSousLaSouris(*f, 11, 11), objet("D"));
    // The band holds no other object: B there is not picked.
    point("B", 200, 20);
    EXPECT_EQ(objetSousLaSouris(*f, 200, 20), 0);
}

TEST_F(Souris, ClickServesTheFiguresCommandDialog) {
    point("B", 150, 150);
    std::vector<std::pair<plat::WParam, plat::LParam>> recus;
    plat::FunctionWindow dialogue{[&](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam l) {
        if (m == base::WM_OBJETS_CHOISIS) recus.emplace_back(w, l);
        return plat::LResult{0};
    }};
    TtableDesVariablesPartagees* t = tablePartagee();
    // The three fields go together: the kind of tool window, the drawing window it works for, and
    // the window that receives the choice.
    t->typeFenetreAnnexe = typeAnnexeDialogue;
    t->fenetreProprietaireAnnexe = fenetreDessinFigure(*f);
    t->fenetreAnnexe = dialogue.handle();
    const int n = f->nbObjets;
    souris.presse(151, 150);
    souris.lache(151, 150);
    // The click fills the selection and does nothing else: no object is created and no drag
    // begins.
    EXPECT_EQ(f->nbObjets, n);
    EXPECT_EQ(f->saisieBoutonGauche, 0);
    EXPECT_EQ(f->selection, TensembleObjets::de({static_cast<unsigned>(objet("B"))}));
    // The notice is posted, not sent, so it reaches the dialog when the queue is pumped.
    plat::pumpUntilIdle();
    EXPECT_EQ(recus, (std::vector<std::pair<plat::WParam, plat::LParam>>{{0, 1002}}));
    // An empty place: the selection is emptied and nothing is posted.
    souris.presse(300, 30);
    // Pumped again before counting, or a notice still waiting in the queue would go unnoticed.
    plat::pumpUntilIdle();
    EXPECT_TRUE(f->selection.estVide());
    EXPECT_EQ(recus.size(), 1u);
}

TEST_F(Souris, CtrlClickShowsTheObjectsDefinition) {
    point("B", 150, 150);
    // The key state is global, so it is set back below to keep Ctrl from staying down for later
    // tests.
    plat::setAsyncKeyState(plat::VK_CONTROL, true);
    souris.presse(300, 30);
    // With Ctrl down, a press on an empty place opens no popup.
    EXPECT_EQ(fenetreInfoObj(), 0u);
    souris.presse(150, 151);
    EXPECT_NE(fenetreInfoObj(), 0u);
    EXPECT_EQ(f->saisieBoutonGauche, 0);
    plat::setAsyncKeyState(plat::VK_CONTROL, false);
    souris.lache(150, 151);
    // The popup lasts as long as the button is held: the release closes it, even with Ctrl already
    // up.
    EXPECT_EQ(fenetreInfoObj(), 0u);
}

TEST_F(Souris, ClickWithTheStylesWindowStylesTheObject) {
    point("A", 100, 100);
    point("B", 200, 100);
    ajoute("Segment [AB]");
    const int s = objet("[AB]");
    TtableDesVariablesPartagees* t = tablePartagee();
    t->typeFenetreAnnexe = typeAnnexeStyles;
    t->fenetreProprietaireAnnexe = fenetreDessinFigure(*f);
    // Static so that the hook's lambda can read it without capturing. It is read through the hook
    // at the time of a click, so assigning it changes the style the next click applies.
    static std::uint8_t style = 0;
    crochetsSouris.styleCourant = [] { return style; };

    style = commandeStyleCacher;
    f->figureModifiee = 0;
    souris.presse(150, 101);
    EXPECT_FALSE(objetDessine(objetNumero(*f, s).styleObjet));
    EXPECT_EQ(f->figureModifiee, 1);
    EXPECT_EQ(f->derniereCommandeStyle, commandeStyleCacher);
    // A hidden object keeps no drawing, so the lookup gives null.
    EXPECT_EQ(dessinObjet(*f, s), nullptr);
    EXPECT_EQ(f->saisieBoutonGauche, 0);

    // A colour over a colour of no palette entry asks first; No keeps it.
    fixeCouleurVariable(objetNumero(*f, objet("A")).styleObjet, 12, 34, 56, 0, 0, 0);
    recalculeTout();
    const base::Couleur avant = couleurRVB(objetNumero(*f, objet("A")).styleObjet);
    style = couleurRouge;
    boites.reponse = plat::IDNO;
    souris.presse(100, 100);
    // Exactly one question so far, which also shows that hiding the segment asked nothing.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, "Attention !");
    EXPECT_EQ(couleurRVB(objetNumero(*f, objet("A")).styleObjet), avant);
    boites.reponse = plat::IDYES;
    souris.presse(100, 100);
    EXPECT_NE(couleurRVB(objetNumero(*f, objet("A")).styleObjet), avant);
    // After Yes the colour is a palette entry, so the special colour has been replaced and not
    // mixed.
    EXPECT_TRUE(couleurStandard(objetNumero(*f, objet("A")).styleObjet));
}

TEST_F(Souris, PictureFrameSidesAreGrabbedWithinTheirTolerance) {
    // Static for the hook's lambda, which captures nothing, and therefore emptied at the start and
    // before each case.
    static std::vector<std::array<std::int32_t, 3>> deplacements;
    deplacements.clear();
    crochetsSouris.deplaceCoteCadreImage = [](TfigureVarenda&, std::int32_t x, std::int32_t y, std::uint8_t cote) {
        deplacements.push_back({x, y, cote});
    };
    // 0.1 to 0.9 of 491 x 263: sides at x 49 and 442, y 26 and 237.
    f->doubleCadreActif = 1;
    struct Cas {
        std::int32_t x, y;
        std::uint8_t cote;
    };
    // Sides are 1 top, 2 left, 3 bottom and 4 right. The hits reach 2 pixels outside and 4 inside:
    // for the top at 26, 24 and 30 hold but 31 does not; for the bottom at 237, 233 and 239 hold.
    // The last case is level with the top side but 3 pixels left of the frame, so it takes
    // nothing.
    for (const Cas c : {Cas{200, 24, 1}, Cas{200, 30, 1}, Cas{200, 31, 0}, Cas{200, 233, 3}, Cas{200, 239, 3},
                        Cas{47, 100, 2}, Cas{53, 100, 2}, Cas{446, 100, 0}, Cas{438, 100, 4}, Cas{46, 24, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y);
        deplacements.clear();
        souris.presse(c.x, c.y);
        EXPECT_EQ(f->saisieBoutonGauche, c.cote != 0);
        if (c.cote != 0) {
            // Odd sides are horizontal and move up and down; even ones are vertical and move left
            // and right.
            EXPECT_EQ(plat::getCursor(),
                      plat::loadCursor(c.cote % 2 ? plat::SystemCursor::SizeNS : plat::SystemCursor::SizeWE));
        }
        souris.bouge(c.x + 5, c.y + 5);
        if (c.cote != 0)
            EXPECT_EQ(deplacements, (std::vector<std::array<std::int32_t, 3>>{{c.x + 5, c.y + 5, c.cote}}));
        else
            EXPECT_TRUE(deplacements.empty());
        souris.lache(c.x + 5, c.y + 5);
        EXPECT_EQ(f->saisieBoutonGauche, 0);
    }
    // The cases that took a side changed the cursor, so the arrow here shows that it was put back.
    EXPECT_EQ(plat::getCursor(), plat::loadCursor(plat::SystemCursor::Arrow));
    // Without the frame in use, nothing.
    f->doubleCadreActif = 0;
    souris.presse(200, 26);
    EXPECT_EQ(f->saisieBoutonGauche, 0);
}

}  // namespace
}  // namespace vr::test

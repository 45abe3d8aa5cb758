// The trace modes: rings of shapes per object, trace on demand, the bitmap under the figure and
// its rebuild after a resize; and a picture of frames, displays and traces.
#include <gtest/gtest.h>

#include <cmath>

#include "plane/foundation/variablespartagees.h"
#include "plane/model/styles.h"
#include "plane/render/cadrage.h"
#include "plane/render/peinture.h"
#include "plane/render/traces.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/lecture.h"

namespace vr::test {
namespace {

// Pixel value of an untouched background; the tests take any other value as ink.
constexpr base::Couleur blanc = base::couleurRGB(255, 255, 255);

// Opens one figure from a segment file and gives the tests the steps they share: choose the traced
// objects, move one, look at its ring. The figure starts outside the trace modes, so a test
// selects objects first and then starts a mode.
class Traces : public Rendu {
protected:
    TfigureVarenda* f = nullptr;
    int a = 0;

    // A fatal failure here makes gtest skip the test body, so the tests can use f without checking
    // it. The file is expected to open as figure 1, the number figure(1) then asks for.
    void SetUp() override {
        ASSERT_EQ(ouvre(ecritFichier("segment.v2w", texteSegment())), 1);
        f = &figure(1);
        a = numeroObjetDesigne(*f, "A");
    }
    // Recomputing the drawing record stores the shape the object is leaving, not the one it
    // reaches. After n moves the ring therefore holds the starting position and the first n - 1
    // targets, and the last target is not stored yet.
    void deplace(int objet, double x, double y) {
        fixeReelObjet(*f, objet, 1, x);
        fixeReelObjet(*f, objet, 2, y);
        calculeDessinObjet(*f, objet);
    }
    // Replaces the former selection. It marks no object: that is left to the start of a mode or to
    // marqueObjetsTraces.
    void selectionne(std::initializer_list<int> objets) {
        f->selectionTrace.vide();
        for (int o : objets) f->selectionTrace.ajoute(static_cast<unsigned>(o));
    }
    // Null outside the trace modes, and also before the object's first recording, since its ring
    // is allocated at that moment.
    const Ttrace* trace(int objet) { return tracesFigure(*f) ? tracesFigure(*f)->tampon(objet) : nullptr; }
};

TEST_F(Traces, StartingAndStoppingTheModes) {
    // Nothing with an empty selection, nor stopping when no mode is on.
    demarreModeTrace(*f);
    demarreTraceALaDemande(*f);
    EXPECT_EQ(f->modeTrace, 0);
    EXPECT_EQ(f->modeTraceALaDemande, 0);
    EXPECT_EQ(tracesFigure(*f), nullptr);
    arreteModesTrace(*f);

    // Through the model's hooks, as the commands reach them.
    selectionne({a, objetRoxy});
    crochetsRendu.demarreModeTrace(*f);
    EXPECT_EQ(f->modeTrace, 1);
    ASSERT_NE(tracesFigure(*f), nullptr);
    EXPECT_NE(f->bitmapTrace, 0u);
    EXPECT_TRUE(traceGardee(objetNumero(*f, a).styleObjet));
    // The main frame is never recorded.
    deplace(a, 1, 1);
    calculeDessinObjet(*f, objetRoxy);
    EXPECT_EQ(tracesFigure(*f)->nombre, 1);
    crochetsRendu.arreteModesTrace(*f);
    EXPECT_EQ(f->modeTrace, 0);
    EXPECT_EQ(tracesFigure(*f), nullptr);
    EXPECT_EQ(f->bitmapTrace, 0u);
    EXPECT_FALSE(traceGardee(objetNumero(*f, a).styleObjet));
}

TEST_F(Traces, APointsRingKeepsItsLastFiveThousandPositions) {
    selectionne({a});
    demarreModeTrace(*f);
    // One recording more than the ring of points can hold, so that the last one has to wrap round.
    for (int k = 1; k <= 5001; ++k) deplace(a, (k % 100) / 20.0, k / 2000.0);
    const Ttrace* t = trace(a);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nombre, 5000);
    // The index counts from 1: recording 5000 brought it back to 1, and recording 5001, written in
    // points[0], moved it on to 2.
    EXPECT_EQ(t->position, 2);
    // The 5001st recording was of the 5000th position, written over the first.
    EXPECT_EQ(t->points[0].x, xEcranPoint(*f, (5000 % 100) / 20.0));
    EXPECT_EQ(t->points[0].y, yEcranPoint(*f, 5000 / 2000.0));
    EXPECT_EQ(t->points[1].y, yEcranPoint(*f, 2 / 2000.0));
    // This counter covers the whole figure and goes on when a ring overwrites a shape, so it
    // passes the 5000 shapes still stored.
    EXPECT_EQ(tracesFigure(*f)->nombre, 5001);
}

TEST_F(Traces, ACurveTracedOnceTooOftenDropsItsOldestCopy) {
    const int s = numeroObjetDesigne(*f, "[AB]");
    ASSERT_NE(s, 0);
    selectionne({s});
    demarreModeTrace(*f);
    // A curve's record put in the object's place: the ring follows the record's kind.
    for (int k = 1; k <= 101; ++k) {
        // Each copy has its own number k as abscissa, which lets the checks below tell which copy
        // sits in which slot.
        auto r = std::make_unique<TdessinObjet>();
        r->typeDessin = dessinCourbe;
        TdessinCourbeEcran c;
        c.sommets.resize(3);
        for (int i = 0; i < 3; ++i) fixeSommetEcran(c.sommets[static_cast<std::size_t>(i)], i == 0, k, 10 + i);
        r->donnees = std::move(c);
        f->blocDessin->dessins[static_cast<std::size_t>(s)] = std::move(r);
        // Called directly, because recomputing the drawing would replace the record just put in
        // place.
        enregistreTrace(*f, s);
    }
    const Ttrace* t = trace(s);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nombre, 100);
    EXPECT_EQ(t->capacite(), 100);
    ASSERT_NE(t->courbes[0], nullptr);
    EXPECT_NEAR(xSommetEcran(t->courbes[0]->sommets[0]), 101, 0.1);  // the first copy gave way
    EXPECT_NEAR(xSommetEcran(t->courbes[1]->sommets[0]), 2, 0.1);
    EXPECT_EQ(t->courbes[0]->nbSommets, 3);
}

TEST_F(Traces, OnDemandRecordsEachMarkedObjectOnce) {
    selectionne({a});
    demarreTraceALaDemande(*f);
    ASSERT_NE(tracesFigure(*f), nullptr);
    deplace(a, 1, 1);
    EXPECT_EQ(trace(a), nullptr);  // not marked yet
    // A mark is good for one recording. The next move stores (1, 1) and clears it, so the move
    // after that stores nothing.
    marqueObjetsTraces(*f);
    deplace(a, 2, 1);
    deplace(a, 3, 1);
    ASSERT_NE(trace(a), nullptr);
    EXPECT_EQ(trace(a)->nombre, 1);
    marqueObjetsTraces(*f);
    deplace(a, 4, 1);
    EXPECT_EQ(trace(a)->nombre, 2);
    // The second mark was given while the point stood at (3, 1), and the move to (4, 1) stored the
    // position being left.
    EXPECT_EQ(trace(a)->points[1].x, xEcranPoint(*f, 3));
}

// Two moves store two shapes: the position read from the file and (-3, 2). The second must show in
// the trace bitmap and in the figure's own buffer, first at the original size and then at twice
// that size.
TEST_F(Traces, TheOldPositionIsPaintedUnderTheFigureAndFollowsAResize) {
    selectionne({a});
    demarreModeTrace(*f);
    ASSERT_EQ(f->largeurFenetre, 491);
    ASSERT_EQ(f->hauteurFenetre, 263);
    deplace(a, -3, 2);
    deplace(a, 1, 1);
    redessineFigure(*f);
    // Taken before the resize, because the conversion to pixels depends on the figure's current
    // view.
    const plat::Point ancien{xEcranPoint(*f, -3), yEcranPoint(*f, 2)};
    EXPECT_NE(tracesFigure(*f)->bitmap->getPixel(ancien.x, ancien.y), blanc);
    EXPECT_NE(f->blocDessin->tampon->getPixel(ancien.x, ancien.y), blanc);
    // A copy is needed: the resize rewrites the stored points in place.
    const std::vector<plat::Point> avant(trace(a)->points.begin(), trace(a)->points.begin() + trace(a)->nombre);
    ASSERT_EQ(avant.size(), 2u);

    fenetre.setClientSize(982, 526);
    redimensionneFigure(*f);
    ASSERT_EQ(f->largeurFenetre, 982);
    // With the scale doubled, the horizontal shift is 982 / 2 - 491 * 2 / 2 = 0, and the vertical
    // one is 0 as well, so each pixel is exactly doubled and rounding plays no part.
    for (std::size_t i = 0; i < avant.size(); ++i) {
        EXPECT_EQ(trace(a)->points[i].x, 2 * avant[i].x);
        EXPECT_EQ(trace(a)->points[i].y, 2 * avant[i].y);
    }
    EXPECT_EQ(tracesFigure(*f)->rejeu, 0);
    EXPECT_EQ(tracesFigure(*f)->bitmap->width(), 982);
    // Shown at once, and kept in the bitmap for the paints that follow.
    EXPECT_NE(f->blocDessin->tampon->getPixel(2 * ancien.x, 2 * ancien.y), blanc);
    EXPECT_NE(tracesFigure(*f)->bitmap->getPixel(2 * ancien.x, 2 * ancien.y), blanc);
    EXPECT_EQ(tracesFigure(*f)->bitmap->getPixel(ancien.x, ancien.y), blanc);
    redessineFigure(*f);
    EXPECT_NE(f->blocDessin->tampon->getPixel(2 * ancien.x, 2 * ancien.y), blanc);
}

// The count of 551 lies above seuilRejeuInterruptible (499) and within plafondRejeu (600), the
// range where a replay looks for waiting input before it paints.
TEST_F(Traces, AReplayOfFiveHundredShapesGivesWayToAWaitingKeyOrTimerAndLeavesItQueued) {
    selectionne({a});
    demarreModeTrace(*f);
    for (int k = 0; k <= 550; ++k) deplace(a, -8 + k * 0.02, -3);
    ASSERT_EQ(tracesFigure(*f)->nombre, 551);
    // This is the second shape of the ring, the first being the position the point had in the
    // file.
    const plat::Point premier{xEcranPoint(*f, -8), yEcranPoint(*f, -3)};
    // As while a resize is rebuilt: the traces are painted from their buffers.
    tracesFigure(*f)->rejeu = 1;
    for (const std::uint32_t message : {plat::WM_KEYDOWN, plat::WM_TIMER}) {
        ASSERT_TRUE(plat::post(fenetre.handle(), message, 65, 0));
        redessineFigure(*f);
        EXPECT_EQ(f->blocDessin->tampon->getPixel(premier.x, premier.y), blanc);
        EXPECT_EQ(messagesEnAttente(message), 1u);
    }
    // With 551 shapes counted, this replay paints only if neither a key nor a timer is still
    // queued.
    redessineFigure(*f);
    EXPECT_NE(f->blocDessin->tampon->getPixel(premier.x, premier.y), blanc);
    tracesFigure(*f)->rejeu = 0;
}

TEST_F(Traces, OnBlackTheTraceBitmapIsBlackAndItsShapesWhite) {
    TtableDesVariablesPartagees& partage = *tablePartagee();
    // Set before the mode starts, because the background of the trace bitmap is painted when the
    // traces are attached.
    partage.figuresSurFondNoir = true;
    selectionne({a});
    demarreModeTrace(*f);
    deplace(a, -3, 2);
    deplace(a, 1, 1);
    redessineFigure(*f);
    // The table is shared, so the flag is put back as soon as the painting is done; the pixels
    // read below are already drawn.
    partage.figuresSurFondNoir = false;
    const plat::ImageDc& tampon = *f->blocDessin->tampon;
    EXPECT_EQ(tampon.getPixel(10, 100), 1u);
    EXPECT_EQ(tampon.getPixel(xEcranPoint(*f, -3), yEcranPoint(*f, 2)), blanc);
}

TEST_F(Traces, ExamplePictureOfFramesDisplaysAndTraces) {
    // A fatal assertion leaves the lambda alone: after a refused sentence the test goes on with
    // the next one.
    auto ajoute = [&](const std::string& l) { ASSERT_EQ(executePhrase(*f, l, true, origineTexte), 0) << l; };
    fenetre.setClientSize(640, 400);
    redimensionneFigure(*f);
    objetNumero(*f, objetRoxy).styleObjet.motStyle = styleRempli;
    ajoute("Hauteur de la zone des affichages: 60");
    ajoute("C point libre");
    ajoute("Objet libre C, param\xE8tres: -8, 3");
    ajoute("R rep\xE8re (C,vec(i),vec(j)) (graduations: 1,1)");
    objetNumero(*f, numeroObjetDesigne(*f, "R")).styleObjet.motStyle = styleNomCache | styleNonGradue;
    ajoute("g droite munie du rep\xE8re (C,vec(i)) graduation 1");
    objetNumero(*f, numeroObjetDesigne(*f, "g")).styleObjet.motStyle = styleRempli;
    // The literal is cut after \xE9 because a hexadecimal escape takes every hexadecimal digit
    // that follows, and the e of "es" is one. The c of "cimales" calls for the same cut.
    ajoute("D affichage des coordonn\xE9" "es du point B (rep\xE8re Roxy) (2 d\xE9" "cimales)");
    ajoute("Position de l'affichage D: (10,10)");
    ajoute("E affichage d'une \xE9quation de la droite (AB) (rep\xE8re Roxy) (0 d\xE9" "cimales)");
    ajoute("Position de l'affichage E: (200,10)");
    ajoute("T affichage du texte: vingt fois val(2*10)");
    ajoute("Position de l'affichage T: (420,10)");
    objetNumero(*f, a).styleObjet.motStyle |= styleEpais | styleNonGradue;  // a thick mark
    // The styles were written straight into the objects, so the drawing is rebuilt before the
    // traces start.
    reconstruitDessinFigure(*f);
    selectionne({a});
    demarreModeTrace(*f);
    for (int k = 0; k <= 20; ++k) deplace(a, -6 + 0.5 * k, -1 + 3 * std::sin(k / 3.0));
    redessineFigure(*f);
    plat::ImageDc ecran(f->largeurFenetre, f->hauteurFenetre);
    ASSERT_TRUE(repeintFigureVRparNumero(1, &ecran));
    // The picture is written beside the test program, whatever the current directory is.
    const std::filesystem::path image =
        std::filesystem::path(::testing::internal::GetArgvs().front()).parent_path() / "exemple-reperes.png";
    EXPECT_TRUE(ecran.savePng(image.string()));
    EXPECT_EQ(trace(a)->nombre, 21);
    // The trace bitmap goes under the separation line only: the displays above stay.
    const auto& d = std::get<TdessinAffichageEcran>(dessinObjet(*f, numeroObjetDesigne(*f, "D"))->donnees);
    // One pixel that is not white inside the display's box is enough; both loops stop at the
    // first.
    bool encre = false;
    for (std::int32_t y = d.y; y < d.y + d.hauteur && !encre; ++y)
        for (std::int32_t x = d.x; x < d.x + d.largeur && !encre; ++x) encre = ecran.getPixel(x, y) != blanc;
    EXPECT_TRUE(encre);
}

}  // namespace
}  // namespace vr::test

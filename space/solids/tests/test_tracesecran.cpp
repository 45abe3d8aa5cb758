/*
 * Follows traced objects from the keeping of their positions to their painting. A selection starts
 * a trace mode, a placement of a free object keeps the shape each traced object had before it,
 * calculeDessinFigure projects what was kept and dessineFigure paints it. The tests read the kept
 * records from the figure and the painted lines from a recording context. Order matters: objects
 * to be traced are created first, then the drawing is prepared, then the mode is started and the
 * move made, because a kept position is taken from drawing data already made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "cacheessai.h"
#include "platform/dc.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/points.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/traces.h"
#include "space/solids/tracesecran.h"

namespace kr {
namespace {

// Written over the screen column of kept positions before a step; a position that no longer holds
// it afterwards was projected by that step.
constexpr std::int32_t xPositionMarquee = -7777;

// P runs on the unit circle of oxy; the viewer looks along -x.
class TracesEcran : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        enregistreCalculsPoints();
        enregistreCalculsLignesEtSurfaces();
        enregistreBlocDessin();
        plat::ensureGuiApplication();
        vueDeFace();
        cercleP = cercle({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0});
        p = objet(codePointSurCercle, "P", {cercleP}, {0, 0, 0, 0.3, 0}, {"0.3"});
        prepareDessinComplet(f);
    }
    // f.traces is null after this call, so a later release of the figure finds no table to free.
    void TearDown() override {
        libereTableTraces(f.traces);
        Caches::TearDown();
    }

    void selectionne(std::initializer_list<int> objets) {
        f.selectionTrace.vide();
        for (int n : objets) f.selectionTrace.ajoute(static_cast<unsigned>(n));
    }
    void bouge(int n, double t) {
        TensembleObjets s{};
        s.ajoute(static_cast<unsigned>(n));
        const std::array<double, 1> v{t};
        placeObjetsLibres(f, s, v, true);
    }
    // Throws when P has no trace, so the helpers below end the test with a message instead of
    // following a null pointer.
    TtracePoint& traceP() {
        Ttrace* t = traceObjet(f, p);
        if (!t) throw std::logic_error("P has no trace");
        return commeTrace<TtracePoint>(*t);
    }
    void marquePositions() {
        for (int i = 1; i <= traceP().nombre; ++i) positionTrace(traceP(), i).xEcran = xPositionMarquee;
    }
    int positionsProjetees() {
        int n = 0;
        for (int i = 1; i <= traceP().nombre; ++i) n += positionTrace(traceP(), i).xEcran != xPositionMarquee;
        return n;
    }
    static bool marqueTrace(const TfigureKorimble& g, int n) { return traceGardee(objetNumero(g, n).style); }

    // The dots of the paint at a kept position's pixel.
    int pointsPeints(const TpositionPoint& position) {
        // The recorder lives on the stack, so the figure's context goes back to null before the
        // function returns.
        plat::RecorderDc dc;
        f.contexteDessin = &dc;
        dessineFigure(f);
        f.contexteDessin = nullptr;
        // A dot is recorded as a line whose two ends are the same pixel, so a longer line through
        // the position is not counted.
        return static_cast<int>(std::count_if(dc.calls().begin(), dc.calls().end(), [&](const plat::RecorderDc::Entry& a) {
            const plat::Point q{position.xEcran, position.yEcran};
            return a.call.kind == plat::DrawKind::Line && a.call.points.size() == 2 && a.call.points[0] == q &&
                   a.call.points[1] == q;
        }));
    }

    std::uint8_t cercleP{};
    std::uint8_t p{};
};

// P starts at 0.3, so the moves to 0.6, 0.9 and 1.2 keep 0.3, 0.6 and 0.9: the newest kept
// position is at 0.9, not at 1.2, where P now stands.
TEST_F(TracesEcran, troisMouvementsGardentTroisPositionsProjeteesToutesApresUnChangementDeVue) {
    selectionne({p});
    demarreModeTrace(f);
    ASSERT_EQ(f.modeTrace, 1);
    ASSERT_NE(f.traces, nullptr);
    EXPECT_TRUE(marqueTrace(f, p));
    for (double t : {0.6, 0.9, 1.2}) bouge(p, t);
    ASSERT_EQ(traceP().nombre, 3);
    // The newest kept position is where P stood before the last move.
    const TpositionPoint& derniere = positionTrace(traceP(), traceP().plusRecente);
    const TpointEntier avant = entier({std::cos(0.9), std::sin(0.9), 0});
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(derniere.point[k], avant[k], 1) << k;
    EXPECT_EQ(derniere.xEcran, xEcranPoint(f, derniere.point));

    marquePositions();
    vue(0.3, 0.2, 0);
    calculeDessinFigure(f);
    EXPECT_EQ(positionsProjetees(), 3) << "a view change projects every kept position";

    marquePositions();
    // The three older positions still hold the marker after this move: the view has not changed,
    // so their pixels need no new projection.
    bouge(p, 1.5);
    ASSERT_EQ(traceP().nombre, 4);
    EXPECT_EQ(positionsProjetees(), 1) << "a move projects only the newest";
    EXPECT_NE(positionTrace(traceP(), traceP().plusRecente).xEcran, xPositionMarquee);
    // Keeping the position raised this flag in gardePositionTrace; the drawing made after the move
    // has lowered it again.
    EXPECT_EQ(traceP().traceChangee, 0);
}

// Seen along x, the sphere covers a disc of radius 1.5 and P's circle has radius 1, so the place
// kept at 0.3 is well inside the hidden area.
TEST_F(TracesEcran, lesPositionsCacheesSontOmisesSaufEnPointilles) {
    // An opaque sphere between the viewer and the circle hides every kept point.
    const int boule = sphere({3, 0, 0}, 1.5);
    opaque(boule);
    selectionne({p});
    // Prepared again because SetUp did it before the sphere existed.
    prepareDessinComplet(f);
    demarreModeTrace(f);
    bouge(p, 0.6);
    ASSERT_EQ(traceP().nombre, 1);
    f.pointillesCaches = 0;
    calculeDessinFigure(f);
    const TpositionPoint& position = positionTrace(traceP(), 1);
    EXPECT_EQ(position.cache, 1);
    EXPECT_EQ(pointsPeints(position), 0);
    f.pointillesCaches = 1;
    calculeDessinFigure(f);
    EXPECT_EQ(position.cache, 0);
    EXPECT_EQ(pointsPeints(position), 1) << "in dotted mode a hidden kept point is drawn like the others";
}

// The mode alone keeps nothing. A mark on the object asks for one position, and keeping that
// position uses the mark up.
TEST_F(TracesEcran, laTraceALaDemandeNeMarqueAucunObjet) {
    selectionne({p});
    demarreTraceALaDemande(f);
    EXPECT_EQ(f.modeTraceALaDemande, 1);
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_NE(f.traces, nullptr);
    EXPECT_FALSE(marqueTrace(f, p));
    bouge(p, 0.6);
    EXPECT_EQ(traceObjet(f, p), nullptr) << "nothing asked, nothing kept";
    // Asked once: one position, and the mark goes with it.
    objetNumero(f, p).style.motStyle |= styleTrace;
    bouge(p, 0.9);
    EXPECT_EQ(traceP().nombre, 1);
    EXPECT_FALSE(marqueTrace(f, p));
}

// The selection is left empty, and then not even the table may be allocated.
TEST_F(TracesEcran, uneSelectionVideNeDemarreAucunMode) {
    demarreModeTrace(f);
    demarreTraceALaDemande(f);
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(f.modeTraceALaDemande, 0);
    EXPECT_EQ(f.traces, nullptr);
}

// Q is marked by hand and is not in the selection, which shows that leaving clears the marks of
// the whole figure and not just those the mode has set.
TEST_F(TracesEcran, sortirDesModesTraceEffaceToutesLesMarquesEtLibereLaTable) {
    const int autre = point("Q", 0, 0, 1);
    objetNumero(f, autre).style.motStyle |= styleTrace;  // marked before trace mode
    selectionne({p});
    demarreModeTrace(f);
    bouge(p, 0.6);
    ASSERT_NE(traceObjet(f, p), nullptr);
    arreteModesTrace(f);
    EXPECT_EQ(f.modeTrace, 0);
    EXPECT_EQ(f.traces, nullptr);
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) EXPECT_FALSE(marqueTrace(f, n)) << n;
    EXPECT_NE(f.blocDessin->tampon, nullptr) << "the figure is repainted";
}

// The midpoint M depends on A and B, so the selection goes from {P} to {A, B}: its old content is
// replaced, and M itself is not in it.
TEST_F(TracesEcran, laSelectionDesAntecedentsEstCelleDeLObjet) {
    const int a = point("A", 0, 0, 0), b = point("B", 1, 0, 0);
    const int m = objet(codeMilieu, "M", {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
    selectionne({p});
    ensembleDesAntecedents(f, m);
    TensembleObjets attendu{};
    attendu.ajoute(static_cast<unsigned>(a));
    attendu.ajoute(static_cast<unsigned>(b));
    EXPECT_EQ(f.selectionTrace, attendu);
    marqueObjetsTraces(f);
    EXPECT_TRUE(marqueTrace(f, a));
    EXPECT_TRUE(marqueTrace(f, b));
    EXPECT_FALSE(marqueTrace(f, m));
}

TEST_F(TracesEcran, unPolyedreTraceGardeSesCopiesProjeteesEtPeintes) {
    const std::vector<std::uint8_t> sommets = sommetsCube();
    const int c = objet(codePolyedreSommets, "cube", sommets);
    selectionne({c});
    prepareDessinComplet(f);
    demarreModeTrace(f);
    // Moving one vertex is enough to change the cube and have its former shape kept.
    TensembleObjets s{};
    s.ajoute(sommets[0]);
    const std::array<double, 3> v{1.5, 1, 1};
    placeObjetsLibres(f, s, v, true);
    Ttrace* t = traceObjet(f, c);
    ASSERT_NE(t, nullptr);
    auto& trace = commeTrace<TtracePolyedre>(*t);
    ASSERT_EQ(trace.nombre, 1);
    const TpositionCopie& position = positionTrace(trace, 1);
    ASSERT_NE(position.ecran, nullptr);
    const auto& d = commeDessin<TdessinPolyedre>(*position.ecran);
    // The shape kept is the one before the move, still a cube with 12 edges.
    EXPECT_EQ(d.nombreAretes, 12);
    EXPECT_GT(d.aretes[0].nombreMorceaux, 0);
    // A copy of the trace is deep: its screen part is its own.
    Ttrace* copie = nullptr;
    copieTrace(t, copie);
    const TdessinObjet* ecranCopie = positionTrace(commeTrace<TtracePolyedre>(*copie), 1).ecran;
    EXPECT_NE(ecranCopie, nullptr);
    EXPECT_NE(ecranCopie, position.ecran);
    libereTrace(copie);
    // The kept cube is painted under the figure: more lines than the cube alone.
    auto lignes = [&] {
        plat::RecorderDc dc;
        f.contexteDessin = &dc;
        dessineFigure(f);
        f.contexteDessin = nullptr;
        return std::count_if(dc.calls().begin(), dc.calls().end(),
                             [](const plat::RecorderDc::Entry& a) { return a.call.kind == plat::DrawKind::Line; });
    };
    const auto avecTrace = lignes();
    // The same figure is counted with its table and then without it, so the extra lines come from
    // the trace.
    arreteModesTrace(f);
    EXPECT_GT(avecTrace, lignes());
}

// A, B and C make a right angle at C, so k is centred on the origin. Moving A to (0, -2, -1)
// changes both s and k, and since the three points stay out of line, both remain valid and each
// keeps one position.
TEST_F(TracesEcran, unSegmentEtUnCercleTracesSontProjetesEtPeints) {
    const std::uint8_t a = point("A", 0, -1, -1), b = point("B", 0, 1, 1), c = point("C", 0, 1, -1);
    const int s = objet(codeSegmentDeuxPoints, "s", {a, b});
    const int k = objet(codeCercleCirconscrit, "k", {a, b, c});
    ASSERT_FALSE(objetNumero(f, s).objetInvalide);
    ASSERT_FALSE(objetNumero(f, k).objetInvalide);
    selectionne({s, k});
    prepareDessinComplet(f);
    demarreModeTrace(f);
    TensembleObjets libres{};
    libres.ajoute(a);
    const std::array<double, 3> v{0, -2, -1};
    placeObjetsLibres(f, libres, v, true);
    Ttrace* ts = traceObjet(f, s);
    Ttrace* tk = traceObjet(f, k);
    ASSERT_NE(ts, nullptr);
    ASSERT_NE(tk, nullptr);
    const TpositionLigne& ligne = positionTrace(commeTrace<TtraceLigne>(*ts), 1);
    ASSERT_EQ(ligne.ecran.nombreMorceaux, 1);
    const TpositionCopie& copie = positionTrace(commeTrace<TtraceCourbe>(*tk), 1);
    ASSERT_NE(copie.ecran, nullptr);
    const auto& courbe = commeDessin<TdessinCourbe>(*copie.ecran);
    EXPECT_GT(courbe.nombreSommets, 10);
    EXPECT_EQ(courbe.nombreSommets, commePreDessin<TpreDessinCourbe>(*copie.copie).nombrePoints);

    plat::RecorderDc dc;
    f.contexteDessin = &dc;
    dessineFigure(f);
    f.contexteDessin = nullptr;
    // The moved segment starts at another pixel, so this pair of ends singles out the kept one.
    const plat::Point debut{ligne.ecran.x[0], ligne.ecran.y[0]}, fin{ligne.ecran.x[1], ligne.ecran.y[1]};
    EXPECT_EQ(std::count_if(dc.calls().begin(), dc.calls().end(),
                            [&](const plat::RecorderDc::Entry& e) {
                                return e.call.kind == plat::DrawKind::Line && e.call.points.size() == 2 &&
                                       e.call.points[0] == debut && e.call.points[1] == fin;
                            }),
              1)
        << "the kept segment is painted once, where the segment was";
}

}  // namespace
}  // namespace kr

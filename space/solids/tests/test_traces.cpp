/*
 * Checks the trail that a traced object leaves as it moves. Pre-drawing an object stores its
 * previous pre-drawing in a ring whose size depends on the kind of object, so n pre-drawings of a
 * new object leave n - 1 positions. Points and lines keep coordinates, while curves and polyhedra
 * keep copies owned by the record. The tests move an object, pre-draw it again and read positions
 * numbered from 1; coordinates are integers, 10240 to the unit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>

#include "dessinsessai.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/traces.h"

namespace kr {
namespace {

// Objects traced in trace mode.
class Traces : public essai::Dessins {
protected:
    void SetUp() override {
        Dessins::SetUp();
        f.modeTrace = 1;
    }
    // Only adds the trace bit, so the object's other style bits stay as they were.
    void trace(int n) { objetNumero(f, n).style.motStyle |= styleTrace; }
    template <class T>
    T& traceComme(int n) {
        Ttrace* t = traceObjet(f, n);
        // Throwing makes the test fail with the object's number instead of dereferencing null. T
        // has to match the kind of record the object has, as the cast relies on it.
        if (!t) throw std::logic_error("no trace of object " + std::to_string(n));
        return commeTrace<T>(*t);
    }
    // The circle of radius 1 and normal z centred at (x, 0, 0), pre-drawn again.
    void deplaceCercle(int c, double x) {
        place(c, {x, 0, 0});
        // The point the circle passes through moves along with the centre, which keeps the radius
        // at 1. The circle is recomputed before being pre-drawn, or the drawing would still use
        // the old values.
        reelNumero(f, objetNumero(f, c).premierReel + 7) = x + 1;
        calculeSolideCercle(f, c);
        preDessineObjet(f, c);
    }
    // The point pre-drawn at x = 1..count (in integer units), each new one keeping the last.
    void deplace(int n, int nombre) {
        for (int i = 1; i <= nombre; ++i) {
            // Dividing by 10240 makes step i land on integer coordinate i, so a position's number
            // can be compared with its content.
            place(n, {i / 10240.0, 0, 0});
            preDessineObjet(f, n);
        }
    }
};

TEST_F(Traces, unPointGardeSesCinqMilleDernieresPositions) {
    const auto P = point("P", 0, 0, 0);
    trace(P);
    deplace(P, 5001);  // the first pre-drawing had nothing before it
    auto& t = traceComme<TtracePoint>(P);
    EXPECT_EQ(t.nombre, 5000);
    EXPECT_EQ(t.plusRecente, 5000);
    EXPECT_EQ(positionTrace(t, 1).point[0], 1);
    EXPECT_EQ(positionTrace(t, 5000).point[0], 5000);
    EXPECT_EQ(t.traceChangee, 1);

    // This call pre-draws x = 1 but stores the previous drawing, x = 5001, in slot 1. The next
    // call stores that x = 1 in slot 2, and slot 3 still holds 3.
    deplace(P, 1);  // the 5001st position overwrites the oldest
    EXPECT_EQ(t.nombre, 5000);
    EXPECT_EQ(t.plusRecente, 1);
    EXPECT_EQ(positionTrace(t, 1).point[0], 5001);
    EXPECT_EQ(positionTrace(t, 2).point[0], 2);
    deplace(P, 1);
    EXPECT_EQ(t.nombre, 5000);
    EXPECT_EQ(t.plusRecente, 2);
    EXPECT_EQ(positionTrace(t, 2).point[0], 1);
    EXPECT_EQ(positionTrace(t, 3).point[0], 3);
}

TEST_F(Traces, uneCouleurDifferenteMarqueLaTracePourDeBon) {
    const auto P = point("P", 0, 0, 0);
    trace(P);
    TstyleObjet& s = objetNumero(f, P).style;
    fixeRVB(s, 10, 20, 30);
    deplace(P, 3);
    auto& t = traceComme<TtracePoint>(P);
    EXPECT_EQ(t.couleursDiverses, 0);
    // Colours are packed as red + 256 x green + 65536 x blue.
    EXPECT_EQ(t.premiereCouleur, 10 + 256 * 20 + 65536 * 30);
    fixeRVB(s, 10, 20, 31);
    deplace(P, 1);
    EXPECT_EQ(t.couleursDiverses, 0);  // the new colour is not kept yet
    fixeRVB(s, 10, 20, 30);
    // Stores the drawing made with blue 31 as the fourth position, after two from the first loop
    // and one from the single step. The flag then stays set although later positions return to the
    // first colour.
    deplace(P, 1);
    EXPECT_EQ(positionTrace(t, 4).couleur, 10 + 256 * 20 + 65536 * 31);
    EXPECT_EQ(t.couleursDiverses, 1);
    deplace(P, 3);
    EXPECT_EQ(t.couleursDiverses, 1);
    EXPECT_EQ(t.premiereCouleur, 10 + 256 * 20 + 65536 * 30);
}

TEST_F(Traces, ceQuiNeLaissePasDeTrace) {
    // A point without a drawn mark, pre-drawn for its name only.
    const auto P = point("P", 0, 0, 0);
    trace(P);
    objetNumero(f, P).style.motStyle &= static_cast<std::uint16_t>(~styleTailleMarque);
    // With names shown, the point still has a pre-drawing, as asserted below; the empty trail
    // therefore comes from the missing mark. Either no record or an empty one is accepted.
    f.nomsPointsAffiches = 1;
    deplace(P, 3);
    ASSERT_NE(preDessinObjet(f, P), nullptr);
    const Ttrace* t = traceObjet(f, P);
    EXPECT_EQ(t ? t->nombre : 0, 0);

    // A sphere keeps nothing; an object that is not traced neither.
    const auto S = sphere({0, 0, 0}, 1);
    trace(S);
    const auto Q = point("Q", 0, 0, 0);
    // Three rounds, because a single pre-drawing leaves no position even for an object that can be
    // traced.
    for (int i = 0; i < 3; ++i) {
        preDessineObjet(f, S);
        preDessineObjet(f, Q);
    }
    EXPECT_EQ(traceObjet(f, S), nullptr);
    EXPECT_EQ(traceObjet(f, Q), nullptr);

    // Out of the trace modes nothing is kept.
    f.modeTrace = 0;
    const auto R = point("R", 0, 0, 0);
    trace(R);
    deplace(R, 3);
    EXPECT_EQ(traceObjet(f, R), nullptr);
}

TEST_F(Traces, lesLignesEtLesAxesGardentLeursExtremites) {
    const auto s = segment({0, 0, 0}, {1, 0, 0});
    trace(s);
    preDessineObjet(f, s);
    place(s, {-1, 0, 0});
    preDessineObjet(f, s);
    auto& t = traceComme<TtraceLigne>(s);
    ASSERT_EQ(t.nombre, 1);
    EXPECT_EQ(positionTrace(t, 1).premiere, (TpointEntier{0, 0, 0}));
    // The kept segment is the one from before the move, so its ends are 0 and 1 unit, not the new
    // start at -1.
    EXPECT_EQ(positionTrace(t, 1).seconde, (TpointEntier{10240, 0, 0}));

    // The axis ox, with its graduation, keeps plain segments.
    objetNumero(f, objetRxyz).style.motStyle &= static_cast<std::uint16_t>(~styleNonDessine);
    trace(objetAxeX);
    preDessineObjet(f, objetAxeX);
    preDessineObjet(f, objetAxeX);
    auto& axe = traceComme<TtraceLigne>(objetAxeX);
    ASSERT_EQ(axe.nombre, 1);
    // 48128 / 10240 is 4.7, so the axis is kept from -4.7 to 4.7 units as one segment, without its
    // graduation marks.
    EXPECT_EQ(positionTrace(axe, 1).premiere, (TpointEntier{-48128, 0, 0}));
    EXPECT_EQ(positionTrace(axe, 1).seconde, (TpointEntier{48128, 0, 0}));
}

TEST_F(Traces, unCercleReutiliseSesCopiesQuandLAnneauTourne) {
    const auto c = cercle({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0});
    trace(c);
    appliqueStyle(objetNumero(f, c).style, commandeStyleHorizontal);  // a hatching is not kept
    preDessineObjet(f, c);
    // With the drawing at x = 0 made just before, these 100 moves fill the ring exactly: slot 1
    // holds the circle centred at 0.
    for (int i = 1; i <= 100; ++i) deplaceCercle(c, i / 10240.0);
    auto& t = traceComme<TtraceCourbe>(c);
    EXPECT_EQ(t.nombre, 100);
    const TpreDessin* premiere = positionTrace(t, 1).copie;
    ASSERT_NE(premiere, nullptr);
    const auto& courbe = commePreDessin<TpreDessinCourbe>(*premiere);
    EXPECT_EQ(courbe.nombrePoints, 51);
    EXPECT_EQ(courbe.hachures, nullptr);
    EXPECT_EQ(courbe.points[0].x, 10240);  // centre at 0, through (1, 0, 0)

    // The ring wraps and slot 1 receives the circle centred at 100 / 10240, not the new one at
    // 0.5. Its copy is overwritten in place, so the reference courbe taken earlier now reads the
    // new points.
    deplaceCercle(c, 0.5);
    EXPECT_EQ(t.plusRecente, 1);
    EXPECT_EQ(positionTrace(t, 1).copie, premiere);
    EXPECT_EQ(courbe.points[0].x, 10240 + 100);
}

TEST_F(Traces, unPolyedreGardeSesAretes) {
    const int c = cube();
    ASSERT_TRUE(valide(c)) << raison(c);
    trace(c);
    preDessineObjet(f, c);
    preDessineObjet(f, c);
    auto& t = traceComme<TtracePolyedre>(c);
    ASSERT_EQ(t.nombre, 1);
    const TpositionCopie& p = positionTrace(t, 1);
    EXPECT_EQ(p.plat, 0);
    const auto& a = commePreDessin<TpreDessinAretes>(*p.copie);
    // The cube did not move between the two pre-drawings, so the kept edges can be compared with
    // the current pre-drawing.
    const auto& source = commePreDessin<TpreDessinPolyedre>(*preDessinObjet(f, c));
    EXPECT_EQ(a.nombreAretes, 12);
    EXPECT_EQ(a.premieres, source.premieres);
    EXPECT_EQ(a.secondes, source.secondes);
    EXPECT_EQ(a.couleur, source.couleur);
}

TEST_F(Traces, uneTableCopieeGardeSesCopiesQuandLaSourceEstLiberee) {
    const auto P = point("P", 0, 0, 0);
    const auto c = cercle({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0});
    const int k = cube();
    for (int n : {static_cast<int>(P), static_cast<int>(c), k}) {
        trace(n);
        preDessineObjet(f, n);
        preDessineObjet(f, n);
    }
    TtableTraces* copie = nullptr;
    copieTableTraces(f.traces, copie);
    ASSERT_NE(copie, nullptr);
    // Records are indexed by object number less 7. Different addresses show that the records were
    // duplicated and not shared, which is what lets the source be freed next.
    EXPECT_NE(copie->enregistrements[c - 7u], f.traces->enregistrements[c - 7u]);
    libereTableTraces(f.traces);
    EXPECT_EQ(f.traces, nullptr);

    // Ownership passes to the figure here, so the test must not free copie itself.
    f.traces = copie;  // the figure frees it
    EXPECT_EQ(positionTrace(traceComme<TtracePoint>(P), 1).point, (TpointEntier{0, 0, 0}));
    EXPECT_EQ(commePreDessin<TpreDessinCourbe>(*positionTrace(traceComme<TtraceCourbe>(c), 1).copie).nombrePoints, 51);
    EXPECT_EQ(commePreDessin<TpreDessinAretes>(*positionTrace(traceComme<TtracePolyedre>(k), 1).copie).nombreAretes,
              12);
    // Only one position was stored, so the second slot has no copy.
    EXPECT_EQ(positionTrace(traceComme<TtraceCourbe>(c), 2).copie, nullptr);

    // A null source copies nothing and leaves the target alone.
    copieTableTraces(nullptr, copie);
    EXPECT_EQ(copie, f.traces);
    // A copied figure has no traces of its own.
    TfigureKorimble* double_ = nullptr;
    copieFigure(f, double_);
    EXPECT_EQ(double_->traces, nullptr);
    // The copied figure belongs to the test, which has to free it.
    libereFigure(double_);
}

TEST_F(Traces, unPointRedefiniEnCercleRepartDansUnEnregistrementDeCercle) {
    const auto P = point("P", 0, 0, 0);
    trace(P);
    deplace(P, 3);
    ASSERT_EQ(traceComme<TtracePoint>(P).nombre, 2);

    // Redefined in place as a circle, as a redefinition leaves it.
    const auto c = cercle({0, 0, 0}, {0, 0, 1}, 1, {1, 0, 0});
    // The assignment replaces the whole object, style included, so the trace bit has to be set
    // again. The old point record is still attached and must give way to one for circles at the
    // next pre-drawing.
    objetNumero(f, P) = objetNumero(f, c);
    trace(P);
    preDessineObjet(f, P);  // the point's last pre-drawing is no position of a circle
    auto& t = traceComme<TtraceCourbe>(P);
    EXPECT_EQ(t.nombre, 0);
    preDessineObjet(f, P);
    ASSERT_EQ(t.nombre, 1);
    EXPECT_EQ(commePreDessin<TpreDessinCourbe>(*positionTrace(t, 1).copie).nombrePoints, 51);
}

// Goes through the record kinds without a figure. Kind 0 means that the category leaves no trace:
// creation leaves the pointer null, the capacity is 0, and copying or freeing null is accepted.
TEST(TracesParGenre, enregistrementsEtCapacites) {
    struct Cas {
        TcategorieObjet categorie;
        std::uint8_t genre;
        int capacite;
    };
    for (const Cas& k : {Cas{categoriePoint, 1, 5000}, Cas{categorieSegment, 2, 800}, Cas{categorieDroite, 2, 800},
                         Cas{categorieDemiDroite, 2, 800}, Cas{categorieArc, 3, 100}, Cas{categorieCourbe, 3, 100},
                         Cas{categoriePolygone, 11, 100}, Cas{categorieMaillage, 13, 20}, Cas{categorieSphere, 0, 0},
                         Cas{categoriePatron, 0, 0}, Cas{categorieCylindre, 0, 0}, Cas{categorieReel, 0, 0}}) {
        // creeTrace frees whatever the pointer already holds, so it must start as null and not
        // uninitialised.
        Ttrace* t = nullptr;
        creeTrace(k.categorie, t);
        EXPECT_EQ(t ? t->genre : 0, k.genre) << int(k.categorie);
        EXPECT_EQ(capaciteTrace(k.genre), k.capacite) << int(k.categorie);
        if (t) {
            EXPECT_EQ(t->nombre, 0);
            EXPECT_EQ(t->plusRecente, 0);
        }
        // Made again, the old record is freed first.
        creeTrace(k.categorie, t);
        Ttrace* copie = nullptr;
        copieTrace(t, copie);
        EXPECT_EQ(copie ? copie->genre : 0, k.genre);
        libereTrace(copie);
        libereTrace(t);
        EXPECT_EQ(t, nullptr);
    }
}

}  // namespace
}  // namespace kr

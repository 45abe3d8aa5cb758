/*
 * Checks what giving new values to free objects sets off: dependants are recomputed, stuck points
 * follow, the screen records concerned are rebuilt and the figure is painted once. A test
 * typically builds objects, prepares the whole drawing, overwrites screen positions with a
 * sentinel, moves something, and then looks at which positions have been replaced. The preparation
 * has to come before the marking, since only an existing record can be marked. Paints are counted
 * through the two flags of the step message.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cacheessai.h"
#include "platform/dc.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/points.h"
#include "space/solids/dessinecran.h"
#include "space/solids/dessinobjets.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"

namespace kr {
namespace {

// Far outside any window used here, so a rebuilt record of a visible object cannot hold it by
// chance.
constexpr std::int32_t xSentinelle = -9999;

class Mouvement : public essai::Caches {
protected:
    void SetUp() override {
        Caches::SetUp();
        // The calculations and the drawing block are registered before a test creates its first
        // object or prepares a drawing.
        enregistreCalculsPoints();
        enregistreBlocDessin();
        plat::ensureGuiApplication();
        vueDeFace();
    }

    static TensembleObjets ensemble(std::initializer_list<int> objets) {
        TensembleObjets s{};
        for (int n : objets) s.ajoute(static_cast<unsigned>(n));
        return s;
    }
    std::array<double, 3> coordonnees(int n) const { return {r(n, 1), r(n, 2), r(n, 3)}; }

    // The screen record's position overwritten, so that a record built again shows.
    void marqueEcran(int n) {
        TdessinObjet* d = dessinObjet(f, n);
        ASSERT_NE(d, nullptr) << "object " << n;
        // Points and displays keep x in different record types, so the kind is tested before the
        // cast. A record of another kind is left unmarked.
        if (d->genre == genreDessinPoint) commeDessin<TdessinPoint>(*d).x = xSentinelle;
        if (d->genre == genreDessinAffichage) commeDessin<TdessinAffichage>(*d).x = xSentinelle;
    }
    bool ecranRefait(int n) const {
        const TdessinObjet* d = dessinObjet(f, n);
        if (!d) return false;
        if (d->genre == genreDessinPoint) return commeDessin<TdessinPoint>(*d).x != xSentinelle;
        // Whatever is not a point is read as a display, so this is to be asked of points and
        // displays only. An object without a record counts as not rebuilt.
        return commeDessin<TdessinAffichage>(*d).x != xSentinelle;
    }
    // A pending step message is shown by the first paint and hidden by the next one: after
    // exactly one paint it is shown and no longer pending.
    void comptePeintures() {
        f.messagePasAAfficher = 1;
        f.messagePasAffiche = 0;
    }
    // Without a paint the flags stay at 0 shown and 1 pending; after two paints both are 0. Only a
    // single paint gives 1 and 0.
    bool peinteUneFois() const { return f.messagePasAffiche == 1 && f.messagePasAAfficher == 0; }

    std::vector<int> pointsLibres(int nombre) {
        std::vector<int> p;
        // Point i sits at x = i, so each one can be recognised by its coordinates.
        for (int i = 0; i < nombre; ++i) p.push_back(point("", i, 0, 0));
        return p;
    }
    std::uint8_t reelLibre(const char* nom, double v) { return objet(codeVariableReelleLibre, nom, {}, {v, v}, {"0"}); }
};

TEST_F(Mouvement, unPointDeplaceRefaitSesDependantsLeTexteAvecValEtLePointColleMaisPasLeReste) {
    const int a = point("A", 0, 0, 0), b = point("B", 2, 0, 0), c = point("C", 0, 2, 0);
    const int m = objet(codeMilieu, "M", {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
    const int n = objet(codeMilieu, "N", {static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(c)});
    reelLibre("k", 1);
    // The text has no parent: it reaches k through val(k,1) in its own string. Moving a does not
    // change k, yet the text's record is expected to be rebuilt.
    const int texte = essai::creeObjet(f, codeAffichageTexte, "", {}, {10, 10}, {}, "k=val(k,1)");
    const int p = point("P", 5, 5, 5);
    // The link is a number stored in P, not a parent, which is why P is missing from the set of
    // dependants checked next.
    objetNumero(f, p).pointColle = static_cast<std::uint8_t>(m);

    TensembleObjets s = ensemble({a});
    ajouteDependants(f, s);
    // The walk is transitive: N depends on a only through M. The starting object stays in the set.
    EXPECT_EQ(s, ensemble({a, m, n}));

    prepareDessinComplet(f);
    for (int o : {a, b, c, m, n, p, texte}) marqueEcran(o);
    comptePeintures();
    const std::array<double, 3> valeurs{1, 2, 3};
    EXPECT_TRUE(placeObjetsLibres(f, ensemble({a}), valeurs, true));

    EXPECT_EQ(coordonnees(a), (std::array<double, 3>{1, 2, 3}));
    // M is the middle of (1, 2, 3) and (2, 0, 0); N is then the middle of that and (0, 2, 0), so M
    // has to be computed before N.
    EXPECT_EQ(coordonnees(m), (std::array<double, 3>{1.5, 1, 1.5}));
    EXPECT_EQ(coordonnees(n), (std::array<double, 3>{0.75, 1.5, 0.75}));
    EXPECT_EQ(coordonnees(p), coordonnees(m)) << "the stuck point follows its point";
    for (int o : {a, m, n, p, texte}) EXPECT_TRUE(ecranRefait(o)) << "object " << o;
    for (int o : {b, c}) EXPECT_FALSE(ecranRefait(o)) << "object " << o;
    EXPECT_TRUE(peinteUneFois());
    EXPECT_EQ(f.figureModifiee, 1);
}

TEST_F(Mouvement, unPointColleQuiNePeutRejoindreSonPointGardeSaPlace) {
    // Q is the midpoint of P and B: P cannot come onto Q, which would move with it.
    const int p = point("P", 0, 0, 0), b = point("B", 2, 0, 0), a = point("A", 7, 0, 0);
    const int q = objet(codeMilieu, "Q", {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(b)});
    objetNumero(f, p).pointColle = static_cast<std::uint8_t>(q);
    prepareDessinComplet(f);
    const std::array<double, 3> valeurs{3, 0, 0};
    // The set has two points but there are values for one, and b takes them: Q lands at (0 + 3) /
    // 2 = 1.5. Had P followed to 1.5, Q would have moved on to 2.25, and so on.
    placeObjetsLibres(f, ensemble({b, a}), valeurs, true);
    EXPECT_EQ(coordonnees(p), (std::array<double, 3>{0, 0, 0}));
    EXPECT_EQ(coordonnees(q), (std::array<double, 3>{1.5, 0, 0}));
}

TEST_F(Mouvement, sansRedessinLesDependantsSontRecalculesEtRienNEstPeint) {
    const int a = point("A", 0, 0, 0), b = point("B", 2, 0, 0);
    const int m = objet(codeMilieu, "M", {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
    prepareDessinComplet(f);
    marqueEcran(a);
    comptePeintures();
    const std::array<double, 3> valeurs{4, 0, 0};
    EXPECT_TRUE(placeObjetsLibres(f, ensemble({a}), valeurs, false));
    // The model is up to date, (4 + 2) / 2 = 3, while the screen record still holds the sentinel
    // and the message is still pending.
    EXPECT_EQ(coordonnees(m), (std::array<double, 3>{3, 0, 0}));
    EXPECT_FALSE(ecranRefait(a));
    EXPECT_EQ(f.messagePasAAfficher, 1);
    EXPECT_TRUE(placeObjetsLibres(f, TensembleObjets{}, valeurs, true)) << "an empty set does nothing";
    EXPECT_EQ(f.messagePasAAfficher, 1);
}

// The list holds 40 values: an object whose values would pass it is neither read nor placed,
// and the walk ends before it.
TEST_F(Mouvement, lesValeursDesObjetsLibresTiennentEnQuaranteAuPlus) {
    const std::vector<int> reels{reelLibre("r1", 101), reelLibre("r2", 102)};
    const std::vector<int> points = pointsLibres(14);
    struct Cas {
        int reels;   // free reals first
        int points;  // then free points in space
        int lus;     // values read
    };
    // A real takes one value and a point three. With one real, 13 points fill the list exactly, 1
    // + 39 = 40; with two, the 13th point would reach 41, so reading ends at 2 + 36 = 38.
    for (const Cas& cas : {Cas{0, 14, 39}, Cas{1, 13, 40}, Cas{1, 14, 40}, Cas{2, 13, 38}, Cas{0, 2, 6}}) {
        SCOPED_TRACE("reals " + std::to_string(cas.reels) + ", points " + std::to_string(cas.points));
        TensembleObjets s{};
        for (int i = 0; i < cas.reels; ++i) s.ajoute(static_cast<unsigned>(reels[static_cast<std::size_t>(i)]));
        for (int i = 0; i < cas.points; ++i) s.ajoute(static_cast<unsigned>(points[static_cast<std::size_t>(i)]));
        TvaleursLibres v{};
        // The filler shows any slot written beyond the values reported as read.
        v.fill(-1);
        ASSERT_EQ(litValeursObjetsLibres(f, s, v), cas.lus);
        std::vector<double> attendues;
        for (int i = 0; i < cas.reels; ++i) attendues.push_back(101 + i);
        for (int i = 0; i < cas.points; ++i)
            for (double x : {static_cast<double>(i), 0.0, 0.0}) attendues.push_back(x);
        // The first resize drops the objects that did not fit; the second pads with the filler up
        // to the list's full size.
        attendues.resize(static_cast<std::size_t>(cas.lus));
        attendues.resize(v.size(), -1);
        EXPECT_EQ(std::vector<double>(v.begin(), v.end()), attendues);
    }
}

TEST_F(Mouvement, placerQuaranteValeursLaisseLeQuatorziemePointEtRedessineLesPlaces) {
    const int reel = reelLibre("r", 0);
    const std::vector<int> p = pointsLibres(14);
    // M joins the last point that is placed and the first that is not, so it mixes a new position
    // with an old one.
    const int m = objet(codeMilieu, "M", {static_cast<std::uint8_t>(p[12]), static_cast<std::uint8_t>(p[13])});
    prepareDessinComplet(f);
    marqueEcran(p[12]);
    marqueEcran(m);
    TensembleObjets s = ensemble({reel});
    for (int n : p) s.ajoute(static_cast<unsigned>(n));
    // More values than the list holds: the 41st and 42nd are never read.
    std::vector<double> valeurs;
    // Distinct values make a shift by one slot visible. The real takes the first, so point i
    // starts at index 1 + 3 * i, and the 13th point has 37 to 39.
    for (int i = 1; i <= 42; ++i) valeurs.push_back(0.1 * i);
    comptePeintures();
    EXPECT_TRUE(placeObjetsLibres(f, s, valeurs, true));
    EXPECT_EQ(r(reel, 1), valeurs[0]);
    for (std::size_t i = 0; i < 13; ++i)
        EXPECT_EQ(coordonnees(p[i]), (std::array<double, 3>{valeurs[1 + 3 * i], valeurs[2 + 3 * i], valeurs[3 + 3 * i]}))
            << i;
    EXPECT_EQ(coordonnees(p[13]), (std::array<double, 3>{13, 0, 0})) << "the 14th point stays";
    EXPECT_EQ(coordonnees(m), (std::array<double, 3>{(valeurs[37] + 13) / 2, valeurs[38] / 2, valeurs[39] / 2}));
    EXPECT_TRUE(ecranRefait(p[12]));
    EXPECT_TRUE(ecranRefait(m)) << "the dependants of what was placed are redrawn";
    EXPECT_TRUE(peinteUneFois());
}

TEST_F(Mouvement, unPointColoreParUnReelPrendSaNouvelleCouleur) {
    const int rouge = reelLibre("r", 100);
    const int q = point("Q", 0, 0, 0);
    TstyleObjet& st = objetNumero(f, q).style;
    // Only the first component is tied to the real's number. Q does not have the real as a parent,
    // so the set of dependants alone would miss it.
    fixeCouleurVariable(st, 100, 0, 0, static_cast<std::uint8_t>(rouge), 0, 0);
    prepareDessinComplet(f);
    ASSERT_NE(dessinObjet(f, q), nullptr);
    marqueEcran(q);
    const std::array<double, 1> valeurs{200};
    placeObjetsLibres(f, ensemble({rouge}), valeurs, true);
    ASSERT_TRUE(ecranRefait(q)) << "no dependant of r, but coloured by it";
    EXPECT_EQ(dessinObjet(f, q)->style.rouge, 200);
    // A colour out of 0..255 leaves the point undrawn.
    const std::array<double, 1> hors{300};
    placeObjetsLibres(f, ensemble({rouge}), hors, true);
    EXPECT_EQ(dessinObjet(f, q), nullptr);
}

TEST_F(Mouvement, unPointSortiDeLaFenetrePerdSonEnregistrementEtLeRetrouveEnRevenant) {
    const int a = point("A", 0, 0, 0);
    prepareDessinComplet(f);
    ASSERT_NE(dessinObjet(f, a), nullptr);
    const std::array<double, 3> dehors{0, 30, 0}, dedans{0, 1, 0};
    placeObjetsLibres(f, ensemble({a}), dehors, true);
    EXPECT_EQ(dessinObjet(f, a), nullptr);
    // The way back starts from an empty slot, so the record has to be created again, not just
    // updated.
    placeObjetsLibres(f, ensemble({a}), dedans, true);
    EXPECT_NE(dessinObjet(f, a), nullptr);
}

TEST_F(Mouvement, apresUnPilotageSeulsLesDependantsDuPiloteSontRefaits) {
    const int a = point("A", 0, 0, 0), b = point("B", 2, 0, 0);
    const int m = objet(codeMilieu, "M", {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
    prepareDessinComplet(f);
    for (int o : {a, b, m}) marqueEcran(o);
    // The move is made by hand and nothing is redrawn yet: the redraw below learns what changed
    // from the marks alone.
    place(a, {1, 1, 1});
    recalculeObjet(f, m);
    for (int o : {a, m}) objetNumero(f, o).marques |= marqueDependDuPilote;
    comptePeintures();
    redessineApresMouvement(f);
    EXPECT_TRUE(ecranRefait(a));
    EXPECT_TRUE(ecranRefait(m));
    EXPECT_FALSE(ecranRefait(b));
    EXPECT_TRUE(peinteUneFois());
    // A filled solid pre-drawn again may hide anything: every object is screened.
    const int cube = cubeEn({5, 5, 5}, 1);
    opaque(cube);
    prepareDessinComplet(f);
    objetNumero(f, cube).marques |= marqueDependDuPilote;
    // b carries no mark of its own, and the first half showed that the marks of a and M leave it
    // alone, so only the cube can cause its rebuild.
    marqueEcran(b);
    redessineApresMouvement(f);
    EXPECT_TRUE(ecranRefait(b));
}

}  // namespace
}  // namespace kr

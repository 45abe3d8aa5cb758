/*
 * Follows the free objects of a space figure from their listing to their random drawing. A list of
 * names, capped at 20, is turned into entries that hold the object, the places of its reals and a
 * law for each; the drawing then writes a value into those places and recomputes nothing. Entries
 * are collected once and may serve for many draws. The laws are also drawn directly and at both
 * ends of the generator's range, and the fixture fixes the generator's seed and puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/system.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/properties/objetslibres.h"
#include "space/text/tests/figurelue.h"
#include "testing/tirageforce.h"

namespace kr {
namespace {

// Figures read from their text; the generator seeded so that the draws replay.
class ObjetsLibresEspace : public essai::TexteLuEspace {
protected:
    void SetUp() override {
        TexteLuEspace::SetUp();
        graine_ = plat::randomSeed();
        plat::setRandomSeed(2026);
    }
    void TearDown() override {
        plat::setRandomSeed(graine_);
        TexteLuEspace::TearDown();
    }
    int numero(const std::string& nom) { return numeroObjetDesigne(f, cp(nom)); }
    // k counts from 1, whereas the places of an entry count from 0: place 3 of N is read as k = 4.
    double reel(const std::string& nom, int k) { return reelObjet(f, numero(nom), k); }

private:
    std::uint32_t graine_ = 0;
};

TEST_F(ObjetsLibresEspace, OnlyTheTwentyLowestOfTwentyFiveFreeObjectsAreListedCollectedAndDrawn) {
    std::vector<std::string> lignes = {"Figure Korimble"};
    // All points start at the same (1, 2, 3), so a point that was drawn shows by a change.
    for (int i = 1; i <= 25; ++i) {
        lignes.push_back("P" + std::to_string(i) + " point libre dans l'espace");
        lignes.push_back("   Objet libre P" + std::to_string(i) + ", paramètres: 1, 2, 3");
    }
    ASSERT_EQ(lit(lignes), 0);

    const TlisteObjetsLibres liste = listeObjetsLibres(f);
    ASSERT_EQ(liste.nombre, 20);
    for (int i = 1; i <= 20; ++i) EXPECT_EQ(liste.noms[static_cast<std::size_t>(i - 1)], "P" + std::to_string(i));

    TobjetsLibresEssai libres;
    rassembleObjetsLibres(f, liste, libres);
    ASSERT_EQ(libres.nombre, 20);
    EXPECT_EQ(libres.entrees[19].objet, numero("P20"));

    tireValeursAleatoires(f, libres);
    for (int i = 1; i <= 25; ++i) {
        const std::string p = "P" + std::to_string(i);
        const bool varie = reel(p, 1) != 1 || reel(p, 2) != 2 || reel(p, 3) != 3;
        // P21 to P25 keep exactly 1, 2, 3: an object beyond the cap takes no part in the trials.
        EXPECT_EQ(varie, i <= 20) << p;
    }
}

TEST_F(ObjetsLibresEspace, EachKindOfFreeObjectHasItsRealsAndLawsFromTheCatalogue) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace",
                   "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)", "M point libre sur la sphère S",
                   "N point libre sur le segment [AB]", "n entier libre", "x réel libre", "m entier libre de [0,10]",
                   "Q point de coordonnées (1,2,3) dans le repère Rxyz"}),
              0);
    const TlisteObjetsLibres liste = listeObjetsLibres(f);
    ASSERT_EQ(liste.nombre, 7);  // Q and the sphere are not free
    TobjetsLibresEssai libres;
    rassembleObjetsLibres(f, liste, libres);
    ASSERT_EQ(libres.nombre, 7);

    struct Cas {
        const char* nom;
        std::vector<int> places;
        std::vector<TloiAleatoire> lois;
    };
    using L = TloiAleatoire;
    // In creation order, with S and Q left out. A point bound to a support keeps its parameters
    // after its three coordinates, hence places 3 and 4 for M. The integer bound to [0,10] is
    // drawn as a position, not with the integer law.
    const std::vector<Cas> cas = {
        {"A", {0, 1, 2}, {L::reel, L::reel, L::reel}},
        {"B", {0, 1, 2}, {L::reel, L::reel, L::reel}},
        {"M", {3, 4}, {L::longitude, L::latitude}},
        {"N", {3}, {L::position}},
        {"n", {0}, {L::entier}},
        {"x", {0}, {L::reel}},
        {"m", {3}, {L::position}},
    };
    for (std::size_t i = 0; i < cas.size(); ++i) {
        const TobjetLibreEssai& e = libres.entrees[i];
        SCOPED_TRACE(cas[i].nom);
        EXPECT_EQ(e.objet, numero(cas[i].nom));
        // Stops here on a difference, so the loop below does not compare places the entry lacks.
        ASSERT_EQ(e.nbParametres, cas[i].places.size());
        for (std::size_t k = 0; k < cas[i].places.size(); ++k) {
            EXPECT_EQ(e.places[k], cas[i].places[k]);
            EXPECT_EQ(e.lois[k], cas[i].lois[k]);
        }
    }
}

TEST_F(ObjetsLibresEspace, TheDrawingWritesOnlyTheListedRealsAndRecomputesNothing) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "   Objet libre A, paramètres: 0, 0, 0",
                   "B point libre dans l'espace", "   Objet libre B, paramètres: 4, 0, 0",
                   "N point libre sur le segment [AB]", "   Objet libre N, paramètre: 0.25"}),
              0);
    // With N at 0.25 of [AB] and B at 4, the abscissa is 1. The parameter is real 4; real 5 is not
    // among the drawn places and serves as a witness.
    const double x = reel("N", 1), pas = reel("N", 5);
    ASSERT_DOUBLE_EQ(x, 1);
    TobjetsLibresEssai libres;
    rassembleObjetsLibres(f, listeObjetsLibres(f), libres);
    tireValeursAleatoires(f, libres);
    EXPECT_NE(reel("N", 4), 0.25);
    EXPECT_GE(reel("N", 4), 0);
    EXPECT_LT(reel("N", 4), 1);
    EXPECT_EQ(reel("N", 1), x);  // its place follows only once it is recomputed
    EXPECT_EQ(reel("N", 5), pas);
}

TEST_F(ObjetsLibresEspace, TheSameSeedReplaysTheSameTrials) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "n entier libre"}), 0);
    TobjetsLibresEssai libres;
    rassembleObjetsLibres(f, listeObjetsLibres(f), libres);
    // Entries are drawn in the same order each round, so the list of 5 times 4 values depends on
    // the seed alone and not on what the figure held before.
    auto tire = [&] {
        std::vector<double> v;
        for (int i = 0; i < 5; ++i) {
            tireValeursAleatoires(f, libres);
            for (int k = 1; k <= 3; ++k) v.push_back(reel("A", k));
            v.push_back(reel("n", 1));
        }
        return v;
    };
    // Each run needs the seed set just before it, since the first leaves the generator further on.
    plat::setRandomSeed(77);
    const std::vector<double> premiers = tire();
    plat::setRandomSeed(77);
    EXPECT_EQ(tire(), premiers);
}

// Over 10,000 seeded draws each law stays in its range, and reaches both ends of it to within a
// hundredth of its width; integers are whole and reach -50 and 49.
TEST_F(ObjetsLibresEspace, EveryLawDrawsOverItsRange) {
    using L = TloiAleatoire;
    struct Cas {
        L loi;
        double bas, haut;  // [bas, haut)
        bool entier;
    };
    const Cas cas[] = {
        {L::reel, -50, 50, false},      {L::position, 0, 1, false},      {L::angle, -3.1415927, 3.1415927, false},
        {L::entier, -50, 50, true},     {L::positif, 0, 50, false},      {L::longitude, -180, 180, false},
        {L::latitude, -90, 90, false},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(static_cast<int>(c.loi));
        // Outside the range of all the laws below, so the first draw replaces both.
        double mini = 1e9, maxi = -1e9;
        bool entiers = true;
        for (int i = 0; i < 10000; ++i) {
            const double v = valeurAleatoire(c.loi);
            mini = std::min(mini, v);
            maxi = std::max(maxi, v);
            entiers = entiers && v == std::floor(v);
        }
        EXPECT_GE(mini, c.bas);
        EXPECT_LT(maxi, c.haut);
        // Whole numbers from -50 and below 50 end at 49, so both ends can be required exactly.
        if (c.entier) {
            EXPECT_TRUE(entiers);
            EXPECT_EQ(mini, -50);
            EXPECT_EQ(maxi, 49);
        } else {
            // For the law of reals this asks for a draw under -49 and one over 49. If draws are
            // uniform, missing a hundredth of the range 10,000 times has a chance of 0.99^10000,
            // about 2e-44.
            EXPECT_LT(mini, c.bas + (c.haut - c.bas) / 100);
            EXPECT_GT(maxi, c.haut - (c.haut - c.bas) / 100);
        }
        // Neither end of the generator's range leaves the law's.
        vktest::auxDeuxBouts([&] {
            // Runs with the generator held at its ends, where an upper bound reached by rounding
            // would show.
            const double v = valeurAleatoire(c.loi);
            EXPECT_GE(v, c.bas);
            EXPECT_LT(v, c.haut);
            if (c.entier) { EXPECT_EQ(v, std::floor(v)); }
        });
    }
}

// The sphere's point and a free integer drawn through their figure objects.
TEST_F(ObjetsLibresEspace, APointOnASphereAndAFreeIntegerDrawTheirRanges) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace",
                   "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)", "M point libre sur la sphère S",
                   "n entier libre"}),
              0);
    TobjetsLibresEssai libres;
    rassembleObjetsLibres(f, listeObjetsLibres(f), libres);
    bool dansLesBornes = true, entiers = true;
    // Both start at 0, inside the range, so reaching -50 and 49 is the work of the draws.
    double minN = 0, maxN = 0;
    for (int i = 0; i < 10000; ++i) {
        tireValeursAleatoires(f, libres);
        const double longitude = reel("M", 4), latitude = reel("M", 5), n = reel("n", 1);
        dansLesBornes = dansLesBornes && longitude >= -180 && longitude < 180 && latitude >= -90 && latitude < 90;
        entiers = entiers && n == std::floor(n);
        minN = std::min(minN, n);
        maxN = std::max(maxN, n);
    }
    EXPECT_TRUE(dansLesBornes);
    EXPECT_TRUE(entiers);
    EXPECT_EQ(minN, -50);
    EXPECT_EQ(maxN, 49);
    // The same objects at the ends of the generator, which 10,000 ordinary draws need not meet.
    vktest::auxDeuxBouts([&] {
        tireValeursAleatoires(f, libres);
        EXPECT_GE(reel("M", 4), -180);
        EXPECT_LT(reel("M", 4), 180);
        EXPECT_GE(reel("M", 5), -90);
        EXPECT_LT(reel("M", 5), 90);
        EXPECT_GE(reel("n", 1), -50);
        EXPECT_LT(reel("n", 1), 50);
    });
}

}  // namespace
}  // namespace kr

// The free objects a test moves, the lists that choose them and the laws of their values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "figuretest.h"
#include "plane/properties/objetslibres.h"
#include "platform/system.h"
#include "testing/tirageforce.h"

namespace vr::test {
namespace {

using ObjetsLibresTest = FigureTest;

// A count equal to sansListeNoms is a marker and not a length, so it is answered before a range is
// built from it. The text "(no list)" keeps that case apart from a list that holds zero names,
// which gives an empty vector.
std::vector<std::string> noms(const TlisteNomsTest& l) {
    if (l.nombre == sansListeNoms) return {"(no list)"};
    return {l.noms.begin(), l.noms.begin() + l.nombre};
}

TEST_F(ObjetsLibresTest, TheTimeAndAFreePointAreTheOnlyEntries) {
    lit({"A point libre", "B point libre", "M milieu du segment [AB]"});
    TobjetsLibresTest libres{};
    TlisteNomsTest tous;
    // A default-built TlisteNomsTest filters nothing here: the time, A and B all come back. M is
    // left out because it is built from other objects and has no parameter of its own.
    rassembleObjetsLibres(f, tous, libres);
    ASSERT_EQ(libres.nombre, 3);
    const TentreeObjetLibre& temps = libres.entrees[0];
    EXPECT_EQ(temps.objet, objetTemps);
    EXPECT_EQ(temps.nbParametres, 1);
    EXPECT_EQ(temps.positions[0], 0);
    EXPECT_EQ(temps.genres[0], genreReelQuelconque);
    const TentreeObjetLibre& a = libres.entrees[1];
    EXPECT_EQ(a.objet, objet("A"));
    EXPECT_EQ(a.nbParametres, 2);
    // Positions restart from 0 for each object: the time and A both have one at 0, so a position
    // must be combined with its entry's object to designate a real.
    EXPECT_EQ((std::array<int, 2>{a.positions[0], a.positions[1]}), (std::array<int, 2>{0, 1}));
    EXPECT_EQ((std::array<int, 2>{a.genres[0], a.genres[1]}), (std::array<int, 2>{genreReelQuelconque, genreReelQuelconque}));

    // A list naming a midpoint (no free object) and a name of nothing yields nothing for them.
    TlisteNomsTest liste = filtreObjetsLibresCites(f, "M;Q;B");
    EXPECT_EQ(noms(liste), (std::vector<std::string>{"B"}));
    rassembleObjetsLibres(f, liste, libres);
    ASSERT_EQ(libres.nombre, 1);
    EXPECT_EQ(libres.entrees[0].objet, objet("B"));
    // M alone gives a list that exists but is empty. It collects nothing, not even the time,
    // whereas the default list above collects everything.
    liste = filtreObjetsLibresCites(f, "M");
    EXPECT_EQ(liste.nombre, 0);
    rassembleObjetsLibres(f, liste, libres);
    EXPECT_EQ(libres.nombre, 0);
}

TEST_F(ObjetsLibresTest, ListsOfNamesToMoveAndToKeep) {
    lit({"A point libre", "B point libre", "k r\xE9""el libre", "M milieu du segment [AB]"});
    // An empty text, or an empty name at the start or in the middle, makes the text no list at
    // all, which differs from a list whose names match nothing.
    for (const char* sansListe : {"", ";A", "A;;B"}) EXPECT_EQ(filtreObjetsLibresCites(f, sansListe).nombre, sansListeNoms) << sansListe;
    EXPECT_EQ(noms(filtreObjetsLibresCites(f, "k;A")), (std::vector<std::string>{"A", "k"})) << "in object order";
    // The complement starts from every free object, the time included, so citing nothing keeps all
    // four.
    EXPECT_EQ(noms(listeObjetsLibresNonCites(f, "")), (std::vector<std::string>{"time", "A", "B", "k"}));
    // Citing the time removes it like any other entry. [AB] and M are not free objects, so citing
    // them takes nothing away.
    EXPECT_EQ(noms(listeObjetsLibresNonCites(f, "A;[AB];M;time")), (std::vector<std::string>{"B", "k"}));
}

TEST_F(ObjetsLibresTest, EachFreeConstructionHasItsParametersAndLaw) {
    lit({"A point libre", "B point libre", "c cercle de centre A passant par B", "P point libre sur le cercle c",
         "Q point libre sur le segment [AB]", "R point libre sur la droite (AB)", "S point libre sur la demi-droite [AB)",
         "n entier libre", "x r\xE9""el libre de [0,10]"});
    TobjetsLibresTest libres{};
    rassembleObjetsLibres(f, TlisteNomsTest{}, libres);
    struct Attendu {
        const char* nom;
        int position;
        TgenreParametre genre;
    };
    // The position depends on the construction: 2 for the points bound to a support, 0 for n, 3
    // for x. Although x lies in [0,10], its law is a relative position, so what is drawn for it
    // falls in [0,1) and not in [0,10).
    const Attendu attendus[] = {{"P", 2, genreAngle},         {"Q", 2, genrePositionRelative}, {"R", 2, genreReelQuelconque},
                                {"S", 2, genreReelPositif},   {"n", 0, genreEntier},           {"x", 3, genrePositionRelative}};
    for (const Attendu& a : attendus) {
        const auto* e = std::find_if(libres.entrees.begin(), libres.entrees.begin() + libres.nombre,
                                     [&](const TentreeObjetLibre& x) { return x.objet == objet(a.nom); });
        // The search gives the end of the filled entries when the object is missing. The assertion
        // has to stop the test there, since the next lines read through the pointer.
        ASSERT_NE(e, libres.entrees.begin() + libres.nombre) << a.nom;
        EXPECT_EQ(e->nbParametres, 1) << a.nom;
        EXPECT_EQ(e->positions[0], a.position) << a.nom;
        EXPECT_EQ(e->genres[0], a.genre) << a.nom;
    }
}

TEST_F(ObjetsLibresTest, NoMoreThanTwentyAreCollected) {
    std::string texte;
    // 25 points and the time make 26 candidates for 20 places.
    for (int i = 0; i < 25; ++i) texte += "P" + std::to_string(i) + " point libre\r\n";
    ASSERT_EQ(litTexteFigure(f, texte.c_str(), origineTexte), 0);
    TobjetsLibresTest libres{};
    rassembleObjetsLibres(f, TlisteNomsTest{}, libres);
    ASSERT_EQ(libres.nombre, capaciteObjetsLibresTest);
    // Entry 0 is the time and entry i is P(i-1), so entry 19 is P18. P19 to P24 are dropped
    // without an error.
    EXPECT_EQ(libres.entrees[19].objet, objet("P18")) << "the time first, then in object order";
    EXPECT_EQ(listeObjetsLibresNonCites(f, "").nombre, capaciteObjetsLibresTest);
}

TEST(ValeursAleatoires, EachKindDrawsWithinItsLaw) {
    // A fixed seed makes the 2000 draws of each kind the same at every run, so the spread checks
    // cannot fail by chance from one run to the next.
    plat::setRandomSeed(12345);
    struct Loi {
        TgenreParametre genre;
        double min, max;  // [min, max)
        bool entier;
    };
    // The angle bounds are pi rounded upwards, so a draw equal to pi or to its opposite still lies
    // within them.
    const Loi lois[] = {{genreReelQuelconque, -50, 50, false}, {genrePositionRelative, 0, 1, false},
                        {genreAngle, -3.1415927, 3.1415927, false}, {genreEntier, -50, 50, true}, {genreReelPositif, 0, 50, false}};
    for (const Loi& l : lois) {
        // The extremes start at the opposite ends of the law, so the draws alone decide what they
        // become.
        double plusPetit = l.max, plusGrand = l.min;
        for (int i = 0; i < 2000; ++i) {
            const double v = valeurAleatoireDeGenre(l.genre);
            ASSERT_GE(v, l.min) << int(l.genre);
            ASSERT_LT(v, l.max) << int(l.genre);
            if (l.entier) {
                ASSERT_EQ(v, std::floor(v));
            }
            plusPetit = std::min(plusPetit, v);
            plusGrand = std::max(plusGrand, v);
        }
        // The draws spread over the whole interval.
        const double etendue = l.max - l.min;
        // The smallest and largest draws must come within 5% of the ends. For a law on [-50, 50)
        // that means one draw below -45 and one above 45.
        EXPECT_LT(plusPetit, l.min + etendue * 0.05) << int(l.genre);
        EXPECT_GT(plusGrand, l.max - etendue * 0.05) << int(l.genre);
        // Neither end of the generator's range leaves the law's.
        vktest::auxDeuxBouts([&] {
            const double v = valeurAleatoireDeGenre(l.genre);
            EXPECT_GE(v, l.min) << int(l.genre);
            EXPECT_LT(v, l.max) << int(l.genre);
            if (l.entier) { EXPECT_EQ(v, std::floor(v)) << int(l.genre); }
        });
    }
}

}  // namespace
}  // namespace vr::test

// Numbers, displays and the values command objects need, computed by their construction codes.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "space/model/constructions/affichages.h"
#include "valeursessai.h"

using namespace kr;
using essai::proches;
using essai::vecteurFormule;

namespace {

class Nombres : public essai::Valeurs {
protected:
    // A free real of the value, which a formula may name.
    std::uint8_t reelLibre(std::string_view nom, double v) { return objet(codeVariableReelleLibre, nom, {}, {v, v}, {"0"}); }
    // A free integer in [a; b] at the parameter t.
    std::uint8_t entier(double a, double b, double t) {
        return objet(codeEntierDansIntervalle, "n", {}, {0, a, b, t, 0}, {"0", "0", "0"});
    }
    // A display of a length with that many decimals asked.
    std::uint8_t affichage(double decimales) {
        const auto a = point("A", 0, 0, 0), b = point("B", 0, 0, 1);
        return objet(codeAffichageLongueur, "l", {a, b}, {0, 0, decimales}, {"0"});
    }
    // A repetition of no command, its count and delay given by formulas of the reals c and t.
    std::uint8_t repetition(double compte, double delai) {
        reelLibre("c", compte);
        reelLibre("t", delai);
        return objet(codeRepetitionCommandes, "r", {}, {0, 0, 0}, {"c", "t"});
    }
    // A table of values of one column, rows and decimals given.
    std::uint8_t table(double lignes, double decimales) {
        const auto a = reelLibre("a", 1);
        return objet(codeTableauValeurs, "tv", {a}, {0, 1, lignes, decimales}, {"0", "1", "0", "0"});
    }
};

TEST_F(Nombres, FreeIntegersInAnInterval) {
    const int n = entier(1, 5, 0.99);
    EXPECT_TRUE(valide(n));
    EXPECT_EQ(r(n, 1), 5);
    EXPECT_EQ(r(n, 4), 1);
    const int inverse = entier(5, 1, 0.99);
    EXPECT_TRUE(valide(inverse));
    EXPECT_GE(r(inverse, 1), 1);
    EXPECT_LE(r(inverse, 1), 5);
    EXPECT_EQ(r(inverse, 1), std::floor(r(inverse, 1)));

    // Halfway between two integers goes to the even one, and the parameter follows the value.
    const int moitie = entier(0, 10, 0.25);
    EXPECT_EQ(r(moitie, 1), 2);
    EXPECT_DOUBLE_EQ(r(moitie, 4), 0.2);
    EXPECT_EQ(r(entier(0, 10, 0.35), 1), 4);
    // Equal bounds keep the parameter.
    const int fixe = entier(3, 3, 0.7);
    EXPECT_EQ(r(fixe, 1), 3);
    EXPECT_EQ(r(fixe, 4), 0.7);

    EXPECT_EQ(raison(entier(0, 2e9, 0.5)), raisonBornes);
    EXPECT_EQ(raison(entier(-2e9, 0, 0.5)), raisonBornes);
    EXPECT_EQ(raison(entier(0, 50000, 0.8)), raisonHorsLimites);
    EXPECT_TRUE(valide(entier(0, 50000, 0.6)));

    const int reel = objet(codeReelDansIntervalle, "x", {}, {0, 2, 4, 0.25, 0}, {"0", "0", "0"});
    EXPECT_DOUBLE_EQ(r(reel, 1), 2.5);
    const auto a = reelLibre("a", 3);
    const int calcul = objet(codeCalculAlgebrique, "y", {}, {0}, {"2*a+1"});
    EXPECT_EQ(r(calcul, 1), 7);
    objetNumero(f, a).objetInvalide = 0;
    reelNumero(f, objetNumero(f, a).premierReel) = 4;
    recalculeObjet(f, calcul);
    EXPECT_EQ(r(calcul, 1), 9);
    EXPECT_EQ(raison(objet(codeCalculAlgebrique, "z", {}, {0}, {"sqrt(-a)"})), raisonCalculImpossible);
}

TEST_F(Nombres, DisplaysKeepTheirDecimalsWithinZeroToSix) {
    struct Cas {
        double demandees, gardees;
    };
    // Halves go to the even neighbour.
    const Cas cas[] = {{-3, 0}, {7.4, 6}, {2.5, 2}, {3.5, 4}, {0.4, 0}, {6, 6}};
    for (const Cas& c : cas) EXPECT_EQ(r(affichage(c.demandees), 3), c.gardees) << c.demandees;

    // The length of a segment measured in a unit of length 2.
    const auto a = point("A", 0, 0, 0), b = point("B", 3, 4, 0);
    const auto u = objet(codeUniteLongueur, "u", {}, {}, {vecteurFormule("2*vec(i)")});
    const auto l = essai::creeObjet(f, codeAffichageLongueur, "l", {a, b}, {0, 0, 2}, {"0"});
    objetNumero(f, l).objetUnite = u;
    recalculeObjet(f, l);
    EXPECT_DOUBLE_EQ(r(l, 4), 2.5);
    EXPECT_EQ(r(l, 3), 2);

    // The first step of every display: a formula that fails leaves it invalid with 441.
    const auto x = reelLibre("x", -1);
    const auto v = essai::creeObjet(f, codeAffichageValeur, "v", {x}, {0, 0, 0}, {"sqrt(x)"});
    EXPECT_FALSE(decimalesAffichage(f, v));
    EXPECT_EQ(raison(v), raisonCalculImpossible);
}

TEST_F(Nombres, ARepetitionNeedsAWholeCountAndAWholeDelay) {
    struct Cas {
        double compte, delai;
        std::uint16_t raison;
    };
    const Cas cas[] = {
        {3, 300, 0},      {1, 50, 0},          {1e8, 60000, 0},
        {0, 300, raisonHorsLimites},   {2.5, 300, raisonHorsLimites}, {1e8 + 1, 300, raisonHorsLimites},
        {3, 49.5, raisonHorsLimites},  {3, 49, raisonHorsLimites},    {3, 60001, raisonHorsLimites},
        {3, 300.5, raisonHorsLimites}, {3, 300 + 1e-9, 0},
    };
    for (const Cas& c : cas) {
        const int n = repetition(c.compte, c.delai);
        EXPECT_EQ(raison(n), c.raison) << c.compte << " " << c.delai;
        // The timer reads the delay its formula gives.
        if (c.raison == 0) {
            EXPECT_EQ(r(n, 2), c.delai);
        }
    }
    // A stale reason is never left on a count out of bounds.
    const int n = repetition(3, 300);
    objetNumero(f, n).raisonInvalidite = raisonPointsAlignes;
    reelNumero(f, objetNumero(f, n - 2).premierReel) = 0;  // the count c
    recalculeObjet(f, n);
    EXPECT_EQ(raison(n), raisonHorsLimites);
}

TEST_F(Nombres, ATableOfValuesChecksItsRowsAndColumns) {
    struct Cas {
        double lignes, decimales;
        std::uint16_t raison;
    };
    const Cas cas[] = {
        {500, 2, 0},   {1, 6, 0},   {500 + 1e-9, -1e-9, 0}, {501, 2, raisonHorsLimites},
        {2.5, 2, raisonHorsLimites}, {0, 2, raisonHorsLimites},   {10, 6.5, raisonHorsLimites},
        {10, -1, raisonHorsLimites}, {10, 6.1, raisonHorsLimites},
    };
    for (const Cas& c : cas) EXPECT_EQ(raison(table(c.lignes, c.decimales)), c.raison) << c.lignes << " " << c.decimales;
}

TEST_F(Nombres, RotationsAndViewsOfTheView) {
    const auto absolue = essai::creeObjet(f, codeRotationAbsolue, "ra", {}, {0, 0, 0, 0, 0, 0, 2, 90},
                                          {"0", "0", "0", "0"});
    objetNumero(f, absolue).marques |= marqueAngleDegres;
    recalculeObjet(f, absolue);
    EXPECT_TRUE(proches(r3(absolue, 1), {0, 0, 1}));
    EXPECT_DOUBLE_EQ(r(absolue, 4), std::numbers::pi / 2);
    EXPECT_EQ(raison(objet(codeRotationAbsolue, "ra", {}, {0, 0, 0, 0, 0, 0, 0, 1}, {"0", "0", "0", "0"})),
              raisonVecteurAxialNul);

    objet(codeVecteurCoordonnees, "u", {objetRxyz}, {0, 0, 0, 0, 3, 4}, {{"0", "", typeReel}, "0", "0"});
    const int relative = objet(codeRotationRelative, "rr", {}, {0, 0, 0, 0, 0.5}, {vecteurFormule("vec(u)"), "0"});
    EXPECT_TRUE(proches(r3(relative, 1), {0, 0.6, 0.8}));
    EXPECT_EQ(r(relative, 4), 0.5);
    EXPECT_EQ(raison(objet(codeRotationRelative, "rr", {}, {0, 0, 0, 0, 1}, {vecteurFormule("0*vec(u)"), "0"})),
              raisonVecteurAxialNul);

    const int face = objet(codeVueDeFace, "vf", {objetPlanOyz, 0, 0}, {0, 0, 0, 3}, {"0"});
    EXPECT_TRUE(proches(r3(face, 1), {1, 0, 0}));
    const auto p = point("P", 0, 0, 0), q = point("Q", 1, 1, 1), s = point("S", 2, 2, 2);
    EXPECT_EQ(raison(objet(codeVueDeFace, "vf", {p, q, s}, {0, 0, 0, 3}, {"0"})), raisonPlanNonValide);

    struct Cas {
        double p, q;
        std::uint16_t raison;
    };
    const Cas cas[] = {{2, -2, 0}, {0.5, 0, 0}, {2.0001, 0, raisonHorsLimites}, {0, -2.5, raisonHorsLimites}};
    for (const Cas& c : cas)
        EXPECT_EQ(raison(objet(codeProjectionOblique, "po", {}, {c.p, c.q}, {"0", "0"})), c.raison) << c.p << " " << c.q;
}

}  // namespace

namespace {

TEST(CalculsValeurs, EveryCodeOfTheFamilyHasItsComputation) {
    enregistreCalculsMesures();
    enregistreCalculsValeurs();
    // Vectors, frames, transformations and planes; numbers, measures, displays and commands.
    const std::uint8_t calcules[] = {
        codeVecteurPredefini, codeVecteurCoordonnees, codeUniteLongueur, codeRepere,
        codeTranslationVecteur, codeTranslationDeuxPoints, codeSymetrieAxiale, codeSymetrieCentrale,
        codeHomothetie, codeHomothetieTroisPoints, codeComposeeTransformations, codeRotation,
        codeRotationTroisPoints, codeSymetriePlan, codePlanMediateur, codePlanParallele,
        codePlanPerpendiculaireDroite, codePlanParalleleDroites, codePlanNomme, codePlanPointDroite,
        codePlanDeuxDroites, codePlanMuniRepere, codePlanEquation, codeEntierDansIntervalle,
        codeReelDansIntervalle, codeCalculAlgebrique, codeRayon, codeAireTriangle,
        codeDistancePointDroite, codeAbscisseSurDroite, codeAngleGeometrique, codeAbscisseVecteur,
        codeOrdonneeVecteur, codeCoteVecteur, codeDistancePointPlan, codeAbscissePoint,
        codeOrdonneePoint, codeCotePoint, codeAffichageValeur, codeAffichageCoordonnees,
        codeAffichageLongueur, codeRepetitionCommandes, codeTableauValeurs, codeRotationAbsolue,
        codeRotationRelative, codeVueDeFace, codeProjectionOblique,
    };
    for (const std::uint8_t code : calcules) EXPECT_NE(calculConstruction(code), nullptr) << int{code};
    // Free numbers take their value when moved, texts and functions by values when edited, and
    // the other commands hold no value.
    const std::uint8_t sansCalcul[] = {
        codeVariableReelleLibre, codeVariableEntiereLibre, codeAffichageTexte, codeFonctionParValeurs,
        codeCreationIterative, codeDessinEnBloc, codeDessinParEtapes, codeTrace, codeAffectationsDirectes,
        codePositionsMemorisees, codeAffectationsAleatoires, codeTraceALaDemande, codeSelectionPilotage,
        codeSortieModeTrace, codeVueMemorisee,
    };
    for (const std::uint8_t code : sansCalcul) EXPECT_EQ(calculConstruction(code), nullptr) << int{code};
}

}  // namespace

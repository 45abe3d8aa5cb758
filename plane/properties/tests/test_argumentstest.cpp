// The argument text of a request resolved by relation kind: slots, literal values, counts and
// refusals.
#include <gtest/gtest.h>

#include <vector>

#include "figuretest.h"
#include "plane/properties/argumentstest.h"
#include "plane/properties/relations.h"

namespace vr::test {
namespace {

class ArgumentsTest : public FigureTest {
protected:
    ArgumentsTest() {
        lit({"A point libre", "B point libre", "C point libre", "D point libre", "P point libre", "d droite (AB)",
             "x = 2", "n = 600", "f fonction: x|->x^2", "g fonction: x|->x*x"});
    }
    // The analysis of the text for the kind: analysed flag and arguments.
    std::uint8_t analyse(std::uint8_t genre, std::string_view texte) {
        std::uint8_t ok = 1;
        a = {};
        analyseArgumentsDeTest(f, genre, texte, ok, a);
        return ok;
    }
    std::vector<int> emplacements(int n) const {
        std::vector<int> r;
        for (int i = 1; i <= n; ++i) r.push_back(a.objet(i));
        return r;
    }
    TargumentsTest a{};
};

TEST_F(ArgumentsTest, LinesSegmentsAndPointsTakeTheSlotsTheirCheckersRead) {
    const int A = objet("A"), B = objet("B"), C = objet("C"), D = objet("D"), P = objet("P"), d = objet("d");
    struct Cas {
        std::uint8_t genre;
        const char* texte;
        std::vector<int> slots;
    };
    const Cas cas[] = {
        {1, "P;(AB)", {P, A, B}},
        {1, "P;d", {P, d, 0}},
        {11, "P;C;[AB)", {P, C, A, B}},
        {25, "[AB];[CD]", {A, B, C, D}},
        {21, "(AB);d", {A, B, d, 0}},
        {7, "A;B;C", {A, B, C}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        ASSERT_EQ(analyse(c.genre, c.texte), 1);
        EXPECT_EQ(a.nombre, c.slots.size());
        EXPECT_EQ(emplacements(static_cast<int>(c.slots.size())), c.slots);
        EXPECT_EQ(a.objet(static_cast<int>(c.slots.size()) + 1), emplacementLitteral) << "the rest stays free";
    }
}

TEST_F(ArgumentsTest, ValuesAreLiteralsOrRealNumberObjects) {
    ASSERT_EQ(analyse(61, "x;2.5"), 1);
    EXPECT_EQ(a.nombre, 2);
    EXPECT_EQ(a.objet(1), objet("x"));
    EXPECT_EQ(a.objet(2), emplacementLitteral);
    EXPECT_EQ(a.valeur(2), 2.5);
    EXPECT_EQ(a.valeur(1), valeurNonDonnee);

    ASSERT_EQ(analyse(61, "1 000;3"), 1);
    EXPECT_EQ(a.valeur(1), 1000);
    EXPECT_EQ(a.valeur(2), 3);

    // Functions: the literal values belong to fields 3 to 5.
    ASSERT_EQ(analyse(65, "f;g;0;x;100"), 1);
    EXPECT_EQ(emplacements(5), (std::vector<int>{objet("f"), objet("g"), emplacementLitteral, objet("x"), emplacementLitteral}));
    EXPECT_EQ(a.valeur(1), 0);
    EXPECT_EQ(a.valeur(3), 100);
}

TEST_F(ArgumentsTest, WhatDoesNotFitTheKindIsRefused) {
    const struct {
        std::uint8_t genre;
        const char* texte;
    } refus[] = {
        {7, "A;B;C;D;P;A;B;C;D;P;A"},  // eleven fields, whatever the kind
        {61, "A;B;C;D;P;A;B;C;D;P;A"},
        {65, "f;g;0;5;600"},            // a literal sample count above 500
        {65, "f;g;0;5;0"},
        {65, "f;g;0;5"},                // exactly five fields
        {9, "A;B"},                     // exactly three
        {8, "A;B;C"},                   // an even count
        {10, "A;B;C"},                  // pairs and a transformation
        {25, "[AB];s"},                 // a segment is two points written together
        {25, "[AA];[CD]"},              // two points that are the same
        {1, "P;Q;(AB)"},                // no point Q
        {38, "vec(u);vec(v)"},          // no such vectors
        {61, "A;2"},                    // a point is no value
        {42, "A;B;C"},                  // kinds no request carries
        {19, "A;B"},
        {0, "A"},
    };
    for (const auto& r : refus) {
        SCOPED_TRACE(r.texte);
        EXPECT_EQ(analyse(r.genre, r.texte), 0) << int(r.genre);
    }
    EXPECT_TRUE(boites.demandes.empty()) << "the analysis shows nothing";
}

TEST_F(ArgumentsTest, ASampleCountGivenByAnObjectIsLeftToTheEvaluation) {
    ASSERT_EQ(analyse(65, "f;g;0;5;n"), 1);
    EXPECT_EQ(a.objet(5), objet("n"));
    TresultatTest r{};
    evalueRelation(f, 65, a, r);
    EXPECT_EQ(r.positionNonDefinie, positionEchantillonnageInutilisable);
    EXPECT_EQ(r.partiellementNonDefini, 1);
}

TEST_F(ArgumentsTest, AnUndefinedObjectIsResolvedNotRefused) {
    lit({"I point d'intersection des droites d et (AB)"});
    ASSERT_NE(f.objets[objet("I")].nonValide, 0);
    ASSERT_EQ(analyse(7, "I;A"), 1);
    EXPECT_EQ(a.objet(1), objet("I"));
}

}  // namespace
}  // namespace vr::test

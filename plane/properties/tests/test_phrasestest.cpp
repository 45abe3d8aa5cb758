// Test sentences through the library's entry: recognition, the existence, kind, antecedent,
// set and expression tests, their messages, and the test lines of a figure file.
#include <gtest/gtest.h>

#include "figuretest.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/properties/phrasestest.h"

namespace vr::test {
namespace {

class PhrasesTest : public FigureTest {
protected:
    // M and N are midpoints of the same segment with its ends named in opposite orders, so they
    // share their direct antecedents while being separate objects. x = 2 also serves as a value in
    // the tolerance formulas.
    PhrasesTest() {
        lit({"A point libre", "B point libre", "Objet libre B, param\xE8tres: 2, 0", "M milieu du segment [AB]",
             "N milieu du segment [BA]", "Segment [AB]", "x = 2"});
    }
};

using Boites = std::vector<std::string>;

TEST_F(PhrasesTest, ExistenceKindAndAntecedents) {
    // A name absent from the figure gives 51 wherever it stands in the sentence, even as the
    // antecedent. An object that exists but has another kind or construction gives 56, a missing
    // antecedent 55, and different direct antecedents 52. All these answers are silent.
    const struct {
        const char* phrase;
        int code;
    } cas[] = {
        {"Existence d'un objet M", 0},
        {"Existence d'un objet Q", 51},
        {"Teste existence d'un objet [AB]", 0},
        {"Existence de M de genre point", 0},
        {"Existence de M de genre droite", 56},
        {"Existence de x de genre nombre r\xE9""el", 0},
        {"Teste existence d'un objet M de genre point", 0},
        {"Existence de Q de genre point", 51},
        {"Existence d'un objet M, milieu", 0},
        {"Existence d'un objet M, centre de gravit\xE9", 56},
        {"Teste existence d'un objet M, milieu", 0},
        {"Existence d'un objet Q, milieu", 51},
        {"Existence d'un objet M ayant A parmi ses ant\xE9""c\xE9""dents", 0},
        {"Existence d'un objet M ayant A B parmi ses ant\xE9""c\xE9""dents", 0},  // a list
        {"Existence d'un objet M ayant x parmi ses ant\xE9""c\xE9""dents", 55},
        {"Existence d'un objet M ayant Q parmi ses ant\xE9""c\xE9""dents", 51},
        {"Teste M et N ont les m\xEA""mes ant\xE9""c\xE9""dents directs", 0},
        {"Teste M et x ont les m\xEA""mes ant\xE9""c\xE9""dents directs", 52},
        {"Teste M et Q ont les m\xEA""mes ant\xE9""c\xE9""dents directs", 51},
    };
    for (const auto& c : cas) {
        const Reponse r = reponse(c.phrase);
        EXPECT_EQ(r.code, c.code) << c.phrase;
        EXPECT_TRUE(r.boites.empty()) << c.phrase << ": " << r.boites.front();
    }
}

TEST_F(PhrasesTest, TheTestFormsReadInTheCurrentLanguage) {
    // The saved language and the provisional one are both set to 2, and the sentences starting
    // with "Test:" are then read in English.
    tablePartagee()->langueSauvee = 2;
    installeLangueProvisoire(2);
    EXPECT_EQ(reponse("Test: existence of an object M").code, 0);
    EXPECT_EQ(reponse("Test: existence of an object Q").code, 51);
    EXPECT_EQ(reponse("Test: existence of an object M genus point").code, 0);
    EXPECT_EQ(reponse("Test: existence of an object M, midpoint").code, 0);
    // The form is still the French one, but the construction word "midpoint" is looked up in the
    // installed language.
    EXPECT_EQ(reponse("Existence d'un objet M, midpoint").code, 0) << "the forms without Test read the French text";
    // The provisional language is not part of the figure. Left in place, it would change how later
    // sentences are read.
    desinstalleLangueProvisoire();
}

TEST_F(PhrasesTest, AWordThatIsNoGenreOrKindIsNamedInTheBox) {
    // A word that names no kind is an error in the sentence: 50 with a box. A real kind that M
    // does not have gives 56 and no box.
    EXPECT_EQ(reponse("Existence de M de genre avec").code, 50);
    EXPECT_EQ(reponse("Existence de M de genre avec").boites, (Boites{"ERREUR: Mot non reconnu: avec"}));
    EXPECT_EQ(reponse("Existence de Q de genre carr\xE9").boites, (Boites{"ERREUR: Mot non reconnu: carr\xE9"}))
        << "the word is checked before the name";
    // "milieu" alone is accepted for M, but the words after the comma are matched as a whole, so
    // the box shows all of them and not just the unknown end.
    const Reponse r = reponse("Existence d'un objet M, milieu du cercle");
    EXPECT_EQ(r.code, 50);
    EXPECT_EQ(r.boites, (Boites{"ERREUR: Mot non reconnu: milieu du cercle"}));
}

TEST_F(PhrasesTest, SetsOfRealsAndExpressions) {
    // The union of two intervals that touch at 2 answers 79, whereas the same set written [1,3]
    // answers 0. The sets [1,2] and ]1,2] differ by the single point 1, and that is enough for 74.
    const struct {
        const char* phrase;
        int code;
    } cas[] = {
        {"Teste [1,2]U[2,3] est une partie de R", 79},
        {"Teste abc est une partie de R", 71},
        {"Teste [1,3] est une partie de R", 0},
        {"Teste \xE9galit\xE9 des ensembles [1,2] et ]1,2]", 74},
        {"Teste \xE9galit\xE9 des ensembles [1,2] et [1,2]", 0},
        {"Teste 3*x+1 est une expression alg\xE9""brique", 0},
        {"Teste 3*x+ est une expression alg\xE9""brique", 56},
        {"Teste 3*x+1 est une expression vectorielle", 56},
    };
    for (const auto& c : cas) {
        const Reponse r = reponse(c.phrase);
        EXPECT_EQ(r.code, c.code) << c.phrase;
        EXPECT_TRUE(r.boites.empty()) << c.phrase;
    }
    const Reponse r = reponse("Teste \xE9galit\xE9 des ensembles [1,2] et ]1,2] (tol\xE9rance: 0)");
    EXPECT_EQ(r.code, 50);
    EXPECT_EQ(r.boites, (Boites{"ERREUR: Mot non reconnu: 0"}));
    // With x = 2 the formula gives 100, the highest percentage accepted; 101 is refused.
    EXPECT_EQ(reponse("Teste \xE9galit\xE9 des ensembles [1,2] et [1,2] (tol\xE9rance: x*50)").code, 0);
    EXPECT_EQ(reponse("Teste \xE9galit\xE9 des ensembles [1,2] et [1,2] (tol\xE9rance: 101)").code, 50);
}

TEST_F(PhrasesTest, ATolerancePercentageIsAnyFormulaFromOneToAHundred) {
    // The formula is evaluated, then rounded to a whole number, halves going to the even
    // neighbour: 2.5 gives 2 and 3.5 gives 4. With x = 2, x*25 gives 50. An unknown name or an
    // empty text is not read.
    const struct {
        const char* texte;
        bool lu;
        int tolerance;
    } cas[] = {{"0", false, 0},   {"101", false, 0}, {"1", true, 1},     {"100", true, 100}, {"2.5", true, 2},
               {"3.5", true, 4},  {"x*25", true, 50}, {"Q", false, 0},   {"", false, 0}};
    for (const auto& c : cas) {
        std::uint8_t t = 0;
        EXPECT_EQ(lisToleranceTest(f, c.texte, t), c.lu) << c.texte;
        // The tolerance is compared only when the text was read; for a refusal the test promises
        // nothing about t.
        if (c.lu) {
            EXPECT_EQ(t, c.tolerance) << c.texte;
        }
    }
}

TEST_F(PhrasesTest, WhatIsNoTestSentenceIsShownAndRefused) {
    // The first sentence is a valid construction. The test entry must refuse it like the
    // meaningless ones, with its whole text in the box, instead of carrying it out.
    const char* const refusees[] = {
        "A point libre",  // a construction sentence
        "Ceci ne veut rien dire",
        "Teste que A est beau",
    };
    for (const char* phrase : refusees) {
        const Reponse r = reponse(phrase);
        EXPECT_EQ(r.code, 50) << phrase;
        EXPECT_EQ(r.boites, (Boites{std::string("Phrase de test non reconnue: ") + phrase}));
    }
    // x is the last object built by the fixture, so its number equals the object count as long as
    // nothing has been added.
    EXPECT_EQ(f.nbObjets, objet("x")) << "nothing was built";
}

TEST_F(PhrasesTest, NoOpenFigureAnswers51Silently) {
    for (std::int16_t n : {0, 2, 64, 65, -1}) EXPECT_EQ(VRTestParTexte(n, "Existence d'un objet M"), 51) << n;
    // A null sentence is refused with 50, as an unrecognised one is, but without a box, which the
    // next check confirms for all these calls.
    EXPECT_EQ(VRTestParTexte(1, nullptr), 50);
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(PhrasesTest, AFigureFileReadsItsTestLinesWholeRunningEachOnce) {
    boites.demandes.clear();
    // The three lines are a failing test, a construction and a passing test. The failure must not
    // stop the reading, or C would not exist.
    lit({"Existence de M de genre avec", "C point libre", "Existence de C de genre point"});
    EXPECT_NE(objet("C"), 0) << "the reading went on past the test lines";
    // Only the failing line shows a box. Two would mean that it was run twice, for instance once
    // to recognise it and again to carry it out.
    EXPECT_EQ(boites.demandes.size(), 1u) << "the failing test ran once";
}

}  // namespace
}  // namespace vr::test

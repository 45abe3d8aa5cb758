// The plane's sentences and formulas through the shared matcher and formula language: what the
// plane still gives, and the two refusals the shared code brings.
#include <gtest/gtest.h>

#include <string>

#include "plane/foundation/modeles.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/formules.h"
#include "plane/model/machine.h"
#include "plane/model/tests/outils.h"
#include "testing/modelesplan.h"

using namespace vr;

namespace {

// Fixture for the sentence and formula tests: it adds the formula language and the sharing between
// figures to the phrase models of its base class.
class LangagePlan : public vktest::ModelesPlan {
protected:
    // The base set-up runs first, so the phrase models are there before the two initialisations.
    void SetUp() override {
        ModelesPlan::SetUp();
        initialiseFormules();
        initialisePartageFigures();
    }
};

}  // namespace

TEST_F(LangagePlan, SentencesReadAsBefore) {
    const TphraseAnalysee a = reconnais("I milieu du segment [AB]");
    EXPECT_EQ(a.erreur, 0);
    EXPECT_EQ(a.numeroPhrase, 2022);
    EXPECT_EQ(a.parametre(1), "[AB]");
    EXPECT_EQ(a.parametre(2), "I");
}

TEST_F(LangagePlan, CodedLinesOutsideTheCodedFormAreRefused) {
    // A coded line puts the mark ;\; before each field, the phrase number first. Twelve parameters
    // are accepted, a thirteenth is not.
    std::string douze = ";\\;2022", treize;
    for (int k = 1; k <= 12; ++k) douze += ";\\;p" + std::to_string(k);
    treize = douze + ";\\;p13";
    EXPECT_EQ(reconnais(douze).erreur, 0);
    // One parameter too many, a number that is not one, and a number that is not whole: each
    // leaves the phrase number at 0.
    for (const std::string& ligne : {treize, std::string(";\\;abc"), std::string(";\\;2022.5;\\;A")}) {
        const TphraseAnalysee a = reconnais(ligne);
        EXPECT_EQ(a.erreur, erreurPhraseIncorrecte) << ligne;
        EXPECT_EQ(a.numeroPhrase, 0) << ligne;
    }
}

TEST_F(LangagePlan, FormulasCompileAsBefore) {
    test::Figure figure;
    std::uint16_t erreur = 0;
    auto a = analyseAvecVariables(*figure, "x;sin(x)+sin(x)", 4, erreur, typeReel);
    ASSERT_TRUE(a);
    int sinus = 0;
    // Walks the compiled code, with p counted from 1, from the first instruction after the
    // operands and variables. An instruction's length is 2 plus the class of its operator. The
    // sine written twice must be compiled once.
    for (int p = a->nbOperandes + a->nbVariables + 4; p <= a->longueurImage; p += 2 + base::classeOperateur(a->imageCode[p - 1]))
        sinus += a->imageCode[p - 1] == base::fnSinus;
    EXPECT_EQ(sinus, 1);
    a = analyseAvecVariables(*figure, "abc;a^b^c", 4, erreur, typeReel);
    EXPECT_FALSE(a);
    // a^b^c could be read two ways, so it is refused instead of being given an order.
    EXPECT_EQ(erreur, erreurAmbiguPuissances);
}

TEST_F(LangagePlan, RecurrentSequencesStopAtTheReachOfTheZeroSearch) {
    test::Figure figure;
    // u(n) = u(n-1) + 1 from u(0) = 0.
    const auto u = test::creeObjet(*figure, 102, "u", {}, {0, 0, 0, 0, 0, 0}, {"0", "\xFB+1", "0"});
    // The sequence has to be computed before its values are asked for.
    calculeSuiteRecurrente(*figure, u);
    // Both start at wrong values, so a call that wrote nothing would fail the checks.
    bool erreur = true;
    double v = -1;
    valeurFonctionObjet(*figure, u, erreur, v, 1048320, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(v, 1048320);
    // One past the last index accepted, 1048320.
    valeurFonctionObjet(*figure, u, erreur, v, 1048321, 0, 0);
    EXPECT_TRUE(erreur);
    valeurFonctionObjet(*figure, u, erreur, v, 2000000000, 0, 0);
    EXPECT_TRUE(erreur);
    // The refusals leave the sequence usable: u(3) = 0 + 1 + 1 + 1 = 3.
    valeurFonctionObjet(*figure, u, erreur, v, 3, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(v, 3);
}

// The equation of a plane read into a creation request, and the "val(" items of display texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "figureformules.h"
#include "space/model/relations.h"

using namespace kr;

namespace {

// The figure is made anew for each test, and f names the record inside it, so figure must stay
// declared before f. The tests call the analysis directly through demande: no object is created,
// only the filled request is examined.
class Relations : public ::testing::Test {
protected:
    essai::FigureFormules figure;
    TfigureKorimble& f = *figure.f;

    // Builds a blank request, gives it the code both in full and cut to the descriptor's 8 bits,
    // then runs analyseRelation on it. The answer is read from the request itself: erreur, the
    // analysed expressions and the reals.
    std::unique_ptr<TdemandeCreation> demande(std::string_view arguments, std::uint16_t code = codePlanEquation) {
        auto d = std::make_unique<TdemandeCreation>();
        d->code = code;
        d->origine = 1;
        d->descripteurDemande.codeConstruction = static_cast<std::uint8_t>(code);
        d->texteArguments.affecte(arguments);
        analyseRelation(f, *d);
        return d;
    }
};

TEST_F(Relations, AnEquationGivesItsFormAtFourPoints) {
    const auto d = demande(" X+2Y-Z = 3 ;Rxyz");
    ASSERT_EQ(d->erreur, 0);
    // The form is the left side less the right, X+2Y-Z-3, taken at (1,0,0), (0,1,0), (0,0,1) and
    // the origin: 1-3=-2, 2-3=-1, -1-3=-4 and -3.
    const double attendus[4] = {-2, -1, -4, -3};
    for (int k = 0; k < 4; ++k) {
        // Expression 0 keeps the relation itself, so the four forms start at 1, while their values
        // start at real 4.
        const TanalyseExpression& a = d->expressionsDemande[k + 1];
        EXPECT_EQ(a.estConstante, 1) << k;
        EXPECT_EQ(a.constantes[0], attendus[k]) << k;
        EXPECT_EQ(d->reels[4 + k], attendus[k]) << k;
    }
    EXPECT_EQ(d->expressionsDemande[0].typeResultat, typeRelation);
    // The stored text has lost its spaces and the ";Rxyz" part, and the coordinates X, Y, Z are
    // written A, B, C.
    EXPECT_EQ(d->expressionsDemande[0].texteCode.vue(), "A+2B-C=3");
    // A right side of 0 is not subtracted.
    const auto nul = demande("3X-Z/2=0");
    ASSERT_EQ(nul->erreur, 0);
    // 3X-Z/2 at the same four points: 3, 0, -1/2 and 0.
    EXPECT_EQ(nul->reels[4], 3);
    EXPECT_EQ(nul->reels[5], 0);
    EXPECT_EQ(nul->reels[6], -0.5);
    EXPECT_EQ(nul->reels[7], 0);
}

TEST_F(Relations, AFormThatDependsOnAnObjectIsKeptAsAFormula) {
    const int a = figure.reel("a", 2);
    const auto d = demande("aX+Y=a");
    ASSERT_EQ(d->erreur, 0);
    for (int k = 1; k <= 4; ++k) {
        const TanalyseExpression& e = d->expressionsDemande[k];
        EXPECT_EQ(e.estConstante, 0) << k;
        // The name a stands on both sides of the equation, yet the object is listed once as an
        // operand.
        ASSERT_EQ(e.nbOperandes, 1) << k;
        EXPECT_EQ(e.operandes[0], a);
        // A form that is not constant leaves its real at 0, even where a=2 would give another
        // value now: at (0,1,0) the form is 1-2=-1.
        EXPECT_EQ(d->reels[3 + k], 0);
    }
}

TEST_F(Relations, RelationsThatAreRefused) {
    struct Cas {
        const char* relation;
        std::uint16_t erreur;
    };
    // An inequality and a bare expression without any relation sign get the same error. A small x
    // or z is told apart from an unknown name such as w.
    const Cas cas[] = {
        {"X^2+Y=0", erreurNonLineaire}, {"X*Y=1", erreurNonLineaire}, {"sqrt(X)=1", erreurNonLineaire},
        {"1/X=1", erreurNonLineaire},   {"X<1", erreurPasEquation},   {"X+Y", erreurPasEquation},
        {"X+w=1", erreurNomInconnu},    {"x+Y=1", erreurMajusculeX},  {"X+Y+z=1", erreurMajusculeZ},
    };
    for (const Cas& c : cas) EXPECT_EQ(demande(c.relation)->erreur, c.erreur) << c.relation;

    // In a dialog, the argument in error is the count read so far; a success counts one more.
    TmodeleDialogue modele{};
    // The final count of 3 also shows that the refused relation left the counter at 2; had it
    // counted, the success would have ended at 4.
    modele.compteurArguments = 2;
    f.modeleDialogue = &modele;
    demande("X<1");
    EXPECT_EQ(modele.argumentEnErreur, 2);
    demande("X=1");
    EXPECT_EQ(modele.compteurArguments, 3);
    // modele is local to the test and the figure outlives it, so the pointer must be cleared
    // before the test returns.
    f.modeleDialogue = nullptr;
}

class ValeursAffichees : public ::testing::Test {
protected:
    essai::FigureFormules figure;
    TfigureKorimble& f = *figure.f;
    int a = figure.reel("a", 1.5);
    int b = figure.reel("b", 2);

    // Works on its own copy of the text with the capacity of 255 and clears erreur first, so a
    // result never carries over from an earlier call.
    std::string remplace(std::string t, bool& erreur) {
        erreur = false;
        remplaceVal(f, t, 255, erreur);
        return t;
    }
};

TEST_F(ValeursAffichees, ValuesReplaceTheirItems) {
    struct Cas {
        const char* texte;
        const char* resultat;
        bool erreur;
    };
    // With a=1.5 and b=2, a*b shows as 3 and not 3.00: the decimals are a maximum. An item that is
    // refused or incomplete stops the work, so the val(b) after it stays as typed; erreur tells
    // the refused ones from the incomplete ones.
    const Cas cas[] = {
        {"Aire: val(a*b,2) cm\xB2", "Aire: 3 cm\xB2", false},
        {"val(a,1) et val(b)", "1.5 et 2", false},
        {"val(1/3,4)", "0.3333", false},
        {"val(a*1000000*1000000)", "1.50E+12", false},  // no bound on the value
        {"val(min(a,b),1)", "1.5", false},
        {"val(a,11) val(b)", "val(a,11) val(b)", true},
        {"val(a,-1)", "val(a,-1)", true},
        {"val(zz) val(b)", "val(zz) val(b)", true},
        {"val() val(b)", "val() val(b)", false},
        {"val(,2)", "val(,2)", false},
        {"val(a,)", "val(a,)", false},
        {"val(a", "val(a", false},
    };
    for (const Cas& c : cas) {
        bool erreur = false;
        EXPECT_EQ(remplace(c.texte, erreur), c.resultat) << c.texte;
        EXPECT_EQ(erreur, c.erreur) << c.texte;
    }
}

TEST_F(ValeursAffichees, AValueThatCannotBeComputedIsAStar) {
    // Marking b invalid makes a*b impossible to compute, while formulas of a alone still work. The
    // item is replaced by a space and a star, hence the two spaces after "Aire:".
    f.descripteurs[static_cast<std::size_t>(b)].objetInvalide = 1;
    bool erreur = false;
    EXPECT_EQ(remplace("Aire: val(a*b,2) cm\xB2", erreur), "Aire:  * cm\xB2");
    EXPECT_TRUE(erreur);
    // The work goes on after the star.
    EXPECT_EQ(remplace("val(1/(a-a)) val(a,1)", erreur), " * 1.5");
    EXPECT_TRUE(erreur);
}

TEST_F(ValeursAffichees, ANormalisedTextStillShowsItsValues) {
    std::string t = "Aire: val(a*b,2) cm\xB2";
    normaliseValAffichage(f, t, 255);
    // The formula and the decimals are each put between backslashes, and the operands' names
    // follow the formula after byte FF. The next normalisation writes a semicolon there, and
    // remplaceVal reads both forms.
    EXPECT_EQ(t, "Aire: val(\\a*b\xFFs:a,b\\,\\2\\) cm\xB2");
    bool erreur = false;
    EXPECT_EQ(remplace(t, erreur), "Aire: 3 cm\xB2");
    EXPECT_FALSE(erreur);
    normaliseTexteAffichage(f, t, 255);
    EXPECT_EQ(t, "Aire: val(\\a*b;s:a,b\\,\\2\\) cm\xB2");
    EXPECT_EQ(remplace(t, erreur), "Aire: 3 cm\xB2");
    EXPECT_FALSE(erreur);

    // Without decimals, what was typed stays; what cannot be analysed stays too.
    t = "val(a*b) val(zz,1)";
    normaliseTexteAffichage(f, t, 255);
    // The decimals are put in their stored form even though the formula zz beside them cannot be
    // analysed.
    EXPECT_EQ(t, "val(a*b) val(zz,\\1\\)");
}

TEST_F(ValeursAffichees, AnItemCutByTheCapacityIsLeftAsItStands) {
    // The decimals' stored form is longer than typed: the text is cut to 255 before the item's
    // formula, which is then no longer there to normalise.
    for (const std::size_t avant : {250, 251}) {
        // The item takes 9 characters with its leading space. After 250 letters the cut at 255
        // falls just behind "val(", after 251 just before the parenthesis.
        std::string t = std::string(avant, 'x') + " val(a,2)";
        normaliseTexteAffichage(f, t, 255);
        EXPECT_EQ(t, (std::string(avant, 'x') + " val(a,").substr(0, 255)) << avant;
    }
}

TEST_F(ValeursAffichees, InsideMathematicalTextAnItemIsMarkedOnce) {
    // The backslashes enclose mathematical text, where the item is set between bytes AB and BB.
    // The second call must find these marks and add no others.
    std::string t = "\\val(a)\\";
    normaliseValAffichage(f, t, 255);
    EXPECT_EQ(t, "\\\xABval(a)\xBB\\");
    normaliseValAffichage(f, t, 255);
    EXPECT_EQ(t, "\\\xABval(a)\xBB\\");
}

}  // namespace

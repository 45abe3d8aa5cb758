// Relations in X and Y read into creation requests, and the "val(" items of display texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "outils.h"
#include "plane/model/relations.h"
#include "plane/model/styles.h"

using namespace vr;
using vr::test::creeObjet;

namespace {

// GoogleTest builds it anew for each test, so objects made in one test are unknown to the others.
class Relations : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;

    // Hands the request back even when it is refused, so a caller looks at erreur before it reads
    // reels or expressionsDemande.
    std::unique_ptr<TdemandeCreation> demande(std::uint16_t code, std::string_view arguments) {
        auto d = std::make_unique<TdemandeCreation>();
        d->code = code;
        d->origine = origineTexte;
        d->descripteurDemande.codeConstruction = code;
        d->texteArguments.affecte(arguments);
        analyseRelation(f, *d);
        return d;
    }
};

TEST_F(Relations, AnEquationGivesItsFormAtThreePoints) {
    const auto d = demande(codeDroiteEquation, " 2X+3Y = 6 ;Roxy");
    ASSERT_EQ(d->erreur, 0);
    // The form is left side minus right side, 2X+3Y-6, at (1, 0), (0, 1) and (0, 0): 2-6 = -4, 3-6
    // = -3 and -6.
    const double attendus[3] = {-4, -3, -6};
    for (int k = 0; k < 3; ++k) {
        // Entry 0 holds the relation itself, hence the shift by one.
        const TanalyseExpression& a = d->expressionsDemande[k + 1];
        EXPECT_EQ(a.estConstante, 1) << k;
        EXPECT_EQ(a.constantes[0], attendus[k]) << k;
        EXPECT_EQ(d->reels[4 + k], attendus[k]) << k;
        EXPECT_EQ(a.texteCode.vue(), " ");
    }
    // The relation keeps its display text, without the dummy letters in front.
    EXPECT_EQ(d->expressionsDemande[0].typeResultat, typeRelation);
    EXPECT_EQ(d->expressionsDemande[0].texteCode.vue(), "2A+3B=6");
    // A right side of 0 is not subtracted.
    const auto nul = demande(codeDroiteEquation, "3X-Y/2=0");
    ASSERT_EQ(nul->erreur, 0);
    EXPECT_EQ(nul->reels[4], 3);
    EXPECT_EQ(nul->reels[5], -0.5);
    EXPECT_EQ(nul->reels[6], 0);
}

TEST_F(Relations, AFormThatDependsOnAnObjectIsKeptAsAFormula) {
    const auto a = creeObjet(f, codeVariableReelleLibre, "a", {}, {2, 0}, {"0"});
    const auto d = demande(codeDroiteEquation, "aX+Y=a");
    ASSERT_EQ(d->erreur, 0);
    // The forms are a-a, 1-a and -a. The first keeps its operand although its terms cancel, and a
    // counts once although it is written twice.
    for (int k = 1; k <= 3; ++k) {
        const TanalyseExpression& e = d->expressionsDemande[k];
        EXPECT_EQ(e.estConstante, 0) << k;
        ASSERT_EQ(e.nbOperandes, 1) << k;
        EXPECT_EQ(e.operandes[0], a);
    }
    EXPECT_EQ(d->reels[4], 0);
}

TEST_F(Relations, RelationsThatAreRefused) {
    struct Cas {
        std::uint16_t code;
        const char* relation;
        std::uint16_t erreur;
    };
    // The request code decides the error for a product: not linear for a line, incorrect
    // inequation for a half-plane. A missing comparison, or one of the wrong sort, gets the error
    // of the kind asked for, and <> does not count as an inequation.
    const Cas cas[] = {
        {codeDroiteEquation, "X*Y=1", erreurNonLineaire},
        {codeDemiPlanInequation, "X*Y<1", erreurInequationIncorrecte},
        {codeDroiteEquation, "sqrt(X)=1", erreurNonLineaire},
        {codeDroiteEquation, "X+Y", erreurPasEquationDroite},
        {codeDemiPlanInequation, "X+Y", erreurPasInequation},
        {codeDroiteEquation, "X<1", erreurPasEquationDroite},
        {codeDemiPlanInequation, "X=1", erreurPasInequation},
        {codeDemiPlanInequation, "X<>1", erreurPasInequation},
        {codeDroiteEquation, "X+Z=1", erreurNomInconnu},
    };
    for (const Cas& c : cas) {
        const auto d = demande(c.code, c.relation);
        EXPECT_EQ(d->erreur, c.erreur) << c.relation;
        // The messages that name the relation get it whole.
        if (c.erreur == erreurPasEquationDroite || c.erreur == erreurPasInequation) {
            // nomErreur1 does not belong to the request, so it is compared before the next
            // relation is analysed.
            EXPECT_EQ(nomErreur1.vue(), c.relation);
        }
    }
}

TEST_F(Relations, AnInequationSetsItsClosedAndSideFlags) {
    struct Cas {
        const char* relation;
        bool fermee, cote;
    };
    const Cas cas[] = {{"Y>=2X", true, true}, {"Y<2X", false, false}, {"Y>2X", false, true}, {"Y<=2X", true, false}};
    for (const Cas& c : cas) {
        auto d = std::make_unique<TdemandeCreation>();
        d->code = codeDemiPlanInequation;
        d->origine = origineTexte;
        // The flags from before are not kept.
        fixeMarqueObjet(d->descripteurDemande, marqueBloque, !c.fermee);
        // demande cannot serve here, as the flags must be set before the analysis. Each starts
        // opposite to the result: Y<2X starts with both set and must end with both cleared.
        fixeMarqueObjet(d->descripteurDemande, marqueSecondeSolution, !c.cote);
        d->texteArguments.affecte(c.relation);
        analyseRelation(f, *d);
        ASSERT_EQ(d->erreur, 0) << c.relation;
        EXPECT_EQ(demiPlanFerme(d->descripteurDemande), c.fermee) << c.relation;
        EXPECT_EQ(secondeSolution(d->descripteurDemande), c.cote) << c.relation;
        // Y - 2X at (1, 0), (0, 1), (0, 0), whatever the comparison.
        EXPECT_EQ(d->reels[4], -2);
        EXPECT_EQ(d->reels[5], 1);
        EXPECT_EQ(d->reels[6], 0);
    }
}

TEST_F(Relations, TheDialogCountsTheFieldRead) {
    // The figure owns the model; modele merely watches it and is dead once modeleDialogue is reset
    // below.
    TmodeleDialogue* modele = (f.modeleDialogue = std::make_unique<TmodeleDialogue>()).get();
    modele->compteurChamps = 3;
    demande(codeDroiteEquation, "X=1");
    EXPECT_EQ(modele->compteurChamps, 4);
    EXPECT_EQ(modele->champEnErreur, 0);
    demande(codeDroiteEquation, "X*X=1");
    // The refused relation leaves the count at 4 and records that number as the field in error.
    EXPECT_EQ(modele->compteurChamps, 4);
    EXPECT_EQ(modele->champEnErreur, 4);
    f.modeleDialogue = nullptr;
}

class Valeurs : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    // A at (0, 0) and B at (1, 1) give AB = 1.4142. Members are initialised in order of
    // declaration, so f must stay above these two.
    std::uint8_t a = creeObjet(f, codePointLibrePlan, "A", {}, {0, 0, 0}, {"0"});
    std::uint8_t b = creeObjet(f, codePointLibrePlan, "B", {}, {1, 1, 0}, {"0"});

    // erreur is cleared first, so a true can only come from remplaceVal.
    std::string remplace(std::string texte, bool& erreur, std::size_t capacite = 255) {
        erreur = false;
        remplaceVal(f, texte, capacite, erreur);
        return texte;
    }
};

TEST_F(Valeurs, ItemsAreReplacedByTheirValues) {
    struct Cas {
        const char* texte;
        const char* attendu;
        bool erreur;
    };
    // Without a second argument no decimals are shown. The number of decimals may be a formula,
    // and the comma inside max does not split the item. Trailing zeros go, so 2 with two decimals
    // is 2, and a tiny negative value shows as 0 without its sign. Ten decimals are accepted,
    // while 11 and -1 are errors.
    const Cas cas[] = {
        {"AB = val(AB,2) cm", "AB = 1.41 cm", false},
        {"val(AB)", "1", false},
        {"val(AB,10)", "1.4142135624", false},
        {"val(max(AB,2),1+1)", "2", false},
        {"val(0.00000000001,3)", "0", false},
        {"val(-0.00000000001,3)", "0", false},
        {"val(AB) et val(2AB,3)", "1 et 2.828", false},
        // Items that are not whole stay as written, without error.
        {"val(AB", "val(AB", false},
        {"val()", "val()", false},
        {"val(,2)", "val(,2)", false},
        {"val(AB,)", "val(AB,)", false},
        {"val(AB) val(", "1 val(", false},
        // Failures stop at the item; those before stay replaced.
        {"val(AB,11)", "val(AB,11)", true},
        {"val(AB,-1)", "val(AB,-1)", true},
        {"val(AB) val(1/0)", "1 val(1/0)", true},
        {"val(10^11)", "val(10^11)", true},
        {"val(C)", "val(C)", true},
    };
    for (const Cas& c : cas) {
        bool erreur = false;
        EXPECT_EQ(remplace(c.texte, erreur), c.attendu) << c.texte;
        EXPECT_EQ(erreur, c.erreur) << c.texte;
    }
    // A value that depends on an invalid object cannot be shown.
    f.objets[b].nonValide = 1;
    bool erreur = false;
    EXPECT_EQ(remplace("val(AB)", erreur), "val(AB)");
    EXPECT_TRUE(erreur);
    // Within the capacity.
    f.objets[b].nonValide = 0;
    // The whole text would be abc 1.4142, ten characters; the first seven are kept.
    EXPECT_EQ(remplace("abc val(AB,4)", erreur, 7), "abc 1.4");
}

TEST_F(Valeurs, FormulasArePutInStoredForm) {
    creeObjet(f, codeVariableReelleLibre, "k", {}, {3, 0}, {"0"});
    std::string t = "d = val(AB,k) et val(2k)";
    normaliseValAffichage(f, t, 255);
    // normaliseValAffichage puts this byte between a formula and its s:k part, where
    // normaliseTexteAffichage puts a semicolon.
    const std::string s = "\xFF";
    EXPECT_EQ(t, "d = val(\\dist(A,B)\\,\\k" + s + "s:k\\) et val(\\2k" + s + "s:k\\)");
    std::string texte = "d = val(AB,k) et val(2k)";
    normaliseTexteAffichage(f, texte, 255);
    EXPECT_EQ(texte, "d = val(\\dist(A,B)\\,\\k;s:k\\) et val(\\2k;s:k\\)");
    // The stored form shows the same values.
    bool erreur = false;
    // k is 3, so dist(A,B) shows three decimals, 1.414, and 2k gives 6.
    remplaceVal(f, texte, 255, erreur);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(texte, "d = 1.414 et 6");
    // What cannot be normalised stays as typed, and so does an item that is not whole.
    for (const char* tel : {"val(zz)", "val(AB,)", "val(AB"}) {
        std::string x = tel;
        normaliseValAffichage(f, x, 255);
        // The call has no error argument, so unchanged text is what tells of a failure.
        EXPECT_EQ(x, tel);
    }
}

TEST_F(Valeurs, AnItemInsideAFormulaIsMarkedAsAName) {
    // The first val stands between backslashes, inside a formula, and is enclosed in the two mark
    // bytes; the second stands outside and takes the stored form.
    std::string t = "\\x+val(AB)\\ et val(AB)";
    normaliseValAffichage(f, t, 255);
    EXPECT_EQ(t, "\\x+\xABval(AB)\xBB\\ et val(\\dist(A,B)\\)");
    // Once only.
    std::string u = "\\val(AB)\\";
    normaliseValAffichage(f, u, 255);
    // A text may be normalised again, and unless marks already present are noticed the item would
    // gain another pair each time.
    normaliseValAffichage(f, u, 255);
    EXPECT_EQ(u, "\\\xABval(AB)\xBB\\");
}

}  // namespace

// The space dialect of the formula language: analysis, folding and merging, errors, and the
// register machine on three-component vectors.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/etat.h"
#include "figureformules.h"
#include "space/foundation/objets.h"
#include "space/model/formules.h"
#include "space/model/machine.h"
#include "testing/substituts.h"

using namespace kr;

namespace {

// The instruction codes of an analysis's code image, in order.
std::vector<int> codes(const TanalyseExpression& a) {
    std::vector<int> c;
    const auto& classes = base::tablesMachine<dialecteEspace>.classes;
    std::size_t p = 3u + a.nbOperandes + a.nbVariables;
    while (p < a.longueurImage) {
        const std::uint8_t code = a.imageCode[p];
        c.push_back(code);
        p += code > base::codeAppel ? 3u + a.imageCode[p + 2] : 2u + classes[code];
    }
    return c;
}

class Formules : public ::testing::Test {
protected:
    essai::FigureFormules figure;
    TfigureKorimble& f = *figure.f;

    std::unique_ptr<TanalyseExpression> analyse(std::string_view texte, std::uint16_t& erreur,
                                                std::uint8_t type = typeReel) {
        erreur = 0;
        return analyseAvecVariables(f, texte, 4, erreur, type);
    }
    double valeur(std::string_view texte, std::uint16_t erreurAttendue = 0) {
        std::uint16_t erreur = 0;
        double v = 0;
        valeurExpression(f, texte, 1, erreur, v);
        EXPECT_EQ(erreur, erreurAttendue) << texte;
        return v;
    }
};

TEST_F(Formules, ATypedFormulaGetsItsStoredFormAndValue) {
    figure.reel("a", 1);
    std::string t = "2a+cos(pi/3)";
    std::uint16_t erreur = 0;
    normaliseExpression(f, t, 255, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(t, "\\2a+cos(pi/3);s:a\\");
    EXPECT_DOUBLE_EQ(valeur("2a+cos(pi/3)"), 2.5);
    // pi/3 folds into one constant: the image multiplies, takes a cosine of nothing.
    const auto a = analyse("2a+cos(pi/3)", erreur);
    ASSERT_TRUE(a) << erreur;
    EXPECT_EQ(codes(*a), (std::vector<int>{base::opMultiplication, base::opAddition}));
    // The dummies of an equation are X, Y and Z while the plane by equation is asked.
    f.commandeDialogue = codePlanEquation;
    t = "X+2Y-Z=a";
    normaliseExpression(f, t, 255, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(t, "\\X+2Y-Z=a;s:X,Y,Z,a\\");
}

TEST_F(Formules, FoldingMergingAndChainedComparisons) {
    figure.reel("a", 1);
    figure.reel("b", 2);
    figure.reel("c", 3);
    std::uint16_t erreur = 0;
    const auto constante = analyse("3*4+1", erreur);
    ASSERT_TRUE(constante);
    EXPECT_EQ(constante->estConstante, 1);
    EXPECT_EQ(constante->constantes[0], 13);
    EXPECT_EQ(constante->longueurImage, 0);

    const auto sinus = analyse("sin(a)+sin(a)", erreur);
    ASSERT_TRUE(sinus);
    EXPECT_EQ(codes(*sinus), (std::vector<int>{base::fnSinus, base::opAddition}));

    const auto chaine = analyse("\xB5(a<b<c)", erreur);
    ASSERT_TRUE(chaine);
    EXPECT_EQ(codes(*chaine), (std::vector<int>{base::opInferieur, base::opInferieur, base::opEt}));
    EXPECT_EQ(valeur("\xB5(a<b<c)"), 1);
    EXPECT_EQ(valeur("\xB5(a<c<b)"), 0);
    EXPECT_EQ(valeur("\xB5(c>b>=a)"), 1);
}

TEST_F(Formules, ErrorsOfAnalysis) {
    figure.reel("a", 1);
    figure.reel("b", 2);
    figure.reel("c", 3);
    figure.vecteur("u", 1, 0, 0);
    figure.vecteur("v", 0, 1, 0);
    struct Cas {
        std::string texte;
        std::uint16_t erreur;
    };
    std::string constantes28 = "a", constantes29;
    for (int k = 1; k <= 28; ++k) constantes28 += "+" + std::to_string(k);
    constantes29 = constantes28 + "+29";
    const Cas cas[] = {
        {"a/b*c", erreurAmbiguDivisionProduit},
        {"a/b/c", erreurAmbiguDivisions},
        {"a^b^c", erreurAmbiguPuissances},
        {"a/0", erreurCalculImpossible},
        {"u+v", erreurVecteurSansVec},
        {"X;x", erreurMajusculeX},
        {"XY;y", erreurMajusculeY},
        {"XYZ;z", erreurMajusculeZ},
        {"zz+1", erreurNomInconnu},
        {constantes28, 0},
        {constantes29, erreurTropDeConstantes},
        {"a" + std::string(40, '!'), 0},
        {"a" + std::string(41, '!'), erreurStructureSaturee},
        {"vec(u)&a", erreurTypesIncompatibles},
        {"vec(u)\xA7" "a", erreurTypesIncompatibles},
        {"vec(u)^3", erreurSyntaxe},
        {"sin(vec(u))", erreurSyntaxe},
        {"norm(a)", erreurSyntaxe},
        {"(a+b", erreurParentheses},
        {"a,b", erreurVirgule},
        {"1,5", erreurVirgule},  // a number takes a point, not a comma
        {"sin a", erreurArgumentSansParentheses},
        {"\xB5(a)", erreurMuSansRelation},
        {"sin(a<b)", erreurRelationArgument},
        {"vec(a)", erreurVecteurMalEcrit},
    };
    for (const Cas& c : cas) {
        std::uint16_t erreur = 0;
        nomErreur1.vide();
        analyse(c.texte, erreur);
        EXPECT_EQ(erreur, c.erreur) << c.texte;
        if (c.erreur == erreurVecteurSansVec) {
            EXPECT_EQ(nomErreur1.vue(), "u");
        }
        if (c.erreur == erreurNomInconnu) {
            EXPECT_EQ(nomErreur1.vue(), "zz");
        }
    }
    // A coded text past 80 characters is refused, not cut to another formula.
    std::string longue = "a";
    while (longue.size() <= base::longueurMaxFormule) longue += "+b";
    std::uint16_t erreur = 0;
    EXPECT_FALSE(analyse(longue, erreur));
    EXPECT_EQ(erreur, erreurStructureSaturee);
    valeur(longue, erreurStructureSaturee);
}

TEST_F(Formules, VectorsHaveThreeComponents) {
    figure.vecteur("u", 1, 2, 3);
    figure.vecteur("v", 0, 1, 0);
    figure.point("A", 1, 1, 1);
    figure.point("B", 4, 5, 1);
    std::uint16_t erreur = 0;
    const auto somme = analyse("vec(u)+vec(v)", erreur, typeVecteur);
    ASSERT_TRUE(somme) << erreur;
    EXPECT_EQ(somme->typeResultat, typeVecteur);
    EXPECT_EQ(codes(*somme), (std::vector<int>{opSommeVecteurs}));
    // Operands take three registers each from 41.
    EXPECT_EQ(somme->premierRegistre[0], 41);
    EXPECT_EQ(somme->premierRegistre[1], 44);
    const auto x = compileExpression(f, *somme);
    evalueExpressionCompilee(f, *x);
    EXPECT_EQ(x->erreurExecution, 0);
    EXPECT_EQ(x->registres[1], 1);
    EXPECT_EQ(x->registres[2], 3);
    EXPECT_EQ(x->registres[3], 3);

    // The vector product stands between + - and * /: 2*u§v is (2u)§v, u§v+u is (u§v)+u.
    const auto produit = analyse("vec(u)\xA7vec(v)+vec(u)", erreur, typeVecteur);
    ASSERT_TRUE(produit) << erreur;
    EXPECT_EQ(codes(*produit), (std::vector<int>{opProduitVectoriel, opSommeVecteurs}));
    const auto produit2 = analyse("2*vec(u)\xA7vec(v)", erreur, typeVecteur);
    ASSERT_TRUE(produit2) << erreur;
    EXPECT_EQ(codes(*produit2), (std::vector<int>{opReelParVecteur, opProduitVectoriel}));

    // AB is the distance, vec(A,B) the vector from A to B.
    EXPECT_DOUBLE_EQ(valeur("AB"), 5);
    EXPECT_DOUBLE_EQ(valeur("norm(vec(A,B))"), 5);
    EXPECT_DOUBLE_EQ(valeur("vec(A,B)&vec(v)"), 4);
}

TEST_F(Formules, PowersOfADummy) {
    struct Cas {
        const char* texte;
        int code;
    };
    const Cas cas[] = {{"x;x^2", base::fnCarre},
                       {"x;x^3", base::fnCube},
                       {"x;x^5", base::opPuissanceEntiere},
                       {"x;x^2.5", base::opPuissanceReelle},
                       {"x;x^(-1)", base::opPuissanceReelle}};
    for (const Cas& c : cas) {
        std::uint16_t erreur = 0;
        const auto a = analyse(c.texte, erreur);
        ASSERT_TRUE(a) << c.texte << " " << erreur;
        EXPECT_EQ(codes(*a), (std::vector<int>{c.code})) << c.texte;
    }
}

// Lengths are measured in the figure's unit; every vector code computes its value.
TEST_F(Formules, VectorCodesAndUnits) {
    const int unite = figure.unite("U", 2);
    figure.vecteur("w", 0, 4, 0);
    figure.point("A", 1, 2, 3);
    figure.point("B", 1, 8, 3);
    f.uniteParDefaut = static_cast<std::uint8_t>(unite);
    EXPECT_DOUBLE_EQ(valeur("norm(vec(w))"), 2);
    EXPECT_DOUBLE_EQ(valeur("dist(A,B)"), 3);
    EXPECT_DOUBLE_EQ(valeur("vec(w)^2"), 4);
    EXPECT_DOUBLE_EQ(valeur("vec(w)&vec(w)"), 4);

    f.uniteParDefaut = objetUxyz;
    figure.vecteur("u", 1, 0, 0);
    figure.vecteur("v", 0, 1, 0);
    figure.vecteur("t", 3, 4, 0);
    struct Cas {
        const char* texte;
        double valeur;
    };
    const Cas cas[] = {
        {"norm(vec(u)\xA7vec(v))", 1},
        {"(vec(u)\xA7vec(v))&vec(k)", 1},   // u x v = k
        {"(vec(v)\xA7vec(u))&vec(k)", -1},
        {"\xB5(vec(u)=vec(v))", 0},
        {"\xB5(vec(u)=vec(i))", 1},
        {"\xB5(vec(u)<>vec(v))", 1},
        {"\xB5(vec(u)<>vec(i))", 0},
        {"vec(t)^2", 25},
        {"norm(-vec(u)+vec(v))", std::sqrt(2.0)},
        {"norm(vec(t)/5)", 1},
        {"norm(2vec(t))", 10},
    };
    for (const Cas& c : cas) EXPECT_DOUBLE_EQ(valeur(c.texte), c.valeur) << c.texte;
    // Deleting the default unit leaves the figure without one: lengths are not divided.
    f.uniteParDefaut = 0;
    EXPECT_DOUBLE_EQ(valeur("norm(vec(t))"), 5);
    // A vector over zero fails when run.
    figure.reel("z0", 0);
    valeur("norm(vec(t)/z0)", erreurCalculImpossible);
}

TEST_F(Formules, ValuesWithDummiesAndFailures) {
    figure.reel("a", 3);
    EXPECT_EQ(valeur("x;2x+1"), 1);
    EXPECT_EQ(valeur("x;x"), 0);
    EXPECT_EQ(valeur("a"), 3);
    valeur("1/(a-a)", erreurCalculImpossible);
    valeur("sqrt(a-4)", erreurCalculImpossible);
    // A call of a function object fails while no evaluator of function objects is installed, and
    // goes to the installed one with its argument.
    const int g = figure.ajoute(codeFonctionUneVariable, "g", {});
    valeur("g(a)+1", erreurCalculImpossible);
    static int appele = 0;
    evaluateurFonctions = [](const TfigureKorimble&, int objet, bool& echec, double& v, double x, double, double) {
        appele = objet;
        echec = false;
        v = 10 * x;
    };
    EXPECT_EQ(valeur("g(a)+1"), 31);
    EXPECT_EQ(appele, g);
    evaluateurFonctions = nullptr;
    // An invalid operand: the value cannot be computed; a strict caller is warned first.
    const int b = figure.reel("b", 1);
    f.descripteurs[static_cast<std::size_t>(b)].objetInvalide = 1;
    valeur("b", erreurCalculImpossible);
    valeur("b+a", erreurCalculImpossible);
    std::uint16_t erreur = 0;
    double v = 0;
    valeurExpression(f, "b+a", 2, erreur, v);
    EXPECT_EQ(erreur, erreurOperandeNonValide);
    // Objects of forbidden access are refused to strict callers only.
    fixeMarqueObjet(f.descripteurs[static_cast<std::size_t>(b)], marqueAccesInterdit, true);
    erreur = 0;
    valeurExpression(f, "a+b", 2, erreur, v);
    EXPECT_EQ(erreur, erreurAccesInterdit);
    EXPECT_EQ(nomErreur1.vue(), "b");
}

// Function words whatever their case, names as written; an object named like a word cannot be
// reached.
TEST_F(Formules, WordsAndNames) {
    figure.reel("a", 0);
    figure.reel("A", 2);
    figure.reel("cos", 5);
    EXPECT_EQ(valeur("COS(a)+Cos(A)*0"), 1);
    EXPECT_EQ(valeur("A+a"), 2);
    valeur("cos+1", erreurArgumentSansParentheses);
    // A recurrent sequence being defined: its own name is its previous terms only.
    codeSuiteEnDefinition = 102;
    nomSuiteEnDefinition.affecte("w");
    std::uint16_t erreur = 0;
    analyse("w+1", erreur);
    EXPECT_EQ(erreur, erreurTermeSuite1);
    codeSuiteEnDefinition = 103;
    analyse("w+1", erreur);
    EXPECT_EQ(erreur, erreurTermeSuite2);
    EXPECT_EQ(nomErreur1.vue(), "w");
    initialiseFormules();
    EXPECT_EQ(codeSuiteEnDefinition, 0);
    // Products, norms and distances need the unit of length; sums do not.
    figure.vecteur("u", 1, 0, 0);
    const auto avec = analyse("norm(vec(u)\xA7vec(u))", erreur);
    ASSERT_TRUE(avec);
    EXPECT_EQ(avec->uniteNecessaire, 1);
    const auto somme = analyse("vec(u)+vec(u)", erreur, typeVecteur);
    ASSERT_TRUE(somme);
    EXPECT_EQ(somme->uniteNecessaire, 0);
}

TEST(FormulesMessages, ReportsShowNamesOnceUnlessSuppressed) {
    vktest::BoitesNotees boites;
    base::modeSilencieux = false;
    initialiseFormules();
    nomErreur1.affecte("zz");
    afficheErreur(erreurNomInconnu);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Le nom zz est inconnu.");
    EXPECT_EQ(boites.demandes[0].caption, "ERREUR");
    rapportErreurActif = false;
    afficheErreur(erreurNomInconnu);
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_TRUE(rapportErreurActif);
    afficheErreur(erreurNomInconnu);
    EXPECT_EQ(boites.demandes.size(), 2u);

    boites.reponse = plat::IDYES;
    EXPECT_TRUE(confirmeGroupementTouche());
    boites.reponse = plat::IDNO;
    EXPECT_FALSE(confirmeGroupementTouche());
    ASSERT_EQ(boites.demandes.size(), 4u);
    EXPECT_EQ(boites.demandes[3].caption, "Attention !");
    EXPECT_EQ(boites.demandes[3].text.rfind("La touche que vous avez choisie est", 0), 0u);
}

}  // namespace

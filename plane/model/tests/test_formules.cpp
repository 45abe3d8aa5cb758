/*
 * Follows a typed formula from text to value. Analysis gives its operands letters, gathers its
 * constants and writes a byte image of instructions; compilation loads the values into registers;
 * evaluation runs the image and leaves a real result in register 1. Most tests go through the
 * fixture's helpers, which stop after the analysis or run the whole path. Error names, the
 * linearity switch, the sequence being defined and the report hooks are globals, so tests that
 * change a switch or a hook set it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "base/etat.h"
#include "base/operateurs.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/rapport.h"
#include "plane/model/tests/outils.h"
#include "platform/dialogs.h"
#include "testing/substituts.h"

namespace {

using vr::test::ajouteObjet;

// Construction codes of the operands the tests use.
using vr::codeExpressionVectorielle, vr::codeFonctionDeuxVariables, vr::codeFonctionParValeurs,
    vr::codeFonctionUneVariable, vr::codePointLibrePlan, vr::codeSuite, vr::codeUniteLongueur,
    vr::codeVariableReelleLibre;

// The bytes of an analysis' code image.
std::vector<int> image(const vr::TanalyseExpression& a) {
    // The image is a fixed array, so only its used length is taken. The bytes become ints so that
    // a failed comparison prints numbers and not characters.
    return {a.imageCode.begin(), a.imageCode.begin() + a.longueurImage};
}

// The instruction codes of an image, in order (header skipped).
std::vector<int> instructions(const vr::TanalyseExpression& a) {
    std::vector<int> codes;
    // The header is three bytes, then one per operand and one per dummy variable. An image with no
    // instruction, such as that of a lone operand, ends before the loop starts.
    std::size_t p = 3 + a.nbOperandes + a.nbVariables;
    while (p + 1 < a.longueurImage) {
        const int code = a.imageCode[p];
        codes.push_back(code);
        // An ordinary instruction is its code, its result register and as many operands as its
        // class says: 33 81 13 4 takes four bytes. Above 200 the number of arguments is stored in
        // the third byte, so it is read from there.
        p += code > 200 ? 3 + a.imageCode[p + 2] : 2 + base::classeOperateur(static_cast<std::uint8_t>(code));
    }
    return codes;
}

// A figure with a few named operands, and the analyser's switches at rest around each test.
class Formules : public ::testing::Test {
protected:
    vr::test::Figure figure;
    std::uint8_t a = 0, b = 0, k = 0, A = 0, B = 0, C = 0, u = 0, v = 0, P = 0, Q = 0;

    void SetUp() override {
        vr::initialiseFormules();
        vr::initialisePartageFigures();
        // Follows the eight predefined objects, which is why its number is 9. The expected images
        // contain that number, so this must stay the first object added.
        a = ajouteObjet(*figure, codeVariableReelleLibre, "a", {3, 0});   // object 9
        b = ajouteObjet(*figure, codeVariableReelleLibre, "b", {4, 0});
        k = ajouteObjet(*figure, codeVariableReelleLibre, "k", {0, 0});
        A = ajouteObjet(*figure, codeVariableReelleLibre, "A", {12, 0});
        // With A = 12 and C = 2, the formula A*B/C is 18 and A/(B*C) is 2.
        B = ajouteObjet(*figure, codeVariableReelleLibre, "B", {3, 0});
        C = ajouteObjet(*figure, codeVariableReelleLibre, "C", {2, 0});
        // Chosen for whole results: u has length 5, u.v = 3 * 1 + 4 * 2 = 11, and from P to Q is
        // (3, 4), so their distance is 5 as well.
        u = ajouteObjet(*figure, codeExpressionVectorielle, "u", {3, 4});
        v = ajouteObjet(*figure, codeExpressionVectorielle, "v", {1, 2});
        P = ajouteObjet(*figure, codePointLibrePlan, "P", {1, 1, 0});
        Q = ajouteObjet(*figure, codePointLibrePlan, "Q", {4, 5, 0});
    }

    // Analyses a formula written with its dummy-variable prefix, expecting a type.
    std::unique_ptr<vr::TanalyseExpression> analyse(const std::string& texte, std::uint16_t& erreur,
                                                    std::uint8_t type = vr::typeReel,
                                                    std::uint8_t mode = 4) {
        // Cleared here because the tests use one error variable for several formulas. On failure
        // the result is a null pointer and the code is in erreur.
        erreur = 0;
        return vr::analyseAvecVariables(*figure, texte, mode, erreur, type);
    }
    std::uint16_t erreurDe(const std::string& texte, std::uint8_t type = vr::typeReel) {
        // Stops after the analysis, so it shows the errors found there and not those of a run.
        std::uint16_t e = 0;
        analyse(texte, e, type);
        return e;
    }
    // Analyses a text as written, without a dummy-variable prefix.
    vr::TanalyseExpression analyseTexte(const std::string& texte, std::uint8_t type, bool explicites,
                                        std::uint16_t& erreur, std::uint8_t mode = 0) {
        // Unlike analyse, the caller gets the record even when there is an error. The text field
        // serves both ways: the typed text goes in and the coded one comes out.
        vr::TanalyseExpression x{};
        x.typeResultat = type;
        x.modeAcces = mode;
        x.texteCode.affecte(texte);
        erreur = 0;
        vr::analyseExpression(*figure, x, explicites, erreur);
        return x;
    }
    double valeur(const std::string& texte, std::uint16_t& erreur) {
        // The starting value -1 shows up in a comparison if no value is written.
        double x = -1;
        vr::valeurExpression(*figure, texte, 4, erreur, x);
        return x;
    }
    double valeur(const std::string& texte) {
        std::uint16_t e = 0;
        const double x = valeur(texte, e);
        // For formulas that must succeed: an unexpected error is reported together with the text.
        EXPECT_EQ(e, 0) << texte;
        return x;
    }
};

TEST_F(Formules, WorkedExampleImage) {
    // a is object 9: x is letter A in register 4, a letter B in register 41.
    ASSERT_EQ(a, 9);
    std::uint16_t e = 0;
    const auto an = analyse("x;2x+sin(a)", e);
    ASSERT_TRUE(an) << e;
    // After the five header bytes, 33 81 13 4 puts 2 times x in register 81, 13 82 41 puts the
    // sine of a in 82, and 31 1 81 82 adds them into 1. The number 13 is the sine at the head of
    // an instruction, but the register of the constant 2 as an operand.
    EXPECT_EQ(image(*an), (std::vector<int>{8, 1, 1, 9, 8, 33, 81, 13, 4, 13, 82, 41, 31, 1, 81, 82}));
    EXPECT_EQ(an->derniereConstante, 13);
    EXPECT_EQ(an->constantes[0], 2);
    EXPECT_FALSE(an->estConstante);
    // The declared variable stays in front as typed; within the formula x has become A and a has
    // become B.
    EXPECT_EQ(an->texteCode.str(), "x2A+sin(B)");
    const auto x = vr::compileExpression(*figure, *an);
    // Positions count from 1: the header fills bytes 1 to 5 and the program bytes 6 to 16.
    EXPECT_EQ(x->debutProgramme, 6);
    EXPECT_EQ(x->finProgramme, 16);
    EXPECT_EQ(x->registres[41], 3);
    EXPECT_EQ(x->registres[13], 2);
    // Compilation has loaded a and the constant 2; the value of x is for the caller to set before
    // the run.
    x->registres[4] = 0.5;
    vr::evalueExpressionCompilee(*figure, *x);
    EXPECT_FALSE(x->erreurExecution);
    EXPECT_DOUBLE_EQ(x->registres[1], 1 + std::sin(3.0));
}

TEST_F(Formules, ValuesOfTypedFormulas) {
    struct Cas {
        const char* texte;
        double valeur;
    };
    // Dummy variables read as 0 here, so "x;2x+1" gives 1. The sign applies after the power (-a^2
    // is -9), int rounds downwards (-2.5 gives -3), and the character \xB5 turns a condition into
    // 1 or 0. A chain holds when each of its comparisons does: 1<2<3<a fails because a is 3.
    const Cas cas[] = {
        {"2*3", 6}, {"\xB5(2>1)", 1}, {"\xB5(2<1)", 0}, {"a-b-a", -4}, {"-a^2", -9},
        {"2a+1", 7}, {"3(a+1)", 12}, {"(a+b)(a-b)", -7}, {"2sin(0)+a!", 6}, {"a pi", 3 * std::numbers::pi},
        {"x;2x+1", 1}, {"xyz;x+y+z+a", 3}, {"A*B/C", 18}, {"A/(B*C)", 2}, {"a^2", 9}, {"b^(-1)", 0.25},
        {"b^0.5", 2}, {"a^4", 81}, {"2^10", 1024}, {"vec(u)&vec(v)", 11}, {"norm(vec(u))", 5},
        {"vec(u)\xB2", 25}, {"dist(P,Q)", 5}, {"PQ", 5}, {"norm(vec(P,Q))", 5}, {"norm(2vec(u)-vec(v))", std::hypot(5, 6)},
        {"norm(-vec(u)/2)", 2.5}, {"min(a,b)+max(a,b)", 7}, {"anp(5,2)+cnp(5,2)", 30}, {"abs(-a)", 3},
        {"int(-2.5)", -3}, {"sqrt(16)+rac(9)", 7}, {"exp(0)+ln(1)", 1}, {"arccos(1)+arcsin(0)+arctan(0)", 0},
        {"COS(0)+Sin(0)+TAN(0)", 1}, {"\xB5(1<a<=3)", 1}, {"\xB5(1<a<3)", 0}, {"\xB5(5>a>=3)", 1},
        {"\xB5(a=3 et b<>3)", 1}, {"\xB5(a=4 ou b=4)", 1}, {"\xB5(non a=3)", 0}, {"\xB5(vec(u)=vec(u))", 1},
        {"\xB5(vec(u)=vec(v))", 0}, {"\xB5(vec(u)<>vec(v))", 1}, {"\xB5(1<2<3<a)", 0}, {"a", 3}, {"(a)", 3},
    };
    for (const Cas& c : cas) {
        std::uint16_t e = 0;
        EXPECT_NEAR(valeur(c.texte, e), c.valeur, 1e-12) << c.texte;
        EXPECT_EQ(e, 0) << c.texte;
    }
}

TEST_F(Formules, ErrorsAndTheNamesTheyShow) {
    struct Cas {
        const char* texte;
        std::uint16_t erreur;
        const char* nom;  // nomErreur1 when it names something
        std::uint8_t type = vr::typeReel;
    };
    // A*B/C has a value above, while A/B*C, A/B/C and A^B^C are refused for want of parentheses. A
    // sign after an operator needs them too: b^(-1) is accepted and a^-1 is not. In "a)+(b" the
    // counts balance but the order is wrong. The last cases ask for another type, and two of them
    // must succeed.
    const Cas cas[] = {
        {"1<2<3", 555, nullptr},        {"ln(0)", 550, nullptr},         {"1/0", 550, nullptr},
        {"x;sin(x>0)", 574, nullptr},   {"A/B*C", 571, nullptr},         {"a*-b", 547, nullptr},
        {"A/B/C", 572, nullptr},        {"A^B^C", 573, nullptr},         {"A/0", 550, nullptr},
        {"x;1<x>2", 570, nullptr},      {"x;\xB5(x)", 575, nullptr},     {"a^-1", 547, nullptr},
        {"a+", 547, nullptr},           {"", 547, nullptr},              {"a.", 547, nullptr},
        {"1.2.3", 547, nullptr},        {".5", 547, nullptr},            {"2a(", 646, nullptr},
        {"a)+(b", 646, nullptr},        {"u+1", 568, "u"},               {"vec(a)", 576, nullptr},
        {"vec(u+v)", 568, "u"},       {"min(a)", 577, nullptr},        {"a,b", 578, nullptr},
        {"sin a", 564, nullptr},        {"norm(a)", 547, nullptr},       {"sqrt(vec(u))", 547, nullptr},
        {"dist(a,b)", 547, nullptr},    {"vec(u)^3", 547, nullptr},      {"vec(u)^2.5", 547, nullptr},
        {"-(a<b)", 547, nullptr},       {"non vec(u)", 547, nullptr},    {"vec(u)*vec(v)", 570, nullptr},
        {"a+vec(u)", 570, nullptr},     {"zz+1", 521, "zz"},             {"z1'+1", 521, "z1'"},
        {"vec(u)", 555, "vec(u)"},      {"a", 554, "a", vr::typeVecteur}, {"a", 606, "a", vr::typeRelation},
        {"a<b", 0, nullptr, vr::typeRelation}, {"vec(u)+vec(v)", 0, nullptr, vr::typeVecteur},
    };
    for (const Cas& c : cas) {
        // The name is a global that could still hold the one from the case before, so it is
        // emptied first.
        vr::nomErreur1.vide();
        EXPECT_EQ(erreurDe(c.texte, c.type), c.erreur) << c.texte;
        if (c.nom) {
            EXPECT_EQ(vr::nomErreur1.str(), c.nom) << c.texte;
        }
    }
}

TEST_F(Formules, NamesAreCaseSensitiveWordsAreNot) {
    // Function words and pi are recognised in any case: cos(pi) is -1, so the sum is pi - 1.
    EXPECT_DOUBLE_EQ(valeur("COS(pi)+Pi"), std::numbers::pi - 1);
    // A is an object, a another; an object named only "A" is not found by "a".
    EXPECT_DOUBLE_EQ(valeur("A+a"), 15);
    ajouteObjet(*figure, codeVariableReelleLibre, "M", {1, 0});
    // "M" exists but "m" does not, and the name reported is the one typed.
    EXPECT_EQ(erreurDe("m+1"), 521);
    EXPECT_EQ(vr::nomErreur1.str(), "m");
    // With the dummy variables X and Y, x and y are most likely those.
    EXPECT_EQ(erreurDe("XY;x+Y"), 615);
    EXPECT_EQ(erreurDe("XY;X+y"), 552);
    // Y is not declared here, so y is simply an unknown name and gets the ordinary error.
    EXPECT_EQ(erreurDe("X;y"), 521);
    // Longer names are tried first: a2 is the real a2, not a times 2.
    ajouteObjet(*figure, codeVariableReelleLibre, "a2", {7, 0});
    // The digit belongs to the name as soon as such an object exists; a product with 2 then has to
    // be written with its sign.
    EXPECT_DOUBLE_EQ(valeur("a2"), 7);
    EXPECT_DOUBLE_EQ(valeur("a*2"), 6);
    // The last object of a name counts.
    ajouteObjet(*figure, codeVariableReelleLibre, "a", {10, 0});
    EXPECT_DOUBLE_EQ(valeur("a"), 10);
}

TEST_F(Formules, BackEndMergesFoldsAndChoosesCodes) {
    std::uint16_t e = 0;
    // sin(x) once, read twice.
    auto an = analyse("x;sin(x)+sin(x)", e);
    ASSERT_TRUE(an);
    EXPECT_EQ(instructions(*an), (std::vector<int>{13, 31}));
    // The sine is computed once into register 81, and the addition reads 81 for both of its
    // operands.
    EXPECT_EQ(image(*an), (std::vector<int>{8, 0, 1, 8, 13, 81, 4, 31, 1, 81, 81}));
    // 2*3 folds into the constant 6: one node remains, reading it.
    an = analyse("x;2*3+x", e);
    ASSERT_TRUE(an);
    EXPECT_EQ(image(*an), (std::vector<int>{8, 0, 1, 8, 31, 1, 13, 4}));
    EXPECT_EQ(an->derniereConstante, 13);
    // The folded value takes the first constant's place, so the addition reads 6 from register 13
    // and the literals 2 and 3 are gone.
    EXPECT_EQ(an->constantes[0], 6);
    // A formula of constants is constant, with no image.
    an = analyse("2*3", e);
    ASSERT_TRUE(an);
    EXPECT_TRUE(an->estConstante);
    EXPECT_EQ(an->longueurImage, 0);
    an = analyse("2*3+4*5", e);
    ASSERT_TRUE(an);
    EXPECT_TRUE(an->estConstante);
    EXPECT_EQ(an->longueurImage, 0);
    // The partial results 6 and 20 are folded as well, and the final value is what stands in the
    // first place.
    EXPECT_EQ(an->constantes[0], 26);

    struct Cas {
        const char* texte;
        std::vector<int> codes;
        std::uint8_t type = vr::typeReel;
    };
    // The exponents 2 and 3 have instructions of their own, other plain whole exponents such as 4
    // and 0 share 41, and the rest use 42. Parentheses matter: a^(2) is not taken for a square and
    // gets 42. A chained comparison becomes two comparisons and the instruction that joins them.
    const Cas cas[] = {
        {"a^2", {3}},         {"a^3", {4}},            {"a^(-1)", {42}},      {"a^2.5", {42}},
        {"a^4", {41}},        {"a^0", {41}},           {"a^(2)", {42}},       {"vec(u)\xB2", {52}},
        {"vec(u)^2", {52}},   {"PQ", {74}},            {"x;1<x<=2", {38, 40, 47}, vr::typeRelation},
        {"x;x!", {5}},        {"x;-x", {1}},           {"x;non x", {6}},      {"-vec(u)", {101}, vr::typeVecteur},
        {"vec(P,Q)", {123}, vr::typeVecteur}, {"2vec(u)", {111}, vr::typeVecteur},
        {"vec(u)/2", {112}, vr::typeVecteur}, {"vec(u)-vec(v)", {122}, vr::typeVecteur},
        {"vec(u)&vec(v)", {71}}, {"norm(vec(u))", {51}}, {"x;\xB5(x>0)", {37}},
    };
    for (const Cas& c : cas) {
        an = analyse(c.texte, e, c.type);
        ASSERT_TRUE(an) << c.texte << " " << e;
        EXPECT_EQ(instructions(*an), c.codes) << c.texte;
    }
    // What measures lengths depends on the unit.
    for (const char* t : {"vec(u)&vec(v)", "norm(vec(u))", "vec(u)\xB2", "PQ", "dist(P,Q)"})
        EXPECT_TRUE(analyse(t, e)->uniteNecessaire) << t;
    // Plain reals do not depend on the unit of length.
    EXPECT_FALSE(analyse("a+b", e)->uniteNecessaire);
}

TEST_F(Formules, LoneOperandsAndDisplayForms) {
    std::uint16_t e = 0;
    // A lone object and a lone dummy variable have the 4-byte image.
    auto an = analyse("x;a", e);
    ASSERT_TRUE(an);
    // No instruction is needed: after the first byte come one operand, one variable, and the
    // number of the object, 9.
    EXPECT_EQ(image(*an), (std::vector<int>{8, 1, 1, 9}));
    an = analyse("xy;y", e);
    ASSERT_TRUE(an);
    // With no operand and two variables, the last byte is the rank of y among the variables.
    EXPECT_EQ(image(*an), (std::vector<int>{8, 0, 2, 2}));
    EXPECT_EQ(an->texteCode.str(), "xyB");
    EXPECT_DOUBLE_EQ(valeur("xy;y"), 0);

    // Two points side by side are a distance; the display keeps them as typed unless the
    // explicit forms are asked for.
    analyseTexte("PQ\xB2 + a et", vr::typeReel, false, e);
    // The word "et" has nothing on its right, so the formula is incomplete.
    EXPECT_EQ(e, 547);
    // The option changes the display and not the program: both passes must give distance, square,
    // cosine, sum.
    for (bool explicites : {false, true}) {
        const auto x = analyseTexte("PQ\xB2 + cos(a)", vr::typeReel, explicites, e);
        EXPECT_EQ(e, 0);
        EXPECT_EQ(x.texteCode.str(), explicites ? "dist(A,B)^2+cos(C)" : "AB\xB2+cos(C)");
        EXPECT_EQ(instructions(x), (std::vector<int>{74, 3, 12, 31}));
    }
    const auto x = analyseTexte("a<b et non a=b ou a>b", vr::typeRelation, false, e);
    EXPECT_EQ(e, 0);
    // "et" and "non" each bring their own spaces, hence the two spaces where they meet.
    EXPECT_EQ(x.texteCode.str(), "A<B et  non A=B ou A>B");
}

TEST_F(Formules, FixedCapacitiesRefuseTheFormula) {
    // Sixteen distinct literals fit, a seventeenth does not.
    std::string somme = "x;x";
    // Each term adds one new literal, and the bare x at the start adds none.
    for (int i = 1; i <= 16; ++i) somme += "+" + std::to_string(i) + "x";
    EXPECT_EQ(erreurDe(somme), 0);
    EXPECT_EQ(erreurDe(somme + "+17x"), 549);
    // Forty nodes fit, a forty-first does not.
    EXPECT_EQ(erreurDe("x;x" + std::string(40, '!')), 0);
    // Each factorial applies to the one before, so none can be merged and every sign costs a node.
    EXPECT_EQ(erreurDe("x;x" + std::string(41, '!')), 519);
    // More than three dummy variables.
    EXPECT_EQ(erreurDe("wxyz;w+x"), 519);
    // 21 points take 42 registers of the 40.
    std::string points;
    for (int i = 1; i <= 21; ++i) ajouteObjet(*figure, codePointLibrePlan, "p" + std::to_string(i), {0, 0, 0});
    for (int i = 1; i <= 19; i += 2)
        points += (points.empty() ? "p" : "+p") + std::to_string(i) + "p" + std::to_string(i + 1);
    // Ten pairs use twenty points, and at two registers each they fill the 40 exactly.
    EXPECT_EQ(erreurDe(points), 0);
    EXPECT_EQ(erreurDe(points + "+p21P"), 545);
    // The coded formula and its display form are kept within 80 characters.
    std::string longue = "x;x";
    while (longue.size() < 2 + 80) longue += "+x";
    // The prefix "x;" takes the first two characters. A formula of 79 characters fits, because the
    // coded text also starts with the variable's name, which makes 80. Both cuts are of odd
    // length, so they end on an x and not on a sign, and even the longer one has 40 additions,
    // within the limit on nodes.
    EXPECT_EQ(erreurDe(longue.substr(0, 2 + 79)), 0);
    EXPECT_EQ(erreurDe(longue.substr(0, 2 + 81)), 519);
    std::string conditions = "x;x<1";
    while (conditions.size() < 65) conditions += "etx<1";
    // There are 13 comparisons of three characters and 12 words: 63 characters as typed, but 39 +
    // 12 * 4 = 87 once displayed.
    EXPECT_EQ(erreurDe(conditions, vr::typeRelation), 519);  // " et " takes four characters
}

TEST_F(Formules, RunTimeFailuresAndUnits) {
    std::uint16_t e = 0;
    // A literal 0 under ln fails at compilation, an object of value 0 at run time.
    EXPECT_EQ(erreurDe("ln(0)"), 550);
    EXPECT_EQ(erreurDe("ln(k)"), 0);
    valeur("ln(k)", e);
    EXPECT_EQ(e, 550);
    const auto petit = analyse("vec(u)/0.00000000001", e, vr::typeVecteur);
    ASSERT_TRUE(petit);
    const auto run = vr::compileExpression(*figure, *petit);
    vr::evalueExpressionCompilee(*figure, *run);
    // The division passes the analysis and fails in the run, which reports it by a flag;
    // valeurExpression turns that flag into error 550.
    EXPECT_TRUE(run->erreurExecution);
    valeur("norm(vec(u)/0.00000000001)", e);
    EXPECT_EQ(e, 550);
    // Ten times larger, the divisor is accepted: 5 / 1e-10 = 5e10.
    EXPECT_NEAR(valeur("norm(vec(u)/0.0000000001)"), 5e10, 1);

    // Lengths are in the default unit of length.
    const std::uint8_t unite = ajouteObjet(*figure, codeUniteLongueur, "U", {2, 0, 0});
    // The unit measures 2, so lengths are divided by 2 and products of two lengths by 4.
    figure->uniteParDefaut = unite;
    EXPECT_DOUBLE_EQ(valeur("norm(vec(u))"), 2.5);
    EXPECT_DOUBLE_EQ(valeur("vec(u)&vec(v)"), 11.0 / 4);
    EXPECT_DOUBLE_EQ(valeur("vec(u)\xB2"), 25.0 / 4);
    EXPECT_DOUBLE_EQ(valeur("PQ"), 2.5);

    // An invalid operand: reported by the analysis in strict modes, a run failure otherwise.
    figure->objets[a].nonValide = 1;
    double x = 0;
    vr::valeurExpression(*figure, "a+1", 4, e, x);
    EXPECT_EQ(e, 421);
    // Mode 1 lets the invalid operand through the analysis, and the failure then comes from the
    // run. The lone operand below has no instruction but must fail in the same way.
    vr::valeurExpression(*figure, "a+1", 1, e, x);
    EXPECT_EQ(e, 550);
    vr::valeurExpression(*figure, "a", 1, e, x);
    EXPECT_EQ(e, 550);
    auto an = analyse("a+b", e);
    EXPECT_FALSE(an);
    EXPECT_EQ(e, 421);
    const auto y = analyseTexte("a+b", vr::typeReel, false, e, 2);
    EXPECT_EQ(e, 421);
    // Three bytes, two operands and one addition of four bytes make 9: the error does not stop the
    // image from being written. The compilation below still has to flag the invalid operand.
    EXPECT_EQ(y.longueurImage, 9);  // analysed all the same
    const auto c = vr::compileExpression(*figure, y);
    EXPECT_TRUE(c->erreurExecution);

    // An object of forbidden access, from interactive input only.
    figure->objets[a].nonValide = 0;
    figure->objets[b].marques = 4;
    // Mode 2 refuses b because of its mark and names it; mode 1 ignores the mark and computes 3 +
    // 4.
    vr::valeurExpression(*figure, "a+b", 2, e, x);
    EXPECT_EQ(e, 584);
    EXPECT_EQ(vr::nomErreur1.str(), "b");
    vr::valeurExpression(*figure, "a+b", 1, e, x);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(x, 7);
}

TEST_F(Formules, LinearFormulasInXAndY) {
    // A global switch, turned off again before the last check. The checks in between do not leave
    // the test when they fail, so that line is reached.
    vr::controleLinearite = true;
    struct Cas {
        const char* texte;
        std::uint16_t erreur;
    };
    // X and Y may be added, and multiplied or divided by anything without them, even sin(a). A
    // product of the two, X as a divisor, a power or a function of X is refused.
    const Cas cas[] = {
        {"2X+3Y-1", 0}, {"X/2-(Y-a)", 0}, {"-X+a*Y", 0}, {"sin(a)X", 0}, {"X*Y", 594},
        {"a/X", 594},   {"X^2", 594},     {"sin(X)", 594}, {"X!", 594},  {"\xB5(X>0)", 594},
    };
    for (const Cas& c : cas) EXPECT_EQ(erreurDe(std::string("XY;") + c.texte), c.erreur) << c.texte;
    vr::controleLinearite = false;
    EXPECT_EQ(erreurDe("XY;X*Y"), 0);
}

TEST_F(Formules, RecurrentSequenceBeingRead) {
    // The reader has put character 251 for u(n-1); any other use of the name is refused.
    auto lit = [this](const std::string& nom, const std::string& texte, std::uint16_t code) {
        // The record is filled by hand because one variable, character 251, is not a name that
        // could be typed in a prefix. The third letter stays 0, since there are two variables.
        vr::TanalyseExpression x{};
        x.nbVariables = 2;
        x.lettresVariables = {'n', '\xFB', 0};
        x.categoriesVariables = {vr::categorieReel, vr::categorieReel, 0};
        x.typeResultat = vr::typeReel;
        x.texteCode.affecte(texte);
        vr::codeSuiteEnDefinition = code;
        vr::nomSuiteEnDefinition.affecte(nom);
        std::uint16_t e = 0;
        vr::analyseExpression(*figure, x, false, e);
        // Cleared before returning, or later formulas would still be analysed as part of a
        // sequence.
        vr::codeSuiteEnDefinition = 0;
        return e;
    };
    EXPECT_EQ(lit("s", "2\xFB+n", 102), 0);
    // No object is called "s" yet: the name is recognised because it is that of the sequence being
    // defined. The two construction codes have different errors, 566 and 567.
    EXPECT_EQ(lit("s", "\xFB+s(n-3)", 102), 566);
    EXPECT_EQ(vr::nomErreur1.str(), "s");
    EXPECT_EQ(lit("s", "\xFB+s(n-3)", 103), 567);
    // An existing sequence of that name.
    ajouteObjet(*figure, codeSuite, "s", {0, 0});
    EXPECT_EQ(lit("s", "\xFB+s(1)", 102), 566);
    EXPECT_EQ(vr::nomErreur1.str(), "s");
    // An object of another kind bearing the name (the vector u): the term it starts is named.
    EXPECT_EQ(lit("u", "1+u(2*\xFB)+3", 102), 566);
    // The term runs to its own closing parenthesis, so "+3" is left out, and character 251 is
    // shown as u(n-1).
    EXPECT_EQ(vr::nomErreur1.str(), "u(2*u(n-1))");
    // Without a parenthesis after the name, or without its closing one, there is no whole term to
    // show, and other errors are given.
    EXPECT_EQ(lit("u", "1+u", 103), 564);
    EXPECT_EQ(lit("u", "1+u(2", 103), 547);
}

TEST_F(Formules, NormalisedStoredForm) {
    struct Cas {
        const char* texte;
        const char* stocke;
    };
    ajouteObjet(*figure, codeFonctionUneVariable, "f", {0});
    ajouteObjet(*figure, codeFonctionDeuxVariables, "g", {0});
    ajouteObjet(*figure, codeSuite, "s", {0, 0});
    // The stored form lies between backslashes: the rewritten formula, then the names of reals and
    // sequences after "s:" and those of functions after "f:". Points and vectors are not listed.
    // Index terms get an underscore, and parentheses before a power. In the case that starts with
    // a semicolon, the first u declares the sequence and the formula begins at the second.
    const Cas cas[] = {
        {"x;2x+a", "\\2x+a;s:x,a\\"},
        {"2 a  +b\xB2", "\\2a+b^2;s:a,b\\"},
        {"PQ+vec(u)&vec(v)", "\\dist(P,Q)+vec(u)&vec(v)\\"},
        {"x;f(x)+g(x,a)", "\\f(x)+g(x,a);s:x,a;f:f,g\\"},
        {"s(3)^2", "\\(s_(3))^2;s:s\\"},
        {";uu(n)^2+n", "\\(u_(n))^2+n;s:u,n\\"},
        {"a<b ET b<1", "\\a<b et b<1;s:a,b\\"},
        {"COS(pi)", "\\cos(pi)\\"},
    };
    for (const Cas& c : cas) {
        std::string t = c.texte;
        std::uint16_t e = 0;
        vr::normaliseExpression(*figure, t, 255, e);
        EXPECT_EQ(e, 0) << c.texte;
        EXPECT_EQ(t, c.stocke) << c.texte;
    }
    // The type is not checked; a failure leaves the text without its prefix.
    std::string t = "xy;x+z";
    std::uint16_t e = 0;
    vr::normaliseExpression(*figure, t, 255, e);
    EXPECT_EQ(e, 521);
    EXPECT_EQ(t, "x+z");
    t = "2;x";
    e = 0;
    vr::normaliseExpression(*figure, t, 255, e);
    EXPECT_EQ(e, 547);
    // The line and half-plane dialogs read X and Y.
    figure->commandeDialogue = 145;
    // No prefix is typed: the dialog's command number alone makes X and Y variables, and they come
    // first in the stored list.
    t = "2X+Y=a";
    e = 0;
    vr::normaliseExpression(*figure, t, 255, e);
    EXPECT_EQ(e, 0);
    EXPECT_EQ(t, "\\2X+Y=a;s:X,Y,a\\");
    // Within the capacity.
    figure->commandeDialogue = 0;
    t = "a+b";
    // The whole form, \a+b;s:a,b\, has 11 characters; with a capacity of 6 it is cut after the
    // sixth and no error is expected.
    vr::normaliseExpression(*figure, t, 6, e);
    EXPECT_EQ(t, "\\a+b;s");
}

TEST(FormulesTexte, LexicalPasses) {
    struct Cas {
        const char* texte;
        const char* resultat;
    };
    // The parentheses go round the whole indexed term, name and prime included, but leave a
    // coefficient outside. Nested terms are treated at both levels, and ordinary parentheses and
    // calls such as f(x)^2 stay as they are.
    const Cas indices[] = {
        {"u_(n)^2", "(u_(n))^2"},       {"u_(n)!", "(u_(n))!"},
        {"2u1'_(n+1)^3", "2(u1'_(n+1))^3"}, {"(a+b)^2+f(x)^2", "(a+b)^2+f(x)^2"},
        {"u_(v_(n)^2)^2", "(u_((v_(n))^2))^2"},
    };
    for (const Cas& c : indices) {
        std::string t = c.texte;
        vr::parentheseIndicesAvantPuissance(t, 255);
        EXPECT_EQ(t, c.resultat) << c.texte;
    }
    std::string t = "a\xB2+b\xB2";
    // Each square sign grows from one character to two. The result would need 7 characters, so the
    // capacity of 6 cuts off the last one.
    vr::remplaceCarres(t, 6);
    EXPECT_EQ(t, "a^2+b^");

    // Words anywhere, whatever their case; the longer ones first.
    t = "ARCCOS(x)<=Cosx<>pinon";
    vr::codeMotsReserves(t);
    // Each word becomes a single character. If cos were tried before arccos, or < before <=, the
    // longer word would be broken up. "pinon" shows that no separator is needed between two words.
    EXPECT_EQ(t, std::string{vr::motArccos} + "(x)" + char(vr::motInfEgal) + char(vr::motCos) + "x" +
                     char(vr::motDifferent) + char(vr::motPi) + char(vr::motNon));
    // Decoding gives the words in lower case, whatever was typed, and puts spaces round "non".
    EXPECT_EQ(vr::decodeMotsReserves(t), "arccos(x)<=cosx<>pi non ");
}

// A host with no window system puts its own report in place of the boxes: the model's errors,
// refusals and questions reach it, and no box is asked for.
TEST(FormulesMessages, AReportHookTakesThePlaceOfTheBoxes) {
    vktest::BoitesNotees boites;
    base::modeSilencieux = false;
    // Static, so that the lambdas can use them without a capture; the list is emptied below
    // because it outlives a run of the test.
    static std::vector<std::string> recus;
    static bool reponse = false;
    recus.clear();
    const vr::CrochetsRapport ancien = vr::crochetsRapport;
    vr::crochetsRapport.message = [](std::string_view texte, std::string_view titre, std::uint32_t) {
        recus.push_back(std::string(titre) + ": " + std::string(texte));
    };
    vr::crochetsRapport.question = [](std::string_view texte, std::string_view, bool avertissement) {
        // Keeps the first five characters and a sign for the kind of question, enough to recognise
        // which one was asked.
        recus.push_back((avertissement ? "! " : "? ") + std::string(texte.substr(0, 5)));
        return reponse;
    };
    vr::nomErreur1.affecte("AB");
    vr::afficheErreur(568);
    reponse = true;
    EXPECT_TRUE(vr::confirmeGroupementTouche());
    reponse = false;
    EXPECT_FALSE(vr::questionOuiNon("Garder la figure ?"));
    vr::crochetsRapport = {};
    vr::afficheErreur(568);  // nobody to tell: nothing, and no answer is yes
    EXPECT_FALSE(vr::confirmeGroupementTouche());
    // The hooks are global, and the next test expects reports to reach the message boxes again.
    vr::crochetsRapport = ancien;
    EXPECT_TRUE(boites.demandes.empty());
    // One error and two questions: the calls made while the hooks were empty added nothing.
    ASSERT_EQ(recus.size(), 3u);
    EXPECT_EQ(recus[0], "ERREUR: Ecrire vec(AB) pour le vecteur AB");
    EXPECT_EQ(recus[1][0], '!');
    EXPECT_EQ(recus[2], "? Garde");
}

TEST(FormulesMessages, ReportShowsNamesOnceUnlessSuppressed) {
    vktest::BoitesNotees boites;
    base::modeSilencieux = false;
    vr::nomErreur1.affecte("AB");
    vr::nomErreur2.affecte("CD");
    vr::afficheErreur(568);  // "Ecrire vec(#1) pour le vecteur #1"
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Ecrire vec(AB) pour le vecteur AB");
    EXPECT_EQ(boites.demandes[0].caption, "ERREUR");
    // The suppression is good for one report: the call shows nothing and switches reporting back
    // on.
    vr::rapportErreurActif = false;
    vr::afficheErreur(568);
    EXPECT_EQ(boites.demandes.size(), 1u);
    EXPECT_TRUE(vr::rapportErreurActif);
    // The names are not erased by a report, so AB set at the start still appears in this message.
    vr::afficheErreur(566);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_NE(boites.demandes[1].text.find("utiliser seulement AB(n-1)."), std::string::npos);

    boites.reponse = plat::IDYES;
    EXPECT_TRUE(vr::confirmeGroupementTouche());
    boites.reponse = plat::IDNO;
    EXPECT_FALSE(vr::confirmeGroupementTouche());
    // Two errors shown and two questions; the suppressed report left no trace. The last question
    // is therefore entry 3.
    ASSERT_EQ(boites.demandes.size(), 4u);
    EXPECT_EQ(boites.demandes[3].caption, "Attention !");
    EXPECT_EQ(boites.demandes[3].style & plat::MB_TYPEMASK, static_cast<std::uint32_t>(plat::MB_YESNO));
    EXPECT_EQ(boites.demandes[3].owner, 0u);
    EXPECT_TRUE(boites.drapeaux[3]);
    EXPECT_FALSE(base::boiteMessageOuverte);
}

}  // namespace

// Stored formulas run from the pools, and function and sequence objects prepared from theirs.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "outils.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/fonctions.h"
#include "plane/model/fonctionsobjets.h"
#include "plane/model/objets.h"
#include "plane/model/stockage.h"

using namespace vr;
using vr::test::creeObjet;

namespace {

class Stockees : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    std::uint8_t a = 0;

    void SetUp() override {
        initialiseFormules();
        initialisePartageFigures();
        a = creeObjet(f, codeVariableReelleLibre, "a", {}, {3, 0}, {"3"});
    }
    double reel(int o, int k) { return reelObjet(f, o, k); }
};

TEST_F(Stockees, ObjectFormulasWriteTheirRealsAndValidity) {
    // A constant formula returns the kept real and leaves the validity alone.
    f.objets[a].nonValide = 1;
    f.objets[a].raisonNonValide = 430;
    EXPECT_EQ(valeurExpressionObjet(f, a, 1, 1), 3);
    EXPECT_EQ(f.objets[a].nonValide, 1);
    EXPECT_EQ(f.objets[a].raisonNonValide, 430);
    f.objets[a].nonValide = 0;

    // A real formula writes its real only.
    const auto P = creeObjet(f, codePointCoordonnees, "P", {objetRoxy}, {-1, -2, -3, -4}, {"sqrt(a-1)*2", "a"});
    f.objets[P].nonValide = 1;
    EXPECT_DOUBLE_EQ(valeurExpressionObjet(f, P, 1, 1), 2 * std::sqrt(2.0));
    EXPECT_EQ(f.objets[P].nonValide, 0);  // a success clears the flag set before
    EXPECT_DOUBLE_EQ(reel(P, 1), 2 * std::sqrt(2.0));
    EXPECT_EQ(reel(P, 2), -2);
    // A lone object runs nothing and gives its first real.
    EXPECT_EQ(valeurExpressionObjet(f, P, 2, 2), 3);
    EXPECT_EQ(reel(P, 3), -3);

    // A failing one: reason 425, value 0, reals as they were.
    reelNumero(f, f.objets[a].premierReel) = -8;
    EXPECT_EQ(valeurExpressionObjet(f, P, 1, 1), 0);
    EXPECT_EQ(f.objets[P].nonValide, 1);
    EXPECT_EQ(f.objets[P].raisonNonValide, raisonCalculImpossible);
    EXPECT_DOUBLE_EQ(reel(P, 1), 2 * std::sqrt(2.0));

    // A vector formula writes reals i and i + 1, a lone vector both of its reals.
    const auto u = creeObjet(f, codeExpressionVectorielle, "u", {}, {0, 0}, {"vec(i)+2vec(j)"});
    const auto w = creeObjet(f, codeExpressionVectorielle, "w", {}, {0, 0, 9}, {"vec(u)"});
    const auto v = creeObjet(f, codeExpressionVectorielle, "v", {}, {0, 0, 9}, {"a*vec(u)"});
    EXPECT_EQ(valeurExpressionObjet(f, u, 1, 1), 1);
    EXPECT_EQ(reel(u, 2), 2);
    EXPECT_EQ(valeurExpressionObjet(f, w, 1, 1), 1);
    EXPECT_EQ(reel(w, 2), 2);
    EXPECT_EQ(valeurExpressionObjet(f, v, 1, 2), -8);
    EXPECT_EQ(reel(v, 3), -16);
    EXPECT_EQ(reel(v, 1), 0);
}

TEST_F(Stockees, OperandsLoadedAsTheAnalyserNumberedThem) {
    // A function object is called, not loaded: the real after it reads its own register.
    const auto fx = creeObjet(f, 54, "f", {}, {0}, {"x^2"});
    const auto g = creeObjet(f, 216, "g", {}, {0}, {"x+10y"});
    creeObjet(f, codeVariableReelleLibre, "b", {}, {5, 0}, {"5"});
    calculeFonctionFormule(f, fx);
    calculeFonctionFormule(f, g);
    // Points take two registers.
    creeObjet(f, codePointLibrePlan, "A", {}, {1, 2, 0});
    creeObjet(f, codePointLibrePlan, "B", {}, {4, 6, 0});
    const auto m = creeObjet(f, codeVariableReelleLibre, "m", {}, {0, 0}, {"f(2)+AB+b"});
    EXPECT_EQ(valeurExpressionObjet(f, m, 1, 1), 4 + 5 + 5);
    // Every instruction after a call of a function of two variables runs.
    const auto n = creeObjet(f, codeVariableReelleLibre, "n", {}, {0, 0}, {"g(a,1)*2+b"});
    EXPECT_EQ(valeurExpressionObjet(f, n, 1, 1), 26 + 5);
    // A call that cannot be evaluated fails the run.
    const auto l = creeObjet(f, 54, "l", {}, {0}, {"ln(x)"});
    calculeFonctionFormule(f, l);
    const auto k = creeObjet(f, codeVariableReelleLibre, "k", {}, {7, 0}, {"l(a-3)+1"});
    EXPECT_EQ(valeurExpressionObjet(f, k, 1, 1), 0);
    EXPECT_EQ(f.objets[k].raisonNonValide, raisonCalculImpossible);
}

TEST_F(Stockees, LengthsMeasuredInTheObjectsUnit) {
    creeObjet(f, codePointLibrePlan, "A", {}, {0, 0, 0});
    creeObjet(f, codePointLibrePlan, "B", {}, {3, 4, 0});
    const auto U = creeObjet(f, codeUniteLongueur, "U", {}, {2, 0, 0}, {"2"});
    const auto d = creeObjet(f, codeVariableReelleLibre, "d", {}, {0, 0}, {"AB+0"});
    EXPECT_EQ(valeurExpressionObjet(f, d, 1, 1), 5);
    f.objets[d].uniteObjet = U;
    EXPECT_EQ(valeurExpressionObjet(f, d, 1, 1), 2.5);
    const auto x = chargeExpressionStockee(f, d, expressionObjet1(f, d), 0);
    EXPECT_EQ(x->registres[registreUnite], 2);
    evalueExpressionCompilee(f, *x);
    EXPECT_EQ(x->registres[registreResultat], 2.5);
}

TEST_F(Stockees, DummyVariablesOfAStoredRun) {
    const auto c = creeObjet(f, codeCourbeParametree, "c", {objetRoxy}, {0, 0, 0, 0, 0, 0},
                             {"0", "1", "50", {"t", "t"}, {"2.5*t+a", "t"}});
    TparametresExpression p{};
    p[0] = 4;
    bool erreur = true;
    double x = -1, y = -1;
    evalueExpressionStockee(f, c, expressionObjet(f, c, 4), p, erreur, x, y);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(x, 4);
    evalueExpressionStockee(f, c, expressionObjet(f, c, 5), p, erreur, x, y);
    EXPECT_EQ(x, 13);
    // A constant formula is not run: nothing is written.
    x = -1;
    evalueExpressionStockee(f, c, expressionObjet(f, c, 3), p, erreur, x, y);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(x, -1);
}

TEST_F(Stockees, CurveSamplesThroughALoadedFormula) {
    const auto c = creeObjet(f, codeCourbeParametree, "c", {objetRoxy}, {0, 0, 50, 0, 0, 0},
                             {"0", "1", "50", {"t", "t"}, {"2.5*t+a", "t"}});
    const auto seul = chargeExpressionStockee(f, c, expressionObjet(f, c, 4), 0);
    const auto constante = chargeExpressionStockee(f, c, expressionObjet(f, c, 3), f.objets[c].premierReel + 2);
    const auto formule = chargeExpressionStockee(f, c, expressionObjet(f, c, 5), 0);
    EXPECT_EQ(seul->registreParametre, registreResultat);
    EXPECT_EQ(formule->registreParametre, premierRegistreVariable);
    for (double t : {0.0, 0.25, -3.0, 1e6}) {
        for (auto* x : {seul.get(), constante.get(), formule.get()}) {
            x->registres[x->registreParametre] = t;
            evalueExpressionCompilee(f, *x);
            EXPECT_EQ(x->erreurExecution, 0);
        }
        EXPECT_EQ(seul->registres[registreResultat], t);
        EXPECT_EQ(constante->registres[registreResultat], 50);
        EXPECT_EQ(formule->registres[registreResultat], 2.5 * t + 3);
    }
    // The operands are loaded once: a later change of a does not show.
    reelNumero(f, f.objets[a].premierReel) = 100;
    formule->registres[premierRegistreVariable] = 0;
    evalueExpressionCompilee(f, *formule);
    EXPECT_EQ(formule->registres[registreResultat], 3);
}

// Sequences and functions prepared from their formulas.
class FonctionsObjets : public Stockees {
protected:
    double terme(int o, double n, bool& erreur) {
        double v = -1;
        valeurFonctionObjet(f, o, erreur, v, n, 0, 0);
        return v;
    }
    std::uint8_t recurrente(const char* nom, const char* formule, double premierIndice, double u0) {
        const auto o = creeObjet(f, 102, nom, {}, {premierIndice, 0, 0, 0, 0, u0}, {"0", formule, "1"});
        calculeSuiteRecurrente(f, o);
        return o;
    }
    std::uint8_t suite(const char* nom, const char* formule, double premierIndice) {
        const auto o = creeObjet(f, 101, nom, {}, {premierIndice, 0}, {"0", formule});
        calculeSuiteNonRecurrente(f, o);
        return o;
    }
    // The first null term, -1 for none.
    std::int64_t premierNul(int o) {
        bool erreur = false;
        std::int32_t indice = -99;
        indicePremierTermeNul(f, o, erreur, indice);
        return erreur ? -1 : indice;
    }
};

TEST_F(FonctionsObjets, RecurrentSequences) {
    const auto u = recurrente("u", "2\xFB", 0, 1);
    bool erreur = false;
    EXPECT_EQ(terme(u, 10, erreur), 1024);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(terme(u, 3, erreur), 8);  // from the first term again
    EXPECT_EQ(fonctionObjet(f, u)->indiceCache, 3);
    for (double n : {2.5, -1.0}) {
        terme(u, n, erreur);
        EXPECT_TRUE(erreur) << n;
    }
    // Of order 2, u(n) = u(n-2) alternates its first two terms.
    const auto v = creeObjet(f, 103, "v", {}, {1, 0, 0, 0, 0, 5, 7, 0}, {"1", "\xFC", "5", "7"});
    calculeSuiteRecurrente(f, v);
    EXPECT_EQ(fonctionObjet(f, v)->alternee, 1);
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(terme(v, n, erreur), n % 2 ? 5 : 7) << n;
    // Fibonacci runs its program with both terms.
    const auto w = creeObjet(f, 103, "w", {}, {0, 0, 0, 0, 0, 0, 1, 0}, {"0", "\xFB+\xFC", "0", "1"});
    calculeSuiteRecurrente(f, w);
    EXPECT_EQ(terme(w, 20, erreur), 6765);
    // u(n) = u(n-1) keeps the last first term; u(n) = a keeps a's value.
    const auto k = creeObjet(f, 103, "k", {}, {0, 0, 0, 0, 0, 2, 9, 0}, {"0", "\xFB", "2", "9"});
    calculeSuiteRecurrente(f, k);
    EXPECT_EQ(terme(k, 7, erreur), 9);
    const auto c = recurrente("c", "a", 0, 1);
    EXPECT_EQ(terme(c, 7, erreur), 3);
    // A new preparation starts the cache again and forgets the failing index.
    const auto r = recurrente("r", "sqrt(\xFB-1)", 0, 10);
    terme(r, 6, erreur);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(fonctionObjet(f, r)->indiceEchec, 4);
    reelNumero(f, f.objets[r].premierReel + 5) = 1e6;
    calculeSuiteRecurrente(f, r);
    EXPECT_EQ(fonctionObjet(f, r)->indiceEchec, 0);
    EXPECT_NEAR(terme(r, 2, erreur), std::sqrt(std::sqrt(1e6 - 1) - 1), 1e-9);
}

TEST_F(FonctionsObjets, SequencesAndTheirFirstNullTerm) {
    struct Cas {
        const char* formule;
        double premierIndice;
        std::int64_t premierNul;
    };
    const Cas nonRecurrentes[] = {
        {"n", 0, 0}, {"n", 1, -1}, {"n", -5, 0}, {"n-3", 1, 3},
        {"1/(n-2)", 0, -1},  // the run fails at 2
        {"0", 4, 4}, {"a", 0, -1},
    };
    for (const Cas& c : nonRecurrentes)
        EXPECT_EQ(premierNul(suite("s", c.formule, c.premierIndice)), c.premierNul) << c.formule << " " << c.premierIndice;

    const Cas recurrentes[] = {
        {"\xFB-1", 0, 3}, {"\xFB-1", -10, -7}, {"n", -2, 0}, {"n", 0, -1},
        {"0", 5, 6},  // a null constant from the first computed term
        {"sqrt(\xFB-5)", 0, -1},
    };
    for (const Cas& c : recurrentes) {
        const auto u = recurrente("u", c.formule, c.premierIndice, 3);
        EXPECT_EQ(premierNul(u), c.premierNul) << c.formule << " " << c.premierIndice;
    }
    // The cache is left on the null term.
    const auto u = recurrente("u", "\xFB-1", 0, 3);
    premierNul(u);
    EXPECT_EQ(fonctionObjet(f, u)->indiceCache, 3);
    // A null first term is found without running anything.
    EXPECT_EQ(premierNul(recurrente("z", "\xFB+1", 7, 0)), 7);
    // Only sequences have one.
    EXPECT_EQ(premierNul(a), -1);
    EXPECT_EQ(premierNul(creeObjet(f, 54, "g", {}, {0}, {"x"})), -1);
}

TEST_F(FonctionsObjets, FormulaFunctionsReferToTheFunctionsTheyCall) {
    const auto fx = creeObjet(f, 54, "f", {}, {0}, {"x^2"});
    const auto g = creeObjet(f, 54, "g", {}, {0}, {"f(x)+a"});
    const auto h = creeObjet(f, 217, "h", {}, {0}, {"z"});
    const auto c = creeObjet(f, 54, "c", {}, {4}, {"4"});
    for (auto o : {fx, g, h, c}) calculeFonctionFormule(f, o);
    Tfonction* rg = fonctionObjet(f, g);
    EXPECT_EQ(rg->fonctionsImbriquees[0], fonctionObjet(f, fx));
    EXPECT_EQ(rg->imbriqueesPossedees[0], 0);
    bool erreur = false;
    EXPECT_EQ(terme(g, 3, erreur), 12);
    EXPECT_EQ(fonctionObjet(f, h)->variableSeule[2], 1);
    double v = 0;
    valeurFonctionObjet(f, h, erreur, v, 1, 2, 3);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(terme(c, 100, erreur), 4);
    // Preparing again or removing the caller leaves the called record alone.
    calculeFonctionFormule(f, g);
    libereDonneesObjet(f, g);
    EXPECT_EQ(terme(fx, 5, erreur), 25);
}

TEST_F(FonctionsObjets, PointsOfAFunctionByValues) {
    const auto g = creeObjet(f, codeFonctionParValeurs, "g");
    const std::uint8_t place = f.objets[g].caseFonction;
    Tfonction& r = *fonctionObjet(f, g);
    std::uint16_t erreur = 0;
    analysePointsFonction(f, place, " (0,0), (2, 4),,(-1,3) (5,1)", erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(r.nbPoints, 4);
    EXPECT_EQ(r.xMin, -1);
    EXPECT_EQ(r.ordonnees[3], 1);

    struct Cas {
        const char* texte;
        std::uint16_t erreur;
        int points;  // the points read before the error stay
    };
    const Cas cas[] = {
        {"(7,7) (1;2)", 547, 5}, {"(8,8)()", 523, 6}, {"(1,2", 547, 6}, {"x(1,2)", 547, 6},
        {"(9,9)(a,2)", 608, 7},  // a plain number is expected outside line-by-line runs
    };
    for (const Cas& c : cas) {
        erreur = 0;
        analysePointsFonction(f, place, c.texte, erreur);
        EXPECT_EQ(erreur, c.erreur) << c.texte;
        EXPECT_EQ(r.nbPoints, c.points) << c.texte;
    }
    EXPECT_EQ(nomErreur1.vue(), "a,2");
    // While lines run one by one, coordinates are formulas.
    f.executionEnLignes = 1;
    erreur = 0;
    analysePointsFonction(f, place, "(a+7,max(2a,1))", erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(r.abscisses[r.nbPoints - 1], 10);
    EXPECT_EQ(r.ordonnees[r.nbPoints - 1], 6);
    // An error already there stands.
    erreur = 547;
    analysePointsFonction(f, place, "(20,20)", erreur);
    EXPECT_EQ(r.nbPoints, 8);
    // A full function.
    Tfonction& plein = *fonctionObjet(f, creeObjet(f, codeFonctionParValeurs, "p"));
    for (int i = 0; i < capacitePointsFonction; ++i) ajoutePointFonction(plein, i, i);
    erreur = 0;
    analysePointsFonction(f, f.objets[f.nbObjets].caseFonction, "(1000,1)", erreur);
    EXPECT_EQ(erreur, 519);
}

TEST_F(FonctionsObjets, DeletingIntervalsOfAFunctionByValues) {
    const auto g = creeObjet(f, codeFonctionParValeurs, "g");
    const std::uint8_t place = f.objets[g].caseFonction;
    Tfonction& r = *fonctionObjet(f, g);
    auto remplit = [&] {
        r.nbPoints = 0;
        for (double x : {-3.0, -0.0000005, 0.0000008, 0.000002, 1.0, 2.0, 3.0, 4.0, 50.0}) ajoutePointFonction(r, x, x);
    };
    auto abscisses = [&] { return std::vector<double>(r.abscisses.begin(), r.abscisses.begin() + r.nbPoints); };
    struct Cas {
        const char* texte;
        std::vector<double> restent;
    };
    const Cas cas[] = {
        {"-inf..0", {0.000002, 1, 2, 3, 4, 50}},  // 0.0000008 lies within 1e-6 of 0,
        {"3..+inf", {-3, -0.0000005, 0.0000008, 0.000002, 1, 2}},
        {" 1 ... 2 , 4", {-3, -0.0000005, 0.0000008, 0.000002, 3, 50}},
        {"a-1..a", {-3, -0.0000005, 0.0000008, 0.000002, 1, 4, 50}},
        {"60..100", {-3, -0.0000005, 0.0000008, 0.000002, 1, 2, 3, 4, 50}},
        {"", {-3, -0.0000005, 0.0000008, 0.000002, 1, 2, 3, 4, 50}},
    };
    for (const Cas& c : cas) {
        remplit();
        std::uint16_t erreur = 0;
        analyseDomaine(f, place, c.texte, erreur);
        EXPECT_EQ(erreur, 0) << c.texte;
        EXPECT_EQ(abscisses(), c.restent) << c.texte;
    }
    // A bound that cannot be computed ends the work with its error.
    remplit();
    std::uint16_t erreur = 0;
    analyseDomaine(f, place, "50,zz..1,-3", erreur);
    EXPECT_GT(erreur, 516);
    EXPECT_EQ(abscisses(), (std::vector<double>{-3, -0.0000005, 0.0000008, 0.000002, 1, 2, 3, 4}));
}

}  // namespace

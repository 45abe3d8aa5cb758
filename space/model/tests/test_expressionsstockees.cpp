// Formulas kept in a space figure's pools: the value of an object's formula, one run from the
// pools with dummy values, and a formula loaded once for many runs.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "figureformules.h"
#include "space/model/expressionsstockees.h"
#include "space/model/machine.h"

using namespace kr;

namespace {

class ExpressionsStockees : public ::testing::Test {
protected:
    essai::FigureFormules figure;
    TfigureKorimble& f = *figure.f;

    // An object computed by the formula, the formula written into the pools.
    int objet(std::string_view texte, std::uint8_t type = typeReel) {
        std::uint16_t erreur = 0;
        const auto a = analyseAvecVariables(f, texte, 4, erreur, type);
        EXPECT_TRUE(a) << texte << " " << erreur;
        if (!a) return 0;
        return figure.objetFormule(type == typeVecteur ? codeVecteurCoordonnees : codeCalculAlgebrique,
                                   "r" + std::to_string(f.nombreObjets + 1), *a);
    }
    const TdescripteurObjet& d(int n) const { return f.descripteurs[static_cast<std::size_t>(n)]; }
    double reel(int n, int k) const { return f.reels[d(n).premierReel + k - 2u]; }
};

TEST_F(ExpressionsStockees, AConstantFormulaKeepsItsReal) {
    const int n = objet("3*4+1");
    EXPECT_EQ(f.descripteursExpressions[0].constante, 1);
    EXPECT_EQ(reel(n, 1), 13);
    // Nothing is computed: the kept real is the value, whatever it holds.
    f.reels[d(n).premierReel - 1u] = 7;
    EXPECT_EQ(valeurExpressionObjet(f, n, 1, 1), 7);
    EXPECT_EQ(d(n).objetInvalide, 0);
    const auto x = compileExpressionStockee(f, n, d(n).premiereExpression, d(n).premierReel);
    EXPECT_EQ(x->arretExecution, 1);
    EXPECT_EQ(x->registres[1], 7);
}

TEST_F(ExpressionsStockees, ObjectFormulasWriteTheirReals) {
    const int a = figure.reel("a", 2);
    figure.vecteur("u", 1, 2, 3);
    figure.point("A", 0, 0, 0);
    figure.point("B", 1, 1, 1);
    const int n = objet("a^2+1");
    EXPECT_EQ(valeurExpressionObjet(f, n, 1, 1), 5);
    EXPECT_EQ(reel(n, 1), 5);
    f.reels[d(a).premierReel - 1u] = 3;
    EXPECT_EQ(valeurExpressionObjet(f, n, 1, 1), 10);

    // A vector formula writes three reals from the k-th on.
    const int v = objet("vec(A,B)+vec(u)", typeVecteur);
    EXPECT_EQ(valeurExpressionObjet(f, v, 1, 1), 2);
    EXPECT_EQ(reel(v, 1), 2);
    EXPECT_EQ(reel(v, 2), 3);
    EXPECT_EQ(reel(v, 3), 4);
    // A lone vector operand gives its three reals.
    const int w = objet("vec(u)", typeVecteur);
    EXPECT_EQ(valeurExpressionObjet(f, w, 1, 1), 1);
    EXPECT_EQ(reel(w, 2), 2);
    EXPECT_EQ(reel(w, 3), 3);

    // Every instruction after -vec(u) runs.
    figure.vecteur("v", 0, 1, 0);
    figure.vecteur("e", 1, 0, 0);
    const int m = objet("norm(-vec(e)+vec(v))");
    EXPECT_DOUBLE_EQ(valeurExpressionObjet(f, m, 1, 1), std::sqrt(2.0));
    // The object's unit of length measures its vectors.
    const int unite = figure.unite("U", 2);
    f.descripteurs[static_cast<std::size_t>(m)].objetUnite = static_cast<std::uint8_t>(unite);
    EXPECT_DOUBLE_EQ(valeurExpressionObjet(f, m, 1, 1), std::sqrt(2.0) / 2);
    const int p = objet("vec(e)\xA7vec(v)", typeVecteur);
    valeurExpressionObjet(f, p, 1, 1);
    EXPECT_EQ(reel(p, 1), 0);
    EXPECT_EQ(reel(p, 3), 1);
}

TEST_F(ExpressionsStockees, AFailingRunMakesTheObjectInvalid) {
    figure.reel("a", 2);
    const int n = objet("1/(a-a)");
    f.reels[d(n).premierReel - 1u] = 9;
    EXPECT_EQ(valeurExpressionObjet(f, n, 1, 1), 0);
    EXPECT_EQ(d(n).objetInvalide, 1);
    EXPECT_EQ(d(n).raisonInvalidite, raisonCalculImpossible);
    EXPECT_EQ(reel(n, 1), 9);  // no real written

    // A stored image naming a register past the last one fails instead of writing past it.
    const int m = objet("a+1");
    const TdescripteurExpression& e = f.descripteursExpressions[d(m).premiereExpression - 1u];
    f.operandes[e.premierOperande + e.nbOperandes - 4u] = 200;  // the result register
    EXPECT_EQ(valeurExpressionObjet(f, m, 1, 1), 0);
    EXPECT_EQ(d(m).objetInvalide, 1);
}

TEST_F(ExpressionsStockees, DummiesComeFromTheCaller) {
    figure.reel("a", 10);
    std::uint16_t erreur = 0;
    const auto a = analyseAvecVariables(f, "t;a*t+1", 4, erreur, typeReel);
    ASSERT_TRUE(a);
    const int n = figure.objetFormule(codeCalculAlgebrique, "c", *a);
    const int e = d(n).premiereExpression;
    TparametresExpression p{};
    p[0] = 2;
    bool echec = true;
    double x = 0, y = 0, z = 0;
    evalueExpressionStockee(f, n, e, p, echec, x, y, z);
    EXPECT_FALSE(echec);
    EXPECT_EQ(x, 21);

    // Loaded once, run for each parameter written into its register.
    const auto c = compileExpressionStockee(f, n, e, d(n).premierReel);
    EXPECT_EQ(c->arretExecution, 0);
    for (double t : {0.0, 1.0, -3.0}) {
        c->registres[c->registreParametre] = t;
        evalueExpressionCompilee(f, *c);
        EXPECT_EQ(c->erreurExecution, 0);
        EXPECT_EQ(c->registres[1], 10 * t + 1);
    }

    // A lone dummy is the caller's value, and the parameter register is the result.
    const auto seul = analyseAvecVariables(f, "t;t", 4, erreur, typeReel);
    ASSERT_TRUE(seul);
    const int s = figure.objetFormule(codeCalculAlgebrique, "s", *seul);
    evalueExpressionStockee(f, s, d(s).premiereExpression, p, echec, x, y, z);
    EXPECT_EQ(x, 2);
    const auto cs = compileExpressionStockee(f, s, d(s).premiereExpression, d(s).premierReel);
    EXPECT_EQ(cs->registreParametre, 1);
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "plane/foundation/partagefigures.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/tests/outils.h"

namespace {

using vr::test::ajouteObjet;

// Loads a record's program from a compiled analysis, as the engine does from an object's
// stored formula: constants from register 13, called objects as nested records.
void prepare(const vr::TfigureVarenda& figure, vr::Tfonction& f, const vr::TanalyseExpression& a) {
    f.estConstante = a.estConstante;
    f.valeurConstante = a.constantes[0];
    std::copy(a.imageCode.begin(), a.imageCode.begin() + a.longueurImage, f.programme.begin());
    f.finProgramme = a.longueurImage;
    f.debutProgramme = static_cast<std::uint8_t>(a.nbOperandes + a.nbVariables + 4);
    for (int r = 13; r <= a.derniereConstante; ++r) f.registres[r] = a.constantes[r - 13];
    int r = 41;
    for (int k = 0; k < a.nbOperandes; ++k) {
        const std::uint8_t e = a.operandes[k];
        if (figure.objets[e].caseFonction) f.fonctionsImbriquees[k] = vr::fonctionObjet(figure, e);
        else f.registres[r++] = figure.reels[figure.objets[e].premierReel - 1];
    }
    f.registres[0] = 1;
}

// A dummy-variable analysis of a record's formula: x, y, z or n, u(n-1), u(n-2).
std::unique_ptr<vr::TanalyseExpression> analyseFormule(const vr::TfigureVarenda& figure,
                                                       const std::string& variables,
                                                       const std::string& texte) {
    auto a = std::make_unique<vr::TanalyseExpression>();
    a->nbVariables = static_cast<std::uint8_t>(variables.size());
    for (std::size_t k = 0; k < variables.size(); ++k) {
        a->lettresVariables[k] = variables[k];
        a->categoriesVariables[k] = vr::categorieReel;
    }
    a->typeResultat = vr::typeReel;
    a->texteCode.affecte(texte);
    std::uint16_t e = 0;
    vr::analyseExpression(figure, *a, false, e);
    EXPECT_EQ(e, 0) << texte;
    return a;
}

class Fonctions : public ::testing::Test {
protected:
    vr::test::Figure figure;

    void SetUp() override {
        vr::initialiseFormules();
        vr::initialisePartageFigures();
    }

    // A function object of the code whose record runs the formula.
    std::uint8_t ajouteFonction(std::uint16_t code, const std::string& nom, const std::string& variables,
                                const std::string& texte) {
        const std::uint8_t o = ajouteObjet(*figure, code, nom, {0});
        figure->objets[o].caseFonction = vr::nouvelleFonctionObjet(*figure, code);
        vr::Tfonction* f = vr::fonctionObjet(*figure, o);
        prepare(*figure, *f, *analyseFormule(*figure, variables, texte));
        return o;
    }
    vr::Tfonction& fonction(std::uint8_t o) { return *vr::fonctionObjet(*figure, o); }

    double valeur(const std::string& texte) {
        std::uint16_t e = 0;
        double v = 0;
        vr::valeurExpression(*figure, texte, 4, e, v);
        EXPECT_EQ(e, 0) << texte;
        return v;
    }
};

TEST_F(Fonctions, CallsOfFunctionObjects) {
    ajouteObjet(*figure, 74, "a", {3, 0});
    ajouteFonction(216, "g", "xy", "x+2y");
    ajouteFonction(217, "h", "xyz", "100x+10y+z");
    ajouteFonction(54, "f", "x", "g(x,x)+a");  // calls g, reads a
    // The call moves past its arguments: every instruction after it runs.
    EXPECT_DOUBLE_EQ(valeur("g(1,2)*3+1"), 16);
    EXPECT_DOUBLE_EQ(valeur("1+h(1,2,3)*2-g(0,1)"), 1 + 123 * 2 - 2);
    EXPECT_DOUBLE_EQ(valeur("f(2)+f(2)"), 18);
    EXPECT_DOUBLE_EQ(valeur("x;f(x+1)"), 6);
    // Arguments of functions of two variables pass their first register, whatever their type.
    ajouteObjet(*figure, 132, "P", {5, 7, 0});
    EXPECT_DOUBLE_EQ(valeur("g(P,1)"), 7);

    // A call that cannot be evaluated fails the run.
    ajouteFonction(54, "l", "x", "ln(x)");
    std::uint16_t e = 0;
    double v = 0;
    vr::valeurExpression(*figure, "l(0)+1", 4, e, v);
    EXPECT_EQ(e, 550);
    EXPECT_DOUBLE_EQ(valeur("l(1)+1"), 1);
}

TEST_F(Fonctions, RecordsByKind) {
    bool erreur = false;
    double v = -1;
    // An empty record, the header-only kind and the construction kind fail with value 0.
    vr::evalueFonction(nullptr, erreur, v, 1, 2, 3);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(v, 0);
    for (std::uint8_t genre : {vr::fonctionAutre, vr::fonctionConstruction}) {
        vr::Tfonction* f = nullptr;
        vr::nouvelleFonction(genre, f);
        v = -1;
        vr::evalueFonction(f, erreur, v, 1, 2, 3);
        EXPECT_TRUE(erreur);
        EXPECT_EQ(v, 0);
        vr::libereFonction(f);
    }
    // A formula that is a constant or one variable alone runs nothing.
    vr::Tfonction f{};
    f.genreFonction = vr::fonctionFormule;
    f.estConstante = 1;
    f.valeurConstante = 4;
    vr::evalueFonction(&f, erreur, v, 1, 2, 3);
    EXPECT_EQ(v, 4);
    f.estConstante = 0;
    f.variableSeule = {0, 0, 1};
    vr::evalueFonction(&f, erreur, v, 1, 2, 3);
    EXPECT_EQ(v, 3);
    EXPECT_FALSE(erreur);
}

TEST_F(Fonctions, SequenceTerms) {
    vr::Tfonction s{};
    s.genreFonction = vr::fonctionSuite;
    s.premierIndice = 2;
    prepare(*figure, s, *analyseFormule(*figure, "n", "n^2"));
    struct Cas {
        double indice;
        bool erreur;
        double valeur;
    };
    const Cas cas[] = {{3, false, 9}, {2, false, 4}, {1, true, 0}, {2.5, true, 0},
                       {3.0000001, false, 9}, {1e12, true, 0}, {-1e12, true, 0}};
    for (const Cas& c : cas) {
        bool erreur = false;
        double v = -1;
        vr::evalueFonction(&s, erreur, v, c.indice, 0, 0);
        EXPECT_EQ(erreur, c.erreur) << c.indice;
        EXPECT_EQ(v, c.valeur) << c.indice;
    }
    s.nSeul = 1;
    bool erreur = false;
    double v = 0;
    vr::termeSuite(s, erreur, v, 7.0000001);
    EXPECT_DOUBLE_EQ(v, 7.0000001);
}

TEST_F(Fonctions, RecurrentSequences) {
    const std::string variables = {'n', '\xFB', '\xFC'};
    auto terme = [](vr::Tfonction& s, double n, bool& erreur) {
        double v = -1;
        vr::evalueFonction(&s, erreur, v, n, 0, 0);
        return v;
    };
    bool erreur = false;

    // Order 1: u(n) = 2u(n-1), u(0) = 1.
    vr::Tfonction u{};
    u.genreFonction = vr::fonctionSuiteRecurrente;
    u.terme0 = 1;
    u.indiceCache = 0;
    u.termeCache = 1;
    prepare(*figure, u, *analyseFormule(*figure, variables.substr(0, 2), "2\xFB"));
    EXPECT_EQ(terme(u, 10, erreur), 1024);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(u.indiceCache, 10);
    EXPECT_EQ(terme(u, 3, erreur), 8);  // the cache starts again from the first term
    EXPECT_EQ(u.indiceCache, 3);
    EXPECT_EQ(terme(u, 0, erreur), 1);
    terme(u, 2.5, erreur);
    EXPECT_TRUE(erreur);
    terme(u, -1, erreur);
    EXPECT_TRUE(erreur);

    // Order 2: Fibonacci from 0, 1; the cache serves the index before it as well.
    vr::Tfonction fib{};
    fib.genreFonction = vr::fonctionSuiteRecurrente;
    fib.ordreDeux = 1;
    fib.premierIndice = 1;
    fib.terme0 = 0;
    fib.terme1 = 1;
    fib.indiceCache = 2;
    fib.termeCache = 1;
    fib.termePrecedentCache = 0;
    prepare(*figure, fib, *analyseFormule(*figure, variables, "\xFB+\xFC"));
    EXPECT_EQ(terme(fib, 11, erreur), 55);
    EXPECT_EQ(terme(fib, 10, erreur), 34);
    EXPECT_EQ(terme(fib, 2, erreur), 1);
    EXPECT_EQ(terme(fib, 1, erreur), 0);
    // u(n) = u(n-2) alternates the first two terms.
    fib.alternee = 1;
    EXPECT_EQ(terme(fib, 7, erreur), 0);
    EXPECT_EQ(terme(fib, 8, erreur), 1);

    // A failing term is remembered: later indices fail at once, earlier ones still compute.
    vr::Tfonction r{};
    r.genreFonction = vr::fonctionSuiteRecurrente;
    r.terme0 = 10;
    r.termeCache = 10;
    prepare(*figure, r, *analyseFormule(*figure, variables.substr(0, 2), "sqrt(\xFB-1)"));
    terme(r, 6, erreur);
    EXPECT_TRUE(erreur);
    EXPECT_EQ(r.indiceEchec, 4);  // 10, 3, 1.41, 0.64, then the root of a negative
    terme(r, 5, erreur);
    EXPECT_TRUE(erreur);
    EXPECT_DOUBLE_EQ(terme(r, 2, erreur), std::sqrt(2.0));
    EXPECT_FALSE(erreur);
}

TEST_F(Fonctions, FunctionDefinedByValues) {
    vr::Tfonction f{};
    f.genreFonction = vr::fonctionParValeurs;
    bool erreur = false;
    double v = 0;
    vr::valeurFonctionParValeurs(f, erreur, v, 0);
    EXPECT_TRUE(erreur);  // no point

    ASSERT_TRUE(vr::ajoutePointFonction(f, 2, 4));
    ASSERT_TRUE(vr::ajoutePointFonction(f, 0, 0));
    struct Cas {
        bool interpolee;
        double x;
        bool erreur;
        double valeur;
    };
    const Cas cas[] = {
        {true, 1, false, 2},          {false, 1, true, 0},          {true, 2.0000005, false, 4},
        {false, 2.0000005, false, 4}, {true, 2.000002, true, 0},    {true, -0.0000005, false, 0},
        {false, 0.0000005, false, 0}, {false, 1.9999995, false, 4}, {true, 0.5, false, 1},
    };
    for (const Cas& c : cas) {
        f.interpolee = c.interpolee;
        v = -1;
        vr::evalueFonction(&f, erreur, v, c.x, 0, 0);
        EXPECT_EQ(erreur, c.erreur) << c.interpolee << " " << c.x;
        EXPECT_DOUBLE_EQ(v, c.valeur) << c.interpolee << " " << c.x;
    }

    // A point within 1e-6 of an abscissa gives it its ordinate.
    vr::Tfonction g{};
    ASSERT_TRUE(vr::ajoutePointFonction(g, 1, 5));
    ASSERT_TRUE(vr::ajoutePointFonction(g, 1.0000001, 6));
    EXPECT_EQ(g.nbPoints, 1);
    EXPECT_EQ(g.ordonnees[0], 6);
    ASSERT_TRUE(vr::ajoutePointFonction(g, 3, 1));
    ASSERT_TRUE(vr::ajoutePointFonction(g, 2, 2));
    ASSERT_TRUE(vr::ajoutePointFonction(g, 2.0000005, 7));
    ASSERT_TRUE(vr::ajoutePointFonction(g, 1.9999995, 8));
    ASSERT_TRUE(vr::ajoutePointFonction(g, 0, 9));
    EXPECT_EQ(g.nbPoints, 4);
    EXPECT_EQ(std::vector<double>(g.abscisses.begin(), g.abscisses.begin() + 4), (std::vector<double>{0, 1, 2, 3}));
    EXPECT_EQ(std::vector<double>(g.ordonnees.begin(), g.ordonnees.begin() + 4), (std::vector<double>{9, 6, 8, 1}));

    // Ends met again where 1e-6 is below the reals' spacing replace their ordinate; no place for
    // an abscissa that is not a number.
    for (const double fin : {1e300, std::numeric_limits<double>::infinity()}) {
        vr::Tfonction h{};
        ASSERT_TRUE(vr::ajoutePointFonction(h, fin, 1));
        ASSERT_TRUE(vr::ajoutePointFonction(h, fin, 2));
        ASSERT_TRUE(vr::ajoutePointFonction(h, -fin, 3));
        ASSERT_TRUE(vr::ajoutePointFonction(h, -fin, 4));
        EXPECT_EQ(h.nbPoints, 2) << fin;
        EXPECT_EQ(h.ordonnees[0], 4) << fin;
        EXPECT_EQ(h.ordonnees[1], 2) << fin;
        EXPECT_FALSE(vr::ajoutePointFonction(h, std::nan(""), 5));
        EXPECT_EQ(h.nbPoints, 2);
    }
    EXPECT_EQ(g.xMin, 0);
    EXPECT_EQ(g.xMax, 3);

    // 500 points at most, wherever the next one would go.
    vr::Tfonction h{};
    for (int i = 1; i <= 500; ++i) ASSERT_TRUE(vr::ajoutePointFonction(h, i, i));
    EXPECT_FALSE(vr::ajoutePointFonction(h, 501, 0));
    EXPECT_FALSE(vr::ajoutePointFonction(h, 0, 0));
    EXPECT_FALSE(vr::ajoutePointFonction(h, 1.5, 0));
    EXPECT_TRUE(vr::ajoutePointFonction(h, 250.0000001, -1));  // replaces
    EXPECT_EQ(h.nbPoints, 500);
    EXPECT_EQ(h.ordonnees[249], -1);

    // Deleting an interval: the last abscissa is 50.
    auto points = [](std::initializer_list<double> xs) {
        vr::Tfonction p{};
        for (double x : xs) vr::ajoutePointFonction(p, x, x);
        return p;
    };
    vr::Tfonction d = points({0, 4.999998, 5, 10, 50});
    vr::supprimePointsFonction(d, 60, 100);
    EXPECT_EQ(d.nbPoints, 5);
    vr::supprimePointsFonction(d, 100, 5);
    EXPECT_EQ(d.nbPoints, 2);
    EXPECT_EQ(d.xMax, 4.999998);
    d = points({0, 4.9999995, 50});
    vr::supprimePointsFonction(d, 5, 100);
    EXPECT_EQ(d.nbPoints, 1);
    d = points({-2, 0.0000005, 1});
    vr::supprimePointsFonction(d, -1e300, 0);
    EXPECT_EQ(d.nbPoints, 1);
    EXPECT_EQ(d.xMin, 1);
    vr::supprimePointsFonction(d, 0, 2);
    EXPECT_EQ(d.nbPoints, 0);
}

}  // namespace

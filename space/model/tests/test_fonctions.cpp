// Function and sequence objects: functions by values and their texts, formulas and sequences
// compiled by their construction codes, the first zero term, and a record made by a prototype.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "space/foundation/objets.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/fonctionsobjets.h"
#include "valeursessai.h"

using namespace kr;
using essai::creeObjet;

namespace {

// u(n-1) and u(n-2) as the sequence reader hands them over.
const std::string un1(1, static_cast<char>(base::caractereTerme1));
const std::string un2(1, static_cast<char>(base::caractereTerme2));

// Objects are made in the figure f through the base fixture's objet, then values are taken
// straight from their records. The helpers below turn errors into NaN or a negative number, so one
// EXPECT_EQ can check either outcome.
class Fonctions : public essai::Valeurs {
protected:
    void SetUp() override {
        Valeurs::SetUp();
        // calculConstruction finds the computations of the sequence and formula codes once this
        // call has registered them. It also puts evalueFonctionObjet in evaluateurFonctions,
        // through which a formula of the figure reaches a function object.
        enregistreCalculsFonctions();
    }

    // The reference is to the live record, not a copy: a point added or a cache field changed
    // through it is seen by the next evaluation. An object without a record throws, which ends the
    // test there instead of dereferencing null.
    Tfonction& record(int objet) {
        Tfonction* r = fonctionObjet(f, objet);
        if (!r) throw std::logic_error("no record");
        return *r;
    }
    // The value of the object at x; NaN for an error.
    double en(int objet, double x, double y = 0, double z = 0) {
        bool erreur = false;
        double v = 0;
        evalueFonction(&record(objet), erreur, v, x, y, z);
        // NaN compares unequal to everything, itself included, so an unexpected error also fails
        // any EXPECT_EQ on the value; expected errors have to be tested with std::isnan.
        return erreur ? NAN : v;
    }
    // Sequences as the reader leaves them: constant formulas keep their values in the reals
    // (first index 1, a constant formula 2, first terms 6 and 7).
    std::uint8_t suite(const std::string& formule, double n0 = 0, double constante = 0) {
        // The numbers are given twice, as reals and as texts, and the two must agree. The strings
        // made by std::to_string are temporaries, but they live until the end of the whole return
        // expression, so the pointers stay valid during the call.
        return objet(codeSuite, "u", {}, {n0, constante}, {std::to_string(n0).c_str(), formule.c_str()});
    }
    std::uint8_t recurrente(const std::string& formule, double u0, double n0 = 0, double constante = 0) {
        // The three zeros keep the first term in real 6: n0 is real 1, the constant real 2, u0
        // real 6. The texts follow their own order: first index, formula, first term.
        return objet(codeSuiteRecurrenteOrdreUn, "u", {}, {n0, constante, 0, 0, 0, u0},
                     {std::to_string(n0).c_str(), formule.c_str(), std::to_string(u0).c_str()});
    }
    std::uint8_t recurrente2(const std::string& formule, double u0, double u1) {
        // The first index is fixed at 0, so u0 and u1, in reals 6 and 7, are the terms of index 0
        // and 1.
        return objet(codeSuiteRecurrenteOrdreDeux, "u", {}, {0, 0, 0, 0, 0, u0, u1},
                     {"0", formule.c_str(), std::to_string(u0).c_str(), std::to_string(u1).c_str()});
    }
    // The first zero of the sequence through code 129: its index, or -(reason).
    double premierZero(std::uint8_t u) {
        const std::uint8_t k = objet(codeIndicePremierTermeNul, "k", {u}, {0});
        // Indices are zero or more and a refusal gives a negated reason, so the two cannot be
        // confused: 5 means that u(5) is the first zero, -raisonTermeNulNonTrouve that none was
        // found.
        return valide(k) ? r(k, 1) : -double(raison(k));
    }
};

// A function by values outside any figure.
struct ParValeurs {
    // Owned by this struct: nouvelleFonction fills the pointer in the constructor and
    // libereFonction releases it in the destructor, so a failed ASSERT that leaves the test early
    // still frees the record.
    Tfonction* f = nullptr;
    explicit ParValeurs(bool interpolation = false) {
        nouvelleFonction(base::fonctionParValeurs, f);
        f->interpolee = interpolation;
    }
    ~ParValeurs() { libereFonction(f); }
    double en(double x) const {
        bool erreur = false;
        double v = 0;
        evalueFonction(f, erreur, v, x, 0, 0);
        return erreur ? NAN : v;
    }
};

// 2.0000005 is 5e-7 away from 2, under a millionth, so the second ordinate goes from 20 to 25 and
// the count stays 2. 2.00001 is 1e-5 away and becomes a third point.
TEST(FonctionParValeurs, PointsWithinAMillionthReplaceOthersAreInserted) {
    ParValeurs p;
    ASSERT_TRUE(base::ajoutePointFonction(*p.f, 1, 10));
    ASSERT_TRUE(base::ajoutePointFonction(*p.f, 2, 20));
    ASSERT_TRUE(base::ajoutePointFonction(*p.f, 2.0000005, 25));
    EXPECT_EQ(p.f->nbPoints, 2);
    EXPECT_EQ(p.f->ordonnees[1], 25);
    ASSERT_TRUE(base::ajoutePointFonction(*p.f, 2.00001, 30));
    EXPECT_EQ(p.f->nbPoints, 3);
}

TEST(FonctionParValeurs, TheFiveHundredAndFirstAbscissaIsRefusedReplacingStillWorks) {
    ParValeurs p;
    for (int i = 0; i < base::capacitePointsFonction; ++i) ASSERT_TRUE(base::ajoutePointFonction(*p.f, i, i));
    // With abscissas 0, 1, 2 and so on filling the table, a new one is tried after the last,
    // before the first and between two points; each is refused. Abscissa 3 already exists and
    // needs no room, so it is still accepted.
    EXPECT_FALSE(base::ajoutePointFonction(*p.f, 1000, 0));
    EXPECT_FALSE(base::ajoutePointFonction(*p.f, -1, 0));
    EXPECT_FALSE(base::ajoutePointFonction(*p.f, 2.5, 0));
    EXPECT_TRUE(base::ajoutePointFonction(*p.f, 3, 33));
    EXPECT_EQ(p.en(3), 33);
    EXPECT_EQ(p.f->nbPoints, base::capacitePointsFonction);
}

TEST(FonctionParValeurs, ValuesBetweenAndNearItsPoints) {
    for (const bool interpolation : {false, true}) {
        ParValeurs p(interpolation);
        base::ajoutePointFonction(*p.f, 1, 10);
        base::ajoutePointFonction(*p.f, 2, 20);
        // Halfway between (1,10) and (2,20), interpolation gives 10 + 0.5 * 10 = 15. Without it an
        // abscissa that has no point is an error.
        if (interpolation) EXPECT_DOUBLE_EQ(p.en(1.5), 15);
        else EXPECT_TRUE(std::isnan(p.en(1.5)));
        // With interpolation the value is compared with itself, which checks just that it is not
        // NaN. Without it, 1e-7 from the point is near enough to give the ordinate 10 unchanged.
        EXPECT_EQ(p.en(1.0000001), interpolation ? p.en(1.0000001) : 10);
        // Outside the range the two modes agree: within a millionth of an end point its ordinate
        // is returned, and at 1e-5 beyond it there is an error, as interpolation does not extend
        // past the points.
        EXPECT_EQ(p.en(1 - 1e-7), 10);
        EXPECT_TRUE(std::isnan(p.en(1 - 1e-5)));
        EXPECT_EQ(p.en(2 + 1e-7), 20);
        EXPECT_TRUE(std::isnan(p.en(2 + 1e-5)));
    }
}

TEST_F(Fonctions, PointsAreReadFromTheirText) {
    const std::uint8_t v = creeObjet(f, codeFonctionParValeurs, "v");
    // The analyses take the place of the record, read from the descriptor, and not the object's
    // number.
    const std::uint8_t place = descripteur(f, v).fonctionObjet;
    Tfonction& h = record(v);
    std::uint16_t erreur = 0;
    // The last flag allows expressions as coordinates: (4+5) is computed to 9, and its inner
    // parentheses do not close the group. With the flag false the same group is refused in the
    // table below.
    analysePointsFonction(f, place, "(1,2) (3,(4+5))", true, erreur);
    EXPECT_EQ(erreur, 0);
    ASSERT_EQ(h.nbPoints, 2);
    EXPECT_EQ(h.abscisses[1], 3);
    EXPECT_EQ(h.ordonnees[1], 9);

    struct Cas {
        const char* texte;
        bool expressions;
        std::uint16_t erreur;
    } const cas[] = {
        {"(1)", true, erreurSyntaxe},
        {"()", true, erreurDonneeManquante},
        {"(5,6", true, erreurSyntaxe},
        {"5,6", true, erreurSyntaxe},
        {"(3,(4+5))", false, erreurValeurIncorrecte},
    };
    for (const Cas& c : cas) {
        erreur = 0;
        analysePointsFonction(f, place, c.texte, c.expressions, erreur);
        EXPECT_EQ(erreur, c.erreur) << c.texte;
    }
    // The name is the one left by the last case of the table, the faulty group without its outer
    // parentheses, so that case has to stay last. The count is still 2 because none of the five
    // texts added a point.
    EXPECT_EQ(nomErreur1.str(), "3,(4+5)");
    EXPECT_EQ(h.nbPoints, 2);

    // A point read before a faulty group stays.
    erreur = 0;
    analysePointsFonction(f, place, "(7,8) (x,1)", false, erreur);
    EXPECT_EQ(erreur, erreurValeurIncorrecte);
    EXPECT_EQ(h.nbPoints, 3);
}

TEST_F(Fonctions, TheFullRecordRefusesANewPointWith535) {
    const std::uint8_t v = creeObjet(f, codeFonctionParValeurs, "v");
    Tfonction& h = record(v);
    for (int i = 0; i < base::capacitePointsFonction; ++i) base::ajoutePointFonction(h, i, 0);
    std::uint16_t erreur = 0;
    // The first group replaces the ordinate of the existing abscissa 2 and needs no room; 600 is
    // new and finds the table full. The replacement made before the error stays.
    analysePointsFonction(f, descripteur(f, v).fonctionObjet, "(2,5) (600,1)", false, erreur);
    EXPECT_EQ(erreur, erreurStructureSaturee);
    EXPECT_EQ(h.ordonnees[2], 5);
}

TEST_F(Fonctions, DomainsRemoveTheirPoints) {
    const std::uint8_t v = creeObjet(f, codeFonctionParValeurs, "v");
    const std::uint8_t place = descripteur(f, v).fonctionObjet;
    Tfonction& h = record(v);
    for (const double x : {-2.0, -1.0, 0.0, 1.0, 2.0, 3.0}) base::ajoutePointFonction(h, x, x);
    std::uint16_t erreur = 0;
    // The interval removes -2, -1 and 0, the single value removes 2, and 1 and 3 are left. xMin
    // has to follow the removal and becomes 1.
    analyseDomaine(f, place, "-inf..0, 2", erreur);
    EXPECT_EQ(erreur, 0);
    ASSERT_EQ(h.nbPoints, 2);
    EXPECT_EQ(h.abscisses[0], 1);
    EXPECT_EQ(h.abscisses[1], 3);
    EXPECT_EQ(h.xMin, 1);

    // The error on zz does not undo the item before it: the count has already dropped from 2 to 1.
    analyseDomaine(f, place, "1...1,zz", erreur);
    EXPECT_NE(erreur, 0);
    EXPECT_EQ(h.nbPoints, 1);

    erreur = 0;
    analyseDomaine(f, place, "-inf..+inf", erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(h.nbPoints, 0);
    for (const double x : {1.0, 3.0, 0.0}) EXPECT_TRUE(std::isnan(en(v, x)));
}

TEST_F(Fonctions, FormulasOfOneToThreeVariables) {
    const auto constante = objet(codeFonctionUneVariable, "f", {}, {3}, {"3"});
    EXPECT_EQ(en(constante, 17), 3);
    EXPECT_TRUE(record(constante).estConstante);
    const auto identite = objet(codeFonctionUneVariable, "i", {}, {}, {"x"});
    EXPECT_EQ(en(identite, 2.5), 2.5);
    // A formula that is the lone x is noted in the record, as a constant one is by estConstante;
    // both must still give the same values as a formula that is run.
    EXPECT_EQ(record(identite).variableSeule[0], 1);
    const auto deux = objet(codeFonctionDeuxVariables, "g", {}, {}, {"x*y+1"});
    EXPECT_EQ(en(deux, 2, 3), 7);
    const auto trois = objet(codeFonctionTroisVariables, "h", {}, {}, {"x-y*z"});
    EXPECT_EQ(en(trois, 1, 2, 3), -5);
    const auto z = objet(codeFonctionTroisVariables, "k", {}, {}, {"z"});
    // A lone variable has to pick its own argument: z gives 3 here, where x would give 1 and y 2.
    EXPECT_EQ(en(z, 1, 2, 3), 3);
    // A failing instruction is an error of the value.
    const auto racine = objet(codeFonctionUneVariable, "r", {}, {}, {"sqrt(x)"});
    EXPECT_EQ(en(racine, 4), 2);
    EXPECT_TRUE(std::isnan(en(racine, -1)));
}

TEST_F(Fonctions, AFormulaCallsTheRecordsOfOtherFunctionsAndFollowsThem) {
    const std::uint8_t v = creeObjet(f, codeFonctionParValeurs, "v");
    base::ajoutePointFonction(record(v), 1, 10);
    const auto g = objet(codeFonctionUneVariable, "g", {}, {}, {"v(x)+1"});
    EXPECT_EQ(en(g, 1), 11);
    // v has no point at 4 and does not interpolate, so its error passes through the formula of g.
    // Adding the point to v is then enough to get 40 + 1 = 41: g reads the record of v when it is
    // evaluated and is not recomputed in between.
    EXPECT_TRUE(std::isnan(en(g, 4)));
    base::ajoutePointFonction(record(v), 4, 40);
    EXPECT_EQ(en(g, 4), 41);

    // A number of the figure asks through the evaluator installed at load.
    const auto a = objet(codeCalculAlgebrique, "a", {}, {0}, {"g(4)*2"});
    // g(4) is 41, hence 82. For b, v has no point at 7, and the failure inside g becomes the
    // reason raisonCalculImpossible of the number.
    EXPECT_EQ(r(a, 1), 82);
    const auto b = objet(codeCalculAlgebrique, "b", {}, {0}, {"g(7)"});
    EXPECT_EQ(raison(b), raisonCalculImpossible);
}

TEST_F(Fonctions, SequencesFromTheirFirstIndex) {
    const auto u = suite("2*n", 1);
    // The argument is brought to the whole index 1 before the formula runs: the result is exactly
    // 2, not 1.999999. An argument such as 1.5, far from any whole number, or one before the first
    // index is an error.
    EXPECT_EQ(en(u, 0.9999995), 2);
    EXPECT_EQ(en(u, 3), 6);
    EXPECT_TRUE(std::isnan(en(u, 1.5)));
    EXPECT_TRUE(std::isnan(en(u, 0)));

    // The formula that is the index alone keeps the same lower bound: with first index 2, u(1) is
    // an error though n itself could be given.
    const auto n = suite("n", 2);
    EXPECT_EQ(en(n, 7), 7);
    EXPECT_TRUE(std::isnan(en(n, 1)));
}

TEST_F(Fonctions, AFirstIndexMustBeAWholeNumberUpTo30000) {
    struct Cas {
        double n0;
        std::uint16_t raison;
    } const cas[] = {{2.5, raisonPremierIndice}, {-1, raisonPremierIndice}, {30001, raisonPremierIndice},
                     {0, 0}, {30000, 0}};
    for (const Cas& c : cas) {
        // A reason of 0 means that the object is valid. Both ends, 0 and 30000, are accepted, and
        // the rule is the same for explicit and recurrent sequences.
        EXPECT_EQ(raison(suite("n", c.n0)), c.raison) << c.n0;
        EXPECT_EQ(raison(recurrente(un1 + "+1", 0, c.n0)), c.raison) << c.n0;
    }
}

TEST_F(Fonctions, ARecurrenceGoesOnFromItsLastTermAndStartsAgainForAnEarlierOne) {
    const auto u = recurrente(un1 + "+1", 0);
    EXPECT_EQ(r(u, 4), 0);
    EXPECT_EQ(r(u, 5), 0);
    EXPECT_EQ(en(u, 5), 5);
    Tfonction& s = record(u);
    EXPECT_EQ(s.indiceCache, 5);
    // A false cached term shows that u(6) is one step from u(5), and u(3) a new start.
    s.termeCache = 100;
    // 100 + 1 = 101 shows a single step from the cached term. u(3) lies before the cache, so the
    // run starts again from u(0) = 0 and the false 100 has no effect on it.
    EXPECT_EQ(en(u, 6), 101);
    EXPECT_EQ(en(u, 3), 3);
    EXPECT_EQ(s.indiceCache, 3);
}

TEST_F(Fonctions, OrderTwoRecurrences) {
    const auto alternee = recurrente2(un2, 4, 7);
    // A formula that is u(n-2) alone is flagged, since its terms just repeat the first two: 4 at
    // even indices and 7 at odd ones.
    EXPECT_TRUE(record(alternee).alternee);
    for (int n = 0; n < 6; ++n) EXPECT_EQ(en(alternee, n), n % 2 ? 7 : 4) << n;
    // The reals still describe the start after six evaluations: index 1, its term 7 in real 5 and
    // the term before it, 4, in real 8.
    EXPECT_EQ(r(alternee, 4), 1);
    EXPECT_EQ(r(alternee, 5), 7);
    EXPECT_EQ(r(alternee, 8), 4);

    const auto fibonacci = recurrente2(un1 + "+" + un2, 0, 1);
    // The order of the calls matters: 10 runs forward from the start, 9 goes back, and 11 goes
    // forward again. A step needs two earlier terms, so a cache keeping a wrong pair would show at
    // 11.
    EXPECT_EQ(en(fibonacci, 10), 55);
    EXPECT_EQ(en(fibonacci, 9), 34);
    EXPECT_EQ(en(fibonacci, 11), 89);
}

TEST_F(Fonctions, ARecurrenceThatFailsRefusesEveryLaterTermUntilRecomputed) {
    // The term 1/(n-7) divides by zero at n = 7, and every later term depends on that one. Up to
    // u(6) the sum exists: -(1/6 + 1/5 + 1/4 + 1/3 + 1/2 + 1) = -2.45.
    const auto u = recurrente(un1 + "+1/(n-7)", 0);
    const double u6 = en(u, 6);
    EXPECT_FALSE(std::isnan(u6));
    EXPECT_TRUE(std::isnan(en(u, 7)));
    EXPECT_TRUE(std::isnan(en(u, 10)));
    // The failure is remembered by its index, 7, so the terms before it can still be asked for.
    // Recomputing the object puts indiceEchec back to 0, which stands for no failure.
    EXPECT_EQ(en(u, 6), u6);
    EXPECT_EQ(record(u).indiceEchec, 7);
    recalculeObjet(f, u);
    EXPECT_EQ(record(u).indiceEchec, 0);
}

TEST_F(Fonctions, ARankTooFarIsRefusedWithoutRunning) {
    const auto u = recurrente(un1 + "+1", 0);
    EXPECT_TRUE(std::isnan(en(u, 2000000000)));
    // The cache still at index 0 proves that no step was made before the refusal. The limit itself
    // is accepted: rangsMaxSuiteRecurrente steps of +1 from 0 give that same number.
    EXPECT_EQ(record(u).indiceCache, 0);
    EXPECT_TRUE(std::isnan(en(u, base::rangsMaxSuiteRecurrente + 1)));
    EXPECT_EQ(en(u, base::rangsMaxSuiteRecurrente), base::rangsMaxSuiteRecurrente);
}

TEST_F(Fonctions, TheFirstZeroTerm) {
    EXPECT_EQ(premierZero(suite("n-5")), 5);
    EXPECT_EQ(premierZero(suite("1/n", 1)), -raisonTermeNulNonTrouve);
    EXPECT_EQ(premierZero(suite("0", 3, 0)), 3);
    EXPECT_EQ(premierZero(suite("n", 0)), 0);
    EXPECT_EQ(premierZero(suite("n", 1)), -raisonTermeNulNonTrouve);
    // The terms are 3, 2, 1, 0, so the index is 3. In the next case the first term is already
    // zero, and the answer is its index 2, not 0.
    EXPECT_EQ(premierZero(recurrente(un1 + "-1", 3)), 3);
    EXPECT_EQ(premierZero(recurrente(un1 + "+1", 0, 2)), 2);
    // Known without running: a constant recurrence, and the index alone.
    EXPECT_EQ(premierZero(recurrente("0", 1)), 1);
    EXPECT_EQ(premierZero(recurrente("2", 1, 0, 2)), -raisonTermeNulNonTrouve);
    EXPECT_EQ(premierZero(recurrente("n", 1)), -raisonTermeNulNonTrouve);
    EXPECT_EQ(premierZero(recurrente2(un2, 1, 2)), -raisonTermeNulNonTrouve);
    // The alternating terms are 1, 0, 1, 0: looking at the two first terms is enough, and the zero
    // is at index 1.
    EXPECT_EQ(premierZero(recurrente2(un2, 1, 0)), 1);
    // The antecedent is no sequence.
    const auto g = objet(codeFonctionUneVariable, "g", {}, {}, {"x"});
    EXPECT_EQ(premierZero(g), -raisonTermeNulNonTrouve);
}

TEST_F(Fonctions, ARecordMadeByAPrototypeIsComputedInItsSubFigure) {
    auto* sf = new TfigureKorimble{};
    sf->largeurFenetre = largeurFigureSansFenetre;
    sf->hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(*sf);
    const auto a = creeObjet(*sf, codeVariableReelleLibre, "a", {}, {2, 2}, {"0"});
    const auto b = creeObjet(*sf, codeCalculAlgebrique, "b", {}, {0}, {"a*a+1"});
    Tfonction* p = nullptr;
    nouvelleFonction(base::fonctionConstruction, p);
    p->sousFigure = sf;
    p->nbEntrees = 1;
    // Input and result are places among the reals of the sub-figure, not object numbers. An
    // evaluation writes x at the place of a, recomputes the listed objects and reads the result at
    // the place of b: 3 * 3 + 1 = 10.
    p->reelsEntrees[0] = descripteur(*sf, a).premierReel;
    p->objetsARecalculer.ajoute(b);
    p->premierObjetARecalculer = b;
    p->reelResultat = descripteur(*sf, b).premierReel;
    bool erreur = false;
    double v = 0;
    evalueFonction(p, erreur, v, 3, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_EQ(v, 10);
    // A result that cannot be computed is an error.
    const auto c = creeObjet(*sf, codeCalculAlgebrique, "c", {}, {0}, {"sqrt(b-5)"});
    // c reads b, so it is added after it; the other way round it would use the b of the evaluation
    // before. At x = 1, b is 2 and sqrt(-3) fails; at x = 3, b is 10 and c is sqrt(5).
    p->objetsARecalculer.ajoute(c);
    p->reelResultat = descripteur(*sf, c).premierReel;
    evalueFonction(p, erreur, v, 1, 0, 0);
    EXPECT_TRUE(erreur);
    // Cleared by hand so that the false seen after the call belongs to this evaluation and not to
    // the failure just before. That it succeeds also shows that the invalid c recovers.
    erreur = false;
    evalueFonction(p, erreur, v, 3, 0, 0);
    EXPECT_FALSE(erreur);
    EXPECT_DOUBLE_EQ(v, std::sqrt(5));
    libereFonction(p);
}

TEST(CalculsFonctions, EveryCodeOfTheFamilyHasItsComputation) {
    // This test has no fixture, so it registers the family itself before looking up its codes.
    enregistreCalculsFonctions();
    for (const std::uint8_t code : {codeFonctionUneVariable, codeFonctionDeuxVariables, codeFonctionTroisVariables,
                                    codeSuite, codeSuiteRecurrenteOrdreUn, codeSuiteRecurrenteOrdreDeux,
                                    codeIndicePremierTermeNul})
        EXPECT_NE(calculConstruction(code), nullptr) << int{code};
    EXPECT_EQ(evaluateurFonctions, &evalueFonctionObjet);
}

}  // namespace

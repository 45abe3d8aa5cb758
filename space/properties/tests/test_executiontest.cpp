/*
 * Exercises the routines that judge a relation between objects of a space figure, either on the
 * values it holds now or over random trials that move its free objects. The fixture reads one
 * figure from text and fixes the seed; tests then pass argument texts to the builders and compare
 * the integer outcome, 0 for a relation that holds. Tolerance, seed, backups, drawing hooks and
 * registered computations live outside the figure, so much of the checking is about what a call
 * leaves behind.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/vecteurs.h"
#include "space/model/sauvegardefigure.h"
#include "space/properties/executiontest.h"
#include "space/solids/dessinecran.h"
#include "space/solids/predessin.h"
#include "space/text/tests/figurelue.h"

namespace kr {
namespace {

// A free in space at (0, 0, 0), B at (2, 0, 0), C the midpoint of [AB]; D free at (1, 0, 0),
// E free at (0, 3, 0); P given by constant coordinates; a line d = (AB); a circle c through A,
// B, E; functions f and g; a free real x; xa the abscissa of A and r a real that follows it
// from very far.
class ExecutionTestEspace : public essai::TexteLuEspace {
protected:
    // The hooks are copied before the two registrations, so that TearDown can put back what stood
    // before them; the seed is read before it is fixed for the same reason.
    void SetUp() override {
        TexteLuEspace::SetUp();
        // The drawing records a test rebuilds are freed with the figure, as in the library.
        crochetsFigureAvant_ = crochetsFigure();
        enregistreBlocDessin();
        enregistrePreDessins();
        graine_ = plat::randomSeed();
        plat::setRandomSeed(84);
        // Each line may name only objects created above it. C lies at (1, 0, 0), on the same spot
        // as D, which several cases rely on.
        ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "   Objet libre A, paramètres: 0, 0, 0",
                       "B point libre dans l'espace", "   Objet libre B, paramètres: 2, 0, 0",
                       "C milieu du segment [AB]", "D point libre dans l'espace",
                       "   Objet libre D, paramètres: 1, 0, 0", "E point libre dans l'espace",
                       "   Objet libre E, paramètres: 0, 3, 0",
                       "P point de coordonnées (1,2,3) dans le repère Rxyz", "d droite (AB)",
                       "c cercle circonscrit au triangle ABE", "f fonction: x|->x*x", "g fonction: x|->x^2",
                       "x réel libre", "   Objet libre x, paramètre: 1", "xa abscisse du point A (repère Rxyz)",
                       "r = 0.00001*xa"}),
                  0);
        boites.demandes.clear();
    }
    // Both freeing calls go through the registered hooks, so they come before the saved hooks are
    // assigned back.
    void TearDown() override {
        plat::setRandomSeed(graine_);
        // The tolerance outlives the request that set it; left at 7 it would carry over into the
        // next test.
        fixeToleranceRelation(0);
        crochetsFigure().libereBlocDessin(f);
        crochetsFigure().liberePreDessins(f);
        crochetsFigure() = crochetsFigureAvant_;
        TexteLuEspace::TearDown();
    }

    int numero(const std::string& nom) { return numeroObjetDesigne(f, cp(nom)); }

    // What a test must leave as it found it.
    struct Etat {
        int objets;
        std::array<double, capaciteReels> reels;
        std::array<TdescripteurObjet, capaciteObjets + 1> descripteurs;
        std::string noms;
        int modifiee, annulation, sauvegardes;
        // Compares member by member, reals included, with no tolerance: a value put back
        // approximately is a failure.
        bool operator==(const Etat&) const = default;
    };
    // The braces fill Etat in the order of its members. The backup count is read apart from the
    // figure, so a backup left behind shows even when the reals are back.
    Etat etat() const {
        return {f.nombreObjets, f.reels, f.descripteurs, f.texteNoms, f.figureModifiee, f.annulationPossible,
                nombreSauvegardes()};
    }

    TresultatTest teste(std::uint8_t type, const std::string& texte, bool direct, std::uint8_t tolerance = 0) {
        TdemandeDeTest d{&f, type, tolerance, cp(texte)};
        TresultatTest r;
        if (direct) testeAvecValeursActuelles(d, r);
        else testeParAgitation(d, TparametresEssais{}, r);
        return r;
    }
    bool analyse(std::uint8_t type, const std::string& texte, TargumentsRelation& a) {
        return analyseArgumentsDeTest(f, type, cp(texte), a);
    }

private:
    std::uint32_t graine_ = 0;
    CrochetsFigure crochetsFigureAvant_;
};

// Far apart ends: the distance of a point on the line is not lost in rounding.
TEST(DistancePointDroiteEspace, APointOfTheLineIsWithinAFarSmallerDistanceThanTheTolerance) {
    // The routine takes the point relative to a point of the line, and a direction of length 1.
    // Here the ends are about 122 apart and the point is half of B - A, some 61 along the line,
    // where the exact distance is 0.
    const double ax = -34.823, ay = -42.136, az = -26.9684, bx = 16.834, by = 47.1777, bz = 38.0985;
    const double ux = bx - ax, uy = by - ay, uz = bz - az, n = std::sqrt(ux * ux + uy * uy + uz * uz);
    const double wx = (bx - ax) / 2, wy = (by - ay) / 2, wz = (bz - az) / 2;
    EXPECT_LT(distancePointDroite(wx, wy, wz, ux / n, uy / n, uz / n), 1e-9);
    EXPECT_DOUBLE_EQ(distancePointDroite(0, 3, 4, 1, 0, 0), 5);
}

TEST_F(ExecutionTestEspace, TheBuildersAnswerInGeneralAndHereAndLeaveTheFigureAsItWas) {
    // Cleared before the snapshot, so a builder that marks the figure as modified makes the
    // comparison fail.
    f.figureModifiee = 0;
    const Etat avant = etat();
    struct Cas {
        const char* quoi;
        int formel, direct;
        std::function<int(bool)> execute;
    };
    // Text and category are captured by copy because the returned function runs after these
    // parameters are gone.
    auto appartient = [&](const char* t, TcategorieObjet c) {
        return [&, t, c](bool direct) { return executeDemandeDeTestDAppartenance(f, cp(t), c, direct, 0); };
    };
    auto droites = [&](const char* t, std::uint8_t type) {
        return [&, t, type](bool direct) { return executeDemandeDeTestDeDroites(f, cp(t), type, direct, 0); };
    };
    auto egaux = [&](const char* t, TcategorieObjet c) {
        return [&, t, c](bool direct) { return executeDemandeDeTest(f, cp(t), c, direct, 0); };
    };
    // Cases with 1 then 0 hold by coincidence: D is the midpoint now but is free and moves away in
    // the trials, and xa = 0 is below x = 1 until both are drawn. (AB) and (AC) are one line,
    // which counts as parallel and not as secant.
    const std::vector<Cas> cas = {
        {"C on [AB]", 0, 0, appartient("C;[AB]", categorieSegment)},
        {"A on [BC]", 1, 1, appartient("A;[BC]", categorieSegment)},
        {"A on (BC)", 0, 0, appartient("A;(BC)", categorieDroite)},
        {"E on c", 0, 0, appartient("E;c", categorieCercle)},
        {"D on [AB]", 1, 0, appartient("D;[AB]", categorieSegment)},
        {"a curve is no support", 1, 1, appartient("C;[AB]", categorieCourbe)},
        {"(AB) // (AC)", 0, 0, droites("(AB);(AC)", 22)},
        {"(AB), (AC) secant", 1, 1, droites("(AB);(AC)", 30)},
        {"(AE), (BE) secant", 0, 0, droites("(AE);(BE)", 30)},
        {"C = D", 1, 0, egaux("C;D", categoriePoint)},
        {"C = A", 1, 1, egaux("C;A", categoriePoint)},
        {"f = g", 0, 0, egaux("f;g;-2;2", categorieFonction)},
        {"curves have no equality", 1, 1, egaux("f;g", categorieCourbe)},
        {"xa <= x", 1, 0, [&](bool direct) { return executeDemandeDeTestDOrdre(f, "xa;x", 62, direct); }},
        {"0 <= 1", 0, 0, [&](bool direct) { return executeDemandeDeTestDOrdre(f, "0;1", 62, direct); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        EXPECT_EQ(c.execute(false), c.formel);
        EXPECT_TRUE(etat() == avant);
        EXPECT_EQ(c.execute(true), c.direct);
        EXPECT_TRUE(etat() == avant);
    }
    EXPECT_TRUE(boites.demandes.empty());
}

// Outcomes 2 and 3 name the undefined argument; the point builders give 2 for any undefined
// argument, on the current figure only.
TEST_F(ExecutionTestEspace, UndefinedArgumentsGiveTheirOutcomes) {
    objetNumero(f, numero("D")).objetInvalide = 1;
    EXPECT_EQ(executeDemandeDeTest(f, "D;A", categoriePoint, true, 0), issuePremierIndefini);
    EXPECT_EQ(executeDemandeDeTest(f, "A;D", categoriePoint, true, 0), issueSecondIndefini);
    EXPECT_EQ(executeDemandeDeTestDAppartenance(f, "D;[AB]", categorieSegment, true, 0), issuePremierIndefini);
}

TEST_F(ExecutionTestEspace, TheToleranceOfTheRequestIsInForceAfterIt) {
    EXPECT_EQ(executeDemandeDeTestDAppartenance(f, "C;[AB]", categorieSegment, false, 7), 0);
    EXPECT_EQ(toleranceRelation(), 7);
    // An order request takes no tolerance; 0 is in force after it, not the 7 of the request
    // before.
    EXPECT_EQ(executeDemandeDeTestDOrdre(f, "0;1", 62, true), 0);
    EXPECT_EQ(toleranceRelation(), 0);
}

// The caller is an editor applying a text at the deepest backup: the test's trials must neither
// replace its backup nor leave a backup of theirs.
TEST_F(ExecutionTestEspace, AFormalTestAtTheTenthBackupLeavesTheCallersBackupInPlace) {
    // Place of A's abscissa among the figure's reals; its value tells the backup (7) from the
    // current figure (5).
    const int a = objetNumero(f, numero("A")).premierReel;
    // One short of the capacity, so the caller's own backup below takes the last place.
    for (int i = 0; i < capaciteSauvegardes - 1; ++i) sauvegardeFigure(f);
    reelNumero(f, a) = 7;
    sauvegardeFigure(f);
    const TfigureKorimble* sienne = sauvegardeRecente();
    reelNumero(f, a) = 5;
    // C stays the midpoint wherever A and B go, so no trial fails and the test runs to its full
    // length.
    EXPECT_EQ(executeDemandeDeTestDAppartenance(f, "C;(AB)", categorieDroite, false, 0), 0);
    EXPECT_EQ(testeVariabilite(f, "C", 1), 0);
    EXPECT_EQ(nombreSauvegardes(), capaciteSauvegardes);
    EXPECT_EQ(sauvegardeRecente(), sienne);
    EXPECT_EQ(reelNumero(f, a), 5);
    // Restoring brings back 7, which shows that the content of the backup was not overwritten by
    // the trials.
    restaureFigure(f);
    EXPECT_EQ(reelNumero(f, a), 7);
    while (nombreSauvegardes() > 0) libereSauvegardeFigure();
}

// A trial that throws: the figure is put back before the error goes on.
TEST_F(ExecutionTestEspace, ATrialThatThrowsStillPutsTheFigureBack) {
    const Etat avant = etat();
    oublieCalculs();
    struct Lanceur {
        static void calcule(TfigureKorimble&, std::uint8_t) { throw std::runtime_error("trial"); }
    };
    // C is a midpoint, so recomputing it in a trial calls this function.
    const TenregistrementCalcul lanceur[] = {{codeMilieu, Lanceur::calcule}};
    ASSERT_TRUE(enregistreCalculs(lanceur));
    EXPECT_THROW(executeDemandeDeTestDAppartenance(f, "C;[AB]", categorieSegment, false, 0), std::runtime_error);
    EXPECT_THROW(testeVariabilite(f, "C", 1), std::runtime_error);
    // The table is shared with the other tests: without the usual computations back in it, they
    // would still meet the throwing one.
    oublieCalculs();
    enregistreCalculsConstructions();
    EXPECT_TRUE(etat() == avant);
}

// The count includes a first evaluation on the figure as it stands. With the default settings 50
// trials may follow, hence 51; C = D holds at first and fails on the first trial, hence 2.
TEST_F(ExecutionTestEspace, TheTrialsStopAtTheFirstFailureAndMakeFiftyOneEvaluationsAtMost) {
    struct Cas {
        std::uint8_t type;
        const char* texte;
        int evaluations;
        int vrai;
    };
    const Cas cas[] = {
        {9, "C;A;B", 51, 1},  // the midpoint always
        {2, "B;[AC]", 1, 0},  // false now
        {7, "C;D", 2, 0},     // true now only
    };
    const TlisteObjetsLibres libres = listeObjetsLibres(f);
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.texte);
        TargumentsRelation a;
        ASSERT_TRUE(analyse(c.type, c.texte, a));
        TresultatTest r{0, 1, 0, 0, 0};
        {
            // The trials move the free objects; the copy lives for this block only and the figure
            // is back at its end. The last case needs this, since D must coincide with C again.
            const CopieFigureTest copie(f);
            EXPECT_EQ(effectueEssaisAleatoires(f, c.type, a, libres, TparametresEssais{}, r), c.evaluations);
        }
        EXPECT_EQ(r.vrai, c.vrai);
    }
}

TEST_F(ExecutionTestEspace, AFigureWithoutFreeObjectsIsEvaluatedOnceAsItStands) {
    essai::FigureNeuve autre;
    TfigureKorimble& g = *autre;
    ASSERT_EQ(lit(g, {"Figure Korimble", "P point de coordonnées (1,2,3) dans le repère Rxyz",
                      "Q point de coordonnées (1,2,3) dans le repère Rxyz"}),
              0);
    // Constant coordinates leave nothing to draw, so the verdict comes from the current values
    // even with direct false.
    EXPECT_EQ(listeObjetsLibres(g).nombre, 0);
    EXPECT_EQ(executeDemandeDeTest(g, "P;Q", categoriePoint, false, 0), 0);
    EXPECT_EQ(testeVariabilite(g, "P", 1), 1);
}

// Ranks start at 1 and the scan stops at the first count not below its successor. For {3, 7}, 3 <
// 7 goes on and 7 against 0 stops at rank 2; for {4, 4} the tie stops it at rank 1.
TEST_F(ExecutionTestEspace, TheDominantRankIsTheFirstNotCountedLessThanTheNext) {
    using C = std::array<std::uint8_t, nombreMaxItemsTest>;
    EXPECT_EQ(rangIndefiniDominant(C{3, 7}), 2);
    EXPECT_EQ(rangIndefiniDominant(C{7, 3}), 1);
    EXPECT_EQ(rangIndefiniDominant(C{}), 1);
    EXPECT_EQ(rangIndefiniDominant(C{4, 4}), 1);
    EXPECT_EQ(rangIndefiniDominant(C{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}), 10);
}

TEST_F(ExecutionTestEspace, ArgumentTextsResolveIntoTheEntriesOfTheirType) {
    const int A = numero("A"), B = numero("B"), C = numero("C"), E = numero("E"), d = numero("d"),
              c = numero("c"), x = numero("x"), fo = numero("f"), g = numero("g");
    // Marks an entry given as a number, whose value is found in valeurs.
    constexpr int _ = entreeSansObjet;
    struct Cas {
        std::uint8_t type;
        const char* texte;
        bool resolu;
        std::vector<int> objets = {};
        std::array<double, 3> valeurs = {valeurNonDonnee, valeurNonDonnee, valeurNonDonnee};
    };
    // A line takes two entries and a plane three, padded with 0 when a single object names them.
    // The total may reach 20: eight lines and a plane make 19, nine and a plane 21. Items are
    // limited to ten as well. In type 65 the bounds, then the number after them, go to valeurs.
    const std::vector<Cas> cas = {
        {1, "C;(AB)", true, {C, A, B}},
        {1, "C;(d)", true, {C, d, 0}},
        {1, "C;(AC);B", false},           // a line is the last item
        {2, "C;[AB]", true, {C, A, B}},
        {2, "C;[AA]", false},             // two distinct points
        {3, "C;[AB)", true, {C, A, B}},
        {4, "C;c", true, {C, c}},
        {11, "C;(ABE)", true, {C, A, B, E}},
        {11, "C;(xoy)", true, {C, objetPlanOxy, 0, 0}},
        {11, "C;(ABC)", true, {C, A, B, C}},  // aligned: the checker says undefined
        {8, "A;B;C", false},              // pairs
        {8, "A;B;C;E", true, {A, B, C, E}},
        {9, "C;A", false},
        {27, "(AB);(AE);(ABE)", true, {A, B, A, E, A, B, E}},
        {30, "(AB);(AE);(BE)", false},
        {22, "(AB);(ZZ)", false},         // no such points
        {46, "c;c", true, {c, c}},
        {46, "c;A", false},               // a point is no circle
        {61, "2.5;x", true, {_, x}, {2.5, valeurNonDonnee, valeurNonDonnee}},
        {61, "1 000;1e-3", true, {_, _}, {1000, 0.001, valeurNonDonnee}},
        {61, "x;x;x", false},
        {65, "f;g;0;1;100", true, {fo, g, _, _, _}, {0, 1, 100}},
        {65, "f;g;100", false},           // no interval
        {65, "f;g;0;1;600", false},
        {65, "f;g;0;1;0", false},
        {65, "f;g;0;1;x", true, {fo, g, _, _, x}, {0, 1, valeurNonDonnee}},
        {41, "(ABE);(ABE);(ABE);(ABE);(ABE);(ABE)", true, {A, B, E, A, B, E, A, B, E, A, B, E, A, B, E, A, B, E}},
        {41, "(ABE);(ABE);(ABE);(ABE);(ABE);(ABE);(ABE)", false},  // 21 entries
        {27, "(AB);(AB);(AB);(AB);(AB);(AB);(AB);(AB);(ABE)", true},
        {27, "(AB);(AB);(AB);(AB);(AB);(AB);(AB);(AB);(AB);(ABE)", false},  // 21 entries
        {22, "(AB);(AB);(AB);(AB);(AB);(AB);(AB);(AB);(AB);(AB)", true},   // 20 entries
        {7, "A;A;A;A;A;A;A;A;A;A", true, {A, A, A, A, A, A, A, A, A, A}},
        {7, "A;A;A;A;A;A;A;A;A;A;A", false},  // eleven items
        {50, "anything at all", true, {}},    // nothing to read
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(std::to_string(k.type) + " " + k.texte);
        TargumentsRelation a;
        ASSERT_EQ(analyse(k.type, k.texte, a), k.resolu);
        if (!k.resolu) continue;
        if (!k.objets.empty()) {
            ASSERT_EQ(a.nbEntrees, k.objets.size());
            for (std::size_t i = 0; i < k.objets.size(); ++i) EXPECT_EQ(a.objets[i], k.objets[i]) << i;
        }
        EXPECT_EQ(a.valeurs, k.valeurs);
    }
    EXPECT_TRUE(boites.demandes.empty());
}

// Only the resolution is tested: a validity check made at this stage would turn an undefined
// argument into an unreadable text.
TEST_F(ExecutionTestEspace, AnInvalidObjectIsResolvedForTheCheckerToReport) {
    objetNumero(f, numero("d")).objetInvalide = 1;
    objetNumero(f, numero("D")).objetInvalide = 1;
    TargumentsRelation a;
    EXPECT_TRUE(analyse(1, "C;(d)", a));
    EXPECT_TRUE(analyse(7, "D;C", a));
}

TEST_F(ExecutionTestEspace, AnItemThatIsNoArcSaysSoInABox) {
    TargumentsRelation a;
    EXPECT_FALSE(analyse(49, "c;c", a));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Il n'y a pas d'arc c.");
    EXPECT_EQ(boites.demandes[0].caption, "Test impossible");
    // One more box only, though A is no arc either: the first item that does not fit ends the
    // reading.
    EXPECT_EQ(executeDemandeDeTest(f, "c;A", categorieArc, true, 0), issueTestFausse);
    ASSERT_EQ(boites.demandes.size(), 2u);
    EXPECT_EQ(boites.demandes[1].text, "Il n'y a pas d'arc c.");
}

// 0 means variable. The last argument chooses between the object itself (1) and its antecedents
// (2).
TEST_F(ExecutionTestEspace, VariabilityOfAnObjectAndOfItsAntecedents) {
    const Etat avant = etat();
    struct Cas {
        const char* objet;
        int variable, antecedents;
    };
    // r is 0.00001 times A's abscissa: abscissas 100 apart move it by only 0.001, so r itself
    // counts as fixed while xa, from which it comes, varies. An unknown name gets the same answer
    // as a fixed object.
    const Cas cas[] = {
        {"A", 0, 0},
        {"C", 0, 0},
        {"P", 1, 1},    // constant coordinates
        {"r", 1, 0},    // follows A by less than 0.1
        {"c", 0, 0},
        {"ZZ", 1, 1},   // designates nothing
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.objet);
        EXPECT_EQ(testeVariabilite(f, c.objet, 1), c.variable);
        EXPECT_EQ(testeVariabilite(f, c.objet, 2), c.antecedents);
        EXPECT_TRUE(etat() == avant);
    }
}

}  // namespace
}  // namespace kr

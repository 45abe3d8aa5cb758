// Removing an object's entries from the pools, storing a formula again, and the order of the
// objects with every reference renumbered.
#include <gtest/gtest.h>

#include "objetessai.h"
#include "space/foundation/objets.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/nombres.h"
#include "space/model/moteur.h"
#include "space/model/renumerotation.h"

using namespace kr;

namespace {

using essai::creeObjet;
using essai::creeObjetAvecPoints;

// Numbers compute through the engine.
void enregistreNombres() {
    enregistreCalculsMesures();
    enregistreCalculsValeurs();
}

// Analyses a formula as a real against the figure's objects without storing it, which lets a test
// choose the moment of stockeExpression. A text that fails to analyse fails the test here.
TanalyseExpression analyse(const TfigureKorimble& f, std::string_view texte) {
    TanalyseExpression a{};
    a.typeResultat = typeReel;
    a.modeAcces = 1;
    a.texteCode.affecte(texte);
    std::uint16_t erreur = 0;
    analyseExpression(f, a, false, erreur);
    EXPECT_EQ(erreur, 0) << texte;
    return a;
}

// Operand k (from 1) of the object's formula e.
std::uint8_t operande(const TfigureKorimble& f, int objet, int e, int k) {
    // The object's formula e is first turned into a number in the figure's pool. Operand 1 sits at
    // premierOperande + 3, the same entry that FigureEnAvant rewrites by hand.
    const TdescripteurExpression& x = expressionNumero(f, expressionObjet(f, objet, e));
    return operandeNumero(f, x.premierOperande + 2L + k);
}

TEST(DonneesObjet, RemovingTheFirstUserObjectLowersOnlyTheOthersFirstIndices) {
    essai::FigureNeuve f;
    // a and b come before p, and q after it, so that the removal has neighbours on both sides: the
    // first must not change, the last must slide down in each pool.
    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 2}, {"0.5"});
    const auto b = creeObjet(*f, codeCalculAlgebrique, "b", {}, {}, {"a*3+1.5"});
    const auto p = creeObjetAvecPoints(*f, 20, codePointCoordonnees, "P", {objetRxyz}, {}, {"a", "b", "2.5"});
    const auto q = creeObjetAvecPoints(*f, 10, codePointCoordonnees, "Q", {objetRxyz}, {}, {"b", "1", "a+b"});
    const TdescripteurObjet avant = objetNumero(*f, a);
    // The copy holds the pools as they were, so that q's entries can be compared after the removal
    // has moved them. The descriptors of a, p and q are copied by value for the same reason.
    const auto figureAvant = std::make_unique<TfigureKorimble>(*f);
    // p and q hold entries in every pool; remove p, the first of the three holders.
    const TdescripteurObjet dp = objetNumero(*f, p);
    // If p held nothing in a pool, the matching comparison below would pass without any shift
    // having taken place.
    ASSERT_GT(dp.nbReels, 0);
    ASSERT_GT(dp.nbAntecedents, 0);
    ASSERT_GT(dp.nbPointsCourbe, 0);
    ASSERT_GT(dp.longueurNom, 0);
    // An object's descriptor counts its expressions but not their constants, operands or text, so
    // these are summed from the expressions before they are removed.
    int constantesP = 0, operandesP = 0, texteP = 0;
    for (int e = 1; e <= dp.nbExpressions; ++e) {
        const auto& x = expressionNumero(*f, expressionObjet(*f, p, e));
        constantesP += x.nbConstantes;
        operandesP += x.nbOperandes;
        texteP += x.longueurTexte;
    }
    const TdescripteurObjet dq = objetNumero(*f, q);
    const std::string noms = f->texteNoms;

    libereDonneesObjet(*f, p);

    EXPECT_EQ(objetNumero(*f, a), avant) << "earlier objects keep their indices";
    // Each first index of q must go down by exactly what p held in that pool: with 3 expressions
    // in p, an index of 9 would become 6.
    const TdescripteurObjet& nq = objetNumero(*f, q);
    EXPECT_EQ(nq.premierReel, dq.premierReel - dp.nbReels);
    EXPECT_EQ(nq.premierAntecedent, dq.premierAntecedent - dp.nbAntecedents);
    EXPECT_EQ(nq.premiereExpression, dq.premiereExpression - dp.nbExpressions);
    EXPECT_EQ(nq.premierPointCourbe, dq.premierPointCourbe - dp.nbPointsCourbe);
    EXPECT_EQ(nq.debutNom, dq.debutNom - dp.longueurNom);
    EXPECT_EQ(f->nombreReels, figureAvant->nombreReels - dp.nbReels);
    EXPECT_EQ(f->nombreAntecedents, figureAvant->nombreAntecedents - dp.nbAntecedents);
    EXPECT_EQ(f->nombreExpressions, figureAvant->nombreExpressions - dp.nbExpressions);
    EXPECT_EQ(f->nombrePointsCourbes, figureAvant->nombrePointsCourbes - dp.nbPointsCourbe);
    EXPECT_EQ(f->nombreConstantes, figureAvant->nombreConstantes - constantesP);
    EXPECT_EQ(f->nombreOperandes, figureAvant->nombreOperandes - operandesP);
    EXPECT_EQ(f->texteExpressions.size(), figureAvant->texteExpressions.size() - texteP);
    std::string attendu = noms;
    // debutNom counts from 1 and std::string from 0, hence the minus 1. What is left must be the
    // names of the other objects, closed up without a gap.
    attendu.erase(dp.debutNom - 1u, dp.longueurNom);
    EXPECT_EQ(f->texteNoms, attendu);
    // q still reads its own data.
    EXPECT_EQ(nomObjet(*f, q), "Q");
    EXPECT_EQ(reelNumero(*f, nq.premierReel), reelNumero(*figureAvant, dq.premierReel));
    EXPECT_EQ(antecedentObjet(*f, q, 1), objetRxyz);
    // Only pool entries are removed here; object numbers are not changed, so q's first formula,
    // "b", still holds b's number.
    EXPECT_EQ(operande(*f, q, 1, 1), b);
    // The formulas have moved in the pools, so the old and new places are read through their own
    // descriptors, and text and constants are compared by content.
    for (int e = 1; e <= nq.nbExpressions; ++e) {
        const auto& x = expressionNumero(*f, expressionObjet(*f, q, e));
        const auto& y = expressionNumero(*figureAvant, expressionObjet(*figureAvant, q, e));
        EXPECT_EQ(f->texteExpressions.substr(x.debutTexte - 1u, x.longueurTexte),
                  figureAvant->texteExpressions.substr(y.debutTexte - 1u, y.longueurTexte));
        for (int c = 0; c < x.nbConstantes; ++c)
            EXPECT_EQ(constanteNumero(*f, x.premiereConstante + c), constanteNumero(*figureAvant, y.premiereConstante + c));
    }
    // The copy shares the stores of the figure: forget them before it goes.
    figureAvant->pointsCourbes = nullptr;
}

TEST(DonneesObjet, AFullPoolKeepsTheFormulaThatWasStored) {
    enregistreNombres();
    essai::FigureNeuve f;
    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 2}, {"0.5"});
    const auto c = creeObjet(*f, codeCalculAlgebrique, "c", {}, {}, {"a*1.25+0.75"});
    const int e = expressionObjet(*f, c, 1);
    const TdescripteurExpression avant = expressionNumero(*f, e);
    const std::string texteAvant = f->texteExpressions;
    const TanalyseExpression nouvelle = analyse(*f, "a*2.5+a*3.5+7.25");
    const auto constantes = f->nombreConstantes;
    // Raising the count to the capacity simulates a full pool without filling it. The new formula
    // has three constants, so none of them finds room.
    f->nombreConstantes = capaciteConstantes;
    std::uint16_t erreur = 0;
    stockeExpression(*f, e, nouvelle, erreur);
    // The refusal must come before anything is written: record and text are compared whole, since
    // a half-stored formula would leave the object unreadable.
    EXPECT_EQ(erreur, 535);
    EXPECT_EQ(expressionNumero(*f, e), avant);
    EXPECT_EQ(f->texteExpressions, texteAvant);
    // With the true count back, the same analysed formula can be stored; erreur is cleared so that
    // the 0 checked next comes from this second call.
    f->nombreConstantes = constantes;
    erreur = 0;
    stockeExpression(*f, e, nouvelle, erreur);
    EXPECT_EQ(erreur, 0);
    recalculeObjet(*f, c);
    // With a=2 this is 5 + 7 + 7.25 = 19.25, computed by the engine from the stored formula and
    // not from the analysis.
    EXPECT_DOUBLE_EQ(reelObjet1(*f, c), 2 * 2.5 + 2 * 3.5 + 7.25);
    (void)a;
}

// a, c = a + 1, d: then c made to read d instead of a, a later object.
struct FigureEnAvant : ::testing::Test {
    essai::FigureNeuve f;
    std::uint8_t a{}, c{}, d{};
    void SetUp() override {
        enregistreNombres();
        a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {1, 1}, {"0"});
        c = creeObjet(*f, codeCalculAlgebrique, "c", {}, {}, {"a+1"});
        d = creeObjet(*f, codeVariableReelleLibre, "d", {}, {5, 5}, {"0"});
        // Only the operand entry is changed, not the formula's text. The first user object being
        // 14, a is 14, c is 15 and d is 16, so c now reads an object that comes after it.
        const auto& x = expressionNumero(*f, expressionObjet(*f, c, 1));
        operandeNumero(*f, x.premierOperande + 3L) = d;
    }
};

TEST_F(FigureEnAvant, AnObjectBuiltFromALaterOneMovesAfterItAndEveryReferenceFollows) {
    // M is 17, behind the two objects that change places. The lines below make c and d known in
    // each sort of place that holds an object number: descriptor fields, single numbers of the
    // figure, sets and the list of steps.
    auto m = creeObjet(*f, codePointCoordonnees, "M", {objetRxyz}, {}, {"a", "2", "3"});
    objetNumero(*f, m).objetUnite = d;
    objetNumero(*f, m).style.objetsCouleur = {c, d, 0};
    objetNumero(*f, m).pointColle = c;
    f->objetPilote = d;
    f->dernierLibreBouge = c;
    f->selectionTrace.ajoute(c);
    f->selectionTrace.ajoute(m);
    f->objetsPlacesAleatoirement.ajoute(d);
    f->droitesDonneesGraduees.ajoute(c);
    f->objetsValeursEcrites.ajoute(c);
    f->selectionCommande.ajoute(d);
    f->ensembleClavier.ajoute(c);
    f->objetsEtapes[0] = c;
    f->objetsEtapes[1] = d;
    std::uint16_t erreur = 0;
    // False means that no error was found, not that nothing was done: the objects have been put in
    // order during this call.
    EXPECT_FALSE(verifieDependances(*f, erreur));
    EXPECT_EQ(erreur, 0);
    ASSERT_EQ(nomObjet(*f, 15), "d");
    ASSERT_EQ(nomObjet(*f, 16), "c");
    // c, now 16, reads 15, where d has gone: 15 and 16 have changed places, in the operands as in
    // the references below.
    EXPECT_EQ(operande(*f, 16, 1, 1), 15);
    EXPECT_EQ(objetNumero(*f, m).objetUnite, 15);
    // A 0 in the list means no object and must stay 0.
    EXPECT_EQ(objetNumero(*f, m).style.objetsCouleur, (std::array<std::uint8_t, 3>{16, 15, 0}));
    EXPECT_EQ(objetNumero(*f, m).pointColle, 16);
    EXPECT_EQ(f->objetPilote, 15);
    EXPECT_EQ(f->dernierLibreBouge, 16);
    // The set held c and M: c's entry becomes 16, while M keeps its number because the move took
    // place below it.
    TensembleObjets trace{};
    trace.ajoute(16);
    trace.ajoute(m);
    EXPECT_EQ(f->selectionTrace, trace);
    EXPECT_TRUE(f->objetsPlacesAleatoirement.contient(15));
    EXPECT_TRUE(f->droitesDonneesGraduees.contient(16));
    EXPECT_TRUE(f->objetsValeursEcrites.contient(16));
    EXPECT_TRUE(f->selectionCommande.contient(15));
    EXPECT_TRUE(f->ensembleClavier.contient(16));
    EXPECT_EQ(f->objetsEtapes[0], 16);
    EXPECT_EQ(f->objetsEtapes[1], 15);
    // Computing in increasing order is right only because each object now follows those it reads:
    // d=5 is ready when c, at 16, adds 1 and gives 6.
    for (int k = a; k <= f->nombreObjets; ++k) recalculeObjet(*f, k);
    EXPECT_DOUBLE_EQ(reelObjet1(*f, 16), 6);
}

TEST_F(FigureEnAvant, AnObjectBuiltFromItselfGives562WithItsDesignation) {
    const auto& x = expressionNumero(*f, expressionObjet(*f, c, 1));
    // c now reads its own number, an order that no move can put right, so the check must end with
    // an error instead of moving objects for ever.
    operandeNumero(*f, x.premierOperande + 3L) = c;
    std::uint16_t erreur = 0;
    EXPECT_TRUE(verifieDependances(*f, erreur));
    EXPECT_EQ(erreur, 562);
    EXPECT_EQ(nomErreur1.vue(), "c");
}

TEST(Dependances, AVectorBuiltFromItselfIsNamedByItsDesignation) {
    essai::FigureNeuve f;
    const auto u = creeObjet(*f, codeVecteurCoordonnees, "u", {objetRxyz}, {0, 0, 0, 0, 3, 4},
                             {{"0", "", typeReel}, "0", "0"});
    // premierAntecedent counts from 1, hence the minus 1. u takes the place of its frame
    // objetRxyz, so the loop passes through an antecedent here and not through a formula's
    // operand.
    f->antecedents[objetNumero(*f, u).premierAntecedent - 1u] = u;
    std::uint16_t erreur = 0;
    EXPECT_TRUE(verifieDependances(*f, erreur));
    EXPECT_EQ(erreur, 562);
    // A vector is named as it is written in a formula, vec(u), and not by its bare name u.
    EXPECT_EQ(nomErreur1.vue(), "vec(u)");
}

TEST_F(FigureEnAvant, TwoObjectsBuiltFromEachOtherGive536NamingTheLaterFirst) {
    // d is made to read c: c and d use each other; a, free of both, moves past them.
    TdescripteurObjet& od = objetNumero(*f, d);
    od.nbAntecedents = 1;
    // The new entry goes at the end of the pool, whose numbers start at 1: with 20 entries it is
    // number 21, written at index 20. The first index must be taken before the count goes up.
    od.premierAntecedent = static_cast<std::uint16_t>(f->nombreAntecedents + 1);
    f->antecedents[f->nombreAntecedents++] = c;
    std::uint16_t erreur = 0;
    EXPECT_TRUE(verifieDependances(*f, erreur));
    EXPECT_EQ(erreur, 536);
    // c reads d through its formula and d reads c through its antecedent, so the check has to
    // follow both sorts of link to find the loop.
    EXPECT_EQ(nomErreur1.vue(), "d");
    EXPECT_EQ(nomErreur2.vue(), "c");
}

TEST(Dependances, AMoveTowardsTheStartRenumbersTheOtherWay) {
    essai::FigureNeuve f;
    const auto a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {1, 1}, {"0"});
    const auto b = creeObjet(*f, codeVariableReelleLibre, "b", {}, {2, 2}, {"0"});
    const auto c = creeObjet(*f, codeCalculAlgebrique, "c", {}, {}, {"a+b"});
    // c goes from 16 to 14, and a and b each go up by one to make room. The operands 14 and 15 of
    // c must become 15 and 16.
    deplaceObjet(*f, c, a);
    EXPECT_EQ(nomObjet(*f, 14), "c");
    EXPECT_EQ(nomObjet(*f, 15), "a");
    EXPECT_EQ(nomObjet(*f, 16), "b");
    // c now stands before the objects it reads: deplaceObjet moves and renumbers but leaves the
    // order of dependencies to verifieDependances.
    EXPECT_EQ(operande(*f, 14, 1, 1), 15);
    EXPECT_EQ(operande(*f, 14, 1, 2), 16);
    (void)b;
}

}  // namespace

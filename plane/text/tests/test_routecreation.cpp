// Objects made and redefined from their argument texts through the whole creation road, with the
// figure text's own reading, name rules and writing in the model's hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/couleurs.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/creation.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/raisons.h"
#include "plane/model/redefinition.h"
#include "plane/model/styles.h"
#include "plane/model/tests/creations.h"
#include "plane/model/tests/outils.h"
#include "plane/text/crochets.h"
#include "plane/text/lignecreation.h"
#include "testing/substituts.h"

using namespace vr;

namespace {

// Creates and redefines objects from argument texts separated by semicolons, by two roads: phrase,
// as a figure's text does, and dialogue, as a dialog does. The tests then look at the result code,
// the objects in the figure, the names left in nomErreur1 and nomErreur2, and the message boxes
// noted in boites. The roads differ in places: the dialog one asks about or refuses objects that
// the text one creates silently. Hooks, language and flags are global, so SetUp sets them before
// each test.
constexpr std::uint16_t erreurListesInegales = 586;

class RouteCreation : public ::testing::Test {
protected:
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    vktest::BoitesNotees boites{plat::IDYES};

    void SetUp() override {
        initialiseFormules();
        initialiseTablePartagee();
        // Language 1 is French, in which the expected box texts below are written.
        tablePartagee()->langue = 1;
        remplitCrochetsTexte();
        // This flag is global, so a value left by an earlier test could change which intersection
        // is made.
        secondeSolutionDemandee = false;
        signalementCreationActif = true;
    }
    // The hooks outlive the fixture; emptying them keeps tests that run later from going through
    // the text's own functions.
    void TearDown() override { crochetsTexte = {}; }

    std::uint16_t phrase(std::uint16_t motCode, std::string_view arguments, std::uint8_t origine = origineTexte) {
        return vr::test::creeParPhrase(f, motCode, arguments, origine);
    }
    std::uint16_t dialogue(std::uint16_t commande, std::string_view arguments) {
        return vr::test::creeParDialogue(f, commande, arguments);
    }
    // Gives 0 when no object bears the name, which the tests use as their check for existence.
    std::uint8_t objet(std::string_view nom) const { return numeroObjetDesigne(f, nom); }
    // Creates the free point by its name alone, then writes its coordinates straight into its
    // reals 1 and 2. The check is an EXPECT because an ASSERT cannot be used in a function that
    // returns a value.
    std::uint8_t point(const char* nom, double x, double y) {
        EXPECT_EQ(phrase(codePointLibrePlan, nom), 0) << nom;
        const auto n = objet(nom);
        fixeReelObjet(f, n, 1, x);
        fixeReelObjet(f, n, 2, y);
        return n;
    }
    void verifiePoint(const char* nom, double x, double y) {
        SCOPED_TRACE(nom);
        const auto n = objet(nom);
        // A failed ASSERT leaves only this helper, in time to avoid reading object 0; the calling
        // test goes on.
        ASSERT_NE(n, 0);
        EXPECT_EQ(f.objets[n].nonValide, 0);
        EXPECT_NEAR(reelObjet1(f, n), x, 1e-12);
        EXPECT_NEAR(reelObjet2(f, n), y, 1e-12);
    }
};

TEST_F(RouteCreation, IntersectionPointsOfALineAndACircle) {
    point("A", 0, 0);
    point("B", 2, 0);
    ASSERT_EQ(phrase(codeCercleCentrePoint, "A;B;c"), 0);
    EXPECT_EQ(phrase(codeIntersectionDroiteCercle, "2;(AB);c;M"), 0);
    EXPECT_EQ(phrase(codeIntersectionDroiteCercle, "1;(AB);c;N"), 0);
    // The dialog form gives no solution number: it names both points at once, and takes the line
    // as AB without brackets.
    EXPECT_EQ(dialogue(codeIntersectionDroiteCercle, "AB;c;P Q"), 0);
    verifiePoint("M", -2, 0);
    verifiePoint("N", 2, 0);
    verifiePoint("P", 2, 0);
    verifiePoint("Q", -2, 0);
    // The flag runs against the number in the sentence: number 2 gives M at (-2, 0) without it,
    // number 1 gives N at (2, 0) with it. In the dialog the first name, P, gets the flagged
    // solution.
    EXPECT_FALSE(secondeSolution(f.objets[objet("M")]));
    EXPECT_TRUE(secondeSolution(f.objets[objet("N")]));
    EXPECT_TRUE(secondeSolution(f.objets[objet("P")]));
    EXPECT_FALSE(secondeSolution(f.objets[objet("Q")]));
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(RouteCreation, ImagesOfAListByACentralSymmetry) {
    point("A", 1, 2);
    point("B", 3, 0);
    point("C", -1, 1);
    // The dialog model is there only to receive the number of the field in error.
    TmodeleDialogue& modele = *(f.modeleDialogue = std::make_unique<TmodeleDialogue>());
    modele.nombreChamps = 4;
    const auto avant = f.nbObjets;
    EXPECT_EQ(phrase(codeImageSymetrieCentrale, "o;A B C;A1 B1"), erreurListesInegales);
    EXPECT_EQ(modele.champEnErreur, 4);  // the images ran out
    // The two pairs that did match are not created either: a list is made whole or not at all.
    EXPECT_EQ(f.nbObjets, avant);
    // This destroys the model, so the reference modele must not be used from here on.
    f.modeleDialogue = nullptr;

    // Sixteen pairs "P10;Q10,": more than the 80 characters the pairs once kept.
    std::string objets, images;
    for (int k = 10; k < 26; ++k) {
        const std::string nom = "P" + std::to_string(k);
        point(nom.c_str(), k, -k);
        objets += nom + " ";
        // Objects are separated by spaces and images by a comma and a space, each list with a
        // separator left at its end; both forms must be read.
        images += "Q" + std::to_string(k) + ", ";
    }
    EXPECT_EQ(phrase(codeImageSymetrieCentrale, "o;" + objets + ";" + images), 0);
    for (int k = 10; k < 26; ++k) verifiePoint(("Q" + std::to_string(k)).c_str(), -k, k);
}

TEST_F(RouteCreation, TheFirstDisplayOpensTheZoneOfDisplays) {
    EXPECT_EQ(phrase(codeAffichageTexte, "Bonjour;T"), 0);
    EXPECT_EQ(f.hauteurZoneAffichages, 20);
    // A second figure is needed because only the first display opens the zone, and the height
    // differs by road: 20 from a sentence, 30 from the dialog.
    vr::test::Figure autre;
    // creeObjetDuDialogue takes no code, so the command has to be set in the figure first.
    autre->commandeDialogue = codeAffichageTexte;
    EXPECT_TRUE(creeObjetDuDialogue(*autre, "Bonjour;T"));
    EXPECT_EQ(autre->hauteurZoneAffichages, 30);
}

TEST_F(RouteCreation, TheIntersectionOfTwoParallelLines) {
    point("A", 0, 0);
    point("B", 1, 0);
    point("C", 0, 1);
    point("D", 1, 1);
    EXPECT_EQ(phrase(codeIntersectionDroites, "(AB);(CD);I"), 0);
    ASSERT_NE(objet("I"), 0);
    // The sentence road keeps the invalid point, records why it is invalid and shows no box.
    EXPECT_EQ(f.objets[objet("I")].raisonNonValide, raisonDroitesNonSecantes);
    EXPECT_TRUE(boites.demandes.empty());

    const std::string raison = phraseAvecSautsDeLigne(raisonDroitesNonSecantes);
    // With invalid objects forbidden, the dialog road shows the reason and cancels the creation.
    f.objetsNonValidesPermis = 0;
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);J"), erreurAnnulee);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(phraseCreationNonValidesInterdite));
    EXPECT_EQ(boites.demandes[0].text, "J serait non valide.\r\n\r\n" + raison);

    f.objetsNonValidesPermis = 1;
    const auto avant = f.nbObjets;
    // Once they are allowed, the box becomes a question; the fixture's default answer, IDYES, lets
    // K be created.
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);K"), 0);
    EXPECT_EQ(f.nbObjets, avant + 1);
    boites.reponse = plat::IDNO;
    EXPECT_EQ(dialogue(codeIntersectionDroites, "(AB);(CD);L"), erreurAnnulee);
    // One box each for J, K and L, so index 2 is L's.
    ASSERT_EQ(boites.demandes.size(), 3u);
    EXPECT_EQ(boites.demandes[2].caption, "L serait non valide.");
}

TEST_F(RouteCreation, ARedefinitionMovesObjectsBackIntoOrder) {
    point("B", 0, 0);
    const auto x = point("X", 1, 0);
    point("C", 2, 2);
    f.objetPilote = x;
    f.parametresLibresDonnes.ajoute(x);
    // B now depends on C, which was created after it, so C has to move ahead: the order B, X, C
    // becomes C, B, X in places 9 to 11.
    EXPECT_EQ(phrase(codeMilieu, "[Co];B"), 0);
    EXPECT_EQ(nomObjet(f, 9), "C");
    EXPECT_EQ(nomObjet(f, 10), "B");
    EXPECT_EQ(nomObjet(f, 11), "X");
    EXPECT_EQ(antecedent1(f, 10), 9);
    EXPECT_EQ(antecedent2(f, 10), objetOrigine);
    verifiePoint("B", 1, 1);
    // References held by number must follow the move: X is now 11, both as keyboard object and in
    // the set of given parameters.
    EXPECT_EQ(f.objetPilote, 11);
    EXPECT_EQ(f.parametresLibresDonnes, TensembleObjets::de({11}));

    struct Cas {
        const char* texte;
        std::uint16_t erreur;
        const char* nom1;
        const char* nom2;
    };
    // B is already the midpoint of C and o, so defining C from B closes a loop between the two,
    // while the second case uses B in its own definition.
    for (const Cas& c : {Cas{"[oB];C", erreurDependanceMutuelle, "B", "C"}, Cas{"[BX];B", erreurAutoDependance, "B", ""}}) {
        SCOPED_TRACE(c.texte);
        // Each refusal is tried on a copy, so the figure f stays as it was for the next case.
        vr::test::Figure copie;
        copieFigure(f, copie.f);
        std::uint8_t drapeau = 0, invalide = 0;
        std::string nom;
        std::uint16_t resultat = 0;
        EXPECT_FALSE(creeObjetParPhrase(*copie, c.texte, origineTexte, drapeau, invalide, nom, codeMilieu, &resultat));
        EXPECT_EQ(resultat, c.erreur);
        EXPECT_EQ(nomErreur1, c.nom1);
        // An empty nom2 means that no second name is expected, and nomErreur2 is then left
        // unchecked.
        if (*c.nom2) {
            EXPECT_EQ(nomErreur2, c.nom2);
        }
    }
}

TEST_F(RouteCreation, ChecksOfTheRedefinedObjectAndOfTheNames) {
    point("A", 0, 0);
    point("B", 0, 2);
    point("C", 2, 2);
    ASSERT_EQ(phrase(codePositionsMemorisees, "A;M;m"), 0);
    // A's positions are memorised by m, so A must remain movable: a midpoint is refused, a point
    // on a segment is accepted.
    EXPECT_EQ(phrase(codeMilieu, "[BC];A"), erreurDoitResterLibre);
    EXPECT_EQ(nomErreur1, "A");
    EXPECT_EQ(phrase(codePointSurSegment, "[BC];A"), 0);
    EXPECT_EQ(f.objets[objet("A")].codeConstruction, codePointSurSegment);

    ASSERT_EQ(phrase(codeSuite, "0;u(n)=n;u"), 0);
    ASSERT_EQ(phrase(codeVariableReelleLibre, "u2"), 0);
    const auto avant = boites.demandes.size();
    // The sentence road let u2 in beside the sequence u. The clash is reported at the next dialog
    // creation, even though the new name, a, has no part in it.
    EXPECT_EQ(dialogue(codeVariableReelleLibre, "a"), erreurNomGenantSuite);
    EXPECT_EQ(nomErreur1, "u");
    EXPECT_EQ(nomErreur2, "u2");
    EXPECT_EQ(boites.demandes.size(), avant + 1);
}

TEST_F(RouteCreation, RequestsStartEmptyAndTakeTheDialogsColour) {
    point("A", 0, 0);
    ASSERT_EQ(phrase(codePositionsMemorisees, "A;K;C"), 0);
    ASSERT_EQ(phrase(codeRepetitionCommandes, "C;3;2*250;R;r"), 0);
    const auto r = objet("r");
    ASSERT_NE(r, 0);
    // The fourth argument position aside, the formula 2*250 is stored already worked out, and real
    // 3 starts at zero.
    EXPECT_EQ(reelObjet(f, r, 2), 500);
    EXPECT_EQ(reelObjet(f, r, 3), 0);

    struct Cas {
        std::uint8_t couleur;
        base::Couleur attendue;
    };
    // One colour is looked up by its index, while 15 must come out as plain white.
    for (const Cas& c : {Cas{101, base::couleurDIndice(101)}, Cas{15, base::couleurRGB(255, 255, 255)}}) {
        f.couleurNouveauxObjets = c.couleur;
        const std::string nom = "P" + std::to_string(c.couleur);
        ASSERT_EQ(dialogue(codePointLibrePlan, nom), 0);
        EXPECT_EQ(couleurRVB(f.objets[objet(nom)].styleObjet), c.attendue);
    }
}

TEST_F(RouteCreation, AnObjectWhoseLineWouldBeCutInOneLanguageIsRefused) {
    std::string noms;
    for (int k = 100; k < 136; ++k) noms += "P" + std::to_string(k) + " ";
    ASSERT_EQ(phrase(codePointLibrePlan, noms), 0);
    ASSERT_EQ(phrase(codePointLibrePlan, "Q10"), 0);
    // Written "P100, P101, ...": the German sentence "m (Taste X) zufällige Zuweisung(en) von "
    // takes 40 characters after CR LF, the French one 38, the English one 35.
    std::string liste255, liste256;
    for (int k = 100; k < 135; ++k) liste255 += "P" + std::to_string(k) + " ";
    liste256 = liste255 + "P135";
    // Both lists share P100 to P134 and differ only in the last name, one character longer in
    // liste256. For liste255 the names take 143 characters and the 35 separators 70; with 40 for
    // the German sentence and 2 for CR LF that makes 255.
    liste255 += "Q10";
    const auto avant = f.nbObjets;
    const std::string noms0 = f.texteNoms;
    EXPECT_EQ(phrase(codeAffectationsAleatoires, liste256 + ";X;m"), erreurStructureSaturee);
    // The refusal leaves neither an object nor a name behind.
    EXPECT_EQ(f.nbObjets, avant);
    EXPECT_EQ(f.texteNoms, noms0);
    ASSERT_EQ(phrase(codeAffectationsAleatoires, liste255 + ";X;m"), 0);
    const auto m = objet("m");
    EXPECT_EQ(ligneCreationObjet(f, m, 3).size(), 255u);
    EXPECT_EQ(ligneCreationObjet(f, m, 1).size(), 253u);
    EXPECT_EQ(ligneCreationObjet(f, m, 2).size(), 250u);
    // The line is measured in other languages too, and the current one must be unchanged
    // afterwards.
    EXPECT_EQ(tablePartagee()->langue, 1);
    // Redefined too long, it stays as it was.
    EXPECT_EQ(phrase(codeAffectationsAleatoires, liste256 + ";X;m"), erreurStructureSaturee);
    // The 36th and last object of the list is still Q10, not P135.
    EXPECT_EQ(antecedentObjet(f, m, 36), objet("Q10"));
}

}  // namespace

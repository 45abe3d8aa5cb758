// The command dialog's models of a space figure: the table, the top and trailing lists, the
// special commands, the field check, and the round trip of an object through command 91.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/chaines.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/commandedialogue.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/modeledialogue.h"

using namespace kr;

namespace {

// Opens the model of a command on the inherited figure f, then reads or fills its fields directly,
// without a dialog window. The figure holds one model at a time, in f.modeleDialogue, so a
// reference returned by modele must not be used once another command has been opened. The last
// model is freed before the base class takes the figure down.
class ModeleDialogue : public essai::TexteLuEspace {
protected:
    void TearDown() override {
        libereModeleDialogue(f);
        TexteLuEspace::TearDown();
    }
    // The check is an EXPECT because the ASSERT macros return without a value and cannot stand in
    // a function that returns a reference.
    TmodeleDialogue& modele(std::uint16_t commande) {
        ouvreModeleDialogue(f, commande);
        EXPECT_NE(f.modeleDialogue, nullptr);
        return *f.modeleDialogue;
    }
    // Slot 0 is the list at the top, slots 1 to nombreChamps are the fields, and the slot after
    // them is the trailing list: slot 4 for a command with three fields.
    static std::string reponse(const TmodeleDialogue& m, int k) { return m.champs[static_cast<std::size_t>(k)].texteChamp.str(); }
    static std::string p(std::uint16_t n) { return phraseDeNumero(n); }
    // A frame R1 of the user's, at o with the three unit vectors.
    void repereR1(const char* nom = "R1") {
        essai::creeObjet(f, codeRepere, nom, {objetOrigine}, std::vector<double>(12, 0.0), {"1", "1", "1"});
    }
    // The field check of field k holding `texte`: the message shown, 0 none.
    std::string verifie(int k, const std::string& texte, bool& valide) {
        // verifieChampDialogue takes its field from champCourant, so the text and the number are
        // both set before the call. Earlier messages are dropped, so that the one returned can
        // only come from this check. The model of the command must already be open.
        f.modeleDialogue->champs[static_cast<std::size_t>(k)].texteChamp.affecte(texte);
        f.modeleDialogue->champCourant = static_cast<std::uint8_t>(k);
        boites.demandes.clear();
        verifieChampDialogue(f, valide);
        return boites.demandes.empty() ? std::string() : boites.demandes.back().text;
    }
};

TEST(ModeleDialogueTable, EveryRowOnceAndItsTopListAgreesWithTheCatalogue) {
    std::set<std::uint16_t> vus;
    for (const TligneModele& l : tableModeles()) {
        // insert reports false for a command already seen, which catches a row entered twice.
        EXPECT_TRUE(vus.insert(l.commande).second) << l.commande;
        EXPECT_GE(l.nombreChamps(), 1) << l.commande;
        const char marque = marqueGroupeCommande(l.commande);
        // Three marks have a list of their own: '.' goes with 4258, '/' with 4259 and '0' with
        // 4260. Any other mark expects 0, that is, no list.
        const std::uint16_t attendue = marque == '.' ? 4258 : marque == '/' ? 4259 : marque == '0' ? 4260 : 0;
        // A row marked '-' is compared only if it names one of the three lists. The value expected
        // is then 0, so every such row fails except that of command 70.
        const bool listeDuCatalogue = l.inviteListe == 4258 || l.inviteListe == 4259 || l.inviteListe == 4260;
        // Only command 70, which is no construction, names a frame list the catalogue does not give.
        if (marque != '-' || (listeDuCatalogue && l.commande != commandeDialogueAffecteCoordonnees)) {
            EXPECT_EQ(l.inviteListe, attendue) << l.commande;
        }
        // The fields of a table row count from 0, while the model built from it keeps slot 0 for
        // the top list: field k of the row is slot k + 1 of the model.
        for (int k = 0; k < l.nombreChamps(); ++k) {
            const base::DescriptionChamp& d = l.champs[static_cast<std::size_t>(k)];
            EXPECT_GT(d.longueurMax, 0) << l.commande;
            EXPECT_TRUE(d.invite >= 4016 && (d.invite <= 4325 || (d.invite >= 10001 && d.invite <= 10005))) << l.commande;
        }
    }
    EXPECT_EQ(vus.size(), 172u);
    // Prototype commands, from 1001 up, have no row; their model is built from the prototype
    // itself.
    EXPECT_EQ(ligneModele(1001), nullptr);
}

TEST_F(ModeleDialogue, DisplaysAndCommandObjectsAloneGetAnAutomaticName) {
    int nommes = 0;
    for (const TligneModele& l : tableModeles()) {
        // Only a last field of kind 0 names the new object.
        if (l.champs[static_cast<std::size_t>(l.nombreChamps() - 1)].code != 0) continue;
        // Codes above 255 belong to the dialog alone and are no constructions, so they are not
        // looked up in the catalogue and count as having no category.
        const TcategorieObjet c = l.commande <= 255 ? categorieConstruction(l.commande) : 0;
        const std::string attendu = c == categorieAffichage ? "Af0" : c == categorieCommande ? "Cm0" : "";
        const TmodeleDialogue& m = modele(l.commande);
        ASSERT_GE(m.nombreChamps, 1) << l.commande;
        // The name is the last field. The figure holds none of these names yet, so numbering
        // starts at 0, as in "Af0" and "Cm0".
        EXPECT_EQ(reponse(m, m.nombreChamps), attendu) << l.commande;
        nommes += !attendu.empty();
    }
    // The count keeps the loop from passing with every name empty.
    EXPECT_EQ(nommes, 22);
}

TEST_F(ModeleDialogue, Command2TopListByTheUsersFramesAndTheDefault) {
    TmodeleDialogue& m = modele(codePointCoordonneesEntieres);
    EXPECT_EQ(m.marqueGroupe, '.');
    // With no frame but Rxyz there is nothing to choose, so the list is not laid out, although the
    // command still carries its mark '.'.
    EXPECT_EQ(m.champs[0].utilise, 0);
    EXPECT_EQ(m.nombreChamps, 1);
    EXPECT_EQ(m.champs[1].phraseInvite, 4018);
    // The title is phrase 4500 plus the command, here 4502 for command 2.
    EXPECT_EQ(m.phraseTitre, 4502);

    // A frame of the user's makes the choice real: the list appears and the default frame leads
    // it. The model is opened again each time, since the list is made when the model is built.
    repereR1();
    EXPECT_EQ(reponse(modele(codePointCoordonneesEntieres), 0), "Rxyz;R1");
    EXPECT_EQ(f.modeleDialogue->champs[0].phraseInvite, 4258);
    f.repereParDefaut = static_cast<std::uint8_t>(numeroObjetDesigne(f, "R1"));
    EXPECT_EQ(reponse(modele(codePointCoordonneesEntieres), 0), "R1;Rxyz");
    // A default frame whose access became forbidden falls back to Rxyz.
    fixeMarqueObjet(objetNumero(f, f.repereParDefaut), marqueAccesInterdit, true);
    // R1 leaves the list altogether and does not merely lose first place.
    EXPECT_EQ(reponse(modele(codePointCoordonneesEntieres), 0), "Rxyz");
}

TEST_F(ModeleDialogue, ListsKeepEveryItemWhole) {
    // Frames with long names: the list passes 80 characters and no name is cut.
    for (int i = 0; i < 30; ++i) repereR1(("Rep" + std::to_string(i)).c_str());
    // Whole, the list would have 174 characters: ten names of 4, twenty of 5, Rxyz and thirty
    // separators. That is past 80 and still within 255.
    const std::string liste = reponse(modele(codePointCoordonneesEntieres), 0);
    EXPECT_GT(liste.size(), 80u);
    EXPECT_LE(liste.size(), 255u);
    std::set<std::string> noms;
    for (const std::string& i : base::itemsListe(liste)) noms.insert(i);
    for (const std::string& i : base::itemsListe(liste)) EXPECT_TRUE(i == "Rxyz" || numeroObjetDesigne(f, i) != 0) << i;
    // An item that does not fit is skipped whole and the next ones are still tried: "abc;defgh"
    // would take 9 characters out of 8, whereas "abc;ij" takes 6.
    EXPECT_EQ(base::jointItems({"abc", "defgh", "ij"}, 8), "abc;ij");
}

TEST_F(ModeleDialogue, DisplayNameAngleUnitAndCopyType) {
    // Af0 and Af1 are real variables here and not displays: a name counts as taken whatever kind
    // of object bears it, so the next display is offered Af2.
    essai::creeObjet(f, codeVariableReelleLibre, "Af0", {}, {3, 3}, {"3"});
    essai::creeObjet(f, codeVariableReelleLibre, "Af1", {}, {3, 3}, {"3"});
    TmodeleDialogue& m = modele(codeAffichageLongueur);
    EXPECT_EQ(m.nombreChamps, 3);
    EXPECT_EQ(reponse(m, 3), "Af2");

    // The default unit only changes the order of the list; both units are offered either way, the
    // default one first.
    f.anglesEnDegresParDefaut = 1;
    EXPECT_EQ(reponse(modele(codeAngleGeometrique), 0), cp("degré;radian"));
    f.anglesEnDegresParDefaut = 0;
    EXPECT_EQ(reponse(modele(codeAngleGeometrique), 0), cp("radian;degré"));

    // The current type leads and the others follow in their usual order. A value that matches no
    // type, such as 7 below, gives an empty list and not a default one.
    f.typeCopie = 2;
    EXPECT_EQ(reponse(modele(commandeDialogueReglagesCopie), 0), p(10007) + ";" + p(10006) + ";" + p(10008));
    f.typeCopie = 7;
    EXPECT_EQ(reponse(modele(commandeDialogueReglagesCopie), 0), "");
    f.millimetresReference = 40;
    TmodeleDialogue& c = modele(commandeDialogueReglagesCopie);
    EXPECT_EQ(reponse(c, 1), "40");
    EXPECT_EQ(c.champs[2].phraseInvite, 4249);
}

TEST_F(ModeleDialogue, SpecialCommandsTakeTheFiguresSettings) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace",
                   "C point libre dans l'espace", "P plan (ABC)", "Q plan (ABC)", "Fin de la figure"}),
              0);
    // The figure keeps object numbers in single bytes, hence the casts.
    const auto P = static_cast<std::uint8_t>(numeroObjetDesigne(f, "P"));
    const auto Q = static_cast<std::uint8_t>(numeroObjetDesigne(f, "Q"));
    // Every setting below gets a value that can be recognised in an answer, so a field filled from
    // the wrong setting shows.
    f.delaiHorloge = 250;
    f.parametresOblique = {0.5, -0.25};
    // The closing 0 is an unused place. The answer is "PQ", the two names joined with no
    // separator.
    f.planDeFace = {P, Q, 0};
    f.etapesPlanDeFace = 12;
    f.planIsole = {P, 0, 0};
    f.optionPlanIsole = 1;
    f.millimetresReference = 30;
    f.referenceLargeurImage = 1;
    f.cadreImageAffiche = 1;
    // One command with what its model must hold. reponses may be longer than the number of fields,
    // since it starts with the top list.
    struct Cas {
        std::uint16_t commande;
        char marque;
        int champs;
        std::vector<std::string> reponses;  // slot 0, then 1, 2 ...
        std::uint16_t conseil;
    };
    const std::vector<Cas> cas = {
        {commandeDialogueRythmeTemps, '-', 1, {"", "250"}, 0},
        {commandeDialogueProjectionOblique, '-', 2, {"", "0.5", "-0.25"}, 4077},
        {commandeDialoguePlanDeFace, '-', 2, {"", "PQ", "12"}, 0},
        {commandeDialogueIsolePlan, '1', 1, {p(4405) + ";" + p(4406), "P"}, 0},
        {commandeDialogueReglagesImpression, '4', 1, {p(4407) + ";" + p(4411), "30"}, 4076},
        {commandeDialogueAffecteCoordonnees, '.', 4, {"", "", "", "", ""}, 0},
        {commandeDialogueRenomme, '-', 2, {"", "", ""}, 4001},
        {codeCourbeParametree, '.', 7, {"", "t"}, 0},
        {codeSortieModeTrace, '-', 2, {"", "", "Cm0"}, 0},
    };
    for (const Cas& c : cas) {
        const TmodeleDialogue& m = modele(c.commande);
        EXPECT_EQ(m.marqueGroupe, c.marque) << c.commande;
        EXPECT_EQ(m.nombreChamps, c.champs) << c.commande;
        EXPECT_EQ(m.phraseConseil, c.conseil) << c.commande;
        // The rule of 4500 plus the command holds for the special commands as well as for the
        // constructions.
        EXPECT_EQ(m.phraseTitre, 4500 + c.commande) << c.commande;
        for (std::size_t k = 0; k < c.reponses.size(); ++k)
            EXPECT_EQ(utf8(reponse(m, static_cast<int>(k))), utf8(c.reponses[k])) << c.commande << " slot " << k;
    }
    // Command 91 offers the designated object.
    f.objetDialogue = Q;
    // The object comes from f.objetDialogue, which therefore has to be set before command 91 is
    // opened.
    EXPECT_EQ(reponse(modele(commandeDialogueModifie), 1), designationObjet(f, Q));
    EXPECT_EQ(f.modeleDialogue->champs[1].genreAttendu, 99);
}

TEST_F(ModeleDialogue, APrototypeCommandTakesItsFieldsFromThePrototype) {
    ASSERT_EQ(lit({"Figure Korimble", "Début de [Milieu]", "A point donné", "B point donné", "M milieu du segment [AB]",
                   "Description de l'interface", "M milieu de AB", "Antécédent 1 (point):", "Antécédent 2 (point):",
                   "Résultat (point):", "Fin de [Milieu]", "A point libre dans l'espace",
                   "B point libre dans l'espace", "I milieu de AB", "Fin de la figure"}),
              0);
    // Command 1001 is 1000 plus the prototype's number, 1. Its title comes from the prototype's
    // text, so the title phrase is 0.
    const TmodeleDialogue& m = modele(1001);
    EXPECT_EQ(m.estPrototype, 1);
    EXPECT_EQ(m.numeroPrototype, 1);
    EXPECT_EQ(m.codeCommande, 119);
    EXPECT_EQ(m.phraseTitre, 0);
    EXPECT_EQ(m.titrePrototype, "Milieu");
    ASSERT_EQ(m.nombreChamps, 3);
    EXPECT_EQ(m.champs[1].phraseInvite, 1);
    EXPECT_EQ(utf8(m.champs[1].texteInvite.str()), "Antécédent 1 (point):");
    EXPECT_EQ(m.champs[1].genreAttendu, 1);
    EXPECT_EQ(m.champs[2].genreAttendu, 1);
    // Kind 0 marks the field that names the new object; the two fields before it expect the
    // prototype's given points.
    EXPECT_EQ(m.champs[3].genreAttendu, 0);
    EXPECT_EQ(m.champs[3].longueurMax, 4);
    // The object it made, designated for command 91: the prototype's model with its answers.
    f.objetDialogue = static_cast<std::uint8_t>(numeroObjetDesigne(f, "I"));
    remplitDialogueDepuisObjet(f);
    // The figure leaves command 91 for the command that made the object, 1001, whose model now
    // holds the object's own answers.
    EXPECT_EQ(f.commandeDialogue, 1001);
    EXPECT_EQ(reponse(*f.modeleDialogue, 1), "A");
    EXPECT_EQ(reponse(*f.modeleDialogue, 3), "I");
    // Building in modification keeps the filled model as it is.
    f.motDialogue = commandeDialogueModifie;
    TmodeleDialogue* rempli = f.modeleDialogue;
    construitModeleDialogue(f);
    // The pointer is compared as well as an answer: a model built afresh here would lose what
    // remplitDialogueDepuisObjet has put in it.
    EXPECT_EQ(f.modeleDialogue, rempli);
    EXPECT_EQ(reponse(*f.modeleDialogue, 2), "B");
}

TEST_F(ModeleDialogue, TheCurrentStyleGoesToTheChosenObjectsOnly) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace", "Fin de la figure"}), 0);
    const int a = numeroObjetDesigne(f, "A"), b = numeroObjetDesigne(f, "B");
    // Copied before the call, so that B's style can be compared whole with what it was.
    const TstyleObjet avantB = objet(f, b).style;
    f.octetPalette = couleurRouge;
    f.selectionCommande.ajoute(static_cast<unsigned>(a));
    // Cleared so that the 1 expected at the end can only come from appliqueStyleASelection.
    f.figureModifiee = 0;
    appliqueStyleASelection(f);
    // The expected red is worked out with fixeCouleurParCode from the same colour code, so the
    // test does not depend on the components a colour stands for.
    TstyleObjet rouge = avantB;
    fixeCouleurParCode(rouge, couleurRouge);
    EXPECT_EQ(objet(f, a).style.rouge, rouge.rouge);
    EXPECT_EQ(objet(f, a).style.vert, rouge.vert);
    EXPECT_EQ(objet(f, b).style, avantB);
    EXPECT_EQ(f.figureModifiee, 1);
}

TEST_F(ModeleDialogue, Command115OffersTheSegmentsLengthFirstWhenTheFlagIsClear) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace",
                   "M point libre sur le segment [AB]", "Fin de la figure"}),
              0);
    // Command 115 takes its object from f.objetPilote. It must be set before the model is opened,
    // as its name goes into the advice and its segment into the list.
    f.objetPilote = static_cast<std::uint8_t>(numeroObjetDesigne(f, "M"));
    TmodeleDialogue& m = modele(codeParametresPilotage);
    EXPECT_EQ(m.marqueGroupe, '1');
    EXPECT_EQ(m.phraseConseil, 4000);
    EXPECT_EQ(m.texteConseil.str(), "M");
    EXPECT_EQ(m.champs[1].phraseInvite, 4288);
    EXPECT_FALSE(reponse(m, 1).empty());
    EXPECT_EQ(reponse(m, 2), cp("longueur du segment [AB]") + ";" + p(4411));
    EXPECT_EQ(m.dernierChampOptionnel, 1);
    // The mark on the piloted object decides which of the two references comes first: clear, the
    // length of the segment; set, phrase 4411. Both stay in the list.
    fixeMarqueObjet(objetNumero(f, f.objetPilote), marqueAutreSolution, true);
    EXPECT_EQ(reponse(modele(codeParametresPilotage), 2), p(4411) + ";" + cp("longueur du segment [AB]"));
}

TEST_F(ModeleDialogue, FieldChecksOfDummyVariablesAndSequenceNames) {
    bool valide = true;
    modele(codeFonctionDeuxVariables);
    // The check of the expression in field 3 also reads the names in fields 1 and 2: the same "x"
    // twice gives message 677, and changing the second to "y" is enough to make it pass.
    f.modeleDialogue->champs[1].texteChamp.affecte("x");
    f.modeleDialogue->champs[2].texteChamp.affecte("x");
    EXPECT_EQ(verifie(3, "x+1", valide), p(677));
    EXPECT_FALSE(valide);
    f.modeleDialogue->champs[2].texteChamp.affecte("y");
    EXPECT_EQ(verifie(3, "x+y", valide), "");
    EXPECT_TRUE(valide);

    modele(codeSuiteRecurrenteOrdreUn);
    // The check of field 3 depends on the sequence's name in field 4, which comes after it. "n" as
    // that name and an empty name are both refused, with different messages.
    f.modeleDialogue->champs[4].texteChamp.affecte("n");
    // Only the first ten characters of the phrase are looked for, so whatever the message says
    // further on does not matter.
    EXPECT_NE(verifie(3, "u(n-1)+1", valide).find(p(595).substr(0, 10)), std::string::npos);
    EXPECT_FALSE(valide);
    f.modeleDialogue->champs[4].texteChamp.vide();
    EXPECT_NE(verifie(3, "u(n-1)+1", valide).find(p(577).substr(0, 10)), std::string::npos);
    // An empty field: false, and no message.
    EXPECT_EQ(verifie(1, "   ", valide), "");
    EXPECT_FALSE(valide);
}

TEST_F(ModeleDialogue, AnswersHoldTheFieldsLengthPastEighty) {
    TmodeleDialogue& m = modele(codeDessinEnBloc);
    EXPECT_EQ(m.champs[1].longueurMax, 100);
    // The text is exactly as long as the field allows, so it must come back whole; a limit of 80
    // would cut off its last twenty characters.
    const std::string longue(100, 'a');
    m.champs[1].texteChamp.affecte(longue);
    EXPECT_EQ(reponse(m, 1), longue);
    TmodeleDialogue& pr = modele(commandeDialogueCreePrototype);
    EXPECT_EQ(pr.champs[4].longueurMax, 120);
    EXPECT_EQ(pr.champs[2].marque, 1);
}

TEST_F(ModeleDialogue, ValidationTurnsTheAnswersIntoTheObject) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace", "Fin de la figure"}), 0);
    repereR1();
    TmodeleDialogue& m = modele(codePointCoordonnees);
    ASSERT_EQ(m.nombreChamps, 4);
    // The top list keeps both frames up to the validation, which takes its first item: the
    // sentence of the new point names Rxyz, not R1.
    EXPECT_EQ(reponse(m, 0), "Rxyz;R1");
    m.champs[1].texteChamp.affecte("1");
    m.champs[2].texteChamp.affecte("2");
    m.champs[3].texteChamp.affecte("3");
    m.champs[4].texteChamp.affecte("M");
    ASSERT_TRUE(valideModeleDialogue(f));
    const int n = numeroObjetDesigne(f, "M");
    ASSERT_NE(n, 0);
    // The creation sentence begins with its own line break, so the expected text does too.
    EXPECT_EQ(utf8(phraseCreationObjet(f, n)), "\r\nM point de coordonnées (1,2,3) dans le repère Rxyz");
}

TEST_F(ModeleDialogue, TheRecallChooserOfANameFieldOffersOnlyExistingObjects) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace", "Fin de la figure"}), 0);
    modele(codeMilieu);
    TensembleObjets e;
    objetsProposesAuChamp(f, 2, e);  // the name of the new point: kind 0
    EXPECT_EQ(f.modeleDialogue->champs[2].genreAttendu, 0);
    // A field that names a new object accepts no object as its answer, yet the chooser offers the
    // names in use: every number from 1 to nombreObjets and none beyond.
    for (int k = 1; k <= f.nombreObjets; ++k) EXPECT_TRUE(e.contient(static_cast<unsigned>(k))) << k;
    for (int k = f.nombreObjets + 1; k <= 255; ++k) EXPECT_FALSE(e.contient(static_cast<unsigned>(k))) << k;
    objetsProposesAuChamp(f, 1, e);  // a segment's two points
    EXPECT_TRUE(e.contient(static_cast<unsigned>(numeroObjetDesigne(f, "A"))));
    // The field expects a point, so the frame Rxyz is left out although it exists.
    EXPECT_FALSE(e.contient(objetRxyz));
}

TEST_F(ModeleDialogue, AModifiedObjectsUnitLeadsTheTrailingListAndIsSent) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "B point libre dans l'espace",
                   "U1 unité de longueur (vecteur unitaire vec(j))", "Droite (AB)",
                   "M8 point d'abscisse 2 dans le repère (AB)", "Fin de la figure"}),
              0);
    const int m8 = numeroObjetDesigne(f, "M8");
    // The sentence of M8 gives no unit, so one is set directly on the object to have something
    // other than Uxyz to find again.
    objetNumero(f, m8).objetUnite = static_cast<std::uint8_t>(numeroObjetDesigne(f, "U1"));
    f.objetDialogue = static_cast<std::uint8_t>(m8);
    remplitDialogueDepuisObjet(f);
    // Set after the filling and before the building: in modification, construitModeleDialogue adds
    // the lists around the answers already there and does not start a new model.
    f.motDialogue = commandeDialogueModifie;
    construitModeleDialogue(f);
    TmodeleDialogue& m = *f.modeleDialogue;
    EXPECT_EQ(m.nombreChamps, 3);
    EXPECT_EQ(reponse(m, 4), "U1;Uxyz");
    EXPECT_EQ(m.champs[4].phraseInvite, 4259);
    // Reduces each list to its first item, the one chosen, so "U1;Uxyz" becomes "U1". The
    // arguments are then the three fields and that choice, joined by semicolons.
    retientChoixListes(m);
    EXPECT_EQ(argumentsDuDialogue(m), "AB;2;M8;U1");
    // A new object of the same command lays the list out, hidden until a unit is asked for.
    TmodeleDialogue& n = modele(codePointAbscisseSurDroite);
    EXPECT_EQ(n.avecListeFinale, 1);
    EXPECT_EQ(n.dernierChampOptionnel, 0);
    EXPECT_EQ(reponse(n, 4), "Uxyz;U1");
}

TEST_F(ModeleDialogue, ModifyingACode133PointLaysOutItsFrameFirstAndItsCoordinates) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace"}), 0);
    repereR1();
    // The second frame matters: R2 is neither the default nor the first in the list, so finding it
    // in front can only come from the object.
    repereR1("R2");
    const int r2 = numeroObjetDesigne(f, "R2");
    const int m = essai::creeObjet(f, codePointCoordonnees, "M", {static_cast<std::uint8_t>(r2)},
                                   std::vector<double>(6, 0.0), {"1", "2", "3"});
    f.commandeDialogue = commandeDialogueModifie;
    f.objetDialogue = static_cast<std::uint8_t>(m);
    // Reads the object number set just before and replaces command 91 in f.commandeDialogue by the
    // object's own command.
    remplitDialogueDepuisObjet(f);
    EXPECT_EQ(f.commandeDialogue, codePointCoordonnees);
    f.motDialogue = commandeDialogueModifie;
    construitModeleDialogue(f);
    const TmodeleDialogue& md = *f.modeleDialogue;
    EXPECT_EQ(md.nombreChamps, 4);
    // The object's own frame comes to the front, and the others follow in the order a new point
    // would be offered.
    EXPECT_EQ(reponse(md, 0), "R2;Rxyz;R1");
    EXPECT_EQ(md.champs[0].phraseInvite, 4258);
    EXPECT_EQ(reponse(md, 1), "1");
    EXPECT_EQ(reponse(md, 2), "2");
    EXPECT_EQ(reponse(md, 3), "3");
    EXPECT_EQ(reponse(md, 4), "M");
}

}  // namespace
namespace {

// One object or more of each family, each sentence read on its own line; the free points placed
// apart so that nothing is invalid. A prototype block makes I2 by a prototype.
const std::vector<std::string> corpusModeles = {
    "A point libre dans l'espace", "   Objet libre A, paramètres: 0, 0, 0",
    "B point libre dans l'espace", "   Objet libre B, paramètres: 4, 0, 0",
    "C point libre dans l'espace", "   Objet libre C, paramètres: 0, 4, 0",
    "D point libre dans l'espace", "   Objet libre D, paramètres: 0, 0, 4",
    "kk réel libre", "n1 entier libre",
    "s segment [AB]", "d droite (BC)", "h demi-droite d'origine A passant par C", "P plan (ABC)",
    "Droite (AB)", "Demi-droite [AB)", "Segment [AC]",
    "c cercle d'axe d passant par A", "E point libre sur le cercle c",
    "a arc de cercle d'axe (BC), d'origine A et d'extrémité E",
    "M point libre sur le segment s", "M2 point libre sur le segment [AB]", "N point libre sur la droite d",
    "N2 point libre sur la demi-droite h", "R point libre sur l'arc a",
    "G centre de gravité du triangle ABC", "G1 centre du cercle inscrit dans le triangle ABC",
    "G3 centre du cercle circonscrit au triangle ABC", "H orthocentre du triangle ABC", "O1 centre du cercle c",
    "G2 barycentre de (A,1) (B,2*kk)", "I milieu du segment [AB]", "K point d'intersection des droites d et (AB)",
    "Q point libre dans le plan P", "vec(v) (0,3,4) (repère Rxyz)", "t translation de vecteur vec(v)",
    "A2 image de A par la translation de vecteur vec(v)", "sy symétrie de centre A",
    "A3 image de B par la symétrie de centre A", "ho homothétie de centre A et de rapport 2",
    "A4 image de C par l'homothétie de centre A et de rapport 2", "A5 image du point B par la transformation ho",
    "x1 abscisse du point B (repère Rxyz)", "y1 ordonnée du point B (repère Rxyz)", "z1 cote du point B (repère Rxyz)",
    "xv abscisse du vecteur vec(v) (repère Rxyz)", "m = kk+1", "g fonction: x|->x*x+kk", "f2 fonction: (x,y)|->x+y",
    "f3 fonction: (x,y,z)|->x+y+z", "r réel libre de [0,1]", "e entier libre de [0,10]",
    "Af affichage du texte: Bonjour", "Af1 affichage des coordonnées du point A (repère Rxyz) (2 décimales)",
    "Af2 affichage de la longueur du segment [AB] (unité Uxyz) (2 décimales)", "Af3 affichage du scalaire kk (2 décimales)",
    "Af4 affichage d'une équation du plan P (repère Rxyz) (2 décimales)",
    "ra rayon de c (unité de longueur Uxyz)", "ar aire du triangle ABC (unité de longueur Uxyz)",
    "di distance du point A à la droite d (unité de longueur Uxyz)", "an mesure de l'angle géométrique BAC en degré",
    "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)", "vo volume du solide S (unité de longueur Uxyz)",
    "dp distance du point D au plan P (unité de longueur Uxyz)", "M3 point de coordonnées (1,2,3) dans le repère Rxyz",
    "M4 point libre à coordonnées entières (repère Rxyz)", "T polygone convexe de sommets ABC",
    "pe périmètre du polygone T (unité de longueur Uxyz)", "W polyèdre convexe de sommets ABCD",
    "q (touche X) quitter un mode trace", "b (touche Y) dessin en bloc de d, s",
    "p plan d'équation X+2*Y=kk dans le repère Rxyz", "d2 droite parallèle à d passant par A",
    "d3 droite perpendiculaire à la droite d passant par A", "pm plan médiateur du segment [AB]",
    "P2 plan passant par D et parallèle au plan P", "d4 droite perpendiculaire au plan P passant par D",
    "K2 point d'intersection de la droite d4 et du plan P", "sp symétrie par rapport au plan P",
    "A6 image de D dans la symétrie par rapport au plan P", "A7 projeté orthogonal de D sur le plan P",
    "A8 projeté orthogonal de D sur la droite d", "ce cercle de centre A passant par B dans le plan P",
    "ce2 cercle de centre A et de rayon 1 dans le plan P (unité Uxyz)",
    "R1 repère (A,vec(i),vec(j),vec(k))", "U1 unité de longueur (vecteur unitaire vec(j))",
    "M5 point de coordonnées (1,2,kk) dans le repère R1", "M6 point de coordonnées (1,2,3) dans le repère Rxyz",
    "S2 sphère de centre A et de rayon 2 (unité de longueur U1)", "ra2 rayon de c (unité de longueur Uxyz)",
    "M8 point d'abscisse ra2 dans le repère (AB) (unité de longueur U1)", "m2 = ra2*kk (unité de longueur U1)",
    "an2 mesure de l'angle géométrique BAC en radian",
    "Début de [Milieu]\r\nA point donné\r\nB point donné\r\nM milieu du segment [AB]\r\n"
    "Description de l'interface\r\nM milieu de AB\r\nAntécédent 1 (point):\r\nAntécédent 2 (point):\r\n"
    "Résultat (point):\r\nFin de [Milieu]",
    "I2 milieu de BC",
};

// Adds the reading of the corpus up to a chosen line, so that a test can hold the same figure just
// before and just after one of its sentences.
class ModeleDialogueAllerRetour : public ModeleDialogue {
protected:
    // The corpus up to line `fin` (excluded) read into g.
    std::int32_t litJusque(TfigureKorimble& g, std::size_t fin) {
        // Each reading starts from an empty figure and closes with its own last line, so a partial
        // corpus is still a complete text.
        std::vector<std::string> lignes{"Figure Korimble"};
        lignes.insert(lignes.end(), corpusModeles.begin(), corpusModeles.begin() + static_cast<long>(fin));
        lignes.push_back("Fin de la figure");
        return lit(g, lignes);
    }
};

// For each sentence, apres holds the figure with its object and avant the figure without it. The
// model filled from the object in apres is run on avant as if a user had confirmed it, and both
// figures must then describe the new objects in the same words. Answers lost or altered on the way
// through the dialog show as a different sentence.
TEST_F(ModeleDialogueAllerRetour, EveryObjectConfirmedThroughCommand91KeepsItsCreationSentence) {
    std::set<int> codes;
    int essais = 0;
    for (std::size_t i = 0; i < corpusModeles.size(); ++i) {
        essai::FigureNeuve avant, apres;
        // Both figures get the same client rectangle, so that they differ only by the sentence
        // under test.
        avant->rectangleClient = apres->rectangleClient = f.rectangleClient;
        const std::int32_t lu = litJusque(*apres, i + 1);
        EXPECT_EQ(lu, 0) << corpusModeles[i] << " " << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
        if (lu != 0) continue;
        ASSERT_EQ(litJusque(*avant, i), 0) << i;
        // The numbers this sentence added run from premier to dernier. A line that only places a
        // free point adds none and is passed over; when several are added, the last is the one
        // designated.
        const int premier = avant->nombreObjets + 1, dernier = apres->nombreObjets;
        if (premier > dernier) continue;
        const std::uint16_t code = objet(*apres, dernier).codeConstruction;
        const bool prototype = objet(*apres, dernier).prototypeObjet != 0;
        // A construction without a row in the table has no dialog to go through. An object made by
        // a prototype has none either, but its model comes from the prototype, so it is kept.
        if (!prototype && !ligneModele(code)) continue;
        // The object designated for command 91, filled, laid out, its lists reduced to their choice.
        TfigureKorimble& g = *apres;
        g.commandeDialogue = commandeDialogueModifie;
        g.objetDialogue = static_cast<std::uint8_t>(dernier);
        remplitDialogueDepuisObjet(g);
        g.motDialogue = commandeDialogueModifie;
        construitModeleDialogue(g);
        ASSERT_NE(g.modeleDialogue, nullptr);
        retientChoixListes(*g.modeleDialogue);
        // The same answers run on the figure as it was before the object.
        TfigureKorimble& h = *avant;
        h.commandeDialogue = g.commandeDialogue;
        // h gets its own copy, made before the model of g is freed. Each figure then releases its
        // own.
        h.modeleDialogue = new TmodeleDialogue(*g.modeleDialogue);
        libereModeleDialogue(g);
        boites.demandes.clear();
        const bool succes = executeCommandeDialogue(h);
        // Released before the result is looked at, so that leaving the turn early on a failure
        // does not skip it.
        libereModeleDialogue(h);
        EXPECT_TRUE(succes) << utf8(corpusModeles[i]) << " "
                            << (boites.demandes.empty() ? "" : utf8(boites.demandes.back().text));
        if (!succes) continue;
        // Asserted before the sentences are compared, because the loop uses the numbers of g to
        // read objects of h.
        ASSERT_EQ(h.nombreObjets, g.nombreObjets) << utf8(corpusModeles[i]);
        for (int n = premier; n <= dernier; ++n)
            EXPECT_EQ(utf8(phraseCreationObjet(h, n)), utf8(phraseCreationObjet(g, n))) << utf8(corpusModeles[i]);
        // All prototype commands are entered as 1000, so the last check can tell that at least one
        // went through.
        codes.insert(prototype ? 1000 : code);
        ++essais;
    }
    // Several conditions pass over a sentence without failing; this minimum keeps the test from
    // succeeding with few objects really tried.
    EXPECT_GE(essais, 60);
    EXPECT_TRUE(codes.count(1000));
}

}  // namespace

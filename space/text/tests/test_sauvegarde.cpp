// A space figure saved to its ".k3w" file and handed to hosts through the entry points.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/tablepartagee.h"
#include "base/textesbase.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/nouvellefigure.h"
#include "space/model/tests/objetessai.h"
#include "space/text/ecriture.h"
#include "space/text/sauvegarde.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"

// Saves a figure through the entry points given to hosts, which take a figure number and not a
// pointer, and checks the file, the figure's own fields and the messages shown. The fixture puts a
// new figure in the table of open figures and works in a temporary folder. Message boxes and file
// dialogs are answered from lists and values the tests set. The table of open figures and the
// shared working folder outlive a test, so TearDown puts both back.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

// Figure numbers start at 1, so this figure sits at index 6 of the table.
constexpr std::int32_t numeroSauvegarde = 7;

// The bytes of a file the library names; a name as a dialog answers it, the system's.
std::string contenuFichierSauve(const std::string& nom) { return vktest::contenuFichierEssai(vktest::cheminSysteme(nom)); }
// Dialogs answer with the system's form of a path while the library keeps its own, so the choices
// given to the fake dialogs go through this.
std::string systeme(const std::string& nom) { return vktest::cheminSysteme(nom).string(); }

class SauvegardeEspace : public ::testing::Test, protected vktest::DialoguesFichiersNotes {
protected:
    // Base's messages in the library's words, as the library installs them at load.
    base::ValeurPendant<base::FonctionPhrase> phrasesBase{base::phraseDeNumeroBase, phraseDeNumero};
    // Declared before f, because members are initialised in order of declaration and f refers to
    // what this one holds.
    essai::FigureNeuve figure;
    TfigureKorimble& f = *figure;
    std::filesystem::path dossier;
    std::vector<plat::MessageBoxRequest> boites;
    // Given to whatever box appears; a test that needs a refusal changes it.
    int reponseBoite = plat::IDOK;
    std::string dossierAvant;

    void SetUp() override {
        dossier = vktest::dossierEssaiNeuf("kr-sauvegarde-");
        std::filesystem::create_directories(dossier / "dir");
        // Without this entry the figure's number would lead nowhere and each save would end as if
        // there were no figure.
        tableFiguresOuvertes[numeroSauvegarde - 1] = &f;
        f.numeroFigure = numeroSauvegarde;
        essai::creeObjet(f, codePointLibreEspace, "A", {}, {1, 2, 3, 0.1}, {"0.1"});
        // Marked as modified so that a successful save shows by clearing it and a failed one by
        // leaving it.
        f.figureModifiee = 1;
        // The working folder is in a table shared beyond this test and a save changes it, so it is
        // kept here for TearDown.
        dossierAvant = VRTableDesVariablesPartagees()->dossierDeTravail.str();
        plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r);
            return reponseBoite;
        });
    }
    void TearDown() override {
        // The responder holds a pointer to this fixture, so it must be removed before the fixture
        // goes.
        plat::setMessageBoxResponder(nullptr);
        // The figure is destroyed with the fixture; left in the table, the entry would point at
        // freed memory.
        tableFiguresOuvertes[numeroSauvegarde - 1] = nullptr;
        VRTableDesVariablesPartagees()->dossierDeTravail.affecte(dossierAvant);
        // Write access is given back first, as a protected folder could keep its content from
        // being removed.
        std::filesystem::permissions(dossier / "dir", std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add);
        std::filesystem::remove_all(dossier);
    }
    std::string nom(const std::string& relatif) const { return vktest::nomInterne(dossier / relatif); }
    // The text the figure gives at the moment of the call, used as the content expected in the
    // file.
    std::string ecrit() {
        std::string t;
        EXPECT_EQ(ecritTexteFigure(f, t), 0);
        return t;
    }
};

TEST_F(SauvegardeEspace, AFigureIsSavedUnderItsNameTitleAndFolder) {
    const std::string fichier = nom("dir/fig1.k3w");
    ASSERT_EQ(KRsauveFigure(numeroSauvegarde, fichier.c_str()), 0);
    EXPECT_EQ(contenuFichierSauve(fichier), ecrit());
    EXPECT_EQ(f.nomFichier.str(), fichier);
    EXPECT_EQ(f.nomFigure.str(), "fig1");
    EXPECT_EQ(f.titreFigure.str(), "fig1 : ");
    EXPECT_EQ(f.figureModifiee, 0);
    EXPECT_EQ(KRfigureModifiee(numeroSauvegarde), 0);
    f.figureModifiee = 1;
    EXPECT_EQ(KRfigureModifiee(numeroSauvegarde), 1);
    // The folder of the saved file becomes the working folder, kept with its final separator so
    // that a bare name can be added directly.
    EXPECT_EQ(VRTableDesVariablesPartagees()->dossierDeTravail.str(), nom("dir/"));
    EXPECT_TRUE(boites.empty());
}

TEST_F(SauvegardeEspace, ABareNameTakesTheWorkingFolderAndTheExtension) {
    // With this folder, "cube" has to become dir/cube.k3w, both for the file written and for the
    // name the figure keeps.
    VRTableDesVariablesPartagees()->dossierDeTravail.affecte(nom("dir/"));
    ASSERT_EQ(KRsauveFigure(numeroSauvegarde, "cube"), 0);
    EXPECT_EQ(contenuFichierSauve(nom("dir/cube.k3w")), ecrit());
    EXPECT_EQ(f.nomFichier.str(), nom("dir/cube.k3w"));
    EXPECT_EQ(f.nomFigure.str(), "cube");
    // Both separators split: a name with a folder keeps its own, and its dots name no extension.
    EXPECT_EQ(nomCompletFigure("C:\\figures.v1\\pyramide"), "C:\\figures.v1\\pyramide.k3w");
    EXPECT_EQ(nomCompletFigure("d/t.k3w"), "d/t.k3w");
}

TEST_F(SauvegardeEspace, AHostedFigureLeavesTheWorkingFolder) {
    // A figure with a host window must not change the working folder: saving in dir/ leaves the
    // earlier one in place.
    f.fenetreHote = 99;
    ASSERT_EQ(KRsauveFigure(numeroSauvegarde, nom("dir/fig1.k3w").c_str()), 0);
    EXPECT_EQ(VRTableDesVariablesPartagees()->dossierDeTravail.str(), dossierAvant);
}

TEST_F(SauvegardeEspace, NoFigureNoNameOrNoFolderIsNoSave) {
    EXPECT_EQ(KRfigureModifiee(0), 0);
    EXPECT_EQ(KRfigureModifiee(65), 0);
    EXPECT_EQ(KRsauveFigure(0, nom("x.k3w").c_str()), 1);
    // The number is a possible one, but no figure has been put in the table under it.
    EXPECT_EQ(KRsauveFigure(numeroSauvegarde + 1, nom("x.k3w").c_str()), 1);
    EXPECT_EQ(KRsauveFigure(numeroSauvegarde, nullptr), 1);
    // Calls without a figure or a name fail with the code alone; the user is told nothing about
    // them.
    EXPECT_TRUE(boites.empty());
    // A folder gone since: the user learns which file was not saved.
    EXPECT_EQ(KRsauveFigure(numeroSauvegarde, nom("absent/x.k3w").c_str()), 1);
    ASSERT_EQ(boites.size(), 1u);
    // With a start position of 0, rfind finds the name only at the beginning, so the message must
    // open with the file concerned.
    EXPECT_EQ(boites[0].text.rfind(nom("absent/x.k3w"), 0), 0u) << boites[0].text;
    // After a failed save the figure still counts as modified and has not taken the name, so the
    // work is not believed saved.
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_TRUE(f.nomFichier.estVide());
    EXPECT_FALSE(std::filesystem::exists(vktest::cheminSysteme(nom("x.k3w"))));
    EXPECT_EQ(KRTexteFigure(0), 0);
    // The answer is an empty string, not a null pointer, and no dialog is opened for a number
    // without a figure.
    EXPECT_STREQ(KRsauveFigureSous(65, nullptr), "");
    EXPECT_TRUE(dialogues.empty());
}

TEST_F(SauvegardeEspace, AReadOnlyFileIsToldAndKept) {
    const std::string fichier = nom("dir/fig1.k3w");
    { std::ofstream(vktest::cheminSysteme(fichier)) << "ancien"; }
    std::filesystem::permissions(vktest::cheminSysteme(fichier), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_EQ(KRsauveFigure(numeroSauvegarde, fichier.c_str()), 1);
    EXPECT_EQ(boites.size(), 1u);
    EXPECT_EQ(contenuFichierSauve(fichier), "ancien");
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_TRUE(f.nomFichier.estVide());
}

TEST_F(SauvegardeEspace, ATextTooLongIsToldAndLeavesTheFileUntouched) {
    const std::string fichier = nom("dir/fig1.k3w");
    // A first save that succeeds gives the file whose content must survive the refused one.
    ASSERT_EQ(KRsauveFigure(numeroSauvegarde, fichier.c_str()), 0);
    const std::string avant = contenuFichierSauve(fichier);
    // The comment alone is as long as the longest text allowed, so with the rest of the figure's
    // lines the limit is passed.
    f.texteCommentaire = nouveauTexte(std::string(longueurMaxTexteFigure, 'c'));
    f.figureModifiee = 1;
    // This failure has a code of its own, different from the 1 returned for a missing folder or a
    // read-only file.
    EXPECT_EQ(KRsauveFigure(numeroSauvegarde, fichier.c_str()), base::sauvegardeTropGrande);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, fichier + "\r\n" + phraseDeNumero(base::phraseFigureTropGrande) + "\r\n" +
                                  phraseDeNumero(base::phraseFichierNonEcrit));
    EXPECT_EQ(contenuFichierSauve(fichier), avant);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_EQ(KRTexteFigure(numeroSauvegarde), 0);
}

TEST_F(SauvegardeEspace, TheTextIsHandedInABlockTheCallerFrees) {
    // Counted before the call so that the end of the test can show that freeing the one block
    // leaves nothing behind.
    const std::size_t blocs = plat::globalBlockCount();
    const plat::HGlobal bloc = KRTexteFigure(numeroSauvegarde);
    ASSERT_NE(bloc, 0);
    // The block is 65536 bytes although the text is far shorter, so its size does not give the
    // length of the text.
    EXPECT_EQ(plat::globalSize(bloc), 65536u);
    // Read up to the terminating zero, which is how a caller finds where the text ends.
    EXPECT_EQ(std::string(static_cast<const char*>(plat::globalLock(bloc))), ecrit());
    plat::globalUnlock(bloc);
    EXPECT_EQ(plat::globalFree(bloc), 0);
    EXPECT_EQ(plat::globalBlockCount(), blocs);
}

TEST_F(SauvegardeEspace, SaveAsCancelledChangesNothing) {
    const base::ChaineCourte propose = base::ChaineCourte::de("cube");
    // No choice has been prepared, so the fake dialog answers as if cancelled, and the result is
    // an empty name.
    EXPECT_STREQ(KRsauveFigureSous(numeroSauvegarde, &propose), "");
    ASSERT_EQ(dialogues.size(), 1u);
    const plat::FileDialogRequest& d = dialogues[0];
    EXPECT_EQ(d.kind, plat::FileDialogKind::Save);
    EXPECT_EQ(d.title, "Enregistrer sous : cube");
    EXPECT_EQ(d.filter, "Figure Korimble (*.k3w)|*.k3w");
    EXPECT_EQ(d.defaultExtension, "k3w");
    EXPECT_EQ(d.initialName, "cube");
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_TRUE(f.nomFichier.estVide());
    EXPECT_TRUE(std::filesystem::is_empty(dossier / "dir"));
}

TEST_F(SauvegardeEspace, SaveAsAsksAgainUntilSaved) {
    const base::ChaineCourte propose = base::ChaineCourte::de("cube");
    const std::string existant = nom("dir/existe.k3w");
    { std::ofstream(vktest::cheminSysteme(existant)) << "ancien"; }
    // A folder that is not there, then an existing file not to be replaced, then a good name.
    choix = {systeme(nom("absent/cube.k3w")), systeme(existant), systeme(nom("dir/cube.k3w"))};
    // Refuses to replace the existing file, which sends the user back to the dialog for a third
    // name.
    reponseBoite = plat::IDNO;
    // Copied into a string at once, so the later checks do not depend on how long the returned
    // pointer stays valid.
    const std::string choisi = KRsauveFigureSous(numeroSauvegarde, &propose);
    EXPECT_EQ(choisi, nom("dir/cube.k3w"));
    // One dialog for each name tried: the first two failures ask again and the third ends the
    // loop.
    EXPECT_EQ(dialogues.size(), 3u);
    EXPECT_EQ(contenuFichierSauve(existant), "ancien");
    EXPECT_EQ(contenuFichierSauve(choisi), ecrit());
    EXPECT_EQ(f.nomFigure.str(), "cube");
    EXPECT_EQ(f.figureModifiee, 0);
}

// The save box opens in the folder of the last figure opened or saved, whatever folder another
// chooser (the print dialog's) showed since: the request names it, and the current folder when
// no figure gave one.
TEST_F(SauvegardeEspace, SaveAsOpensInTheFolderOfTheLastFigure) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    const base::ChaineCourte propose = base::ChaineCourte::de("cube");
    // An empty working folder stands for a session in which no figure has given one yet.
    t->dossierDeTravail.vide();
    EXPECT_STREQ(KRsauveFigureSous(numeroSauvegarde, &propose), "");
    t->dossierDeTravail.affecte(nom("dir/"));
    // The first choice is a cancel and the second a real name. The list is then used up, so the
    // last call is cancelled as well.
    choix = {std::nullopt, systeme(nom("ailleurs.k3w"))};
    EXPECT_STREQ(KRsauveFigureSous(numeroSauvegarde, &propose), "");
    ASSERT_EQ(std::string(KRsauveFigureSous(numeroSauvegarde, &propose)), nom("ailleurs.k3w"));
    EXPECT_STREQ(KRsauveFigureSous(numeroSauvegarde, &propose), "");
    ASSERT_EQ(dialogues.size(), 4u);
    EXPECT_EQ(dialogues[0].initialFolder, base::dossierCourant());
    EXPECT_EQ(dialogues[1].initialFolder, nom("dir/"));
    // Still dir/, because the cancelled call before it did not change the working folder.
    EXPECT_EQ(dialogues[2].initialFolder, nom("dir/"));
    // The third call saved its file directly in the test folder, which is therefore where the
    // fourth dialog opens.
    EXPECT_EQ(dialogues[3].initialFolder, vktest::dossierInterne(dossier));
}

}  // namespace
}  // namespace kr

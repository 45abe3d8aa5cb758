// A figure saved to its file through the entry points of the main program.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/textesbase.h"
#include "plane/foundation/phrases.h"
#include "plane/text/sauvegarde.h"
#include "platform/filedialogs.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"
#include "testing/pannes.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

constexpr std::int32_t numero = 5;

// The bytes of a file the libraries name.
std::string contenu(const std::string& nom) { return vktest::contenuFichierEssai(vktest::cheminSysteme(nom)); }
// A name the libraries take, as a dialog answers it: the system's.
std::string systeme(const std::string& nom) { return vktest::cheminSysteme(nom).string(); }

class Sauvegarde : public TexteFigure, protected vktest::DialoguesFichiersNotes {
protected:
    // The base units' messages in the library's words, as the library installs them at load.
    base::ValeurPendant<base::FonctionPhrase> phrasesBase{base::phraseDeNumeroBase, phraseDeNumero};
    std::filesystem::path dossier;

    void SetUp() override {
        dossier = vktest::dossierEssaiNeuf(
            "vk-sauvegarde-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-");
        std::filesystem::create_directories(dossier / "dossier");
        f.numeroFigure = numero;
        tableFiguresOuvertes[numero - 1] = &f;
        ASSERT_EQ(lit(joint({"A point libre", "B point libre", "Segment [AB]"})), 0);
        f.figureModifiee = 1;
    }
    void TearDown() override {
        tableFiguresOuvertes[numero - 1] = nullptr;
        std::filesystem::remove_all(dossier);
    }
    std::string nom(const std::string& relatif) const { return vktest::nomInterne(dossier / relatif); }
};

TEST_F(Sauvegarde, AFigureIsSavedAsTheWriterWritesIt) {
    const std::string fichier = nom("dossier/carre.v2w");
    ASSERT_EQ(VRsauveFigure(numero, fichier.c_str()), 0);
    EXPECT_EQ(contenu(fichier), ecrit());
    EXPECT_EQ(f.nomFichier.str(), fichier);
    EXPECT_EQ(f.titre.str(), "carre : ");
    EXPECT_EQ(f.nomCourtFichier.str(), "carre");
    EXPECT_EQ(f.figureModifiee, 0);
    EXPECT_EQ(VRfigureModifiee(numero), 0);
    f.figureModifiee = 1;
    EXPECT_EQ(VRfigureModifiee(numero), 1);
    // A program figure's folder becomes the working folder.
    EXPECT_EQ(tablePartagee()->dossierDeTravail.str(), nom("dossier/"));
}

TEST_F(Sauvegarde, ShortNamesLoseFoldersDriveAndExtension) {
    EXPECT_EQ(nomCourtDeFichier("C:\\Mes figures\\carre.v2w"), "carre");
    EXPECT_EQ(nomCourtDeFichier("/home/eleve/v1.2/triangle"), "triangle");
    EXPECT_EQ(nomCourtDeFichier("D:cercle.fig.v2w"), "cercle.fig");
    EXPECT_EQ(nomCourtDeFichier("sans"), "sans");
}

TEST_F(Sauvegarde, NoFigureOrNoFileIsNoSave) {
    EXPECT_EQ(VRfigureModifiee(0), 0);
    EXPECT_EQ(VRfigureModifiee(65), 0);
    EXPECT_EQ(VRsauveFigure(6, nom("x.v2w").c_str()), 1);
    EXPECT_EQ(VRsauveFigure(0, nom("x.v2w").c_str()), 1);
    EXPECT_EQ(VRsauveFigure(numero, nullptr), 1);
    EXPECT_EQ(VRsauveFigure(numero, nom("absent/x.v2w").c_str()), 1);
    EXPECT_EQ(f.figureModifiee, 1);
    EXPECT_TRUE(f.nomFichier.estVide());
    EXPECT_FALSE(std::filesystem::exists(vktest::cheminSysteme(nom("x.v2w"))));
}

TEST_F(Sauvegarde, ATextTooLongLeavesTheFileAsItWas) {
    const std::string fichier = nom("dossier/carre.v2w");
    ASSERT_EQ(VRsauveFigure(numero, fichier.c_str()), 0);
    const std::string avant = contenu(fichier);
    f.commentaire.affecte(std::string(longueurMaxTexteFigure, 'c'));
    f.figureModifiee = 1;
    boites.demandes.clear();
    EXPECT_EQ(VRsauveFigure(numero, fichier.c_str()), base::sauvegardeTropGrande);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, fichier + "\r\n" + phraseDeNumero(base::phraseFigureTropGrande) + "\r\n" +
                                           phraseDeNumero(base::phraseFichierNonEcrit));
    EXPECT_EQ(contenu(fichier), avant);
    EXPECT_EQ(f.figureModifiee, 1);
}

// A comment that brings the figure's text to n characters exactly.
class SauvegardeTaille : public Sauvegarde {
protected:
    std::string ecritDeTaille(std::size_t n) {
        f.commentaire.libere();
        const std::size_t base = ecrit().size();
        f.commentaire.affecte(std::string(n - base - 2, 'c') + "\r\n");
        std::string t = ecrit();
        EXPECT_EQ(t.size(), n);
        return t;
    }
};

// Saving over a figure on a full disk: the save is refused and told, the old figure keeps every
// byte, and the figure stays modified under its old name so that closing still asks. On a tmpfs
// the test mounts where it may, and always through failing writes.
TEST_F(SauvegardeTaille, AFullDiskKeepsTheOldFigureByteForByte) {
    for (bool monter : {true, false}) {
        vktest::DossierEnPanne d(dossier / "plein", monter);
        if (monter && !d.monte()) continue;
        const std::string fichier = vktest::nomInterne(d.chemin() / "carre.v2w");
        const std::string ancien = ecritDeTaille(8271);
        ASSERT_EQ(VRsauveFigure(numero, fichier.c_str()), 0);
        ASSERT_EQ(contenu(fichier), ancien);
        d.remplit(4096);
        ecritDeTaille(13522);
        f.figureModifiee = 1;
        boites.demandes.clear();
        EXPECT_EQ(VRsauveFigure(numero, fichier.c_str()), 1) << monter;
        EXPECT_EQ(contenu(fichier), ancien) << monter;
        ASSERT_EQ(boites.demandes.size(), 1u) << monter;
        EXPECT_EQ(boites.demandes[0].text, fichier + "\rIl n'y a pas assez de place sur le disque.");
        EXPECT_EQ(f.figureModifiee, 1);
        EXPECT_EQ(VRfigureModifiee(numero), 1);
        EXPECT_EQ(f.nomFichier.str(), fichier);
    }
}

// A name the figure cannot hold is refused and told, never saved under its first 255 characters;
// a name of 255 characters is kept whole.
TEST_F(Sauvegarde, ANameTooLongIsRefusedNotCut) {
    // A folder of 200 characters, or the test's own where it is longer.
    const std::size_t longueur = vktest::nomInterne(dossier).size();
    ASSERT_LT(longueur, 240u) << dossier;
    const std::filesystem::path profond =
        longueur < 190 ? dossier / std::string(199 - longueur, 'd') : dossier / "d";
    std::filesystem::create_directories(profond);
    const std::string trop = vktest::nomInterne(profond / (std::string(120, 'f') + ".v2w"));
    ASSERT_GT(trop.size(), 255u);
    EXPECT_EQ(VRsauveFigure(numero, trop.c_str()), 1);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Le nom  " + trop + "  est incorrect.");
    EXPECT_TRUE(std::filesystem::is_empty(profond));
    EXPECT_TRUE(f.nomFichier.estVide());
    EXPECT_EQ(f.figureModifiee, 1);

    std::string juste = vktest::nomInterne(profond / "x");
    juste += std::string(255 - juste.size() - 4, 'f') + ".v2w";
    ASSERT_EQ(juste.size(), 255u);
    EXPECT_EQ(VRsauveFigure(numero, juste.c_str()), 0);
    EXPECT_EQ(f.nomFichier.str(), juste);
    EXPECT_EQ(contenu(juste), ecrit());

    // Save As shows its dialog again after a name too long.
    const base::ChaineCourte propose = base::ChaineCourte::de("carre");
    choix = {systeme(trop), systeme(juste)};
    boites.reponse = plat::IDYES;
    EXPECT_EQ(std::string(VRsauveFigureSous(numero, &propose)), juste);
    EXPECT_EQ(dialogues.size(), 2u);
}

// The reader stops at a Ctrl-Z: one typed into the comment must not cut the figure's file there.
TEST_F(Sauvegarde, ACtrlZInTheCommentDoesNotCutTheFile) {
    f.commentaire.affecte("avant\x1A" "apr\xE8s\r\nsuite\r\n");
    const std::string fichier = nom("dossier/z.v2w");
    ASSERT_EQ(VRsauveFigure(numero, fichier.c_str()), 0);
    std::vector<char> tampon(70000);
    EXPECT_EQ(base::litFichierTexteDetaille(fichier, tampon.data(), 65536), base::LectureTexte::entiere);
    EXPECT_EQ(std::string(tampon.data()), contenu(fichier));
    Figure relue;
    ASSERT_EQ(litTexteFigure(*relue, tampon.data(), origineTexte), 0);
    ASSERT_NE(relue->commentaire, nullptr);
    EXPECT_EQ(std::string(relue->commentaire), "avant apr\xE8s\r\nsuite");
    EXPECT_EQ(relue->nbObjets, f.nbObjets);
}

TEST_F(Sauvegarde, SaveAsAsksUntilSavedOrCancelled) {
    const base::ChaineCourte propose = base::ChaineCourte::de("carre");
    // Cancelled at once.
    EXPECT_STREQ(VRsauveFigureSous(numero, &propose), "");
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].kind, plat::FileDialogKind::Save);
    EXPECT_EQ(dialogues[0].defaultExtension, "v2w");
    EXPECT_EQ(dialogues[0].initialName, "carre");
    EXPECT_EQ(dialogues[0].filter, "Figure Varendas (*.v2w)|*.v2w");
    EXPECT_EQ(dialogues[0].title, "carre : Enregistrer sous");

    // A folder that cannot be written, an existing file refused, then a new file.
    const std::string existant = nom("dossier/existe.v2w");
    std::ofstream(vktest::cheminSysteme(existant)) << "ancien";
    const std::string nouveau = nom("dossier/nouveau.v2w");
    choix = {systeme(nom("absent/x.v2w")), systeme(existant), systeme(nouveau)};
    dialogues.clear();
    boites.reponse = plat::IDNO;
    EXPECT_EQ(std::string(VRsauveFigureSous(numero, &propose)), nouveau);
    EXPECT_EQ(dialogues.size(), 3u);
    EXPECT_EQ(contenu(existant), "ancien");
    EXPECT_EQ(contenu(nouveau), ecrit());
    EXPECT_EQ(f.nomCourtFichier.str(), "nouveau");
    // No figure: no dialog.
    dialogues.clear();
    EXPECT_STREQ(VRsauveFigureSous(9, &propose), "");
    EXPECT_TRUE(dialogues.empty());
}

}  // namespace

namespace {

// The save box opens in the folder of the last figure opened or saved, whatever folder another
// chooser (the print dialog's) showed since: the request names it, and the current folder when
// no figure gave one.
TEST_F(Sauvegarde, SaveAsOpensInTheFolderOfTheLastFigure) {
    TtableDesVariablesPartagees* t = tablePartagee();
    ASSERT_NE(t, nullptr);
    const base::ChaineCourte avant = t->dossierDeTravail;
    const base::ChaineCourte propose = base::ChaineCourte::de("carre");
    t->dossierDeTravail.vide();
    EXPECT_STREQ(VRsauveFigureSous(numero, &propose), "");
    t->dossierDeTravail.affecte(nom("dossier/"));
    choix = {std::nullopt, systeme(nom("ailleurs.v2w"))};
    EXPECT_STREQ(VRsauveFigureSous(numero, &propose), "");
    ASSERT_EQ(std::string(VRsauveFigureSous(numero, &propose)), nom("ailleurs.v2w"));
    EXPECT_STREQ(VRsauveFigureSous(numero, &propose), "");
    ASSERT_EQ(dialogues.size(), 4u);
    EXPECT_EQ(dialogues[0].initialFolder, base::dossierCourant());
    EXPECT_EQ(dialogues[1].initialFolder, nom("dossier/"));
    EXPECT_EQ(dialogues[2].initialFolder, nom("dossier/"));
    EXPECT_EQ(dialogues[3].initialFolder, vktest::dossierInterne(dossier));
    t->dossierDeTravail = avant;
}

}  // namespace

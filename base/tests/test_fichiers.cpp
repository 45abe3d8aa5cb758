#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "base/etat.h"
#include "base/fichiers.h"
#include "base/textesbase.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/memory.h"
#include "platform/window.h"
#include "testing/substituts.h"

namespace fs = std::filesystem;
using namespace base;

namespace {

class Fichiers : public ::testing::Test {
protected:
    fs::path dossier;
    std::vector<plat::FileDialogRequest> dialogues;
    std::optional<std::string> reponseDialogue;
    vktest::BoitesNotees boites{plat::IDYES};

    void SetUp() override {
        dossier = fs::temp_directory_path() / ("vk_fichiers_" + std::to_string(::getpid()));
        fs::create_directories(dossier);
        plat::setFileDialogResponder([this](const plat::FileDialogRequest& r) {
            dialogues.push_back(r);
            return reponseDialogue;
        });
        phraseDeNumeroBase = [](std::uint16_t n) -> std::string {
            switch (n) {
                case 11151: return "Fichiers";
                case 11152: return "est un fichier en lecture seule";
                case 11114: return "Erreur";
                default: return "?";
            }
        };
    }
    void TearDown() override {
        plat::setFileDialogResponder(nullptr);
        phraseDeNumeroBase = nullptr;
        std::error_code ec;
        fs::permissions(dossier / "lecture", fs::perms::owner_all, ec);
        fs::remove_all(dossier);
    }
    std::string ecrit(const std::string& nom, const std::string& contenu) {
        std::ofstream(dossier / nom, std::ios::binary) << contenu;
        return (dossier / nom).string();
    }
    static std::string lit(const std::string& nom) {
        std::ifstream f(nom, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), {}};
    }
};

}  // namespace

TEST_F(Fichiers, ReadingStopsAtTheLimitAndAtCtrlZ) {
    char tampon[16];
    EXPECT_EQ(litFichierTexte(ecrit("neuf", "123456789"), tampon, 10), 0);
    EXPECT_STREQ(tampon, "123456789");
    const std::string dix = ecrit("dix", "1234567890");
    EXPECT_EQ(litFichierTexte(dix, tampon, 10), 1);
    EXPECT_TRUE(enregistreTexte("x", dix));  // closed: it can be written again at once
    EXPECT_EQ(litFichierTexte(ecrit("z", "ab\x1A" "cd"), tampon, 10), 0);
    EXPECT_STREQ(tampon, "ab");
    EXPECT_EQ(litFichierTexte(ecrit("crlf", "a\r\nb"), tampon, 10), 0);
    EXPECT_STREQ(tampon, "a\r\nb");
    EXPECT_EQ(litFichierTexte((dossier / "absent").string(), tampon, 10), 1);
    EXPECT_EQ(litFichierTexte(dossier.string(), tampon, 10), 1);  // a folder
}

TEST_F(Fichiers, LinesExpandTabsAndStopOnTheirTerminator) {
    struct Cas {
        const char* texte;
        const char* ligne;
        char terminateur;
    } cas[] = {
        {"x\ty", "x       y", '\0'},
        {"\ty", "        y", '\0'},
        {"abc\r\nd", "abc", '\r'},
        {"a\nb", "a", '\n'},
        {"a\xB6" "b", "a", '\xB6'},
        {"12345678\tz", "12345678        z", '\0'},
        {"", "", '\0'},
    };
    for (const Cas& c : cas) {
        const char* curseur = c.texte;
        std::string ligne = "avant";
        litLigne(curseur, ligne);
        EXPECT_EQ(ligne, c.ligne) << c.texte;
        EXPECT_EQ(*curseur, c.terminateur) << c.texte;
    }
    std::string longue(300, '\t');
    const char* curseur = longue.c_str();
    std::string ligne;
    litLigne(curseur, ligne);
    EXPECT_EQ(ligne, std::string(255, ' '));
}

TEST_F(Fichiers, FirstLineAndBareNames) {
    EXPECT_TRUE(premiereLigneContient("fig", "figure\r\n..."));
    EXPECT_FALSE(premiereLigneContient("fig", "a\nfig"));
    EXPECT_FALSE(premiereLigneContient("", "abc"));
    EXPECT_FALSE(premiereLigneContient("x", "abc"));
    struct Cas {
        const char* nom;
        const char* attendu;
    } cas[] = {{"C:\\Figures\\carre.v2w", "carre"}, {"C:carre.v2w", "carre"}, {"a.b.c", "a"},
               {"/home/eleve/figures/carre.v2w", "carre"}, {"carre", "carre"}};
    for (const Cas& c : cas) EXPECT_EQ(nomSansCheminNiExtension(c.nom), c.attendu);
}

TEST_F(Fichiers, WritingFailuresAreToldOnlyForReadOnlyFiles) {
    EXPECT_FALSE(enregistreTexte("x", (dossier / "absent" / "f.txt").string()));
    EXPECT_TRUE(boites.demandes.empty());

    const std::string ro = ecrit("lecture", "ancien");
    fs::permissions(ro, fs::perms::owner_read);
    if (::access(ro.c_str(), W_OK) == 0) GTEST_SKIP() << "running as a user who writes read-only files";
    EXPECT_FALSE(enregistreTexte("nouveau", ro));
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, ro + "\rest un fichier en lecture seule");
    EXPECT_EQ(boites.demandes[0].caption, "Erreur");
    EXPECT_TRUE(boites.drapeaux[0]);
    EXPECT_FALSE(boiteMessageOuverte);

    modeSilencieux = true;
    EXPECT_FALSE(enregistreTexte("nouveau", ro));
    modeSilencieux = false;
    EXPECT_EQ(boites.demandes.size(), 1u);
}

TEST_F(Fichiers, SaveAsAsksBeforeOverwriting) {
    const std::string cible = (dossier / "f.txt").string();
    reponseDialogue = cible;
    EXPECT_EQ(enregistreTexteSous("un\r\ndeux", "prop", "txt"), cible);
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].filter, "Fichiers txt (*.txt)|*.txt");
    EXPECT_EQ(dialogues[0].initialName, "prop");
    EXPECT_EQ(dialogues[0].defaultExtension, "txt");
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(lit(cible), "un\r\ndeux");

    for (int reponse : {plat::IDNO, plat::IDCANCEL}) {
        boites.reponse = reponse;
        EXPECT_EQ(enregistreTexteSous("autre", "", "txt"), "");
        EXPECT_EQ(lit(cible), "un\r\ndeux");
    }
    EXPECT_EQ(boites.demandes.back().caption, "Confirmation");
    boites.reponse = plat::IDYES;
    EXPECT_EQ(enregistreTexteSous("autre", "", "txt"), cible);
    EXPECT_EQ(lit(cible), "autre");

    reponseDialogue.reset();
    EXPECT_EQ(enregistreTexteSous("x", "", "txt"), "");
}

// A box shown while another one is up (a timer's, say) leaves the open-box flag as the outer box
// needs it; a box that fails puts back the flag and the focus too.
TEST_F(Fichiers, BoxesLeaveTheFlagAndTheFocusAsTheyWere) {
    const std::string cible = ecrit("f.txt", "ancien");
    reponseDialogue = cible;
    boites.reponse = plat::IDNO;
    const std::string ro = ecrit("lecture", "ancien");
    fs::permissions(ro, fs::perms::owner_read);
    const bool lectureSeule = ::access(ro.c_str(), W_OK) != 0;
    for (bool dehors : {true, false}) {
        boiteMessageOuverte = dehors;
        boites.drapeaux.clear();
        EXPECT_EQ(enregistreTexteSous("x", "", "txt"), "");
        if (lectureSeule) {
            EXPECT_FALSE(enregistreTexte("x", ro));
        }
        EXPECT_EQ(boites.drapeaux, std::vector<bool>(lectureSeule ? 2 : 1, true));
        EXPECT_EQ(boiteMessageOuverte, dehors);
    }

    plat::FunctionWindow fenetre(nullptr), boite(nullptr);
    plat::setFocus(fenetre.handle());
    plat::setMessageBoxResponder([&](const plat::MessageBoxRequest&) -> int {
        plat::setFocus(boite.handle());
        throw std::runtime_error("boite");
    });
    EXPECT_THROW(enregistreTexteSous("x", "", "txt"), std::runtime_error);
    EXPECT_FALSE(boiteMessageOuverte);
    EXPECT_EQ(plat::getFocus(), fenetre.handle());
    if (lectureSeule) {
        EXPECT_THROW(enregistreTexte("x", ro), std::runtime_error);
        EXPECT_FALSE(boiteMessageOuverte);
    }
    plat::setFocus(0);
    EXPECT_EQ(lit(cible), "ancien");
    if (!lectureSeule) GTEST_SKIP() << "the read-only file's box: running as a user who writes read-only files";
}

TEST_F(Fichiers, HtmlRuleProposesTheBareNameBeforeIt) {
    const std::string cible = (dossier / "page.htm").string();
    reponseDialogue = cible;
    plat::HGlobal h = enregistreTexteSousBloc("../../page<HTML><BODY>", "htm");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(dialogues.back().initialName, "page");
    EXPECT_EQ(plat::globalSize(h), 256u);
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(h)), cible.c_str());
    plat::globalFree(h);
    EXPECT_EQ(lit(cible), "<HTML><BODY>");

    h = enregistreTexteSousBloc("<HTML>x", "htm");
    EXPECT_EQ(dialogues.back().initialName, "");
    EXPECT_EQ(lit(cible), "<HTML>x");
    plat::globalFree(h);

    reponseDialogue.reset();
    EXPECT_EQ(enregistreTexteSousBloc("x", "htm"), 0u);
}

TEST_F(Fichiers, BlocksForTheControls) {
    reponseDialogue = ecrit("t.txt", "abc\r\n");
    plat::HGlobal h = litFichierTexteEtRenvoieBloc("Textes|*.txt");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(plat::globalSize(h), 6u);
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(h)), "abc\r\n");
    plat::globalFree(h);

    reponseDialogue = ecrit("gros.txt", std::string(65534, 'a'));
    EXPECT_EQ(litFichierTexteEtRenvoieBloc("Textes|*.txt"), 0u);

    reponseDialogue = (dossier / "t.txt").string();
    h = renvoieBlocNomFichier("/tmp", "Textes|*.txt");
    EXPECT_EQ(dialogues.back().initialFolder, "/tmp");
    EXPECT_STREQ(static_cast<const char*>(plat::globalLock(h)), reponseDialogue->c_str());
    plat::globalFree(h);

    reponseDialogue.reset();
    EXPECT_EQ(renvoieBlocNomFichier("/tmp", ""), 0u);
    EXPECT_EQ(nomDuFichierAcharger("Figures|*.v2w", "Ouvrir"), "");
    reponseDialogue = (dossier / "absent.v2w").string();
    EXPECT_EQ(nomDuFichierAcharger("Figures|*.v2w", "Ouvrir"), "");
    EXPECT_TRUE(dialogues.back().mustExist);
    EXPECT_EQ(dialogues.back().title, "Ouvrir");
}

TEST(FiltresQt, WindowsFiltersBecomeQtFilters) {
    EXPECT_EQ(plat::qtFilter("Fichiers txt (*.txt)|*.txt"), "Fichiers txt (*.txt)");
    EXPECT_EQ(plat::qtFilter("Figures|*.v2w;*.k3w|Tous|*.*"), "Figures (*.v2w *.k3w);;Tous (*.*)");
}

// The main program's windows driven in-process, offscreen, with the platform's responders
// answering the boxes and file dialogs; the settings, data and runtime folders are the test's.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QTextCursor>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>

#include "base/messagesprives.h"
#include "plane/foundation/langues.h"
#include "plane/render/creationfigure.h"
#include "plane/render/interfacehote.h"
#include "plane/text/execution.h"
#include "platform/association.h"
#include "platform/cp1252.h"
#include "platform/dc.h"
#include "platform/memory.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/filedialogs.h"
#include "platform/modal.h"
#include "platform/printer.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "shell/espace.h"
#include "testing/fichiersessai.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"
#include "testing/applicationqt.h"
#include "testing/attente.h"
#include "testing/pendantlaboucle.h"
#include "testing/pannes.h"
#include "testing/nominterne.h"

namespace fs = std::filesystem;
using namespace shell;

namespace {

const fs::path& dossierEssai() {
    static const fs::path d = [] {
        fs::path p = fs::temp_directory_path() / ("vk_shell_" + std::to_string(::getpid()));
        fs::remove_all(p);
        for (const char* s : {"config", "data", "run", "programme", "figures/d"}) fs::create_directories(p / s);
        ::setenv("XDG_CONFIG_HOME", (p / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (p / "data").c_str(), 1);
        fs::permissions(p / "run", fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (p / "run").c_str(), 1);
        return p;
    }();
    return d;
}

struct Environnement : ::testing::Environment {
    std::unique_ptr<vktest::ApplicationQt<QApplication>> application;
    void SetUp() override {
        dossierEssai();
        application = std::make_unique<vktest::ApplicationQt<QApplication>>();
    }
    void TearDown() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        application.reset();
        fs::remove_all(dossierEssai());
    }
};
const auto* const environnement = ::testing::AddGlobalTestEnvironment(new Environnement);

std::string lit(const fs::path& nom) {
    std::ifstream f(nom, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

void ecrit(const fs::path& nom, const std::string& texte) {
    std::ofstream f(nom, std::ios::binary);
    f << texte;
}

using vktest::pompe;

using vktest::attend;

// A test that runs in other folders puts back, whatever happens, the current folder, the
// remembered one and the documents, and removes its own folder.
struct RetourDossiers {
    fs::path racine;
    QString ici = QDir::currentPath();
    fs::path repertoires = dossierEssai() / "config" / "user-dirs.dirs";
    ~RetourDossiers() {
        fs::remove(repertoires);
        plat::writeSetting("Dossier", "");
        QDir::setCurrent(ici);
        fs::remove_all(racine);
    }
};

struct Boite {
    std::string caption, text;
    std::uint32_t style;
};

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* v : {"Langue", "Dossier", "Recent1", "Recent2", "Recent3", "Recent4", "Fenetre", "Parametre",
                              "MultiLancement"})
            plat::writeSetting(v, "");
        fs::remove(dossierEssai() / "programme" / "VarendaKorimble.ini");
        plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back({r.caption, r.text, r.style});
            // A box runs its own loop: what waits is delivered while it is up, as on the screen.
            QCoreApplication::processEvents();
            plat::pumpUntilIdle();
            if (reponses.empty()) return plat::defaultButtonCode(r.style);
            const int c = reponses.front();
            reponses.erase(reponses.begin());
            return c;
        });
        plat::setFileDialogResponder([this](const plat::FileDialogRequest& r) -> std::optional<std::string> {
            dialogues.push_back(r);
            if (noms.empty()) return std::nullopt;
            std::optional<std::string> n = noms.front();
            noms.erase(noms.begin());
            return n;
        });
    }
    void TearDown() override {
        ferme();
        plat::setMessageBoxResponder(nullptr);
        plat::setFileDialogResponder(nullptr);
        if (table() && table()->langue != 1) VRappliqueLangue(1);
    }

    TFenetrePrincipale& lance(std::vector<std::string> arguments = {}, std::string serveur = {}) {
        return lanceAvec(Tdemarrage{std::move(arguments), cheminProgramme(), std::move(serveur)});
    }
    TFenetrePrincipale& lanceAvec(Tdemarrage demarrage) {
        fenetre = std::make_unique<TFenetrePrincipale>(std::move(demarrage));
        fenetre->show();
        pompe();
        return *fenetre;
    }
    static plat::SystemName cheminProgramme() { return {(dossierEssai() / "programme" / "VarendaKorimble").string()}; }
    // The start of "VarendaKorimble <nom>" typed in the current folder, as the program makes it.
    static Tdemarrage tape(std::string nom, std::string serveur = {}) { return tapeMots({std::move(nom)}, std::move(serveur)); }
    // The same with a name typed without quotes: one argument a word.
    static Tdemarrage tapeMots(std::vector<std::string> mots, std::string serveur = {}) {
        std::string programme = "VarendaKorimble";
        std::vector<char*> argv{programme.data()};
        for (std::string& m : mots) argv.push_back(m.data());
        argv.push_back(nullptr);
        Tdemarrage demarrage = demarrageDe(int(argv.size()) - 1, argv.data());
        demarrage.cheminProgramme = cheminProgramme();
        demarrage.nomServeur = std::move(serveur);
        return demarrage;
    }
    // Closes everything without saving, the figures' tool window first.
    void ferme() {
        if (!fenetre) return;
        if (table() && table()->typeFenetreAnnexe != 0) plat::send(table()->fenetreMereVR, base::WM_FERME_FENETRE_ANNEXE, 0, 0);
        reponses.assign(20, plat::IDNO);
        fenetre->close();
        pompe();
        fenetre.reset();
        pompe();
        reponses.clear();
    }
    std::vector<std::string> legendes() const {
        std::vector<std::string> l;
        for (QMdiSubWindow* s : fenetre->zone()->subWindowList()) l.push_back(depuisQt(s->windowTitle()));
        return l;
    }

    std::unique_ptr<TFenetrePrincipale> fenetre;
    std::vector<Boite> boites;
    std::vector<int> reponses;
    std::vector<plat::FileDialogRequest> dialogues;
    std::vector<std::optional<std::string>> noms;
};

TEST_F(Shell, TheStartUpLanguageComesFromTheSettingsElseFromTheIniFile) {
    struct Cas {
        std::string langue, ini, fichier;
    };
    const fs::path ini = dossierEssai() / "programme" / "VarendaKorimble.ini";
    const std::string allemand = "[Langue]\r\nL=DE";
    const std::string long99 = allemand + std::string(99 - allemand.size(), ' ');
    const std::string long100 = allemand + std::string(100 - allemand.size(), ' ');
    for (const Cas& c : {Cas{"", allemand, "&Datei"}, Cas{"", long99, "&Datei"}, Cas{"", long100, "&Fichier"},
                         Cas{"", "[Langue]\r\nL=EN", "&File"}, Cas{"EN", "[Langue]\r\nL=DE", "&File"},
                         Cas{"XX", "[Langue]\r\nL=DE", "&Fichier"}, Cas{"", "", "&Fichier"}}) {
        SCOPED_TRACE(c.langue + " / " + c.ini);
        plat::writeSetting("Langue", c.langue);
        if (c.ini.empty())
            fs::remove(ini);
        else
            ecrit(ini, c.ini);
        lance();
        EXPECT_EQ(depuisQt(fenetre->Fichier->title()), c.fichier);
        ferme();
        if (table()->langue != 1) VRappliqueLangue(1);
    }
}

TEST_F(Shell, ExitWritesTheSettingsAndRecentFilesListOnlyFilesThatExist) {
    const fs::path x = dossierEssai() / "figures" / "x.v2w", y = dossierEssai() / "figures" / "y.v2w";
    ecrit(x, "");
    ecrit(y, "");
    // The settings hold the program's names.
    const std::string X = vktest::nomInterne(x), Y = vktest::nomInterne(y);
    plat::writeSetting("Recent1", X);
    plat::writeSetting("Recent2", vktest::nomInterne(dossierEssai() / "absent.v2w"));
    plat::writeSetting("Recent3", Y);
    plat::writeSetting("Recent4", "ancien4");
    plat::writeSetting("Parametre", "reste");
    lance();
    EXPECT_EQ(plat::readSetting("MultiLancement"), "Oui");
    EXPECT_EQ(plat::readSetting("Fenetre"), std::to_string(fenetre->handle()));
    EXPECT_EQ(table()->fenetrePrincipale, fenetre->handle());
    EXPECT_TRUE(fenetre->SepRecent->isVisible());
    EXPECT_EQ(depuisQt(fenetre->Recent[0]->text()), TFenetrePrincipale::abregeNomFichier(X));
    EXPECT_EQ(depuisQt(fenetre->Recent[1]->text()), TFenetrePrincipale::abregeNomFichier(Y));
    EXPECT_TRUE(fenetre->Recent[1]->isVisible());
    EXPECT_FALSE(fenetre->Recent[2]->isVisible());
    EXPECT_FALSE(fenetre->Recent[3]->isVisible());

    // A recent file opens a window and goes to the top of the working list, the menu unchanged.
    fenetre->ouvreRecent(2);
    pompe();
    EXPECT_EQ(legendes(), std::vector<std::string>{Y});
    EXPECT_EQ(fenetre->recentsTravail()[0], Y);
    EXPECT_EQ(fenetre->recentsTravail()[1], X);
    EXPECT_EQ(fenetre->recentsMenu()[0], X);

    fenetre->close();
    pompe();
    EXPECT_EQ(plat::readSetting("Fenetre"), "0");
    EXPECT_EQ(plat::readSetting("Parametre"), "");
    EXPECT_EQ(plat::readSetting("Langue"), "FR");
    EXPECT_EQ(plat::readSetting("Recent1"), Y);
    EXPECT_EQ(plat::readSetting("Recent2"), X);
    EXPECT_EQ(plat::readSetting("Recent3"), Y);  // an empty entry keeps the old value
    EXPECT_EQ(plat::readSetting("Recent4"), "ancien4");
}

TEST_F(Shell, RecentNamesAreShortenedAndTheWorkingListKeepsEachNameOnce) {
    EXPECT_EQ(TFenetrePrincipale::abregeNomFichier(std::string(40, 'a')), std::string(40, 'a'));
    const std::string long41 = "b" + std::string(3, 'c') + std::string(37, 'd');
    EXPECT_EQ(TFenetrePrincipale::abregeNomFichier(long41), "..." + std::string(37, 'd'));
    lance();
    for (const char* n : {"a", "b", "c", "b", "d", "e"}) fenetre->metAjourRecents(n);
    EXPECT_EQ(fenetre->recentsTravail(), (std::array<std::string, 4>{"e", "d", "b", "c"}));
}

TEST_F(Shell, NewFiguresAreNumberedAndSaveAsGivesTheWindowItsFile) {
    lance();
    fenetre->Timer1.stop();  // the refresh would take the request
    fenetre->NouvellefigureduplanClick();
    fenetre->NouvellefigureduplanClick();
    pompe();
    EXPECT_EQ(legendes(), (std::vector<std::string>{"Varenda_1", "Varenda_2"}));
    ASSERT_NE(fenetre->figureActive(), nullptr);
    EXPECT_EQ(fenetre->figureActive()->numero(), 2);
    EXPECT_TRUE(fenetre->Enregistrer->isEnabled());
    // An activation asks for a refresh of the menus.
    EXPECT_TRUE(fenetre->miseAJourEnAttente());

    // Tiled horizontally the windows are strips one above another, vertically side by side.
    const auto sous = fenetre->zone()->subWindowList();
    fenetre->tuileHorizontale();
    EXPECT_EQ(sous[0]->geometry().width(), sous[1]->geometry().width());
    EXPECT_EQ(sous[0]->geometry().x(), sous[1]->geometry().x());
    EXPECT_LT(sous[0]->geometry().bottom(), sous[1]->geometry().top());
    fenetre->tuileVerticale();
    EXPECT_EQ(sous[0]->geometry().height(), sous[1]->geometry().height());
    EXPECT_LT(sous[0]->geometry().right(), sous[1]->geometry().left());
    fenetre->zone()->setActiveSubWindow(sous[1]);

    // The dialog answers the system's name; the program holds its own.
    const fs::path carre = dossierEssai() / "figures" / "d" / "carre.v2w";
    const std::string nom = vktest::nomInterne(carre);
    noms = {carre.string()};
    fenetre->SauverlaFigureExecute();
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].kind, plat::FileDialogKind::Save);
    EXPECT_EQ(dialogues[0].initialName, "Varenda_2");
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    EXPECT_EQ(f->legende(), nom);
    EXPECT_FALSE(f->sansTitre());
    EXPECT_EQ(f->nomDeLaFigure(), "carre");
    EXPECT_EQ(fenetre->recentsTravail()[0], nom);
    EXPECT_TRUE(fs::exists(carre));

    // A titled figure is saved to its file without a dialog.
    fenetre->SauverlaFigureExecute();
    EXPECT_EQ(dialogues.size(), 1u);
}

TEST_F(Shell, TheFigureNameDropsFoldersOfEitherKindAndTheExtension) {
    lance();
    fenetre->NouvellefigureduplanClick();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    f->metSansTitre(false);
    for (const auto& [legende, nom] : std::vector<std::pair<std::string, std::string>>{
             {"/home/u/carre.v2w", "carre"}, {"C:\\fig\\tri.v2w", "tri"}, {"/a.b/sans", "sans"},
             {"d/carre.v2w", "carre"}, {"cercle", "cercle"}}) {
        f->metLegende(legende);
        EXPECT_EQ(f->nomDeLaFigure(), nom) << legende;
    }
}

TEST_F(Shell, AFaultyFileOpensUntitledWithTheEditorAndSaveGoesToSaveAs) {
    const fs::path fautif = dossierEssai() / "figures" / "fautif.v2w";
    ecrit(fautif, "Figure Varenda\r\nA point libre\r\nceci n'est pas une ligne\r\n");
    lance();
    noms = {fautif.string()};
    fenetre->ChargerPlanExecute();
    ASSERT_EQ(dialogues.size(), 1u);
    EXPECT_EQ(dialogues[0].kind, plat::FileDialogKind::Open);
    EXPECT_EQ(dialogues[0].title, "Ouvrir une figure du plan");
    EXPECT_EQ(dialogues[0].filter, "Figure Varenda (.v2w)|*.v2w");
    pompe();
    // The reader names the faulty line in boxes of its own; the window adds one warning.
    std::vector<Boite> avertissements;
    for (const Boite& b : boites)
        if (b.caption == "Erreur !") avertissements.push_back(b);
    ASSERT_EQ(avertissements.size(), 1u);
    EXPECT_EQ(avertissements[0].text, phrase(phraseFigureAcorriger));
    boites.clear();
    EXPECT_EQ(table()->typeFenetreAnnexe, 6);
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->sansTitre());
    EXPECT_EQ(fenetre->recentsTravail()[0], vktest::nomInterne(fautif));

    // Closing it is refused while its editor is open.
    fenetre->FermeFigureClick();
    pompe();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, "Attention !");
    EXPECT_EQ(boites[0].text, phrase(phraseFermerDialogues));
    EXPECT_EQ(fenetre->figures().size(), 1u);

    // So is a language change.
    fenetre->menuLangueVoulueClick(2);
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[1].caption, "Erreur !");
    EXPECT_EQ(boites[1].text, phrase(phraseLangueRefusee));
    EXPECT_EQ(table()->langue, 1);
    EXPECT_EQ(depuisQt(fenetre->Fichier->title()), "&Fichier");

    fenetre->SauverlaFigureExecute();
    ASSERT_EQ(dialogues.size(), 2u);
    EXPECT_EQ(dialogues[1].kind, plat::FileDialogKind::Save);
}

// A file the program cannot read opens as an untitled empty figure, told: saving it goes to
// Save As and never writes the empty figure over the file.
TEST_F(Shell, AnUnreadableFileOpensUntitledAndSavingLeavesItAsItWas) {
    const fs::path fichier = dossierEssai() / "figures" / "ecrit-seulement.v2w";
    const std::string texte = "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n"
                              "\r\nCommentaire\r\nFin de la figure";
    ecrit(fichier, texte);
    fs::permissions(fichier, fs::perms::owner_write);
    lance();
    noms = {fichier.string()};
    fenetre->ChargerPlanExecute();
    pompe();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, "Chargement impossible\r\n" + vktest::nomInterne(fichier));
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->sansTitre());
    EXPECT_EQ(f->legende(), "Varenda_" + std::to_string(f->numero()));
    EXPECT_EQ(table()->typeFenetreAnnexe, 0);  // nothing to correct: no editor

    fenetre->SauverlaFigureExecute();
    ASSERT_EQ(dialogues.size(), 2u);
    EXPECT_EQ(dialogues[1].kind, plat::FileDialogKind::Save);
    fs::permissions(fichier, fs::perms::owner_all);
    EXPECT_EQ(lit(fichier), texte);
}

// A figure a teacher's editor saved in UTF-16 or UTF-32, of either order, with its mark or
// without, named on the command line, handed over by a second start, chosen in the open box or in
// the recent files: refused and told as a file that cannot be loaded, untitled, and saving goes to
// Save As (cancelled here) and leaves the file as it was; the recent files do not gain it.
// Windows-1252 and UTF-8 open titled as ever, and enter the recent files where the road puts
// them, and so does a figure that zeros, a line end or Ctrl-Z pad. One that its zero and what a
// host's buffer held follow opens untold but untitled, and saving it goes to Save As too. Folder
// and file named with accents.
TEST_F(Shell, AFigureSavedInUtf16IsRefusedOnEveryRoadAndNeverSavedOver) {
    const RetourDossiers retour{dossierEssai() / "utf16"};
    const fs::path geometrie = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    fs::create_directories(geometrie);
    const std::string texte = "Figure Varenda\r\nP point libre\r\nObjet libre P, param\xE8tres: 1, 2\r\n\r\n"
                              "Commentaire\r\nTh\xE9or\xE8me de Thal\xE8s\r\nFin de la figure\r\n";
    const std::string serveur = plat::instanceServerName("vk-shell-utf16");
    const fs::path autre = geometrie / "autre.v2w";
    ecrit(autre, texte);
    const struct {
        const char* nom;
        std::function<void(const fs::path&)> ouvre;
        bool recent;  // the road puts a file it opens first in the recent files
    } routes[] = {
        {"ligne de commande", [&](const fs::path& p) { lanceAvec(tape(p.string())); }, false},
        {"relais",
         [&](const fs::path& p) {
             lance({}, serveur);
             ASSERT_TRUE(fenetre->ecoute());
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tape(p.string(), serveur)); }), 0);
             ASSERT_TRUE(attend([&] { return legendes().size() == 1; }));
         },
         true},
        {"ouvrir",
         [&](const fs::path& p) {
             lance();
             noms = {p.string()};
             fenetre->ChargerPlanExecute();
         },
         true},
        {"recent",
         [&](const fs::path& p) {
             plat::writeSetting("Recent1", plat::utf8ToCp1252(autre.string()));
             plat::writeSetting("Recent2", plat::utf8ToCp1252(p.string()));
             lance();
             plat::writeSetting("Recent1", "");
             plat::writeSetting("Recent2", "");
             fenetre->ouvreRecent(2);
         },
         true},
    };
    for (const auto& route : routes) {
        for (const vktest::CodageFigure& c : vktest::codagesFigure(texte)) {
            const fs::path lecon = geometrie / ("le\xC3\xA7on " + c.nom + ".v2w");
            ecrit(lecon, c.octets);
            const std::string cas = c.nom + std::string(" ") + route.nom;
            boites.clear();
            dialogues.clear();
            route.ouvre(lecon);
            pompe();
            TFenetreFigureDunmarel* f = fenetre->figureActive();
            ASSERT_NE(f, nullptr) << cas;
            const std::string nom = plat::utf8ToCp1252(lecon.string());
            const auto& recents = fenetre->recentsTravail();
            // Listed before on the recent files' road; first only when it opened.
            const bool dejaListe = route.nom == std::string("recent");
            EXPECT_EQ(std::count(recents.begin(), recents.end(), nom) > 0, dejaListe || (!c.refuse && route.recent)) << cas;
            EXPECT_EQ(recents[0] == nom, !c.refuse && route.recent) << cas;
            if (c.refuse) {
                ASSERT_EQ(boites.size(), 1u) << cas;
                EXPECT_EQ(boites[0].text, "Chargement impossible\r\n" + nom) << cas;
                EXPECT_EQ(boites[0].caption, "Erreur") << cas;
                EXPECT_TRUE(f->sansTitre()) << cas;
                EXPECT_EQ(f->legende(), "Varenda_" + std::to_string(f->numero())) << cas;
                EXPECT_EQ(table()->typeFenetreAnnexe, 0) << cas;  // nothing for the editor
                const std::size_t avant = dialogues.size();
                fenetre->SauverlaFigureExecute();
                ASSERT_EQ(dialogues.size(), avant + 1) << cas;
                EXPECT_EQ(dialogues.back().kind, plat::FileDialogKind::Save) << cas;
                EXPECT_EQ(lit(lecon), c.octets) << cas;
            } else if (c.sansTitre) {
                EXPECT_TRUE(boites.empty()) << cas << " " << boites.front().text;
                EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "P")) << cas;
                EXPECT_TRUE(f->sansTitre()) << cas;
                EXPECT_EQ(f->legende(), "Varenda_" + std::to_string(f->numero())) << cas;
                EXPECT_EQ(table()->typeFenetreAnnexe, 0) << cas;
                const std::size_t avant = dialogues.size();
                fenetre->SauverlaFigureExecute();
                ASSERT_EQ(dialogues.size(), avant + 1) << cas;
                EXPECT_EQ(dialogues.back().kind, plat::FileDialogKind::Save) << cas;
                EXPECT_EQ(lit(lecon), c.octets) << cas;
            } else {
                EXPECT_TRUE(boites.empty()) << cas << " " << boites.front().text;
                EXPECT_FALSE(f->sansTitre()) << cas;
                EXPECT_EQ(f->nomFichier(), nom) << cas;
                EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "P")) << cas;
            }
            ferme();
        }
    }
}

// Ctrl+S on a full disk: the failure is told, Save As comes and is cancelled, the file keeps
// every byte, the figure stays modified, and quitting asks. On a tmpfs where the test may mount
// one, else through failing writes.
TEST_F(Shell, SavingOnAFullDiskIsToldAndQuittingStillAsks) {
    vktest::DossierEnPanne d(dossierEssai() / "plein");
    const fs::path fichier = d.chemin() / "carre.v2w";
    const std::string texte = "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n"
                              "\r\nCommentaire\r\nFin de la figure";
    ecrit(fichier, texte);
    lance();
    noms = {fichier.string()};
    fenetre->ChargerPlanExecute();
    pompe();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->sansTitre());
    ASSERT_TRUE(boites.empty());
    VRExecuterTexte(std::int16_t(f->numero()), "B point libre\r\nObjet libre B, param\xE8tres: 3, 4\r\n");
    ASSERT_TRUE(f->figureDeLaFenetreModifiee());

    d.remplit();
    EXPECT_EQ(fenetre->Enregistrer->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    fenetre->Enregistrer->trigger();
    pompe();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, vktest::nomInterne(fichier) + "\rIl n'y a pas assez de place sur le disque.");
    EXPECT_EQ(boites[0].caption, "Erreur");
    ASSERT_EQ(dialogues.size(), 2u);  // Save As, cancelled
    EXPECT_EQ(dialogues[1].kind, plat::FileDialogKind::Save);
    EXPECT_EQ(lit(fichier), texte);
    EXPECT_TRUE(f->figureDeLaFenetreModifiee());
    EXPECT_EQ(f->legende(), vktest::nomInterne(fichier));

    boites.clear();
    reponses = {plat::IDCANCEL};
    fenetre->close();
    pompe();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, "carre : La figure a chang\xE9.");
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->figures().size(), 1u);
    EXPECT_EQ(lit(fichier), texte);
}

TEST_F(Shell, ClosingAsksOnlyForAModifiedFigureAndCancelKeepsIt) {
    lance();
    fenetre->NouvellefigureduplanClick();
    pompe();
    fenetre->FermeFigureClick();
    pompe();
    EXPECT_TRUE(boites.empty());
    EXPECT_TRUE(fenetre->figures().empty());

    fenetre->NouvellefigureduplanClick();
    pompe();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    VRExecuterTexte(std::int16_t(f->numero()), "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n");
    ASSERT_TRUE(f->figureDeLaFenetreModifiee());
    const std::string legende = f->nomDeLaFigure();
    reponses = {plat::IDCANCEL};
    fenetre->FermeFigureClick();
    pompe();
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, legende + " : La figure a chang\xE9.");
    EXPECT_EQ(boites[0].text, phrase(phraseVeutEnregistrer));
    EXPECT_EQ(boites[0].style & plat::MB_TYPEMASK, plat::MB_YESNOCANCEL);
    EXPECT_EQ(fenetre->figures().size(), 1u);

    // Closing the main window: a refusal keeps everything and writes nothing.
    plat::writeSetting("Fenetre", "avant");
    reponses = {plat::IDCANCEL};
    fenetre->close();
    pompe();
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_EQ(fenetre->figures().size(), 1u);
    EXPECT_EQ(plat::readSetting("Fenetre"), "avant");
    EXPECT_FALSE(fenetre->fermeture());

    reponses = {plat::IDNO};
    fenetre->FermeFigureClick();
    pompe();
    EXPECT_TRUE(fenetre->figures().empty());
    fenetre->Timer1Timer();
    EXPECT_FALSE(fenetre->Enregistrer->isEnabled());
    EXPECT_FALSE(fenetre->Imprimer1->isEnabled());
}

TEST_F(Shell, APictureThatCannotBeSavedBringsTheDialogBack) {
    lance();
    fenetre->NouvellefigureduplanClick();
    pompe();
    const fs::path png = dossierEssai() / "figures" / "p.png", jpg = dossierEssai() / "figures" / "p.jpg";
    noms = {png.string(), jpg.string()};
    fenetre->EnregistreImageClick();
    ASSERT_EQ(dialogues.size(), 2u);
    EXPECT_EQ(dialogues[0].defaultExtension, "jpg");
    EXPECT_EQ(dialogues[0].filter, phrase(phraseFiltreImage));
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, "Erreur !");
    EXPECT_EQ(boites[0].text, "Erreur d'enregistrement");
    const std::string jpeg = lit(jpg);
    ASSERT_GE(jpeg.size(), 2u);
    EXPECT_EQ(jpeg.substr(0, 2), "\xFF\xD8");
    // A cancelled dialog ends it.
    EXPECT_FALSE(fenetre->figureActive()->enregistreImageDeLaFenetre());

    // The printer set-up stores the printable size, whatever the user answers.
    plat::usePdfPrinter({(dossierEssai() / "figures" / "p.pdf").string()});
    table()->hauteurImprimableMm = 0;
    int reglages = 0;
    const plat::ModalResponder ancien = plat::setModalResponder([&](QDialog&) {
        ++reglages;
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(fenetre->configImpr->isEnabled());
    fenetre->configImpr->trigger();
    EXPECT_EQ(reglages, 1);
    EXPECT_EQ(table()->hauteurImprimableMm, 297);
    plat::setModalResponder(ancien);
}

TEST_F(Shell, TheProgramsHelpIsChosenByTheLibrariesRuleInItsFolder) {
    std::vector<std::string> ouverts;
    const plat::DocumentOpener ancien = plat::setDocumentOpener([&](const std::string& f) {
        ouverts.push_back(f);
        return true;
    });
    lance();
    fenetre->AideDunmarelClick();  // nothing there: the user is told
    EXPECT_TRUE(ouverts.empty());
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].text, phrase(phraseAideNonEcrite));
    // Under the menu's caption, without the mark of its key.
    EXPECT_EQ(boites[0].caption, "Aide");
    VRappliqueLangue(2);
    fenetre->AideDunmarelClick();
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[1].text, "No specific help written.");
    EXPECT_EQ(boites[1].caption, "Help");
    VRappliqueLangue(1);
    const fs::path programme = dossierEssai() / "programme";
    ecrit(programme / "VarendaKorimbleDE.html", "x");
    ecrit(programme / "VarendaKorimble.pdf", "x");
    fenetre->AideDunmarelClick();
    VRappliqueLangue(3);
    fenetre->AideDunmarelClick();
    EXPECT_EQ(ouverts, (std::vector<std::string>{(programme / "VarendaKorimble.pdf").string(),
                                                 (programme / "VarendaKorimbleDE.html").string()}));
    plat::setDocumentOpener(ancien);
    fs::remove(programme / "VarendaKorimbleDE.html");
    fs::remove(programme / "VarendaKorimble.pdf");
}

TEST_F(Shell, AssociatingAsksFirstAndQuotesTheProgramsPath) {
    lance();
    EXPECT_TRUE(fenetre->ItemAssocier->isEnabled());
    fs::remove(plat::desktopEntryFile());
    reponses = {plat::IDNO};
    fenetre->ItemAssocierClick();
    EXPECT_FALSE(fs::exists(plat::desktopEntryFile()));
    reponses = {plat::IDYES};
    fenetre->ItemAssocierClick();
    ASSERT_EQ(boites.size(), 2u);
    EXPECT_EQ(boites[1].caption, phrase(11423));
    const std::string programme = (dossierEssai() / "programme" / "VarendaKorimble").string();
    EXPECT_NE(lit(plat::desktopEntryFile()).find("Exec=\"" + programme + "\" %f\n"), std::string::npos);
    // The default of both kinds of figure file, so that a double-click opens them here.
    const std::string defauts = lit(plat::defaultApplicationsFile());
    EXPECT_NE(defauts.find("[Default Applications]\n"), std::string::npos) << defauts;
    for (const char* type : plat::figureTypes)
        EXPECT_NE(defauts.find(std::string("\n") + type + "=varenda-korimble.desktop;"), std::string::npos) << defauts;
}

// A folder made read-only as a teacher meets it: mounted read-only where the test may mount (the
// superuser writes into any folder whatever its marks), else by its marks; as it was afterwards.
class DossierEnLectureSeule {
public:
    explicit DossierEnLectureSeule(fs::path dossier) : dossier_(std::move(dossier)) {
        if (::geteuid() != 0) {
            fs::permissions(dossier_, fs::perms(0555));
            fait_ = true;
            return;
        }
        monte_ = ::mount(dossier_.c_str(), dossier_.c_str(), nullptr, MS_BIND, nullptr) == 0;
        fait_ = monte_ && ::mount(nullptr, dossier_.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) == 0;
    }
    ~DossierEnLectureSeule() {
        if (monte_)
            ::umount2(dossier_.c_str(), MNT_DETACH);
        else if (::geteuid() != 0)
            fs::permissions(dossier_, fs::perms::owner_all);
    }
    DossierEnLectureSeule(const DossierEnLectureSeule&) = delete;
    DossierEnLectureSeule& operator=(const DossierEnLectureSeule&) = delete;
    bool fait() const { return fait_; }

private:
    fs::path dossier_;
    bool monte_ = false, fait_ = false;
};

// Associer writes nothing it must not, and says so after Oui when it cannot write what it must:
// a list of default applications or a desktop entry the user made read-only is left as it is (by
// the superuser too: the mark decides, not a failed write), as is a file in the place of a folder;
// a folder it writes in that is read-only, or on a read-only disk, is named as such: the one that
// refused, the folder above where one could not be made in it.
TEST_F(Shell, AssociatingLeavesReadOnlyFilesAloneAndTellsWhatItCouldNotWrite) {
    const fs::path racine = dossierEssai() / "associer";
    struct Environnement {
        std::string config = std::getenv("XDG_CONFIG_HOME"), data = std::getenv("XDG_DATA_HOME");
        ~Environnement() {
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
        }
    } retour;
    const std::string nonAssocies = "\r\nLes fichiers figures n'ont pas \xE9t\xE9 associ\xE9s.";
    const std::string lectureSeule = "est un fichier en lecture seule" + nonAssocies;
    const std::string erreur = "Erreur d'enregistrement" + nonAssocies;
    const std::string dossierLectureSeule = "est un dossier en lecture seule" + nonAssocies;
    enum class Cas { listeEnLectureSeule, entreeEnLectureSeule, fichierAlaPlaceDeLaConfiguration,
                     configurationSansEcriture, dossierDesEntreesImpossible, entreesSansEcriture,
                     paquetsImpossibles };
    struct Ligne {
        const char* quoi;
        Cas cas;
        TcodeLangue langue;
        // The file or folder named, the text after it, the box's caption.
        std::string fautif, texte, legende;
    };
    const std::string listeAvant = "[Default Applications]\ntext/plain=gedit.desktop;\napplication/x-varenda-figure=autre.desktop;\n";
    const Ligne lignes[] = {
        {"the list read-only", Cas::listeEnLectureSeule, 1, "config/mimeapps.list", lectureSeule, "Erreur"},
        {"the list read-only, in English", Cas::listeEnLectureSeule, 2, "config/mimeapps.list",
         "is a read-only file\r\nThe figure files were not associated.", "Error"},
        {"the list read-only, in German", Cas::listeEnLectureSeule, 3, "config/mimeapps.list",
         "ist eine schreibgesch\xFCtzte Datei\r\nDie Figurendateien wurden nicht zugeordnet.", "Fehler"},
        {"the desktop entry read-only", Cas::entreeEnLectureSeule, 1, "data/applications/varenda-korimble.desktop",
         lectureSeule, "Erreur"},
        {"a file in the configuration folder's place", Cas::fichierAlaPlaceDeLaConfiguration, 1, "config", erreur, "Erreur"},
        {"the configuration folder read-only", Cas::configurationSansEcriture, 1, "config", dossierLectureSeule, "Erreur"},
        {"the desktop entries' folder cannot be made", Cas::dossierDesEntreesImpossible, 1, "data/applications", erreur,
         "Erreur"},
        {"the desktop entries' folder read-only", Cas::entreesSansEcriture, 1, "data/applications", dossierLectureSeule,
         "Erreur"},
        {"the desktop entries' folder read-only, in English", Cas::entreesSansEcriture, 2, "data/applications",
         "is a read-only folder\r\nThe figure files were not associated.", "Error"},
        {"the desktop entries' folder read-only, in German", Cas::entreesSansEcriture, 3, "data/applications",
         "ist ein schreibgesch\xFCtzter Ordner\r\nDie Figurendateien wurden nicht zugeordnet.", "Fehler"},
        {"the MIME packages' folder cannot be made in a read-only folder", Cas::paquetsImpossibles, 1, "data/mime",
         dossierLectureSeule, "Erreur"},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.quoi);
        fs::remove_all(racine);
        fs::create_directories(racine / "config");
        fs::create_directories(racine / "data");
        ::setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (racine / "data").c_str(), 1);
        ecrit(racine / "config" / "mimeapps.list", listeAvant);
        // The program starts where all can be written; then the user changes things.
        lance();
        ASSERT_TRUE(fenetre->ItemAssocier->isEnabled());
        switch (l.cas) {
        case Cas::listeEnLectureSeule: fs::permissions(racine / "config" / "mimeapps.list", fs::perms(0444)); break;
        case Cas::entreeEnLectureSeule:
            ecrit(racine / "data" / "applications" / "varenda-korimble.desktop", "[Desktop Entry]\nName=mine\n");
            fs::permissions(racine / "data" / "applications" / "varenda-korimble.desktop", fs::perms(0444));
            break;
        case Cas::fichierAlaPlaceDeLaConfiguration:
            fs::remove_all(racine / "config");
            ecrit(racine / "config", listeAvant);
            break;
        case Cas::dossierDesEntreesImpossible:
            fs::remove_all(racine / "data" / "applications");
            ecrit(racine / "data" / "applications", "x");
            break;
        case Cas::paquetsImpossibles: fs::remove_all(racine / "data" / "mime" / "packages"); break;
        default: break;
        }
        const std::optional<fs::path> protege =
            l.cas == Cas::configurationSansEcriture ? racine / "config"
            : l.cas == Cas::entreesSansEcriture     ? racine / "data" / "applications"
            : l.cas == Cas::paquetsImpossibles      ? std::optional(racine / "data" / "mime")
                                                    : std::nullopt;
        std::optional<DossierEnLectureSeule> lectureSeuleDossier;
        if (protege) {
            lectureSeuleDossier.emplace(*protege);
            if (!lectureSeuleDossier->fait()) {
                // The superuser who may not mount has no folder he cannot write into.
                std::cout << "[ skipped  ] " << l.quoi << ": no read-only mount for the superuser here\n";
                lectureSeuleDossier.reset();
                ferme();
                continue;
            }
        }
        // What is there before, byte for byte and mark for mark.
        const auto etat = [&] {
            std::vector<std::string> e;
            for (const fs::path& f : {racine / "config", racine / "config" / "mimeapps.list", racine / "data" / "applications",
                                      fs::path(plat::desktopEntryFile()), fs::path(plat::mimePackageFile())}) {
                std::error_code ec;
                const fs::file_status st = fs::status(f, ec);
                e.push_back(f.string() + ": " + std::to_string(int(st.type())) + " " +
                            std::to_string(int(st.permissions())) + " " + (fs::is_regular_file(st) ? lit(f) : ""));
            }
            return e;
        };
        const std::vector<std::string> avant = etat();
        if (l.langue != 1) VRappliqueLangue(l.langue);
        reponses = {plat::IDYES};
        boites.clear();
        fenetre->ItemAssocierClick();
        EXPECT_EQ(etat(), avant);
        // The question, then what was not done.
        EXPECT_EQ(boites.size(), 2u);
        if (boites.size() == 2) {
            EXPECT_EQ(boites[1].text, vktest::nomInterne(racine / l.fautif) + "\r" + l.texte);
            EXPECT_EQ(boites[1].caption, l.legende);
            EXPECT_NE(boites[1].style & plat::MB_ICONWARNING, 0u);
        }
        // The next start in French: the language a run ends in is the next one's.
        if (l.langue != 1) VRappliqueLangue(1);
        ferme();
    }
    fs::remove_all(racine);
}

// Associer on a disk that fills up while it writes its three files (the desktop entry, the MIME
// package, the list of default applications, in that order): none of them changes, one that was
// absent stays absent, no temporary file is left beside them, and the box says that the figure
// files were not associated. Both at a first association and over an earlier one.
TEST_F(Shell, AssociatingOnADiskThatFillsUpChangesNoneOfItsFiles) {
    const fs::path racine = dossierEssai() / "\xC3\x89l\xC3\xA8ve";
    struct Retour {
        std::string config = std::getenv("XDG_CONFIG_HOME"), data = std::getenv("XDG_DATA_HOME");
        fs::path racine;
        ~Retour() {
            plat::setWriteFault(std::nullopt);
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
            ::setenv("XDG_DATA_HOME", data.c_str(), 1);
            fs::remove_all(racine);
        }
    } retour{.racine = racine};
    ::setenv("XDG_CONFIG_HOME", (racine / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (racine / "data").c_str(), 1);
    const fs::path entree = plat::desktopEntryFile(), paquet = plat::mimePackageFile(),
                   liste = plat::defaultApplicationsFile();
    // The sizes of the entry and the package as this program writes them.
    fs::create_directories(racine);
    ASSERT_TRUE(plat::associateFiles(plat::SystemName{(dossierEssai() / "programme" / "VarendaKorimble").string()}));
    const std::size_t tailleEntree = fs::file_size(entree), taillePaquet = fs::file_size(paquet);

    // Every file and folder under the root with its marks and its bytes.
    const auto etat = [&] {
        std::vector<std::string> e;
        for (const fs::directory_entry& f : fs::recursive_directory_iterator(racine))
            e.push_back(f.path().string() + ": " + std::to_string(int(f.status().permissions())) + " " +
                        (f.is_regular_file() ? lit(f.path()) : ""));
        std::sort(e.begin(), e.end());
        return e;
    };
    struct Ligne {
        const char* quoi;
        std::size_t octetsEcrits;  // before the disk is full
        const fs::path* fautif;
    };
    const Ligne lignes[] = {
        {"the entry cannot be written", 0, &entree},
        {"the disk is full after the entry", tailleEntree, &paquet},
        {"the disk is full in the middle of the package", tailleEntree + taillePaquet / 2, &paquet},
        {"the disk is full after the package", tailleEntree + taillePaquet, &liste},
    };
    const std::string listeAvant = "# mine\r\n[Default Applications]\r\napplication/x-varenda-figure=autre.desktop;\r\n"
                                   "\r\n[Added Associations]\r\ntext/plain=gedit.desktop;";
    for (const bool premiere : {true, false})
        for (const Ligne& l : lignes) {
            SCOPED_TRACE(std::string(l.quoi) + (premiere ? ", first association" : ", over an earlier one"));
            fs::remove_all(racine);
            fs::create_directories(racine / "config");
            fs::create_directories(racine / "data" / "applications");
            fs::create_directories(racine / "data" / "mime" / "packages");
            if (!premiere) {
                ecrit(entree, "[Desktop Entry]\nType=Application\nName=Varenda-Korimble\nExec=\"/ancien/VK\" %f\n");
                ecrit(paquet, "<?xml version=\"1.0\"?>\n<mime-info/>\n");
                ecrit(liste, listeAvant);
                fs::permissions(liste, fs::perms(0640));
            }
            lance();
            ASSERT_TRUE(fenetre->ItemAssocier->isEnabled());
            const std::vector<std::string> avant = etat();
            reponses = {plat::IDYES};
            boites.clear();
            plat::setWriteFault(plat::WriteFault{l.octetsEcrits, ENOSPC});
            fenetre->ItemAssocierClick();
            plat::setWriteFault(std::nullopt);
            EXPECT_EQ(etat(), avant);
            for (const fs::path* f : {&entree, &paquet, &liste}) EXPECT_EQ(fs::exists(*f), !premiere) << *f;
            ASSERT_EQ(boites.size(), 2u);
            EXPECT_EQ(boites[1].text, plat::shownName(l.fautif->string()) + "\rIl n'y a pas assez de place sur le disque.\r\n"
                                      "Les fichiers figures n'ont pas \xE9t\xE9 associ\xE9s.");
            EXPECT_EQ(boites[1].caption, "Erreur");
            ferme();
        }
}

TEST_F(Shell, SecondStartsHandTheirFilesOverAndEndAtOnce) {
    const std::string serveur = plat::instanceServerName("vk-shell-essai");
    lance({}, serveur);
    ASSERT_TRUE(fenetre->ecoute());
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{"a.V2W"}, "", serveur}); }), 0);
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{"b.v2w"}, "", serveur}); }), 0);
    // Without a figure file the start goes on alone, unless several instances are forbidden.
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{}, "", serveur}); }), std::nullopt);
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{"a.cfg"}, "", serveur}); }), std::nullopt);
    plat::writeSetting("MultiLancement", "Non");
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{}, "", serveur}); }), 0);
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{"x"}, "", plat::instanceServerName("vk-personne")}); }), std::nullopt);
    // A name over 255 characters is refused, not cut.
    EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage({{std::string(300, 'n') + ".v2w"}, "", serveur}); }), 0);
    EXPECT_TRUE(attend([&] { return legendes().size() >= 2 && !boites.empty(); }));
    pompe();
    EXPECT_EQ(legendes(), (std::vector<std::string>{"a.V2W", "b.v2w"}));
    EXPECT_EQ(fenetre->recentsTravail()[0], "b.v2w");
    EXPECT_EQ(fenetre->recentsTravail()[1], "a.V2W");
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites.back().caption, phrase(phraseChargementImpossible));
    EXPECT_EQ(boites.back().text, std::string(300, 'n') + ".v2w");
}

// A second start that reaches an instance which takes nothing (one that hangs: here a server
// that lets every connection wait in its queue and never accepts one, as a stopped program does)
// goes on as its own instance once the wait for the answer is over, and opens its file itself;
// so does a start that only brings the instance to the front.
TEST_F(Shell, ASecondStartWhoseHandOverFailsOpensItsFileItself) {
    const RetourDossiers retour{dossierEssai() / "relais"};
    fs::create_directories(retour.racine / "G\xC3\xA9om\xC3\xA9trie");
    const fs::path lecon = retour.racine / "G\xC3\xA9om\xC3\xA9trie" / "le\xC3\xA7on.v2w";
    ecrit(lecon, "Figure Varenda\r\nP point libre\r\nObjet libre P, param\xE8tres: 1, 2\r\n\r\nCommentaire\r\n"
                 "Fin de la figure\r\n");
    const std::string serveur = plat::instanceServerName("vk-shell-muet");
    fs::remove(serveur);
    sockaddr_un adresse{};
    adresse.sun_family = AF_UNIX;
    std::snprintf(adresse.sun_path, sizeof adresse.sun_path, "%s", serveur.c_str());
    const int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK, 0);
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&adresse), sizeof adresse), 0);
    ASSERT_EQ(::listen(s, 8), 0);
    const Tdemarrage demarrage = tape(lecon.string(), serveur);
    EXPECT_EQ(secondDemarrage(demarrage), std::nullopt);
    plat::writeSetting("MultiLancement", "Non");
    EXPECT_EQ(secondDemarrage({{}, "", serveur}), std::nullopt);
    ::close(s);
    fs::remove(serveur);
    lanceAvec(demarrage);
    const std::string nom = plat::utf8ToCp1252(lecon.string());
    EXPECT_EQ(legendes(), std::vector<std::string>{nom});
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->nomFichier(), nom);
    EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "P"));
    EXPECT_TRUE(boites.empty());
}

// A file named as typed in the folder that holds it, "VarendaKorimble lecon.v2w": the program
// works in its remembered folder or in the documents, and a running program in its own, each
// holding another "lecon.v2w"; the caller's file opens all the same, titled with its full path,
// on a first start and handed over to the running program.
TEST_F(Shell, AFileNamedOnTheCommandLineIsTheOneInTheCallersFolder) {
    enum class Ailleurs { souvenir, documents, aucun };
    const RetourDossiers retour{dossierEssai() / "ligne"};
    const fs::path racine = retour.racine, appel = racine / "appel", autre = racine / "autre";
    const std::string serveur = plat::instanceServerName("vk-shell-ligne");
    const auto figure = [](const char* point) {
        return std::string("Figure Varenda\r\n") + point + " point libre\r\nObjet libre " + point +
               ", param\xE8tres: 1, 2\r\n\r\nCommentaire\r\nFin de la figure\r\n";
    };
    for (const bool relais : {false, true})
        for (const Ailleurs ailleurs : {Ailleurs::souvenir, Ailleurs::documents, Ailleurs::aucun}) {
            SCOPED_TRACE(std::string(relais ? "handed over, " : "first start, ") +
                         (ailleurs == Ailleurs::souvenir    ? "remembered folder"
                          : ailleurs == Ailleurs::documents ? "documents"
                                                            : "neither"));
            fs::remove_all(racine);
            fs::create_directories(appel);
            fs::create_directories(autre);
            ecrit(appel / "lecon.v2w", figure("P"));
            ecrit(autre / "lecon.v2w", figure("Q"));
            plat::writeSetting("Dossier", ailleurs == Ailleurs::souvenir ? vktest::nomInterne(autre) : "");
            // The user's documents, or a documents folder that is not there.
            ecrit(retour.repertoires, "XDG_DOCUMENTS_DIR=\"" +
                                   (ailleurs == Ailleurs::documents ? autre : racine / "absent").string() + "\"\n");
            const std::string attendu = vktest::nomInterne(appel / "lecon.v2w");
            if (relais) {
                // The running program was started elsewhere, and went to its own folder.
                QDir::setCurrent(QString::fromStdString(autre.string()));
                lance({}, serveur);
                ASSERT_TRUE(fenetre->ecoute());
                EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), autre);
                QDir::setCurrent(QString::fromStdString(appel.string()));
                EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tape("lecon.v2w", serveur)); }), 0);
                QDir::setCurrent(QString::fromStdString(autre.string()));
                EXPECT_TRUE(attend([&] { return legendes().size() == 1; }));
                pompe();
                EXPECT_EQ(fenetre->recentsTravail()[0], attendu);
            } else {
                QDir::setCurrent(QString::fromStdString(appel.string()));
                lanceAvec(tape("lecon.v2w"));
                if (ailleurs != Ailleurs::aucun) {
                    EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), autre);
                }
            }
            EXPECT_EQ(legendes(), std::vector<std::string>{attendu});
            TFenetreFigureDunmarel* f = fenetre->figureActive();
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->nomFichier(), attendu);
            EXPECT_FALSE(f->sansTitre());
            EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "P"));
            EXPECT_FALSE(VRObjetValide(std::int16_t(f->numero()), "Q"));
            EXPECT_TRUE(boites.empty());
            ferme();
        }
}

// The open and save boxes begin where the teacher works: the folder a figure was last opened from
// or saved in, in this session and, remembered, in the next; until one is, where the program
// started working (the remembered folder, else the documents). A name typed with ".." comes in as
// one clean name: the title, the Fenêtre menu, the recent files and "Dossier" hold the file once.
TEST_F(Shell, TheBoxesBeginWhereAFigureWasLastOpenedOrSaved) {
    const RetourDossiers retour{dossierEssai() / "travail"};
    const fs::path documents = retour.racine / "Documents", geometrie = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    const fs::path quatreB = geometrie / "4e B", eleves = retour.racine / "\xC3\x89l\xC3\xA8ves";
    for (const fs::path& d : {documents, quatreB, eleves}) fs::create_directories(d);
    const auto figure = [](const char* point) {
        return std::string("Figure Varenda\r\n") + point + " point libre\r\nObjet libre " + point +
               ", param\xE8tres: 1, 2\r\n\r\nCommentaire\r\nFin de la figure\r\n";
    };
    const fs::path leconEleves = eleves / "le\xC3\xA7on.v2w", leconQuatreB = quatreB / "le\xC3\xA7on.v2w";
    ecrit(leconEleves, figure("P"));
    ecrit(leconQuatreB, figure("Q"));
    ecrit(retour.repertoires, "XDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n");
    // The program's names: Windows-1252; a folder the libraries keep ends with its '/'.
    const auto programme = [](const fs::path& p) { return plat::utf8ToCp1252(p.string()); };
    const auto dossierDe = [&](const fs::path& p) { return programme(p) + "/"; };
    const fs::path section = quatreB / "Cube section.v2w";
    // The Ouvrir box of the plane: the folder it begins in; it opens the name given, if any.
    const auto ouvrir = [&](std::optional<fs::path> nom) {
        dialogues.clear();
        noms = {nom ? std::optional<std::string>(nom->string()) : std::nullopt};
        fenetre->ChargerPlanExecute();
        pompe();
        return dialogues.size() == 1 ? dialogues[0].initialFolder : "(" + std::to_string(dialogues.size()) + " boxes)";
    };
    // A session of a new process: its shared table knows no folder yet.
    const auto session = [&](Tdemarrage demarrage) {
        ferme();
        table()->dossierDeTravail.vide();
        lanceAvec(std::move(demarrage));
    };
    struct Etape {
        const char* quoi;
        std::function<void()> action;
        std::string ouvre;  // where the next Ouvrir box begins
    };
    const std::vector<Etape> etapes = {
        {"started elsewhere, nothing remembered: the documents", [&] { session({{}, cheminProgramme(), ""}); },
         programme(documents)},
        {"Enregistrer sous \"../G\xE9om\xE9trie/4e B/Cube section.v2w\" typed in the documents",
         [&] {
             fenetre->NouvellefigureduplanClick();
             pompe();
             dialogues.clear();
             noms = {(documents / ".." / "G\xC3\xA9om\xC3\xA9trie" / "4e B" / "." / "Cube section.v2w").string()};
             fenetre->SauverSousExecute();
             ASSERT_EQ(dialogues.size(), 1u);
             EXPECT_EQ(dialogues[0].initialFolder, programme(documents));
             EXPECT_EQ(legendes(), std::vector<std::string>{programme(section)});
             EXPECT_EQ(fenetre->figureActive()->nomFichier(), programme(section));
             EXPECT_EQ(fenetre->recentsTravail()[0], programme(section));
             EXPECT_TRUE(fs::exists(section));
         },
         dossierDe(quatreB)},
        {"the same file by its clean name: one window title, listed once",
         [&] {
             EXPECT_EQ(ouvrir(section), dossierDe(quatreB));
             EXPECT_EQ(legendes(), (std::vector<std::string>{programme(section), programme(section)}));
             EXPECT_EQ(fenetre->recentsTravail()[0], programme(section));
             EXPECT_NE(fenetre->recentsTravail()[1], programme(section));
         },
         dossierDe(quatreB)},
        {"a figure opened from \xC9l\xE8ves", [&] { EXPECT_EQ(ouvrir(leconEleves), dossierDe(quatreB)); },
         dossierDe(eleves)},
        {"the save and picture boxes of a new figure begin there too",
         [&] {
             fenetre->NouvellefigureduplanClick();
             pompe();
             dialogues.clear();
             noms = {std::nullopt, std::nullopt};
             fenetre->SauverSousExecute();
             fenetre->EnregistreImageClick();
             ASSERT_EQ(dialogues.size(), 2u);
             EXPECT_EQ(dialogues[0].initialFolder, dossierDe(eleves));
             EXPECT_EQ(dialogues[1].initialFolder, dossierDe(eleves));
         },
         dossierDe(eleves)},
        {"the next session, remembered",
         [&] {
             session({{}, cheminProgramme(), ""});
             EXPECT_EQ(plat::readSetting("Dossier"), dossierDe(eleves));
         },
         programme(eleves)},
        {"a figure opened from 4e B in it", [&] { EXPECT_EQ(ouvrir(leconQuatreB), programme(eleves)); },
         dossierDe(quatreB)},
        {"a cancelled box moves nothing", [&] { EXPECT_EQ(ouvrir(std::nullopt), dossierDe(quatreB)); },
         dossierDe(quatreB)},
        {"a session started on \"Documents/../\xC9l\xE8ves/le\xE7on.v2w\"",
         [&] {
             session(tape((documents / ".." / "\xC3\x89l\xC3\xA8ves" / "le\xC3\xA7on.v2w").string()));
             EXPECT_EQ(legendes(), std::vector<std::string>{programme(leconEleves)});
             ferme();
             EXPECT_EQ(plat::readSetting("Dossier"), dossierDe(eleves));
             session({{}, cheminProgramme(), ""});
         },
         programme(eleves)},
    };
    QDir::setCurrent(QString::fromStdString(retour.racine.string()));
    for (const Etape& e : etapes) {
        SCOPED_TRACE(e.quoi);
        e.action();
        if (::testing::Test::HasFatalFailure()) break;
        EXPECT_EQ(ouvrir(std::nullopt), e.ouvre);
    }
    EXPECT_TRUE(boites.empty());
    ferme();
    table()->dossierDeTravail.vide();
}

// A name that names no file opens an empty figure under that name, in the caller's folder: Ctrl+S
// writes it there, not in the documents where the program works.
TEST_F(Shell, ANewFileNamedOnTheCommandLineIsSavedInTheCallersFolder) {
    const RetourDossiers retour{dossierEssai() / "ligne-nouvelle"};
    const fs::path appel = retour.racine / "appel", documents = retour.racine / "documents";
    fs::create_directories(appel);
    fs::create_directories(documents);
    ecrit(retour.repertoires, "XDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n");
    QDir::setCurrent(QString::fromStdString(appel.string()));
    lanceAvec(tape("nouvelle.v2w"));
    EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), documents);
    EXPECT_EQ(legendes(), std::vector<std::string>{vktest::nomInterne(appel / "nouvelle.v2w")});
    EXPECT_TRUE(boites.empty());
    fenetre->activateWindow();
    QTest::keyClick(fenetre.get(), Qt::Key_S, Qt::ControlModifier);
    pompe();
    EXPECT_TRUE(dialogues.empty());
    EXPECT_NE(lit(appel / "nouvelle.v2w").find("Fin de la figure"), std::string::npos);
    EXPECT_FALSE(fs::exists(documents / "nouvelle.v2w"));
}

// The name is taken whole, with its blanks, and "." and ".." are left out of it, typed absolute
// or not.
TEST_F(Shell, ANameTypedIsMadeAbsoluteWhole) {
    const fs::path d = dossierEssai() / "figures";
    // The folder and the names as the program holds them.
    const std::string D = vktest::nomInterne(d), lecon = vktest::nomInterne(d / "lecon.v2w");
    EXPECT_EQ(nomAbsolu("lecon.v2w", D), lecon);
    EXPECT_EQ(nomAbsolu("./d/../lecon.v2w", D), lecon);
    EXPECT_EQ(nomAbsolu("../figures/lecon.v2w", D), lecon);
    EXPECT_EQ(nomAbsolu("/a/lecon.v2w", D), "/a/lecon.v2w");
    EXPECT_EQ(nomAbsolu("/a/./b/../lecon.v2w", D), "/a/lecon.v2w");
    EXPECT_EQ(nomAbsolu("", D), "");
    EXPECT_EQ(nomAbsolu("lecon.v2w", ""), "lecon.v2w");
    // Through a link, ".." is the folder above the link's target, and the name says which.
    const RetourDossiers retour{d / "lien"};
    fs::create_directory_symlink(dossierEssai() / "programme", retour.racine);
    EXPECT_EQ(nomAbsolu("lien/../lecon.v2w", D), vktest::nomInterne(fs::canonical(dossierEssai()) / "lecon.v2w"));
    QDir::setCurrent(QString::fromStdString(d.string()));
    char programme[] = "VarendaKorimble", mon[] = "ma", leconTapee[] = "lecon.v2w";
    char* argv[] = {programme, mon, leconTapee, nullptr};
    EXPECT_EQ(demarrageDe(3, argv).arguments, std::vector<std::string>{vktest::nomInterne(d / "ma lecon.v2w")});
    EXPECT_TRUE(demarrageDe(1, argv).arguments.empty());
}

TEST_F(Shell, TheProgramStartedTwiceEndsTheSecondStart) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess premier;
    premier.setProcessEnvironment(env);
    premier.start(VK_PROGRAMME, {});
    ASSERT_TRUE(premier.waitForStarted(vktest::limiteAttenteMs));
    const std::string serveur = plat::instanceServerName(baseNomServeur);
    EXPECT_TRUE(attend([&] { return plat::instanceRunning(serveur); }));
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VK_PROGRAMME, {"x.v2w"});
    EXPECT_TRUE(second.waitForFinished(vktest::limiteAttenteMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(premier.state(), QProcess::Running);
    premier.kill();
    premier.waitForFinished(vktest::limiteAttenteMs);
}

// A teacher's session without XDG_RUNTIME_DIR (su, some remote sessions) and a temporary folder
// of 200 characters: the program started a second time still hands its figure over to the one
// running, and ends.
TEST_F(Shell, TheProgramStartedAgainFromALongTemporaryFolderHandsItsFileOver) {
    struct Retour {
        std::string tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "", run = std::getenv("XDG_RUNTIME_DIR");
        ~Retour() {
            if (tmp.empty())
                ::unsetenv("TMPDIR");
            else
                ::setenv("TMPDIR", tmp.c_str(), 1);
            ::setenv("XDG_RUNTIME_DIR", run.c_str(), 1);
        }
    } retourEnv;
    const RetourDossiers retour{dossierEssai() / "long"};
    const std::size_t taille = retour.racine.string().size() + 1;
    const fs::path temporaire = retour.racine / std::string(taille < 190 ? 200 - taille - 7 : 8, 't') / "\xC3\xA9l\xC3\xA8ve";
    ASSERT_GE(temporaire.string().size(), 200u);
    const fs::path figures = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    fs::create_directories(temporaire);
    fs::create_directories(figures);
    const fs::path lecon = figures / "le\xC3\xA7on.v2w";
    ecrit(lecon, "Figure Varenda\r\nP point libre\r\nObjet libre P, param\xE8tres: 1, 2\r\n\r\nCommentaire\r\n"
                 "Fin de la figure\r\n");
    ::setenv("TMPDIR", temporaire.c_str(), 1);
    ::unsetenv("XDG_RUNTIME_DIR");
    lance({}, plat::instanceServerName(baseNomServeur));
    ASSERT_TRUE(fenetre->ecoute());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(VK_PROGRAMME, {QString::fromStdString(lecon.string())});
    // It ends of itself, and this program has the figure.
    bool fini = false;
    EXPECT_TRUE(attend([&] { return legendes().size() == 1 && (fini = second.state() == QProcess::NotRunning); }));
    if (!fini) second.kill();
    second.waitForFinished(vktest::limiteAttenteMs);
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    pompe();
    EXPECT_EQ(legendes(), std::vector<std::string>{plat::utf8ToCp1252(lecon.string())});
    EXPECT_TRUE(boites.empty());
}

TEST_F(Shell, WithoutTheSpaceLibraryItsItemsAreGreyAndItsFilesRefused) {
    ASSERT_EQ(bibliothequeEspace(), nullptr);
    EXPECT_FALSE(lieBibliothequeEspace(plat::SystemName{(dossierEssai() / "programme").string() + "/"}));
    // A library of that name without the entry points binds nothing.
    const fs::path autre = dossierEssai() / "autre";
    fs::create_directories(autre);
    fs::create_symlink(VK_BIBLIOTHEQUE_AUTRE, autre / nomBibliothequeEspace);
    EXPECT_FALSE(lieBibliothequeEspace(plat::SystemName{autre.string()}));
    EXPECT_EQ(bibliothequeEspace(), nullptr);
    lance({"f.k3w"});
    for (QAction* a : {fenetre->Nouvellefiguredelespace, fenetre->OuvrirEspace, fenetre->BoutonChargerEspace,
                       fenetre->AideKorimblW})
        EXPECT_FALSE(a->isEnabled()) << depuisQt(a->text());
    EXPECT_TRUE(fenetre->OuvrirPlan->isEnabled());
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, phrase(phraseChargementImpossible));
    EXPECT_EQ(boites[0].text, "f.k3w");
    EXPECT_TRUE(legendes().empty());
    fenetre->NouvellefiguredelespaceClick();
    EXPECT_TRUE(legendes().empty());
}

TEST_F(Shell, SpaceFiguresGoToTheSpaceLibrary) {
    ASSERT_TRUE(lieBibliothequeEspace(plat::SystemName{VK_DOSSIER_FACTICE}));
    void* factice = dlopen(VK_DOSSIER_FACTICE "/libKorimble.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(factice, nullptr);
    auto journal = reinterpret_cast<const char* (*)()>(dlsym(factice, "journalFactice"));
    auto vide = reinterpret_cast<void (*)()>(dlsym(factice, "videJournalFactice"));
    auto nomSauve = reinterpret_cast<void (*)(const char*)>(dlsym(factice, "nomSauveFactice"));
    vide();
    lance();
    EXPECT_TRUE(fenetre->Nouvellefiguredelespace->isEnabled());
    fenetre->NouvellefiguredelespaceClick();
    pompe();
    EXPECT_EQ(legendes(), std::vector<std::string>{"Korimble_1"});
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    f->frame()->repaint();
    plat::post(f->handle(), plat::WM_KEYDOWN, 65, 0);
    // Moves count only with a button held; a middle button sends nothing.
    plat::post(f->handle(), plat::WM_MOUSEMOVE, 0, plat::makeLParam(3, 4));
    plat::post(f->handle(), plat::WM_MBUTTONDOWN, plat::MK_MBUTTON, plat::makeLParam(3, 4));
    plat::post(f->handle(), plat::WM_MOUSEMOVE, plat::MK_LBUTTON, plat::makeLParam(5, 6));
    pompe();
    fenetre->FigureSurFondNoirClick();
    EXPECT_TRUE(fenetre->FigureSurFondNoir->isChecked());
    EXPECT_TRUE(table()->figuresSurFondNoir);
    fenetre->FigureSurFondNoirClick();
    EXPECT_FALSE(table()->figuresSurFondNoir);
    nomSauve("");
    fenetre->SauverlaFigureExecute();
    const std::string j = journal();
    EXPECT_NE(j.find("cree  16777215\n"), std::string::npos) << j;
    EXPECT_NE(j.find("repeint 1\n"), std::string::npos) << j;
    EXPECT_NE(j.find("message 1 {256, 65}\nmessage 1 {512, 65}\n"), std::string::npos) << j;
    EXPECT_NE(j.find("metAjour 1\nmetAjour 1\n"), std::string::npos) << j;
    EXPECT_NE(j.find("sauveSous 1 Korimble_1\n"), std::string::npos) << j;
    EXPECT_TRUE(f->sansTitre());

    // The language goes through the space library, which passes it on.
    fenetre->menuLangueVoulueClick(1);
    EXPECT_NE(std::string(journal()).find("langue 1\n"), std::string::npos);
    ferme();
    EXPECT_NE(std::string(journal()).find("detruit 1\n"), std::string::npos);
    dlclose(factice);
    delieBibliothequeEspace();
}

// All the library's slots taken: the file is refused and no empty window stays open.
TEST_F(Shell, AFigureTheSpaceLibraryCannotMakeLeavesNoWindow) {
    ASSERT_TRUE(lieBibliothequeEspace(plat::SystemName{VK_DOSSIER_FACTICE}));
    void* factice = dlopen(VK_DOSSIER_FACTICE "/libKorimble.so", RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(factice, nullptr);
    auto vide = reinterpret_cast<void (*)()>(dlsym(factice, "videJournalFactice"));
    auto refuse = reinterpret_cast<void (*)(bool)>(dlsym(factice, "refuseCreationFactice"));
    vide();
    refuse(true);
    lance({"f.k3w"});
    pompe();
    EXPECT_TRUE(legendes().empty());
    EXPECT_EQ(fenetre->figureActive(), nullptr);
    ASSERT_EQ(boites.size(), 1u);
    EXPECT_EQ(boites[0].caption, phrase(phraseChargementImpossible));
    EXPECT_EQ(boites[0].text, "f.k3w");
    // A slot free again: the next figure opens as usual.
    refuse(false);
    fenetre->NouvellefiguredelespaceClick();
    pompe();
    EXPECT_EQ(legendes(), std::vector<std::string>{"Korimble_1"});
    ferme();
    vide();
    dlclose(factice);
    delieBibliothequeEspace();
}

}  // namespace

TEST_F(Shell, AClosedFigureLeavesNoWindowBehind) {
    lance();
    const auto fenetres = [this] { return fenetre->zone()->subWindowList().size(); };
    fenetre->NouvellefigureduplanClick();
    pompe();
    fenetre->FermeFigureClick();
    pompe();
    EXPECT_EQ(fenetres(), 0);

    // Its own close box, "Non" to the question.
    fenetre->NouvellefigureduplanClick();
    pompe();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    VRExecuterTexte(std::int16_t(f->numero()), "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n");
    reponses = {plat::IDNO};
    f->sousFenetre()->close();
    pompe();
    EXPECT_EQ(boites.size(), 1u);
    EXPECT_EQ(fenetres(), 0);

    // Each language change opens and closes a figure of its own.
    fenetre->NouvellefigureduplanClick();
    pompe();
    fenetre->menuLangueVoulueClick(2);
    pompe();
    fenetre->menuLangueVoulueClick(1);
    pompe();
    EXPECT_EQ(fenetres(), 1);
    EXPECT_EQ(legendes(), std::vector<std::string>{"Varenda_1"});
}

// The tool windows hang from the main window: placed at the top left of its MDI area, sized
// within it, and shown.
TEST_F(Shell, ToolWindowsOpenShownAndSizedInsideTheFigureArea) {
    lance();
    fenetre->resize(900, 700);
    pompe();
    fenetre->NouvellefigureduplanClick();
    pompe();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    VRExecuterTexte(std::int16_t(f->numero()),
                    "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n"
                    "a r\xE9" "el libre\r\nObjet libre a, param\xE8tre: 3\r\nb = a*a - 1\r\nc = 2*a\r\nd = a + 1\r\n"
                    "tab (touche K) tableau de (a,1) (b,2) (c,2) (d,2) \xE0 partir de 0 (pas 0.5) (4 lignes)\r\n");
    pompe();
    QWidget* zone = fenetre->zone()->viewport();
    const QRect dedans(zone->mapToGlobal(QPoint(0, 0)), zone->size());
    struct Cas {
        const char* nom;
        std::function<void()> ouvre;
    };
    const Cas cas[] = {
        {"chooser", [&] { f->envoieCommande(92); }},
        {"recalls", [&] { f->envoieCommande(78); }},
        {"table", [&] { QTest::keyClick(f->client(), Qt::Key_K); }},
        {"figure text editor", [&] { f->envoieCommande(118); }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        c.ouvre();
        pompe();
        ASSERT_NE(table()->typeFenetreAnnexe, 0);
        const plat::Hwnd h = table()->fenetreAnnexe;
        EXPECT_TRUE(plat::isWindowVisible(h));
        plat::Rect r{};
        ASSERT_TRUE(plat::getWindowRect(h, r));
        const QRect g(r.left, r.top, r.right - r.left, r.bottom - r.top);
        EXPECT_GE(g.width(), 200);
        EXPECT_GE(g.height(), 120);
        EXPECT_TRUE(dedans.contains(g)) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(h));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->frame()->isVisible());
        // Owned by the main window, so kept above it.
        EXPECT_EQ(w->frame()->parentWidget(), fenetre.get());
        plat::send(table()->fenetreMereVR, base::WM_FERME_FENETRE_ANNEXE, 0, 0);
        pompe();
        EXPECT_EQ(table()->typeFenetreAnnexe, 0);
    }
}

TEST_F(Shell, CascadedFiguresKeepAUsableSize) {
    lance();
    fenetre->resize(900, 700);
    pompe();
    for (int i = 0; i < 3; ++i) {
        fenetre->NouvellefigureduplanClick();
        pompe();
    }
    fenetre->WindowCascadeItem->trigger();
    pompe();
    const QSize zone = fenetre->zone()->viewport()->size();
    ASSERT_EQ(fenetre->zone()->subWindowList().size(), 3);
    for (QMdiSubWindow* s : fenetre->zone()->subWindowList()) {
        EXPECT_GE(s->width(), zone.width() / 2);
        EXPECT_GE(s->height(), zone.height() / 2);
        EXPECT_TRUE(QRect(QPoint(0, 0), zone).contains(s->geometry()));
    }
}

// The open tool window would keep its figure from closing: quitting closes it first.
TEST_F(Shell, QuittingClosesTheOpenToolWindow) {
    lance();
    fenetre->NouvellefigureduplanClick();
    pompe();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    VRExecuterTexte(std::int16_t(f->numero()), "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n");
    f->envoieCommande(78);
    pompe();
    ASSERT_NE(table()->typeFenetreAnnexe, 0);
    reponses = {plat::IDNO};
    fenetre->FileExit1Execute();
    pompe();
    EXPECT_FALSE(fenetre->isVisible());
    EXPECT_EQ(table()->typeFenetreAnnexe, 0);
    EXPECT_TRUE(fenetre->zone()->subWindowList().isEmpty());
    for (const Boite& b : boites) EXPECT_NE(b.text, phrase(phraseFermerDialogues));
}

// Qt's own texts speak the program's language, the program has its own icon, and its file
// dialogs start in the user's documents.
TEST_F(Shell, QtsTextsFollowTheLanguageAndTheWorkStartsInTheDocuments) {
    const QString avant = QDir::currentPath();
    const fs::path documents = dossierEssai() / "Mes documents";
    fs::create_directories(documents);
    ecrit(dossierEssai() / "config" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + documents.string() + "\"\n");
    lance();
    EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), documents);
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Annuler");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), "Voir dans :");
    fenetre->menuLangueVoulueClick(3);
    pompe();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Abbrechen");
    fenetre->menuLangueVoulueClick(2);
    pompe();
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    EXPECT_FALSE(fenetre->windowIcon().isNull());
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    fs::remove(dossierEssai() / "config" / "user-dirs.dirs");
    QDir::setCurrent(avant);
}

// Once its command dialog closes, the figure has the input back: its keys open what they open
// without a click in it.
TEST_F(Shell, AFigureHasTheInputBackWhenItsDialogCloses) {
    lance();
    fenetre->activateWindow();
    fenetre->NouvellefigureduplanClick();
    pompe();
    TFenetreFigureDunmarel* f = fenetre->figureActive();
    ASSERT_NE(f, nullptr);
    f->envoieCommande(132);
    pompe();
    ASSERT_NE(table()->typeFenetreAnnexe, 0);
    ASSERT_TRUE(attend([] { return QApplication::focusWidget() != nullptr; }));
    QTest::keyClicks(QApplication::focusWidget(), "A");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    pompe();
    ASSERT_EQ(table()->typeFenetreAnnexe, 0);
    EXPECT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); }));
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    pompe();
    EXPECT_NE(table()->typeFenetreAnnexe, 0);
}

// "façade.v2w" twice in one folder, composed and as a Mac spells it (decomposed): the Mac's one,
// which the program could not keep apart from the other, is refused, by the open box and on the
// command line, with why in the language of the start; a decomposed name with no twin is refused
// as any name the program cannot hold.
TEST_F(Shell, ANameWhoseTwinIsInTheSameFolderIsRefusedWithWhy) {
    const RetourDossiers retour{dossierEssai() / "jumeaux"};
    const fs::path dossier = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    const fs::path compose = dossier / "fa\xC3\xA7" "ade.v2w", mac = dossier / "fac\xCC\xA7" "ade.v2w";
    const fs::path seule = dossier / "le\xC3\xA7" "on" / "fac\xCC\xA7" "ade.v2w";  // a new name, no twin
    const std::string figure = "Figure Varenda\r\nP point libre\r\nObjet libre P, param\xE8tres: 1, 2\r\n\r\n"
                               "Commentaire\r\nFin de la figure\r\n";
    fs::create_directories(seule.parent_path());
    ecrit(compose, figure);
    ecrit(mac, figure);
    const std::string nom = plat::shownName(mac.string()), nomSeule = plat::shownName(seule.string());
    ASSERT_EQ(nom, plat::utf8ToCp1252(compose.string()));
    struct Ligne {
        const char* quoi;
        const char* langue;  // the setting the program starts with
        bool ligneDeCommande;
        const fs::path* donne;
        std::string texte, legende;
    };
    const std::string fr = "Le nom  " + nom + "  est incorrect : un autre fichier de ce dossier porte le m\xEAme nom, \xE9" "crit autrement.";
    const std::string en = "The name  " + nom + "  is incorrect: another file in this folder has the same name, spelled differently.";
    const std::string de = "Der Name  " + nom + "  ist ung\xFCltig: Eine andere Datei in diesem Ordner hat denselben Namen, anders geschrieben.";
    const Ligne lignes[] = {
        {"open box, French", "", false, &mac, fr, "Erreur"},
        {"open box, English", "EN", false, &mac, en, "Error"},
        {"open box, German", "DE", false, &mac, de, "Fehler"},
        {"command line, French", "", true, &mac, fr, "Erreur"},
        {"command line, English", "EN", true, &mac, en, "Error"},
        {"command line, German", "DE", true, &mac, de, "Fehler"},
        {"no twin, open box", "", false, &seule, "Le nom  " + nomSeule + "  est incorrect.", "Erreur"},
        {"no twin, command line, English", "EN", true, &seule, "The name  " + nomSeule + "  is incorrect.", "Error"},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.quoi);
        plat::writeSetting("Langue", l.langue);
        boites.clear();
        if (l.ligneDeCommande) {
            lanceAvec(tape(l.donne->string()));
        } else {
            lance();
            noms = {l.donne->string()};
            fenetre->ChargerPlanExecute();
        }
        pompe();
        EXPECT_TRUE(legendes().empty());
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].text, l.texte);
        EXPECT_EQ(boites[0].caption, l.legende);
        ferme();
        if (table()->langue != 1) VRappliqueLangue(1);
    }
    // Both files as they were, and no third one.
    EXPECT_EQ(lit(compose), figure);
    EXPECT_EQ(lit(mac), figure);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), {}), 3);
    plat::writeSetting("Langue", "");
}

// The program started in French and switched to English, then to German, which its settings
// learn only when it ends: a second start of the program itself with "façade.v2w" as a Mac spells
// it, beside its twin, is refused by the running program in the language it runs in, and opens
// nothing; the second start ends at once.
TEST_F(Shell, ASecondStartsTwinNameIsRefusedInTheRunningProgramsLanguage) {
    const RetourDossiers retour{dossierEssai() / "jumeaux-relais"};
    const fs::path dossier = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    const fs::path compose = dossier / "fa\xC3\xA7" "ade.v2w", mac = dossier / "fac\xCC\xA7" "ade.v2w";
    const std::string figure = "Figure Varenda\r\nP point libre\r\nObjet libre P, param\xE8tres: 1, 2\r\n\r\n"
                               "Commentaire\r\nFin de la figure\r\n";
    fs::create_directories(dossier);
    ecrit(compose, figure);
    ecrit(mac, figure);
    const std::string nom = plat::shownName(mac.string());
    lance({}, plat::instanceServerName(baseNomServeur));
    ASSERT_TRUE(fenetre->ecoute());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    struct Ligne {
        TcodeLangue langue;
        std::string texte, legende;
    };
    const Ligne lignes[] = {
        {2, "The name  " + nom + "  is incorrect: another file in this folder has the same name, spelled differently.", "Error"},
        {3, "Der Name  " + nom + "  ist ung\xFCltig: Eine andere Datei in diesem Ordner hat denselben Namen, anders geschrieben.",
         "Fehler"},
    };
    for (const Ligne& l : lignes) {
        SCOPED_TRACE(l.langue);
        fenetre->menuLangueVoulueClick(l.langue);
        ASSERT_EQ(plat::readSetting("Langue"), "");
        boites.clear();
        QProcess second;
        second.setProcessEnvironment(env);
        second.setWorkingDirectory(QString::fromStdString(dossier.string()));
        second.start(VK_PROGRAMME, {QString::fromStdString(mac.filename().string())});
        // Were the second start to tell it itself, its box would wait for an answer.
        EXPECT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.exitCode(), 0);
        ASSERT_TRUE(attend([&] { return !boites.empty(); }));
        pompe();
        ASSERT_EQ(boites.size(), 1u);
        EXPECT_EQ(boites[0].text, l.texte);
        EXPECT_EQ(boites[0].caption, l.legende);
        EXPECT_TRUE(legendes().empty());
    }
    EXPECT_EQ(lit(compose), figure);
    EXPECT_EQ(lit(mac), figure);
    EXPECT_EQ(std::distance(fs::directory_iterator(dossier), {}), 2);
}

// A teacher's folder "Géométrie" holding "leçon.v2w" (and its picture "leçon.jpg"), as a UTF-8
// system names them, with a twin written under the code page's bytes beside it: every road by
// which a name comes in or goes out reaches the teacher's files; a folder in Greek letters, which
// the code page cannot hold, is refused with its message and nothing is opened or written.
TEST_F(Shell, NamesWithAccentsReachTheTeachersFilesOnEveryRoad) {
    const RetourDossiers retour{dossierEssai() / "accents"};
    const fs::path dossier = retour.racine / "G\xC3\xA9om\xC3\xA9trie", lecon = dossier / "le\xC3\xA7on.v2w";
    const fs::path grec = retour.racine / "\xCE\x93\xCE\xB5\xCF\x89";
    // The program's names: Windows-1252.
    const auto programme = [](const fs::path& p) { return plat::utf8ToCp1252(p.string()); };
    const auto figure = [](const char* point) {
        return std::string("Figure Varenda\r\n") + point + " point libre\r\nObjet libre " + point +
               ", param\xE8tres: 1, 2\r\n\r\nCommentaire\r\nFin de la figure\r\n";
    };
    const std::string serveur = plat::instanceServerName("vk-shell-accents");
    // The figure the active window shows is the teacher's.
    const auto ouverte = [&](const fs::path& attendu) {
        TFenetreFigureDunmarel* f = fenetre ? fenetre->figureActive() : nullptr;
        if (!f) return ::testing::AssertionFailure() << "no figure";
        if (f->nomFichier() != programme(attendu)) return ::testing::AssertionFailure() << f->nomFichier();
        if (!VRObjetValide(std::int16_t(f->numero()), "P") || VRObjetValide(std::int16_t(f->numero()), "Q"))
            return ::testing::AssertionFailure() << "not the teacher's figure";
        return ::testing::AssertionSuccess();
    };
    const auto refuse = [&](std::size_t boitesAvant) {
        const std::string incorrect = " est incorrect.";
        for (std::size_t k = boitesAvant; k < boites.size(); ++k)
            if (boites[k].text.find(incorrect) != std::string::npos && boites[k].text.find("???") != std::string::npos)
                return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "no refusal told";
    };

    struct Route {
        const char* nom;
        std::function<void()> parcours;
    };
    const std::vector<Route> routes = {
        {"command line",
         [&] {
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             lanceAvec(tape("le\xC3\xA7on.v2w"));
             EXPECT_TRUE(ouverte(lecon));
             // The picture of the same name beside it is its background: blue over the figure.
             pompe();
             const QImage vue = fenetre->zone()->subWindowList().front()->grab().toImage();
             int bleus = 0;
             for (int y = 0; y < vue.height(); ++y)
                 for (int x = 0; x < vue.width(); ++x) {
                     const QColor c = vue.pixelColor(x, y);
                     bleus += c.blue() > 200 && c.red() < 60 && c.green() < 60;
                 }
             EXPECT_GT(bleus, 100 * 100);
             EXPECT_EQ(table()->dossierDeTravail.str(), programme(dossier) + "/");
         }},
        {"hand-over",
         [&] {
             lance({}, serveur);
             ASSERT_TRUE(fenetre->ecoute());
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tape("le\xC3\xA7on.v2w", serveur)); }), 0);
             EXPECT_TRUE(attend([&] { return legendes().size() == 1; }));
             pompe();
             EXPECT_TRUE(ouverte(lecon));
             EXPECT_EQ(fenetre->recentsTravail()[0], programme(lecon));
         }},
        {"open dialog, current folder, recent files and remembered folder",
         [&] {
             // A new process's table knows no figure's folder: the box begins in the current one.
             table()->dossierDeTravail.vide();
             lance();
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             noms = {lecon.string()};
             fenetre->ChargerPlanExecute();
             ASSERT_EQ(dialogues.size(), 1u);
             EXPECT_EQ(dialogues[0].initialFolder, programme(dossier));
             EXPECT_TRUE(ouverte(lecon));
             ferme();
             EXPECT_EQ(plat::readSetting("Recent1"), programme(lecon));
             EXPECT_EQ(plat::readSetting("Dossier"), programme(dossier) + "/");
             QDir::setCurrent(QString::fromStdString(retour.racine.string()));
             lance();
             EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), dossier);
             ASSERT_TRUE(fenetre->Recent[0]->isVisible());
             fenetre->Recent1Click(1);
             EXPECT_TRUE(ouverte(lecon));
         }},
        {"save as, save and picture",
         [&] {
             lance();
             fenetre->NouvellefigureduplanClick();
             pompe();
             const fs::path neuve = dossier / "th\xC3\xA9or\xC3\xA8me.v2w";
             noms = {neuve.string()};
             fenetre->SauverlaFigureExecute();
             EXPECT_EQ(legendes(), std::vector<std::string>{programme(neuve)});
             EXPECT_NE(lit(neuve).find("Fin de la figure"), std::string::npos);
             fs::remove(neuve);
             fenetre->SauverlaFigureExecute();  // titled: no dialog, the same file
             EXPECT_EQ(dialogues.size(), 1u);
             EXPECT_NE(lit(neuve).find("Fin de la figure"), std::string::npos);
             const fs::path image = dossier / "sch\xC3\xA9ma.jpg";
             noms = {image.string()};
             fenetre->EnregistreImageClick();
             EXPECT_EQ(lit(image).substr(0, 2), "\xFF\xD8");
             // A PDF printer naming a file in the folder.
             const fs::path pdf = dossier / "impr\xC3\xA9ssion.pdf";
             plat::usePdfPrinter({programme(pdf)});
             EXPECT_TRUE(plat::printOnePage("x", [](plat::Dc& dc) { dc.rectangle(0, 0, 10, 10); }));
             plat::useDefaultPrinter();
             EXPECT_EQ(lit(pdf).substr(0, 4), "%PDF");
             EXPECT_TRUE(boites.empty());
         }},
        {"help document in the program's folder",
         [&] {
             ecrit(dossier / "VarendaKorimble.pdf", "x");
             std::vector<std::string> ouverts;
             const plat::DocumentOpener ancien = plat::setDocumentOpener([&](const std::string& f) {
                 ouverts.push_back(f);
                 return true;
             });
             lanceAvec(Tdemarrage{{}, plat::SystemName{(dossier / "VarendaKorimble").string()}, ""});
             fenetre->AideDunmarelClick();
             plat::setDocumentOpener(ancien);
             // The opener is given the system's name.
             EXPECT_EQ(ouverts, std::vector<std::string>{(dossier / "VarendaKorimble.pdf").string()});
         }},
        {"configuration file and its template",
         [&] {
             ecrit(dossier / "classe.cfg", "Varenda-Korimble (FR)\r\n\r\nDossier de travail initial :\r\n" +
                                               programme(dossier) + "\r\n");
             ecrit(dossier / "classe.v2w", figure("P"));
             QDir::setCurrent(QString::fromStdString(retour.racine.string()));
             lanceAvec(tape((dossier / "classe.cfg").string()));
             EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), dossier);
             fenetre->NouvellefigureduplanClick();
             pompe();
             ASSERT_NE(fenetre->figureActive(), nullptr);
             EXPECT_TRUE(VRObjetValide(std::int16_t(fenetre->figureActive()->numero()), "P"));
             ferme();
             // The next tests start without the configuration.
             TtableDesVariablesPartagees* t = table();
             delete[] t->texteFigureNouvelleVR;
             t->texteFigureNouvelleVR = nullptr;
             t->dossierConfiguration.vide();
         }},
        {"a control's figure file and text file",
         [&] {
             const std::int32_t n = creeFigureVRPourFenetreExterne(0, programme(lecon).c_str(), 0xFFFFFF);
             ASSERT_GT(n, 0);
             EXPECT_TRUE(VRObjetValide(std::int16_t(n), "P"));
             EXPECT_FALSE(VRObjetValide(std::int16_t(n), "Q"));
             VRdetruitFigureMeme(n);
             const std::string texte = "<HTML>le\xE7on</HTML>";
             const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_ZEROINIT, texte.size() + 1);
             std::memcpy(plat::globalLock(bloc), texte.c_str(), texte.size() + 1);
             plat::globalUnlock(bloc);
             EXPECT_EQ(EnregistreTexteEtRenvoieLongueur(bloc, programme(dossier / "le\xC3\xA7on.htm").c_str()),
                       std::int32_t(texte.size()));
             EXPECT_EQ(lit(dossier / "le\xC3\xA7on.htm"), texte);
         }},
        {"a file named on a Mac: command line, open dialog, save and recent files",
         [&] {
             // "ç" as "c" and a combining cedilla, alone in the folder.
             const fs::path mac = dossier / "lec\xCC\xA7on.v2w";
             fs::remove(lecon);
             fs::remove(dossier / "le\xE7on.v2w");
             ecrit(mac, figure("P"));
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             lanceAvec(tape("lec\xCC\xA7on.v2w"));
             EXPECT_TRUE(ouverte(lecon));
             ferme();
             lance();
             noms = {mac.string()};
             fenetre->ChargerPlanExecute();
             EXPECT_TRUE(ouverte(lecon));
             // The save writes that file and makes no twin beside it.
             ecrit(mac, "");
             fenetre->SauverlaFigureExecute();
             EXPECT_NE(lit(mac).find("Fin de la figure"), std::string::npos);
             EXPECT_FALSE(fs::exists(lecon));
             ferme();
             EXPECT_EQ(plat::readSetting("Recent1"), programme(lecon));
             lance();
             ASSERT_TRUE(fenetre->Recent[0]->isVisible());
             fenetre->Recent1Click(1);
             EXPECT_TRUE(ouverte(lecon));
             EXPECT_TRUE(boites.empty());
         }},
        {"a Mac's spelling of files stored composed: whole and over unquoted arguments, at the start and handed over",
         [&] {
             // Typed, or given by a file manager, with the accents decomposed.
             const std::string geometrieMac = "Ge\xCC\x81ome\xCC\x81trie", leconMac = "lec\xCC\xA7on.v2w";
             const fs::path maLecon = dossier / "ma le\xC3\xA7on.v2w";
             ecrit(maLecon, figure("P"));
             QDir::setCurrent(QString::fromStdString(retour.racine.string()));
             lanceAvec(tape(geometrieMac + "/" + leconMac));
             EXPECT_TRUE(ouverte(lecon));
             ferme();
             lanceAvec(tapeMots({geometrieMac + "/ma", leconMac}));
             EXPECT_TRUE(ouverte(maLecon));
             ferme();
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             lanceAvec(tapeMots({"ma", leconMac}));
             EXPECT_TRUE(ouverte(maLecon));
             ferme();
             // Handed over to the running program by a second start.
             lance({}, serveur);
             ASSERT_TRUE(fenetre->ecoute());
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tape(leconMac, serveur)); }), 0);
             EXPECT_TRUE(attend([&] { return legendes().size() == 1; }));
             pompe();
             EXPECT_TRUE(ouverte(lecon));
             QDir::setCurrent(QString::fromStdString(retour.racine.string()));
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tapeMots({geometrieMac + "/ma", leconMac}, serveur)); }), 0);
             EXPECT_TRUE(attend([&] { return legendes().size() == 2; }));
             pompe();
             EXPECT_TRUE(ouverte(maLecon));
             EXPECT_EQ(legendes(), (std::vector<std::string>{programme(lecon), programme(maLecon)}));
             EXPECT_TRUE(boites.empty()) << boites.front().text;
         }},
        {"the program in a folder in Greek letters: its library, language file, help and association",
         [&] {
             const plat::SystemName programmeGrec{(grec / "VarendaKorimble").string()};
             fs::copy_file(VK_DOSSIER_FACTICE "/libKorimble.so", grec / nomBibliothequeEspace);
             ASSERT_TRUE(lieBibliothequeEspace(programmeGrec.folder()));
             Dl_info info{};
             ASSERT_TRUE(dladdr(reinterpret_cast<void*>(bibliothequeEspace()->KRappliqueLangue), &info));
             EXPECT_EQ(std::string(info.dli_fname), (grec / nomBibliothequeEspace).string());
             delieBibliothequeEspace();
             ecrit(grec / "VarendaKorimble.ini", "Langue=DE");
             EXPECT_EQ(langueDuFichierIni(programmeGrec.folder()), 3);
             ecrit(grec / "VarendaKorimble.pdf", "x");
             std::vector<std::string> ouverts;
             const plat::DocumentOpener ancien = plat::setDocumentOpener([&](const std::string& f) {
                 ouverts.push_back(f);
                 return true;
             });
             lanceAvec(Tdemarrage{{}, programmeGrec, ""});
             fenetre->AideDunmarelClick();
             plat::setDocumentOpener(ancien);
             EXPECT_EQ(ouverts, std::vector<std::string>{(grec / "VarendaKorimble.pdf").string()});
             fs::remove(plat::desktopEntryFile());
             reponses = {plat::IDYES};
             fenetre->ItemAssocierClick();
             EXPECT_NE(lit(plat::desktopEntryFile()).find("\nExec=\"" + programmeGrec.utf8 + "\" %f\n"),
                       std::string::npos);
             EXPECT_EQ(boites.size(), 1u);
         }},
        {"Greek folder on the command line",
         [&] {
             lanceAvec(tape((grec / "le\xC3\xA7on.v2w").string()));
             EXPECT_TRUE(legendes().empty());
             EXPECT_TRUE(refuse(0));
         }},
        {"Greek current folder",
         [&] {
             QDir::setCurrent(QString::fromStdString(grec.string()));
             lanceAvec(tape("le\xC3\xA7on.v2w"));
             EXPECT_TRUE(legendes().empty());
             EXPECT_TRUE(refuse(0));
         }},
        {"Greek folder handed over",
         [&] {
             lance({}, serveur);
             ASSERT_TRUE(fenetre->ecoute());
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tape((grec / "le\xC3\xA7on.v2w").string(), serveur)); }), 0);
             // The running program tells it.
             EXPECT_TRUE(attend([&] { return bool(refuse(0)); }));
             pompe();
             EXPECT_TRUE(legendes().empty());
         }},
        {"Greek folder in the dialogs",
         [&] {
             lance();
             noms = {(grec / "le\xC3\xA7on.v2w").string()};
             fenetre->ChargerPlanExecute();
             EXPECT_TRUE(legendes().empty());
             EXPECT_TRUE(refuse(0));
             const std::size_t avant = boites.size();
             fenetre->NouvellefigureduplanClick();
             pompe();
             noms = {(grec / "neuve.v2w").string()};
             fenetre->SauverlaFigureExecute();
             EXPECT_TRUE(refuse(avant));
             EXPECT_TRUE(fenetre->figureActive()->sansTitre());
             EXPECT_FALSE(fs::exists(grec / "neuve.v2w"));
         }},
    };
    for (const Route& r : routes) {
        SCOPED_TRACE(r.nom);
        fs::remove_all(retour.racine);
        fs::create_directories(dossier);
        fs::create_directories(grec);
        ecrit(grec / "le\xC3\xA7on.v2w", figure("P"));
        ecrit(lecon, figure("P"));
        ecrit(dossier / "le\xE7on.v2w", figure("Q"));
        QImage image(300, 300, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(QString::fromStdString((dossier / "le\xC3\xA7on.jpg").string()), "JPG"));
        for (const char* v : {"Dossier", "Recent1", "Recent2", "Recent3", "Recent4"}) plat::writeSetting(v, "");
        boites.clear();
        dialogues.clear();
        noms.clear();
        r.parcours();
        ferme();
    }
}

// The real space library, bound as it lies beside the program, for the time of a test.
struct LiaisonEspaceReelle {
    LiaisonEspaceReelle() { lieBibliothequeEspace(plat::SystemName{VK_PROGRAMME}.folder()); }
    ~LiaisonEspaceReelle() { delieBibliothequeEspace(); }
};

// Figures the program saved under the other kind's extension, Enregistrer sous "copie.k3w" for a
// plane figure and "copie.v2w" for a space one, in French, English and German, in a teacher's
// folder "Géométrie": each opens again in the library its first line names, with its objects, on
// every road that opens a file (a desktop entry starts the program with the file's name, as the
// command line does). A file whose first line names neither kind keeps the road's own choice.
TEST_F(Shell, AFigureFileOpensInTheKindItsFirstLineNamesWhateverItsExtension) {
    const RetourDossiers retour{dossierEssai() / "extension"};
    const fs::path dossier = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    const auto programme = [](const fs::path& p) { return plat::utf8ToCp1252(p.string()); };
    const std::string serveur = plat::instanceServerName("vk-shell-extension");
    fs::create_directories(dossier);
    const LiaisonEspaceReelle liaison;
    ASSERT_NE(bibliothequeEspace(), nullptr);
    void* korimble = dlopen((plat::SystemName{VK_PROGRAMME}.folder() + nomBibliothequeEspace).utf8.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(korimble, nullptr);
    const auto KRTexteFigure = reinterpret_cast<plat::HGlobal (*)(std::int16_t)>(dlsym(korimble, "KRTexteFigure"));
    dlclose(korimble);
    ASSERT_NE(KRTexteFigure, nullptr);
    const auto texteEspace = [&](std::int32_t numero) {
        std::string texte;
        if (const plat::HGlobal bloc = KRTexteFigure(std::int16_t(numero))) {
            if (const auto* c = static_cast<const char*>(plat::globalLock(bloc))) texte = c;
            plat::globalUnlock(bloc);
            plat::globalFree(bloc);
        }
        return texte;
    };

    ecrit(dossier / "le\xC3\xA7on.v2w", "Figure Varenda\r\nP point libre\r\nObjet libre P, param\xE8tres: 1, 2\r\n"
                                        "\r\nCommentaire\r\nFin de la figure\r\n");
    ecrit(dossier / "t\xC3\xA9tra\xC3\xA8" "dre.k3w",
          "Figure Korimble\r\nS point libre dans l'espace\r\nObjet libre S, param\xE8tres: 1, 2, 3\r\n"
          "\r\nCommentaire\r\nFin de la figure\r\n");
    // The copies, saved by the program in each language.
    const char* const langues[] = {"fr", "en", "de"};
    for (TcodeLangue langue = 1; langue <= 3; ++langue) {
        lance();
        fenetre->menuLangueVoulueClick(langue);
        const std::string suffixe = std::string("-") + langues[langue - 1];
        noms = {(dossier / "le\xC3\xA7on.v2w").string(), (dossier / ("copie" + suffixe + ".k3w")).string()};
        fenetre->ChargerPlanExecute();
        fenetre->SauverSousExecute();
        noms = {(dossier / "t\xC3\xA9tra\xC3\xA8" "dre.k3w").string(), (dossier / ("copie" + suffixe + ".v2w")).string()};
        fenetre->OuvrirEspaceClick();
        fenetre->SauverSousExecute();
        ASSERT_EQ(legendes().size(), 2u);
        fenetre->menuLangueVoulueClick(1);
        ferme();
    }
    ASSERT_TRUE(boites.empty()) << boites.front().text;
    EXPECT_EQ(lit(dossier / "copie-en.k3w").substr(0, 26), "Varenda figure (English)\r\n");
    EXPECT_EQ(lit(dossier / "copie-de.v2w").substr(0, 26), "Korimble Figur (Deutsch)\r\n");
    // Naming neither kind: a text that either library reads.
    for (const char* nom : {"sans-en-t\xC3\xAAte.v2w", "sans-en-t\xC3\xAAte.k3w"})
        ecrit(dossier / nom, "Commentaire\r\nNi l'une ni l'autre\r\nFin de la figure\r\n");

    struct Route {
        const char* nom;
        std::function<void(const fs::path&)> ouvre;
        // The kind chosen by a file that names neither, from its extension's digit.
        std::function<std::uint8_t(char chiffre)> sinon;
    };
    const auto parExtension = [](char chiffre) { return chiffre == '2' ? genrePlan : genreEspace; };
    const std::vector<Route> routes = {
        {"command line",
         [&](const fs::path& f) {
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             lanceAvec(tape(f.filename().string()));
         },
         parExtension},
        {"hand-over",
         [&](const fs::path& f) {
             lance({}, serveur);
             ASSERT_TRUE(fenetre->ecoute());
             QDir::setCurrent(QString::fromStdString(dossier.string()));
             EXPECT_EQ(vktest::pendantLaBoucle([&] { return secondDemarrage(tape(f.filename().string(), serveur)); }), 0);
             EXPECT_TRUE(attend([&] { return legendes().size() == 1; }));
             pompe();
             EXPECT_EQ(fenetre->recentsTravail()[0], programme(f));
         },
         parExtension},
        {"Ouvrir une figure du plan",
         [&](const fs::path& f) {
             lance();
             noms = {f.string()};
             fenetre->ChargerPlanExecute();
         },
         [](char) { return genrePlan; }},
        {"Ouvrir une figure de l'espace",
         [&](const fs::path& f) {
             lance();
             noms = {f.string()};
             fenetre->OuvrirEspaceClick();
         },
         [](char) { return genreEspace; }},
        {"recent files",
         [&](const fs::path& f) {
             plat::writeSetting("Recent1", programme(f));
             lance();
             ASSERT_TRUE(fenetre->Recent[0]->isVisible());
             ASSERT_TRUE(fenetre->Recent[0]->isEnabled());
             fenetre->Recent1Click(1);
         },
         parExtension},
    };
    for (const Route& r : routes)
        for (const auto& entree : fs::directory_iterator(dossier)) {
            const fs::path f = entree.path();
            const std::string nom = f.filename().string();
            if (nom.rfind("le\xC3\xA7on", 0) == 0 || nom.rfind("t\xC3\xA9tra", 0) == 0) continue;
            SCOPED_TRACE(std::string(r.nom) + ", " + nom);
            const char chiffre = nom[nom.size() - 2];
            const bool copie = nom.rfind("copie", 0) == 0;
            // A copy holds the other kind's text.
            const std::uint8_t attendu = copie ? (chiffre == '3' ? genrePlan : genreEspace) : r.sinon(chiffre);
            boites.clear();
            dialogues.clear();
            r.ouvre(f);
            pompe();
            TFenetreFigureDunmarel* fig = fenetre->figureActive();
            ASSERT_NE(fig, nullptr);
            EXPECT_EQ(fig->nomFichier(), programme(f));
            EXPECT_EQ(int(fig->genre()), int(attendu));
            if (copie) {
                EXPECT_FALSE(fig->sansTitre());
                if (attendu == genrePlan)
                    EXPECT_TRUE(VRObjetValide(std::int16_t(fig->numero()), "P"));
                else
                    EXPECT_NE(texteEspace(fig->numero()).find("Objet libre S, param\xE8tres: 1, 2, 3"), std::string::npos);
                EXPECT_TRUE(boites.empty()) << boites.front().text;
            }
            for (const char* v : {"Recent1", "Recent2", "Recent3", "Recent4"}) plat::writeSetting(v, "");
            ferme();
            for (const char* v : {"Recent1", "Recent2", "Recent3", "Recent4"}) plat::writeSetting(v, "");
        }

    // A configuration that hides one kind's open item leaves out the recent files of that kind, as
    // their first line names it, else as their extension's digit does.
    struct SansOptions {
        ~SansOptions() { table()->optionsMenusCachees.vide(); }
    } sansOptions;
    const fs::path recents[] = {dossier / "copie-fr.k3w", dossier / "copie-fr.v2w", dossier / "sans-en-t\xC3\xAAte.v2w",
                                dossier / "sans-en-t\xC3\xAAte.k3w"};
    for (const unsigned cachee : {2u, 3u}) {
        SCOPED_TRACE(cachee == 2 ? "plane figures hidden" : "space figures hidden");
        table()->optionsMenusCachees.vide();
        table()->optionsMenusCachees.ajoute(cachee);
        for (int k = 0; k < 4; ++k) plat::writeSetting("Recent" + std::to_string(k + 1), programme(recents[k]));
        lance();
        const std::array<std::string, nombreRecents> attendus =
            cachee == 2 ? std::array<std::string, nombreRecents>{programme(recents[1]), programme(recents[3]), "", ""}
                        : std::array<std::string, nombreRecents>{programme(recents[0]), programme(recents[2]), "", ""};
        EXPECT_EQ(fenetre->recentsMenu(), attendus);
        ferme();
    }
    for (const char* v : {"Recent1", "Recent2", "Recent3", "Recent4"}) plat::writeSetting(v, "");
}

// One rule for both kinds, named on the command line in a teacher's folder "Géométrie": a figure
// file that does not exist opens an empty figure named after it, untold, and Ctrl+S makes it there;
// one that exists but cannot be read (nobody may read it, or it is a folder) is told with
// "Chargement impossible" and its name, opens untitled, and Ctrl+S goes to Save As (cancelled) and
// leaves it as it was.
TEST_F(Shell, AMissingOrUnreadableFileOnTheCommandLineIsTreatedAlikeInBothKinds) {
    const RetourDossiers retour{dossierEssai() / "absents"};
    const fs::path dossier = retour.racine / "G\xC3\xA9om\xC3\xA9trie";
    fs::create_directories(dossier);
    // It stays loaded: this test comes after those that want none.
    const LiaisonEspaceReelle liaison;
    ASSERT_NE(bibliothequeEspace(), nullptr);
    const struct {
        const char* extension;
        const char* sansTitre;
        std::string texte;
    } genres[] = {
        {".v2w", "Varenda_", "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n\r\nCommentaire\r\n"
                             "Fin de la figure"},
        {".k3w", "Korimble_", "Figure Korimble\r\nS point libre dans l'espace\r\nObjet libre S, param\xE8tres: 1, 2, 3\r\n"
                              "\r\nCommentaire\r\nFin de la figure"},
    };
    const auto ctrlS = [&] {
        fenetre->activateWindow();
        QTest::keyClick(fenetre.get(), Qt::Key_S, Qt::ControlModifier);
        pompe();
    };
    for (const auto& g : genres) {
        SCOPED_TRACE(g.extension);
        QDir::setCurrent(QString::fromStdString(dossier.string()));
        const fs::path absente = dossier / (std::string("\xC3\xA9l\xC3\xA8ve absente") + g.extension);
        boites.clear();
        dialogues.clear();
        lanceAvec(tape(absente.filename().string()));
        EXPECT_EQ(legendes(), std::vector<std::string>{plat::utf8ToCp1252(absente.string())});
        EXPECT_TRUE(boites.empty()) << boites.front().text;
        ASSERT_NE(fenetre->figureActive(), nullptr);
        EXPECT_FALSE(fenetre->figureActive()->sansTitre());
        ctrlS();
        EXPECT_TRUE(dialogues.empty());
        EXPECT_NE(lit(absente).find("Fin de la figure"), std::string::npos);
        ferme();

        const fs::path ecritSeulement = dossier / (std::string("le\xC3\xA7on ecrit-seulement") + g.extension);
        ecrit(ecritSeulement, g.texte);
        fs::permissions(ecritSeulement, fs::perms::owner_write);
        const fs::path unDossier = dossier / (std::string("un dossier") + g.extension);
        fs::create_directory(unDossier);
        for (const fs::path& illisible : {ecritSeulement, unDossier}) {
            const std::string cas = illisible.filename().string();
            boites.clear();
            dialogues.clear();
            lanceAvec(tape(illisible.filename().string()));
            ASSERT_EQ(boites.size(), 1u) << cas;
            EXPECT_EQ(boites[0].text, "Chargement impossible\r\n" + plat::utf8ToCp1252(illisible.string())) << cas;
            EXPECT_EQ(boites[0].caption, "Erreur") << cas;
            TFenetreFigureDunmarel* f = fenetre->figureActive();
            ASSERT_NE(f, nullptr) << cas;
            EXPECT_TRUE(f->sansTitre()) << cas;
            EXPECT_EQ(legendes(), std::vector<std::string>{g.sansTitre + std::to_string(f->numero())}) << cas;
            ctrlS();
            ASSERT_EQ(dialogues.size(), 1u) << cas;
            EXPECT_EQ(dialogues[0].kind, plat::FileDialogKind::Save) << cas;
            ferme();
        }
        EXPECT_TRUE(fs::is_directory(unDossier));
        fs::permissions(ecritSeulement, fs::perms::owner_all);
        EXPECT_EQ(lit(ecritSeulement), g.texte);
    }
}

// Quitting asks the open tool window first what its close box asks (the editor's typed text),
// then the changed figure; a refusal at either step keeps every window as it was, the editor and
// its text too, and no figure is asked after the editor refused. A quit accepted closes them all
// without asking again. Tool windows of both libraries.
TEST_F(Shell, AQuitRefusedAnywhereKeepsTheToolWindowAndItsText) {
    const LiaisonEspaceReelle liaison;
    ASSERT_NE(bibliothequeEspace(), nullptr);
    void* korimble = dlopen((plat::SystemName{VK_PROGRAMME}.folder() + nomBibliothequeEspace).utf8.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(korimble, nullptr);
    const auto KRExecuterTexte = reinterpret_cast<void (*)(std::int16_t, const char*)>(dlsym(korimble, "KRExecuterTexte"));
    dlclose(korimble);
    ASSERT_NE(KRExecuterTexte, nullptr);
    struct Cas {
        const char* nom;
        std::uint8_t genreFigure;
        int commande;
        std::uint8_t genreOutil;
        const char* memo;  // the editor's memo, where a line is typed; none for the others
    };
    const Cas cas[] = {{"plane editor", genrePlan, 118, 6, "memo"},     {"plane styles", genrePlan, 88, 4, nullptr},
                       {"plane objects", genrePlan, 78, 3, nullptr},    {"plane filter", genrePlan, 114, 5, nullptr},
                       {"space editor", genreEspace, 118, 134, "Memo"}, {"space styles", genreEspace, 88, 132, nullptr},
                       {"space objects", genreEspace, 78, 131, nullptr}, {"space filter", genreEspace, 114, 133, nullptr}};
    const std::string questionEditeur = "Voulez-vous fermer quand m";
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        lance();
        if (c.genreFigure == genrePlan) fenetre->NouvellefigureduplanClick();
        else fenetre->NouvellefiguredelespaceClick();
        pompe();
        TFenetreFigureDunmarel* f = fenetre->figureActive();
        ASSERT_NE(f, nullptr);
        if (c.genreFigure == genrePlan)
            VRExecuterTexte(std::int16_t(f->numero()), "Figure Varenda\r\nA point libre\r\nObjet libre A, param\xE8tres: 1, 2\r\n");
        else
            KRExecuterTexte(std::int16_t(f->numero()),
                            "Figure Korimble\r\nS point libre dans l'espace\r\nObjet libre S, param\xE8tres: 1, 2, 3\r\n");
        pompe();
        ASSERT_TRUE(f->figureDeLaFenetreModifiee());
        f->envoieCommande(c.commande);
        pompe();
        ASSERT_EQ(table()->typeFenetreAnnexe, c.genreOutil);
        const plat::Hwnd outil = table()->fenetreAnnexe;
        QPointer<QPlainTextEdit> memo;
        if (c.memo) {
            auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(outil));
            ASSERT_NE(w, nullptr);
            memo = w->frame()->findChild<QPlainTextEdit*>(c.memo);
            ASSERT_NE(memo, nullptr);
            memo->moveCursor(QTextCursor::End);
            QTest::keyClicks(memo, "x = 1");
        }
        const QString texte = memo ? memo->toPlainText() : QString();
        const auto quitte = [&](std::vector<int> r) {
            boites.clear();
            reponses = std::move(r);
            fenetre->FileExit1Execute();
            pompe();
        };
        const auto intact = [&] {
            EXPECT_TRUE(fenetre->isVisible());
            EXPECT_EQ(table()->typeFenetreAnnexe, c.genreOutil);
            EXPECT_EQ(table()->fenetreAnnexe, outil);
            auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(outil));
            ASSERT_NE(w, nullptr);
            EXPECT_TRUE(w->frame()->isVisible());
            EXPECT_EQ(fenetre->figures().size(), 1u);
            EXPECT_TRUE(f->figureDeLaFenetreModifiee());
            if (c.memo) {
                ASSERT_NE(memo, nullptr);
                EXPECT_EQ(memo->toPlainText(), texte);
                EXPECT_TRUE(texte.contains("x = 1"));
            }
        };
        // The editor's own refusals: the figure is not asked.
        if (c.memo)
            for (const int refus : {plat::IDNO, plat::IDCANCEL}) {
                quitte({refus});
                ASSERT_EQ(boites.size(), 1u);
                EXPECT_NE(boites[0].text.find(questionEditeur), std::string::npos) << boites[0].text;
                intact();
            }
        // The figure's Annuler, after the editor agreed.
        quitte(c.memo ? std::vector<int>{plat::IDYES, plat::IDCANCEL} : std::vector<int>{plat::IDCANCEL});
        ASSERT_EQ(boites.size(), c.memo ? 2u : 1u);
        if (c.memo) EXPECT_NE(boites[0].text.find(questionEditeur), std::string::npos) << boites[0].text;
        EXPECT_NE(boites.back().caption.find(phrase(phraseFigureChangee)), std::string::npos) << boites.back().caption;
        intact();
        // Accepted: each asks once, and everything closes.
        quitte(c.memo ? std::vector<int>{plat::IDYES, plat::IDNO} : std::vector<int>{plat::IDNO});
        EXPECT_EQ(boites.size(), c.memo ? 2u : 1u);
        for (const Boite& b : boites) EXPECT_NE(b.text, phrase(phraseFermerDialogues));
        EXPECT_FALSE(fenetre->isVisible());
        EXPECT_EQ(table()->typeFenetreAnnexe, 0);
        EXPECT_TRUE(fenetre->zone()->subWindowList().isEmpty());
        EXPECT_EQ(memo, nullptr);
        ferme();
    }
}

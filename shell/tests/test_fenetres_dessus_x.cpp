// The tool windows of both libraries stay above the main window they hang from: on an X server
// with a window manager (sur-ecran-x.sh), each opened as a user opens it (its menu item clicked
// with the mouse on the server, or its key pressed there), then the main window's title bar
// clicked on the server; the manager still stacks the tool window above the main window. A key
// is pressed once the main window has the server's input focus, and the first step that fails
// ends the scenario.
// Pictures of the screen go to "fenetres-dessus" beside this program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/widgetwindow.h"
#include "shell/demarrage.h"
#include "shell/espace.h"
#include "shell/fenetrefigure.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"
#include "shell/preferences.h"
#include "shell/tests/clavierx.h"
#include "shell/tests/demeureessai.h"
#include "shell/tests/empilementx.h"
#include "shell/tests/menusx.h"
#include "shell/tests/scenarioecran.h"
#include "testing/attente.h"
#include "testing/nominterne.h"
#include "testing/photos.h"

namespace fs = std::filesystem;
using namespace shell;
using vktest::attend;
using vktest::calme;

namespace {

// A tool window and how a user opens it: a menu item, or a key the figure reads.
struct Outil {
    const char* nom;
    std::uint16_t commande;  // 0: by its key
    const char* touche;
};

// The same items and keys in both libraries.
constexpr Outil outils[] = {
    {"dialogue", 132, nullptr},             // Créer > Point > Point libre > Dans le plan
    {"rappels", 0, "F2"},                   // the recall list
    {"choix", 106, nullptr},                // Editer > Copier les rappels: the chooser
    {"editeur", 118, nullptr},              // the figure-text editor
    {"editeur-commentaire", 120, nullptr},  // Editer > Editer commentaire
    {"commentaire", 79, nullptr},           // Afficher > Commentaire
    {"styles", 88, nullptr},                // the Styles palette
    {"tableau", 0, "k"},                    // the table of values of the command object of key K
    {"valeurs-fonction", 128, nullptr},     // function by values
    {"filtre", 114, nullptr},               // the menu filter
};

const char* const lignesOutils =
    "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 3\r\nb = a*a - 1\r\n"
    "tab (touche K) tableau de (a,1) (b,2) \xE0 partir de 0 (pas 0.5) (4 lignes)\r\n";
// A comment, without which the comment window does not open.
const char* const finAvecCommentaire = "\r\nCommentaire\r\nUn commentaire.\r\nFin de la figure\r\n";

std::string contenuFichier(const fs::path& nom) {
    std::ifstream f(nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class Scenario {
public:
    explicit Scenario(fs::path dossier) : dossier_(std::move(dossier)) {
        std::error_code ec;
        images_ = fs::read_symlink("/proc/self/exe", ec).parent_path() / "fenetres-dessus";
        fs::remove_all(images_, ec);
        fs::create_directories(images_);
    }

    void deroule();
    bool fini() const { return fini_; }

private:
    TFenetrePrincipale& principale() const { return *principale_; }
    void photo(const std::string& nom) { vktest::photoEcran(images_, numeroPhoto_, nom); }
    plat::WidgetWindow* annexe() const {
        return dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    }
    bool figureALeClavier(TFenetreFigureDunmarel* f) const {
        return QApplication::activeWindow() == principale_ && plat::windowOfWidget(QApplication::focusWidget()) == f->handle();
    }
    // Where the window lies in the manager's stack, from the bottom; -1 when it is not there.
    std::ptrdiff_t rang(const QWidget* w) {
        const std::vector<std::uint64_t> pile = x_.empilement();
        const auto i = std::find(pile.begin(), pile.end(), static_cast<std::uint64_t>(w->winId()));
        return i == pile.end() ? -1 : i - pile.begin();
    }

    void ouvre(bool espace, TFenetreFigureDunmarel*& f);
    // The item clicked in the menu bar, then in each menu down to it.
    void parLeMenu(std::uint16_t commande);
    void cliqueAction(QWidget* barreOuMenu, QAction* a);
    void toucheX(const char* nom);
    // Opened, the main window's title bar clicked: the tool window is above the main window.
    void resteAuDessus(TFenetreFigureDunmarel* f, const std::string& bibliotheque, const Outil& o);
    // The main window's title bar clicked: the window stays above it. Its picture is named.
    void cliqueTitreEtVerifie(QWidget* cadre, const std::string& etape);
    // The main program's own preferences window, which a language change waits for too.
    void preferencesAuDessus();
    void fermeFigure();  // the active one
    void quitte();

    fs::path dossier_, images_;
    TFenetrePrincipale* principale_ = nullptr;
    vktest::ClavierX clavier_;
    vktest::EcranX x_;
    int numeroPhoto_ = 0;
    int clics_ = 0;
    bool fini_ = false;
};

void Scenario::ouvre(bool espace, TFenetreFigureDunmarel*& f) {
    f = nullptr;
    const fs::path nom = dossier_ / "Documents" / (espace ? "dessus.k3w" : "dessus.v2w");
    if (!espace) {
        std::ofstream(nom, std::ios::binary) << "Figure Varenda\r\nNum\xE9ro de version: 2\r\n\r\n" << lignesOutils
                                             << finAvecCommentaire;
    } else {
        const char* donnees = std::getenv("VK_TESTDATA");
        std::string texte = contenuFichier(fs::path(donnees ? donnees : "testdata") / "figures" / "tetraedre.k3w");
        const std::size_t fin = texte.rfind("\r\n\r\nFin de la figure");
        ASSERT_NE(fin, std::string::npos);
        std::ofstream(nom, std::ios::binary) << texte.substr(0, fin + 2) << lignesOutils << finAvecCommentaire;
    }
    const auto avant = principale().zone()->subWindowList().size();
    globaux().genreProchaineFigure = espace ? genreEspace : genrePlan;
    principale().ouvreFenetreFigure(vktest::nomInterne(nom));
    globaux().genreProchaineFigure = genrePlan;
    ASSERT_TRUE(attend([&] { return principale().zone()->subWindowList().size() == avant + 1; }));
    f = principale().figureActive();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
}

void Scenario::cliqueAction(QWidget* barreOuMenu, QAction* a) { vktest::cliqueActionX(x_, barreOuMenu, a); }

void Scenario::parLeMenu(std::uint16_t commande) { vktest::parLeMenuX(x_, principale().menuBar(), commande); }

void Scenario::toucheX(const char* nom) {
    const WId fenetre = principale_->winId();
    ASSERT_TRUE(attend([&] { return clavier_.aLeFocus(fenetre); })) << "the main window has not the input focus";
    const std::uint32_t s = vktest::ClavierX::symbole(nom);
    ASSERT_TRUE(clavier_.touche(s, true)) << nom;
    ASSERT_TRUE(clavier_.touche(s, false)) << nom;
    calme();
}

void Scenario::resteAuDessus(TFenetreFigureDunmarel* f, const std::string& bibliotheque, const Outil& o) {
    const std::string etape = bibliotheque + "-" + o.nom;
    SCOPED_TRACE(etape);
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    if (o.commande != 0) {
        ASSERT_NO_FATAL_FAILURE(parLeMenu(o.commande));
    } else {
        ASSERT_NO_FATAL_FAILURE(toucheX(o.touche));
    }
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    plat::WidgetWindow* w = annexe();
    ASSERT_NE(w, nullptr);
    QWidget* cadre = w->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    ASSERT_TRUE(attend([&] { return rang(cadre) >= 0; })) << "not managed";
    photo(etape);
    ASSERT_NO_FATAL_FAILURE(cliqueTitreEtVerifie(cadre, etape));

    w->frame()->close();
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
}

void Scenario::cliqueTitreEtVerifie(QWidget* cadre, const std::string& etape) {
    // On the title, away from the buttons; each click a little aside from the last, so that two
    // never make a double click.
    const QRect g = vktest::cadreEcran(&principale());
    const int titre = (g.top() + principale().geometry().top()) / 2;
    x_.clic(g.center().x() - 200 + 40 * (clics_++ % 10), titre);
    ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
    calme();
    ASSERT_TRUE(attend([&] { return QApplication::activeWindow() == principale_; })) << "the click did not reach the title";
    ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
    ASSERT_TRUE(cadre->isVisible());
    ASSERT_GT(rang(cadre), rang(principale_)) << "below the main window";
    photo(etape + "-titre-clique");
}

void Scenario::preferencesAuDessus() {
    SCOPED_TRACE("preferences");
    ASSERT_NO_FATAL_FAILURE(cliqueAction(principale().menuBar(), principale().menuOptions->menuAction()));
    ASSERT_TRUE(attend([&] { return principale().menuOptions->isVisible(); }));
    ASSERT_NO_FATAL_FAILURE(cliqueAction(principale().menuOptions, principale().Preference));
    ASSERT_TRUE(attend([] { return fenetrePreferences() != nullptr && fenetrePreferences()->isVisible(); }));
    QWidget* cadre = fenetrePreferences();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    ASSERT_TRUE(attend([&] { return rang(cadre) >= 0; })) << "not managed";
    photo("preferences");
    ASSERT_NO_FATAL_FAILURE(cliqueTitreEtVerifie(cadre, "preferences"));
    cadre->close();
    ASSERT_TRUE(attend([] { return !preferencesOuvertes(); }));
}

void Scenario::fermeFigure() {
    const std::unique_ptr<QTimer> non(vktest::repondNonAuxQuestions(&principale()));
    if (QMdiSubWindow* s = principale().zone()->activeSubWindow()) s->close();
    ASSERT_TRUE(attend([&] { return principale().zone()->subWindowList().empty(); }));
}

void Scenario::quitte() {
    fini_ = true;
    vktest::repondNonAuxQuestions(&principale());
    principale().FileExit1Execute();
}

void Scenario::deroule() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<TFenetrePrincipale*>(w)) principale_ = p;
    const auto etapes = [&] {
        ASSERT_NE(principale_, nullptr);
        ASSERT_TRUE(x_.pret() && clavier_.pret()) << "no XTEST on the display";
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principale_, vktest::limiteAttenteMs));
        ASSERT_TRUE(attend([&] { return principale_->isActiveWindow(); }));
        ASSERT_NE(bibliothequeEspace(), nullptr);
        // The first step that fails ends the scenario: the later ones would only wait.
        for (const bool espace : {false, true}) {
            TFenetreFigureDunmarel* f = nullptr;
            ASSERT_NO_FATAL_FAILURE(ouvre(espace, f));
            for (const Outil& o : outils) ASSERT_NO_FATAL_FAILURE(resteAuDessus(f, espace ? "espace" : "plan", o));
            ASSERT_NO_FATAL_FAILURE(fermeFigure());
        }
        ASSERT_NO_FATAL_FAILURE(preferencesAuDessus());
    };
    etapes();
    if (::testing::Test::HasFatalFailure()) photo("echec");
    quitte();
}

}  // namespace

// Run by the build that lies beside the space library, as the main program lies.
TEST(FenetresDessusX, ToolWindowsOfBothLibrariesStayAboveTheMainWindowWhenItsTitleIsClicked) {
    const fs::path dossier = vktest::demeureProgramme("vk_fenetres_dessus_");
    Scenario s(dossier);
    const int code = vktest::lanceProgrammeAvec([&s] { s.deroule(); });
    EXPECT_TRUE(s.fini());
    EXPECT_EQ(code, 0);
    fs::remove_all(dossier);
}

// The keyboard of the main program as a user's keyboard is: on an X server with a window manager
// (sur-ecran-x.sh), the keys are pressed and released on the server (XTEST), each in its own
// event, Shift and Alt included, and reach whatever window has the focus. A figure reads Shift+N
// typed in one burst, before the program handles any of it, as Shift+N; it reads the keys as the
// keyboard holds them after a name typed with Shift in a command dialog and after a menu opened
// with Alt; a press of the mouse (on the server too) on a command dialog beside its fields and
// buttons leaves the keys in its field; the chooser and the space menu filter go on Escape or F4
// pressed at once. On a French keyboard, the figures read their keys as on a US one, and Ctrl
// with the key that types '-' (the 6 of the digit row) lowers the space rotation step as Ctrl+6
// does there. Each stroke waits until the window that should read it has the server's input
// focus, and the first step that fails ends the scenario.
// Pictures of the screen go to "clavier-x" beside this program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/widgetwindow.h"
#include "shell/demarrage.h"
#include "shell/espace.h"
#include "shell/fenetrefigure.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"
#include "shell/tests/demeureessai.h"
#include "shell/tests/texteespace.h"
#include "shell/tests/clavierx.h"
#include "shell/tests/empilementx.h"
#include "shell/tests/scenarioecran.h"
#include "testing/attente.h"
#include "testing/nominterne.h"
#include "testing/photos.h"

namespace fs = std::filesystem;
using namespace shell;
using vktest::attend;
using vktest::texteFigureEspace;
using vktest::calme;

namespace {

// What each library's figure shows, by the kind of its tool window.
struct Bibliotheque {
    const char* nom;
    std::uint8_t genre;
    std::uint8_t dialogue, rappels, choix, tableau;
    std::uint16_t commandePoint;  // "Point libre" in the plane or in space: its dialog asks a name
};
constexpr Bibliotheque plan{"plan", genrePlan, 1, 3, 2, 9, 132};
constexpr Bibliotheque espaceKR{"espace", genreEspace, 129, 131, 130, 137, 132};
constexpr std::uint16_t commandeNomsDesPoints = 80;
constexpr std::uint16_t commandeCopierRappels = 106;
constexpr std::uint16_t commandeFiltreMenus = 114;
constexpr std::uint8_t genreFiltreMenusEspace = 133;
constexpr std::uint16_t commandeAnnuler = 93;
constexpr std::uint16_t commandeAnnulerAnnuler = 122;

using Symbole = std::uint32_t;
constexpr Symbole aucune = 0;
const Symbole majGauche = vktest::ClavierX::symbole("Shift_L");
const Symbole altGauche = vktest::ClavierX::symbole("Alt_L");
const Symbole echap = vktest::ClavierX::symbole("Escape");
const Symbole entree = vktest::ClavierX::symbole("Return");
const Symbole toucheF2 = vktest::ClavierX::symbole("F2");
const Symbole toucheF4 = vktest::ClavierX::symbole("F4");
const Symbole toucheF1 = vktest::ClavierX::symbole("F1");
const Symbole toucheF7 = vktest::ClavierX::symbole("F7");
const Symbole lettreM = vktest::ClavierX::symbole("m");
const Symbole lettreN = vktest::ClavierX::symbole("n");
const Symbole ctrlGauche = vktest::ClavierX::symbole("Control_L");
const Symbole chiffre1 = vktest::ClavierX::symbole("1");
const Symbole chiffre6 = vktest::ClavierX::symbole("6");
const Symbole moins = vktest::ClavierX::symbole("minus");
const Symbole plusPave = vktest::ClavierX::symbole("KP_Add");

// The layouts of a US and of a French keyboard, as a desktop's settings give them.
constexpr const char* dispositionUS = "pc+us+inet(evdev)";
constexpr const char* dispositionFrancaise = "pc+fr+inet(evdev)";

// The keyboard of the test. Keys go to the window that has the server's input focus, so each
// stroke waits until the window that should read it (the top-level window of `lecteur`; a menu
// opened there takes the keys from it) has that focus. The program reads what the server sent
// in a thread of its own: a key counts as handled once the program has read a marker sent
// after it to the main window, then handled everything waiting.
class Clavier {
public:
    bool pret() const { return x_.pret() && ecran_.pret(); }
    // The window the markers go to, which lives as long as the program.
    void temoinsSur(const QWidget* principale) {
        temoins_ = std::make_unique<vktest::TemoinsLus>(x_.atomeTemoin());
        fenetreTemoin_ = principale->winId();
    }
    // A key struck with the modifiers held around it: each pressed, then released in turn, and
    // everything each sent handled by the program before the next.
    void frappe(const QWidget* lecteur, Symbole symbole, std::initializer_list<Symbole> modificateurs = {},
                int fois = 1) {
        envoie(lecteur, symbole, modificateurs, true, fois);
    }
    // The same keys all on the server before the program handles the first, as a fast typist's
    // reach a busy program.
    void rafale(const QWidget* lecteur, Symbole symbole, std::initializer_list<Symbole> modificateurs) {
        envoie(lecteur, symbole, modificateurs, false, 1);
    }
    // The layout of the server's keyboard, after the keys sent before.
    void disposition(const char* symboles) {
        ASSERT_NO_FATAL_FAILURE(toutLu());
        ASSERT_TRUE(x_.disposition(symboles)) << "the X server did not take the layout " << symboles;
    }
    std::uint32_t code(Symbole symbole) const { return x_.code(symbole); }
    // The left button pressed and released at that point of the screen, on the server as a
    // user's mouse does it, and everything it sent handled by the program (and by the window
    // manager, for a press on a frame).
    void clic(const QPoint& p) {
        ecran_.clic(p.x(), p.y());
        ASSERT_TRUE(ecran_.gestionnaireAJour(vktest::limiteAttenteMs)) << "the window manager did not answer";
        ASSERT_NO_FATAL_FAILURE(toutLu());
    }

private:
    void envoie(const QWidget* lecteur, Symbole symbole, std::initializer_list<Symbole> modificateurs, bool uneAUne,
                int fois) {
        ASSERT_NE(lecteur, nullptr);
        const WId fenetre = lecteur->window()->winId();
        ASSERT_TRUE(attend([&] { return x_.aLeFocus(fenetre); }))
            << "the window manager did not give the input focus to " << lecteur->window()->metaObject()->className();
        std::vector<std::pair<Symbole, bool>> suite;
        for (const Symbole m : modificateurs) suite.push_back({m, true});
        for (int i = 0; i < fois; ++i) {
            suite.push_back({symbole, true});
            suite.push_back({symbole, false});
        }
        for (const Symbole m : modificateurs) suite.push_back({m, false});
        for (const auto& [s, enfoncee] : suite) {
            ASSERT_TRUE(x_.touche(s, enfoncee)) << "no key for " << s;
            if (uneAUne) {
                ASSERT_NO_FATAL_FAILURE(toutLu());
            }
        }
        ASSERT_NO_FATAL_FAILURE(toutLu());
    }
    void toutLu() {
        ASSERT_NE(temoins_, nullptr);
        const std::uint32_t n = ++numeroTemoin_;
        x_.temoin(fenetreTemoin_, n);
        ASSERT_TRUE(attend([&] { return temoins_->dernier() >= n; })) << "the program did not read the keys";
        calme();
    }

    vktest::ClavierX x_;
    vktest::EcranX ecran_;
    std::unique_ptr<vktest::TemoinsLus> temoins_;
    WId fenetreTemoin_ = 0;
    std::uint32_t numeroTemoin_ = 0;
};

// The key that types a menu item's mnemonic.
Symbole symboleMnemonique(const QString& texte) {
    const QKeySequence m = QKeySequence::mnemonic(texte);
    if (m.isEmpty()) return aucune;
    const int cle = m[0].key();
    // Letters, digits and the Latin-1 letters are their own key symbols, in lower case.
    if (cle < 256) return QChar(cle).toLower().unicode();
    return aucune;
}

std::string sansEt(QString t) {
    t.remove('&');
    return t.toStdString();
}

std::string contenuFichier(const fs::path& nom) {
    std::ifstream f(nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The keyboard rotation step a space figure's text gives: 5 when it has no line for it.
std::string pasDeRotation(std::int32_t numero) {
    const std::string texte = texteFigureEspace(numero);
    const std::string ligne = "Pas de rotation au clavier en degr\xE9s: ";
    const std::size_t i = texte.find(ligne);
    if (i == std::string::npos) return "5";
    const std::size_t debut = i + ligne.size();
    return texte.substr(debut, texte.find_first_of("\r\n", debut) - debut);
}

// A command object of key N, whose table of values a plain "n" opens; with Shift, N is the
// names' key instead.
const std::string ligneTableau = "tab (touche N) tableau de (a,1) (b,2) \xE0 partir de 0 (pas 0.5) (4 lignes)";

class Scenario {
public:
    explicit Scenario(fs::path dossier) : dossier_(std::move(dossier)) {
        std::error_code ec;
        images_ = fs::read_symlink("/proc/self/exe", ec).parent_path() / "clavier-x";
        fs::remove_all(images_, ec);
        fs::create_directories(images_);
    }

    void deroule();
    bool fini() const { return fini_; }

private:
    TFenetrePrincipale& principale() const { return *principale_; }
    std::vector<QMdiSubWindow*> sousFenetres() const {
        std::vector<QMdiSubWindow*> v;
        for (QMdiSubWindow* s : principale_->zone()->subWindowList()) v.push_back(s);
        return v;
    }
    void photo(const std::string& nom);
    bool figureALeClavier(TFenetreFigureDunmarel* f) const {
        return QApplication::activeWindow() == principale_ && plat::windowOfWidget(QApplication::focusWidget()) == f->handle();
    }
    plat::WidgetWindow* annexe() const {
        return dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    }
    // The tool window of that kind is open and on the screen.
    bool annexeMontree(std::uint8_t genre) const;
    void fermeAnnexe();

    // The menus show the active figure as it is: the refresh its last change asked for, which
    // the main window runs on its next tick, has run.
    bool menusAJour() const {
        calme();
        return attend([this] { return !principale_->miseAJourEnAttente(); });
    }

    void ouvre(const Bibliotheque& b, TFenetreFigureDunmarel*& f);
    // A menu item reached with the keyboard: Alt and the menu's letter, then each item's letter;
    // where a letter is shared the item is reached by that letter pressed again, then Return.
    void parLeMenu(std::uint16_t commande);
    // F2 opens the recall list, and a plain n the table of values of key N.
    void laFigureLitLesTouches(TFenetreFigureDunmarel* f, const Bibliotheque& b, const std::string& etape);
    QAction* itemDuMenu(std::uint16_t commande) const;

    void majNEnUneRafale(TFenetreFigureDunmarel* f, const Bibliotheque& b);

    void nomTapeAvecMajDansLeDialogue(TFenetreFigureDunmarel* f, const Bibliotheque& b);
    void clicsACoteDesChampsDuDialogue(TFenetreFigureDunmarel* f, const Bibliotheque& b);
    void menuOuvertAvecAltQuitteParEchap(TFenetreFigureDunmarel* f, const Bibliotheque& b);
    void fenetreAnnuleeAussitot(TFenetreFigureDunmarel* f, const Bibliotheque& b, std::uint16_t commande,
                                std::uint8_t genre, Symbole touche, const char* nom);
    void ctrlMoinsDeuxFois(TFenetreFigureDunmarel* f, const char* disposition, Symbole touche, const std::string& etape);
    void clavierFrancais(TFenetreFigureDunmarel* f, const Bibliotheque& b);
    void vuesGardentRetablir(TFenetreFigureDunmarel* f);
    void quitte();

    fs::path dossier_, images_;
    TFenetrePrincipale* principale_ = nullptr;
    Clavier clavier_;
    int numeroPhoto_ = 0;
    bool fini_ = false;
};

void Scenario::photo(const std::string& nom) { vktest::photoEcran(images_, numeroPhoto_, nom); }

bool Scenario::annexeMontree(std::uint8_t genre) const {
    if (!attend([genre] { return table()->typeFenetreAnnexe == genre; })) return false;
    plat::WidgetWindow* w = annexe();
    return w && QTest::qWaitForWindowExposed(w->frame(), vktest::limiteAttenteMs);
}

void Scenario::fermeAnnexe() {
    plat::WidgetWindow* w = annexe();
    ASSERT_NE(w, nullptr);
    w->frame()->close();
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
}

void Scenario::parLeMenu(std::uint16_t commande) {
    const std::vector<QAction*> chemin = vktest::cheminMenus(principale().menuBar(), commande);
    ASSERT_FALSE(chemin.empty()) << "no item for command " << commande;
    const Symbole lettre = symboleMnemonique(chemin.front()->text());
    ASSERT_NE(lettre, aucune) << sansEt(chemin.front()->text());
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, lettre, {altGauche}));
    QMenu* menu = chemin.front()->menu();
    for (std::size_t i = 1; i < chemin.size(); ++i) {
        QAction* a = chemin[i];
        SCOPED_TRACE(sansEt(a->text()));
        // The keys read, the menu shows now or never will: on the screen before the next key,
        // and one that closed meanwhile fails the choice at once.
        ASSERT_TRUE(menu->isVisible()) << "the menu did not open";
        ASSERT_TRUE(attend([&] { return !menu->isVisible() || (menu->windowHandle() && menu->windowHandle()->isExposed()); }));
        ASSERT_TRUE(menu->isVisible()) << "the menu closed before its item's key";
        const Symbole s = symboleMnemonique(a->text());
        ASSERT_NE(s, aucune);
        int partage = 0;
        for (QAction* autre : menu->actions())
            partage += autre->isVisible() && !autre->isSeparator() && symboleMnemonique(autre->text()) == s;
        if (partage == 1) {
            ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, s));
        } else {
            for (int n = 0; n < partage && menu->activeAction() != a; ++n) {
                ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, s));
            }
            ASSERT_EQ(menu->activeAction(), a);
            ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, entree));
        }
        if (a->menu()) menu = a->menu();
    }
    calme();
}

void Scenario::ouvre(const Bibliotheque& b, TFenetreFigureDunmarel*& f) {
    f = nullptr;
    const fs::path nom = dossier_ / "Documents" / (std::string("clavier-") + b.nom + (b.genre == genrePlan ? ".v2w" : ".k3w"));
    if (b.genre == genrePlan) {
        std::ofstream(nom, std::ios::binary)
            << "Figure Varenda\r\nNum\xE9ro de version: 2\r\n\r\nA point libre\r\n   Objet libre A, param\xE8tres: 1, 2\r\n"
               "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 3\r\n"
               "b = a*a - 1\r\n"
            << ligneTableau << "\r\n\r\nCommentaire\r\n\r\nFin de la figure\r\n";
    } else {
        const char* donnees = std::getenv("VK_TESTDATA");
        std::string texte = contenuFichier(fs::path(donnees ? donnees : "testdata") / "figures" / "tetraedre.k3w");
        const std::size_t fin = texte.rfind("\r\n\r\nFin de la figure");
        ASSERT_NE(fin, std::string::npos);
        texte.insert(fin + 2, "a r\xE9" "el libre\r\n   Objet libre a, param\xE8tre: 3\r\nb = a*a - 1\r\n" + ligneTableau + "\r\n");
        std::ofstream(nom, std::ios::binary) << texte;
    }
    const std::size_t avant = sousFenetres().size();
    globaux().genreProchaineFigure = b.genre;
    principale().ouvreFenetreFigure(vktest::nomInterne(nom));
    globaux().genreProchaineFigure = genrePlan;
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == avant + 1; }));
    f = principale().figureActive();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->genre(), b.genre);
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
}

void Scenario::laFigureLitLesTouches(TFenetreFigureDunmarel* f, const Bibliotheque& b, const std::string& etape) {
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); })) << etape;
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, toucheF2));
    ASSERT_TRUE(annexeMontree(b.rappels)) << etape << ": F2";
    photo(etape + "-f2");
    ASSERT_NO_FATAL_FAILURE(fermeAnnexe());
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); })) << etape;
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, lettreN));
    ASSERT_TRUE(annexeMontree(b.tableau)) << etape << ": n";
    photo(etape + "-n");
    ASSERT_NO_FATAL_FAILURE(fermeAnnexe());
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); })) << etape;
}

QAction* Scenario::itemDuMenu(std::uint16_t commande) const {
    const std::vector<QAction*> chemin = vktest::cheminMenus(principale().menuBar(), commande);
    return chemin.empty() ? nullptr : chemin.back();
}

// Shift, N, N's release and Shift's all sent before the program runs: the names are shown or
// hidden, as the menu's check says, and no table of values opens as a plain n would open it.
void Scenario::majNEnUneRafale(TFenetreFigureDunmarel* f, const Bibliotheque& b) {
    const std::string etape = std::string(b.nom) + "-maj-n";
    SCOPED_TRACE(etape);
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    ASSERT_TRUE(menusAJour());
    QAction* noms = itemDuMenu(commandeNomsDesPoints);
    ASSERT_NE(noms, nullptr);
    ASSERT_TRUE(noms->isChecked());
    ASSERT_NO_FATAL_FAILURE(clavier_.rafale(principale_, lettreN, {majGauche}));
    ASSERT_TRUE(attend([&] { return !noms->isChecked(); }));
    ASSERT_EQ(table()->typeFenetreAnnexe, 0);
    photo(etape);
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    ASSERT_NO_FATAL_FAILURE(clavier_.rafale(principale_, lettreN, {majGauche}));
    ASSERT_TRUE(attend([&] { return noms->isChecked(); }));
    ASSERT_EQ(table()->typeFenetreAnnexe, 0);
}

// The name "M" typed with Shift in the free point's dialog, Return; then the figure's keys.
void Scenario::nomTapeAvecMajDansLeDialogue(TFenetreFigureDunmarel* f, const Bibliotheque& b) {
    const std::string etape = std::string(b.nom) + "-dialogue";
    SCOPED_TRACE(etape);
    ASSERT_NO_FATAL_FAILURE(parLeMenu(b.commandePoint));
    ASSERT_TRUE(annexeMontree(b.dialogue));
    plat::WidgetWindow* dialogue = annexe();
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(attend([&] {
        return QApplication::focusWidget() && dialogue->frame()->isAncestorOf(QApplication::focusWidget());
    }));
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), lettreM, {majGauche}));
    // Typed once, however long the machine took to handle the key while it was down.
    const auto* champ = qobject_cast<const QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(champ, nullptr);
    ASSERT_EQ(champ->text().toStdString(), "M");
    photo(etape);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), entree));
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    ASSERT_NO_FATAL_FAILURE(laFigureLitLesTouches(f, b, etape));
}

// The free point's dialog: "M" typed, a press on the box's blank area below its buttons, "1"
// typed: the name is "M1", in the field that had the keys. The main window's title pressed, its
// figure has the keys; a press on the box beside its buttons brings them back to the field. Tab
// goes to Ok, then Annuler, and round to the field; Return makes the point. A press on the figure
// then leaves it the keys.
void Scenario::clicsACoteDesChampsDuDialogue(TFenetreFigureDunmarel* f, const Bibliotheque& b) {
    const std::string etape = std::string(b.nom) + "-clics-dialogue";
    SCOPED_TRACE(etape);
    ASSERT_NO_FATAL_FAILURE(parLeMenu(b.commandePoint));
    ASSERT_TRUE(annexeMontree(b.dialogue));
    plat::WidgetWindow* dialogue = annexe();
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(attend([&] {
        return QApplication::focusWidget() && dialogue->frame()->isAncestorOf(QApplication::focusWidget());
    }));
    auto* champ = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(champ, nullptr);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), lettreM, {majGauche}));

    QWidget* client = dialogue->client();
    const auto* aide = client->findChild<QAbstractButton*>("BoutonAide");
    ASSERT_NE(aide, nullptr);
    const QPoint dessous(client->width() - 4, client->height() - 4);
    const QPoint aCote(aide->geometry().right() + 6, aide->geometry().center().y());
    for (const QPoint& p : {dessous, aCote}) {
        ASSERT_LT(p.x(), client->width());
        ASSERT_EQ(client->childAt(p), nullptr) << p.x() << ", " << p.y();
    }
    ASSERT_NO_FATAL_FAILURE(clavier_.clic(client->mapToGlobal(dessous)));
    photo(etape + "-dessous");
    EXPECT_EQ(QApplication::focusWidget(), champ);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), chiffre1));
    photo(etape + "-chiffre");
    ASSERT_EQ(champ->text().toStdString(), "M1");

    // The main window's title pressed: its figure has the keys; the box pressed beside its
    // buttons: its field has them again.
    const QRect cadre = vktest::cadreEcran(&principale());
    ASSERT_NO_FATAL_FAILURE(
        clavier_.clic(QPoint(cadre.center().x(), (cadre.top() + principale().geometry().top()) / 2)));
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); })) << "the main window's title did not take the keys";
    ASSERT_NO_FATAL_FAILURE(clavier_.clic(client->mapToGlobal(aCote)));
    ASSERT_TRUE(attend([&] { return QApplication::focusWidget() == champ; }))
        << "the keys are with " << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                                 : "no widget");
    photo(etape + "-a-cote");

    // Tab past the last (here the only) field goes to Ok, then Annuler, Shift+Tab back; and Tab
    // goes round to the field without stopping on the box's own area.
    const auto focus = [] {
        const QWidget* w = QApplication::focusWidget();
        return w ? (w->objectName().isEmpty() ? std::string(w->metaObject()->className()) : w->objectName().toStdString())
                 : std::string("no widget");
    };
    const Symbole tab = vktest::ClavierX::symbole("Tab");
    std::vector<std::string> suite;
    for (const bool arriere : {false, false, true, true}) {
        ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), tab, arriere ? std::initializer_list<Symbole>{majGauche}
                                                                                : std::initializer_list<Symbole>{}));
        suite.push_back(focus());
    }
    EXPECT_EQ(suite, (std::vector<std::string>{"BoutonOk", "BoutonAnnuler", "BoutonOk", "Edit1"}));
    suite.clear();
    for (int i = 0; i < 8 && (suite.empty() || suite.back() != "Edit1"); ++i) {
        ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), tab));
        suite.push_back(focus());
        EXPECT_NE(QApplication::focusWidget(), client) << "Tab left the keys to the box's own area";
    }
    ASSERT_EQ(QApplication::focusWidget(), champ);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(dialogue->frame(), entree));
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; })) << "Return did not make the point";

    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    ASSERT_NO_FATAL_FAILURE(clavier_.clic(f->client()->mapToGlobal(QPoint(6, 6))));
    ASSERT_NO_FATAL_FAILURE(laFigureLitLesTouches(f, b, etape));
}

// A menu opened with Alt and its letter, left with Escape; then the figure's keys.
void Scenario::menuOuvertAvecAltQuitteParEchap(TFenetreFigureDunmarel* f, const Bibliotheque& b) {
    const std::string etape = std::string(b.nom) + "-menu";
    SCOPED_TRACE(etape);
    QMenuBar* barre = principale().menuBar();
    QAction* premier = nullptr;
    for (QAction* a : barre->actions())
        if (!premier && a->isVisible() && a->menu() && symboleMnemonique(a->text()) != aucune)
            premier = a;
    ASSERT_NE(premier, nullptr);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, symboleMnemonique(premier->text()), {altGauche}));
    ASSERT_TRUE(attend([&] { return premier->menu()->isVisible(); }));
    photo(etape);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, echap));
    ASSERT_TRUE(attend([&] { return !premier->menu()->isVisible(); }));
    // The menu bar keeps the keyboard after its menu closes, until a second Escape.
    if (!figureALeClavier(f)) {
        ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, echap));
    }
    ASSERT_NO_FATAL_FAILURE(laFigureLitLesTouches(f, b, etape));
}

// The window opened from its menu item, the key pressed at once: the window goes, and the
// figure has the keys.
void Scenario::fenetreAnnuleeAussitot(TFenetreFigureDunmarel* f, const Bibliotheque& b, std::uint16_t commande,
                                      std::uint8_t genre, Symbole touche, const char* nom) {
    const std::string etape = std::string(b.nom) + "-" + nom + (touche == toucheF4 ? "-f4" : "-echap");
    SCOPED_TRACE(etape);
    ASSERT_NO_FATAL_FAILURE(parLeMenu(commande));
    ASSERT_TRUE(annexeMontree(genre));
    QPointer<QWidget> cadre = annexe()->frame();
    ASSERT_TRUE(attend([&] { return QApplication::focusWidget() && cadre->isAncestorOf(QApplication::focusWidget()); }));
    photo(etape);
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(cadre, touche));
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    ASSERT_TRUE(attend([&] { return !cadre || !cadre->isVisible(); }));
    photo(etape + "-fermee");
    ASSERT_NO_FATAL_FAILURE(laFigureLitLesTouches(f, b, etape));
}

// Ctrl held, the key pressed twice: the first shows the rotation step (5° in a new figure), the
// second lowers it to 2°; Ctrl with the keypad '+' twice raises it back.
void Scenario::ctrlMoinsDeuxFois(TFenetreFigureDunmarel* f, const char* disposition, Symbole touche,
                                 const std::string& etape) {
    SCOPED_TRACE(etape);
    ASSERT_NO_FATAL_FAILURE(clavier_.disposition(disposition));
    // The key of the 6 in the digit row on either layout: on a French one, '6' is its Shift.
    ASSERT_NE(clavier_.code(touche), 0u);
    ASSERT_EQ(clavier_.code(touche), clavier_.code(chiffre6));
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    ASSERT_EQ(pasDeRotation(f->numero()), "5");
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, touche, {ctrlGauche}, 2));
    const bool abaisse = attend([&] { return pasDeRotation(f->numero()) == "2"; });
    photo(etape);
    ASSERT_TRUE(abaisse) << "the rotation step is " << pasDeRotation(f->numero());
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, plusPave, {ctrlGauche}, 2));
    ASSERT_TRUE(attend([&] { return pasDeRotation(f->numero()) == "5"; }))
        << "the rotation step is " << pasDeRotation(f->numero());
}

// On a French keyboard the figure reads its keys as on a US one; in space, Ctrl with the key
// that types '-' lowers the rotation step as Ctrl+6 does on a US keyboard. The US layout comes
// back at the end.
void Scenario::clavierFrancais(TFenetreFigureDunmarel* f, const Bibliotheque& b) {
    const std::string etape = std::string(b.nom) + "-azerty";
    SCOPED_TRACE(etape);
    if (b.genre == genreEspace) {
        ASSERT_NO_FATAL_FAILURE(ctrlMoinsDeuxFois(f, dispositionUS, chiffre6, std::string(b.nom) + "-us-ctrl-6"));
        ASSERT_NO_FATAL_FAILURE(ctrlMoinsDeuxFois(f, dispositionFrancaise, moins, etape + "-ctrl-moins"));
    } else {
        ASSERT_NO_FATAL_FAILURE(clavier_.disposition(dispositionFrancaise));
    }
    ASSERT_NO_FATAL_FAILURE(laFigureLitLesTouches(f, b, etape));
    ASSERT_NO_FATAL_FAILURE(clavier_.disposition(dispositionUS));
}

// In space, Annuler, then F7 and Shift+F1 and Ctrl+F1, which only turn the view: Annuler annuler
// still brings back the step undone, with the view it had.
void Scenario::vuesGardentRetablir(TFenetreFigureDunmarel* f) {
    SCOPED_TRACE("espace-vues-retablir");
    const std::string avant = texteFigureEspace(f->numero());
    ASSERT_NO_FATAL_FAILURE(parLeMenu(commandeAnnuler));
    ASSERT_TRUE(attend([&] { return texteFigureEspace(f->numero()) != avant; })) << "nothing was undone";
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    std::string vue = texteFigureEspace(f->numero());
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, toucheF7));
    EXPECT_TRUE(attend([&] { return texteFigureEspace(f->numero()) != vue; })) << "F7 did not turn the view";
    vue = texteFigureEspace(f->numero());
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, toucheF1, {majGauche}));
    EXPECT_TRUE(attend([&] { return texteFigureEspace(f->numero()) != vue; })) << "Shift+F1 did not turn the view";
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, toucheF7));
    ASSERT_NO_FATAL_FAILURE(clavier_.frappe(principale_, toucheF1, {ctrlGauche}));
    photo("espace-vues-avant-retablir");
    ASSERT_TRUE(menusAJour());
    QAction* retablir = itemDuMenu(commandeAnnulerAnnuler);
    ASSERT_NE(retablir, nullptr);
    EXPECT_TRUE(retablir->isEnabled()) << "redo was dropped";
    ASSERT_NO_FATAL_FAILURE(parLeMenu(commandeAnnulerAnnuler));
    EXPECT_TRUE(attend([&] { return texteFigureEspace(f->numero()) == avant; })) << texteFigureEspace(f->numero());
    photo("espace-vues-retabli");
}

// Every changed figure closed without saving, and the program ends.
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
        ASSERT_TRUE(clavier_.pret()) << "no XTEST on the display";
        clavier_.temoinsSur(principale_);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(principale_, vktest::limiteAttenteMs));
        ASSERT_TRUE(attend([&] { return principale_->isActiveWindow(); }));
        ASSERT_NE(bibliothequeEspace(), nullptr);
        // The first step that fails ends the scenario: the later ones would only wait.
        for (const Bibliotheque* b : {&plan, &espaceKR}) {
            TFenetreFigureDunmarel* f = nullptr;
            ASSERT_NO_FATAL_FAILURE(ouvre(*b, f));
            photo(std::string(b->nom) + "-ouverte");
            ASSERT_NO_FATAL_FAILURE(majNEnUneRafale(f, *b));
            ASSERT_NO_FATAL_FAILURE(menuOuvertAvecAltQuitteParEchap(f, *b));
            ASSERT_NO_FATAL_FAILURE(nomTapeAvecMajDansLeDialogue(f, *b));
            ASSERT_NO_FATAL_FAILURE(clicsACoteDesChampsDuDialogue(f, *b));
            for (const Symbole touche : {echap, toucheF4}) {
                ASSERT_NO_FATAL_FAILURE(fenetreAnnuleeAussitot(f, *b, commandeCopierRappels, b->choix, touche, "choix"));
                if (b->genre == genreEspace) {
                    ASSERT_NO_FATAL_FAILURE(
                        fenetreAnnuleeAussitot(f, *b, commandeFiltreMenus, genreFiltreMenusEspace, touche, "filtre"));
                }
            }
            ASSERT_NO_FATAL_FAILURE(clavierFrancais(f, *b));
            if (b->genre == genreEspace) {
                ASSERT_NO_FATAL_FAILURE(vuesGardentRetablir(f));
            }
        }
    };
    etapes();
    if (::testing::Test::HasFatalFailure()) photo("echec");
    quitte();
}

}  // namespace

// Run by the build that lies beside the space library, as the main program lies.
TEST(ClavierX, ABurstAndModifiersReleasedElsewhereAreReadAsTypedAndToolWindowsGoOnEscapeOrF4) {
    const fs::path dossier = vktest::demeureProgramme("vk_clavier_x_");

    Scenario s(dossier);
    const int code = vktest::lanceProgrammeAvec([&s] { s.deroule(); });
    EXPECT_TRUE(s.fini());
    EXPECT_EQ(code, 0);
    fs::remove_all(dossier);
}

// The main program as a user meets it: started as the program starts, on an X server with a
// window manager (sur-ecran-x.sh), with its real windows, dialogs and boxes, and driven through
// its menus and keys by QTest, and with the X server's keyboard (XTEST) where a name is typed on a
// French keyboard. A picture of the screen is written after each step into
// "bout-en-bout" beside this program, for a person to look at. Its space figures run in a second
// build of this program that lies beside the space library, as the main program does
// ("bout-en-bout-espace").
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <algorithm>
#include <array>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QCursor>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "base/textefigure.h"
#include "platform/cp1252.h"
#include "platform/memory.h"
#include "platform/metrics.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "plane/render/interfacehote.h"
#include "platform/widgetwindow.h"
#include "shell/demarrage.h"
#include "shell/espace.h"
#include "shell/fenetrefigure.h"
#include "shell/fenetreprincipale.h"
#include "shell/menufigure.h"
#include "shell/outils.h"
#include "shell/preferences.h"
#include "shell/tests/clavierx.h"
#include "shell/tests/demeureessai.h"
#include "shell/tests/empilementx.h"
#include "shell/tests/scenarioecran.h"
#include "shell/tests/texteespace.h"
#include "testing/attente.h"
#include "testing/fichiersessai.h"
#include "testing/languesfigures.h"
#include "testing/nominterne.h"
#include "testing/photos.h"

namespace fs = std::filesystem;
using namespace shell;

namespace {

constexpr int commandePointDansLePlan = 132;
constexpr int commandeSupprimer = 92;
constexpr int commandeFilDeFer = 183;
constexpr int commandePointDansLEspace = 132;
constexpr int commandePointCoordonneesEspace = 133;
constexpr int commandeStylePlan = 88;
constexpr std::uint8_t genreStylesPlan = 4;
constexpr std::uint8_t genreRappelsEspace = 131;

// Figures of the test, Windows-1252 with CR LF.
// Keys typed one by one, as a keyboard types them: a capital with Shift pressed before it and
// released after it; a letter with an accent, which a French keyboard has, comes with its text as
// that key gives it.
void tapeAuClavier(QWidget* w, const QString& texte) {
    for (const QChar c : texte) {
        if (c.unicode() < 128 && c.isUpper()) {
            QTest::sendKeyEvent(QTest::Press, w, Qt::Key_Shift, QString(), Qt::NoModifier);
            QTest::keyClick(w, char(c.unicode()), Qt::ShiftModifier);
            QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Shift, QString(), Qt::ShiftModifier);
            continue;
        }
        if (c.unicode() < 128) {
            QTest::keyClick(w, char(c.unicode()));
            continue;
        }
        const auto k = Qt::Key(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Press, w, k, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, k, QString(c), Qt::NoModifier);
    }
}

// The name field given the keys as a user gives them, by a click in it: the box in front and the
// field with the focus before anything is typed. A name typed into a field without the focus
// leaves every folder it passed through selected in the box, which then refuses it.
void prendChamp(QLineEdit* champ) {
    champ->window()->activateWindow();
    champ->setFocus();
    EXPECT_TRUE(vktest::attend([champ] { return champ->hasFocus(); }));
}

// Entrée in a file dialog's name once the box's Ouvrir or Enregistrer button takes it, as a user
// sees it: the box enables it once it has looked the name up (in another thread, each folder of
// the name in turn), and ignores an Entrée that comes before.
void valideNom(QLineEdit* nom) {
    QAbstractButton* accepte = nullptr;
    if (auto* boutons = nom->window()->findChild<QDialogButtonBox*>())
        for (QAbstractButton* b : boutons->buttons())
            if (boutons->buttonRole(b) == QDialogButtonBox::AcceptRole) accepte = b;
    if (accepte) vktest::attend([accepte] { return accepte->isEnabled(); });
    QTest::keyClick(nom, Qt::Key_Return);
}

void ecritFigure(const fs::path& nom, std::initializer_list<std::string> lignes) {
    std::ofstream f(nom, std::ios::binary);
    f << "Figure Varenda\r\nNum\xE9ro de version: 2\r\n\r\n";
    for (const std::string& l : lignes) f << l << "\r\n";
    f << "\r\nCommentaire\r\n\r\nFin de la figure\r\n";
}

// A thick red circle in the middle, to be seen on the screen.
const std::initializer_list<std::string> figureCercle{
    "Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5", "O point libre", "   Objet libre O, param\xE8tres: 0, 0",
    "P point libre", "   Objet libre P, param\xE8tres: 2, 1", "c cercle de centre O passant par P",
    "   Objet dessinable c, particularit\xE9s: rouge, trait \xE9pais"};

const QColor rouge(255, 0, 0);
const QColor bleu(0, 0, 255);

std::string contenuFichier(const fs::path& nom) {
    std::ifstream f(nom, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

using vktest::attend;
using vktest::texteFigureEspace;
using vktest::calme;

std::string sansEt(QString t) {
    t.remove('&');
    return t.toStdString();
}

class Scenario;
// A user acts on the window that has the focus. Right after a box closes, none may have it until
// the window manager gives it back, or at all after several windows closed at once; a menu opened
// meanwhile (it grabs the keyboard) can leave the focus to no window for good.
bool fenetreActive() {
    QWidget* w = QApplication::activeWindow();
    return w && w->isVisible() && QGuiApplication::focusWindow() != nullptr;
}

using Tetape = void (Scenario::*)();

// Thrown by a step that cannot go on (a menu choice that could not be made), once its failure is
// reported: the scenario stops at that step, rather than each later line waiting out its bound.
struct EtapeArretee {};

class Scenario {
public:
    Scenario(fs::path dossier, const char* images, std::vector<Tetape> etapes)
        : dossier_(std::move(dossier)), etapes_(std::move(etapes)) {
        std::error_code ec;
        images_ = fs::read_symlink("/proc/self/exe", ec).parent_path() / images;
        fs::remove_all(images_);
        fs::create_directories(images_);
    }

    void deroule();
    void derouleApresLeDepart();
    bool fini() const { return fini_; }
    void photo(const std::string& nom);

private:
    TFenetrePrincipale& principale() const { return *principale_; }
    QMdiArea* zone() const { return principale_->zone(); }
    std::vector<QMdiSubWindow*> sousFenetres() const {
        std::vector<QMdiSubWindow*> v;
        for (QMdiSubWindow* s : zone()->subWindowList()) v.push_back(s);
        return v;
    }
    // The figure area on the screen.
    QRect zoneEcran() const {
        QWidget* v = zone()->viewport();
        return {v->mapToGlobal(QPoint(0, 0)), v->size()};
    }

    // The screen as the X server shows it, in part.
    static QImage ecran(const QRect& r) {
        return QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
    }
    static int pixelsDe(const QImage& image, const QColor& c);

    // Menus clicked as a user clicks them: the menu bar's title, then each item of the path. A
    // choice that cannot be made ends the step.
    void choisit(const std::vector<QAction*>& chemin);
    // One try: empty once the command's item was triggered, else what went wrong.
    std::string essaieChoix(const std::vector<QAction*>& chemin);
    // Once the active window has the X server's input focus, and false if it never does.
    bool focusX();
    // The step's failure, then its end where it runs as a step (not from the program's loop).
    void arreteEtape(const std::string& pourquoi);
    void choisitTexte(std::initializer_list<const char*> textes);
    void choisitCommande(int commande);
    bool cheminDe(QMenu* menu, int commande, std::vector<QAction*>& chemin) const;
    // What to do once a modal window of the kind given (a box, a file dialog) shows: called from
    // the window's own loop once it is exposed and `pret` holds, never waiting inside that loop.
    // One of another kind fails the step.
    void quandModal(const vktest::Boite& genre, std::function<void(QWidget*)> action,
                    std::function<bool(QWidget*)> pret = {});
    bool modalTraite() const { return modalTraite_; }
    void touche(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier);
    // The main window active, asked for as a user's click on it asks: once a box has closed, a
    // window manager need not give the focus back to any window unasked.
    void rendPrincipaleActive();

    // Through the Ouvrir box, which must begin in `debut` (empty: the user's documents).
    void ouvreFichier(const fs::path& nom, const char* item = "Ouvrir une figure du plan", const fs::path& debut = {});
    void verifieFenetreOutil(const char* quoi, const std::function<int()>& lignes);
    void fermeFenetreOutil();
    void executeEditeurOui();
    void toucheF2ApresDialogue(TFenetreFigureDunmarel* f, std::uint8_t genre);
    // A point A made through its dialog in the new figure in use, and seen drawn there.
    void pointDessine(std::uint8_t genre);
    // Steps of the space tool windows: a copy of a figure opened, then closed with no saving.
    TFenetreFigureDunmarel* outilsEspaceOuvre(const char* nom, std::initializer_list<std::string> ajout = {});
    void outilsEspaceFerme();
    TFenetreFigureDunmarel* figureActive() const { return principale_->figureActive(); }
    void verifieTitreStyles(std::uint8_t genre, const char* quoi);

public:
    // The steps a scenario is made of.
    void demarrage();
    void ouvreEtFerme();
    void figureNonEnregistrable();
    void pointPuisFenetresOutils();
    void entreeSurChampVide();
    void mosaiqueEtCascade();
    void langues();
    void quitte();
    void figureEspace();
    void rappelsEspace();
    void dialogueEspace();
    void choixRappelsEspace();
    void editeurEspace();
    void commentaireEspace();
    void stylesEspace();
    void valeursFonctionEspace();
    void tableauValeursEspace();
    void filtreMenusEspace();
    void nouvelleFigureEspace();
    void quitteEnFrancais();
    void quitteAvecPreferences();
    void fichiersDeLaLigneDeCommande();
    void relaisFigureEnUsage();
    void cascadeDeTroisFigures();
    void langueGardeLaFigureEnUsage();
    void langueRefuseeParLaFigure();
    void impressionDansUnFichier();
    void boitesQueNulleEtapeNAttend();
    void boiteEnFinissant();
    void titreStylesPlan();
    void titreStylesEspace();
    void mosaiquesSansTraces();
    void nomsAccentues();
    void dossierMac();
    void extensionDeLAutreGenre();
    void dossierInitialGrec();
    void associerListeEnLectureSeule();
    void jumeauRelaisEnAnglais();
    void refusLigneDeCommande();
    void refusRelais();
    void refusOuvrir();
    void refusRecent();
    void repondBoiteDeRefus(const std::string& etape);
    void quitterAvecFenetreOutil();

private:
    // The refused file's box answered, then its window: untitled, Ctrl+S brings Enregistrer sous
    // (cancelled), the file keeps every byte and the recent files are as they were; closed.
    void verifieRefus(const std::string& etape);
    std::string boiteDeRefus_;
    std::array<std::string, nombreRecents> recentsAuDepart_;

    fs::path dossier_, images_;
    std::vector<Tetape> etapes_;
    // The X server's side: which window has its input focus, and the window manager.
    vktest::ClavierX x_;
    vktest::EcranX ecran_;
    bool etapeEnCours_ = false;
    TFenetrePrincipale* principale_ = nullptr;
    int numeroPhoto_ = 0;
    bool modalTraite_ = false;
    bool fini_ = false;
};

void Scenario::photo(const std::string& nom) {
    calme();
    ++numeroPhoto_;
    const std::string numero = (numeroPhoto_ < 10 ? "0" : "") + std::to_string(numeroPhoto_) + "-";
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    image.save(QString::fromStdString((images_ / (numero + nom + ".png")).string()));
}

int Scenario::pixelsDe(const QImage& image, const QColor& c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <= 60;
        }
    return n;
}

bool Scenario::focusX() {
    // A user's press on the menu bar gives the main window the focus (the window manager's click
    // to focus); the test's clicks do not pass through the window manager, so when no window has
    // the focus the main window is given it first, as that press would.
    if (!fenetreActive()) principale().activateWindow();
    // A menu opens once the focus has settled: the window manager has done what it had to (a
    // window closed just before, that request), the X server's input focus is on the active
    // window, and the program has read the server's focus events up to then. A focus event it
    // reads while a menu is open (the window manager's, late on a loaded machine) leaves it
    // without an active window for a moment, and then it closes every menu.
    calme();
    if (!ecran_.gestionnaireAJour(vktest::limiteAttenteMs)) return false;
    const auto pose = [this] { return fenetreActive() && x_.aLeFocus(QApplication::activeWindow()->winId()); };
    return attend([&] {
        if (!pose()) return false;
        calme();
        return pose();
    });
}

void Scenario::arreteEtape(const std::string& pourquoi) {
    [&] { FAIL() << pourquoi; }();
    // Not through the program's loop: only a step run by deroule() is ended so.
    if (etapeEnCours_ && QThread::currentThread()->loopLevel() == 1) throw EtapeArretee{};
}

// The menu shown on the screen, or closed: one that closed will never show.
bool montreOuFerme(QMenu* menu) {
    return !menu->isVisible() || (menu->windowHandle() && menu->windowHandle()->isExposed());
}

// Every menu still open closed, as a press outside them closes them; false when one stays open
// past the bound (it would hold the keyboard and the pointer from every later step).
bool fermeMenus() {
    return attend([] {
        if (QWidget* ouvert = QApplication::activePopupWidget()) ouvert->close();
        return QApplication::activePopupWidget() == nullptr;
    });
}

std::string Scenario::essaieChoix(const std::vector<QAction*>& chemin) {
    QMenuBar* barre = principale().menuBar();
    const QRect titre = barre->actionGeometry(chemin.front());
    if (!titre.isValid()) return "no title " + sansEt(chemin.front()->text()) + " in the menu bar";
    // The command's item triggered, seen once the program has done what it does (a box's loop
    // included) or the item is gone.
    QPointer<QAction> feuille = chemin.back();
    bool declenchee = false;
    const QMetaObject::Connection suivi = QObject::connect(chemin.back(), &QAction::triggered, [&declenchee] { declenchee = true; });
    const auto fin = qScopeGuard([suivi] { QObject::disconnect(suivi); });
    QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, titre.center());
    QMenu* menu = chemin.front()->menu();
    for (std::size_t i = 1; i < chemin.size(); ++i) {
        const std::string item = sansEt(chemin[i]->text()), dessus = sansEt(chemin[i - 1]->text());
        // Shown and on the screen before anything goes to it.
        if (!attend([menu] { return montreOuFerme(menu); })) return dessus + " never came on the screen";
        calme();
        if (!menu->isVisible()) return dessus + " closed before " + item + " was clicked";
        const QRect r = menu->actionGeometry(chemin[i]);
        if (!r.isValid()) return "no item " + item + " in " + dessus;
        // The pointer on the item before the press, as a user's is, and the menu has seen it
        // come: its moves and the press then reach it in that order.
        const QPoint cible = menu->mapToGlobal(r.center());
        QCursor::setPos(cible);
        if (!attend([cible] { return QCursor::pos() == cible; })) return "the pointer never reached " + item;
        calme();
        if (!menu->isVisible()) return dessus + " closed as the pointer came to " + item;
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, r.center());
        if (QMenu* sous = chemin[i]->menu()) {
            if (!attend([&] { return sous->isVisible() || !menu->isVisible(); })) return item + " never showed";
            if (!sous->isVisible()) return dessus + " closed at the click on " + item;
            menu = sous;
        }
    }
    if (chemin.front()->menu() && chemin.size() == 1) return {};
    calme();
    if (!feuille || declenchee) return {};
    return sansEt(chemin.back()->text()) + " was clicked and not triggered";
}

void Scenario::choisit(const std::vector<QAction*>& chemin) {
    if (chemin.empty()) return arreteEtape("no menu item to choose");
    std::string chemins;
    for (QAction* a : chemin) chemins += (chemins.empty() ? "" : " > ") + sansEt(a->text());
    // A menu that closes by itself is a fault, but for one known cause: the X input focus moved
    // while it was open (the window manager's, late on a loaded machine), and the program, a
    // moment without an active window, closed every menu. Only then is the choice made again
    // from the bar, as a user makes it again, and that is said.
    const vktest::MouvementsFocusX focus;
    std::string echecs;
    for (int essai = 0; essai < 3; ++essai) {
        if (!focusX()) {
            echecs += (echecs.empty() ? "" : "; ") + std::string("no window had the X server's input focus");
            break;
        }
        const std::uint64_t avant = focus.nombre();
        const std::string echec = essaieChoix(chemin);
        if (echec.empty()) {
            if (!echecs.empty()) std::fprintf(stderr, "%s: chosen again after: %s\n", chemins.c_str(), echecs.c_str());
            return;
        }
        // The focus events the server sent while the menu was open, read.
        calme();
        const bool focusDeplace = focus.nombre() != avant;
        echecs += (echecs.empty() ? "" : "; ") + echec +
                  (focusDeplace ? " (the X input focus moved while the menu was open)" : " (the X input focus did not move)");
        if (!fermeMenus()) {
            if (vktest::attentesInterrompues()) break;
            return arreteEtape("the menu choice " + chemins + " left a menu that would not close: " + echecs);
        }
        calme();
        // A box the watch closed meanwhile ends the step with its own failure.
        if (vktest::attentesInterrompues() || !focusDeplace) break;
    }
    std::fprintf(stderr, "%s: not chosen: %s\n", chemins.c_str(), echecs.c_str());
    arreteEtape("the menu choice " + chemins + " could not be made: " + echecs);
}

bool Scenario::cheminDe(QMenu* menu, int commande, std::vector<QAction*>& chemin) const {
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        chemin.push_back(a);
        if (a->menu() ? cheminDe(a->menu(), commande, chemin) : a->data().toInt() == commande) return true;
        chemin.pop_back();
    }
    return false;
}

void Scenario::choisitCommande(int commande) {
    for (QAction* haut : principale().menuBar()->actions()) {
        if (!haut->isVisible() || !haut->menu()) continue;
        std::vector<QAction*> chemin{haut};
        if (cheminDe(haut->menu(), commande, chemin)) {
            choisit(chemin);
            return;
        }
    }
    arreteEtape("no item for command " + std::to_string(commande));
}

void Scenario::choisitTexte(std::initializer_list<const char*> textes) {
    std::vector<QAction*> chemin;
    QList<QAction*> actions = principale().menuBar()->actions();
    for (const char* t : textes) {
        QAction* trouvee = nullptr;
        for (QAction* a : actions)
            if (a->isVisible() && sansEt(a->text()).rfind(t, 0) == 0) trouvee = a;
        if (!trouvee) return arreteEtape(std::string("no menu item ") + t);
        chemin.push_back(trouvee);
        if (trouvee->menu()) actions = trouvee->menu()->actions();
    }
    choisit(chemin);
}

void Scenario::quandModal(const vktest::Boite& genre, std::function<void(QWidget*)> action,
                          std::function<bool(QWidget*)> pret) {
    modalTraite_ = false;
    const auto modal = vktest::modalMontre;
    vktest::quandBoite(
        genre,
        [modal, pret, demandee = std::make_shared<QPointer<QWidget>>()] {
            QWidget* m = modal();
            // Answered once it has the focus, as a user answers it: a box closed before then
            // leaves the focus to no window at all. A window manager need not give it unasked,
            // under load least of all: it is asked for once the box shows, as a click on it does.
            if (m && m->windowHandle() && m->windowHandle()->isExposed() && !m->isActiveWindow() && *demandee != m) {
                *demandee = m;
                m->activateWindow();
            }
            return m && m->windowHandle() && m->windowHandle()->isExposed() && m->isActiveWindow() &&
                   (!pret || pret(m));
        },
        [this, modal, action](bool vu) {
            // None came by the bound, or the watch closed a box no step expected: the wait for
            // modalTraite() says so, and a box that comes later is the watch's to name.
            if (!vu) return;
            calme();
            QWidget* m = modal();
            if (!m) return;
            action(m);
            modalTraite_ = true;
        });
}

void Scenario::rendPrincipaleActive() {
    if (!principale().isActiveWindow()) principale().activateWindow();
    ASSERT_TRUE(attend([&] { return principale().isActiveWindow(); }));
}

void Scenario::touche(Qt::Key k, Qt::KeyboardModifiers m) {
    ASSERT_TRUE(attend([] { return fenetreActive() && QApplication::focusWidget() != nullptr; }));
    QWidget* cible = QApplication::focusWidget();
    QTest::keyClick(cible, k, m);
    calme();
}

// Fichier > Ouvrir, the name typed into the file dialog.
void Scenario::ouvreFichier(const fs::path& nom, const char* item, const fs::path& debut) {
    const std::size_t avant = sousFenetres().size();
    std::string dossierDialogue;
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        if (!d) return;
        dossierDialogue = d->directory().absolutePath().toStdString();
        if (numeroPhoto_ == 1) photo("dialogue-ouvrir");
        auto* nomFichier = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nomFichier) return;
        prendChamp(nomFichier);
        // As a user types it, from the folder the box shows: the name alone where it is there,
        // "../Documents/cube.k3w" from a folder beside. A whole name typed through a deep folder
        // has the box take the file for a folder now and then, and keep Ouvrir grey.
        const fs::path depuisLaBoite = nom.lexically_relative(dossierDialogue);
        tapeAuClavier(nomFichier, QString::fromStdString(depuisLaBoite.empty() ? nom.string() : depuisLaBoite.string()));
        valideNom(nomFichier);
    });
    choisitTexte({"Fichier", item});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == avant + 1; }));
    // In the folder of the last figure opened or saved; at first in the user's documents, not
    // where the program was started.
    EXPECT_EQ(fs::path(dossierDialogue), debut.empty() ? dossier_ / "Documents" : debut);
}

void Scenario::deroule() {
    for (Tetape etape : etapes_) {
        // A failure met before the step (a box its start showed, closed by the watch) ends the run
        // as one in a step does.
        if (!::testing::Test::HasFatalFailure()) {
            etapeEnCours_ = true;
            try {
                (this->*etape)();
            } catch (const EtapeArretee&) {
            }
            etapeEnCours_ = false;
        }
        if (::testing::Test::HasFatalFailure()) {
            photo("echec");
            vktest::termineProgramme(1);
            return;
        }
    }
}

void Scenario::demarrage() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<TFenetrePrincipale*>(w)) principale_ = p;
    ASSERT_NE(principale_, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(principale_, vktest::limiteAttenteMs));
    ASSERT_TRUE(attend([&] { return principale_->isActiveWindow(); }));
    EXPECT_FALSE(principale_->windowIcon().isNull());
    photo("demarrage");
}

// A figure file opened from the documents folder, then closed: nothing of it is left.
void Scenario::ouvreEtFerme() {
    ecritFigure(dossier_ / "Documents" / "cercle.v2w", figureCercle);
    ouvreFichier(dossier_ / "Documents" / "cercle.v2w");
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_NE(figureActive(), nullptr);
    EXPECT_NE(depuisQt(sousFenetres().front()->windowTitle()).find("cercle.v2w"), std::string::npos);
    photo("figure-ouverte");

    choisitTexte({"Fichier", "Fermer la figure active"});
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
    // The window menu lists no figure either.
    QMenu* fenetre = principale().Fenetre;
    ASSERT_TRUE(focusX());
    QTest::mouseClick(principale().menuBar(), Qt::LeftButton, Qt::NoModifier,
                      principale().menuBar()->actionGeometry(fenetre->menuAction()).center());
    ASSERT_TRUE(attend([&] { return fenetre->isVisible(); }));
    int figures = 0;
    for (QAction* a : fenetre->actions()) figures += a->property("fenetreFigure").toBool() && !a->isSeparator();
    EXPECT_EQ(figures, 0);
    photo("figure-fermee-menu-fenetre");
    QTest::keyClick(fenetre, Qt::Key_Escape);
    QTest::keyClick(principale().menuBar(), Qt::Key_Escape);
    EXPECT_TRUE(attend([&] { return !fenetre->isVisible(); }));
}

// The plane figure's "Editer texte figure" item.
constexpr int editeurPlanCommande = 118;

// A file whose figure writes back longer than a figure file may be opens, and the user is told
// at once that it cannot be saved as it stands; Save As says why, with no dialog, and the file
// keeps every byte. Its text editor holds the whole text, refuses to run it as it is, and runs it
// shortened: the figure then saves under its name and opens again whole.
void Scenario::figureNonEnregistrable() {
    const char* donnees = std::getenv("VK_TESTDATA");
    const fs::path source =
        fs::path(donnees ? donnees : "testdata") / "figures" / "non-enregistrables" / "points-sans-parametres.v2w";
    const fs::path nom = dossier_ / "Documents" / "trop-grande.v2w";
    fs::copy_file(source, nom);
    const std::string original = contenuFichier(nom);
    ASSERT_EQ(original.size(), 63000u);
    std::vector<std::string> boites;
    // The box comes in a loop of its own: answered from there, once it is on the screen.
    const auto repondBoite = [this, &boites](const char* image) {
        vktest::quandBoite(
            vktest::Boite::message(QStringLiteral("trop grande pour")),
            [] {
                auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return b && b->isVisible() && b->windowHandle() && b->windowHandle()->isExposed();
            },
            [this, &boites, image](bool vu) {
                auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                EXPECT_TRUE(vu) << image;
                if (!vu || !b) return;
                calme();
                photo(image);
                boites.push_back(depuisQt(b->text()));
                QTest::keyClick(b, Qt::Key_Return);
            });
    };
    repondBoite("figure-trop-grande-ouverte");
    ouvreFichier(nom);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(attend([&] { return boites.size() == 1u; }));
    EXPECT_NE(boites[0].find(vktest::nomInterne(nom)), std::string::npos) << boites[0];
    EXPECT_NE(boites[0].find("trop grande pour"), std::string::npos) << boites[0];
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    photo("figure-trop-grande");

    // Unchanged, it has no Save: Save As asks no name for what could not be written.
    repondBoite("enregistrement-refuse");
    choisit({principale().Fichier->menuAction(), principale().EnregistrerSous});
    ASSERT_TRUE(attend([&] { return boites.size() == 2u; }));
    EXPECT_NE(boites[1].find("trop grande pour"), std::string::npos) << boites[1];
    EXPECT_NE(boites[1].find("pas \xE9t\xE9 \xE9" "crit"), std::string::npos) << boites[1];
    calme();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(contenuFichier(nom), original);

    // Editer > Editer texte figure: the whole text, longer than a file may be.
    choisitCommande(editeurPlanCommande);
    const auto editeur = [] {
        return dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    };
    const auto memo = [&]() -> QPlainTextEdit* {
        plat::WidgetWindow* w = editeur();
        return w ? w->frame()->findChild<QPlainTextEdit*>("memo") : nullptr;
    };
    verifieFenetreOutil("editeur-figure-trop-grande", [&] { return memo() ? memo()->blockCount() : 0; });
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(table()->typeFenetreAnnexe, 6);
    ASSERT_NE(memo(), nullptr);
    const QString entier = memo()->toPlainText();
    EXPECT_GE(entier.size() + entier.count(u'\n'), 65536);
    QMenuBar* barre = editeur()->menuBar();
    QAction* executer = barre->findChild<QAction*>("Appliquer");
    ASSERT_NE(executer, nullptr);

    // Exécuter on it as it is: the reason, and the figure and the editor as they were.
    repondBoite("execution-trop-grande");
    QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, barre->actionGeometry(executer).center());
    ASSERT_TRUE(attend([&] { return boites.size() == 3u; }));
    EXPECT_EQ(boites[2], "La figure est trop grande pour \xEAtre enregistr\xE9" "e telle quelle.");
    calme();
    EXPECT_EQ(table()->typeFenetreAnnexe, 6);
    EXPECT_EQ(memo()->toPlainText(), entier);

    // The caret on P1's line, the lines down to P120's taken with Shift and the down arrow, and
    // deleted.
    QTextBlock premier, suivant;
    for (QTextBlock b = memo()->document()->begin(); b.isValid(); b = b.next()) {
        if (b.text().startsWith("P1 ")) premier = b;
        if (b.text().startsWith("P121 ")) suivant = b;
    }
    ASSERT_TRUE(premier.isValid() && suivant.isValid());
    plat::activateWindow(editeur()->handle());
    memo()->setFocus();
    ASSERT_TRUE(attend([&] { return QApplication::focusWidget() == memo(); }));
    memo()->setTextCursor(QTextCursor(premier));
    memo()->centerCursor();
    for (int k = premier.blockNumber(); k < suivant.blockNumber(); ++k) touche(Qt::Key_Down, Qt::ShiftModifier);
    photo("editeur-lignes-choisies");
    touche(Qt::Key_Delete);
    const QString court = memo()->toPlainText();
    EXPECT_LT(court.size() + court.count(u'\n'), 65536);
    EXPECT_FALSE(court.contains("P120 "));
    EXPECT_TRUE(court.contains("P121 "));
    photo("editeur-texte-raccourci");

    // Exécuter, "Oui": the figure takes the shorter text and the editor goes.
    executeEditeurOui();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(boites.size(), 3u);
    photo("figure-raccourcie");

    // Saved under its name with no word, it closes with no question and opens again whole,
    // with nothing said.
    choisit({principale().Fichier->menuAction(), principale().Enregistrer});
    ASSERT_TRUE(attend([&] { return contenuFichier(nom) != original; }));
    const std::string sauve = contenuFichier(nom);
    EXPECT_LT(sauve.size(), 65536u);
    EXPECT_EQ(sauve.find("P120 "), std::string::npos);
    EXPECT_NE(sauve.find("\r\nP150 point libre\r\n"), std::string::npos);
    EXPECT_NE(sauve.find("   Objet libre P150, "), std::string::npos);
    calme();
    EXPECT_EQ(boites.size(), 3u);
    choisitTexte({"Fichier", "Fermer la figure active"});
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
    ouvreFichier(nom);
    if (::testing::Test::HasFatalFailure()) return;
    calme();
    EXPECT_EQ(boites.size(), 3u);
    photo("figure-raccourcie-rouverte");

    // Unchanged since it was opened: it closes with no question.
    choisitTexte({"Fichier", "Fermer la figure active"});
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
    EXPECT_EQ(boites.size(), 3u);
    EXPECT_EQ(contenuFichier(nom), sauve);
}

// Exécuter in the open figure-text editor's menu bar, "Oui" to its question: the editor goes.
void Scenario::executeEditeurOui() {
    auto* editeur = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(editeur, nullptr);
    QMenuBar* barre = editeur->menuBar();
    QAction* executer = barre->findChild<QAction*>("Appliquer");
    ASSERT_NE(executer, nullptr);
    quandModal(vktest::Boite::message(QStringLiteral("Remplacer la figure actuelle")), [](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        for (QAbstractButton* k : b->buttons())
            if (b->buttonRole(k) == QMessageBox::YesRole) QTest::mouseClick(k, Qt::LeftButton);
    });
    QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, barre->actionGeometry(executer).center());
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
}

void Scenario::verifieFenetreOutil(const char* quoi, const std::function<int()>& lignes) {
    SCOPED_TRACE(quoi);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(w, nullptr);
    QWidget* cadre = w->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    calme();
    const QRect g = vktest::cadreEcran(cadre);
    EXPECT_GE(g.width(), 200);
    EXPECT_GE(g.height(), 120);
    const QRect zone = zoneEcran();
    EXPECT_TRUE(zone.contains(cadre->geometry())) << g.x() << "," << g.y() << " " << g.width() << "x" << g.height();
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(g));
    EXPECT_GT(lignes(), 2);
    photo(quoi);
}

// Right after a command dialog closed, the figure has the keys: F2 opens its recall list of
// that kind, with no click in the figure first.
void Scenario::toucheF2ApresDialogue(TFenetreFigureDunmarel* f, std::uint8_t genre) {
    EXPECT_TRUE(attend([&] {
        return QApplication::activeWindow() == &principale() &&
               plat::windowOfWidget(QApplication::focusWidget()) == f->handle();
    }));
    touche(Qt::Key_F2);
    EXPECT_TRUE(attend([genre] { return table()->typeFenetreAnnexe == genre; }));
    if (table()->typeFenetreAnnexe == genre) fermeFenetreOutil();
}

void Scenario::fermeFenetreOutil() {
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(w, nullptr);
    // Its close box.
    w->frame()->close();
    EXPECT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    EXPECT_TRUE(attend([] { return QApplication::activeWindow() != nullptr; }));
}

// A point made through its dialog; at once, without a click in the figure, the chooser, the
// recall list and the table of values open where they can be seen.
void Scenario::pointPuisFenetresOutils() {
    ecritFigure(dossier_ / "Documents" / "tableau.v2w",
                {"a r\xE9" "el libre", "   Objet libre a, param\xE8tre: 3", "b = a*a - 1", "c = 2*a", "d = a + 1",
                 "tab (touche K) tableau de (a,1) (b,2) (c,2) (d,2) \xE0 partir de 0 (pas 0.5) (4 lignes)"});
    ouvreFichier(dossier_ / "Documents" / "tableau.v2w");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);

    choisitCommande(commandePointDansLePlan);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    auto* dialogue = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogue->frame(), vktest::limiteAttenteMs));
    // At the top left of the figure area, not over the menus.
    EXPECT_TRUE(zoneEcran().contains(dialogue->frame()->geometry().topLeft()));
    ASSERT_TRUE(attend([&] { return QApplication::focusWidget() && dialogue->frame()->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClicks(QApplication::focusWidget(), "A");
    photo("dialogue-point");
    touche(Qt::Key_Return);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    // The figure has the input back.
    EXPECT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); }));
    photo("point-cree");

    choisitCommande(commandeSupprimer);
    verifieFenetreOutil("choix-supprimer", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        auto* l = w->frame()->findChild<QListWidget*>();
        return l ? l->count() : 0;
    });
    fermeFenetreOutil();

    touche(Qt::Key_F2);
    verifieFenetreOutil("rappels", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        auto* l = w->frame()->findChild<QListWidget*>();
        return l ? l->count() : 0;
    });
    fermeFenetreOutil();

    EXPECT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); }));
    touche(Qt::Key_K);
    verifieFenetreOutil("tableau-de-valeurs", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        auto* t = w->frame()->findChild<QTableWidget*>();
        return t ? t->rowCount() : 0;
    });
    fermeFenetreOutil();

    // The Styles palette: its cells and buttons seen, its close box alone besides its title;
    // closed, the figure has the keys again.
    choisitCommande(commandeStylePlan);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == genreStylesPlan; }));
    if (auto* palette = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe))) {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(palette->frame()));
        EXPECT_TRUE(zoneEcran().contains(palette->frame()->geometry().topLeft()));
        EXPECT_GE(palette->client()->width(), 128);
        const Qt::WindowFlags drapeaux = palette->frame()->windowFlags();
        EXPECT_TRUE(drapeaux & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(drapeaux & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        for (const char* bouton : {"BoutonRappel", "BoutonAide", "BoutonFermer"}) {
            auto* b = palette->client()->findChild<QAbstractButton*>(bouton);
            ASSERT_NE(b, nullptr) << bouton;
            EXPECT_TRUE(b->isVisible()) << bouton;
        }
        photo("styles");
    }
    fermeFenetreOutil();
    EXPECT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); }));

    // The figure changed: "Non" to its question, in the program's language, once the window
    // manager has framed the box as wide as its whole caption.
    std::string boutons;
    const auto titreEntier = [](QWidget* m) {
        return vktest::cadreEcran(m).width() >= plat::captionWidth(depuisQt(m->windowTitle()));
    };
    quandModal(vktest::Boite::message(QStringLiteral("Voulez-vous enregistrer la figure")), [&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        std::vector<std::string> textes;
        for (QAbstractButton* k : b->buttons()) textes.push_back(sansEt(k->text()));
        std::sort(textes.begin(), textes.end());
        for (const std::string& t : textes) boutons += t + ";";
        EXPECT_TRUE(titreEntier(b)) << vktest::cadreEcran(b).width() << " < "
                                    << plat::captionWidth(depuisQt(b->windowTitle()));
        photo("question-figure-changee");
        for (QAbstractButton* k : b->buttons())
            if (b->buttonRole(k) == QMessageBox::NoRole) QTest::mouseClick(k, Qt::LeftButton);
    }, titreEntier);
    choisitTexte({"Fichier", "Fermer la figure active"});
    EXPECT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
    EXPECT_EQ(boutons, "Annuler;Non;Oui;");
}

// Créer > Point > Centre (divers) > Centre de gravité: "ABC" typed in the triangle's field and
// Entrée with the centre's field empty: "Saisie incomplète", answered; the next letter typed goes
// into the centre's field, and Entrée then makes the point.
void Scenario::entreeSurChampVide() {
    ecritFigure(dossier_ / "Documents" / "triangle.v2w",
                {"A point libre", "   Objet libre A, param\xE8tres: -3, -2", "B point libre",
                 "   Objet libre B, param\xE8tres: 3, -2", "C point libre", "   Objet libre C, param\xE8tres: 0, 3"});
    ouvreFichier(dossier_ / "Documents" / "triangle.v2w");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);

    choisitTexte({"Cr\xC3\xA9" "er", "Point", "Centre (divers)", "Centre de gravit\xC3\xA9"});
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    auto* dialogue = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogue->frame(), vktest::limiteAttenteMs));
    auto* triangle = dialogue->frame()->findChild<QLineEdit*>("Edit1");
    auto* centre = dialogue->frame()->findChild<QLineEdit*>("Edit2");
    ASSERT_NE(triangle, nullptr);
    ASSERT_NE(centre, nullptr);
    ASSERT_TRUE(attend([&] { return fenetreActive() && QApplication::focusWidget() == triangle; }));
    tapeAuClavier(triangle, "ABC");

    std::string boite;
    quandModal(vktest::Boite::message(QStringLiteral("Saisie incompl")), [&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        boite = depuisQt(b->text());
        photo("centre-de-gravite-saisie-incomplete");
        QTest::keyClick(b, Qt::Key_Return);
    });
    touche(Qt::Key_Return);
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_EQ(boite, "Saisie incompl\xE8te");
    // The box gone, the dialog has the keys again, in the empty field.
    ASSERT_TRUE(attend([&] {
        return fenetreActive() && QApplication::focusWidget() &&
               dialogue->frame()->isAncestorOf(QApplication::focusWidget());
    }));
    EXPECT_EQ(QApplication::focusWidget(), centre);
    // Typed where the keys go.
    tapeAuClavier(QApplication::focusWidget(), "G");
    photo("centre-de-gravite-lettre-tapee");
    EXPECT_EQ(triangle->text(), "ABC");
    // Else Entrée would raise a box nobody answers.
    ASSERT_EQ(centre->text(), "G");

    touche(Qt::Key_Return);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "G"));
    photo("centre-de-gravite-cree");
    outilsEspaceFerme();
}

// Three figures tiled both ways and cascaded: each keeps a usable size and is painted.
void Scenario::mosaiqueEtCascade() {
    for (const char* nom : {"un.v2w", "deux.v2w", "trois.v2w"}) {
        ecritFigure(dossier_ / "Documents" / nom, figureCercle);
        ouvreFichier(dossier_ / "Documents" / nom);
        if (::testing::Test::HasFatalFailure()) return;
    }
    const auto verifie = [&](const char* quoi) {
        SCOPED_TRACE(quoi);
        calme();
        const auto liste = sousFenetres();
        ASSERT_EQ(liste.size(), 3u);
        for (QMdiSubWindow* s : liste) {
            auto* f = dynamic_cast<SousFenetreFigure*>(s);
            ASSERT_NE(f, nullptr);
            QWidget* client = f->figure()->client();
            ASSERT_NE(client, nullptr);
            EXPECT_GE(client->width(), 200);
            EXPECT_GE(client->height(), 120);
            // The red circle, where the window shows (the active one lies above the others).
            QRect r(client->mapToGlobal(QPoint(0, 0)), client->size());
            r = r.intersected(zoneEcran());
            if (s != zone()->activeSubWindow())
                for (QMdiSubWindow* autre : liste)
                    if (autre != s && autre->geometry().intersects(s->geometry()) &&
                        zone()->subWindowList(QMdiArea::StackingOrder).indexOf(autre) >
                            zone()->subWindowList(QMdiArea::StackingOrder).indexOf(s))
                        r = QRect();
            if (!r.isEmpty()) {
                EXPECT_TRUE(attend([&] { return pixelsDe(ecran(r), rouge) > 20; })) << depuisQt(s->windowTitle());
            }
        }
    };
    choisitTexte({"Fenêtre", "Mosaïque horizontale"});
    verifie("mosaique-horizontale");
    photo("mosaique-horizontale");
    choisitTexte({"Fenêtre", "Mosaïque verticale"});
    verifie("mosaique-verticale");
    photo("mosaique-verticale");
    choisitTexte({"Fenêtre", "Cascade"});
    verifie("cascade");
    photo("cascade");
    // Two of them closed, unchanged: no question.
    for (int i = 0; i < 2; ++i) {
        choisitTexte({"Fichier", "Fermer la figure active"});
        EXPECT_TRUE(attend([&, i] { return sousFenetres().size() == std::size_t(2 - i); }));
    }
}

// English, then German: the captions follow, the one figure window stays alone.
void Scenario::langues() {
    ASSERT_EQ(sousFenetres().size(), 1u);
    choisitTexte({"Options", "Langue", "Anglais"});
    EXPECT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "File"; }));
    EXPECT_EQ(sousFenetres().size(), 1u);
    photo("anglais");
    // No help document beside the program: the box says so, its title without the menu's "&".
    std::string titreAide, texteAide;
    quandModal(vktest::Boite::message(QStringLiteral("No specific help written.")), [&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        titreAide = depuisQt(b->windowTitle());
        texteAide = depuisQt(b->text());
        photo("aide-anglais");
        b->accept();
    });
    choisitTexte({"Help", "Help for Varenda-Korimble"});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_EQ(titreAide, "Help");
    EXPECT_EQ(texteAide, "No specific help written.");
    choisitTexte({"Options", "Language", "German"});
    EXPECT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "Datei"; }));
    EXPECT_EQ(sousFenetres().size(), 1u);
    photo("allemand");
}

// Quitting with a tool window open: it closes and the program ends.
void Scenario::quitte() {
    // The help box has just closed: the keys go to the figure once it has the focus back.
    ASSERT_TRUE(attend([&] {
        QMdiSubWindow* active = zone()->activeSubWindow();
        return QApplication::activeWindow() == &principale() && active && QApplication::focusWidget() &&
               active->isAncestorOf(QApplication::focusWidget());
    }));
    touche(Qt::Key_F2);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    auto* outil = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(outil, nullptr);
    // In the picture once the window manager has put it on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(outil->frame(), vktest::limiteAttenteMs));
    photo("avant-de-quitter");
    fini_ = true;
    choisitTexte({"Datei", "Beenden"});
}

// A space figure file opened from the documents folder: drawn in its window, the menus and
// buttons follow it through a change of its view, Save writes it back, and the file read again
// gives the same figure.
void Scenario::figureEspace() {
    ASSERT_NE(bibliothequeEspace(), nullptr);
    const char* donnees = std::getenv("VK_TESTDATA");
    const fs::path source = fs::path(donnees ? donnees : "testdata") / "figures" / "tetraedre.k3w";
    const std::string original = contenuFichier(source);
    ASSERT_FALSE(original.empty()) << source;
    const fs::path nom = dossier_ / "Documents" / "tetraedre.k3w";
    fs::copy_file(source, nom);
    ouvreFichier(nom, "Ouvrir une figure de l'espace");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->genre(), genreEspace);
    ASSERT_GT(f->numero(), 0);
    EXPECT_NE(depuisQt(sousFenetres().front()->windowTitle()).find("tetraedre.k3w"), std::string::npos);
    EXPECT_EQ(texteFigureEspace(f->numero()), original);

    // Drawn where it shows: the red segment and the blue solid.
    QWidget* client = f->client();
    ASSERT_NE(client, nullptr);
    EXPECT_GE(client->width(), 200);
    EXPECT_GE(client->height(), 120);
    const auto visible = [&] { return QRect(client->mapToGlobal(QPoint(0, 0)), client->size()).intersected(zoneEcran()); };
    EXPECT_TRUE(attend([&] { return pixelsDe(ecran(visible()), rouge) > 20; }));
    EXPECT_TRUE(attend([&] { return pixelsDe(ecran(visible()), bleu) > 20; }));
    // No window of either library lies dead on the screen.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) {
            EXPECT_TRUE(w->width() > 1 && w->height() > 1) << w->metaObject()->className();
        }
    photo("figure-espace-ouverte");

    // The space menus and buttons, as the figure's state gives them.
    TmenuFigure& menus = menuDeLaFigure(*f);
    EXPECT_TRUE(menus.Vues1->menuAction()->isVisible());
    TboutonsFigure& boutons = boutonsFigure(principale());
    for (QAction* b : boutons.espace()) EXPECT_TRUE(b->isVisible()) << depuisQt(b->toolTip());
    // The wire-frame item of a figure window's menus.
    const auto itemFilDeFer = [this](TFenetreFigureDunmarel& fenetre) -> QAction* {
        std::vector<QAction*> chemin;
        for (QMenu* m : menuDeLaFigure(fenetre).menus())
            if (chemin.assign({m->menuAction()}); cheminDe(m, commandeFilDeFer, chemin)) return chemin.back();
        return nullptr;
    };
    QAction* filDeFer = itemFilDeFer(*f);
    ASSERT_NE(filDeFer, nullptr);
    EXPECT_FALSE(filDeFer->isChecked());
    EXPECT_TRUE(boutons.BoutonFilDeFer->isEnabled());
    EXPECT_FALSE(boutons.BoutonFilDeFer->isChecked());
    choisitCommande(commandeFilDeFer);
    EXPECT_TRUE(attend([&] { return filDeFer->isChecked() && boutons.BoutonFilDeFer->isChecked(); }));
    EXPECT_TRUE(f->figureDeLaFenetreModifiee());
    photo("figure-espace-fil-de-fer");

    // Saved under its own name, with no dialog.
    choisit({principale().Fichier->menuAction(), principale().Enregistrer});
    ASSERT_TRUE(attend([&] { return contenuFichier(nom) != original; }));
    const std::string sauve = contenuFichier(nom);
    EXPECT_NE(sauve.find("\r\nFigure en fil de fer\r\n"), std::string::npos) << sauve;
    EXPECT_EQ(sauve, texteFigureEspace(f->numero()));
    EXPECT_FALSE(f->figureDeLaFenetreModifiee());
    EXPECT_TRUE(filDeFer->isChecked());

    // The saved file, opened again, is the same figure.
    const fs::path relu = dossier_ / "Documents" / "relu.k3w";
    fs::copy_file(nom, relu);
    ouvreFichier(relu, "Ouvrir une figure de l'espace");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* g = figureActive();
    ASSERT_NE(g, nullptr);
    ASSERT_NE(g, f);
    EXPECT_EQ(texteFigureEspace(g->numero()), sauve);
    QAction* filDeFerRelu = itemFilDeFer(*g);
    ASSERT_NE(filDeFerRelu, nullptr);
    EXPECT_TRUE(attend([&] { return filDeFerRelu->isChecked() && boutons.BoutonFilDeFer->isChecked(); }));
    photo("figure-espace-relue");

    // In English the space menus take the space library's phrases in that language.
    EXPECT_EQ(sansEt(menuDeLaFigure(*g).Vues1->title()), "Vues");
    EXPECT_EQ(sansEt(filDeFerRelu->text()).rfind("Figure en fil de fer", 0), 0u) << sansEt(filDeFerRelu->text());
    choisitTexte({"Options", "Langue", "Anglais"});
    EXPECT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "File"; }));
    EXPECT_TRUE(attend([&] { return sansEt(menuDeLaFigure(*g).Vues1->title()) == "Views"; }));
    filDeFerRelu = itemFilDeFer(*g);
    ASSERT_NE(filDeFerRelu, nullptr);
    EXPECT_EQ(sansEt(filDeFerRelu->text()).rfind("Wire frame figure", 0), 0u) << sansEt(filDeFerRelu->text());
    EXPECT_TRUE(filDeFerRelu->isChecked());
    photo("figure-espace-anglais");
    choisitTexte({"Options", "Language", "French"});
    EXPECT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "Fichier"; }));

    // Neither has changed since: both close without a question.
    for (int i = 0; i < 2; ++i) {
        choisitTexte({"Fichier", "Fermer la figure active"});
        EXPECT_TRUE(attend([&, i] { return sousFenetres().size() == std::size_t(1 - i); }));
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A new space figure saved: Save asks for a name, the file takes the figure's extension and
// text, and the window takes the file's name.
void Scenario::nouvelleFigureEspace() {
    choisitTexte({"Fichier", "Nouvelle figure de l'espace"});
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 1u; }));
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->genre(), genreEspace);
    EXPECT_TRUE(f->sansTitre());
    EXPECT_EQ(depuisQt(sousFenetres().front()->windowTitle()), "Korimble_" + std::to_string(f->numero()));

    // A free point in space made through its dialog, then F2 at once.
    choisitCommande(commandePointDansLEspace);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 129; }));
    auto* dialogue = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(attend([&] { return QApplication::focusWidget() && dialogue->frame()->isAncestorOf(QApplication::focusWidget()); }));
    QTest::keyClicks(QApplication::focusWidget(), "A");
    touche(Qt::Key_Return);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    EXPECT_NE(texteFigureEspace(f->numero()).find("A point libre"), std::string::npos) << texteFigureEspace(f->numero());
    toucheF2ApresDialogue(f, genreRappelsEspace);

    const fs::path nom = dossier_ / "Documents" / "nouvelle.k3w";
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        if (!d) return;
        photo("enregistrer-figure-espace");
        auto* nomFichier = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nomFichier) return;
        prendChamp(nomFichier);
        nomFichier->selectAll();
        tapeAuClavier(nomFichier, QString::fromStdString((dossier_ / "Documents" / "nouvelle").string()));
        valideNom(nomFichier);
    });
    choisit({principale().Fichier->menuAction(), principale().Enregistrer});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    ASSERT_TRUE(attend([&] { return fs::exists(nom); }));
    EXPECT_EQ(contenuFichier(nom), texteFigureEspace(f->numero()));
    EXPECT_FALSE(f->sansTitre());
    EXPECT_NE(depuisQt(sousFenetres().front()->windowTitle()).find("nouvelle.k3w"), std::string::npos);
    EXPECT_FALSE(f->figureDeLaFenetreModifiee());
    photo("figure-espace-enregistree");
    choisitTexte({"Fichier", "Fermer la figure active"});
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
}

// The space figure's recall list: F2 opens it as the tool window, its list scrolled to the
// created objects, and its close box closes it.
void Scenario::rappelsEspace() {
    TFenetreFigureDunmarel* f = outilsEspaceOuvre("rappels.k3w");
    ASSERT_NE(f, nullptr);
    touche(Qt::Key_F2);
    verifieFenetreOutil("rappels-espace", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        auto* l = w->frame()->findChild<QListWidget*>("ListBox1");
        return l ? l->count() : 0;
    });
    EXPECT_EQ(table()->typeFenetreAnnexe, 131);
    fermeFenetreOutil();
    outilsEspaceFerme();
}

// A midpoint made through the space figure's command dialog: chosen in the figure's menu, the
// dialog opens as tool window 129 over the figure, its two fields are typed, Enter makes the
// point and closes the dialog.
void Scenario::dialogueEspace() {
    // The space's "Milieu" command.
    constexpr int commandeMilieuEspace = 15;
    TFenetreFigureDunmarel* f = outilsEspaceOuvre("dialogue.k3w");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(texteFigureEspace(f->numero()).find("I milieu"), std::string::npos);

    choisitCommande(commandeMilieuEspace);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    EXPECT_EQ(table()->typeFenetreAnnexe, 129);
    auto* dialogue = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialogue->frame(), vktest::limiteAttenteMs));
    EXPECT_TRUE(zoneEcran().contains(dialogue->frame()->geometry().topLeft()));
    auto* segment = dialogue->frame()->findChild<QLineEdit*>("Edit1");
    auto* point = dialogue->frame()->findChild<QLineEdit*>("Edit2");
    ASSERT_NE(segment, nullptr);
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(attend([&] { return QApplication::focusWidget() == segment; }));
    QTest::keyClicks(segment, "AB");
    point->setFocus();
    QTest::keyClicks(point, "I");
    photo("dialogue-espace");
    QTest::keyClick(point, Qt::Key_Return);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    EXPECT_NE(texteFigureEspace(f->numero()).find("I milieu du segment [AB]"), std::string::npos)
        << texteFigureEspace(f->numero());
    EXPECT_TRUE(attend([&] { return f->figureDeLaFenetreModifiee(); }));
    photo("dialogue-espace-point-cree");
    toucheF2ApresDialogue(f, genreRappelsEspace);

    outilsEspaceFerme();
}

constexpr int choixRappelsPiloter = 77;

// The space figure's recall chooser from its menu: "Piloter au clavier" lists "aucun" first and
// takes one row at a time; a row clicked and Ok pilot that object and close the chooser.
void Scenario::choixRappelsEspace() {
    TFenetreFigureDunmarel* f = outilsEspaceOuvre("choix-rappels.k3w");
    ASSERT_NE(f, nullptr);
    choisitCommande(choixRappelsPiloter);
    const auto listeChoix = [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        return w ? w->frame()->findChild<QListWidget*>("ListeRappels") : nullptr;
    };
    verifieFenetreOutil("choix-rappels-espace", [&] { return listeChoix() ? listeChoix()->count() : 0; });
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_EQ(table()->typeFenetreAnnexe, 130);
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(w, nullptr);
    QListWidget* l = listeChoix();
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(depuisQt(l->item(0)->text()), "aucun");
    EXPECT_EQ(l->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(l->selectedItems().size(), 1);
    QListWidgetItem* dernier = l->item(l->count() - 1);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, Qt::NoModifier, l->visualItemRect(dernier).center());
    EXPECT_TRUE(dernier->isSelected());
    EXPECT_EQ(l->selectedItems().size(), 1);
    photo("choix-rappels-espace-choisi");
    auto* ok = w->frame()->findChild<QAbstractButton*>("BoutonOk");
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    EXPECT_TRUE(f->figureDeLaFenetreModifiee());

    outilsEspaceFerme();
}

// The space figure's "Editer texte figure" item.
constexpr int editeurEspaceCommande = 118;

// The space figure's text in its editor, opened from its menu item, closed unchanged by its close
// box without a question.
void Scenario::editeurEspace() {
    TFenetreFigureDunmarel* f = outilsEspaceOuvre("editeur.k3w");
    ASSERT_NE(f, nullptr);
    choisitCommande(editeurEspaceCommande);
    // The lines of the figure's text, one memo line each.
    const auto lignes = [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        QWidget* memo = w ? w->frame()->findChild<QWidget*>("Memo") : nullptr;
        return memo ? static_cast<int>(memo->property("plainText").toString().count(u'\n')) + 1 : 0;
    };
    verifieFenetreOutil("editeur-espace", lignes);
    EXPECT_EQ(table()->typeFenetreAnnexe, 134);
    const std::string texte = texteFigureEspace(f->numero());
    int lignesTexte = 1;
    for (std::size_t i = texte.find("\r\n"); i != std::string::npos; i = texte.find("\r\n", i + 2)) ++lignesTexte;
    EXPECT_EQ(lignes(), lignesTexte);
    // Unchanged: it goes at once, no box asks anything.
    fermeFenetreOutil();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // Exécuter, "Oui" to the question: the figure takes its own text, which changes nothing (it
    // is not marked modified), and keeps its title, which the editor opened again still shows.
    choisitCommande(editeurEspaceCommande);
    verifieFenetreOutil("editeur-espace-avant-execution", lignes);
    const std::string titre = plat::getWindowText(table()->fenetreAnnexe);
    EXPECT_NE(titre.find(" : "), std::string::npos) << titre;
    executeEditeurOui();
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_FALSE(f->figureDeLaFenetreModifiee());
    choisitCommande(editeurEspaceCommande);
    verifieFenetreOutil("editeur-espace-apres-execution", lignes);
    EXPECT_EQ(plat::getWindowText(table()->fenetreAnnexe), titre);
    fermeFenetreOutil();
    outilsEspaceFerme();
}

// The space figure's comment: written with an expression in the comment editor (Editer >
// Editer commentaire), applied by its menu, then read drawn in the comment window (Afficher >
// Commentaire); the figure, changed, closes after its question.
void Scenario::commentaireEspace() {
    TFenetreFigureDunmarel* f = outilsEspaceOuvre("commentaire.k3w");
    ASSERT_NE(f, nullptr);
    const auto outilCommentaire = [](std::uint8_t genre) -> plat::WidgetWindow* {
        if (!attend([genre] { return table()->typeFenetreAnnexe == genre; })) return nullptr;
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        if (!w || !QTest::qWaitForWindowExposed(w->frame(), vktest::limiteAttenteMs)) return nullptr;
        calme();
        return w;
    };
    // What the drawn comment shows in black: the text and the radical's lines.
    const auto encreCommentaire = [](QWidget* dessin) {
        const QImage image = dessin->grab().toImage();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 100;
        return n;
    };

    choisitCommande(120);
    plat::WidgetWindow* editeur = outilCommentaire(139);
    ASSERT_NE(editeur, nullptr);
    // In the figure area, the menus left free.
    EXPECT_TRUE(zoneEcran().contains(editeur->frame()->geometry()));
    QWidget* memo = editeur->frame()->findChild<QWidget*>("Memo1");
    ASSERT_NE(memo, nullptr);
    ASSERT_TRUE(attend([&] { return QApplication::focusWidget() == memo; }));
    QTest::keyClicks(memo, "La diagonale du carre vaut \\rac(2)\\ fois son cote.");
    touche(Qt::Key_Return);
    QTest::keyClicks(memo, "Et \\vec(A,B)\\ est un vecteur.");
    QWidget* apercu = editeur->frame()->findChild<QWidget*>("PaintBox1");
    ASSERT_NE(apercu, nullptr);
    EXPECT_TRUE(attend([&] { return apercu->isVisible() && encreCommentaire(apercu) > 100; }));
    photo("editeur-commentaire-espace");
    // Ok: the editor's "Actualiser".
    QMenuBar* barre = editeur->menuBar();
    QAction* appliquer = barre->findChild<QAction*>("Appliquer");
    ASSERT_NE(appliquer, nullptr);
    QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, barre->actionGeometry(appliquer).center());
    EXPECT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    EXPECT_TRUE(f->figureDeLaFenetreModifiee());

    choisitCommande(79);
    plat::WidgetWindow* fenetre = outilCommentaire(136);
    ASSERT_NE(fenetre, nullptr);
    EXPECT_TRUE(zoneEcran().contains(fenetre->frame()->geometry()));
    EXPECT_GE(fenetre->clientRect().right, 318);
    QWidget* dessin = fenetre->frame()->findChild<QWidget*>("PaintBox1");
    ASSERT_NE(dessin, nullptr);
    EXPECT_GT(encreCommentaire(dessin), 100);
    photo("commentaire-espace");
    fermeFenetreOutil();

    outilsEspaceFerme();
}

// The tetrahedron copied under that name, the lines given added before its end, and opened.
TFenetreFigureDunmarel* Scenario::outilsEspaceOuvre(const char* nom, std::initializer_list<std::string> ajout) {
    const char* donnees = std::getenv("VK_TESTDATA");
    std::string texte = contenuFichier(fs::path(donnees ? donnees : "testdata") / "figures" / "tetraedre.k3w");
    // After the last object's line, before the blank line that ends the objects.
    const std::size_t fin = texte.rfind("\r\n\r\nFin de la figure");
    EXPECT_NE(fin, std::string::npos);
    if (fin == std::string::npos) return nullptr;
    std::string lignes;
    for (const std::string& l : ajout) lignes += l + "\r\n";
    texte.insert(fin + 2, lignes);
    const fs::path chemin = dossier_ / "Documents" / nom;
    std::ofstream(chemin, std::ios::binary) << texte;
    ouvreFichier(chemin, "Ouvrir une figure de l'espace");
    if (::testing::Test::HasFatalFailure()) return nullptr;
    TFenetreFigureDunmarel* f = figureActive();
    EXPECT_NE(f, nullptr);
    if (f) { EXPECT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); })); }
    return f;
}

// The active figure closed, "Non" to saving it when it changed.
void Scenario::outilsEspaceFerme() {
    const bool question = figureActive() && figureActive()->figureDeLaFenetreModifiee();
    if (question)
        quandModal(vktest::Boite::message(QStringLiteral("Voulez-vous enregistrer la figure")), [](QWidget* m) {
            auto* b = qobject_cast<QMessageBox*>(m);
            if (!b) return;
            for (QAbstractButton* k : b->buttons())
                if (b->buttonRole(k) == QMessageBox::NoRole) QTest::mouseClick(k, Qt::LeftButton);
        });
    choisitTexte({"Fichier", "Fermer la figure active"});
    if (question) { EXPECT_TRUE(attend([&] { return modalTraite(); })); }
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
}

// The pixel of that colour nearest the middle of its pixels in the picture.
QPoint stylesEspacePointDe(const QImage& image, const QColor& c) {
    const auto proche = [&](int x, int y) {
        const QColor p = image.pixelColor(x, y);
        return std::abs(p.red() - c.red()) + std::abs(p.green() - c.green()) + std::abs(p.blue() - c.blue()) <= 60;
    };
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (proche(x, y)) sx += x, sy += y, ++n;
    if (n == 0) return {-1, -1};
    QPoint meilleur(-1, -1);
    long distance = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (proche(x, y)) {
                const long d = (x - sx / n) * (x - sx / n) + (y - sy / n) * (y - sy / n);
                if (distance < 0 || d < distance) distance = d, meilleur = {x, y};
            }
    return meilleur;
}

// The space Styles palette: opened from the menu, a colour cell then the red segment clicked:
// the segment turns green; its close box closes it.
void Scenario::stylesEspace() {
    TFenetreFigureDunmarel* f = outilsEspaceOuvre("styles.k3w");
    if (!f) return;
    const std::string avant = texteFigureEspace(f->numero());
    choisitCommande(88);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 132; }));
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(w, nullptr);
    QPointer<QWidget> cadre = w->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    calme();
    // At the top left of the figure area, not over the menus.
    EXPECT_TRUE(zoneEcran().contains(cadre->geometry().topLeft()));
    // Its whole client area: at least the cells' 128 pixels wide, the cells and the three buttons
    // seen.
    QWidget* palette = w->client();
    ASSERT_NE(palette, nullptr);
    EXPECT_GE(palette->width(), 128);
    EXPECT_GE(palette->height(), 461);
    EXPECT_TRUE(QGuiApplication::primaryScreen()->geometry().contains(vktest::cadreEcran(cadre)));
    for (const char* bouton : {"BoutonRappel", "BoutonAide", "BoutonFermer"}) {
        auto* b = palette->findChild<QAbstractButton*>(bouton);
        ASSERT_NE(b, nullptr) << bouton;
        EXPECT_TRUE(b->isVisible()) << bouton;
        EXPECT_LE(b->geometry().bottom(), palette->height()) << bouton;
    }
    EXPECT_EQ(sansEt(palette->findChild<QAbstractButton*>("BoutonFermer")->text()), "X");
    photo("styles-espace");

    // Cell 14 gives colour 2, green; then the segment [AB] clicked in the figure.
    QTest::mouseClick(palette, Qt::LeftButton, Qt::NoModifier, QPoint(52, 47));
    QWidget* client = f->client();
    ASSERT_NE(client, nullptr);
    const QRect visible = QRect(client->mapToGlobal(QPoint(0, 0)), client->size()).intersected(zoneEcran());
    // The figure as it shows, the palette's own colours left out.
    const auto figureVue = [&] {
        QImage image = ecran(visible);
        if (cadre) QPainter(&image).fillRect(vktest::cadreEcran(cadre).translated(-visible.topLeft()), Qt::white);
        return image;
    };
    const QImage image = figureVue();
    const QPoint rougeVu = stylesEspacePointDe(image, rouge);
    ASSERT_GE(rougeVu.x(), 0);
    const QPoint clic = client->mapFromGlobal(visible.topLeft() + rougeVu);
    EXPECT_EQ(pixelsDe(image, QColor(0, 255, 0)), 0);
    QTest::mouseClick(client, Qt::LeftButton, Qt::NoModifier, clic);
    EXPECT_TRUE(attend([&] { return pixelsDe(figureVue(), QColor(0, 255, 0)) > 20; }));
    const std::string apres = texteFigureEspace(f->numero());
    EXPECT_NE(apres, avant);
    EXPECT_NE(avant.find("Dessin de [AB]: rouge"), std::string::npos) << avant;
    EXPECT_EQ(apres.find("Dessin de [AB]: rouge"), std::string::npos) << apres;
    EXPECT_TRUE(f->figureDeLaFenetreModifiee());
    // The palette stays open for the next clicks.
    EXPECT_EQ(table()->typeFenetreAnnexe, 132);
    photo("styles-espace-segment-vert");

    fermeFenetreOutil();
    EXPECT_TRUE(attend([&] { return !cadre || !cadre->isVisible(); }));
    // The repeat command opens it again.
    EXPECT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); }));
    touche(Qt::Key_B, Qt::ControlModifier);
    EXPECT_TRUE(attend([] { return table()->typeFenetreAnnexe == 132; }));
    if (table()->typeFenetreAnnexe == 132) fermeFenetreOutil();
    outilsEspaceFerme();
}

// The space function by values: opened from the menu on a new function, its grid and edits
// shown; its close box closes it.
void Scenario::valeursFonctionEspace() {
    if (!outilsEspaceOuvre("valeurs.k3w")) return;
    choisitCommande(128);
    verifieFenetreOutil("valeurs-fonction-espace", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        auto* grille = w->frame()->findChild<QTableWidget*>();
        int edits = 0;
        for (QLineEdit* e : w->frame()->findChildren<QLineEdit*>()) edits += e->isVisible();
        return grille && grille->isVisible() ? edits + 1 : 0;
    });
    EXPECT_EQ(table()->typeFenetreAnnexe, 138);
    fermeFenetreOutil();
    outilsEspaceFerme();
}

// The space table of values: its command object's key opens it on the rows computed.
void Scenario::tableauValeursEspace() {
    if (!outilsEspaceOuvre("tableau.k3w", {"a r\xE9" "el libre", "   Objet libre a, param\xE8tre: 3", "b = a*a - 1",
                                          "c = 2*a",
                                          "tab (touche K) tableau de (a,1) (b,2) (c,2) \xE0 partir de 0 (pas 0.5) (4 lignes)"}))
        return;
    touche(Qt::Key_K);
    verifieFenetreOutil("tableau-valeurs-espace", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        auto* t = w->frame()->findChild<QTableWidget*>();
        return t ? t->rowCount() : 0;
    });
    EXPECT_EQ(table()->typeFenetreAnnexe, 137);
    // The variable's column from 0 by 0.5, with the decimal comma; b = a*a - 1 beside it.
    if (auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe)))
        if (auto* t = w->frame()->findChild<QTableWidget*>()) {
            std::vector<std::string> a, b;
            for (int r = 1; r < t->rowCount(); ++r)
                for (auto [c, v] : {std::pair{0, &a}, std::pair{1, &b}})
                    v->push_back(t->item(r, c) ? depuisQt(t->item(r, c)->text().trimmed()) : "");
            EXPECT_EQ(a, (std::vector<std::string>{"0", "0,5", "1", "1,5"}));
            EXPECT_EQ(b, (std::vector<std::string>{"-1", "-0,75", "0", "1,25"}));
        }
    fermeFenetreOutil();
    outilsEspaceFerme();
}

// The space menu filter: opened from the menu, its two lists filled; its close box closes it.
void Scenario::filtreMenusEspace() {
    if (!outilsEspaceOuvre("filtre.k3w")) return;
    choisitCommande(114);
    verifieFenetreOutil("filtre-menus-espace", [] {
        auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        const auto listes = w->frame()->findChildren<QListWidget*>();
        int lignes = listes.size() == 2 ? 0 : -100;
        for (QListWidget* l : listes) lignes += l->isVisible() ? l->count() : -100;
        return lignes;
    });
    EXPECT_EQ(table()->typeFenetreAnnexe, 133);
    fermeFenetreOutil();
    outilsEspaceFerme();
}

void Scenario::quitteEnFrancais() {
    fini_ = true;
    choisitTexte({"Fichier", "Quitter"});
}

// Fichier > Quitter with Préférences open ends the program all the same.
void Scenario::quitteAvecPreferences() {
    choisitTexte({"Options", "Pr\xC3\xA9" "f\xC3\xA9rences"});
    ASSERT_TRUE(attend([] {
        TFenetrePreferences* p = fenetrePreferences();
        return p && p->isVisible() && p->windowHandle() && p->windowHandle()->isExposed();
    }));
    photo("preferences-avant-de-quitter");
    fini_ = true;
    choisitTexte({"Fichier", "Quitter"});
}

// Three figures cascaded while the second is in use: each one's title bar shows whole, none lies
// under a window above it, and the one in use stays in front.
void Scenario::cascadeDeTroisFigures() {
    for (const char* nom : {"premier.v2w", "second.v2w", "troisieme.v2w"}) {
        ecritFigure(dossier_ / "Documents" / nom, figureCercle);
        ouvreFichier(dossier_ / "Documents" / nom);
        if (::testing::Test::HasFatalFailure()) return;
    }
    QMdiSubWindow* enUsage = sousFenetres()[1];
    zone()->setActiveSubWindow(enUsage);
    ASSERT_TRUE(attend([&] { return zone()->activeSubWindow() == enUsage; }));
    choisitTexte({"Fenêtre", "Cascade"});
    photo("cascade-de-trois");
    const auto pile = zone()->subWindowList(QMdiArea::StackingOrder);
    ASSERT_EQ(pile.size(), 3);
    EXPECT_EQ(zone()->activeSubWindow(), enUsage);
    EXPECT_EQ(pile.back(), enUsage);
    for (qsizetype i = 0; i < pile.size(); ++i) {
        QMdiSubWindow* s = pile[i];
        SCOPED_TRACE(depuisQt(s->windowTitle()));
        ASSERT_NE(s->widget(), nullptr);
        // The title bar: the window's band above its contents.
        const QRect titre(s->pos(), QSize(s->width(), s->widget()->y()));
        EXPECT_GE(titre.height(), 10);
        EXPECT_TRUE(zone()->viewport()->rect().contains(titre));
        for (qsizetype j = i + 1; j < pile.size(); ++j)
            EXPECT_FALSE(pile[j]->geometry().intersects(titre)) << depuisQt(pile[j]->windowTitle());
    }
}

// A language chosen while the second of three figures is in use: that figure is still the one
// in use afterwards, and the three are there as before.
void Scenario::langueGardeLaFigureEnUsage() {
    const auto avant = sousFenetres();
    ASSERT_EQ(avant.size(), 3u);
    QMdiSubWindow* enUsage = avant[1];
    zone()->setActiveSubWindow(enUsage);
    ASSERT_TRUE(attend([&] { return zone()->activeSubWindow() == enUsage; }));
    choisitTexte({"Options", "Langue", "Anglais"});
    ASSERT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "File"; }));
    EXPECT_TRUE(attend([&] { return sousFenetres() == avant; }));
    photo("anglais-figure-en-usage");
    EXPECT_EQ(zone()->activeSubWindow(), enUsage) << depuisQt(zone()->activeSubWindow()
                                                                  ? zone()->activeSubWindow()->windowTitle()
                                                                  : QString());
    EXPECT_EQ(figureActive(), dynamic_cast<SousFenetreFigure*>(enUsage)->figure());
    choisitTexte({"Options", "Language", "French"});
    ASSERT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "Fichier"; }));
    EXPECT_EQ(zone()->activeSubWindow(), enUsage);
}

// A plane figure's text as the program writes it now, in the language in force; empty when it
// cannot be written whole.
std::string textePlan(TFenetreFigureDunmarel* f) {
    const plat::HGlobal h = VRTexteFigure(std::int16_t(f->numero()));
    if (h == 0) return {};
    std::string texte(static_cast<const char*>(plat::globalLock(h)));
    plat::globalUnlock(h);
    plat::globalFree(h);
    return texte;
}

// The teacher's figure named on the command line, "leçon-réelle.v2w" in "Leçons": a free real
// at 1e223, whose line lies at the line's bound in French and in English, and past it in German.
const fs::path dossierLecons = "Le\xC3\xA7ons";
const fs::path fichierLecon = "le\xC3\xA7on-r\xC3\xA9" "elle.v2w";

// German chosen through the menus with that figure open: "Structure saturée" is told in front of
// the figure and answered, and the language, the menus and the figure stay as they were; English
// is taken with no box; Ctrl+S writes the figure in English under its name, and the file opened
// again in French gives the figure it was.
void Scenario::langueRefuseeParLaFigure() {
    const fs::path nom = dossier_ / dossierLecons / fichierLecon;
    ASSERT_EQ(sousFenetres().size(), 1u);
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->legende(), plat::utf8ToCp1252(nom.string()));
    const std::string francais = textePlan(f);
    const std::string debut = "\r\n   Objet libre a, param\xE8tre: ";
    const std::size_t i = francais.find(debut);
    ASSERT_NE(i, std::string::npos) << francais;
    const std::string chiffres =
        francais.substr(i + debut.size(), francais.find("\r\n", i + debut.size()) - i - debut.size());
    EXPECT_EQ(chiffres.size(), 224u) << chiffres;
    const std::string ligne = debut.substr(2) + chiffres;
    // With its CR LF: at the bound in French, past it in German.
    EXPECT_EQ(ligne.size() + 2, base::longueurMaxLigneFigure);
    EXPECT_GT(("   freies Objekt a, mit Parameter: " + chiffres).size() + 2, base::longueurMaxLigneFigure);
    const std::string legende = f->legende();
    photo("figure-au-bord-de-la-ligne");
    // Options > Langue opened as a user opens it, to be seen with its tick, then closed.
    const auto montreMenuLangue = [this](const std::string& image) {
        ASSERT_TRUE(focusX());
        QMenuBar* barre = principale().menuBar();
        QMenu* options = principale().menuOptions;
        QMenu* langue = principale().MenuLangue;
        QTest::mouseClick(barre, Qt::LeftButton, Qt::NoModifier, barre->actionGeometry(options->menuAction()).center());
        ASSERT_TRUE(attend([&] { return options->isVisible() && montreOuFerme(options); }));
        const QRect r = options->actionGeometry(langue->menuAction());
        const QPoint cible = options->mapToGlobal(r.center());
        QCursor::setPos(cible);
        ASSERT_TRUE(attend([cible] { return QCursor::pos() == cible; }));
        calme();
        QTest::mouseClick(options, Qt::LeftButton, Qt::NoModifier, r.center());
        ASSERT_TRUE(attend([&] { return langue->isVisible() && montreOuFerme(langue); }));
        photo(image);
        ASSERT_TRUE(fermeMenus());
        rendPrincipaleActive();
    };

    // The box answered by the server's keyboard once it has the input focus, in front of the
    // main window in the window manager's stack.
    std::string saturee;
    bool devant = false;
    quandModal(
        vktest::Boite::message(QStringLiteral("Structure satur")),
        [&](QWidget* m) {
            auto* b = qobject_cast<QMessageBox*>(m);
            if (!b) return;
            saturee = depuisQt(b->text());
            const std::vector<std::uint64_t> pile = ecran_.empilement();
            const auto boite = std::find(pile.begin(), pile.end(), b->winId());
            const auto fenetre = std::find(pile.begin(), pile.end(), principale().winId());
            devant = boite != pile.end() && fenetre != pile.end() && boite > fenetre;
            photo("allemand-refuse");
            const std::uint32_t entree = vktest::ClavierX::symbole("Return");
            x_.touche(entree, true);
            x_.touche(entree, false);
        },
        [this](QWidget* m) { return x_.aLeFocus(m->winId()); });
    choisitTexte({"Options", "Langue", "Allemand"});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_TRUE(attend([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_NE(saturee.find("Structure satur\xE9" "e"), std::string::npos) << saturee;
    EXPECT_TRUE(devant) << "the box lies under the main window";
    calme();
    EXPECT_EQ(table()->langue, 1);
    EXPECT_EQ(sansEt(principale().Fichier->title()), "Fichier");
    EXPECT_EQ(sansEt(principale().MenuLangue->title()), "Langue");
    EXPECT_TRUE(principale().menuFrancais->isChecked());
    EXPECT_FALSE(principale().menuAllemand->isChecked());
    ASSERT_EQ(sousFenetres().size(), 1u);
    EXPECT_EQ(figureActive(), f);
    EXPECT_EQ(f->legende(), legende);
    EXPECT_EQ(textePlan(f), francais);
    rendPrincipaleActive();
    photo("allemand-refuse-menus-francais");
    montreMenuLangue("allemand-refuse-coche-francais");
    if (::testing::Test::HasFatalFailure()) return;

    choisitTexte({"Options", "Langue", "Anglais"});
    ASSERT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "File"; }));
    calme();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(table()->langue, 2);
    EXPECT_EQ(sansEt(principale().MenuLangue->title()), "Language");
    EXPECT_TRUE(principale().menuAnglais->isChecked());
    EXPECT_FALSE(principale().menuFrancais->isChecked());
    ASSERT_EQ(sousFenetres().size(), 1u);
    EXPECT_EQ(figureActive(), f);
    const std::string anglaise = "\r\n   Free object a, parameter: " + chiffres + "\r\n";
    EXPECT_NE(textePlan(f).find(anglaise), std::string::npos) << textePlan(f);
    photo("anglais-pris");
    montreMenuLangue("anglais-coche");
    if (::testing::Test::HasFatalFailure()) return;

    // Ctrl+S on the server's keyboard, as a user types it, once the main window has the focus.
    ASSERT_TRUE(focusX());
    const std::uint32_t ctrl = vktest::ClavierX::symbole("Control_L"), s = vktest::ClavierX::symbole("s");
    ASSERT_TRUE(x_.touche(ctrl, true));
    ASSERT_TRUE(x_.touche(s, true));
    ASSERT_TRUE(x_.touche(s, false));
    ASSERT_TRUE(x_.touche(ctrl, false));
    ASSERT_TRUE(attend([&] { return contenuFichier(nom).find(anglaise) != std::string::npos; })) << contenuFichier(nom);
    calme();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    photo("anglais-enregistre");

    // Back in French, the figure closed with no question and opened again from its file.
    choisitTexte({"Options", "Language", "French"});
    ASSERT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "Fichier"; }));
    choisitTexte({"Fichier", "Fermer la figure active"});
    ASSERT_TRUE(attend([&] { return sousFenetres().empty(); }));
    ouvreFichier(nom, "Ouvrir une figure du plan", nom.parent_path());
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* g = figureActive();
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->legende(), plat::utf8ToCp1252(nom.string()));
    EXPECT_EQ(VRValeurScalaireDouble(std::int16_t(g->numero()), "a"), 1e223);
    EXPECT_EQ(textePlan(g), francais);
    rendPrincipaleActive();
    photo("relue-en-francais");
}

// The document title a PDF file keeps in its information dictionary, in UTF-8: a literal string,
// UTF-16 after its byte order mark or else single bytes.
std::string titrePdf(const std::string& pdf) {
    std::size_t i = pdf.find("/Title");
    if (i == std::string::npos) return "(none)";
    i = pdf.find_first_not_of(" \r\n", i + 6);
    if (i == std::string::npos || pdf[i] != '(') return "(not a literal string)";
    std::string octets;
    int profondeur = 0;
    for (++i; i < pdf.size(); ++i) {
        char c = pdf[i];
        if (c == '\\' && i + 1 < pdf.size()) {
            c = pdf[++i];
            if (c >= '0' && c <= '7') {
                int v = 0;
                for (int k = 0; k < 3 && i < pdf.size() && pdf[i] >= '0' && pdf[i] <= '7'; ++k, ++i) v = v * 8 + (pdf[i] - '0');
                --i;
                c = char(v);
            } else if (c == 'n') {
                c = '\n';
            } else if (c == 'r') {
                c = '\r';
            } else if (c == 't') {
                c = '\t';
            }
        } else if (c == '(') {
            ++profondeur;
        } else if (c == ')' && profondeur-- == 0) {
            break;
        }
        octets += c;
    }
    if (octets.size() >= 2 && octets[0] == '\xFE' && octets[1] == '\xFF') {
        QString t;
        for (std::size_t k = 2; k + 1 < octets.size(); k += 2)
            t += QChar(char16_t((std::uint8_t(octets[k]) << 8) | std::uint8_t(octets[k + 1])));
        return t.toStdString();
    }
    return QString::fromLatin1(octets.data(), qsizetype(octets.size())).toStdString();
}

// Printing on a machine with no printer: the set-up opens, and each figure, of the plane or of
// space, new or opened from a file, is printed through Fichier > Imprimer to the PDF file the
// user names in the print dialog; the dialog proposes a file named after the figure, and the
// PDF keeps the figure's name as its title. Each case runs with every random draw at one end of
// its range: a new figure's point is drawn wherever the draws land.
void Scenario::impressionDansUnFichier() {
    const fs::path documents = dossier_ / "Documents", eleves = dossier_ / "\xC3\x89l\xC3\xA8ves";
    fs::create_directories(eleves);
    ecritFigure(documents / "impression.v2w", figureCercle);
    ecritFigure(eleves / "le\xC3\xA7on.v2w", figureCercle);
    const char* donnees = std::getenv("VK_TESTDATA");
    fs::copy_file(fs::path(donnees ? donnees : "testdata") / "figures" / "tetraedre.k3w", documents / "cube.k3w");
    constexpr std::uint32_t bas = 0, haut = 0xFFFFFFFFu;
    struct Cas {
        const char* quoi;
        std::uint32_t tirage;  // every random draw of the case
        std::uint8_t genre;
        fs::path fichier;  // none: a new figure
        const char* nomNouvelle;
        fs::path ouvrir;   // where its Ouvrir box begins
        fs::path propose;  // where its PDF is proposed
        fs::path puis;     // a figure opened and closed again before it prints
    };
    // A figure prints beside its file, whatever was opened since, and a new one where the save
    // box would open: the folder of the last figure opened. A new figure of each kind meets both
    // ends of the draws.
    const Cas cas[] = {
        {"plan-fichier", bas, genrePlan, documents / "impression.v2w", nullptr, documents, documents},
        {"plan-nouvelle", bas, genrePlan, {}, "Figure Varenda ", {}, documents},
        {"espace-nouvelle", haut, genreEspace, {}, "Figure Korimble ", {}, documents},
        {"espace-fichier", haut, genreEspace, documents / "cube.k3w", nullptr, documents, documents},
        {"plan-eleves", bas, genrePlan, eleves / "le\xC3\xA7on.v2w", nullptr, documents, eleves},
        {"espace-nouvelle-eleves", bas, genreEspace, {}, "Figure Korimble ", {}, eleves},
        {"plan-nouvelle-eleves", haut, genrePlan, {}, "Figure Varenda ", {}, eleves},
        {"plan-eleves-puis-documents", haut, genrePlan, eleves / "le\xC3\xA7on.v2w", nullptr, eleves, eleves,
         documents / "cube.k3w"},
    };
    struct TiragesLibres {
        ~TiragesLibres() { plat::setForcedRandomDraw(std::nullopt); }
    } const tiragesLibres;
    bool premier = true;
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        plat::setForcedRandomDraw(c.tirage);
        if (!c.fichier.empty()) {
            ouvreFichier(c.fichier, c.genre == genrePlan ? "Ouvrir une figure du plan" : "Ouvrir une figure de l'espace",
                         c.ouvrir);
            if (!c.puis.empty()) {
                ouvreFichier(c.puis, "Ouvrir une figure de l'espace", c.fichier.parent_path());
                choisitTexte({"Fichier", "Fermer la figure active"});
                ASSERT_TRUE(attend([&] { return sousFenetres().size() == 1u; }));
            }
        } else {
            choisitTexte({"Fichier", c.genre == genrePlan ? "Nouvelle figure du plan" : "Nouvelle figure de l'espace"});
            ASSERT_TRUE(attend([&] { return sousFenetres().size() == 1u; }));
            // A figure with nothing drawn is not printed: a point made through its dialog, seen
            // drawn. A free point of the plane lies inside the window wherever the draw lands; one
            // of space is put at random near the centre, and may lie outside: the point of space
            // is given its coordinates.
            ASSERT_NO_FATAL_FAILURE(pointDessine(c.genre));
        }
        if (::testing::Test::HasFatalFailure()) return;
        TFenetreFigureDunmarel* f = figureActive();
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->genre(), c.genre);
        // The figure's title, "impression : " or "Figure Varenda 2 : ", its separator left out.
        const std::string titre = !c.fichier.empty() ? c.fichier.stem().string() : c.nomNouvelle + std::to_string(f->numero());

        if (premier) {
            bool miseEnPage = false;
            quandModal(vktest::Boite::classe("QPageSetupDialog"), [&](QWidget* m) {
                miseEnPage = m->inherits("QPageSetupDialog");
                photo("mise-en-page");
                if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
            });
            choisitTexte({"Fichier", "Configurer l'imprimante"});
            ASSERT_TRUE(attend([&] { return modalTraite(); }));
            EXPECT_TRUE(miseEnPage);
            premier = false;
        }

        choisitTexte({"Fichier", "Imprimer"});
        ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
        auto* reglages = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
        ASSERT_NE(reglages, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(reglages->frame()));
        ASSERT_TRUE(attend([&] {
            return QApplication::focusWidget() && reglages->frame()->isAncestorOf(QApplication::focusWidget());
        }));
        // A picture 100 mm wide, over what the field held.
        touche(Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), "100");
        photo(std::string("reglages-impression-") + c.quoi);
        const fs::path pdf = dossier_ / "Documents" / (std::string(c.quoi) + "-imprime.pdf");
        std::string propose;
        // Anything else (a box) is closed by the watch, which fails the step naming it.
        quandModal(vktest::Boite::classe("QPrintDialog"), [&](QWidget* m) {
            auto* nom = m->findChild<QLineEdit*>("filename");
            if (!nom) return;
            propose = nom->text().toStdString();  // the system's name
            photo(std::string("dialogue-impression-") + c.quoi);
            nom->setText(QString::fromStdString(pdf.string()));
            if (auto* boutons = m->findChild<QDialogButtonBox*>())
                for (QAbstractButton* b : boutons->buttons())
                    if (boutons->buttonRole(b) == QDialogButtonBox::AcceptRole) {
                        QTest::mouseClick(b, Qt::LeftButton);
                        return;
                    }
        });
        touche(Qt::Key_Return);
        ASSERT_TRUE(attend([&] { return modalTraite(); }));
        // A PDF file named after the figure, beside its file or where the save box would open.
        EXPECT_EQ(fs::path(propose).parent_path(), c.propose);
        EXPECT_EQ(fs::path(propose).filename().string(), titre + ".pdf");
        ASSERT_TRUE(attend([&] { return fs::exists(pdf) && fs::file_size(pdf) > 100; }));
        // Written whole once the print is over and the settings are gone.
        EXPECT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
        calme();
        const std::string contenu = contenuFichier(pdf);
        EXPECT_EQ(contenu.substr(0, 4), "%PDF");
        EXPECT_EQ(titrePdf(contenu), titre);
        photo(std::string("imprime-") + c.quoi);

        // Closed without saving what the print settings changed.
        const bool question = f->figureDeLaFenetreModifiee();
        if (question) {
            quandModal(vktest::Boite::message(QStringLiteral("Voulez-vous enregistrer la figure")), [&](QWidget* m) {
                auto* b = qobject_cast<QMessageBox*>(m);
                for (QAbstractButton* k : b->buttons())
                    if (b->buttonRole(k) == QMessageBox::NoRole) QTest::mouseClick(k, Qt::LeftButton);
            });
        }
        choisitTexte({"Fichier", "Fermer la figure active"});
        if (question) {
            EXPECT_TRUE(attend([&] { return modalTraite(); }));
        }
        ASSERT_TRUE(attend([&] { return sousFenetres().empty(); }));
    }
}

void Scenario::pointDessine(std::uint8_t genre) {
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    // What the figure draws, without the windows above it.
    const auto vue = [f] { return f->client()->grab().toImage(); };
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f->client(), vktest::limiteAttenteMs));
    calme();
    const QImage vide = vue();
    choisitCommande(genre == genrePlan ? commandePointDansLePlan : commandePointCoordonneesEspace);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
    auto* dialogue = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(dialogue, nullptr);
    ASSERT_TRUE(attend([&] {
        return QApplication::focusWidget() && dialogue->frame()->isAncestorOf(QApplication::focusWidget());
    }));
    if (genre == genrePlan) {
        QTest::keyClicks(QApplication::focusWidget(), "A");
    } else {
        // x, y and z, then the name.
        for (const auto& [champ, texte] : {std::pair{"Edit1", "0"}, {"Edit2", "0"}, {"Edit3", "0"}, {"Edit4", "A"}}) {
            auto* e = dialogue->frame()->findChild<QLineEdit*>(champ);
            ASSERT_NE(e, nullptr) << champ;
            e->setFocus();
            QTest::keyClicks(e, texte);
        }
    }
    touche(Qt::Key_Return);
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    ASSERT_TRUE(attend([&] { return vue() != vide; })) << "the point is not drawn in the window";
}

// A test program run by a row of the table below, on this screen: its output, its exit, and
// whether it ended of itself by the bound.
struct RunEnfant {
    std::string sortie;
    int code = -1;
    bool fini = false;
};
RunEnfant lanceEnfant(const QString& programme, const QStringList& arguments) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programme, arguments);
    RunEnfant r;
    r.fini = attend([&] { return p.state() == QProcess::NotRunning; });
    if (!r.fini) {
        p.kill();
        p.waitForFinished(vktest::limiteAttenteMs);
    }
    r.sortie = p.readAll().toStdString();
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return r;
}

// A box no step expects, whatever opened it (a menu item clicked, a key, a file handed over by a
// second start), is closed and fails the step that met it, naming its title and text, long
// before the step's wait would end; the run then goes on. So is a box of another kind than the
// one a step waits for (a message box where the Ouvrir box is awaited, a file dialog where a
// message box is), and a message box that says something else than the one awaited (a stray
// box where a file's refusal is awaited), which is not answered as the step's own. In a program
// of its own on this screen: a box the start shows (a file named on the command line) ends the
// run at once, failed, naming it; and a box a timer shows in the second test of the space host's
// screen tests is closed and fails that test.
void Scenario::boitesQueNulleEtapeNAttend() {
    // A figure too large to be saved as it stands: it opens, with a box that says so.
    const char* donnees = std::getenv("VK_TESTDATA");
    const fs::path tropGrande = dossier_ / "Documents" / "trop-grande.v2w";
    fs::copy_file(fs::path(donnees ? donnees : "testdata") / "figures" / "non-enregistrables" / "points-sans-parametres.v2w",
                  tropGrande);
    choisitTexte({"Fichier", "Nouvelle figure du plan"});
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 1u; }));
    QProcess second;
    // A row that runs a program of its own: the box is named in its output.
    RunEnfant enfant;
    bool refusRepondu = false;
    struct Cas {
        const char* quoi;
        std::function<void()> etape;  // as a step is written
        std::vector<std::string> nom;  // what the failure names
        std::vector<std::string> sortie = {};  // what else a program of its own says
    };
    const Cas cas[] = {
        {"clic",
         [this] {
             choisitTexte({"Fichier", "Imprimer"});
             ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; }));
         },
         {"\"Impression abandonn\xC3\xA9" "e\"", "Aucun objet de la figure\\rFigure", "n'est dessin\xC3\xA9.\""}},
        {"touche",
         [this] {
             touche(Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(attend([this] { return !figureActive()->sansTitre(); }));
         },
         {"Enregistrer sous\":"}},
        // A step that waits for a box of one kind and meets one of another: the first box is
        // not taken for the one awaited.
        {"message-pour-ouvrir",
         [this] { ouvreFichier(dossier_ / "Documents" / "cercle.v2w", "Imprimer"); },
         {"QMessageBox \"Impression abandonn\xC3\xA9" "e\"", "Aucun objet de la figure"}},
        {"fichier-pour-message",
         [this] {
             quandModal(vktest::Boite::message(QStringLiteral("trop grande pour")),
                        [](QWidget* m) { qobject_cast<QMessageBox*>(m)->accept(); });
             touche(Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(attend([this] { return modalTraite(); }));
         },
         {"QFileDialog \"", "Enregistrer sous\":"}},
        // A message box where another one, the refusal of a file, is awaited: closed, not taken.
        {"message-pour-refus",
         [this, &refusRepondu] {
             quandModal(vktest::Boite::message(QStringLiteral("Chargement impossible")),
                        [&refusRepondu](QWidget*) { refusRepondu = true; });
             choisitTexte({"Fichier", "Imprimer"});
             ASSERT_TRUE(attend([this] { return modalTraite(); }));
         },
         {"QMessageBox \"Impression abandonn\xC3\xA9" "e\"", "Aucun objet de la figure"}},
        {"second-lancement",
         [this, &second, &tropGrande] {
             QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
             env.insert("ASAN_OPTIONS", "detect_leaks=0");
             second.setProcessEnvironment(env);
             second.start(VK_PROGRAMME, {QString::fromStdString(tropGrande.string())});
             ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning && sousFenetres().size() == 2u; }));
         },
         {"trop-grande.v2w\\r\\nLa figure est trop grande pour \xC3\xAAtre enregistr\xC3\xA9" "e telle quelle.\""}},
        // This program started with a figure too large to be saved named on its command line: the
        // box its start shows is one no step expects.
        {"depart-ligne-de-commande",
         [&enfant] {
             std::error_code ec;
             const QString soi = QString::fromStdString(fs::read_symlink("/proc/self/exe", ec).string());
             enfant = lanceEnfant(soi, {"--gtest_filter=BoutEnBoutDepart.*", "--gtest_also_run_disabled_tests"});
         },
         {"QMessageBox \"", "trop-grande.v2w\\r\\nLa figure est trop grande pour"},
         {"[  FAILED  ] BoutEnBoutDepart."}},
        // A box shown as this program ends, in a program of its own: the end closes it before
        // any turn of the watch, which names it all the same.
        {"fin-du-programme",
         [&enfant] {
             std::error_code ec;
             const QString soi = QString::fromStdString(fs::read_symlink("/proc/self/exe", ec).string());
             enfant = lanceEnfant(soi, {"--gtest_filter=BoutEnBoutFin.*", "--gtest_also_run_disabled_tests"});
         },
         {"QMessageBox \"Fin\": \"Une bo\xC3\xAEte montr\xC3\xA9" "e en finissant\""},
         {"[  FAILED  ] BoutEnBoutFin."}},
        // The space host's first screen test, then one where a timer shows a box.
        {"minuterie-second-test-espace",
         [&enfant] {
             enfant = lanceEnfant(VK_HOTE_KR32, {"--gtest_filter=HoteKR32.SurEcranTheActiveFigureLiesOverItsControl:"
                                                 "HoteKR32.DISABLED_SurEcranABoxATimerShowsInALaterTestIsNamed",
                                                 "--gtest_also_run_disabled_tests"});
         },
         {"QMessageBox \"Minuterie\": \"Une boite que nulle etape n'attend\""},
         {"[       OK ] HoteKR32.SurEcranTheActiveFigureLiesOverItsControl",
          "[  FAILED  ] HoteKR32.DISABLED_SurEcranABoxATimerShowsInALaterTestIsNamed"}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.quoi);
        enfant = {};
        ::testing::TestPartResultArray echecs;
        QElapsedTimer duree;
        duree.start();
        {
            const ::testing::ScopedFakeTestPartResultReporter intercepte(
                ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ALL_THREADS, &echecs);
            // A row is a step: a choice that cannot be made ends it.
            try {
                c.etape();
            } catch (const EtapeArretee&) {
            }
        }
        const qint64 ms = duree.elapsed();
        vktest::attentesInterrompues() = false;
        std::string boite;
        for (int i = 0; i < echecs.size(); ++i)
            if (const std::string m = echecs.GetTestPartResult(i).message(); m.find("a box no step expected") != std::string::npos) {
                EXPECT_TRUE(echecs.GetTestPartResult(i).fatally_failed()) << m;
                EXPECT_EQ(boite, "") << "twice";
                // Its line, before the trace the test adds: the box's line ends written out, so
                // that its whole text is there.
                boite = m.substr(m.find("a box no step expected"));
                boite.resize(std::min(boite.size(), boite.find('\n')));
            }
        if (!c.sortie.empty()) {
            // Ended of itself, failed, the box named in its output, as the test that met it says.
            EXPECT_TRUE(enfant.fini) << enfant.sortie;
            EXPECT_EQ(enfant.code, 1) << enfant.sortie;
            EXPECT_EQ(boite, "") << "in this program";
            if (const std::size_t i = enfant.sortie.find("a box no step expected"); i != std::string::npos)
                boite = enfant.sortie.substr(i, enfant.sortie.find('\n', i) - i);
            for (const std::string& n : c.sortie) EXPECT_NE(enfant.sortie.find(n), std::string::npos) << n << " in:\n" << enfant.sortie;
        }
        for (const std::string& n : c.nom) EXPECT_NE(boite.find(n), std::string::npos) << n << " in: " << boite;
        // Ended by the box, not by the wait's bound.
        EXPECT_LT(ms, vktest::limiteAttenteMs);
        calme();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        photo(std::string("boite-inattendue-") + c.quoi + "-fermee");
    }
    // The stray box was never answered as the refusal.
    EXPECT_FALSE(refusRepondu);
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    while (!sousFenetres().empty()) {
        const std::size_t avant = sousFenetres().size();
        choisitTexte({"Fichier", "Fermer la figure active"});
        ASSERT_TRUE(attend([&] { return sousFenetres().size() < avant; }));
    }
}

// Run by the table of boxes no step expects: a box shown from the program's loop, and the program
// ending from that box's own loop at once, before the watch has had a turn.
void Scenario::boiteEnFinissant() {
    QTimer::singleShot(0, [] {
        QMessageBox b(QMessageBox::Information, "Fin", QString::fromUtf8("Une bo\xC3\xAEte montr\xC3\xA9" "e en finissant"));
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        b.exec();
    });
    fini_ = true;
}

// The Styles palette opened from the menu: under the window manager's frame its whole title
// shows, its cells where they always are.
void Scenario::verifieTitreStyles(std::uint8_t genre, const char* quoi) {
    choisitCommande(commandeStylePlan);
    ASSERT_TRUE(attend([genre] { return table()->typeFenetreAnnexe == genre; }));
    auto* palette = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    ASSERT_NE(palette, nullptr);
    QWidget* cadre = palette->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    const std::string titre = plat::getWindowText(palette->handle());
    EXPECT_EQ(titre, "Styles");
    // The window manager frames it in its own time: its width once framed.
    const int besoin = plat::captionWidth(titre);
    EXPECT_TRUE(attend([&] { return cadre->frameGeometry().width() >= besoin; }))
        << cadre->frameGeometry().width() << " < " << besoin;
    // Openbox's frame cuts "Styles" to "S...es" under 147 pixels.
    EXPECT_GE(palette->client()->width(), 147);
    auto* fermer = palette->client()->findChild<QAbstractButton*>("BoutonFermer");
    ASSERT_NE(fermer, nullptr);
    EXPECT_EQ(fermer->geometry(), QRect(84, palette->client()->height() - 30, 39, 25));
    photo(quoi);
    fermeFenetreOutil();
}

void Scenario::titreStylesPlan() {
    ecritFigure(dossier_ / "Documents" / "styles.v2w", figureCercle);
    ouvreFichier(dossier_ / "Documents" / "styles.v2w");
    if (::testing::Test::HasFatalFailure()) return;
    verifieTitreStyles(genreStylesPlan, "titre-styles");
    choisitTexte({"Fichier", "Fermer la figure active"});
    EXPECT_TRUE(attend([&] { return sousFenetres().empty(); }));
}

void Scenario::titreStylesEspace() {
    if (!outilsEspaceOuvre("titre-styles.k3w")) return;
    verifieTitreStyles(132, "titre-styles-espace");
    outilsEspaceFerme();
}

// Space figures and a plane one tiled one way then the other: each window shows what its figure
// paints, and nothing of what lay there before.
void Scenario::mosaiquesSansTraces() {
    for (const char* nom : {"mosaique-1.k3w", "mosaique-2.k3w"})
        if (!outilsEspaceOuvre(nom)) return;
    ecritFigure(dossier_ / "Documents" / "mosaique.v2w", figureCercle);
    ouvreFichier(dossier_ / "Documents" / "mosaique.v2w");
    if (::testing::Test::HasFatalFailure()) return;
    const auto verifie = [&](const char* quoi) {
        SCOPED_TRACE(quoi);
        calme();
        for (QMdiSubWindow* s : sousFenetres()) {
            auto* f = dynamic_cast<SousFenetreFigure*>(s);
            ASSERT_NE(f, nullptr);
            // The whole window: its frame and its figure.
            const QRect r = QRect(s->mapToGlobal(QPoint(0, 0)), s->size()).intersected(zoneEcran());
            // Another window above hides part of it: only a window seen whole is compared.
            bool cachee = false;
            const auto pile = zone()->subWindowList(QMdiArea::StackingOrder);
            for (qsizetype j = pile.indexOf(s) + 1; j < pile.size(); ++j)
                cachee = cachee || pile[j]->geometry().intersects(s->geometry());
            if (cachee || r.isEmpty()) continue;
            const QImage vue = ecran(r);
            // Painted again whole: what it shows when nothing is left over.
            s->repaint();
            calme();
            const QImage propre = ecran(r);
            int differents = 0, derniere = -1;
            for (int y = 0; y < vue.height(); ++y)
                for (int x = 0; x < vue.width(); ++x)
                    if (vue.pixel(x, y) != propre.pixel(x, y)) ++differents, derniere = std::max(derniere, x);
            EXPECT_EQ(differents, 0) << depuisQt(s->windowTitle()) << ", up to column " << derniere << " of "
                                     << vue.width();
        }
    };
    choisitTexte({"Fenêtre", "Mosaïque horizontale"});
    verifie("mosaique-horizontale");
    photo("mosaique-horizontale-espace");
    choisitTexte({"Fenêtre", "Mosaïque verticale"});
    verifie("mosaique-verticale");
    photo("mosaique-verticale-espace");
    for (int i = 0; i < 3; ++i) {
        choisitTexte({"Fichier", "Fermer la figure active"});
        EXPECT_TRUE(attend([&, i] { return sousFenetres().size() == std::size_t(2 - i); }));
    }
}

// "VarendaKorimble lecon.v2w" was typed in the folder that holds it, while the program works in
// the documents, which hold another "lecon.v2w": the caller's file is open, titled with its full
// path. Then "VarendaKorimble deux.v2w", typed in the same folder, hands the caller's "deux.v2w"
// over to the running program, and ends.
void Scenario::fichiersDeLaLigneDeCommande() {
    const fs::path appel = dossier_ / "appel";
    EXPECT_EQ(fs::path(QDir::currentPath().toStdString()), dossier_ / "Documents");
    ASSERT_EQ(sousFenetres().size(), 1u);
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(depuisQt(sousFenetres().front()->windowTitle()), vktest::nomInterne(appel / "lecon.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "P"));
    EXPECT_FALSE(VRObjetValide(std::int16_t(f->numero()), "Q"));
    photo("ligne-de-commande");

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(appel.string()));
    second.start(VK_PROGRAMME, {"deux.v2w"});
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 2 && figureActive() && figureActive() != f; }))
        << sousFenetres().size() << " figures, the one in use " << (figureActive() == f ? "the first" : "another")
        << ", main window state " << int(principale().windowState()) << ", active "
        << (QApplication::activeWindow() ? "a window" : "none");
    TFenetreFigureDunmarel* g = figureActive();
    EXPECT_EQ(g->legende(), vktest::nomInterne(appel / "deux.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(g->numero()), "R"));
    EXPECT_FALSE(VRObjetValide(std::int16_t(g->numero()), "S"));
    EXPECT_EQ(principale().recentsTravail()[0], vktest::nomInterne(appel / "deux.v2w"));
    photo("ligne-de-commande-relais");
}

// After every hand-over a figure is in use, for the menus, the keys and the tool bar: a second
// start without a file, while several instances are forbidden, only brings the program to the
// front with its figure in use; a file handed over while another window is active is in use at
// once. The window's state at each hand-over is shell_remise_x's.
void Scenario::relaisFigureEnUsage() {
    TFenetreFigureDunmarel* g = figureActive();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(attend([&] { return principale().isActiveWindow(); }));
    ecritValeurRegistre("MultiLancement", "Non");
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.start(VK_PROGRAMME, QStringList());
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(attend([&] { return figureActive() == g && principale().isActiveWindow(); }))
        << (figureActive() ? "another figure" : "no figure") << " in use, main window "
        << (principale().isActiveWindow() ? "active" : "inactive");
    EXPECT_EQ(sousFenetres().size(), 2u);
    photo("relais-sans-fichier");

    // The teacher double-clicks a third file in another window: the program comes to the front
    // with that figure in use, and keeps it so once the window manager has answered.
    const fs::path trois = dossier_ / "appel" / "trois.v2w";
    ecritFigure(trois, {"T point libre", "   Objet libre T, param\xE8tres: 1, 2"});
    QWidget autre;
    autre.setWindowTitle(QStringLiteral("Fichiers"));
    autre.resize(400, 300);
    autre.show();
    autre.activateWindow();
    ASSERT_TRUE(attend([&] { return autre.isActiveWindow(); }));
    second.start(VK_PROGRAMME, {QString::fromStdString(trois.string())});
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(attend([&] {
        return sousFenetres().size() == 3 && principale().isActiveWindow() && figureActive() &&
               figureActive()->legende() == vktest::nomInterne(trois);
    })) << sousFenetres().size() << " figures, " << (figureActive() ? "one" : "none") << " in use";
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "T"));
    photo("relais-autre-fenetre");
}

// A figure file a teacher's editor saved in UTF-16 ("leçon refusée" in the folder "Géométrie"):
// the case a run of the refusal table tries on every road of the program.
struct CasRefus {
    const char* nom;
    std::uint8_t genre;
    bool grandBoutiste, marque;
};
CasRefus casRefus{};

const char* const texteRefusPlan = "Figure Varenda\r\nNum\xE9ro de version: 2\r\n\r\nP point libre\r\n"
                                   "   Objet libre P, param\xE8tres: 1, 2\r\n\r\nCommentaire\r\n"
                                   "Th\xE9or\xE8me de Thal\xE8s\r\nFin de la figure\r\n";
const char* const texteRefusEspace = "Figure Korimble\r\nNum\xE9ro de version: 1\r\n\r\n"
                                     "A point libre dans l'espace\r\n   Objet libre A, param\xE8tres: 0, 0, 0\r\n"
                                     "\r\nFin de la figure\r\n";

fs::path fichierRefuse(const fs::path& dossier) {
    return dossier / "G\xC3\xA9om\xC3\xA9trie" /
           (std::string("le\xC3\xA7on refus\xC3\xA9" "e ") + casRefus.nom + (casRefus.genre == genrePlan ? ".v2w" : ".k3w"));
}
std::string octetsRefuses() {
    return vktest::enUtf16(casRefus.genre == genrePlan ? texteRefusPlan : texteRefusEspace, casRefus.grandBoutiste,
                           casRefus.marque);
}
// The "Chargement impossible" box of the refused file, whichever road showed it.
bool boiteDeRefus(QWidget* m) {
    auto* b = qobject_cast<QMessageBox*>(m);
    return b && b->text().startsWith(QStringLiteral("Chargement impossible")) &&
           b->text().contains(QString::fromStdString(fichierRefuse("").filename().string()));
}

// The refused file's box, answered with Entrée from its own loop once it shows; its text kept.
void Scenario::repondBoiteDeRefus(const std::string& etape) {
    boiteDeRefus_.clear();
    quandModal(
        vktest::Boite::message(QString::fromStdString("Chargement impossible\r\n" + fichierRefuse(dossier_).string())),
        [this, etape](QWidget* m) {
            boiteDeRefus_ = qobject_cast<QMessageBox*>(m)->text().toStdString();
            photo(etape + "-boite");
            QTest::keyClick(m, Qt::Key_Return);
        },
        boiteDeRefus);
}

void Scenario::verifieRefus(const std::string& etape) {
    const fs::path fichier = fichierRefuse(dossier_);
    const std::string nom = plat::utf8ToCp1252(fichier.string());
    ASSERT_TRUE(attend([&] { return modalTraite(); })) << etape << ": no box";
    EXPECT_EQ(boiteDeRefus_, "Chargement impossible\r\n" + fichier.string()) << etape;
    ASSERT_TRUE(attend([&] { return vktest::modalMontre() == nullptr && sousFenetres().size() == 1u && figureActive(); }))
        << etape << ": " << sousFenetres().size() << " figures";
    TFenetreFigureDunmarel* f = figureActive();
    EXPECT_EQ(f->genre(), casRefus.genre) << etape;
    EXPECT_TRUE(f->sansTitre()) << etape;
    EXPECT_EQ(f->legende(), (casRefus.genre == genrePlan ? "Varenda_" : "Korimble_") + std::to_string(f->numero()))
        << etape;
    // The recent files gain nothing: as they were at the start, the refused file second.
    const auto& recents = principale().recentsTravail();
    EXPECT_EQ(recents, recentsAuDepart_) << etape;
    EXPECT_EQ(recents[1], nom) << etape;
    rendPrincipaleActive();
    photo(etape + "-sans-titre");

    // Ctrl+S asks for a name: nothing is written over the file.
    bool enregistrerSous = false;
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        enregistrerSous = d->acceptMode() == QFileDialog::AcceptSave;
        photo(etape + "-enregistrer-sous");
        d->reject();
    });
    touche(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(attend([&] { return modalTraite(); })) << etape;
    EXPECT_TRUE(enregistrerSous) << etape;
    EXPECT_EQ(contenuFichier(fichier), octetsRefuses()) << etape;
    EXPECT_TRUE(f->sansTitre()) << etape;
    EXPECT_EQ(principale().recentsTravail(), recentsAuDepart_) << etape;

    choisitTexte({"Fichier", "Fermer la figure active"});
    ASSERT_TRUE(attend([&] { return sousFenetres().empty(); })) << etape;
    EXPECT_EQ(contenuFichier(fichier), octetsRefuses()) << etape;
}

// Named on the command line: the box came at the start, answered before the steps ran.
void Scenario::refusLigneDeCommande() {
    recentsAuDepart_ = principale().recentsTravail();
    verifieRefus("ligne-de-commande");
}

// Handed over by a second start from the folder that holds it.
void Scenario::refusRelais() {
    const fs::path fichier = fichierRefuse(dossier_);
    repondBoiteDeRefus("relais");
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(fichier.parent_path().string()));
    second.start(VK_PROGRAMME, {QString::fromStdString(fichier.filename().string())});
    verifieRefus("relais");
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
}

// Fichier > Ouvrir, the name typed into the box.
void Scenario::refusOuvrir() {
    const fs::path fichier = fichierRefuse(dossier_);
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        auto* nomFichier = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nomFichier) return;
        prendChamp(nomFichier);
        tapeAuClavier(nomFichier, QString::fromStdString(fichier.string()));
        // The box that follows, once this one has gone.
        repondBoiteDeRefus("ouvrir");
        valideNom(nomFichier);
    });
    choisitTexte({"Fichier", casRefus.genre == genrePlan ? "Ouvrir une figure du plan" : "Ouvrir une figure de l'espace"});
    verifieRefus("ouvrir");
}

// The second of the recent files, listed at the start.
void Scenario::refusRecent() {
    ASSERT_EQ(principale().recentsMenu()[1], plat::utf8ToCp1252(fichierRefuse(dossier_).string()));
    repondBoiteDeRefus("recent");
    choisit({principale().Fichier->menuAction(), principale().Recent[1]});
    verifieRefus("recent");
}

// The steps once the program's own loop runs with no box in front: a box its start showed (a
// file named on the command line) is answered, or closed by the watch, from that box's loop
// first. Its start is over once the main window has started its timer, the last thing it does
// when first shown; until then a box's loop is the only one that runs.
void Scenario::derouleApresLeDepart() {
    TFenetrePrincipale* p = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = dynamic_cast<TFenetrePrincipale*>(w)) p = f;
    if (!p || !p->Timer1.isActive() || QThread::currentThread()->loopLevel() > 1 || vktest::modalMontre()) {
        QTimer::singleShot(20, [this] { derouleApresLeDepart(); });
        return;
    }
    deroule();
}

// The program started as it starts, in a home of its own, with the scenario on its event loop;
// `avant` prepares that home before the start, and `arguments` follow the program's name.
// `auDepart` is called first, as the first loop starts, before any box the start shows; the steps
// once the start is over.
void lanceScenario(const char* images, std::vector<Tetape> etapes, std::vector<std::string> arguments = {},
                   const std::function<void(const fs::path&)>& avant = {},
                   const std::function<void(Scenario&)>& auDepart = {}) {
    const fs::path dossier = vktest::demeureProgramme("vk_bout_en_bout_");
    const fs::path ici = fs::current_path();
    if (avant) avant(dossier);

    Scenario s(dossier, images, std::move(etapes));
    const int code = vktest::lanceProgrammeAvec(
        [&s, &auDepart] {
            if (auDepart) auDepart(s);
            s.derouleApresLeDepart();
        },
        std::move(arguments),
                                                [&s](QWidget*) { s.photo("boite-inattendue"); });
    EXPECT_TRUE(s.fini());
    EXPECT_EQ(code, 0);
    EXPECT_EQ(table()->typeFenetreAnnexe, 0);
    fs::current_path(ici);
    fs::remove_all(dossier);
}

// A teacher's folder "Géométrie", as the system names it in UTF-8: "VarendaKorimble leçon.v2w"
// typed there opened the teacher's file, not the twin written under the code page's bytes beside
// it, titled with its full path; a second start with "Thalès.v2w" hands that file over, and one
// with "Ménélaüs.v2w" named on a Mac (its accents decomposed) that file; Fichier >
// Ouvrir, whose box opens in that folder, the name typed into the dialog, opens "théorème.v2w",
// and "Ménélaüs.v2w" typed there composed opens the Mac's file; a new figure saved through
// Enregistrer sous, whose box opens in that folder, its name typed through "..", is written under
// its UTF-8 name and titled by its clean name.
void Scenario::nomsAccentues() {
    const fs::path geometrie = dossier_ / "G\xC3\xA9om\xC3\xA9trie";
    const auto programme = [](const fs::path& p) { return plat::utf8ToCp1252(p.string()); };
    ASSERT_EQ(sousFenetres().size(), 1u);
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(depuisQt(sousFenetres().front()->windowTitle()), programme(geometrie / "le\xC3\xA7on.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "P"));
    EXPECT_FALSE(VRObjetValide(std::int16_t(f->numero()), "Q"));
    photo("ligne-de-commande-accents");

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(geometrie.string()));
    second.start(VK_PROGRAMME, {QString::fromUtf8("Thal\xC3\xA8s.v2w")});
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 2 && figureActive() && figureActive() != f; }));
    EXPECT_EQ(figureActive()->legende(), programme(geometrie / "Thal\xC3\xA8s.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "R"));
    photo("relais-accents");

    // A file named on a Mac ("ü" as "u" and a combining diaeresis), handed over as a file manager
    // gives it: shown composed, read from that file.
    QProcess mac;
    mac.setProcessEnvironment(env);
    mac.setWorkingDirectory(QString::fromStdString(geometrie.string()));
    mac.start(VK_PROGRAMME, {QString::fromUtf8("Me\xCC\x81ne\xCC\x81lau\xCC\x88s.v2w")});
    ASSERT_TRUE(attend([&] { return mac.state() == QProcess::NotRunning; }));
    EXPECT_EQ(mac.exitCode(), 0);
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 3 && figureActive() && figureActive()->legende() != programme(geometrie / "Thal\xC3\xA8s.v2w"); }));
    EXPECT_EQ(figureActive()->legende(), programme(geometrie / "M\xC3\xA9n\xC3\xA9la\xC3\xBCs.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "U"));
    photo("relais-mac");

    // Fichier > Ouvrir une figure du plan, the name typed into the dialog.
    std::string dossierOuvrir;
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        if (d) dossierOuvrir = d->directory().absolutePath().toStdString();
        auto* nomFichier = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!nomFichier) return;
        prendChamp(nomFichier);
        tapeAuClavier(nomFichier, QString::fromStdString((geometrie / "th\xC3\xA9or\xC3\xA8me.v2w").string()));
        photo("ouvrir-dialogue-accents");
        valideNom(nomFichier);
    });
    choisitTexte({"Fichier", "Ouvrir une figure du plan"});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 4; }));
    ASSERT_NE(figureActive(), nullptr);
    // In the folder of the last figure opened, not in the documents where the program started.
    EXPECT_EQ(fs::path(dossierOuvrir), geometrie);
    EXPECT_EQ(figureActive()->legende(), programme(geometrie / "th\xC3\xA9or\xC3\xA8me.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "T"));
    photo("ouvrir-accents");

    // The file named on a Mac, its name typed into the box as the keyboard types it, composed:
    // the box takes it, as it takes a click on it. A refusal would be a box no step expects.
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        auto* nomFichier = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!nomFichier) return;
        prendChamp(nomFichier);
        tapeAuClavier(nomFichier, QString::fromStdString((geometrie / "M\xC3\xA9n\xC3\xA9la\xC3\xBCs.v2w").string()));
        photo("ouvrir-mac-dialogue");
        valideNom(nomFichier);
    });
    choisitTexte({"Fichier", "Ouvrir une figure du plan"});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 5; }));
    EXPECT_EQ(figureActive()->legende(), programme(geometrie / "M\xC3\xA9n\xC3\xA9la\xC3\xBCs.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "U"));
    photo("ouvrir-mac-tape");

    choisit({principale().Fichier->menuAction(), principale().Nouvellefigureduplan});
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == 6; }));
    std::string dossierDialogue;
    quandModal(vktest::Boite::fichier(), [&](QWidget* m) {
        auto* d = qobject_cast<QFileDialog*>(m);
        if (!d) return;
        dossierDialogue = d->directory().absolutePath().toStdString();
        auto* nomFichier = d->findChild<QLineEdit*>("fileNameEdit");
        if (!nomFichier) return;
        prendChamp(nomFichier);
        nomFichier->selectAll();
        // Typed as a teacher may, through the folder above: the file has one clean name.
        tapeAuClavier(nomFichier, QString::fromUtf8("../G\xC3\xA9om\xC3\xA9trie/cons\xC3\xA9quence"));
        photo("enregistrer-sous-accents");
        valideNom(nomFichier);
    });
    choisit({principale().Fichier->menuAction(), principale().EnregistrerSous});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    const fs::path neuve = geometrie / "cons\xC3\xA9quence.v2w";
    ASSERT_TRUE(attend([&] { return fs::exists(neuve); }));
    // In the folder of the last figure opened.
    EXPECT_EQ(fs::path(dossierDialogue), geometrie);
    EXPECT_FALSE(fs::exists(geometrie / "cons\xE9quence.v2w"));
    EXPECT_EQ(figureActive()->legende(), programme(neuve));
    // Pictured once the box has gone and the main window is active again, under its new title.
    rendPrincipaleActive();
    photo("enregistre-accents");
}

// A teacher's USB key written on a Mac: its folder "Géométrie" and its file "façade.v2w" with
// their accents decomposed, as the system holds them. "Pythagore.v2w" there, handed over as a
// file manager gives it, opens; Fichier > Ouvrir then begins in that folder as the system spells
// it, and "façade.v2w" typed there on a French keyboard (keys pressed and released on the X
// server, Shift for the '.' and the '2'), composed as the keyboard types it, opens the Mac's
// file with no box. Enregistrer sous, the same name typed the same way, asks before it writes
// over that file, then writes it and makes no twin beside it.
void Scenario::dossierMac() {
    const fs::path cle = dossier_ / "Cl\xC3\xA9 USB";
    const fs::path mac = cle / "Ge\xCC\x81ome\xCC\x81trie", montre = cle / "G\xC3\xA9om\xC3\xA9trie";
    const fs::path facadeMac = mac / "fac\xCC\xA7" "ade.v2w", facade = montre / "fa\xC3\xA7" "ade.v2w";
    const auto programme = [](const fs::path& p) { return plat::utf8ToCp1252(p.string()); };
    const std::size_t avant = sousFenetres().size();

    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.start(VK_PROGRAMME, {QString::fromStdString((mac / "Pythagore.v2w").string())});
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == avant + 1 && figureActive(); }));
    EXPECT_EQ(figureActive()->legende(), programme(montre / "Pythagore.v2w"));
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "V"));
    photo("mac-relais");

    vktest::ClavierX clavier;
    ASSERT_TRUE(clavier.pret()) << "no XTEST on the display";
    ASSERT_TRUE(clavier.disposition("pc+fr+inet(evdev)"));
    // The letters as Windows-1252 (Latin-1 here) holds them, each its own key symbol.
    const std::string nom = "fa\xE7" "ade.v2w";
    // The question before a file is written over is expected, noted and answered Oui, once it
    // has the server's input focus, as a user answers what shows: a box gone before the window
    // manager has focused it leaves no window the focus to go back to. Any other box ("Le nom ...
    // est incorrect.") is one no step expects.
    const auto question = [](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        return b && depuisQt(b->text()).find("existe d\xE9j\xE0") != std::string::npos;
    };
    std::vector<std::string> questions;
    QTimer repondOui;
    vktest::attendBoitesTantQue(&repondOui, question);
    QObject::connect(&repondOui, &QTimer::timeout, [&questions, &clavier, question] {
        auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!b || !b->isVisible() || !question(b) || !clavier.aLeFocus(b->winId())) return;
        for (QAbstractButton* k : b->buttons())
            if (b->buttonRole(k) == QMessageBox::YesRole) {
                questions.push_back(b->text().toStdString());
                k->click();
                return;
            }
    });
    repondOui.start(50);
    // The box opened by `ouvre`, the name typed in its field once the box has the server's input
    // focus, Entrée once the box has read it; the folder the box began in.
    const auto parLaBoite = [&](const std::function<void()>& ouvre, const std::string& image) {
        std::string dossier, tape;
        bool saisie = false;
        quandModal(
            vktest::Boite::fichier(),
            [&](QWidget* m) {
                QPointer<QFileDialog> d = qobject_cast<QFileDialog*>(m);
                QPointer<QLineEdit> champ = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
                if (!champ) {
                    saisie = true;
                    return;
                }
                dossier = d->directory().absolutePath().toStdString();
                champ->setFocus();
                champ->selectAll();
                const std::uint32_t maj = vktest::ClavierX::symbole("Shift_L");
                for (const char c : nom) {
                    const std::uint32_t symbole = static_cast<unsigned char>(c);
                    const bool avecMaj = clavier.avecMaj(symbole);
                    if (avecMaj) clavier.touche(maj, true);
                    EXPECT_TRUE(clavier.touche(symbole, true) && clavier.touche(symbole, false)) << "no key for " << c;
                    if (avecMaj) clavier.touche(maj, false);
                }
                vktest::quandPret([champ, &nom] { return champ && depuisQt(champ->text()) == nom; },
                                  [this, d, champ, &clavier, &tape, &saisie, image](bool vu) {
                                      tape = champ ? depuisQt(champ->text()) : std::string();
                                      photo(image);
                                      const std::uint32_t entree = vktest::ClavierX::symbole("Return");
                                      if (vu)
                                          clavier.touche(entree, true), clavier.touche(entree, false);
                                      else if (d)
                                          d->reject();
                                      saisie = true;
                                  });
            },
            [&clavier](QWidget* m) { return clavier.aLeFocus(m->winId()); });
        ouvre();
        EXPECT_TRUE(attend([&] { return modalTraite() && saisie; }));
        EXPECT_EQ(tape, nom);
        return dossier;
    };

    const std::string dossierOuvrir = parLaBoite([this] { choisitTexte({"Fichier", "Ouvrir une figure du plan"}); },
                                                 "mac-ouvrir-tape");
    if (::testing::Test::HasFailure()) return;
    ASSERT_TRUE(attend([&] { return sousFenetres().size() == avant + 2; }));
    calme();
    // The box began in the folder as the system spells it.
    EXPECT_EQ(dossierOuvrir, mac.string());
    ASSERT_EQ(sousFenetres().size(), avant + 2);
    EXPECT_EQ(figureActive()->legende(), programme(facade));
    EXPECT_TRUE(VRObjetValide(std::int16_t(figureActive()->numero()), "W"));
    rendPrincipaleActive();
    photo("mac-ouvert");

    // Enregistrer sous over it: the Mac's file is written (emptied first, to see it written).
    std::ofstream(facadeMac, std::ios::binary).flush();
    const std::string dossierEnregistrer =
        parLaBoite([this] { choisit({principale().Fichier->menuAction(), principale().EnregistrerSous}); },
                   "mac-enregistrer-sous-tape");
    if (::testing::Test::HasFailure()) return;
    ASSERT_TRUE(attend([&] { return contenuFichier(facadeMac).find("Fin de la figure") != std::string::npos; }));
    calme();
    repondOui.stop();
    // The name typed reaches the Mac's file: the program asks before it writes over it.
    EXPECT_EQ(questions.size(), 1u);
    EXPECT_EQ(dossierEnregistrer, mac.string());
    EXPECT_NE(contenuFichier(facadeMac).find("Objet libre W"), std::string::npos);
    EXPECT_FALSE(fs::exists(mac / "fa\xC3\xA7" "ade.v2w"));
    EXPECT_FALSE(fs::exists(facade));
    EXPECT_EQ(figureActive()->legende(), programme(facade));
    rendPrincipaleActive();
    photo("mac-enregistre");
    ASSERT_TRUE(clavier.disposition("pc+us+inet(evdev)"));
}

// A teacher's folder "Géométrie" holding "cercle.v2w", named on the command line, and
// "tétraèdre.k3w": each saved through Enregistrer sous under the other kind's extension, its name
// typed into the box, then opened again through Fichier > Ouvrir with the other kind's item, opens
// in its own library, drawn with its objects, and with no box.
void Scenario::extensionDeLAutreGenre() {
    ASSERT_NE(bibliothequeEspace(), nullptr);
    const fs::path geometrie = dossier_ / "G\xC3\xA9om\xC3\xA9trie";
    const auto programme = [](const fs::path& p) { return plat::utf8ToCp1252(p.string()); };
    const auto nomDansLaBoite = [this](const fs::path& nom, bool enregistre) {
        quandModal(vktest::Boite::fichier(), [this, nom, enregistre](QWidget* m) {
            auto* d = qobject_cast<QFileDialog*>(m);
            auto* nomFichier = d ? d->findChild<QLineEdit*>("fileNameEdit") : nullptr;
            if (!nomFichier) return;
            prendChamp(nomFichier);
            nomFichier->selectAll();
            tapeAuClavier(nomFichier, QString::fromStdString(nom.string()));
            if (enregistre) photo("enregistrer-sous-" + nom.filename().string());
            valideNom(nomFichier);
        });
    };
    // The figure area in the active window's part of the screen.
    const auto vue = [this] {
        QWidget* client = figureActive()->client();
        return ecran(QRect(client->mapToGlobal(QPoint(0, 0)), client->size()).intersected(zoneEcran()));
    };
    const auto enregistreSousPuisFerme = [&](const fs::path& copie, const char* entete) {
        nomDansLaBoite(copie, true);
        choisit({principale().Fichier->menuAction(), principale().EnregistrerSous});
        ASSERT_TRUE(attend([&] { return modalTraite(); }));
        ASSERT_TRUE(attend([&] { return contenuFichier(copie).rfind(entete, 0) == 0; })) << contenuFichier(copie);
        EXPECT_EQ(figureActive()->legende(), programme(copie));
        rendPrincipaleActive();
        choisitTexte({"Fichier", "Fermer la figure active"});
        ASSERT_TRUE(attend([&] { return sousFenetres().empty(); }));
    };
    // A box the opening shows ("Phrase incorrecte." when the other library reads the file) is
    // one no step expects.
    const auto ouvre = [&](const fs::path& nom, const char* item) {
        nomDansLaBoite(nom, false);
        choisitTexte({"Fichier", item});
        ASSERT_TRUE(attend([&] { return modalTraite(); }));
        ASSERT_TRUE(attend([&] { return sousFenetres().size() == 1 && figureActive(); }));
        calme();
        EXPECT_EQ(figureActive()->legende(), programme(nom));
        rendPrincipaleActive();
    };

    // The plane figure, saved as "copie.k3w" and opened as a space figure would be.
    ASSERT_EQ(sousFenetres().size(), 1u);
    ASSERT_NE(figureActive(), nullptr);
    EXPECT_EQ(figureActive()->genre(), genrePlan);
    const fs::path copiePlan = geometrie / "copie.k3w";
    enregistreSousPuisFerme(copiePlan, "Figure Varenda\r\n");
    if (::testing::Test::HasFatalFailure()) return;
    ouvre(copiePlan, "Ouvrir une figure de l'espace");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* f = figureActive();
    EXPECT_EQ(f->genre(), genrePlan);
    EXPECT_FALSE(f->sansTitre());
    EXPECT_TRUE(VRObjetValide(std::int16_t(f->numero()), "c"));
    EXPECT_TRUE(attend([&] { return pixelsDe(vue(), rouge) > 100; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    photo("plan-copie-k3w-ouverte");
    choisitTexte({"Fichier", "Fermer la figure active"});
    ASSERT_TRUE(attend([&] { return sousFenetres().empty(); }));

    // The space figure, saved as "tétraèdre-copie.v2w" and opened as a plane figure would be.
    ouvre(geometrie / "t\xC3\xA9tra\xC3\xA8" "dre.k3w", "Ouvrir une figure de l'espace");
    if (::testing::Test::HasFatalFailure()) return;
    const fs::path copieEspace = geometrie / "t\xC3\xA9tra\xC3\xA8" "dre-copie.v2w";
    enregistreSousPuisFerme(copieEspace, "Figure Korimble\r\n");
    if (::testing::Test::HasFatalFailure()) return;
    ouvre(copieEspace, "Ouvrir une figure du plan");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* g = figureActive();
    EXPECT_EQ(g->genre(), genreEspace);
    EXPECT_FALSE(g->sansTitre());
    EXPECT_EQ(texteFigureEspace(g->numero()), contenuFichier(copieEspace));
    EXPECT_TRUE(attend([&] { return pixelsDe(vue(), rouge) > 20 && pixelsDe(vue(), bleu) > 20; }));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    photo("espace-copie-v2w-ouverte");
}

// Options > Préférences, the initial folder ticked and typed, Entrée; then a folder in Greek
// letters and Entrée: the box says the name is incorrect, and the folder typed before is back.
void Scenario::dossierInitialGrec() {
    choisitTexte({"Options", "Pr\xC3\xA9" "f\xC3\xA9rences"});
    ASSERT_TRUE(attend([] {
        TFenetrePreferences* p = fenetrePreferences();
        return p && p->isVisible() && p->windowHandle() && p->windowHandle()->isExposed();
    }));
    TFenetrePreferences* p = fenetrePreferences();
    QTest::mouseClick(p->CheckBoxDossierDeTravail, Qt::LeftButton, {}, QPoint(5, p->CheckBoxDossierDeTravail->height() / 2));
    ASSERT_TRUE(p->EditDossierInitial->isEnabled());
    p->EditDossierInitial->setFocus();
    tapeAuClavier(p->EditDossierInitial, "D:\\Classe");
    QTest::keyClick(p->EditDossierInitial, Qt::Key_Return);
    p->EditDossierInitial->selectAll();
    tapeAuClavier(p->EditDossierInitial, QString::fromUtf8("D:\\\xCE\x93\xCE\xB5\xCF\x89"));
    photo("dossier-grec-tape");
    std::string titre, texte;
    quandModal(vktest::Boite::message(QStringLiteral(" est incorrect.")), [&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        titre = depuisQt(b->windowTitle());
        texte = depuisQt(b->text());
        photo("dossier-grec-refuse");
        b->accept();
    });
    QTest::keyClick(p->EditDossierInitial, Qt::Key_Return);
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_EQ(titre, "Erreur");
    EXPECT_NE(texte.find("D:\\???"), std::string::npos) << texte;
    EXPECT_NE(texte.find(" est incorrect."), std::string::npos) << texte;
    EXPECT_EQ(depuisQt(p->EditDossierInitial->text()), "D:\\Classe");
    EXPECT_NE(p->texteConfiguration().find("\r\nD:\\Classe\r\n"), std::string::npos);
    photo("dossier-garde");
    p->close();
    ASSERT_TRUE(attend([] { return !preferencesOuvertes(); }));
}

// The program switched to English, which its settings learn only when it ends; a second start
// of the program with "façade.v2w" as a Mac spells it, beside its twin written composed: the
// running program says in English that the name is incorrect and why, and opens nothing.
void Scenario::jumeauRelaisEnAnglais() {
    const fs::path geometrie = dossier_ / "G\xC3\xA9om\xC3\xA9trie";
    ecritFigure(geometrie / "fa\xC3\xA7" "ade.v2w", {"X point libre", "   Objet libre X, param\xE8tres: 1, 2"});
    ecritFigure(geometrie / "fac\xCC\xA7" "ade.v2w", {"Y point libre", "   Objet libre Y, param\xE8tres: 1, 2"});
    const std::size_t avant = sousFenetres().size();
    choisitTexte({"Options", "Langue", "Anglais"});
    ASSERT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "File"; }));
    std::string titre, texte;
    quandModal(vktest::Boite::message(QStringLiteral("is incorrect")), [&](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return;
        titre = depuisQt(b->windowTitle());
        texte = depuisQt(b->text());
        photo("jumeau-relais-anglais");
        b->accept();
    });
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(geometrie.string()));
    second.start(VK_PROGRAMME, {QString::fromUtf8("fac\xCC\xA7" "ade.v2w")});
    // A second start that told it itself would wait on its own box.
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    EXPECT_EQ(titre, "Error");
    EXPECT_EQ(texte, "The name  " + plat::utf8ToCp1252((geometrie / "fa\xC3\xA7" "ade.v2w").string()) +
                         "  is incorrect: another file in this folder has the same name, spelled differently.");
    EXPECT_EQ(sousFenetres().size(), avant);
    choisitTexte({"Options", "Language", "French"});
    ASSERT_TRUE(attend([&] { return sansEt(principale().Fichier->title()) == "Fichier"; }));
}

// Options > Associer, Oui clicked, with the list of default applications the teacher made
// read-only: a box says that file is read-only and that the figure files were not associated,
// and the list is as it was, mark and bytes. With the list writable again, the same makes the
// program the default of plane figures, the program named before kept after it, with no box.
void Scenario::associerListeEnLectureSeule() {
    const fs::path liste = dossier_ / "config" / "mimeapps.list";
    const std::string avant = "[Default Applications]\napplication/x-varenda-figure=autre.desktop;\n";
    {
        std::ofstream(liste, std::ios::binary) << avant;
    }
    fs::permissions(liste, fs::perms(0444));
    ASSERT_TRUE(principale().ItemAssocier->isEnabled());
    const auto clique = [](QWidget* m, QMessageBox::ButtonRole role) {
        if (auto* b = qobject_cast<QMessageBox*>(m))
            for (QAbstractButton* k : b->buttons())
                if (b->buttonRole(k) == role) QTest::mouseClick(k, Qt::LeftButton);
    };
    std::string question, titre, texte;
    bool dit = false;
    quandModal(vktest::Boite::message(QStringLiteral("Voulez-vous associer")), [&](QWidget* m) {
        question = depuisQt(qobject_cast<QMessageBox*>(m) ? qobject_cast<QMessageBox*>(m)->text() : QString());
        photo("associer-question");
        // The box that tells the failure comes once the question is answered.
        const QPointer<QWidget> premiere = m;
        vktest::quandBoite(vktest::Boite::message(QStringLiteral("est un fichier en lecture seule")), [premiere] {
            QWidget* b = QApplication::activeModalWidget();
            return b && b != premiere && b->isVisible() && b->windowHandle() && b->windowHandle()->isExposed() &&
                   b->isActiveWindow();
        },
                          [&, clique](bool vu) {
                              auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                              if (!vu || !b) return;
                              calme();
                              titre = depuisQt(b->windowTitle());
                              texte = depuisQt(b->text());
                              photo("associer-liste-en-lecture-seule");
                              clique(b, QMessageBox::AcceptRole);
                              dit = true;
                          });
        clique(m, QMessageBox::YesRole);
    });
    choisitTexte({"Options", "Associer"});
    ASSERT_TRUE(attend([&] { return modalTraite() && dit; }));
    EXPECT_NE(question.find("Voulez-vous associer"), std::string::npos) << question;
    EXPECT_EQ(titre, "Erreur");
    EXPECT_EQ(texte, plat::utf8ToCp1252(liste.string()) + "\rest un fichier en lecture seule\r\n"
                                                           "Les fichiers figures n'ont pas \xE9t\xE9 associ\xE9s.");
    EXPECT_EQ(contenuFichier(liste), avant);
    EXPECT_EQ(fs::status(liste).permissions(), fs::perms(0444));
    EXPECT_FALSE(fs::exists(dossier_ / "data" / "applications" / "varenda-korimble.desktop"));

    fs::permissions(liste, fs::perms(0644));
    quandModal(vktest::Boite::message(QStringLiteral("Voulez-vous associer")),
               [&](QWidget* m) { clique(m, QMessageBox::YesRole); });
    choisitTexte({"Options", "Associer"});
    ASSERT_TRUE(attend([&] { return modalTraite(); }));
    calme();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_NE(contenuFichier(liste).find("application/x-varenda-figure=varenda-korimble.desktop;autre.desktop;\n"),
              std::string::npos)
        << contenuFichier(liste);
    rendPrincipaleActive();
    photo("associer-fait");
}

// A row of the quit table: the tool window open when the user quits, over a changed figure of
// the plane or of space, and the road of the quit.
struct CasQuitter {
    std::uint8_t genreFigure;
    std::uint16_t commande;  // 0: the F2 key
    std::uint8_t genreOutil;
    const char* memo;        // the editor's memo, where a line is typed; none for the others
    bool caseDeFermeture;    // the main window's close box, else Fichier > Quitter
};
CasQuitter casQuitter;

// The boxes a quit shows, each answered by its button once it is on the screen, in that order;
// their texts go to `vues`, and `fait` once the last is answered.
struct ReponseQuitter {
    const char* texte;
    QMessageBox::StandardButton bouton;
};
void repondEnChaine(Scenario& s, std::vector<ReponseQuitter> suite, std::shared_ptr<std::vector<std::string>> vues,
                    std::shared_ptr<bool> fait) {
    if (suite.empty()) {
        *fait = true;
        return;
    }
    const ReponseQuitter r = suite.front();
    suite.erase(suite.begin());
    vktest::quandBoite(
        vktest::Boite::message(QString::fromLatin1(r.texte)),
        [] {
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (b && b->windowHandle() && b->windowHandle()->isExposed() && !b->isActiveWindow()) b->activateWindow();
            return b && b->windowHandle() && b->windowHandle()->isExposed() && b->isActiveWindow();
        },
        [&s, r, suite, vues, fait](bool vu) {
            EXPECT_TRUE(vu) << r.texte;
            auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!vu || !b) return;
            calme();
            vues->push_back(depuisQt(b->text()));
            s.photo("question-" + std::to_string(vues->size()));
            // The next one is expected before this one is answered: it may show at once.
            repondEnChaine(s, suite, vues, fait);
            QAbstractButton* k = b->button(r.bouton);
            EXPECT_NE(k, nullptr) << r.texte;
            if (k) QTest::mouseClick(k, Qt::LeftButton);
        });
}

// A teacher quits with a tool window open over a changed figure (and a line typed in the
// editor, not run): the editor asks first as its own close box does, and its No keeps
// everything, the figure not asked; Oui to it and Annuler to "La figure a changé." keep
// everything too, the tool window and its text; then Oui and Non end the program, 0, the file as
// it was.
void Scenario::quitterAvecFenetreOutil() {
    const CasQuitter& c = casQuitter;
    const bool plan = c.genreFigure == genrePlan;
    const char* donnees = std::getenv("VK_TESTDATA");
    const fs::path source = fs::path(donnees ? donnees : "testdata") / "figures" / (plan ? "milieu-fr.v2w" : "tetraedre.k3w");
    const fs::path nom = dossier_ / "Documents" / (plan ? "milieu.v2w" : "t\xC3\xA9tra\xC3\xA8" "dre.k3w");
    fs::copy_file(source, nom);
    const std::string avant = contenuFichier(nom);
    ouvreFichier(nom, plan ? "Ouvrir une figure du plan" : "Ouvrir une figure de l'espace");
    if (::testing::Test::HasFatalFailure()) return;
    TFenetreFigureDunmarel* f = figureActive();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(attend([&] { return plat::windowOfWidget(QApplication::focusWidget()) == f->handle(); }));

    // Shift+Right on the keyboard, pressed and released on the X server: the figure changes.
    const auto frappe = [this](std::initializer_list<const char*> touches) {
        ASSERT_TRUE(focusX());
        std::vector<std::uint32_t> s;
        for (const char* t : touches) s.push_back(vktest::ClavierX::symbole(t));
        for (const std::uint32_t k : s) ASSERT_TRUE(x_.touche(k, true));
        for (auto k = s.rbegin(); k != s.rend(); ++k) ASSERT_TRUE(x_.touche(*k, false));
    };
    frappe({"Shift_L", "Right"});
    ASSERT_TRUE(attend([&] { return f->figureDeLaFenetreModifiee(); }));
    photo("figure-changee");

    if (c.commande != 0) {
        choisitCommande(c.commande);
    } else {
        frappe({"F2"});
    }
    ASSERT_TRUE(attend([&] { return table()->typeFenetreAnnexe == c.genreOutil; }));
    const plat::Hwnd outil = table()->fenetreAnnexe;
    auto* fenetreOutil = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(outil));
    ASSERT_NE(fenetreOutil, nullptr);
    QPointer<QWidget> cadre = fenetreOutil->frame();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    QPointer<QPlainTextEdit> memo;
    if (c.memo) {
        memo = cadre->findChild<QPlainTextEdit*>(c.memo);
        ASSERT_NE(memo, nullptr);
        plat::activateWindow(outil);
        memo->setFocus();
        ASSERT_TRUE(attend([&] { return QApplication::focusWidget() == memo; }));
        memo->moveCursor(QTextCursor::End);
        QTest::keyClick(memo, Qt::Key_Return);
        tapeAuClavier(memo, QStringLiteral("Rayon = 3"));
    }
    const QString texte = memo ? memo->toPlainText() : QString();
    if (memo) { EXPECT_TRUE(texte.contains("Rayon = 3")); }
    photo("fenetre-outil");

    // Quitter from the menu, or the main window's close box through the window manager; the
    // boxes answered as `suite` says.
    const auto quitte = [&](std::vector<ReponseQuitter> suite) {
        auto vues = std::make_shared<std::vector<std::string>>();
        auto fait = std::make_shared<bool>(false);
        repondEnChaine(*this, std::move(suite), vues, fait);
        if (c.caseDeFermeture) {
            calme();
            ecran_.ferme(principale().winId());
        } else {
            choisitTexte({"Fichier", "Quitter"});
        }
        EXPECT_TRUE(attend([&] { return *fait; }));
        return *vues;
    };
    const auto intact = [&](const char* image) {
        SCOPED_TRACE(image);
        calme();
        EXPECT_TRUE(principale().isVisible());
        EXPECT_EQ(table()->typeFenetreAnnexe, c.genreOutil);
        EXPECT_EQ(table()->fenetreAnnexe, outil);
        EXPECT_TRUE(cadre && cadre->isVisible());
        EXPECT_EQ(sousFenetres().size(), 1u);
        EXPECT_TRUE(f->figureDeLaFenetreModifiee());
        if (c.memo) {
            EXPECT_NE(memo, nullptr);
            if (memo) { EXPECT_EQ(memo->toPlainText(), texte); }
        }
        EXPECT_EQ(contenuFichier(nom), avant);
        photo(image);
    };
    const char* editeur = "Voulez-vous fermer quand m";
    const char* figure = "Voulez-vous enregistrer la figure";
    if (c.memo) {
        const std::vector<std::string> vues = quitte({{editeur, QMessageBox::No}});
        ASSERT_EQ(vues.size(), 1u);
        intact("apres-non-a-l-editeur");
        ASSERT_FALSE(::testing::Test::HasFailure()) << "the editor's No did not keep every window as it was";
    }
    std::vector<ReponseQuitter> suite;
    if (c.memo) suite.push_back({editeur, QMessageBox::Yes});
    suite.push_back({figure, QMessageBox::Cancel});
    EXPECT_EQ(quitte(suite).size(), suite.size());
    intact("apres-annuler");
    // What a refused quit lost ends the run here, the program with it.
    ASSERT_FALSE(::testing::Test::HasFailure()) << "a refused quit did not keep every window as it was";

    // For good: the program ends, and the file is as it was once it has.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [nom, avant] { EXPECT_EQ(contenuFichier(nom), avant); });
    suite.back().bouton = QMessageBox::No;
    fini_ = true;
    EXPECT_EQ(quitte(suite).size(), suite.size());
}

}  // namespace

TEST(BoutEnBout, AUserOpensClosesBuildsTilesTranslatesAndQuits) {
    lanceScenario("bout-en-bout", {&Scenario::demarrage, &Scenario::ouvreEtFerme, &Scenario::figureNonEnregistrable,
                                   &Scenario::pointPuisFenetresOutils, &Scenario::entreeSurChampVide,
                                   &Scenario::titreStylesPlan, &Scenario::mosaiqueEtCascade, &Scenario::langues,
                                   &Scenario::quitte});
}

// Run only by the build that lies beside the space library.
TEST(BoutEnBoutEspace, AUserOpensASpaceFigureChangesItsViewSavesItAndReadsItBack) {
    lanceScenario("bout-en-bout-espace", {&Scenario::demarrage, &Scenario::figureEspace,
                                          &Scenario::rappelsEspace,
                                          &Scenario::dialogueEspace,
                                          &Scenario::choixRappelsEspace,
                                          &Scenario::editeurEspace,
                                          &Scenario::commentaireEspace,
                                          &Scenario::stylesEspace,
                                          &Scenario::titreStylesEspace,
                                          &Scenario::mosaiquesSansTraces,
                                          &Scenario::valeursFonctionEspace,
                                          &Scenario::tableauValeursEspace,
                                          &Scenario::filtreMenusEspace,
                                          &Scenario::nouvelleFigureEspace, &Scenario::quitteEnFrancais});
}

// The window menu and the language choice with several figures open.
TEST(BoutEnBoutFenetres, ACascadeShowsEveryTitleAndALanguageKeepsTheFigureInUse) {
    lanceScenario("bout-en-bout-fenetres", {&Scenario::demarrage, &Scenario::cascadeDeTroisFigures,
                                            &Scenario::langueGardeLaFigureEnUsage, &Scenario::quitteEnFrancais});
}

// A language under which the figure open could no longer be saved, chosen through the menus, and
// one under which it can.
TEST(BoutEnBoutLangueRefusee, GermanIsRefusedOverAFigureAtItsLinesBoundAndEnglishSavesIt) {
    lanceScenario("bout-en-bout-langue-refusee",
                  {&Scenario::demarrage, &Scenario::langueRefuseeParLaFigure, &Scenario::quitteEnFrancais},
                  {fichierLecon.string()}, [](const fs::path& dossier) {
                      const fs::path lecons = dossier / dossierLecons;
                      fs::create_directories(lecons);
                      ecritFigure(lecons / fichierLecon,
                                  {"Position de Roxy: Xmin: -5, Xmax: 5, Ymax: 5", "O point libre",
                                   "   Objet libre O, param\xE8tres: 0, 0", "P point libre",
                                   "   Objet libre P, param\xE8tres: 2, 1", "c cercle de centre O passant par P",
                                   "   Objet dessinable c, particularit\xE9s: rouge, trait \xE9pais",
                                   "a r\xE9" "el libre", "   Objet libre a, param\xE8tre: " + vktest::chiffresDe(1e223)});
                      fs::current_path(lecons);
                  });
}

// Printing figures of both libraries where the system has no printer; run by the build that lies
// beside the space library.
TEST(BoutEnBoutImpression, EachFigureIsPrintedToTheFileTheUserNamesProposedAfterIt) {
    lanceScenario("bout-en-bout-impression", {&Scenario::demarrage, &Scenario::impressionDansUnFichier,
                                              &Scenario::boitesQueNulleEtapeNAttend, &Scenario::quitteEnFrancais});
}

// A figure file named on the command line in the folder that holds it, at the start and handed
// over to the running program.
TEST(BoutEnBoutLigne, AFileNamedOnTheCommandLineIsTheCallersOne) {
    lanceScenario("bout-en-bout-ligne", {&Scenario::demarrage, &Scenario::fichiersDeLaLigneDeCommande,
                                         &Scenario::relaisFigureEnUsage, &Scenario::quitteAvecPreferences},
                  {"lecon.v2w"}, [](const fs::path& dossier) {
                      const fs::path appel = dossier / "appel";
                      fs::create_directories(appel);
                      ecritFigure(appel / "lecon.v2w", {"P point libre", "   Objet libre P, param\xE8tres: 1, 2"});
                      ecritFigure(dossier / "Documents" / "lecon.v2w",
                                  {"Q point libre", "   Objet libre Q, param\xE8tres: 1, 2"});
                      ecritFigure(appel / "deux.v2w", {"R point libre", "   Objet libre R, param\xE8tres: 1, 2"});
                      ecritFigure(dossier / "Documents" / "deux.v2w",
                                  {"S point libre", "   Objet libre S, param\xE8tres: 1, 2"});
                      fs::current_path(appel);
                  });
}

// The command line, the hand-over, the open dialog and Enregistrer sous in a folder and with files
// named with accents, and a name typed composed in the open dialog in a Mac's folder; an initial
// folder the code page cannot hold is refused in the preferences; a name with a twin handed over
// is refused in the running program's language.
TEST(BoutEnBoutAccents, FilesNamedWithAccentsOpenAndSaveUnderTheirNames) {
    lanceScenario("bout-en-bout-accents", {&Scenario::demarrage, &Scenario::nomsAccentues, &Scenario::dossierMac,
                                           &Scenario::dossierInitialGrec, &Scenario::jumeauRelaisEnAnglais,
                                           &Scenario::quitteEnFrancais},
                  {"le\xC3\xA7on.v2w"}, [](const fs::path& dossier) {
                      const fs::path geometrie = dossier / "G\xC3\xA9om\xC3\xA9trie";
                      fs::create_directories(geometrie);
                      ecritFigure(geometrie / "le\xC3\xA7on.v2w", {"P point libre", "   Objet libre P, param\xE8tres: 1, 2"});
                      // A twin written under the code page's bytes.
                      ecritFigure(geometrie / "le\xE7on.v2w", {"Q point libre", "   Objet libre Q, param\xE8tres: 1, 2"});
                      ecritFigure(geometrie / "Thal\xC3\xA8s.v2w", {"R point libre", "   Objet libre R, param\xE8tres: 1, 2"});
                      ecritFigure(geometrie / "th\xC3\xA9or\xC3\xA8me.v2w",
                                  {"T point libre", "   Objet libre T, param\xE8tres: 1, 2"});
                      // Named on a Mac: its accents decomposed.
                      ecritFigure(geometrie / "Me\xCC\x81ne\xCC\x81lau\xCC\x88s.v2w",
                                  {"U point libre", "   Objet libre U, param\xE8tres: 1, 2"});
                      // A USB key written on a Mac: the folder's accents decomposed too.
                      const fs::path mac = dossier / "Cl\xC3\xA9 USB" / "Ge\xCC\x81ome\xCC\x81trie";
                      fs::create_directories(mac);
                      ecritFigure(mac / "Pythagore.v2w", {"V point libre", "   Objet libre V, param\xE8tres: 1, 2"});
                      ecritFigure(mac / "fac\xCC\xA7" "ade.v2w", {"W point libre", "   Objet libre W, param\xE8tres: 1, 2"});
                      fs::current_path(geometrie);
                  });
}

// Options > Associer with a read-only list of default applications, then with a writable one.
TEST(BoutEnBoutAssocier, AReadOnlyListIsLeftAloneAndTheUserIsTold) {
    lanceScenario("bout-en-bout-associer",
                  {&Scenario::demarrage, &Scenario::associerListeEnLectureSeule, &Scenario::quitteEnFrancais});
}

// Figures saved under the other kind's extension open again in their own library; run by the
// build that lies beside the space library.
TEST(BoutEnBoutExtension, AFigureSavedUnderTheOtherKindsExtensionOpensAgainInItsOwnLibrary) {
    lanceScenario("bout-en-bout-extension",
                  {&Scenario::demarrage, &Scenario::extensionDeLAutreGenre, &Scenario::quitteEnFrancais},
                  {"cercle.v2w"}, [](const fs::path& dossier) {
                      const fs::path geometrie = dossier / "G\xC3\xA9om\xC3\xA9trie";
                      fs::create_directories(geometrie);
                      ecritFigure(geometrie / "cercle.v2w", figureCercle);
                      const char* donnees = std::getenv("VK_TESTDATA");
                      fs::copy_file(fs::path(donnees ? donnees : "testdata") / "figures" / "tetraedre.k3w",
                                    geometrie / "t\xC3\xA9tra\xC3\xA8" "dre.k3w");
                      fs::current_path(geometrie);
                  });
}

// Run by the table of boxes no step expects, in a program of its own beside the space library: a
// figure too large to be saved named on the command line shows its box while the program starts,
// before any step; the watch closes it and names it, and the run ends at once, failed.
TEST(BoutEnBoutDepart, DISABLED_ABoxTheStartShowsEndsTheRunAtOnce) {
    lanceScenario("bout-en-bout-depart", {&Scenario::demarrage, &Scenario::quitteEnFrancais}, {"trop-grande.v2w"},
                  [](const fs::path& dossier) {
                      const char* donnees = std::getenv("VK_TESTDATA");
                      fs::copy_file(fs::path(donnees ? donnees : "testdata") / "figures" / "non-enregistrables" /
                                        "points-sans-parametres.v2w",
                                    dossier / "Documents" / "trop-grande.v2w");
                      fs::current_path(dossier / "Documents");
                  });
}

// Run by the table of boxes no step expects, beside the space library: a box the end of the
// program closes is named, and fails the run.
TEST(BoutEnBoutFin, DISABLED_ABoxShownAsTheProgramEndsIsNamed) {
    lanceScenario("bout-en-bout-fin", {&Scenario::demarrage, &Scenario::boiteEnFinissant});
}

// A figure file saved in UTF-16 on every road that opens a file: named on the command line,
// handed over, chosen in the Ouvrir box and in the recent files; each run one kind and one form,
// named in the filter (BoutEnBoutRefus.<plan|espace>_<le_marque|be>), beside the space library.
void lanceRefus(const CasRefus& c) {
    casRefus = c;
    lanceScenario(c.genre == genrePlan ? "refus-plan" : "refus-espace",
                  {&Scenario::demarrage, &Scenario::refusLigneDeCommande, &Scenario::refusRelais, &Scenario::refusOuvrir,
                   &Scenario::refusRecent, &Scenario::quitteEnFrancais},
                  {"G\xC3\xA9om\xC3\xA9trie/" + fichierRefuse("").filename().string()},
                  [](const fs::path& dossier) {
                      const fs::path fichier = fichierRefuse(dossier);
                      fs::create_directories(fichier.parent_path());
                      fs::current_path(dossier);
                      std::ofstream(fichier, std::ios::binary) << octetsRefuses();
                      const fs::path autre = dossier / "Documents" / "cercle.v2w";
                      ecritFigure(autre, figureCercle);
                      plat::writeSetting("Recent1", plat::utf8ToCp1252(autre.string()));
                      plat::writeSetting("Recent2", plat::utf8ToCp1252(fichier.string()));
                  },
                  [](Scenario& s) { s.repondBoiteDeRefus("ligne-de-commande"); });
}

TEST(BoutEnBoutRefus, plan_le_marque) { lanceRefus({"le-marque", genrePlan, false, true}); }
TEST(BoutEnBoutRefus, plan_be) { lanceRefus({"be", genrePlan, true, false}); }
TEST(BoutEnBoutRefus, espace_le_marque) { lanceRefus({"le-marque", genreEspace, false, true}); }
TEST(BoutEnBoutRefus, espace_be) { lanceRefus({"be", genreEspace, true, false}); }

// Quitter, then Annuler, with a tool window open over a changed figure: each tool window and
// library in a run of its own (BoutEnBoutQuitter.<plan|espace>_<window>), beside the space
// library; pictures in "quitter-<plan|espace>-<window>" there. Half the rows quit by the main
// window's close box.
void lanceQuitter(const char* images, const CasQuitter& c) {
    casQuitter = c;
    lanceScenario(images, {&Scenario::demarrage, &Scenario::quitterAvecFenetreOutil});
}

TEST(BoutEnBoutQuitter, plan_editeur) { lanceQuitter("quitter-plan-editeur", {genrePlan, 118, 6, "memo", false}); }
TEST(BoutEnBoutQuitter, plan_styles) { lanceQuitter("quitter-plan-styles", {genrePlan, 88, 4, nullptr, true}); }
TEST(BoutEnBoutQuitter, plan_objets) { lanceQuitter("quitter-plan-objets", {genrePlan, 0, 3, nullptr, false}); }
TEST(BoutEnBoutQuitter, plan_filtre) { lanceQuitter("quitter-plan-filtre", {genrePlan, 114, 5, nullptr, true}); }
TEST(BoutEnBoutQuitter, espace_editeur) {
    lanceQuitter("quitter-espace-editeur", {genreEspace, 118, 134, "Memo", true});
}
TEST(BoutEnBoutQuitter, espace_styles) { lanceQuitter("quitter-espace-styles", {genreEspace, 88, 132, nullptr, false}); }
TEST(BoutEnBoutQuitter, espace_objets) { lanceQuitter("quitter-espace-objets", {genreEspace, 0, 131, nullptr, true}); }
TEST(BoutEnBoutQuitter, espace_filtre) { lanceQuitter("quitter-espace-filtre", {genreEspace, 114, 133, nullptr, false}); }

// A figure file handed to the running program by a second start, as a double click in a file
// manager hands it: on an X server with a window manager (sur-ecran-x.sh), after every hand-over
// the main window is shown in its former state (normal or maximised, and back from the task bar
// when it was iconified), in front and active for the window manager, with the handed file's
// figure in use; whatever window had the focus before: the main window, a file manager's (another
// client's), or one of the tool windows a teacher keeps open (the comment window, Objets de la
// figure, the Styles palette, Filtrer les menus, the figure-text editor). Each case is handed
// over several times, the window manager's answers coming at their own pace. Waits end on the
// windows' own changes (their properties, their mapping), bounded only against a hang; the first
// step that fails ends the scenario. Pictures of the screen go to "remise" beside this program.
#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/singleinstance.h"
#include "platform/widgetwindow.h"
#include "shell/demarrage.h"
#include "shell/espace.h"
#include "shell/fenetrefigure.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"
#include "shell/tests/clavierx.h"
#include "shell/tests/demeureessai.h"
#include "shell/tests/empilementx.h"
#include "shell/tests/menusx.h"
#include "shell/tests/scenarioecran.h"
#include "testing/applicationqt.h"
#include "testing/attente.h"
#include "testing/nominterne.h"
#include "testing/photos.h"

namespace fs = std::filesystem;
using namespace shell;
using vktest::attend;
using vktest::calme;

namespace {

// The state the teacher left the main window in before the hand-over.
enum class Etat { maximisee, normale, iconifiee };
// The window that had the focus when the file was handed over.
enum class Focus { principale, gestionnaireDeFichiers, outil };

struct Cas {
    const char* nom;
    const char* outil;       // the tool window open at the hand-over; none when null
    std::uint16_t commande;  // the menu command that opens it; 0: a key or the figure itself
    const char* touche;      // the key that opens it, for commande 0
    Etat etat;
    Focus focus;
};

constexpr Cas cas[] = {
    {"aucune", nullptr, 0, nullptr, Etat::maximisee, Focus::principale},
    {"aucune-normale", nullptr, 0, nullptr, Etat::normale, Focus::principale},
    {"aucune-iconifiee", nullptr, 0, nullptr, Etat::iconifiee, Focus::principale},
    {"gestionnaire-de-fichiers", nullptr, 0, nullptr, Etat::maximisee, Focus::gestionnaireDeFichiers},
    // objets-espace.k3w shows its comment when it opens.
    {"commentaire", "commentaire", 0, nullptr, Etat::maximisee, Focus::outil},
    {"rappels", "rappels", 0, "F2", Etat::maximisee, Focus::outil},
    {"rappels-normale", "rappels", 0, "F2", Etat::normale, Focus::outil},
    {"styles", "styles", 88, nullptr, Etat::maximisee, Focus::outil},
    {"filtre", "filtre", 114, nullptr, Etat::maximisee, Focus::outil},
    {"editeur", "editeur", 118, nullptr, Etat::maximisee, Focus::outil},
};

// Hand-overs per case: the window manager took the former minimise after the restore in about
// one hand-over in three.
constexpr int remisesParCas = 3;

const char* const lignesPlan =
    "A point libre\r\n   Objet libre A, param\xE8tres: -2, 1\r\nB point libre\r\n   Objet libre B, param\xE8tres: 3, 2\r\n"
    "d droite (AB)\r\n";

void ecritFigurePlan(const fs::path& nom, const std::string& lignes) {
    std::ofstream(nom, std::ios::binary) << "Figure Varenda\r\nNum\xE9ro de version: 2\r\n\r\n"
                                         << lignes << "\r\nCommentaire\r\n\r\nFin de la figure\r\n";
}

std::string texte(const vktest::EcranX::Etat& e) {
    std::ostringstream s;
    s << "WM_STATE " << e.wmState << (e.visible ? ", viewable" : ", not viewable")
      << (e.active ? ", active" : ", not active") << (e.maximisee ? ", maximised" : ", not maximised");
    return s.str();
}

class Scenario {
public:
    explicit Scenario(fs::path dossier) : dossier_(std::move(dossier)) {
        std::error_code ec;
        images_ = fs::read_symlink("/proc/self/exe", ec).parent_path() / "remise";
        fs::remove_all(images_, ec);
        fs::create_directories(images_);
        geometrie_ = dossier_ / "G\xC3\xA9om\xC3\xA9trie";
        fs::create_directories(geometrie_);
    }

    void deroule();
    bool fini() const { return fini_; }

private:
    TFenetrePrincipale& principale() const { return *principale_; }
    std::uint64_t idPrincipale() const { return static_cast<std::uint64_t>(principale_->winId()); }
    void photo(const std::string& nom) { vktest::photoEcran(images_, numeroPhoto_, nom); }
    plat::WidgetWindow* annexe() const {
        return dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(table()->fenetreAnnexe));
    }
    QWidget* cadreOutil() const {
        plat::WidgetWindow* w = table()->typeFenetreAnnexe != 0 ? annexe() : nullptr;
        return w ? w->frame() : nullptr;
    }
    std::size_t nombreFigures() const { return std::size_t(principale().zone()->subWindowList().size()); }
    bool figureALeClavier(TFenetreFigureDunmarel* f) const {
        return f && QApplication::activeWindow() == principale_ &&
               plat::windowOfWidget(QApplication::focusWidget()) == f->handle();
    }
    // Waits, woken by the changes of the windows followed and of the root, until the window is
    // as wanted (and `aussi` holds); its last state read.
    template <class F, class G>
    bool attendFenetre(std::uint64_t fenetre, F voulu, G aussi, vktest::EcranX::Etat& e) {
        e = x_.etat(fenetre);
        return attend([&] {
            if (x_.changements()) e = x_.etat(fenetre);
            return voulu(e) && aussi();
        });
    }
    template <class F, class G>
    bool attendPrincipale(F voulu, G aussi, vktest::EcranX::Etat& e) {
        return attendFenetre(idPrincipale(), voulu, aussi, e);
    }
    std::ptrdiff_t rang(std::uint64_t fenetre) {
        const std::vector<std::uint64_t> pile = x_.empilement();
        const auto i = std::find(pile.begin(), pile.end(), fenetre);
        return i == pile.end() ? -1 : i - pile.begin();
    }

    void parLeMenu(std::uint16_t commande);
    void toucheX(const char* nom);
    void cliqueTitre(QWidget* fenetre);
    // The case's figure and tool window, the main window in its state.
    void prepare(const Cas& c);
    void ouvreOutil(const Cas& c);
    void metEtat(Etat etat);
    void donneFocus(const Cas& c);
    // A second start with the file, as a file manager starts it in the file's folder.
    void remet(const Cas& c, int numero);
    void fermeFigures();
    void quitte();

    fs::path dossier_, images_, geometrie_;
    TFenetrePrincipale* principale_ = nullptr;
    vktest::ClavierX clavier_;
    vktest::EcranX x_;
    std::uint64_t gestionnaire_ = 0;  // the file manager's window
    int numeroPhoto_ = 0;
    int clics_ = 0;
    bool fini_ = false;
};

void Scenario::parLeMenu(std::uint16_t commande) { vktest::parLeMenuX(x_, principale().menuBar(), commande); }

void Scenario::toucheX(const char* nom) {
    ASSERT_TRUE(attend([&] { return clavier_.aLeFocus(idPrincipale()); })) << "the main window has not the input focus";
    const std::uint32_t s = vktest::ClavierX::symbole(nom);
    ASSERT_TRUE(clavier_.touche(s, true)) << nom;
    ASSERT_TRUE(clavier_.touche(s, false)) << nom;
    calme();
}

// On the title, away from the buttons; each click a little aside from the last, so that two never
// make a double click.
void Scenario::cliqueTitre(QWidget* fenetre) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(fenetre, vktest::limiteAttenteMs));
    ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
    calme();
    const QRect g = vktest::cadreEcran(fenetre);
    const int titre = (g.top() + fenetre->geometry().top()) / 2;
    x_.clic(g.center().x() - 20 + 10 * (clics_++ % 5), titre);
}

void Scenario::ouvreOutil(const Cas& c) {
    if (!c.outil || table()->typeFenetreAnnexe != 0) return;
    TFenetreFigureDunmarel* f = principale().figureActive();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(attend([&] { return figureALeClavier(f); }));
    if (c.commande != 0) {
        ASSERT_NO_FATAL_FAILURE(parLeMenu(c.commande));
    } else if (c.touche) {
        ASSERT_NO_FATAL_FAILURE(toucheX(c.touche));
    } else {
        ASSERT_NO_FATAL_FAILURE(parLeMenu(79));  // Afficher > Commentaire
    }
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; })) << c.outil << " did not open";
}

void Scenario::prepare(const Cas& c) {
    ASSERT_EQ(nombreFigures(), 0u);
    const bool commentaire = c.outil && std::string(c.outil) == "commentaire";
    fs::path nom;
    if (commentaire) {
        const char* donnees = std::getenv("VK_TESTDATA");
        nom = dossier_ / "Documents" / "objets-espace.k3w";
        fs::copy_file(fs::path(donnees ? donnees : "testdata") / "figures" / "objets-espace.k3w", nom,
                      fs::copy_options::overwrite_existing);
    } else {
        nom = dossier_ / "Documents" / "droite.v2w";
        ecritFigurePlan(nom, lignesPlan);
    }
    globaux().genreProchaineFigure = commentaire ? genreEspace : genrePlan;
    principale().ouvreFenetreFigure(vktest::nomInterne(nom));
    globaux().genreProchaineFigure = genrePlan;
    ASSERT_TRUE(attend([&] { return nombreFigures() == 1u && principale().figureActive(); }));
    ASSERT_TRUE(attend([&] { return figureALeClavier(principale().figureActive()); }));
    if (commentaire) {
        ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe != 0; })) << "no comment window";
    }
    ASSERT_NO_FATAL_FAILURE(ouvreOutil(c));
}

void Scenario::metEtat(Etat etat) {
    vktest::EcranX::Etat e;
    const auto toujours = [] { return true; };
    switch (etat) {
    case Etat::maximisee:
        if (!principale().isMaximized()) principale().showMaximized();
        ASSERT_TRUE(attendPrincipale([](const auto& m) { return m.wmState == 1 && m.visible && m.maximisee; }, toujours, e))
            << texte(e);
        break;
    case Etat::normale:
        // Smaller than the screen, as a teacher leaves it beside another window.
        if (principale().isMaximized()) {
            principale().showNormal();
            principale().setGeometry(140, 120, 900, 700);
        }
        ASSERT_TRUE(attendPrincipale([](const auto& m) { return m.wmState == 1 && m.visible && !m.maximisee; }, toujours, e))
            << texte(e);
        break;
    case Etat::iconifiee:
        // Back to maximised first, which it keeps while iconified.
        ASSERT_NO_FATAL_FAILURE(metEtat(Etat::maximisee));
        x_.iconifie(idPrincipale());
        ASSERT_TRUE(attendPrincipale([](const auto& m) { return m.wmState == 3 && !m.visible; }, toujours, e)) << texte(e);
        break;
    }
}

void Scenario::donneFocus(const Cas& c) {
    vktest::EcranX::Etat e;
    switch (c.focus) {
    case Focus::principale:
        if (c.etat == Etat::iconifiee) return;
        ASSERT_TRUE(attendPrincipale([](const auto& m) { return m.active; }, [] { return true; }, e)) << texte(e);
        return;
    case Focus::gestionnaireDeFichiers: {
        if (!gestionnaire_) {
            gestionnaire_ = x_.fenetreEtrangere("Fichiers", 200, 150, 500, 350);
            ASSERT_NE(gestionnaire_, 0u);
            x_.suit(gestionnaire_);
        }
        // Brought up as from a task bar, then clicked where the teacher double-clicks the file.
        const auto toujours = [] { return true; };
        ASSERT_TRUE(attendFenetre(gestionnaire_, [](const auto& m) { return m.visible; }, toujours, e)) << texte(e);
        x_.active(gestionnaire_);
        ASSERT_TRUE(attendFenetre(gestionnaire_, [](const auto& m) { return m.active; }, toujours, e))
            << "the file manager's window was not activated: " << texte(e);
        ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
        x_.clic(200 + 250, 150 + 175);
        ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
        ASSERT_TRUE(x_.etat(gestionnaire_).active);
        return;
    }
    case Focus::outil: {
        QWidget* cadre = cadreOutil();
        ASSERT_NE(cadre, nullptr);
        const auto id = static_cast<std::uint64_t>(cadre->winId());
        x_.suit(id);
        ASSERT_NO_FATAL_FAILURE(cliqueTitre(cadre));
        ASSERT_TRUE(attendFenetre(id, [](const auto& m) { return m.active; }, [] { return true; }, e))
            << c.outil << " did not take the focus: " << texte(e);
        return;
    }
    }
}

void Scenario::remet(const Cas& c, int numero) {
    const std::string etape = std::string(c.nom) + "-" + std::to_string(numero);
    SCOPED_TRACE(etape);
    ASSERT_NO_FATAL_FAILURE(ouvreOutil(c));
    ASSERT_NO_FATAL_FAILURE(metEtat(c.etat));
    ASSERT_NO_FATAL_FAILURE(donneFocus(c));
    if (numero == 1) photo(std::string(c.nom) + "-avant");

    const std::string fichier = "Thal\xC3\xA8s " + std::to_string(numero) + ".v2w";
    ecritFigurePlan(geometrie_ / fichier, "T point libre\r\n   Objet libre T, param\xE8tres: 1, 2\r\n");
    const std::string attendu = plat::utf8ToCp1252((geometrie_ / fichier).string());
    const std::size_t avant = nombreFigures();
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("ASAN_OPTIONS", "detect_leaks=0");
    second.setProcessEnvironment(env);
    second.setWorkingDirectory(QString::fromStdString(geometrie_.string()));
    second.start(VK_PROGRAMME, {QString::fromStdString(fichier)});
    ASSERT_TRUE(attend([&] { return second.state() == QProcess::NotRunning; }));
    ASSERT_EQ(second.exitCode(), 0);
    ASSERT_TRUE(attend([&] {
        return nombreFigures() == avant + 1 && principale().figureActive() &&
               principale().figureActive()->legende() == attendu;
    })) << "the handed file is not the figure in use";
    TFenetreFigureDunmarel* g = principale().figureActive();

    // The window manager has handled all that the program asked of it for the hand-over.
    calme();
    ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
    ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
    const bool maximisee = c.etat != Etat::normale;
    vktest::EcranX::Etat e;
    const auto voulu = [maximisee](const vktest::EcranX::Etat& m) {
        return m.wmState == 1 && m.visible && m.active && m.maximisee == maximisee;
    };
    const bool ok = attendPrincipale(voulu, [&] { return figureALeClavier(g); }, e);
    if (!ok) photo(etape + "-echec");
    ASSERT_TRUE(ok) << texte(e) << (figureALeClavier(g) ? "" : ", the handed figure has not the keys");
    // And stays so once the manager has handled what came after.
    calme();
    ASSERT_TRUE(x_.gestionnaireAJour(vktest::limiteAttenteMs));
    e = x_.etat(idPrincipale());
    ASSERT_TRUE(voulu(e)) << "afterwards: " << texte(e);
    ASSERT_TRUE(figureALeClavier(g));
    EXPECT_EQ(principale().isMaximized(), maximisee);
    EXPECT_EQ(principale().figureActive()->legende(), attendu);
    // The tool window is not left iconified either.
    if (QWidget* cadre = cadreOutil()) {
        vktest::EcranX::Etat o;
        EXPECT_TRUE(attendFenetre(static_cast<std::uint64_t>(cadre->winId()),
                                  [](const auto& m) { return m.wmState == 1 && m.visible; }, [] { return true; }, o))
            << c.outil << ": " << texte(o);
    }
    if (gestionnaire_) {
        EXPECT_GT(rang(idPrincipale()), rang(gestionnaire_)) << "below the file manager's window";
    }
    if (numero == 1) photo(c.nom);

    // The handed figure closed: the case's figure and window come back for the next one.
    if (QMdiSubWindow* s = principale().zone()->activeSubWindow()) s->close();
    ASSERT_TRUE(attend([&] { return nombreFigures() == avant && principale().figureActive(); }));
}

void Scenario::fermeFigures() {
    // A figure whose tool window is open refuses to close.
    if (QWidget* cadre = cadreOutil()) cadre->close();
    ASSERT_TRUE(attend([] { return table()->typeFenetreAnnexe == 0; }));
    const std::unique_ptr<QTimer> non(vktest::repondNonAuxQuestions(&principale()));
    for (QMdiSubWindow* s : principale().zone()->subWindowList()) s->close();
    ASSERT_TRUE(attend([&] { return nombreFigures() == 0u && table()->typeFenetreAnnexe == 0; }));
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
        x_.suit(idPrincipale());
        for (const Cas& c : cas) {
            SCOPED_TRACE(c.nom);
            ASSERT_NO_FATAL_FAILURE(prepare(c));
            for (int i = 1; i <= remisesParCas; ++i) ASSERT_NO_FATAL_FAILURE(remet(c, i));
            ASSERT_NO_FATAL_FAILURE(fermeFigures());
        }
    };
    etapes();
    if (::testing::Test::HasFatalFailure()) photo("echec");
    quitte();
}

}  // namespace

// Run by the build that lies beside the space library, as the main program lies.
TEST(RemiseX, AFileHandedOverShowsTheMainWindowInFrontInItsFormerStateWithTheFigureInUse) {
    const fs::path dossier = vktest::demeureProgramme("vk_remise_x_");
    Scenario s(dossier);
    const int code = vktest::lanceProgrammeAvec([&s] { s.deroule(); });
    EXPECT_TRUE(s.fini());
    EXPECT_EQ(code, 0);
    fs::remove_all(dossier);
}

namespace {

// The program as a process of its own, in the test's home, with its own settings folder: the
// recent files it writes as it ends tell what was handed over to it.
class ProgrammeLance {
public:
    ProgrammeLance(const fs::path& home, const char* reglages, const fs::path& dossier, const std::string& fichier) {
        const fs::path config = home / reglages;
        fs::create_directories(config);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(config.string()));
        processus_.setProcessEnvironment(env);
        processus_.setWorkingDirectory(QString::fromStdString(dossier.string()));
        reglages_ = config / "Dunmarel.conf";
        processus_.start(VK_PROGRAMME, fichier.empty() ? QStringList() : QStringList{QString::fromStdString(fichier)});
    }
    ~ProgrammeLance() {
        // A step that failed leaves nothing stopped or running behind it.
        if (processus_.state() == QProcess::NotRunning) return;
        ::kill(pid_t(processus_.processId()), SIGCONT);
        processus_.kill();
        processus_.waitForFinished(vktest::limiteAttenteMs);
    }
    ProgrammeLance(const ProgrammeLance&) = delete;
    ProgrammeLance& operator=(const ProgrammeLance&) = delete;

    bool enCours() const { return processus_.state() != QProcess::NotRunning; }
    long pid() const { return long(processus_.processId()); }
    bool finiBien() const { return !enCours() && processus_.exitStatus() == QProcess::NormalExit && processus_.exitCode() == 0; }
    std::string sortie() { return processus_.readAllStandardError().toStdString(); }
    std::string reglages() const {
        std::ifstream f(reglages_, std::ios::binary);
        std::stringstream t;
        t << f.rdbuf();
        return t.str();
    }

private:
    QProcess processus_;
    fs::path reglages_;
};

// The screen as the X server shows it now.
QImage imageEcran() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// Another process draws its windows at its own pace: the screen is painted once nothing below
// the title bars is left black (what the server shows of a window not yet drawn), the figures
// drawn once `traits` pixels below the tool bar differ from the background of the figure's
// corner. Then it is waited until the screen is still.
bool attendEcran(int traits) {
    QImage avant;
    return attend([&] {
        const QImage i = imageEcran();
        if (i.isNull()) return false;
        int noirs = 0, dessines = 0;
        const QColor fond = i.pixelColor(i.width() - 8, i.height() - 8);
        for (int y = 40; y < i.height(); y += 2)
            for (int x = 0; x < i.width(); x += 2) {
                const QColor c = i.pixelColor(x, y);
                noirs += c.rgb() == qRgb(0, 0, 0);
                dessines += y > 100 && y < i.height() - 30 &&
                            std::abs(c.red() - fond.red()) + std::abs(c.green() - fond.green()) +
                                    std::abs(c.blue() - fond.blue()) > 90;
            }
        const bool peint = noirs * 10 < (i.height() - 40) * i.width() / 4 && dessines * 4 >= traits;
        const bool immobile = peint && i == avant;
        avant = peint ? i : QImage();
        return immobile;
    });
}

// The process is stopped (its state 'T' in /proc).
bool arrete(long pid) {
    std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
    std::string tout;
    std::getline(f, tout);
    const std::size_t p = tout.rfind(')');
    return p != std::string::npos && p + 2 < tout.size() && tout[p + 2] == 'T';
}

}  // namespace

// The running program stopped (kill -STOP, as a program that hangs): "VarendaKorimble
// tétraèdre.v2w" typed in the teacher's folder waits for its answer no longer than its bound,
// then opens the file itself in a program of its own, which shows it. Woken (kill -CONT), the
// stopped program does not open it too, and takes the next start's file again. Both then end as
// a user closes them, and the first one's recent files hold only what it was handed. Pictures in "arret".
TEST(ArretX, AStartWhileTheRunningProgramIsStoppedOpensItsFileInAProgramOfItsOwn) {
    const fs::path dossier = vktest::demeureProgramme("vk_arret_x_");
    vktest::ApplicationQt<QApplication> application;
    vktest::EcranX x;
    ASSERT_TRUE(x.pret()) << "no XTEST on the display";
    std::error_code ec;
    const fs::path images = fs::read_symlink("/proc/self/exe", ec).parent_path() / "arret";
    fs::remove_all(images, ec);
    fs::create_directories(images);
    int numeroPhoto = 0;
    const auto photo = [&](const std::string& nom) { vktest::photoEcran(images, numeroPhoto, nom); };
    const fs::path geometrie = dossier / "G\xC3\xA9om\xC3\xA9trie";
    fs::create_directories(geometrie);
    const std::string tetra = "t\xC3\xA9tra\xC3\xA8" "dre.v2w", reveil = "r\xC3\xA9veil.v2w";
    ecritFigurePlan(geometrie / tetra, lignesPlan);
    ecritFigurePlan(geometrie / reveil, "R point libre\r\n   Objet libre R, param\xE8tres: 1, 2\r\nS point libre\r\n"
                                        "   Objet libre S, param\xE8tres: -3, -1\r\ne droite (RS)\r\n");

    // The shown main window of the program's process; 0 while it has none.
    const auto fenetreDe = [&](long pid) -> std::uint64_t {
        for (const std::uint64_t w : x.empilement())
            if (x.processus(w) == pid && x.etat(w).visible) return w;
        return 0;
    };
    ProgrammeLance premier(dossier, "config-premier", dossier / "Documents", "");
    ASSERT_TRUE(attend([&] { return !premier.enCours() || fenetreDe(premier.pid()) != 0; })) << premier.sortie();
    ASSERT_TRUE(premier.enCours()) << premier.sortie();
    const std::uint64_t fenetrePremier = fenetreDe(premier.pid());
    ASSERT_TRUE(plat::instanceRunning(plat::instanceServerName(baseNomServeur)));
    ASSERT_TRUE(x.gestionnaireAJour(vktest::limiteAttenteMs));
    EXPECT_TRUE(attendEcran(0));
    photo("premier");

    ASSERT_EQ(::kill(pid_t(premier.pid()), SIGSTOP), 0);
    ASSERT_TRUE(attend([&] { return arrete(premier.pid()); }));
    ProgrammeLance second(dossier, "config-second", geometrie, tetra);
    // It does not end on a hand-over that nothing took: it shows its own window.
    ASSERT_TRUE(attend([&] { return !second.enCours() || fenetreDe(second.pid()) != 0; }));
    ASSERT_TRUE(second.enCours()) << "the start ended, its file handed to the stopped program\n" << second.sortie();
    const std::uint64_t fenetreSecond = fenetreDe(second.pid());
    x.suit(fenetreSecond);
    // Its figure is in front once the window's title names it.
    const bool nomme = attend([&] {
        x.changements();
        return x.titre(fenetreSecond).find(tetra) != std::string::npos;
    });
    ASSERT_TRUE(x.gestionnaireAJour(vktest::limiteAttenteMs));
    EXPECT_TRUE(attendEcran(400)) << "the figure is not drawn";
    photo("second");
    EXPECT_TRUE(nomme) << x.titre(fenetreSecond);

    ASSERT_EQ(::kill(pid_t(premier.pid()), SIGCONT), 0);
    ASSERT_TRUE(attend([&] { return !arrete(premier.pid()); }));
    {
        // The woken program answers again: a later start hands its file over and ends, and the
        // program comes to the front with it.
        ProgrammeLance troisieme(dossier, "config-troisieme", geometrie, reveil);
        ASSERT_TRUE(attend([&] { return !troisieme.enCours(); }));
        EXPECT_TRUE(troisieme.finiBien()) << troisieme.sortie();
    }
    x.suit(fenetrePremier);
    EXPECT_TRUE(attend([&] {
        x.changements();
        return x.etat(fenetrePremier).active && x.titre(fenetrePremier).find(reveil) != std::string::npos;
    })) << x.titre(fenetrePremier);
    ASSERT_TRUE(x.gestionnaireAJour(vktest::limiteAttenteMs));
    EXPECT_TRUE(attendEcran(400)) << "the figure is not drawn";
    photo("reveil");

    x.ferme(fenetrePremier);
    x.ferme(fenetreSecond);
    ASSERT_TRUE(attend([&] { return !premier.enCours() && !second.enCours(); }));
    EXPECT_TRUE(premier.finiBien()) << premier.sortie();
    EXPECT_TRUE(second.finiBien()) << second.sortie();
    // A file handed over enters the recent files; the one named to the second is not there.
    const std::string recentsPremier = premier.reglages();
    EXPECT_NE(recentsPremier.find("veil.v2w"), std::string::npos) << recentsPremier;
    EXPECT_EQ(recentsPremier.find("dre.v2w"), std::string::npos) << recentsPremier;
    fs::remove_all(dossier);
}

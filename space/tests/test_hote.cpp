// A control's life with the space library as it binds it: every entry point by name from the
// library file, and a figure made in a widget window of the layer standing for the control,
// painted by it, clicked, read, set and destroyed. Under an X server (sur-ecran-x.sh) the
// active figure is photographed over its host for a person to look at.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/cp1252.h"
#include "platform/dc.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/attente.h"
#include "testing/boites.h"
#include "testing/fichiersessai.h"
#include "testing/nominterne.h"

namespace {

namespace fs = std::filesystem;

using Cree = std::int16_t (*)(plat::Hwnd, const char*, const char*, const char*);
using Detruit = void (*)(std::int16_t);
using Repeint = void (*)(std::int16_t, plat::Dc*);
using Souris = void (*)(std::int16_t, std::int16_t, std::int16_t, float, float);
using Valeur = double (*)(std::int16_t, const char*);
using Affecte = std::int16_t (*)(std::int16_t, const char*, double);
using Bloc = plat::HGlobal (*)(std::int16_t);
using Valide = std::int16_t (*)(std::int16_t, const char*);

void* bibliothequeKR = nullptr;

template <class F>
F lieKR(const char* nom) {
    return reinterpret_cast<F>(dlsym(bibliothequeKR, nom));
}

// The control: it paints its figure in its own paint handler and notes the library's notices.
class ControleKR final : public plat::WidgetWindow {
public:
    ControleKR() : WidgetWindow(plat::WindowKind::TopLevel) {}
    ~ControleKR() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        if (message == plat::WM_KEYUP) touches.push_back(w);
        return WidgetWindow::handleMessage(message, w, l);
    }
    std::int16_t figure = 0;
    std::vector<plat::WParam> touches;

protected:
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        if (figure != 0) lieKR<Repeint>("KRRepeintFigure")(figure, &dc);
    }
};

class HoteKR32 : public ::testing::Test {
protected:
    static void SetUpTestSuite() { bibliothequeKR = dlopen(KR32_CHEMIN, RTLD_NOW | RTLD_LOCAL); }
    static void TearDownTestSuite() {
        if (bibliothequeKR) dlclose(bibliothequeKR);
        bibliothequeKR = nullptr;
    }
    // Every test is watched, whatever it does: a box no step expects, whenever it shows (from a
    // timer, in any test of the run), is pictured on a screen, closed, and fails the test naming
    // it, rather than holding the run until ctest's limit.
    void SetUp() override {
        vktest::attentesInterrompues() = false;
        ASSERT_TRUE(plat::widgetApplication());
        const std::string nom = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        garde_.reset(vktest::surveilleBoites([nom](QWidget*) {
            if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
            std::error_code ec;
            const fs::path dossier = fs::read_symlink("/proc/self/exe", ec).parent_path() / "bout-en-bout";
            fs::create_directories(dossier, ec);
            vktest::calme();
            QGuiApplication::primaryScreen()->grabWindow(0).toImage().save(
                QString::fromStdString((dossier / (nom + "-boite-inattendue.png")).string()));
        }));
    }
    void TearDown() override { garde_.reset(); }
    // A segment between two free points, in a file of the figure's own.
    static std::string fichierFigure() {
        const fs::path p = fs::temp_directory_path() / ("kr_hote_" + std::to_string(::getpid()) + ".k3w");
        std::ofstream(p, std::ios::binary) << "Figure Korimble\r\n"
                                              "A point libre dans l'espace\r\n"
                                              "   Objet libre A, param\xE8tres: -3, -3, -2\r\n"
                                              "B point libre dans l'espace\r\n"
                                              "   Objet libre B, param\xE8tres: 3, 3, 2\r\n"
                                              "s segment [AB]\r\n"
                                              "Fin de la figure";
        return vktest::nomInterne(p);
    }

private:
    std::unique_ptr<QTimer> garde_;
};

TEST_F(HoteKR32, AControlBindsEveryFigureEntryPointByName) {
    ASSERT_NE(bibliothequeKR, nullptr) << dlerror();
    for (const char* nom :
         {"KRCreeFigEtRenvoieNumero", "KRCreeFig", "KRSize", "KRRepeintFigure", "KRMouseDown", "KRMouseUp",
          "KRMouseMove", "KRKeyDown", "KRKeyPress", "KRDetruitFigure", "KRChangeCouleurFondFigure",
          "KRRedessineBrutal", "KRTexteFigure", "KRAffecteScalaire", "KRValeurScalaireDouble", "KRExecuteCommande",
          "KRCopierDessin", "KRCopierDessinAjuste", "KRNomLibreActif", "KRDernierLibreBouge", "KRObjetValide",
          "CurseurKR", "traiteMessageKRParNumero", "creeFigureKRPourFenetreExterne", "KRdetruitFigureMeme",
          "KRAfficheMenu", "KRimporteMouvement"})
        EXPECT_NE(dlsym(bibliothequeKR, nom), nullptr) << nom;
}

TEST_F(HoteKR32, AFigureInAControlIsPaintedClickedReadSetAndDestroyed) {
    ASSERT_NE(bibliothequeKR, nullptr) << dlerror();
    const auto cree = lieKR<Cree>("KRCreeFigEtRenvoieNumero");
    const auto detruit = lieKR<Detruit>("KRDetruitFigure");
    const auto clic = lieKR<Souris>("KRMouseDown");
    const auto valeur = lieKR<Valeur>("KRValeurScalaireDouble");
    const auto affecte = lieKR<Affecte>("KRAffecteScalaire");
    const auto pilote = lieKR<Bloc>("KRNomLibreActif");
    const auto texte = lieKR<Bloc>("KRTexteFigure");
    const auto valide = lieKR<Valide>("KRObjetValide");
    const auto repeint = lieKR<Repeint>("KRRepeintFigure");

    ASSERT_TRUE(plat::widgetApplication());
    ControleKR controle;
    controle.setClientSize(320, 240);
    const std::string fichier = fichierFigure();
    const std::int16_t n = cree(controle.handle(), fichier.c_str(), nullptr, "Nom=Segment;");
    ASSERT_EQ(n, 1);
    controle.figure = n;
    // A view angle by its name; no real of that name.
    EXPECT_NE(valeur(n, "rotVerticale"), 2.430733063294);
    EXPECT_DOUBLE_EQ(valeur(n, "k"), 2.430733063294);
    EXPECT_EQ(affecte(n, "k", 4), 0);
    EXPECT_EQ(valide(n, "s"), 1);
    EXPECT_EQ(valide(n, "t"), 0);
    EXPECT_EQ(pilote(n), 0u);
    const plat::HGlobal t = texte(n);
    ASSERT_NE(t, 0u);
    EXPECT_NE(std::string(static_cast<const char*>(plat::globalLock(t))).find("segment [AB]"), std::string::npos);
    plat::globalUnlock(t);
    plat::globalFree(t);

    // Painted by the control: the segment shows on white.
    plat::ImageDc dc(320, 240);
    repeint(n, &dc);
    int traces = 0;
    for (int x = 0; x < 320; x += 2)
        for (int y = 0; y < 240; y += 2) traces += dc.getPixel(x, y) != 0xFFFFFFu;
    EXPECT_GT(traces, 10);

    // Shift+Alt asks the control for its version; the other presses only activate.
    clic(n, 1, 5, 10, 10);
    EXPECT_EQ(controle.touches, std::vector<plat::WParam>{2048});
    detruit(n);
    controle.figure = 0;
    EXPECT_DOUBLE_EQ(valeur(n, "rotVerticale"), 2.430733063294);
    fs::remove(vktest::cheminSysteme(fichier));
}

// A free real "a" piloted from the keyboard in one hosted figure, space or plane, reaches the
// hosted figure that imports it once the messages are handled: whether the figure that moves
// lies over its control or is passive, whether the importer was made from its text or read
// from its file, and whether its text asks for the import before or after its free reals.
TEST_F(HoteKR32, SharedValuesReachAHostedFigure) {
    ASSERT_NE(bibliothequeKR, nullptr) << dlerror();
    ASSERT_TRUE(plat::widgetApplication());
    ASSERT_NE(lieKR<Cree>("VRCreeFigEtRenvoieNumero"), nullptr) << "the plane library comes with the space library";
    // Each library's entry point of that name, "KR..." or "VR...".
    const auto de = [](bool plan, const char* nom) { return std::string(plan ? "VR" : "KR") + nom; };

    const std::string libres = "a r\xE9" "el libre\r\n"
                               "Objet libre a, param\xE8tre: 1\r\n"
                               "d = a*10\r\n";
    const auto importatrice = [&libres](bool importAvant) {
        return importAvant ? "Importation active\r\n" + libres + "Fin de la figure"
                           : libres + "Importation active\r\nFin de la figure";
    };
    const std::string pilotee = "a r\xE9" "el libre\r\n"
                                "Objet libre a, param\xE8tre: 1\r\n"
                                "Objet libre actif au clavier: a\r\n"
                                "Fin de la figure";
    const auto entete = [](bool plan) { return std::string(plan ? "Figure Varenda\r\n" : "Figure Korimble\r\n"); };
    const fs::path fichier = fs::temp_directory_path() / ("kr_hote_importe_" + std::to_string(::getpid()));

    struct Cas {
        const char* nom;
        bool bougePlan, bougePassive;
        bool suitPlan, suitDuFichier;
        bool importAvant = false;
    };
    for (const Cas& c : {Cas{"space over its control to space", false, false, false, false},
                         Cas{"passive space to space", false, true, false, false},
                         Cas{"plane over its control to space", true, false, false, false},
                         Cas{"space to space read from its file", false, false, false, true},
                         Cas{"space to plane read from its file", false, false, true, true},
                         Cas{"space to space read from its file, the import asked first", false, false, false, true, true},
                         Cas{"space to plane read from its file, the import asked first", false, false, true, true, true},
                         Cas{"space to plane made from its text, the import asked first", false, false, true, false, true},
                         Cas{"plane to plane read from its file, the import asked first", true, false, true, true, true}}) {
        SCOPED_TRACE(c.nom);
        ControleKR controleSuit, controleBouge;
        controleSuit.setClientSize(200, 150);
        controleBouge.setClientSize(200, 150);
        const auto valeur = [&](bool plan, std::int16_t n, const char* nom) {
            return lieKR<Valeur>(de(plan, "ValeurScalaireDouble").c_str())(n, nom);
        };
        const auto cree = [&](bool plan, ControleKR& controle, const char* nomFichier, const std::string& texte) {
            return lieKR<Cree>(de(plan, "CreeFigEtRenvoieNumero").c_str())(controle.handle(), nomFichier,
                                                                          texte.c_str(), nullptr);
        };
        std::int16_t suit = 0;
        if (c.suitDuFichier) {
            std::ofstream(fichier, std::ios::binary) << entete(c.suitPlan) + importatrice(c.importAvant);
            suit = cree(c.suitPlan, controleSuit, vktest::nomInterne(fichier).c_str(), {});
        } else {
            suit = cree(c.suitPlan, controleSuit, nullptr, entete(c.suitPlan) + importatrice(c.importAvant));
        }
        ASSERT_NE(suit, 0);
        EXPECT_DOUBLE_EQ(valeur(c.suitPlan, suit, "a"), 1);
        const std::int16_t bouge = cree(c.bougePlan, controleBouge, nullptr, entete(c.bougePlan) + pilotee);
        ASSERT_NE(bouge, 0);
        vktest::calme();

        // Up, as the user presses it on the figure laid over its control, or as the control
        // passes it on while the figure is passive.
        if (c.bougePassive) {
            lieKR<void (*)(std::int16_t, std::int16_t)>("KRKeyDown")(bouge, plat::VK_UP);
        } else {
            lieKR<Souris>(de(c.bougePlan, "MouseDown").c_str())(bouge, 1, 0, 20, 20);
            const plat::Hwnd figure = plat::getFocus();
            ASSERT_NE(figure, plat::Hwnd{});
            ASSERT_EQ(plat::getParent(figure), controleBouge.handle());
            plat::send(figure, plat::WM_KEYDOWN, plat::VK_UP, 0);
            plat::send(figure, plat::WM_KEYUP, plat::VK_UP, 0);
        }
        const double a = valeur(c.bougePlan, bouge, "a");
        EXPECT_NE(a, 1);
        vktest::calme();
        EXPECT_EQ(valeur(c.suitPlan, suit, "a"), a);
        EXPECT_DOUBLE_EQ(valeur(c.suitPlan, suit, "d"), a * 10);

        lieKR<Detruit>(de(c.bougePlan, "DetruitFigure").c_str())(bouge);
        lieKR<Detruit>(de(c.suitPlan, "DetruitFigure").c_str())(suit);
        vktest::calme();
    }
    fs::remove(fichier);
}

// Under X with a window manager: the figure window laid over the control once it is clicked.
TEST_F(HoteKR32, SurEcranTheActiveFigureLiesOverItsControl) {
    ASSERT_NE(bibliothequeKR, nullptr) << dlerror();
    ASSERT_TRUE(plat::widgetApplication());
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    std::error_code ec;
    const fs::path dossier = fs::read_symlink("/proc/self/exe", ec).parent_path() / "bout-en-bout";
    fs::create_directories(dossier, ec);
    ControleKR controle;
    controle.setClientSize(360, 280);
    plat::showWindow(controle.handle(), plat::SW_SHOW);
    QWidget* cadre = controle.frame();
    ASSERT_NE(cadre, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cadre, vktest::limiteAttenteMs));
    const std::string fichier = fichierFigure();
    const std::int16_t n = lieKR<Cree>("KRCreeFigEtRenvoieNumero")(controle.handle(), fichier.c_str(), nullptr,
                                                                   "Nom=Segment;");
    ASSERT_EQ(n, 1);
    controle.figure = n;
    lieKR<Souris>("KRMouseDown")(n, 1, 0, 20, 20);
    lieKR<void (*)()>("CurseurKR")();

    // The figure as the screen shows it, once drawn.
    const QRect r(cadre->mapToGlobal(QPoint(0, 0)), cadre->size());
    QImage image;
    const auto traces = [&] {
        image = QGuiApplication::primaryScreen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
        int n = 0;
        for (int x = 0; x < image.width(); x += 2)
            for (int y = 0; y < image.height(); y += 2) n += image.pixelColor(x, y) != QColor(Qt::white);
        return n;
    };
    EXPECT_TRUE(vktest::attend([&] { return traces() > 10; }));
    image.save(QString::fromStdString((dossier / "figure-dans-son-hote.png").string()));
    lieKR<Detruit>("KRDetruitFigure")(n);
    controle.figure = 0;
    fs::remove(vktest::cheminSysteme(fichier));
}

// Run by the shell's table of boxes no step expects, after another screen test of this program
// (--gtest_also_run_disabled_tests): a box a timer shows in a later test is closed by the
// fixture's watch, and that test fails naming it, long before ctest's limit.
TEST_F(HoteKR32, DISABLED_SurEcranABoxATimerShowsInALaterTestIsNamed) {
    bool fermee = false;
    QTimer::singleShot(0, [&fermee] {
        plat::messageBox(plat::Hwnd{}, "Une boite que nulle etape n'attend", "Minuterie", plat::MB_ICONWARNING);
        fermee = true;
    });
    EXPECT_TRUE(vktest::attend([&fermee] { return fermee; }));
}

// Under X: a file a library refuses (saved in UTF-16 by a teacher's editor) shows its box over
// the control, answered with Entrée, in either library. The icon of the box makes a cache of
// Qt's own, with a clean-up that runs as the application goes: the host, which unloads the
// library at the end of the suite, must still leave with status 0.
TEST_F(HoteKR32, SurEcranARefusedFileShowsItsBoxAndTheHostStillLeavesCleanly) {
    ASSERT_NE(bibliothequeKR, nullptr) << dlerror();
    ASSERT_TRUE(plat::widgetApplication());
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "needs an X server";
    const fs::path dossier = fs::temp_directory_path() / ("kr_refus_" + std::to_string(::getpid())) / "Élèves";
    fs::create_directories(dossier);
    struct Cas {
        const char* entree;
        const char* feuille;
        const char* texte;
    };
    for (const Cas& c : {Cas{"KRCreeFigEtRenvoieNumero", "pyramide à base carrée.k3w",
                             "Figure Korimble\r\nA point libre dans l'espace\r\n"
                             "   Objet libre A, param\xE8tres: 0, 0, 0\r\nFin de la figure"},
                         Cas{"VRCreeFigEtRenvoieNumero", "médiatrices.v2w",
                             "Figure Varenda\r\nA point libre\r\n   Objet libre A, param\xE8tres: 0, 0\r\n"
                             "Fin de la figure"}}) {
        SCOPED_TRACE(c.entree);
        const fs::path fichier = dossier / c.feuille;
        std::ofstream(fichier, std::ios::binary) << vktest::enUtf16(c.texte, false, true);
        ControleKR controle;
        controle.setClientSize(300, 200);
        plat::showWindow(controle.handle(), plat::SW_SHOW);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(controle.frame(), vktest::limiteAttenteMs));

        QString texte;
        bool repondue = false;
        vktest::quandBoite(
            vktest::Boite::message(QStringLiteral("Chargement impossible")),
            [] {
                QWidget* b = vktest::modalMontre();
                return b && b->windowHandle() && b->windowHandle()->isExposed() && b->isActiveWindow();
            },
            [&](bool vue) {
                QWidget* b = vktest::modalMontre();
                if (!vue || !b) return;
                texte = qobject_cast<QMessageBox*>(b)->text();
                QTest::keyClick(b, Qt::Key_Return);
                repondue = true;
            });
        const std::int16_t n = lieKR<Cree>(c.entree)(controle.handle(), plat::utf8ToCp1252(fichier.string()).c_str(),
                                                     nullptr, nullptr);
        EXPECT_TRUE(repondue);
        EXPECT_EQ(texte.toStdString(), "Chargement impossible\r\n" + fichier.string());
        if (n > 0) lieKR<Detruit>(c.entree[0] == 'K' ? "KRDetruitFigure" : "VRDetruitFigure")(n);
        vktest::calme();
    }
    fs::remove_all(dossier.parent_path());
}

// Whichever entry point puts a language in force, both libraries read what they write, with a
// figure of each open as the main program holds them (a prototype among its objects): each takes
// its own text back without a message, and saved then reopened it reads back as it was.
TEST_F(HoteKR32, EveryRoadToALanguageLeavesBothLibrariesReadingWhatTheyWrite) {
    ASSERT_NE(bibliothequeKR, nullptr) << dlerror();
    ASSERT_TRUE(plat::widgetApplication());
    using CreeDansFenetre = std::int32_t (*)(plat::Hwnd, const char*, std::int32_t);
    using Sauve = std::int32_t (*)(std::int32_t, const char*);
    using Execute = void (*)(std::int16_t, const char*);
    using DetruitMeme = void (*)(std::int32_t);
    using Langue = void (*)(std::int16_t);
    const auto de = [](bool plan, const char* nom) { return lieKR<void*>((std::string(plan ? "VR" : "KR") + nom).c_str()); };
    const auto texteDe = [&](bool plan, std::int32_t n) {
        const plat::HGlobal h = reinterpret_cast<Bloc>(de(plan, "TexteFigure"))(static_cast<std::int16_t>(n));
        if (h == 0) return std::string();
        std::string t(static_cast<const char*>(plat::globalLock(h)));
        plat::globalUnlock(h);
        plat::globalFree(h);
        return t;
    };

    // Every message box the libraries show, answered and noted.
    struct Boites {
        std::vector<std::string> vues;
        plat::MessageBoxResponder ancien = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            vues.push_back(plat::cp1252ToUtf8(r.caption + ": " + r.text));
            return plat::IDOK;
        });
        ~Boites() { plat::setMessageBoxResponder(std::move(ancien)); }
    } notees;
    std::vector<std::string>& boites = notees.vues;

    // A teacher's folder, named with accents.
    const fs::path dossier = fs::temp_directory_path() / ("kr_langues_" + std::to_string(::getpid())) / "Géométrie";
    fs::create_directories(dossier);
    const auto nomDe = [&](const std::string& feuille) { return plat::utf8ToCp1252((dossier / feuille).string()); };
    fs::copy_file(fs::path(std::getenv("VK_TESTDATA")) / "figures" / "prototypes.v2w", dossier / "modèles.v2w");
    std::ofstream(dossier / "modèles.k3w", std::ios::binary) << plat::utf8ToCp1252(
        "Figure Korimble\r\n"
        "Début de [Milieu]\r\nA point donné\r\nB point donné\r\nM milieu du segment [AB]\r\n"
        "Description de l'interface\r\nM milieu de AB\r\nAntécédent 1 (point):\r\nAntécédent 2 (point):\r\n"
        "Résultat (point):\r\nFin de [Milieu]\r\n"
        "A point libre dans l'espace\r\n   Objet libre A, paramètres: 0, 0, 0\r\n"
        "B point libre dans l'espace\r\n   Objet libre B, paramètres: 2, 0, 0\r\n"
        "C point libre dans l'espace\r\n   Objet libre C, paramètres: 0, 2, 1\r\n"
        "I milieu de AB\r\ns segment [AB]\r\nP plan (ABC)\r\n"
        "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)\r\n"
        "   Dessin de s: bleu, tireté\r\n"
        "e affichage du texte: AB = val(AB,2)\r\n"
        "Commentaire\r\nUn tétraèdre\r\nFin de la figure");

    // Each library's figure opened from its file, as Ouvrir opens it.
    struct Ouverte {
        bool plan;
        const char* ligne;  // the line of an object its prototype makes
        ControleKR fenetre;
        std::int32_t n = 0;
    };
    Ouverte plan{.plan = true, .ligne = "\r\nI milieu de CD\r\n", .fenetre = {}};
    Ouverte espace{.plan = false, .ligne = "\r\nI milieu de AB\r\n", .fenetre = {}};
    for (Ouverte* o : {&plan, &espace}) {
        o->fenetre.setClientSize(320, 240);
        const char* nom = o->plan ? "creeFigureVRPourFenetreExterne" : "creeFigureKRPourFenetreExterne";
        o->n = lieKR<CreeDansFenetre>(nom)(o->fenetre.handle(), nomDe(o->plan ? "modèles.v2w" : "modèles.k3w").c_str(),
                                           0xFFFFFF);
        ASSERT_GT(o->n, 0);
    }
    vktest::calme();
    ASSERT_EQ(boites, std::vector<std::string>{});

    const auto entete = [](bool plan, std::int16_t langue) -> std::string {
        switch (langue) {
            case 2: return plan ? "Varenda figure (English)" : "Korimble figure (English)";
            case 3: return plan ? "Varenda Figur (Deutsch)" : "Korimble Figur (Deutsch)";
            default: return plan ? "Figure Varenda" : "Figure Korimble";
        }
    };
    int sauvees = 0;
    // The figure's own text applied back, then the figure saved and reopened: no message, and
    // the same text, in the language expected.
    const auto verifie = [&](Ouverte& o, std::int16_t langue) {
        SCOPED_TRACE(o.plan ? "plane figure" : "space figure");
        const std::string texte = texteDe(o.plan, o.n);
        ASSERT_TRUE(texte.starts_with(entete(o.plan, langue))) << texte.substr(0, 40);
        ASSERT_NE(texte.find(o.ligne), std::string::npos) << texte;
        boites.clear();
        reinterpret_cast<Execute>(de(o.plan, "ExecuterTexte"))(static_cast<std::int16_t>(o.n), texte.c_str());
        vktest::calme();
        EXPECT_EQ(boites, std::vector<std::string>{});
        EXPECT_EQ(texteDe(o.plan, o.n), texte);

        const std::string nom = nomDe("relue " + std::to_string(++sauvees) + (o.plan ? ".v2w" : ".k3w"));
        const auto sauve = o.plan ? lieKR<Sauve>("VRsauveFigure") : lieKR<Sauve>("KRsauveFigure");
        ASSERT_EQ(sauve(o.n, nom.c_str()), 0);
        ControleKR autre;
        autre.setClientSize(320, 240);
        const auto cree = lieKR<CreeDansFenetre>(o.plan ? "creeFigureVRPourFenetreExterne" : "creeFigureKRPourFenetreExterne");
        const std::int32_t m = cree(autre.handle(), nom.c_str(), 0xFFFFFF);
        ASSERT_GT(m, 0);
        vktest::calme();
        EXPECT_EQ(boites, std::vector<std::string>{});
        EXPECT_EQ(texteDe(o.plan, m), texte);
        lieKR<DetruitMeme>(o.plan ? "VRdetruitFigureMeme" : "KRdetruitFigureMeme")(m);
        vktest::calme();
    };

    const auto applique = [&](const char* nom) { return lieKR<Langue>(nom); };
    const auto parNom = lieKR<void (*)(const char*)>("VRKRChangeLangue");
    const auto desinstalle = lieKR<void (*)()>("desinstalleLangueProvisoire");
    const auto autreQue = [](std::int16_t l) -> std::int16_t { return l % 3 + 1; };
    struct Etape {
        std::function<void()> fait;
        std::int16_t langue;  // the language then in force
    };
    struct Route {
        const char* nom;
        std::function<std::vector<Etape>(std::int16_t)> etapes;
    };
    const Route routes[] = {
        {"VRappliqueLangue", [&](std::int16_t l) { return std::vector<Etape>{{[&, l] { applique("VRappliqueLangue")(l); }, l}}; }},
        {"KRappliqueLangue", [&](std::int16_t l) { return std::vector<Etape>{{[&, l] { applique("KRappliqueLangue")(l); }, l}}; }},
        {"VRKRChangeLangue",
         [&](std::int16_t l) {
             static const char* const noms[] = {"", "fr", "EN", "De"};
             return std::vector<Etape>{{[&, l] { parNom(noms[l]); }, l}};
         }},
        {"installeLangueProvisoire",
         [&](std::int16_t l) { return std::vector<Etape>{{[&, l] { applique("installeLangueProvisoire")(l); }, l}}; }},
        // The user's language set through the plane library, a provisional one put in force and
        // taken back.
        {"desinstalleLangueProvisoire",
         [&](std::int16_t l) {
             return std::vector<Etape>{{[&, l] { applique("VRappliqueLangue")(l); }, l},
                                       {[&, l] { applique("installeLangueProvisoire")(autreQue(l)); }, autreQue(l)},
                                       {[&] { desinstalle(); }, l}};
         }},
    };
    for (const Route& route : routes)
        for (const std::int16_t langue : {2, 3, 1}) {
            SCOPED_TRACE(std::string(route.nom) + " " + std::to_string(langue));
            for (const Etape& e : route.etapes(langue)) {
                e.fait();
                vktest::calme();
                verifie(plan, e.langue);
                verifie(espace, e.langue);
            }
        }

    applique("KRappliqueLangue")(1);
    for (Ouverte* o : {&plan, &espace}) lieKR<DetruitMeme>(o->plan ? "VRdetruitFigureMeme" : "KRdetruitFigureMeme")(o->n);
    vktest::calme();
    fs::remove_all(dossier.parent_path());
}

}  // namespace

// A control's life with the space library as it binds it: every entry point by name from the
// library file, and a figure made in a widget window of the layer standing for the control,
// painted by it, clicked, read, set and destroyed. Under an X server (sur-ecran-x.sh) the
// active figure is photographed over its host for a person to look at.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/memory.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"
#include "testing/attente.h"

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
        return p.string();
    }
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
    fs::remove(fichier);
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
            suit = cree(c.suitPlan, controleSuit, fichier.c_str(), {});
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
    std::error_code ec;
    const fs::path dossier = fs::read_symlink("/proc/self/exe", ec).parent_path() / "bout-en-bout";
    fs::create_directories(dossier, ec);
    image.save(QString::fromStdString((dossier / "figure-dans-son-hote.png").string()));
    lieKR<Detruit>("KRDetruitFigure")(n);
    controle.figure = 0;
    fs::remove(fichier);
}

}  // namespace

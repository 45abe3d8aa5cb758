#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <stdexcept>

#include "base/etat.h"
#include "plane/mathtext/boitemessage.h"
#include "plane/mathtext/polices.h"
#include "platform/modal.h"
#include "testing/applicationqt.h"

using namespace vr;

TEST(ListeBoutons, SplitsOnCommasAndRemovesPlacementWords) {
    struct Cas {
        const char* liste;
        int nombre;
        std::vector<std::string> textes;
    } cas[] = {
        {"Oui,Non,Annuler", 3, {"Oui", "Non", "Annuler"}},
        {"", 1, {""}},
        {"Ok,", 1, {"Ok"}},
        {"Oui,,Non", 3, {"Oui", "", "Non"}},
        {"Oui,en haut,Non", 2, {"Oui", "Non"}},  // the placement word goes, its neighbours meet
        {"en bas,Non", 2, {"en bas", "Non"}},    // without its comma it is a button text
    };
    for (const Cas& c : cas) {
        DispositionAlerte d;
        ASSERT_TRUE(analyseBoutonsAlerte(c.liste, 8, d)) << c.liste;
        ASSERT_EQ(d.nombreBoutons, c.nombre) << c.liste;
        for (int i = 0; i < c.nombre; ++i) {
            EXPECT_EQ(d.textes[static_cast<std::size_t>(i)], c.textes[static_cast<std::size_t>(i)]) << c.liste;
            EXPECT_EQ(d.boutons[static_cast<std::size_t>(i)].right, 8 * (static_cast<int>(c.textes[i].size()) + 2));
        }
    }
    DispositionAlerte d;
    EXPECT_FALSE(analyseBoutonsAlerte("a,b,c,d,e,f", 8, d));
    EXPECT_TRUE(analyseBoutonsAlerte("a,b,c,d,e", 8, d));
    DispositionAlerte p;
    analyseBoutonsAlerte("Ok,en haut,\xE0 droite,en bas,\xE0 gauche", 8, p);
    EXPECT_EQ(p.nombreBoutons, 1);
    EXPECT_TRUE(p.enHaut && p.enBas && p.aGauche && p.aDroite);
}

TEST(DispositionBoite, ClientWidthFollowsTextCaptionOrButtons) {
    // A one-line message 40 px wide under a 20-character caption: 6.4 x 20 = 128, + 8.
    DispositionAlerte d;
    analyseBoutonsAlerte("Ok", 8, d);
    disposeAlerte(d, -12, 3, 40, 20, 8, 15);
    EXPECT_EQ(d.largeurClient, 136);
    EXPECT_EQ(d.boutons[0].top, 3 + 12 + 8);
    EXPECT_EQ(d.hauteurClient, 23 + 25);
    EXPECT_EQ(d.boutons[0].left, 48);  // (136 - (4 + 32 + 4)) / 2
    EXPECT_DOUBLE_EQ(d.texteX, 4.0 / 8);
    EXPECT_DOUBLE_EQ(d.texteY, 12.0 / 15);

    // Buttons wider than the text: they start at 4 and the text is centred over them.
    DispositionAlerte e;
    analyseBoutonsAlerte("Premier bouton,Second bouton", 8, e);
    disposeAlerte(e, -12, 3, 40, 0, 8, 15);
    const int total = 4 + 128 + 4 + 120 + 4;
    EXPECT_EQ(e.largeurClient, total + 4);
    EXPECT_EQ(e.boutons[0].left, 4);
    EXPECT_EQ(e.boutons[1].left, 4 + 128 + 4);
    EXPECT_DOUBLE_EQ(e.texteX, std::nearbyint((total - 48) / 2.0) / 8);
}

TEST(DispositionBoite, PlacementWordsOnTheScreen) {
    const plat::Rect ecran{0, 0, 1000, 800};
    struct Cas {
        const char* liste;
        int largeur, hauteur, x, y;
    } cas[] = {
        {"Ok", 200, 100, 400, 350},
        {"Ok,en haut", 200, 100, 400, 110},
        {"Ok,en haut,en bas", 200, 100, 400, 590},  // the later word wins
        {"Ok,\xE0 gauche,\xE0 droite", 200, 100, 700, 350},
        {"Ok,en haut,\xE0 gauche", 900, 700, 20, 40},  // never above 40 nor left of 20
        {"Ok,en bas,\xE0 droite", 900, 700, 80, 80},   // 20 px kept to the right and bottom edges
    };
    for (const Cas& c : cas) {
        DispositionAlerte d;
        analyseBoutonsAlerte(c.liste, 8, d);
        const plat::Point p = placeAlerte(d, ecran, c.largeur, c.hauteur);
        EXPECT_EQ(p.x, c.x) << c.liste;
        EXPECT_EQ(p.y, c.y) << c.liste;
    }
}

namespace {

// The box as a user meets it, on the offscreen platform: the responder looks at the built box
// and presses a button (or the close box) in the user's place.
class BoiteAffichee : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = new vktest::ApplicationQt<QApplication>; }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    void TearDown() override { plat::setModalResponder(nullptr); }

    // Answers by pressing button n (0: the close box), noting what the box showed.
    void repond(int n) {
        plat::setModalResponder([this, n](QDialog& d) {
            vus.clear();
            std::vector<QPushButton*> boutons;
            for (int i = 1; i <= 5; ++i)
                if (auto* b = d.findChild<QPushButton*>(QString("Bouton%1").arg(i)); b && !b->isHidden()) {
                    boutons.push_back(b);
                    vus.push_back({b->text(), b->geometry()});
                }
            largeurClient = d.width();
            drapeauPendant = base::boiteMessageOuverte;
            enCoursPendant = VRalerteEnCours();
            position = d.pos();
            d.show();
            if (n == 0)
                d.close();
            else
                boutons[static_cast<std::size_t>(n - 1)]->click();
            return d.result();
        });
    }
    static std::int16_t alerte(const char* message, const char* titre, const char* boutons) {
        return Alerte(message, titre, boutons);
    }

    struct Bouton {
        QString texte;
        QRect cadre;
    };
    static vktest::ApplicationQt<QApplication>* app;
    std::vector<Bouton> vus;
    int largeurClient = 0;
    bool drapeauPendant = false;
    bool enCoursPendant = false;
    QPoint position;
};
vktest::ApplicationQt<QApplication>* BoiteAffichee::app = nullptr;

}  // namespace

TEST_F(BoiteAffichee, ButtonsAnswerTheirNumberAndTheCloseBoxTwo) {
    for (int n : {1, 2, 3, 0}) {
        repond(n);
        EXPECT_EQ(alerte("Enregistrer la figure ?", "Question", "Oui,Non,Annuler"), n == 0 ? 2 : n);
        ASSERT_EQ(vus.size(), 3u);
        EXPECT_EQ(vus[2].texte, QString("Annuler"));
        EXPECT_LT(vus[0].cadre.x(), vus[1].cadre.x());
        EXPECT_TRUE(drapeauPendant);
        EXPECT_TRUE(enCoursPendant);
    }
    EXPECT_FALSE(base::boiteMessageOuverte);
    EXPECT_FALSE(VRalerteEnCours());
}

TEST_F(BoiteAffichee, InsideAnotherBoxOrFailingLeavesTheFlags) {
    repond(1);
    base::boiteMessageOuverte = true;  // an outer box is up
    EXPECT_EQ(alerte("x", "t", "Ok"), 1);
    EXPECT_TRUE(drapeauPendant);
    EXPECT_TRUE(base::boiteMessageOuverte);
    base::boiteMessageOuverte = false;

    plat::setModalResponder([](QDialog&) -> int { throw std::runtime_error("boite"); });
    EXPECT_THROW(vr::alerte("x", "t", "Ok"), std::runtime_error);
    EXPECT_FALSE(base::boiteMessageOuverte);
    EXPECT_FALSE(VRalerteEnCours());
}

TEST_F(BoiteAffichee, SixButtonsShowNoBox) {
    repond(1);
    vus.clear();
    EXPECT_EQ(alerte("x", "t", "a,b,c,d,e,f"), -1);
    EXPECT_TRUE(vus.empty());
}

TEST_F(BoiteAffichee, EmptyListAndEmptyMiddleButton) {
    repond(1);
    vr::SetFontTaille(0);
    EXPECT_EQ(alerte("x", "t", ""), 1);
    ASSERT_EQ(vus.size(), 1u);
    EXPECT_EQ(vus[0].cadre.width(), 2 * 8);
    EXPECT_TRUE(vus[0].texte.isEmpty());
    repond(2);
    EXPECT_EQ(alerte("x", "t", "Oui,,Non"), 2);
    ASSERT_EQ(vus.size(), 3u);
    EXPECT_TRUE(vus[1].texte.isEmpty());
}

TEST_F(BoiteAffichee, NarrowMessageTakesTheCaptionWidth) {
    repond(1);
    alerte("ab", "Un titre de vingt car", "Ok");  // 21 characters: 6.4 x 21 = 134.4
    EXPECT_EQ(largeurClient, 134 + 8);
}

TEST_F(BoiteAffichee, LongMessagesAreShownWhole) {
    repond(1);
    const std::string longue(5000, 'a');
    EXPECT_EQ(alerte(longue.c_str(), "t", "Ok"), 1);
}

// A picture of the box for a person to look at (boite-message.png beside the test program).
// Under a real X server, with the X session's own libraries left out of the leak check:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='*Image*'

TEST_F(BoiteAffichee, ImageOfABoxWithAFormula) {
    QImage image;
    plat::setModalResponder([&](QDialog& d) {
        d.show();
        QCoreApplication::processEvents();
        image = d.grab().toImage();
        return 1;
    });
    alerte("La racine de \\sqrt(2)\\ vaut environ 1.414\r"
           "et \\(a+b)/(2*c)\\ n'est pas d\xE9" "fini pour c = 0.",
           "Information", "D'accord,Annuler");
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save("boite-message.png"));
    // Something dark is drawn in the message area above the buttons.
    int sombres = 0;
    for (int y = 0; y < image.height() - 30; ++y)
        for (int x = 0; x < image.width(); ++x) sombres += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(sombres, 50);
}

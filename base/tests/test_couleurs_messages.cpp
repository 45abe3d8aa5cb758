/*
 * Checks the colour table, the message boxes, the menu searches, the window helpers and the
 * drawing-context wrappers against the platform layer. The box tests share two globals,
 * `base::modeSilencieux` and `base::boiteMessageOuverte`, so their fixture resets them and sets a
 * known focus before each test. While a box is up, a hook moves the focus to a second window; the
 * tests then look at what was asked, what the flag said at that moment and where the focus went
 * afterwards. The menu tests search one small tree built by their fixture, and the remaining tests
 * compare fixed inputs with worked results.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/couleurs.h"
#include "base/etat.h"
#include "base/fenetres.h"
#include "base/messages.h"
#include "platform/dialogs.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testing/substituts.h"

namespace {

// Colours keep red in the low byte: 0x4040C0 is red 0xC0 = 192, green 64, blue 64. The tested
// indices just outside 1 to 15 and 101 to 120 give the value 1. The reverse search covers the
// extra colours only, so (255, 0, 0) answers 255 although index 4 holds exactly that colour.
TEST(Couleurs, Table) {
    EXPECT_EQ(base::couleurDIndice(1), 0xFF0000u);
    EXPECT_EQ(base::couleurDIndice(4), 0x0000FFu);
    EXPECT_EQ(base::couleurDIndice(15), 0xFFFFFFu);
    EXPECT_EQ(base::couleurDIndice(101), 0xC0FFFFu);
    EXPECT_EQ(base::couleurDIndice(120), 0x80FFFFu);
    for (int i : {0, 16, 100, 121, 255}) EXPECT_EQ(base::couleurDIndice(static_cast<std::uint8_t>(i)), 1u) << i;
    EXPECT_EQ(base::indiceCouleurDeRGB(192, 64, 64), 102);
    EXPECT_EQ(base::indiceCouleurDeRGB(255, 0, 0), 255);  // basic colours never answer
    EXPECT_EQ(base::indiceCouleurDeRGB(255, 255, 128), 120);
    // Every extra colour is found back from its own components.
    for (int i = 101; i <= 120; ++i) {
        const base::Couleur c = base::couleurDIndice(static_cast<std::uint8_t>(i));
        // This round trip holds only while no two extra colours are equal, since a duplicate would
        // answer with a single index for both.
        EXPECT_EQ(base::indiceCouleurDeRGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF), i);
    }
    EXPECT_EQ(base::texteRGB(0x4040C0), "192,64,64");
    EXPECT_EQ(base::texteRGB(0), "0,0,0");
    EXPECT_EQ(base::texteRGB(0xFFFFFF), "255,255,255");
}

// Watches every box: what it showed, the flags and the focus while it was up.
class BoitesDeMessage : public ::testing::Test {
protected:
    vktest::BoitesNotees boites;
    std::unique_ptr<plat::FunctionWindow> fenetre, autre;
    std::vector<std::pair<std::uint32_t, bool>> focusVu;  // message and flag when it arrived

    // The flags are process-wide, so they are reset here in case an earlier test left them set.
    void SetUp() override {
        base::modeSilencieux = false;
        base::boiteMessageOuverte = false;
        // The box takes the focus, as a real one does.
        boites.pendant = [this](const plat::MessageBoxRequest&) { plat::setFocus(autre->handle()); };
        // Notes the flag at the moment the focus arrives, which tells whether a box function gives
        // the focus back before or after clearing it.
        fenetre = std::make_unique<plat::FunctionWindow>(
            [this](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) -> plat::LResult {
                if (m == plat::WM_SETFOCUS) focusVu.push_back({m, base::boiteMessageOuverte});
                return 0;
            });
        autre = std::make_unique<plat::FunctionWindow>(nullptr);
        plat::setFocus(fenetre->handle());
        // Giving `fenetre` the focus has just been recorded by its own handler; without this the
        // counts in the tests would start at one.
        focusVu.clear();
    }
    void TearDown() override {
        // `focusVu` is declared after the windows and so is destroyed before them. The focus is
        // dropped while the vector their handler writes to still exists.
        plat::setFocus(0);
        base::modeSilencieux = false;
    }
};

TEST_F(BoitesDeMessage, InformationBoxes) {
    base::afficheMessage("Texte", "Titre");
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Texte");
    EXPECT_EQ(boites.demandes[0].caption, "Titre");
    EXPECT_EQ(boites.demandes[0].owner, 0u);
    EXPECT_EQ(boites.demandes[0].style, plat::MB_OK | plat::MB_TASKMODAL);
    // `drapeaux` holds the flag as it was while the box was up, whereas the next line reads it
    // after the return.
    EXPECT_TRUE(boites.drapeaux[0]);
    EXPECT_FALSE(base::boiteMessageOuverte);
    // The focus comes back after the flag is cleared.
    EXPECT_EQ(plat::getFocus(), fenetre->handle());
    // One message only: `autre` has no handler, so its turn with the focus leaves no entry and
    // this one is the return to `fenetre`.
    ASSERT_EQ(focusVu.size(), 1u);
    EXPECT_FALSE(focusVu[0].second);

    // The explicit length of 12 keeps the embedded zero in the string. The text shown stops there,
    // after 5 characters.
    base::afficheMessageAvecStyle(std::string("Coup\xE9\0 cach\xE9", 12), "T", plat::MB_ICONSTOP);
    EXPECT_EQ(boites.demandes[1].text, "Coup\xE9");  // a zero-terminated copy
    EXPECT_EQ(boites.demandes[1].style, plat::MB_ICONSTOP | plat::MB_TASKMODAL);

    // This call does not give the focus back: `autre`, which took it while the box was up, still
    // has it at the check below.
    base::afficheNombre("Erreur", 0.5);
    EXPECT_EQ(boites.demandes[2].text, "0.5");
    EXPECT_EQ(boites.demandes[2].caption, "Erreur");
    EXPECT_TRUE(boites.drapeaux[2]);
    // afficheMessagePChar leaves the focus with the box.
    EXPECT_EQ(plat::getFocus(), autre->handle());
    // A null text is shown as an empty one.
    base::afficheMessagePChar(nullptr, nullptr);
    EXPECT_EQ(boites.demandes[3].text, "");
    EXPECT_FALSE(base::boiteMessageOuverte);
}

// The order is the reverse of `afficheMessage`: here the focus returns first and the flag is
// cleared after it, so a handler reacting to the focus still sees a box as open. The last argument
// picks the default button, 2 giving `MB_DEFBUTTON2`.
TEST_F(BoitesDeMessage, QuestionGivesTheFocusBackWhileTheFlagIsSet) {
    boites.reponse = plat::IDNO;
    EXPECT_EQ(base::questionOuiNonAnnuler("Enregistrer ?", "Q", 2), plat::IDNO);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].style, plat::MB_YESNOCANCEL | plat::MB_ICONWARNING |
                                         plat::MB_TASKMODAL | plat::MB_DEFBUTTON2);
    EXPECT_TRUE(boites.drapeaux[0]);
    EXPECT_FALSE(base::boiteMessageOuverte);
    ASSERT_EQ(focusVu.size(), 1u);
    EXPECT_TRUE(focusVu[0].second);
    base::questionOuiNonAnnuler("Q", "Q", 1);
    // `MB_DEFBUTTON1` is zero, so its presence can be seen only by masking out the other style
    // bits.
    EXPECT_EQ(boites.demandes[1].style & plat::MB_DEFMASK, plat::MB_DEFBUTTON1);
}

// In silent mode the four information functions return without a box and without touching the flag
// or the focus. The question still opens, because its result is the button chosen.
TEST_F(BoitesDeMessage, SilentShowsNothingButTheQuestion) {
    base::modeSilencieux = true;
    base::afficheMessage("a", "b");
    base::afficheMessageAvecStyle("a", "b", plat::MB_ICONSTOP);
    base::afficheMessagePChar("a", "b");
    base::afficheNombre("b", 3);
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_FALSE(base::boiteMessageOuverte);
    EXPECT_EQ(plat::getFocus(), fenetre->handle());
    EXPECT_TRUE(focusVu.empty());

    boites.reponse = plat::IDCANCEL;
    EXPECT_EQ(base::questionOuiNonAnnuler("q", "t", 1), plat::IDCANCEL);
    EXPECT_EQ(boites.demandes.size(), 1u);
}

TEST_F(BoitesDeMessage, FlagClearedEvenWhenTheBoxFails) {
    plat::setMessageBoxResponder([](const plat::MessageBoxRequest&) -> int {
        throw std::runtime_error("box");
    });
    EXPECT_THROW(base::afficheMessage("a", "b"), std::runtime_error);
    EXPECT_FALSE(base::boiteMessageOuverte);
    // The question has its own order for focus and flag, so its clean-up on an exception is
    // checked separately.
    EXPECT_THROW(base::questionOuiNonAnnuler("a", "b", 1), std::runtime_error);
    EXPECT_FALSE(base::boiteMessageOuverte);
}

// Each call has to put back the flag's former value, not simply write false. The outer box sets it
// to true, the inner one finds true and restores true, and only the outer one's end brings back
// false.
TEST_F(BoitesDeMessage, NestedBoxKeepsTheFlagForTheOuterOne) {
    bool apresInterieure = false;
    plat::setMessageBoxResponder([&](const plat::MessageBoxRequest& r) {
        // Only the outer text opens another box; the inner request has the text "dedans", which
        // ends the recursion.
        if (r.text == "dehors") {
            base::afficheMessage("dedans", "t");  // a timer's box during the outer one
            apresInterieure = base::boiteMessageOuverte;
        }
        return plat::IDOK;
    });
    base::afficheMessage("dehors", "t");
    EXPECT_TRUE(apresInterieure);
    EXPECT_FALSE(base::boiteMessageOuverte);
}

// The bar holds "&Fichier" at 0, "Vide" at 1, "Options" at 2 and the plain item "Commun" at 3.
// "Commun" also appears in the first sub-menu, so the tests can tell which of the two a search
// finds first.
class Menus : public ::testing::Test {
protected:
    plat::Hmenu barre = 0, fichier = 0, vide = 0, options = 0;
    // A caption of 45 characters, longer than the old 44-character comparison allowed.
    const std::string long45 = std::string(44, 'x') + "y";

    void SetUp() override {
        barre = plat::createMenu();
        fichier = plat::createPopupMenu();
        vide = plat::createPopupMenu();
        options = plat::createPopupMenu();
        plat::appendMenu(fichier, plat::MF_STRING, 1, "&Ouvrir");
        plat::appendMenu(fichier, plat::MF_STRING, 2, "Commun");
        plat::appendMenu(options, plat::MF_STRING, 3, "Grille");
        plat::appendMenu(options, plat::MF_STRING, 4, long45);
        plat::appendMenu(barre, plat::MF_POPUP, fichier, "&Fichier");
        plat::appendMenu(barre, plat::MF_POPUP, vide, "Vide");
        plat::appendMenu(barre, plat::MF_POPUP, options, "Options");
        plat::appendMenu(barre, plat::MF_STRING, 5, "Commun");
    }
    // Destroying the bar also destroys the sub-menus attached to it, so they are not destroyed one
    // by one.
    void TearDown() override { plat::destroyMenu(barre); }
};

// Positions count from 0 within one menu. A missing caption, a null menu and an empty menu all
// give -1.
TEST_F(Menus, PositionItemMenu) {
    EXPECT_EQ(base::positionItemMenu(barre, "Options"), 2);
    EXPECT_EQ(base::positionItemMenu(barre, "Commun"), 3);
    EXPECT_EQ(base::positionItemMenu(barre, "&Fichier"), 0);
    EXPECT_EQ(base::positionItemMenu(barre, "Fichier"), -1);   // '&' counts
    EXPECT_EQ(base::positionItemMenu(barre, "options"), -1);   // so does case
    EXPECT_EQ(base::positionItemMenu(barre, "Grille"), -1);    // not in sub-menus
    EXPECT_EQ(base::positionItemMenu(0, "Options"), -1);
    EXPECT_EQ(base::positionItemMenu(vide, "Options"), -1);
    EXPECT_EQ(base::positionItemMenu(options, long45), 1);
    EXPECT_EQ(base::positionItemMenu(options, long45.substr(0, 44)), -1);  // compared whole
}

// The answer is the menu that contains the item, not the one the item opens: "Options" gives the
// bar, while "Grille" gives the sub-menu under it. Nothing found gives 0.
TEST_F(Menus, ChercheMenuDeItemDepthFirst) {
    EXPECT_EQ(base::chercheMenuDeItem(barre, "Grille"), options);
    EXPECT_EQ(base::chercheMenuDeItem(barre, "&Ouvrir"), fichier);
    EXPECT_EQ(base::chercheMenuDeItem(barre, "Options"), barre);
    // "Commun" is in File (position 0's sub-menu) before the bar's own item at position 3.
    EXPECT_EQ(base::chercheMenuDeItem(barre, "Commun"), fichier);
    EXPECT_EQ(base::chercheMenuDeItem(barre, long45), options);
    EXPECT_EQ(base::chercheMenuDeItem(barre, "Ouvrir"), 0u);
    EXPECT_EQ(base::chercheMenuDeItem(0, "Grille"), 0u);
}

// With this rectangle x runs from 10 to 29 and y from 20 to 39, so adjoining rectangles never
// share a point.
TEST(Fenetres, PointDansRectExcludesRightAndBottom) {
    const plat::Rect r{10, 20, 30, 40};
    EXPECT_TRUE(base::pointDansRect(r, {10, 20}));
    EXPECT_TRUE(base::pointDansRect(r, {29, 39}));
    EXPECT_FALSE(base::pointDansRect(r, {30, 25}));
    EXPECT_FALSE(base::pointDansRect(r, {15, 40}));
    EXPECT_FALSE(base::pointDansRect(r, {9, 25}));
}

TEST(Fenetres, RacineEtCoordonnees) {
    struct Decalee : plat::Window {
        using plat::Window::Window;
        // Destroying the window here keeps the overrides below in force for any message it causes;
        // in the base destructor virtual calls would no longer reach them.
        ~Decalee() override { destroy(); }
        plat::LResult handleMessage(std::uint32_t, plat::WParam, plat::LParam) override { return 0; }
        // A fixed origin makes the conversion predictable: (1, 2) becomes (101, 52), and the way
        // back subtracts the same amounts.
        plat::Point clientOrigin() const override { return {100, 50}; }
    };
    plat::FunctionWindow haut(nullptr);
    plat::FunctionWindow milieu(nullptr, haut.handle());
    Decalee bas(milieu.handle());
    // A window without a parent has no root and gives 0, not itself. `bas` has to climb through
    // `milieu` to reach `haut`.
    EXPECT_EQ(base::fenetreRacine(haut.handle()), 0u);
    EXPECT_EQ(base::fenetreRacine(bas.handle()), haut.handle());
    EXPECT_EQ(base::fenetreRacine(milieu.handle()), haut.handle());

    plat::Point p{1, 2};
    base::clientVersEcran(bas.handle(), p);
    EXPECT_EQ(p.x, 101);
    EXPECT_EQ(p.y, 52);
    base::ecranVersClient(bas.handle(), p);
    EXPECT_EQ(p.x, 1);
    EXPECT_EQ(p.y, 2);
}

TEST(Fenetres, HorlogeBipCurseur) {
    const double avant = plat::millisecondsOfDay() / 1000.0;
    const double s = base::secondesDuJour();
    EXPECT_GE(s, 0);
    EXPECT_LT(s, 86400);
    EXPECT_NEAR(s, avant, 2);  // allows for midnight only in theory
    int bips = 0;
    plat::setBeepObserver([&] { ++bips; });
    base::emetBipErreur();
    // The observer refers to the local `bips`, so it must be removed before the test returns.
    plat::setBeepObserver(nullptr);
    EXPECT_EQ(bips, 1);
    plat::Point p{3, 4};
    EXPECT_FALSE(base::positionCurseur(p));  // no GUI application in this test
}

}  // namespace

namespace {

TEST(ContexteDessin, Wrappers) {
    plat::RecorderDc dc;
    base::placePlume(dc, 5, -7);
    EXPECT_EQ(dc.currentPosition().x, 5);
    EXPECT_EQ(dc.currentPosition().y, -7);
    // The window and viewport extents can be set freely only in a mode such as this one; fixed
    // modes ignore them, so the mode comes first.
    dc.setMapMode(plat::MM_ANISOTROPIC);
    base::fixeEtendueFenetre(dc, 200, -100);
    base::fixeOrigineFenetre(dc, 10, 20);
    EXPECT_EQ(dc.windowExt().cx, 200);
    EXPECT_EQ(dc.windowExt().cy, -100);
    EXPECT_EQ(dc.windowOrg().x, 10);
    EXPECT_EQ(dc.windowOrg().y, 20);
    // The extent is packed as height times 65536 plus width: -100 and 200 give -6553400.
    EXPECT_EQ(base::etendueFenetre(dc), -100 * 65536 + 200);
    base::fixeEtendueViewport(dc, 400, 300);
    EXPECT_EQ(dc.viewportExt().cx, 400);
    EXPECT_EQ(dc.viewportExt().cy, 300);
    base::decaleOrigineViewport(dc, 3, 4);
    // The second call shows that the shift adds up instead of replacing the origin: 3 + 3 = 6 and
    // 4 + 4 = 8.
    base::decaleOrigineViewport(dc, 3, 4);
    EXPECT_EQ(dc.viewportOrg().x, 6);
    EXPECT_EQ(dc.viewportOrg().y, 8);
    // A height beyond 16 bits wraps: 70000 keeps 70000 - 65536 = 4464 in the high half, so the
    // result is 4464 * 65536 + 1 = 292552705. The expected value is computed in 64 bits to avoid
    // overflowing on the way.
    base::fixeEtendueFenetre(dc, 1, 70000);
    EXPECT_EQ(base::etendueFenetre(dc), static_cast<std::int32_t>(70000LL * 65536 + 1));
}

}  // namespace

// Pop-up menus tracked for an owner window: the choice comes back as a posted WM_COMMAND,
// through a responder or through the real menu, which opens with its corner at the point and
// stays on the screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include "platform/popupmenu.h"
#include "platform/window.h"
#include "testing/applicationqt.h"

using namespace plat;

namespace {

struct Menu {
    Hmenu h = createPopupMenu();
    Menu() {
        appendMenu(h, MF_STRING, 11, "&Un");
        const Hmenu sous = createPopupMenu();
        appendMenu(sous, MF_STRING, 22, "&Deux");
        appendMenu(h, MF_POPUP, sous, "&Sous");
    }
    ~Menu() { destroyMenu(h); }
};

struct Proprietaire {
    FunctionWindow fenetre{[](Hwnd, std::uint32_t, WParam, LParam) { return 0; }};
    ~Proprietaire() { removeMessages(fenetre.handle(), 0, 0); }
    // The commands waiting for the window, taken from the queue.
    std::vector<WParam> commandes() {
        std::vector<WParam> c;
        while (const auto m = peekMessage(fenetre.handle(), WM_COMMAND, WM_COMMAND, true)) c.push_back(m->wParam);
        return c;
    }
};

TEST(MenuSurgissant, TheResponderChoosesAndTheChoiceIsPostedToTheOwner) {
    Menu menu;
    Proprietaire p;
    std::vector<PopupMenuRequest> demandes;
    std::uint32_t choix = 22;
    PopupMenuResponder ancien = setPopupMenuResponder([&](const PopupMenuRequest& r) {
        demandes.push_back(r);
        return choix;
    });
    EXPECT_EQ(trackPopupMenu(menu.h, TPM_BOTTOMALIGN | TPM_RIGHTALIGN, {40, 30}, p.fenetre.handle()), 22u);
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].menu, menu.h);
    EXPECT_EQ(demandes[0].owner, p.fenetre.handle());
    EXPECT_EQ(demandes[0].point.x, 40);
    EXPECT_EQ(demandes[0].point.y, 30);
    EXPECT_EQ(p.commandes(), std::vector<WParam>{22});

    choix = 0;
    EXPECT_EQ(trackPopupMenu(menu.h, 0, {0, 0}, p.fenetre.handle()), 0u);
    EXPECT_TRUE(p.commandes().empty());
    // No menu: nothing is asked.
    EXPECT_EQ(trackPopupMenu(menu.h + 1, 0, {0, 0}, p.fenetre.handle()), 0u);
    EXPECT_EQ(demandes.size(), 2u);
    setPopupMenuResponder(std::move(ancien));

    if (!QCoreApplication::instance()) {
        EXPECT_EQ(trackPopupMenu(menu.h, 0, {0, 0}, p.fenetre.handle()), 0u);
        EXPECT_TRUE(p.commandes().empty());
        Point c;
        EXPECT_FALSE(cursorPosOnScreen(c));
    }
}

// The real menu, run by Qt: a timer chooses the item once it shows.
class MenuQt : public ::testing::Test {
protected:
    vktest::ApplicationQt<QApplication> application_;

    // Runs the menu at the point; the timer triggers the item of that caption (none: the menu
    // is closed) and notes the menu's place on the screen.
    std::uint32_t lance(Hmenu menu, Point point, Hwnd proprietaire, const QString& item, QRect& place) {
        QTimer::singleShot(0, [&] {
            auto* q = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!q) return;
            place = q->geometry();
            for (QAction* a : q->actions())
                if (a->text() == item) a->trigger();
            q->close();
        });
        return trackPopupMenu(menu, TPM_BOTTOMALIGN | TPM_RIGHTALIGN, point, proprietaire);
    }
};

TEST_F(MenuQt, TheMenuOpensAboveAndLeftOfThePointAndPostsTheChoice) {
    Menu menu;
    Proprietaire p;
    QRect place;
    const QRect ecran = QGuiApplication::primaryScreen()->availableGeometry();
    const Point milieu{ecran.center().x(), ecran.center().y()};
    EXPECT_EQ(lance(menu.h, milieu, p.fenetre.handle(), "&Un", place), 11u);
    EXPECT_EQ(p.commandes(), std::vector<WParam>{11});
    EXPECT_EQ(place.right() + 1, milieu.x);
    EXPECT_EQ(place.bottom() + 1, milieu.y);

    // Near the corner of the screen it is kept on it; dismissed, it sends nothing.
    EXPECT_EQ(lance(menu.h, {ecran.left() + 2, ecran.top() + 2}, p.fenetre.handle(), "", place), 0u);
    EXPECT_TRUE(p.commandes().empty());
    EXPECT_GE(place.left(), ecran.left());
    EXPECT_GE(place.top(), ecran.top());

    // The offscreen screen has no cursor to go by.
    Point c;
    EXPECT_EQ(cursorPosOnScreen(c), QGuiApplication::platformName() != "offscreen");
}

}  // namespace

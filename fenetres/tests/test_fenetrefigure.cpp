// The figure window over a host, on hooks that note what they are asked: presses and double
// clicks, a window freed by its own handler, the heartbeat, losing the activation, a press
// that serves a tool window.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <memory>
#include <vector>

#include "base/etat.h"
#include "fenetres/fenetrefigure.h"
#include "platform/keys.h"
#include "platform/window.h"

namespace fen {
namespace {

// Hooks and tests meet in these static notes: a hook records what it was asked, and a test sends a
// message to the window, then reads the lists and counters. The fixture empties the notes, shows a
// host and builds figure window 7 over it, so its tests start from the same state. The transmit
// hook can also free the window in the middle of its own message, through aLiberer. The one test
// outside the fixture builds its own host and window, with no resize hook.
struct FenNotes {
    static inline std::vector<TmessageFenetre> messages;
    static inline std::vector<std::int32_t> menus;
    static inline std::vector<plat::Hwnd> dessins;
    static inline int redimensionnements = 0;
    static inline bool modifiee = false;
    static inline TtableDesVariablesPartagees table{};
    static inline TFenetreFigure* aLiberer = nullptr;
};

class FenHote final : public plat::WidgetWindow {
public:
    FenHote() : WidgetWindow(plat::WindowKind::TopLevel) {}
    // Destroyed here and not left to the base: messages sent while the window goes still find this
    // override and a living touches list.
    ~FenHote() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        // Only key releases are noted, since that is how the figure window speaks to its host; the
        // base still handles the message.
        if (message == plat::WM_KEYUP) touches.push_back(w);
        return WidgetWindow::handleMessage(message, w, l);
    }
    std::vector<plat::WParam> touches;
};

// With battement false the redimensionne hook keeps its default, which stands for a library that
// doesn't resize its figures.
TcrochetsFenetre fenCrochets(bool battement) {
    TcrochetsFenetre c;
    c.transmet = [](std::int32_t, TmessageFenetre& m) {
        FenNotes::messages.push_back(m);
        // The note is emptied before the window is freed, so a later message cannot free it a
        // second time.
        if (FenNotes::aLiberer) TFenetreFigure::libere(std::exchange(FenNotes::aLiberer, nullptr));
    };
    c.afficheMenu = [](std::int32_t n) { FenNotes::menus.push_back(n); };
    c.figureOuverte = [](std::int32_t) { return true; };
    c.figureModifiee = [](std::int32_t) { return FenNotes::modifiee; };
    c.dessineDans = [](std::int32_t, plat::Hwnd h, plat::Hwnd) { FenNotes::dessins.push_back(h); };
    c.table = [] { return &FenNotes::table; };
    if (battement) c.redimensionne = [](std::int32_t) { ++FenNotes::redimensionnements; };
    // The tool-window kinds that take a selection from the figure; 134, tried further down, is
    // left out on purpose.
    c.genresSelection = {129, 132};
    return c;
}

class FenFenetre : public ::testing::Test {
protected:
    // Members go in reverse order after the destructor's body, so the hooks and the host are still
    // there when the window is freed.
    TcrochetsFenetre crochets = fenCrochets(true);
    FenHote hote;
    TFenetreFigure* fenetre = nullptr;

    FenFenetre() {
        FenNotes::messages.clear();
        FenNotes::menus.clear();
        FenNotes::dessins.clear();
        FenNotes::redimensionnements = 0;
        FenNotes::modifiee = false;
        FenNotes::table = {};
        hote.setClientSize(300, 200);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
        fenetre = new TFenetreFigure(7, hote.handle(), crochets);
    }
    ~FenFenetre() override {
        // Null after the test that gave its window away.
        TFenetreFigure::libere(fenetre);
        // The deletion is only posted, and no event loop runs here to carry it out before the next
        // test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        plat::removeMessages(0, 0, 0);
    }
    void envoie(std::uint32_t m, plat::WParam w = 0, plat::LParam l = 0) { plat::send(fenetre->handle(), m, w, l); }
};

TEST_F(FenFenetre, ADoubleClickOpensTheMenuAndSwallowsItsPressARightOneIsASecondPress) {
    envoie(plat::WM_LBUTTONDBLCLK, 0, 5 | (6 << 16));
    // The left double click opens the menu of figure 7 and passes nothing on.
    EXPECT_EQ(FenNotes::menus, std::vector<std::int32_t>{7});
    EXPECT_TRUE(FenNotes::messages.empty());
    // The flag went with the swallowed press: the next press reaches the dispatcher.
    envoie(plat::WM_LBUTTONDOWN, 0, 5 | (6 << 16));
    ASSERT_EQ(FenNotes::messages.size(), 1u);
    EXPECT_EQ(FenNotes::messages[0].message, static_cast<std::int32_t>(plat::WM_LBUTTONDOWN));
    // The position comes through unchanged, x in the low word and y in the high one: 5 and 6 make
    // 393221.
    EXPECT_EQ(FenNotes::messages[0].lParam, 5 | (6 << 16));

    envoie(plat::WM_RBUTTONDBLCLK, 0, 9);
    ASSERT_EQ(FenNotes::messages.size(), 2u);
    // A right double click is turned into a plain right press, and the menu count stays at 1.
    EXPECT_EQ(FenNotes::messages[1].message, static_cast<std::int32_t>(plat::WM_RBUTTONDOWN));
    EXPECT_EQ(FenNotes::menus.size(), 1u);
    // Shift with a press asks for the menu, not the dispatcher.
    envoie(plat::WM_RBUTTONDOWN, plat::MK_SHIFT, 0);
    EXPECT_EQ(FenNotes::menus.size(), 2u);
    EXPECT_EQ(FenNotes::messages.size(), 2u);
}

TEST_F(FenFenetre, AWindowFreedByItsOwnHandlerGoesOnceTheHandlerIsDone) {
    // The fixture's pointer is emptied at the same time, so that its destructor does not free the
    // window again.
    FenNotes::aLiberer = std::exchange(fenetre, nullptr);
    const plat::Hwnd h = FenNotes::aLiberer->handle();
    plat::send(h, plat::WM_KEYDOWN, 65, 0);
    ASSERT_EQ(FenNotes::messages.size(), 1u);
    // The handle outlives the call that freed it: the handler must be able to return through an
    // object that still exists.
    EXPECT_TRUE(plat::isWindow(h));
    // Its number is gone: nothing more reaches the library.
    plat::send(h, plat::WM_KEYDOWN, 66, 0);
    EXPECT_EQ(FenNotes::messages.size(), 1u);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(plat::isWindow(h));
}

TEST_F(FenFenetre, TheHeartbeatHidesAnActiveWindowWhenTheHostMovesThenResizesTheFigure) {
    activeLaFigure(*fenetre);
    ASSERT_TRUE(plat::isWindowVisible(fenetre->handle()));
    EXPECT_EQ(FenNotes::dessins, std::vector<plat::Hwnd>{fenetre->handle()});
    // A beat with the host where it was changes nothing and is not passed on.
    envoie(plat::WM_TIMER, minuterieBattement);
    EXPECT_TRUE(plat::isWindowVisible(fenetre->handle()));
    EXPECT_TRUE(FenNotes::messages.empty());

    plat::Rect r{};
    plat::getWindowRect(hote.handle(), r);
    // Both the place and the size change: 10 pixels to the right, then 340 by 220.
    plat::moveWindow(hote.handle(), r.left + 10, r.top, 340, 220);
    // The first beat after the move hides the window and draws the figure in the host; the resize
    // waits for the second beat, and the third finds nothing left to do, so the count goes 0, 1,
    // 1.
    envoie(plat::WM_TIMER, minuterieBattement);
    EXPECT_FALSE(plat::isWindowVisible(fenetre->handle()));
    EXPECT_EQ(FenNotes::dessins.back(), hote.handle());
    EXPECT_EQ(FenNotes::redimensionnements, 0);
    envoie(plat::WM_TIMER, minuterieBattement);
    EXPECT_EQ(FenNotes::redimensionnements, 1);
    envoie(plat::WM_TIMER, minuterieBattement);
    EXPECT_EQ(FenNotes::redimensionnements, 1);
    // Other timers are the figure's.
    envoie(plat::WM_TIMER, 3);
    ASSERT_EQ(FenNotes::messages.size(), 1u);
    EXPECT_EQ(FenNotes::messages[0].wParam, 3);
}

TEST(FenBattement, ALibraryWithoutResizeHookLeavesTheHeartbeatAlone) {
    const TcrochetsFenetre c = fenCrochets(false);
    FenHote hote;
    plat::showWindow(hote.handle(), plat::SW_SHOW);
    auto* v = new TFenetreFigure(2, hote.handle(), c);
    activeLaFigure(*v);
    plat::moveWindow(hote.handle(), 40, 40, 120, 90);
    plat::send(v->handle(), plat::WM_TIMER, minuterieBattement, 0);
    // Without the resize hook the beat does not even look hidden-worthy changes up: the window
    // stays shown although its host has moved.
    EXPECT_TRUE(plat::isWindowVisible(v->handle()));
    TFenetreFigure::libere(v);
}

TEST_F(FenFenetre, LosingTheActivationTellsTheHostOfAModifiedFigureAndHides) {
    activeLaFigure(*fenetre);
    struct Cas {
        bool modifiee, bulle, boite, basculement;
        std::vector<plat::WParam> touches;
        bool cache;
    };
    // The first two cases hide the window, the key being sent only for a modified figure. In the
    // last three one flag at a time (bubble, message box, switch) keeps the window shown and
    // silences the key, even with the figure modified.
    const Cas cas[] = {
        {true, false, false, false, {toucheTexteModifie}, true},
        {false, false, false, false, {}, true},
        {true, true, false, false, {}, false},
        {true, false, true, false, {}, false},
        {true, false, false, true, {}, false},
    };
    for (const Cas& c : cas) {
        // An earlier case may have hidden the window, so it is activated again, and the host's
        // keys are cleared only afterwards.
        activeLaFigure(*fenetre);
        hote.touches.clear();
        FenNotes::modifiee = c.modifiee;
        FenNotes::table.infoObjMontree = c.bulle;
        base::boiteMessageOuverte = c.boite;
        fenetre->basculement = c.basculement;
        envoie(plat::WM_ACTIVATE, plat::WA_INACTIVE);
        // Messages still waiting for the host are delivered before its keys are read, and while
        // the message-box flag still holds.
        plat::pumpMessages();
        base::boiteMessageOuverte = false;
        EXPECT_EQ(hote.touches, c.touches);
        EXPECT_EQ(plat::isWindowVisible(fenetre->handle()), !c.cache);
    }
}

TEST_F(FenFenetre, APressOnThePassiveFigureServesItsSelectionToolWindowOnlyLeftAndRightPass) {
    // The table is fresh, with no tool window to serve.
    EXPECT_FALSE(pressionPourAnnexe(*fenetre, 1, 3, 4));
    FenNotes::table.typeFenetreAnnexe = 134;  // the text editor takes no selection
    FenNotes::table.fenetreProprietaireAnnexe = fenetre->handle();
    EXPECT_FALSE(pressionPourAnnexe(*fenetre, 1, 3, 4));
    FenNotes::table.typeFenetreAnnexe = 129;
    // The middle button is taken as served, yet nothing reaches the library.
    EXPECT_TRUE(pressionPourAnnexe(*fenetre, 3, 3, 4));
    EXPECT_TRUE(FenNotes::messages.empty());
    // Coordinates are brought to whole pixels that are not negative: -3.0 gives 0 and 4.6 gives 5,
    // hence 5 << 16.
    EXPECT_TRUE(pressionPourAnnexe(*fenetre, 2, -3.0f, 4.6f));
    ASSERT_EQ(FenNotes::messages.size(), 1u);
    EXPECT_EQ(FenNotes::messages[0].message, static_cast<std::int32_t>(plat::WM_RBUTTONDOWN));
    EXPECT_EQ(FenNotes::messages[0].lParam, 5 << 16);
    // Activating only brings that tool window to the front.
    activeLaFigure(*fenetre);
    EXPECT_FALSE(plat::isWindowVisible(fenetre->handle()));
    EXPECT_TRUE(FenNotes::dessins.empty());
}

}  // namespace
}  // namespace fen

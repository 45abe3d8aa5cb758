// Widget windows, offscreen or under X: their state, painting and input, through the layer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QPointer>
#include <QWindow>
#include <QTest>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/widgetwindow.h"
#include "testing/applicationqt.h"
#include "testing/attente.h"

using namespace plat;

namespace {

// A widget window that records what it handles and paints with the given routine.
struct Journal final : WidgetWindow {
    explicit Journal(WindowKind kind = WindowKind::TopLevel, Hwnd parent = 0) : WidgetWindow(kind, parent) {}
    ~Journal() override { destroy(); }

    struct Recu {
        std::uint32_t message;
        WParam w;
        LParam l;
    };
    std::vector<Recu> recus;
    std::function<void(Dc&, const PaintStruct&)> peintre;
    std::function<void(std::uint32_t)> reaction;
    std::vector<PaintStruct> peintures;

    LResult handleMessage(std::uint32_t m, WParam w, LParam l) override {
        recus.push_back({m, w, l});
        if (m == WM_PAINT) {
            PaintStruct ps{};
            if (Dc* dc = beginPaint(handle(), ps)) {
                peintures.push_back(ps);
                if (peintre) peintre(*dc, ps);
                endPaint(handle(), ps);
            }
        }
        if (auto r = reaction) r(m);
        return WidgetWindow::handleMessage(m, w, l);
    }
    Hwnd h() const { return handle(); }
    // The messages of a range, in order, as (message, wParam).
    std::vector<std::pair<std::uint32_t, WParam>> entre(std::uint32_t premier, std::uint32_t dernier) const {
        std::vector<std::pair<std::uint32_t, WParam>> r;
        for (const Recu& x : recus)
            if (x.message >= premier && x.message <= dernier) r.push_back({x.message, x.w});
        return r;
    }
    std::vector<Recu> souris() const {
        std::vector<Recu> r;
        for (const Recu& x : recus)
            if (x.message >= WM_MOUSEFIRST && x.message <= WM_MOUSELAST) r.push_back(x);
        return r;
    }
    int compte(std::uint32_t m) const {
        int n = 0;
        for (const Recu& x : recus) n += x.message == m;
        return n;
    }
};

class FenetresQt : public ::testing::Test {
protected:
    static void SetUpTestSuite() { app = new vktest::ApplicationQt<QApplication>; }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(widgetApplication());
        pumpUntilIdle();
    }
    void TearDown() override {
        releaseCapture();
        pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static vktest::ApplicationQt<QApplication>* app;
};
vktest::ApplicationQt<QApplication>* FenetresQt::app = nullptr;

using Paire = std::pair<std::uint32_t, WParam>;

}  // namespace

TEST_F(FenetresQt, StateIsKeptBeforeTheWidgetAndMirroredIntoIt) {
    Journal f;
    ASSERT_TRUE(setWindowText(f.h(), "Fen\xEAtre"));
    ASSERT_TRUE(moveWindow(f.h(), 30, 40, 200, 100));
    EXPECT_FALSE(f.hasWidget());
    EXPECT_EQ(getWindowText(f.h()), "Fen\xEAtre");
    Rect r{};
    ASSERT_TRUE(getClientRect(f.h(), r));
    EXPECT_EQ(r.right, 200);
    EXPECT_EQ(r.bottom, 100);
    ASSERT_TRUE(getWindowRect(f.h(), r));
    EXPECT_EQ(r.left, 30);
    EXPECT_EQ(r.bottom, 140);
    ASSERT_EQ(f.compte(WM_SIZE), 1);
    const auto taille = std::find_if(f.recus.begin(), f.recus.end(), [](auto& x) { return x.message == WM_SIZE; });
    EXPECT_EQ(loWord(taille->l), 200);
    EXPECT_EQ(hiWord(taille->l), 100);

    EXPECT_FALSE(showWindow(f.h(), SW_SHOW));
    ASSERT_TRUE(f.hasWidget());
    EXPECT_TRUE(isWindowVisible(f.h()));
    EXPECT_TRUE(f.frame()->isVisible());
    EXPECT_EQ(f.frame()->windowTitle(), QString::fromUtf8("Fen\xC3\xAAtre"));
    EXPECT_EQ(f.client()->size(), QSize(200, 100));
    EXPECT_EQ(getActiveWindow(), f.h());
    EXPECT_EQ(f.compte(WM_SIZE), 1);  // the size did not change

    setClientSize(f.h(), 120, 60);
    EXPECT_EQ(f.client()->size(), QSize(120, 60));
    EXPECT_EQ(f.compte(WM_SIZE), 2);

    EXPECT_TRUE(showWindow(f.h(), SW_HIDE));
    EXPECT_FALSE(f.frame()->isVisible());
    EXPECT_FALSE(isWindowVisible(f.h()));
    EXPECT_EQ(getActiveWindow(), 0u);

    // The close box asks the window, which hides by default.
    showWindow(f.h(), SW_SHOW);
    f.frame()->close();
    EXPECT_EQ(f.compte(WM_CLOSE), 1);
    EXPECT_FALSE(isWindowVisible(f.h()));

    EXPECT_FALSE(showWindow(12345, SW_SHOW));
    EXPECT_FALSE(getClientRect(12345, r));
}

TEST_F(FenetresQt, MenuBarLiesOutsideTheClientArea) {
    Journal f;
    f.menuBar()->addMenu("&Fichier");
    setClientSize(f.h(), 200, 100);
    showWindow(f.h(), SW_SHOW);
    const int mh = f.menuBar()->sizeHint().height();
    ASSERT_GT(mh, 0);
    EXPECT_EQ(f.client()->geometry(), QRect(0, mh, 200, 100));
    // Outside the menu bar, the window manager's frame (which the offscreen platform imitates).
    Rect r{};
    getWindowRect(f.h(), r);
    const QRect cadre = f.frame()->frameGeometry();
    EXPECT_EQ(r.bottom - r.top, cadre.height());
    EXPECT_GE(r.bottom - r.top, 100 + mh);
    getClientRect(f.h(), r);
    EXPECT_EQ(r.bottom, 100);
    const QPoint o = f.client()->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(f.clientOrigin().y, o.y());
}

TEST_F(FenetresQt, PaintingThroughWmPaintWithADcOnTheWidget) {
    Journal f;
    f.setBackground(rgb(255, 255, 255));
    const HBrush rouge = createSolidBrush(rgb(255, 0, 0));
    f.peintre = [&](Dc& dc, const PaintStruct&) { dc.fillRect({10, 10, 20, 20}, rouge); };
    setClientSize(f.h(), 50, 30);
    showWindow(f.h(), SW_SHOW);
    QCoreApplication::processEvents();  // exposed

    const QImage image = f.client()->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(15, 15), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::white));  // right and bottom edges left out
    ASSERT_FALSE(f.peintures.empty());
    EXPECT_TRUE(f.peintures.back().fErase);

    // Invalidated without erasing, painted at once.
    f.peintures.clear();
    ASSERT_TRUE(invalidateRect(f.h(), nullptr, false));
    EXPECT_TRUE(f.peintures.empty());
    ASSERT_TRUE(updateWindow(f.h()));
    ASSERT_EQ(f.peintures.size(), 1u);
    EXPECT_FALSE(f.peintures[0].fErase);
    updateWindow(f.h());  // nothing waits: no WM_PAINT
    EXPECT_EQ(f.peintures.size(), 1u);

    // One invalidation that erases is enough to erase.
    const Rect a{2, 3, 8, 9}, b{30, 3, 40, 9};
    invalidateRect(f.h(), &a, true);
    invalidateRect(f.h(), &b, false);
    updateWindow(f.h());
    ASSERT_EQ(f.peintures.size(), 2u);
    EXPECT_TRUE(f.peintures[1].fErase);
    EXPECT_LE(f.peintures[1].rcPaint.left, 2);
    EXPECT_GE(f.peintures[1].rcPaint.right, 40);

    PaintStruct ps{};
    EXPECT_EQ(beginPaint(f.h(), ps), nullptr);  // only inside WM_PAINT
    deleteObject(rouge);
}

TEST_F(FenetresQt, ChildAndOwnedWindowsArePlacedInTheParentsClientArea) {
    auto mere = std::make_unique<Journal>();
    mere->menuBar()->addMenu("&Edition");
    moveWindow(mere->h(), 100, 50, 300, 200);
    showWindow(mere->h(), SW_SHOW);
    const Point o = mere->clientOrigin();

    Journal enfant(WindowKind::Child, mere->h());
    moveWindow(enfant.h(), 10, 20, 50, 40);
    showWindow(enfant.h(), SW_SHOW);
    EXPECT_EQ(enfant.frame()->parentWidget(), mere->client());
    EXPECT_EQ(enfant.clientOrigin().x, o.x + 10);
    EXPECT_EQ(enfant.clientOrigin().y, o.y + 20);
    Rect r{};
    getWindowRect(enfant.h(), r);
    EXPECT_EQ(r.left, o.x + 10);
    EXPECT_EQ(r.top, o.y + 20);
    EXPECT_NE(getActiveWindow(), enfant.h());  // a child window is not activated

    // A top-level window given a parent shows in its client area, still a window of its own.
    Journal possedee;
    moveWindow(possedee.h(), 5, 6, 80, 30);
    showWindow(possedee.h(), SW_SHOW);
    setParent(possedee.h(), mere->h());
    EXPECT_EQ(getParent(possedee.h()), mere->h());
    EXPECT_TRUE(possedee.frame()->isWindow());
    EXPECT_EQ(possedee.frame()->parentWidget(), mere->frame());
    EXPECT_EQ(possedee.frame()->pos(), mere->client()->mapToGlobal(QPoint(5, 6)));
    EXPECT_TRUE(possedee.frame()->isVisible());
    setParent(possedee.h(), 0);
    EXPECT_EQ(possedee.frame()->parentWidget(), nullptr);
    EXPECT_EQ(possedee.frame()->pos(), QPoint(5, 6));

    // The parent's widgets go; the child's stay, hidden and without a parent.
    const Hwnd h = mere->h();
    mere.reset();
    EXPECT_FALSE(isWindow(h));
    ASSERT_NE(enfant.frame(), nullptr);
    EXPECT_EQ(enfant.frame()->parentWidget(), nullptr);
    EXPECT_EQ(getParent(enfant.h()), 0u);
}

// An owned window stays above the top-level window its owner lies in: on X only a dialog's or a
// tool's window is transient for another, and the owner may be a control in a host's widget, a
// hidden window without a widget, or a window whose widget comes after the owned one's.
TEST_F(FenetresQt, OwnedWindowsAreTransientForTheTopLevelWindowOfTheirOwner) {
    auto hauteHote = std::make_unique<QWidget>();
    auto* zoneHote = new QWidget(hauteHote.get());
    hauteHote->resize(300, 200);
    zoneHote->setGeometry(10, 10, 280, 180);
    hauteHote->show();
    auto hote = std::make_unique<HostWindow>([](Hwnd, std::uint32_t, WParam, LParam) -> LResult { return 0; });
    hote->setClientWidget(zoneHote);
    Journal controle(WindowKind::Child, hote->handle());
    showWindow(controle.h(), SW_SHOW);
    FunctionWindow cachee(nullptr, hote->handle());
    Journal principale;
    showWindow(principale.h(), SW_SHOW);
    const auto transitoire = [](Journal& j) -> QWindow* {
        QWidget* cadre = j.frame();
        if (!cadre || !cadre->windowHandle()) return nullptr;
        const Qt::WindowType t = cadre->windowType();
        return t == Qt::Dialog || t == Qt::Tool ? cadre->windowHandle()->transientParent() : nullptr;
    };

    struct Cas {
        const char* nom;
        Hwnd proprietaire;
        QWidget* haut;
    };
    for (const Cas& c : {Cas{"top-level", principale.h(), principale.frame()}, Cas{"control", controle.h(), hauteHote.get()},
                         Cas{"hidden", cachee.handle(), hauteHote.get()}}) {
        SCOPED_TRACE(c.nom);
        Journal possedee;
        showWindow(possedee.h(), SW_SHOW);
        setParent(possedee.h(), c.proprietaire);
        EXPECT_TRUE(possedee.frame()->isVisible());
        EXPECT_EQ(transitoire(possedee), c.haut->windowHandle());
    }

    // Made and shown before its owner has a widget: above the owner once it has one.
    Journal tardive;
    Journal avant;
    showWindow(avant.h(), SW_SHOW);
    setParent(avant.h(), tardive.h());
    EXPECT_FALSE(tardive.hasWidget());
    showWindow(tardive.h(), SW_SHOW);
    EXPECT_EQ(transitoire(avant), tardive.frame()->windowHandle());
    EXPECT_TRUE(avant.frame()->isVisible());

    // The host goes, then its window: a window owned through the hidden window keeps its
    // widgets, let go.
    Journal parCachee;
    showWindow(parCachee.h(), SW_SHOW);
    setParent(parCachee.h(), cachee.handle());
    ASSERT_EQ(parCachee.frame()->parentWidget(), hauteHote.get());
    QPointer<QWidget> cadre = parCachee.frame();
    hote.reset();
    hauteHote.reset();
    EXPECT_TRUE(cadre);
    EXPECT_EQ(parCachee.frame(), cadre.data());
}

namespace {

// The widget a host gives its window, ending that window as it goes: a Qt program's control
// deleted with the window it lies in.
class ZoneQuiFermeSonHote final : public QWidget {
public:
    using QWidget::QWidget;
    ~ZoneQuiFermeSonHote() override { hote.reset(); }
    std::unique_ptr<HostWindow> hote;
};

}  // namespace

// The host's window ends while Qt deletes the children of its top-level window, whichever of
// them goes first: the windows of the layer inside are let go, hidden, or have lost their
// widgets with it; none is touched after Qt deleted it.
TEST_F(FenetresQt, AHostWindowEndedWhileItsTopLevelWindowIsDeletedLetsGoOfItsWindows) {
    for (const bool zoneDAbord : {true, false}) {
        SCOPED_TRACE(zoneDAbord ? "the host's widget before the owned window" : "the owned window first");
        auto haute = std::make_unique<QWidget>();
        haute->resize(300, 200);
        auto* zone = new ZoneQuiFermeSonHote(haute.get());
        zone->setGeometry(10, 10, 280, 180);
        haute->show();
        zone->hote = std::make_unique<HostWindow>([](Hwnd, std::uint32_t, WParam, LParam) -> LResult { return 0; });
        zone->hote->setClientWidget(zone);
        Journal controle(WindowKind::Child, zone->hote->handle());
        showWindow(controle.h(), SW_SHOW);
        FunctionWindow cachee(nullptr, zone->hote->handle());
        Journal possedee;
        showWindow(possedee.h(), SW_SHOW);
        setParent(possedee.h(), cachee.handle());
        ASSERT_EQ(possedee.frame()->parentWidget(), haute.get());
        ASSERT_EQ(controle.frame()->parentWidget(), zone);
        if (!zoneDAbord) {
            zone->setParent(nullptr);
            zone->setParent(haute.get());
        }
        QPointer<QWidget> cadrePossede = possedee.frame();
        QPointer<QWidget> cadreControle = controle.frame();
        haute.reset();
        // The control's window lay in the widget that ended its host: let go before it went.
        ASSERT_TRUE(cadreControle);
        EXPECT_EQ(cadreControle->parentWidget(), nullptr);
        EXPECT_FALSE(cadreControle->isVisible());
        EXPECT_EQ(getParent(controle.h()), 0u);
        if (zoneDAbord) {
            ASSERT_TRUE(cadrePossede);
            EXPECT_EQ(cadrePossede->parentWidget(), nullptr);
            EXPECT_FALSE(cadrePossede->isVisible());
        } else {
            EXPECT_FALSE(cadrePossede);
        }
        // Either way the window lives on and makes a widget again when asked.
        EXPECT_NE(possedee.frame(), nullptr);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(FenetresQt, FocusAndActivationByHandle) {
    Journal a, b;
    setClientSize(a.h(), 60, 40);
    setClientSize(b.h(), 60, 40);
    showWindow(a.h(), SW_SHOW);
    EXPECT_EQ(getActiveWindow(), a.h());
    showWindow(b.h(), SW_SHOW);
    EXPECT_EQ(getActiveWindow(), b.h());  // at once, as the layer asked
    // The window system agrees in its own time (later under X).
    ASSERT_TRUE(QTest::qWaitForWindowActive(b.frame(), vktest::limiteAttenteMs));
    EXPECT_EQ(getActiveWindow(), b.h());

    b.recus.clear();
    a.recus.clear();
    EXPECT_TRUE(activateWindow(a.h()));
    EXPECT_EQ(a.entre(WM_ACTIVATE, WM_ACTIVATE), (std::vector<Paire>{{WM_ACTIVATE, WA_ACTIVE}}));
    EXPECT_EQ(b.entre(WM_ACTIVATE, WM_ACTIVATE), (std::vector<Paire>{{WM_ACTIVATE, WA_INACTIVE}}));
    ASSERT_TRUE(QTest::qWaitForWindowActive(a.frame(), vktest::limiteAttenteMs));
    EXPECT_EQ(getActiveWindow(), a.h());

    b.recus.clear();
    setFocus(b.h());
    EXPECT_EQ(getFocus(), b.h());
    EXPECT_EQ(b.compte(WM_SETFOCUS), 1);
    EXPECT_EQ(b.frame()->focusWidget(), b.client());

    // A popup shows without taking the activation.
    Journal bulle(WindowKind::Popup);
    setClientSize(bulle.h(), 30, 10);
    showWindow(bulle.h(), SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(bulle.frame(), vktest::limiteAttenteMs));
    vktest::calme();
    EXPECT_TRUE(bulle.frame()->isVisible());
    EXPECT_EQ(getActiveWindow(), a.h());
    EXPECT_EQ(bulle.compte(WM_ACTIVATE), 0);
    EXPECT_TRUE(bulle.frame()->windowFlags().testFlag(Qt::FramelessWindowHint));
}

// A press on a window's client area beside its controls (a box's blank area, below or beside its
// buttons) leaves the keys with the control that has them, and the next letter lands in its
// field; a press on a figure window, laid inside the box or on its own, gives that window the
// keys, and so does a press on the box once its field has gone. Whatever got the keys is the
// window's focus widget, where the next key is sent. Tab never stops on the box's own area.
TEST_F(FenetresQt, APressBesideTheControlsLeavesTheKeysWithTheFieldAFigureTakesThem) {
    Journal boite;
    setClientSize(boite.h(), 240, 120);
    auto* champ = new QLineEdit(boite.client());
    champ->setGeometry(10, 10, 100, 22);
    auto* bouton = new QPushButton("Ok", boite.client());
    bouton->setGeometry(10, 50, 60, 22);
    Journal figure(WindowKind::Child, boite.h());
    moveWindow(figure.h(), 150, 10, 80, 60);
    Journal seule;
    setClientSize(seule.h(), 80, 60);
    showWindow(seule.h(), SW_SHOW);
    showWindow(boite.h(), SW_SHOW);
    showWindow(figure.h(), SW_SHOW);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(boite.frame(), vktest::limiteAttenteMs));
    const QPoint aCote(120, 100), sousLeBouton(30, 100);
    ASSERT_EQ(boite.client()->childAt(aCote), nullptr);
    ASSERT_EQ(boite.client()->childAt(sousLeBouton), nullptr);

    // The letter goes where the window that was pressed keeps its keys.
    const auto lettre = [](QWidget* fenetre) {
        QWidget* cible = fenetre->window()->focusWidget();
        ASSERT_NE(cible, nullptr);
        QTest::keyClick(cible, Qt::Key_C);
        pumpUntilIdle();
    };
    struct Cas {
        const char* nom;
        QWidget* presse;
        QPoint ou;
        bool double_;
        QWidget* aLesTouches;
    };
    const Cas cas[] = {
        {"beside the controls", boite.client(), aCote, false, champ},
        {"below the button", boite.client(), sousLeBouton, false, champ},
        {"a double click beside", boite.client(), aCote, true, champ},
        {"on the figure laid in the box", figure.client(), QPoint(20, 20), false, figure.client()},
        {"on a figure of its own", seule.client(), QPoint(20, 20), false, seule.client()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        QApplication::setActiveWindow(boite.frame());
        champ->setFocus();
        champ->setText("AB");
        ASSERT_EQ(boite.frame()->focusWidget(), champ);
        boite.recus.clear();
        figure.recus.clear();
        seule.recus.clear();
        if (c.double_) {
            QTest::mouseDClick(c.presse, Qt::LeftButton, {}, c.ou);
        } else {
            QTest::mouseClick(c.presse, Qt::LeftButton, {}, c.ou);
        }
        pumpUntilIdle();
        EXPECT_EQ(c.presse->window()->focusWidget(), c.aLesTouches);
        lettre(c.presse);
        if (c.aLesTouches == champ) {
            EXPECT_EQ(champ->text(), "ABc");
            EXPECT_EQ(boite.compte(WM_CHAR), 0);
        } else {
            EXPECT_EQ(champ->text(), "AB");
            const Journal& lecteur = c.presse == figure.client() ? figure : seule;
            EXPECT_EQ(lecteur.entre(WM_CHAR, WM_CHAR), (std::vector<Paire>{{WM_CHAR, 'c'}}));
        }
        // The press reached the window pressed all the same.
        EXPECT_EQ((c.presse == boite.client() ? boite : c.presse == figure.client() ? figure : seule).compte(
                      c.double_ ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN),
                  1);
    }

    // Tab goes round the box's controls and the figure laid in it, never to the box's own area,
    // where the keys would reach no field.
    QApplication::setActiveWindow(boite.frame());
    champ->setFocus();
    std::vector<QWidget*> tour;
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(boite.frame()->focusWidget(), Qt::Key_Tab);
        tour.push_back(boite.frame()->focusWidget());
    }
    EXPECT_EQ(tour, (std::vector<QWidget*>{bouton, figure.client(), champ}));

    // The field gone, a press on the box gives the box the keys.
    QApplication::setActiveWindow(boite.frame());
    champ->setFocus();
    champ->hide();
    bouton->hide();
    QTest::mouseClick(boite.client(), Qt::LeftButton, {}, aCote);
    pumpUntilIdle();
    EXPECT_EQ(boite.frame()->focusWidget(), boite.client());
    boite.recus.clear();
    lettre(boite.client());
    EXPECT_EQ(boite.entre(WM_CHAR, WM_CHAR), (std::vector<Paire>{{WM_CHAR, 'c'}}));
}

TEST_F(FenetresQt, KeysBecomePostedMessages) {
    Journal f;
    setClientSize(f.h(), 100, 50);
    showWindow(f.h(), SW_SHOW);
    f.recus.clear();

    QTest::keyClick(f.client(), Qt::Key_Up);
    pumpUntilIdle();
    EXPECT_EQ(f.entre(WM_KEYFIRST, WM_KEYLAST), (std::vector<Paire>{{256, 38}, {257, 38}}));

    f.recus.clear();
    QTest::keyClick(f.client(), Qt::Key_A);
    EXPECT_EQ(queuedMessageCount(), 3u);  // posted, not sent
    EXPECT_TRUE(f.entre(WM_KEYFIRST, WM_KEYLAST).empty());
    pumpUntilIdle();
    EXPECT_EQ(f.entre(WM_KEYFIRST, WM_KEYLAST), (std::vector<Paire>{{256, 65}, {258, 97}, {257, 65}}));

    f.recus.clear();
    QTest::keyClick(f.client(), Qt::Key_M, Qt::ControlModifier);
    pumpUntilIdle();
    EXPECT_EQ(f.entre(WM_CHAR, WM_CHAR), (std::vector<Paire>{{258, 13}}));
    EXPECT_EQ(f.entre(WM_KEYDOWN, WM_KEYDOWN), (std::vector<Paire>{{256, 17}, {256, 77}}));

    f.recus.clear();
    QTest::keyClick(f.client(), Qt::Key_X, Qt::AltModifier);
    pumpUntilIdle();
    const auto sys = f.entre(WM_SYSKEYDOWN, WM_SYSCHAR);
    EXPECT_NE(std::find(sys.begin(), sys.end(), Paire{WM_SYSKEYDOWN, 88}), sys.end());
    EXPECT_NE(std::find(sys.begin(), sys.end(), Paire{WM_SYSCHAR, 'x'}), sys.end());
    EXPECT_TRUE(f.entre(WM_KEYDOWN, WM_CHAR).empty());
}

// The key state a handler reads is the keyboard as it was when its key or click came, however
// many keys came after it before the queue was handled; the asynchronous state is the keyboard
// as it is now.
TEST_F(FenetresQt, EachInputIsHandledWithTheKeysHeldWhenItCame) {
    Journal f;
    setClientSize(f.h(), 100, 50);
    showWindow(f.h(), SW_SHOW);
    // The message, a key's virtual key, and the watched key as the handler read it.
    using Vu = std::tuple<std::uint32_t, WParam, bool>;
    std::vector<Vu> vus;
    std::uint32_t surveillee = 0;
    f.reaction = [&](std::uint32_t m) {
        const bool touche = m == WM_KEYDOWN || m == WM_KEYUP || m == WM_SYSKEYDOWN || m == WM_SYSKEYUP;
        if (touche || m == WM_CHAR || m == WM_LBUTTONDOWN || m == WM_LBUTTONUP)
            vus.emplace_back(m, touche ? f.recus.back().w : 0, keyIsDown(surveillee));
    };
    const QPoint ici(5, 5);
    struct Cas {
        const char* nom;
        std::uint32_t vk;
        std::function<void()> tape;  // everything sent before the queue is handled
        std::vector<Vu> attendus;
    };
    const Cas cas[] = {
        {"Shift+N", VK_SHIFT,
         [&] {
             QTest::keyPress(f.client(), Qt::Key_N, Qt::ShiftModifier);
             QTest::keyRelease(f.client(), Qt::Key_N, Qt::ShiftModifier);
         },
         {{WM_KEYDOWN, VK_SHIFT, true},
          {WM_KEYDOWN, 'N', true},
          {WM_CHAR, 0, true},
          {WM_KEYUP, 'N', true},
          {WM_KEYUP, VK_SHIFT, false}}},
        {"Ctrl+E", VK_CONTROL,
         [&] {
             QTest::keyPress(f.client(), Qt::Key_E, Qt::ControlModifier);
             QTest::keyRelease(f.client(), Qt::Key_E, Qt::ControlModifier);
         },
         {{WM_KEYDOWN, VK_CONTROL, true},
          {WM_KEYDOWN, 'E', true},
          {WM_CHAR, 0, true},
          {WM_KEYUP, 'E', true},
          {WM_KEYUP, VK_CONTROL, false}}},
        {"a click with Ctrl", VK_CONTROL,
         [&] {
             QTest::keyPress(f.client(), Qt::Key_Control);
             QTest::mouseClick(f.client(), Qt::LeftButton, Qt::ControlModifier, ici);
             QTest::keyRelease(f.client(), Qt::Key_Control);
         },
         {{WM_KEYDOWN, VK_CONTROL, true}, {WM_LBUTTONDOWN, 0, true}, {WM_LBUTTONUP, 0, true},
          {WM_KEYUP, VK_CONTROL, false}}},
        {"a click with Alt", VK_MENU,
         [&] {
             QTest::keyPress(f.client(), Qt::Key_Alt);
             QTest::mouseClick(f.client(), Qt::LeftButton, Qt::AltModifier, ici);
             QTest::keyRelease(f.client(), Qt::Key_Alt);
         },
         {{WM_SYSKEYDOWN, VK_MENU, true}, {WM_LBUTTONDOWN, 0, true}, {WM_LBUTTONUP, 0, true},
          {WM_SYSKEYUP, VK_MENU, false}}},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        releaseAllKeys();
        pumpUntilIdle();
        vus.clear();
        surveillee = c.vk;
        c.tape();
        // Released now, and nothing handled yet.
        EXPECT_EQ(getAsyncKeyState(c.vk), 0);
        EXPECT_TRUE(vus.empty());
        pumpUntilIdle();
        EXPECT_EQ(vus, c.attendus);
        EXPECT_FALSE(keyIsDown(c.vk));
    }
    f.reaction = nullptr;

    // A key message taken out of the queue unhandled moves the key state all the same.
    releaseAllKeys();
    QTest::keyPress(f.client(), Qt::Key_Shift);
    EXPECT_GT(getAsyncKeyState(VK_SHIFT), 255);
    EXPECT_FALSE(keyIsDown(VK_SHIFT));
    EXPECT_EQ(removeMessages(f.h(), WM_KEYFIRST, WM_KEYLAST), 1u);
    EXPECT_TRUE(keyIsDown(VK_SHIFT));
    QTest::keyRelease(f.client(), Qt::Key_Shift);
    pumpUntilIdle();
    EXPECT_FALSE(keyIsDown(VK_SHIFT));

    // A Shift held while the keyboard was elsewhere is seen, and its release too, with the mouse.
    QTest::mouseMove(f.client(), QPoint(5, 5));
    QMouseEvent avec(QEvent::MouseMove, QPointF(6, 6), f.client()->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                     Qt::NoButton, Qt::ShiftModifier);
    QApplication::sendEvent(f.client(), &avec);
    pumpUntilIdle();
    EXPECT_TRUE(keyIsDown(VK_SHIFT));
    QMouseEvent sans(QEvent::MouseMove, QPointF(7, 7), f.client()->mapToGlobal(QPointF(7, 7)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f.client(), &sans);
    pumpUntilIdle();
    EXPECT_FALSE(keyIsDown(VK_SHIFT));
    EXPECT_FALSE(keyIsDown(VK_CONTROL));
}

// A modifier pressed over the window and released where the window does not see it (a dialog's
// field, an open menu) is released once the window has the keyboard back; the next plain key is
// read plain.
TEST_F(FenetresQt, AModifierReleasedElsewhereIsReleasedWhenTheKeyboardComesBack) {
    Journal f;
    setClientSize(f.h(), 100, 50);
    showWindow(f.h(), SW_SHOW);
    QWidget dialogue;
    auto* champ = new QLineEdit(&dialogue);
    QMenu menu;
    menu.addAction("Point");
    struct Cas {
        const char* nom;
        Qt::Key modificateur;
        std::uint32_t vk;
        std::function<void(Qt::Key)> relache;  // the release, where the keyboard went
    };
    const Cas cas[] = {
        {"Shift released in a dialog's field", Qt::Key_Shift, VK_SHIFT,
         [&](Qt::Key k) {
             dialogue.show();
             QApplication::setActiveWindow(&dialogue);
             champ->setFocus();
             QTest::keyClick(champ, Qt::Key_A, Qt::ShiftModifier);
             QTest::keyRelease(champ, k);
             dialogue.hide();
             QApplication::setActiveWindow(f.frame());
         }},
        {"Alt released in a menu left with Escape", Qt::Key_Alt, VK_MENU,
         [&](Qt::Key k) {
             menu.popup(f.client()->mapToGlobal(QPoint(5, 5)));
             QTest::keyRelease(&menu, k);
             QTest::keyClick(&menu, Qt::Key_Escape);
         }},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        releaseAllKeys();
        QApplication::setActiveWindow(f.frame());
        f.client()->setFocus();
        ASSERT_TRUE(vktest::attend([&] { return f.client()->hasFocus(); }));
        QTest::keyPress(f.client(), c.modificateur);
        pumpUntilIdle();
        EXPECT_TRUE(keyIsDown(c.vk));
        c.relache(c.modificateur);
        ASSERT_TRUE(vktest::attend([&] { return f.client()->hasFocus(); }));
        EXPECT_FALSE(keyIsDown(c.vk));
        // A plain key: no modifier with it, whatever the record said before.
        setAsyncKeyState(c.vk, true);
        pumpUntilIdle();
        f.recus.clear();
        QTest::keyClick(f.client(), Qt::Key_N);
        pumpUntilIdle();
        EXPECT_FALSE(keyIsDown(c.vk));
        EXPECT_EQ(f.entre(WM_KEYDOWN, WM_SYSCHAR), (std::vector<std::pair<std::uint32_t, WParam>>{
                                                        {WM_KEYDOWN, 'N'}, {WM_CHAR, 'n'}, {WM_KEYUP, 'N'}}));
    }
}

TEST_F(FenetresQt, MouseMessagesAndCapture) {
    Journal f;
    setClientSize(f.h(), 100, 50);
    showWindow(f.h(), SW_SHOW);
    bool capturer = true;
    f.reaction = [&](std::uint32_t m) {
        if (m == WM_LBUTTONDOWN && capturer) setCapture(f.h());
        if (m == WM_LBUTTONUP) releaseCapture();
    };
    f.recus.clear();

    QTest::mousePress(f.client(), Qt::LeftButton, {}, QPoint(10, 12));
    pumpUntilIdle();
    EXPECT_EQ(getCapture(), f.h());
    QTest::mouseMove(f.client(), QPoint(-20, 5));
    pumpUntilIdle();
    QTest::mouseRelease(f.client(), Qt::LeftButton, {}, QPoint(-20, 5));
    pumpUntilIdle();
    const auto s = f.souris();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].message, 513u);
    EXPECT_EQ(s[0].w, WParam(MK_LBUTTON));
    EXPECT_EQ(loWord(s[0].l), 10);
    EXPECT_EQ(hiWord(s[0].l), 12);
    EXPECT_EQ(s[1].message, 512u);
    EXPECT_LT(loWord(s[1].l), 0);
    EXPECT_EQ(s[1].w, WParam(MK_LBUTTON));
    EXPECT_EQ(s[2].message, 514u);
    EXPECT_EQ(s[2].w, 0u);
    EXPECT_EQ(getCapture(), 0u);
    EXPECT_EQ(f.compte(WM_CAPTURECHANGED), 1);

    // Without the capture, the mouse outside the window is not this window's.
    capturer = false;
    f.recus.clear();
    QTest::mousePress(f.client(), Qt::LeftButton, {}, QPoint(10, 12));
    QTest::mouseMove(f.client(), QPoint(-20, 5));
    QTest::mouseRelease(f.client(), Qt::LeftButton, {}, QPoint(-20, 5));
    pumpUntilIdle();
    ASSERT_EQ(f.souris().size(), 1u);
    EXPECT_EQ(f.souris()[0].message, 513u);

    // A double click: down, up, double click, up.
    f.recus.clear();
    QTest::mousePress(f.client(), Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseRelease(f.client(), Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseDClick(f.client(), Qt::RightButton, {}, QPoint(3, 4));
    QTest::mouseRelease(f.client(), Qt::RightButton, {}, QPoint(3, 4));
    pumpUntilIdle();
    std::vector<std::uint32_t> m;
    for (const auto& x : f.souris()) m.push_back(x.message);
    EXPECT_EQ(m, (std::vector<std::uint32_t>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}));
}

TEST_F(FenetresQt, CaptureRedirectsTheMouseOfAnotherWindow) {
    Journal a, b;
    moveWindow(a.h(), 0, 0, 100, 50);
    moveWindow(b.h(), 200, 0, 100, 50);
    showWindow(a.h(), SW_SHOW);
    showWindow(b.h(), SW_SHOW);
    setCapture(a.h());
    b.recus.clear();
    a.recus.clear();
    QTest::mousePress(b.client(), Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(b.client(), Qt::LeftButton, {}, QPoint(10, 10));
    pumpUntilIdle();
    EXPECT_TRUE(b.souris().empty());
    ASSERT_EQ(a.souris().size(), 2u);
    const QPoint attendu = a.client()->mapFromGlobal(b.client()->mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(loWord(a.souris()[0].l), attendu.x());
    EXPECT_EQ(hiWord(a.souris()[0].l), attendu.y());
}

namespace {

// Destroyed by its owner when asked to close.
struct Ephemere final : WidgetWindow {
    std::unique_ptr<Ephemere>* proprietaire = nullptr;
    ~Ephemere() override { destroy(); }
    LResult handleMessage(std::uint32_t m, WParam, LParam) override {
        if (m == WM_CLOSE) proprietaire->reset();
        return 0;
    }
};

}  // namespace

TEST_F(FenetresQt, DestroyedFromItsOwnEventTheWidgetGoesLater) {
    auto f = std::make_unique<Ephemere>();
    f->proprietaire = &f;
    showWindow(f->handle(), SW_SHOW);
    QPointer<QWidget> cadre = f->frame();
    cadre->close();
    EXPECT_FALSE(f);
    EXPECT_FALSE(cadre.isNull());  // still inside its close event
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(cadre.isNull());
}

namespace {

// A library may unload after the application is gone (at exit): its windows then keep their
// state and leave the widgets alone.
[[noreturn]] void fenetresApresApplication() {
    int argc = 1;
    char nom[] = "test";
    char* argv[] = {nom, nullptr};
    auto* app = new QApplication(argc, argv);
    Journal f;
    moveWindow(f.h(), 10, 10, 100, 50);
    showWindow(f.h(), SW_SHOW);
    Journal enfant(WindowKind::Child, f.h());
    showWindow(enfant.h(), SW_SHOW);
    delete app;
    showWindow(f.h(), SW_HIDE);
    setParent(enfant.h(), 0);
    moveWindow(f.h(), 20, 20, 80, 40);
    invalidateRect(f.h(), nullptr, true);
    updateWindow(f.h());
    Rect r{};
    getClientRect(f.h(), r);
    std::exit(r.right == 80 ? 0 : 3);
}

}  // namespace

TEST(FenetresApresApplication, WindowsOutliveTheApplication) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(fenetresApresApplication(), ::testing::ExitedWithCode(0), "");
}

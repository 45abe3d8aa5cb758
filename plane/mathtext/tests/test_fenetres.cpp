// The math-text windows as a user and a host meet them, offscreen or under X: the expression
// window, the information popup and the two editors, through their results and geometry.
//
// They need a widget application, made here before any test of this program makes a plain GUI
// one for its fonts: this file comes first in the program.
//
// Pictures for a person to look at, beside the test program (editeur-texte-math-<platform>.png,
// info-objet-<platform>.png). Under a real X server:
//     xvfb-run -a env QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 <this test> --gtest_filter='*Image*'
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <cstring>

#include "base/messagesprives.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/editeurexpression.h"
#include "plane/mathtext/editeurmath.h"
#include "plane/mathtext/editeurtextemath.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/memory.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"
#include "testing/applicationqt.h"
#include "testing/photos.h"
#include "testing/substituts.h"

using namespace vr;

namespace {

// A host's window: it records what it is sent and posted.
struct Hote {
    // Declared before the window, so it is built first and destroyed last: a message that arrives
    // while the window is being made or torn down still finds a live vector.
    std::vector<plat::Msg> recus;
    plat::FunctionWindow fenetre;
    // The handler captures `this`, so a Hote must stay where it was built; copied or moved, its
    // window would go on writing to the old object. A parent of 0 makes a window without a parent.
    explicit Hote(plat::Hwnd parent = 0)
        : fenetre(
              [this](plat::Hwnd h, std::uint32_t m, plat::WParam w, plat::LParam l) -> plat::LResult {
                  recus.push_back({h, m, w, l, 0});
                  return 0;
              },
              parent) {}
    plat::Hwnd h() const { return fenetre.handle(); }
    // Counts the one message by which both editors tell their owner that a result waits: WM_KEYUP
    // with wParam 1025 and lParam 0. All three parts must match, so the other messages a window
    // receives do not disturb the count.
    int notifications() const {
        int n = 0;
        for (const plat::Msg& m : recus) n += m.message == plat::WM_KEYUP && m.wParam == 1025 && m.lParam == 0;
        return n;
    }
};

// Reads the block but leaves it to its owner, as the clipboard's own block requires. The length is
// bounded by the block's size, so a text without a final zero is not read past its end. A null
// handle gives a marker text, which makes a missing result show up in the failed comparison.
std::string texteDuBlocSansLiberer(plat::HGlobal bloc) {
    if (!bloc) return "<aucun bloc>";
    const char* p = static_cast<const char*>(plat::globalLock(bloc));
    std::string t(p, strnlen(p, plat::globalSize(bloc)));
    plat::globalUnlock(bloc);
    return t;
}

// The text of a result block, which the host then frees.
std::string texteDuBloc(plat::HGlobal bloc) {
    // The text is copied out before the block goes. Use this only for a block whose ownership came
    // with it, such as a result of TermineEditeurExpression; the handle is dead afterwards.
    std::string t = texteDuBlocSansLiberer(bloc);
    if (bloc) plat::globalFree(bloc);
    return t;
}

// Finds a widget or an action by its object name anywhere below the window's frame. It gives null
// for a handle that is no WidgetWindow, for a window without a frame, and when the name exists
// with another type, so a renamed control shows up here as null.
template <class T>
T* enfant(plat::Hwnd fenetre, const char* nom) {
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(fenetre));
    return w && w->frame() ? w->frame()->findChild<T*>(nom) : nullptr;
}

// The outer widget, whose position is the window's place on the screen; tests also close it and
// look up its focus widget.
QWidget* cadre(plat::Hwnd fenetre) {
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(fenetre));
    return w ? w->frame() : nullptr;
}

// The drawing area inside the frame. Palette clicks are given in its coordinates, and colours are
// counted on a grab of it.
QWidget* client(plat::Hwnd fenetre) {
    auto* w = dynamic_cast<plat::WidgetWindow*>(plat::windowFromHandle(fenetre));
    return w ? w->client() : nullptr;
}

using vktest::photo;
using vktest::pixelsDe;

std::string nomImage(const char* base) { return vktest::nomImage(VK_DOSSIER_TESTS, base); }

// The application, the shared table and the hidden parent window live for the whole suite; the
// windows, the recorded boxes and the recorded documents belong to one test. Each test must
// therefore leave no window open and no global block allocated, which TearDown enforces.
class FenetresMath : public ::testing::Test {
protected:
    // The order matters: widgets can exist only once the application does, so it comes first.
    // TearDownTestSuite undoes the three steps in reverse.
    static void SetUpTestSuite() {
        app = new vktest::ApplicationQt<QApplication>;
        initialiseTablePartagee();
        creeFenetreMereVR();
    }
    static void TearDownTestSuite() {
        detruitFenetreMereVR();
        libereTablePartagee();
        // deleteLater() only queues an event, and no exec() runs in these tests to deliver it. The
        // queue is emptied by hand here, while the application still exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete app;
        app = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp makes the framework skip the test's body, so no widget is
        // created without a widget application. TearDown still runs.
        ASSERT_TRUE(plat::widgetApplication()) << "a GUI application without widgets was made before";
        initialisePolices();
        initialiseDessinTexteMath();
        // Documents are noted instead of opened, and true reports success. The function captures
        // this fixture, so TearDown takes it out again before the fixture goes.
        plat::setDocumentOpener([this](const std::string& f) {
            documents.push_back(f);
            return true;
        });
        // Taken after the initialisations, so that blocks they may keep are part of the starting
        // count and are not reported as left behind.
        blocs_ = plat::globalBlockCount();
    }
    void TearDown() override {
        // Messages still queued by the test are delivered while their windows exist; the second
        // pump below handles what the closing itself posts.
        plat::pumpUntilIdle();
        libereEditeurExpression();
        libereEditeurTexteMathematique();
        vr::fermeInfoObj();
        vr::fermeFenetreExpression();
        plat::pumpUntilIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // A block placed on the clipboard belongs to it and would count as left behind. It has to
        // be emptied before the count is compared, for instance after the palette test, which
        // leaves a template there.
        if (plat::openClipboard(0)) {
            plat::emptyClipboard();
            plat::closeClipboard();
        }
        EXPECT_EQ(plat::globalBlockCount(), blocs_) << "global blocks left behind";
        plat::setDocumentOpener(nullptr);
    }

    static vktest::ApplicationQt<QApplication>* app;
    // Stands in for the message boxes: it answers with `reponse`, Yes unless a test changes it,
    // and keeps what was asked in `demandes`. A new one comes with each test, so the list starts
    // empty.
    vktest::BoitesNotees boites{plat::IDYES};
    std::vector<std::string> documents;
    // The number of global blocks at the end of SetUp, compared in TearDown.
    std::size_t blocs_ = 0;
};
vktest::ApplicationQt<QApplication>* FenetresMath::app = nullptr;

}  // namespace

// ---- the expression window ----

TEST_F(FenetresMath, ExpressionWindowSizedToItsExpressionWithOkCentred) {
    Hote appelant;
    vr::montreExpression(appelant.h(), "x", 30, 40);
    const plat::Hwnd f = fenetreExpression();
    ASSERT_NE(f, 0u);
    EXPECT_TRUE(tablePartagee()->expressionOuverte);
    EXPECT_TRUE(plat::isWindowVisible(f));
    EXPECT_EQ(plat::getWindowText(f), "Dessin d'une expression");
    EXPECT_FALSE(cadre(f)->windowFlags().testFlag(Qt::WindowCloseButtonHint));  // no border icons

    // A short expression: 150 wide, the button centred under the text.
    bool v = false;
    // The expected sizes come from the same measuring function as the window's, so the test holds
    // for whatever font cells are current. The flag is required by the call and not examined here.
    const Encombrement e = encombrementExpression("x", v, grilleCourante());
    plat::Rect r{};
    plat::getClientRect(f, r);
    EXPECT_EQ(r.right, 150);
    // The height is the text, then 3 pixels, the 25 of the button and 3 more: with a text 15 high,
    // 15 + 25 + 6 = 46.
    EXPECT_EQ(r.bottom, e.dessous - e.dessus + 25 + 6);
    auto* ok = enfant<QPushButton>(f, "BoutonOk");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->geometry(), QRect(38, r.bottom - 25 - 3, 75, 25));  // 75 - 37.5, halves to even
    // No parent for the caller: at (30, 40) on the screen.
    EXPECT_EQ(cadre(f)->pos(), QPoint(30, 40));
    EXPECT_EQ(plat::getParent(f), 0u);

    // Shown again with a long expression: the same window, wider, moved.
    const std::string longue = "\\(a+b+c+d+e+f+g+h+i+j+k+l+m)/(n+p)\\";
    vr::montreExpression(appelant.h(), longue, 50, 60);
    EXPECT_EQ(fenetreExpression(), f);
    const Encombrement l = encombrementExpression(longue, v, grilleCourante());
    // The width is the text's plus 20, but at least 150. Only a text wider than 130 gets past that
    // minimum, so this guards the check below from passing on the wrong branch.
    ASSERT_GT(l.largeur, 130);
    plat::getClientRect(f, r);
    EXPECT_EQ(r.right, l.largeur + 20);
    EXPECT_EQ(cadre(f)->pos(), QPoint(50, 60));
    // Drawn in navy.
    EXPECT_GT(pixelsDe(client(f)->grab().toImage(), QColor(0, 0, 128), 60), 20);

    vr::fermeFenetreExpression();
    EXPECT_EQ(fenetreExpression(), 0u);
    // `f` is a copy of the old handle: the window must be destroyed, not just hidden, and the
    // shared table must say so too.
    EXPECT_FALSE(plat::isWindow(f));
    EXPECT_FALSE(tablePartagee()->expressionOuverte);
    EXPECT_FALSE(tablePartagee()->fermetureAnnexeEnCours);
    vr::fermeFenetreExpression();  // nothing shown: nothing happens
}

TEST_F(FenetresMath, ExpressionWindowOkPostsToTheHiddenParentWindow) {
    std::vector<std::pair<plat::WParam, plat::LParam>> recus;
    // The handler below captures nothing, so it reaches this test's vector through a static
    // pointer. The pointer is set again on each run and is valid only until the test returns,
    // which is why the former handler is put back at the end.
    static std::vector<std::pair<plat::WParam, plat::LParam>>* vus;
    vus = &recus;
    const auto ancien = installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_EXPRESSION,
                                                        [](plat::WParam w, plat::LParam l) -> plat::LResult {
                                                            vus->push_back({w, l});
                                                            return 0;
                                                        });
    Hote appelant;
    vr::montreExpression(appelant.h(), "\\x/2\\", 10, 10);
    auto* ok = enfant<QPushButton>(fenetreExpression(), "BoutonOk");
    ASSERT_NE(ok, nullptr);
    // The click is handled before mouseClick returns. A message sent directly would already be in
    // the list on the next line; an empty list proves that it was queued.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(recus.empty());  // posted
    plat::pumpUntilIdle();
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0], (std::pair<plat::WParam, plat::LParam>{0, 0}));
    installeGestionnaireFenetreMere(base::WM_FERME_FENETRE_EXPRESSION, ancien);
}

TEST_F(FenetresMath, ExpressionWindowInsideTheCallersParentAndActive) {
    // Declared before the caller, hence destroyed after it, so the caller's parent outlives it.
    plat::WidgetWindow dialogueParent;
    plat::moveWindow(dialogueParent.handle(), 100, 80, 400, 300);
    plat::showWindow(dialogueParent.handle(), plat::SW_SHOW);
    Hote appelant(dialogueParent.handle());
    vr::montreExpression(appelant.h(), "x", 20, 30);
    const plat::Hwnd f = fenetreExpression();
    EXPECT_EQ(plat::getParent(f), dialogueParent.handle());
    // The position given is relative to the client area of the caller's parent, not to its frame.
    // Mapping (20, 30) through the client widget takes in whatever border and title bar the
    // platform adds to (100, 80).
    EXPECT_EQ(cadre(f)->pos(), dialogueParent.client()->mapToGlobal(QPoint(20, 30)));
    EXPECT_TRUE(vr::expressionSecondaireActive());
    // Being shown is not enough to count as active: the answer turns false once the parent takes
    // the activation, though the expression window is still open.
    plat::activateWindow(dialogueParent.handle());
    EXPECT_FALSE(vr::expressionSecondaireActive());
    vr::fermeFenetreExpression();
    EXPECT_FALSE(vr::expressionSecondaireActive());
}

// ---- the information popup ----

TEST_F(FenetresMath, PopupPlacedBesideThePointInsideTheScreen) {
    const plat::Rect ecran{0, 0, 800, 600};
    // The preferred place is 8 right of the point and 16 below it. If that overflows, the popup
    // goes 4 pixels to the other side: 780 + 8 + 50 passes 800, so x = 780 - 4 - 50 = 726. A width
    // of 600 at x = 400 fits neither side (1008 is too far right, -204 too far left), so x = 100,
    // leaving 100 on both sides. When neither direction has room, the corner is (20, 20), even for
    // 600 x 450, which would fit on the screen.
    struct Cas {
        const char* nom;
        int x, y, l, h;
        plat::Point attendu;
    } cas[] = {
        {"room everywhere", 100, 100, 50, 20, {108, 116}},
        {"near the right edge: left of the point", 780, 100, 50, 20, {780 - 4 - 50, 116}},
        {"near the bottom: above the point", 100, 590, 50, 20, {108, 590 - 4 - 20}},
        {"too wide for either side: centred across", 400, 100, 600, 20, {100, 116}},
        {"larger than the screen", 400, 300, 900, 700, {20, 20}},
        {"too tall for either side, too wide too", 400, 300, 600, 450, {20, 20}},
    };
    for (const Cas& c : cas) {
        const plat::Point p = placeInfoObj(c.x, c.y, c.l, c.h, ecran);
        EXPECT_EQ(p, c.attendu) << c.nom;
    }
}

TEST_F(FenetresMath, PopupShowsWithoutEndingTheActiveWindowsActivation) {
    // A figure window that would end its embedding on losing the activation.
    struct Figure final : plat::WidgetWindow {
        int desactivations = 0;
        // The window is destroyed while the object is still a Figure. Left to the base destructor,
        // messages sent on destruction would no longer reach the handleMessage below, since
        // virtual calls stop at the class being destroyed.
        ~Figure() override { destroy(); }
        plat::LResult handleMessage(std::uint32_t m, plat::WParam w, plat::LParam l) override {
            // Only the loss of activation is counted; each message then goes on to the base class,
            // so the window behaves as usual.
            if (m == plat::WM_ACTIVATE && w == plat::WA_INACTIVE) ++desactivations;
            return WidgetWindow::handleMessage(m, w, l);
        }
    } figure;
    plat::setClientSize(figure.handle(), 200, 100);
    plat::showWindow(figure.handle(), plat::SW_SHOW);
    // The figure window has to have received its activation before the popup appears, or the
    // checks below would say nothing about the popup.
    QCoreApplication::processEvents();

    // The literal is cut after \xE9 because a hexadecimal escape takes every hex digit that
    // follows: joined to "es", the "e" would become part of the character's code.
    vr::afficheInfoObj(100, 100, "Le point \\A\\ de coordonn\xE9" "es \\(1/2;3)\\");
    QCoreApplication::processEvents();
    const plat::Hwnd p = fenetreInfoObj();
    ASSERT_NE(p, 0u);
    EXPECT_TRUE(tablePartagee()->infoObjMontree);
    EXPECT_TRUE(cadre(p)->isVisible());
    EXPECT_EQ(plat::getActiveWindow(), figure.handle());
    EXPECT_EQ(figure.desactivations, 0);

    // Its size is the text's and 4 pixels all round; it sits beside the point.
    bool v = false;
    const Encombrement e =
        encombrementExpression("Le point \\A\\ de coordonn\xE9" "es \\(1/2;3)\\", v, grilleCourante());
    plat::Rect r{};
    plat::getWindowRect(p, r);
    EXPECT_EQ(r.right - r.left, e.largeur + 8);
    EXPECT_EQ(r.bottom - r.top, e.dessous - e.dessus + 8);
    // The point (100, 100) plus the offsets 8 and 16, as in the placement test; the second showing
    // below gives 150 + 8 = 158.
    EXPECT_EQ(r.left, 108);
    EXPECT_EQ(r.top, 116);

    // Shown again: the same popup, moved.
    vr::afficheInfoObj(150, 120, "\\x\\");
    EXPECT_EQ(fenetreInfoObj(), p);
    plat::getWindowRect(p, r);
    EXPECT_EQ(r.left, 158);

    vr::fermeInfoObj();
    EXPECT_EQ(fenetreInfoObj(), 0u);
    EXPECT_FALSE(tablePartagee()->infoObjMontree);
    // Closing with nothing shown is allowed and does nothing.
    vr::fermeInfoObj();
}

// ---- the expression editor ----

TEST_F(FenetresMath, ExpressionEditorHandsTheEditedTextToItsOwner) {
    // Two levels, to tell the owner from its ancestor: the editor is attached to `racine`, while
    // the notification goes to `proprietaire`.
    Hote racine;
    Hote proprietaire(racine.h());
    // 0 means that the editor was opened, 1 that one already exists and the call changed nothing.
    ASSERT_EQ(AfficheEditeurExpression(proprietaire.h(), "a+b"), 0);
    const plat::Hwnd e = fenetreEditeurExpression();
    ASSERT_NE(e, 0u);
    EXPECT_EQ(plat::getParent(e), racine.h());  // the owner's outermost ancestor
    EXPECT_EQ(plat::getWindowText(e), phraseDeNumero(11154));
    Hote autre;
    EXPECT_EQ(AfficheEditeurExpression(autre.h(), "c"), 1);  // one editor at a time

    auto* edit1 = enfant<QLineEdit>(e, "Edit1");
    ASSERT_NE(edit1, nullptr);
    EXPECT_EQ(edit1->text(), QString("a+b"));
    EXPECT_EQ(cadre(e)->focusWidget(), edit1);
    // Puts the caret at the end without a selection, so that the typed characters are added to the
    // text rather than replacing a selected part.
    edit1->end(false);
    QTest::keyClicks(edit1, "*2");
    QTest::keyClick(edit1, Qt::Key_Return);
    EXPECT_EQ(proprietaire.notifications(), 0);  // posted, not yet pumped
    plat::pumpUntilIdle();
    EXPECT_EQ(proprietaire.notifications(), 1);
    // Confirming only hides the editor. The window goes when the owner collects the result, since
    // it still has to hand the text over.
    EXPECT_FALSE(plat::isWindowVisible(e));
    // The outermost ancestor was activated.
    EXPECT_TRUE(std::any_of(racine.recus.begin(), racine.recus.end(), [](const plat::Msg& m) {
        return m.message == plat::WM_ACTIVATE && m.wParam == plat::WA_ACTIVE;
    }));
    // Until the owner claims the result, the editor still exists.
    EXPECT_EQ(AfficheEditeurExpression(autre.h(), "c"), 1);
    // The call hands over the block, which the caller must free, and destroys the editor. A second
    // call finds no editor and returns 0.
    EXPECT_EQ(texteDuBloc(TermineEditeurExpression()), "a+b*2");
    EXPECT_FALSE(plat::isWindow(e));
    EXPECT_EQ(TermineEditeurExpression(), 0u);
}

TEST_F(FenetresMath, ExpressionEditorCancelGivesTheStartingTextWhole) {
    // Longer than a short string and than 300 characters: nothing is cut.
    std::string depart;
    // Ten terms of 4 characters, seventy of 5 and the final "1": 40 + 350 + 1 = 391.
    for (int i = 0; i < 80; ++i) depart += "x+" + std::to_string(i) + "+";
    depart += "1";
    ASSERT_GT(depart.size(), 300u);
    // Each way of cancelling gets the editor's handle and goes through the same checks, so a new
    // way needs only a new row.
    struct Cas {
        const char* nom;
        std::function<void(plat::Hwnd)> annule;
    } cas[] = {
        {"Escape", [](plat::Hwnd e) { QTest::keyClick(enfant<QLineEdit>(e, "Edit1"), Qt::Key_Escape); }},
        {"F4", [](plat::Hwnd e) { QTest::keyClick(enfant<QLineEdit>(e, "Edit1"), Qt::Key_F4); }},
        {"the close box", [](plat::Hwnd e) { cadre(e)->close(); }},
    };
    for (const Cas& c : cas) {
        Hote proprietaire;
        ASSERT_EQ(AfficheEditeurExpression(proprietaire.h(), depart.c_str()), 0) << c.nom;
        const plat::Hwnd e = fenetreEditeurExpression();
        auto* edit1 = enfant<QLineEdit>(e, "Edit1");
        // The field holds all 391 characters, although typing is limited to 80: the limit applies
        // to edits, not to the text the owner supplies.
        EXPECT_EQ(plat::fromQString(edit1->text()), depart);
        QTest::keyClick(edit1, Qt::Key_Backspace);  // changed, then cancelled
        c.annule(e);
        plat::pumpUntilIdle();
        EXPECT_EQ(proprietaire.notifications(), 1) << c.nom;
        // Cancelling counts as a result too: the owner is notified once and receives the text it
        // gave, not the field's, which has lost something to Backspace.
        EXPECT_EQ(texteDuBloc(TermineEditeurExpression()), depart) << c.nom;
    }
}

TEST_F(FenetresMath, ExpressionEditorConfirmsAnIncorrectTextAndGivesAQuestionMarkForNothing) {
    Hote proprietaire;
    AfficheEditeurExpression(proprietaire.h(), "  ");
    const plat::Hwnd e = fenetreEditeurExpression();
    auto* edit1 = enfant<QLineEdit>(e, "Edit1");

    // A lone blank does not parse: the user is asked; No keeps the editor open, unchanged.
    boites.reponse = plat::IDNO;
    QTest::keyClick(edit1, Qt::Key_Return);
    plat::pumpUntilIdle();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(11185));
    // The mask keeps the bits that choose the buttons and drops those for the icon and the default
    // button.
    EXPECT_EQ(boites.demandes[0].style & plat::MB_TYPEMASK, std::uint32_t(plat::MB_YESNOCANCEL));
    EXPECT_EQ(proprietaire.notifications(), 0);
    EXPECT_TRUE(plat::isWindowVisible(e));
    EXPECT_EQ(edit1->text(), QString("  "));

    // The same blanks, now accepted. Trimming leaves nothing, and the owner receives "?" instead
    // of an empty text. The menu action must lead to the same result as Return.
    boites.reponse = plat::IDYES;
    enfant<QAction>(e, "Appliquer")->trigger();
    plat::pumpUntilIdle();
    EXPECT_EQ(proprietaire.notifications(), 1);
    EXPECT_EQ(texteDuBloc(TermineEditeurExpression()), "?");

    // A correct text is not questioned; its blanks at both ends go.
    boites.demandes.clear();
    AfficheEditeurExpression(proprietaire.h(), " \\x/2\\ ");
    enfant<QLineEdit>(fenetreEditeurExpression(), "Edit1")->setText("  x/2 ");
    QTest::keyClick(enfant<QLineEdit>(fenetreEditeurExpression(), "Edit1"), Qt::Key_Return);
    plat::pumpUntilIdle();
    EXPECT_TRUE(boites.demandes.empty());
    EXPECT_EQ(texteDuBloc(TermineEditeurExpression()), "x/2");

    // Termine while the user edits: the editor goes, no result.
    AfficheEditeurExpression(proprietaire.h(), "y");
    // Without a confirmation or a cancellation before it, the call ends the edit and has no block
    // to give, so the owner has nothing to free.
    EXPECT_EQ(TermineEditeurExpression(), 0u);
    EXPECT_EQ(fenetreEditeurExpression(), 0u);
}

TEST_F(FenetresMath, PaletteClickInsertsItsTemplateAtTheCaretThroughTheClipboard) {
    Hote proprietaire;
    AfficheEditeurExpression(proprietaire.h(), "ab");
    const plat::Hwnd e = fenetreEditeurExpression();
    // The cell rectangles are known only to the editor's own class, hence the cast from the
    // handle.
    auto* editeur = dynamic_cast<TFenEditeurMath*>(plat::windowFromHandle(e));
    ASSERT_NE(editeur, nullptr);
    auto* edit1 = enfant<QLineEdit>(e, "Edit1");
    // Clicks in client coordinates, then pumps, so that anything the click posted is done before
    // the text is read.
    const auto clic = [&](int x, int y) {
        QTest::mouseClick(client(e), Qt::LeftButton, {}, QPoint(x, y));
        plat::pumpUntilIdle();
    };
    // The middle of a cell keeps clear of its border lines, which do not react. Cell 1, from 5 to
    // 35 and 61 to 83, gives (20, 72).
    const auto centre = [&](int i) {
        const plat::Rect r = editeur->rectangleCellule(i);
        return QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    };
    // The palette lies under the field: cell 1 from 5 to 35, 61 to 83.
    EXPECT_EQ(editeur->rectangleCellule(1).left, 5);
    EXPECT_EQ(editeur->rectangleCellule(1).top, 61);
    EXPECT_EQ(editeur->rectangleCellule(2).left, 38);

    // Caret between "a" and "b": the 6 characters of "rac(a)" go in there and the caret ends
    // behind them, at 1 + 6 = 7.
    edit1->setCursorPosition(1);
    clic(centre(2).x(), centre(2).y());
    EXPECT_EQ(edit1->text(), QString("arac(a)b"));
    EXPECT_EQ(edit1->cursorPosition(), 7);
    // The clipboard keeps the template.
    EXPECT_EQ(texteDuBlocSansLiberer(plat::getClipboardData(plat::CF_TEXT)), "rac(a)");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("rac(a)"));

    // The selection is replaced; cell 11 is text with guillemets.
    edit1->setSelection(0, 1);
    clic(centre(11).x(), centre(11).y());
    EXPECT_EQ(plat::fromQString(edit1->text()), "\xAB \xBBrac(a)b");

    // On a cell's border line, or between cells, nothing.
    const plat::Rect r = editeur->rectangleCellule(3);
    const QString avant = edit1->text();
    clic(r.left, (r.top + r.bottom) / 2);
    clic(r.right + 1, (r.top + r.bottom) / 2);
    clic((r.left + r.right) / 2, r.top);
    EXPECT_EQ(edit1->text(), avant);

    // Nothing that would make the text longer than 80 characters.
    edit1->setText(QString(75, 'x'));
    clic(centre(7).x(), centre(7).y());  // norm(vec(u)): 12 characters
    EXPECT_EQ(edit1->text().size(), 75);
    clic(centre(1).x(), centre(1).y());  // PI
    EXPECT_EQ(edit1->text().size(), 77);
}

TEST_F(FenetresMath, ExpressionEditorTypingLimitLetsALongerTextShrink) {
    Hote proprietaire;
    // An edit passes if the result has at most 80 characters or is no longer than before. From
    // 100, one more is refused and Backspace gives 99; replacing 3 selected characters by one
    // gives 99 - 3 + 1 = 97, still above the limit but shorter.
    const std::string depart(100, 'a');
    AfficheEditeurExpression(proprietaire.h(), depart.c_str());
    auto* edit1 = enfant<QLineEdit>(fenetreEditeurExpression(), "Edit1");
    QTest::keyClick(edit1, Qt::Key_B);
    EXPECT_EQ(edit1->text().size(), 100);
    QTest::keyClick(edit1, Qt::Key_Backspace);
    EXPECT_EQ(edit1->text().size(), 99);
    QTest::keyClick(edit1, Qt::Key_B);  // longer than it is and than the limit: refused
    EXPECT_EQ(edit1->text().size(), 99);
    edit1->setSelection(0, 3);
    QTest::keyClick(edit1, Qt::Key_B);  // a selection replaced by less
    EXPECT_EQ(edit1->text().size(), 97);

    edit1->setText("abc");
    // Of the 90 keys, 77 are taken: 3 + 77 = 80.
    QTest::keyClicks(edit1, QString(90, 'z'));
    EXPECT_EQ(edit1->text().size(), 80);
}

TEST_F(FenetresMath, EditMenuActsOnTheField) {
    Hote proprietaire;
    AfficheEditeurExpression(proprietaire.h(), "abc");
    const plat::Hwnd e = fenetreEditeurExpression();
    auto* edit1 = enfant<QLineEdit>(e, "Edit1");
    // The assertion inside leaves only this lambda, not the test: a missing action is reported by
    // name and the following steps still run. The names passed in are object names and must match
    // the editor's letter for letter.
    const auto menu = [&](const char* nom) {
        auto* a = enfant<QAction>(e, nom);
        ASSERT_NE(a, nullptr) << nom;
        a->trigger();
    };
    EXPECT_EQ(enfant<QAction>(e, "Copier")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(enfant<QAction>(e, "Dfaire1")->text(), plat::toQString(phraseDeNumero(11015)));
    edit1->setSelection(0, 2);
    menu("Copier");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("ab"));
    // Removes the selection, so that Paste adds "ab" at the end instead of replacing the copied
    // part.
    edit1->end(false);
    menu("Coller");
    EXPECT_EQ(edit1->text(), QString("abcab"));
    menu("Dfaire1");
    // One undo takes back the whole paste, not a single character.
    EXPECT_EQ(edit1->text(), QString("abc"));
    menu("Slectionnertout1");
    EXPECT_EQ(edit1->selectedText(), QString("abc"));
}

TEST_F(FenetresMath, ExpressionEditorPictureCopyAndItsRefusal) {
    Hote proprietaire;
    AfficheEditeurExpression(proprietaire.h(), "x/2");
    const plat::Hwnd e = fenetreEditeurExpression();
    enfant<QAction>(e, "CopierDessin")->trigger();
    const auto image = plat::lastClipboardPicture();
    ASSERT_TRUE(image);
    bool v = false;
    // The field holds the bare expression, while the measuring function reads mathematics only
    // between backslashes; they are added here to get the same fraction.
    const Encombrement m = encombrementExpression("\\x/2\\", v, grilleCourante());
    // Both extents are the size in pixels times 27: a fraction 16 pixels wide gives 16 * 27 = 432.
    EXPECT_EQ(image->record.xExt, m.largeur * 27);
    EXPECT_EQ(image->record.yExt, (m.dessous - m.dessus) * 27);
    EXPECT_EQ(image->record.mm, plat::MM_ANISOTROPIC);

    // An incorrect expression is not copied; the user is told.
    enfant<QLineEdit>(e, "Edit1")->setText("x/");
    enfant<QAction>(e, "CopierDessin")->trigger();
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, phraseDeNumero(547));
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(11153));
    // The refusal must leave the earlier picture in place, so the clipboard's is compared with the
    // one kept from the first copy.
    EXPECT_EQ(plat::lastClipboardPicture()->record.xExt, image->record.xExt);

    // F1: the control's help.
    QTest::keyClick(enfant<QLineEdit>(e, "Edit1"), Qt::Key_F1);
    plat::pumpUntilIdle();
    // Help may arrive as an opened document or as a message box. One box is already there from the
    // refusal, so a total of 2 means exactly one answer to F1, whichever form it took.
    EXPECT_EQ(documents.size() + boites.demandes.size(), 2u);
}

// ---- the math-text editor ----

TEST_F(FenetresMath, MathTextEditorResultsWithTheirLineEnds) {
    Hote proprietaire;
    ASSERT_EQ(AfficheEditeurTexteMathematique(proprietaire.h(), "Soit\r\n\\x/2\\"), 0);
    const plat::Hwnd e = fenetreEditeurTexteMathematique();
    EXPECT_EQ(plat::getWindowText(e), phraseDeNumero(11155));
    EXPECT_EQ(AfficheEditeurTexteMathematique(proprietaire.h(), "b"), 1);
    auto* memo = enfant<QPlainTextEdit>(e, "Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->toPlainText(), QString("Soit\n\\x/2\\"));
    // The carriage return and line feed pair is a single break in the memo; the pair is restored
    // when the result is built.
    EXPECT_EQ(memo->blockCount(), 2);

    // Enter breaks the line in the memo; Escape stays there too: nothing reaches the owner.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "fin");
    QTest::keyClick(memo, Qt::Key_Escape);
    plat::pumpUntilIdle();
    EXPECT_EQ(proprietaire.notifications(), 0);
    EXPECT_TRUE(plat::isWindowVisible(e));

    enfant<QAction>(e, "Appliquer")->trigger();
    plat::pumpUntilIdle();
    EXPECT_EQ(proprietaire.notifications(), 1);
    // Each break comes back as a pair, both the one that was in the starting text and the one
    // typed here.
    EXPECT_EQ(texteDuBloc(TermineEditeurTexteMathematique()), "Soit\r\n\\x/2\\\r\nfin");

    // An empty text comes back as one blank.
    AfficheEditeurTexteMathematique(proprietaire.h(), "");
    enfant<QAction>(fenetreEditeurTexteMathematique(), "Appliquer")->trigger();
    plat::pumpUntilIdle();
    EXPECT_EQ(texteDuBloc(TermineEditeurTexteMathematique()), " ");
}

TEST_F(FenetresMath, MathTextEditorCancelGivesTheStartingTextWhole) {
    std::string depart;
    // 700 lines of 12 to 14 characters, 9690 in all, ended by lone carriage returns. A text
    // rebuilt from the memo would have pairs instead, so the comparison below also shows that
    // cancelling returns the original bytes.
    for (int i = 0; i < 700; ++i) depart += "ligne \\" + std::to_string(i) + "/2\\\r";
    ASSERT_GT(depart.size(), 5000u);
    Hote proprietaire;
    AfficheEditeurTexteMathematique(proprietaire.h(), depart.c_str());
    const plat::Hwnd e = fenetreEditeurTexteMathematique();
    QTest::keyClicks(enfant<QPlainTextEdit>(e, "Memo1"), "abc");  // beyond the limit: refused
    cadre(e)->close();
    plat::pumpUntilIdle();
    EXPECT_EQ(proprietaire.notifications(), 1);
    EXPECT_EQ(texteDuBloc(TermineEditeurTexteMathematique()), depart);
}

TEST_F(FenetresMath, MathTextEditorTypingLimitCountsLineEndsAsTwo) {
    Hote proprietaire;
    // Starts 2 below the limit of 4900: "b" makes 4899, the line end would make 4901 and is
    // refused, "c" makes 4900 and "d" is refused.
    AfficheEditeurTexteMathematique(proprietaire.h(), (std::string(limiteSaisieTexteMath - 2, 'a')).c_str());
    auto* memo = enfant<QPlainTextEdit>(fenetreEditeurTexteMathematique(), "Memo1");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_B);
    QTest::keyClick(memo, Qt::Key_Return);  // two more would pass 4900
    EXPECT_EQ(memo->toPlainText().size(), qsizetype(limiteSaisieTexteMath - 1));
    QTest::keyClick(memo, Qt::Key_C);
    QTest::keyClick(memo, Qt::Key_D);
    EXPECT_EQ(memo->toPlainText().size(), qsizetype(limiteSaisieTexteMath));
    // Pasting takes what fits.
    memo->selectAll();
    QGuiApplication::clipboard()->setText("x\ny");
    // Moving the caret drops the selection, so each Backspace deletes one character and leaves
    // 4898. The pasted "x" makes 4899; the line end would need two more, and the paste stops
    // there, without going on to "y".
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Backspace);
    memo->paste();
    EXPECT_TRUE(memo->toPlainText().endsWith("x"));
    EXPECT_EQ(memo->toPlainText().size(), qsizetype(limiteSaisieTexteMath - 1));
}

TEST_F(FenetresMath, MathTextEditorPreviewFollowsTheText) {
    Hote proprietaire;
    AfficheEditeurTexteMathematique(proprietaire.h(), "a");
    const plat::Hwnd e = fenetreEditeurTexteMathematique();
    auto* memo = enfant<QPlainTextEdit>(e, "Memo1");
    auto* apercu = enfant<QWidget>(e, "PaintBox1");
    ASSERT_NE(apercu, nullptr);
    struct Cas {
        const char* texte;
        bool encre;
    } cas[] = {
        {"Soit \\x/2\\ la moiti\xE9\r\net \\rac(x+1)\\ une racine", true},
        {"{a\r\nb", true},   // a leading brace is previewed
        {"a{b\r\nc", false},  // the second character "{" leaves the preview empty
    };
    for (const Cas& c : cas) {
        memo->setPlainText(plat::toQString(c.texte));
        EXPECT_TRUE(apercu->isVisible()) << c.texte;
        std::string t = c.texte;
        const Encombrement m = encombrementTexte(t.c_str(), grilleCourante());
        // The preview is as large as the text plus 2 across and 8 down. This holds for the row
        // without ink as well: only the drawing is left out, not the measuring.
        EXPECT_EQ(apercu->size(), QSize(m.largeur + 2, m.dessous - m.dessus + 8)) << c.texte;
        EXPECT_EQ(pixelsDe(apercu->grab().toImage(), Qt::black, 200) > 0, c.encre) << c.texte;
    }
    memo->clear();
    EXPECT_FALSE(apercu->isVisible());
    // The picture of an empty text is not copied.
    const auto avant = plat::lastClipboardPicture();
    enfant<QAction>(e, "CopierDessin")->trigger();
    EXPECT_EQ(plat::lastClipboardPicture().has_value(), avant.has_value());
    memo->setPlainText("\\x/2\\");
    enfant<QAction>(e, "CopierDessin")->trigger();
    ASSERT_TRUE(plat::lastClipboardPicture());
    // The fraction x/2 is two cells wide, so the extent is 2 cells in pixels times 27.
    EXPECT_EQ(plat::lastClipboardPicture()->record.xExt, 2 * vr::larg() * 27);
}

// ---- pictures ----

TEST_F(FenetresMath, ImagesOfTheMathTextEditorAndThePopup) {
    Hote proprietaire;
    AfficheEditeurTexteMathematique(proprietaire.h(),
                                    "Soit \\x/(x+1)\\ une fraction,\r\net \\rac(x^2+1)\\ une racine.");
    const plat::Hwnd e = fenetreEditeurTexteMathematique();
    // A photograph of the whole frame, not of the client area; positions inside it must be given
    // in frame coordinates.
    const QImage editeur = photo(cadre(e));
    ASSERT_FALSE(editeur.isNull());
    EXPECT_TRUE(editeur.save(QString::fromStdString(nomImage("editeur-texte-math"))));
    // The palette's blue frames and the preview's black ink are there.
    EXPECT_GT(pixelsDe(editeur, QColor(0, 0, 255), 30), 200);
    // The scroll box is placed within its own parent, so its corner is mapped to the frame before
    // the preview is cut out of the picture.
    const QPoint hautApercu = enfant<QScrollArea>(e, "ScrollBox1")->mapTo(cadre(e), QPoint(0, 0));
    EXPECT_GT(pixelsDe(editeur.copy(QRect(hautApercu, QSize(513, 60))), Qt::black, 120), 30);

    vr::afficheInfoObj(200, 200, "Cercle \\C\\ de centre \\O\\ et de rayon \\rac(2)/2\\");
    const QImage bulle = photo(cadre(fenetreInfoObj()));
    ASSERT_FALSE(bulle.isNull());
    EXPECT_TRUE(bulle.save(QString::fromStdString(nomImage("info-objet"))));
    // Silver at the top-left, nearly black at the bottom-right, blue text on the tooltip colour.
    EXPECT_EQ(bulle.pixelColor(3, 0), QColor(192, 192, 192));
    EXPECT_EQ(bulle.pixelColor(bulle.width() - 1, bulle.height() / 2), QColor(1, 0, 0));
    EXPECT_GT(pixelsDe(bulle, QColor(0, 0, 255), 60), 20);
}

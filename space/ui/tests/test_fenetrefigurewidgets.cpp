// The hosted space figure window under a widget application, as in the real program: the bubble
// a Ctrl+press shows keeps the window from taking its loss of activation for leaving until the
// release closes it; then the host hears the modified figure and the window hides.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include <vector>

#include "base/chainefixe.h"
#include "base/tablepartagee.h"
#include "plane/mathtext/infoobjet.h"
#include "platform/widgetwindow.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/interfacehote.h"
#include "space/ui/souris.h"
#include "space/ui/tests/creationessai.h"
#include "testing/rafaleclavier.h"

namespace kr {
namespace {

class FenFigWidgetsHote final : public plat::WidgetWindow {
public:
    FenFigWidgetsHote() : WidgetWindow(plat::WindowKind::TopLevel) {}
    ~FenFigWidgetsHote() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        if (message == plat::WM_KEYUP) touches.push_back(w);
        return WidgetWindow::handleMessage(message, w, l);
    }
    std::vector<plat::WParam> touches;
};

class FenFigWidgetsKR : public essai::CreationFigureEssai {
protected:
    FenFigWidgetsHote hote;

    void SetUp() override {
        CreationFigureEssai::SetUp();
        installeEvenements();
        installeSouris();
        ::fermeInfoObj();
        hote.setClientSize(400, 300);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
    }
    void TearDown() override {
        ::fermeInfoObj();
        for (std::int16_t n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) KRDetruitFigure(n);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CreationFigureEssai::TearDown();
    }
};

TEST_F(FenFigWidgetsKR, TheBubbleHoldsTheWindowUntilTheReleaseClosesIt) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::int16_t n = KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(n, 0);
    KRMouseDown(n, 1, 0, 10, 10);
    const plat::Hwnd v = fenetreFigureHote(n)->handle();
    ASSERT_TRUE(plat::isWindowVisible(v));
    figureDeNumero(n)->figureModifiee = 1;
    const TtableDesVariablesPartagees* t = fenetreFigureHote(n)->crochets().table();
    ASSERT_NE(t, nullptr);

    base::ChaineCourte texte;
    texte.affecte("A");
    ::afficheInfoObj(20, 20, &texte);
    ASSERT_TRUE(t->infoObjMontree);
    plat::send(v, plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
    plat::pumpUntilIdle();
    EXPECT_TRUE(hote.touches.empty());
    EXPECT_TRUE(plat::isWindowVisible(v));

    KRMouseUp(n, 1, 0, 10, 10);
    EXPECT_FALSE(t->infoObjMontree);
    plat::send(v, plat::WM_ACTIVATE, plat::WA_INACTIVE, 0);
    plat::pumpUntilIdle();
    EXPECT_EQ(hote.touches, std::vector<plat::WParam>{fen::toucheTexteModifie});
    EXPECT_FALSE(plat::isWindowVisible(v));
}

// Keys typed faster than the figure handles them: each is read with the Shift it was typed
// with, so Shift+N shows or hides the names and a plain n does not.
TEST_F(FenFigWidgetsKR, KeysQueuedTogetherAreReadWithTheirOwnShift) {
    ASSERT_TRUE(plat::widgetApplication());
    const std::int16_t n = KRCreeFigEtRenvoieNumero(hote.handle(), nullptr, nullptr, nullptr);
    ASSERT_NE(n, 0);
    KRMouseDown(n, 1, 0, 10, 10);
    KRMouseUp(n, 1, 0, 10, 10);
    vktest::majNEnRafale(fenetreFigureHote(n)->client(), [n] { return figureDeNumero(n)->nomsPointsAffiches != 0; });
}

}  // namespace
}  // namespace kr

/*
 * Gives tests a shown host window in which figures can be created, with time moved by hand. The
 * fixture installs the library's handlers and hidden parent window before it shows the host, and
 * removes them after the figures are destroyed. Tests create figures with cree, let time pass with
 * avance, then look at what was noted: keys and paints in the host, menu requests in menus.
 */
#pragma once
// A host window of the platform's table, 492 x 264, holding plane figures made through the
// hosts' entry points, with the library's load-time state, its hidden parent window and its
// handlers in place; the host notes the WM_KEYUP notifications it gets.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <functional>
#include <utility>
#include <vector>

#include "plane/dialogs/fenetresannexes.h"
#include "plane/foundation/fenetremere.h"
#include "plane/render/creationfigure.h"
#include "plane/render/fenetrefigure.h"
#include "plane/render/installation.h"
#include "plane/render/interfacehote.h"
#include "plane/text/execution.h"
#include "plane/text/tests/textefigure.h"
#include "platform/popupmenu.h"
#include "platform/timer.h"
#include "platform/widgetwindow.h"
#include "testing/attente.h"
#include "testing/substituts.h"

namespace vr::test {

class FenetreHote final : public plat::WidgetWindow {
public:
    FenetreHote() : WidgetWindow(plat::WindowKind::TopLevel) {}
    // Destroying the window here, while this class is still whole, means that messages sent during
    // destruction can still reach handleMessage and its members.
    ~FenetreHote() override { destroy(); }
    plat::LResult handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) override {
        if (message == plat::WM_KEYUP) {
            // The key is noted before the callback runs, so surTouche already finds it in touches.
            // Both messages watched here still go on to the base class.
            touches.push_back(w);
            if (surTouche) surTouche(w);
        }
        if (message == plat::WM_PAINT) ++peintures;
        return WidgetWindow::handleMessage(message, w, l);
    }
    std::vector<plat::WParam> touches;
    std::function<void(plat::WParam)> surTouche;
    int peintures = 0;
};

class Hote : public ::testing::Test {
protected:
    EtatBibliotheque etat;
    vktest::BoitesNotees boites;
    FenetreHote hote;
    std::vector<plat::PopupMenuRequest> menus;
    plat::PopupMenuResponder ancienMenu;

    Hote() {
        // The clock is made manual before anything is installed or shown, so time moves only when
        // a test calls avance.
        plat::useManualClock(true);
        installeRendu();
        creeFenetreMereVR();
        installeDemarrageDiffere();
        installeFenetreMereDialogues();
        hote.setClientSize(492, 264);
        plat::showWindow(hote.handle(), plat::SW_SHOW);
        if (QWidget* w = hote.frame()) { EXPECT_TRUE(QTest::qWaitForWindowExposed(w, vktest::limiteAttenteMs)); }
        // Each menu request is noted and answered with 0. The responder captures this fixture, so
        // the destructor has to put the former one back.
        ancienMenu = plat::setPopupMenuResponder([this](const plat::PopupMenuRequest& r) {
            menus.push_back(r);
            return 0u;
        });
    }
    ~Hote() override {
        // Figures with a host window go first, through the hosts' own entry point; the second pass
        // covers every number for those left. Both run before the handlers and the hidden parent
        // window are removed.
        for (int n = 1; n <= nombreFiguresOuvertes; ++n)
            if (fenetreFigureHote(n)) VRDetruitFigure(static_cast<std::int16_t>(n));
        for (int n = 1; n <= nombreFiguresOuvertes; ++n) VRdetruitFigureMeme(n);
        plat::setPopupMenuResponder(std::move(ancienMenu));
        desinstalleFenetreMereDialogues();
        desinstalleDemarrageDiffere();
        detruitFenetreMereVR();
        plat::removeMessages(0, 0, 0);
        plat::useManualClock(false);
    }

    std::int16_t cree(const char* texte = nullptr, const char* proprietes = nullptr) {
        return VRCreeFigEtRenvoieNumero(hote.handle(), nullptr, texte, proprietes);
    }
    // Time passes tick by tick, the queue drained after each, as the message loop does.
    static void avance(std::uint32_t ms) {
        // Time moves in whole steps of 100 ms, so a duration is rounded up: avance(250) makes
        // three steps, 300 ms, and avance(0) none.
        for (std::uint32_t t = 0; t < ms; t += 100) {
            plat::advanceClock(100);
            plat::pumpUntilIdle();
        }
    }
};

}  // namespace vr::test

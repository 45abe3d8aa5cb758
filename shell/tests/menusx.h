#pragma once
// A menu item chosen as a user chooses it with the mouse: the bar's title, then each sub-menu's
// item, clicked on the X server, where the window manager sees the clicks as a user's.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWindow>
#include <cstdint>
#include <string>
#include <vector>

#include "shell/tests/empilementx.h"
#include "shell/tests/scenarioecran.h"
#include "testing/attente.h"

namespace vktest {

inline void cliqueActionX(EcranX& x, QWidget* barreOuMenu, QAction* a) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(barreOuMenu->window(), limiteAttenteMs));
    calme();
    QRect r;
    if (auto* barre = qobject_cast<QMenuBar*>(barreOuMenu))
        r = barre->actionGeometry(a);
    else
        r = static_cast<QMenu*>(barreOuMenu)->actionGeometry(a);
    ASSERT_FALSE(r.isEmpty());
    const QPoint p = barreOuMenu->mapToGlobal(r.center());
    x.clic(p.x(), p.y());
    calme();
}

// The menu on the screen, or closed: one that closed will never show.
inline bool menuMontreOuFerme(QMenu* menu) {
    return !menu->isVisible() || (menu->windowHandle() && menu->windowHandle()->isExposed());
}

// Each menu of the path shown on the screen before its item is clicked; one that did not open, or
// closed before its item was clicked, fails the choice at once rather than at a wait's bound.
inline void parLeMenuX(EcranX& x, QMenuBar* barre, std::uint16_t commande) {
    const std::vector<QAction*> chemin = cheminMenus(barre, commande);
    ASSERT_FALSE(chemin.empty()) << "no item for command " << commande;
    // The focus settled first: the window manager has done what it had to, and the program has
    // read the focus events it sent. One the program reads while a menu is open leaves it without
    // an active window for a moment, and then it closes every menu.
    ASSERT_TRUE(x.gestionnaireAJour(limiteAttenteMs)) << "the window manager did not answer";
    calme();
    ASSERT_NO_FATAL_FAILURE(cliqueActionX(x, barre, chemin.front()));
    QWidget* dessus = barre;
    for (std::size_t i = 1; i < chemin.size(); ++i) {
        QMenu* menu = chemin[i - 1]->menu();
        const std::string nom = chemin[i - 1]->text().remove('&').toStdString();
        // The bar opens its menu as it takes the press; a menu's item opens its own a moment later.
        ASSERT_TRUE(attend([&] { return menu->isVisible() || !dessus->isVisible(); })) << nom << " never showed";
        ASSERT_TRUE(menu->isVisible()) << nom << " did not open: the menu it belongs to closed";
        ASSERT_TRUE(attend([&] { return menuMontreOuFerme(menu); })) << nom << " never came on the screen";
        ASSERT_TRUE(menu->isVisible()) << nom << " closed before its item was clicked";
        ASSERT_NO_FATAL_FAILURE(cliqueActionX(x, menu, chemin[i]));
        dessus = menu;
    }
}

}  // namespace vktest

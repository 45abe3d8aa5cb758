#pragma once
// A menu item chosen as a user chooses it with the mouse: the bar's title, then each sub-menu's
// item, clicked on the X server, where the window manager sees the clicks as a user's.
#include <gtest/gtest.h>

#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <cstdint>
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

inline void parLeMenuX(EcranX& x, QMenuBar* barre, std::uint16_t commande) {
    const std::vector<QAction*> chemin = cheminMenus(barre, commande);
    ASSERT_FALSE(chemin.empty()) << "no item for command " << commande;
    ASSERT_NO_FATAL_FAILURE(cliqueActionX(x, barre, chemin.front()));
    for (std::size_t i = 1; i < chemin.size(); ++i) {
        QMenu* menu = chemin[i - 1]->menu();
        ASSERT_TRUE(attend([&] { return menu->isVisible(); })) << chemin[i - 1]->text().toStdString();
        ASSERT_NO_FATAL_FAILURE(cliqueActionX(x, menu, chemin[i]));
    }
}

}  // namespace vktest

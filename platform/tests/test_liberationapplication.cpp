// The application the layer makes for a host without one is released at exit through one entry
// for the process, however many boxes, dialogs and menus the host shows after.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <string>

#include "platform/dialogs.h"
#include "platform/gdiinternal.h"
#include "platform/menu.h"
#include "platform/modal.h"
#include "platform/popupmenu.h"
#include "platform/widgetwindow.h"
#include "platform/window.h"

namespace {

// Closes each modal window or popup as soon as it shows, for as long as it lives.
class Fermeur {
public:
    Fermeur() {
        QObject::connect(&minuterie_, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activePopupWidget()) w->close();
            else if (QWidget* m = QApplication::activeModalWidget()) m->close();
        });
        minuterie_.start(0);
    }

private:
    QTimer minuterie_;
};

TEST(ApplicationFaite, BoxesDialogsAndMenusAddNoExitEntry) {
    ASSERT_TRUE(plat::widgetApplication());
    const int avant = plat::detail::madeApplicationReleaseEntries();
    if (avant == 0) GTEST_SKIP() << "the application was not made by the layer";

    Fermeur fermeur;
    const plat::Hmenu menu = plat::createPopupMenu();
    plat::appendMenu(menu, plat::MF_STRING, 11, "&Un");
    plat::FunctionWindow proprietaire([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    // One of each: a dialog, a box with an icon, a box to type in, a menu.
    const auto tour = [&] {
        QDialog dialogue;
        plat::execModal(dialogue);
        plat::messageBox(0, "Le fichier est introuvable.", "Ouvrir", plat::MB_OK | plat::MB_ICONEXCLAMATION);
        std::string valeur = "é";
        plat::inputBox("Élève", "Nom :", valeur);
        plat::trackPopupMenu(menu, 0, {10, 10}, proprietaire.handle());
    };
    tour();
    const int apres = plat::detail::madeApplicationReleaseEntries();
    EXPECT_LE(apres, avant + 1);
    for (int i = 0; i < 20; ++i) tour();
    EXPECT_EQ(plat::detail::madeApplicationReleaseEntries(), apres);
    plat::removeMessages(proprietaire.handle(), 0, 0);
    plat::destroyMenu(menu);
}

}  // namespace

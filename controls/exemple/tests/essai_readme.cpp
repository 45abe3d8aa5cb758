// The shortened example of README.md, its text compiled as it stands (as exempleDuReadme) and
// run: once its window shows, the figure must fill it; a picture of it is left in the current
// folder (exemple-readme.png) for a person to look at, and the application quits. With --page
// the control's property page is opened first, and the application quits once it shows, as a
// host's Quit item quits with the page open.
#include <QApplication>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QWindow>
#include <cstdio>

#include "controls/qt/widgetcontrole.h"
#include "platform/widgetwindow.h"
#include "testing/attente.h"

int exempleDuReadme(int argc, char** argv);

namespace {

using controls::qt::WidgetControle;

int resultat = 0;

WidgetControle* controle() {
    for (QWidget* w : QApplication::allWidgets())
        if (auto* c = qobject_cast<WidgetControle*>(w)) return c;
    return nullptr;
}

// The control's own window inside the widget: the library's figure.
QWidget* figure(WidgetControle* c) {
    for (QWidget* w : c->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (plat::windowOfWidget(w) != 0) return w;
    return nullptr;
}

// The widget fills its window's layout, and the figure fills the widget.
bool remplit() {
    WidgetControle* c = controle();
    QWidget* f = c ? figure(c) : nullptr;
    QWidget* fenetre = c ? c->window() : nullptr;
    return f && fenetre->windowHandle() && fenetre->windowHandle()->isExposed() && fenetre->layout() &&
           c->geometry() == fenetre->layout()->contentsRect() && f->geometry() == c->rect() && c->width() > 300;
}

// The page's window on the screen.
bool pageMontree() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowTitle() == QString("Propri\u00E9t\u00E9s") && w->windowHandle() &&
            w->windowHandle()->isExposed())
            return true;
    return false;
}

void verifie() {
    vktest::quandPret(remplit, [](bool ok) {
        if (!ok) {
            WidgetControle* c = controle();
            QWidget* f = c ? figure(c) : nullptr;
            std::fprintf(stderr, "the figure does not fill the window: widget %dx%d in %dx%d, figure %dx%d\n",
                         c ? c->width() : -1, c ? c->height() : -1, c ? c->window()->width() : -1,
                         c ? c->window()->height() : -1, f ? f->width() : -1, f ? f->height() : -1);
            resultat = 1;
        }
        vktest::calme();
        if (!QGuiApplication::primaryScreen()->grabWindow(0).save("exemple-readme.png")) resultat = 1;
        if (!QCoreApplication::arguments().contains("--page")) {
            QCoreApplication::quit();
            return;
        }
        if (!controle()->ouvrePage()) resultat = 1;
        vktest::quandPret(pageMontree, [](bool montree) {
            if (!montree) resultat = 1;
            QApplication::quit();
        });
    });
}

// Once the example has made its application, before its code goes on.
void prepare() { QTimer::singleShot(0, QCoreApplication::instance(), verifie); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(prepare)

int main(int argc, char** argv) {
    const int r = exempleDuReadme(argc, argv);
    return r != 0 ? r : resultat;
}

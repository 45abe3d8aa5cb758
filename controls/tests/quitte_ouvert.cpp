// A Qt host as README.md shows one, run as a program of its own by the widget's tests, that
// quits while a window of its control is open:
//   quitte_ouvert VR0|KR0 <bag.ini> page|editeur|boite quit|ferme|exit
// page: the control's property page; editeur: the figure's text editor, as the figure's menu
// opens it; boite: a box of the figure's (a line that does not read), its modal loop running.
// Once that window shows, the host quits by QApplication::quit (a Quit item), by closing its
// last window (the user's close box) or by QCoreApplication::exit. It prints "exec fini" once
// exec() has returned and ends with exec()'s code; the bag must hold the figure.
#include <dlfcn.h>

#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdint>
#include <cstdio>
#include <string>

#include "controls/qt/widgetcontrole.h"
#include "testing/attente.h"

using controls::qt::WidgetControle;

namespace {

// A window of the control's own on the screen, beside the host's: its title, or any but the host's.
QWidget* fenetreMontree(const QWidget* hote, const QString& titre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != hote && w->isVisible() && w->windowHandle() && w->windowHandle()->isExposed() &&
            (titre.isEmpty() || w->windowTitle() == titre))
            return w;
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 5) return 2;
    const std::string controle = argv[1], fenetreOuverte = argv[3], sortie = argv[4];
    const bool plan = controle == "VR0";
    QWidget fenetre;
    auto* figure = new WidgetControle(&fenetre);
    auto* disposition = new QVBoxLayout(&fenetre);
    disposition->addWidget(figure);
    fenetre.resize(400, 300);
    fenetre.show();
    QString echec;
    if (!figure->charge(plan ? VR0_CHEMIN : KR0_CHEMIN, QString::fromLocal8Bit(argv[2]), &echec)) {
        std::fprintf(stderr, "%s\n", qPrintable(echec));
        return 1;
    }
    figure->appelle("ExecuteLigne", {plan ? "a r\u00E9el libre\r\nObjet libre a, param\u00E8tre: 2.5\r\nb = 2*a"
                                          : "A point libre dans l'espace\r\nObjet libre A, param\u00E8tres: 1, 2, 3"});

    // What opens the window, from the running application as a user's action would.
    QTimer::singleShot(0, &app, [&] {
        if (fenetreOuverte == "page") {
            if (!figure->ouvrePage()) std::fprintf(stderr, "no page\n");
        } else if (fenetreOuverte == "editeur") {
            void* lib = dlopen(plan ? "libVR32.so" : "libKR32.so", RTLD_NOW | RTLD_NOLOAD);
            const auto affiche = lib ? reinterpret_cast<void (*)(std::int16_t)>(
                                           dlsym(lib, plan ? "VRAfficheEditeurFigure" : "KRAfficheEditeurFigure"))
                                     : nullptr;
            if (affiche) affiche(std::int16_t(figure->lit("NumeroFigure").toInt()));
            else std::fprintf(stderr, "no editor\n");
            if (lib) dlclose(lib);
        } else {
            // Returns once the box is gone; the quit comes meanwhile, from inside its loop.
            figure->appelle("ExecuteLigne", {"cette ligne ne se lit pas"});
            std::printf("boite finie\n");
        }
    });
    vktest::quandPret([&] { return fenetreMontree(&fenetre) != nullptr; },
                      [&](bool montree) {
                          if (!montree) std::fprintf(stderr, "the control's window never showed\n");
                          std::printf("montree: %s\n", montree ? qPrintable(fenetreMontree(&fenetre)->windowTitle()) : "");
                          std::fflush(stdout);
                          if (sortie == "quit") QApplication::quit();
                          else if (sortie == "ferme") fenetre.windowHandle()->close();
                          else QCoreApplication::exit(0);
                      });
    const int code = app.exec();
    std::printf("exec fini\n");
    std::fflush(stdout);
    return code;
}

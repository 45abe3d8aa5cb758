// A Qt host as a host developer writes it, run as a program of its own by the widget's tests:
//   fenetre_jamais_detruite <folder> <control>...
// Its window, made with new and never deleted, holds the controls named side by side, each
// charged by its name with its bag in the folder; the application quits once they are shown.
// Under the sanitizer the process's end is checked for leaks: what the host leaves to the
// system must stay reachable to the end.
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <cstdio>

#include "controls/qt/widgetcontrole.h"

using controls::qt::WidgetControle;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    const QString dossier = QString::fromUtf8(argv[1]);
    auto* fenetre = new QWidget;
    auto* disposition = new QHBoxLayout(fenetre);
    fenetre->resize(900, 300);
    fenetre->show();
    for (int i = 2; i < argc; ++i) {
        auto* w = new WidgetControle(fenetre);
        disposition->addWidget(w);
        const QString controle = QString::fromUtf8(argv[i]);
        QString echec;
        if (!w->charge(controle, dossier + "/le\u00E7on " + controle + ".ini", &echec)) {
            std::fprintf(stderr, "%s\n", qPrintable(echec));
            return 1;
        }
    }
    QTimer::singleShot(0, &application, &QApplication::quit);
    return application.exec();
}

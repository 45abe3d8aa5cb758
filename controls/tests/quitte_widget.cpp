// A Qt host whose application quits with its control open, run as a program of its own by the
// widget's tests: quitte_widget <bag.ini> rien|propriete|figure [texte ajoute]
// The bag is new or read, NomDuFichier set to "avant", then the application quits; once exec()
// has returned the host adds its own lines to the bag (as QSettings would) and, by the mode,
// sets a property or a value of the figure; then the window goes, with the control it owns.
// Each failure told by the widget is printed on a line "non enregistre: <reason>".
#include <QApplication>
#include <QTimer>
#include <cstdio>
#include <fstream>
#include <string>

#include "controls/qt/widgetcontrole.h"

using controls::qt::WidgetControle;

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    if (argc < 3) return 2;
    const std::string mode = argv[2];
    QWidget fenetre;
    auto* w = new WidgetControle(&fenetre);
    fenetre.show();
    QObject::connect(w, &WidgetControle::sacNonEnregistre, [](const QString& raison) {
        std::printf("non enregistre: %s\n", qPrintable(raison));
        std::fflush(stdout);
    });
    QString echec;
    if (!w->charge(VR0_CHEMIN, QString::fromLocal8Bit(argv[1]), &echec) || !w->ecrit("NomDuFichier", "avant", &echec)) {
        std::fprintf(stderr, "%s\n", qPrintable(echec));
        return 1;
    }
    QTimer::singleShot(0, &application, &QApplication::quit);
    const int code = application.exec();
    std::printf("exec fini\n");
    std::fflush(stdout);
    if (argc > 3) std::ofstream(argv[1], std::ios::app | std::ios::binary) << argv[3];
    if (mode == "propriete") w->ecrit("NomDuFichier", QString::fromUtf8("apr\xC3\xA8s"));
    // No notice of this change reaches the control before it goes.
    if (mode == "figure") w->appelle("AffecteScalaire", {"a", 4.0});
    return code;
}

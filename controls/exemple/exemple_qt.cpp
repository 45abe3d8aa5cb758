// A Qt 6 program that embeds a plane figure and a space figure side by side, as README.md tells
// a host developer. Each figure is kept in its bag in the current folder; --quitte ends the
// program once it is shown, as the test suite runs it.
#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <cstdio>

#include "controls/qt/widgetcontrole.h"

using controls::qt::WidgetControle;

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget fenetre;  // owns the controls: they go with it, and each writes its bag
    auto* disposition = new QHBoxLayout(&fenetre);
    auto* plan = new WidgetControle(&fenetre);
    auto* espace = new WidgetControle(&fenetre);
    disposition->addWidget(plan);
    disposition->addWidget(espace);
    fenetre.resize(800, 400);
    fenetre.show();

    QString echec;
    if (!plan->charge("VR0", "plan.ini", &echec) || !espace->charge("KR0", "espace.ini", &echec)) {
        std::fprintf(stderr, "%s\n", qPrintable(echec));
        return 1;
    }
    // A new bag: the figures are made by lines. A bag read holds them already.
    if (plan->appelle("ObjetValide", {"a"}).toInt() == 0)
        plan->appelle("ExecuteLigne", {"a réel libre\r\nObjet libre a, paramètre: 2.5\r\nb = 2*a"});
    if (espace->appelle("ObjetValide", {"s"}).toInt() == 0)
        espace->appelle("ExecuteLigne", {"A point libre dans l'espace\r\nObjet libre A, paramètres: 0, 0, 0\r\n"
                                         "B point libre dans l'espace\r\nObjet libre B, paramètres: 4, 0, 0\r\n"
                                         "s segment [AB]"});
    std::printf("b = %g\n", plan->appelle("ValeurScalaireDouble", {"b"}).toDouble());
    // An object the figure does not have gives the "no such object" value.
    std::printf("z = %.12f, ObjetValide z = %d\n", plan->appelle("ValeurScalaireDouble", {"z"}).toDouble(),
                plan->appelle("ObjetValide", {"z"}).toInt());
    std::fflush(stdout);

    QObject::connect(plan, &WidgetControle::evenement, [](int id, const QVariantList& arguments) {
        std::printf("event %d (%d arguments)\n", id, int(arguments.size()));
    });
    for (WidgetControle* w : {plan, espace})
        QObject::connect(w, &WidgetControle::sacNonEnregistre,
                         [](const QString& raison) { std::fprintf(stderr, "%s\n", qPrintable(raison)); });
    if (app.arguments().contains("--quitte")) QTimer::singleShot(0, &app, &QApplication::quit);
    return app.exec();
}

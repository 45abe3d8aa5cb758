#pragma once
// What the tests that drive the real program on a screen share: the program started with their
// scenario, the menu items down to a command, numbered pictures of the screen, "Non" to the
// questions about saving when they end, and the watch on the boxes (testing/boites.h).
//
// A test never depends on where a random draw lands, and a box no step expects fails that step
// at once. An object a step needs drawn, in the window or under the mouse, is given its place (a
// point by its coordinates, or moved in) and seen drawn before the step goes on. A modal window
// (a box, a file or print dialog) that a step waits for is declared by that step with its kind
// (BoitesAttendues, quandBoite); any other is closed as soon as it shows, whatever call opened it
// (a menu click, a key, a second start), even while a step waits for a box of another kind, and
// the step fails with its title and text, every wait of the run ending at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "shell/demarrage.h"
#include "testing/attente.h"
#include "testing/boites.h"

namespace vktest {

// The items from the menu bar down to the command's, those shown and enabled only; empty when
// there is none.
inline bool cheminDansMenu(QMenu* menu, std::uint16_t commande, std::vector<QAction*>& chemin) {
    for (QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator() || !a->isEnabled()) continue;
        chemin.push_back(a);
        if (a->menu() ? cheminDansMenu(a->menu(), commande, chemin) : a->data().toInt() == commande) return true;
        chemin.pop_back();
    }
    return false;
}

inline std::vector<QAction*> cheminMenus(QMenuBar* barre, std::uint16_t commande) {
    std::vector<QAction*> chemin;
    for (QAction* haut : barre->actions()) {
        if (!haut->isVisible() || !haut->menu()) continue;
        chemin = {haut};
        if (cheminDansMenu(haut->menu(), commande, chemin)) return chemin;
    }
    return {};
}

// The whole screen once the program is idle, as "<nn>-<name>.png" in the folder, numbered in
// the order taken.
inline void photoEcran(const std::filesystem::path& dossier, int& numero, const std::string& nom) {
    calme();
    ++numero;
    const std::string n = (numero < 10 ? "0" : "") + std::to_string(numero) + "-";
    const QImage image = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    image.save(QString::fromStdString((dossier / (n + nom + ".png")).string()));
}

// The program asked to end with `code`, now and every turn of whatever loop runs until its own
// loop has ended: Qt ends only a loop that runs from its exec, so an exit asked while the start
// still runs (in the loop of a box the start showed) would be lost, and the program would wait
// for ctest's limit.
inline void termineProgramme(int code) {
    auto* fin = new QTimer(QCoreApplication::instance());
    QObject::connect(fin, &QTimer::timeout, [code] { QCoreApplication::exit(code); });
    fin->start(50);
    QCoreApplication::exit(code);
}

// The main program started as a user starts it, with `arguments` after its name, and watched by
// surveilleBoites; the scenario runs once its loop runs. Its exit code.
inline int lanceProgrammeAvec(std::function<void()> scenario, std::vector<std::string> arguments = {},
                              std::function<void(QWidget*)> photoBoite = {}) {
    static std::function<void()> aDerouler;
    static std::function<void(QWidget*)> photo;
    aDerouler = std::move(scenario);
    photo = std::move(photoBoite);
    attentesInterrompues() = false;
    qAddPreRoutine([] {
        surveilleBoites(photo);
        QTimer::singleShot(0, [] { aDerouler(); });
    });
    std::string nom = "VarendaKorimble";
    std::vector<char*> argv{nom.data()};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    int argc = int(argv.size()) - 1;
    const int code = shell::lanceProgramme(argc, argv.data());
    aDerouler = nullptr;
    photo = nullptr;
    return code;
}

}  // namespace vktest

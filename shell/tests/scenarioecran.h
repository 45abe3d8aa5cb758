#pragma once
// What the tests that drive the real program on a screen share: the program started with their
// scenario, the menu items down to a command, numbered pictures of the screen, and "Non" to the
// questions about saving when they end.
#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "shell/demarrage.h"
#include "testing/attente.h"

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

// "Non" to each question about saving a changed figure, while the timer lives.
inline QTimer* repondNonAuxQuestions(QObject* parent) {
    auto* non = new QTimer(parent);
    QObject::connect(non, &QTimer::timeout, [] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QAbstractButton* k : b->buttons())
                if (b->buttonRole(k) == QMessageBox::NoRole) k->click();
    });
    non->start(50);
    return non;
}

// The main program started as a user starts it, with no argument; the scenario runs once its
// loop runs. Its exit code.
inline int lanceProgrammeAvec(std::function<void()> scenario) {
    static std::function<void()> aDerouler;
    aDerouler = std::move(scenario);
    qAddPreRoutine([] { QTimer::singleShot(0, [] { aDerouler(); }); });
    char nom[] = "VarendaKorimble";
    char* argv[] = {nom, nullptr};
    int argc = 1;
    const int code = shell::lanceProgramme(argc, argv);
    aDerouler = nullptr;
    return code;
}

}  // namespace vktest

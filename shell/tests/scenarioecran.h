#pragma once
// What the tests that drive the real program on a screen share: the program started with their
// scenario, the menu items down to a command, numbered pictures of the screen, "Non" to the
// questions about saving when they end, and the watch on the boxes.
//
// A test never depends on where a random draw lands, and a box no step expects fails that step
// at once. An object a step needs drawn, in the window or under the mouse, is given its place (a
// point by its coordinates, or moved in) and seen drawn before the step goes on. A modal window
// (a box, a file or print dialog) that a step waits for is declared by that step (BoitesAttendues,
// quandBoite); any other is closed as soon as it shows, whatever call opened it (a menu click, a
// key, a second start), and the step fails with its title and text, every wait of the run ending
// at once: a box nothing answers would otherwise hold the step inside the call that opened it
// until the test's outer limit.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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

// The modal windows the steps expect now: while one of these lives, a modal window it takes is
// left to the step.
class BoitesAttendues {
public:
    using Laquelle = std::function<bool(QWidget*)>;
    // Any modal window.
    BoitesAttendues() : BoitesAttendues([](QWidget*) { return true; }) {}
    explicit BoitesAttendues(Laquelle laquelle) : laquelle_(std::move(laquelle)) { toutes().push_back(this); }
    ~BoitesAttendues() { std::erase(toutes(), this); }
    BoitesAttendues(const BoitesAttendues&) = delete;
    BoitesAttendues& operator=(const BoitesAttendues&) = delete;

    static bool attendue(QWidget* m) {
        return std::any_of(toutes().begin(), toutes().end(), [m](const BoitesAttendues* a) { return a->laquelle_(m); });
    }

private:
    static std::vector<const BoitesAttendues*>& toutes() {
        static std::vector<const BoitesAttendues*> v;
        return v;
    }
    Laquelle laquelle_;
};

// Modal windows `laquelle` takes, expected as long as `vie` lives (a window, a timer that
// answers them).
inline void attendBoitesTantQue(QObject* vie, BoitesAttendues::Laquelle laquelle) {
    struct Tenue : QObject {
        Tenue(QObject* parent, BoitesAttendues::Laquelle l) : QObject(parent), attendues(std::move(l)) {}
        BoitesAttendues attendues;
    };
    new Tenue(vie, std::move(laquelle));
}

// The modal window in front, once shown.
inline QWidget* modalMontre() {
    QWidget* m = QApplication::activeModalWidget();
    return m && m->isVisible() ? m : nullptr;
}

// What a step does once the modal window it expects shows: `action` is called from that window's
// own loop once `pret` holds (with false if it still does not at the bound). Any modal window is
// expected until then; the one in front then stays expected as long as it lives.
template <class Pret, class Action>
void quandBoite(Pret pret, Action action, int limiteMs = limiteAttenteMs) {
    auto attente = std::make_shared<BoitesAttendues>();
    quandPret(pret,
              [attente, action](bool vu) mutable {
                  if (QWidget* m = modalMontre()) attendBoitesTantQue(m, [m](QWidget* w) { return w == m; });
                  action(vu);
                  attente.reset();
              },
              limiteMs);
}

// "Non" to each question about saving a changed figure, while the timer lives.
inline QTimer* repondNonAuxQuestions(QObject* parent) {
    auto* non = new QTimer(parent);
    const auto question = [](QWidget* m) {
        auto* b = qobject_cast<QMessageBox*>(m);
        if (!b) return false;
        const QList<QAbstractButton*> k = b->buttons();
        return std::any_of(k.begin(), k.end(), [b](QAbstractButton* x) { return b->buttonRole(x) == QMessageBox::NoRole; });
    };
    attendBoitesTantQue(non, question);
    QObject::connect(non, &QTimer::timeout, [] {
        if (auto* b = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            for (QAbstractButton* k : b->buttons())
                if (b->buttonRole(k) == QMessageBox::NoRole) k->click();
    });
    non->start(50);
    return non;
}

// A modal window's title and text, as a failure names it: a box's text, or a dialog's labels.
inline std::string titreEtTexte(QWidget* m) {
    QString texte;
    if (auto* b = qobject_cast<QMessageBox*>(m)) {
        texte = b->text();
        if (!b->informativeText().isEmpty()) texte += "\n" + b->informativeText();
    } else {
        for (QLabel* l : m->findChildren<QLabel*>())
            if (l->isVisible() && !l->text().isEmpty()) texte += (texte.isEmpty() ? "" : " | ") + l->text();
    }
    return "\"" + m->windowTitle().toStdString() + "\": \"" + texte.toStdString() + "\"";
}

// The watch: from the program's start to its end, in whatever loop runs (a box's own, a menu's,
// the test's waits), a modal window no step expects is pictured by `photo`, closed, and fails
// the step.
inline constexpr int toursAvantFermetureNonMontree = 200;  // ten seconds of the watch

inline void surveilleBoites(std::function<void(QWidget*)> photo) {
    auto* garde = new QTimer(QCoreApplication::instance());
    QObject::connect(garde, &QTimer::timeout, [photo, tours = 0]() mutable {
        QWidget* m = modalMontre();
        if (!m || BoitesAttendues::attendue(m)) {
            tours = 0;
            return;
        }
        // Pictured once the window system shows it; one never shown is closed all the same, the
        // bound against a hang only.
        const QWindow* w = m->windowHandle();
        if (w && !w->isExposed() && ++tours < toursAvantFermetureNonMontree) return;
        tours = 0;
        // Once only, even if closing it runs this loop again.
        const BoitesAttendues vue([m](QWidget* w) { return w == m; });
        attentesInterrompues() = true;
        const std::string nom = titreEtTexte(m);
        if (photo) photo(m);
        auto* b = qobject_cast<QMessageBox*>(m);
        if (b && b->escapeButton())
            b->escapeButton()->click();
        else if (auto* d = qobject_cast<QDialog*>(m))
            d->reject();
        else
            m->close();
        FAIL() << "a box no step expected: " << nom;
    });
    garde->start(50);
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

#pragma once
// The watch on the boxes (testing/gardeboites.h) in a test: a box no step expects fails the step
// that met it; what a step does once the box it expects shows; "Non" to the questions about
// saving.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "testing/attente.h"
#include "testing/gardeboites.h"

namespace vktest {

// What a step does once the box it names shows: `action` is called from that window's own loop
// once `pret` holds for it, with true; with false, and that box left alone, if it has not by the
// bound or once the run is interrupted (the watch closed a box no step expected). The box named
// is expected until then, and the one taken stays expected as long as it lives. Any other, of
// another kind or saying something else, and one that shows once the wait is over, is the
// watch's to close and name: never taken for the step's own, nor answered unseen.
template <class Pret, class Action>
void quandBoite(const Boite& genre, Pret pret, Action action, int limiteMs = limiteAttenteMs) {
    auto attente = std::make_shared<BoitesAttendues>(genre);
    quandPret([genre, pret] { return genre.prend(modalMontre()) && pret(); },
              [attente, action](bool vu) mutable {
                  if (vu) {
                      QWidget* m = modalMontre();
                      attendBoitesTantQue(m, [m](QWidget* w) { return w == m; });
                  }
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

// The watch in a test: a modal window no step expects fails the step that met it.
inline QTimer* surveilleBoites(std::function<void(QWidget*)> photo) {
    return gardeBoites(std::move(photo), [](const std::string& echec) { FAIL() << echec; });
}

}  // namespace vktest

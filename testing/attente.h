#pragma once
// Waiting for what the program does. A test waits for the thing itself (a state reached, a window
// shown, a file written, a message handled); a bound only stops a test that would otherwise hang,
// and it is generous enough for a machine loaded several times over. A test that checks that
// something does not happen checks it once the program has handled what came before (calme()),
// never after a sleep. Inside a callback of the program's event loop (a modal window's, a host's
// run), the test waits by returning to that loop: quandPret().
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>
#include <QTimer>

namespace vktest {

// Against a hang only, never a measure of speed.
inline constexpr int limiteAttenteMs = 60000;

// Set once a run has failed in a way no wait can mend (a screen scenario met a box no step
// expected): every wait then ends at once, so that the step fails now rather than at its bound.
inline bool& attentesInterrompues() {
    static bool interrompues = false;
    return interrompues;
}

// How many times a run was interrupted so: a wait begun before an interruption ends with it even
// if the test then lets its later waits run again.
inline int& interruptionsDesAttentes() {
    static int n = 0;
    return n;
}

inline void interromptAttentes() {
    attentesInterrompues() = true;
    ++interruptionsDesAttentes();
}

// Qt's events (and with them the layer's queue) handled until the condition holds; false if it
// still does not once the bound has passed.
template <class F>
bool attend(F condition, int limiteMs = limiteAttenteMs) {
    const QDeadlineTimer fin(limiteMs);
    while (!condition()) {
        if (fin.hasExpired() || attentesInterrompues()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
}

// `action` called from a later turn of the event loop once `pret` holds, with false if it still
// does not once the bound (counted from this call) has passed. For what a test does while the
// program runs a loop of its own (a modal window's): nothing waits inside that loop's callback,
// and what the window system does meanwhile is seen as it comes.
template <class Pret, class Action>
void quandPret(Pret pret, Action action, int limiteMs = limiteAttenteMs) {
    auto* minuterie = new QTimer;
    minuterie->setInterval(20);
    const QDeadlineTimer fin(limiteMs);
    const int interruptions = interruptionsDesAttentes();
    QObject::connect(minuterie, &QTimer::timeout, [minuterie, fin, interruptions, pret, action]() mutable {
        const bool ok = pret();
        if (!ok && !fin.hasExpired() && !attentesInterrompues() && interruptionsDesAttentes() == interruptions) return;
        minuterie->stop();
        minuterie->deleteLater();
        action(ok);
    });
    minuterie->start();
}

// Until the program is quiet: everything the window system sent has arrived and been handled,
// and nothing is left waiting in Qt's queue (a repaint, the layer's messages, a deletion). On an
// X server each round trips to the server, so what was drawn is on the screen afterwards.
inline void calme() {
    const bool fenetres = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const QDeadlineTimer fin(limiteAttenteMs);
    for (;;) {
        if (fenetres) QGuiApplication::sync();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance();
        const bool encore = d && d->processEvents(QEventLoop::AllEvents);
        if (!encore || fin.hasExpired()) return;
    }
}

}  // namespace vktest

#pragma once
// Waiting for what the program does. A test waits for the thing itself (a state reached, a window
// shown, a file written, a message handled); a bound only stops a test that would otherwise hang,
// and it is generous enough for a machine loaded several times over. A test that checks that
// something does not happen checks it once the program has handled what came before (calme()),
// never after a sleep.
#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QThread>

namespace vktest {

// Against a hang only, never a measure of speed.
inline constexpr int limiteAttenteMs = 60000;

// Qt's events (and with them the layer's queue) handled until the condition holds; false if it
// still does not once the bound has passed.
template <class F>
bool attend(F condition, int limiteMs = limiteAttenteMs) {
    const QDeadlineTimer fin(limiteMs);
    while (!condition()) {
        if (fin.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(5);
    }
    return true;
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

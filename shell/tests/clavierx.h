#pragma once
// Keys pressed and released on the X server (XTEST), as a keyboard presses them: they reach the
// window that has the X input focus as a user's keys do. The server's side apart from the tests'
// Qt code, whose names the Xlib headers' macros would spoil.
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <cstdint>

namespace vktest {

class ClavierX {
public:
    // On the display of $DISPLAY, whose keys then never repeat on their own: a key held down
    // while a loaded machine handles it would otherwise come again as if typed twice, after the
    // server's delay, however short the test meant to hold it.
    ClavierX();
    ~ClavierX();
    ClavierX(const ClavierX&) = delete;
    ClavierX& operator=(const ClavierX&) = delete;

    // The server is there and offers XTEST.
    bool pret() const;
    // The key symbol of a name ("Shift_L", "F2", "a"); 0 for none.
    static std::uint32_t symbole(const char* nom);
    // Down or up, and the server has done it once this returns; false when no key types the symbol.
    bool touche(std::uint32_t symbole, bool enfoncee);
    // The server's keyboard given the layout of those key symbols ("pc+fr+inet(evdev)"), as a
    // user's settings give it: the program reads its keys with it from its next event on. False
    // when the server could not make it.
    bool disposition(const char* symboles);
    // The keycode of the key that types the symbol on the layout now; 0 for none.
    std::uint32_t code(std::uint32_t symbole) const;
    // That key types the symbol with Shift held (a '.' or a '2' on a French keyboard).
    bool avecMaj(std::uint32_t symbole) const;
    // A marker of the test's own sent to that window of the program, after the keys sent before:
    // the server keeps the order, so once the program has read it (TemoinsLus) it has read them.
    // A message of the type atomeTemoin(), its first number `numero`.
    void temoin(std::uint64_t fenetre, std::uint32_t numero);
    std::uint32_t atomeTemoin() const { return atome_; }
    // The server's input focus is on that window (a top-level window's own, not its frame): the
    // keys go there. The window manager gives it after the program has taken the focus for
    // itself, later on a loaded machine.
    bool aLeFocus(std::uint64_t fenetre) const;

private:
    void* ecran_;
    std::uint32_t atome_ = 0;
};

// The test's markers as the program reads them from the server, in the order of its events: the
// last one read. A QApplication must exist.
class TemoinsLus final : public QAbstractNativeEventFilter {
public:
    explicit TemoinsLus(std::uint32_t atome) : atome_(atome) { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~TemoinsLus() override {
        if (QCoreApplication* a = QCoreApplication::instance()) a->removeNativeEventFilter(this);
    }
    TemoinsLus(const TemoinsLus&) = delete;
    TemoinsLus& operator=(const TemoinsLus&) = delete;

    std::uint32_t dernier() const { return dernier_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
        const auto* m = static_cast<const xcb_client_message_event_t*>(message);
        if (m->type != atome_) return false;
        dernier_ = m->data.data32[0];
        return true;
    }

private:
    std::uint32_t atome_;
    std::uint32_t dernier_ = 0;
};

// The X input focus moving to or from a window of the program, as the program reads it from the
// server: a window manager's or another client's move, not the program's own grabs of the
// keyboard (a menu's) and their ends. A QApplication must exist.
class MouvementsFocusX final : public QAbstractNativeEventFilter {
public:
    MouvementsFocusX() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~MouvementsFocusX() override {
        if (QCoreApplication* a = QCoreApplication::instance()) a->removeNativeEventFilter(this);
    }
    MouvementsFocusX(const MouvementsFocusX&) = delete;
    MouvementsFocusX& operator=(const MouvementsFocusX&) = delete;

    // How many moves were read so far.
    std::uint64_t nombre() const { return nombre_; }

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(message);
        const std::uint8_t genre = e->response_type & 0x7f;
        if (genre != XCB_FOCUS_IN && genre != XCB_FOCUS_OUT) return false;
        // Focus-in and focus-out events share their layout.
        const auto* f = static_cast<const xcb_focus_in_event_t*>(message);
        const bool deplacement = f->mode == XCB_NOTIFY_MODE_NORMAL || f->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
        if (deplacement && f->detail != XCB_NOTIFY_DETAIL_POINTER) ++nombre_;
        return false;
    }

private:
    std::uint64_t nombre_ = 0;
};

}  // namespace vktest

#include "shell/tests/empilementx.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <chrono>

namespace vktest {

namespace {
Display* ecranDe(void* e) { return static_cast<Display*>(e); }
}  // namespace

EcranX::EcranX() : ecran_(XOpenDisplay(nullptr)) {
    if (!ecran_) return;
    Display* d = ecranDe(ecran_);
    temoin_ = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 1, 1, 0, 0, 0);
    XSelectInput(d, temoin_, PropertyChangeMask);
}

EcranX::~EcranX() {
    if (!ecran_) return;
    XDestroyWindow(ecranDe(ecran_), temoin_);
    XCloseDisplay(ecranDe(ecran_));
}

bool EcranX::pret() const {
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    return ecran_ && XTestQueryExtension(ecranDe(ecran_), &evenement, &erreur, &majeur, &mineur);
}

void EcranX::clic(int x, int y) {
    if (!ecran_) return;
    Display* d = ecranDe(ecran_);
    XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
}

// The manager answers _NET_REQUEST_FRAME_EXTENTS by setting _NET_FRAME_EXTENTS on the window,
// handling the request after the events it received before it.
bool EcranX::gestionnaireAJour(int limiteMs) {
    if (!ecran_) return false;
    Display* d = ecranDe(ecran_);
    const Atom etendue = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    XDeleteProperty(d, temoin_, etendue);
    XSync(d, False);
    XEvent e;
    while (XCheckWindowEvent(d, temoin_, PropertyChangeMask, &e)) {
    }
    XEvent demande{};
    demande.xclient.type = ClientMessage;
    demande.xclient.window = temoin_;
    demande.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    demande.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &demande);
    XFlush(d);
    const auto fin = std::chrono::steady_clock::now() + std::chrono::milliseconds(limiteMs);
    for (;;) {
        while (XCheckWindowEvent(d, temoin_, PropertyChangeMask, &e))
            if (e.xproperty.atom == etendue && e.xproperty.state == PropertyNewValue) return true;
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        if (reste.count() <= 0) return false;
        pollfd p{ConnectionNumber(d), POLLIN, 0};
        poll(&p, 1, static_cast<int>(reste.count()));
    }
}

std::vector<std::uint64_t> EcranX::empilement() {
    std::vector<std::uint64_t> fenetres;
    if (!ecran_) return fenetres;
    Display* d = ecranDe(ecran_);
    Atom type = None;
    int format = 0;
    unsigned long nombre = 0, reste = 0;
    unsigned char* donnees = nullptr;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                           XA_WINDOW, &type, &format, &nombre, &reste, &donnees) == Success &&
        donnees && format == 32) {
        const auto* w = reinterpret_cast<const unsigned long*>(donnees);
        fenetres.assign(w, w + nombre);
    }
    if (donnees) XFree(donnees);
    return fenetres;
}

}  // namespace vktest

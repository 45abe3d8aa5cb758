/*
 * Acts on the X server as a user's mouse and as a pager would, and reads back what the window
 * manager did, through properties on the root and on the windows. Requests go as client messages
 * to the root, where the manager listens; they return before it has acted, so a caller waits with
 * gestionnaireAJour() or watches with suit() and changements(). Both of these read the one event
 * queue of the connection, and the window temoin_ keeps their events apart. With no connection,
 * the methods do nothing or return an empty result.
 */
#include "shell/tests/empilementx.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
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
    // Left unmapped: it only carries the property that the manager sets in answer, and its
    // property events are selected here, before any request can be made.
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
    // Screen -1 means the screen the pointer is on. The motion comes first because a button event
    // carries no position of its own.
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
    // An answer left from an earlier call must not pass for this one. The property is deleted,
    // XSync brings in the events made so far, the deletion's among them, and the loop below throws
    // them away before the new request leaves.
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
        // Deletions are skipped: only a new value of the property is the answer. Events of other
        // windows stay queued for changements().
        while (XCheckWindowEvent(d, temoin_, PropertyChangeMask, &e))
            if (e.xproperty.atom == etendue && e.xproperty.state == PropertyNewValue) return true;
        // Taken again on each turn, since events that are not the answer also wake poll(). The
        // cast drops fractions: with 0.6 ms left it gives 0 and the wait ends.
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(fin - std::chrono::steady_clock::now());
        if (reste.count() <= 0) return false;
        // The check above has already moved what had arrived from the socket into Xlib's queue, so
        // poll() sleeps until new bytes come and does not spin on events left there.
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
    // The length counts 32-bit units, so at most 4096 windows are read, and a longer list is cut
    // at its top end.
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, "_NET_CLIENT_LIST_STACKING", False), 0, 4096, False,
                           XA_WINDOW, &type, &format, &nombre, &reste, &donnees) == Success &&
        donnees && format == 32) {
        // Xlib hands over format 32 items as an array of long, 8 bytes each on a 64-bit system;
        // reading them as 32-bit integers would split every window in two.
        const auto* w = reinterpret_cast<const unsigned long*>(donnees);
        fenetres.assign(w, w + nombre);
    }
    if (donnees) XFree(donnees);
    return fenetres;
}

namespace {

// The 32-bit items of a property, empty when it is not set.
std::vector<unsigned long> proprieteDe(Display* d, Window w, const char* nom, Atom type) {
    std::vector<unsigned long> valeurs;
    Atom vu = None;
    int format = 0;
    unsigned long nombre = 0, reste = 0;
    unsigned char* donnees = nullptr;
    if (XGetWindowProperty(d, w, XInternAtom(d, nom, False), 0, 1024, False, type, &vu, &format, &nombre, &reste,
                           &donnees) == Success &&
        donnees && format == 32) {
        const auto* v = reinterpret_cast<const unsigned long*>(donnees);
        valeurs.assign(v, v + nombre);
    }
    if (donnees) XFree(donnees);
    return valeurs;
}

}  // namespace

EcranX::Etat EcranX::etat(std::uint64_t fenetre) {
    Etat e;
    if (!ecran_) return e;
    Display* d = ecranDe(ecran_);
    const Window w = static_cast<Window>(fenetre);
    const Atom wmState = XInternAtom(d, "WM_STATE", False);
    // WM_STATE holds the state first and the icon window second; only the first is kept. When the
    // property is not set, wmState stays 0.
    if (const auto v = proprieteDe(d, w, "WM_STATE", wmState); !v.empty()) e.wmState = static_cast<long>(v[0]);
    XWindowAttributes attributs{};
    // IsViewable asks that every ancestor be mapped as well, which is how a window inside an
    // unmapped frame counts as not visible.
    e.visible = XGetWindowAttributes(d, w, &attributs) && attributs.map_state == IsViewable;
    const auto active = proprieteDe(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    e.active = !active.empty() && active[0] == w;
    const Atom vertical = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    bool v = false, h = false;
    for (const unsigned long a : proprieteDe(d, w, "_NET_WM_STATE", XA_ATOM)) {
        v = v || a == vertical;
        h = h || a == horizontal;
    }
    // A window maximised in one direction only does not count: both atoms must be in the list, in
    // whatever order.
    e.maximisee = v && h;
    return e;
}

void EcranX::suit(std::uint64_t fenetre) {
    if (!ecran_) return;
    Display* d = ecranDe(ecran_);
    // XSelectInput replaces the mask this connection had on the window, it does not add to it.
    // Windows followed by earlier calls keep theirs.
    XSelectInput(d, static_cast<Window>(fenetre), PropertyChangeMask | StructureNotifyMask);
    XSelectInput(d, DefaultRootWindow(d), PropertyChangeMask);
    XSync(d, False);
}

bool EcranX::changements() {
    if (!ecran_) return false;
    Display* d = ecranDe(ecran_);
    bool vu = false;
    // The answers to gestionnaireAJour() are left to it.
    XEvent e;
    // Takes out every event except those of temoin_, which stay queued in order. The predicate is
    // a plain function pointer and so cannot capture, hence the window passed through the XPointer
    // argument. The loop empties the queue and does not stop at the first event, so the next call
    // reports only newer ones.
    while (XCheckIfEvent(
        d, &e,
        [](Display*, XEvent* ev, XPointer temoin) {
            return ev->xany.window != *reinterpret_cast<Window*>(temoin) ? True : False;
        },
        reinterpret_cast<XPointer>(&temoin_)))
        vu = true;
    return vu;
}

namespace {

// A request to the window manager about a client's window, as a pager or the client sends it.
void demandeAuGestionnaire(Display* d, std::uint64_t fenetre, const char* message, long l0, long l1 = 0) {
    XEvent demande{};
    demande.xclient.type = ClientMessage;
    demande.xclient.window = static_cast<Window>(fenetre);
    demande.xclient.message_type = XInternAtom(d, message, False);
    demande.xclient.format = 32;
    demande.xclient.data.l[0] = l0;
    demande.xclient.data.l[1] = l1;
    // Sent to the root with the substructure masks, the message reaches the manager, which holds
    // the redirect there; the client's window is only named inside it.
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &demande);
    XSync(d, False);
}

}  // namespace

void EcranX::iconifie(std::uint64_t fenetre) {
    if (ecran_) demandeAuGestionnaire(ecranDe(ecran_), fenetre, "WM_CHANGE_STATE", IconicState);
}

void EcranX::active(std::uint64_t fenetre) {
    // 2: from a pager, as a task bar asks.
    if (ecran_) demandeAuGestionnaire(ecranDe(ecran_), fenetre, "_NET_ACTIVE_WINDOW", 2, CurrentTime);
}

void EcranX::ferme(std::uint64_t fenetre) {
    // The order is the reverse of _NET_ACTIVE_WINDOW: here the time comes first and the source, 2
    // for a pager, second.
    if (ecran_) demandeAuGestionnaire(ecranDe(ecran_), fenetre, "_NET_CLOSE_WINDOW", CurrentTime, 2);
}

std::uint64_t EcranX::fenetreEtrangere(const char* titre, int x, int y, int largeur, int hauteur) {
    if (!ecran_) return 0;
    Display* d = ecranDe(ecran_);
    const Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), x, y, static_cast<unsigned>(largeur),
                                         static_cast<unsigned>(hauteur), 0, 0, 0xE0E0E0);
    XStoreName(d, w, titre);
    // Placed where asked, not where the manager would put a new window.
    XSizeHints place{};
    // The US flags say that the user chose place and size, which managers respect more than a
    // program's own wish.
    place.flags = USPosition | USSize;
    place.x = x;
    place.y = y;
    place.width = largeur;
    place.height = hauteur;
    XSetWMNormalHints(d, w, &place);
    XMapWindow(d, w);
    XSync(d, False);
    // The window belongs to this connection, so the server destroys it when the EcranX closes.
    return w;
}

}  // namespace vktest

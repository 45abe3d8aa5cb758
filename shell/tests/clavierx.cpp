/*
 * Plays keys on the X server over a connection of its own and asks the server about layout and
 * focus. The constructor opens it, turns key repeat off and interns the marker's atom; when that
 * fails ecran_ stays null, and the methods that need it return false, 0 or nothing. A symbol's
 * name becomes a keysym, then a keycode on the present layout, then a faked event. Both sending
 * methods end in XSync, so keys and markers reach the server in call order.
 */
#include "shell/tests/clavierx.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XKBstr.h>
#include <X11/extensions/XTest.h>

#include <string>

namespace vktest {

namespace {
Display* ecranDe(void* e) { return static_cast<Display*>(e); }
}  // namespace

ClavierX::ClavierX() : ecran_(XOpenDisplay(nullptr)) {
    if (!ecran_) return;
    XAutoRepeatOff(ecranDe(ecran_));
    atome_ = static_cast<std::uint32_t>(XInternAtom(ecranDe(ecran_), "VK_TEMOIN_CLAVIER", False));
    XSync(ecranDe(ecran_), False);
}

ClavierX::~ClavierX() {
    if (ecran_) XCloseDisplay(ecranDe(ecran_));
}

bool ClavierX::pret() const {
    int evenement = 0, erreur = 0, majeur = 0, mineur = 0;
    return ecran_ && XTestQueryExtension(ecranDe(ecran_), &evenement, &erreur, &majeur, &mineur);
}

std::uint32_t ClavierX::symbole(const char* nom) {
    const KeySym s = XStringToKeysym(nom);
    return s == NoSymbol ? 0 : static_cast<std::uint32_t>(s);
}

bool ClavierX::touche(std::uint32_t symbole, bool enfoncee) {
    if (!ecran_) return false;
    const KeyCode code = XKeysymToKeycode(ecranDe(ecran_), symbole);
    if (code == 0) return false;
    // The last argument is a delay in milliseconds: CurrentTime is 0, so the event is played at
    // once.
    XTestFakeKeyEvent(ecranDe(ecran_), code, enfoncee ? True : False, CurrentTime);
    XSync(ecranDe(ecran_), False);
    return true;
}

std::uint32_t ClavierX::code(std::uint32_t symbole) const {
    return ecran_ ? XKeysymToKeycode(ecranDe(ecran_), symbole) : 0;
}

// Compares levels 0 and 1 of the key in its first group. For '2' on a French layout, level 0 gives
// eacute and level 1 gives '2', so true; 'a' is already at level 0, so false. Without a connection
// code() gives 0, and k != 0 stops before Xlib is called.
bool ClavierX::avecMaj(std::uint32_t symbole) const {
    const KeyCode k = static_cast<KeyCode>(code(symbole));
    return k != 0 && XkbKeycodeToKeysym(ecranDe(ecran_), k, 0, 0) != symbole &&
           XkbKeycodeToKeysym(ecranDe(ecran_), k, 0, 1) == symbole;
}

bool ClavierX::disposition(const char* symboles) {
    if (!ecran_) return false;
    Display* d = ecranDe(ecran_);
    // The server's keycodes kept, with the types and the behaviour of the usual layouts.
    XkbDescPtr actuel = XkbAllocKeyboard();
    if (!actuel) return false;
    std::string codes;
    if (XkbGetNames(d, XkbKeycodesNameMask, actuel) == Success && actuel->names && actuel->names->keycodes)
        if (char* n = XGetAtomName(d, actuel->names->keycodes)) {
            codes = n;
            XFree(n);
        }
    XkbFreeKeyboard(actuel, XkbAllComponentsMask, True);
    if (codes.empty()) return false;
    std::string types = "complete", compat = "complete", touches = symboles;
    XkbComponentNamesRec noms{};
    noms.keycodes = codes.data();
    noms.types = types.data();
    noms.compat = compat.data();
    noms.symbols = touches.data();
    // Every component is wanted but geometry is not needed, so a keyboard without one still loads;
    // the final True makes the server use the result at once.
    XkbDescPtr nouveau = XkbGetKeyboardByName(d, XkbUseCoreKbd, &noms, XkbGBN_AllComponentsMask,
                                              XkbGBN_AllComponentsMask & ~XkbGBN_GeometryMask, True);
    if (!nouveau) return false;
    XkbFreeKeyboard(nouveau, XkbAllComponentsMask, True);
    XSync(d, False);
    // This connection keeps the table of keys it read at its start: a new one reads the new.
    XCloseDisplay(d);
    ecran_ = XOpenDisplay(nullptr);
    if (!ecran_) return false;
    // A new keyboard may come with its keys repeating again.
    XAutoRepeatOff(ecranDe(ecran_));
    XSync(ecranDe(ecran_), False);
    return true;
}

void ClavierX::temoin(std::uint64_t fenetre, std::uint32_t numero) {
    if (!ecran_) return;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = fenetre;
    e.xclient.message_type = atome_;
    e.xclient.format = 32;
    e.xclient.data.l[0] = static_cast<long>(numero);
    // No mask: to the client that made the window.
    XSendEvent(ecranDe(ecran_), fenetre, False, NoEventMask, &e);
    XSync(ecranDe(ecran_), False);
}

bool ClavierX::aLeFocus(std::uint64_t fenetre) const {
    // A focus of None is 0 too, so window 0 would otherwise seem focused.
    if (!ecran_ || fenetre == 0) return false;
    Window focus = None;
    int retour = 0;
    XGetInputFocus(ecranDe(ecran_), &focus, &retour);
    return focus == fenetre;
}

}  // namespace vktest

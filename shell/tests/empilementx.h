#pragma once
// The X server and its window manager as a user meets them: the mouse clicked on the server
// (XTEST), where the manager sees it as it sees a user's click, and the order in which the
// manager stacks the program's windows. Apart from the tests' Qt code, whose names the X
// headers' macros would spoil.
#include <cstdint>
#include <vector>

namespace vktest {

class EcranX {
public:
    EcranX();  // on the display of $DISPLAY
    ~EcranX();
    EcranX(const EcranX&) = delete;
    EcranX& operator=(const EcranX&) = delete;

    // The server is there and offers XTEST.
    bool pret() const;
    // The left button pressed and released at that point of the screen; the server has done it
    // once this returns.
    void clic(int x, int y);
    // Once it returns, the window manager has handled everything the server sent it before the
    // call (a click on a frame among them): it has answered a request sent after them. False if
    // it did not answer within the bound, which only stops a hang.
    bool gestionnaireAJour(int limiteMs);
    // The windows the manager manages, from the bottom of its stack to the top
    // (_NET_CLIENT_LIST_STACKING on the root).
    std::vector<std::uint64_t> empilement();

    // What the window manager shows of a top-level window (a client's own window, not its frame).
    struct Etat {
        long wmState = 0;        // WM_STATE: 1 normal, 3 iconic, 0 withdrawn or not set
        bool visible = false;    // mapped, and its frame too
        bool active = false;     // named by _NET_ACTIVE_WINDOW on the root
        bool maximisee = false;  // _NET_WM_STATE holds both maximised states
    };
    Etat etat(std::uint64_t fenetre);
    // The window's properties, mapping and unmapping, and the root's properties are reported to
    // this connection from now on.
    void suit(std::uint64_t fenetre);
    // Reads every event come so far; true when one came since the last call.
    bool changements();
    // Iconified as its manager's iconify button or a task bar does it (ICCCM WM_CHANGE_STATE).
    void iconifie(std::uint64_t fenetre);
    // Activated as a task bar activates it (_NET_ACTIVE_WINDOW from a pager).
    void active(std::uint64_t fenetre);
    // Closed as its frame's close box closes it: the manager sends the window its close request
    // (_NET_CLOSE_WINDOW from a pager).
    void ferme(std::uint64_t fenetre);
    // A top-level window of another client, as a file manager's is: shown, its title set; 0 when
    // the server refused it.
    std::uint64_t fenetreEtrangere(const char* titre, int x, int y, int largeur, int hauteur);

private:
    void* ecran_;
    unsigned long temoin_ = 0;  // a window of ours the manager never maps, for its answers
};

}  // namespace vktest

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

private:
    void* ecran_;
    unsigned long temoin_ = 0;  // a window of ours the manager never maps, for its answers
};

}  // namespace vktest

#pragma once
// Keys pressed and released on the X server (XTEST), as a keyboard presses them: they reach the
// window that has the X input focus as a user's keys do. Apart from the tests' Qt code, whose
// names the X headers' macros would spoil.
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
    // The server's input focus is on that window (a top-level window's own, not its frame): the
    // keys go there. The window manager gives it after the program has taken the focus for
    // itself, later on a loaded machine.
    bool aLeFocus(std::uint64_t fenetre) const;

private:
    void* ecran_;
};

}  // namespace vktest

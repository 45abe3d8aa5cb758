#pragma once
// Keys pressed and released on the X server (XTEST), as a keyboard presses them: they reach the
// window that has the focus as a user's keys do. Apart from the tests' Qt code, whose names the X
// headers' macros would spoil.
#include <cstdint>

namespace vktest {

class ClavierX {
public:
    ClavierX();  // on the display of $DISPLAY
    ~ClavierX();
    ClavierX(const ClavierX&) = delete;
    ClavierX& operator=(const ClavierX&) = delete;

    // The server is there and offers XTEST.
    bool pret() const;
    // The key symbol of a name ("Shift_L", "F2", "a"); 0 for none.
    static std::uint32_t symbole(const char* nom);
    // Down or up, and the server has done it once this returns; false when no key types the symbol.
    bool touche(std::uint32_t symbole, bool enfoncee);

private:
    void* ecran_;
};

}  // namespace vktest

#pragma once
// What both libraries' dispatchers read alike of the keyboard: the modifiers held, the
// character following Enter's or Escape's key-down, and a character's key command code.
#include <cstdint>

namespace base {

// The modifier keys as the last dispatched message found them.
struct TouchesTenues {
    bool ctrl{};
    bool shift{};
    bool alt{};

    // As the keyboard held them when the input being handled came.
    void lis();
    int nombre() const { return ctrl + shift + alt; }
};

// Enter's and Escape's key-downs: the character that follows each is theirs, not a command.
struct EntreeEchapVues {
    bool entreeVue = false;
    bool echapVue = false;

    // True for Enter's or Escape's own character, whose key-down has acted already; either way
    // the marks are cleared.
    bool absorbe(std::uint16_t caractere);
};

// A character's key command code: letters upper-cased, Ctrl+A to Ctrl+Z as 129 to 154, 256 and
// above as 255.
std::uint8_t codeCaractereCommande(std::uint16_t caractere);

}  // namespace base

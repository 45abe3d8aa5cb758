#pragma once
// How the model tells the user something and asks yes or no, never through a window of its own:
// by the library's message boxes unless a host with no window system, or a test, puts its own
// hooks in their place.
#include <cstdint>
#include <string_view>

namespace vr {

struct CrochetsRapport {
    // An information box: text, caption and the platform's style bits (buttons, icon).
    void (*message)(std::string_view texte, std::string_view titre, std::uint32_t style) = nullptr;
    // A question answered yes (true) or no, with a warning icon or none.
    bool (*question)(std::string_view texte, std::string_view titre, bool avertissement) = nullptr;
};
extern CrochetsRapport crochetsRapport;

// The library's message boxes: what the table holds first.
extern const CrochetsRapport rapportParBoites;

// Through the table; an empty hook tells nothing and answers no.
void rapporte(std::string_view texte, std::string_view titre, std::uint32_t style = 0);
bool demandeOuiNon(std::string_view texte, std::string_view titre, bool avertissement);

}  // namespace vr

#pragma once
// The library's plain message boxes: owned by no window, task-modal. The information boxes say
// nothing while modeSilencieux is set; every box keeps boiteMessageOuverte set exactly while it
// is on screen, so that figure windows do not take the lost activation for the user leaving.
#include <cstdint>
#include <string_view>

namespace base {

// A warning box with Yes, No and Cancel (No is the default when choix is 2); shown even when
// silent. Gives the platform's code of the button pressed (IDYES, IDNO, IDCANCEL).
int questionOuiNonAnnuler(std::string_view texte, std::string_view titre, int choix);
// A warning box with Yes and No, shown even when silent; the platform's code of the button.
int questionOuiNon(std::string_view texte, std::string_view titre);
// The same without icon; the caption may be empty.
int questionOuiNonSansIcone(std::string_view texte, std::string_view titre);
// An information box with the OK button and no icon.
void afficheMessage(std::string_view texte, std::string_view titre);
// The same with the caller's style bits (buttons, icon); the button pressed is not returned.
void afficheMessageAvecStyle(std::string_view texte, std::string_view titre, std::uint32_t style);
// afficheMessage for zero-terminated texts, leaving the keyboard focus alone.
void afficheMessagePChar(const char* texte, const char* titre);
// Shows texteReel of x.
void afficheNombre(const char* titre, double x);

}  // namespace base

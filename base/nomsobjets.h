#pragma once
// What the plane and space libraries read alike in the names of objects: point names written
// together, the words of formulas that a name may not hold, and key names. Each library keeps
// its own messages and error slots around these.
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// Cuts the point name that starts the text off it, after its leading blanks and commas: a
// letter (A to Z, a to z) and at most three digits, double quotes or quotes. An empty text gives
// an empty name; false, with an empty name, when the text starts with anything but a letter.
bool extraitNomPoint(std::string& texte, std::string& nom);

// The first of the reserved words of formulas (MIN, MAX, NORM ... ROOT, in their order) that
// the name, its first 10 characters upper-cased, holds; empty when it holds none.
std::string_view motReserveDansNom(std::string_view nom);

// The key code a key name designates, case aside, on its first 10 characters: the library's
// names of the space key (32), of no key (255) and, when given, of the hand (227); a digit or a
// letter its upper-case code; "CTRL-" and a letter other than B and M 129 to 154; anything
// else 0.
std::uint8_t codeTouche(std::string_view texte, std::string_view nomEspace, std::string_view nomAucune,
                        std::string_view nomMain = {});

}  // namespace base

#pragma once
// The text of a stored formula rebuilt with the current names of the objects it uses, shared by
// both libraries: plain, as the user writes it, or in mathematical text ("\" formula ";s:"
// symbols ";f:" functions "\", each ";" written as the byte 255 so that the text stays one item
// of an argument list). At most 255 characters.
#include <cstddef>
#include <string>
#include <vector>

namespace base {

// One operand object of a formula, as its library sees it.
struct OperandeFormule {
    std::string nom;
    bool point = false;     // two points side by side are their distance
    bool symbole = false;   // a real or a sequence: listed after "s:"
    bool fonction = false;  // listed after "f:"
    bool suite = false;     // written with "_" after its name in mathematical text
};

// How the letters of a stored text are written: the first ones stand for the dummy variables
// (or a sequence's index and terms), the next ones for the operand objects in order.
struct LettresFormule {
    std::size_t prefixe = 0;  // characters taken off the front: the dummy names stored there
    std::vector<std::string> muettes;
    std::vector<std::string> muettesMath;
    std::string symboles;  // what the symbols list of mathematical text starts with, "," after each
    std::string avant;     // written before the formula
    std::string avantMath;
};

// The letters of a sequence's defining formula: its index n and its `termes` previous terms
// (0 to 2), after its name and "(n)=" unless in the dialog, whose field holds the formula alone.
LettresFormule lettresSuite(const std::string& nom, int termes, bool dialogue);

// The stored characters of a formula, each operand a capital letter, written with the names.
std::string texteFormule(std::string texte, const std::vector<OperandeFormule>& operandes, bool formeMath,
                         const LettresFormule& lettres);

}  // namespace base

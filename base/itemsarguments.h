#pragma once
// One item of a construction's argument text, as the catalogue rows of both libraries hold
// them: the kind that reads it and up to three positions in the creation request. Each library
// names its own kinds (1 to 50 being the name of the object to create, of that category).
#include <cmath>
#include <cstdint>

namespace base {

// By kind a position is an antecedent, an expression slot or a real; an expression goes to
// slot p1 and, when it is a single number, to real p2. A step has its slot in p1, its real in
// p2 and its default text in p3. Kind 0 ends a row's items.
struct TitemArgument {
    std::uint8_t genre = 0;
    std::uint8_t p1 = 0;
    std::uint8_t p2 = 0;
    std::uint8_t p3 = 0;
};

// The default texts of the piloting steps, by the step kinds both libraries name alike.
enum : std::uint8_t { pasUn = 1, pasCentieme = 2, pasDixieme = 3 };

// What each library's table of arguments names as its own takes it in with `using namespace`.
inline namespace tableArguments {
inline const char* textePas(std::uint8_t pas) {
    switch (pas) {
        case pasUn: return "1";
        case pasCentieme: return "0.01";
        case pasDixieme: return "0.1";
        default: return "";
    }
}
}  // namespace tableArguments

inline namespace tableArguments {
// A check made once the item that reads its expression slot, or the later of its two
// antecedents, is read. Value checks look at slot i only when it holds a single constant, whose
// value real j holds; a formula is judged when the object is computed.
enum : std::uint8_t {
    controleEntierEntre = 1,  // an integer from min to max
    controleEntre,            // from min to max
    controleNonNul,
    controlePositif,          // above 0
    controleDistincts,        // antecedents i and j are different objects
};
struct TcontroleArgument {
    std::uint8_t genre = 0;
    std::uint8_t i = 0;
    std::uint8_t j = 0;
    double min = 0;
    double max = 0;
    std::uint16_t erreur = 0;
    std::uint8_t champ = 0;  // the dialog field reported as failing; 0 none
};
}  // namespace tableArguments

// Whether a constant passes a value check (controleDistincts is not one).
inline bool valeurAdmise(const TcontroleArgument& c, double x) {
    switch (c.genre) {
        case controleEntierEntre: return x == std::round(x) && x >= c.min && x <= c.max;
        case controleEntre: return x >= c.min && x <= c.max;
        case controleNonNul: return x != 0;
        case controlePositif: return x > 0;
        default: return true;
    }
}

}  // namespace base

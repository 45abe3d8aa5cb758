#pragma once
// One item of a construction's argument text, as the catalogue rows of both libraries hold
// them: the kind that reads it and up to three positions in the creation request. Each library
// names its own kinds (1 to 50 being the name of the object to create, of that category).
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

}  // namespace base

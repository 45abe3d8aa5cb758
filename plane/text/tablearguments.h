#pragma once
// For every construction code the items of its argument text in the sentence's placeholder
// order, as its catalogue row gives them: the kind that reads each item and the places it fills
// in the creation request; and, for the codes that have any, the checks on what was read and
// the values the reader gives itself. The reader (argumentscommande.h) and the writer
// (ecriturearguments.h) both walk these, so that what one writes the other reads back.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "base/itemsarguments.h"
#include "base/lignesarguments.h"

#include "plane/model/demande.h"
#include "plane/model/figure.h"
#include "plane/model/genresarguments.h"

namespace vr {

using namespace base::tableArguments;

// The number of curve points a curve reserves: the value of slot `slot` (real `reel`) when a
// single number, at least `minimum`, else `defaut`; slot 0 always gives `defaut`.
struct TpointsCourbe {
    std::uint8_t slot = 0;
    std::uint8_t reel = 0;
    std::uint16_t defaut = 0;
    std::uint16_t minimum = 0;
};

// What the reader does for one code beyond its items: the values it gives, the checks that no
// item carries. It runs after each item (numbered from 1, with the list's count before that item)
// and once more with item 0 after the items and the step, before the name; never after an error
// above 516.
constexpr int apresLesItems = 0;
using TcomplementLecture = void (*)(TfigureVarenda& figure, TdemandeCreation& demande, int item, int listeAvant);

// The checks, values and complement of the codes that have any, in increasing code order.
struct TsuiteArguments {
    std::uint16_t code = 0;
    std::array<TcontroleArgument, 2> controles{};
    std::array<TreelFixe, 4> reelsFixes{};
    TpointsCourbe points{};
    TcomplementLecture complement = nullptr;
};

// A code's items, from its catalogue row, with what the reader does beyond them.
struct TargumentsCode {
    std::uint16_t code = 0;
    std::span<const TitemArgument> items;
    const TsuiteArguments* suite = nullptr;  // never null: an empty one for the codes without
};

// The items and checks of a code, none for a code no sentence makes.
std::optional<TargumentsCode> argumentsCode(std::uint16_t code);
// Every code's checks, values and complement that has any, in increasing code order: for the
// tests that walk them.
const TsuiteArguments* lignesArguments(std::size_t& nombre);

// The number of items in a row.
inline int nombreItems(const TargumentsCode& ligne) { return static_cast<int>(ligne.items.size()); }

}  // namespace vr

#pragma once
// For every construction code the items of its argument text in the sentence's placeholder
// order, as its catalogue row gives them, and what reading them checks and adds: value and
// identity checks with the error and dialog field each reports, reals the code fixes, the curve
// points it reserves, and, where the reading is an algorithm, the routine that does it. The
// reader (argumentscommande.h) walks these; the writer walks the same items.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "base/itemsarguments.h"
#include "base/lignesarguments.h"

#include "space/foundation/figure.h"
#include "space/foundation/genresarguments.h"
#include "space/model/demande.h"

namespace kr {

using namespace base::tableArguments;

// The curve points of a curve: the constant of slot `slot` (real `reel`), else `defaut`, also
// when the reading failed.
struct TpointsCourbe {
    std::uint8_t slot = 0;
    std::uint8_t reel = 0;
    std::uint16_t defaut = 0;
};

// Runs after item `item` (from 1) of the code while no refusal is set, and once more with item
// apresLesItems after the items, the fixed reals and the curve points.
constexpr int apresLesItems = 0;
using TcomplementLecture = void (*)(TfigureKorimble& figure, TdemandeCreation& demande, int item);
// Reads every item of a code whose reading is an algorithm of its own, in place of the walk.
using TlectureParticuliere = void (*)(TfigureKorimble& figure, TdemandeCreation& demande);

struct TsuiteArguments {
    std::uint16_t code = 0;
    std::array<TcontroleArgument, 3> controles{};
    std::array<TreelFixe, 10> reelsFixes{};
    TpointsCourbe points{};
    TcomplementLecture complement = nullptr;
    TlectureParticuliere lecture = nullptr;
};

// A code's items with what the reader does beyond them.
struct TargumentsCode {
    std::uint16_t code = 0;
    std::span<const TitemArgument> items;
    const TsuiteArguments* suite = nullptr;  // never null: an empty one for the codes without
};

// The items and checks of a code; none for a code without a row (the piloting settings, which
// have no sentence, have their items here).
std::optional<TargumentsCode> argumentsCode(std::uint16_t code);
// Every code's checks, values and routines that has any, in increasing code order.
std::span<const TsuiteArguments> lignesArguments();

// Whether objects of that code are solids (a volume), or convex objects (an area).
bool codeDeSolide(std::uint16_t code);
bool codeDeConvexe(std::uint16_t code);

}  // namespace kr

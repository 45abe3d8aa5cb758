// What both libraries share to reach a function object's record and a store's function by values.
#include <gtest/gtest.h>

#include <cstdint>

#include "base/compilationobjets.h"

namespace compilationobjetsessai {

struct Fonction {
    std::uint8_t genreFonction{};
};
struct Figure {
    // Null stands for an object without a record. The figure only points at the record and does
    // not own it.
    Fonction* enregistrement{};
};
// The library's reader, found by the figure's namespace.
Fonction* fonctionObjet(const Figure& figure, std::uint8_t objet) { return objet == 7 ? figure.enregistrement : nullptr; }

}  // namespace compilationobjetsessai

namespace {

using compilationobjetsessai::Fonction;

TEST(CompilationObjets, AStoresFunctionByValuesIsInItsSlotAndAnythingElseIsAFault) {
    // Slots count from 1, so slot 1 is `fonctions[0]` and slot 3 is `fonctions[2]`.
    base::TstockFonctionsFormules<Fonction, 3> stock;
    Fonction parValeurs{base::fonctionParValeurs}, autre{base::fonctionSuite};
    stock.fonctions[0] = &parValeurs;
    stock.fonctions[2] = &autre;
    EXPECT_EQ(&base::fonctionParValeursDuStock(&stock, 1), &parValeurs);
    // Slots 0, 4 and 255 fall outside 1 to 3, slot 2 was left unset, and slot 3 holds a function
    // of another kind: each must throw.
    for (const std::uint8_t slot : {0, 2, 3, 4, 255})
        EXPECT_THROW(base::fonctionParValeursDuStock(&stock, slot), base::ErreurIntervalle) << int(slot);
    // A typed null lets the template arguments be deduced, which a bare `nullptr` would not.
    const base::TstockFonctionsFormules<Fonction, 3>* aucun = nullptr;
    EXPECT_THROW(base::fonctionParValeursDuStock(aucun, 1), base::ErreurIntervalle);
}

TEST(CompilationObjets, AFunctionObjectWithoutItsRecordIsAFault) {
    Fonction f{};
    const compilationobjetsessai::Figure figure{&f};
    EXPECT_EQ(&base::fonctionDeObjet(figure, 7), &f);
    // The reader answers for object 7 only, so 8 gives null although this figure has a record.
    EXPECT_THROW(base::fonctionDeObjet(figure, 8), base::ErreurIntervalle);
    EXPECT_THROW(base::fonctionDeObjet(compilationobjetsessai::Figure{}, 7), base::ErreurIntervalle);
}

}  // namespace

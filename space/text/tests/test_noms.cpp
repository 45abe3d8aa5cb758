// Names of space objects: the rules of each category, the resolution of a written name, the name
// of an object to create or redefine, and keys.
#include <gtest/gtest.h>

#include <string>

#include "figuretexte.h"
#include "space/text/noms.h"

using namespace kr;
using kr::essai::FigureTexte;

namespace {

TEST_F(FigureTexte, EveryObjectAnswersToItsDesignation) {
    EXPECT_EQ(numeroObjetDesigne(f, "A'"), A1);
    EXPECT_EQ(numeroObjetDesigne(f, "(AB)"), AB);
    EXPECT_EQ(numeroObjetDesigne(f, "[AC]"), AC);
    EXPECT_EQ(numeroObjetDesigne(f, "P"), P);
    EXPECT_EQ(numeroObjetDesigne(f, "I"), I);
    EXPECT_EQ(f.nombreObjets, I);
}

}  // namespace

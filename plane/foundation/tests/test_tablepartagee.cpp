/*
 * Checks that releasing the shared table also frees what was hung on it, and that a table created
 * again starts from its defaults.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "plane/foundation/variablespartagees.h"

namespace {

int imagesLiberees = 0;

}  // namespace

TEST(TablePartagee, ReleaseFreesTemplateTextsAndThePicture) {
    vr::initialiseTablePartagee();
    TtableDesVariablesPartagees* t = vr::tablePartagee();
    ASSERT_NE(t, nullptr);
    t->texteFigureNouvelleVR = new char[4]{'a', 'b', 'c', 0};
    t->texteFigureNouvelleKR = new char[2]{'x', 0};
    static int image = 0;
    t->imageImpressionCopie = &image;
    // The hook is a plain function pointer, so the lambda cannot capture and has to count through
    // a file-level variable.
    vr::libereImageImpressionCopie = [](void*) { ++imagesLiberees; };
    vr::libereTablePartagee();  // the sanitizer sees any leak of the texts
    EXPECT_EQ(imagesLiberees, 1);
    EXPECT_EQ(vr::tablePartagee(), nullptr);
    // The hook is global and would otherwise act on later releases.
    vr::libereImageImpressionCopie = nullptr;
}

TEST(TablePartagee, ReloadStartsFromTheDefaultsAgain) {
    vr::initialiseTablePartagee();
    vr::tablePartagee()->langue = 3;
    vr::tablePartagee()->nombreDeNomsPartages = 7;
    vr::libereTablePartagee();
    vr::initialiseTablePartagee();
    EXPECT_EQ(vr::tablePartagee()->langue, 1);
    EXPECT_EQ(vr::tablePartagee()->nombreDeNomsPartages, 0);
    vr::libereTablePartagee();
}

#include <gtest/gtest.h>

#include <string>

#include "plane/model/formules.h"

namespace {

TEST(FormulesTexte, Placeholder) {
    std::string t = "a\xB2+b";
    vr::remplaceCarres(t, 255);
    EXPECT_EQ(t, "a^2+b");
}

}  // namespace

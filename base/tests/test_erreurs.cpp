/*
 * Checks how the entry-point guard turns exceptions into a failure result, and which of them it
 * reports to the installed hook. The fixture swaps in a hook that records into a shared list,
 * emptied before each of its tests, and puts the former hook back afterwards. The last test stays
 * outside the fixture because it needs the hook of the test main.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "base/erreurs.h"

namespace {

std::vector<std::string> fautes;

// Puts a recording hook in place of the test main's for the time of a test.
class Faute : public ::testing::Test {
protected:
    void SetUp() override {
        fautes.clear();
        // The lambda captures nothing, so the list it fills has to live at namespace scope.
        ancien_ = base::installeRapportFaute([](const char* quoi) { fautes.emplace_back(quoi); });
    }
    void TearDown() override { base::installeRapportFaute(ancien_); }
    base::RapportFaute ancien_ = nullptr;
};

}  // namespace

TEST_F(Faute, RunTimeErrorsGiveTheFailureResultQuietly) {
    EXPECT_EQ(base::gardeEntree(-1, [] { return 5; }), 5);
    EXPECT_EQ(base::gardeEntree(-1, []() -> int { throw base::ErreurIntervalle("intervalle"); }), -1);
    EXPECT_EQ(base::gardeEntree(-1, []() -> int { throw base::ErreurConversion("conversion"); }), -1);
    base::gardeEntree([] { throw base::ErreurDebordement("debordement"); });
    EXPECT_TRUE(fautes.empty());
}

TEST_F(Faute, OtherExceptionsGiveTheFailureResultAndAreTold) {
    EXPECT_EQ(base::gardeEntree(-1, []() -> int { throw std::out_of_range("indice hors du tableau"); }), -1);
    base::gardeEntree([] { throw std::logic_error("etat impossible"); });
    // An int carries no message, so the test below asks only for some text, whatever it says.
    base::gardeEntree([] { throw 42; });
    ASSERT_EQ(fautes.size(), 3u);
    EXPECT_EQ(fautes[0], "indice hors du tableau");
    EXPECT_EQ(fautes[1], "etat impossible");
    EXPECT_FALSE(fautes[2].empty());
}

TEST_F(Faute, WithoutAHookFaultsStillGiveTheFailureResult) {
    // TearDown still restores the hook saved in SetUp, so later tests do not run without one.
    base::installeRapportFaute(nullptr);
    EXPECT_EQ(base::gardeEntree(-1, []() -> int { throw std::runtime_error("x"); }), -1);
}

// The hook every test executable installs: a fault inside an entry point fails the test.
TEST(FauteEnTest, FailsTheTestThatCausedIt) {
    EXPECT_NONFATAL_FAILURE(base::gardeEntree([] { throw std::logic_error("erreur de programmation"); }),
                            "erreur de programmation");
}

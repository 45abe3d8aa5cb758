// The space templates in every language: a line is read as the plain trial of every template
// in order reads it, with the record reused from line to line.
#include <gtest/gtest.h>

#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"
#include "space/foundation/langues.h"
#include "space/foundation/modeles.h"
#include "testing/reconnaissancecomparee.h"
#include "testing/substituts.h"

namespace {

class ReconnaissanceCompareeKR : public ::testing::Test {
protected:
    vktest::BoitesNotees boites;
    void SetUp() override {
        vr::initialiseTablePartagee();
        kr::initialiseModeles();
    }
    void TearDown() override {
        kr::libereModeles();
        vr::libereModeles();
        vr::libereTablePartagee();
    }
};

}  // namespace

TEST_F(ReconnaissanceCompareeKR, EveryLanguageAnswersAsThePlainTrial) {
    for (TcodeLangue l : {1, 2, 3}) {
        SCOPED_TRACE(l);
        KRappliqueLangue(l);
        const base::ReconnaissancePhrases& r = kr::reconnaissancePhrases();
        const std::vector<std::string> lignes = vktest::lignesDesModeles(r);
        const int reconnues = vktest::compareReconnaissances(r, lignes);
        EXPECT_GT(reconnues, 1000);
        EXPECT_LT(reconnues, static_cast<int>(lignes.size()));
    }
}

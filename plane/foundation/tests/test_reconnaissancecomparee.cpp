// The plane's templates in every language: a line is read as the plain trial of every template
// in order reads it, with the record reused from line to line.
#include <gtest/gtest.h>

#include "plane/foundation/langues.h"
#include "plane/foundation/modeles.h"
#include "testing/modelesplan.h"
#include "testing/reconnaissancecomparee.h"
#include "testing/substituts.h"

namespace {

class ReconnaissanceComparee : public vktest::ModelesPlan {
protected:
    vktest::BoitesNotees boites;
};

}  // namespace

TEST_F(ReconnaissanceComparee, EveryLanguageAnswersAsThePlainTrial) {
    for (TcodeLangue l : {1, 2, 3, 4}) {
        SCOPED_TRACE(l);
        VRappliqueLangue(l);
        const base::ReconnaissancePhrases& r = vr::reconnaissancePhrases();
        std::vector<std::string> lignes = vktest::lignesDesModeles(r);
        lignes.push_back("Objet libre A, param\xE8tres: -6.2113, -3.8742");
        const int reconnues = vktest::compareReconnaissances(r, lignes);
        EXPECT_GT(reconnues, 1000);
        EXPECT_LT(reconnues, static_cast<int>(lignes.size()));
    }
}

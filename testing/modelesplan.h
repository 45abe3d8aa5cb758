#pragma once
// A fixture with the plane's shared table and sentence models loaded, and the reading of one
// sentence through them.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "plane/foundation/modeles.h"
#include "plane/foundation/variablespartagees.h"

namespace vktest {

class ModelesPlan : public ::testing::Test {
protected:
    void SetUp() override {
        vr::initialiseTablePartagee();
        vr::initialiseModeles();
    }
    void TearDown() override {
        vr::libereModeles();
        vr::libereTablePartagee();
    }
    static vr::TphraseAnalysee reconnais(std::string ligne) {
        vr::TphraseAnalysee a;
        a.phraseLue = std::move(ligne);
        vr::prepareAnalysePhrase(a);
        vr::reconnaissancePhrases().reconnaitPhrase(a);
        return a;
    }
};

}  // namespace vktest

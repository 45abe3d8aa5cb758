#pragma once
// A table case of a construction other than a point: the object made on its antecedents with
// the reals the reading of its arguments would give it (a constant formula's value in its
// real), computed by the engine, then its first reals or its reason checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objetscas.h"
#include "outils.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"

namespace vr::test::cas {

struct Construction {
    const char* quoi;
    std::uint16_t code;
    std::vector<Objet> antecedents;
    std::vector<double> reels;  // as read; the others start at 0
    std::vector<FormuleObjet> formules;
    std::vector<double> attendus;  // reals 1.. after the computation
    std::uint16_t raison = 0;
    std::uint16_t marques = 0;
};

inline std::uint8_t construitCas(TfigureVarenda& f, const Construction& c) {
    const std::vector<std::uint8_t> antecedents = construit(f, c.antecedents);
    const auto o = creeObjet(f, c.code, "m", antecedents, c.reels, c.formules);
    f.objets[o].marques = c.marques;
    return o;
}

inline void verifieConstruction(const Construction& c) {
    SCOPED_TRACE(std::string(c.quoi) + ", code " + std::to_string(c.code));
    Figure figure;
    TfigureVarenda& f = *figure;
    const auto o = construitCas(f, c);
    recalculeObjet(f, o);
    const TdescripteurObjet& d = f.objets[o];
    if (c.raison != 0) {
        EXPECT_EQ(d.nonValide, 1);
        EXPECT_EQ(d.raisonNonValide, c.raison);
        return;
    }
    EXPECT_EQ(d.nonValide, 0) << d.raisonNonValide;
    for (std::size_t k = 0; k < c.attendus.size(); ++k)
        EXPECT_NEAR(reelObjet(f, o, static_cast<int>(k + 1)), c.attendus[k], 1e-9) << "real " << k + 1;
}

}  // namespace vr::test::cas

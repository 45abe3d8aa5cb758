#pragma once
// A figure whose solids compute through the engine, with the unit cube's eight points.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "space/model/solides.h"
#include "space/model/tests/valeursessai.h"
#include "space/solids/calculssolides.h"

namespace kr::essai {

class Solides : public Valeurs {
protected:
    void SetUp() override {
        Valeurs::SetUp();
        enregistreCalculsSolides();
    }

    // A(1,1,1), B(0,0,0), C(1,0,1), D(0,1,0), E(1,1,0), F(0,0,1), G(1,0,0), H(0,1,1).
    std::vector<std::uint8_t> sommetsCube() {
        return {point("A", 1, 1, 1), point("B", 0, 0, 0), point("C", 1, 0, 1), point("D", 0, 1, 0),
                point("E", 1, 1, 0), point("F", 0, 0, 1), point("G", 1, 0, 0), point("H", 0, 1, 1)};
    }
    std::uint8_t cube() { return objet(codePolyedreSommets, "cube", sommetsCube()); }

    const TsolidePolyedre& polyedre(int n) { return static_cast<const TsolidePolyedre&>(*solideObjet(f, n)); }
    const TsolidePatron& patron(int n) { return static_cast<const TsolidePatron&>(*solideObjet(f, n)); }
};

}  // namespace kr::essai

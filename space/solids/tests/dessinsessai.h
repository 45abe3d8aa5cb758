#pragma once
// A figure at zoom 0.1 (bounds +-50, 10240 integer units to the unit) whose objects are
// pre-drawn, and whose traces are freed with it: circles, spheres and segments given by their
// reals (and solid records), points that can be moved, other solids computed through the engine.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "solidesessai.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/calculs.h"
#include "space/solids/predessin.h"
#include "space/solids/traces.h"

namespace kr::essai {

class Dessins : public Solides {
protected:
    using P3 = std::array<double, 3>;

    void SetUp() override {
        Solides::SetUp();
        enregistrePreDessins();
        enregistreTraces();
    }

    // A circle of centre c and unit normal n through c + r a (a unit, across n).
    std::uint8_t cercle(P3 c, P3 n, double r, P3 a) {
        const std::uint8_t o =
            creeObjet(f, codeCercleCentreRayon, nom(), {},
                      {c[0], c[1], c[2], n[0], n[1], n[2], r, c[0] + r * a[0], c[1] + r * a[1], c[2] + r * a[2], r});
        calculeSolideCercle(f, o);
        return o;
    }
    std::uint8_t sphere(P3 c, double r) {
        const std::uint8_t o = creeObjet(f, codeSphere, nom(), {}, {c[0], c[1], c[2], r, r});
        calculeSolideSphere(f, o);
        return o;
    }
    // A segment with its ends as its reals; its end points are not its antecedents.
    std::uint8_t segment(P3 a, P3 b) {
        const std::uint8_t A = point(nom(), a[0], a[1], a[2]), B = point(nom(), b[0], b[1], b[2]);
        return creeObjet(f, codeSegmentNomme, nom(), {A, B}, {a[0], a[1], a[2], b[0], b[1], b[2]});
    }
    void place(int n, P3 p) {
        for (int k = 0; k < 3; ++k) reelNumero(f, objetNumero(f, n).premierReel + k) = p[static_cast<std::size_t>(k)];
    }

    TpreDessin* dessin(int n) {
        preDessineObjet(f, n);
        return preDessinObjet(f, n);
    }
    template <class T>
    const T& dessinComme(int n) {
        TpreDessin* p = dessin(n);
        if (!p) throw std::logic_error("no pre-drawing of object " + std::to_string(n));
        return commePreDessin<T>(*p);
    }

private:
    std::string nom() { return "d" + std::to_string(++noms_); }
    int noms_ = 0;
};

}  // namespace kr::essai

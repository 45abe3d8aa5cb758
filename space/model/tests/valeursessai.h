#pragma once
// A new figure whose vectors, frames, transformations, planes, numbers and displays compute
// through the engine: objects are made as the creation road makes them, then recomputed.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "objetessai.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/nombres.h"
#include "space/model/moteur.h"

namespace kr::essai {

class Valeurs : public ::testing::Test {
protected:
    FigureNeuve figure;
    TfigureKorimble& f = *figure;

    void SetUp() override {
        enregistreCalculsMesures();
        enregistreCalculsValeurs();
    }

    // The object made and computed once.
    std::uint8_t objet(std::uint8_t code, std::string_view nom, const std::vector<std::uint8_t>& antecedents = {},
                       const std::vector<double>& reels = {}, const std::vector<FormuleObjet>& formules = {}) {
        const std::uint8_t n = creeObjet(f, code, nom, antecedents, reels, formules);
        recalculeObjet(f, n);
        return n;
    }
    // A free point of space, which these tests never move.
    std::uint8_t point(std::string_view nom, double x, double y, double z) {
        return creeObjet(f, codePointLibreEspace, nom, {}, {x, y, z, 0}, {"0"});
    }
    // A line through p of direction u as its own computation leaves it.
    std::uint8_t droite(std::string_view nom, Tvecteur3 p, Tvecteur3 u) {
        const Tvecteur3 q = p + u;
        const std::uint8_t a = point("", p.x, p.y, p.z), b = point("", q.x, q.y, q.z);
        unitaire(u);
        return creeObjet(f, codeDroiteDeuxPoints, nom, {a, b}, {p.x, p.y, p.z, u.x, u.y, u.z});
    }

    double r(int n, int k) const { return reelObjet(f, n, k); }
    Tvecteur3 r3(int n, int k) const { return reels3(f, n, k); }
    bool valide(int n) const { return objetNumero(f, n).objetInvalide == 0; }
    std::uint16_t raison(int n) const {
        return objetNumero(f, n).objetInvalide ? objetNumero(f, n).raisonInvalidite : 0;
    }
};

// A vector formula of an object that is no vector.
inline FormuleObjet vecteurFormule(const char* texte) { return {texte, "", typeVecteur}; }

inline ::testing::AssertionResult proches(const Tvecteur3& a, const Tvecteur3& b, double ecart = 1e-12) {
    if (std::fabs(a.x - b.x) <= ecart && std::fabs(a.y - b.y) <= ecart && std::fabs(a.z - b.z) <= ecart)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", "
                                         << b.y << ", " << b.z << ")";
}

}  // namespace kr::essai

#pragma once
// The free objects of a space figure that a test in general position varies, and their random
// values.
#include <array>
#include <cstdint>
#include <string>

#include "space/foundation/catalogue.h"
#include "space/foundation/figure.h"

namespace kr {

// A test varies the first 20 free objects; later ones keep their values.
constexpr int capaciteObjetsLibresEssai = 20;
constexpr int capaciteParametresLibres = 3;

// The names of the free objects to vary, in object order.
struct TlisteObjetsLibres {
    std::uint8_t nombre{};
    std::array<std::string, capaciteObjetsLibresEssai> noms{};
};

// One collected free object: for each parameter, the place of its real among the object's
// reals (0 for the first) and the law of its random values.
struct TobjetLibreEssai {
    std::uint8_t objet{};
    std::uint8_t nbParametres{};
    std::array<std::uint8_t, capaciteParametresLibres> places{};
    std::array<TloiAleatoire, capaciteParametresLibres> lois{};
};

struct TobjetsLibresEssai {
    std::uint8_t nombre{};
    std::array<TobjetLibreEssai, capaciteObjetsLibresEssai> entrees{};
};

// The names of the free objects from object 13 on, at most 20, in object order.
TlisteObjetsLibres listeObjetsLibres(const TfigureKorimble& figure);
// The entries of the objects from 13 on whose names are in the list, in object order.
void rassembleObjetsLibres(const TfigureKorimble& figure, const TlisteObjetsLibres& liste,
                           TobjetsLibresEssai& libres);
// Every parameter of every entry, in order, takes a value drawn by its law into its real.
// Nothing is recomputed.
void tireValeursAleatoires(TfigureKorimble& figure, const TobjetsLibresEssai& libres);

// One value drawn by the law from the platform's generator (seeded by the tests to replay).
double valeurAleatoire(TloiAleatoire loi);

}  // namespace kr

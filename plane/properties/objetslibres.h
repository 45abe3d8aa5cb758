#pragma once
// The free objects a test in general position moves: which objects are free, the reals that
// place each one and the law of the random value each of those reals takes.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

// The kind of a free parameter, which fixes the law of its random values.
using TgenreParametre = std::uint8_t;
enum : TgenreParametre {
    genreReelQuelconque = 1,    // [-50, 50)
    genrePositionRelative = 2,  // [0, 1)
    genreAngle = 3,             // radians, [-3.1415927, 3.1415927)
    genreEntier = 4,            // -50..49
    genreReelPositif = 5,       // [0, 50)
};

constexpr int capaciteObjetsLibresTest = 20;
constexpr std::uint8_t sansListeNoms = 255;  // every free object qualifies

// Up to 20 object names; the count sansListeNoms means no list.
struct TlisteNomsTest {
    std::uint8_t nombre = sansListeNoms;
    std::array<std::string, capaciteObjetsLibresTest> noms{};
};

// One collected free object: its number and, for each of its one or two parameters, the
// position of the real among the object's reals (from 0) and its kind.
struct TentreeObjetLibre {
    std::uint8_t objet{};
    std::uint8_t nbParametres{};
    std::array<std::uint8_t, 2> positions{};
    std::array<TgenreParametre, 2> genres{};
};

struct TobjetsLibresTest {
    std::uint8_t nombre{};
    std::array<TentreeObjetLibre, capaciteObjetsLibresTest> entrees{};
};

// How a free object of that construction code is moved; null for any other code.
struct TdescriptionObjetLibre {
    std::uint16_t code;
    std::uint8_t nbParametres;
    std::array<std::uint8_t, 2> positions;
    TgenreParametre genre;
};
const TdescriptionObjetLibre* descriptionObjetLibre(std::uint16_t code);

// The names of the ";"-separated list that name free objects, in object order; no list (count
// sansListeNoms) when the text is empty or has an empty field. Fields past the 20th are dropped.
TlisteNomsTest filtreObjetsLibresCites(const TfigureVarenda& figure, std::string_view liste);
// The free objects, in object order, that no field of the text designates; at most 20.
TlisteNomsTest listeObjetsLibresNonCites(const TfigureVarenda& figure, std::string_view designations);
// The free objects from 8 on that the list names (every one without a list), the first 20.
void rassembleObjetsLibres(const TfigureVarenda& figure, const TlisteNomsTest& liste, TobjetsLibresTest& libres);
void remplitGenresParametres(TentreeObjetLibre& entree, TgenreParametre genre);

// A value drawn by the kind's law from the library's random generator.
double valeurAleatoireDeGenre(TgenreParametre genre);

}  // namespace vr

#pragma once
// What a test sentence answers in either library, and the rules their test sentences share: the
// value of a tolerance argument and the name of a temporary object.
#include <cmath>
#include <cstdint>
#include <string>

namespace base {

// The answers: each library's test sentences take them in with `using namespace`.
inline namespace resultatsTest {
using TcodeResultatTest = std::uint16_t;
enum : std::uint8_t {
    resultatVrai = 0,
    resultatNonReconnu = 50,        // no test sentence, or a word or value not accepted
    resultatSansObjet = 51,         // a name designates nothing, no candidate, no temporary object
    resultatFaux = 52,
    resultatVraiIciSeulement = 53,  // holds here, not on a randomly varied figure
    resultatNonDefini = 54,
    resultatPasAntecedent = 55,
    resultatPasDuGenre = 56,
    resultatPasVariable = 57,
    resultatPremierNonDefini = 61,
    resultatSecondNonDefini = 62,
    resultatEchantillonnage = 63,   // the interval or sample count of functions or sequences
};
}  // namespace resultatsTest

// The value of a tolerance argument: 1 to 100, rounded to the nearest integer, a half to the even
// neighbour; false outside, the tolerance untouched.
inline bool toleranceTestAdmise(double valeur, std::uint8_t& tolerance) {
    if (!(valeur >= 1 && valeur <= 100)) return false;
    tolerance = static_cast<std::uint8_t>(std::nearbyint(valeur));
    return true;
}

// "Z" and the smallest number from 0 whose name the figure leaves free (libre(nom)); empty when
// none below 256 is.
template <class Libre>
std::string nomTemporaireTest(Libre&& libre) {
    for (int n = 0; n < 256; ++n) {
        std::string nom = "Z" + std::to_string(n);
        if (libre(nom)) return nom;
    }
    return {};
}

}  // namespace base

#pragma once
// The argument text of a test request ("A;B;(d)", "f;g;0;5;100") resolved into the objects and
// literal numbers that the relation's checker expects, by relation kind. Shows nothing.
#include <array>
#include <cstdint>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

constexpr int capaciteArgumentsTest = 20;
constexpr int nombreMaxChampsTest = 10;
constexpr int capaciteValeursTest = 3;
constexpr std::uint8_t emplacementLitteral = 255;  // the slot holds a literal number
constexpr double valeurNonDonnee = 255.0;

// The resolved arguments: slot i at objets[i - 1], value i at valeurs[i - 1]. A line,
// half-line or segment takes two slots: the object and 0, or its two points.
struct TargumentsTest {
    std::uint8_t nombre{};
    std::array<std::uint8_t, capaciteArgumentsTest> objets{};
    std::array<double, capaciteValeursTest> valeurs{};

    std::uint8_t objet(int i) const { return objets[static_cast<std::size_t>(i - 1)]; }
    double valeur(int i) const { return valeurs[static_cast<std::size_t>(i - 1)]; }
};

// analyse must be 1 on entry; it becomes 0 when the text does not fit the kind (a wrong
// number of fields, more than 10, a name that does not resolve, a sample count outside
// 1..500, a kind without arguments to resolve). An undefined object is no failure.
void analyseArgumentsDeTest(const TfigureVarenda& figure, std::uint8_t genre, std::string_view texte,
                            std::uint8_t& analyse, TargumentsTest& arguments);

// The field read as a decimal number, blanks removed ("1 000" is 1000); false when it is not
// one number written whole.
bool litNombreLitteral(std::string_view champ, double& valeur);

}  // namespace vr

#pragma once
// The evaluator of analysed expressions: every step checked, the first failure kept, and a
// postfix derivative taken symbolically before it is evaluated.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/mathtext/expressions.h"

namespace vr {

// Failure codes of an evaluation.
enum : std::int32_t {
    echecAddition = 1,
    echecMultiplication = 2,
    echecDivision = 3,
    echecRacine = 5,
    echecLogarithme = 6,
    echecExponentielle = 7,
    echecArcCosinus = 9,
    echecArcSinus = 10,
    echecTangente = 14,
    echecPuissance = 15,
    echecRacineNieme = 16,
    echecNoeudNonCalcule = 101,
    echecFactorielleNegative = 102,
    echecSymboleSansValeur = 103,  // a name whose first character has no letter value
    echecDeriveeTropGrande = 104,  // a derivative needs more nodes than one evaluation allows
};

// Module state: the failure under way, the derivation symbol, the values of the letters.
extern std::int32_t codeErreurEvaluation;
extern std::uint8_t variableDeDerivation;
extern std::array<double, 58> valeursDesLettres;  // 'A'..'z'

void evalueTexteExpression(std::string_view texte, double& valeur, bool& analyse, bool& evalue);
void evalueArbreAnalyse(TarbreAnalyse& arbre, double& valeur, bool& evalue);
double valeurNoeud(const TarbreAnalyse& arbre, const TnoeudAnalyse* noeud);
bool verifieComparaison(const TarbreAnalyse& arbre, const TnoeudAnalyse* noeud);
// Slot of the symbol named nom (cut to 10 characters), -1 when none.
int cherchePlaceSymbole(const TarbreAnalyse& arbre, std::string_view nom);

double ajouteControle(double l, double r);
double soustraitControle(double l, double r);
double multiplieControle(double l, double r);
double diviseControle(double l, double r);
double racineCarreeControlee(double x);
double logarithmeControle(double x);
double exponentielleControlee(double x);
double tangenteControlee(double x);
double arcCosinusControle(double x);
double arcSinusControle(double x);
double puissanceEntiereControlee(double x, double n);
double puissanceControlee(double b, double e);
double racineNiemeControlee(double n, double x);
double partieEntiereControlee(double x);
double factorielleControlee(double n);

}  // namespace vr

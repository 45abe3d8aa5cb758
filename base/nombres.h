#pragma once
// Texts of numbers. Figure files and displays must show the same characters on every build, so
// reals are written from the exact decimal expansion of the double, rounded half up at the last
// digit written, always with "." as decimal point and never with a thousands separator.
#include <cstdint>
#include <string>
#include <string_view>

namespace base {

// The shortest exact-looking text of x: the form used inside figure texts and messages.
std::string texteReel(double x);
// A number as the figure-text readers read it back: texteReel, but in whole digits where
// texteReel would take its scientific form (the readers know no exponent).
std::string texteNombre(double x);
// Whether texteNombre writes a and b alike: both libraries write a free object's values so, and
// a value dragged to more digits than the text keeps is written as the value its text reads
// back as. Whether a change moved something written is decided by this, never by the bits alone.
bool ecritsPareil(double a, double b);
// A number read from a figure text, as it is written back: the text read, blanks around it left
// out, when it is a plain decimal ("-", "+" or no sign, digits, a point), so that a line saved
// unchanged keeps its characters; otherwise (a formula, a value brought within bounds)
// texteNombre(valeur).
std::string texteNombreLu(std::string_view lu, double valeur);
// x with at most n decimals (n clamped to 0..11), or a two-decimal mantissa with "E+nn"/"E-nn".
std::string texteReelChiffres(double x, int n);
// x with at most n decimals (n clamped to 0..11), or a mantissa followed by " x 10^(e)".
std::string texteReelDecimales(double x, int n);

// A plain decimal number: a minus sign or none, digits with at most one point among them.
bool decimalSimple(std::string_view texte);
// The value of a number text (0 when the text is not a number).
double valeurDeTexte(std::string_view texte);
// The same; estNombre is true exactly when the whole text is a number.
double valeurDeTexteControlee(std::string_view texte, bool& estNombre);

// Finds p/q = x with q from 1 to 20, the smallest such q; p and q are set only when found.
void fractionSimple(double x, bool& trouve, int& p, int& q);

// How many values that are not finite the writers above have written ("NaN", "Inf", "-Inf"),
// which no reader of a figure text takes: a figure text during whose writing this moved is one
// its reader would refuse (base/textefigure.h).
std::uint64_t nombresNonFinisEcrits();

// The two writing forms underneath the writers above (blanks in front up to width w).
std::string ecritureFixe(double x, int decimales, int largeur);
std::string ecritureScientifique(double x, int largeur);

}  // namespace base

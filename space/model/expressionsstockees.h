#pragma once
// Running the formulas kept in a space figure's pools: an object's formula into its reals (what
// the engine does for every dependant at every move), one run straight from the pools, and the
// loading of a formula once for a curve's many samples.
#include <array>
#include <cstdint>
#include <memory>

#include "space/foundation/figure.h"
#include "base/expressionsstockees.h"
#include "space/model/formules.h"
#include "space/model/stockfonctions.h"

namespace kr {

// The dummy variables of a run, registers 4 to 12.
using base::nombreParametresExpression;
using base::TparametresExpression;

using base::TenteteProgramme;

// Copies stored formula e's code image into the record's program and, when it holds
// instructions, its constants into registers 13 on and the values of its operand objects into
// registers 41 on: real 1, and reals 2 and 3 of a point or a vector. Function and sequence
// objects are called, not loaded: given imbriquees, reference k there becomes the record of the
// k-th operand (not owned). A formula past the pools, or too long for the record, is a range
// error.
TenteteProgramme chargeProgrammeStocke(const TfigureKorimble& figure, int expression, base::TexecutionProgramme& x,
                                       std::array<Tfonction*, base::capaciteFonctionsImbriquees>* imbriquees = nullptr);

// Runs stored formula e in a work area of its own on the stack, with the dummy variables
// given; object a's unit of length measures its vectors. x alone for a number, x, y, z for a
// vector. A formula marked constant is not run (x, y, z unchanged).
void evalueExpressionStockee(const TfigureKorimble& figure, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur, double& x, double& y,
                             double& z);

// The value of the object's n-th formula, written into its real k (and k + 1, k + 2 for a
// vector). A constant formula gives the kept real k and computes nothing. A failing run makes
// the object invalid with reason 441, gives 0 and writes no real.
double valeurExpressionObjet(TfigureKorimble& figure, int objet, int n, int k);

// A compiled record of stored formula e, loaded once with its constants, the current values of
// its operands and object a's unit of length; a curve then writes its parameter into
// registreParametre and runs evalueExpressionCompilee for each sample. A formula marked
// constant gives real r of the figure's pool.
std::unique_ptr<TexpressionCompilee> compileExpressionStockee(const TfigureKorimble& figure, int objet,
                                                              int expression, int reel);

}  // namespace kr

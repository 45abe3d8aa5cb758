#pragma once
// Running the formulas kept in a figure's pools: an object's formula into its reals (what the
// engine does for every dependant at every move), one run straight from the pools, and the
// loading of a formula once for a curve's many samples.
#include <array>
#include <cstdint>
#include <memory>

#include "base/expressionsstockees.h"
#include "plane/model/figure.h"
#include "plane/model/formules.h"
#include "plane/model/raisons.h"

namespace vr {

// The dummy variables of a run, registers 4 to 12.
using base::nombreParametresExpression;
using base::TparametresExpression;

using base::TenteteProgramme;

// Copies the stored formula's code image into the record's program and, when it holds
// instructions, its constants into registers 13 on and the values of its operand objects into
// registers 41 on: real 1, and real 2 of a point or a vector. Function and sequence objects are
// called, not loaded: given imbriquees, reference k there becomes the record of the k-th
// operand (not owned). A formula past the pools, or too long for the record, is a range error.
TenteteProgramme chargeProgrammeStocke(const TfigureVarenda& figure, int expression, TexecutionProgramme& x,
                                       std::array<Tfonction*, capaciteFonctionsImbriquees>* imbriquees = nullptr);

// Runs stored formula e in a work area of its own, with the dummy variables given; object a's
// unit of length measures its vectors. A formula marked constant is not run (x, y unchanged).
void evalueExpressionStockee(const TfigureVarenda& figure, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur, double& x, double& y);

// The value of the object's k-th formula, written into its real i (and i + 1 for a vector).
// A constant formula gives the kept real i and leaves everything alone. Otherwise the object's
// invalid flag becomes the outcome of the run; a failing run gives reason 425 and 0 and writes
// no real.
double valeurExpressionObjet(TfigureVarenda& figure, int objet, int k, int i);

// A compiled record of stored formula e, loaded once with its constants, the current values of
// its operands and object a's unit of length; a curve then writes its parameter into
// registreParametre and runs evalueExpressionCompilee for each sample. A formula marked
// constant gives real r of the figure.
std::unique_ptr<TexpressionCompilee> chargeExpressionStockee(const TfigureVarenda& figure, int objet,
                                                             int expression, int reel);

}  // namespace vr

#pragma once
// The compilations of a function or sequence object from its reals and stored formulas, the same
// in both libraries over their own figures. Objet reads one object:
//   reel(k)        its real k;
//   expression(k)  the number of its stored formula k;
//   constante(e)   whether stored formula e is a constant;
//   fonction()     its function record;
//   indice(x)      the first index the real x gives;
//   chargeur(e)    the loader of stored formula e into the record;
//   valeurObjet()  the reader of an operand object's value.
#include <cstdint>

#include "base/compilationfonctions.h"

namespace base {

// Formula 1, its value in real 1 when it is a constant.
template <class Objet>
void compileFonctionObjet(const Objet& o) {
    const int e = o.expression(1);
    const bool constante = o.constante(e);
    compileFonctionFormule(o.fonction(), constante, constante ? o.reel(1) : 0.0, o.chargeur(e), o.valeurObjet());
}

// The first index from real 1; formula 2, its value in real 2 when it is a constant.
template <class Objet>
void compileSuiteObjet(const Objet& o) {
    const int e = o.expression(2);
    const bool constante = o.constante(e);
    compileSuite(o.fonction(), o.indice(o.reel(1)), constante, constante ? o.reel(2) : 0.0, o.chargeur(e),
                 o.valeurObjet());
}

// As a sequence, with the first terms in reals 6 and (order two) 7.
template <class Objet>
void compileSuiteRecurrenteObjet(const Objet& o, bool ordreDeux) {
    const int e = o.expression(2);
    const bool constante = o.constante(e);
    const DonneesSuiteRecurrente d{
        .premierIndice = o.indice(o.reel(1)),
        .constante = constante,
        .valeurConstante = constante ? o.reel(2) : 0.0,
        .ordreDeux = ordreDeux,
        .terme0 = o.reel(6),
        .terme1 = ordreDeux ? o.reel(7) : 0.0,
    };
    compileSuiteRecurrente(o.fonction(), d, o.chargeur(e), o.valeurObjet());
}

}  // namespace base

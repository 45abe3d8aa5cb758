#pragma once
// The compilations of a function or sequence object from its reals and stored formulas, the same
// in both libraries over their own figures. Objet is one object, o.objet of the figure o.figure,
// whose reals and formula numbers the library's reelObjet and expressionObjet read; it gives
//   constante(e)   whether stored formula e is a constant;
//   indice(x)      the first index the real x gives;
//   chargeur(e)    the loader of stored formula e into the record.
// An operand object's value is its first real; the function record is the library's fonctionObjet.
#include <cstdint>
#include <string_view>

#include "base/compilationfonctions.h"
#include "base/erreurs.h"
#include "base/fonctionsformules.h"
#include "base/nombres.h"

namespace base {

// The record of a function object (the library's fonctionObjet); an object without one is a fault.
template <class Figure>
auto& fonctionDeObjet(const Figure& figure, int objet) {
    auto* f = fonctionObjet(figure, static_cast<std::uint8_t>(objet));
    if (!f) throw ErreurIntervalle("function object without record");
    return *f;
}

// The function by values in slot caseFonction (from 1) of the store (null: none); anything else
// is a fault.
template <class Fonction, std::size_t N>
Fonction& fonctionParValeursDuStock(const TstockFonctionsFormules<Fonction, N>* stock, std::uint8_t caseFonction) {
    Fonction* f = nullptr;
    if (stock && caseFonction >= 1 && caseFonction <= N) f = stock->fonctions[caseFonction - 1u];
    if (!f || f->genreFonction != fonctionParValeurs) throw ErreurIntervalle("function by values");
    return *f;
}

namespace lectureobjet {
template <class Objet>
double reel(const Objet& o, int k) {
    return reelObjet(o.figure, o.objet, k);
}
template <class Objet>
int expression(const Objet& o, int k) {
    return expressionObjet(o.figure, o.objet, k);
}
template <class Objet>
auto valeurOperande(const Objet& o) {
    return [&figure = o.figure](std::uint8_t operande) { return reelObjet(figure, operande, 1); };
}
}  // namespace lectureobjet

// Formula 1, its value in real 1 when it is a constant.
template <class Objet>
void compileFonctionObjet(const Objet& o) {
    const int e = lectureobjet::expression(o, 1);
    const bool constante = o.constante(e);
    const double valeur = constante ? lectureobjet::reel(o, 1) : 0.0;
    compileFonctionFormule(fonctionDeObjet(o.figure, o.objet), constante, valeur, o.chargeur(e),
                           lectureobjet::valeurOperande(o));
}

// The first index from real 1; formula 2, its value in real 2 when it is a constant.
template <class Objet>
void compileSuiteObjet(const Objet& o) {
    const int e = lectureobjet::expression(o, 2);
    const bool constante = o.constante(e);
    const double valeur = constante ? lectureobjet::reel(o, 2) : 0.0;
    const std::int32_t premierIndice = o.indice(lectureobjet::reel(o, 1));
    compileSuite(fonctionDeObjet(o.figure, o.objet), premierIndice, constante, valeur, o.chargeur(e),
                 lectureobjet::valeurOperande(o));
}

// As a sequence, with the first terms in reals 6 and (order two) 7.
template <class Objet>
void compileSuiteRecurrenteObjet(const Objet& o, bool ordreDeux) {
    const int e = lectureobjet::expression(o, 2);
    const bool constante = o.constante(e);
    const DonneesSuiteRecurrente d{
        .premierIndice = o.indice(lectureobjet::reel(o, 1)),
        .constante = constante,
        .valeurConstante = constante ? lectureobjet::reel(o, 2) : 0.0,
        .ordreDeux = ordreDeux,
        .terme0 = lectureobjet::reel(o, 6),
        .terme1 = ordreDeux ? lectureobjet::reel(o, 7) : 0.0,
    };
    compileSuiteRecurrente(fonctionDeObjet(o.figure, o.objet), d, o.chargeur(e), lectureobjet::valeurOperande(o));
}

// A formula of a typed text evaluated on the figure (the library's valeurExpression) with the
// access mode: evalue(text, error, value).
template <class Figure>
auto evaluateurFormules(const Figure& figure, std::uint8_t modeAcces) {
    return [&figure, modeAcces](std::string_view t, std::uint16_t& e, double& v) {
        valeurExpression(figure, t, modeAcces, e, v);
    };
}

// The reader of one coordinate of a point of a function by values: with formules a formula that
// evalue(text, error, value) evaluates on the figure, else a plain number.
template <class Evalue>
auto lecteurCoordonnee(bool formules, Evalue evalue) {
    return [formules, evalue](std::string_view t, double& valeur) {
        if (formules) {
            std::uint16_t e = 0;
            evalue(t, e, valeur);
            return e == 0;
        }
        bool estNombre = false;
        valeur = valeurDeTexteControlee(t, estNombre);
        return estNombre;
    };
}

}  // namespace base

#pragma once
// Running the formulas a figure keeps in its pools, the same in both libraries: the loading of a
// stored code image into a run record, one run straight from the pools, an object's formula into
// its reals, and the loading of a formula once for a curve's many samples. The figure is read
// through the functions both libraries name alike beside their records (expressionNumero,
// constanteNumero, objetNumero, reelObjet, reelNumero, fonctionObjet, valeurUniteLongueur,
// valeurFonctionObjet), and through a record A of what differs:
//     using Figure; static constexpr const DialecteFormules& dialecte;
//     constante(expression descriptor): marked constant; operandes(f): the pool of code images;
//     reelsOperande(f, o): 0 for a called function or sequence, else the reals loaded;
//     marqueCalcul(object descriptor, echec): the object's invalidity after a run, and its reason.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

#include "base/erreurs.h"
#include "base/fonctionsformules.h"
#include "base/formules.h"
#include "base/machine.h"

namespace base {

constexpr int nombreParametresExpression = 9;
// The dummy variables of a run, registers 4 to 12.
using TparametresExpression = std::array<double, nombreParametresExpression>;

namespace detail {

// Bytes of a code image before its operand objects: type, operand count, dummy-variable count.
constexpr int tailleEnteteImage = 3;

// The lone operand of an image without instruction: its 4th byte.
inline std::uint8_t operandeSeul(const TexecutionProgramme& x) { return x.programme[tailleEnteteImage]; }

}  // namespace detail

// Copies stored formula e's code image into x's program and, when it holds instructions, its
// constants into registers 13 on and the values of its operand objects into registers 41 on:
// real 1, and every component of a point or a vector. Function and sequence objects are called,
// not loaded: given imbriquees, reference k there becomes the record of the k-th operand (not
// owned). A formula past the pools, or too long for the record, is a range error.
template <class A, class Imbriquees = std::array<void*, capaciteFonctionsImbriquees>>
TenteteProgramme chargeProgrammeStocke(const typename A::Figure& f, int expression, TexecutionProgramme& x,
                                       Imbriquees* imbriquees = nullptr) {
    constexpr int entete = detail::tailleEnteteImage;
    const auto& d = expressionNumero(f, expression);
    const auto& pool = A::operandes(f);
    TenteteProgramme h;
    h.longueur = d.nbOperandes;
    if (h.longueur <= entete || h.longueur > capaciteProgramme || d.premierOperande < 1 ||
        d.premierOperande + h.longueur - 1 > static_cast<int>(pool.size()))
        throw ErreurIntervalle("code image of a formula");
    std::copy_n(pool.begin() + (d.premierOperande - 1), h.longueur, x.programme.begin());
    h.type = x.programme[0];
    h.nbObjets = x.programme[1];
    h.nbVariables = x.programme[2];
    if (h.sansInstruction()) return h;

    if (d.nbConstantes > capaciteConstantesFormule) throw ErreurIntervalle("constants of a formula");
    for (int c = 0; c < d.nbConstantes; ++c)
        x.registres[premierRegistreConstante + c] = constanteNumero(f, d.premiereConstante + c);
    int r = premierRegistreOperande;
    for (int k = 1; k <= h.nbObjets; ++k) {
        const std::uint8_t o = x.programme[entete + k - 1];
        const int n = A::reelsOperande(f, o);
        if (n == 0) {
            if (imbriquees && k <= capaciteFonctionsImbriquees) (*imbriquees)[k - 1] = fonctionObjet(f, o);
            continue;
        }
        if (r + n - 1 > dernierRegistre) throw ErreurIntervalle("operands of a formula");
        for (int i = 1; i <= n; ++i) x.registres[r++] = reelObjet(f, o, i);
    }
    x.debutProgramme = static_cast<std::uint8_t>(h.nbObjets + h.nbVariables + entete + 1);
    x.finProgramme = h.longueur;
    return h;
}

// Runs stored formula e in a work area of its own, with the dummy variables given; object a's
// unit of length measures its vectors. v[0] alone for a number, every component for a vector.
// A formula marked constant is not run, and a failing run writes nothing into v.
template <class A>
void evalueExpressionStockee(const typename A::Figure& f, int objet, int expression,
                             const TparametresExpression& parametres, bool& erreur,
                             std::array<double, A::dialecte.reelsParVecteur>& v) {
    constexpr int n = A::dialecte.reelsParVecteur;
    erreur = false;
    if (A::constante(expressionNumero(f, expression))) return;
    TexecutionProgramme zone;  // the work area of this run
    const TenteteProgramme h = chargeProgrammeStocke<A>(f, expression, zone);
    const bool vecteur = h.type == typeVecteur;
    if (h.sansInstruction()) {
        const std::uint8_t seul = detail::operandeSeul(zone);
        if (h.nbObjets == 1) {
            for (int i = 0; i < (vecteur ? n : 1); ++i) v[i] = reelObjet(f, seul, i + 1);
            return;
        }
        if (seul < 1 || seul + (vecteur ? n - 1 : 0) > nombreParametresExpression)
            throw ErreurIntervalle("dummy variable of a formula");
        for (int i = 0; i < (vecteur ? n : 1); ++i) v[i] = parametres[seul - 1u + i];
        return;
    }
    std::copy(parametres.begin(), parametres.end(), zone.registres.begin() + premierRegistreVariable);
    zone.registres[registreUnite] = valeurUniteLongueur(f, objet);
    const std::uint8_t nb = h.nbObjets;
    erreur = executeProgramme<A::dialecte>(zone, [&](unsigned k, unsigned, double x1, double x2, double x3,
                                                     double& valeur) {
        if (k < 1 || k > nb) return true;
        bool echec = false;
        valeurFonctionObjet(f, zone.programme[detail::tailleEnteteImage + k - 1], echec, valeur, x1, x2, x3);
        return echec;
    });
    if (erreur) return;
    for (int i = 0; i < n; ++i) v[i] = zone.registres[registreResultat + i];
}

// The value of the object's k-th formula, written into its real i (and the next ones for a
// vector). A constant formula gives the kept real i and computes nothing. Otherwise the library
// marks the object with the outcome of the run; a failing run gives 0 and writes no real.
template <class A>
double valeurExpressionObjet(typename A::Figure& f, int objet, int k, int i) {
    auto& d = objetNumero(f, objet);
    const int e = d.premiereExpression + k - 1;
    const auto& x = expressionNumero(f, e);
    if (A::constante(x)) return reelObjet(f, objet, i);
    static constexpr TparametresExpression aucun{};
    bool erreur = false;
    std::array<double, A::dialecte.reelsParVecteur> v{};
    evalueExpressionStockee<A>(f, objet, e, aucun, erreur, v);
    A::marqueCalcul(d, erreur);
    if (erreur) return 0;
    const bool vecteur = A::operandes(f)[x.premierOperande - 1u] == typeVecteur;
    for (int c = 0; c < (vecteur ? A::dialecte.reelsParVecteur : 1); ++c)
        reelNumero(f, d.premierReel + i - 1 + c) = v[c];
    return v[0];
}

// A compiled record of stored formula e, loaded once with its constants, the current values of
// its operands and object a's unit of length; a curve then writes its parameter into
// registreParametre and runs evalueExpressionCompilee for each sample. A formula marked
// constant gives real r of the figure's pool.
template <class A>
std::unique_ptr<TexpressionCompilee> chargeExpressionStockee(const typename A::Figure& f, int objet,
                                                             int expression, int reel) {
    auto x = std::make_unique<TexpressionCompilee>();
    x->registreParametre = premierRegistreVariable;
    x->erreurExecution = 0;
    if (A::constante(expressionNumero(f, expression))) {
        x->arretExecution = 1;
        x->registres[registreResultat] = reelNumero(f, reel);
        return x;
    }
    const TenteteProgramme h = chargeProgrammeStocke<A>(f, expression, *x);
    x->nbObjetsProgramme = h.nbObjets;
    x->nbVariablesProgramme = h.nbVariables;
    if (h.sansInstruction()) {
        x->arretExecution = 1;
        if (h.nbObjets == 1) {
            const std::uint8_t seul = detail::operandeSeul(*x);
            const int n = h.type == typeVecteur ? A::dialecte.reelsParVecteur : 1;
            for (int i = 0; i < n; ++i) x->registres[registreResultat + i] = reelObjet(f, seul, i + 1);
        } else {
            x->registreParametre = registreResultat;  // writing the parameter writes the result
        }
        return x;
    }
    x->arretExecution = 0;
    x->registres[registreUnite] = valeurUniteLongueur(f, objet);
    return x;
}

}  // namespace base

/*
 * Prepares the records of function and sequence objects from their stored formulas, finds the
 * first zero term of sequences, and fills by-values records from texts of points or of a domain.
 * The algorithms are shared templates; this code hands them the plane's side: a reader over the
 * figure's expressions, the plane dialect, its error codes and its formula evaluator. Objects lead
 * to their record through the figure, while the text analyses are given a store slot directly.
 */
#include "plane/model/fonctionsobjets.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/chaines.h"
#include "base/compilationfonctions.h"
#include "base/compilationobjets.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "plane/model/catalogue.h"
#include "plane/model/expressionsstockees.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/machine.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxGroupe = 80;
constexpr std::uint8_t modeAccesTexte = 1;

// The first index a real gives, rounded half to even; a real outside the 32-bit range is brought
// to its end, and no number gives 0.
std::int32_t indiceArrondi(double x) {
    // Tested first because NaN fails both comparisons below and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(x)) return 0;
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    const double b = std::nearbyint(x);
    // Bounds are compared as doubles, before the cast, which is undefined out of range: 3e9 comes
    // out as 2147483647.
    if (b <= std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    if (b >= std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(b);
}

// Loads the record from the object's stored formula; the unit of length only matters when there
// are instructions to run.
auto chargeur(const TfigureVarenda& figure, int objet, int expression) {
    // The figure is captured by reference, so the loader must not outlive it; the two numbers are
    // copied.
    return [&figure, objet, expression](Tfonction& f) {
        const TenteteProgramme h = chargeProgrammeStocke(figure, expression, f, &f.fonctionsImbriquees);
        // Written after the load, once the header tells whether the program has instructions.
        if (!h.sansInstruction()) f.registres[registreUnite] = valeurUniteLongueur(figure, objet);
        return h;
    };
}

// A function object as the shared compilations read it.
struct LectureFonctionObjetPlan {
    const TfigureVarenda& figure;
    int objet;

    bool constante(int e) const { return expressionNumero(figure, e).marqueConstante != 0; }
    static std::int32_t indice(double x) { return indiceArrondi(x); }
    // The qualifier is needed: inside the struct, the member of the same name hides the free
    // function.
    auto chargeur(int e) const { return vr::chargeur(figure, objet, e); }
};

}  // namespace

void calculeFonctionFormule(TfigureVarenda& figure, int objet) {
    base::compileFonctionObjet(LectureFonctionObjetPlan{figure, objet});
}

void calculeSuiteNonRecurrente(TfigureVarenda& figure, int objet) {
    base::compileSuiteObjet(LectureFonctionObjetPlan{figure, objet});
}

void calculeSuiteRecurrente(TfigureVarenda& figure, int objet) {
    // The flag is true for the order-two code alone; an object of another code is compiled with it
    // false.
    base::compileSuiteRecurrenteObjet(LectureFonctionObjetPlan{figure, objet},
                                      objetNumero(figure, objet).codeConstruction == codeSuiteRecurrenteOrdreDeux);
}

void indicePremierTermeNul(TfigureVarenda& figure, int objet, bool& erreur, std::int32_t& indice) {
    // Set before any test, so an object with no record, or whose record is neither kind of
    // sequence, leaves with the error raised and indice untouched.
    erreur = true;
    Tfonction* f = fonctionObjet(figure, static_cast<std::uint8_t>(objet));
    if (!f) return;
    if (f->genreFonction == fonctionSuite) premierTermeNulSuite(*f, erreur, indice);
    else if (f->genreFonction == fonctionSuiteRecurrente) premierTermeNulSuiteRecurrente(*f, erreur, indice);
}

// Works on the record alone, with no figure or object number; the template argument selects the
// plane's formula dialect.
void premierTermeNulSuite(Tfonction& s, bool& erreur, std::int32_t& indice) {
    base::premierTermeNulSuite<dialectePlan>(s, erreur, indice);
}

void premierTermeNulSuiteRecurrente(Tfonction& s, bool& erreur, std::int32_t& indice) {
    base::premierTermeNulSuiteRecurrente<dialectePlan>(s, erreur, indice);
}

void analysePointsFonction(TfigureVarenda& figure, std::uint8_t caseFonction, std::string texte,
                           std::uint16_t& erreur) {
    if (erreur >= dernierCodeNonBloquant) return;
    // One coordinate: a formula while the figure runs lines one by one, a plain number otherwise.
    const auto lit =
        base::lecteurCoordonnee(figure.executionEnLignes, base::evaluateurFormules(figure, modeAccesTexte));
    const base::MessagesPointsFonction messages{
        .dernierNonBloquant = dernierCodeNonBloquant,
        .syntaxe = erreurSyntaxe,
        .donneeManquante = erreurDonneeManquante,
        .valeurIncorrecte = erreurValeurIncorrecte,
        .structureSaturee = erreurStructureSaturee,
    };
    // caseFonction is a slot of the figure's store, not an object number.
    Tfonction& parValeurs = base::fonctionParValeursDuStock(figure.stockFonctions.get(), caseFonction);
    base::analysePointsFonction(parValeurs, std::move(texte), longueurMaxGroupe, lit, messages, nomErreur1, erreur);
}

void analyseDomaine(TfigureVarenda& figure, std::uint8_t caseFonction, std::string texte, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    Tfonction& parValeurs = base::fonctionParValeursDuStock(figure.stockFonctions.get(), caseFonction);
    // Unlike the coordinates of points, the domain gets the formula evaluator whatever
    // executionEnLignes holds.
    const auto evalue = base::evaluateurFormules(figure, modeAccesTexte);
    base::analyseDomaine(parValeurs, std::move(texte), dernierCodeNonBloquant, evalue, erreur);
}

}  // namespace vr

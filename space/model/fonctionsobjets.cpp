/*
 * Loads the records of function and sequence objects from their stored formulas, evaluates them,
 * and edits functions given by points. A compile call wraps the figure and object in
 * LectureFonctionObjetEspace, from which the shared compilation gets a loader for the formula it
 * needs. Operand values are copied into the record at that moment, so it must be compiled again
 * after an operand changes and before it is evaluated. Functions built on a sub-figure take
 * another path, the specialisation at the end.
 */
#include "space/model/fonctionsobjets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/chaines.h"
#include "base/compilationfonctions.h"
#include "base/compilationobjets.h"
#include "base/erreurs.h"
#include "base/fonctionsformules.h"
#include "base/nombres.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/model/expressionsstockees.h"
#include "space/model/formules.h"
#include "space/model/machine.h"
#include "space/model/moteur.h"

namespace kr {

namespace {

constexpr std::uint8_t modeAccesTexte = 1;
// Lies within the 32-bit limit of 2,147,483,647, so the conversion after the clamp cannot
// overflow.
constexpr double indiceExtreme = 2e9;

// The first index a real gives, rounded half to even and brought within +-2e9; no number
// gives 0.
std::int32_t indiceArrondi(double x) {
    // Tested first because the clamp lets a NaN through, and converting one to an integer is
    // undefined. Otherwise 2.5 gives 2, 3.5 gives 4 and 3e9 gives 2e9.
    if (std::isnan(x)) return 0;
    return static_cast<std::int32_t>(std::nearbyint(std::clamp(x, -indiceExtreme, indiceExtreme)));
}

// Loads the record from stored formula e: its image, constants and operand values, the records
// of the function objects it calls (operand k reached by call 200 + k), the object's unit of
// length when there are instructions to run.
auto chargeur(const TfigureKorimble& figure, int objet, int e) {
    // The figure is captured by reference, so the loader must be run while the figure still
    // exists; the two numbers are copied.
    return [&figure, objet, e](Tfonction& f) {
        const TenteteProgramme h = chargeProgrammeStocke(figure, e, f, &f.fonctionsImbriquees);
        if (!h.sansInstruction()) f.registres[base::registreUnite] = valeurUniteLongueur(figure, objet);
        return h;
    };
}

// A function object as the shared compilations read it.
struct LectureFonctionObjetEspace {
    const TfigureKorimble& figure;
    int objet;

    bool constante(int e) const { return expressionNumero(figure, e).constante != 0; }
    static std::int32_t indice(double x) { return indiceArrondi(x); }
    // The kr:: is needed: inside the struct the plain name would find this member instead of the
    // free function.
    auto chargeur(int e) const { return kr::chargeur(figure, objet, e); }
};

}  // namespace

void evalueFonction(Tfonction* fonction, bool& erreur, double& valeur, double x, double y, double z) {
    base::evalueFonction<dialecteEspace>(fonction, erreur, valeur, x, y, z);
}

void evalueFonctionObjet(const TfigureKorimble& figure, int objet, bool& erreur, double& valeur, double x, double y,
                         double z) {
    evalueFonction(fonctionObjet(figure, objet), erreur, valeur, x, y, z);
}

void compileFonctionFormule(TfigureKorimble& figure, int objet) {
    base::compileFonctionObjet(LectureFonctionObjetEspace{figure, objet});
}

void compileSuite(TfigureKorimble& figure, int objet) {
    base::compileSuiteObjet(LectureFonctionObjetEspace{figure, objet});
}

void compileSuiteRecurrente(TfigureKorimble& figure, int objet) {
    // Code 103 selects order two; any other code that reaches this call is loaded as order one.
    base::compileSuiteRecurrenteObjet(LectureFonctionObjetEspace{figure, objet},
                                      objetNumero(figure, objet).codeConstruction == codeSuiteRecurrenteOrdreDeux);
}

void indicePremierTermeNul(TfigureKorimble& figure, int objet, bool& erreur, std::int32_t& indice) {
    // Set before any test, so an object without a record, or of a kind that is no sequence,
    // returns as an error with indice untouched.
    erreur = true;
    Tfonction* f = fonctionObjet(figure, objet);
    if (!f) return;
    if (f->genreFonction == base::fonctionSuite) base::premierTermeNulSuite<dialecteEspace>(*f, erreur, indice);
    else if (f->genreFonction == base::fonctionSuiteRecurrente)
        base::premierTermeNulSuiteRecurrente<dialecteEspace>(*f, erreur, indice);
}

void analysePointsFonction(TfigureKorimble& figure, std::uint8_t caseFonction, std::string texte,
                           bool expressionsPermises, std::uint16_t& erreur) {
    // A code of 532 already stops the work here, whereas analyseDomaine still goes on with it.
    if (erreur >= dernierCodeNonBloquant) return;
    // One coordinate: a formula while the figure runs lines handed to it, a plain number otherwise.
    const auto lit =
        base::lecteurCoordonnee(expressionsPermises, base::evaluateurFormules(figure, modeAccesTexte));
    const base::MessagesPointsFonction messages{
        .dernierNonBloquant = dernierCodeNonBloquant,
        .syntaxe = erreurSyntaxe,
        .donneeManquante = erreurDonneeManquante,
        .valeurIncorrecte = erreurValeurIncorrecte,
        .structureSaturee = erreurStructureSaturee,
    };
    Tfonction& parValeurs = base::fonctionParValeursDuStock(figure.stockFonctions, caseFonction);
    base::analysePointsFonction(parValeurs, std::move(texte), std::string::npos, lit, messages, nomErreur1, erreur);
}

void analyseDomaine(TfigureKorimble& figure, std::uint8_t caseFonction, std::string texte, std::uint16_t& erreur) {
    if (erreur > dernierCodeNonBloquant) return;
    Tfonction& parValeurs = base::fonctionParValeursDuStock(figure.stockFonctions, caseFonction);
    const auto evalue = base::evaluateurFormules(figure, modeAccesTexte);
    base::analyseDomaine(parValeurs, std::move(texte), dernierCodeNonBloquant, evalue, erreur);
}

}  // namespace kr

// Writes the arguments into the input reals of the sub-figure, recomputes the objects that depend
// on them and reads the result real. The sub-figure keeps the last arguments, so evaluation
// changes state and two runs on one record must not overlap.
template <>
void base::valeurFonctionConstruite<kr::Tfonction>(kr::Tfonction& f, bool& erreur, double& valeur, double x,
                                                   double y, double z) {
    erreur = false;
    valeur = 0;
    kr::TfigureKorimble* sf = f.sousFigure;
    // The value is already 0 here, so each error exit returns 0.
    if (!sf || f.nbEntrees == 0 || f.nbEntrees > f.reelsEntrees.size()) {
        erreur = true;
        return;
    }
    const double entrees[] = {x, y, z};
    for (std::size_t k = 0; k < f.nbEntrees; ++k) kr::reelNumero(*sf, f.reelsEntrees[k]) = entrees[k];
    // Ascending order means that an object built on lower-numbered ones finds them already
    // recomputed. Objects outside the set keep their values, which saves work at each sample.
    for (int o = f.premierObjetARecalculer; o <= sf->nombreObjets; ++o)
        if (f.objetsARecalculer.contient(static_cast<unsigned>(o))) kr::recalculeObjet(*sf, o);
    // The last object alone decides whether the result holds; an invalid object before it is not
    // looked at here.
    if (sf->nombreObjets == 0 || kr::objetNumero(*sf, sf->nombreObjets).objetInvalide) {
        erreur = true;
        return;
    }
    valeur = kr::reelNumero(*sf, f.reelResultat);
}

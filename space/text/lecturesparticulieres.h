#pragma once
// What the kinds of a code's items cannot say: the objects made by a prototype, iterative
// creation, memorised positions, assignments, and the step that finishes every request (given
// objects, the name, the unit of length, first places of free points and displays, shared keys).
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/model/demande.h"

namespace kr {

// Refusals of these readers.
enum : std::uint16_t {
    erreurAffectationAleatoire = 579,  // "La variable #1 n'est pas acceptée\rpour une affectation aléatoire"
    erreurRemplacement = 581,          // "L'objet #1 ne peut pas\rremplacer l'objet #2."
    erreurRemplacantsHorsListe = 615,  // the replacements must be among the objects to reproduce
    erreurTropDeParametres = 618,      // memorised positions past the request's 40 reals
    erreurReproduitEtRemplace = 651,
    erreurSansObjetAReproduire = 652,  // an object to reproduce uses none of the first two lists
    erreurInutileAReproduire = 654,    // an object replaced is used by none to reproduce
    erreurNonReproductible = 656,      // displays and commands
};

// An object made by a prototype: one item per given object of the prototype, by its category,
// then the name; nothing else.
void lisObjetsDonnesPrototype(TfigureKorimble& figure, TdemandeCreation& demande);

// The items of the codes whose reading is an algorithm of its own (61, 65, 66, 67).
void lisCreationIterative(TfigureKorimble& figure, TdemandeCreation& demande);
void lisPositionsMemorisees(TfigureKorimble& figure, TdemandeCreation& demande);
void lisAffectationsDirectes(TfigureKorimble& figure, TdemandeCreation& demande);
void lisAffectationAleatoire(TfigureKorimble& figure, TdemandeCreation& demande);

// The finishing step of every request, after its items.
void termineArguments(TfigureKorimble& figure, TdemandeCreation& demande);

}  // namespace kr

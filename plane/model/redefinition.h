#pragma once
// The checks that keep a figure sound after an object is redefined, and the check of the names
// of the whole figure after a creation from the command dialog or a renaming. Each leaves the
// phrase of the first failure (in the caller's result, or as its return value) with nomErreur1
// and nomErreur2 filled for it.
#include <cstdint>

#include "plane/model/figure.h"

namespace vr {

enum : std::uint16_t {
    erreurDependanceMutuelle = 520,      // "Les objets #1 et #2 ne peuvent chacun\rêtre défini à partir de l'autre."
    erreurDroiteMunieRequise = 527,      // the line #1 must stay a line with a frame because of #2
    erreurDoitResterLibre = 530,         // #1 must stay free: a command uses it as such
    erreurDoitResterPilotable = 538,     // #1 drives a locus: it must stay free on an interval
    erreurAutoDependance = 546,          // "L'objet #1 ne peut être\rdéfini à partir de lui-même."
    erreurNomGenantSuite = 560,          // the name of #2 is in the way of the sequence #1
    erreurLettreDeuxSens = 631,          // #1 used with two meanings in the definition of #2
    erreurRedefinitionIterative = 637,   // "La redéfinition de #1 est incompatible avec la commande #2."
};

// Command objects and loci that need the redefined object n to stay free, or able to drive a
// locus, and the structure of iterative creations. Nothing when the result is above 516.
void verifieRedefinition(const TfigureVarenda& figure, int n, std::uint16_t& erreur);
// Objects made by prototypes that use the line n with its frame. The code is not read.
void verifieRedefinitionPrototypes(const TfigureVarenda& figure, int n, std::uint16_t code, std::uint16_t& erreur);
// Moves objects until each comes after everything it is built from, every reference following;
// 546 for an object built from itself, 520 for two objects each built from the other (the moves
// made before stay). True when it failed. Nothing when the result is above 516.
bool verifieDependances(TfigureVarenda& figure, std::uint16_t& erreur);
// The names of all user objects: the rules of each category (568, 621..628), sequences and the
// names that begin with their letter (560), the variable letters of formulas (631), duplicates
// (522). Gives 0 or the first failure, which it has shown.
std::uint16_t verifieNomsFigure(const TfigureVarenda& figure);

}  // namespace vr

#pragma once
// The parameters a space free object stores for a wanted position (or value): what the values
// sentences, assignments, placing on a point, dragging and the random trials give to
// placeObjetsLibres.
#include <cstdint>

#include "space/foundation/figure.h"

namespace kr {

enum : std::uint16_t {
    erreurAffectationImpossible = 605,  // "L'affectation est impossible."
};

// True (refused) when p is below -1e-6, above 1.000001 or not a number; otherwise p brought
// into [0, 1].
bool rameneEntreZeroEtUn(double& p);

// The number of integers of free integer n's interval (its reals 2 and 3, in either order);
// premier is the first of them. 0 when there is none.
std::int32_t nombreEntiersIntervalle(const TfigureKorimble& figure, int objet, std::int32_t& premier);

// The parameters that bring free object n to the point (x, y, z), or a free number to the value
// x: p1, and p2, p3 where its kind has them. 604 when the object is not free, 605 when it is
// invalid or the target is off its support; nothing is written then. nomErreur1 is the object's
// name. Nothing happens when erreur already holds a refusal (above 532).
void parametresObjetLibre(const TfigureKorimble& figure, int objet, double& p1, double x, double y, double z,
                          double& p2, double& p3, std::uint16_t& erreur);

// Every waiting message of that number removed from the queue of the figure's drawing window;
// nothing when it has none.
void retireMessagesEnAttente(const TfigureKorimble& figure, std::uint32_t message);

// Gives the two routines above to the model's text hooks (library load).
void installeCrochetsParametresLibres();

}  // namespace kr

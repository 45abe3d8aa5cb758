#pragma once
// The recomputation of one object of a space figure from its antecedents: its validity first,
// then the computation its construction code's family registered, then the piloting step of a
// free object. It runs for every dependant of a dragged object at every mouse move, piloting
// key and clock tick, in place on the figure's pools, and allocates nothing.
//
// The families of constructions compute through the helpers below: each writes into the object
// being computed, or marks it invalid with a reason (raisons.h) and returns.
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/model/raisons.h"

namespace kr {

// 1 from the loading of the library; 0 only while the sub-figure of a prototype-made locus drawn
// as separate points is recomputed: anded with a locus's own bit for points not joined.
extern std::uint8_t pointsNonLiesPermis;

// The engine's library-wide state at load: loci joined, error reports shown.
void initialiseMoteur();

// Brings object n (1..255) up to date: its reals, store records, invalid flag and reason.
void recalculeObjet(TfigureKorimble& figure, int objet);
// The invalid flag from the antecedents (437 when one is invalid); a given object of a
// prototype is invalid and keeps its reason.
void fixeValiditeAntecedents(TfigureKorimble& figure, int objet);
// Validity, the registered computation of the object's code, then the free-object step.
void calculeObjetSelonCode(TfigureKorimble& figure, int objet);
// Recomputes, in increasing order, the user objects whose points are kept in integer
// coordinates (parametric curves, loci, graphs): after every change of the integer scale.
void recalculeCourbes(TfigureKorimble& figure);

// The computation of an object made by a prototype: null until prototypes are there, and an
// object made by a prototype then computes nothing.
using TcalculParPrototype = void (*)(TfigureKorimble& figure, std::uint8_t objet);
extern TcalculParPrototype calculParPrototype;

// ---- Helpers of the computations -------------------------------------------------------------

inline TdescripteurObjet& descripteur(TfigureKorimble& f, int objet) { return objetNumero(f, objet); }
inline const TdescripteurObjet& descripteur(const TfigureKorimble& f, int objet) { return objetNumero(f, objet); }
inline bool objetInvalide(const TfigureKorimble& f, int objet) { return objetNumero(f, objet).objetInvalide != 0; }

// The object invalid with the reason; reason 0 sets the flag and keeps the reason it had.
void marqueInvalide(TfigureKorimble& figure, int objet, std::uint16_t raison);

// Antecedent k (from 1) of the object: its antecedent byte premierAntecedent + k - 1; 0 beyond
// its antecedent count.
inline std::uint8_t antecedent(const TfigureKorimble& f, int objet, int k) { return antecedentObjet(f, objet, k); }

// The object's k-th expression evaluated into its real j (j, j + 1, j + 2 for a vector), its
// value in valeur; false, with the object invalid with 441, when it cannot be computed: the
// computation then stops.
bool evalueExpressionDansReel(TfigureKorimble& figure, int objet, int k, int j, double& valeur);
// Real k of the object; reals 1-3.
void fixeReel(TfigureKorimble& figure, int objet, int k, double valeur);
void fixeCoordonnees(TfigureKorimble& figure, int objet, double x, double y, double z);

}  // namespace kr

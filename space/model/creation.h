#pragma once
// The one road by which an object enters a space figure or is made again: a creation request
// read by the figure text's argument reader, installed into the figure's pools, checked and
// computed. A few codes are prepared first: the intersections with two solutions, the images
// of a list of objects, the piloting settings of a free object.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "space/foundation/figure.h"
#include "space/model/demande.h"

namespace kr {

enum : std::uint16_t {
    erreurDonneeIncorrecte = 517,
    phraseCreationNonValidesInterdite = 531,
    erreurAnnulee = 534,
    erreurDependanceMutuelle = 536,
    erreurNomDejaPris = 538,
    erreurDonneeManquante = 539,
    erreurDroiteMunieRequise = 543,
    erreurDoitResterLibre = 546,
    erreurDoitResterPilotable = 554,
    erreurCreeDeuxFois = 559,
    erreurAutoDependance = 562,
    erreurPlanMuniRequis = 564,
    erreurNomGenantSuite = 576,
    erreurListesInegales = 602,
    phraseSeraitNonValide = 611,
    erreurUniteNecessaire = 612,
    erreurPasParametreModifiable = 628,
    erreurNomDeuxSens = 647,
    erreurRedefinitionIterative = 653,
    phraseConfirmeCreation = 4403,
};

// The zone of displays opened by the first display.
constexpr std::int32_t hauteurZoneAffichagesInitiale = 50;

// The descriptor's code and prototype slot from the request's code word (low byte the code,
// high byte the slot), its colour from the palette for the dialog, then the road of its code.
void executeDemandeCreation(TfigureKorimble& f, TdemandeCreation& d);

// Reads, installs, checks and computes the request's object. Gives the error before it was
// cleared: 0, a reason 1..531, or an error from 532; erreur is left 0 when below 532.
std::uint16_t creeOuRedefinitObjet(TfigureKorimble& f, TdemandeCreation& d);

// The request into the figure: the objects named by two points one by one, a new object as the
// next one, a redefinition in place of the old version, which is freed only once the new one
// is installed (a refusal leaves it whole).
void installeDemande(TfigureKorimble& f, TdemandeCreation& d);

// The report of a failed creation: a reason asks the user (Yes gives 0, No 534) when invalid
// objects are allowed, else says it is refused (534); an error shows its message; 534 nothing.
void signaleCreationImpossible(plat::Hwnd fenetre, std::uint16_t& erreur, std::string_view nom, bool permis);

// Codes 11, 13, 202: the solution chosen by a leading "1" (other) or "2" (normal), or one or
// two objects named after the last ";", the first with the other solution.
void creeIntersection(TfigureKorimble& f, TdemandeCreation& d);
// One image per object of a list, each named from the list of names; a unit of length as the
// last field goes to every image.
void creeImagesParTransformation(TfigureKorimble& f, TdemandeCreation& d);
// Code 115: the step of free object numeroObjet, and whether the keyboard may change it.
void modifieParametresPilotage(TfigureKorimble& f, TdemandeCreation& d);

// The road of a creation sentence: true on success, with the name (at most 10 characters) and
// the two flags returned.
bool creeObjetParPhrase(TfigureKorimble& f, std::string_view texte, std::uint8_t origine, std::uint16_t motCode,
                        std::string& nom, std::uint8_t& invaliditeAcceptee, std::uint8_t& drapeauPhrase);
// The road of the command dialog's pending command.
bool creeObjetDialogue(TfigureKorimble& f, std::string_view texte);

// The names of every user object by the rules: the first error is reported and returned.
std::uint16_t verifieNoms(TfigureKorimble& f);
// "objects;new names": each object takes its new name; a line, half-line or segment named by
// its points becomes one with a name of its own.
std::uint16_t renommeObjets(TfigureKorimble& f, std::uint8_t origine, std::string_view texte);

// Set while the object being made is to take the other solution of its intersection.
extern bool secondeSolutionDemandee;
// Normally on; while it is off, creeObjetParPhrase reports no failure.
extern bool signalementCreationActif;

}  // namespace kr

#pragma once
// The reading of a creation request's argument text: its items, taken one by one in the
// sentence's placeholder order and read by their kind (tablearguments.h) into the request's
// list, expression slots, reals, descriptor and name; the checks and defaults of each code; the
// unit of length, the key and the placement of new free objects and displays.
//
// Errors follow the conventions of noms.h: the request's result holds 0, a reason of invalidity
// (the reading goes on) or a message above 516 (the reading stops there); nomErreur1 is the
// item concerned. While the figure has a pending dialog model, each item read counts one field
// and an error names the faulty field.
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/demande.h"
#include "plane/model/figure.h"
#include "plane/text/tablearguments.h"

namespace vr {

// Messages of the argument readers (those of names and lists are in noms.h).
enum : std::uint16_t {
    raisonPointSurLaDroite = 436,
    erreurSommeCoefficientsNulle = 528,
    erreurRapportHomothetieNul = 529,
    erreurDistanceNegative = 533,
    erreurCoefficientsNuls = 537,
    erreurNombreSommets = 539,
    erreurSommetsConsecutifs = 540,
    erreurNombrePoints = 541,
    erreurNombreImpairPoints = 542,
    erreurRapportSimilitudeNul = 548,
    erreurTropDeCreations = 553,
    erreurAntecedentCentre = 558,
    erreurDefinitionSuite = 559,
    erreurAffectationAleatoire = 563,
    erreurRemplacement = 565,
    erreurNonPilotable = 585,
    erreurListesInegales = 586,
    erreurPasPositif = 592,
    erreurPasEntier = 593,
    erreurUniteNecessaire = 596,
    erreurIndicesSuite = 598,
    erreurRemplacantsHorsListe = 599,
    erreurDroiteNonGraduee = 607,
    erreurUniteAngle = 609,
    erreurPointSurDroite = 614,
    erreurBordDemiPlan = 620,
    erreurReproduitEtRemplace = 635,
    erreurSansObjetAReproduire = 636,
    erreurInutileAReproduire = 638,
    erreurNonReproductible = 640,
    erreurPremiereVariableLiee = 648,
    erreurInterpolation = 651,
    erreurVariablesMemeNom = 654,
};

// The keywords of the kinds that read a word of the current language.
enum : std::uint16_t {
    phraseDegre = 2400,
    phraseRadian = 2401,
    phraseOuvert = 2412,
    phraseFerme = 2413,
    phraseAvec = 2445,
    phraseSans = 2446,
};

// The two parameters from which new free objects take their first values: 0 at library load,
// drawn in [0, 1) from the library's random generator at each reading of a request whose origin
// is not 0, and kept in between.
struct TparametresPlacement {
    double u = 0;
    double v = 0;
};
extern TparametresPlacement parametresPlacement;

// Entries of the request by their number from 1: a range error outside.
double& reelDemande(TdemandeCreation& demande, int k);
TanalyseExpression& slotDemande(TdemandeCreation& demande, int k);
std::uint8_t& entreeListe(TdemandeCreation& demande, int k);
// The slot holds a single number.
bool slotConstant(const TdemandeCreation& demande, int k);

// Reads every item of the request by its code's row, then the name, the unit of length, and
// settles the key, the place of a display and the parameters of free points. Clears the
// result first.
void analyseArgumentsCommande(TfigureVarenda& figure, TdemandeCreation& demande);

struct Tprototype;
// Where each given object of an object made by the prototype lies, by the categories of the
// given objects: its first antecedent, or for a number or a vector its expression slot. Noted
// in the prototype, which the computation and the writer read.
void notePositionsDonnes(Tprototype& prototype);

// Cuts the next item off the argument text (the whole rest when no ";" is left), character 255
// back to ";"; the item becomes nomErreur1.
std::string prendItem(TdemandeCreation& demande);
// Reads one item (already cut out of the argument text, character 255 back to ";") by its kind
// at the positions given.
void analyseArgumentSelonGenre(TfigureVarenda& figure, TdemandeCreation& demande, TgenreArgument genre,
                               std::string_view item, int p1, int p2, int p3);
// Cuts the next item off the argument text and reads it: 523 for an empty item; the dialog's
// field counter follows. Nothing happens after an error above 516.
void litArgumentSuivant(TfigureVarenda& figure, TdemandeCreation& demande, TgenreArgument genre, int p1 = 0,
                        int p2 = 0, int p3 = 0);

// Sets the result and the dialog's faulty field, unless the result is already above 515. Field
// 0 leaves the faulty field as it is.
void signaleErreurArgument(const TfigureVarenda& figure, TdemandeCreation& demande, std::uint16_t erreur,
                           std::uint8_t champ);
// One field less in the pending dialog model: for an item the dialog does not show.
void decompteChampDialogue(const TfigureVarenda& figure);
// After a reader of several fields: a result up to 516 counts one field, an error above it makes
// the counter the faulty field.
void compteChampDialogue(const TfigureVarenda& figure, std::uint16_t erreur);

// Lines, half-lines or segments named by their points (codes 30, 33, 34): the whole argument
// text is a list of point pairs, in the request's list, their number in nombreListe.
void analyseObjetsParDeuxPoints(TfigureVarenda& figure, TdemandeCreation& demande);
// The vertices of a polygon (code 155): the next item, 3 to 40 points, none equal to the next.
void analyseSommetsPolygone(TfigureVarenda& figure, TdemandeCreation& demande);

}  // namespace vr

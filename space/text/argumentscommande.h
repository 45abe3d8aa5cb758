#pragma once
// The reading of a space creation request's argument text: its items, taken one by one in the
// sentence's placeholder order and read by their kind (the code's catalogue row) into the
// request's antecedents, expressions, reals, descriptor and name; the checks of each code; the
// name, the unit of length and the first values of new objects.
//
// Errors follow the conventions of noms.h: nothing is read once the request's error is above
// 532; a refusal stores its message number and #1. While a command dialog is open, each item
// read counts one field and a refusal names the faulty field.
#include <cstdint>
#include <string_view>

#include "space/foundation/figure.h"
#include "space/foundation/genresarguments.h"
#include "space/model/demande.h"

namespace kr {

// Messages of the argument readers; those of names, lists and compound arguments are named in
// noms.h, listes.h, composes.h and the model (creation.h, formules.h, raisons.h), those of the
// algorithmic codes in lecturesparticulieres.h.
enum : std::uint16_t {
    erreurRapportHomothetieNul = 545,
    erreurDistanceNegative = 549,
    erreurNombrePoints = 557,
    erreurVariablesInterdites = 567,
    erreurAntecedentCentre = 574,
    erreurNonPilotable = 601,
    erreurPasPositif = 608,
    erreurPasEntier = 609,
    erreurIndicesSuite = 614,
    erreurDroiteNonMunie = 623,
    erreurUniteAngle = 625,
    erreurCoefficientsNuls = 659,
    erreurPlanNonMuni = 660,
    erreurPasConvexe = 661,
    erreurPasSolide = 662,
    erreurInterpolation = 674,
    erreurVariablesMemeNom = 677,
    erreurPilotesEgaux = 678,
};

// The words of the angle-unit and interpolation items, compared exactly.
enum : std::uint16_t {
    phraseDegre = 2481,
    phraseRadian = 2482,
    phraseAvec = 2522,
    phraseSans = 2523,
};

// The two uniform numbers in [0, 1) drawn at each reading of a request whose origin is not 0,
// kept in between for the requests of origin 0; both 0 at load.
struct TnombresGardes {
    double u = 0;
    double v = 0;
};
extern TnombresGardes nombresGardes;

// Entries of the request by their number from 1.
double& reelDemande(TdemandeCreation& demande, int k);
TanalyseExpression& expressionDemande(TdemandeCreation& demande, int k);
std::uint8_t& antecedentDemande(TdemandeCreation& demande, int k);
// Expression k holds a single constant.
bool expressionConstante(const TdemandeCreation& demande, int k);

// Reads every item of the request by its code, then finishes it (name, unit, first values).
// The result is the request's error.
std::uint16_t analyseArgumentsCommande(TfigureKorimble& figure, TdemandeCreation& demande);

// Reads one item, already cut out of the argument text, by its kind at the positions given.
void lisArgumentSelonGenre(TfigureKorimble& figure, TdemandeCreation& demande, TgenreArgument genre,
                           std::string_view item, int n1 = 0, int n2 = 0, int n3 = 0);
// Cuts the next item off the argument text and reads it: 539 for an empty or missing item; the
// dialog's field counter follows.
void lisArgument(TfigureKorimble& figure, TdemandeCreation& demande, TgenreArgument genre, int n1 = 0,
                 int n2 = 0, int n3 = 0);
// The fixed items: a unit of length (sets uniteLue), an angle unit, a key.
void lisUniteLongueur(TfigureKorimble& figure, TdemandeCreation& demande);
void lisUniteAngle(TfigureKorimble& figure, TdemandeCreation& demande);
void lisTouche(TfigureKorimble& figure, TdemandeCreation& demande);

// Stores the error and, when a dialog is open, its failing field, unless the request already
// holds an error above 532.
void refuseArgument(const TfigureKorimble& figure, TdemandeCreation& demande, std::uint16_t erreur,
                    std::uint8_t champ);
// One field less in the open dialog: for an item the text did not hold (a default step).
void decompteChampDialogue(const TfigureKorimble& figure);

// The model's hook of argument reading (crochets.h), filled when the library loads.
void installeCrochetsArguments();

}  // namespace kr

#pragma once
// The road from a creation request to a computed object: the two entry points (figure texts,
// tests and prototypes; the command dialog), the new descriptor with its style and colour, the
// codes that make several objects or change a piloting step, the common road (analysis,
// installation, checks, recomputation) and the report of a failure. The model pushes no undo
// snapshot and redraws nothing: its callers do.
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/demande.h"
#include "plane/model/figure.h"

namespace vr {

enum : std::uint16_t {
    phraseCreationNonValidesInterdite = 515,  // "Création d'objets non valides interdite dans cette figure"
    erreurPasParametreModifiable = 612,       // a step given by a formula cannot change with + and -
    phraseSeraitNonValide = 595,              // "#1 serait non valide."
    phraseConfirmeCreation = 4403,            // "Confirmez-vous la création? (O/N):"
};

// Heights of the zone of displays given by the first display of a figure.
constexpr std::int32_t hauteurAffichagesTexte = 20;
constexpr std::int32_t hauteurAffichagesDialogue = 30;

// On while the first of two intersection points is made: it takes the other solution. Keeps its
// value between requests.
extern bool secondeSolutionDemandee;
// On from the loading of the library; off while failed creations are not to be reported.
extern bool signalementCreationActif;

// A request from a sentence: the code word's low byte is the construction code, its high byte
// the prototype that makes the object (0 none). True when the result is 0. The out values are
// the request's flag, its accepted-invalidity flag and its name cut to 10; resultat, when given,
// receives the result.
bool creeObjetParPhrase(TfigureVarenda& figure, std::string_view arguments, std::uint8_t origine,
                        std::uint8_t& drapeau, std::uint8_t& invaliditeAcceptee, std::string& nom,
                        std::uint16_t motCode, std::uint16_t* resultat = nullptr);
// A request of origin 4 for the command of the open dialog, or the prototype chosen in it; the
// names of the whole figure are then checked. True on success.
bool creeObjetDuDialogue(TfigureVarenda& figure, std::string_view arguments, std::uint16_t* resultat = nullptr);

// Prepares the new descriptor and hands the request to the routine of its code.
void executeDemandeCreation(TfigureVarenda& figure, TdemandeCreation& demande);
// The common road for one object: analysis, installation, checks of a redefinition, the place
// of the object after them, its computation and the report of a failure.
void creeOuRedefinitObjet(TfigureVarenda& figure, TdemandeCreation& demande);

// Codes 11 and 13: one point ("1;" other solution, "2;" normal one), or the two points whose
// names end the text, the first with the other solution.
void creePointsIntersection(TfigureVarenda& figure, TdemandeCreation& demande);
// Codes 24 to 29, 105, 136 to 140, 176: one image per pair of the list of objects and the list
// of image names; 586 when the lists differ in length.
void creeImagesParTransformation(TfigureVarenda& figure, TdemandeCreation& demande);
// Code 132: one free point per name.
void creePointsLibresDansPlan(TfigureVarenda& figure, TdemandeCreation& demande);
// Code 115: the piloting step of the free object numeroObjet.
void modifieParametresPilotage(TfigureVarenda& figure, TdemandeCreation& demande);

// A new descriptor of its code (and prototype): sizes and category from the catalogue, the
// style a drawable object starts with, the colour of the code (black for an unknown one).
void initialiseDescripteurObjet(const TfigureVarenda& figure, std::uint8_t couleur, TdescripteurObjet& descripteur);
// The first hatching of the six that no object of the figure uses; the first one when all are.
void choisitMotifDemiPlan(const TfigureVarenda& figure, TstyleObjet& style);

// Reports a failure and gives the result that stands: a reason asks the user (Yes keeps the
// invalid object: 0) or, where invalid objects are forbidden, shows why (518); an error is shown
// by afficheErreur. Nothing for 0 and 518, nor while signalementCreationActif is off.
std::uint16_t signaleCreationImpossible(std::uint16_t resultat, std::string_view nom, bool nonValidesPermis);

// The object's creation line fits one written line (255 characters, CR LF and indentation
// included) in each of the three languages; true when the figure text cannot tell.
bool ligneCreationAcceptable(const TfigureVarenda& figure, int objet);

}  // namespace vr

#pragma once
// The command dialog's commands run on a space figure, and the assignments that move free
// objects to given values from the dialog or from figure-text sentences.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/types.h"
#include "space/foundation/figure.h"

namespace kr {

// The commands of the dialog that are no creation.
enum : std::uint16_t {
    commandeDialogueAffecteReel = 68,
    commandeDialogueAffectePoint = 69,
    commandeDialogueAffecteCoordonnees = 70,
    commandeDialogueLimiteDessins = 89,
    commandeDialogueRenomme = 90,
    commandeDialogueModifie = 91,
    commandeDialogueCreePrototype = 95,
    commandeDialogueRythmeTemps = 100,
    commandeDialogueReglagesCopie = 124,
    commandeDialogueProjectionOblique = 194,
    commandeDialoguePlanDeFace = 198,
    commandeDialogueIsolePlan = 199,
    commandeDialogueReglagesImpression = 301,
};
// Commands from this one on push no undo snapshot.
constexpr std::uint16_t premiereCommandeSansAnnulation = 255;

// Messages of the dialog commands.
enum : std::uint16_t {
    erreurDialoguePasLibre = 604,            // "L'objet #1 n'est pas libre."
    erreurDialoguePasModifiable = 606,       // "L'objet #1 n'est pas modifiable."
    erreurDialogueNonDessinable = 619,
    erreurDialoguePilotageInterdit = 621,    // "Le pilotage de l'objet libre #1 est interdit."
    erreurDialogueValeurIncorrecte = 624,    // "Valeur incorrecte: #1"
    phraseImpressionImpossible = 648,        // "L'impression est impossible."
    phraseLargeurDisponible = 649,           // "... largeur disponible (#1 mm)."
    phraseHauteurDisponible = 650,           // "... hauteur disponible (#1 mm)."
    erreurDialogueAffichageLimite = 657,     // "Les dessins des affichages ne peuvent être limités."
    erreurDialoguePasConvexe = 661,          // "Vous devez donner le nom\r d'un objet convexe."
    erreurDialogueProtegeRappelLimite = 663,
    erreurDialogueProjectionOrthogonale = 669,
    phraseDialogueOui = 4405,
    phraseDialogueLargeurImage = 4407,
    phraseDialogueUniteLongueur = 4411,
    phraseDialogueNonBoucle = 4414,
    phraseDialogueVectoriseeCouleur = 10007,
    phraseDialogueVectoriseeNoirEtBlanc = 10008,
};

// Reasons given to the host when a free object was moved by an assignment of the dialog.
enum : int {
    raisonAffecteReel = 6,
    raisonAffectePoint = 7,
    raisonAffecteCoordonnees = 8,
};

// What the dialog commands ask of the drawing and of the windows, built above the model; filled
// when the library loads. An empty entry does what its comment says.
struct CrochetsDialogue {
    // The picture's rectangle as left, top, width and height in pixels. Empty: the window.
    plat::Rect (*calculeRectangleImage)(TfigureKorimble& f) = nullptr;
    // The print and copy bitmap filled from the figure's picture. Empty: nothing.
    void (*remplitBitmapImpressionCopie)(TfigureKorimble& f) = nullptr;
    // Every drawing marked for the isolated plane. Empty: nothing.
    void (*restreintDessinsAuPlanIsole)(TfigureKorimble& f) = nullptr;
    // The function by values made the object of its editor. Empty: nothing.
    void (*editeFonctionParValeurs)(TfigureKorimble& f, int objet) = nullptr;
};
CrochetsDialogue& crochetsDialogue();

// The argument text of the figure's dialog model: the used fields joined by ";", each ";" of a
// field turned into character 255. A last optional field is the slot after the counted ones.
std::string argumentsDuDialogue(const TmodeleDialogue& modele);

// Runs the pending dialog command.
bool executeCommandeDialogue(TfigureKorimble& figure);

// Commands 68-70 of the dialog: a free real, a free point onto a point, a free point by its
// coordinates in a frame. Errors are shown and mark their field.
bool affecteCommande(TfigureKorimble& figure, std::string_view texte, std::uint8_t origine);

// The assignments of figure-text sentences; mode goes on to the placing of free objects. Each
// does nothing while erreur holds a refusal, and leaves its own there without showing it.
void affecteVariable(TfigureKorimble& figure, std::string_view nom, std::string_view valeur, std::uint16_t& erreur,
                     std::uint8_t mode, std::uint8_t origine);
void affectePointSurPoint(TfigureKorimble& figure, std::string_view point, std::string_view cible,
                          std::uint16_t& erreur, std::uint8_t mode, std::uint8_t origine);
void affectePointParCoordonnees(TfigureKorimble& figure, std::string_view point, std::string_view repere,
                                std::uint16_t& erreur, std::uint8_t mode, std::uint8_t origine, std::string_view x,
                                std::string_view y, std::string_view z);

// Turns the view to the default front plane; nothing when none is set or it cannot be computed.
void metPlanDeFace(TfigureKorimble& figure);

// Command 89: "convex object;objects", every listed object's drawing limited to the convex one.
bool limiteDessins(TfigureKorimble& figure, std::string_view texte);
// Command 198: "plane;steps", the default front plane; champ is the field at fault.
bool mettreDeFaceCommande(TfigureKorimble& figure, std::uint8_t origine, std::string_view texte,
                          std::uint8_t& champ);
// Command 199: ["0;" or "1;"] then the plane to isolate; champ is the field at fault.
bool isolePlanCommande(TfigureKorimble& figure, std::uint8_t origine, std::string_view texte, std::uint8_t& champ);
// Whether the picture at its reference width fits the printable page; the shared table gets
// the width, and on success the picture's origin, size and resolution.
bool verifieFormatImpression(TfigureKorimble& figure);

}  // namespace kr

#pragma once
// Prototypes of space figures: the block of the figure text read into a prototype of the list
// (with its sub-figure, its model sentence turned into a pattern and its prompts), the block
// written back, a prototype made from objects chosen in the figure, a sentence recognised by a
// model sentence, and the computation of an object a prototype made.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/modeles.h"
#include "space/foundation/figure.h"
#include "space/model/listeprototypes.h"

namespace kr {

enum : std::uint16_t {
    erreurSyntaxePrototype = 563,
    erreurTitreSansCrochets = 693,
    erreurFinPrototypeManquante = 694,
    erreurPrototypeTropLong = 695,
    erreurAucunObjetCree = 696,
    erreurDonnesEnTete = 697,
    erreurResultatInterdit = 698,
    erreurInterfaceManquante = 699,
    erreurModeleManquant = 700,
    erreurVec = 701,
    erreurNomInconnuModele = 702,
    erreurNomCreeEnTete = 703,
    erreurNomsASeparer = 704,
    erreurDonneAbsentDuModele = 705,
    erreurNonAntecedent = 706,
    erreurTitreInterdit = 707,
    erreurDonneInutile = 708,
    erreurResultatDonne = 709,
    erreurTropDeMuettes = 710,
    erreurInviteManquante = 711,
};

constexpr std::size_t longueurMaxLignePrototype = 250;
constexpr std::size_t longueurMaxModele = 150;  // texteModele of a prototype's pattern
// One more given object and the result's index has no room among the model's indices.
constexpr int nombreMaxDonnesUtilisables = 8;

// The next line of a block (base::ligneSuivanteBloc): 563 for a line over 250 characters.
std::string ligneSuivante(std::string_view texte, std::size_t& position, std::uint16_t& code);

// Reads the block starting at the position (its first line "Début de [title]") into the
// prototype, whose figureMere is set: code 0, or the message of the first fault. On success the
// position lies past the end line's closing bracket and ligne has grown by the block's lines.
// afficher goes to 0 when the message has already been shown; ligneErreur locates the fault.
void analysePrototype(Tprototype& p, std::string_view texte, std::size_t& position, std::uint16_t& code,
                      std::int32_t& ligneErreur, std::int32_t& ligne, std::uint8_t& afficher);

// The block read into the first free slot of the list for the figure: the slot, or 0 after one
// message (535 when the list is full), the slot freed and ligne on the faulty line.
int litPrototype(TlistePrototypes& liste, TfigureKorimble& f, std::string_view texte, std::size_t& position,
                 std::int32_t& ligne);

// Appends the prototype's block, each line ended by CR LF, after a first CR LF.
void ecritPrototypes(const Tprototype& p, std::string& texte);

// The help line of the prototype, empty when it has none.
std::string_view aidePrototype(const Tprototype& p);

// The objects that the result needs in the figure: inutile the first given object (in
// increasing number below the result) it does not need, 0 when all are; aCopier the needed
// objects past 13 that are not given.
void objetsNecessaires(const TfigureKorimble& f, int resultat, const TensembleObjets& donnes, int& inutile,
                       TensembleObjets& aCopier);

// Command 95: a prototype from the command dialog's fields 1 title, 2 given objects, 3 result,
// 4 model sentence. False after one message, with the faulty field in champACorriger.
bool creePrototype(TfigureKorimble& f);

// The sentence made into an object by the first prototype (not being read) whose model it
// matches: false when none does. A sentence whose arguments cannot be split by the model, or
// whose creation fails, is left with 563.
bool creeObjetSelonPrototype(TfigureKorimble& f, base::TphraseAnalysee& phrase);

// The prototype path of the engine: the given values copied into the sub-figure, the sub-figure
// recomputed, the result (or for dummy variables a function of the sub-figure) copied back.
void calculeParPrototype(TfigureKorimble& f, std::uint8_t objet);

// The engine's prototype path registered (library load).
void installePrototypes();

}  // namespace kr

#pragma once
// The prototypes of a figure: user-defined constructions, each with its own small sub-figure
// whose first user objects are the given objects and whose last object is the result. The list
// serving a figure is that of its figureProprietaire, which alone frees it.
#include <array>
#include <cstdint>

#include "base/chainefixe.h"
#include "base/ensemble.h"
#include "base/modeles.h"
#include "space/foundation/figure.h"

namespace kr {

constexpr int capacitePrototypes = 50;
constexpr int nombreMaxDonnes = 9;
constexpr int capaciteTextePrototype = 5000;

struct Tprototype {
    base::Chaine80 titre{};
    std::array<base::Chaine80, nombreMaxDonnes + 1> invites{};  // prompt k at [k - 1]; N + 1 the result
    // Where the help line starts in texte, from 1; 0 when there is none. A position rather than
    // a pointer, so that the record stays sound however it is moved.
    std::uint16_t aide{};
    std::string phraseModele{};
    std::string phraseModeleEcrite{};
    base::TphraseModele modele{};
    std::uint8_t nombreDonnes{};
    std::uint8_t nombreMuettes{};
    std::array<std::uint8_t, 3> muettes{};
    std::array<std::uint16_t, 3> reelsMuettes{};
    base::Ensemble256 objetsVariables{};
    base::Ensemble256 objetsFixes{};
    std::uint8_t premierVariable{};
    std::uint8_t codeResultat{};
    std::uint8_t categorieResultat{};
    std::uint8_t nombreReelsResultat{};
    std::uint16_t placeResultat{};
    std::uint8_t solideResultat{};
    std::uint8_t maillageResultat{};
    std::uint8_t enLecture{};
    TfigureKorimble* figureMere{};  // not owned
    std::array<std::uint8_t, nombreMaxDonnes + 1> categoriesDonnes{};
    std::uint8_t premierCree{};
    std::array<std::uint16_t, nombreMaxDonnes> placesDonnes{};
    std::array<std::uint8_t, nombreMaxDonnes> slotsDonnes{};  // request antecedent or expression read into
    std::array<std::uint8_t, nombreMaxDonnes> solidesDonnes{};
    base::Chaine80 signature{};
    TfigureKorimble* sousFigure{};  // owned
    std::array<char, capaciteTextePrototype> texte{};
    std::uint8_t dessinResultat{};
    std::uint8_t couleurVariableResultat{};
    base::Ensemble256 droitesDonneesGraduees{};
};

// Slot k at [k - 1], null for a free slot.
struct TlistePrototypes {
    std::array<Tprototype*, capacitePrototypes> prototypes{};
};

// A new empty list for the figure, its old one freed first when the figure owns it.
void nouvelleListePrototypes(TfigureKorimble& f);
// Frees the prototype's sub-figure and record; the slot becomes empty. Slots outside 1..50 do
// nothing.
void liberePrototype(TlistePrototypes& liste, int place);
// Every prototype, then the list; the pointer becomes null.
void liberePrototypes(TlistePrototypes*& liste);
// The list that serves the figure: its owner's.
TlistePrototypes* listePrototypesDe(const TfigureKorimble& f);

}  // namespace kr

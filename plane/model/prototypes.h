#pragma once
// User macro-constructions (prototypes): the figure's list of them and their records. Here the
// list and its records are made and freed; reading, analysing and using them comes later.
#include <array>
#include <cstdint>
#include <string>

#include "base/chainefixe.h"
#include "plane/foundation/modeles.h"
#include "plane/model/figure.h"
#include "plane/model/fonctions.h"

namespace vr {

constexpr int capacitePrototypes = 50;
constexpr int capaciteObjetsDonnes = 9;
constexpr int capaciteVariablesMuettes = 3;
constexpr int capaciteDefinitionPrototype = 5000;

// Arrays numbered from 1 in the system hold entry k at [k - 1].
struct Tprototype {
    base::Chaine80 titre;  // without its brackets
    // Prompt k for given object k, prompt n + 1 for the result.
    std::array<base::Chaine80, capaciteObjetsDonnes + 1> invites{};
    TtexteDetenu commentaire;  // one line of help; null when none
    base::ChaineCourte modeleCode;  // the model sentence as a pattern with "#1", "#2" ...
    base::ChaineCourte modeleEcrit;
    TphraseModele modele;
    std::uint8_t nbDonnes{};
    std::uint8_t nbMuettes{};
    std::array<std::uint8_t, capaciteVariablesMuettes> muettes{};
    std::array<std::uint16_t, capaciteVariablesMuettes> reelsMuettes{};
    TensembleObjets dependantsMuettes{};
    TensembleObjets ensembleTravail{};
    TensembleObjets necessairesVariables{};
    TensembleObjets necessairesFixes{};
    std::uint8_t premierARecalculer{};
    std::uint8_t codeResultat{};
    TcategorieObjet categorieResultat{};
    std::uint8_t nbReelsResultat{};
    std::uint16_t indiceResultat{};  // first real, or function slot for categories 9, 22..24
    std::uint8_t resultatLibre{};
    std::uint8_t incomplet{};  // while analysed; never matched in this state
    TfigureVarenda* proprietaire{};
    std::array<TcategorieObjet, capaciteObjetsDonnes + 1> categories{};
    std::array<std::uint8_t, capaciteObjetsDonnes> positionsDonnes{};
    std::uint8_t premierCree{};
    TensembleObjets nommables{};
    std::array<std::uint16_t, capaciteObjetsDonnes> reelsDonnes{};
    base::Chaine80 ordreArguments;
    base::SousFigureDetenue<TfigureVarenda> sousFigure;
    std::string definition;  // at most capaciteDefinitionPrototype characters
    std::uint8_t styleDuModele{};
    std::uint8_t couleurVariable{};
    TensembleObjets droitesMunies{};
};

// Slot k at [k - 1]; empty slots null.
struct TlistePrototypes {
    std::array<Tprototype*, capacitePrototypes> prototypes{};
};

// Frees the figure's list and gives it a new one with every slot empty.
void nouvelleListePrototypes(TfigureVarenda& figure);
// The figure lets its list go; the list and every prototype in it are freed with the last
// holder (a command's backup may hold it a while longer).
void liberePrototypes(TfigureVarenda& figure);
// Frees the prototype of slot 1..50 with what it owns; the slot becomes empty.
void liberePrototype(TlistePrototypes& liste, int numero);
// The prototype of slot 1..50, null when empty or out of range.
Tprototype* prototypeNumero(const TlistePrototypes* liste, int numero);
inline Tprototype* prototypeNumero(const TlistePrototypesPartagee& liste, int numero) {
    return prototypeNumero(liste.get(), numero);
}

}  // namespace vr

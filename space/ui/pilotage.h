#pragma once
// Keyboard piloting of a space figure's free object, the moves it makes to its dependants, the
// host told of every move, and the values shared with other figures.
#include <cstdint>

#include "base/export.h"
#include "base/revision.h"
#include "space/foundation/figure.h"

namespace kr {

// Key command codes of the piloting moves.
enum : std::uint8_t {
    touchePiloteHaut = 2,
    touchePiloteBas = 3,
    touchePiloteDroite = 4,
    touchePiloteGauche = 5,
    touchePilotePageHaut = 6,
    touchePilotePageBas = 7,
};
// The key command that moves the rotation step up its ladder.
constexpr std::uint8_t commandePasRotationPlus = 246;

// Reasons of a move told to the host, sent as WM_KEYUP with key toucheMobileBouge + reason.
constexpr std::int32_t toucheMobileBouge = 1032;
enum : std::uint8_t {
    raisonMouvementGlissement = 0,
    raisonMouvementClavier = 1,
    raisonMouvementTemps = 5,
    raisonMouvementSaisie = 16,
};

// Makes the object the piloted one unless it is invalid; marks its dependants.
void choisitObjetPilote(TfigureKorimble& figure, int objet);
void marqueDependantsPilote(TfigureKorimble& figure);
void recalculeDependantsPilote(TfigureKorimble& figure);
// The parameter increment of one key press.
double pasDePilotage(const TfigureKorimble& figure);
bool changePasDePilotage(TfigureKorimble& figure, double facteur);
// Code 246 moves up the ladder, any other down. Always true.
bool changePasRotation(TfigureKorimble& figure, std::uint8_t code);
// One keyboard move of the piloted object (key command codes 2..7).
bool piloteAuClavier(TfigureKorimble& figure, std::uint8_t code);
void entraineObjetsColles(TfigureKorimble& figure, TensembleObjets& deplaces);
void redessineEnsembleModifie(TfigureKorimble& figure, const TensembleObjets& objets);
void signaleMouvementPilote(TfigureKorimble& figure, std::uint8_t raison);
// The same, false when the host destroyed the figure while it handled the notice: the caller
// must then stop touching the figure.
bool signaleMouvementEtVerifie(TfigureKorimble& figure, std::uint8_t raison);
void exporteValeursPartagees(TfigureKorimble& figure);
// Of what the figure's text writes, what a clock's tick or values taken in may move: its free
// objects' values as the text writes them.
base::ValeursEcrites valeursLibres(const TfigureKorimble& figure);
void integreImportation(TfigureKorimble& figure);

// Library load: the model's interface hooks.
void installePilotage();

}  // namespace kr

VK_EXPORT void KRimporteMouvement(std::int32_t numero);

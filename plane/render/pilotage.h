#pragma once
// The piloted object: the one free object of a figure that the arrow keys move by its step and
// a mouse drag moves while the button is held; the points stuck to it that follow; the host told
// of each move; and the shared values passed to the other figures of the process.
#include <cstdint>

#include "base/export.h"
#include "base/revision.h"
#include "plane/model/figure.h"
#include "plane/model/genreslibres.h"  // the arrow codes

namespace vr {

// Reasons of the host notification, sent as WM_KEYUP with wParam toucheMobileBouge + reason.
constexpr std::int32_t toucheMobileBouge = 1032;
enum : std::uint8_t {
    raisonGlissement = 0,
    raisonClavier = 1,
    raisonTemps = 5,
    raisonSaisie = 16,
};


// A valid object becomes the piloted one, its dependants marked, its arrows prepared; nothing
// for an invalid one.
void choisitObjetPilote(TfigureVarenda& figure, int objet);
// Bit 9 on the piloted object and on every object that changes when it moves.
void marqueDependantsPilote(TfigureVarenda& figure);
// Recomputes the marked objects, in increasing order.
void recalculeDependantsPilote(TfigureVarenda& figure);
// The direction each arrow gives along the piloted object's support.
void prepareTouchesDePilotage(TfigureVarenda& figure);
// The keyboard step of the piloted object, in its own parameter; 1 without one.
double pasDePilotage(const TfigureVarenda& figure);
// One arrow step (2 up, 3 down, 4 right, 5 left): false when nothing moved.
bool piloteAuClavier(TfigureVarenda& figure, std::uint8_t fleche);
// Multiplies the step: true when it changed.
bool changePasDePilotage(TfigureVarenda& figure, double facteur);
// The piloted object's parameters after its last move, one set for the library: the mouse
// handling compares the parameters it computes with them.
struct ParametresPilote {
    double p1{};
    double p2{};
};
extern ParametresPilote parametresPilote;
void memoriseParametresPilote(TfigureVarenda& figure);
// The piloted object takes the parameters the mouse gives it.
void bougeObjetPilote(TfigureVarenda& figure, double p1, double p2);
// After a stuck point moved onto its target, the points stuck to what moved follow; M gets
// every object moved.
void entraineObjetsColles(TfigureVarenda& figure, TensembleObjets& deplaces);
// Tells the host that the piloted object moved (by a send) and publishes the shared values
// (not for a grab). False when the host destroyed the figure meanwhile: the caller must stop.
bool signaleMouvementPilote(TfigureVarenda& figure, std::uint8_t raison);
void exporteValeursPartagees(TfigureVarenda& figure);
// Of what the figure's text writes, what a clock's tick or values taken in may move: its free
// objects' values as the text writes them.
base::ValeursEcrites valeursLibres(const TfigureVarenda& figure);
// Takes in the shared values other figures changed.
void integreImportation(TfigureVarenda& figure);

}  // namespace vr

VK_EXPORT void VRimporteMouvement(std::int32_t numero);

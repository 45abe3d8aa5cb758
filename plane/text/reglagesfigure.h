#pragma once
// The settings of a figure read from its text: display texts of points, the time period,
// default frame, unit and angles, trace selection, piloted, blocked and looped objects,
// protections and access, clipping frames, picture preferences, shared values, background
// colour, stuck points, forbidden menu options. They act whenever they are read.
#include <cstdint>

#include "plane/foundation/modeles.h"
#include "plane/model/figure.h"
#include "plane/text/reglages.h"

namespace vr {

enum : std::uint16_t {
    erreurPilotageInterdit = 605,  // "Le pilotage de l'objet libre #1 est interdit."
    erreurOptionMenu = 611,        // "#1 est un numéro d'option de menu incorrect."
};

// The handler of a settings sentence; null for the other sentences.
TgestionnairePhrase gestionnaireReglage(std::uint16_t numero);

// The ","-separated menu positions of the sentence's first argument taken out of the commands
// the figure allows, or put back into them when autorise is set; the first error stops.
void appliqueOptionsMenu(TfigureVarenda& figure, TphraseAnalysee& phrase, bool autorise);

}  // namespace vr

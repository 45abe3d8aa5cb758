#pragma once
// The settings of a space figure read from its text: the view, the displays, free values,
// piloting, protections, trace selection, picture preferences, background colour, forbidden
// menu options, and the drawing particulars of an object. They act whenever they are read.
#include <cstdint>

#include "space/foundation/figure.h"
#include "space/foundation/modeles.h"
#include "space/text/gestionnaires.h"

namespace kr {

enum : std::uint16_t {
    commandeGrosCaracteres = 117,
    erreurObjetPasCommande = 533,
    erreurValeurObjetLibre = 605,
    erreurTropDeNombres = 618,
    erreurMotCleInconnu = 620,
    erreurPilotageClavierInterdit = 621,
    erreurValeurHorsBornes = 624,
    erreurPositionMenu = 627,
    erreurPasFonctionParValeurs = 673,
    erreurComposanteCouleur = 676,
};

// Set when the last "Dessin de" line styled the figure's last object; every creation clears it.
extern bool particularitesDernierObjet;

// Applies the particulars (keywords and at most one RGB colour) to object k, from its default
// style when remiseAZero is set; leaves 0, 620 (#1 the keyword) or 676 in erreur.
void appliqueParticularites(TfigureKorimble& figure, int objet, TphraseAnalysee& phrase, bool remiseAZero);

}  // namespace kr

/*
 * Takes a snapshot of a space figure as an EtatFigure, so that difference() can tell whether two
 * figures hold the same settings, objects and prototypes. The figure is only read. Texts and
 * integers go into one list and numbers with their tolerance into another, both in call order,
 * while object items gather under the object's name. The lists are compared position by position,
 * so the order of the calls is part of the result. Objects are referred to by name, so renumbering
 * them is not in itself a difference.
 */
#pragma once
// The settings and prototypes of a space figure, as its text writes them: the view, what the
// settings sentences set, the marks they give objects, and each prototype's block.
#include <string>

#include "space/foundation/figure.h"
#include "space/foundation/objets.h"
#include "space/model/listeprototypes.h"
#include "space/model/prototypes.h"
#include "testing/etatfigure.h"

namespace vktest {

inline EtatFigure etatFigureEspace(const kr::TfigureKorimble& f) {
    using namespace kr;
    EtatFigure e;
    // An object by its name, none for 0 or past the figure.
    auto nom = [&f](int k) { return k > 0 && k <= f.nombreObjets ? nomObjet(f, k) : std::string(); };
    e.entier("objets", f.nombreObjets);
    // Relative, so that a small zoom is still checked closely: at 0.002 the bound is 2e-9, where
    // the absolute form would allow 1e-6.
    e.nombre("zoom", f.zoom, 1e-6, true);
    // Absolute up to 1, then in proportion to the value: an angle of 60 may come back 6e-8 away.
    e.nombre("angle vertical", f.angleVertical, 1e-9);
    e.nombre("angle horizontal", f.angleHorizontal, 1e-9);
    e.nombre("angle frontal", f.angleFrontal, 1e-9);
    e.nombre("position x", f.positionX, 1e-9);
    e.nombre("position y", f.positionY, 1e-9);
    e.nombre("pas de rotation", f.pasRotationClavier, 1e-9);
    e.entier("oblique", f.projectionOblique);
    e.nombre("oblique 1", f.parametresOblique[0], 1e-9);
    e.nombre("oblique 2", f.parametresOblique[1], 1e-9);
    e.entier("noms", f.nomsPointsAffiches);
    e.entier("fil de fer", f.filDeFer);
    e.entier("invalides", f.objetsInvalidesPermis);
    e.entier("pointilles", f.pointillesCaches);
    e.texte("pilote", nom(f.objetPilote));
    e.texte("unite", nom(f.uniteParDefaut));
    e.texte("repere", nom(f.repereParDefaut));
    e.entier("degres", f.anglesEnDegresParDefaut);
    e.entier("mm", f.millimetresReference);
    e.entier("largeur image", f.referenceLargeurImage);
    for (const double c : f.cadreImage) e.nombre("double cadre", c, 1e-9);
    e.entier("copie", f.typeCopie);
    e.entier("zone des affichages", f.hauteurZoneAffichages);
    e.entier("importation", f.echangeActif);
    e.entier("horloge", f.delaiHorloge);
    e.entier("cadrage interdit", f.cadrageInterdit);
    e.entier("plan de face", f.octetPlanDeFace);
    // An entry that names no object still adds its item, so the entries after it keep their
    // positions.
    for (const std::uint8_t p : f.planDeFace) e.texte("plan de face", nom(p));
    e.entier("etapes", f.etapesPlanDeFace);
    for (const std::uint8_t p : f.planIsole) e.texte("plan isole", nom(p));
    e.entier("plan isole actif", f.planIsoleActif);
    e.entier("maintenu", f.planDeFaceMaintenu);
    e.entier("exportation", f.octetValeursPartagees);
    e.entier("vue modifiable", f.vueModifiable);
    // -1 marks a figure without a background of its own, whatever couleurFondPropre holds, and
    // keeps it apart from colour 0.
    e.entier("fond", f.fondPropre ? f.couleurFondPropre : -1);
    e.entier("rotations exportees", f.exporteRotations);
    e.entier("rotations importees", f.importeRotations);
    e.entier("gros", f.grosCaracteres);
    e.entier("hors menu", f.prototypeHorsMenu);
    std::string permises;
    // One character for each number from 0 to 255, so position c of the string tells whether
    // command c is allowed.
    for (unsigned c = 0; c < 256; ++c) permises += f.commandesPermises.contient(c) ? '1' : '0';
    e.texte("commandes permises", permises);
    for (int k = 1; k <= f.nombreObjets; ++k) {
        const TdescripteurObjet& d = f.descripteurs[static_cast<std::size_t>(k)];
        const std::string o = nom(k);
        // The mask limits the comparison to these marks; the other bits of marques are left out.
        e.objet(o, "marques", d.marques & (marqueProtege | marqueAccesInterdit | marqueSansPilotage |
                                           marqueAutreSolution | marquePasNonModifiable |
                                           marqueProtegeSaufRedefinition | marqueRappelLimite));
        e.objet(o, "colle", nom(d.pointColle));
        e.objet(o, "limite", nom(d.boiteLimite));
        e.objet(o, "trace", f.selectionTrace.contient(static_cast<unsigned>(k)));
    }
    const TlistePrototypes* liste = listePrototypesDe(f);
    // A null list ends the loop at once. Empty slots add nothing, so prototypes compare by their
    // order, not their slot: two in slots 0 and 3 equal the same two in slots 0 and 1.
    for (int k = 0; k < capacitePrototypes && liste; ++k) {
        const Tprototype* p = liste->prototypes[static_cast<std::size_t>(k)];
        if (!p) continue;
        e.texte("prototype", p->titre.str());
        e.texte("modele", p->phraseModeleEcrite);
        // The bound is included: with nombreDonnes at 2, prompts 0, 1 and 2 are taken.
        for (int i = 0; i <= p->nombreDonnes; ++i) e.texte("invite", p->invites[static_cast<std::size_t>(i)].str());
        e.texte("aide", std::string(aidePrototype(*p)));
        e.entier("dessin du resultat", p->dessinResultat);
        if (!p->sousFigure) continue;
        e.entier("objets du prototype", p->sousFigure->nombreObjets);
        e.entier("hors menu", p->sousFigure->prototypeHorsMenu);
        e.texte("remarques", p->sousFigure->texteDemarrage ? p->sousFigure->texteDemarrage : "");
    }
    return e;
}

}  // namespace vktest

/*
 * Builds the EtatFigure of a plane figure, to be compared through difference() with the state of
 * another one. General settings come first, then the items of each object under its name, then the
 * prototypes in the order of their numbers. Several items are added only under a condition or
 * reduced to yes or no, so that values counted as equivalent give the same state. An item present
 * on one side only still shows, because the texts after it no longer line up.
 */
#pragma once
// The settings and prototypes of a plane figure, as its text writes them: the view, what the
// settings sentences set, and each prototype's block.
#include <string>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/text/phrasesfigure.h"
#include "testing/etatfigure.h"

namespace vktest {

inline EtatFigure etatFigurePlan(const vr::TfigureVarenda& f) {
    using namespace vr;
    EtatFigure e;
    e.entier("objets", f.nbObjets);
    // The view: the side of its square within a millionth, its centre in windows within 1e-5.
    e.nombre("zoom", f.zoom, 1e-6, true);
    // Dividing by 200 turns the offset into windows, so for a centre within one window the bound
    // of 1e-5 is 0.002 in the offset's own unit.
    e.nombre("centre x", f.decalageX / 200, 1e-5);
    e.nombre("centre y", f.decalageY / 200, 1e-5);
    // Zero and negative heights both count as no zone. If only one state has a zone, its item is
    // compared with the other's "pilote" and reported.
    if (f.hauteurZoneAffichages > 0) e.entier("zone des affichages", f.hauteurZoneAffichages);
    // An object by its name, none for 0 or past the figure.
    auto nom = [&f](int k) { return k > 0 && k <= f.nbObjets ? nomObjet(f, k) : std::string(); };
    e.texte("pilote", nom(f.objetPilote));
    e.texte("repere", nom(f.repereParDefaut));
    e.texte("unite", nom(f.uniteParDefaut));
    e.entier("degres", f.anglesEnDegres);
    e.entier("importation", f.importationActive);
    // Only zero or not zero counts here: 1 and 2 give the same item.
    e.entier("noms", f.nomsPointsAffiches != 0);
    e.entier("periode", f.periodeTemps);
    e.entier("exportation", f.exportationPermise != 0);
    // Three cases in one number: 0 when the setting is not written, 1 when it is written with
    // objetsNonValidesPermis at 0, 2 when that is 1.
    e.entier("non valides", f.reglageNonValidesEcrit ? 1 + f.objetsNonValidesPermis : 0);
    e.entier("cadrage interdit", f.cadrageInterdit != 0);
    e.texte("fond", f.couleurFondDonnee.estVide() ? "" : std::to_string(f.codeCouleurFond));
    e.entier("gros", f.grosCaracteres != 0);
    e.entier("mm", f.mmUniteReference > 0 ? f.mmUniteReference : 0);
    // The image width and the copy type count only with a positive reference in millimetres;
    // without one they may differ freely.
    if (f.mmUniteReference > 0) {
        e.entier("largeur image", f.referenceLargeurImage);
        e.entier("copie", f.typeCopie);
    }
    for (std::size_t i = 0; i < 4; ++i) e.nombre("double cadre", f.doubleCadreImage[i], 1e-6);
    for (int k = 1; k <= f.nbObjets; ++k) {
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        const std::string o = nom(k);
        // Of the predefined objects, only objetRoxy has its protection compared.
        if (k == objetRoxy || k > nombreObjetsPredefinis) {
            // Plain protection excludes the two limited kinds, so a change of kind shows: an
            // object past the predefined ones with protegeRappelLimite gives "protege" 0 and
            // "rappel limite" 1.
            e.objet(o, "protege", objetProtege(d) && !protegeSaufRedefinition(d) && !protegeRappelLimite(d));
            e.objet(o, "rappel limite", k > nombreObjetsPredefinis && protegeRappelLimite(d));
            e.objet(o, "sauf redefinition", k > nombreObjetsPredefinis && protegeSaufRedefinition(d));
        }
        e.objet(o, "acces interdit", accesInterdit(d));
        // Predefined objects stop here, with no item for piloting, trace, limit or display.
        if (k <= nombreObjetsPredefinis) continue;
        e.objet(o, "bloque", objetLibre(d) && interditDePilotage(d));
        e.objet(o, "en boucle", nombreLibreDansIntervalle(d) && pilotageEnBoucle(d));
        e.objet(o, "trace", f.selectionTrace.contient(static_cast<unsigned>(k)));
        if (objetDessinable(d)) e.objet(o, "limite", nom(d.cadreLimitant));
        if (d.codeConstruction == codePointLibrePlan) e.objet(o, "colle", nom(d.pointColle));
        if (d.categorie == categoriePoint) {
            e.objet(o, "affiche", texteAffichageObjet(f, k));
            e.objet(o, "en grand", (d.styleObjet.motStyle & styleAffichageEnGrand) != 0);
        }
    }
    for (int k = 1; k <= capacitePrototypes && f.listePrototypes; ++k) {
        const Tprototype* p = prototypeNumero(f.listePrototypes, k);
        // An incomplete prototype, or one without a subfigure, is passed over whole, title
        // included.
        if (!p || p->incomplet || !p->sousFigure) continue;
        e.texte("prototype", p->titre.str());
        e.texte("modele", p->modeleEcrit.str());
        for (int i = 0; i <= p->nbDonnes; ++i) e.texte("invite", p->invites[static_cast<std::size_t>(i)].str());
        e.texte("aide", p->commentaire ? p->commentaire.texte() : "");
        e.entier("style du modele", p->styleDuModele);
        e.entier("objets du prototype", p->sousFigure->nbObjets);
        e.entier("hors menu", p->sousFigure->prototypeHorsMenu);
        e.texte("remarques", p->sousFigure->texteDemarrage ? p->sousFigure->texteDemarrage.texte() : "");
    }
    return e;
}

}  // namespace vktest

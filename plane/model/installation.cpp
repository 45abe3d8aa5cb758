#include "plane/model/installation.h"

#include <string>

#include "plane/model/catalogue.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/creation.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"

namespace vr {

std::uint8_t objetModifieParDialogue(const TfigureVarenda& f, const TdemandeCreation& d) {
    return d.origine == origineDialogue && f.commandeCourante == commandeModifierObjet ? f.objetDialogue : 0;
}

namespace {

bool nommeParDeuxPoints(std::uint16_t code) { return codeNommeParDeuxPoints(code); }

// Objects whose antecedents are a list of any length: commands and polygons.
bool tailleParListe(std::uint16_t code) {
    return code == codeRepetitionCommandes || (code >= codeCreationIterative && code <= codeAffectationsAleatoires) ||
           code == codeTraceALaDemande || code == codePolygone;
}

void installeParPaires(TfigureVarenda& f, TdemandeCreation& d) {
    d.nomDemande.vide();
    for (int p = 1; p <= d.nombreListe; ++p) {
        if (f.nbObjets >= dernierNumeroObjetCree) {
            d.erreur = erreurStructureSaturee;
            return;
        }
        installeObjet(f, d);
        if (d.erreur > dernierCodeNonBloquant) return;
        const int n = f.nbObjets + 1;
        TdescripteurObjet& objet = objetNumero(f, n);
        objet = d.descripteurDemande;
        octetAntecedentNumero(f, objet.premierAntecedent) = d.liste.at(static_cast<std::size_t>(2 * p - 2));
        octetAntecedentNumero(f, objet.premierAntecedent + 1) = d.liste.at(static_cast<std::size_t>(2 * p - 1));
        f.nbObjets = static_cast<std::uint8_t>(n);
        recalculeObjet(f, n);
        const std::string designation = nomObjetAvecDelimiteurs(f, n);
        if (const std::uint8_t deja = numeroObjetDesigne(f, designation); deja != n) {
            // Already there: a second one would only be written twice and refused on reading.
            libereDonneesObjet(f, n);
            objet = {};
            f.nbObjets = static_cast<std::uint8_t>(n - 1);
            // The object being modified, confirmed as it was, stays as it was.
            if (deja != 0 && deja == objetModifieParDialogue(f, d)) continue;
            nomErreur1.affecte(designation);
            d.erreur = erreurCreeDeuxFois;
            return;
        }
    }
}

// What a redefinition keeps of the object it replaces.
void herite(const TfigureVarenda& f, const TdescripteurObjet& ancien, int numero, TdemandeCreation& d) {
    TdescripteurObjet& nouveau = d.descripteurDemande;
    if (ancien.codeConstruction == nouveau.codeConstruction && objetLibre(ancien)) {
        if (pilotageEnBoucle(ancien)) fixeMarqueObjet(nouveau, marqueSecondeSolution, true);
        if (interditDePilotage(ancien)) fixeMarqueObjet(nouveau, marqueBloque, true);
    }
    if (ancien.categorie == categoriePoint) d.entreeNoms.affecte(texteAffichageObjet(f, numero));
    if (protegeSaufRedefinition(ancien))
        nouveau.marques = static_cast<std::uint16_t>(nouveau.marques | marqueProtege | marqueProtegeSaufRedefinition);
    if (objetDessinable(ancien)) {
        nouveau.styleObjet = ancien.styleObjet;
        nouveau.cadreLimitant = ancien.cadreLimitant;
    }
}

// The style of the last object of the prototype's sub-figure, without its colour objects.
void styleDuModele(const TfigureVarenda& f, TdescripteurObjet& nouveau) {
    const TfigureVarenda* proprietaire = f.figureProprietaire ? f.figureProprietaire : &f;
    const Tprototype* prototype = prototypeNumero(proprietaire->listePrototypes, nouveau.numeroPrototype);
    if (!prototype || !prototype->styleDuModele || !prototype->sousFigure) return;
    const TfigureVarenda& sousFigure = *prototype->sousFigure;
    nouveau.styleObjet = objetNumero(sousFigure, sousFigure.nbObjets).styleObjet;
    nouveau.styleObjet.objetRouge = nouveau.styleObjet.objetVert = nouveau.styleObjet.objetBleu = 0;
}

}  // namespace

void installeDemande(TfigureVarenda& f, TdemandeCreation& d) {
    d.entreeNoms.vide();
    TdescripteurObjet& nouveau = d.descripteurDemande;
    if (nommeParDeuxPoints(nouveau.codeConstruction)) {
        installeParPaires(f, d);
        return;
    }
    // Refused before anything is installed, so that the pools stay as they were.
    if (d.numeroObjet > dernierNumeroObjetCree) {
        d.erreur = erreurStructureSaturee;
        return;
    }
    const int numero = d.numeroObjet;
    const bool redefinition = numero <= f.nbObjets;
    if (redefinition) herite(f, objetNumero(f, numero), numero, d);
    if (nouveau.numeroPrototype == 0 && tailleParListe(nouveau.codeConstruction)) {
        nouveau.nbAntecedentsObj = d.nombreListe;
        if (nouveau.codeConstruction == codePolygone) nouveau.nbPointsObj = d.nombreListe;
    }
    // The new entries go in before the old ones are taken out: a request that does not fit
    // leaves the object it would have replaced whole.
    installeObjet(f, d);
    if (d.erreur > dernierCodeNonBloquant) return;
    if (!redefinition && nouveau.numeroPrototype != 0 && objetDessinable(nouveau)) styleDuModele(f, nouveau);
    // The new descriptor stands in the slot after the last object while its creation line is
    // measured and, for a redefinition, while the old entries come out, so that the closing of
    // the gaps moves its first indices too.
    const int attente = f.nbObjets + 1;
    objetNumero(f, attente) = nouveau;
    f.nbObjets = static_cast<std::uint8_t>(attente);
    if (!ligneCreationAcceptable(f, attente)) {
        // Saved, it would be cut and its file would no longer read.
        libereDonneesObjet(f, attente);
        objetNumero(f, attente) = {};
        f.nbObjets = static_cast<std::uint8_t>(attente - 1);
        d.erreur = erreurStructureSaturee;
        return;
    }
    if (!redefinition) return;
    libereDonneesObjet(f, numero);
    nouveau = objetNumero(f, attente);
    objetNumero(f, attente) = {};
    f.nbObjets = static_cast<std::uint8_t>(attente - 1);
    objetNumero(f, numero) = nouveau;
}

}  // namespace vr

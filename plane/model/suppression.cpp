/*
 * Deletes and protects sets of objects in a figure. A checked deletion goes through three stages:
 * the set grows to take in its dependants, an undo snapshot is taken, then the members are removed
 * one at a time from the highest number down. Each removal closes the gap in the object table and
 * renumbers the references, so object numbers held elsewhere, the shared-variable list included,
 * are stale afterwards. The unchecked deletion joins the same path at the removal.
 */
#include "plane/model/suppression.h"

#include <algorithm>

#include "base/erreurs.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/renumerotation.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"
#include "platform/timer.h"

namespace vr {

namespace {

bool contientObjet(const TensembleObjets& s, int k) { return s.contient(static_cast<unsigned>(k)); }

bool resteUnAffichage(const TfigureVarenda& f) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
        if (f.objets[static_cast<std::size_t>(k)].categorie == categorieAffichage) return true;
    return false;
}

// The members 9 and above, from the highest down so that the numbers still to delete stay
// valid; the shared-variable list, which names objects by number, registered once afterwards.
void supprimeMembres(TfigureVarenda& f, const TensembleObjets& s) {
    const bool inscrite = f.importationActive && f.listeVariablesPartagees;
    if (inscrite) libereListeVariablesFigure(f);
    // Going down matters: with 10 and 12 to delete, removing 10 first would turn 12 into 11 and
    // the set would then name the wrong object. Predefined members of the set are passed over,
    // though their dependants may be in it.
    for (int n = f.nbObjets; n > nombreObjetsPredefinis; --n)
        if (contientObjet(s, n)) supprimeObjet(f, n);
    if (!resteUnAffichage(f)) f.hauteurZoneAffichages = 0;
    if (inscrite) inscritVariablesPartagees(f.numeroFigure);
}

// The object of the set a protected dependant is built on, the lowest from 8 up; any of the set
// when it is built on predefined objects only.
int objetEntrainant(const TfigureVarenda& f, int protege, const TensembleObjets& s) {
    const TensembleObjets communs = ensembleAntecedents(f, protege) & s;
    for (int k = objetTemps; k <= capaciteObjets; ++k)
        if (contientObjet(communs, k)) return k;
    for (int k = 1; k < objetTemps; ++k)
        if (contientObjet(communs, k)) return k;
    return 0;
}

}  // namespace

// Works in one ascending pass. An accepted dependant joins the set at once, so with 9 in the set,
// 12 built on 9 and 15 built on 12, object 12 is added first and 15 is then caught through it.
bool verifieSuppression(TfigureVarenda& f, TensembleObjets& s) {
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        if (contientObjet(s, k) || (ensembleAntecedents(f, k) & s).estVide()) continue;
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        if (objetProtege(d) || protegeSaufRedefinition(d)) {
            // The name must be in place before the message is shown, since its text refers to it.
            nomErreur1.affecte(designationObjet(f, objetEntrainant(f, k, s)));
            afficheErreur(erreurSuppressionProtege);
            return false;
        }
        s.ajoute(static_cast<unsigned>(k));
    }
    return true;
}

bool supprimeEnsemble(TfigureVarenda& f, const TensembleObjets& ensemble) {
    TensembleObjets s = ensemble;
    if (s.estVide() || !verifieSuppression(f, s)) return false;
    const bool importe = f.importationActive;
    if (importe) libereListeVariablesFigure(f);
    // The snapshot comes after the protection check and before the first removal, so either
    // refusal leaves every object in place.
    if (!empileAnnulation(f, f)) {
        // Nothing deleted: the figure takes part in the sharing again.
        if (importe) inscritVariablesPartagees(f.numeroFigure);
        return false;
    }
    supprimeMembres(f, s);
    if (importe) inscritVariablesPartagees(f.numeroFigure);
    if (crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
    f.figureModifiee = 1;
    return true;
}

void supprimeEnsembleSansSauvegarde(TfigureVarenda& f, const TensembleObjets& ensemble) {
    if (ensemble.estVide()) return;
    TensembleObjets s = ensemble;
    ajouteDependants(f, s);
    supprimeMembres(f, s);
}

void supprimeObjet(TfigureVarenda& f, int n) {
    if (n <= nombreObjetsPredefinis || n > f.nbObjets) throw base::ErreurIntervalle("object to delete");
    const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(n)];
    // A running repetition's timer would go on ticking for an object that is no more.
    if (d.codeConstruction == codeRepetitionCommandes && d.premierPoint != 0) {
        const plat::Hwnd fenetre = fenetreDessinFigure(f);
        if (fenetre != 0) plat::killTimer(fenetre, d.premierPoint);
    }
    // The object's data is released while n still designates it; after the rotation, n is the
    // number of its successor.
    libereDonneesObjet(f, n);
    const int dernier = f.nbObjets;
    auto debut = f.objets.begin();
    // With n = 10 and 12 objects, 11 and 12 move down to 10 and 11, and the old 10 lands in slot
    // 12, which is then cleared.
    std::rotate(debut + n, debut + n + 1, debut + dernier + 1);
    f.objets[static_cast<std::size_t>(dernier)] = {};
    f.nbObjets = static_cast<std::uint8_t>(dernier - 1);
    TnouveauxNumeros nouveaux = numerosInchanges();
    // In the same example the map gives 10 → 0, 11 → 10 and 12 → 11, while numbers below 10 stay
    // unchanged.
    nouveaux[static_cast<std::size_t>(n)] = 0;
    for (int k = n + 1; k <= capaciteObjets; ++k) nouveaux[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k - 1);
    renumeroteReferences(f, nouveaux);
}

bool appliqueAttributEnsemble(TfigureVarenda& f, const TensembleObjets& s, bool protege) {
    if (s.estVide()) return false;
    empileAnnulation(f, f);
    f.figureModifiee = 1;
    // Starts at 1, so unlike deletion this also reaches the predefined objects.
    for (int k = 1; k <= f.nbObjets; ++k)
        if (contientObjet(s, k)) fixeMarqueObjet(f.objets[static_cast<std::size_t>(k)], marqueProtege, protege);
    return true;
}

}  // namespace vr

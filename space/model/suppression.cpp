#include "space/model/suppression.h"

#include <algorithm>

#include "space/foundation/objets.h"
#include "space/model/annulation.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/model/renumerotation.h"

namespace kr {

namespace {

// The first object whose designation may name the cause of a refusal: the axes and after.
constexpr int premierObjetNomme = objetAxeX;

bool contient(const TensembleObjets& s, int n) { return s.contient(static_cast<unsigned>(n)); }

bool parmi(const std::array<std::uint8_t, 3>& objets, int n) {
    return std::find(objets.begin(), objets.end(), n) != objets.end();
}

// The object of the set a protected dependant is built on: the lowest from the axes up, any of
// the set when it is built on the first predefined objects only.
int objetEntrainant(const TfigureKorimble& f, int protege, const TensembleObjets& s) {
    const TensembleObjets communs = ensembleAntecedents(f, protege) & s;
    for (int k = premierObjetNomme; k <= capaciteObjets; ++k)
        if (contient(communs, k)) return k;
    for (int k = 1; k < premierObjetNomme; ++k)
        if (contient(communs, k)) return k;
    return 0;
}

// The closed set's members from the highest down, so that the numbers still to delete stay
// valid. A figure still registered in the exchange of shared variables, whose list names objects
// by number, is registered again afterwards.
void supprimeMembres(TfigureKorimble& f, const TensembleObjets& s) {
    const bool inscrite = f.echangeActif && f.variablesPartagees;
    if (inscrite) libereVariablesPartagees(f);
    for (int n = f.nombreObjets; n >= premierObjetUtilisateur; --n)
        if (contient(s, n)) supprimeObjet(f, n);
    if (!contientAffichage(f)) f.hauteurZoneAffichages = 0;
    if (inscrite) inscritVariablesPartagees(f);
}

}  // namespace

bool verifieSuppression(TfigureKorimble& f, TensembleObjets& s) {
    for (int b = premierObjetUtilisateur; b <= f.nombreObjets; ++b) {
        if (contient(s, b) || (ensembleAntecedents(f, b) & s).estVide()) continue;
        const TdescripteurObjet& d = objetNumero(f, b);
        if (objetProtege(d) || protegeSaufRedefinition(d)) {
            nomErreur1.affecte(designationObjet(f, objetEntrainant(f, b, s)));
            afficheErreur(erreurSuppressionProtege);
            return true;
        }
        s.ajoute(static_cast<unsigned>(b));
    }
    return false;
}

bool supprimeEnsemble(TfigureKorimble& f, const TensembleObjets& ensemble) {
    TensembleObjets s = ensemble;
    if (s.estVide() || verifieSuppression(f, s)) return false;
    const bool echange = f.echangeActif != 0;
    if (echange) libereVariablesPartagees(f);
    if (!empileAnnulation(f, f)) {
        // Nothing was deleted: the figure takes part in the exchange again.
        if (echange) inscritVariablesPartagees(f);
        return false;
    }
    supprimeMembres(f, s);
    if (echange) inscritVariablesPartagees(f);
    if (crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
    f.figureModifiee = 1;
    return true;
}

void supprimeEnsembleSansSauvegarde(TfigureKorimble& f, const TensembleObjets& ensemble) {
    if (ensemble.estVide()) return;
    TensembleObjets s = ensemble;
    ajouteDependants(f, s);
    supprimeMembres(f, s);
}

void supprimeObjet(TfigureKorimble& f, int n) {
    if (n < premierObjetUtilisateur || n > f.nombreObjets) throw base::ErreurIntervalle("object to delete");
    if (f.planDeFace[0] != 0 && parmi(f.planDeFace, n)) f.planDeFace = {};
    if (f.planIsole[0] != 0 && parmi(f.planIsole, n)) {
        f.planIsole = {};
        f.planIsoleActif = 0;
        if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
    }
    libereDonneesObjet(f, n);
    const int dernier = f.nombreObjets;
    auto debut = f.descripteurs.begin();
    std::rotate(debut + n, debut + n + 1, debut + dernier + 1);
    f.descripteurs[static_cast<std::size_t>(dernier)] = {};
    f.nombreObjets = static_cast<std::uint8_t>(dernier - 1);
    // Every number of n becomes none (a drawing limited by n is no longer limited, a point stuck
    // to n is free); the routine also moves a running repetition's timer with its object and
    // kills the timer of one that is gone.
    TnouveauxNumeros nouveaux = numerosInchanges();
    nouveaux[static_cast<std::size_t>(n)] = 0;
    for (int k = n + 1; k <= capaciteObjets; ++k) nouveaux[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k - 1);
    renumeroteReferences(f, nouveaux);
}

bool appliqueAttributEnsemble(TfigureKorimble& f, const TensembleObjets& s, bool protege) {
    if (s.estVide()) return false;
    empileAnnulation(f, f);
    f.figureModifiee = 1;
    for (int k = 1; k <= f.nombreObjets; ++k)
        if (contient(s, k)) fixeMarqueObjet(objetNumero(f, k), marqueProtege, protege);
    return true;
}

}  // namespace kr

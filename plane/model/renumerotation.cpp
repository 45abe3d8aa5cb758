/*
 * Carries a change of object numbers through the figure by one table, indexed by the old number
 * and giving the new one, or 0 for an object that is gone. Single bytes are looked up in place,
 * while sets and the review list are rebuilt so that lost entries drop out. Moving an object
 * rotates the descriptors, then builds the matching table and applies it. A table is applied once
 * only: a second pass would take new numbers for old ones.
 */
#include "plane/model/renumerotation.h"

#include <algorithm>
#include <numeric>

#include "base/erreurs.h"
#include "plane/model/commandes.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/figures.h"

namespace vr {

CrochetsDialogues crochetsDialogues;

namespace {

// A reference of 0 stays 0 only because entry 0 of the table is 0, as numerosInchanges leaves it.
void renumerote(std::uint8_t& numero, const TnouveauxNumeros& nouveaux) { numero = nouveaux[numero]; }

// Members below `premier` are dropped too.
void renumeroteEnsemble(TensembleObjets& ensemble, const TnouveauxNumeros& nouveaux, unsigned premier = 1) {
    // Members go into a fresh set: in place, 5 renumbered to 6 could be read again as an old 6.
    if (ensemble.estVide()) return;
    TensembleObjets nouvel{};
    // Empty bytes are passed over whole: most sets hold few objects.
    for (unsigned k = premier; k <= capaciteObjets; ++k) {
        // The 7 added here and the loop's own step make 8, as from 16 to 24. A start inside a byte
        // is tested member by member up to the next multiple of 8.
        if (k % 8 == 0 && ensemble.octets[k / 8] == 0) {
            k += 7;
            continue;
        }
        if (ensemble.contient(k)) nouvel.ajoute(nouveaux[k]);
    }
    nouvel.retire(0);
    ensemble = nouvel;
}

void renumeroteRevueEtapes(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    const int n = std::min<int>(f.nbEtapesRevue, capaciteRevueEtapes);
    int gardees = 0;
    for (int k = 0; k < n; ++k) {
        const std::uint8_t objet = nouveaux[f.listeRevueEtapes[static_cast<std::size_t>(k)]];
        // Writing never overtakes reading, so the list closes up in place: 12, 15, 20 with 15 gone
        // becomes 12, 20.
        if (objet != 0) f.listeRevueEtapes[static_cast<std::size_t>(gardees++)] = objet;
    }
    f.nbEtapesRevue = static_cast<std::uint8_t>(gardees);
    if (f.etapeRevue > f.nbEtapesRevue) f.etapeRevue = f.nbEtapesRevue;
}

}  // namespace

TnouveauxNumeros numerosInchanges() {
    TnouveauxNumeros t{};
    std::iota(t.begin(), t.end(), std::uint8_t{0});
    return t;
}

void renumeroteReferences(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    // A timer's id is its repetition's number: none may go on naming another object.
    if (nouveaux != numerosInchanges()) numerosCommandesChanges(f, nouveaux);
    renumerote(f.objetPilote, nouveaux);
    renumerote(f.dernierLibreBouge, nouveaux);
    renumerote(f.objetDialogue, nouveaux);
    renumerote(f.uniteParDefaut, nouveaux);
    renumerote(f.repereParDefaut, nouveaux);
    renumerote(f.cadreLimitantImage, nouveaux);
    renumeroteEnsemble(f.selectionTrace, nouveaux, objetRoxy);
    renumeroteEnsemble(f.selection, nouveaux);
    renumeroteEnsemble(f.objetsAMettreAJour, nouveaux);
    renumeroteEnsemble(f.droitesDonneesMunies, nouveaux);
    renumeroteEnsemble(f.parametresLibresDonnes, nouveaux);
    renumeroteRevueEtapes(f, nouveaux);

    for (int k = 1; k <= f.nbObjets; ++k) {
        TdescripteurObjet& d = objetNumero(f, k);
        renumerote(d.cadreLimitant, nouveaux);
        renumerote(d.uniteObjet, nouveaux);
        renumerote(d.pointColle, nouveaux);
        renumerote(d.styleObjet.objetRouge, nouveaux);
        renumerote(d.styleObjet.objetVert, nouveaux);
        renumerote(d.styleObjet.objetBleu, nouveaux);
    }
    for (int i = 1; i <= f.nbOctetsAntecedents; ++i) renumerote(octetAntecedentNumero(f, i), nouveaux);
    for (int e = 1; e <= f.nbExpressions; ++e) {
        const TdescripteurExpression& x = expressionNumero(f, e);
        if (x.nbOperandes < 2) continue;
        // Code image: byte 2 the operand count, the operands from byte 4.
        const int n = octetOperandeNumero(f, x.premierOperande + 1);
        // The second bound keeps to this formula's image: with 6 bytes and a count of 5, only
        // bytes 4 to 6 are renumbered.
        for (int j = 0; j < n && 4 + j <= x.nbOperandes; ++j)
            renumerote(octetOperandeNumero(f, x.premierOperande + 3 + j), nouveaux);
    }
    if (crochetsDialogues.renumeroteObjets) crochetsDialogues.renumeroteObjets(f, nouveaux);
    if (crochetsDialogues.numerosObjetsPerdus) crochetsDialogues.numerosObjetsPerdus(f);
    if (f.importationActive && f.listeVariablesPartagees) inscritVariablesPartagees(f.numeroFigure);
}

void deplaceObjet(TfigureVarenda& f, int m, int j) {
    if (m <= nombreObjetsPredefinis || m >= j || j > f.nbObjets) throw base::ErreurIntervalle("object to move");
    auto debut = f.objets.begin();
    // With m = 10 and j = 13, objects 11 to 13 take places 10 to 12 and object 10 takes 13. Pool
    // data stays put, since descriptors carry their own starts.
    std::rotate(debut + m, debut + m + 1, debut + j + 1);
    TnouveauxNumeros nouveaux = numerosInchanges();
    nouveaux[static_cast<std::size_t>(m)] = static_cast<std::uint8_t>(j);
    for (int k = m + 1; k <= j; ++k) nouveaux[static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(k - 1);
    renumeroteReferences(f, nouveaux);
}

}  // namespace vr

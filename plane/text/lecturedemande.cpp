/*
 * Fills a creation request from the argument texts of a sentence, writing into fixed slots counted
 * from 1. Faults are left in the request's error field, so the readers can be called one after
 * another and the result tested at the end. Formula work is skipped once a blocking code is
 * present, while codes up to dernierCodeNonBloquant let it go on. An interval goes twice through
 * the single formula reader, then is put in order when both ends are known numbers.
 */
#include "plane/text/lecturedemande.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "base/erreurs.h"
#include "plane/model/arguments.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"

namespace vr {

// The list readers fill the request's list in place.
static_assert(std::is_same_v<TlisteObjets, decltype(TdemandeCreation::liste)>);

namespace {
constexpr int slotVariableX = 4;  // the formula of a graph, in X

void verifieIndice(int i, int dernier, const char* quoi) {
    if (i < 1 || i > dernier) throw base::ErreurIntervalle(quoi);
}

}  // namespace

void analyseExpressionDemande(const TfigureVarenda& figure, TdemandeCreation& demande, char lettre, int n) {
    verifieIndice(n, capaciteExpressionsDemande, "request expression slot");
    TanalyseExpression& x = demande.expressionsDemande[static_cast<std::size_t>(n - 1)];
    x.modeAcces = demande.origine;
    if (demande.erreur > dernierCodeNonBloquant) return;
    // Defaults are written back before each analysis, so a slot used earlier for a vector or for
    // three variables keeps none of those settings.
    x.nbVariables = 0;
    x.typeResultat = typeReel;
    x.categoriesVariables.fill(categorieReel);
    switch (lettre) {
        case 'L': x.typeResultat = typeVecteur; break;
        case 'T': x.typeResultat = typeRelation; break;
        case 'P': x.nbVariables = 1; break;
        case 'g': x.nbVariables = 2; break;
        case 'h': x.nbVariables = 3; break;
        default: break;
    }
    if (demande.code == codeGrapheFormule && n == slotVariableX) x.lettresVariables[0] = 'X';
    analyseExpression(figure, x, false, demande.erreur);
    // Raised but never lowered here: one formula that needs the unit is enough for the whole
    // request.
    if (x.uniteNecessaire) demande.uniteRequise = 1;
}

void lisIntervalle(const TfigureVarenda& figure, TdemandeCreation& demande, std::string_view item, int r, int s) {
    // The pair fills r and r + 1, so r must stop one below the capacity; the same holds for s.
    verifieIndice(r, capaciteReelsDemande - 1, "request real");
    verifieIndice(s, capaciteExpressionsDemande - 1, "request expression slot");
    if (demande.erreur > dernierCodeNonBloquant) return;
    const std::vector<std::string> bornes = motsDeListeProfondeur(item);
    if (bornes.empty()) {
        demande.erreur = erreurDonneeManquante;
        return;
    }
    auto& slots = demande.expressionsDemande;
    for (int k = 0; k < 2; ++k) {
        if (static_cast<std::size_t>(k) >= bornes.size()) {
            demande.erreur = erreurBorneManquante;
            return;
        }
        TanalyseExpression& x = slots[static_cast<std::size_t>(s - 1 + k)];
        x.texteCode.affecte(bornes[static_cast<std::size_t>(k)]);
        analyseExpressionDemande(figure, demande, '?', s + k);
        if (demande.erreur > dernierCodeNonBloquant) return;
        // A bound that is not constant leaves its real untouched, so the reals mean something only
        // where the slot is constant.
        if (x.estConstante) demande.reels[static_cast<std::size_t>(r - 1 + k)] = x.constantes[0];
    }
    const auto i = static_cast<std::size_t>(s - 1);
    const auto j = static_cast<std::size_t>(r - 1);
    // For "5 2" with r = s = 1 the reals are first 5 and 2, then become 2 and 5. The slots are
    // swapped too, so that each formula stays beside its value. Any code other than 0, even a
    // non-blocking one, keeps the written order.
    if (demande.erreur == 0 && slots[i].estConstante && slots[i + 1].estConstante &&
        demande.reels[j] > demande.reels[j + 1]) {
        std::swap(slots[i], slots[i + 1]);
        std::swap(demande.reels[j], demande.reels[j + 1]);
    }
}

void lisObjetExistant(const TfigureVarenda& figure, TdemandeCreation& demande, std::string_view item,
                      TcategorieObjet categorie, int p) {
    verifieIndice(p, capaciteListeDemande, "request list entry");
    objetExistant(figure, categorie, item, demande.origine, demande.liste[static_cast<std::size_t>(p - 1)],
                  demande.erreur);
}

void lisNomObjetACreer(const TfigureVarenda& figure, TdemandeCreation& demande, std::string& item,
                       TcategorieObjet categorie) {
    // The name is cut before the vec(...) wrapper is taken off, so the length limit covers the
    // wrapper as well.
    std::string nom = item.substr(0, std::min(item.size(), longueurMaxDesignation));
    if (categorie == categorieVecteur) extraitNomVecteur(nom, demande.erreur);
    nomObjetACreer(figure, categorie, nom, demande.origine, demande.numeroObjet, demande.erreur);
    demande.nomDemande.affecte(nom);
    item = nom;
}

}  // namespace vr

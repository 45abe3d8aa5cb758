/*
 * Decides whether a designated object varies with the figure, by one of two routes. The value
 * route draws random positions for the free objects in a temporary copy, recalculates what depends
 * on them and watches the object's reals. The antecedent route moves nothing and walks back
 * through the construction until it meets a free object. testeVariabilite clips the text, chooses
 * the route and turns the answer into 0 or 1.
 */
#include "plane/properties/variabilite.h"

#include <cmath>
#include <memory>
#include <vector>

#include "plane/model/catalogue.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/properties/objetslibres.h"
#include "plane/properties/recherche.h"

namespace vr {

namespace {

std::vector<double> reelsDe(const TfigureVarenda& f, int objet) {
    const TdescripteurObjet& d = objetNumero(f, objet);
    std::vector<double> r(d.nbReelsObj);
    for (int k = 1; k <= d.nbReelsObj; ++k) r[static_cast<std::size_t>(k - 1)] = reelObjet(f, objet, k);
    return r;
}

// Only positions present in both lists are compared, so two empty lists count as unchanged. Going
// from 2.0 to 2.25 is notable, 2.0 to 2.05 is not, and a NaN compares false and so never counts as
// a change.
bool ecartNotable(const std::vector<double>& avant, const std::vector<double>& apres) {
    for (std::size_t i = 0; i < avant.size() && i < apres.size(); ++i)
        if (std::fabs(apres[i] - avant[i]) >= ecartVariation) return true;
    return false;
}

}  // namespace

bool testeObjetVariable(TfigureVarenda& f, std::string_view texte, const TreglagesAgitation& reglages) {
    const int objet = numeroObjetDesigne(f, texte);
    if (objet == 0) return false;
    TlisteNomsTest noms = filtreObjetsLibresCites(f, reglages.nomsAAgiter);
    // The fallback is taken only for the sansListeNoms marker. A list that merely comes out empty
    // is kept, and ends the test with false on the next line.
    if (noms.nombre == sansListeNoms) noms = listeObjetsLibresNonCites(f, reglages.nomsFixes);
    if (noms.nombre == 0) return false;
    TobjetsLibresTest libres{};
    rassembleObjetsLibres(f, noms, libres);
    TensembleObjets aRecalculer{};
    for (int i = 0; i < libres.nombre; ++i) aRecalculer.ajoute(libres.entrees[static_cast<std::size_t>(i)].objet);
    bool varie = false;
    {
        // The block ends the copy's lifetime before the drawing hook below runs, so the hook works
        // on the figure as put back.
        CopieDeTest copie(f);
        std::vector<double> avant = reelsDe(f, objet);
        // Each agitation is compared with the one before it.
        for (int n = 1; n <= reglages.nombreAgitations + 1 && !varie; ++n) {
            tireValeursAleatoires(f, libres);
            ajouteDependants(f, aRecalculer);
            // A single pass in ascending number, which relies on an object coming after those it
            // is built from. Predefined objects are skipped.
            for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k)
                if (aRecalculer.contient(static_cast<unsigned>(k))) recalculeObjet(f, k);
            std::vector<double> apres = reelsDe(f, objet);
            varie = ecartNotable(avant, apres);
            avant = std::move(apres);
        }
    }
    if (crochetsRendu.calculeDessinFigure) crochetsRendu.calculeDessinFigure(f);
    return varie;
}

bool testeAntecedentsVariables(TfigureVarenda& f, std::string_view texte) {
    std::unique_ptr<TrechercheObjet> recherche;
    initialiseRecherche(f, recherche);
    recherche->Noms = std::string(texte);
    ChercheObj(recherche);
    if (recherche->erreur != 0 || recherche->nbTrouves == 0) return false;
    // One generation at a time; an object reached along several paths is visited once.
    TensembleObjets vus{};
    // Only the first match starts the walk; its number is copied out before the search is
    // released.
    std::vector<std::uint8_t> generation{recherche->trouves[0].numero};
    vus.ajoute(generation.front());
    libereRecherche(recherche);
    while (!generation.empty()) {
        std::vector<std::uint8_t> suivante;
        for (const std::uint8_t o : generation) {
            // The starting object is tested too, so a free object satisfies this test by itself.
            if (codeObjetLibre(objetNumero(f, o).codeConstruction)) return true;
            for (const std::uint8_t a : listeAntecedents(f, o)) {
                if (vus.contient(a)) continue;
                // Marked when queued rather than when visited, so two parents in one generation
                // cannot queue it twice.
                vus.ajoute(a);
                suivante.push_back(a);
            }
        }
        generation = std::move(suivante);
    }
    return false;
}

std::uint8_t testeVariabilite(TfigureVarenda& f, std::string_view texte, std::uint8_t quoi) {
    const std::string_view t = texte.substr(0, std::min(texte.size(), longueurMaxTexteTest));
    TtravailTest travail = nouveauTravailTest(f);
    bool tient = false;
    if (quoi == variabiliteValeur) tient = testeObjetVariable(f, t, travail.reglages);
    else if (quoi == variabiliteAntecedents) tient = testeAntecedentsVariables(f, t);
    return tient ? 0 : 1;
}

}  // namespace vr

#include "space/ui/valeursfonction.h"

#include <string>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/model/annulation.h"
#include "space/model/creation.h"
#include "space/model/descripteurobjet.h"
#include "space/model/formules.h"
#include "space/model/renumerotation.h"
#include "space/text/noms.h"

namespace kr {

namespace {
constexpr std::uint8_t origineValFonConfirmee = 4;
}  // namespace

std::uint16_t valideValeursFonction(std::int32_t numero, std::string_view nomSaisi, const Tfonction& table,
                                    bool interpolee, std::uint8_t& objetCree) {
    TfigureKorimble* pf = figureDeNumero(numero);
    if (!pf) return 0;
    TfigureKorimble& f = *pf;
    std::string nom(nomSaisi.substr(0, std::min<std::size_t>(nomSaisi.size(), 10)));
    base::oteBlancsExtremes(nom);
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    nomObjetACreer(f, categorieFonction, nom, origineValFonConfirmee, k, e);
    if (e == erreurAnnulee) return e;
    if (bloque(e)) {
        afficheErreur(e);
        return e;
    }
    const auto pose = [&](Tfonction& t) {
        fen::copiePointsValFon(table, t);
        t.interpolee = interpolee ? 1 : 0;
    };
    if (k <= f.nombreObjets && objetNumero(f, k).codeConstruction == codeFonctionParValeurs && fonctionObjet(f, k)) {
        empileAnnulation(f, f);
        pose(*fonctionObjet(f, k));
    } else {
        const bool nouveau = k > f.nombreObjets;
        // A redefined function gives back its own slot, which the new table then takes.
        const bool aSaPlace = !nouveau && objetNumero(f, k).fonctionObjet != 0;
        if (k > capaciteObjets || (!aSaPlace && (!f.stockFonctions || premiereFonctionLibre(*f.stockFonctions) == 0))) {
            afficheErreur(erreurStructureSaturee);
            return erreurStructureSaturee;
        }
        empileAnnulation(f, f);
        TdescripteurObjet d{};
        initialiseDescripteurObjet(f, f.couleurCourante, d);
        d.codeConstruction = codeFonctionParValeurs;
        d.categorie = categorieFonction;
        if (!nouveau) libereDonneesObjet(f, k);
        d.longueurNom = static_cast<std::uint8_t>(nom.size());
        d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        f.texteNoms += nom;
        if (nouveau) f.nombreObjets = k;
        objetNumero(f, k) = d;
        objetNumero(f, k).fonctionObjet = nouvelleFonctionObjet(f, codeFonctionParValeurs);
        if (Tfonction* t = fonctionObjet(f, k)) pose(*t);
    }
    objetCree = k;
    // Saved, the function would otherwise be lost without a question.
    f.figureModifiee = 1;
    previentHoteModification(numero, true);
    return 0;
}

}  // namespace kr

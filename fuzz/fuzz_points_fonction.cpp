// Any bytes as the points and the domain of a space function by values, with and without
// formulas: the reader never reads or writes outside its record, keeps at most 500 points in
// strictly increasing abscissas, and answers with its own messages.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "space/model/constructions/fonctions.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/formules.h"
#include "space/model/tests/objetessai.h"

namespace {

struct Figure {
    kr::essai::FigureNeuve figure;
    std::uint8_t place = 0;
    Figure() {
        kr::enregistreCalculsFonctions();
        kr::essai::creeObjet(*figure, kr::codeVariableReelleLibre, "a", {}, {2, 2}, {"0"});
        const std::uint8_t v = kr::essai::creeObjet(*figure, kr::codeFonctionParValeurs, "v");
        place = kr::objetNumero(*figure, v).fonctionObjet;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static Figure* fig = new Figure;
    kr::TfigureKorimble& f = *fig->figure;
    kr::Tfonction& h = *f.stockFonctions->fonctions[fig->place - 1u];
    h.nbPoints = 0;
    const std::string texte(reinterpret_cast<const char*>(donnees), std::min<std::size_t>(taille, 2000));
    const std::size_t coupure = texte.find('|');
    const std::string points = texte.substr(0, coupure);
    for (const bool expressions : {false, true}) {
        std::uint16_t erreur = 0;
        kr::analysePointsFonction(f, fig->place, points, expressions, erreur);
        if (erreur != 0 && erreur != kr::erreurStructureSaturee && erreur != kr::erreurDonneeManquante &&
            erreur != kr::erreurSyntaxe && erreur != kr::erreurValeurIncorrecte)
            std::abort();
    }
    if (coupure != std::string::npos) {
        std::uint16_t erreur = 0;
        kr::analyseDomaine(f, fig->place, texte.substr(coupure + 1), erreur);
    }
    if (h.nbPoints > base::capacitePointsFonction) std::abort();
    for (int i = 1; i < h.nbPoints; ++i)
        if (!(h.abscisses[i] > h.abscisses[i - 1])) std::abort();
    return 0;
}

// Any bytes as a space figure file, read as the loaded library reads one, written back, read
// again and written again: the reader never reads or writes outside its records, and whatever
// part of the text it took writes a text that reads back to itself, into the same figure (its
// view, settings and prototypes).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/tablepartagee.h"
#include "fuzz/bibliothequeespace.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "testing/etatfigureespace.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace {

using namespace kr;

// The figure's text read into a new figure, which must be the figure written: that figure's
// own text.
std::string relu(const std::string& texte, const vktest::EtatFigure& ecrite) {
    TfigureKorimble* g = vkfuzz::nouvelleFigureEspace();
    if (litTexteFigure(*g, texte, 2) != 0) std::abort();
    if (const std::string d = difference(ecrite, vktest::etatFigureEspace(*g)); !d.empty()) {
        std::fprintf(stderr, "read back to another figure: %s\n", d.c_str());
        std::abort();
    }
    std::string t;
    ecritTexteFigure(*g, t);
    libereFigure(g);
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const bool charge = (vkfuzz::chargeBibliothequeEspace(), true);
    (void)charge;
    if (taille > longueurMaxFichierFigure) return 0;
    demarrageDiffere = true;
    const std::string texte(reinterpret_cast<const char*>(donnees), taille);
    TfigureKorimble* f = vkfuzz::nouvelleFigureEspace();
    litTexteFigure(*f, texte, 2);
    std::string ecrit;
    const std::uint16_t erreur = ecritTexteFigure(*f, ecrit);
    const vktest::EtatFigure ecrite = vktest::etatFigureEspace(*f);
    libereFigure(f);
    if (erreur != 0) return 0;
    if (relu(ecrit, ecrite) != ecrit) std::abort();
    return 0;
}

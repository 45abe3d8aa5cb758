// Any bytes sent by a host as lines to run on a living space figure: the sentences act one by one
// until one fails. Whatever the lines do, the run leaves no backup and no line mode behind, and
// the figure still writes a text that reads again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/tablepartagee.h"
#include "fuzz/bibliothequeespace.h"
#include "platform/cp1252.h"
#include "space/foundation/figures.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"
#include "space/model/sauvegardefigure.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/ui/executiontexte.h"

namespace {

using namespace kr;

constexpr std::int32_t numero = 1;
// Written in UTF-8.
const char* const departLignes =
    "Figure Korimble\r\n"
    "A point libre dans l'espace\r\nObjet libre A, paramètres: 0, 0, 0\r\n"
    "B point libre dans l'espace\r\nObjet libre B, paramètres: 2, 0, 0\r\n"
    "C point libre dans l'espace\r\nObjet libre C, paramètres: 0, 2, 0\r\n"
    "s segment [AB]\r\n"
    "M point libre sur le segment s\r\n"
    "p plan (ABC)\r\n"
    "S sphère de centre A et de rayon 1 (unité de longueur Uxyz)\r\n"
    "e affichage du texte: bonjour\r\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    static const bool charge = (vkfuzz::chargeBibliothequeEspace(), true);
    (void)charge;
    if (taille > longueurMaxFichierFigure) return 0;
    const std::string lignes(reinterpret_cast<const char*>(donnees), taille);
    TfigureKorimble* f = vkfuzz::nouvelleFigureEspace();
    f->numeroFigure = numero;
    demarrageDiffere = true;
    if (litTexteFigure(*f, plat::utf8ToCp1252(departLignes), 2) != 0) std::abort();
    tableFiguresOuvertes[numero - 1] = f;
    // Lines run as a host sends them: the start-up sentences act at once.
    demarrageDiffere = false;
    try {
        executeLignesFigure(numero, lignes.c_str(), false);
    } catch (const base::ErreurExecution&) {
    }
    if (nombreSauvegardes() != 0 || f->lignesSurFigureExistante != 0 || !f->ensembleDialogue.estVide()) std::abort();
    std::string texte;
    if (ecritTexteFigure(*f, texte) == 0) {
        TfigureKorimble* relue = vkfuzz::nouvelleFigureEspace();
        demarrageDiffere = true;
        try {
            litTexteFigure(*relue, texte, 2);
        } catch (const base::ErreurExecution&) {
        }
        libereFigure(relue);
    }
    tableFiguresOuvertes[numero - 1] = nullptr;
    libereFigure(f);
    return 0;
}

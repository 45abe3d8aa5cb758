// Mouse records a window may hand a space figure, on any figure: the bytes up to the first zero
// are read as a figure text (an empty text gives a figure with a free object of every draggable
// kind), each five bytes after it as one record (its kind, with Ctrl, Shift and the open tool
// window in the high bits, then x and y as signed 16-bit client coordinates), sent through the
// dispatcher. No drag outlives the records: the figure is freed with nothing left behind.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/tablepartagee.h"
#include "fuzz/bibliothequeespace.h"
#include "platform/cp1252.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/repereecran.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/vues.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/ui/evenements.h"
#include "space/ui/pilotage.h"
#include "space/ui/selectionobjet.h"
#include "space/ui/souris.h"

// Declared at global scope with C linkage, outside the namespace below, so that the call links to
// the exported function.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace {

using namespace kr;

// Indexed by the low three bits of a record's kind, modulo 5: values 5, 6 and 7 fall back on the
// move, left press and left release.
constexpr std::int32_t messagesSouris[] = {messageFigureSouris, messageFigureGaucheBas, messageFigureGaucheHaut,
                                           messageFigureDroitBas, messageFigureDroitHaut};
// Indexed by two bits, so it needs four entries; with 0 at both ends, half of the values mean no
// tool window.
constexpr std::uint8_t annexes[] = {0, typeAnnexeDialogueCommande, typeAnnexeStyles, 0};
// Figure numbers start at 1, and the table of open figures is indexed by the number less one.
constexpr std::int32_t numero = 1;

// Every draggable kind of free object and a display, written in UTF-8.
const char* const figureDeDepart =
    "Figure Korimble\r\n"
    "A point libre dans l'espace\r\nObjet libre A, paramètres: 0, 0, 0\r\n"
    "B point libre dans l'espace\r\nObjet libre B, paramètres: 2, 0, 0\r\n"
    "C point libre dans l'espace\r\nObjet libre C, paramètres: 0, 2, 0\r\n"
    "D point libre dans l'espace\r\nObjet libre D, paramètres: 0, 0, 2\r\n"
    "s segment [AB]\r\n"
    "M point libre sur le segment s\r\n"
    "d droite (AC)\r\n"
    "N point libre sur la droite d\r\n"
    "h demi-droite d'origine A passant par D\r\n"
    "H point libre sur la demi-droite h\r\n"
    "c cercle d'axe (AD) passant par B\r\n"
    "P point libre sur le cercle c\r\n"
    "a arc de cercle d'axe (AD), d'origine B et d'extrémité C\r\n"
    "Q point libre sur l'arc a\r\n"
    "p plan (ABC)\r\n"
    "R point libre dans le plan p\r\n"
    "t polygone convexe de sommets ABC\r\n"
    "T point libre dans le polygone t\r\n"
    "S sphère de centre A et de rayon 1 (unité de longueur Uxyz)\r\n"
    "U point libre sur la sphère S\r\n"
    "V point libre à coordonnées entières (repère Rxyz)\r\n"
    "e affichage du texte: bonjour\r\n";

plat::FunctionWindow* fenetre = nullptr;
// Supplies the handle of the open tool window; its messages are dropped at the end of each input.
plat::FunctionWindow* annexe = nullptr;

// Runs once. The GUI application comes first, since the windows created at the end need it.
void chargeEspace() {
    plat::ensureGuiApplication();
    vkfuzz::chargeBibliothequeEspace();
    enregistreBlocDessin();
    enregistrePreDessins();
    enregistreVues();
    installeEvenements();
    installePilotage();
    installeSouris();
    distancePointage = 31;
    fenetre = new plat::FunctionWindow([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
    annexe = new plat::FunctionWindow([](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; });
}

// The figure's own number must match the slot it is given in the table of open figures.
TfigureKorimble* nouvelleFigure() {
    TfigureKorimble* f = vkfuzz::nouvelleFigureEspace();
    f->fenetreFigure = fenetre->handle();
    f->numeroFigure = numero;
    f->vueModifiable = 1;
    return f;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    // The comma expression in a static initialiser loads everything on the first input only.
    static const bool charge = (chargeEspace(), true);
    (void)charge;
    const void* zero = std::memchr(donnees, 0, taille);
    // Without a zero byte the whole input is text, and the record loop then starts past the end
    // and makes no turn.
    const std::size_t longueurTexte =
        zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - donnees) : taille;
    // Returning -1 tells libFuzzer not to keep the input in its corpus. It comes before the figure
    // is created, so there is nothing to free.
    if (longueurTexte > longueurMaxFichierFigure) return -1;
    demarrageDiffere = true;
    TfigureKorimble* f = nouvelleFigure();
    if (longueurTexte == 0) {
        // The built-in figure must read whole.
        if (const std::int32_t ligne = litTexteFigure(*f, plat::utf8ToCp1252(figureDeDepart), 2)) {
            std::fprintf(stderr, "built-in figure: line %d refused\n", static_cast<int>(ligne));
            std::abort();
        }
    } else {
        // The result is ignored on purpose: a text refused partway still leaves a figure to send
        // the records to.
        litTexteFigure(*f, std::string(reinterpret_cast<const char*>(donnees), longueurTexte), 2);
    }
    // The parity of the input's size chooses whether an image frame is shown. As a record is five
    // bytes, adding one switches the choice.
    f->cadreImageAffiche = (taille & 1) != 0;
    if (f->cadreImageAffiche) f->cadreImage = {0.1, 0.1, 0.9, 0.9};
    calculeRepereEcran(*f);
    prepareDessinComplet(*f);
    // The dispatcher receives only a number, so the figure must be in the table before the first
    // record is sent, and it goes in once its screen frame and drawing are ready.
    tableFiguresOuvertes[numero - 1] = f;

    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // Skips the zero. With four bytes of text, the records start at 5 and 10; fewer than five
    // bytes left at the end are ignored.
    for (std::size_t i = longueurTexte + 1; i + 5 <= taille; i += 5) {
        // For example 0x89 holds Ctrl (0x80), picks entry 1 of annexes with bits 3 and 4, and with
        // its low bits picks message 1, the left press.
        const std::uint8_t genre = donnees[i];
        plat::setAsyncKeyState(plat::VK_CONTROL, (genre & 0x80) != 0);
        plat::setAsyncKeyState(plat::VK_SHIFT, (genre & 0x40) != 0);
        t->typeFenetreAnnexe = annexes[(genre >> 3) & 3];
        // The type and both handles change together: with no tool window the handles are 0 as
        // well.
        t->fenetreAnnexe = t->typeFenetreAnnexe ? annexe->handle() : 0;
        t->fenetreProprietaireAnnexe = t->typeFenetreAnnexe ? fenetreDessinFigure(*f) : 0;
        // Low byte first: 0x10 then 0xFF give 0xFF10, which is -240 as a signed 16-bit coordinate.
        // The message then packs y in the high half and x in the low half, as Windows mouse
        // messages do.
        const std::uint32_t x = donnees[i + 1] | donnees[i + 2] << 8, y = donnees[i + 3] | donnees[i + 4] << 8;
        TmessageFigure m{messagesSouris[(genre & 7) % 5], 0, static_cast<std::int32_t>(y << 16 | x), 0};
        traiteMessageKRParNumero(numero, &m);
    }
    // The shared table and the key states outlive this call; clearing them gives the next input
    // the same starting state.
    t->typeFenetreAnnexe = 0;
    t->fenetreAnnexe = 0;
    t->fenetreProprietaireAnnexe = 0;
    plat::setAsyncKeyState(plat::VK_CONTROL, false);
    plat::setAsyncKeyState(plat::VK_SHIFT, false);
    // Messages still queued for the tool window would otherwise be there when the next input runs.
    plat::removeMessages(annexe->handle(), 0, 0xFFFFFFFF);
    // Ends a drag that the records left open, for instance a press with no release after it; the
    // drag state must then be zero.
    relachementSourisDroite(*f, {});
    if (f->etatGlisser) std::abort();
    // The slot is emptied before the figure is freed, so the table at no time points to freed
    // memory.
    tableFiguresOuvertes[numero - 1] = nullptr;
    libereFigure(f);
    return 0;
}

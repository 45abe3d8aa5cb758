#include "plane/text/application.h"

#include <memory>
#include <optional>
#include <string>

#include "base/annulations.h"
#include "base/etat.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "plane/foundation/phrases.h"
#include "plane/model/annulation.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/prototypes.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/text/execution.h"
#include "plane/text/lecture.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::size_t capaciteTexte = 65536;  // characters of a figure text, terminator apart
constexpr std::uint16_t phraseTexteExecutable = 11157;
constexpr std::uint16_t phraseTexteIncorrect = 11158;
constexpr std::uint16_t phraseAttention = 11308;

// Whole texts are read as a file is: the sentences that need the window wait in the start-up
// text.
std::uint16_t litTexteEntier(TfigureVarenda& f, const char* texte) {
    const base::ValeurPendant<bool> enBloc(executionLigneALigne, false);
    return litTexteFigure(f, texte, origineTexte);
}

// From the editor the user confirms that the figure is replaced.
bool confirmeRemplacement() {
    const base::FocusRendu focus;
    const base::BoiteOuverte boite;
    return plat::messageBox(0, phraseAvecSautsDeLigne(phraseTexteExecutable), phraseDeNumero(phraseAttention),
                            plat::MB_YESNO | plat::MB_ICONWARNING | plat::MB_DEFBUTTON2 | plat::MB_TASKMODAL) ==
           plat::IDYES;
}

}  // namespace

bool appliqueTexteFigure(TfigureVarenda& f, const char* texte, bool depuisEditeur, std::int32_t& ligne) {
    ligne = 0;
    if (!texte) return false;
    // What no figure file could hold could never be saved: the figure and its undo store stay.
    if (base::refuseTexteTropLong(phraseDeNumero, texte, depuisEditeur)) return false;
    detruitMenuFigure(f);
    sauvegardeFigure(f);
    // The backup keeps the prototypes until the outcome is known.
    f.listePrototypes = nullptr;
    reinitialiseFigure(f);
    ligne = litTexteEntier(f, texte);
    bool succes = ligne == 0;
    // A text that reads into a figure whose own text would not fit is refused as too long a one.
    const bool tropGrand = succes && !texteFigureEcrivible(f);
    if (tropGrand) base::signaleTexteTropGrand(phraseDeNumero, depuisEditeur);
    succes = succes && !tropGrand;
    if (succes && depuisEditeur && figureAutonome(f) && f.fenetreDessin != 0) succes = confirmeRemplacement();

    if (succes) {
        // The figure's own text given again changes nothing: no undo step, no revision.
        std::optional<base::MarqueModification> inchangee;
        if (TfigureVarenda* ancienne = figureSauvegardee()) {
            ancienne->figureProprietaire = ancienne;
            base::reprendDrapeauxAnnulation(f, *ancienne);
            inchangee = base::empileSiTexteChange<ChangementsVarenda>(f, *ancienne,
                                                                      [&] { empileAnnulation(f, *ancienne); });
            liberePrototypes(*ancienne);
        }
        libereSauvegardeFigure();
        if (f.periodeTempsModifiee) {
            f.periodeTempsModifiee = 0;
            const plat::Hwnd fenetre = fenetreDessinFigure(f);
            if (f.tempsActif && fenetre != 0) {
                plat::killTimer(fenetre, minuterieTemps);
                plat::setTimer(fenetre, minuterieTemps, f.periodeTemps);
            }
        }
        if (crochetsRendu.redimensionneFigure) crochetsRendu.redimensionneFigure(f);
        reinscritVariablesPartagees(f);
        annonceDemarrage(f);
        if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
        f.figureModifiee = 1;
        if (inchangee) f.figureModifiee.remetRevision(*inchangee);
        // Saveable now (the text was refused otherwise): the next time it grows too large is told.
        signaleTailleFigure(f);
        previentHoteModification(f.numeroFigure, true);
    } else {
        detruitMenuFigure(f);
        // What the reading made of prototypes goes; the figure's own come back with the backup.
        liberePrototypes(f);
        restaureFigure(f);
        if (!depuisEditeur && !tropGrand) base::afficheMessage(phraseDeNumero(phraseTexteIncorrect), f.titre.vue());
    }
    if (crochetsRendu.exporteValeursPartagees) crochetsRendu.exporteValeursPartagees(f);
    return succes;
}

std::uint16_t testeTexteFigureNouvelle(const char* texte) {
    if (!texte) return 0;
    const base::ValeurPendant<bool> silence(base::modeSilencieux, true);
    const FigureDetenue f(new TfigureVarenda{});
    f->largeurFenetre = largeurFigureSansFenetre;
    f->hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(*f);
    f->numeroFigure = 0;
    const std::string copie = std::string(texte).substr(0, capaciteTexte);
    return litTexteEntier(*f, copie.c_str());
}

}  // namespace vr

#pragma once
// Configuration files (".cfg"): which items of the main window's menus a class does not see, a
// few other choices and a working folder, written by the preferences window and applied once at
// start-up. Texts are Windows-1252 with CR LF line ends; every text but the header and the folder
// is a phrase of the language named by the header, without '&'.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/chainefixe.h"
#include "base/ensemble.h"
#include "base/tablepartagee.h"

namespace shell {

class TFenetrePrincipale;

// Options 0 to 21 (15 is not used), choices 0 to 6.
constexpr unsigned derniereOption = 21;
constexpr unsigned optionNonUtilisee = 15;
constexpr unsigned nombreChoix = 7;
constexpr std::size_t tailleMaxConfiguration = 50000;

struct ToptionMenu {
    std::uint16_t phraseItem, phraseMenu;
};
// Entry n: the option of bit n; the unused bit has phrase 0.
extern const std::array<ToptionMenu, derniereOption + 1> optionsMenus;
extern const std::array<std::uint16_t, nombreChoix> phrasesChoix;

enum : unsigned {
    bitOptionNouveauPlan = 0, bitOptionNouvelEspace, bitOptionOuvrirPlan, bitOptionOuvrirEspace, bitOptionEnregistrer,
    bitOptionEnregistrerSous, bitOptionFermeFigure, bitOptionImprimer, bitOptionConfigImpr, bitOptionImage, bitOptionCascade,
    bitOptionTuile, bitOptionTuile2, bitOptionAideVarenda, bitOptionAideKorimble, bitOptionAideProgramme = 16, bitOptionLangue,
    bitOptionFondNoir, bitOptionAssocier, bitOptionPreferences, bitOptionBarreOutils,
};
enum : unsigned {
    choixSansNonValides = 0, choixFondNoir, choixUneFigure, choixSansBarre, choixSansSauvegarde, choixSansRecents,
    choixUneInstance,
};

struct Tconfiguration {
    TcodeLangue langue = 0;  // 1 French, 2 English, 3 German
    base::Ensemble256 optionsCachees{};
    base::Ensemble256 autresChoix{};
    base::ChaineCourte dossier{};
    bool modelePlan = false;
    bool modeleEspace = false;
};

// The file's text in the current language: the options to hide, the choices ticked, and the
// folder when its box is ticked and it is not empty.
std::string texteConfiguration(const base::Ensemble256& optionsCachees, const base::Ensemble256& choix,
                               bool dossierCoche, std::string_view dossier);
// Reads a text as a configuration file: false without a header. Leaves the templates alone.
bool lisTexteConfiguration(std::string_view texte, Tconfiguration& configuration);
// Reads the file and looks for its templates beside it: false when it is missing, too long or
// has no header.
bool litFichierConfiguration(const std::string& nom, Tconfiguration& configuration);
// At start-up: the file's sets and folder go into the shared table and its templates become the
// texts of new figures. False when the file could not be read.
bool appliqueFichierConfiguration(const std::string& nom);
// Then the main window follows the shared table: hidden items, one-figure mode, recent files,
// tool bar, folder, invalid objects and several instances.
void appliqueConfigurationAlaFenetre(TFenetrePrincipale& fenetre);

}  // namespace shell

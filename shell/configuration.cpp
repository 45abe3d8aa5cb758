/*
 * Turns the hidden menu options, the other choices and a starting folder into a plain text, reads
 * such a text back, and applies it to the program. The text holds menu phrases rather than
 * numbers, so it can only be read with the phrases of the language its heading names. Applying a
 * file goes in two steps: its contents are first copied into the shared table and the model
 * figures beside it installed, then the main window is adjusted from that table. The window step
 * therefore has to come after the file step, and does nothing without a table.
 */
#include "shell/configuration.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <iterator>
#include <optional>

#include "base/languefigures.h"
#include "plane/foundation/langues.h"
#include "plane/text/execution.h"
#include "platform/dialogs.h"
#include "platform/filenames.h"
#include "shell/demarrage.h"
#include "shell/espace.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"

namespace shell {

// The row number is the option's bit in the hidden set and also its place in the list of actions
// in appliqueConfigurationAlaFenetre, so the two lists must keep the same order. Row 15 is empty
// here and null there.
const std::array<ToptionMenu, derniereOption + 1> optionsMenus = {{
    {11372, 11001}, {11373, 11001}, {11431, 11001}, {11432, 11001}, {11007, 11001}, {11006, 11001},
    {11389, 11001}, {11053, 11001}, {11417, 11001}, {11019, 11001}, {11385, 11384}, {11386, 11384},
    {11387, 11384}, {11381, 11050}, {11382, 11050}, {0, 0},         {11418, 11050}, {11377, 11376},
    {11435, 11376}, {11421, 11376}, {11424, 11376}, {11388, 11376},
}};
// Entry n is the phrase for bit n of the set of choices; reordering the entries changes what a bit
// means.
const std::array<std::uint16_t, nombreChoix> phrasesChoix = {11436, 11437, 11438, 11439, 11440, 11446, 11451};

namespace {

constexpr const char* crlf = "\r\n";
constexpr std::uint16_t phraseOptionsAretirer = 11441;
constexpr std::uint16_t phraseAutresChoix = 11427;
constexpr std::uint16_t phraseDossier = 11428;
constexpr std::uint16_t phraseFichierNonValide = 11443;
// Shared by the writer and the reader; a code such as "EN)" completes it.
constexpr std::string_view entete = "Varenda-Korimble (";

// The phrases of the language named while a file is read, whatever happens in between. Only
// phrases are looked up: the figures, written in the user's language, are not told.
struct LangueProvisoire {
    explicit LangueProvisoire(TcodeLangue l) {
        if (TtableDesVariablesPartagees* t = table()) ecrite.emplace(*t, l);
    }
    std::optional<base::LangueEcrite> ecrite;
};

// Wants CR LF on both sides, so a phrase that merely begins or ends a longer line does not match.
// The very first line of a text can never match.
bool contientLigne(std::string_view texte, const std::string& ligne) {
    return texte.find(crlf + ligne + crlf) != std::string_view::npos;
}

bool existe(const std::string& nom) { return plat::isRegularFile(nom); }

// The name with its last three characters replaced.
std::string nomVoisin(const std::string& nom, std::string_view extension) {
    // The dot is kept: "classe.abc" with "v2w" gives "classe.v2w". A name under three characters
    // gives an empty one.
    return nom.size() < 3 ? std::string() : nom.substr(0, nom.size() - 3) + std::string(extension);
}

void avertitModeleRefuse(std::uint16_t phraseTitre, const std::string& modele) {
    const TtableDesVariablesPartagees* t = table();
    plat::messageBox(t ? t->fenetrePrincipale : 0, phrase(phraseFichierNonValide) + crlf + modele,
                     phraseSansEt(phraseTitre), plat::MB_ICONWARNING);
}

}  // namespace

std::string texteConfiguration(const base::Ensemble256& optionsCachees, const base::Ensemble256& choix,
                               bool dossierCoche, std::string_view dossier) {
    const TtableDesVariablesPartagees* t = table();
    // Without a table the heading says "FR)", as it does for every language other than 2 and 3.
    const TcodeLangue langue = t ? t->langue : 1;
    std::string texte(entete);
    texte += langue == 2 ? "EN)" : langue == 3 ? "DE)" : "FR)";
    bool premier = true;
    for (unsigned n = 0; n <= derniereOption; ++n) {
        if (n == optionNonUtilisee || !optionsCachees.contient(n)) continue;
        // The section title is written just before its first option, so an empty set leaves no
        // section at all.
        if (premier) texte += std::string(crlf) + crlf + phrase(phraseOptionsAretirer);
        premier = false;
        texte += crlf + phraseSansEt(optionsMenus[n].phraseItem);
    }
    premier = true;
    for (unsigned n = 0; n < nombreChoix; ++n) {
        if (!choix.contient(n)) continue;
        if (premier) texte += std::string(crlf) + crlf + phrase(phraseAutresChoix);
        premier = false;
        texte += crlf + phraseSansEt(phrasesChoix[n]);
    }
    if (dossierCoche && !dossier.empty()) {
        // CR LF and the folder fit a short string.
        texte += std::string(crlf) + crlf + phrase(phraseDossier) + crlf;
        texte += dossier.substr(0, base::ChaineCourte::capacite - 2);
    }
    // The closing CR LF lets contientLigne find the last line as well.
    return texte + crlf;
}

// Resets the language, both sets and the folder before reading, so on failure they are left empty
// with language 0. The model flags are not touched here.
bool lisTexteConfiguration(std::string_view texte, Tconfiguration& c) {
    c.langue = 0;
    c.optionsCachees.vide();
    c.autresChoix.vide();
    c.dossier.vide();
    for (const auto& [code, langue] : {std::pair{"FR)", 1}, std::pair{"DE)", 3}, std::pair{"EN)", 2}})
        if (texte.find(std::string(entete) + code) != std::string_view::npos) {
            c.langue = TcodeLangue(langue);
            break;
        }
    if (c.langue == 0) return false;
    // Must live until the return: every phrase looked up below has to be in the file's language,
    // not the user's.
    const LangueProvisoire provisoire(c.langue);
    for (unsigned n = 0; n <= derniereOption; ++n)
        if (n != optionNonUtilisee && contientLigne(texte, phraseSansEt(optionsMenus[n].phraseItem)))
            c.optionsCachees.ajoute(n);
    for (unsigned n = 0; n < nombreChoix; ++n)
        if (contientLigne(texte, phraseSansEt(phrasesChoix[n]))) c.autresChoix.ajoute(n);
    const std::string marque = crlf + phraseSansEt(phraseDossier) + crlf;
    if (const std::size_t p = texte.find(marque); p != std::string_view::npos) {
        const std::string_view reste = texte.substr(p + marque.size());
        // The folder ends at the first CR or LF, or at the short string's capacity when that comes
        // sooner or no line end follows.
        c.dossier.affecte(reste.substr(0, std::min(reste.find_first_of("\r\n"), base::ChaineCourte::capacite)));
    }
    return true;
}

bool litFichierConfiguration(const std::string& nom, Tconfiguration& c) {
    c = Tconfiguration{};
    const std::optional<std::string> texte = plat::readFileStart(nom, tailleMaxConfiguration);
    // A text that reaches the limit is refused whole rather than read in part.
    if (!texte || texte->size() >= tailleMaxConfiguration) return false;
    if (!lisTexteConfiguration(*texte, c)) return false;
    c.modelePlan = existe(nomVoisin(nom, "v2w"));
    c.modeleEspace = existe(nomVoisin(nom, "k3w"));
    return true;
}

// On false the shared table is unchanged. A refused model only brings a warning and the result
// stays true. The file's language serves for reading alone and is not copied to the table.
bool appliqueFichierConfiguration(const std::string& nom) {
    Tconfiguration c;
    if (!existe(nom) || !litFichierConfiguration(nom, c)) return false;
    if (TtableDesVariablesPartagees* t = table()) {
        t->optionsMenusCachees = c.optionsCachees;
        t->autresChoix = c.autresChoix;
        t->dossierConfiguration = c.dossier;
    }
    if (c.modelePlan) {
        const std::string modele = nomVoisin(nom, "v2w");
        const base::ChaineCourte n = base::ChaineCourte::de(modele);
        if (!VRInstalleTexteFigureNouvelle(&n)) avertitModeleRefuse(11372, modele);
    }
    // Without the space library its model is skipped with no message.
    if (c.modeleEspace)
        if (const TbibliothequeEspace* e = bibliothequeEspace()) {
            const std::string modele = nomVoisin(nom, "k3w");
            const base::ChaineCourte n = base::ChaineCourte::de(modele);
            if (!e->KRInstalleTexteFigureNouvelle(&n)) avertitModeleRefuse(11373, modele);
        }
    return true;
}

// Menu items are only hidden, never shown again, so a second call with fewer hidden options does
// not bring any back.
void appliqueConfigurationAlaFenetre(TFenetrePrincipale& f) {
    TtableDesVariablesPartagees* t = table();
    if (!t) return;
    const base::Ensemble256& cachees = t->optionsMenusCachees;
    const base::Ensemble256& choix = t->autresChoix;
    QAction* const items[derniereOption + 1] = {
        f.Nouvellefigureduplan, f.Nouvellefiguredelespace, f.OuvrirPlan, f.OuvrirEspace, f.Enregistrer,
        f.EnregistrerSous, f.FermeFigure, f.Imprimer1, f.configImpr, f.EnregistreImage, f.WindowCascadeItem,
        f.WindowTileItem, f.WindowTileItem2, f.AideVarendaW, f.AideKorimblW, nullptr, f.AideDunmarel,
        f.MenuLangue->menuAction(), f.FigureSurFondNoir, f.ItemAssocier, f.Preference, f.Barredoutils1};
    for (unsigned n = 0; n <= derniereOption; ++n)
        if (items[n] && cachees.contient(n)) {
            items[n]->setVisible(false);
            // A hidden action could otherwise still be triggered from elsewhere in the program; a
            // disabled one ignores its shortcut too.
            items[n]->setEnabled(false);
        }
    // The buttons follow their items; the save button too, or it would save what the item hides.
    if (cachees.contient(bitOptionOuvrirPlan)) f.BoutonChargerPlan->setVisible(false);
    if (cachees.contient(bitOptionOuvrirEspace)) f.BoutonChargerEspace->setVisible(false);
    if (cachees.contient(bitOptionEnregistrer)) {
        f.BoutonSauver->setVisible(false);
        f.BoutonSauver->setEnabled(false);
    }
    auto toutesCachees = [&](std::initializer_list<unsigned> bits) {
        for (unsigned b : bits)
            if (!cachees.contient(b)) return false;
        return true;
    };
    // A menu's title goes only when all the options listed for it are hidden.
    if (toutesCachees({bitOptionAideVarenda, bitOptionAideKorimble, bitOptionAideProgramme})) f.Aide->menuAction()->setVisible(false);
    if (toutesCachees({bitOptionLangue, bitOptionFondNoir, bitOptionAssocier, bitOptionPreferences, bitOptionBarreOutils}))
        f.menuOptions->menuAction()->setVisible(false);
    globaux().modeUneFigure = choix.contient(choixUneFigure);
    f.interditRecents(choix.contient(choixSansRecents));
    if (globaux().modeUneFigure || toutesCachees({bitOptionCascade, bitOptionTuile, bitOptionTuile2}))
        f.Fenetre->menuAction()->setVisible(false);
    const bool barre = !choix.contient(choixSansBarre);
    f.BarreDeBoutons->setVisible(barre);
    // Keeps the item's check mark in step with the bar.
    f.Barredoutils1->setChecked(barre);
    if (!t->dossierConfiguration.estVide()) plat::setCurrentFolder(t->dossierConfiguration.str());
    // The choice forbids, the field permits, hence the negation.
    t->objetsNonValidesPermis = !choix.contient(choixSansNonValides);
    // Figures on black, as the choice says.
    if (choix.contient(choixFondNoir)) {
        // Only switched on here: without the choice, the setting already in the table stays.
        t->figuresSurFondNoir = true;
        f.FigureSurFondNoir->setChecked(true);
    }
    if (choix.contient(choixUneInstance)) ecritValeurRegistre("MultiLancement", "Non");
}

}  // namespace shell

/*
 * Collects the settings of a figure that belong to no creation sentence, such as locks,
 * protections, clipping, units, colours and forbidden menu options, as ready lines for the figure
 * text. lignesReglages goes through them in a fixed order and appends to one list of lines, mostly
 * through helpers that pick objects by a test and write their names. A setting at its default or
 * without objects adds nothing, not even its blank line. The menu options and the piloted object
 * may come from the crochetsRendu hooks.
 */
#include "plane/text/ecriturereglages.h"

#include <functional>

#include "base/chaines.h"
#include "base/nombres.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/text/ecriture.h"
#include "plane/text/phrasesfigure.h"

namespace vr {

namespace {

// Every line carries its CR LF in front, so a bare CR LF shows as an empty line before the next
// one.
constexpr std::string_view ligneVide = "\r\n";
// The longest line the reader takes; a list that is not chunked goes on another line before it.
constexpr std::size_t longueurMaxLigneLueReglages = 250;
// Bounds the text of each coordinate of the double frame.
constexpr std::size_t longueurMaxFraction = 10;
constexpr std::uint8_t indentationPreferences = 2;
// A figure with this period writes no line for it.
constexpr std::uint16_t periodeTempsParDefaut = 100;
using Lignes = std::vector<std::string>;

std::string ligneReglage(std::uint16_t numero, std::string_view parametres = {}, std::uint8_t indentation = 0) {
    return ligneTexteFigure(numero, parametres, indentation);
}

// The names the test picks among the user objects, by the text given for each.
std::vector<std::string> noms(const TfigureVarenda& f, int premier,
                              const std::function<bool(int)>& retenu,
                              std::string (*texte)(const TfigureVarenda&, int) = nomObjet) {
    // Names come out in object order. When nothing is picked the result is empty, which makes
    // ecritListe write nothing at all.
    std::vector<std::string> resultat;
    for (int k = premier; k <= f.nbObjets; ++k)
        if (retenu(k)) resultat.push_back(texte(f, k));
    return resultat;
}

// The items after ", ", each cut to 80 characters; as soon as the list passes 60 characters
// the sentence is written with it (the first time `premiere`, then `suite`) and the list starts
// again. A blank line comes before the first sentence.
void ecritListe(Lignes& lignes, std::uint16_t premiere, std::uint16_t suite, const std::vector<std::string>& items) {
    // Returning before the blank line keeps unused settings from leaving gaps in the text.
    if (items.empty()) return;
    lignes.emplace_back(ligneVide);
    std::string liste;
    std::uint16_t numero = premiere;
    // Writes the pending list and moves on to the continuation sentence. Callers with no separate
    // continuation pass the same number twice.
    auto ecrit = [&] {
        lignes.push_back(ligneReglage(numero, liste));
        liste.clear();
        numero = suite;
    };
    for (std::string item : items) {
        base::coupe(item, longueurMaxItem);
        if (!liste.empty()) liste += ", ";
        liste += item;
        // The test comes after the item is added, so a piece has at most 60 characters before its
        // last item and 60 + 2 + 80 = 142 with it. That bound is what keeps the sentence short
        // enough for a line.
        if (liste.size() > longueurMorceau) ecrit();
    }
    if (!liste.empty()) ecrit();
}

// One line per box frame with the drawable objects it clips. The list is not chunked, but a
// line that the reader would refuse goes on in another line for the same frame.
void lignesDessinsLimites(const TfigureVarenda& f, Lignes& lignes) {
    // A first pass looks for one clipped object, because the blank line has to come before the
    // first sentence and must not appear alone. Both passes start at objetRoxy, so predefined
    // objects from there on can be clipped too.
    bool limite = false;
    for (int k = objetRoxy; k <= f.nbObjets && !limite; ++k)
        limite = objetDessinable(f.objets[k]) && f.objets[k].cadreLimitant != 0;
    if (!limite) return;
    lignes.emplace_back(ligneVide);
    for (int cadre = nombreObjetsPredefinis + 1; cadre <= f.nbObjets; ++cadre) {
        if (f.objets[cadre].categorie != categorieCadre) continue;
        const std::string nom = nomObjet(f, cadre);
        const std::size_t phrase = phraseDeNumero(phraseDessinsLimites).size();
        std::string liste;
        for (int k = objetRoxy; k <= f.nbObjets; ++k) {
            if (!objetDessinable(f.objets[k]) || f.objets[k].cadreLimitant != cadre) continue;
            std::string item = nomObjetAvecDelimiteurs(f, k);
            base::coupe(item, longueurMaxItem);
            // The sum foresees the line with the next item and its ", ". With a sentence of 40, a
            // name of 2, a list of 200 and an item of 7, it makes 40 + 2 + 200 + 2 + 7 = 251, over
            // 250, so the list is written and the item opens a new line. The test for an empty
            // list avoids a line without objects when one item is too long by itself.
            if (!liste.empty() && phrase + nom.size() + liste.size() + 2 + item.size() > longueurMaxLigneLueReglages) {
                lignes.push_back(ligneReglage(phraseDessinsLimites, nom + ";" + liste));
                liste.clear();
            }
            if (!liste.empty()) liste += ", ";
            liste += item;
        }
        if (!liste.empty()) lignes.push_back(ligneReglage(phraseDessinsLimites, nom + ";" + liste));
    }
}

void lignesPreferencesImage(const TfigureVarenda& f, Lignes& lignes) {
    // A reference unit of zero or less stands for no image preferences, and the whole block is
    // left out.
    if (f.mmUniteReference <= 0) return;
    lignes.push_back(ligneReglage(phrasePreferencesImage));
    const std::uint16_t reference = f.referenceLargeurImage ? phraseLargeurImage : phraseUniteUoxy;
    lignes.push_back(ligneReglage(phraseUniteReference,
                           phraseDeNumero(reference) + ";" + base::texteReel(f.mmUniteReference),
                           indentationPreferences));
    // Any type other than the two vector ones is written as point by point.
    const std::uint16_t type = f.typeCopie == typeCopieVectoriseeCouleur       ? phraseVectoriseeCouleur
                               : f.typeCopie == typeCopieVectoriseeNoirEtBlanc ? phraseVectoriseeNoirEtBlanc
                                                                               : phrasePointParPoint;
    lignes.push_back(ligneReglage(phraseTypeCopie, phraseDeNumero(type), indentationPreferences));
}

void lignesProtections(const TfigureVarenda& f, Lignes& lignes) {
    constexpr int premier = nombreObjetsPredefinis + 1;
    auto d = [&f](int k) -> const TdescripteurObjet& { return f.objets[static_cast<std::size_t>(k)]; };
    std::vector<std::string> proteges;
    // The origin frame is tested by itself because the search below starts after the predefined
    // objects. It comes first in the list.
    if (objetProtege(d(objetRoxy))) proteges.push_back(nomObjetAvecDelimiteurs(f, objetRoxy));
    for (const std::string& n :
         noms(f, premier,
              [&](int k) {
                  // Objects under one of the two narrower protections have their own sentences
                  // further down, so they are kept out of the general one.
                  return objetProtege(d(k)) && !protegeSaufRedefinition(d(k)) && !protegeRappelLimite(d(k));
              },
              nomObjetAvecDelimiteurs))
        proteges.push_back(n);
    ecritListe(lignes, phraseObjetsProteges, phraseObjetsProteges, proteges);
    ecritListe(lignes, phraseProtegesRappelLimite, phraseProtegesRappelLimite,
               noms(f, premier, [&](int k) { return protegeRappelLimite(d(k)); }, nomObjetAvecDelimiteurs));
    ecritListe(lignes, phraseProtegeSaufRedefinition, phraseProtegeSaufRedefinition,
               noms(f, premier, [&](int k) { return protegeSaufRedefinition(d(k)); }, nomObjetAvecDelimiteurs));
    // This list starts at object 1: unlike the protections, forbidden access is looked up on all
    // the predefined objects.
    ecritListe(lignes, phraseObjetsAccesInterdit, phraseObjetsAccesInterdit,
               noms(f, 1, [&](int k) { return accesInterdit(d(k)); }, nomObjetAvecDelimiteurs));
}

// Lines that stand each for one object, with one blank line before the first.
void lignesParObjet(const TfigureVarenda& f, Lignes& lignes, const std::function<std::string(int)>& ligneObjet) {
    // ligneObjet returns an empty string for an object that has no line. The blank line waits for
    // the first real one.
    bool premiere = true;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        const std::string l = ligneObjet(k);
        if (l.empty()) continue;
        if (premiere) lignes.emplace_back(ligneVide);
        premiere = false;
        lignes.push_back(l);
    }
}

}  // namespace

// Returns an empty string for the default frame, which tells lignesReglages to leave out the blank
// line as well.
std::string ligneDoubleCadre(const TfigureVarenda& f) {
    std::string valeurs[4];
    for (std::size_t i = 0; i < 4; ++i) {
        valeurs[i] = base::texteReel(f.doubleCadreImage[i]);
        base::coupe(valeurs[i], longueurMaxFraction);
    }
    // The comparison is made on the written texts, not on the numbers, so a value that is written
    // 0.1 counts as the default whatever its rounding in binary.
    if (valeurs[0] == "0.1" && valeurs[1] == "0.1" && valeurs[2] == "0.9" && valeurs[3] == "0.9") return {};
    return ligneReglage(phraseDoubleCadre, valeurs[0] + ";" + valeurs[1] + ";" + valeurs[2] + ";" + valeurs[3]);
}

std::vector<std::string> lignesOptionsInterdites(const TfigureVarenda& f) {
    Lignes lignes;
    // Both hooks are needed: one lists the forbidden commands, the other gives their place in the
    // menus. Without either, no line is written.
    if (!crochetsRendu.listeMenusInterdits || !crochetsRendu.codeMenuDeCommande) return lignes;
    std::string texte;
    // Must be called with a non-empty text, since it removes the trailing comma without checking.
    // Both calls below make sure of that.
    auto ferme = [&] {
        texte.pop_back();  // the last ","
        lignes.push_back(ligneReglage(phraseOptionsInterdites, texte));
        texte.clear();
    };
    for (std::uint16_t commande : crochetsRendu.listeMenusInterdits(f.commandesDisponibles)) {
        const std::string position = crochetsRendu.codeMenuDeCommande(commande);
        // A command that has no place in the menus cannot be named in the text and is passed over.
        if (position.empty()) continue;
        // Here the length is tested before the next position is added, so a piece that has passed
        // 60 characters, comma included, is closed only if another position follows.
        if (texte.size() > longueurMorceau) ferme();
        texte += position + ",";
    }
    if (!texte.empty()) ferme();
    return lignes;
}

// The order of the blocks below is the order of the lines in the text. Each block adds its own
// blank line where it wants one, so blocks can be moved without upsetting their neighbours'
// spacing.
std::vector<std::string> lignesReglages(const TfigureVarenda& f) {
    constexpr int premier = nombreObjetsPredefinis + 1;
    auto d = [&f](int k) -> const TdescripteurObjet& { return f.objets[static_cast<std::size_t>(k)]; };
    auto seule = [](Lignes& l, std::uint16_t numero, bool ligneVideAvant) {
        if (ligneVideAvant) l.emplace_back(ligneVide);
        l.push_back(ligneReglage(numero));
    };
    Lignes l;

    // The looping flag counts only for a free number in an interval, so it is tested together with
    // that kind.
    ecritListe(l, phrasePilotageEnBoucle, phrasePilotageEnBoucle,
               noms(f, premier, [&](int k) { return nombreLibreDansIntervalle(d(k)) && pilotageEnBoucle(d(k)); }));
    ecritListe(l, phraseObjetsBloques, phraseObjetsBloques,
               noms(f, premier, [&](int k) { return objetLibre(d(k)) && interditDePilotage(d(k)); }));
    // A setting that names an object the figure no longer has writes no line: none could be
    // read back.
    const std::uint8_t pilote =
        crochetsRendu.objetPiloteApresGeste ? crochetsRendu.objetPiloteApresGeste(f) : f.objetPilote;
    // The hook's answer, when it is set, replaces the number held in the figure. Zero and numbers
    // past the last object write nothing.
    if (pilote != 0 && pilote <= f.nbObjets) {
        l.emplace_back(ligneVide);
        l.push_back(ligneReglage(phraseObjetPilote, nomObjet(f, pilote)));
    }
    // The only list here whose continuation lines use a sentence of their own.
    ecritListe(l, phraseSelectionTrace, phraseSuiteSelectionTrace,
               noms(f, premier, [&](int k) { return f.selectionTrace.contient(static_cast<unsigned>(k)); },
                    nomObjetAvecDelimiteurs));
    lignesDessinsLimites(f, l);
    if (const std::string cadre = ligneDoubleCadre(f); !cadre.empty()) {
        l.emplace_back(ligneVide);
        l.push_back(cadre);
    }
    lignesPreferencesImage(f, l);
    // A predefined frame as default needs no line; only one made by the user, and still in the
    // figure, is named.
    if (f.repereParDefaut > nombreObjetsPredefinis && f.repereParDefaut <= f.nbObjets) {
        l.emplace_back(ligneVide);
        l.push_back(ligneReglage(phraseRepereParDefaut, nomObjet(f, f.repereParDefaut)));
    }
    if (f.uniteParDefaut > nombreObjetsPredefinis && f.uniteParDefaut <= f.nbObjets) {
        l.emplace_back(ligneVide);
        l.push_back(ligneReglage(phraseUniteParDefaut, nomObjet(f, f.uniteParDefaut)));
    }
    if (f.anglesEnDegres) seule(l, phraseAnglesEnDegres, true);
    lignesProtections(f, l);
    if (f.importationActive) seule(l, phraseImportationActive, false);
    if (f.nomsPointsAffiches == 0) seule(l, phraseNomsPointsCaches, false);
    if (f.periodeTemps != periodeTempsParDefaut) {
        l.emplace_back(ligneVide);
        l.push_back(ligneReglage(phrasePeriodeTemps, base::texteReel(f.periodeTemps)));
    }
    if (f.exportationPermise == 0) seule(l, phraseExportationInterdite, false);
    // Both values of this setting have a sentence, so a separate flag tells whether to write it at
    // all.
    if (f.reglageNonValidesEcrit)
        seule(l, f.objetsNonValidesPermis ? phraseAutoriseNonValides : phraseInterditNonValides, false);
    if (f.cadrageInterdit) seule(l, phraseCadrageInterdit, false);
    // The given colour serves only to tell that a background was set; the value written comes from
    // codeCouleurFond.
    if (!f.couleurFondDonnee.estVide()) {
        l.emplace_back(ligneVide);
        l.push_back(ligneReglage(phraseCouleurFond, texteCouleurRVB(static_cast<std::uint32_t>(f.codeCouleurFond))));
    }
    lignesParObjet(f, l, [&](int k) {
        // Applies to free points of the plane alone. A pointColle of 0, or one past the last
        // object, gives no line.
        if (d(k).codeConstruction != codePointLibrePlan || d(k).pointColle == 0 || d(k).pointColle > f.nbObjets)
            return std::string();
        return ligneReglage(phrasePointColle, nomObjet(f, k) + ";" + nomObjet(f, d(k).pointColle));
    });
    lignesParObjet(f, l, [&](int k) {
        if (d(k).categorie != categoriePoint) return std::string();
        const std::string texte = texteAffichageObjet(f, k);
        if (texte.empty()) return std::string();
        // One style bit chooses between the sentence for large display and the one for display in
        // place.
        const bool enGrand = (d(k).styleObjet.motStyle & styleAffichageEnGrand) != 0;
        return ligneReglage(enGrand ? phraseAfficherEnGrand : phraseAfficherALaPlace, nomObjet(f, k) + ";" + texte);
    });
    const Lignes options = lignesOptionsInterdites(f);
    // The options are built first, so that the blank line is added only when there is at least
    // one.
    if (!options.empty()) l.emplace_back(ligneVide);
    l.insert(l.end(), options.begin(), options.end());
    if (f.grosCaracteres) seule(l, phraseGrosCaracteres, false);
    return l;
}

}  // namespace vr

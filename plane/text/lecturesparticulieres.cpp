/*
 * Fills creation requests from argument items whose objects and formulas come in pairs or in a
 * special order, and rewrites the matching dialog fields in mathematical text. A request reader
 * takes its item with prendItem, puts object numbers in the request's list and formulas in its
 * numbered slots, and copies a formula's value to a real when it is a plain number. List entries,
 * slots and reals are all counted from 1, each reader with its own offset between them. The error
 * slot carries control: a blocking code ends the loops, and lower codes let reading go on. The
 * dialog checks build their result apart and replace the field only at the end.
 */
#include "plane/text/lecturesparticulieres.h"

#include <algorithm>
#include <cmath>

#include "base/chaines.h"
#include "plane/model/catalogue.h"
#include "plane/model/formules.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/text/argumentscommande.h"
#include "plane/text/lecturedemande.h"
#include "plane/text/listes.h"
#include "plane/text/noms.h"

namespace vr {

namespace {

constexpr std::size_t longueurMaxGroupe = 80;
constexpr int premierSlotDecimalesLu = 4;  // slots 1 to 3 hold a table's start, step and rows
constexpr int maxDecimales = 6;
constexpr int slotDefinitionSuite = 2;

bool bloque(std::uint16_t erreur) { return erreur > dernierCodeNonBloquant; }

std::string sansBlancsExtremes(std::string s) {
    base::oteBlancsExtremes(s);
    return s;
}

// Slot n takes the text and is analysed as a real; its value goes to real r when it is a single
// number. False when it holds no single number.
bool lisCoefficient(const TfigureVarenda& f, TdemandeCreation& d, int n, std::string_view texte, int r) {
    TanalyseExpression& x = slotDemande(d, n);
    x.texteCode.affecte(texte);
    analyseExpressionDemande(f, d, '?', n);
    // A formula that is not a plain number is no error: the slot keeps its analysis, real r is
    // left as it was and the error slot tells the two kinds of false apart.
    if (bloque(d.erreur) || !x.estConstante) return false;
    reelDemande(d, r) = x.constantes[0];
    return true;
}

// A stored name in mathematical text, as the dialog fields show it.
std::string nomMath(const TfigureVarenda& f, std::uint8_t n) {
    // The name goes in twice: AB gives \AB;s:AB\.
    const std::string nom = nomObjet(f, n);
    return "\\" + nom + ";s:" + nom + "\\";
}

// The groups of a dialog field, each "(object,formula)" rewritten in mathematical text.
template <class LisObjet>
void reecritGroupes(const TfigureVarenda& f, std::string& texte, std::size_t capacite, std::uint16_t& erreur,
                    LisObjet lisObjet) {
    if (bloque(erreur)) return;
    if (sansBlancsExtremes(texte).empty()) {
        erreur = erreurDonneeManquante;
        return;
    }
    // lisGroupe eats the text it reads, so the groups come off a copy and the field stays as typed
    // when one of them fails.
    std::string reste = texte;
    std::string sortie;
    TgroupeArgument g;
    while (lisGroupe(reste, g, erreur)) {
        std::uint8_t n = 0;
        lisObjet(sansBlancsExtremes(g.premier), n, erreur);
        if (bloque(erreur)) return;
        std::string formule = g.second;
        normaliseExpression(f, formule, base::ChaineCourte::capacite, erreur);
        if (bloque(erreur)) return;
        // With formulas that normalisation leaves unchanged, "(A,2),(B,3)" becomes " (\A;s:A\,2)
        // (\B;s:B\,3)": the commas between groups give way to one leading blank each.
        sortie += " (" + nomMath(f, n) + "," + formule + ")";
    }
    // The loop also ends on a badly formed group, which only the error slot distinguishes from the
    // end of the text.
    if (bloque(erreur)) return;
    base::coupe(sortie, capacite);
    texte = std::move(sortie);
}

// The words of direct assignments: commas outside parentheses and runs of blanks separate them.
std::vector<std::string> valeursAffectees(std::string_view champ) { return motsDeListeProfondeur(champ); }

}  // namespace

bool lisGroupe(std::string& texte, TgroupeArgument& groupe, std::uint16_t& erreur) {
    // Two of the three false results set the error slot, so a caller must look at it after its
    // loop to know whether the whole text was read.
    switch (base::lisGroupe(texte, groupe, longueurMaxGroupe)) {
        case base::LectureGroupe::lu: return true;
        case base::LectureGroupe::fin: return false;
        case base::LectureGroupe::syntaxe: erreur = erreurSyntaxe; return false;
        case base::LectureGroupe::vide: erreur = erreurDonneeManquante; return false;
    }
    return false;
}

// Group k puts its point in list entry k, its formula in slot k and its number in real k + 2.
// "(A,2) (B,3)" fills entries 1 and 2, slots 1 and 2, and reals 3 and 4, then declares 2
// antecedents, 2 expressions and 4 reals.
void lisPointsPonderes(const TfigureVarenda& f, TdemandeCreation& d) {
    d.nombreListe = 0;
    d.nombreExpressionsLues = 0;
    std::string champ = prendItem(d);
    TgroupeArgument g;
    bool tousNombres = true;
    while (!bloque(d.erreur) && lisGroupe(champ, g, d.erreur)) {
        // The count goes up before the name is looked up because it also addresses the entry to
        // fill; after a failed lookup it includes the failing group.
        ++d.nombreListe;
        objetDeNom(f, sansBlancsExtremes(g.premier), d.origine, entreeListe(d, d.nombreListe), d.erreur);
        if (bloque(d.erreur)) break;
        if (++d.nombreExpressionsLues > capaciteExpressionsDemande) {
            d.erreur = erreurTropDExpressions;
            break;
        }
        const int n = d.nombreExpressionsLues;
        // The call stands first in the condition so that it still runs after a coefficient that is
        // not a number; the other way round, the later formulas would never be analysed.
        tousNombres = lisCoefficient(f, d, n, g.second, n + 2) && tousNombres;
    }
    if (d.nombreListe == 0) d.erreur = erreurDonneeManquante;
    TdescripteurObjet& o = d.descripteurDemande;
    o.nbExpressionsObj = d.nombreExpressionsLues;
    o.nbReelsObj = static_cast<std::uint8_t>(d.nombreExpressionsLues + 2);
    o.nbAntecedentsObj = d.nombreListe;
    // The sum is tested only when each coefficient gave a number, since otherwise some of these
    // reals were not set here. Coefficients 1 and -1 are refused; 2 and 3 add up to 5 and pass.
    if (tousNombres && d.erreur == 0) {
        double somme = 0;
        for (int k = 1; k <= d.nombreListe; ++k) somme += reelDemande(d, k + 2);
        if (somme == 0) d.erreur = erreurSommeCoefficientsNulle;
    }
    compteChampDialogue(f, d.erreur);
}

void lisTableauDeValeurs(const TfigureVarenda& f, TdemandeCreation& d) {
    d.nombreListe = 0;
    // Starting at 3 sends the first column to slot 4, past the slots of the start, step and rows.
    d.nombreExpressionsLues = premierSlotDecimalesLu - 1;
    std::string champ = prendItem(d);
    TgroupeArgument g;
    while (!bloque(d.erreur) && lisGroupe(champ, g, d.erreur)) {
        ++d.nombreListe;
        // A reference into the list: the lookup writes the object number straight into the
        // request, and the test on the first column reads it back from there.
        std::uint8_t& variable = entreeListe(d, d.nombreListe);
        const std::string nom = sansBlancsExtremes(g.premier);
        objetExistant(f, categorieReel, nom, d.origine, variable, d.erreur);
        if (d.nombreListe == 1 && d.erreur < dernierCodeNonBloquant && !objetLibre(f.objets[variable])) {
            nomErreur1.affecte(nom);
            d.erreur = erreurPremiereVariableLiee;
        }
        if (bloque(d.erreur)) break;
        if (++d.nombreExpressionsLues > capaciteExpressionsDemande) {
            d.erreur = erreurTropDExpressions;
            break;
        }
        const int n = d.nombreExpressionsLues;
        // Decimals given by a formula skip the range test, as there is no value to check yet. A
        // blocking error also comes this way, and the loop condition then ends the reading.
        if (!lisCoefficient(f, d, n, g.second, n) || d.erreur != 0) continue;
        const double decimales = reelDemande(d, n);
        // Comparing with the rounded value refuses fractions: 2 and 6 pass, 2.5 and 7 do not.
        if (decimales < 0 || decimales > maxDecimales || decimales != std::round(decimales)) {
            nomErreur1.affecte(sansBlancsExtremes(g.second));
            d.erreur = erreurValeurIncorrecte;
        }
    }
    if (!bloque(d.erreur) && d.nombreListe < 2) d.erreur = erreurDonneeManquante;
    if (!bloque(d.erreur)) {
        TdescripteurObjet& o = d.descripteurDemande;
        o.nbAntecedentsObj = d.nombreListe;
        // The counts take in the three leading slots, which this reader does not fill: two columns
        // give 2 + 4 - 1 = 5.
        o.nbExpressionsObj = o.nbReelsObj = static_cast<std::uint8_t>(d.nombreListe + premierSlotDecimalesLu - 1);
    }
    compteChampDialogue(f, d.erreur);
}

void lisAffectationsDirectes(const TfigureVarenda& f, TdemandeCreation& d) {
    d.nombreExpressionsLues = 0;
    const std::vector<std::string> mots = valeursAffectees(prendItem(d));
    // The number of objects is fixed before the loop because points given as values are appended
    // to the same list; reading the live count would treat them as further objects to assign.
    const int objets = d.nombreListe;
    for (int i = 1; i <= objets && !bloque(d.erreur); ++i) {
        if (static_cast<std::size_t>(i) > mots.size()) {
            d.erreur = erreurDonneeManquante;
            break;
        }
        const std::string& mot = mots[static_cast<std::size_t>(i - 1)];
        // Objects and words go by position, but formulas have their own count. For the list A, x
        // with A a point and the text "B 3", B becomes entry 3 and the formula 3 goes to slot 1
        // and real 1, though x is the second object.
        if (f.objets[entreeListe(d, i)].categorie == categoriePoint) {
            ++d.nombreListe;
            objetDeNom(f, mot, d.origine, entreeListe(d, d.nombreListe), d.erreur);
            continue;
        }
        if (++d.nombreExpressionsLues > capaciteExpressionsDemande) {
            d.erreur = erreurTropDExpressions;
            break;
        }
        // The result is ignored on purpose: a value that is not a plain number is accepted here,
        // and a real failure shows in the error slot tested by the loop.
        lisCoefficient(f, d, d.nombreExpressionsLues, mot, d.nombreExpressionsLues);
    }
    // This matters when the list holds no object; otherwise the loop has already reported the
    // missing first value.
    if (mots.empty() && !bloque(d.erreur)) d.erreur = erreurDonneeManquante;
    compteChampDialogue(f, d.erreur);
}

void lisDefinitionSuite(const TfigureVarenda& f, TdemandeCreation& d) {
    if (bloque(d.erreur)) return;
    // The name is the item after the definition: the last one, or the one before a unit.
    std::string reste(d.texteArguments.vue());
    std::string definition, nom;
    // These fields come off a local copy, so the name is known before prendItem takes the
    // definition from the request itself.
    base::extraitChamp(reste, definition);
    base::extraitChamp(reste, nom);
    // A name of any other length becomes a null character, which fails the letter test below. The
    // letter n is refused as well because it is the index variable of the formula.
    const char L = nom.size() == 1 ? nom[0] : '\0';
    if (!((L >= 'A' && L <= 'Z') || (L >= 'a' && L <= 'z')) || L == 'n') d.erreur = erreurNomSuite;

    definition = prendItem(d);
    definition = base::supprimeBlancs(definition);
    if (!bloque(d.erreur) && d.depuisPhrase) {
        // Blanks are already gone, so "u (n) = 2*n+1" is seen as "u(n)=2*n+1"; the five characters
        // of the prefix are then removed and "2*n+1" is analysed.
        if (definition.size() < 5 || definition[0] != L || definition.find("(n)=") != 1) {
            nomErreur1.affecte(std::string(1, L));
            d.erreur = erreurDefinitionSuite;
        } else {
            definition.erase(0, 5);
        }
    }
    TanalyseExpression& x = slotDemande(d, slotDefinitionSuite);
    if (!bloque(d.erreur)) {
        x.nbVariables = 1;
        x.lettresVariables = {'n', 0, 0};
        x.categoriesVariables = {categorieReel, categorieReel, categorieReel};
        x.typeResultat = typeReel;
        x.modeAcces = d.origine;
        const std::string terme1 = std::string(1, L) + "(n-1)";
        const std::string terme2 = std::string(1, L) + "(n-2)";
        // Each previous term is replaced by a single character declared as a variable beside n.
        // For u of order one, "2*u(n-1)+n" keeps its shape with that character in place of
        // "u(n-1)". Order two passes through both blocks, which gives three variables in the order
        // n, first term, second term.
        if (d.code == codeSuiteRecurrenteOrdreUn || d.code == codeSuiteRecurrenteOrdreDeux) {
            x.lettresVariables[x.nbVariables++] = static_cast<char>(caractereTerme1);
            base::remplaceToutLong(definition, terme1, std::string(1, static_cast<char>(caractereTerme1)));
        }
        if (d.code == codeSuiteRecurrenteOrdreDeux) {
            x.lettresVariables[x.nbVariables++] = static_cast<char>(caractereTerme2);
            base::remplaceToutLong(definition, terme2, std::string(1, static_cast<char>(caractereTerme2)));
        }
        x.texteCode.affecte(definition);
        const bool recurrente = x.nbVariables > 1;
        // The code and name of the sequence are set before the analysis, and the code is cleared
        // right after it, even on failure, so that it does not stay set for later formulas.
        if (recurrente) {
            codeSuiteEnDefinition = d.code;
            nomSuiteEnDefinition.affecte(std::string(1, L));
        }
        analyseExpression(f, x, false, d.erreur);
        codeSuiteEnDefinition = 0;
        if (x.uniteNecessaire) d.uniteRequise = 1;
    }
    if (!bloque(d.erreur)) {
        std::string texte = x.texteCode.str();
        // As many characters as there are variables are taken off the front of the analysed text:
        // one for an explicit sequence, two or three for a recurrent one.
        texte.erase(0, std::min<std::size_t>(x.nbVariables, texte.size()));
        x.texteCode.affecte(texte);
        if (x.estConstante) reelDemande(d, 2) = x.constantes[0];
    }
    compteChampDialogue(f, d.erreur);
}

void analyseListePointsPonderes(const TfigureVarenda& f, std::string& texte, std::size_t capacite,
                                std::uint16_t& erreur) {
    reecritGroupes(f, texte, capacite, erreur, [&f](const std::string& nom, std::uint8_t& n, std::uint16_t& e) {
        objetDeNom(f, nom, origineTexte, n, e);
    });
}

void analyseTableauDeValeurs(const TfigureVarenda& f, std::string& texte, std::size_t capacite,
                             std::uint16_t& erreur) {
    reecritGroupes(f, texte, capacite, erreur, [&f](const std::string& nom, std::uint8_t& n, std::uint16_t& e) {
        objetExistant(f, categorieReel, nom, origineTexte, n, e);
    });
}

void analyseListeObjetsOuExpressions(const TfigureVarenda& f, std::string& texte, std::size_t capacite,
                                     std::uint16_t& erreur) {
    if (bloque(erreur)) return;
    const std::vector<std::string> mots = valeursAffectees(texte);
    if (mots.empty()) {
        erreur = erreurDonneeManquante;
        return;
    }
    std::string sortie;
    for (std::string mot : mots) {
        std::uint8_t n = 0;
        // A separate error slot, because failing to be an object name is no error here: the word
        // is then tried as a formula, whose errors do go to the caller's slot.
        std::uint16_t e = 0;
        objetDeNom(f, mot, origineDialogue, n, e);
        if (e == 0) {
            sortie += " " + nomMath(f, n);
            continue;
        }
        normaliseExpression(f, mot, base::ChaineCourte::capacite, erreur);
        if (erreur > 515) return;
        sortie += " " + mot;
    }
    base::coupe(sortie, capacite);
    texte = std::move(sortie);
}

}  // namespace vr

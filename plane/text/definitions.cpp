/*
 * Builds the texts that describe one object, choosing first between a predefined object, a
 * prototype-made one and an ordinary one. For the last two, argumentsPhraseObjet gives the
 * arguments in the form wanted (sentence, dialog or mathematical text), and they then fill a
 * numbered sentence or the prototype's model sentence. definitionMathObjet is the base of the
 * popup and recall texts, which only add marks or a state to it. It restores the protected
 * separators before wrapping, because the wrapping recognises symbol lists by their ';'.
 */
#include "plane/text/definitions.h"

#include <algorithm>

#include "base/chaines.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/text/ecriturearguments.h"
#include "plane/text/lignecreation.h"

namespace vr {

namespace {

// Stands for a ';' that belongs to the mathematical text itself, so that filling a sentence does
// not take it for the end of a parameter. definitionMathObjet turns it back into ';' once the
// sentence is filled.
constexpr char separateurMathDefinition = static_cast<char>(255);
// A definition longer than this is wrapped.
constexpr std::size_t longueurAvantCoupure = largeurLigneMax + 20;
constexpr std::uint16_t phraseEnBoucle = 2410;
constexpr std::uint16_t phraseCourbePolaire1 = 2086;
constexpr std::uint16_t phraseCourbePolaire2 = 2087;
constexpr std::string_view rhoMath = "\\~r;s:~r\\";
constexpr std::uint16_t phraseAccesInterdit = 11313;

// The fixed descriptions of the predefined objects in mathematical text.
struct DescriptionMath {
    std::uint16_t phrase;
    const char* parametres;
};
// The escape \xFF ends at the 's' that follows it, since 's' is no hexadecimal digit; a letter
// from a to f there would be swallowed into the escape.
#define VK_ROXY "\\Roxy\xFFs:Roxy\\"
// Indexed by object number minus 1, so the order of the entries is that of the predefined objects.
constexpr DescriptionMath descriptionsMath[nombreObjetsPredefinis] = {
    {2460, "\\o\\;" VK_ROXY},      {2461, "\\ox\\;" VK_ROXY},      {2462, "\\oy\\;" VK_ROXY},
    {2463, VK_ROXY},                {2464, "\\vec(i)\\;" VK_ROXY}, {2465, "\\vec(j)\\;" VK_ROXY},
    {2174, "\\Uoxy\xFFs:Uoxy\\;" VK_ROXY}, {2466, "\\time\xFFs:time\\"},
};
#undef VK_ROXY

bool nommeParDeuxPointsDefinition(std::uint16_t code) {
    return code == codeDroiteDeuxPoints || code == codeDemiDroiteDeuxPoints || code == codeSegmentDeuxPoints;
}

// The definition of a user object in mathematical text: its sentence, or its prototype's model
// sentence, filled with its arguments in that form.
std::string phraseMath(const TfigureVarenda& f, int objet) {
    // Set by argumentsPhraseObjet; only the numbered sentence uses it, a prototype's model
    // sentence has no loop mark.
    bool enBoucle = false;
    const std::string arguments = argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::math, base::sansLimite);
    if (const Tprototype* p = prototypeDe(f, objetNumero(f, objet))) {
        decalagePhrase = 0;
        return remplitPhraseModele(p->modeleCode.vue(), arguments);
    }
    return phraseAvecParametresMath(numeroPhraseObjet(f, objet), arguments, enBoucle);
}

}  // namespace

const Tprototype* prototypeDe(const TfigureVarenda& f, const TdescripteurObjet& o) {
    if (o.numeroPrototype == 0) return nullptr;
    // The number refers to the list of the owning figure when there is one, so an object of a
    // figure that has an owner is looked up there and not in its own list.
    const TfigureVarenda& proprietaire = f.figureProprietaire ? *f.figureProprietaire : f;
    return prototypeNumero(proprietaire.listePrototypes, o.numeroPrototype);
}

std::string phraseCreationObjet(const TfigureVarenda& f, int objet) {
    if (const Tprototype* p = prototypeDe(f, objetNumero(f, objet))) {
        bool enBoucle = false;
        const std::string arguments =
            argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::phrase, base::sansLimite);
        decalagePhrase = 0;
        // The leading CR LF must stay: phraseDefinitionObjet removes the first two characters
        // whichever way the line was made.
        return "\r\n" + remplitPhraseModele(p->modeleCode.vue(), arguments);
    }
    const TtableDesVariablesPartagees* t = tablePartagee();
    return ligneCreationObjet(f, objet, t ? t->langue : 1);
}

std::string phraseDefinitionObjet(const TfigureVarenda& f, int objet) {
    if (objet >= 1 && objet <= nombreObjetsPredefinis) {
        bool enBoucle = false;
        return argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::phrase, base::sansLimite);
    }
    return phraseCreationObjet(f, objet).substr(2);
}

std::string argumentsObjetPourDialogue(const TfigureVarenda& f, int objet, std::size_t longueurMax) {
    bool enBoucle = false;
    return argumentsPhraseObjet(f, objet, enBoucle, TformeArguments::dialogue, longueurMax);
}

std::string definitionMathObjet(const TfigureVarenda& f, int objet) {
    std::string t;
    if (objet >= 1 && objet <= nombreObjetsPredefinis) {
        const DescriptionMath& d = descriptionsMath[objet - 1];
        t = phraseAvecTousParametres(d.phrase, d.parametres);
    } else {
        const TdescripteurObjet& o = objetNumero(f, objet);
        if (protegeRappelLimite(o) && !nommeParDeuxPointsDefinition(o.codeConstruction)) {
            // Only its name and its type.
            const std::string designation = designationObjet(f, objet);
            t = "\\" + designation;
            if (o.categorie != categorieVecteur) t += ";s:" + designation;
            t += "\\ " + phraseDeNumero(phraseNomCategorie(o.categorie));
        } else {
            t = phraseMath(f, objet);
        }
    }
    // Has to come before the wrapping: with the separators still in place, coupeLignesLongues
    // would count the symbol lists as visible characters.
    std::replace(t.begin(), t.end(), separateurMathDefinition, ';');
    // The size tested includes the markup, so a text of more than 97 characters may come back
    // without a break if few of them count.
    if (t.size() > longueurAvantCoupure) coupeLignesLongues(t);
    return t;
}

std::string definitionObjetEtEtat(const TfigureVarenda& f, int objet) {
    const TdescripteurObjet& o = objetNumero(f, objet);
    if (accesInterdit(o)) return "$r" + phraseDeNumero(phraseAccesInterdit);
    std::string t = definitionMathObjet(f, objet);
    // The last state that holds.
    std::uint16_t etat = 0;
    if (interditDePilotage(o)) etat = 11314;
    if (objetProtege(o)) etat = 11315;
    if (interditDePilotage(o) && objetProtege(o)) etat = 11316;
    if (protegeRappelLimite(o)) etat = 11317;
    if (protegeSaufRedefinition(o)) etat = 11318;
    if (etat != 0) t += "\r$r" + phraseDeNumero(etat);
    return t;
}

std::string definitionObjetRappel(const TfigureVarenda& f, int objet) {
    const TdescripteurObjet& o = objetNumero(f, objet);
    std::string t = definitionMathObjet(f, objet);
    if (interditDePilotage(o)) t += " (*)";
    if (o.nonValide) t.insert(0, "xx ");
    return t;
}

std::string remplitPhraseModele(std::string_view modele, std::string_view parametres) {
    std::string t(modele);
    std::string reste(parametres);
    // With "#1 of #2" and "A;B;C", the first turn sees two '#' and takes A; the second sees one
    // and takes "B;C", giving "A of B;C". The count is made on the text as filled so far, so a '#'
    // inside a value counts too.
    for (int i = 1; !reste.empty(); ++i) {
        std::string valeur;
        if (std::count(t.begin(), t.end(), '#') == 1) {
            valeur = std::move(reste);
            // A moved-from string has no guaranteed content; clearing it is what ends the loop.
            reste.clear();
        } else {
            base::extraitChamp(reste, valeur);
        }
        const std::string marque = "#" + std::to_string(i);
        // After the value put in: a value that holds the mark is not filled again.
        for (std::size_t p = 0; (p = t.find(marque, p)) != std::string::npos; p += valeur.size())
            t.replace(p, marque.size(), valeur);
    }
    return t;
}

std::string phraseAvecParametresMath(std::uint16_t numero, std::string_view parametres, bool enBoucle) {
    std::string t = phraseAvecTousParametres(numero, parametres);
    // Done after the filling and on the first "rho" only. The ';' in the replacement is harmless
    // here because no parameter is split afterwards.
    if (numero == phraseCourbePolaire1 || numero == phraseCourbePolaire2) {
        if (const std::size_t p = t.find("rho"); p != std::string::npos) t.replace(p, 3, rhoMath);
    }
    if (enBoucle) t += " (" + phraseDeNumero(phraseEnBoucle) + ")";
    return t;
}

// Counts visible characters and remembers the last blank outside parentheses, so a break never
// falls inside a bracketed group. A stretch without such a blank stays in one piece, however long.
void coupeLignesLongues(std::string& t) {
    std::size_t compte = 0;
    int profondeur = 0;
    bool blanc = false;  // a blank at depth 0 on the current line
    std::size_t positionBlanc = 0, compteBlanc = 0;
    for (std::size_t i = 0; i + 1 < t.size(); ++i) {
        const char c = t[i];
        if (c == ' ') {
            ++compte;
            if (profondeur == 0) {
                blanc = true;
                positionBlanc = i;
                compteBlanc = compte;
            }
        } else if (c == ';') {
            // A symbol list of mathematical text, up to its closing backslash.
            const std::size_t fin = t.find('\\', i + 1);
            // A list that is never closed stops the wrapping and leaves the rest as it is.
            if (fin == std::string::npos) break;
            i = fin;
        } else if (c != '\\') {
            if (c == '(') ++profondeur;
            if (c == ')') --profondeur;
            // The 78th counted character triggers the break, at the blank remembered and not at
            // the current place.
            if (compte + 1 > largeurLigneMax && blanc) {
                t.insert(positionBlanc, "\r ");
                // Two characters went in before position i; moving by two keeps i on the character
                // being handled.
                i += 2;
                // With 77 counted and the blank at 70, the new line starts at 7 + 3 = 10, and the
                // current character makes it 11.
                compte = compte - compteBlanc + 3;
                blanc = false;
            }
            ++compte;
        }
    }
}

}  // namespace vr

#pragma once
// An object of a plane figure described to the outside: its creation line in the figure text,
// its definition sentence, its definition in mathematical text (with its state for the
// information popup, with recall marks for the recall lists) and its arguments for the command
// dialog. All are built from the object's argument text (ecriturearguments.h).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

// Wrapped definitions keep their lines within this many counted characters.
constexpr std::size_t largeurLigneMax = 77;

// The prototype that made the object, null for the others.
const Tprototype* prototypeDe(const TfigureVarenda& figure, const TdescripteurObjet& objet);

// CR LF and the object's sentence in the current language, its placeholders filled; a
// prototype-made object fills its prototype's model sentence. Not cut: the writer refuses a
// line that does not fit.
std::string phraseCreationObjet(const TfigureVarenda& figure, int objet);
// The same without the line break; the predefined objects 1 to 8 give their fixed description.
std::string phraseDefinitionObjet(const TfigureVarenda& figure, int objet);
// The arguments in the form of the command dialog's fields, cut to the length given.
std::string argumentsObjetPourDialogue(const TfigureVarenda& figure, int objet, std::size_t longueurMax);
// The definition in mathematical text, wrapped when long.
std::string definitionMathObjet(const TfigureVarenda& figure, int objet);
// The definition with the object's state in red, for the information popup; an object
// forbidden of access shows only that.
std::string definitionObjetEtEtat(const TfigureVarenda& figure, int objet);
// The definition marked for the recall lists: "xx " before an invalid object, " (*)" after one
// forbidden to pilot.
std::string definitionObjetRappel(const TfigureVarenda& figure, int objet);

// Fills a model sentence: placeholder #i takes the i-th ';'-separated parameter, or all those
// left when the template holds one '#' only at that moment; every occurrence is replaced.
std::string remplitPhraseModele(std::string_view modele, std::string_view parametres);
// Sentence n in mathematical text: rho of the polar curves as a Greek letter, " (en boucle)"
// after a looped free number.
std::string phraseAvecParametresMath(std::uint16_t numero, std::string_view parametres, bool enBoucle);
// Wraps the text at blanks outside parentheses so that no line passes largeurLigneMax counted
// characters; symbol lists and backslashes of mathematical text count for nothing.
void coupeLignesLongues(std::string& texte);

}  // namespace vr

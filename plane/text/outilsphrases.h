#pragma once
// What the handlers of the figure text's sentences share: a failure shown and left in the
// sentence, numeric arguments read as formulas of the figure, names cut to their compared
// length, the redraw a sentence asks for.
#include <cstdint>
#include <string>
#include <string_view>

#include "plane/foundation/modeles.h"
#include "plane/model/figure.h"

namespace vr {

// The sentence fails with message n, shown now.
void echoue(TphraseAnalysee& phrase, std::uint16_t erreur);
// True, after the message, when the slot holds an error that stops the sentence.
bool echec(TphraseAnalysee& phrase, std::uint16_t erreur);

// A name as the lookups compare it: its first 10 characters.
std::string nom10(std::string_view texte);

// The drawing rebuilt when the sentence asks for a redraw.
void redessine(TfigureVarenda& figure, const TphraseAnalysee& phrase);
// The states of the figure's menu recomputed after a change of mode.
void metAJourMenus(TfigureVarenda& figure);

// A numeric argument, any formula of the figure; false after the message.
bool valeur(const TfigureVarenda& figure, TphraseAnalysee& phrase, const std::string& texte, double& v);
bool entier(double v);
// A whole number from bas to haut; false after 608 naming the text.
bool entierDansIntervalle(const TfigureVarenda& figure, TphraseAnalysee& phrase, const std::string& texte,
                          double bas, double haut, double& v);

}  // namespace vr

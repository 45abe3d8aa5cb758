#pragma once
// One sentence of a space figure text carried out on a figure: unquoted, claimed by a
// prototype, recognised (coded form or templates of the installed language), and handed to the
// creation of an object, to a handler or to the property tests.
#include <cstdint>
#include <string>
#include <string_view>

#include "space/foundation/figure.h"
#include "space/foundation/modeles.h"

namespace kr {

// Result codes besides 0 and the error phrase numbers.
enum : std::uint16_t {
    resultatPasRequete = 1,
    resultatDebutPrototype = 97,
    resultatDemarrageDiffere = 98,
    resultatCommentaire = 99,
    resultatDescriptionInterface = 670,
    erreurCreationPhrase = 563,
};

// Sentences the interpreter answers itself.
enum : std::uint16_t {
    phraseAffichageTexte = 2000,
    phraseSphere = 2118,
    phraseDescriptionInterface = 2250,
    phraseCommentaireFigure = 2251,
    phraseDebutPrototype = 2252,
    phraseSphereAncienne = 2421,
    phraseTexteDeLaFigure = 2316,
    phraseDerniereRequete = 2320,
};

constexpr std::size_t longueurMaxPhrase = 255;

// The coded form of the last sentence answered with 98, for the reader's start-up lines.
extern std::string ligneDemarrageCodee;

// 0, 1, 97, 98, 99, 670 or the phrase number of the error met.
std::uint16_t executePhrase(TfigureKorimble& figure, std::string_view phrase, bool redessiner, std::uint8_t mode);
// executePhrase without redraw; a result other than 0, 99 and 670 shows the sentence in a box
// captioned "Phrase incorrecte." (nothing under the no-message flag).
std::uint16_t executePhraseAvecMessage(TfigureKorimble& figure, std::string_view phrase, std::uint8_t mode);
// A creation sentence made into an object (or the object of that name made again): 563 in
// phrase.erreur when it cannot be.
void executePhraseCreation(TfigureKorimble& figure, TphraseAnalysee& phrase);

// The "Phrase incorrecte." box showing the line, cut to a sentence's length.
void montrePhraseIncorrecte(std::string_view ligne);

}  // namespace kr

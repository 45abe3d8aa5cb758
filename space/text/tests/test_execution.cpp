// One sentence of a space figure text carried out: unquoted, recognised in the installed
// language or in its coded form, and handed to the creation of an object, the property tests,
// the reader (prototype blocks, comment, interface) or the queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/etat.h"
#include "base/gardes.h"
#include "platform/cp1252.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/nouvellefigure.h"
#include "space/model/tests/objetessai.h"
#include "space/text/crochetsproprietes.h"
#include "space/text/definitions.h"
#include "space/text/ecriture.h"
#include "space/text/execution.h"
#include "space/text/reglagesfigure.h"
#include "testing/substituts.h"
#include "figurelue.h"

namespace kr {
namespace {

// Hands single sentences to executePhrase and checks both the answer and what has changed. An
// answer of 0 means the sentence was accepted, some codes tell the reader that a block, a comment
// or an interface begins, and the others are errors or mark a sentence that is no query. Depending
// on the sentence, the tests then look at the objects of the figure, the message boxes asked for,
// or calls counted by a replaced hook. Hooks are replaced through guards whose scope limits the
// change.
class ExecutionEspace : public essai::TexteLuEspace {
protected:
    // No redraw by default, so a test that counts redraws has to ask for them.
    std::uint16_t execute(std::string_view utf8, bool redessiner = false, std::uint8_t mode = 1) {
        return executePhrase(f, cp(utf8), redessiner, mode);
    }
};

TEST_F(ExecutionEspace, AQuotedSentenceReadsUnquotedAndTwoSingleQuotesMakeADoubleOne) {
    EXPECT_EQ(execute("\"A point libre dans l'espace\""), 0);
    EXPECT_EQ(execute("'B point libre dans l'espace'"), 0);
    // Of the three quotes at the end, the first two make one double quote and the last closes the
    // sentence.
    EXPECT_EQ(execute("'Af affichage du texte: il dit ''oui'''"), 0);
    // nombreObjets is also the number of the last object, so three new objects end at the first
    // user number plus 2.
    ASSERT_EQ(f.nombreObjets, premierObjetUtilisateur + 2);
    EXPECT_EQ(nomObjet(f, premierObjetUtilisateur), "A");
    EXPECT_EQ(nomObjet(f, premierObjetUtilisateur + 1), "B");
    const std::string affichage = plat::cp1252ToUtf8(phraseCreationObjet(f, premierObjetUtilisateur + 2));
    EXPECT_NE(affichage.find("il dit \"oui\""), std::string::npos) << affichage;
}

TEST_F(ExecutionEspace, TheOlderSphereSentenceMakesTheSphereOfTheCurrentOne) {
    essai::FigureNeuve autre;
    ASSERT_EQ(execute("A point libre dans l'espace"), 0);
    ASSERT_EQ(execute("S sphère de centre A et de rayon 2 (unité Uxyz)"), 0);
    ASSERT_EQ(lit(*autre, {"A point libre dans l'espace", "S sphère de centre A et de rayon 2 (unité de longueur Uxyz)"}), 0);
    EXPECT_EQ(phraseCreationObjet(f, f.nombreObjets), phraseCreationObjet(*autre, autre->nombreObjets));
    // Beyond the sentence, the object records themselves must be equal, so the older wording
    // leaves no trace in the figure.
    EXPECT_EQ(objet(f, f.nombreObjets), objet(*autre, autre->nombreObjets));
}

TEST_F(ExecutionEspace, TheReaderSentencesAnswerTheirCodesAndTheOthersZeroOrTheError) {
    struct Cas {
        const char* phrase;
        std::uint16_t code;
    };
    // A sentence and its coded form must give the same code, and blanks around a sentence do not
    // count. The last case has the coded form but a word in place of the number, so it is refused.
    for (const Cas& c : {Cas{"Début de [Milieu]", resultatDebutPrototype}, Cas{";\\;2252", resultatDebutPrototype},
                         Cas{"Commentaire", resultatCommentaire}, Cas{"  Commentaire ", resultatCommentaire},
                         Cas{"Description de l'interface", resultatDescriptionInterface},
                         Cas{"Numéro de version: 1", 0}, Cas{"Fin de la figure", 0}, Cas{"Titre: Essai", 0},
                         Cas{";\\;2207;\\;1", 0}, Cas{";\\;2400", 0}, Cas{";\\;2316", 0},
                         Cas{"Texte de la figure", 0}, Cas{"n'importe quoi", erreurPhraseIncorrecte},
                         Cas{";\\;deux", erreurPhraseIncorrecte}}) {
        EXPECT_EQ(execute(c.phrase), c.code) << c.phrase;
    }
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis);
    // executePhrase reports by its answer alone; even the two faulty sentences ask for no message
    // box.
    EXPECT_TRUE(boites.demandes.empty());
}

TEST_F(ExecutionEspace, InQueryModeOnlyQueriesActAndEveryOtherSentenceAnswersOne) {
    f.modeRequete = 1;
    EXPECT_EQ(execute("Fin de la figure"), resultatPasRequete);
    EXPECT_EQ(execute("A point libre dans l'espace"), resultatPasRequete);
    EXPECT_EQ(execute("Commentaire"), resultatPasRequete);
    // A sentence that is not recognised stays an error in query mode too, and is not taken for one
    // that is merely no query.
    EXPECT_EQ(execute("n'importe quoi"), erreurPhraseIncorrecte);
    EXPECT_EQ(f.nombreObjets, nombreObjetsPredefinis);
    f.modeRequete = 0;
    EXPECT_EQ(execute("A point libre dans l'espace"), 0);
    EXPECT_EQ(f.nombreObjets, premierObjetUtilisateur);
}

TEST_F(ExecutionEspace, TestSentencesGoToThePropertyTestsUnquotedAndAlwaysAnswerZero) {
    // Static because the hook is a plain function pointer, so its lambda cannot capture a local.
    // It is cleared at once, as it would keep its calls if the test ran again in the same process.
    static std::vector<std::pair<std::int32_t, std::string>> appels;
    appels.clear();
    const base::ValeurPendant<CrochetsProprietes> crochets(
        crochetsProprietes, CrochetsProprietes{[](std::int32_t n, const char* phrase) -> std::uint16_t {
            appels.emplace_back(n, phrase);
            // A value that must not come out: the sentence still answers 0, whatever the property
            // test returns.
            return 616;
        }});
    f.numeroFigure = 7;
    ASSERT_EQ(execute("A point libre dans l'espace"), 0);
    EXPECT_EQ(execute("'Egalité de A et ''A'''"), 0);
    ASSERT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels[0].first, 7);
    // The hook gets the sentence after unquoting, with the doubled single quotes already turned
    // into double ones.
    EXPECT_EQ(appels[0].second, cp("Egalité de A et \"A\""));
    // Without property tests the sentence is accepted and does nothing.
    crochetsProprietes.testParTexte = nullptr;
    EXPECT_EQ(execute("Point A sur A"), 0);
}

TEST_F(ExecutionEspace, AFailedCreationIsFaultyAndARedrawFollowsOnlyASuccess) {
    static int redessins = 0;
    redessins = 0;
    const base::ValeurPendant<void (*)(TfigureKorimble&)> crochet(crochetsFigure().reconstruitDessinFigure,
                                                                  [](TfigureKorimble&) { ++redessins; });
    // The sentence is recognised but X and Y do not exist, which gives the creation error and not
    // the one for an incorrect sentence. A redraw was asked for and must not take place.
    EXPECT_EQ(execute("M milieu du segment [XY]", true), erreurCreationPhrase);
    EXPECT_EQ(redessins, 0);
    EXPECT_EQ(execute("A point libre dans l'espace", true), 0);
    EXPECT_EQ(redessins, 1);
    // A success without the request leaves the count at 1.
    EXPECT_EQ(execute("B point libre dans l'espace", false), 0);
    EXPECT_EQ(redessins, 1);
}

TEST_F(ExecutionEspace, ACreationSentenceClearsTheMarkOfTheLastObjectsParticulars) {
    // Set by hand, because the flag is global and a new figure does not reset it for the test.
    particularitesDernierObjet = true;
    ASSERT_EQ(execute("A point libre dans l'espace"), 0);
    EXPECT_FALSE(particularitesDernierObjet);
}

TEST_F(ExecutionEspace, TheSentenceWithMessageShowsTheFaultyLineUnlessSilent) {
    EXPECT_EQ(executePhraseAvecMessage(f, "n'importe quoi", 1), erreurPhraseIncorrecte);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "n'importe quoi");
    EXPECT_EQ(boites.demandes[0].caption, phraseDeNumero(erreurPhraseIncorrecte));
    // These two answers are not zero but are no errors either, so they must not open a box; the
    // count checked below stays at 1.
    EXPECT_EQ(executePhraseAvecMessage(f, "Commentaire", 1), resultatCommentaire);
    EXPECT_EQ(executePhraseAvecMessage(f, "Description de l'interface", 1), resultatDescriptionInterface);
    EXPECT_EQ(executePhraseAvecMessage(f, "Fin de la figure", 1), 0);
    EXPECT_EQ(boites.demandes.size(), 1u);
    {
        // Silence holds back only the box; the error still comes back to the caller.
        const base::ValeurPendant<bool> silence(base::modeSilencieux, true);
        EXPECT_EQ(executePhraseAvecMessage(f, "toujours rien", 1), erreurPhraseIncorrecte);
    }
    EXPECT_EQ(boites.demandes.size(), 1u);
}

}  // namespace
}  // namespace kr

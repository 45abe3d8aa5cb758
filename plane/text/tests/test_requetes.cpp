// Questions a host asks a figure in query mode, answered in the block it hands over.
#include <gtest/gtest.h>

#include <cstring>

#include "figurereglages.h"
#include "plane/text/definitions.h"
#include "plane/text/requetes.h"
#include "platform/memory.h"

using namespace vr;
using namespace vr::test;

namespace {

// Puts French questions to a small figure in query mode and reads the answers back from a block of
// global memory. The fixture builds free points A and B and their midpoint I, provides the block,
// then turns query mode on; the tests check the code execute returns, then the block's text. A
// question for one sentence or a set replaces that text, while creation sentences beyond an object
// are added after it.
class Requetes : public FigureReglages {
protected:
    void SetUp() override {
        construit({"A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                   "Objet libre B, param\xE8tres: 4, 2", "I milieu du segment [AB]"});
        bloc(capaciteReponseRequete);
        f.modeRequete = 1;
    }
    void TearDown() override {
        f.modeRequete = 0;
        plat::globalFree(f.reponseRequete);
        f.reponseRequete = 0;
    }
    void bloc(std::size_t taille) {
        plat::globalFree(f.reponseRequete);
        // GHND zero-fills the block, so it starts as an empty string for the questions that
        // append.
        f.reponseRequete = plat::globalAlloc(plat::GHND, taille);
    }
    std::string reponse() const {
        const auto* t = static_cast<const char*>(plat::globalLock(f.reponseRequete));
        // strnlen stops at the block's size, so an answer without its closing zero cannot carry
        // the read past the end.
        std::string r(t, strnlen(t, plat::globalSize(f.reponseRequete)));
        plat::globalUnlock(f.reponseRequete);
        return r;
    }
};

TEST_F(Requetes, CreationSentencesBeyondTheOriginStartWithTheFirstUserObject) {
    // The literal is split because a hex escape takes in the hex digits that follow it: the a of
    // "ation" would join E9.
    EXPECT_EQ(execute("Phrases de cr\xE9" "ation au-del\xE0 de o"), 0);
    const std::string attendue = "A point libre\r\nB point libre\r\nI milieu du segment [AB]";
    EXPECT_EQ(reponse(), attendue);
    // Appended to what the block holds.
    EXPECT_EQ(execute("Phrases de cr\xE9" "ation au-del\xE0 de A"), 0);
    EXPECT_EQ(reponse(), attendue + "B point libre\r\nI milieu du segment [AB]");
    EXPECT_EQ(execute("Phrases de cr\xE9" "ation au-del\xE0 de I"), 0);
    EXPECT_EQ(execute("Phrases de cr\xE9" "ation au-del\xE0 de zz"), 0);
    // Together the last two questions add one full list. No object follows I, so the list belongs
    // to zz, a name no object bears, answered as if from the origin.
    EXPECT_EQ(reponse(), attendue + "B point libre\r\nI milieu du segment [AB]" + attendue);
}

TEST_F(Requetes, OnlyQueriesAreAnsweredInQueryMode) {
    EXPECT_EQ(execute("Fin de la figure"), 1);
    EXPECT_EQ(execute("C point libre"), 1);
    EXPECT_EQ(objet("C"), 0);
    EXPECT_EQ(execute("Texte de la figure"), 0);
    std::string texte;
    ASSERT_EQ(ecritTexteFigure(f, texte), 0);
    EXPECT_EQ(reponse(), texte);
    // Out of query mode the roles turn round: the question that gave 0 now gives 1.
    f.modeRequete = 0;
    EXPECT_EQ(execute("Texte de la figure"), 1);
}

TEST_F(Requetes, SetsAreAnsweredReducedOrAsConditions) {
    struct Cas {
        const char* question;
        const char* reponse;
    };
    for (const Cas& c : {Cas{"Ecriture simplifi\xE9" "e de l'ensemble [1,2]U[2,3]", "[1,3]"},
                         Cas{"Ecriture simplifi\xE9" "e de l'ensemble [1,2", "???"},
                         Cas{"Condition pour que x appartienne \xE0 [1,2[", "1<=x<2"}}) {
        EXPECT_EQ(execute(c.question), 0) << c.question;
        EXPECT_EQ(reponse(), c.reponse) << c.question;
    }
}

TEST_F(Requetes, ObjectsAreAnsweredByTheirSentencesAndNames) {
    struct Cas {
        const char* question;
        std::string reponse;
    };
    // Two different objects, so that an answer taken from the wrong field would show.
    f.objetPilote = objet("B");
    f.dernierLibreBouge = objet("A");
    for (const Cas& c : {Cas{"Phrase de cr\xE9" "ation de I", "I milieu du segment [AB]"},
                         Cas{"Phrase de rappel de I", definitionObjetRappel(f, objet("I"))},
                         Cas{"Phrases de rappel au-del\xE0 de A", definitionObjetRappel(f, objet("B")) + "\r\n" +
                                                                     definitionObjetRappel(f, objet("I"))},
                         Cas{"Nom de l'objet pilotable au clavier", "B"},
                         Cas{"Nom du dernier objet libre boug\xE9", "A"}}) {
        bloc(capaciteReponseRequete);
        EXPECT_EQ(execute(c.question), 0) << c.question;
        EXPECT_EQ(reponse(), c.reponse) << c.question;
    }
    // Two empty recall sentences would also have compared equal above.
    EXPECT_NE(definitionObjetRappel(f, objet("I")), "");
    nomErreur1.vide();
    EXPECT_EQ(execute("Phrase de cr\xE9" "ation de Z"), 521);
    EXPECT_EQ(nomErreur1.str(), "Z");
    EXPECT_EQ(execute("Phrase de rappel de Z"), 521);
}

TEST_F(Requetes, AnAnswerThatDoesNotFitIsRefusedWithNothingWritten) {
    bloc(38);
    EXPECT_EQ(execute("Nom de l'objet pilotable au clavier"), 0);
    EXPECT_EQ(execute("Phrase de cr\xE9" "ation de I"), 0);
    EXPECT_EQ(execute("Texte de la figure"), 519);
    EXPECT_EQ(reponse(), "I milieu du segment [AB]");
    // The answer and its zero fill the block exactly; one more character does not fit.
    EXPECT_EQ(execute("Phrase de cr\xE9" "ation de B"), 0);
    EXPECT_EQ(execute("Phrases de cr\xE9" "ation au-del\xE0 de B"), 0);
    // B's sentence replaced I's, then I's was added: 13 and 24 characters plus the zero make 38.
    EXPECT_EQ(reponse(), "B point libreI milieu du segment [AB]");
    EXPECT_EQ(execute("Phrases de cr\xE9" "ation au-del\xE0 de B"), 519);
    EXPECT_EQ(reponse(), "B point libreI milieu du segment [AB]");
    const plat::HGlobal h = f.reponseRequete;
    f.reponseRequete = 0;
    // Without a block even this answer is refused, though it returned 0 at the start of the test.
    EXPECT_EQ(execute("Nom de l'objet pilotable au clavier"), 519);
    // Put back so that TearDown frees it.
    f.reponseRequete = h;
}

}  // namespace

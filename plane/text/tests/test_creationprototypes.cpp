// Prototypes made from chosen objects of the figure: the block written from the dialog's slots,
// and the choices that refuse it.
#include <gtest/gtest.h>

#include "plane/foundation/phrases.h"
#include "plane/model/prototypes.h"
#include "plane/text/creationprototypes.h"
#include "textefigure.h"

using namespace vr;
using namespace vr::test;

namespace {

// Each test begins on a figure read from text: free points A, B and C, and M, the midpoint of
// [AB]. M depends on A and B but not on C, and the refusals below rely on that.
class CreationPrototype : public TexteFigure {
protected:
    // Declared before the reference because members are initialised in this order: the initialiser
    // of modele assigns modele_. The other way round, the {} here would put the pointer back to
    // null afterwards.
    TmodeleDialogue* modele_{};
    TmodeleDialogue& modele = *(modele_ = new TmodeleDialogue{});

    void SetUp() override {
        ASSERT_EQ(lit(joint({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "B point libre",
                             "Objet libre B, param\xE8tres: 4, 2", "C point libre", "M milieu du segment [AB]",
                             "Fin de la figure"})),
                  0);
        // From here the figure holds the dialog block. The reference modele still reaches the same
        // object, so the tests go on filling its slots through it until TearDown.
        f.modeleDialogue.reset(modele_);
    }
    void TearDown() override { f.modeleDialogue = nullptr; }

    // Writes the four slots on each call, so no text is left from an earlier call in a loop. The
    // slot numbers are those champEnErreur gives back: 1 the title, 2 the given objects, 3 the
    // result.
    bool cree(std::string_view titre, std::string_view donnes, std::string_view resultat, std::string_view phrase) {
        modele.champs[1].texteChamp.affecte(titre);
        modele.champs[2].texteChamp.affecte(donnes);
        modele.champs[3].texteChamp.affecte(resultat);
        modele.champs[4].texteChamp.affecte(phrase);
        return creePrototype(f);
    }
};

TEST_F(CreationPrototype, TheChosenObjectsGiveACompleteBlock) {
    // Static because the hook's lambda captures nothing and so cannot reach an ordinary local. It
    // is zeroed below since it keeps its value when the test is run again in the same process.
    static int menus = 0;
    menus = 0;
    crochetsRendu.metAJourEtatMenus = [](TfigureVarenda&) { ++menus; };
    ASSERT_TRUE(cree("Milieu", "A B", "M", "M milieu de AB"));
    EXPECT_TRUE(boites.demandes.empty());
    const Tprototype* p = prototypeNumero(f.listePrototypes, 1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->incomplet, 0);
    EXPECT_EQ(p->nbDonnes, 2);
    EXPECT_EQ(p->codeResultat, 15);
    // The given points lose their own definition ("A point libre" becomes "A point donné") while
    // the result keeps its construction. Literals are cut after \xE9 where the next letter is a
    // hexadecimal digit, as in "D\xE9" "but": joined, the b would belong to the escape.
    EXPECT_EQ(lignesDe(p->definition),
              (std::vector<std::string>{"D\xE9" "but de [Milieu]", "A point donn\xE9", "B point donn\xE9",
                                        "M milieu du segment [AB]", "Description de l'interface", "M milieu de AB",
                                        "Ant\xE9" "c\xE9" "dent 1 (point):", "Ant\xE9" "c\xE9" "dent 2 (point):",
                                        "R\xE9sultat (point):", "Aide particuli\xE8re non \xE9" "crite.",
                                        "Fin de [Milieu]"}));
    EXPECT_EQ(menus, 1);
    // The new prototype makes objects at once.
    ASSERT_EQ(executePhrase(f, "I milieu de BC", false, origineTexte), 0);
    EXPECT_EQ(objetNumero(f, objet("I")).numeroPrototype, 1);
}

TEST_F(CreationPrototype, RefusedChoicesShowOneMessageAndLeaveNoList) {
    struct Cas {
        const char* titre;
        const char* donnes;
        const char* resultat;
        std::uint16_t message;
        std::uint8_t champ;
    };
    // Each case spoils one choice of the accepted call above: a title of blanks, a title with the
    // bracket that delimits names in the block, a given C that M does not depend on, and a result
    // A that is itself given.
    for (const Cas& c : {Cas{" \t ", "A B", "M", 523, 1}, Cas{"Mi[lieu", "A B", "M", 691, 1},
                         Cas{"Milieu", "A B C", "M", 692, 3}, Cas{"Milieu", "A B", "A", 693, 3}}) {
        SCOPED_TRACE(c.message);
        boites.demandes.clear();
        EXPECT_FALSE(cree(c.titre, c.donnes, c.resultat, "M milieu de AB"));
        EXPECT_EQ(boites.demandes.size(), 1u);
        EXPECT_EQ(modele.champEnErreur, c.champ);
        EXPECT_EQ(f.listePrototypes, nullptr);
        // Message 692 is checked by the two names it concerns, C and M, below. The test for
        // emptiness keeps [0] valid, since the count above is an EXPECT and does not stop the
        // test.
        if (c.message != 692 && !boites.demandes.empty()) {
            EXPECT_EQ(boites.demandes[0].text, phraseAvecSautsDeLigne(c.message));
        }
        if (c.message == 692) {
            EXPECT_EQ(nomErreur1.str(), "C");
            EXPECT_EQ(nomErreur2.str(), "M");
        }
    }
}

TEST_F(CreationPrototype, MoreThanEightGivenObjectsOrOneThatCannotBeGivenAreRefused) {
    ASSERT_EQ(lit(joint({"D point libre", "E point libre", "F point libre", "G point libre", "H point libre",
                         "K point libre", "P polygone ABC", "Q polygone ABCDEFGH"})),
              0);
    struct Cas {
        const char* donnes;
        std::uint16_t message;
    };
    // With A, B and C from SetUp the first list has nine points, one over the limit. In the second
    // the number is fine, but P is a polygon.
    for (const Cas& c : {Cas{"A B C D E F G H K", 519}, Cas{"A B P", 690}}) {
        SCOPED_TRACE(c.donnes);
        boites.demandes.clear();
        EXPECT_FALSE(cree("Milieu", c.donnes, "M", "M milieu de AB"));
        ASSERT_EQ(boites.demandes.size(), 1u);
        std::string attendu = phraseAvecSautsDeLigne(c.message);
        // Where the sentence has "#1", the refused object's name replaces those two characters; a
        // sentence without it is compared as it stands.
        if (const std::size_t k = attendu.find("#1"); k != std::string::npos) attendu.replace(k, 2, "P");
        EXPECT_EQ(boites.demandes[0].text, attendu);
        EXPECT_EQ(modele.champEnErreur, 2);
        EXPECT_EQ(f.listePrototypes, nullptr);
    }
    // Eight are enough.
    boites.demandes.clear();
    // Q is built on exactly these eight points. With M as the result, C to H would be unused and
    // the call refused as in the test above.
    EXPECT_TRUE(cree("Octo", "A B C D E F G H", "Q", "Q octo ABCDEFGH"));
    EXPECT_TRUE(boites.demandes.empty());
}

}  // namespace

// A space figure's comment applied from its editor, and the comment window's size.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/editeurtexte.h"
#include "space/foundation/phrases.h"
#include "space/model/nouvellefigure.h"
#include "space/text/ecriture.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/commentaire.h"

namespace kr::essai {
namespace {

// Applies comments to a figure read from text and checks what the figure then holds, and checks
// the window's size functions on plain numbers, with no figure or window. The steps of the first
// test build on one another: the comment stored first is the one the refusal must keep and the
// empty text must remove.
class CommentaireEspace : public TexteLuEspace {};

TEST_F(CommentaireEspace, AnEmptyCommentIsNoCommentAndOneTooLongIsRefused) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace"}), 0);
    ASSERT_TRUE(appliqueCommentaire(f, "Un \\1/2\\ commentaire"));
    ASSERT_NE(f.texteCommentaire, nullptr);
    EXPECT_STREQ(f.texteCommentaire, "Un \\1/2\\ commentaire");
    EXPECT_EQ(f.figureModifiee, 1);

    // Too long for the figure's text: 535, the former comment kept.
    EXPECT_FALSE(appliqueCommentaire(f, std::string(longueurMaxTexteFigure, 'c')));
    ASSERT_NE(f.texteCommentaire, nullptr);
    EXPECT_STREQ(f.texteCommentaire, "Un \\1/2\\ commentaire");
    // Exactly one box: the accepted comment raised none, and the refusal raised its own.
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_NE(boites.demandes[0].text.find(phraseDeNumero(phraseStructureSaturee)), std::string::npos);

    EXPECT_TRUE(appliqueCommentaire(f, ""));
    EXPECT_EQ(f.texteCommentaire, nullptr);
    EXPECT_EQ(ecrit(f).find(phraseDeNumero(2251)), std::string::npos);
}

TEST(CommentaireEspaceFenetre, TheWindowIsBetween318And788Wide) {
    struct Cas {
        int boite, largeur;
    };
    // The width is the box plus 38, held between 318 and 788: 279 gives 317, raised to 318; 500
    // gives 538; 802 gives 840, cut to 788.
    for (const Cas c : {Cas{40, 318}, Cas{279, 318}, Cas{280, 318}, Cas{500, 538}, Cas{748, 786}, Cas{802, 788}})
        EXPECT_EQ(base::largeurFenetreCommentaire(c.boite), c.largeur) << c.boite;
    // The height is the box plus 28, at most 308: 30 gives 58, while 900 is cut.
    EXPECT_EQ(base::hauteurFenetreCommentaire(30), 58);
    EXPECT_EQ(base::hauteurFenetreCommentaire(900), 308);
}

}  // namespace
}  // namespace kr::essai

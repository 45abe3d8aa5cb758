// The recall list's groups, apart from its window.
#include <gtest/gtest.h>

#include "fenetres/rappels.h"

namespace {

// Displays and commands have their own headers whatever their number; the other objects are
// predefined or created; one invalid object or one forbidden to pilot shows its label.
TEST(RappelsPartages, EachObjectGoesUnderItsHeaderAndTheLabelsFollowIt) {
    fen::TcontenuRappels c = fen::contenuRappelsVide("fig : ");
    EXPECT_EQ(c.titre, "fig : ");
    EXPECT_EQ(c.groupeEnHaut, fen::phraseRappelsObjetsCrees);
    fen::ajouteRappel(c, {.predefini = true, .definition = "O"});
    fen::ajouteRappel(c, {.definition = "A"});
    fen::ajouteRappel(c, {.commande = true, .predefini = true, .definition = "k"});
    fen::ajouteRappel(c, {.affichage = true, .nonValide = true, .definition = "t"});
    fen::ajouteRappel(c, {.interditDePilotage = true, .definition = "B"});
    ASSERT_EQ(c.groupes.size(), 4u);
    const std::vector<std::pair<std::uint16_t, std::vector<std::string>>> attendus = {
        {fen::phraseRappelsObjetsPredefinis, {"O"}},
        {fen::phraseRappelsObjetsCrees, {"A", "B"}},
        {fen::phraseRappelsAffichages, {"t"}},
        {fen::phraseRappelsCommandes, {"k"}},
    };
    for (std::size_t i = 0; i < attendus.size(); ++i) {
        EXPECT_EQ(c.groupes[i].entete, attendus[i].first) << i;
        EXPECT_EQ(c.groupes[i].definitions, attendus[i].second) << i;
    }
    EXPECT_TRUE(c.nonValide);
    EXPECT_TRUE(c.interditDePilotage);

    fen::TcontenuRappels d = fen::contenuRappelsVide("");
    fen::ajouteRappel(d, {.definition = "A"});
    EXPECT_FALSE(d.nonValide);
    EXPECT_FALSE(d.interditDePilotage);
}

}  // namespace

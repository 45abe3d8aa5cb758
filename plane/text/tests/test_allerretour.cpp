// Every construction code: an argument text read into a request, installed, and written back
// as it was read, in sentence form and in dialog form.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "casarguments.h"
#include "figurearguments.h"
#include "plane/text/tablearguments.h"

using namespace vr;
using namespace vr::test;

namespace {

// Reads the text for the code in a new figure, then writes the object made in the form given.
std::string allerRetour(std::uint16_t code, const char* texte, std::uint8_t origine, TformeArguments forme,
                        std::uint16_t& codeFinal, std::uint16_t& erreur) {
    Figure figure;
    TfigureVarenda& f = *figure;
    construitFigureArguments(f);
    auto d = requete(code, texte, origine);
    const std::uint8_t n = creeDepuisTexte(f, *d);
    erreur = d->erreur;
    if (n == 0) return "refused with " + std::to_string(d->erreur) + " (" + nomErreur1.str() + ")";
    codeFinal = f.objets[n].codeConstruction;
    return ecrit(f, n, forme);
}

TEST(AllerRetour, EveryCodeReadsBackAsWritten) {
    std::set<std::uint16_t> essayes;
    for (const CasArguments& k : casArguments) {
        essayes.insert(k.codeFinal ? k.codeFinal : k.code);
        std::uint16_t code = 0;
        std::uint16_t erreur = 0;
        const std::string phrase = allerRetour(k.code, k.phrase, origineTexte, TformeArguments::phrase, code, erreur);
        EXPECT_EQ(phrase, k.phraseEcrite ? k.phraseEcrite : k.phrase) << "code " << k.code;
        EXPECT_EQ(code, k.codeFinal ? k.codeFinal : k.code) << k.phrase;
        EXPECT_LE(erreur, dernierCodeNonBloquant) << k.phrase;

        // The dialog never sees a sentence: its command is the code the sentence ends with.
        const char* champs = k.dialogue ? k.dialogue : k.phrase;
        Reponses jamais(plat::IDNO);
        const std::string dialogue = allerRetour(k.codeFinal ? k.codeFinal : k.code, champs, origineDialogue,
                                                 TformeArguments::dialogue, code, erreur);
        EXPECT_EQ(dialogue, champs) << "code " << k.code << " from the dialog";
        EXPECT_TRUE(jamais.demandes.empty()) << champs;
    }
    // Every code of the catalogue is tried.
    for (const TligneCatalogue& l : lignesCatalogue()) EXPECT_TRUE(essayes.count(l.code)) << "code " << l.code;
}

}  // namespace

namespace {

// The positions the rows fill lie within the sizes the catalogue gives the codes, and every code
// of the catalogue has its row.
TEST(AllerRetour, RowsFitTheCatalogue) {
    for (const TligneCatalogue& c : lignesCatalogue()) {
        const std::optional<TargumentsCode> l = argumentsCode(c.code);
        ASSERT_TRUE(l) << "code " << c.code;
        for (int k = 0; k < nombreItems(*l); ++k) {
            const TitemArgument& i = l->items[static_cast<std::size_t>(k)];
            const bool expression = i.genre == 63 || i.genre == 76 || i.genre == 78 || i.genre == 80 ||
                                    i.genre == 95 || i.genre == 103 || i.genre == 104 || i.genre == itemPas;
            if (expression) {
                EXPECT_LE(i.p1 + (i.genre == 95 ? 1 : 0), c.nbExpressions) << "code " << c.code << " item " << k + 1;
                EXPECT_LE(i.p2 + (i.genre == 95 ? 1 : 0), c.nbReels) << "code " << c.code << " item " << k + 1;
            } else if (i.genre >= 51 && i.genre <= 99 && i.genre != 77 && i.genre != 79 && i.genre != 85 &&
                       i.genre != 88 && i.genre != 97 && i.genre != 65 && (i.genre < 81 || i.genre > 93)) {
                EXPECT_LE(std::max({i.p1, i.p2, i.p3}), c.nbAntecedents) << "code " << c.code << " item " << k + 1;
            }
        }
        for (const TreelFixe& r : l->suite->reelsFixes) EXPECT_LE(r.reel, c.nbReels) << "code " << c.code;
        EXPECT_LE(l->suite->points.reel, c.nbReels) << "code " << c.code;
    }
}

}  // namespace

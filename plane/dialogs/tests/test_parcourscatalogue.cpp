// Every row of the catalogue against the places that the views and the figure text keep by code:
// a code forgotten in one of them fails here by its number and the place it is missing from.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "plane/dialogs/champsdialogue.h"
#include "plane/foundation/tablesphrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/genresarguments.h"
#include "plane/render/arbremenus.h"
#include "plane/render/evenements.h"
#include "plane/text/tablearguments.h"

using namespace vr;

namespace {

bool dansTable(std::span<const EntreePhrase> t, std::uint16_t n) {
    const auto it = std::lower_bound(t.begin(), t.end(), n,
                                     [](const EntreePhrase& e, std::uint16_t v) { return e.numero < v; });
    return it != t.end() && it->numero == n;
}

struct TablePhrases {
    const char* langue;
    std::span<const EntreePhrase> entrees;
};

// The highest placeholder (#1 to #9) of a sentence.
int dernierParametre(std::string_view texte) {
    int n = 0;
    for (std::size_t i = 0; i + 1 < texte.size(); ++i)
        if (texte[i] == '#' && texte[i + 1] >= '1' && texte[i + 1] <= '9') n = std::max(n, texte[i + 1] - '0');
    return n;
}

std::string_view textePhrase(std::span<const EntreePhrase> t, std::uint16_t n) {
    const auto it = std::lower_bound(t.begin(), t.end(), n,
                                     [](const EntreePhrase& e, std::uint16_t v) { return e.numero < v; });
    return it != t.end() && it->numero == n ? it->texte : std::string_view();
}

// The codes a menu offers are the construction commands, 1 to 217.
constexpr std::uint16_t derniereCommandeConstruction = 217;

}  // namespace

TEST(ParcoursCatalogue, EveryCodeHasItsArgumentsDialogRowMenuEntryAndPhrases) {
    std::set<std::uint16_t> dansLeMenu;
    for (const EntreeArbreMenus& e : arbreMenus())
        if (!estSousMenu(e.code)) dansLeMenu.insert(e.code);
    const TablePhrases tables[] = {
        {"French", entreesFrancaises()}, {"English", entreesAnglaises()}, {"German", entreesAllemandes()}};

    for (const TligneCatalogue& l : lignesCatalogue()) {
        const std::string code = "code " + std::to_string(l.code);
        // Every item but the hidden step is written in the sentence, then the new object's name
        // (pairs of points carry their own names). The prototype functions have no items: their
        // sentence is the function's, read by that code.
        const TitemArgument* items = argumentsConstruction(l.code);
        int ecrits = 1;
        for (int k = 0; k < nombreArguments(items); ++k) {
            if (items[k].genre == itemPaires) --ecrits;
            ecrits += items[k].genre != itemPas;
        }
        const bool autreCode = constructionDePhrase(l.phrase) != l.code && nombreArguments(items) == 0;
        if (!autreCode && dernierParametre(textePhrase(entreesAnglaises(), l.phrase)) != ecrits)
            ADD_FAILURE() << code << " has no argument kinds for its sentence";
        if ((l.usages & usageDialogue) != 0) {
            if (!champsDeCommande(l.code)) ADD_FAILURE() << code << " has no dialog row";
            if (!commandeParDialogue(l.code)) ADD_FAILURE() << code << " is not answered by the dialog";
        }
        const bool commande = l.code <= derniereCommandeConstruction;
        if (commande && !dansLeMenu.count(l.code)) ADD_FAILURE() << code << " is in no menu";
        if (!commande && dansLeMenu.count(l.code)) ADD_FAILURE() << code << " is in a menu but no command";
        for (const TablePhrases& t : tables) {
            if (!dansTable(t.entrees, l.phrase))
                ADD_FAILURE() << code << " has no " << t.langue << " sentence " << l.phrase;
            if (l.varianteUnite && !dansTable(t.entrees, static_cast<std::uint16_t>(l.phrase - 1)))
                ADD_FAILURE() << code << " has no " << t.langue << " sentence with a unit";
            if (commande && !dansTable(t.entrees, l.code)) ADD_FAILURE() << code << " has no " << t.langue << " caption";
        }
    }
}

// The argument kinds and the dialog rows name no code the catalogue lacks, but for the commands
// that make no object.
TEST(ParcoursCatalogue, ArgumentsAndDialogRowsNameOnlyCatalogueCodes) {
    std::size_t n = 0;
    const TsuiteArguments* arguments = lignesArguments(n);
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint16_t c = arguments[k].code;
        if (c == codePasPilotage) continue;
        EXPECT_NE(ligneCatalogue(c), nullptr) << "argument kinds of code " << c << " without a row";
    }
    for (const ChampsCommande& l : tableChampsDialogue()) {
        for (const std::uint16_t c : {l.commande, l.autreCommande}) {
            const TligneCatalogue* ligne = ligneCatalogue(c);
            if (ligne) {
                EXPECT_NE(ligne->usages & usageDialogue, 0) << "dialog row of code " << c;
            }
        }
    }
}

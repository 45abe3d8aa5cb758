// The space menu tree's positions and command sets, the forbidden positions of figure texts, a
// figure's pop-up menu and its states, and the records the main program reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "base/messagesprives.h"
#include "platform/menu.h"
#include "platform/popupmenu.h"
#include "platform/window.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/styles.h"
#include "space/model/prototypes.h"
#include "space/text/crochetsinterface.h"
#include "space/text/reglagesfigure.h"
#include "space/text/tests/figurelue.h"
#include "space/ui/arbremenus.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/historique.h"
#include "space/ui/menusfigure.h"

namespace kr::essai {
namespace {

// The fixture enters the inherited figure f in the table of open figures under number 7, so that
// entry points taking a number, such as KRAfficheMenu, reach the object the tests change directly.
// The hook tables and the table slot are shared by the whole process: SetUp saves them before it
// installs the menus and the history, and TearDown puts them back. A responder takes the user's
// place at the pop-up menu: it records each request in demandes and answers with choix.
class MenusFigureEspace : public TexteLuEspace {
protected:
    // Figure numbers count from 1, so figure 7 sits at index 6 of tableFiguresOuvertes.
    static constexpr std::int32_t numero = 7;
    plat::FunctionWindow fenetre{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    std::vector<plat::PopupMenuRequest> demandes;
    // The command the responder returns as the user's pick; 0 stands for a menu dismissed without
    // a choice.
    std::uint32_t choix = 0;

    // The hooks are saved before installeMenus and installeHistorique run. Saved after them, they
    // would carry into the next test whatever those two calls had set.
    void SetUp() override {
        TexteLuEspace::SetUp();
        interfaceAvant_ = crochetsInterface();
        ecritureAvant_ = crochetsEcriture;
        figureAvant_ = crochetsFigure();
        evenementsAvant_ = crochetsEvenements();
        langueHookAvant_ = crochetsLangue;
        installeMenus();
        installeHistorique();
        fenetre.setClientSize(largeurFigureSansFenetre, hauteurFigureSansFenetre);
        f.numeroFigure = numero;
        f.fenetreFigure = fenetre.handle();
        slotAvant_ = tableFiguresOuvertes[numero - 1];
        tableFiguresOuvertes[numero - 1] = &f;
        repondeurAvant_ = plat::setPopupMenuResponder([this](const plat::PopupMenuRequest& r) {
            demandes.push_back(r);
            return choix;
        });
        // The tests count waiting messages, so one left over from the set-up would be counted with
        // theirs.
        plat::removeMessages(0, 0, 0);
    }
    // The responder goes first because its lambda holds this fixture. The menu and the test's
    // prototypes are released while f still has its place in the table, and the base class takes f
    // down last.
    void TearDown() override {
        plat::setPopupMenuResponder(std::move(repondeurAvant_));
        detruitMenuDeFigure(f);
        liberePrototypesEssai();
        tableFiguresOuvertes[numero - 1] = slotAvant_;
        // f comes from the base class and outlives fenetre, a member of this derived part, so it
        // must not keep the handle of a window that is about to go.
        f.fenetreFigure = 0;
        f.fenetreHote = 0;
        crochetsInterface() = interfaceAvant_;
        crochetsEcriture = ecritureAvant_;
        crochetsFigure() = figureAvant_;
        crochetsEvenements() = evenementsAvant_;
        crochetsLangue = langueHookAvant_;
        plat::removeMessages(0, 0, 0);
        TexteLuEspace::TearDown();
    }

    // Holds the 256 codes from 0 to 255. Subtracting a set from it gives the forbidden commands,
    // as in tout() - e.
    static TensembleObjets tout() {
        TensembleObjets e{};
        for (unsigned c = 0; c < 256; ++c) e.ajoute(c);
        return e;
    }
    // The codes come out in ascending order, so a result can be compared with a list written in
    // the test.
    static std::vector<unsigned> membres(const TensembleObjets& e) {
        std::vector<unsigned> m;
        for (unsigned c = 0; c < 256; ++c)
            if (e.contient(c)) m.push_back(c);
        return m;
    }
    static std::string libelle(plat::Hmenu menu, int position) {
        return plat::getMenuString(menu, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION);
    }
    static std::uint32_t etatItem(plat::Hmenu menu, int position) {
        return plat::getMenuState(menu, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION);
    }
    // The sub-menu captioned so (a caption in UTF-8), none when absent.
    static plat::Hmenu sousMenu(plat::Hmenu menu, std::string_view texte) {
        // Captions are held in the program's code page, so the UTF-8 text goes through cp before
        // the comparison. A result of 0 also covers a caption that is found but opens no sub-menu.
        for (int i = 0; i < plat::getMenuItemCount(menu); ++i)
            if (libelle(menu, i) == cp(texte)) return plat::getSubMenu(menu, i);
        return 0;
    }
    static int positionDe(plat::Hmenu menu, std::string_view texte) {
        for (int i = 0; i < plat::getMenuItemCount(menu); ++i)
            if (libelle(menu, i) == cp(texte)) return i;
        // Absence is -1 because 0 is the position of the first entry.
        return -1;
    }
    // The entries of a menu as numbers: the item's id, 0 for a separator, the caption's sub-menu
    // as -1.
    static std::vector<int> entrees(plat::Hmenu menu) {
        std::vector<int> v;
        for (int i = 0; i < plat::getMenuItemCount(menu); ++i) {
            // The sub-menu is tested first: an entry that opens one has no command id of its own
            // to list.
            if (plat::getSubMenu(menu, i)) v.push_back(-1);
            else if (etatItem(menu, i) & plat::MF_SEPARATOR) v.push_back(0);
            else v.push_back(static_cast<int>(plat::getMenuItemID(menu, i)));
        }
        return v;
    }
    // No separator first, last or after another one, in the menu and its sub-menus.
    static void verifieSeparateurs(plat::Hmenu menu) {
        const int n = plat::getMenuItemCount(menu);
        // An empty menu would go through the loop with nothing checked, so the count is asserted
        // first. ASSERT_GT leaves this call only; the calling test goes on.
        ASSERT_GT(n, 0);
        for (int i = 0; i < n; ++i) {
            if (etatItem(menu, i) & plat::MF_SEPARATOR) {
                EXPECT_NE(i, 0);
                // The message gives the caption of the entry before the misplaced separator, since
                // a separator has none to name it by.
                EXPECT_NE(i, n - 1) << libelle(menu, i - 1);
                if (i + 1 < n) { EXPECT_FALSE(etatItem(menu, i + 1) & plat::MF_SEPARATOR) << libelle(menu, i - 1); }
            }
            if (const plat::Hmenu sous = plat::getSubMenu(menu, i)) verifieSeparateurs(sous);
        }
    }
    // Walks depth first in the order shown and appends to liste, so the last id found is that of
    // the root's last entry. PopupMenuFollowsTheTreeWithoutStraySeparators relies on this to take
    // help off the end.
    static void ids(plat::Hmenu menu, std::vector<std::uint32_t>& liste) {
        for (int i = 0; i < plat::getMenuItemCount(menu); ++i) {
            if (const plat::Hmenu sous = plat::getSubMenu(menu, i))
                ids(sous, liste);
            else if (!(etatItem(menu, i) & plat::MF_SEPARATOR))
                liste.push_back(plat::getMenuItemID(menu, i));
        }
    }

    // The figure's menu built as KRAfficheMenu builds it.
    plat::Hmenu menu() {
        // The previous menu is destroyed here, so handles from an earlier call, those of sub-menus
        // included, must not be used again. The new menu is stored in f before the states are set,
        // because metAJourEtatMenus receives only the figure.
        detruitMenuDeFigure(f);
        f.menuFigure = construitMenuFigure(f.commandesPermises, f);
        metAJourEtatMenus(f);
        return f.menuFigure;
    }
    // A lookup by command also searches the sub-menus, so the root handle is enough for an item at
    // any depth.
    std::uint32_t etatCommande(std::uint16_t c) { return plat::getMenuState(f.menuFigure, c, plat::MF_BYCOMMAND); }
    // The records as the main program gets them, over what it left there.
    base::TetatMenus etatMenus() {
        base::TetatMenus e;
        // The fill is 0xAA and not zero so that a byte KRmiseAjourMenus leaves unwritten stands
        // out from the zeros and empty texts the tests expect.
        std::memset(static_cast<void*>(&e), 0xAA, sizeof e);
        KRmiseAjourMenus(numero, &e);
        return e;
    }
    base::TetatBoutons etatBoutons() {
        base::TetatBoutons e;
        std::memset(static_cast<void*>(&e), 0xAA, sizeof e);
        KRmiseAjourBoutons(numero, &e);
        return e;
    }
    // Each message is taken off the queue as it is counted, so a second call for the same window
    // and message starts from 0.
    std::size_t messagesEnAttente(plat::Hwnd h, std::uint32_t message) {
        std::size_t n = 0;
        while (plat::peekMessage(h, message, message, true)) ++n;
        return n;
    }

    // Slots count from 1, and slot n is offered as command 1000 + n. The slot must be free, since
    // a prototype already there would lose its only pointer. The list is created on first use and
    // remembered in prototypesEssai_, which marks it as the fixture's to delete.
    void ajoutePrototype(int slot, std::string_view titre, bool horsMenu = false) {
        if (!f.listePrototypes) {
            f.listePrototypes = new TlistePrototypes{};
            prototypesEssai_ = f.listePrototypes;
        }
        auto* p = new Tprototype{};
        p->titre.affecte(titre);
        p->sousFigure = new TfigureKorimble{};
        p->sousFigure->prototypeHorsMenu = horsMenu ? 1 : 0;
        f.listePrototypes->prototypes[static_cast<std::size_t>(slot - 1)] = p;
    }
    // Works from prototypesEssai_ and not from f.listePrototypes, so a list that came with a
    // figure text is left to the figure. The figure's pointer is cleared only if it still names
    // the list deleted here.
    void liberePrototypesEssai() {
        if (!prototypesEssai_) return;
        for (Tprototype*& p : prototypesEssai_->prototypes) {
            if (!p) continue;
            delete p->sousFigure;
            delete p;
            p = nullptr;
        }
        if (f.listePrototypes == prototypesEssai_) f.listePrototypes = nullptr;
        delete prototypesEssai_;
        prototypesEssai_ = nullptr;
    }

private:
    CrochetsInterface interfaceAvant_;
    CrochetsEcriture ecritureAvant_;
    CrochetsFigure figureAvant_;
    CrochetsEvenements evenementsAvant_;
    CrochetsLangue langueHookAvant_;
    TfigureKorimble* slotAvant_ = nullptr;
    plat::PopupMenuResponder repondeurAvant_;
    TlistePrototypes* prototypesEssai_ = nullptr;
};

// Checks both directions between a command and its path in the tree. A path gives the place at
// each level: 232 is "2", and command 1, deeper in that menu, is "2-1-1-9". A code with no place
// in the tree gives an empty text.
TEST_F(MenusFigureEspace, PositionsOfCommandsAndCommandsOfPositions) {
    const std::pair<std::uint16_t, const char*> positions[] = {
        {1, "2-1-1-9"}, {10, "2-1-3"},  {22, "2-11-12"}, {77, "3-1"},     {194, "7-10"}, {263, "2-11-10"},
        {232, "2"},     {262, "7"},     {243, "2-1-11"}, {208, "2-5-5-15"}, {254, "5-9"}, {119, ""},
        {207, ""},      {220, ""},      {302, ""},       {0, ""},         {1001, ""}};
    for (const auto& [commande, texte] : positions) EXPECT_EQ(codeMenuDeCommande(commande), texte) << commande;
    // The text must match exactly: "2-1-1-9" gives 1, but the same text with a trailing blank
    // gives 0, the answer for no command.
    const std::pair<const char*, std::uint16_t> commandes[] = {
        {"2-11-10", 263}, {"1", 0}, {"2-1-1-12", 0}, {"2-1-1-9", 1}, {"2-1-1-9 ", 0}, {"8", 0}, {"7-10", 194}};
    for (const auto& [texte, commande] : commandes) EXPECT_EQ(commandeDeCodeMenu(texte), commande) << texte;
}

TEST_F(MenusFigureEspace, MenuOrderListsEveryPositionSubmenusFirst) {
    const std::vector<std::uint16_t>& liste = listeCommandesOrdreMenu();
    // The total is 217 items, 1 to 219 without 119 and 207, plus the 34 sub-menus from 231 to 264.
    ASSERT_EQ(liste.size(), 251u);
    EXPECT_EQ(std::vector<std::uint16_t>(liste.begin(), liste.begin() + 4), (std::vector<std::uint16_t>{232, 236, 240, 132}));
    EXPECT_EQ(std::vector<std::uint16_t>(liste.end() - 3, liste.end()), (std::vector<std::uint16_t>{200, 193, 194}));
    // The key order is the order in which the tree is written, and every position reads back.
    std::vector<std::uint16_t> arbre;
    // Entries coded 0 and the prototypes' sub-menu are in the tree but have no place in the list
    // of commands, so they are left out of the comparison.
    for (const base::EntreeArbreMenus& e : arbreEspace().entrees())
        if (e.code != 0 && e.code != base::sousMenuPrototypes) arbre.push_back(e.code);
    EXPECT_EQ(arbre, liste);
    for (std::uint16_t n : liste) EXPECT_EQ(commandeDeCodeMenu(codeMenuDeCommande(n)), n) << n;
    // The items are 1 to 219 but 119 and 207; the sub-menus 231 to 264.
    for (std::uint16_t c = 1; c <= 290; ++c)
        EXPECT_EQ(codeMenuDeCommande(c).empty(), c == 119 || c == 207 || (c > 219 && c < 231) || c > 264) << c;
    // Each number of the path becomes one character, 15 being F, so plain text order follows the
    // tree. A two-digit number would otherwise sort among the small ones; here "255F" comes before
    // "256" at the third character.
    EXPECT_EQ(base::cleTriPosition("2-5-5-15"), "255F");
    EXPECT_LT(base::cleTriPosition("2-5-5-15"), base::cleTriPosition("2-5-6"));
}

TEST_F(MenusFigureEspace, CommandSetsCarryTheirExceptions) {
    EXPECT_EQ(membres(ensembleCommandesDuMenu(243)),
              (std::vector<unsigned>{24, 25, 26, 27, 28, 29, 105, 136, 137, 139, 140, 192}));
    // The set of a menu also holds codes of sub-menus, and it cannot be worked out from positions
    // alone: 254 sits at "5-9", outside the creation menu at "2", yet belongs to its set, while
    // 236 and 255 do not.
    const TensembleObjets creer = ensembleCommandesDuMenu(232);
    for (unsigned c : {1u, 219u, 196u, 145u, 232u, 249u, 250u, 251u, 252u, 253u, 254u}) EXPECT_TRUE(creer.contient(c)) << c;
    for (unsigned c : {236u, 255u, 77u, 107u}) EXPECT_FALSE(creer.contient(c)) << c;
    EXPECT_TRUE(ensembleCommandesDuMenu(237).contient(232) && ensembleCommandesDuMenu(237).contient(254));
    EXPECT_TRUE(ensembleCommandesDuMenu(247).contient(232));
    EXPECT_EQ(membres(ensembleCommandesDuMenu(257)), (std::vector<unsigned>{150, 174, 176, 181, 211, 212, 213, 249}));
    // Piloting numbers sits under "Piloter" but goes with "Divers".
    for (unsigned c : {68u, 69u, 70u}) {
        EXPECT_FALSE(ensembleCommandesDuMenu(233).contient(c)) << c;
        EXPECT_TRUE(ensembleCommandesDuMenu(235).contient(c)) << c;
    }
    EXPECT_EQ(membres(ensembleCommandesDuMenu(5)), std::vector<unsigned>{5});
    // A code that has no position gives an empty set, so forbidding or allowing it changes
    // nothing.
    for (std::uint16_t vide : {0, 119, 207, 220, 302, 1001}) EXPECT_TRUE(ensembleCommandesDuMenu(vide).estVide()) << vide;
    // Codes above 255 are held modulo 256: "Maillage" (264) is 8.
    EXPECT_EQ(membres(groupesDeMenuConcernes(TensembleObjets::de({219}))), (std::vector<unsigned>{8, 232, 237}));
    // The answer is 235 alone: the groups come from the command sets, not from the menu in which
    // 68 is displayed.
    EXPECT_EQ(membres(groupesDeMenuConcernes(TensembleObjets::de({68}))), std::vector<unsigned>{235});
}

TEST_F(MenusFigureEspace, ForbiddingAndAllowingPositions) {
    TensembleObjets e = tout();
    std::uint16_t erreur = 0;
    interditMenu("2-1-11", e, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(membres(tout() - e), (std::vector<unsigned>{24, 25, 26, 27, 28, 29, 105, 136, 137, 139, 140, 192}));
    // When the whole set of a sub-menu is missing, its one code stands for the twelve commands.
    EXPECT_EQ(listeMenusInterdits(e), std::vector<std::uint16_t>{243});
    // Allowing one entry, 29, breaks the group up: 243 is no longer wholly forbidden, so the
    // eleven commands left are listed one by one, in menu order and not by number.
    autoriseMenu("2-1-11-1", e, erreur);
    EXPECT_EQ(listeMenusInterdits(e), (std::vector<std::uint16_t>{25, 26, 139, 24, 105, 137, 27, 28, 136, 140, 192}));

    // A text that names no entry: 627 either way, the set as it was.
    for (const char* texte : {"2-1-1-12", "8", "x"}) {
        for (auto* change : {&interditMenu, &autoriseMenu}) {
            TensembleObjets avant = e;
            // Cleared before each call, or the error left by interditMenu would hide an
            // autoriseMenu that reports none.
            erreur = 0;
            change(texte, e, erreur);
            EXPECT_EQ(erreur, erreurPositionMenu) << texte;
            EXPECT_EQ(e, avant) << texte;
        }
    }

    // "Piloter" forbidden keeps the piloting of numbers; "Divers" forbidden takes it.
    e = tout();
    interditMenu("3", e, erreur);
    EXPECT_TRUE(e.contient(68) && e.contient(69) && e.contient(70));
    EXPECT_FALSE(e.contient(77) || e.contient(112));
    // 233 alone is enough although 68, 69 and 70 are still allowed: its set does not hold them, so
    // all that it does hold is missing.
    EXPECT_EQ(listeMenusInterdits(e), std::vector<std::uint16_t>{233});
    interditMenu("5", e, erreur);
    EXPECT_FALSE(e.contient(68) || e.contient(69) || e.contient(70));
    // Nothing allowed: every top menu, and the piloting of numbers, listed under "Piloter" but
    // not carried by it.
    EXPECT_EQ(listeMenusInterdits(TensembleObjets{}),
              (std::vector<std::uint16_t>{232, 233, 68, 69, 70, 234, 235, 231, 262}));
    EXPECT_TRUE(listeMenusInterdits(tout()).empty());
}

TEST_F(MenusFigureEspace, ForbiddenOptionsOfAFigureTextAreReadShownAndWrittenBack) {
    ASSERT_EQ(lit({"Figure Korimble", "A point libre dans l'espace", "Options interdites: 2-1-11"}), 0);
    EXPECT_EQ(membres(tout() - f.commandesPermises),
              (std::vector<unsigned>{24, 25, 26, 27, 28, 29, 105, 136, 137, 139, 140, 192}));
    const plat::Hmenu point = sousMenu(sousMenu(menu(), "&Créer"), "&Point");
    ASSERT_NE(point, 0u);
    // A sub-menu whose commands are all forbidden loses its caption too, while its neighbours
    // under "&Point" stay.
    EXPECT_EQ(positionDe(point, "P&oint image par"), -1);
    EXPECT_NE(positionDe(point, "&Centre (divers)"), -1);

    // The writer must fold the twelve missing commands back into the single position that was
    // read. The count catches a second line, which the search for the expected text alone would
    // let through.
    const std::string texte = ecrit(f);
    std::size_t fois = 0;
    for (std::size_t p = 0; (p = texte.find("Options interdites", p)) != std::string::npos; ++p) ++fois;
    EXPECT_EQ(fois, 1u);
    EXPECT_NE(texte.find("\r\nOptions interdites: 2-1-11\r\n"), std::string::npos) << utf8(texte);
}

TEST_F(MenusFigureEspace, PopupMenuFollowsTheTreeWithoutStraySeparators) {
    plat::Hmenu m = menu();
    const char* racine[] = {"&Créer", "&Piloter", "&Afficher", "&Divers", "&Editer", "&Vues", "Aide"};
    ASSERT_EQ(plat::getMenuItemCount(m), 7);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(libelle(m, i), cp(racine[i]));
    // Help carries a command id but opens no sub-menu, and it is shown whatever set of commands is
    // allowed.
    EXPECT_EQ(plat::getMenuItemID(m, 6), base::commandeAide);
    std::vector<std::uint32_t> tous;
    ids(m, tous);
    EXPECT_EQ(tous.size(), 218u);  // 217 commands and help
    verifieSeparateurs(m);

    f.commandesPermises.retire(96);
    f.commandesPermises.retire(97);
    // No two zeros touch and none stands at either end: separators depend on the entries that
    // remain, so removing 96 and 97 leaves none behind.
    EXPECT_EQ(entrees(sousMenu(menu(), "&Piloter")), (std::vector<int>{77, 115, 0, 68, 69, 70, 0, 99, 100, 0, 112}));

    // "Piloter" forbidden: its piloting of numbers stays allowed but is not offered.
    f.commandesPermises = tout();
    std::uint16_t erreur = 0;
    interditMenu("3", f.commandesPermises, erreur);
    EXPECT_EQ(sousMenu(menu(), "&Piloter"), 0u);

    // Sets with gaps of every kind keep the menus clean, and only allowed commands show.
    const TensembleObjets tires[] = {
        tout() - ensembleCommandesDuMenu(243) - TensembleObjets::de({55, 56, 59, 62, 123, 124, 106, 177, 194}),
        TensembleObjets::de({29, 43, 121, 129, 192, 196}),
        TensembleObjets::de({99, 100, 112, 95, 107, 145}),
    };
    for (const TensembleObjets& autorisees : tires) {
        f.commandesPermises = autorisees;
        m = menu();
        verifieSeparateurs(m);
        std::vector<std::uint32_t> presents;
        ids(m, presents);
        // Help is the last id collected and belongs to no set of allowed commands, so it is taken
        // off before the two are compared.
        presents.pop_back();
        std::size_t places = 0;
        // Counts the allowed codes that ought to appear as items. Codes from premierSousMenu up
        // are sub-menus, and those with an empty position, such as 119, have no place to appear
        // in.
        for (unsigned c : membres(autorisees)) places += c < premierSousMenu && !codeMenuDeCommande(c).empty();
        EXPECT_EQ(presents.size(), places);
        for (std::uint32_t c : presents) EXPECT_TRUE(autorisees.contient(c)) << c;
    }
}

TEST_F(MenusFigureEspace, PrototypesOfferedInThePopupFifteenInTheRecord) {
    ajoutePrototype(3, "hors", true);
    f.commandesPermises = TensembleObjets{};
    // With no command allowed and the only prototype kept out of the menu, no menu is built, not
    // even one with help alone. KRAfficheMenu then returns 0 without asking for a pop-up.
    EXPECT_EQ(construitMenuFigure(f.commandesPermises, f), 0u);
    EXPECT_EQ(KRAfficheMenu(numero), 0);
    EXPECT_TRUE(demandes.empty());
    EXPECT_EQ(KRMenuDeLaFigure(numero), 0u);

    f.commandesPermises = tout();
    EXPECT_EQ(positionDe(sousMenu(menu(), "&Créer"), "&Objet selon prototype"), -1);
    // Twenty titles that exceed both limits: "Prototype 4" and sixty x make 71 characters, cut to
    // 45 in the pop-up and to 50 in the record.
    for (int slot = 4; slot <= 23; ++slot)
        ajoutePrototype(slot, "Prototype " + std::to_string(slot) + std::string(60, 'x'));
    const plat::Hmenu prototypes = sousMenu(sousMenu(menu(), "&Créer"), "&Objet selon prototype");
    ASSERT_EQ(plat::getMenuItemCount(prototypes), 20);
    // The command follows the slot and not the rank in the sub-menu: the first entry is slot 4,
    // hence 1004, and the hidden slot 3 does not shift the others.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(plat::getMenuItemID(prototypes, k), 1004u + k);
    EXPECT_EQ(libelle(prototypes, 0), ("Prototype 4" + std::string(60, 'x')).substr(0, 45));
    verifieSeparateurs(f.menuFigure);

    // The record byte by byte: count at 66, titles from 67 every 51, commands from 832 every 4.
    const base::TetatMenus e = etatMenus();
    // The offsets are written as numbers and not taken from the type, so a change in the layout
    // shared with the main program fails here. Fifteen titles of 51 bytes from 67 end at 832,
    // fifteen commands of 4 bytes end at 892, and one last integer brings the size to 896.
    std::array<std::uint8_t, 896> octets{};
    std::memcpy(octets.data(), &e, sizeof e);
    EXPECT_EQ(octets[66], 15);
    for (int i = 1; i <= 15; ++i) {
        const std::size_t titre = 67 + 51 * static_cast<std::size_t>(i - 1);
        // A title is a length byte followed by 50 characters, which makes the step of 51.
        EXPECT_EQ(octets[titre], 50) << i;
        const std::string attendu = ("Prototype " + std::to_string(i + 3) + std::string(60, 'x')).substr(0, 50);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&octets[titre + 1]), 50), attendu);
        std::int32_t commande = 0;
        std::memcpy(&commande, &octets[832 + 4 * static_cast<std::size_t>(i - 1)], 4);
        EXPECT_EQ(commande, 1000 + i + 3) << i;
    }
    std::int32_t dernier = 0;
    std::memcpy(&dernier, &octets[892], 4);
    EXPECT_EQ(dernier, 1000);
}

// The caller's record is filled whole: nothing it held before shows past the listed prototypes.
TEST_F(MenusFigureEspace, RecordClearsThePrototypeSlotsItDoesNotList) {
    ajoutePrototype(2, "deux");
    ajoutePrototype(5, "cinq");
    const base::TetatMenus e = etatMenus();
    ASSERT_EQ(e.nbPrototypes, 2);
    // The entries are packed while the commands keep their slots: slot 5 comes second in the
    // record and is still command 1005.
    EXPECT_EQ(e.nomsPrototypes[1].vue(), "cinq");
    EXPECT_EQ(e.commandesPrototypes[1], 1005);
    for (std::size_t k = 2; k < base::prototypesEtatMenus; ++k) {
        EXPECT_TRUE(e.nomsPrototypes[k].vue().empty()) << k;
        EXPECT_EQ(e.commandesPrototypes[k], 0) << k;
    }
}

TEST_F(MenusFigureEspace, TraceModeAndStepReviewGreyAndTick) {
    f.modeTrace = 1;
    plat::Hmenu m = menu();
    EXPECT_TRUE(etatItem(m, 0) & plat::MF_GRAYED);  // &Créer
    EXPECT_TRUE(etatItem(m, 3) & plat::MF_GRAYED);  // &Divers
    EXPECT_FALSE(etatItem(m, 1) & plat::MF_GRAYED);
    EXPECT_TRUE(etatCommande(82) & plat::MF_CHECKED);
    EXPECT_TRUE(etatCommande(83) & plat::MF_GRAYED);
    EXPECT_TRUE(etatCommande(86) & plat::MF_GRAYED);
    EXPECT_FALSE(etatCommande(77) & plat::MF_GRAYED);
    // This set holds what is greyed: the menus 232 and 235 by their own codes, and nine single
    // commands by theirs.
    EXPECT_EQ(membres(f.etatMenus), (std::vector<unsigned>{83, 84, 86, 87, 93, 106, 118, 120, 122, 232, 235}));

    base::TetatMenus e = etatMenus();
    EXPECT_EQ(e.traceActive, 1);
    EXPECT_EQ(e.revueActive, 0);
    // Greying a caption is enough in the menu itself, but the record goes command by command, so
    // everything under the two greyed menus has to be taken out of its active set.
    for (unsigned c : membres(ensembleCommandesDuMenu(232) | ensembleCommandesDuMenu(235)))
        EXPECT_FALSE(e.commandesActives.contient(c)) << c;
    for (unsigned c : {83, 84, 86, 87, 93, 106, 118, 120, 122}) EXPECT_FALSE(e.commandesActives.contient(c)) << c;
    EXPECT_TRUE(e.commandesActives.contient(82) && e.commandesActives.contient(77));
    base::TetatBoutons b = etatBoutons();
    EXPECT_EQ(b.traceActive, 1);
    for (unsigned c : {81, 83, 86, 87, 88, 91}) EXPECT_FALSE(b.commandesActives.contient(c)) << c;
    EXPECT_TRUE(b.commandesActives.contient(82));

    // Out of the mode, into the review: "Divers" usable, its "Filtrer" greyed, 94 ticked.
    f.modeTrace = 0;
    f.revueEtapes = 1;
    // The states change on the menu already built, so m stays valid. A call to menu() here would
    // destroy it.
    metAJourEtatMenus(f);
    EXPECT_TRUE(etatItem(m, 0) & plat::MF_GRAYED);
    EXPECT_FALSE(etatItem(m, 3) & plat::MF_GRAYED);
    EXPECT_FALSE(etatCommande(82) & plat::MF_CHECKED);
    EXPECT_TRUE(etatCommande(94) & plat::MF_CHECKED);
    EXPECT_FALSE(etatCommande(94) & plat::MF_GRAYED);
    const plat::Hmenu divers = plat::getSubMenu(m, 3);
    EXPECT_TRUE(etatItem(divers, positionDe(divers, "&Filtrer")) & plat::MF_GRAYED);
    // Even when it is no longer allowed, 94 stays active and ticked in the menu record while the
    // step review is on. The button record does not show it pressed.
    f.commandesPermises.retire(94);
    e = etatMenus();
    EXPECT_EQ(e.revueActive, 1);
    EXPECT_EQ(e.traceActive, 0);
    EXPECT_TRUE(e.commandesActives.contient(94));
    EXPECT_FALSE(e.commandesActives.contient(93) || e.commandesActives.contient(1));
    EXPECT_TRUE(e.commandesCochees.contient(94));
    b = etatBoutons();
    for (unsigned c : {81, 82, 83, 88, 91}) EXPECT_FALSE(b.commandesActives.contient(c)) << c;
    EXPECT_FALSE(b.commandesEnfoncees.contient(94));

    f.revueEtapes = 0;
    f.commandesPermises = tout();
    // The same call takes greys off as well as putting them on, again without rebuilding, so m and
    // divers can still be read.
    metAJourEtatMenus(f);
    EXPECT_FALSE(etatItem(m, 0) & plat::MF_GRAYED);
    EXPECT_FALSE(etatItem(divers, positionDe(divers, "&Filtrer")) & plat::MF_GRAYED);
    EXPECT_EQ(etatMenus().commandesActives, tout());
}

TEST_F(MenusFigureEspace, StatesTickTheirItemsInTheMenuAndTheRecords) {
    // A pointer to the flag lets one loop go through the ten states. bouton is false where the
    // state ticks a menu item but never presses a button.
    struct Cas {
        std::uint8_t TfigureKorimble::*etat;
        std::uint16_t commande;
        bool bouton;
    };
    const Cas cas[] = {{&TfigureKorimble::horlogeEnMarche, 99, true},  {&TfigureKorimble::echangeActif, 112, false},
                       {&TfigureKorimble::cadreImageAffiche, 121, true}, {&TfigureKorimble::traitsEpais, 117, true},
                       {&TfigureKorimble::nomsPointsAffiches, 80, false}, {&TfigureKorimble::filDeFer, 183, true},
                       {&TfigureKorimble::pointillesCaches, 215, true}, {&TfigureKorimble::projectionOblique, 193, true},
                       {&TfigureKorimble::planIsoleActif, 199, true},   {&TfigureKorimble::planDeFaceMaintenu, 200, true}};
    menu();
    for (const Cas& c : cas) {
        // The value 1 comes before 0 so that each case leaves its flag cleared. A wire frame left
        // on, for instance, would grey 215 during the cases that follow.
        for (std::uint8_t valeur : {1, 0}) {
            f.*c.etat = valeur;
            metAJourEtatMenus(f);
            EXPECT_EQ((etatCommande(c.commande) & plat::MF_CHECKED) != 0, valeur == 1) << c.commande;
            EXPECT_EQ(etatMenus().commandesCochees.contient(c.commande), valeur == 1) << c.commande;
            EXPECT_EQ(etatBoutons().commandesEnfoncees.contient(c.commande), c.bouton && valeur == 1) << c.commande;
        }
    }
    // The wire frame greys the dotted hidden parts in the menu and both records.
    f.filDeFer = 1;
    metAJourEtatMenus(f);
    EXPECT_TRUE(etatCommande(183) & plat::MF_CHECKED);
    EXPECT_TRUE(etatCommande(215) & plat::MF_GRAYED);
    EXPECT_FALSE(etatMenus().commandesActives.contient(215));
    EXPECT_FALSE(etatBoutons().commandesActives.contient(215));
    f.filDeFer = 0;

    // 178 follows the drawing of Rxyz.
    const bool dessine = objetDessine(objetNumero(f, objetRxyz).style);
    metAJourEtatMenus(f);
    EXPECT_EQ((etatCommande(178) & plat::MF_CHECKED) != 0, dessine);
    EXPECT_EQ(etatMenus().commandesCochees.contient(178), dessine);
}

TEST_F(MenusFigureEspace, ShownMenuRunsTheChosenCommandBeforeReturning) {
    choix = 94;  // the step review: no object to review, the box says so
    EXPECT_EQ(KRAfficheMenu(numero), 1);
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].menu, KRMenuDeLaFigure(numero));
    EXPECT_EQ(demandes[0].owner, fenetre.handle());
    // With these two flags the menu opens upwards and to the left of its anchor point.
    EXPECT_EQ(demandes[0].flags, plat::TPM_BOTTOMALIGN | plat::TPM_RIGHTALIGN);
    ASSERT_EQ(boites.demandes.size(), 1u);
    EXPECT_EQ(boites.demandes[0].text, "Aucun objet disponible");
    // Nothing waits in the queue: the command ran inside the call and was not posted, so its
    // effects are there as soon as KRAfficheMenu returns 1.
    EXPECT_EQ(messagesEnAttente(fenetre.handle(), plat::WM_COMMAND), 0u);

    // Shown again as it stands; dismissed, nothing runs.
    const plat::Hmenu m = KRMenuDeLaFigure(numero);
    choix = 0;
    EXPECT_EQ(KRAfficheMenu(numero), 0);
    EXPECT_EQ(KRMenuDeLaFigure(numero), m);
    EXPECT_EQ(boites.demandes.size(), 1u);

    base::TetatMenus e{};
    // The 7 is a marker: if a call with a wrong number wrote to the record, it would not survive.
    e.dernier = 7;
    for (std::int32_t faux : {0, -1, 65, numero + 1}) {
        EXPECT_EQ(KRAfficheMenu(faux), 0);
        EXPECT_EQ(KRMenuDeLaFigure(faux), 0u);
        KRmiseAjourMenus(faux, &e);
    }
    EXPECT_EQ(e.dernier, 7);
    // A null record is accepted for an open figure: the two calls have to return without writing
    // anything.
    KRmiseAjourMenus(numero, nullptr);
    KRmiseAjourBoutons(numero, nullptr);
    // Only the two calls for figure 7 opened a pop-up; the wrong numbers asked for none.
    EXPECT_EQ(demandes.size(), 2u);
}

TEST_F(MenusFigureEspace, ALanguageChangeDropsTheMenuAndTheNextOneFollows) {
    EXPECT_EQ(KRAfficheMenu(numero), 0);
    ASSERT_NE(KRMenuDeLaFigure(numero), 0u);
    const plat::Hmenu ancien = KRMenuDeLaFigure(numero);
    KRappliqueLangue(2);
    EXPECT_EQ(KRMenuDeLaFigure(numero), 0u);
    // The old menu must be destroyed and not merely forgotten by the figure, or its handle would
    // leak at each change of language.
    EXPECT_FALSE(plat::isMenu(ancien));
    KRAfficheMenu(numero);
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_EQ(libelle(demandes[1].menu, 0), "&Create");
    // Goes back to language 1, whose captions the other tests compare.
    KRappliqueLangue(1);
}

// Changes from the sentences drop the menu; a state change tells the main program's window only.
TEST_F(MenusFigureEspace, OptionSentencesDropTheMenuAndOnlyAFigureOfTheMainProgramIsTold) {
    KRAfficheMenu(numero);
    ASSERT_NE(KRMenuDeLaFigure(numero), 0u);
    ASSERT_EQ(lit({"Figure Korimble", "Options interdites: 3"}), 0);
    EXPECT_EQ(KRMenuDeLaFigure(numero), 0u);
    EXPECT_FALSE(f.commandesPermises.contient(77));

    // Clears what reading the text may have posted, so that the single message counted below comes
    // from metAJourEtatMenus.
    plat::removeMessages(0, 0, 0);
    metAJourEtatMenus(f);  // no menu: told all the same
    EXPECT_EQ(messagesEnAttente(fenetre.handle(), base::WM_MENUS_A_RAFRAICHIR), 1u);

    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    plat::FunctionWindow dessinHote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    // With the host windows set, the same change of state is announced to none of the three
    // windows, fenetre included.
    f.fenetreHote = hote.handle();
    f.fenetreDessinHote = dessinHote.handle();
    menu();
    for (plat::Hwnd h : {fenetre.handle(), hote.handle(), dessinHote.handle()})
        EXPECT_EQ(messagesEnAttente(h, base::WM_MENUS_A_RAFRAICHIR), 0u);
    // hote and dessinHote are local to this test while f lives on, so their handles are taken out
    // before they go.
    f.fenetreHote = 0;
    f.fenetreDessinHote = 0;
}

}  // namespace
}  // namespace kr::essai

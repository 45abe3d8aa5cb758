// The menu tree's positions, sort keys and command sets; the forbidden options of figure texts;
// a figure's pop-up menu, its states and the records the main program reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "base/messagesprives.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/demande.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "plane/render/arbremenus.h"
#include "plane/render/menusfigure.h"
#include "plane/render/tests/rendu.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "plane/text/lecture.h"
#include "platform/menu.h"
#include "platform/popupmenu.h"

namespace vr::test {
namespace {

// The loop counter is wider than a byte, so it can reach 256 and stop after 255. This full set is
// what a figure with nothing forbidden allows.
TensembleObjets tout() {
    TensembleObjets e{};
    for (unsigned c = 0; c < 256; ++c) e.ajoute(c);
    return e;
}

// Gives the codes in ascending order, so the expected lists must be written sorted. Comparing
// lists shows the differing codes when a test fails.
std::vector<unsigned> membres(const TensembleObjets& e) {
    std::vector<unsigned> m;
    for (unsigned c = 0; c < 256; ++c)
        if (e.contient(c)) m.push_back(c);
    return m;
}

// Asks by position and not by command id, because separators and sub-menus have no id that would
// find them.
std::string libelle(plat::Hmenu menu, int position) {
    return plat::getMenuString(menu, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION);
}

std::uint32_t etatItem(plat::Hmenu menu, int position) {
    return plat::getMenuState(menu, static_cast<std::uint32_t>(position), plat::MF_BYPOSITION);
}

// The position in menu of the entry captioned so, -1 when none.
int position(plat::Hmenu menu, std::string_view texte) {
    // Takes the first caption equal to the text, with its & mark included.
    for (int i = 0; i < plat::getMenuItemCount(menu); ++i)
        if (libelle(menu, i) == texte) return i;
    return -1;
}

// No separator first, last or after another one, in the menu and its sub-menus.
void verifieSeparateurs(plat::Hmenu menu) {
    const int n = plat::getMenuItemCount(menu);
    // An empty menu or sub-menu is a failure as well. The ASSERT ends just this level of the
    // recursion; the callers go on with their own entries.
    ASSERT_GT(n, 0);
    for (int i = 0; i < n; ++i) {
        const bool separateur = etatItem(menu, i) & plat::MF_SEPARATOR;
        if (separateur) {
            EXPECT_NE(i, 0) << libelle(menu, i + 1);
            EXPECT_NE(i, n - 1) << libelle(menu, i - 1);
            // Keeps the look-ahead inside the menu; a separator in last place is already reported
            // just above.
            if (i + 1 < n) {
                EXPECT_FALSE(etatItem(menu, i + 1) & plat::MF_SEPARATOR) << libelle(menu, i - 1);
            }
        }
        if (const plat::Hmenu sous = plat::getSubMenu(menu, i)) verifieSeparateurs(sous);
    }
}

// Every command id of the menu tree.
void ids(plat::Hmenu menu, std::vector<std::uint32_t>& liste) {
    for (int i = 0; i < plat::getMenuItemCount(menu); ++i) {
        // A sub-menu gives its contents and not an id of its own. The list therefore follows the
        // order on screen, with the root's help entry last.
        if (const plat::Hmenu sous = plat::getSubMenu(menu, i))
            ids(sous, liste);
        else if (!(etatItem(menu, i) & plat::MF_SEPARATOR))
            liste.push_back(plat::getMenuItemID(menu, i));
    }
}

TEST(ArbreMenus, PositionsOfCommandsAndCommandsOfPositions) {
    // 119 has an empty position because it is the prototype sub-menu. 183, 0 and 1001 have no
    // place in the tree and give the same empty text, so an empty result alone does not tell the
    // two apart.
    const std::pair<std::uint16_t, const char*> positions[] = {
        {1, "2-1-1-9"}, {10, "2-1-3"}, {43, "2-3-11"}, {255, "2-11"}, {231, "6"}, {216, "2-4-7-2"},
        {252, "2-4-5"}, {52, "2-4-5-13"}, {254, "5-9"}, {121, "6-8"}, {119, ""}, {183, ""}, {0, ""}, {1001, ""}};
    for (const auto& [commande, texte] : positions) EXPECT_EQ(codeMenuDeCommande(commande), texte) << commande;
    // The text must match a position completely: a trailing space or a number past the last entry
    // gives 0. The empty text gives 119, the counterpart of the table above.
    const std::pair<const char*, std::uint16_t> commandes[] = {
        {"2-11-12", 22}, {"7", 0}, {"", 119}, {"2-1-1-9", 1}, {"2-1-1-9 ", 0}, {"2-1-1-10", 0}, {"2", 232}};
    for (const auto& [texte, commande] : commandes) EXPECT_EQ(commandeDeCodeMenu(texte), commande) << texte;
}

TEST(ArbreMenus, SortKeysOrderEveryPositionAsTheTree) {
    // A key has one character for each number of the position, with letters from 10 on: 10 is A,
    // 11 is B, 13 is D. Compared as plain text, "2-10" would come before "2-9"; as keys, "2A"
    // comes after "29".
    EXPECT_EQ(cleTriPosition("2-1-9-10"), "219A");
    EXPECT_EQ(cleTriPosition("2-11-12"), "2BC");
    EXPECT_EQ(cleTriPosition("2-1-9-13"), "219D");
    EXPECT_LT(cleTriPosition("2-1-9-13"), cleTriPosition("2-2"));
    EXPECT_LT(cleTriPosition("2-9"), cleTriPosition("2-10"));

    const std::vector<std::uint16_t>& liste = listeCommandesOrdreMenu();
    // 213 entries are 30 sub-menus and 183 commands. The commands are 1 to 182 without 119, which
    // makes 181, plus 216 and 217.
    ASSERT_EQ(liste.size(), 213u);
    EXPECT_EQ(std::count_if(liste.begin(), liste.end(), estSousMenu), 30);
    for (std::size_t i = 0; i < liste.size(); ++i) {
        const std::string p = codeMenuDeCommande(liste[i]);
        EXPECT_LE(p.size(), 8u) << p;
        // Position and code must lead back to each other. Together with the strict order on the
        // next line, this rules out two entries sharing a position.
        EXPECT_EQ(commandeDeCodeMenu(p), liste[i]) << p;
        if (i > 0) { EXPECT_LT(cleTriPosition(codeMenuDeCommande(liste[i - 1])), cleTriPosition(p)) << p; }
    }
    // The key order is the order in which the tree is written.
    std::vector<std::uint16_t> arbre;
    for (const EntreeArbreMenus& e : arbreMenus())
        if (e.code != 0 && e.code != sousMenuPrototypes) arbre.push_back(e.code);
    EXPECT_EQ(arbre, liste);
    // Every menu command has a place: 1 to 182 but the prototype sub-menu, 216 and 217.
    for (std::uint16_t c = 1; c <= 217; ++c)
        EXPECT_EQ(codeMenuDeCommande(c).empty(), c == 119 || (c > 182 && c < 216)) << c;
}

TEST(ArbreMenus, CommandSetsOfEntriesAndConcernedSubmenus) {
    std::vector<unsigned> image{24, 25, 26, 27, 28, 29, 105, 136, 137, 138, 139, 140, 176};
    EXPECT_EQ(membres(ensembleCommandesDuMenu(243)), image);
    EXPECT_EQ(membres(ensembleCommandesDuMenu(240)), (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 132, 133}));
    EXPECT_EQ(membres(ensembleCommandesDuMenu(260)), (std::vector<unsigned>{54, 128, 216, 217}));
    EXPECT_EQ(membres(ensembleCommandesDuMenu(5)), std::vector<unsigned>{5});
    // Codes with no place, and the prototype sub-menu 119, give an empty set instead of an error.
    for (std::uint16_t vide : {0, 119, 183, 218, 261, 302, 1001}) EXPECT_TRUE(ensembleCommandesDuMenu(vide).estVide()) << vide;
    // "Créer" holds its sub-menus' commands but not their codes.
    const TensembleObjets creer = ensembleCommandesDuMenu(232);
    EXPECT_TRUE(creer.contient(1) && creer.contient(216) && creer.contient(169) && creer.contient(127));
    EXPECT_FALSE(creer.contient(236) || creer.contient(119) || creer.contient(77));

    // The sub-menus that lead to a command, at each level: 5 is in 240, which is in 236, which is
    // in 232.
    EXPECT_EQ(membres(groupesDeMenuConcernes(TensembleObjets::de({5}))), (std::vector<unsigned>{232, 236, 240}));
    // Codes above 255 are held modulo 256: 216 is under 260 (4).
    EXPECT_EQ(membres(groupesDeMenuConcernes(TensembleObjets::de({216}))), (std::vector<unsigned>{4, 232, 239}));
    // The set holds 256 codes, so 260 is kept as 260 - 256 = 4. Ask through sousMenuConcerne and
    // not with contient(260), and do not read the 4 as the command of that number.
    EXPECT_TRUE(sousMenuConcerne(groupesDeMenuConcernes(TensembleObjets::de({216})), 260));
    EXPECT_TRUE(groupesDeMenuConcernes(TensembleObjets::de({0, 119, 183})).estVide());
}

TEST(ArbreMenus, ForbiddenEntriesAreListedInMenuOrderAWholeSubmenuAsOne) {
    TensembleObjets e = tout();
    std::uint16_t erreur = 0;
    // Forbidding a sub-menu takes its commands out of the allowed set; the next line shows that
    // these are the sole codes to go.
    interditMenu("2-1-1", e, erreur);
    EXPECT_EQ(membres(tout() - e), membres(ensembleCommandesDuMenu(240)));
    EXPECT_EQ(listeMenusInterdits(e), std::vector<std::uint16_t>{240});
    autoriseMenu("2-1-1-9", e, erreur);
    // With command 1 allowed again, 240 is no longer wholly forbidden, so its eight other commands
    // are listed one by one. They come in menu order, which is why 132 stands before 2.
    EXPECT_EQ(listeMenusInterdits(e), (std::vector<std::uint16_t>{132, 2, 133, 3, 4, 5, 6, 7}));
    EXPECT_EQ(erreur, 0);

    e = tout();
    e.retire(1);
    EXPECT_EQ(listeMenusInterdits(e), std::vector<std::uint16_t>{1});
    // With nothing allowed, the list shrinks to the five top-level entries instead of naming their
    // commands.
    EXPECT_EQ(listeMenusInterdits(TensembleObjets{}), (std::vector<std::uint16_t>{232, 233, 234, 235, 231}));
    EXPECT_TRUE(listeMenusInterdits(tout()).empty());

    // A text that names nothing: ignored when forbidding, 611 when allowing; the empty text names
    // the prototype sub-menu, which holds no command.
    e = TensembleObjets::de({3});
    for (const char* texte : {"7", "", "2-1-1-99", "x"}) interditMenu(texte, e, erreur);
    EXPECT_EQ(erreur, 0);
    autoriseMenu("", e, erreur);
    EXPECT_EQ(erreur, 0);
    EXPECT_EQ(e, TensembleObjets::de({3}));
    autoriseMenu("7", e, erreur);
    EXPECT_EQ(erreur, erreurOptionMenuIncorrecte);
    EXPECT_EQ(e, TensembleObjets::de({3}));
}

// A figure opened in the offscreen window, with the pop-up menu replaced by a function that
// records each request and answers with choix. Tests change the figure's state, rebuild or refresh
// the menu, then compare the menu with the records that the main program reads.
class MenusFigure : public Rendu {
protected:
    std::int32_t n = 0;
    TfigureVarenda* f = nullptr;
    std::vector<plat::PopupMenuRequest> demandes;
    // The command the replaced pop-up returns; 0 is a menu closed without a choice.
    std::uint32_t choix = 0;
    plat::PopupMenuResponder ancien;
    std::vector<std::uint16_t> lancees;

    MenusFigure() {
        n = ouvre();
        f = figureNumero(n);
        // The function captures this, so it must not stay installed after the fixture is gone. The
        // former one is kept and put back by the destructor.
        ancien = plat::setPopupMenuResponder([this](const plat::PopupMenuRequest& r) {
            demandes.push_back(r);
            return choix;
        });
    }
    ~MenusFigure() override { plat::setPopupMenuResponder(std::move(ancien)); }

    // Slots count from 1, and the list is created on first use. The prototype and its sub-figure
    // are left with the figure's list and not deleted here. horsMenu marks a prototype that the
    // menus must leave out.
    void ajoutePrototype(int slot, std::string_view titre, bool horsMenu = false) {
        if (!f->listePrototypes) nouvelleListePrototypes(*f);
        auto* p = new Tprototype{};
        p->titre.affecte(titre);
        p->sousFigure = new TfigureVarenda{};
        p->sousFigure->prototypeHorsMenu = horsMenu ? 1 : 0;
        f->listePrototypes->prototypes[static_cast<std::size_t>(slot - 1)] = p;
    }
    // The figure's menu built as VRAfficheMenu builds it.
    plat::Hmenu menu() {
        // The former menu is destroyed first, since its handle is overwritten on the next line and
        // would otherwise be lost. States come last because they are set on the menu just stored.
        detruitMenuFigure(*f);
        f->menuFigure = construitMenuFigure(f->commandesDisponibles, *f);
        metAJourEtatMenus(*f);
        return f->menuFigure;
    }
    // Asks by command, which finds the item in whatever sub-menu it stands. The menu must have
    // been built by menu() or VRAfficheMenu before.
    std::uint32_t etatCommande(std::uint16_t c) { return plat::getMenuState(f->menuFigure, c, plat::MF_BYCOMMAND); }
    TetatMenus etatMenus() {
        TetatMenus e;
        std::memset(static_cast<void*>(&e), 0xAA, sizeof e);  // what the host left there
        VRmiseAjourMenus(n, &e);
        return e;
    }
    TetatBoutons etatBoutons() {
        TetatBoutons e;
        std::memset(static_cast<void*>(&e), 0xAA, sizeof e);  // what the host left there
        VRmiseAjourBoutons(n, &e);
        return e;
    }
    std::uint16_t phrase(const std::string& texte) { return executePhraseAvecMessage(*f, texte, origineTexte); }
};

TEST_F(MenusFigure, ForbiddenOptionsOfAFigureTextAreSavedAndAllowedAgain) {
    // The options come from the figure's file, so this part checks the reader; the phrases further
    // down check the same option on the fixture's own figure, already open.
    const std::int32_t lue = ouvre(ecritFichier(
        "options.v2w", lignes({"Figure Varenda", "A point libre", "Objet libre A, param\xE8tres: 0, 0", "",
                               "Options interdites: 2-1-1", "Fin de la figure"})));
    ASSERT_NE(lue, 0);
    EXPECT_EQ(membres(tout() - figure(lue).commandesDisponibles), membres(ensembleCommandesDuMenu(240)));
    EXPECT_EQ(listeMenusInterdits(figure(lue).commandesDisponibles), std::vector<std::uint16_t>{240});

    ASSERT_EQ(phrase("Options interdites: 2-1-1"), 0);
    EXPECT_EQ(membres(tout() - f->commandesDisponibles), membres(ensembleCommandesDuMenu(240)));
    std::string texte;
    ASSERT_EQ(ecritTexteFigure(*f, texte), 0);
    // The nine forbidden commands are written back as the one position 2-1-1, on a line of its
    // own, so a saved text reads the same as the one that was entered.
    EXPECT_NE(texte.find("\r\nOptions interdites: 2-1-1\r\n"), std::string::npos) << texte;

    VRAfficheMenu(n);
    // The handle is kept to show that a change of options destroys the menu itself, and does not
    // merely make the figure forget it. The next display then builds one with the new options.
    const plat::Hmenu ancienMenu = VRMenuDeLaFigure(n);
    ASSERT_TRUE(plat::isMenu(ancienMenu));
    ASSERT_EQ(phrase("Autoriser les options : 2-1-1-9"), 0);
    EXPECT_TRUE(f->commandesDisponibles.contient(1));
    // Allowing one position of a forbidden sub-menu gives back that command alone.
    EXPECT_FALSE(f->commandesDisponibles.contient(2));
    EXPECT_EQ(VRMenuDeLaFigure(n), 0u);
    EXPECT_FALSE(plat::isMenu(ancienMenu));

    boites.demandes.clear();
    EXPECT_EQ(phrase("Autoriser les options : 7"), erreurOptionMenuIncorrecte);
    ASSERT_FALSE(boites.demandes.empty());
    EXPECT_EQ(boites.demandes.front().text, "7 est un num\xE9ro d'option de menu incorrect.");
}

TEST_F(MenusFigure, PopupMenuFollowsTheTreeWithItsGapsAndPrototypes) {
    plat::Hmenu m = menu();
    // The literal is cut after \xE9 because the e that follows is a hexadecimal digit and would be
    // read as part of the escape.
    const char* racine[] = {"&Cr\xE9" "er", "&Piloter", "&Afficher", "&Divers", "&Editer", "Aide"};
    ASSERT_EQ(plat::getMenuItemCount(m), 6);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(libelle(m, i), racine[i]);
    EXPECT_EQ(plat::getMenuItemID(m, 5), commandeAide);
    EXPECT_EQ(plat::getMenuItemCount(plat::getSubMenu(m, 0)), 14);
    std::vector<std::uint32_t> tous;
    ids(m, tous);
    EXPECT_EQ(tous.size(), 184u);  // 183 commands and help
    verifieSeparateurs(m);

    ajoutePrototype(1, "Triangle \xE9quilat\xE9ral");
    m = menu();
    const plat::Hmenu creer = plat::getSubMenu(m, 0);
    // One prototype adds two entries to the 14: the sub-menu and the separator that sets it apart.
    ASSERT_EQ(plat::getMenuItemCount(creer), 16);
    EXPECT_EQ(libelle(creer, 9), "&Objet selon prototype");
    const plat::Hmenu prototypes = plat::getSubMenu(creer, 9);
    ASSERT_EQ(plat::getMenuItemCount(prototypes), 1);
    // The id of a prototype is 1000 plus its slot, well above the one-byte codes of the menu
    // commands.
    EXPECT_EQ(plat::getMenuItemID(prototypes, 0), 1001u);
    EXPECT_EQ(libelle(prototypes, 0), "Triangle \xE9quilat\xE9ral");
    verifieSeparateurs(m);

    liberePrototypes(*f);
    f->commandesDisponibles.retire(169);
    // Without prototypes there are 14 entries again. Forbidding one command takes away two of
    // them, because the separator that would be left without a group goes with it.
    EXPECT_EQ(plat::getMenuItemCount(plat::getSubMenu(menu(), 0)), 12);
    verifieSeparateurs(f->menuFigure);

    // Sets with gaps of every kind keep the menus clean, and only allowed commands show.
    const TensembleObjets tires[] = {
        tout() - ensembleCommandesDuMenu(243) - TensembleObjets::de({55, 56, 59, 62, 123, 124, 106}),
        TensembleObjets::de({29, 43, 121, 129, 176}),
        TensembleObjets::de({99, 100, 112, 95, 107}),
    };
    for (const TensembleObjets& autorisees : tires) {
        f->commandesDisponibles = autorisees;
        m = menu();
        verifieSeparateurs(m);
        std::vector<std::uint32_t> presents;
        ids(m, presents);
        // Drops the help entry, which stands last and is not part of the allowed set.
        presents.pop_back();
        std::size_t places = 0;
        // The sets also hold codes that are not commands, such as sub-menu codes or numbers
        // without a place. Just those with a position and no sub-menu of their own should appear.
        for (unsigned c : membres(autorisees)) places += !estSousMenu(c) && !codeMenuDeCommande(c).empty();
        EXPECT_EQ(presents.size(), places);
        for (std::uint32_t c : presents) EXPECT_TRUE(autorisees.contient(c)) << c;
    }
}

TEST_F(MenusFigure, NoCommandAllowedLeavesNoMenuOrHelpAloneWithAPrototype) {
    // None of these codes is a command with a place in the menu, so the set is not empty and yet
    // allows nothing. A prototype kept out of the menus does not count either.
    f->commandesDisponibles = TensembleObjets::de({0, 119, 183, 230});
    ajoutePrototype(2, "hors", true);
    EXPECT_EQ(construitMenuFigure(f->commandesDisponibles, *f), 0u);
    VRAfficheMenu(n);
    // With nothing to show, the pop-up is not asked for at all.
    EXPECT_TRUE(demandes.empty());
    EXPECT_EQ(VRMenuDeLaFigure(n), 0u);

    // A prototype that may be shown is enough for a menu to be built, though it holds nothing but
    // help.
    ajoutePrototype(3, "dans");
    const plat::Hmenu m = menu();
    ASSERT_EQ(plat::getMenuItemCount(m), 1);
    EXPECT_EQ(libelle(m, 0), "Aide");
}

TEST_F(MenusFigure, TraceModeGreysCreationAndEditingAndTheRecordsFollow) {
    f->modeTrace = 1;
    // Makes the axes object drawn, so that command 178 is expected among the pressed buttons
    // below, next to 82 for the trace mode.
    f->objets[objetRoxy].styleObjet.motStyle &= ~styleNonDessine;
    const plat::Hmenu m = menu();
    EXPECT_TRUE(etatItem(m, 0) & plat::MF_GRAYED);  // &Créer
    EXPECT_TRUE(etatItem(m, 3) & plat::MF_GRAYED);  // &Divers
    EXPECT_FALSE(etatItem(m, 1) & plat::MF_GRAYED);
    EXPECT_TRUE(etatCommande(82) & plat::MF_CHECKED);
    EXPECT_TRUE(etatCommande(83) & plat::MF_GRAYED);
    EXPECT_TRUE(etatCommande(86) & plat::MF_GRAYED);
    // Command 77 stays usable: the mode greys creation and editing, not the whole menu.
    EXPECT_FALSE(etatCommande(77) & plat::MF_GRAYED);

    const TetatMenus e = etatMenus();
    EXPECT_EQ(e.traceActive, 1);
    EXPECT_EQ(e.revueActive, 0);
    // The record's field is turned into a set of the figure's own kind to use its operations.
    const TensembleObjets actives = e.commandesActives;
    // The record has no entry for a greyed sub-menu, so each command under the two greyed ones
    // must be inactive in it.
    for (unsigned c : membres(ensembleCommandesDuMenu(232) | ensembleCommandesDuMenu(235)))
        EXPECT_FALSE(actives.contient(c)) << c;
    for (unsigned c : {83, 84, 86, 87, 93, 106, 118, 120, 122, 179}) EXPECT_FALSE(actives.contient(c)) << c;
    EXPECT_TRUE(actives.contient(82) && actives.contient(77));
    EXPECT_TRUE(TensembleObjets(e.commandesCochees).contient(82));

    const TetatBoutons b = etatBoutons();
    EXPECT_EQ(b.traceActive, 1);
    for (unsigned c : {81, 83, 86, 87, 88, 91}) EXPECT_FALSE(TensembleObjets(b.commandesActives).contient(c)) << c;
    EXPECT_TRUE(TensembleObjets(b.commandesActives).contient(82));
    // An exact list, so a button pressed without reason fails as well. It relies on the fields
    // being written completely, as the record was filled with other bytes first.
    EXPECT_EQ(membres(b.commandesEnfoncees), (std::vector<unsigned>{82, 178}));

    // Out of the mode, the same menu is usable again.
    f->modeTrace = 0;
    // The states are refreshed on the same menu, without rebuilding it, so leaving the mode has to
    // clear what entering it set.
    metAJourEtatMenus(*f);
    EXPECT_FALSE(etatItem(m, 0) & plat::MF_GRAYED);
    EXPECT_FALSE(etatCommande(82) & plat::MF_CHECKED);
    EXPECT_FALSE(etatCommande(83) & plat::MF_GRAYED);
    // With no mode on, the active set is the figure's whole allowed set, codes without a menu
    // place included.
    EXPECT_EQ(etatMenus().commandesActives, tout());
}

TEST_F(MenusFigure, StepReviewKeepsHistoryUsableAndGreysTheFilter) {
    f->revueEtapes = 1;
    const plat::Hmenu m = menu();
    EXPECT_TRUE(etatItem(m, 0) & plat::MF_GRAYED);
    EXPECT_FALSE(etatItem(m, 3) & plat::MF_GRAYED);
    EXPECT_FALSE(etatCommande(94) & plat::MF_GRAYED);
    EXPECT_TRUE(etatCommande(94) & plat::MF_CHECKED);
    const plat::Hmenu divers = plat::getSubMenu(m, 3);
    // The sub-menu entry itself is greyed. It has no command id to ask by, so it is looked up by
    // its caption.
    EXPECT_TRUE(etatItem(divers, position(divers, "&Filtrer")) & plat::MF_GRAYED);
    EXPECT_TRUE(etatCommande(91) & plat::MF_GRAYED);

    // 94 is forbidden while the review is on, yet it must stay active and checked in the record:
    // the current mode takes precedence over the forbidden options here.
    f->commandesDisponibles.retire(94);
    const TetatMenus e = etatMenus();
    EXPECT_EQ(e.revueActive, 1);
    EXPECT_EQ(e.traceActive, 0);
    EXPECT_TRUE(TensembleObjets(e.commandesActives).contient(94));
    EXPECT_FALSE(TensembleObjets(e.commandesActives).contient(93));
    EXPECT_TRUE(TensembleObjets(e.commandesCochees).contient(94));
    const TetatBoutons b = etatBoutons();
    for (unsigned c : {81, 82, 83, 88, 91}) EXPECT_FALSE(TensembleObjets(b.commandesActives).contient(c)) << c;
}

TEST_F(MenusFigure, ModesCheckTheirItemsAndCopiesForbiddenGreyTheCopyCommands) {
    struct Cas {
        // A pointer to the mode's field, so that one loop can switch the different modes.
        std::uint8_t TfigureVarenda::*mode;
        std::uint16_t commande;
        // Whether the mode also shows as a pressed button; those with false are checked in the
        // menus but absent from the button record.
        bool bouton;
    };
    const Cas cas[] = {{&TfigureVarenda::tempsActif, 99, true}, {&TfigureVarenda::importationActive, 112, false},
                       {&TfigureVarenda::doubleCadreActif, 121, true}, {&TfigureVarenda::traitsEpais, 117, true},
                       {&TfigureVarenda::nomsPointsAffiches, 80, false}};
    f->objets[objetRoxy].styleObjet.motStyle &= ~styleNonDessine;
    // Built once, before the loop. The cases then refresh the states on this menu, as a running
    // program does after a change of mode.
    menu();
    for (const Cas& c : cas) {
        // On, then off: the second pass catches a check mark that is set but not removed.
        for (std::uint8_t valeur : {1, 0}) {
            f->*c.mode = valeur;
            metAJourEtatMenus(*f);
            EXPECT_EQ((etatCommande(c.commande) & plat::MF_CHECKED) != 0, valeur == 1) << c.commande;
            EXPECT_EQ(TensembleObjets(etatMenus().commandesCochees).contient(c.commande), valeur == 1) << c.commande;
            EXPECT_EQ(TensembleObjets(etatBoutons().commandesEnfoncees).contient(c.commande), c.bouton && valeur == 1)
                << c.commande;
        }
    }
    EXPECT_TRUE(etatCommande(178) & plat::MF_CHECKED);
    f->objets[objetRoxy].styleObjet.motStyle |= styleNonDessine;
    metAJourEtatMenus(*f);
    EXPECT_FALSE(etatCommande(178) & plat::MF_CHECKED);
    EXPECT_FALSE(TensembleObjets(etatMenus().commandesCochees).contient(178));

    // The flag is in the shared table and would reach other tests, so it is lowered as soon as the
    // states are computed and before anything is checked.
    tablePartagee()->copieInterdite = true;
    metAJourEtatMenus(*f);
    tablePartagee()->copieInterdite = false;
    for (std::uint16_t c : {106, 123, 124}) EXPECT_TRUE(etatCommande(c) & plat::MF_GRAYED) << c;
    // Command 118 is the counter-example: the ban greys the three commands above and leaves this
    // one alone.
    EXPECT_FALSE(etatCommande(118) & plat::MF_GRAYED);
}

TEST_F(MenusFigure, TwentyPrototypesAllInThePopupFifteenInTheRecord) {
    for (int slot = 1; slot <= 20; ++slot)
        ajoutePrototype(slot, "Prototype " + std::to_string(slot) + std::string(60, 'x'));
    ajoutePrototype(21, "hors des menus", true);
    const TetatMenus e = etatMenus();
    ASSERT_EQ(e.nbPrototypes, 15);
    for (int k = 0; k < 15; ++k) EXPECT_EQ(e.commandesPrototypes[k], 1001 + k);
    EXPECT_EQ(e.dernier, 1000);
    // The record keeps the first 50 characters of a title, while the pop-up shows 45, as the last
    // check has it.
    EXPECT_EQ(e.nomsPrototypes[0].str(), ("Prototype 1" + std::string(60, 'x')).substr(0, 50));
    EXPECT_EQ(e.nomsPrototypes[14].str().substr(0, 13), "Prototype 15x");
    // What the record does not list is cleared.
    EXPECT_EQ(e.nomsPrototypes[14].longueur, 50);

    const plat::Hmenu creer = plat::getSubMenu(menu(), 0);
    const plat::Hmenu prototypes = plat::getSubMenu(creer, 9);
    // The pop-up has no limit of 15: all twenty are there, and the hidden one in slot 21 is not.
    ASSERT_EQ(plat::getMenuItemCount(prototypes), 20);
    for (int k = 0; k < 20; ++k) EXPECT_EQ(plat::getMenuItemID(prototypes, k), 1001u + k);
    EXPECT_EQ(libelle(prototypes, 0), ("Prototype 1" + std::string(60, 'x')).substr(0, 45));
}

TEST_F(MenusFigure, ShownMenuRunsTheChosenCommandOnce) {
    const double zoom = f->zoom;
    choix = 87;
    VRAfficheMenu(n);
    ASSERT_EQ(demandes.size(), 1u);
    EXPECT_EQ(demandes[0].menu, VRMenuDeLaFigure(n));
    EXPECT_EQ(demandes[0].owner, fenetre.handle());
    EXPECT_EQ(demandes[0].flags, plat::TPM_BOTTOMALIGN | plat::TPM_RIGHTALIGN);
    // No cursor on the offscreen screen: the centre of the drawing window.
    EXPECT_EQ(demandes[0].point.x, 245);
    EXPECT_EQ(demandes[0].point.y, 131);
    // Command 87 divides the zoom by 1.05. Run twice it would have divided it by 1.1025, so this
    // value proves a single run.
    EXPECT_DOUBLE_EQ(f->zoom, zoom / 1.05);
    // The command was handled during the call; one still waiting in the queue would run a second
    // time later.
    EXPECT_EQ(messagesEnAttente(plat::WM_COMMAND), 0u);

    // The built menu is shown again as it stands; a dismissed one sends nothing.
    const plat::Hmenu m = VRMenuDeLaFigure(n);
    choix = 0;
    VRAfficheMenu(n);
    EXPECT_EQ(VRMenuDeLaFigure(n), m);
    EXPECT_DOUBLE_EQ(f->zoom, zoom / 1.05);
    EXPECT_EQ(messagesEnAttente(plat::WM_COMMAND), 0u);

    // Numbers below, above and next to the valid one. They must show nothing and return no menu,
    // and the count after the loop confirms that no request was made.
    for (std::int32_t faux : {0, -1, 65, n + 1}) {
        VRAfficheMenu(faux);
        EXPECT_EQ(VRMenuDeLaFigure(faux), 0u);
    }
    EXPECT_EQ(demandes.size(), 2u);
}

TEST_F(MenusFigure, ALanguageSwitchBringsTheNextMenuInTheNewLanguage) {
    VRAfficheMenu(n);
    VRappliqueLangue(2);
    // Captions are fixed when a menu is built, so the switch drops the built menu instead of
    // refreshing it.
    EXPECT_EQ(VRMenuDeLaFigure(n), 0u);
    VRAfficheMenu(n);
    ASSERT_EQ(demandes.size(), 2u);
    EXPECT_EQ(libelle(demandes[1].menu, 0), "&Create");
    // The language is shared by the process, so it goes back to the one the other tests expect.
    VRappliqueLangue(1);
}

// A line typed in the direct-execution box or run by a host changes the options of a living
// figure: the main program is told to refresh its menus and buttons, which then show the new set.
TEST_F(MenusFigure, OptionLinesRunOnALivingFigureTellTheMainProgram) {
    ASSERT_FALSE(ensembleCommandesDuMenu(240).estVide());
    const unsigned premiere = membres(ensembleCommandesDuMenu(240)).front();
    for (const char* ligne : {"Options interdites: 2-1-1", "Autoriser les options : 2-1-1"}) {
        // The first letter tells the two lines apart: O for the one that forbids, A for the one
        // that allows.
        const bool interdit = ligne[0] == 'O';
        // Empties the queue, so the count that follows belongs to this line alone.
        plat::removeMessages(0, 0, 0);
        VRExecuteLigneFig(static_cast<std::int16_t>(n), ligne);
        EXPECT_EQ(messagesEnAttente(base::WM_MENUS_A_RAFRAICHIR), 1u) << ligne;
        // The command must be active exactly when the line did not forbid it, which is why the two
        // values are compared as different.
        EXPECT_NE(etatMenus().commandesActives.contient(premiere), interdit) << ligne;
        EXPECT_NE(etatBoutons().commandesActives.contient(premiere), interdit) << ligne;
    }
    // A refused item after a good one: what was applied is shown all the same.
    plat::removeMessages(0, 0, 0);
    // Forbidding ignores an item that names nothing, so the result is 0; allowing reports it. The
    // valid item is applied in both cases.
    EXPECT_EQ(phrase("Options interdites: 2-1-1, 7"), 0);
    EXPECT_EQ(phrase("Autoriser les options : 2-1-1, 7"), erreurOptionMenuIncorrecte);
    // One message for each line, the refused one included, since its first item had already
    // changed the set.
    EXPECT_EQ(messagesEnAttente(base::WM_MENUS_A_RAFRAICHIR), 2u);
    EXPECT_TRUE(etatMenus().commandesActives.contient(premiere));
}

TEST_F(MenusFigure, StatesTellAMainProgramWindowOnlyAndRecordsRefuseBadInput) {
    plat::removeMessages(0, 0, 0);
    metAJourEtatMenus(*f);  // no menu yet: the window is told all the same
    EXPECT_EQ(messagesEnAttente(base::WM_MENUS_A_RAFRAICHIR), 1u);
    // A host window of another kind: its function handles no menu message, and the figure is
    // attached to it for the next steps.
    plat::FunctionWindow hote{[](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) { return 0; }};
    f->fenetreHote = hote.handle();
    f->fenetreRecouvrement = fenetre.handle();
    menu();
    // With a host window set, neither the main program nor the host gets the message; the host's
    // queue is looked at just below.
    EXPECT_EQ(messagesEnAttente(base::WM_MENUS_A_RAFRAICHIR), 0u);
    EXPECT_EQ(plat::peekMessage(hote.handle(), base::WM_MENUS_A_RAFRAICHIR, base::WM_MENUS_A_RAFRAICHIR, false),
              std::nullopt);
    // The host window is a local object and goes away before the figure is closed by the fixture,
    // so the figure must let go of its handle here.
    f->fenetreHote = 0;
    f->fenetreRecouvrement = 0;

    VRmiseAjourMenus(n, nullptr);
    VRmiseAjourBoutons(n, nullptr);
    TetatMenus e{};
    e.dernier = 7;
    VRmiseAjourMenus(n + 1, &e);
    // For a figure number that is not open the record is left as it was, not cleared. A caller
    // cannot take its contents as a sign that the figure exists.
    EXPECT_EQ(e.dernier, 7);
}

}  // namespace
}  // namespace vr::test

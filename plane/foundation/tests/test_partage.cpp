/*
 * Exercises the sharing of free reals between open figures through one table of names, values and
 * invalid flags. Fake figures answer the hooks through which the foundation sees them, and each
 * owns a window that records what reaches it. Registering a figure merges its names into the table
 * and gathers values from open figures; exporte then plays a moved object by writing the table and
 * propagating it to the registered lists. A list has to leave the table before its figure is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "base/messagesprives.h"
#include "base/partage.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/variablespartagees.h"
#include "testing/pompe.h"
#include "platform/window.h"

using namespace vr;

namespace {

// The code of a free real: the fakes only tell it from the other codes.
constexpr int codeReelLibre = 74;

// A zero invalide means that the value counts; other codes are passed on unchanged to the other
// figures.
struct Objet {
    std::string nom;
    int code;
    double valeur;
    std::uint8_t invalide;
};

// poste tells posted messages from sent ones: it is true when the message arrived while the test
// was pumping its queue.
struct Recu {
    int figure;
    std::uint32_t message;
    bool poste;
};

std::vector<Recu> recus;
// vktest::pompe receives this flag, which the windows read to know whether the pump is running.
bool enPompe = false;

// A figure as the figure model will show it to the foundation: objects 1 to 8 predefined, a
// drawing window that records what it receives, and its list of shared variables.
struct FausseFigure {
    std::vector<Objet> objets;  // [k - 1] is object k
    TlisteVariablesDetenue liste;
    std::unique_ptr<plat::FunctionWindow> fenetre;
};

// Figures are numbered 1 to 64, so entry 0 stays empty and the number serves directly as index.
std::array<std::unique_ptr<FausseFigure>, 65> figures;

FausseFigure* fig(int f) { return f >= 1 && f <= 64 ? figures[f].get() : nullptr; }

void installeCrochets() {
    // Only this hook accepts a closed or out-of-range figure; the others dereference the result of
    // fig and need an open one.
    crochetsFigures.figureOuverte = [](int f) { return fig(f) != nullptr; };
    crochetsFigures.nombreObjets = [](int f) { return static_cast<int>(fig(f)->objets.size()); };
    crochetsFigures.variableReelleLibre = [](int f, int k) {
        return fig(f)->objets[k - 1].code == codeReelLibre;
    };
    crochetsFigures.invalideObjet = [](int f, int k) { return fig(f)->objets[k - 1].invalide; };
    crochetsFigures.reelObjet1 = [](int f, int k) { return fig(f)->objets[k - 1].valeur; };
    crochetsFigures.nomObjet = [](int f, int k) { return fig(f)->objets[k - 1].nom; };
    crochetsFigures.numeroObjetDesigne = [](int f, std::string_view nom) {
        const auto& o = fig(f)->objets;
        // Searching from the end lets the latest object win when a name occurs twice. The
        // comparison respects case, and 0 means that no object bears the name.
        for (int k = static_cast<int>(o.size()); k >= 1; --k)
            if (o[k - 1].nom == nom) return k;
        return 0;
    };
    crochetsFigures.fenetreDessinFigure = [](int f) { return fig(f)->fenetre->handle(); };
    // The address of the holder is given, not its content, so registration can fill it and release
    // can empty it in place.
    crochetsFigures.listeVariables = [](int f) { return &fig(f)->liste; };
}

FausseFigure& ouvre(int f, std::vector<Objet> propres) {
    auto F = std::make_unique<FausseFigure>();
    // The eight predefined objects have a code other than codeReelLibre and are not shared. The
    // first object of a test is therefore number 9, found at objets[8].
    for (int k = 1; k <= 8; ++k) F->objets.push_back({"", 1, 0.0, 0});
    for (auto& o : propres) F->objets.push_back(o);
    F->fenetre = std::make_unique<plat::FunctionWindow>(
        [f](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) -> plat::LResult {
            // Closing a figure destroys its window; leaving that message out keeps recus to what
            // the sharing itself causes.
            if (m != plat::WM_DESTROY) recus.push_back({f, m, enPompe});
            return 0;
        });
    figures[f] = std::move(F);
    return *figures[f];
}

void ferme(int f) {
    // The release reaches the list through the hooks, so it must come before the figure
    // disappears.
    libereVariablesPartagees(f);
    figures[f].reset();
}

void pompe() { vktest::pompe(enPompe); }

// What the drawing side does after a free object of the figure moved.
void exporte(int f) {
    TtableDesVariablesPartagees* t = tablePartagee();
    bool change = false;
    for (int i = 1; i <= t->nombreDeNomsPartages; ++i) {
        const int k = crochetsFigures.numeroObjetDesigne(f, t->nomsPartages[i - 1].vue());
        // The figure has no object of that name, so the shared entry is left as it is.
        if (!k) continue;
        const Objet& o = fig(f)->objets[k - 1];
        // An unchanged entry does not count as a change, so moving an object that is not shared
        // propagates nothing.
        if (o.valeur == t->valeursPartagees[i - 1] && o.invalide == t->invalidesPartages[i - 1]) continue;
        t->invalidesPartages[i - 1] = o.invalide;
        // An invalid object hands over its flag but not its value: 9.0 with flag 3, where 1.0 was
        // shared, leaves 1.0 and 3 in the table.
        if (o.invalide == 0) t->valeursPartagees[i - 1] = o.valeur;
        change = true;
    }
    // The figure's own window is passed along, and the exporting figure receives no message about
    // its own change.
    if (change) base::propageVariablesPartagees(t, fig(f)->fenetre->handle());
}

class Partage : public ::testing::Test {
protected:
    void SetUp() override {
        initialiseTablePartagee();
        installeCrochets();
        recus.clear();
    }
    void TearDown() override {
        // Figures close first, while the hooks and the table they need still exist. The pump then
        // empties the queue so that no posted message reaches the next test.
        for (int f = 1; f <= 64; ++f)
            if (figures[f]) ferme(f);
        plat::pumpUntilIdle();
        crochetsFigures = {};
        libereTablePartagee();
    }
    TtableDesVariablesPartagees& t() { return *tablePartagee(); }
};

}  // namespace

TEST_F(Partage, TwoImportingFiguresShareTheirFreeReal) {
    ouvre(1, {{"a", codeReelLibre, 1.5, 0}});
    inscritVariablesPartagees(1);
    ASSERT_NE(fig(1)->liste, nullptr);
    EXPECT_EQ(fig(1)->liste->numeroInscription, 1);
    ASSERT_EQ(t().nombreDeNomsPartages, 1);
    EXPECT_EQ(t().nomsPartages[0], "a");
    EXPECT_EQ(t().valeursPartagees[0], 1.5);

    ouvre(2, {{"a", codeReelLibre, 2.5, 0}});
    inscritVariablesPartagees(2);
    EXPECT_EQ(fig(2)->liste->numeroInscription, 2);
    EXPECT_EQ(t().nombreDeNomsPartages, 1);
    // The value already shared, 1.5, wins over the newcomer's 2.5, but only in the list:
    // registration leaves the object itself at 2.5.
    EXPECT_EQ(fig(2)->liste->valeursVariables[0], 1.5);
    EXPECT_EQ(fig(2)->objets[8].valeur, 2.5);
    pompe();
    EXPECT_TRUE(recus.empty());

    fig(1)->objets[8].valeur = 4.0;  // dragged in F1
    exporte(1);
    pompe();
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].figure, 2);
    EXPECT_EQ(recus[0].message, static_cast<std::uint32_t>(base::WM_IMPORTATION_A_INTEGRER));
    EXPECT_TRUE(recus[0].poste);
    EXPECT_EQ(fig(2)->liste->valeursVariables[0], 4.0);
    // The list also notes which object is affected, by its number 9, beside the posted message.
    EXPECT_TRUE(fig(2)->liste->objetsModifies.contient(9));

    // Neither number is a slot, as these run from 1 to 100; both calls must leave the table
    // untouched.
    desinscription(0);
    desinscription(101);
    EXPECT_EQ(t().nombreDeNomsPartages, 1);
    ferme(1);
    ferme(2);
    // A name lives as long as some registered list holds it, so "a" goes only with the second
    // figure.
    EXPECT_EQ(t().nombreDeNomsPartages, 0);
    EXPECT_FALSE(base::existeInscription(&t()));
}

TEST_F(Partage, InvalidFlagPassesAndTheLastValueStays) {
    ouvre(1, {{"a", codeReelLibre, 1.0, 0}});
    inscritVariablesPartagees(1);
    ouvre(2, {{"a", codeReelLibre, 1.0, 0}});
    inscritVariablesPartagees(2);
    fig(1)->objets[8] = {"a", codeReelLibre, 9.0, 3};
    exporte(1);
    EXPECT_EQ(fig(2)->liste->invalidesVariables[0], 3);
    EXPECT_EQ(fig(2)->liste->valeursVariables[0], 1.0);
}

TEST_F(Partage, RegistrationCollectsFromEveryOpenFigureAndTheSpaceLibrary) {
    // F3 does not import but has a computed real "a": it feeds the newcomer.
    ouvre(3, {{"a", 75, 6.0, 0}});
    int demandes = 0;
    plat::FunctionWindow mereKR([&](plat::Hwnd, std::uint32_t m, plat::WParam, plat::LParam) -> plat::LResult {
        if (m == base::WM_DEMANDE_DE_VALEURS) {
            EXPECT_FALSE(enPompe);  // sent, answered before the publication goes on
            ++demandes;
        }
        return 0;
    });
    t().fenetreMereKR = mereKR.handle();

    ouvre(1, {{"a", codeReelLibre, 1.0, 0}, {"b", codeReelLibre, 2.0, 0}});
    inscritVariablesPartagees(1);
    EXPECT_EQ(demandes, 1);
    // The computed real of figure 3 replaces the newcomer's own 1.0, although figure 3 is not
    // registered itself.
    EXPECT_EQ(t().valeursPartagees[0], 6.0);
    EXPECT_EQ(fig(1)->liste->valeursVariables[0], 6.0);
    pompe();
    ASSERT_EQ(recus.size(), 1u);
    EXPECT_EQ(recus[0].figure, 1);  // the newcomer itself takes the value in
    // The table must forget this window before it is destroyed at the end of the test.
    t().fenetreMereKR = 0;
}

TEST_F(Partage, NamesAreTheUnionOfTheRegisteredListsInSlotOrder) {
    ouvre(1, {{"a", codeReelLibre, 1, 0}, {"b", codeReelLibre, 2, 0}});
    ouvre(2, {{"b", codeReelLibre, 2, 0}, {"c", codeReelLibre, 3, 0}, {"A", codeReelLibre, 4, 0}});
    inscritVariablesPartagees(1);
    inscritVariablesPartagees(2);
    // The lists a, b and b, c, A merge into a, b, c, A. Indices count from 1, so "c", second in
    // figure 2's list, is shared name 3.
    ASSERT_EQ(t().nombreDeNomsPartages, 4);  // "a" and "A" are two names
    EXPECT_EQ(t().nomsPartages[2], "c");
    EXPECT_EQ(fig(2)->liste->indicesPartages[1], 3);

    ferme(1);  // "a" goes, the later names shift down
    ASSERT_EQ(t().nombreDeNomsPartages, 3);
    EXPECT_EQ(t().nomsPartages[0], "b");
    EXPECT_EQ(t().nomsPartages[1], "c");
    // The remaining lists are renumbered along with the table: an index left at 3 would now
    // designate "A".
    EXPECT_EQ(fig(2)->liste->indicesPartages[1], 2);
}

TEST_F(Partage, WhatDoesNotFitTheRecordsIsLeftOut) {
    std::vector<Objet> reels;
    for (int i = 0; i < 60; ++i) reels.push_back({"v" + std::to_string(i), codeReelLibre, double(i), 0});
    ouvre(1, reels);
    inscritVariablesPartagees(1);
    // A list holds 50 variables; the last ten of the sixty are dropped.
    EXPECT_EQ(fig(1)->liste->nombreVariables, 50);

    // 100 slots: the 101st figure is not registered and frees cleanly.
    for (int f = 2; f <= 64; ++f) {
        ouvre(f, {{"x" + std::to_string(f), codeReelLibre, 0, 0}});
        inscritVariablesPartagees(f);
    }
    // Names: 50 + 63 = 113; fill more slots with lists of names of their own.
    std::vector<std::unique_ptr<TlisteVariablesPartagees>> extra;
    for (int n = 0; n < 40; ++n) {
        auto l = std::make_unique<TlisteVariablesPartagees>();
        l->nombreVariables = 5;
        for (int j = 0; j < 5; ++j) l->nomsVariables[j].affecte("z" + std::to_string(n * 5 + j));
        // The 64 figures occupy slots 1 to 64, so extra[n] gets 65 + n: extra[35] takes the last
        // slot, 100, and extra[36] gets 0.
        inscription(l.get());
        extra.push_back(std::move(l));
    }
    EXPECT_EQ(extra[35]->numeroInscription, 100);
    EXPECT_EQ(extra[36]->numeroInscription, 0);
    // The registered lists want 113 + 36 * 5 = 293 different names, but the table stops at 250.
    // The 43 left over have index 0.
    EXPECT_EQ(t().nombreDeNomsPartages, 250);
    int sansIndice = 0;
    for (auto& l : extra)
        for (int j = 0; j < l->nombreVariables; ++j) sansIndice += l->indicesPartages[j] == 0;
    EXPECT_GT(sansIndice, 0);
    base::propageVariablesPartagees(&t(), 0);  // entries without a name are skipped
    // Registration was given bare pointers, so the lists leave the table before extra destroys
    // them. Those with number 0 never entered it.
    for (auto& l : extra)
        if (l->numeroInscription) desinscription(l->numeroInscription);
}

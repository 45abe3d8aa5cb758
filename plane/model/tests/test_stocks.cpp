// What a figure owns besides its record: the function store and its records, the prototype
// list and its records. Leaks and double frees show in the sanitizer build.
#include <gtest/gtest.h>

#include "outils.h"
#include "plane/model/fonctions.h"
#include "plane/model/prototypes.h"

using namespace vr;
using vr::test::ajouteObjet;

TEST(StockFonctions, SlotsTakeTheKindOfTheirCode) {
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    const std::pair<std::uint16_t, std::uint8_t> cas[] = {
        {54, fonctionFormule},  {216, fonctionFormule},        {217, fonctionFormule},
        {101, fonctionSuite},   {102, fonctionSuiteRecurrente}, {103, fonctionSuiteRecurrente},
        {128, fonctionParValeurs}, {245, fonctionConstruction}, {243, fonctionConstruction},
        {239, fonctionAutre},   {240, fonctionAutre}};
    // Starting from an empty store, the eleven codes take slots 1 to 11 in turn, which is why the
    // expected number just counts up.
    std::uint8_t attendu = 1;
    for (const auto& [code, genre] : cas) {
        const std::uint8_t place = nouvelleFonctionObjet(f, code);
        EXPECT_EQ(place, attendu++) << code;
        ASSERT_NE(f.stockFonctions->fonctions[place - 1], nullptr);
        EXPECT_EQ(f.stockFonctions->fonctions[place - 1]->genreFonction, genre) << code;
        EXPECT_EQ(f.stockFonctions->possedees[place - 1], 1);
    }
    // A freed slot is the next one taken; a full store gives 0.
    const auto g = ajouteObjet(f, 54, "g", {0});
    // The object is tied by hand to slot 2, which code 216 took above, so index 1 is the entry
    // that must be emptied.
    f.objets[g].caseFonction = 2;
    libereFonctionObjet(f, g);
    EXPECT_EQ(f.objets[g].caseFonction, 0);
    EXPECT_EQ(f.stockFonctions->fonctions[1], nullptr);
    // Slots 3 to 11 are still taken, and the hole at 2 is filled before slot 12 is used.
    EXPECT_EQ(nouvelleFonctionObjet(f, 54), 2);
    while (emplacementFonctionLibre(*f.stockFonctions) != 0) nouvelleFonctionObjet(f, 101);
    EXPECT_EQ(nouvelleFonctionObjet(f, 54), 0);
    // initialiseFigure has not run on this figure, so it has no store to take a slot from.
    TfigureVarenda sansStock{};
    EXPECT_EQ(nouvelleFonctionObjet(sansStock, 54), 0);
}

TEST(StockFonctions, ASlotThatRefersIsEmptiedWithoutFreeing) {
    // A sub-figure's slot refers to its owner's record: freeing the object leaves the record.
    vr::test::Figure proprietaire, sous;
    const std::uint8_t place = nouvelleFonctionObjet(*proprietaire, 128);
    Tfonction* donnee = proprietaire->stockFonctions->fonctions[place - 1];
    // possedees is not set for this slot, so the store refers to the record without owning it;
    // with the mark set, both figures would free the same record.
    sous->stockFonctions->fonctions[4] = donnee;
    const auto g = ajouteObjet(*sous, 239, "f", {});
    sous->objets[g].caseFonction = 5;
    EXPECT_EQ(fonctionObjet(*sous, g), donnee);
    libereFonctionObjet(*sous, g);
    EXPECT_EQ(sous->stockFonctions->fonctions[4], nullptr);
    EXPECT_EQ(proprietaire->stockFonctions->fonctions[place - 1], donnee);
    // Writing to the record lets the sanitizer catch it if the release had freed it.
    donnee->nbPoints = 3;  // still alive
    EXPECT_EQ(fonctionObjet(*sous, g), nullptr);
}

TEST(StockFonctions, CopiesAreDeepAndOwned) {
    vr::test::Figure figure;
    // figure keeps ownership, so source must not be used once the store is reset at the end.
    TstockFonctions* source = figure->stockFonctions.get();
    // A formula calling a record it owns and one it only refers to, a function by values, and
    // a function defined in a sub-figure.
    Tfonction* appelee = nullptr;
    nouvelleFonction(fonctionParValeurs, appelee);
    appelee->nbPoints = 2;
    appelee->ordonnees[1] = 7;
    source->fonctions[0] = appelee;
    source->possedees[0] = 1;
    Tfonction* formule = nullptr;
    nouvelleFonction(fonctionFormule, formule);
    // The same record now sits in slot 1 of the store and in this formula; with the nested mark
    // left at 0, the store alone frees it.
    formule->fonctionsImbriquees[0] = appelee;  // not owned
    nouvelleFonction(fonctionSuite, formule->fonctionsImbriquees[3]);
    formule->imbriqueesPossedees[3] = 1;
    formule->registres[41] = 2.5;
    formule->programme[0] = 8;
    source->fonctions[1] = formule;
    source->possedees[1] = 1;
    Tfonction* construite = nullptr;
    nouvelleFonction(fonctionConstruction, construite);
    // The record takes over this raw pointer. An initialised figure holds eight objects, so x
    // makes the nine counted in the copy.
    construite->sousFigure = new TfigureVarenda{};
    initialiseFigure(*construite->sousFigure);
    ajouteObjet(*construite->sousFigure, 45, "x", {0, 0, 0, 0, 0});
    construite->reelResultat = 18;
    source->fonctions[9] = construite;
    source->possedees[9] = 1;

    TstockFonctions* copie = nullptr;
    // copie starts null and receives a store of its own, to be given back with
    // libereStockFonctions.
    copieStockFonctions(source, copie);
    ASSERT_NE(copie, nullptr);
    for (int k : {0, 1, 9}) {
        EXPECT_NE(copie->fonctions[k], nullptr) << k;
        EXPECT_NE(copie->fonctions[k], source->fonctions[k]) << k;
        EXPECT_EQ(copie->possedees[k], 1) << k;
    }
    EXPECT_EQ(copie->fonctions[2], nullptr);
    EXPECT_EQ(copie->fonctions[0]->ordonnees[1], 7);
    const Tfonction* f2 = copie->fonctions[1];
    EXPECT_EQ(f2->registres[41], 2.5);
    EXPECT_EQ(f2->programme[0], 8);
    for (int k : {0, 3}) {
        ASSERT_NE(f2->fonctionsImbriquees[k], nullptr);
        EXPECT_NE(f2->fonctionsImbriquees[k], formule->fonctionsImbriquees[k]);
        // Entry 0 was a mere reference in the source but is owned in the copy: the nested record
        // is duplicated, so the copied formula does not depend on the copy in slot 1.
        EXPECT_EQ(f2->imbriqueesPossedees[k], 1);
    }
    EXPECT_EQ(f2->fonctionsImbriquees[1], nullptr);
    EXPECT_EQ(f2->fonctionsImbriquees[0]->ordonnees[1], 7);
    ASSERT_NE(copie->fonctions[9]->sousFigure, nullptr);
    EXPECT_NE(copie->fonctions[9]->sousFigure, construite->sousFigure);
    EXPECT_EQ(copie->fonctions[9]->sousFigure->nbObjets, 9);
    EXPECT_EQ(copie->fonctions[9]->reelResultat, 18);

    // Freeing the copy leaves the source whole, and the reverse.
    libereStockFonctions(copie);
    EXPECT_EQ(copie, nullptr);
    EXPECT_EQ(formule->fonctionsImbriquees[3]->genreFonction, fonctionSuite);
    copieStockFonctions(source, copie);
    figure->stockFonctions.reset();
    // source, appelee, formule and construite now point at freed memory. This read goes through
    // the copy's nested record, which would be gone too if it were shared.
    EXPECT_EQ(copie->fonctions[1]->fonctionsImbriquees[0]->nbPoints, 2);
    libereStockFonctions(copie);
}

TEST(StockFonctions, RecordsRemadeOfAnotherKindStartEmpty) {
    Tfonction* f = nullptr;
    nouvelleFonction(fonctionSuiteRecurrente, f);
    f->premierIndice = 4;
    nouvelleFonction(fonctionFormule, f->fonctionsImbriquees[0]);
    f->imbriqueesPossedees[0] = 1;
    // f must hold null or a live record on entry, since a held one is freed with its owned nested
    // records.
    nouvelleFonction(fonctionParValeurs, f);  // the one held is freed first
    EXPECT_EQ(f->genreFonction, fonctionParValeurs);
    EXPECT_EQ(f->premierIndice, 0);
    EXPECT_EQ(f->fonctionsImbriquees[0], nullptr);
    Tfonction* g = nullptr;
    copieFonction(nullptr, g);
    EXPECT_EQ(g, nullptr);
    copieFonction(f, g);
    copieFonction(nullptr, g);  // copying nothing frees what was held
    EXPECT_EQ(g, nullptr);
    libereFonction(f);
    // The first call puts f back to null, so the second has nothing to free.
    libereFonction(f);
    EXPECT_EQ(f, nullptr);
}

TEST(Prototypes, ListSlotsAndTheirRecords) {
    vr::test::Figure figure;
    TfigureVarenda& f = *figure;
    EXPECT_EQ(f.listePrototypes, nullptr);
    liberePrototypes(f);  // none: nothing
    nouvelleListePrototypes(f);
    ASSERT_NE(f.listePrototypes, nullptr);
    // Prototype numbers run from 1 to the capacity of 50; outside that range, or without a list,
    // the answer is null as for an empty slot.
    for (int k = 1; k <= capacitePrototypes; ++k) EXPECT_EQ(prototypeNumero(f.listePrototypes, k), nullptr);
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 0), nullptr);
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 51), nullptr);
    EXPECT_EQ(prototypeNumero(nullptr, 1), nullptr);

    // Two prototypes, each with a sub-figure owning a function store, and a comment.
    for (int slot : {1, 50}) {
        // The list takes the prototype over by raw pointer at the end of the loop body, and with
        // it the sub-figure and its function store.
        auto* p = new Tprototype{};
        p->titre.affecte("milieu");
        p->proprietaire = &f;
        p->sousFigure = new TfigureVarenda{};
        p->sousFigure->largeurFenetre = largeurFigureSansFenetre;
        p->sousFigure->hauteurFenetre = hauteurFigureSansFenetre;
        initialiseFigure(*p->sousFigure);
        // The links back to f are not ownership: f is still used after the prototype in slot 1 is
        // freed.
        p->sousFigure->figureProprietaire = &f;
        nouvelleFonctionObjet(*p->sousFigure, 54);
        p->commentaire.affecte("aide");
        p->definition = "[milieu]";
        f.listePrototypes->prototypes[slot - 1] = p;
    }
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 50)->titre, "milieu");
    liberePrototype(*f.listePrototypes, 1);
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 1), nullptr);
    liberePrototype(*f.listePrototypes, 1);   // empty: nothing
    liberePrototype(*f.listePrototypes, 0);   // out of range: nothing
    liberePrototype(*f.listePrototypes, 51);
    // Numbers are positions, so freeing slot 1 does not move slot 50.
    EXPECT_NE(prototypeNumero(f.listePrototypes, 50), nullptr);
    // A new list frees the old one with what is left in it.
    nouvelleListePrototypes(f);
    EXPECT_EQ(prototypeNumero(f.listePrototypes, 50), nullptr);
    liberePrototypes(f);
    EXPECT_EQ(f.listePrototypes, nullptr);
}

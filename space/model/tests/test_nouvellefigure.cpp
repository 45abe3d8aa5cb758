/*
 * Checks the life of a figure from initialisation to freeing: the starting state, a reset,
 * registration of its free reals in a shared table, and copying. The Figure helper owns one figure
 * and appends objects after the 13 built-in ones, so the tests can rely on object numbers from 14
 * up. A second helper fills a figure with things that need freeing, and both the reset test and
 * the main copy test start from it. The copy tests change or free the copy, then look at the
 * source again to see what was duplicated and what is shared. Tests that replace entries of the
 * global figure hooks put the old ones back before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "base/couleurs.h"
#include "base/tablepartagee.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/model/commandes.h"
#include "space/model/listeprototypes.h"
#include "space/model/nouvellefigure.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/solides.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {
namespace {

// A figure made and freed as the window code does.
struct Figure {
    // Public on purpose: a test may call libereFigure(f.f) early. That call sets the pointer to
    // null, and the destructor's second call then has nothing to free.
    TfigureKorimble* f = new TfigureKorimble{};
    Figure() { initialiseFigure(*f); }
    ~Figure() { libereFigure(f); }
    TfigureKorimble& operator*() { return *f; }
    TfigureKorimble* operator->() { return f; }

    // Appends a user object with its reals.
    int ajoute(std::uint8_t code, TcategorieObjet categorie, const std::string& nom,
               std::initializer_list<double> reels = {}) {
        // Objects are numbered from 1, and initialisation leaves 13 of them, so the first object
        // appended is number 14.
        const int n = ++f->nombreObjets;
        TdescripteurObjet& d = objetNumero(*f, n);
        d = TdescripteurObjet{};
        d.codeConstruction = code;
        d.categorie = categorie;
        // Name positions count from 1. With the 30 characters present after initialisation, the
        // first appended name starts at 31.
        d.debutNom = static_cast<std::uint16_t>(f->texteNoms.size() + 1);
        d.longueurNom = static_cast<std::uint8_t>(nom.size());
        f->texteNoms += nom;
        // Numbered from 1, whereas the reels array is indexed from 0: after 88 reals, a new
        // object's first real is number 89 and sits in reels[88]. This must be read before the
        // loop below advances nombreReels.
        d.premierReel = static_cast<std::uint16_t>(f->nombreReels + 1);
        d.nbReels = static_cast<std::uint8_t>(reels.size());
        for (double r : reels) f->reels[f->nombreReels++] = r;
        return n;
    }
};

// Registration numbers start at 1, so number n is found in slot n - 1. Zero means not registered
// and gives null, as does a missing table.
TlisteVariablesPartagees* inscrite(std::uint8_t numero) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t && numero >= 1 ? t->listesInscrites[numero - 1u] : nullptr;
}

TEST(NouvelleFigure, etatApresInitialisation) {
    Figure f;
    EXPECT_EQ(f->nombreObjets, 13);
    EXPECT_EQ(f->nombreReels, 88);
    for (auto n : {f->nombrePointsCourbes, f->nombreAntecedents, f->nombreExpressions, f->nombreConstantes,
                   f->nombreOperandes})
        EXPECT_EQ(n, 0);
    // The 13 names laid end to end would take 31 characters, but there are 30: o has no letter of
    // its own, and its name overlaps one that begins with o.
    EXPECT_EQ(f->texteNoms, "RxyzUxyztimeijkoxoyozoxyoyzozx");
    EXPECT_EQ(numeroObjetDesigne(*f, "oxy"), 11);
    EXPECT_EQ(nomObjet(*f, 8), "ox");
    EXPECT_EQ(nomObjet(*f, 7), "o");
    EXPECT_EQ(reelObjet1(*f, objetUxyz), 1);
    EXPECT_EQ(reelObjet4(*f, objetRxyz), 1);
    EXPECT_EQ(objetNumero(*f, objetUxyz).premierReel, 4);
    EXPECT_EQ(objetNumero(*f, objetRxyz).style.motStyle, 16384);
    const TstyleObjet& o = objetNumero(*f, objetOrigine).style;
    EXPECT_EQ(o.motStyle, 1024);
    EXPECT_EQ((std::array<int, 3>{o.rouge, o.vert, o.bleu}), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(objetNumero(*f, objetAxeZ).style.rouge, 255);
    EXPECT_EQ(objetNumero(*f, objetAxeZ).style.motStyle, 0);
    // The origin and the three axes, objects 7 to 10, are the built-in objects left unprotected.
    for (int n = 1; n <= 13; ++n)
        EXPECT_EQ(objetProtege(objetNumero(*f, n)), n <= 6 || n >= 11) << n;
    // Object 0 stands for no object: the reset leaves it blank.
    EXPECT_EQ(objetNumero(*f, 0), TdescripteurObjet{});
    EXPECT_DOUBLE_EQ(f->pixelsParUnite, 26.3);
    EXPECT_DOUBLE_EQ(f->borneMax, 50);
    EXPECT_DOUBLE_EQ(f->echelleEntiere, 10240);
    // Half of the window width 491.
    EXPECT_DOUBLE_EQ(f->decalageX, 245.5);
    EXPECT_DOUBLE_EQ(f->decalageY, 131.5);
    EXPECT_EQ(f->largeurFenetre, 491);
    // A fresh figure is its own owner; code that makes a sub-figure has to overwrite this after
    // initialising it.
    EXPECT_EQ(f->figureProprietaire, f.f);
    EXPECT_EQ(f->couleurFond, 0xFFFFFF);
    EXPECT_NE(f->pointsCourbes, nullptr);
    EXPECT_NE(f->extensions, nullptr);
    EXPECT_NE(f->solides, nullptr);
    EXPECT_NE(f->maillages, nullptr);
    EXPECT_NE(f->stockFonctions, nullptr);
    EXPECT_EQ(f->listePrototypes, nullptr);
    EXPECT_EQ(f->uniteParDefaut, 2);
    EXPECT_EQ(f->delaiHorloge, 100);
}

// A figure given something of everything a reset drops.
void remplit(Figure& f) {
    // The order of the three additions matters: on a fresh figure they become objects 14, 15 and
    // 16, and the copy test uses 15 and 16 as literals.
    const int a = f.ajoute(74, categorieReel, "a", {2});
    (void)a;
    // Centre at the origin; the fourth real is the radius, which the copy test reads back as 1
    // once the solid is computed.
    const int s = f.ajoute(173, categorieSphere, "S", {0, 0, 0, 1});
    objetNumero(*f, s).rangementObjet = ajouteSolide(*f, categorieSphere);
    const int g = f.ajoute(128, categorieFonction, "g");
    objetNumero(*f, g).fonctionObjet = nouvelleFonctionObjet(*f, 128);
    nouvelleListePrototypes(*f);
    auto* p = new Tprototype{};
    p->sousFigure = new TfigureKorimble{};
    initialiseFigure(*p->sousFigure);
    // Set after initialiseFigure, which makes every figure its own owner.
    p->sousFigure->figureProprietaire = f.f;
    f->listePrototypes->prototypes[0] = p;
    f->texteDemarrage = nouveauTexte("Dessin de o: rouge");
    f->texteCommentaire = nouveauTexte("un commentaire");
    f->modeleDialogue = new TmodeleDialogue{};
    f->texteExpressions = "a+1";
    f->nombreExpressions = 1;
    f->couleurFond = 0x123456;
    f->largeurFenetre = 800;
    // Comes after the free real a has been added, because a figure with no free real of its own
    // gets no shared list.
    inscritVariablesPartagees(*f);
}

TEST(NouvelleFigure, reinitialisationVideTout) {
    Figure f;
    remplit(f);
    ASSERT_NE(f->variablesPartagees, nullptr);
    // Kept aside because the reset drops the list that holds it, and the table slot must still be
    // looked up afterwards.
    const std::uint8_t inscription = f->variablesPartagees->numeroInscription;
    ASSERT_NE(inscription, 0);
    // The second round resets a figure that is already empty, so anything freed in the first round
    // but not cleared would be freed twice.
    for (int tour = 0; tour < 2; ++tour) {
        reinitialiseFigure(*f);
        EXPECT_EQ(f->nombreObjets, 13);
        EXPECT_EQ(f->nombreReels, 88);
        EXPECT_EQ(f->nombreExpressions, 0);
        EXPECT_EQ(f->texteExpressions, "");  // the next expression starts at character 1
        EXPECT_EQ(f->texteNoms, "RxyzUxyztimeijkoxoyozoxyoyzozx");
        // The free places must be back at full capacity, which shows that the sphere's place was
        // given back and not just its object removed.
        EXPECT_EQ(nombrePlacesLibresSolides(*f->solides), capaciteSolides);
        EXPECT_EQ(nombreFonctionsLibres(*f->stockFonctions), capaciteStockFonctions);
        EXPECT_EQ(nombreExtensionsLibres(*f->extensions), capaciteExtensions);
        EXPECT_EQ(nombreMaillagesLibres(*f->maillages), capaciteMaillages);
        EXPECT_EQ(f->listePrototypes, nullptr);
        EXPECT_EQ(f->variablesPartagees, nullptr);
        EXPECT_EQ(inscrite(inscription), nullptr);
        EXPECT_EQ(f->texteDemarrage, nullptr);  // freed: the leak checker would say otherwise
        EXPECT_EQ(f->texteCommentaire, nullptr);
        EXPECT_EQ(f->modeleDialogue, nullptr);
        // The background colour and window size survive a reset, unlike the contents.
        EXPECT_EQ(f->couleurFond, 0x123456);
        EXPECT_EQ(f->largeurFenetre, 800);
        EXPECT_EQ(objetNumero(*f, 0), TdescripteurObjet{});
    }
}

TEST(NouvelleFigure, libereeElleQuitteLaTableDesFigures) {
    auto* f = new TfigureKorimble{};
    initialiseFigure(*f);
    // Figure numbers start at 1, so slot 4 holds figure 5.
    tableFiguresOuvertes[4] = f;
    EXPECT_EQ(figureDeNumero(5), f);
    libereFigure(f);
    EXPECT_EQ(f, nullptr);
    EXPECT_FALSE(figureValide(5));
    TfigureKorimble* aucune = nullptr;
    libereFigure(aucune);  // nothing
}

TEST(VariablesPartagees, reelsLibresSeulement) {
    Figure f;
    inscritVariablesPartagees(*f);  // time alone, though of code 74, is never shared
    EXPECT_EQ(f->variablesPartagees, nullptr);
    f.ajoute(74, categorieReel, "a", {2});
    f.ajoute(1, categoriePoint, "P", {0, 0, 0});
    f.ajoute(74, categorieReel, "bcdefg", {-1.5});
    inscritVariablesPartagees(*f);
    const TlisteVariablesPartagees* l = f->variablesPartagees;
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->nombreVariables, 2);
    EXPECT_EQ(l->nomsVariables[0].str(), "a");
    EXPECT_EQ(l->valeursVariables[0], 2);
    // The objects added are a = 14, P = 15 and bcdefg = 16. The list records the object number, so
    // skipping the point leaves a gap between 14 and 16.
    EXPECT_EQ(l->objetsVariables[1], 16);
    // A shared name is cut to its first four characters.
    EXPECT_EQ(l->nomsVariables[1].str(), "bcde");
    EXPECT_EQ(l->valeursVariables[1], -1.5);
    EXPECT_NE(l->numeroInscription, 0);
    EXPECT_EQ(inscrite(l->numeroInscription), l);
    const std::uint8_t numero = l->numeroInscription;
    libereVariablesPartagees(*f);
    EXPECT_EQ(f->variablesPartagees, nullptr);
    EXPECT_EQ(inscrite(numero), nullptr);
}

TEST(VariablesPartagees, cinquantePremiersSeulement) {
    Figure f;
    for (int k = 1; k <= 51; ++k) f.ajoute(74, categorieReel, "v" + std::to_string(k), {double(k)});
    inscritVariablesPartagees(*f);
    ASSERT_NE(f->variablesPartagees, nullptr);
    EXPECT_EQ(f->variablesPartagees->nombreVariables, 50);
    // The reals are objects 14 to 63 for the first fifty, so slot 49 holds 13 + 50 = 63 with the
    // value 50. The 51st, object 64, is left out.
    EXPECT_EQ(f->variablesPartagees->objetsVariables[49], 63);
    EXPECT_EQ(f->variablesPartagees->valeursVariables[49], 50);
}

// The draw block as the drawing would hold it, and who freed it.
TfigureKorimble* blocLiberePar = nullptr;
// Records the figure only if it holds a block, so freeing a copy without one leaves no trace. It
// clears the pointer without deleting, since the test's block is a static buffer.
void libereBlocEssai(TfigureKorimble& f) {
    if (f.blocDessin) blocLiberePar = &f;
    f.blocDessin = nullptr;
}

TEST(CopieFigure, laCopieAToutEnPropre) {
    Figure f;
    remplit(f);
    const int s = 15;
    calculeSolideSphere(*f, s);
    const int g = 16;
    Tfonction* valeurs = fonctionObjet(*f, g);
    valeurs->nbPoints = 1;
    valeurs->ordonnees[0] = 5;
    // A formula that calls another function record it owns.
    const int h = f.ajoute(54, categorieFonction, "h");
    objetNumero(*f, h).fonctionObjet = nouvelleFonctionObjet(*f, 54);
    Tfonction* formule = fonctionObjet(*f, h);
    // The nested record is marked as owned, which obliges the copy to make its own; sharing it
    // would have both figures free the same record.
    nouvelleFonction(base::fonctionParValeurs, formule->fonctionsImbriquees[0]);
    formule->imbriqueesPossedees[0] = 1;
    pointCourbeNumero(*f, 1).x = 7;
    alignas(8) static char bloc[8];
    // The buffer merely stands for a block: its address is compared and its contents are not read.
    f->blocDessin = reinterpret_cast<TblocDessin*>(bloc);
    // A copy of the hooks, not a reference, so the replacement on the next line does not alter it.
    const auto ancien = crochetsFigure();
    crochetsFigure().libereBlocDessin = libereBlocEssai;

    TfigureKorimble* c = nullptr;
    copieFigure(*f, c);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->nombreObjets, f->nombreObjets);
    EXPECT_EQ(c->texteNoms, f->texteNoms);
    EXPECT_EQ(c->blocDessin, nullptr);
    EXPECT_EQ(c->variablesPartagees, nullptr);
    EXPECT_EQ(c->texteDemarrage, nullptr);
    EXPECT_EQ(c->modeleDialogue, nullptr);
    // The prototype list is shared with the source, not duplicated, so freeing the copy must leave
    // it alone.
    EXPECT_EQ(c->listePrototypes, f->listePrototypes);
    ASSERT_NE(c->pointsCourbes, f->pointsCourbes);
    EXPECT_EQ(pointCourbeNumero(*c, 1).x, 7);
    Tfonction* formuleCopiee = fonctionObjet(*c, h);
    ASSERT_NE(formuleCopiee, formule);
    ASSERT_NE(formuleCopiee->fonctionsImbriquees[0], nullptr);
    EXPECT_NE(formuleCopiee->fonctionsImbriquees[0], formule->fonctionsImbriquees[0]);
    EXPECT_EQ(formuleCopiee->imbriqueesPossedees[0], 1);

    // Changes in the copy stay there.
    static_cast<TsolideSphere*>(solideObjet(*c, s))->rayon = 9;
    pointCourbeNumero(*c, 1).x = 8;
    fonctionObjet(*c, g)->ordonnees[0] = 6;
    EXPECT_EQ(static_cast<TsolideSphere*>(solideObjet(*f, s))->rayon, 1);
    EXPECT_EQ(pointCourbeNumero(*f, 1).x, 7);
    EXPECT_EQ(fonctionObjet(*f, g)->ordonnees[0], 5);

    const std::uint8_t inscription = f->variablesPartagees->numeroInscription;
    TlistePrototypes* prototypes = f->listePrototypes;
    libereFigure(c);
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(f->listePrototypes, prototypes);
    ASSERT_NE(f->listePrototypes->prototypes[0], nullptr);
    EXPECT_NE(f->listePrototypes->prototypes[0]->sousFigure, nullptr);
    EXPECT_EQ(f->blocDessin, reinterpret_cast<TblocDessin*>(bloc));
    EXPECT_EQ(inscrite(inscription), f->variablesPartagees);

    // The figure's own draw block goes through the hook with it.
    blocLiberePar = nullptr;
    // Saved for the comparison below, because libereFigure sets f.f to null.
    TfigureKorimble* adresse = f.f;
    libereFigure(f.f);
    EXPECT_EQ(blocLiberePar, adresse);
    EXPECT_EQ(inscrite(inscription), nullptr);
    // Restored after the figure is freed; otherwise the static buffer would go to the previous
    // hook.
    crochetsFigure() = ancien;
}

TEST(CopieFigure, leGrapheDeLaCopieLitSaFonction) {
    Figure f;
    const int g = f.ajoute(216, categorieFonction2, "g");
    objetNumero(*f, g).fonctionObjet = nouvelleFonctionObjet(*f, 216);
    const std::uint8_t place = ajouteMaillage(*f, typeMaillageGraphe);
    ASSERT_NE(place, 0);
    // The mesh refers to the function by address. A plain copy of that pointer would leave the
    // copy's graph reading the source's function, and dangling once the source is freed.
    f->maillages->maillages[place - 1u]->fonction = fonctionObjet(*f, g);
    TfigureKorimble* c = nullptr;
    copieFigure(*f, c);
    EXPECT_EQ(c->maillages->maillages[place - 1u]->fonction, fonctionObjet(*c, g));
    EXPECT_NE(fonctionObjet(*c, g), fonctionObjet(*f, g));
    libereFigure(c);
}

TEST(CopieFigure, sousFigureDUneFonctionCopieeAvecElle) {
    Figure f;
    const int g = f.ajoute(245, categorieFonction, "g");
    objetNumero(*f, g).fonctionObjet = nouvelleFonctionObjet(*f, 245);
    Tfonction* construite = fonctionObjet(*f, g);
    ASSERT_EQ(construite->genreFonction, base::fonctionConstruction);
    construite->sousFigure = new TfigureKorimble{};
    initialiseFigure(*construite->sousFigure);
    construite->sousFigure->figureProprietaire = f.f;
    // A marker value: finding 4 in a sub-figure at another address shows that its curve points
    // were copied too.
    pointCourbeNumero(*construite->sousFigure, 3).y = 4;
    TfigureKorimble* c = nullptr;
    copieFigure(*f, c);
    const Tfonction* copiee = fonctionObjet(*c, g);
    ASSERT_NE(copiee->sousFigure, nullptr);
    EXPECT_NE(copiee->sousFigure, construite->sousFigure);
    EXPECT_EQ(pointCourbeNumero(*copiee->sousFigure, 3).y, 4);
    libereFigure(c);
}

// A copy (a prototype's sub-figure, a function's) freed while the figure's clock runs leaves
// the figure's window its timer.
TEST(CopieFigure, liberationDeLaCopieLaisseLesMinuteriesDeLaFigure) {
    plat::useManualClock(true);
    const auto crochet = crochetsFigure().arreteMinuteries;
    // The real timer-stopping function is installed so that freeing the copy has the means to stop
    // the window's timer.
    crochetsFigure().arreteMinuteries = arreteMinuteries;
    Figure f;
    auto fenetre = std::make_unique<plat::FunctionWindow>(
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
    f->fenetreFigure = fenetre->handle();
    // The clock state and window are set before the copy is made, so that copying happens while
    // the clock runs.
    f->horlogeEnMarche = 1;
    plat::setTimer(f->fenetreFigure, minuterieTemps, 100);
    TfigureKorimble* c = nullptr;
    copieFigure(*f, c);
    libereFigure(c);
    EXPECT_TRUE(plat::timerExists(f->fenetreFigure, minuterieTemps));
    EXPECT_EQ(f->horlogeEnMarche, 1);
    plat::killTimer(f->fenetreFigure, minuterieTemps);
    // The locals are destroyed after this, window first and figure last, so the figure is freed
    // with the previous hook in place.
    crochetsFigure().arreteMinuteries = crochet;
    plat::useManualClock(false);
}

}  // namespace
}  // namespace kr

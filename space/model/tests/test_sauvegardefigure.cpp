// Backups of space figures: the stack of ten, a restore that brings the model back exactly and
// leaves the drawing side the figure's own, renaming under a backup, and the timers a failed
// command stopped.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "objetessai.h"
#include "platform/dialogs.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/nouvellefigure.h"
#include "space/model/sauvegardefigure.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

// The table is reached through a function with C linkage, so this declaration must keep the same
// form as its definition.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

using namespace kr;
using namespace kr::essai;

namespace {

// Everything of the model side a restore must bring back, as one comparable text.
std::string etatModeleSauvegarde(const TfigureKorimble& f) {
    std::ostringstream o;
    // 17 significant digits give two different doubles two different texts, so even a change in
    // the last bit of a real shows in the comparison.
    o.precision(17);
    o << "objets " << int(f.nombreObjets) << " reels " << f.nombreReels << " points " << f.nombrePointsCourbes
      << " antecedents " << f.nombreAntecedents << " expressions " << f.nombreExpressions << '\n';
    o << "noms " << f.texteNoms << "\nformules " << f.texteExpressions << '\n';
    // Only the entries in use are written; what lies beyond the counts may differ without the
    // model being different. The int casts keep 8-bit numbers from being printed as characters.
    for (int i = 0; i < f.nombreReels; ++i) o << f.reels[static_cast<std::size_t>(i)] << ' ';
    for (int i = 0; i < f.nombreAntecedents; ++i) o << int(f.antecedents[static_cast<std::size_t>(i)]) << ',';
    o << '\n';
    for (int n = 1; n <= f.nombreObjets; ++n) {
        const TdescripteurObjet& d = objet(f, n);
        o << n << ": " << int(d.codeConstruction) << ' ' << int(d.categorie) << ' ' << d.debutNom << '/'
          << int(d.longueurNom) << ' ' << d.premierReel << '/' << int(d.nbReels) << ' ' << d.premierPointCourbe << '/'
          << d.nbPointsCourbe << " f" << int(d.fonctionObjet) << " r" << int(d.rangementObjet) << " m" << d.marques
          << '\n';
    }
    // The stores are reached by pointer and may be missing, so each block is guarded and a figure
    // without them can still be described.
    if (f.pointsCourbes)
        for (int i = 1; i <= f.nombrePointsCourbes; ++i) {
            const TpointCourbe& p = (*f.pointsCourbes)[static_cast<std::size_t>(i - 1)];
            o << int(p.nouveauMorceau) << ' ' << p.x << ' ' << p.y << ' ' << p.z << ';';
        }
    o << '\n';
    // The slot number k is written with each solid, function and mesh, so that one restored in
    // another slot counts as a difference.
    if (f.solides)
        for (std::size_t k = 0; k < f.solides->solides.size(); ++k)
            if (const Tsolide* s = f.solides->solides[k]) {
                o << "solide " << k << ' ' << int(s->genre);
                if (s->genre == solideSphere) o << ' ' << static_cast<const TsolideSphere*>(s)->rayon;
                o << '\n';
            }
    if (f.stockFonctions)
        for (std::size_t k = 0; k < f.stockFonctions->fonctions.size(); ++k)
            if (const Tfonction* g = f.stockFonctions->fonctions[k]) {
                // Addresses are left out on purpose, since the state of a backup is compared with
                // that of its figure. The tests check separately which record each pointer names.
                o << "fonction " << k << ' ' << int(g->genreFonction) << ' ' << g->nbPoints << ':';
                for (int i = 0; i < g->nbPoints; ++i) o << ' ' << g->abscisses[static_cast<std::size_t>(i)] << '>'
                                                         << g->ordonnees[static_cast<std::size_t>(i)];
                o << '\n';
            }
    if (f.maillages)
        for (std::size_t k = 0; k < f.maillages->maillages.size(); ++k)
            if (const Tmaillage* m = f.maillages->maillages[k]) o << "maillage " << k << ' ' << int(m->type) << '\n';
    // A null text cannot be sent to the stream, so a dash stands for it.
    o << "commentaire " << (f.texteCommentaire ? f.texteCommentaire : "-") << " demarrage "
      << (f.texteDemarrage ? f.texteDemarrage : "-") << '\n';
    o << "reglages " << f.delaiHorloge << ' ' << f.millimetresReference << ' ' << f.parametresOblique[0] << ' '
      << int(f.planDeFace[0]) << '\n';
    return o.str();
}

TlisteVariablesPartagees* listeInscriteSauvegarde(std::uint8_t numero) {
    // Registration numbers start at 1, so list n is at index n-1. The number 0, a missing table
    // and an empty slot each give null.
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t && numero >= 1 ? t->listesInscrites[numero - 1u] : nullptr;
}

void renommablesSauvegarde(const TfigureKorimble& f, std::string_view item, std::uint8_t, std::uint8_t& nombre,
                           std::array<std::uint8_t, 256>& liste, std::uint16_t& erreur) {
    // Used as the hook that reads the objects of a renaming. It turns each word into an object
    // number and stops at the first unknown one with 537, before any name has been touched.
    nombre = 0;
    for (const std::string& m : mots(item)) {
        const int n = numeroObjetDesigne(f, m);
        if (n == 0) {
            erreur = 537;
            return;
        }
        liste[nombre++] = static_cast<std::uint8_t>(n);
    }
}

// A figure with a free real, a curve with its points, a sphere's solid, a function by values
// and a graph's mesh naming it; messages are answered and counted.
class SauvegardesEspace : public ::testing::Test {
protected:
    // Each test has its own figure, but the backups lie in a stack that the functions reach
    // without naming a figure, which is why TearDown has to empty it.
    FigureNeuve f;
    std::uint8_t a = 0, courbe = 0, sphere = 0, valeurs = 0;
    std::uint8_t placeMaillage = 0;
    std::vector<plat::MessageBoxRequest> boites;
    plat::MessageBoxResponder ancien;

    void SetUp() override {
        // Each message box is answered OK at once and recorded, so a test can count them. The
        // lambda holds this fixture's address, so the former responder must be put back before the
        // fixture goes.
        ancien = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r);
            return plat::IDOK;
        });
        a = creeObjet(*f, codeVariableReelleLibre, "a", {}, {2, 0}, {"2"});
        courbe = creeObjetAvecPoints(*f, 40, codeCourbeParametree, "c", {objetRxyz}, {40, 0, 0, 1, 0, 0, 1},
                                     {"0", "1", "3", FormuleObjet("t", "t"), FormuleObjet("t*t", "t"),
                                      FormuleObjet("1", "t")});
        for (int i = 1; i <= 40; ++i) {
            // The points are written by hand with values that all differ, so a shifted or partial
            // copy shows. Point 3, for instance, is (3000, -21, 9), and only the first point
            // begins a new piece.
            TpointCourbe& p = pointCourbeNumero(*f, objet(*f, courbe).premierPointCourbe + i - 1L);
            p = {static_cast<std::uint8_t>(i == 1), i * 1000, -i * 7, i * i};
        }
        sphere = creeObjet(*f, codeSphere, "S", {objetOrigine}, {}, {"2"});
        // The radius is written straight into the solid, because the tests compare stored data and
        // do not depend on the sphere being computed.
        static_cast<TsolideSphere*>(solideObjet(*f, sphere))->rayon = 2;
        valeurs = creeObjet(*f, codeFonctionParValeurs, "v");
        Tfonction* g = fonctionObjet(*f, valeurs);
        g->nbPoints = 2;
        g->abscisses[0] = 0;
        g->abscisses[1] = 1;
        g->ordonnees[0] = 5;
        g->ordonnees[1] = 6;
        // Mesh places start at 1 and 0 means that none was given, hence the check that follows and
        // the minus 1 at each access.
        placeMaillage = ajouteMaillage(*f, typeMaillageGraphe);
        ASSERT_NE(placeMaillage, 0);
        // This pointer runs from one store into another. Copied as it is, it would make a backup's
        // mesh name the figure's function, so saving and restoring both have to redirect it.
        f->maillages->maillages[placeMaillage - 1u]->fonction = g;
        f->texteCommentaire = nouveauTexte("un commentaire");
        f->texteDemarrage = nouveauTexte("Démarrage");
    }
    // Frees the backups that a test left, then gives back the message responder and the creation
    // hooks, so that the next test starts from the same state as this one.
    void TearDown() override {
        while (nombreSauvegardes() > 0) libereSauvegardeFigure();
        plat::setMessageBoxResponder(ancien);
        crochetsCreation = {};
    }

    // What a command that goes wrong half-way leaves: objects added, points, solids, functions,
    // meshes, texts and settings changed.
    void changeTout(int k = 1) {
        // k goes into the names so that two calls in one test do not ask for the same name twice.
        // These three lines make the pools and stores grow; the lines after them alter or free
        // what existed before.
        creeObjet(*f, codeVariableReelleLibre, "b" + std::to_string(k), {}, {double(k), 0}, {"1"});
        creeObjet(*f, codeSphere, "T" + std::to_string(k), {objetOrigine}, {}, {"3"});
        creeObjet(*f, codeFonctionParValeurs, "w" + std::to_string(k));
        pointCourbeNumero(*f, 3).x = -1;
        // This and the next changes go through the figure's own pointers. If the backup shared a
        // store or a text with the figure, they would spoil the backup too.
        static_cast<TsolideSphere*>(solideObjet(*f, sphere))->rayon = 9;
        fonctionObjet(*f, valeurs)->ordonnees[1] = 60;
        fonctionObjet(*f, valeurs)->nbPoints = 1;
        libereMaillage(*f, placeMaillage);
        libereTexte(f->texteCommentaire);
        // The first text is freed and this one is altered in place, two different cases for the
        // restore: a missing text to make again and one to rewrite.
        f->texteDemarrage[0] = 'X';
        f->delaiHorloge = 333;
        f->parametresOblique[0] = 0.5;
        reelNumero(*f, objet(*f, a).premierReel) = 7;
    }
};

TEST_F(SauvegardesEspace, UneRestaurationRendLeModeleExactementEtGardeLesAdressesDesStocks) {
    const std::string avant = etatModeleSauvegarde(*f);
    // The addresses are noted because the restore must copy the contents back into the figure's
    // existing stores: code that holds a pointer to the figure or to one of them goes on using it
    // afterwards.
    const TfigureKorimble* adresse = f.f;
    const auto* points = f->pointsCourbes;
    const auto* solides = f->solides;
    const auto* extensions = f->extensions;
    const auto* maillages = f->maillages;
    sauvegardeFigure(*f);
    EXPECT_EQ(nombreSauvegardes(), 1);
    // The backup is a copy of its own, not the figure's stores.
    ASSERT_NE(sauvegardeRecente(), nullptr);
    EXPECT_NE(sauvegardeRecente()->pointsCourbes, f->pointsCourbes);
    EXPECT_NE(sauvegardeRecente()->stockFonctions, f->stockFonctions);
    EXPECT_NE(sauvegardeRecente()->texteCommentaire, f->texteCommentaire);
    // The list of prototypes is the exception: figure and backup name the same one.
    EXPECT_EQ(sauvegardeRecente()->listePrototypes, f->listePrototypes);
    EXPECT_EQ(etatModeleSauvegarde(*sauvegardeRecente()), avant);

    changeTout();
    // Makes sure that changeTout did alter the model; without this, a restore that does nothing
    // would pass the comparison below.
    ASSERT_NE(etatModeleSauvegarde(*f), avant);
    restaureFigure(*f);
    EXPECT_EQ(nombreSauvegardes(), 0);
    EXPECT_EQ(etatModeleSauvegarde(*f), avant);
    EXPECT_EQ(f.f, adresse);
    EXPECT_EQ(f->pointsCourbes, points);
    EXPECT_EQ(f->solides, solides);
    EXPECT_EQ(f->extensions, extensions);
    EXPECT_EQ(f->maillages, maillages);
    // The mesh names the figure's own function record, not one freed with the backup.
    EXPECT_EQ(f->maillages->maillages[placeMaillage - 1u]->fonction, fonctionObjet(*f, valeurs));
    // The value had been set to 60 and the count to 1; the second point is back with its ordinate
    // 6.
    EXPECT_EQ(fonctionObjet(*f, valeurs)->ordonnees[1], 6);
    // The owner pointer must name the figure in use and not the backup's record, which no longer
    // counts after the restore.
    EXPECT_EQ(f->figureProprietaire, f.f);

    // A second change after the restore runs on live stores (the sanitizer build checks them).
    changeTout(2);
    // The last object that changeTout makes is a function by values, so finding it at the end
    // shows that the creations went through on the restored stores.
    EXPECT_EQ(objet(*f, f->nombreObjets).codeConstruction, codeFonctionParValeurs);
}

TEST_F(SauvegardesEspace, LaPileVideNeFaitRienEtLaLiberationGardeLaFigure) {
    const std::string avant = etatModeleSauvegarde(*f);
    // With no backup, restoring and freeing are both allowed and leave the figure as it is.
    restaureFigure(*f);
    libereSauvegardeFigure();
    EXPECT_EQ(etatModeleSauvegarde(*f), avant);
    sauvegardeFigure(*f);
    changeTout();
    const std::string apres = etatModeleSauvegarde(*f);
    // Freeing is what follows a command that succeeded: the backup goes and the changes stay,
    // where a restore would have undone them.
    libereSauvegardeFigure();
    EXPECT_EQ(nombreSauvegardes(), 0);
    EXPECT_EQ(etatModeleSauvegarde(*f), apres);
}

// The blocks of a freed backup serve the next one: nothing of the former figure may stay in it.
TEST_F(SauvegardesEspace, UneSauvegardeRecycleeNeGardeRienDeLaFigurePrecedente) {
    changeTout();
    // This first backup is larger than the next one, with more objects, points, solids and
    // functions, so anything left in a reused block would show in the state of g's backup.
    sauvegardeFigure(*f);
    libereSauvegardeFigure();

    // g has one function and one mesh but neither curve nor sphere; its backup must not show those
    // of f.
    FigureNeuve g;
    const std::uint8_t h = creeObjet(*g, codeFonctionParValeurs, "h");
    fonctionObjet(*g, h)->nbPoints = 1;
    fonctionObjet(*g, h)->ordonnees[0] = 42;
    const std::uint8_t place = ajouteMaillage(*g, typeMaillageGraphe);
    g->maillages->maillages[place - 1u]->fonction = fonctionObjet(*g, h);
    const std::string avant = etatModeleSauvegarde(*g);
    sauvegardeFigure(*g);
    const TfigureKorimble& s = *sauvegardeRecente();
    EXPECT_EQ(etatModeleSauvegarde(s), avant);
    EXPECT_EQ(s.listePrototypes, g->listePrototypes);
    EXPECT_NE(s.stockFonctions->fonctions[0], g->stockFonctions->fonctions[0]);
    // Inside the backup, the mesh names the backup's own function, so the pair stays whole when
    // the figure's function is changed or freed.
    EXPECT_EQ(s.maillages->maillages[place - 1u]->fonction, s.stockFonctions->fonctions[0]);

    creeObjet(*g, codeFonctionParValeurs, "k");
    // The ordinate goes from 42 to 1 in the figure's record; the comparison after the restore
    // requires 42 again.
    fonctionObjet(*g, h)->ordonnees[0] = 1;
    restaureFigure(*g);
    EXPECT_EQ(etatModeleSauvegarde(*g), avant);
    EXPECT_EQ(g->maillages->maillages[place - 1u]->fonction, fonctionObjet(*g, h));
}

TEST_F(SauvegardesEspace, UneOnziemeSauvegardeRemplaceLaDixieme) {
    std::vector<std::string> etats;
    // Each turn adds an object and changes a point before saving, so the eleven states all differ
    // and the later comparisons tell exactly which backup came back. State k is kept at index k-1.
    for (int k = 1; k <= 11; ++k) {
        creeObjet(*f, codeVariableReelleLibre, "p" + std::to_string(k), {}, {double(k), 0}, {"1"});
        pointCourbeNumero(*f, 1).x = k;
        etats.push_back(etatModeleSauvegarde(*f));
        sauvegardeFigure(*f);
        EXPECT_EQ(nombreSauvegardes(), std::min(k, capaciteSauvegardes)) << k;
    }
    changeTout();
    restaureFigure(*f);
    // The eleventh push is on top, at index 10. It took the place of the tenth, so the next one
    // down is index 8, the state at index 9 being lost.
    EXPECT_EQ(etatModeleSauvegarde(*f), etats[10]);
    // Under it lies the ninth push: the tenth was replaced.
    restaureFigure(*f);
    EXPECT_EQ(etatModeleSauvegarde(*f), etats[8]);
    EXPECT_EQ(nombreSauvegardes(), 8);
    // Eight backups remain, from the eighth push down to the first; the last restore must
    // therefore give index 0 and leave the stack empty.
    for (int k = 8; k >= 1; --k) restaureFigure(*f);
    EXPECT_EQ(etatModeleSauvegarde(*f), etats[0]);
    EXPECT_EQ(nombreSauvegardes(), 0);
}

// The drawing side, which the command may free and make again, stays the figure's: a restore
// that took back the backup's pointers would free the dialog model twice when the figure goes.
TEST_F(SauvegardesEspace, LeCoteDessinNEstNiSauvegardeNiRepris) {
    // The buffer only lends blocDessin an address that is not null and is suitably aligned;
    // nothing is read through it here.
    alignas(8) static char bloc[8];
    f->modeleDialogue = new TmodeleDialogue{};
    f->blocDessin = reinterpret_cast<TblocDessin*>(bloc);
    sauvegardeFigure(*f);
    const TfigureKorimble& s = *sauvegardeRecente();
    // The pointers of the drawing side are null in the backup, so freeing the backup cannot free
    // what the figure still uses.
    EXPECT_EQ(s.modeleDialogue, nullptr);
    EXPECT_EQ(s.blocDessin, nullptr);
    EXPECT_EQ(s.preDessins, nullptr);
    EXPECT_EQ(s.traces, nullptr);
    EXPECT_EQ(s.historiqueVues, nullptr);
    EXPECT_EQ(s.etatGlisser, nullptr);
    EXPECT_EQ(s.variablesPartagees, nullptr);
    EXPECT_EQ(s.menuFigure, 0u);

    // The command rebuilds the dialog model and the drawing, then fails.
    delete f->modeleDialogue;
    f->modeleDialogue = new TmodeleDialogue{};
    // The value 2 marks the second dialog model, so that it can be told from a blank one after the
    // restore.
    f->modeleDialogue->champACorriger = 2;
    const auto* modele = f->modeleDialogue;
    f->blocDessin = nullptr;
    f->modeTrace = 1;
    restaureFigure(*f);
    EXPECT_EQ(f->modeleDialogue, modele);
    EXPECT_EQ(f->modeleDialogue->champACorriger, 2);
    EXPECT_EQ(f->blocDessin, nullptr);
    // modeTrace is a plain value and not a pointer, yet it too belongs to the drawing side: the 1
    // set after the backup stays.
    EXPECT_EQ(f->modeTrace, 1);
}

TEST_F(SauvegardesEspace, LaFigureQuitteLEchangePendantLaCommandeEtYRevientApres) {
    f->echangeActif = 1;
    inscritVariablesPartagees(*f);
    ASSERT_NE(f->variablesPartagees, nullptr);
    // The number must be read now: saving takes the list out of the table and sets the figure's
    // pointer to null, and the slot is then looked up by this number.
    const std::uint8_t ancienne = f->variablesPartagees->numeroInscription;
    sauvegardeFigure(*f);
    EXPECT_EQ(f->variablesPartagees, nullptr);
    EXPECT_EQ(listeInscriteSauvegarde(ancienne), nullptr);
    changeTout();
    restaureFigure(*f);
    // The restore registers a list again. Its number is read afresh, since it need not be the
    // former one.
    ASSERT_NE(f->variablesPartagees, nullptr);
    EXPECT_EQ(listeInscriteSauvegarde(f->variablesPartagees->numeroInscription), f->variablesPartagees);
    // It names the restored figure's free reals: a, not the b1 of the failed command.
    EXPECT_EQ(f->variablesPartagees->nombreVariables, 1);
    EXPECT_EQ(f->variablesPartagees->objetsVariables[0], a);

    // With the exchange switched off, saving still removes the list made above, but the restore
    // does not make another.
    f->echangeActif = 0;
    sauvegardeFigure(*f);
    restaureFigure(*f);
    EXPECT_EQ(f->variablesPartagees, nullptr);
}

class RenommagesSauvegardes : public SauvegardesEspace {
protected:
    // The renaming reads its objects through this hook, which must be set before the first call;
    // the base TearDown clears it again.
    void SetUp() override {
        SauvegardesEspace::SetUp();
        crochetsCreation.analyseListeObjetsRenommables = renommablesSauvegarde;
    }
};

TEST_F(RenommagesSauvegardes, UnRenommageRefuseLaisseChaqueNomCommeIlEtait) {
    // The exchange is active so that the refusals also show that the shared list is there again
    // after each of them.
    f->echangeActif = 1;
    const std::string avant = etatModeleSauvegarde(*f);
    // The text holds the present names, a semicolon, then the new ones. "a c;x" has two objects
    // for one name, "a c;x x" gives one name twice, "a;S" asks for the sphere's name, and z names
    // no object.
    struct Cas {
        const char* texte;
        std::uint16_t erreur;
    };
    // Unequal lists are refused before any change; a name taken twice only once every object
    // has its new one.
    for (const Cas& c : {Cas{"a c;x", 602}, Cas{"a c;x x", 538}, Cas{"a;S", 538}, Cas{"z;x", 537}}) {
        // The boxes are forgotten before each case, so the count of 1 below means one message for
        // each refusal.
        boites.clear();
        EXPECT_EQ(renommeObjetAvecSauvegarde(*f, 0, c.texte), c.erreur) << c.texte;
        // The whole state is compared and not only the names: a refusal found after the renaming
        // must also bring back the text of names and each object's place in it.
        EXPECT_EQ(etatModeleSauvegarde(*f), avant) << c.texte;
        EXPECT_EQ(nombreSauvegardes(), 0);
        EXPECT_EQ(f->figureModifiee, 0);
        EXPECT_EQ(boites.size(), 1u) << c.texte;
        EXPECT_NE(f->variablesPartagees, nullptr) << c.texte;
    }
    // Names are paired by position, a with x and c with y. The success marks the figure as
    // modified and leaves no backup on the stack.
    EXPECT_EQ(renommeObjetAvecSauvegarde(*f, 0, "a c;x y"), 0);
    EXPECT_EQ(nomObjet(*f, a), "x");
    EXPECT_EQ(nomObjet(*f, courbe), "y");
    EXPECT_EQ(f->figureModifiee, 1);
    EXPECT_EQ(nombreSauvegardes(), 0);
    ASSERT_NE(f->variablesPartagees, nullptr);
    // The shared list carries the new name, so it was made again after the renaming.
    EXPECT_EQ(f->variablesPartagees->nomsVariables[0].vue(), "x");
}

// A failed command that stopped the timers: the restored record must not claim timers that no
// longer run, and one press of the key starts the repetition again.
class MinuteriesSauvegardees : public SauvegardesEspace {
protected:
    std::unique_ptr<plat::FunctionWindow> fenetre;

    void SetUp() override {
        SauvegardesEspace::SetUp();
        // A manual clock keeps the timers from firing with real time, so what the tests see
        // depends only on their own calls.
        plat::useManualClock(true);
        fenetre = std::make_unique<plat::FunctionWindow>(
            [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
        // The timers belong to a window, so the figure needs a real handle before a repetition is
        // started.
        f->fenetreFigure = fenetre->handle();
    }
    // The order matters: the timers are stopped while their window still exists, the figure
    // forgets the handle, the window goes, and the waiting messages are emptied before the real
    // clock comes back.
    void TearDown() override {
        arreteMinuteries(*f);
        f->fenetreFigure = 0;
        fenetre.reset();
        plat::pumpUntilIdle();
        plat::useManualClock(false);
        SauvegardesEspace::TearDown();
    }
    std::uint8_t repetition(const std::string& nom, char touche) {
        const std::uint8_t r =
            creeObjet(*f, codeRepetitionCommandes, nom, {a}, {5, 200, 0}, {"5", "200"});
        // The key is tied to the object so that executeCommandesDeTouche can find the repetition
        // by it.
        fixeToucheCommande(objetNumero(*f, r), static_cast<std::uint8_t>(touche));
        return r;
    }
    // A repetition's timer bears the object's own number, so the test can ask for it with r or q
    // directly.
    bool minuterie(std::uint32_t t) { return plat::timerExists(fenetre->handle(), t); }
};

TEST_F(MinuteriesSauvegardees, UneRepetitionArreteeParLaCommandeEchoueeResteArretee) {
    const std::uint8_t r = repetition("r", 'r');
    const std::uint8_t q = repetition("q", 'q');
    basculeRepetition(*f, r);
    ASSERT_TRUE(minuterie(r));
    ASSERT_EQ(f->repetitionsEnMarche, 1);
    // The figure's clock is started by hand, timer and flag together, so that the stop concerns
    // both sorts of timer.
    ASSERT_TRUE(plat::setTimer(fenetre->handle(), minuterieTemps, f->delaiHorloge));
    f->horlogeEnMarche = 1;

    sauvegardeFigure(*f);
    // The timers stop after the backup was taken: its record still says that they run, while the
    // window no longer has them. The restore has to go by the window.
    arreteMinuteries(*f);
    restaureFigure(*f);
    // For a repetition this field tells whether it runs: it holds the object's own number while
    // the timer exists and 0 when stopped.
    EXPECT_EQ(objet(*f, r).premierPointCourbe, 0);
    EXPECT_EQ(f->repetitionsEnMarche, 0);
    EXPECT_EQ(f->horlogeEnMarche, 0);
    EXPECT_FALSE(minuterie(r));

    // The key switches between running and stopped. Had the record come back as running, this
    // press would have been taken as a stop and no timer would have appeared.
    EXPECT_TRUE(executeCommandesDeTouche(*f, 'r'));
    EXPECT_TRUE(minuterie(r));
    EXPECT_EQ(objet(*f, r).premierPointCourbe, r);
    EXPECT_EQ(f->repetitionsEnMarche, 1);

    // A repetition whose timer the command left alone still runs after the restore; one it
    // stopped does not.
    basculeRepetition(*f, q);
    // Both repetitions run when the backup is taken, and only q is stopped afterwards. The restore
    // must judge them one by one: r keeps its number, q gets 0, and the count is 1 and not the 2
    // that was saved.
    sauvegardeFigure(*f);
    basculeRepetition(*f, q);
    restaureFigure(*f);
    EXPECT_EQ(objet(*f, r).premierPointCourbe, r);
    EXPECT_EQ(objet(*f, q).premierPointCourbe, 0);
    EXPECT_EQ(f->repetitionsEnMarche, 1);
    EXPECT_TRUE(repetitionEnCours(*f));
}

}  // namespace

/*
 * Sets up a space figure, resets it to its 13 predefined objects, copies it and frees it.
 * initialiseFigure nulls the pointers and then calls reinitialiseFigure, which frees the former
 * stores before making new ones, so a reset needs pointers that are either null or valid. Several
 * blocks are released through the hooks held by crochetsFigure. The prototype list is freed only
 * by the figure that is its own figureProprietaire, while a copy borrows it. The last two
 * functions withdraw and build the list of free real variables a figure shares.
 */
#include "space/model/nouvellefigure.h"

#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>

#include "base/revision.h"
#include "base/tablepartagee.h"
#include "plane/foundation/partagefigures.h"
#include "platform/menu.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/repereecran.h"
#include "space/foundation/styles.h"
#include "space/model/listeprototypes.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"
#include "space/model/solides.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// An unset hook is passed over, so a figure can be reset or freed with no hook installed.
void appelle(void (*crochet)(TfigureKorimble&), TfigureKorimble& f) {
    if (crochet) crochet(f);
}

bool objetsInvalidesPermisParDefaut() {
    // Without a shared table the answer is false.
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t && t->objetsNonValidesPermis;
}

// The 13 predefined objects: their code, category, name in the names text and reals.
struct Predefini {
    // debutNom and premierReel count from 1, and objects may overlap. The origin's name is letter
    // 16 alone and ox takes letters 16 and 17; the origin reads reals 1 to 3 of Rxyz, and i, j and
    // k its reals 4 to 12.
    std::uint8_t code, categorie;
    std::uint16_t debutNom;
    std::uint8_t longueurNom, nbReels;
    std::uint16_t premierReel;
};
constexpr Predefini predefinis[nombreObjetsPredefinis] = {
    {55, categorieRepere, 1, 4, 12, 1},    {56, categorieUniteLongueur, 5, 4, 1, 4},
    {74, categorieReel, 9, 4, 1, 13},      {57, categorieVecteur, 13, 1, 3, 4},
    {57, categorieVecteur, 14, 1, 3, 7},   {57, categorieVecteur, 15, 1, 3, 10},
    {133, categoriePoint, 16, 1, 3, 1},    {71, categorieDroite, 16, 2, 12, 14},
    {71, categorieDroite, 18, 2, 12, 26},  {71, categorieDroite, 20, 2, 12, 38},
    {166, categoriePlan, 22, 3, 13, 50},   {166, categoriePlan, 25, 3, 13, 63},
    {166, categoriePlan, 28, 3, 13, 76}};

// Rxyz (real 4 is also Uxyz) and time, the three axes, the three coordinate planes.
constexpr double reelsPredefinis[88] = {
    0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0,                         //
    0, 0, 0, 1, 0, 0, 1, 0, 0, 1, -7, 7,                           //
    0, 0, 0, 0, 1, 0, 0, 1, 0, 1, -7, 7,                           //
    0, 0, 0, 0, 0, 1, 0, 0, 1, 1, -7, 7,                           //
    0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0,                         //
    1, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,                         //
    0, 1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};

void installePredefinis(TfigureKorimble& f) {
    // The values fill reals 1 to 88 and must agree with the table of objects: the last plane
    // starts at 76 with 13 reals, and 76 + 13 - 1 = 88.
    for (std::size_t i = 0; i < std::size(reelsPredefinis); ++i) f.reels[i] = reelsPredefinis[i];
    f.nombreReels = static_cast<std::uint16_t>(std::size(reelsPredefinis));
    f.texteNoms = "RxyzUxyztimeijkoxoyozoxyoyzozx";
    // Object 0 stands for no object and keeps its descriptor as it is.
    for (int n = 1; n <= nombreObjetsPredefinis; ++n) {
        const Predefini& p = predefinis[n - 1];
        TdescripteurObjet& d = f.descripteurs[static_cast<std::size_t>(n)];
        // On a reset the descriptor may still hold the state of an earlier use; it is wiped before
        // the fields are set.
        d = TdescripteurObjet{};
        d.codeConstruction = p.code;
        d.categorie = p.categorie;
        d.debutNom = p.debutNom;
        d.longueurNom = p.longueurNom;
        d.nbReels = p.nbReels;
        d.premierReel = p.premierReel;
        d.marques = marqueProtege;
    }
    objetNumero(f, objetRxyz).style.motStyle = styleNonDessine;
    TdescripteurObjet& o = objetNumero(f, objetOrigine);
    o.style.motStyle = 2u << 9;  // normal mark
    fixeCouleurParCode(o.style, couleurRouge);
    o.marques = 0;
    // The axes, like the origin above, lose the marqueProtege given in the loop, so this has to
    // follow it. The nine other predefined objects keep it.
    for (int n : {objetAxeX, objetAxeY, objetAxeZ}) {
        TdescripteurObjet& d = objetNumero(f, n);
        fixeCouleurParCode(d.style, couleurRouge);
        d.marques = 0;
    }
}

// A graph's mesh names its function record without owning it: in a copy it names the copy's
// record of the same slot, never the source's, which may be freed first.
void rattacheFonctionsMaillages(const TfigureKorimble& source, TfigureKorimble& copie) {
    if (!copie.maillages) return;
    for (Tmaillage* m : copie.maillages->maillages) {
        if (!m || !m->fonction) continue;
        // The slot is found by address in the source's store and the same index is read in the
        // copy's. With no match, or a store absent on either side, the mesh is left with no
        // function.
        Tfonction* propre = nullptr;
        if (source.stockFonctions && copie.stockFonctions)
            for (std::size_t k = 0; k < source.stockFonctions->fonctions.size(); ++k)
                if (source.stockFonctions->fonctions[k] == m->fonction) propre = copie.stockFonctions->fonctions[k];
        m->fonction = propre;
    }
}

}  // namespace

CrochetsFigure& crochetsFigure() {
    // Built on the first call and shared by all figures: a hook changed through the returned
    // reference takes effect everywhere.
    static CrochetsFigure c;
    return c;
}

void videCrochetsFigure() { crochetsFigure() = CrochetsFigure{}; }

char* nouveauTexte(std::string_view texte) {
    // The caller owns the result, which goes back through libereTexte because it comes from new[].
    // The extra byte holds the terminator, so an empty text still yields a valid one-byte string.
    char* t = new char[texte.size() + 1];
    std::memcpy(t, texte.data(), texte.size());
    t[texte.size()] = '\0';
    return t;
}

void libereTexte(char*& texte) {
    delete[] texte;
    texte = nullptr;
}

void effacePointeursFigure(TfigureKorimble& f) {
    // Frees nothing: meant for a figure whose pointers hold nothing yet, or for a raw copy whose
    // pointers still belong to its source. On a live figure the blocks would be lost.
    f.pointsCourbes = nullptr;
    f.extensions = nullptr;
    f.solides = nullptr;
    f.maillages = nullptr;
    f.listePrototypes = nullptr;
    f.preDessins = nullptr;
    f.blocDessin = nullptr;
    f.stockFonctions = nullptr;
    f.traces = nullptr;
    f.etatGlisser = nullptr;
    f.modeleDialogue = nullptr;
    f.blocOptionnel = nullptr;
    f.texteCommentaire = nullptr;
    f.texteDemarrage = nullptr;
    f.texteACorriger = nullptr;
    f.historiqueVues = nullptr;
    f.variablesPartagees = nullptr;
}

void initialiseFigure(TfigureKorimble& f) {
    f.largeurFenetre = largeurFigureSansFenetre;
    f.hauteurFenetre = hauteurFigureSansFenetre;
    // Must precede the reset below, which deletes what these pointers designate.
    effacePointeursFigure(f);
    f.couleurFond = 0xFFFFFF;
    f.horlogeEnMarche = 0;
    f.lectureFautive = 0;
    f.menuFigure = 0;
    f.fenetreOutil = 0;
    // Also needed before the reset, which compares figureProprietaire with the figure to decide
    // whether it may free the prototype list.
    f.figureProprietaire = &f;
    f.optionPlanIsole = 1;
    // A new figure publishes its shared values until a text forbids it; a reset keeps the choice.
    f.octetValeursPartagees = 1;
    f.texteNoms.clear();
    f.texteExpressions.clear();
    reinitialiseFigure(f);
}

void reinitialiseFigure(TfigureKorimble& f) {
    appelle(crochetsFigure().numerosObjetsPerdus, f);
    f.numeroVersion = 1;

    // The stores this reset makes: the old ones freed first.
    delete f.pointsCourbes;
    f.pointsCourbes = new TtamponPointsCourbes;
    nouvellesExtensions(f.extensions);
    creeStockSolides(f.solides);
    appelle(crochetsFigure().libereEtatGlisser, f);
    // The hook may be unset, so the pointer is cleared here in either case.
    f.etatGlisser = nullptr;
    libereTexte(f.texteCommentaire);
    delete std::exchange(f.modeleDialogue, nullptr);
    libereBlocOptionnel(f);
    libereVariablesPartagees(f);
    nouveauxMaillages(f.maillages);
    nouveauStockFonctions(f);
    // A figure served by another's list only forgets it; freeing it here would pull it from under
    // its owner.
    if (f.figureProprietaire == &f) liberePrototypes(f.listePrototypes);
    f.listePrototypes = nullptr;

    f.figureModifiee = 0;
    f.cadrageInterdit = 0;
    f.traitsEpais = 0;
    f.objetsInvalidesPermis = objetsInvalidesPermisParDefaut();
    f.projectionOblique = 0;
    f.parametresOblique = {-0.3, -0.3};
    f.modeTrace = f.modeTraceALaDemande = f.repetitionsEnMarche = f.cadreImageAffiche = 0;
    f.peintureEnCours = f.peintureCadre = f.peintureCopie = f.impressionEnCours = 0;
    f.annulationPossible = f.retablissementPossible = f.revueEtapes = f.etapeRevue = 0;
    base::avanceRevision(f);
    f.selectionTrace.vide();
    f.ensembleClavier.vide();
    f.couleurCourante = 0;
    f.delaiHorloge = 100;

    f.largeurDomaine = 10;
    f.zoom = 0.1;
    // Angles are in radians: about -20 degrees here and 25 degrees on the next line.
    f.angleVertical = -0.3490658503988659;
    f.angleHorizontal = 0.4363323129985824;
    f.angleFrontal = 0;
    f.pasRotationClavier = 5;
    f.positionX = f.positionY = 0.5;
    f.filDeFer = f.nombreSolidesCachants = f.pointillesCaches = f.surfacesPleinesPresentes = 0;
    f.planIsoleModifie = f.planIsoleActif = f.planIsoleIndefini = f.planDeFaceMaintenu = 0;
    calculeRepereEcran(f);
    // Taken once the three angles have their starting values, so that they record the opening
    // view.
    f.anglesInitiaux = {f.angleVertical, f.angleHorizontal, f.angleFrontal};

    f.uniteParDefaut = objetUxyz;
    f.repereParDefaut = objetRxyz;
    f.anglesEnDegresParDefaut = 0;
    f.commandeDialogue = 0;
    f.objetDialogue = 0;

    // Also sets nombreReels to 88, which is why that count is absent from the counters zeroed
    // below.
    installePredefinis(f);
    f.nomsPointsAffiches = 1;
    f.titreFigure = {};
    // Lowering the count is what drops the user objects; their descriptors are not cleared here.
    f.nombreObjets = nombreObjetsPredefinis;
    f.nombrePointsCourbes = f.nombreAntecedents = f.nombreExpressions = 0;
    f.nombreConstantes = f.nombreOperandes = 0;
    f.texteExpressions.clear();

    // The counter is an int because an 8-bit one would wrap from 255 to 0 and the loop would not
    // end.
    for (int n = 0; n <= 255; ++n) f.commandesPermises.ajoute(static_cast<unsigned>(n));
    f.objetPilote = f.dernierLibreBouge = 0;
    f.hauteurZoneAffichages = 0;
    f.cadreImage = {0.1, 0.1, 0.9, 0.9};
    f.referenceLargeurImage = 1;
    f.millimetresReference = 0;
    f.typeCopie = 2;
    f.echangeActif = 0;

    f.planDeFace = {0, 0, 0};
    f.etapesPlanDeFace = 1;
    f.octetPlanDeFace = 0;
    f.planIsole = {0, 0, 0};
    f.placementAleatoire = 0;
    f.objetsPlacesAleatoirement.vide();
    f.vueModifiable = 1;
    f.exporteRotations = f.importeRotations = 0;
    f.selectionCommande.vide();
    f.axesClavier = {};
    f.etatClavier = 0;
    f.grosCaracteres = 0;
    // The reset owns the start-up text it drops.
    libereTexte(f.texteDemarrage);
    f.couleurFondPropre = 0;
    f.fondPropre = 0;
    f.octetDialogue = 0;
    f.octetsDialogue = {};
    f.ensembleDialogue.vide();
    f.prototypeHorsMenu = 0;
    f.droitesDonneesGraduees.vide();
    f.objetsValeursEcrites.vide();
}

void libereFigure(TfigureKorimble*& f) {
    if (!f) return;
    TfigureKorimble& g = *f;
    const CrochetsFigure& c = crochetsFigure();
    // The hooks run first, while the figure's stores are still in place for them to consult.
    appelle(c.arreteMinuteries, g);
    appelle(c.libereAnnulations, g);
    appelle(c.liberePreDessins, g);
    appelle(c.libereBlocDessin, g);
    appelle(c.libereTraces, g);
    appelle(c.libereHistoriqueVues, g);
    appelle(c.libereEtatGlisser, g);
    libereVariablesPartagees(g);
    delete std::exchange(g.pointsCourbes, nullptr);
    libereExtensions(g.extensions);
    libereStockSolides(g.solides);
    libereMaillages(g.maillages);
    libereStockFonctions(g.stockFonctions);
    if (g.figureProprietaire == &g) liberePrototypes(g.listePrototypes);
    delete std::exchange(g.modeleDialogue, nullptr);
    libereBlocOptionnel(g);
    libereTexte(g.texteCommentaire);
    libereTexte(g.texteDemarrage);
    libereTexte(g.texteACorriger);
    if (g.menuFigure != 0) plat::destroyMenu(std::exchange(g.menuFigure, 0));
    for (TfigureKorimble*& place : tableFiguresOuvertes)
        if (place == f) place = nullptr;
    delete f;
    f = nullptr;
}

void copieFigure(const TfigureKorimble& f, TfigureKorimble*& copie) {
    // The former copy is freed before the source is read, so copie must not designate f itself.
    libereFigure(copie);
    // A member-by-member copy: numbers, names and descriptors are right at once, but the pointers
    // are still the source's. figureProprietaire is kept, so the copy does not pass for its own
    // owner.
    auto c = std::make_unique<TfigureKorimble>(f);
    // Nothing behind the source's pointers is the copy's until copied below.
    effacePointeursFigure(*c);
    c->menuFigure = 0;
    // The windows stay the source's: freeing the copy must not stop their timers.
    c->fenetreFigure = c->fenetreOutil = c->fenetreHote = c->fenetreDessinHote = c->fenetreParentHote = 0;
    // Borrowed, not duplicated: since figureProprietaire is not the copy, libereFigure leaves the
    // list alone when the copy goes.
    c->listePrototypes = f.listePrototypes;
    c->pointsCourbes = new TtamponPointsCourbes;
    // A source without a buffer still gives the copy an empty one.
    if (f.pointsCourbes) *c->pointsCourbes = *f.pointsCourbes;
    nouvellesExtensions(c->extensions);
    nouveauxMaillages(c->maillages);
    creeStockSolides(c->solides);
    // Without a function store in the source, the copy's pointer stays null.
    if (f.stockFonctions) copieStockFonctions(f.stockFonctions, c->stockFonctions);
    copieStockSolides(f.solides, c->solides);
    copieExtensions(f.extensions, c->extensions);
    copieMaillages(f.maillages, c->maillages);
    // Has to come after both the functions and the meshes are copied, since it looks up the new
    // records to repair the new meshes.
    rattacheFonctionsMaillages(f, *c);
    copie = c.release();
}

void libereVariablesPartagees(TfigureKorimble& f) {
    TlisteVariablesPartagees*& liste = f.variablesPartagees;
    if (!liste) return;
    // The registration is withdrawn while the list still exists; 0 means there is none to
    // withdraw.
    if (liste->numeroInscription != 0) desinscription(liste->numeroInscription);
    delete std::exchange(liste, nullptr);
}

void inscritVariablesPartagees(TfigureKorimble& f) {
    // Rebuilding starts by withdrawing the previous list, so a figure has at most one registered
    // through this pointer.
    libereVariablesPartagees(f);
    auto liste = std::make_unique<TlisteVariablesPartagees>();
    *liste = TlisteVariablesPartagees{};
    liste->fenetreFigure = fenetreVariablesPartagees(f);
    for (int n = nombreObjetsPredefinis + 1; n <= f.nombreObjets; ++n) {
        if (objetNumero(f, n).codeConstruction != codeVariableReelleLibre) continue;
        // The list holds 50: further free reals take no part in the sharing.
        if (liste->nombreVariables >= nombreMaxVariablesFigure) break;
        // j is the count before the increment: the first variable found goes to index 0, and the
        // three arrays stay aligned on it.
        const std::size_t j = liste->nombreVariables++;
        liste->nomsVariables[j].affecte(nomObjet(f, n));
        liste->objetsVariables[j] = static_cast<std::uint8_t>(n);
        liste->valeursVariables[j] = reelObjet1(f, n);
    }
    // With nothing to share, the unique_ptr frees the list, variablesPartagees stays null and
    // nothing is registered.
    if (liste->nombreVariables == 0) return;
    f.variablesPartagees = liste.release();
    inscription(f.variablesPartagees);
}

}  // namespace kr

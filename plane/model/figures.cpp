/*
 * Keeps the table of open figures and covers a figure's life: first filling, reset, copy, restore
 * and freeing. Other code names a figure by its number, which figureNumero turns into a record or
 * null, while the foundation reaches figures through hooks installed by initialiseFiguresOuvertes.
 * initialiseFigure sets what a reset must not touch and then runs reinitialiseFigure, which
 * rebuilds the eight predefined objects and ends their setup with calculeRepereEcran. That method
 * derives the pixel scale, the origin and Roxy's visible bounds from zoom, offsets and window
 * size, and the pixel conversions rely on its results. The view functions move between a zoom with
 * offsets and a frame of coordinates, and the last part serves windows, hosts and dialogs.
 */
#include "plane/model/figures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

#include "base/champsdialogue.h"
#include "base/noyau.h"
#include "base/partage.h"
#include "base/revision.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/partagefigures.h"
#include "plane/model/commandes.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/fonctions.h"
#include "plane/model/objets.h"
#include "plane/model/prototypes.h"
#include "plane/model/styles.h"
#include "platform/dc.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

// Figure n sits at entry n - 1, and a null entry is a free number.
std::array<TfigureVarenda*, nombreFiguresOuvertes> tableFiguresOuvertes{};
// Filled in by the rendering. A hook may be null, so each call here tests it first and the model
// can run without a rendering.
CrochetsRendu crochetsRendu;

namespace {

constexpr std::uint8_t versionTexteFigure = 2;
// The smaller window side spans 200 / zoom units, so a new figure shows 10 units along it.
constexpr double zoomNouvelleFigure = 20;
constexpr std::uint16_t periodeTempsNouvelleFigure = 100;
constexpr std::uint8_t typeCopieVectoriseeCouleur = 2;
constexpr base::Couleur blanc = base::couleurRGB(255, 255, 255);
// The names overlap to share letters: from position 1, "Uoxy" takes 1 to 4, and "o" and "ox" both
// start at 2 inside it. The starts and lengths in predefinis index this text, so changing one
// means changing the other.
constexpr const char* nomsPredefinis = "UoxyoyijRoxytime";
constexpr std::uint16_t marqueProtegeNouvelle = 2;  // the flags word of a predefined object

// The predefined objects: name (start, length), category, code, reals (first, count).
struct Predefini {
    std::uint16_t debutNom;
    std::uint8_t longueurNom;
    TcategorieObjet categorie;
    std::uint16_t code;
    std::uint16_t premierReel;
    std::uint8_t nbReels;
};
// Row k - 1 describes object k, in the order of the objetOrigine to objetTemps numbers. Objects
// share reals on purpose: Roxy owns 1 to 12, where o is 1 and 2, i is 3 and 4, j is 5 and 6, and
// ox reads 1 to 4 as a point followed by a direction. Writing one of these reals therefore changes
// several objects.
constexpr Predefini predefinis[nombreObjetsPredefinis] = {
    {2, 1, categoriePoint, codePointCoordonnees, 1, 2},      // o
    {2, 2, categorieDroite, codeDroiteMunieRepere, 1, 4},    // ox
    {5, 2, categorieDroite, codeDroiteMunieRepere, 13, 4},   // oy
    {9, 4, categorieRepere, codeRepere, 1, 12},              // Roxy
    {7, 1, categorieVecteur, codeExpressionVectorielle, 3, 2},  // i
    {8, 1, categorieVecteur, codeExpressionVectorielle, 5, 2},  // j
    {1, 4, categorieUniteLongueur, codeUniteLongueur, 3, 1},   // Uoxy
    {13, 4, categorieReel, codeVariableReelleLibre, 17, 1},    // time
};

// Reals 1..6 and 11..17 of a new figure; 7..10 come from the view.
constexpr double reelsDebut[] = {0, 0, 1, 0, 0, 1};
// The first two close Roxy's twelve reals, the next four are oy's point (0, 0) and direction (0,
// 1), and the last is time, starting at 0.
constexpr double reelsFin[] = {1, 1, 0, 0, 0, 1, 0};

// The trace bitmap belongs to the drawing block, so the handle kept here is cleared once the
// rendering has released its traces and cannot be used afterwards.
void libereTraces(TfigureVarenda& f) {
    if (crochetsRendu.libereTraces) crochetsRendu.libereTraces(f);
    f.bitmapTrace = 0;
}

// Timer 271 and the timers of running repetitions, on the window the figure draws into.
void arreteMinuteriesFigure(TfigureVarenda& f) {
    // A copied record has no window, so this returns at once for it. Its objects still carry the
    // timer numbers of the source, which must keep running.
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (fenetre == 0) return;
    if (f.tempsActif) plat::killTimer(fenetre, minuterieTemps);
    for (int k = 1; k <= f.nbObjets; ++k) {
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        // For a repetition, premierPoint is the identifier of its running timer and not a curve
        // point; 0 means that it is not running.
        if (d.codeConstruction == codeRepetitionCommandes && d.premierPoint != 0)
            plat::killTimer(fenetre, d.premierPoint);
    }
}

// A figure the foundation names: a range error for a free slot, never a null record.
TfigureVarenda& figureOuverte(int n) {
    TfigureVarenda* f = figureNumero(n);
    if (!f) throw base::ErreurIntervalle("figure number");
    return *f;
}

// The foundation's view of the figures of the table.
void installeCrochetsFigures() {
    // The hooks take figure numbers, so the foundation needs no knowledge of the record. Only the
    // first one accepts any number and answers whether a figure is there; the others throw a range
    // error for a free number.
    CrochetsFigures& c = crochetsFigures;
    c.figureOuverte = [](int n) { return figureValide(n); };
    c.nombreObjets = [](int n) { return static_cast<int>(figureOuverte(n).nbObjets); };
    c.variableReelleLibre = [](int n, int k) {
        return objetNumero(figureOuverte(n), k).codeConstruction == codeVariableReelleLibre;
    };
    c.invalideObjet = [](int n, int k) { return objetNumero(figureOuverte(n), k).nonValide; };
    c.reelObjet1 = [](int n, int k) { return reelObjet1(figureOuverte(n), k); };
    c.nomObjet = [](int n, int k) { return nomObjet(figureOuverte(n), k); };
    c.numeroObjetDesigne = [](int n, std::string_view texte) {
        return static_cast<int>(numeroObjetDesigne(figureOuverte(n), texte));
    };
    c.fenetreDessinFigure = [](int n) { return fenetreDessinFigure(figureOuverte(n)); };
    // Gives the address of the figure's own member, which is good only as long as that figure
    // lives.
    c.listeVariables = [](int n) { return &figureOuverte(n).listeVariablesPartagees; };
}

}  // namespace

void initialiseFiguresOuvertes() {
    // Entries are overwritten without being freed, so this belongs at start-up, before any figure
    // is entered.
    tableFiguresOuvertes.fill(nullptr);
    installeCrochetsFigures();
}

bool figureValide(std::int32_t numero) {
    // The bounds are tested first, so an arbitrary number, 0 or negative included, never reads
    // outside the table.
    return numero >= 1 && numero <= nombreFiguresOuvertes && tableFiguresOuvertes[numero - 1] != nullptr;
}

TfigureVarenda* figureNumero(std::int32_t numero) {
    return figureValide(numero) ? tableFiguresOuvertes[numero - 1] : nullptr;
}

// The view need not end with a zero: its bytes are copied and the terminator is added in the extra
// byte.
TtexteDetenu::TtexteDetenu(std::string_view texte) : texte_(new char[texte.size() + 1]) {
    std::memcpy(texte_.get(), texte.data(), texte.size());
    texte_[texte.size()] = '\0';
}

TtexteDetenu::TtexteDetenu(const TtexteDetenu& autre) {
    // The temporary is moved in, so this does not come back to the copy constructor. The copy is
    // measured up to the first zero, so the spare room of a fixed-capacity buffer is not carried
    // over.
    if (autre.texte_) *this = TtexteDetenu(std::string_view(autre.texte_.get()));
}

TtexteDetenu& TtexteDetenu::operator=(const TtexteDetenu& autre) {
    // The copy is complete before the old text is released, so a failed allocation leaves this
    // text as it was.
    if (this != &autre) *this = TtexteDetenu(autre);
    return *this;
}

void LibereBlocDessin::operator()(TblocDessin* bloc) const noexcept {
    // The block's type is incomplete here, so only the rendering can destroy it.
    if (crochetsRendu.libereBlocDessin) crochetsRendu.libereBlocDessin(bloc);
}

void LibereBlocOptionnel::operator()(void* bloc) const noexcept { std::free(bloc); }

void libereMenuFigure(plat::Hmenu menu) noexcept { base::detruitMenu(menu); }

void libereImageFigure(plat::HBitmap image) noexcept {
    // The rendering's hook comes first; without it the image is deleted as a plain platform
    // object.
    if (crochetsRendu.libereImageFond) crochetsRendu.libereImageFond(image);
    else plat::deleteObject(image);
}

// Members not named here start empty, windows included. That is what lets libereFigure run on a
// copy without reaching the source's menu, windows or timers.
TpossessionsFigure::TpossessionsFigure(const TpossessionsFigure& source)
    : pointsCourbe(source.pointsCourbe ? std::make_unique<TtamponPointsCourbe>(*source.pointsCourbe) : nullptr) {
    if (source.stockFonctions) {
        TstockFonctions* stock = nullptr;
        copieStockFonctions(source.stockFonctions.get(), stock);
        stockFonctions.reset(stock);
    }
}

TpossessionsFigure::~TpossessionsFigure() = default;

// The caller owns the result and gives it back through libereTexte, which uses the matching
// delete[].
char* nouveauTexte(std::string_view texte) {
    char* t = new char[texte.size() + 1];
    std::memcpy(t, texte.data(), texte.size());
    t[texte.size()] = '\0';
    return t;
}

// Taking the pointer by reference lets it be set to null, so a second call does nothing.
void libereTexte(char*& texte) {
    delete[] texte;
    texte = nullptr;
}

void libereListeVariablesFigure(TfigureVarenda& figure) { figure.listeVariablesPartagees.reset(); }

// Sets the few fields that reinitialiseFigure leaves alone, then hands over to it. With no host
// window the figure starts as a program figure, and the reset already depends on this when it
// looks for the drawing window.
void initialiseFigure(TfigureVarenda& f) {
    // A fresh record: its owned members are still empty.
    f.fenetreHote = 0;
    f.fenetreRecouvrement = 0;
    f.texteNoms.clear();
    f.fichierImageFond.vide();
    f.titre.vide();
    f.modeRequete = 0;
    f.texteRefuse = 0;
    f.tempsActif = 0;
    // A copy made by copieFigure keeps this pointer unchanged, so it names the source's owner and
    // not the copy.
    f.figureProprietaire = &f;
    f.couleurFond = blanc;
    reinitialiseFigure(f);
}

// Brings a new or used figure back to the eight predefined objects while keeping its windows,
// title and background image file. Whatever depends on the old objects, such as timers and
// function records, must go before the table is rebuilt. The pools are not wiped: only their
// counts go back, so entries past the counts may hold old values.
void reinitialiseFigure(TfigureVarenda& f) {
    if (crochetsDialogues.numerosObjetsPerdus) crochetsDialogues.numerosObjetsPerdus(f);
    // No timer may outlive the objects whose numbers it carries.
    arreteRepetitions(f);
    f.versionFigure = versionTexteFigure;
    detruitMenuFigure(f);
    f.pointsCourbe.reset();
    libereListeVariablesFigure(f);
    f.stockFonctions.reset();
    {
        TstockFonctions* stock = nullptr;
        nouveauStockFonctions(stock);
        // The store arrives as a raw pointer and is handed to its owner straight away.
        f.stockFonctions.reset(stock);
    }
    f.pointsCourbe = std::make_unique<TtamponPointsCourbe>();

    f.modeTrace = f.modeTraceALaDemande = 0;
    f.repetitionEnCours = 0;
    f.figureModifiee = 0;
    f.cadrageInterdit = 0;
    f.traitsEpais = 0;
    f.impressionEnCours = f.copieMetafichierEnCours = 0;
    f.saisieBoutonGauche = f.glissementBoutonDroit = 0;
    f.annulationPossible = f.retablissementPossible = 0;
    base::avanceRevision(f);
    f.revueEtapes = 0;
    f.periodeTempsModifiee = 0;
    // What the figure owned there is released, not dropped.
    libereTraces(f);
    f.modeleDialogue.reset();
    f.blocOptionnel.reset();
    f.selectionTrace.vide();

    f.couleurNouveauxObjets = 0;
    f.periodeTemps = periodeTempsNouvelleFigure;
    f.mmUniteReference = 0;
    f.referenceLargeurImage = 1;
    f.cadreLimitantImage = 0;
    f.typeCopie = typeCopieVectoriseeCouleur;

    f.decalageX = f.decalageY = 0;
    f.zoom = zoomNouvelleFigure;
    f.echelleBase = std::min(f.largeurFenetre, f.hauteurFenetre) / 200.0;
    f.dcTampon = nullptr;
    f.objetGdi = 0;

    f.uniteParDefaut = objetUoxy;
    f.repereParDefaut = objetRoxy;
    f.anglesEnDegres = 0;
    f.commandeDialogue = f.commandeCourante = f.commandeSelectionEnAttente = 0;
    f.objetDialogue = 0;
    f.zoomInitial = f.zoom;
    f.decalageXInitial = f.decalageX;
    f.decalageYInitial = f.decalageY;

    std::copy(std::begin(reelsDebut), std::end(reelsDebut), f.reels.begin());
    // Pools count from 1, so offset 10 is real 11. Reals 7 to 10 are skipped here and written by
    // calculeRepereEcran below.
    std::copy(std::begin(reelsFin), std::end(reelsFin), f.reels.begin() + 10);

    // The predefined objects are rebuilt whole, so a reset leaves nothing of their past.
    for (int k = 0; k <= nombreObjetsPredefinis; ++k) f.objets[static_cast<std::size_t>(k)] = {};
    f.objets[0].marques = marqueProtegeNouvelle;
    f.texteNoms = nomsPredefinis;
    for (int k = 1; k <= nombreObjetsPredefinis; ++k) {
        const Predefini& p = predefinis[k - 1];
        TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        d.debutNom = p.debutNom;
        d.longueurNom = p.longueurNom;
        d.categorie = p.categorie;
        d.codeConstruction = p.code;
        d.premierReel = p.premierReel;
        d.nbReelsObj = p.nbReels;
        d.marques = marqueProtegeNouvelle;
    }
    // Roxy departs from the other predefined objects: it is not drawn, has red as its colour and
    // loses the flags word just given to it.
    TdescripteurObjet& roxy = f.objets[objetRoxy];
    roxy.styleObjet.motStyle = styleNonDessine;
    fixeCouleurParCode(roxy.styleObjet, couleurRouge);
    roxy.styleObjet.octetCourbe = 0;
    roxy.marques = 0;

    f.nomsPointsAffiches = 1;
    f.nomCourtFichier.vide();
    f.nbObjets = nombreObjetsPredefinis;
    // Real 17, the time, is the last one used by the predefined objects.
    f.nbReels = 17;
    f.nbExpressions = f.nbPointsCourbe = f.nbOctetsOperandes = f.nbConstantes = f.nbOctetsAntecedents = 0;
    f.texteExpressions.clear();
    f.nbCommandesTouche = 0;

    // Sets every bit, so all command numbers are available.
    f.commandesDisponibles.octets.fill(0xFF);
    f.objetPilote = 0;
    f.hauteurZoneAffichages = 0;
    f.doubleCadreImage = {0.1, 0.1, 0.9, 0.9};
    f.doubleCadreActif = 0;

    // Must follow the rebuilding of the objects, because it finds the bounds through Roxy's
    // premierReel. With that at 1, it fills reals 7 to 10.
    calculeRepereEcran(f);

    f.commentaire.libere();
    f.texteDemarrage.libere();
    f.importationActive = 0;
    liberePrototypes(f);

    f.exportationPermise = 1;
    f.grosCaracteres = f.reglageNonValidesEcrit = 0;
    f.selection.vide();
    f.dernierLibreBouge = 0;
    f.textePasPilotage.vide();
    f.pasPilotageAffiche = f.modeChangementPas = 0;

    const TtableDesVariablesPartagees* t = tablePartagee();
    // The test reads as (no table, or the table allows it), so without a shared table invalid
    // objects are permitted.
    f.objetsNonValidesPermis = !t || t->objetsNonValidesPermis ? 1 : 0;

    f.executionEnLignes = 0;
    f.objetsAMettreAJour.vide();
    f.codeCouleurFond = 0;
    f.couleurFondDonnee.vide();
    f.prototypeHorsMenu = 0;
    f.droitesDonneesMunies.vide();
    f.parametresLibresDonnes.vide();
}

void libereFigure(TfigureVarenda*& figure) {
    if (!figure) return;
    TfigureVarenda& f = *figure;
    // What is not the record's to own: its undo snapshots, its window's timers, the rendering's
    // traces. The rest goes with the record.
    oublieAnnulations(f);
    arreteMinuteriesFigure(f);
    libereTraces(f);
    // The caller's pointer is already null when the destructor starts.
    delete std::exchange(figure, nullptr);
}

// Any figure already held in copie is freed first, so copie must not point to the source itself.
void copieFigure(const TfigureVarenda& source, TfigureVarenda*& copie) {
    libereFigure(copie);
    copie = new TfigureVarenda(source);
}

// Puts a backup back and uses it up: copie is null afterwards. The figure stays at its address and
// keeps its windows, menu and other possessions; only the plain record and the function store
// change hands. Without a backup nothing happens.
void restaureCopieFigure(TfigureVarenda& figure, TfigureVarenda*& copie) {
    if (!copie) return;
    // The record and the function store become the copy's; the store the figure had goes with
    // the copy.
    static_cast<TenregistrementFigure&>(figure) = *copie;
    std::swap(figure.stockFonctions, copie->stockFonctions);
    libereFigure(copie);
}

// Must run again after a change of zoom, offset or window size. For an 800 by 600 window, zoom 20
// and no offset, echelleBase is 3, a unit is 60 pixels and the origin is at (400, 300). The bounds
// are then about -6.67 to 6.67 in x and -5 to 5 in y.
void calculeRepereEcran(TfigureVarenda& f) {
    f.echelleBase = std::min(f.largeurFenetre, f.hauteurFenetre) / 200.0;
    f.pixelsParUnite = f.zoom * f.echelleBase;
    f.origineEcranX = f.decalageX * f.echelleBase + f.largeurFenetre / 2.0;
    f.origineEcranY = f.decalageY * f.echelleBase + f.hauteurFenetre / 2.0;
    // A window of no size shows nothing: the visible bounds stay as they were.
    if (!(f.pixelsParUnite > 0)) return;
    const int r = objetNumero(f, objetRoxy).premierReel;
    // In order xmin, xmax, ymin, ymax. Pixel y grows downwards, so ymin comes from the bottom edge
    // of the window and ymax from pixel 0.
    reelNumero(f, r + 6) = -f.origineEcranX / f.pixelsParUnite;
    reelNumero(f, r + 7) = (f.largeurFenetre - f.origineEcranX) / f.pixelsParUnite;
    reelNumero(f, r + 8) = (f.origineEcranY - f.hauteurFenetre) / f.pixelsParUnite;
    reelNumero(f, r + 9) = f.origineEcranY / f.pixelsParUnite;
}

// Works on the square of side 200 / zoom centred in the window: its coordinates must not be too
// large, nor its side too small, in itself or beside those coordinates. A larger marge tightens
// all three limits. Zoom 20 without offset gives a side of 10 with edges at -5 and 5.
bool vueRelisible(double zoom, double decalageX, double decalageY, double marge) {
    const double ecartMin = 1e-5 * marge, ecartRelatifMin = 1e-9 * marge, coteMax = 1e12 / marge;
    const double cote = 200 / zoom;
    const double centreX = -decalageX / zoom, centreY = decalageY / zoom;
    const double xmin = centreX - cote / 2, xmax = centreX + cote / 2, ymax = centreY + cote / 2;
    const double plusGrand = std::max({std::fabs(xmin), std::fabs(xmax), std::fabs(ymax)});
    // Compared so that a NaN anywhere refuses the view.
    return zoom > 0 && plusGrand <= coteMax && xmax - xmin >= ecartMin && xmax - xmin >= ecartRelatifMin * plusGrand;
}

// The inverse of the frame computed in vueRelisible, for a square whose height equals xmax - xmin;
// xmax must be above xmin. From 0, 10 and 5 it gives zoom 20, decalageX -100 and decalageY 0.
void vueDuCadre(double xmin, double xmax, double ymax, double& zoom, double& decalageX, double& decalageY) {
    zoom = 200 / (xmax - xmin);
    decalageX = -(xmin + xmax) / 2 * zoom;
    decalageY = zoom * (2 * ymax - xmax + xmin) / 2;
}

// Changes the frame in place as little as the limits ask: edges are first brought within the
// bound, then a side that is too short is widened about its centre. It fails only on a NaN, before
// anything is written.
bool rameneCadreRelisible(double& xmin, double& xmax, double& ymax) {
    if (std::isnan(xmin) || std::isnan(xmax) || std::isnan(ymax)) return false;
    const double marge = margeCommandesVue, borne = 1e12 / marge, relatif = 1e-9 * marge;
    xmin = std::clamp(xmin, -borne, borne);
    xmax = std::clamp(xmax, -borne, borne);
    ymax = std::clamp(ymax, -borne, borne);
    // Crossed edges count as a side of 0 and so are widened like an empty frame.
    const double cote = std::max(xmax - xmin, 0.0);
    double centreX = xmin / 2 + xmax / 2;
    const double centreY = ymax - cote / 2;
    // Apart by a billionth of the largest coordinate, half a side included.
    const double coteMin =
        std::max(1e-5 * marge, relatif * std::max(std::fabs(centreX), std::fabs(centreY)) / (1 - relatif));
    if (cote >= coteMin) return true;
    // The centre is pulled in by half the new side, so that widening at the very edge does not
    // push xmin or xmax past the bound.
    centreX = std::clamp(centreX, -borne + coteMin / 2, borne - coteMin / 2);
    xmin = centreX - coteMin / 2;
    xmax = centreX + coteMin / 2;
    ymax = std::min(centreY + coteMin / 2, borne);
    return true;
}

// A view that already passes with the commands' margin is left exactly as it is, free of the
// rounding of a trip through the frame. Otherwise it is turned into a frame, corrected and turned
// back, and the arguments are written only once the result has passed, so a false return leaves
// them unchanged.
bool rameneVueRelisible(double& zoom, double& decalageX, double& decalageY) {
    if (vueRelisible(zoom, decalageX, decalageY, margeCommandesVue)) return true;
    if (!(zoom > 0)) return false;
    const double cote = 200 / zoom, centreX = -decalageX / zoom, centreY = decalageY / zoom;
    double xmin = centreX - cote / 2, xmax = centreX + cote / 2, ymax = centreY + cote / 2;
    if (!rameneCadreRelisible(xmin, xmax, ymax)) return false;
    double z = 0, dx = 0, dy = 0;
    vueDuCadre(xmin, xmax, ymax, z, dx, dy);
    if (!vueRelisible(z, dx, dy)) return false;
    zoom = z;
    decalageX = dx;
    decalageY = dy;
    return true;
}

// With 60 pixels per unit and the origin at (400, 300), the point (1, 1) falls on pixel (460,
// 240): x adds to the origin and yEcranPoint subtracts, as window y runs downwards.
std::int32_t xEcranPoint(const TfigureVarenda& f, double x) {
    return base::arrondiEntier(x * f.pixelsParUnite + f.origineEcranX);
}

std::int32_t yEcranPoint(const TfigureVarenda& f, double y) {
    return base::arrondiEntier(f.origineEcranY - y * f.pixelsParUnite);
}

// Undoes xEcranPoint up to its rounding: pixel 460 gives back 1 in that example. Both inverse
// conversions divide by pixelsParUnite, so they need a window that has a size.
double abscisseDuPixel(const TfigureVarenda& f, std::int32_t x) { return (x - f.origineEcranX) / f.pixelsParUnite; }

double ordonneeDuPixel(const TfigureVarenda& f, std::int32_t y) { return (f.origineEcranY - y) / f.pixelsParUnite; }

// Assigning 0 to the owning handle frees the menu it held; when there is none, nothing happens.
void detruitMenuFigure(TfigureVarenda& figure) { figure.menuFigure = 0; }

void detruitMenuFigure(std::int32_t numero) {
    if (TfigureVarenda* f = figureNumero(numero)) detruitMenuFigure(*f);
}

bool figureAutonome(const TfigureVarenda& figure) { return figure.fenetreHote == 0; }

plat::Hwnd fenetreDessinFigure(const TfigureVarenda& figure) {
    // An embedded figure is drawn in the overlay window and not in fenetreDessin, so timers and
    // drawing should ask here for the window.
    return figureAutonome(figure) ? figure.fenetreDessin : figure.fenetreRecouvrement;
}

namespace {

// The window a figure's tool windows hang from: the main window for a program figure, the
// host's top-level window for an embedded one.
plat::Hwnd fenetreParente(const TfigureVarenda& f) {
    if (!figureAutonome(f)) return f.fenetreHotePrincipale;
    const TtableDesVariablesPartagees* t = tablePartagee();
    return t ? t->fenetrePrincipale : 0;
}

}  // namespace

void rattacheFenetreAFigure(std::int32_t numero, plat::Hwnd fenetre) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f) return;
    const plat::Hwnd parent = fenetreParente(*f);
    // With no parent known, the window is left where it is.
    if (parent != 0) plat::setParent(fenetre, parent);
}

void activeFenetreHote(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f || figureAutonome(*f)) return;
    plat::activateWindow(f->fenetreHotePrincipale);
}

bool rectangleClientFigure(std::int32_t numero, plat::Rect& rectangle) {
    const TfigureVarenda* f = figureNumero(numero);
    // For a free number the platform is not called and the rectangle stays untouched.
    return f && plat::getClientRect(fenetreParente(*f), rectangle);
}

// The host is told by key-up messages whose key code says what changed: the text each time, and
// the figure as well when avecMenus is set. A program figure has no host and sends nothing.
void previentHoteModification(std::int32_t numero, bool avecMenus) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f || figureAutonome(*f)) return;
    plat::send(f->fenetreHote, plat::WM_KEYUP, toucheTexteModifie, 0);
    if (avecMenus) plat::send(f->fenetreHote, plat::WM_KEYUP, toucheFigureModifiee, 0);
}

std::size_t longueurTexteNoms(const TfigureVarenda& figure) { return figure.texteNoms.size(); }
std::size_t longueurTexteExpressions(const TfigureVarenda& figure) { return figure.texteExpressions.size(); }

bool ajouteChampDialogue(TmodeleDialogue& modele, std::uint16_t phraseInvite, std::uint8_t longueurMax,
                         std::uint16_t genre) {
    // The adding is done by a shared helper that works on any dialog model, so the fields of this
    // model's slots are passed as member pointers.
    return base::ajouteChampAuModele(modele, nombreMaxChampsAjoutes, phraseInvite, longueurMax, genre,
                                     genreChampExpression, &TchampDialogue::codeEligibilite,
                                     &TchampDialogue::inviteAGauche);
}

void effaceOptionDernierChamp(TmodeleDialogue& modele) {
    // The second argument is the highest slot index, 11, and not the number of slots.
    base::effaceInviteAGaucheDernierChamp(modele, capaciteChampsDialogue - 1, &TchampDialogue::inviteAGauche);
}

}  // namespace vr

#include "space/model/sauvegardefigure.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/fichiers.h"
#include "base/languefigures.h"
#include "platform/timer.h"
#include "space/foundation/phrases.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/model/commandes.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

void libereCopieSauvegardee(TfigureKorimble*& s);

// Plain state of the library: every push is matched by a pop on the same road. The last backup
// freed is kept as a reserve whose record, curve buffer and function records the next push
// fills again: a push and free of fresh blocks of a few hundred kilobytes would make the heap
// give its top back and fault it in again at every command.
struct PileSauvegardes {
    int nombre = 0;
    std::array<TfigureKorimble*, capaciteSauvegardes> figures{};
    TfigureKorimble* reserve = nullptr;
    ~PileSauvegardes() {
        for (int k = 0; k < nombre; ++k) libereCopieSauvegardee(figures[static_cast<std::size_t>(k)]);
        libereCopieSauvegardee(reserve);
    }
};
PileSauvegardes pileSauvegardes;

std::unique_ptr<char[]> dupliqueTexteSauvegarde(const char* texte) {
    if (!texte) return nullptr;
    const std::size_t n = std::strlen(texte);
    auto copie = std::make_unique<char[]>(n + 1);
    std::memcpy(copie.get(), texte, n + 1);
    return copie;
}

// A backup owns its curve points, texts and stores; nothing else: the hooks that free a
// figure's windows, timers and undo snapshots are not for it.
void libereCopieSauvegardee(TfigureKorimble*& s) {
    if (!s) return;
    delete std::exchange(s->pointsCourbes, nullptr);
    libereExtensions(s->extensions);
    libereStockSolides(s->solides);
    libereMaillages(s->maillages);
    libereStockFonctions(s->stockFonctions);
    libereTexte(s->texteCommentaire);
    libereTexte(s->texteDemarrage);
    delete s;
    s = nullptr;
}

// What the figure keeps through a restore: its stores' addresses, its texts (freed after), and
// the drawing side, which a backup never holds: the command may have freed or rebuilt any of
// it, so the backup's values would be stale.
struct PartsPropresFigure {
    TtamponPointsCourbes* pointsCourbes;
    TstockExtensions* extensions;
    TstockSolides* solides;
    TstockMaillages* maillages;
    TstockFonctions* stockFonctions;
    char* texteCommentaire;
    char* texteDemarrage;
    char* texteACorriger;  // for the text editor: not the model's
    TlistePrototypes* listePrototypes;
    TfigureKorimble* figureProprietaire;
    TlisteVariablesPartagees* variablesPartagees;
    TtablePreDessins* preDessins;
    TblocDessin* blocDessin;
    TtableTraces* traces;
    std::uint8_t modeTrace, modeTraceALaDemande;  // they say whether traces exists
    TetatGlisser* etatGlisser;
    ThistoriqueVues* historiqueVues;
    TmodeleDialogue* modeleDialogue;
    void* blocOptionnel;
    void* contexteDessin;
    std::uint8_t penCree;
    plat::Hmenu menuFigure;
    plat::Hwnd fenetreFigure, fenetreOutil, fenetreHote, fenetreDessinHote, fenetreParentHote;
    plat::Rect rectangleClient;
    std::int32_t largeurFenetre, hauteurFenetre;
    std::uintptr_t imageHote;
    std::uint8_t imageHoteActive;
    std::int32_t numeroFigure;
};

PartsPropresFigure partsPropres(const TfigureKorimble& f) {
    return {
        .pointsCourbes = f.pointsCourbes,
        .extensions = f.extensions,
        .solides = f.solides,
        .maillages = f.maillages,
        .stockFonctions = f.stockFonctions,
        .texteCommentaire = f.texteCommentaire,
        .texteDemarrage = f.texteDemarrage,
        .texteACorriger = f.texteACorriger,
        .listePrototypes = f.listePrototypes,
        .figureProprietaire = f.figureProprietaire,
        .variablesPartagees = f.variablesPartagees,
        .preDessins = f.preDessins,
        .blocDessin = f.blocDessin,
        .traces = f.traces,
        .modeTrace = f.modeTrace,
        .modeTraceALaDemande = f.modeTraceALaDemande,
        .etatGlisser = f.etatGlisser,
        .historiqueVues = f.historiqueVues,
        .modeleDialogue = f.modeleDialogue,
        .blocOptionnel = f.blocOptionnel,
        .contexteDessin = f.contexteDessin,
        .penCree = f.penCree,
        .menuFigure = f.menuFigure,
        .fenetreFigure = f.fenetreFigure,
        .fenetreOutil = f.fenetreOutil,
        .fenetreHote = f.fenetreHote,
        .fenetreDessinHote = f.fenetreDessinHote,
        .fenetreParentHote = f.fenetreParentHote,
        .rectangleClient = f.rectangleClient,
        .largeurFenetre = f.largeurFenetre,
        .hauteurFenetre = f.hauteurFenetre,
        .imageHote = f.imageHote,
        .imageHoteActive = f.imageHoteActive,
        .numeroFigure = f.numeroFigure,
    };
}

void reprendPartsPropres(TfigureKorimble& f, const PartsPropresFigure& p) {
    f.pointsCourbes = p.pointsCourbes;
    f.extensions = p.extensions;
    f.solides = p.solides;
    f.maillages = p.maillages;
    f.texteACorriger = p.texteACorriger;
    f.listePrototypes = p.listePrototypes;
    f.figureProprietaire = p.figureProprietaire;
    f.variablesPartagees = p.variablesPartagees;
    f.preDessins = p.preDessins;
    f.blocDessin = p.blocDessin;
    f.traces = p.traces;
    f.modeTrace = p.modeTrace;
    f.modeTraceALaDemande = p.modeTraceALaDemande;
    f.etatGlisser = p.etatGlisser;
    f.historiqueVues = p.historiqueVues;
    f.modeleDialogue = p.modeleDialogue;
    f.blocOptionnel = p.blocOptionnel;
    f.contexteDessin = p.contexteDessin;
    f.penCree = p.penCree;
    f.menuFigure = p.menuFigure;
    f.fenetreFigure = p.fenetreFigure;
    f.fenetreOutil = p.fenetreOutil;
    f.fenetreHote = p.fenetreHote;
    f.fenetreDessinHote = p.fenetreDessinHote;
    f.fenetreParentHote = p.fenetreParentHote;
    f.rectangleClient = p.rectangleClient;
    f.largeurFenetre = p.largeurFenetre;
    f.hauteurFenetre = p.hauteurFenetre;
    f.imageHote = p.imageHote;
    f.imageHoteActive = p.imageHoteActive;
    f.numeroFigure = p.numeroFigure;
}

// The stores keep their addresses and take the backup's records; the backup gets the figure's
// to free.
template <class Stock>
void echangeContenuStock(Stock*& figure, Stock*& sauvegarde) {
    if (figure && sauvegarde) std::swap(*figure, *sauvegarde);
    else if (!figure) figure = std::exchange(sauvegarde, nullptr);
}

// The backup's timer words came back with the record, but the failed command may have stopped
// timers: a repetition or clock whose timer is gone is stopped, so that the next press of its
// key starts it instead of only stopping it.
void oublieMinuteriesArretees(TfigureKorimble& f) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    const auto existe = [fenetre](std::uint32_t t) { return fenetre != 0 && plat::timerExists(fenetre, t); };
    bool enMarche = false;
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        TdescripteurObjet& d = objetNumero(f, n);
        if (d.codeConstruction != codeRepetitionCommandes || d.premierPointCourbe == 0) continue;
        if (existe(d.premierPointCourbe)) enMarche = true;
        else d.premierPointCourbe = 0;
    }
    f.repetitionsEnMarche = enMarche ? 1 : 0;
    if (f.horlogeEnMarche && !existe(minuterieTemps)) f.horlogeEnMarche = 0;
}

// A backup kept for the next push: the blocks worth keeping stay (record, curve buffer, plain
// function records); what may name other figures or is cheap to make again is freed.
TfigureKorimble* metEnReserve(TfigureKorimble* s) {
    libereExtensions(s->extensions);
    libereStockSolides(s->solides);
    libereMaillages(s->maillages);
    libereTexte(s->texteCommentaire);
    libereTexte(s->texteDemarrage);
    s->listePrototypes = nullptr;
    s->figureProprietaire = nullptr;
    if (TstockFonctions* stock = s->stockFonctions)
        for (std::size_t k = 0; k < stock->fonctions.size(); ++k) {
            Tfonction*& g = stock->fonctions[k];
            if (!g) continue;
            bool imbriquees = false;
            for (const Tfonction* h : g->fonctionsImbriquees) imbriquees = imbriquees || h != nullptr;
            if (stock->possedees[k] && !g->sousFigure && !imbriquees) continue;
            if (stock->possedees[k]) delete g;
            g = nullptr;
            stock->possedees[k] = 0;
        }
    return s;
}

// The reserve made a backup of the figure as copieFigure would make a new one, its blocks
// filled in place.
void recopieDansReserve(const TfigureKorimble& f, TfigureKorimble* s) {
    TtamponPointsCourbes* tampon = std::exchange(s->pointsCourbes, nullptr);
    TstockFonctions* fonctions = std::exchange(s->stockFonctions, nullptr);
    std::destroy_at(s);
    std::construct_at(s, f);
    effacePointeursFigure(*s);
    s->menuFigure = 0;
    s->listePrototypes = f.listePrototypes;
    s->pointsCourbes = tampon;
    s->stockFonctions = fonctions;
    try {
        if (!s->pointsCourbes) s->pointsCourbes = new TtamponPointsCourbes;
        if (f.pointsCourbes) *s->pointsCourbes = *f.pointsCourbes;
        else *s->pointsCourbes = TtamponPointsCourbes{};
        nouvellesExtensions(s->extensions);
        nouveauxMaillages(s->maillages);
        creeStockSolides(s->solides);
        if (!f.stockFonctions) libereStockFonctions(s->stockFonctions);
        else {
            if (!s->stockFonctions) s->stockFonctions = new TstockFonctions{};
            TstockFonctions& cible = *s->stockFonctions;
            for (std::size_t k = 0; k < cible.fonctions.size(); ++k) {
                const Tfonction* source = f.stockFonctions->fonctions[k];
                Tfonction*& g = cible.fonctions[k];
                if (source && g) *g = *source;
                else if (source) {
                    g = new Tfonction(*source);
                    cible.possedees[k] = 1;
                } else if (g) {
                    delete g;
                    g = nullptr;
                    cible.possedees[k] = 0;
                }
            }
        }
        copieStockSolides(f.solides, s->solides);
        copieExtensions(f.extensions, s->extensions);
        copieMaillages(f.maillages, s->maillages);
    } catch (...) {
        libereCopieSauvegardee(s);
        throw;
    }
    // A graph's mesh names the backup's record of the same slot, never the figure's.
    if (s->maillages)
        for (Tmaillage* m : s->maillages->maillages) {
            if (!m || !m->fonction) continue;
            Tfonction* propre = nullptr;
            if (f.stockFonctions && s->stockFonctions)
                for (std::size_t k = 0; k < f.stockFonctions->fonctions.size(); ++k)
                    if (f.stockFonctions->fonctions[k] == m->fonction) propre = s->stockFonctions->fonctions[k];
            m->fonction = propre;
        }
}

// The figure becomes the copy again; the copy is left holding the figure's old stores and
// texts, for its owner to free.
void remetCopieDansFigure(TfigureKorimble& f, TfigureKorimble& s) {
    libereVariablesPartagees(f);
    const PartsPropresFigure propres = partsPropres(f);
    // Moved, not copied: nothing below can fail once the figure's record is gone.
    std::string noms = std::move(s.texteNoms);
    std::string expressions = std::move(s.texteExpressions);

    // The record is the backup's again, every field, its revision too (the figure's own when the
    // backup was taken); then the figure takes back what it keeps.
    std::destroy_at(&f);
    std::construct_at(&f, s);
    f.texteNoms = std::move(noms);
    f.texteExpressions = std::move(expressions);
    reprendPartsPropres(f, propres);

    if (f.pointsCourbes && s.pointsCourbes) *f.pointsCourbes = *s.pointsCourbes;
    echangeContenuStock(f.solides, s.solides);
    echangeContenuStock(f.extensions, s.extensions);
    echangeContenuStock(f.maillages, s.maillages);
    // The figure owns the backup's function store, which the backup's meshes name.
    f.stockFonctions = std::exchange(s.stockFonctions, nullptr);
    s.stockFonctions = propres.stockFonctions;
    // The texts too: the backup is freed below with the figure's old ones.
    f.texteCommentaire = std::exchange(s.texteCommentaire, propres.texteCommentaire);
    f.texteDemarrage = std::exchange(s.texteDemarrage, propres.texteDemarrage);

    oublieMinuteriesArretees(f);
    if (f.echangeActif) inscritVariablesPartagees(f);
}

}  // namespace

void sauvegardeFigure(TfigureKorimble& f) {
    PileSauvegardes& p = pileSauvegardes;
    if (p.nombre >= capaciteSauvegardes) libereSauvegardeFigure();
    libereVariablesPartagees(f);
    TfigureKorimble* s = std::exchange(p.reserve, nullptr);
    if (s) recopieDansReserve(f, s);
    else copieFigure(f, s);
    try {
        s->texteCommentaire = dupliqueTexteSauvegarde(f.texteCommentaire).release();
        s->texteDemarrage = dupliqueTexteSauvegarde(f.texteDemarrage).release();
    } catch (...) {
        libereCopieSauvegardee(s);
        throw;
    }
    p.figures[static_cast<std::size_t>(p.nombre++)] = s;
}

void restaureFigure(TfigureKorimble& f) {
    PileSauvegardes& p = pileSauvegardes;
    if (p.nombre == 0) return;
    remetCopieDansFigure(f, *p.figures[static_cast<std::size_t>(p.nombre - 1)]);
    libereSauvegardeFigure();
}

void copieDeSauvegarde(const TfigureKorimble& f, TfigureKorimble*& copie) {
    libereCopieSauvegardee(copie);
    TfigureKorimble* s = nullptr;
    copieFigure(f, s);
    try {
        s->texteCommentaire = dupliqueTexteSauvegarde(f.texteCommentaire).release();
        s->texteDemarrage = dupliqueTexteSauvegarde(f.texteDemarrage).release();
    } catch (...) {
        libereCopieSauvegardee(s);
        throw;
    }
    copie = s;
}

void restaureDepuisCopie(TfigureKorimble& f, TfigureKorimble*& copie) {
    if (!copie) return;
    remetCopieDansFigure(f, *copie);
    libereCopieSauvegardee(copie);
}

void libereSauvegardeFigure() {
    PileSauvegardes& p = pileSauvegardes;
    if (p.nombre == 0) return;
    --p.nombre;
    TfigureKorimble*& s = p.figures[static_cast<std::size_t>(p.nombre)];
    if (p.reserve) libereCopieSauvegardee(s);
    else p.reserve = metEnReserve(std::exchange(s, nullptr));
}

void libereCopieDeSauvegarde(TfigureKorimble*& copie) { libereCopieSauvegardee(copie); }

const TfigureKorimble* sauvegardeRecente() {
    const PileSauvegardes& p = pileSauvegardes;
    return p.nombre == 0 ? nullptr : p.figures[static_cast<std::size_t>(p.nombre - 1)];
}

int nombreSauvegardes() { return pileSauvegardes.nombre; }

ChangementsKorimble::Copie ChangementsKorimble::copie(const TfigureKorimble& f) {
    TfigureKorimble* c = nullptr;
    copieDeSauvegarde(f, c);
    return Copie(c);
}

void ChangementsKorimble::restaure(TfigureKorimble& f, Copie& copie) {
    TfigureKorimble* c = copie.release();
    restaureDepuisCopie(f, c);
}

const TfigureKorimble* ChangementsKorimble::figureOuverte(std::int32_t numero) { return figureDeNumero(numero); }

bool ChangementsKorimble::ecrivible(const TfigureKorimble& f) {
    return !crochetsTexte.texteEcrivible || crochetsTexte.texteEcrivible(f);
}

void ChangementsKorimble::montre(TfigureKorimble& f) {
    if (crochetsFigure().reconstruitDessinFigure) crochetsFigure().reconstruitDessinFigure(f);
    if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
}

void ChangementsKorimble::refuse() { afficheErreur(erreurStructureSaturee); }

void signaleTailleFigure(TfigureKorimble& f) {
    base::signaleSiTropGrande(phraseDeNumero, ChangementsKorimble::ecrivible(f), f.tropGrandeSignalee);
}

void langueDesFiguresChangee() {
    for (std::int32_t k = 1; k <= nombreFiguresOuvertes; ++k)
        if (TfigureKorimble* f = figureDeNumero(k)) {
            base::avanceRevision(*f);
            signaleTailleFigure(*f);
        }
}

bool langueRefuseeParLesFigures(TcodeLangue langue) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    return t && base::langueRefuseeParUneFigure<ChangementsKorimble>(*t, langue, nombreFiguresOuvertes);
}

void ChangementsKorimble::signale(TfigureKorimble& f, bool ecrivible, bool devenue) {
    // Grown too large by this request: told, whatever an earlier road left noted.
    if (devenue) f.tropGrandeSignalee = 0;
    if (ecrivible || devenue || f.figureModifiee)
        base::signaleSiTropGrande(phraseDeNumero, ecrivible, f.tropGrandeSignalee);
}

std::uint16_t renommeObjetAvecSauvegarde(TfigureKorimble& f, std::uint8_t origine, std::string_view texte) {
    sauvegardeFigure(f);
    const std::uint16_t erreur = renommeObjets(f, origine, texte);
    if (erreur != 0) {
        restaureFigure(f);
        return erreur;
    }
    libereSauvegardeFigure();
    f.figureModifiee = 1;
    if (f.echangeActif) inscritVariablesPartagees(f);
    return erreur;
}

}  // namespace kr

#include "space/model/sauvegardefigure.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "platform/timer.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/model/commandes.h"
#include "space/model/creation.h"
#include "space/model/nouvellefigure.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

namespace kr {

namespace {

// Plain state of the library: every push is matched by a pop on the same road.
struct PileSauvegardes {
    int nombre = 0;
    std::array<TfigureKorimble*, capaciteSauvegardes> figures{};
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
    return {f.pointsCourbes,  f.extensions,     f.solides,        f.maillages,         f.stockFonctions,
            f.texteCommentaire, f.texteDemarrage, f.listePrototypes, f.figureProprietaire, f.variablesPartagees,
            f.preDessins,     f.blocDessin,     f.traces,         f.modeTrace,         f.modeTraceALaDemande,
            f.etatGlisser,    f.historiqueVues, f.modeleDialogue, f.blocOptionnel,     f.contexteDessin,
            f.penCree,        f.menuFigure,     f.fenetreFigure,  f.fenetreOutil,      f.fenetreHote,
            f.fenetreDessinHote, f.fenetreParentHote, f.rectangleClient, f.largeurFenetre, f.hauteurFenetre,
            f.imageHote,      f.imageHoteActive, f.numeroFigure};
}

void reprendPartsPropres(TfigureKorimble& f, const PartsPropresFigure& p) {
    f.pointsCourbes = p.pointsCourbes;
    f.extensions = p.extensions;
    f.solides = p.solides;
    f.maillages = p.maillages;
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

}  // namespace

void sauvegardeFigure(TfigureKorimble& f) {
    PileSauvegardes& p = pileSauvegardes;
    if (p.nombre >= capaciteSauvegardes) libereSauvegardeFigure();
    libereVariablesPartagees(f);
    TfigureKorimble* s = nullptr;
    copieFigure(f, s);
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
    TfigureKorimble& s = *p.figures[static_cast<std::size_t>(p.nombre - 1)];
    libereVariablesPartagees(f);
    // Whatever may fail to allocate is done before the figure is touched.
    std::unique_ptr<char[]> commentaire = dupliqueTexteSauvegarde(s.texteCommentaire);
    std::unique_ptr<char[]> demarrage = dupliqueTexteSauvegarde(s.texteDemarrage);
    const PartsPropresFigure propres = partsPropres(f);
    std::string noms = std::move(s.texteNoms);
    std::string expressions = std::move(s.texteExpressions);

    // The record is the backup's again, every field; then the figure takes back what it keeps.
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
    s.texteCommentaire = propres.texteCommentaire;
    s.texteDemarrage = propres.texteDemarrage;
    f.texteCommentaire = commentaire.release();
    f.texteDemarrage = demarrage.release();

    oublieMinuteriesArretees(f);
    if (f.echangeActif) inscritVariablesPartagees(f);
    libereSauvegardeFigure();
}

void libereSauvegardeFigure() {
    PileSauvegardes& p = pileSauvegardes;
    if (p.nombre == 0) return;
    --p.nombre;
    libereCopieSauvegardee(p.figures[static_cast<std::size_t>(p.nombre)]);
}

const TfigureKorimble* sauvegardeRecente() {
    const PileSauvegardes& p = pileSauvegardes;
    return p.nombre == 0 ? nullptr : p.figures[static_cast<std::size_t>(p.nombre - 1)];
}

int nombreSauvegardes() { return pileSauvegardes.nombre; }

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

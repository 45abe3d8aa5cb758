#include "plane/model/sauvegardefigure.h"

#include <memory>
#include <string>

#include "base/fichiers.h"
#include "base/languefigures.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/figures.h"
#include "plane/model/fonctions.h"
#include "plane/model/formules.h"
#include "plane/model/prototypes.h"
#include "platform/timer.h"

namespace vr {

namespace {

// Plain state: the unload never needs it, and a backup lives within one call.
std::unique_ptr<TfigureVarenda> sauvegarde;
TensembleObjets prototypesSauvegardes{};

// The command may have stopped repetitions (a reset, objects renumbered): the record put back
// must not claim timers that no longer run.
void oublieRepetitionsArretees(TfigureVarenda& f) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    bool enCours = false;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        TdescripteurObjet& d = f.objets[static_cast<std::size_t>(k)];
        if (d.codeConstruction != codeRepetitionCommandes || d.premierPoint == 0) continue;
        if (fenetre != 0 && plat::timerExists(fenetre, d.premierPoint)) enCours = true;
        else d.premierPoint = 0;
    }
    if (!enCours) f.repetitionEnCours = 0;
}

}  // namespace

void reinscritVariablesPartagees(TfigureVarenda& f) {
    if (f.importationActive && !f.listeVariablesPartagees && f.numeroFigure != 0)
        inscritVariablesPartagees(f.numeroFigure);
}

std::unique_ptr<TfigureVarenda> copieDeSauvegarde(const TfigureVarenda& f) {
    // A copy of the figure, with its texts, sharing its prototypes.
    auto s = std::make_unique<TfigureVarenda>(f);
    s->commentaire = f.commentaire;
    s->texteDemarrage = f.texteDemarrage;
    s->listePrototypes = f.listePrototypes;
    return s;
}

void sauvegardeFigure(TfigureVarenda& f) {
    libereSauvegardeFigure();
    libereListeVariablesFigure(f);
    prototypesSauvegardes.vide();
    for (int k = 1; k <= capacitePrototypes; ++k)
        if (prototypeNumero(f.listePrototypes, k)) prototypesSauvegardes.ajoute(static_cast<unsigned>(k));
    sauvegarde = copieDeSauvegarde(f);
}

void restaureFigure(TfigureVarenda& f) {
    if (sauvegarde) restaureDepuisCopie(f, std::move(sauvegarde));
}

void restaureDepuisCopie(TfigureVarenda& f, std::unique_ptr<TfigureVarenda> s) {
    if (!s) return;
    // The record, the texts, the function store and the prototypes are the backup's again.
    // The figure keeps its curve buffer, filled with the backup's points, and everything that
    // belongs to its windows and session.
    libereListeVariablesFigure(f);
    static_cast<TenregistrementFigure&>(f) = *s;
    f.figureModifiee.remetRevision(s->figureModifiee);
    f.figureProprietaire = &f;
    if (f.pointsCourbe && s->pointsCourbe) *f.pointsCourbe = *s->pointsCourbe;
    f.stockFonctions = std::move(s->stockFonctions);
    f.listePrototypes = std::move(s->listePrototypes);
    f.commentaire = std::move(s->commentaire);
    f.texteDemarrage = std::move(s->texteDemarrage);
    oublieRepetitionsArretees(f);
    reinscritVariablesPartagees(f);
}

void libereSauvegardeFigure() { sauvegarde.reset(); }

TfigureVarenda* figureSauvegardee() { return sauvegarde.get(); }

const TfigureVarenda* ChangementsVarenda::figureOuverte(std::int32_t numero) { return figureNumero(numero); }

bool ChangementsVarenda::ecrivible(const TfigureVarenda& f) { return texteFigureEcrivible(f); }

bool ChangementsVarenda::ecrit(const TfigureVarenda& f, std::string& texte) {
    return crochetsTexte.ecritTexteFigure && crochetsTexte.ecritTexteFigure(f, texte) == 0;
}

bool ChangementsVarenda::memeTexte(const TfigureVarenda& a, const TfigureVarenda& b) {
    if (!crochetsTexte.ecritTexteFigure) return false;
    std::string ta, tb;
    return crochetsTexte.ecritTexteFigure(a, ta) == 0 && crochetsTexte.ecritTexteFigure(b, tb) == 0 && ta == tb;
}

void ChangementsVarenda::montre(TfigureVarenda& f) {
    if (crochetsRendu.reconstruitDessinFigure) crochetsRendu.reconstruitDessinFigure(f);
    if (crochetsRendu.metAJourEtatMenus) crochetsRendu.metAJourEtatMenus(f);
}

void ChangementsVarenda::refuse() { afficheErreur(erreurStructureSaturee); }

void ChangementsVarenda::signale(TfigureVarenda& f, bool ecrivible, bool devenue) {
    // Grown too large by this request: told, whatever an earlier road left noted.
    if (devenue) f.tropGrandeSignalee = 0;
    if (ecrivible || devenue || f.figureModifiee)
        base::signaleSiTropGrande(phraseDeNumero, ecrivible, f.tropGrandeSignalee);
}

void signaleTailleFigure(TfigureVarenda& f) {
    base::signaleSiTropGrande(phraseDeNumero, texteFigureEcrivible(f), f.tropGrandeSignalee);
}

void langueDesFiguresChangee() {
    for (std::int32_t k = 1; k <= nombreFiguresOuvertes; ++k)
        if (TfigureVarenda* f = figureNumero(k)) {
            base::avanceRevision(*f);
            signaleTailleFigure(*f);
        }
}

bool langueRefuseeParLesFigures(TcodeLangue langue) {
    TtableDesVariablesPartagees* t = tablePartagee();
    return t && base::langueRefuseeParUneFigure<ChangementsVarenda>(*t, langue, nombreFiguresOuvertes);
}

bool prototypeSauvegarde(int slot) {
    return slot >= 1 && slot <= capacitePrototypes && prototypesSauvegardes.contient(static_cast<unsigned>(slot));
}

}  // namespace vr

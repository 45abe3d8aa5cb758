#include "plane/model/sauvegardefigure.h"

#include "plane/foundation/partagefigures.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/fonctions.h"
#include "platform/timer.h"

namespace vr {

namespace {

// Plain state: the unload never needs it, and a backup lives within one call.
TfigureVarenda* sauvegarde = nullptr;

char* copieTexte(const char* texte) { return texte ? nouveauTexte(texte) : nullptr; }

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

// What the backup owns, freed; the record itself too.
void libereCopie(TfigureVarenda*& s) {
    if (!s) return;
    delete s->pointsCourbe;
    libereStockFonctions(s->stockFonctions);
    libereTexte(s->commentaire);
    libereTexte(s->texteDemarrage);
    delete s;
    s = nullptr;
}

}  // namespace

void reinscritVariablesPartagees(TfigureVarenda& f) {
    if (f.importationActive && !f.listeVariablesPartagees && f.numeroFigure != 0)
        inscritVariablesPartagees(f.numeroFigure);
}

void sauvegardeFigure(TfigureVarenda& f) {
    libereSauvegardeFigure();
    libereListeVariablesFigure(f);
    auto* s = new TfigureVarenda(f);
    s->pointsCourbe = f.pointsCourbe ? new TtamponPointsCourbe(*f.pointsCourbe) : nullptr;
    s->stockFonctions = nullptr;
    if (f.stockFonctions) copieStockFonctions(f.stockFonctions, s->stockFonctions);
    s->commentaire = copieTexte(f.commentaire);
    s->texteDemarrage = copieTexte(f.texteDemarrage);
    sauvegarde = s;
}

void restaureFigure(TfigureVarenda& f) {
    if (!sauvegarde) return;
    TfigureVarenda& s = *sauvegarde;
    // Kept from the figure: its buffer, and what the backup only pointed to, which the command
    // may have freed or replaced meanwhile.
    TtamponPointsCourbe* const points = f.pointsCourbe;
    char* const commentaire = f.commentaire;
    char* const demarrage = f.texteDemarrage;
    TblocDessin* const bloc = f.blocDessin;
    TmodeleDialogue* const modele = f.modeleDialogue;
    void* const blocOptionnel = f.blocOptionnel;
    char* const texteACorriger = f.texteACorriger;
    const plat::Hmenu menu = f.menuFigure;
    const plat::HBitmap imageFond = f.imageFond;
    const plat::HBitmap bitmapTrace = f.bitmapTrace;
    plat::Dc* const dcTampon = f.dcTampon;
    const plat::HGdiObj objetGdi = f.objetGdi;
    const plat::HGlobal reponse = f.reponseRequete;
    libereListeVariablesFigure(f);
    libereStockFonctions(f.stockFonctions);

    f = s;
    f.figureProprietaire = &f;
    f.listeVariablesPartagees = nullptr;
    f.blocDessin = bloc;
    f.modeleDialogue = modele;
    f.blocOptionnel = blocOptionnel;
    f.texteACorriger = texteACorriger;
    f.menuFigure = menu;
    f.imageFond = imageFond;
    f.bitmapTrace = bitmapTrace;
    f.dcTampon = dcTampon;
    f.objetGdi = objetGdi;
    f.reponseRequete = reponse;
    f.pointsCourbe = points;
    if (points && s.pointsCourbe) *points = *s.pointsCourbe;
    // The function store and the prototype list are the figure's again.
    s.stockFonctions = nullptr;
    s.listePrototypes = nullptr;
    char* c = commentaire;
    char* d = demarrage;
    libereTexte(c);
    libereTexte(d);
    f.commentaire = copieTexte(s.commentaire);
    f.texteDemarrage = copieTexte(s.texteDemarrage);
    oublieRepetitionsArretees(f);
    libereSauvegardeFigure();
    reinscritVariablesPartagees(f);
}

void libereSauvegardeFigure() { libereCopie(sauvegarde); }

TfigureVarenda* figureSauvegardee() { return sauvegarde; }

}  // namespace vr

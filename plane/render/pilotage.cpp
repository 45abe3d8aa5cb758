// The piloted object, its keyboard and mouse moves, stuck points, host notification and shared
// values.
#include "plane/render/pilotage.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "base/erreurs.h"
#include "base/messagesprives.h"
#include "base/noyau.h"
#include "base/pilotagelibre.h"
#include "base/partage.h"
#include "base/revision.h"
#include "base/textefigure.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/catalogue.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/genreslibres.h"
#include "plane/model/dependants.h"
#include "plane/model/figures.h"
#include "plane/model/miseajour.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "plane/model/primitives.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/pipeline.h"
#include "plane/text/ecriture.h"
#include "platform/window.h"

namespace vr {

ParametresPilote parametresPilote;

namespace {

const TdescripteurObjet& objet(const TfigureVarenda& f, int o) { return objetNumero(f, o); }

bool objetPresent(const TfigureVarenda& f, int o) { return o >= 1 && o <= f.nbObjets; }
bool objetValide(const TfigureVarenda& f, int o) { return objetPresent(f, o) && objet(f, o).nonValide == 0; }

int dernierReel(const TfigureVarenda& f, int o) { return objet(f, o).nbReelsObj; }

// Reals 1 and 2 of a free point in the plane: its position.
struct Position {
    double x, y;
};
Position position(const TfigureVarenda& f, int o) { return {reelObjet1(f, o), reelObjet2(f, o)}; }
void place(TfigureVarenda& f, int o, Position p) {
    fixeReelObjet(f, o, 1, p.x);
    fixeReelObjet(f, o, 2, p.y);
}

double largeurVisible(const TfigureVarenda& f) {
    return reelObjet8(f, objetRoxy) - reelObjet7(f, objetRoxy);
}

// Recomputes the objects of the set, in increasing order.
void recalculeEnsemble(TfigureVarenda& f, const TensembleObjets& e) {
    for (int i = 1; i <= f.nbObjets; ++i)
        if (e.contient(static_cast<unsigned>(i))) recalculeObjet(f, i);
}

bool pointColleValide(const TfigureVarenda& f, int p) {
    const int b = objet(f, p).pointColle;
    return b != 0 && objetValide(f, b);
}

// P onto its target b: true when it stays there (b valid and P on it after the recomputation);
// otherwise P has its new position back, recomputed and redrawn. A join its settings line could
// not write back is not made, as a step that cannot be written is not: P keeps the position its
// move gave it, and the figure values it can save.
bool rejointPointColle(TfigureVarenda& f, int p) {
    const int b = objet(f, p).pointColle;
    const Position nouvelle = position(f, p);
    place(f, p, position(f, b));
    if (ligneLibreEcrivible(f, p)) {
        recalculeDependantsPilote(f);
        if (objetValide(f, b) && pointsConfondus(f, p, b)) return true;
        place(f, p, nouvelle);
        recalculeDependantsPilote(f);
    } else {
        place(f, p, nouvelle);
    }
    redessineObjetsPilotes(f);
    return false;
}

// After P landed on its target: the stuck points follow, and what moved is redrawn.
void entraineEtRedessine(TfigureVarenda& f) {
    TensembleObjets m{};
    entraineObjetsColles(f, m);
    redessineApresMouvement(f, m);
}

// Moves the parameters of P by one step in direction d; false when nothing moved, or when the
// step went to a value its own line could not write back (a step from a line, of more digits than
// the settings line holds): that step stops there without a word, as at the end of an interval,
// and the caller gives it up.
bool avanceParametres(TfigureVarenda& f, int p, std::uint8_t d, double s) {
    const TobjetLibre& libre = objetLibreDeCode(objet(f, p).codeConstruction);
    if (!libre.avance || !libre.avance(f, p, d, s)) return false;
    return base::ligneEcrivible([&] { return valeursObjetLibre(f, p); });
}

}  // namespace

void choisitObjetPilote(TfigureVarenda& f, int o) {
    if (!objetValide(f, o)) return;
    f.objetPilote = static_cast<std::uint8_t>(o);
    marqueDependantsPilote(f);
    prepareTouchesDePilotage(f);
}

void marqueDependantsPilote(TfigureVarenda& f) {
    for (int i = nombreObjetsPredefinis + 1; i <= f.nbObjets; ++i)
        fixeMarqueObjet(f.objets[static_cast<std::size_t>(i)], marqueDependDuPilote, false);
    const int p = f.objetPilote;
    if (!objetPresent(f, p)) return;
    TensembleObjets d{};
    d.ajoute(static_cast<unsigned>(p));
    fixeMarqueObjet(f.objets[static_cast<std::size_t>(p)], marqueDependDuPilote, true);
    for (int i = p + 1; i <= f.nbObjets; ++i) {
        const TensembleObjets a = ensembleAntecedents(f, i) & d;
        if (a.estVide()) continue;
        // A locus of the piloted object as its variable does not change when it moves.
        if (objet(f, i).codeConstruction == codeLieu && antecedent2(f, i) == p) continue;
        d.ajoute(static_cast<unsigned>(i));
        fixeMarqueObjet(f.objets[static_cast<std::size_t>(i)], marqueDependDuPilote, true);
    }
}

void recalculeDependantsPilote(TfigureVarenda& f) {
    for (int i = std::max<int>(f.objetPilote, 1); i <= f.nbObjets; ++i)
        if (dependDuPilote(objet(f, i))) recalculeObjet(f, i);
}

void prepareTouchesDePilotage(TfigureVarenda& f) {
    const int p = f.objetPilote;
    if (!objetValide(f, p)) return;
    const TobjetLibre& libre = objetLibreDeCode(objet(f, p).codeConstruction);
    if (libre.fleches) libre.fleches(f, p, f.touchesPilotage);
}

double pasDePilotage(const TfigureVarenda& f) {
    const int p = f.objetPilote;
    if (!objetValide(f, p)) return 1;
    const TdescripteurObjet& d = objet(f, p);
    const TobjetLibre& libre = objetLibreDeCode(d.codeConstruction);
    return libre.pas ? libre.pas(f, p, referencePasPilotage(d), largeurVisible(f)) : 1;
}

bool piloteAuClavier(TfigureVarenda& f, std::uint8_t fleche) {
    const int p = f.objetPilote;
    if (!objetValide(f, p) || fleche < flecheHaut || fleche > flecheGauche) return false;
    prepareTouchesDePilotage(f);
    const std::uint8_t d = f.touchesPilotage[static_cast<std::size_t>(fleche - flecheHaut)];
    const double s = pasDePilotage(f);
    // A step of no finite size (a support of no length, an empty box) moves nothing.
    if (!std::isfinite(s)) return false;
    const bool colle = objet(f, p).pointColle != 0;
    const Position ancienne = colle ? position(f, p) : Position{};
    const bool etaitColle = colle && pointColleValide(f, p) && pointsConfondus(f, p, objet(f, p).pointColle);
    // A step is a request: kept only if the figure can still be saved after what it moves
    // (its dependants, the points that join it), decided before the host and the peers hear of it.
    ChangementDemande changement(f);
    const base::ValeursEcrites libres = valeursLibres(f);
    if (!avanceParametres(f, p, d, s)) {
        changement.renonce();
        return false;
    }
    if (!colle) {
        TensembleObjets e{};
        e.ajoute(static_cast<unsigned>(p));
        recalculeEtRedessineDependants(f, e);
        f.figureModifiee = 1;
        f.dernierLibreBouge = static_cast<std::uint8_t>(p);
    } else {
        recalculeDependantsPilote(f);
        if (!pointColleValide(f, p)) {
            if (etaitColle) {
                place(f, p, ancienne);
                recalculeDependantsPilote(f);
                changement.accepte();
                return true;
            }
            redessineObjetsPilotes(f);
        } else if (rejointPointColle(f, p)) {
            entraineEtRedessine(f);
        }
    }
    if (valeursLibres(f) != libres) changement.texteChange();
    if (!changement.accepte()) return false;
    signaleMouvementPilote(f, raisonClavier);
    return true;
}

bool changePasDePilotage(TfigureVarenda& f, double facteur) {
    const int p = f.objetPilote;
    if (!objetPresent(f, p) || nonModifiable(objet(f, p))) return false;
    const int k = dernierReel(f, p);
    if (k < 1) return false;
    const double ancien = reelObjet(f, p, k);
    double nouveau = ancien;
    if (!base::pasPilotageApresTouche(ancien, facteur, nouveau)) return false;
    const int code = objet(f, p).codeConstruction;
    if (objetLibreDeCode(static_cast<std::uint16_t>(code)).pasEntier) nouveau = std::max(1.0, std::round(nouveau));
    fixeReelObjet(f, p, k, nouveau);
    f.figureModifiee = 1;
    return nouveau != ancien;
}

void memoriseParametresPilote(TfigureVarenda& f) {
    const int p = f.objetPilote;
    if (!objetPresent(f, p)) return;
    const TobjetLibre& libre = objetLibreDeCode(objet(f, p).codeConstruction);
    if (libre.nbReels == 2)
        parametresPilote = {reelObjet(f, p, libre.premierReel), reelObjet(f, p, libre.premierReel + 1)};
    else
        parametresPilote = {reelObjet3(f, p), 0};
}

void bougeObjetPilote(TfigureVarenda& f, double p1, double p2) {
    const int p = f.objetPilote;
    if (!objetPresent(f, p)) return;
    const int code = objet(f, p).codeConstruction;
    const int b = objet(f, p).pointColle;
    const bool colle = code == codePointLibrePlan && b != 0;
    const Position ancienne = colle ? position(f, p) : Position{};
    const bool etaitColle = colle && objetValide(f, b) && pointsConfondus(f, p, b);
    const TobjetLibre& libre = objetLibreDeCode(static_cast<std::uint16_t>(code));
    if (libre.nbReels == 2) {
        fixeReelObjet(f, p, libre.premierReel, p1);
        fixeReelObjet(f, p, libre.premierReel + 1, p2);
    } else {
        fixeReelObjet(f, p, 3, p1);
    }
    if (!colle) {
        TensembleObjets e{};
        e.ajoute(static_cast<unsigned>(p));
        recalculeEtRedessineDependants(f, e);
    } else {
        recalculeDependantsPilote(f);
        bool visible = false;
        if (objetValide(f, b)) {
            const Position c = position(f, b);
            const std::int32_t x = xEcranPoint(f, c.x), y = yEcranPoint(f, c.y);
            visible = x >= 2 && x <= f.largeurFenetre - 2 && y <= f.hauteurFenetre - 2 &&
                      y >= f.hauteurZoneAffichages + 2;
        }
        if (visible) {
            if (rejointPointColle(f, p)) {
                const Position q = position(f, p);
                if (q.x > reelObjet7(f, objetRoxy) && q.x < reelObjet8(f, objetRoxy) &&
                    q.y > reelObjet9(f, objetRoxy) && q.y < reelObjet(f, objetRoxy, 10) &&
                    crochetsEvenements.placeSouris)
                    crochetsEvenements.placeSouris(f, {xEcranPoint(f, q.x), yEcranPoint(f, q.y)});
                entraineEtRedessine(f);
            }
        } else if (etaitColle) {
            place(f, p, ancienne);
            recalculeDependantsPilote(f);
            return;
        } else {
            redessineObjetsPilotes(f);
        }
    }
    memoriseParametresPilote(f);
    signaleMouvementPilote(f, raisonGlissement);
}

void entraineObjetsColles(TfigureVarenda& f, TensembleObjets& m) {
    const int p = f.objetPilote;
    m = {};
    m.ajoute(static_cast<unsigned>(p));
    ajouteDependants(f, m);
    for (int i = nombreObjetsPredefinis + 1; i <= f.nbObjets; ++i) {
        if (i == p || objet(f, i).codeConstruction != codePointLibrePlan) continue;
        const int b = objet(f, i).pointColle;
        if (b == 0 || !m.contient(static_cast<unsigned>(b)) || !objetValide(f, b) || pointsConfondus(f, i, b))
            continue;
        const Position gardee = position(f, i);
        TensembleObjets a{};
        a.ajoute(static_cast<unsigned>(i));
        ajouteDependants(f, a);
        place(f, i, position(f, b));
        // One whose line could not write where its target went stays where it was.
        if (!ligneLibreEcrivible(f, i)) {
            place(f, i, gardee);
            continue;
        }
        recalculeEnsemble(f, a);
        if (!objetValide(f, b) || !pointsConfondus(f, i, b)) {
            place(f, i, gardee);
            recalculeEnsemble(f, a);
        } else {
            m |= a;
        }
    }
}

bool signaleMouvementPilote(TfigureVarenda& f, std::uint8_t raison) {
    if (f.fenetreHote != 0) {
        const std::int32_t numero = f.numeroFigure;
        const bool enTable = figureNumero(numero) == &f;
        plat::send(f.fenetreHote, plat::WM_KEYUP, static_cast<plat::WParam>(toucheMobileBouge + raison),
                   static_cast<plat::LParam>(f.objetPilote));
        // The host may have destroyed the figure while it handled the message.
        if (enTable && figureNumero(numero) != &f) return false;
    }
    if (raison != raisonSaisie) exporteValeursPartagees(f);
    return true;
}

void exporteValeursPartagees(TfigureVarenda& f) {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!f.exportationPermise || !base::existeInscription(t)) return;
    bool change = false;
    const int n = std::min<int>(t->nombreDeNomsPartages, nombreMaxNomsPartages);
    for (int i = 0; i < n; ++i) {
        const int a = numeroObjetDesigne(f, t->nomsPartages[static_cast<std::size_t>(i)].vue());
        if (a == 0) continue;
        const TdescripteurObjet& d = objet(f, a);
        double& valeur = t->valeursPartagees[static_cast<std::size_t>(i)];
        std::uint8_t& indefini = t->invalidesPartages[static_cast<std::size_t>(i)];
        const double reel = d.nbReelsObj > 0 ? reelObjet1(f, a) : 0;
        if (reel == valeur && indefini == d.nonValide) continue;
        indefini = d.nonValide;
        if (d.nonValide == 0) valeur = reel;
        change = true;
    }
    if (change) base::propageVariablesPartagees(t, fenetreDessinFigure(f));
}

// Of what the figure's text writes, a clock's tick or values taken in can move only free objects'
// values (a point stuck to one that moves follows it): the reals their settings lines write and
// the step their piloting lines may write. Their other reals (where a point on a moving segment
// lies, the bounds of an interval) are not written, and move with no change of the figure.
base::ValeursEcrites valeursLibres(const TfigureVarenda& f) {
    base::ValeursEcrites v;
    for (int k = nombreObjetsPredefinis + 1; k <= f.nbObjets; ++k) {
        const TdescripteurObjet& o = objetNumero(f, k);
        if (!objetLibre(o)) continue;
        const TobjetLibre& libre = objetLibreDeCode(o.codeConstruction);
        for (int i = 0; i < libre.nbReels; ++i) v.ajoute(reelObjet(f, k, reelEcritLibre(libre, i)));
        if (o.nbReelsObj > 0) v.ajoute(reelObjet(f, k, o.nbReelsObj));
    }
    return v;
}

namespace {

// What taking shared values in needs of the plane's objects (base/partage.h).
struct ImportationVarenda {
    static bool present(const TfigureVarenda& f, int o) { return objetPresent(f, o); }
    static std::uint8_t& invalide(TfigureVarenda& f, int o) { return f.objets[static_cast<std::size_t>(o)].nonValide; }
    static double* valeur(TfigureVarenda& f, int o) {
        const TdescripteurObjet& d = f.objets[static_cast<std::size_t>(o)];
        return d.nbReelsObj > 0 ? &reelNumero(f, d.premierReel) : nullptr;
    }
    static void recalcule(TfigureVarenda& f, const TensembleObjets& importes) {
        TensembleObjets tous = importes;
        ajouteDependants(f, tous);
        recalculeEnsemble(f, tous - importes);
        redessineApresMouvement(f, tous);
    }
    static base::ValeursEcrites valeursEcrites(const TfigureVarenda& f) { return valeursLibres(f); }
    static std::optional<std::size_t> ligne(const TfigureVarenda& f, int o) {
        if (!objetLibre(objetNumero(f, o))) return 0;
        // Written inside the check, which counts the values written that no reader takes.
        return base::longueurLigneEcrivible([&] { return valeursObjetLibre(f, o); });
    }
    static void signale(TfigureVarenda& f, bool ecrivible) {
        if (ecrivible) ChangementsVarenda::signale(f, true, false);
        else signaleTailleFigure(f);
    }
    static std::optional<std::size_t> longueurTexte(const TfigureVarenda& f) {
        std::string t;
        if (ecritTexteFigure(f, t) != 0) return std::nullopt;
        return t.size();
    }
};

}  // namespace

void integreImportation(TfigureVarenda& f) {
    base::integreImportationFigure<ImportationVarenda>(f, f.listeVariablesPartagees.get());
}

}  // namespace vr

void VRimporteMouvement(std::int32_t numero) {
    base::gardeEntree([&] {
        if (vr::TfigureVarenda* f = vr::figureNumero(numero)) vr::integreImportation(*f);
    });
}

/*
 * Reads a table-of-values command object from a figure, computes its rows and manages the one
 * window that shows them. Opening goes through afficheTableauDeValeurs, which checks the object
 * with litObjetTableau before it reserves the tool window and creates it. The window then works
 * through the hooks of crochetsTableauPlan: litTableauPlan gives titles and row count,
 * calculeTableauPlan the cells, and both read the command object again. The open window is
 * recorded twice, in ouvertTableau and in the shared table's kind and handle, and opening has to
 * set both.
 */
#include "plane/dialogs/tableauvaleurs.h"

#include <algorithm>
#include <cmath>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "plane/dialogs/annexesoutils.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/memo.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseNonValideTableau = 595,  // "#1 serait non valide."
    phraseNonLibre = 588,   // "L'objet #1 n'est pas libre."
};

// Null when no table is open. Opening sets it before the window is prepared, and closing clears it
// before the window is released.
constinit TFenetreDuTableauDeValeurs* ouvertTableau = nullptr;

}  // namespace

bool litObjetTableau(const TfigureVarenda& f, int objet, LectureTableau& l, std::uint16_t& erreur, std::string& nom) {
    // The outputs are set before any test, so each early return already carries a message and the
    // name for its "#1". The reals of the object are laid out as start, step, number of rows, then
    // one number of decimals per column.
    l = {};
    nom = nomObjet(f, objet);
    erreur = phraseNonValideTableau;
    if (objet <= nombreObjetsPredefinis || objet > f.nbObjets) return false;
    const TdescripteurObjet& d = objetNumero(f, objet);
    // Two antecedents are the least that makes a table: the variable and one listed object.
    if (d.codeConstruction != codeTableauValeurs || d.nbAntecedentsObj < 2) return false;
    // Antecedents beyond colonnesMaxTableau are ignored, not refused: 9 antecedents give k = 7.
    const int k = std::min<int>(d.nbAntecedentsObj, colonnesMaxTableau);
    // Three reals come before the decimals, so k = 4 needs at least 7 reals; column 1 reads its
    // decimals in real 4 and column 4 in real 7.
    if (d.nbReelsObj < k + 3) return false;
    for (int j = 1; j <= k; ++j) {
        const std::uint8_t o = antecedentObjet(f, objet, j);
        if (o == 0 || o > f.nbObjets) return false;
        l.objets.push_back(o);
        l.decimales.push_back(fen::decimalesTableau(reelObjet(f, objet, j + 3)));
    }
    l.variable = l.objets[0];
    const TdescripteurObjet& v = objetNumero(f, l.variable);
    // The first antecedent must be a free real, because the computation writes values into it.
    // Here the message changes, and its name becomes that of the variable instead of the table.
    if (v.categorie != categorieReel || v.codeConstruction != codeVariableReelleLibre) {
        erreur = phraseNonLibre;
        nom = nomObjet(f, l.variable);
        return false;
    }
    const double n = reelObjet(f, objet, 3);
    l.debut = reelObjet(f, objet, 1);
    l.pas = reelObjet(f, objet, 2);
    // The limits apply to the rounded count: 0.5 rounds to 1 and is accepted, 500.4 gives 500, but
    // 500.5 gives 501 and is refused. Testing for finite values first also keeps lround below
    // within its range.
    if (!std::isfinite(n) || std::round(n) < 1 || std::round(n) > lignesMaxTableau || !std::isfinite(l.debut) ||
        !std::isfinite(l.pas))
        return false;
    l.lignes = static_cast<std::int32_t>(std::lround(n));
    return true;
}

// The shared function makes the selection; the figure supplies the antecedents of each object
// through the callback, which holds f by reference.
std::vector<std::uint8_t> listeARecalculer(const TfigureVarenda& f, const LectureTableau& l) {
    return fen::listeARecalculerTableau(l.variable, l.objets, f.nbObjets,
                                        [&f](int o) { return ensembleAntecedents(f, o); });
}

namespace {

const void* figureTableauPlan(std::int32_t numero) { return figureNumero(numero); }

bool litTableauPlan(std::int32_t numero, std::uint8_t objet, std::vector<std::string>& titres, std::int32_t& lignes) {
    const TfigureVarenda* f = figureNumero(numero);
    LectureTableau l;
    std::uint16_t erreur = 0;
    std::string nom;
    if (!f || !litObjetTableau(*f, objet, l, erreur, nom)) return false;
    // The outputs are written only once the object has been read, so a false return leaves titres
    // and lignes as they were. Column 0 gets the variable's name, like any other column.
    titres.clear();
    for (const std::uint8_t o : l.objets) titres.push_back(nomObjet(*f, o));
    lignes = l.lignes;
    return true;
}

bool calculeTableauPlan(std::int32_t numero, std::uint8_t objet, std::int32_t decalage, std::int32_t lignes,
                        fen::TcolonnesBrutes& brutes) {
    TfigureVarenda* pf = figureNumero(numero);
    LectureTableau l;
    std::uint16_t erreur = 0;
    std::string nom;
    if (!pf || !litObjetTableau(*pf, objet, l, erreur, nom)) return false;
    TfigureVarenda& f = *pf;
    // These callbacks give the shared loop its access to the live figure. They capture l and f by
    // reference, so calcul must not outlive this call.
    fen::TcalculTableau calcul{
        .lit =
            [&] {
                // Validity and its reason are taken along with the value, and remet writes back
                // all three. Restoring the value alone could leave the variable marked with a
                // state that belongs to a computed row.
                const TdescripteurObjet& v = objetNumero(f, l.variable);
                return fen::TvariableTableau{reelObjet(f, l.variable, 1), v.nonValide, v.raisonNonValide};
            },
        .remet =
            [&](const fen::TvariableTableau& e) {
                fixeReelObjet(f, l.variable, 1, e.valeur);
                objetNumero(f, l.variable).nonValide = e.invalide;
                objetNumero(f, l.variable).raisonNonValide = e.raison;
            },
        .recalcule = [&](std::uint8_t o) { recalculeObjet(f, o); },
        .cellule =
            [&](std::size_t j) {
                // An invalid object shows "*" and its real is not read. A valid one shows its
                // first real with the decimals of its own column, at the same index j as in
                // objets.
                const std::uint8_t o = l.objets[j];
                return objetNumero(f, o).nonValide ? std::string("*")
                                                   : base::texteReelChiffres(reelObjet(f, o, 1), l.decimales[j]);
            },
    };
    fen::objetsParDescripteur<&TdescripteurObjet::nbReelsObj, &TdescripteurObjet::nonValide,
                              &TdescripteurObjet::raisonNonValide>(calcul, f);
    fen::calculeLignesTableau(calcul, listeARecalculer(f, l), l.objets.size(), decalage, lignes, l.debut, l.pas, brutes);
    return true;
}

bool titreTableauPlan(std::int32_t numero, std::string& titre) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f) return false;
    titre = std::string(f->titre.vue());
    return true;
}

const fen::TcrochetsTableau crochetsTableauPlan{
    .genre = typeAnnexeTableauDeValeurs,
    .figure = figureTableauPlan,
    .lit = litTableauPlan,
    .calcule = calculeTableauPlan,
    .titreFigure = titreTableauPlan,
    .traitsEpais = [](std::int32_t n) { const TfigureVarenda* f = figureNumero(n); return f && f->traitsEpais != 0; },
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .rectangleClient = rectangleClientFigure,
    .rattache = rattacheFenetreAFigure,
    .pressePapiers = poseTexteDansPressePapiers,
    .fermeture = fermetureParGestionnaire,
    .table = tablePartagee,
    .largeurCaractereEpais = 30,
    .pixelsEpais = 48,
    .hauteurLigneEpais = 64,
    .defilement = true,
};

}  // namespace

// ---- the library's side ----

TFenetreDuTableauDeValeurs* tableauDeValeursOuvert() { return ouvertTableau; }

void prepareTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre) { fenetre.prepare(); }
void remplitTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre) { fenetre.remplit(); }

void afficheTableauDeValeurs(std::int32_t numero, int objet) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    LectureTableau l;
    std::uint16_t erreur = 0;
    std::string nom;
    // The object is checked before anything is closed: on an unsuitable one the message is shown
    // and a table already open stays open.
    if (!litObjetTableau(f, objet, l, erreur, nom)) {
        nomErreur1.affecte(nom);
        afficheErreur(erreur);
        return;
    }
    if (ouvertTableau) fermeFenetreAnnexe();
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    auto* w = new TFenetreDuTableauDeValeurs(numero, static_cast<std::uint8_t>(objet), crochetsTableauPlan);
    // The window is recorded in both places before prepare, so that a failure there can go through
    // fermeFenetreAnnexe, the same close as for a window in use. It is shown only after prepare
    // succeeds.
    ouvertTableau = w;
    t->typeFenetreAnnexe = typeAnnexeTableauDeValeurs;
    t->fenetreAnnexe = w->handle();
    if (!w->prepare()) {
        fermeFenetreAnnexe();
        return;
    }
    plat::showWindow(w->handle(), plat::SW_SHOW);
}

// The pointer is cleared before the window is released, so code that runs during the release
// already sees no open table.
void fermeTableauDeValeurs() { libereFenetreAnnexe(std::exchange(ouvertTableau, nullptr)); }

void remontreTableauDeValeurs() {
    if (ouvertTableau) plat::showWindow(ouvertTableau->handle(), plat::SW_SHOW);
}

void renumeroteTableauDeValeurs(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    // Figures are compared by address, so renumbering another figure leaves the table alone.
    if (!ouvertTableau || ouvertTableau->figure() != static_cast<const void*>(&f)) return;
    // The command object follows its number; its antecedents are renumbered in the figure.
    const std::uint8_t nouveau = nouveaux[ouvertTableau->objetCommande()];
    // The array is indexed by old number, and 0 marks a deleted object. If entry 40 holds 38, the
    // table now follows object 38; if it holds 0, the table closes.
    if (nouveau != 0) {
        ouvertTableau->suitObjet(nouveau);
        return;
    }
    const TtableDesVariablesPartagees* t = tablePartagee();
    // While the shared table still records kind 9, closing goes through the common path for tool
    // windows. Otherwise that path would not concern this window, and it is released directly.
    if (t && t->typeFenetreAnnexe == typeAnnexeTableauDeValeurs) fermeFenetreAnnexe();
    else fermeTableauDeValeurs();
}

}  // namespace vr

VK_EXPORT void DemandeFermetureFenetreDuTableauDeValeurs() {
    base::gardeEntree([] {
        if (vr::tableauDeValeursOuvert()) vr::fermeFenetreAnnexe();
    });
}

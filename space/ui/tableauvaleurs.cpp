// The space figure's table of values: the shared window on this library's objects.
#include "space/ui/tableauvaleurs.h"

#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/commandes.h"
#include "space/model/moteur.h"
#include "space/ui/fenetremere.h"

// Reads a table-of-values object of a space figure, checks it, computes its rows by running the
// variable over them on the live figure, and shows them in the shared table window. The window's
// hooks take a figure number and an object number, so each call looks the figure up again and,
// where it needs the object, rereads and rechecks it. One table at most is tracked as open; its
// pointer and the shared table's fields are set together at opening. The installation at the end
// must run before the command objects can open a table or the mother window can close one by its
// kind.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

// Null when no table is open. The window is owned here: fermeTableauDeValeurs clears this pointer
// and deletes it.
constinit fen::TFenetreDuTableauDeValeurs* ouvertTableauKR = nullptr;

// One title per column, in the order of the antecedents, the variable first. On failure titres and
// lignes keep what they held.
bool litTableauEspace(std::int32_t numero, std::uint8_t objet, std::vector<std::string>& titres, std::int32_t& lignes) {
    const TfigureKorimble* f = figureDeNumero(numero);
    LectureTableauKR l;
    if (!f || !litObjetTableauKR(*f, objet, l)) return false;
    titres.clear();
    for (const std::uint8_t o : l.objets) titres.push_back(nomObjet(*f, o));
    lignes = l.lignes;
    return true;
}

bool calculeTableauEspace(std::int32_t numero, std::uint8_t objet, std::int32_t decalage, std::int32_t lignes,
                          fen::TcolonnesBrutes& brutes) {
    TfigureKorimble* f = figureDeNumero(numero);
    LectureTableauKR l;
    // The whole table is computed in one go, so a first row other than 0, or a row count that is
    // no longer the object's, is refused.
    if (!f || !litObjetTableauKR(*f, objet, l) || decalage != 0 || lignes != l.lignes) return false;
    return calculeTableauKR(*f, l, brutes);
}

bool titreTableauEspace(std::int32_t numero, std::string& titre) {
    const TfigureKorimble* f = figureDeNumero(numero);
    if (!f) return false;
    titre = std::string(f->titreFigure.vue());
    return true;
}

// The close box: while the mother window closes the window it hides; otherwise the mother
// window is asked to close it.
bool fermetureTableauEspace(plat::WidgetWindow& fenetre) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // With no shared table there is nothing to pass a request through, so the window just hides.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(fenetre.handle(), plat::SW_HIDE);
        return true;
    }
    base::fermeFenetreAnnexeDe(t, fenetre.handle());
    return false;
}

const fen::TcrochetsTableau crochetsTableauEspace{
    .genre = genreAnnexeTableValeurs,
    .figure = [](std::int32_t n) -> const void* { return figureDeNumero(n); },
    .lit = litTableauEspace,
    .calcule = calculeTableauEspace,
    .titreFigure = titreTableauEspace,
    .traitsEpais = [](std::int32_t n) { const TfigureKorimble* f = figureDeNumero(n); return f && f->traitsEpais != 0; },
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .rectangleClient = rectangleClientFigure,
    .rattache = rattacheFenetreAFigure,
    .pressePapiers = fen::texteDansPressePapiers,
    .fermeture = fermetureTableauEspace,
    .table = VRTableDesVariablesPartagees,
    .largeurCaractereEpais = 40,
    .pixelsEpais = 64,
    .hauteurLigneEpais = 80,
    .defilement = false,
};

}  // namespace

// The reading is cleared first, then filled as the checks pass: after false it may be half filled
// and must not be used.
bool litObjetTableauKR(const TfigureKorimble& f, int objet, LectureTableauKR& l) {
    l = {};
    if (objet < premierObjetUtilisateur || objet > f.nombreObjets) return false;
    const TdescripteurObjet& d = objetNumero(f, objet);
    if (d.codeConstruction != codeTableauValeurs || d.nbAntecedents < 1) return false;
    const int k = d.nbAntecedents;
    // Three reals for start, step and row count, then one per column for its decimals: with 2
    // antecedents 5 reals are needed, and the decimals are reals 4 and 5.
    if (d.nbReels < k + 3) return false;
    for (int j = 1; j <= k; ++j) {
        const std::uint8_t o = antecedentObjet(f, objet, j);
        if (o == 0 || o > f.nombreObjets) return false;
        l.objets.push_back(o);
        l.decimales.push_back(fen::decimalesTableau(reelObjet(f, objet, j + 3)));
    }
    // The variable is also the first column. It must be a free real, because the computation
    // writes values straight into it.
    l.variable = l.objets[0];
    const TdescripteurObjet& v = objetNumero(f, l.variable);
    if (v.categorie != categorieReel || v.codeConstruction != codeVariableReelleLibre) return false;
    const double n = reelObjet(f, objet, 3);
    l.debut = reelObjet(f, objet, 1);
    l.pas = reelObjet(f, objet, 2);
    // The grid holds one row per value: a count past the cap is refused, not allocated.
    if (!std::isfinite(n) || std::round(n) < 1 || std::round(n) > lignesMaxTableauKR || !std::isfinite(l.debut) ||
        !std::isfinite(l.pas))
        return false;
    // Both round and lround take halves away from zero, so the count tested is the count stored:
    // 0.5 gives 1 row, 500.4 gives 500, and 500.5 was refused as 501.
    l.lignes = static_cast<std::int32_t>(std::lround(n));
    return true;
}

std::vector<std::uint8_t> listeARecalculerKR(const TfigureKorimble& f, const LectureTableauKR& l) {
    return fen::listeARecalculerTableau(l.variable, l.objets, f.nombreObjets,
                                        [&f](int o) { return ensembleAntecedents(f, o); });
}

bool calculeTableauKR(TfigureKorimble& f, const LectureTableauKR& l, fen::TcolonnesBrutes& brutes) {
    // References into the live figure, not copies: writing through them is what makes
    // recalculeObjet see the new value.
    TdescripteurObjet& v = objetNumero(f, l.variable);
    double& valeurVariable = reelNumero(f, v.premierReel);
    // Value, invalid flag and reason are read and put back together; restoring the value alone
    // could leave the variable marked as a row left it.
    fen::TcalculTableau calcul{
        .lit = [&] { return fen::TvariableTableau{valeurVariable, v.objetInvalide, v.raisonInvalidite}; },
        .remet =
            [&](const fen::TvariableTableau& e) {
                valeurVariable = e.valeur;
                v.objetInvalide = e.invalide;
                v.raisonInvalidite = e.raison;
            },
        .recalcule = [&](std::uint8_t o) { recalculeObjet(f, o); },
        .cellule =
            [&](std::size_t j) {
                // Column j indexes objets and decimales alike, which litObjetTableauKR fills in
                // step. An object invalid for this row shows a star instead of its first real.
                const std::uint8_t o = l.objets[j];
                return objetNumero(f, o).objetInvalide ? std::string("*")
                                                       : base::texteReelChiffres(reelObjet(f, o, 1), l.decimales[j]);
            },
    };
    fen::objetsParDescripteur<&TdescripteurObjet::nbReels, &TdescripteurObjet::objetInvalide,
                              &TdescripteurObjet::raisonInvalidite>(calcul, f);
    fen::calculeLignesTableau(calcul, listeARecalculerKR(f, l), l.objets.size(), 0, l.lignes, l.debut, l.pas, brutes);
    return true;
}

fen::TFenetreDuTableauDeValeurs* tableauDeValeursOuvertKR() { return ouvertTableauKR; }

void afficheTableauDeValeurs(std::int32_t numero, int objet) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // The object number is narrowed to 8 bits below, hence the bound of 255.
    if (!t || !plat::widgetApplication() || objet < 0 || objet > 255) return;
    TfigureKorimble& f = *figureDeNumero(numero);
    LectureTableauKR l;
    if (!litObjetTableauKR(f, objet, l)) return;
    // Reserved only once the object has been checked, so a bad command leaves the current tool
    // window alone. It must also come before the new window, since ouvertTableauKR is overwritten
    // below without a delete.
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    auto* w = new fen::TFenetreDuTableauDeValeurs(numero, static_cast<std::uint8_t>(objet), crochetsTableauEspace);
    // Pointer, kind and handle are recorded before prepare, so that the failure path can close the
    // window through its registered kind.
    ouvertTableauKR = w;
    t->typeFenetreAnnexe = genreAnnexeTableValeurs;
    t->fenetreAnnexe = w->handle();
    if (!w->prepare()) {
        fermeFenetreAnnexe();
        return;
    }
    plat::showWindow(w->handle(), plat::SW_SHOW);
}

void fermeTableauDeValeurs() {
    // The pointer is cleared before the window is touched, so a call made during the closing, or a
    // second one later, finds nothing to close.
    fen::TFenetreDuTableauDeValeurs* w = std::exchange(ouvertTableauKR, nullptr);
    if (!w) return;
    plat::showWindow(w->handle(), plat::SW_HIDE);
    plat::setParent(w->handle(), 0);
    delete w;
}

void remontreTableauDeValeurs() {
    if (!ouvertTableauKR) return;
    // showNormal brings a minimised frame back before the window itself is shown.
    if (QWidget* cadre = ouvertTableauKR->frame()) cadre->showNormal();
    plat::showWindow(ouvertTableauKR->handle(), plat::SW_SHOWNORMAL);
}

void renumeroteTableauDeValeursKR(const TfigureKorimble& f, const std::array<std::uint8_t, 256>& nouveaux) {
    if (!ouvertTableauKR || ouvertTableauKR->figure() != static_cast<const void*>(&f)) return;
    // The array is indexed by the old number: if entry 12 holds 11, a table on object 12 goes on
    // with 11; if it holds 0, the table closes.
    if (const std::uint8_t nouveau = nouveaux[ouvertTableauKR->objetCommande()]; nouveau != 0) {
        ouvertTableauKR->suitObjet(nouveau);
        return;
    }
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // While the shared table records this kind, closing goes through it so that its fields do not
    // keep a deleted window; otherwise the window is freed directly.
    if (t && t->typeFenetreAnnexe == genreAnnexeTableValeurs) fermeFenetreAnnexe();
    else fermeTableauDeValeurs();
}

void installeTableauDeValeurs() {
    enregistreGenreFenetreAnnexe(genreAnnexeTableValeurs, fermeTableauDeValeurs, remontreTableauDeValeurs);
    crochetsCommandes().afficheTableauDeValeurs = afficheTableauDeValeurs;
    crochetsCommandes().renumeroteObjets = renumeroteTableauDeValeursKR;
}

}  // namespace kr

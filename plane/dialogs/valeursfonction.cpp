/*
 * Runs the window where a function is given point by point, and writes the result into a figure. A
 * request to edit an existing function waits in attente until that figure's window opens and the
 * constructor copies its points. Edits stay in the window's own table until Ok, which checks name
 * and room, pushes an undo state, then updates, adds or converts an object. One window at a time
 * is held in ouverteValFon and closed through the shared table's manager. Renumbered objects must
 * be reported here, since both the window and the waiting request hold object numbers.
 */
#include "plane/dialogs/valeursfonction.h"

#include <QFrame>
#include <algorithm>

#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "fenetres/valeursfonction.h"
#include "plane/dialogs/annexesoutils.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tableauvaleurs.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/memo.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/creation.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/miseajour.h"
#include "plane/model/objets.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"
#include "plane/text/noms.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseSepareParEspace = 652,
    phraseValeurIncorrecte = 608,
};
constexpr std::uint16_t contexteAideValFon = 128;
constexpr std::uint8_t origineAvecConfirmation = 4;
// Highest number a new object may take; a name that would need 253 or more is refused as a full
// structure.
constexpr int objetMaxCree = 252;

constinit TFenetreValFon* ouverteValFon = nullptr;

// The function the modification command chose, waiting for its figure's window.
struct Attente {
    // Compared by address with the figure whose window opens, so a request for one figure is not
    // used by another.
    TfigureVarenda* figure = nullptr;
    // 0 stands for no object: the window then defines a new function.
    std::uint8_t objet = 0;
};
constinit Attente attente{};

// Works on a copy because the blanks are removed in place. Blanks inside the text stay.
std::string sansBlancs(std::string_view t) {
    std::string s(t);
    base::oteBlancsExtremes(s);
    return s;
}

}  // namespace

// Forwards to the shared function of the same name; without the fen:: qualifier the call would
// come back here.
void ajouteLignesCollees(Tfonction& table, std::string_view texte) { fen::ajouteLignesCollees(table, texte); }

// ---- the window ----

namespace {

// The text is stored before the message is shown, since the message can quote it, as in "Valeur
// incorrecte: a". An empty text leaves the stored one alone.
void erreurValFon(std::uint16_t numero, std::string_view texte1) {
    if (!texte1.empty()) nomErreur1.affecte(texte1);
    afficheErreur(numero);
}

const fen::TcrochetsValFon crochetsValFon{
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .aide = [](plat::Hwnd h) { AppelAideVR32(h, 1, contexteAideValFon); },
    .erreur = erreurValFon,
    .pressePapiers = [](plat::Hwnd h, std::string_view t) { poseTexteDansPressePapiers(h, t); },
    .erreurSansBlanc = phraseSepareParEspace,
    .erreurValeurIncorrecte = phraseValeurIncorrecte,
    .erreurSaturee = erreurStructureSaturee,
    .raccourciRefaire = Qt::CTRL | Qt::ALT | Qt::Key_Z,
};

}  // namespace

TFenetreValFon::TFenetreValFon(TfigureVarenda& figure, std::int32_t numero, std::uint8_t objet)
    : TFenetreValFonCommune(crochetsValFon), figure_(&figure), numeroFigure_(numero), objet_(objet) {
    // The function chosen by the modification command.
    if (objet_ != 0 && objet_ <= figure.nbObjets) {
        nom_->setText(plat::toQString(nomObjet(figure, objet_)));
        caseFonction_ = objetNumero(figure, objet_).caseFonction;
        // Points are loaded only from a function by values. An object of another kind gives its
        // name and an empty table.
        if (caseFonction_ != 0)
            if (const Tfonction* t = fonctionObjet(figure, objet_); t && t->genreFonction == fonctionParValeurs)
                fen::copiePointsValFon(*t, edition_.table());
    } else {
        objet_ = 0;
    }
    // Box and grid are set after the copy, so they show the loaded function and not the empty
    // table.
    interpolation_->setChecked(edition_.table().interpolee != 0);
    remplitGrilleValFon();
    // The etched line under the menu, across the window.
    if (QWidget* c = client()) {
        auto* trait = new QFrame(c);
        trait->setObjectName("Bevel1");
        trait->setFrameStyle(QFrame::HLine | QFrame::Sunken);
        trait->setGeometry(0, 0, c->width(), 2);
    }
}

TFenetreValFon::~TFenetreValFon() { detruitValFon(); }

// The close box cancels, through the manager.
void TFenetreValFon::fermetureDemandee() { fermetureParGestionnaire(*this); }

// ---- Ok and cancel ----

void TFenetreValFon::quitte() {
    // The number is looked up again and compared by address: if the figure has closed, or its
    // number now serves another, figure_ must not be followed.
    if (TfigureVarenda* f = figureNumero(numeroFigure_); f == figure_) f->commandeDialogue = 128;
    if (TtableDesVariablesPartagees* t = tablePartagee()) base::fermeFenetreAnnexeDe(t, handle());
}

void TFenetreValFon::boutonAnnulerClick() { quitte(); }

// Refusals return before empileAnnulation, so they leave both the figure and its undo untouched
// and the window open. After that point each branch goes through to the end.
void TFenetreValFon::BoutonOkClick() {
    TfigureVarenda* pf = figureNumero(numeroFigure_);
    if (pf != figure_ || !pf) {
        quitte();
        return;
    }
    TfigureVarenda& f = *pf;
    // Cut to ten characters before trimming, so leading blanks count towards the ten.
    const std::string nom = sansBlancs(plat::fromQString(nom_->text()).substr(0, 10));
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    // k comes back as the number of the object that bears this name, or the one after the last for
    // a new name. Declining the confirmation gives erreurAnnulee, which returns without a message.
    nomObjetACreer(f, categorieFonction, nom, origineAvecConfirmation, k, e);
    if (e == erreurAnnulee) return;
    if (e > dernierCodeNonBloquant) {
        afficheErreur(e);
        return;
    }
    edition_.table().interpolee = interpolation_ && interpolation_->isChecked() ? 1 : 0;
    // The mark has the opposite sense of the box: set, it means no interpolation.
    const auto marqueInterpolation = [&](TdescripteurObjet& d) {
        if (edition_.table().interpolee) d.marques = static_cast<std::uint16_t>(d.marques & ~marqueBloque);
        else d.marques = static_cast<std::uint16_t>(d.marques | marqueBloque);
    };

    Tfonction* cible = nullptr;
    if (k >= 1 && k <= f.nbObjets && objetNumero(f, k).codeConstruction == codeFonctionParValeurs &&
        (cible = fonctionObjet(f, k)) != nullptr) {
        // Its table changes in place.
        empileAnnulation(f, f);
        fen::copiePointsValFon(edition_.table(), *cible);
        marqueInterpolation(objetNumero(f, k));
        plat::showWindow(handle(), plat::SW_HIDE);
    } else {
        TdescripteurObjet d{};
        d.codeConstruction = codeFonctionParValeurs;
        d.numeroPrototype = 0;
        initialiseDescripteurObjet(f, f.couleurNouveauxObjets, d);
        d.nonValide = 0;
        marqueInterpolation(d);
        if (k > f.nbObjets) {
            if (k > objetMaxCree || !f.stockFonctions || emplacementFonctionLibre(*f.stockFonctions) == 0) {
                afficheErreur(erreurStructureSaturee);
                return;
            }
            empileAnnulation(f, f);
            d.caseFonction = nouvelleFonctionObjet(f, codeFonctionParValeurs);
            d.longueurNom = static_cast<std::uint8_t>(nom.size());
            // Positions in the names text count from 1, so after 5 characters the name starts at
            // 6. It must be computed before the name is appended.
            d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
            f.texteNoms += nom;
            ++f.nbObjets;
            objetNumero(f, f.nbObjets) = d;
        } else {
            // Another construction becomes a function by values: its own slot takes the table.
            TdescripteurObjet& ancien = objetNumero(f, k);
            // Copied before libereDonneesObjet, which releases what the old descriptor refers to.
            // A free slot is needed only when this one is 0.
            const std::uint8_t caseAncienne = ancien.caseFonction;
            if (caseAncienne == 0 && (!f.stockFonctions || emplacementFonctionLibre(*f.stockFonctions) == 0)) {
                afficheErreur(erreurStructureSaturee);
                return;
            }
            empileAnnulation(f, f);
            // Its name leaves the names text with its other entries, and comes back at the end.
            libereDonneesObjet(f, k);
            d.longueurNom = static_cast<std::uint8_t>(nom.size());
            d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
            f.texteNoms += nom;
            if (caseAncienne != 0) {
                // Slots count from 1 and the array from 0, so slot 3 is entry 2. Taking the entry
                // by reference puts the new table in the same slot, which objects built on k keep
                // using.
                Tfonction*& place = f.stockFonctions->fonctions[caseAncienne - 1u];
                nouvelleFonction(fonctionParValeurs, place);
                f.stockFonctions->possedees[caseAncienne - 1u] = 1;
                d.caseFonction = caseAncienne;
            } else {
                d.caseFonction = nouvelleFonctionObjet(f, codeFonctionParValeurs);
            }
            objetNumero(f, k) = d;
        }
        // Both creating branches meet here, because the function's table exists only once its
        // descriptor is in place.
        if (Tfonction* t = fonctionObjet(f, k)) fen::copiePointsValFon(edition_.table(), *t);
    }
    objet_ = k;
    // Saved, the function would otherwise be lost without a question.
    f.figureModifiee = 1;
    previentHoteModification(numeroFigure_, true);
    // Objects built on k come after it, so the last object has none to redraw. With f as 1 and its
    // graph as 2, the graph is recalculated.
    if (k < f.nbObjets) {
        TensembleObjets change;
        change.ajoute(k);
        recalculeEtRedessineDependants(f, change);
    }
    if (f.importationActive && !f.listeVariablesPartagees) inscritVariablesPartagees(numeroFigure_);
    quitte();
    // Runs after quitte and uses only f, not the window's members, as the window has been closed
    // by then.
    if (crochetsRendu.exporteValeursPartagees) crochetsRendu.exporteValeursPartagees(f);
}

// ---- the library's side ----

TFenetreValFon* fenetreValFonOuverte() { return ouverteValFon; }
bool valFonOuverte() { return ouverteValFon != nullptr; }

void afficheFenetreValFon(std::int32_t numero) {
    if (numero < 1 || numero > nombreFiguresOuvertes || !figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    // A refusal here leaves a waiting request in place, since it is taken only below.
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    std::uint8_t objet = 0;
    // Taking the request also clears it, so the next window of the figure starts a new function.
    if (attente.figure == &f) objet = std::exchange(attente, {}).objet;
    auto* w = new TFenetreValFon(f, numero, objet);
    ouverteValFon = w;
    t->typeFenetreAnnexe = typeAnnexeValeursFonction;
    t->fenetreAnnexe = w->handle();
    rattacheFenetreAFigure(numero, w->handle());
    plat::showWindow(w->handle(), plat::SW_SHOW);
    // A chosen function already has its name, so typing starts with the points; a new one starts
    // with the name.
    if (w->objet() != 0) w->editAnteIm()->setFocus(Qt::OtherFocusReason);
    else w->editNom()->setFocus(Qt::OtherFocusReason);
}

void fermeFenetreValFon() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->expressionOuverte) fermeFenetreExpression();
    // A chooser serving the window goes with it.
    if (ouverteValFon && rappelsUtilesOuverts()) fermeRappelsUtiles();
    // The pointer is cleared before the window is released, so anything that asks during the
    // release finds none open.
    libereFenetreAnnexe(std::exchange(ouverteValFon, nullptr));
}

void remontreFenetreValFon() {
    if (!ouverteValFon) return;
    plat::showWindow(ouverteValFon->handle(), plat::SW_SHOW);
    if (ouverteValFon->editAnteIm()) ouverteValFon->editAnteIm()->setFocus(Qt::OtherFocusReason);
}

// Only records the request, replacing an earlier one; no window opens until afficheFenetreValFon
// runs for this figure.
void editeFonctionParValeurs(TfigureVarenda& f, int objet) {
    attente = {&f, static_cast<std::uint8_t>(objet)};
}

// nouveaux is indexed by old number; 0 marks a removed object and turns the window or the request
// back to a new function. The table of values is passed the same numbers.
void renumeroteFenetreValFon(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    if (attente.figure == &f) attente.objet = nouveaux[attente.objet];
    if (ouverteValFon && ouverteValFon->figure() == &f) ouverteValFon->suitObjet(nouveaux[ouverteValFon->objet()]);
    renumeroteTableauDeValeurs(f, nouveaux);
}

}  // namespace vr

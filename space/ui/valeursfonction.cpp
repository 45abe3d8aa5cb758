/*
 * Takes a table of points from a figure into an editing window and back. Opening reserves the
 * annex window, then fills the editor from the function the redefine dialog left waiting, or
 * leaves it empty. Ok hands the edited copy to valideValeursFonction, which settles the name,
 * changes or makes the object, recomputes what depends on it and tells the host. The open window
 * and the waiting choice are the file's own state, and installeValeursFonction has to run before
 * the dispatcher or the dialog can reach any of it.
 */
#include "space/ui/valeursfonction.h"

#include <algorithm>
#include <string>
#include <utility>

#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "fenetres/tableauvaleurs.h"
#include "platform/qtext.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/creation.h"
#include "space/model/descripteurobjet.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/model/renumerotation.h"
#include "space/text/noms.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/pilotage.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {
constexpr std::uint8_t origineValFonConfirmee = 4;
}  // namespace

// nomObjetACreer settles which object is meant: k is an existing number when the name is taken, or
// one past nombreObjets for a new function. The three outcomes below follow from k and from what
// that object already is.
std::uint16_t valideValeursFonction(std::int32_t numero, std::string_view nomSaisi, const Tfonction& table,
                                    bool interpolee, std::uint8_t& objetCree) {
    TfigureKorimble* pf = figureDeNumero(numero);
    // An unknown figure gives 0 and leaves objetCree untouched, so a caller that uses the object
    // checks the figure first, as BoutonOkClick does.
    if (!pf) return 0;
    TfigureKorimble& f = *pf;
    // The cut to ten characters comes before the trimming, so leading blanks count: two blanks and
    // ten letters leave eight letters.
    std::string nom(nomSaisi.substr(0, std::min<std::size_t>(nomSaisi.size(), 10)));
    base::oteBlancsExtremes(nom);
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    nomObjetACreer(f, categorieFonction, nom, origineValFonConfirmee, k, e);
    // A cancelled confirmation is the user's own answer and shows no message; other blocking
    // errors do.
    if (e == erreurAnnulee) return e;
    if (bloque(e)) {
        afficheErreur(e);
        return e;
    }
    // The object's flag is what the writer writes and the reader rebuilds the table's from.
    const auto pose = [&](Tfonction& t) {
        // The interpolation is set after the copy, so the argument decides whatever flag the
        // edited table had. The object's mark has the opposite sense: it is set when there is no
        // interpolation.
        fen::copiePointsValFon(table, t);
        t.interpolee = interpolee ? 1 : 0;
        fixeMarqueObjet(objetNumero(f, k), marqueSansPilotage, !interpolee);
    };
    // Already a function by values with its table: the points change in place, and the object
    // keeps its number, name and appearance. The undo state is taken before the first write.
    if (k <= f.nombreObjets && objetNumero(f, k).codeConstruction == codeFonctionParValeurs && fonctionObjet(f, k)) {
        empileAnnulation(f, f);
        pose(*fonctionObjet(f, k));
    } else {
        const bool nouveau = k > f.nombreObjets;
        // A redefined function gives back its own slot, which the new table then takes.
        const bool aSaPlace = !nouveau && objetNumero(f, k).fonctionObjet != 0;
        // Both refusals come before the undo state and before any change, so a full figure or
        // store leaves the figure and its history as they were. Slot 0 means that no function is
        // free.
        if (k > capaciteObjets || (!aSaPlace && (!f.stockFonctions || premiereFonctionLibre(*f.stockFonctions) == 0))) {
            afficheErreur(erreurStructureSaturee);
            return erreurStructureSaturee;
        }
        empileAnnulation(f, f);
        TdescripteurObjet d{};
        initialiseDescripteurObjet(f, f.couleurCourante, d);
        d.codeConstruction = codeFonctionParValeurs;
        d.categorie = categorieFonction;
        // Done while the old descriptor still says what the object owns; overwritten first, its
        // data could no longer be found. It also frees the slot that nouvelleFonctionObjet takes
        // below when the store is full.
        if (!nouveau) libereDonneesObjet(f, k);
        d.longueurNom = static_cast<std::uint8_t>(nom.size());
        // Name positions count from 1 and are taken before the name is added: after 20 characters
        // of names, the new one starts at 21.
        d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        f.texteNoms += nom;
        if (nouveau) f.nombreObjets = k;
        // The whole descriptor is replaced first and the slot is written into it afterwards; the
        // other way round, the assignment would erase the slot.
        objetNumero(f, k) = d;
        objetNumero(f, k).fonctionObjet = nouvelleFonctionObjet(f, codeFonctionParValeurs);
        if (Tfonction* t = fonctionObjet(f, k)) pose(*t);
    }
    objetCree = k;
    // What was built on a redefined function follows its new table.
    if (k < f.nombreObjets && crochetsCommandes().recalculeEtRedessineDependants) {
        TensembleObjets change;
        change.ajoute(k);
        crochetsCommandes().recalculeEtRedessineDependants(f, change);
    }
    // Saved, the function would otherwise be lost without a question.
    f.figureModifiee = 1;
    // Comes last, so the host hears of the change once the object, its dependants and the modified
    // flag are all in place.
    previentHoteModification(numero, true);
    return 0;
}

// ---- the window ----

namespace {

enum : std::uint16_t { phraseSepareParEspaceKR = 675 };
constexpr std::uint16_t contexteAideValFonKR = 128;

// Null when no window is open. fermeFenetreValFonKR empties it and deletes the window.
constinit TFenetreValFonKR* ouverteValFonKR = nullptr;

// The function by values the redefine dialog chose, waiting for its figure's window.
struct AttenteValFonKR {
    // Compared with the figure being opened and not read through, so a choice left by a figure
    // since closed is harmless.
    const TfigureKorimble* figure = nullptr;
    std::uint8_t objet = 0;
};
constinit AttenteValFonKR attenteValFonKR{};

// The window asks the mother window to close it; its figure's pending command is this one again.
void quitteValFonKR(TFenetreValFonKR& w) {
    // The figure may be gone already; the window is then closed all the same.
    if (TfigureKorimble* f = figureDeNumero(w.numeroFigure())) f->commandeDialogue = commandeValeursFonction;
    if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) base::fermeFenetreAnnexeDe(t, w.handle());
}

}  // namespace

namespace {

// The text goes into nomErreur1 before the message is shown. An empty text leaves the former one
// there.
void erreurValFonKR(std::uint16_t numero, std::string_view texte1) {
    if (!texte1.empty()) nomErreur1.affecte(texte1);
    afficheErreur(numero);
}

// What the window code shared through TFenetreValFonCommune calls for phrases, help, errors and
// the clipboard. The error numbers let it report its own refusals with this library's messages.
const fen::TcrochetsValFon crochetsValFonKR{
    .phrase = [](std::uint16_t n) { return phraseDeNumero(n); },
    .aide = [](plat::Hwnd h) { AppelAideKR32(h, 1, contexteAideValFonKR); },
    .erreur = erreurValFonKR,
    .pressePapiers = [](plat::Hwnd h, std::string_view t) { fen::texteDansPressePapiers(h, t); },
    .erreurSansBlanc = phraseSepareParEspaceKR,
    .erreurValeurIncorrecte = erreurValeurIncorrecte,
    .erreurSaturee = erreurStructureSaturee,
    .raccourciRefaire = Qt::CTRL | Qt::SHIFT | Qt::Key_Z,
};

}  // namespace

TFenetreValFonKR::TFenetreValFonKR(std::int32_t numero, std::uint8_t objet)
    : TFenetreValFonCommune(crochetsValFonKR), numeroFigure_(numero), objet_(objet) {
    // The function the redefine dialog chose: its name and table.
    const TfigureKorimble* f = figureDeNumero(numero);
    // The range is tested before the object is looked up, so 0 or a number past the last object
    // reads nothing. The construction is tested too, because the object may have changed since it
    // was chosen.
    if (f && objet_ >= premierObjetUtilisateur && objet_ <= f->nombreObjets &&
        objetNumero(*f, objet_).codeConstruction == codeFonctionParValeurs) {
        nom_->setText(plat::toQString(nomObjet(*f, objet_)));
        // The points are copied into the editor, so the figure does not change before Ok.
        if (const Tfonction* t = fonctionObjet(*f, objet_)) fen::copiePointsValFon(*t, edition_.table());
    } else {
        // 0 tells the opening code that there is no function to edit, and so that the name has to
        // be typed.
        objet_ = 0;
    }
    // Read after the copy above, as are the points shown in the grid; earlier, both would show the
    // empty table.
    interpolation_->setChecked(edition_.table().interpolee != 0);
    remplitGrilleValFon();
}

TFenetreValFonKR::~TFenetreValFonKR() { detruitValFon(); }

// The close box cancels, unless the mother window is closing the window itself.
void TFenetreValFonKR::fermetureDemandee() {
    const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    // While the mother window is closing the annex, hiding is enough: cancelling here would ask it
    // for the same closing again.
    if (!t || t->fermetureAnnexeEnCours) plat::showWindow(handle(), plat::SW_HIDE);
    else boutonAnnulerClick();
}

void TFenetreValFonKR::boutonAnnulerClick() { quitteValFonKR(*this); }

void TFenetreValFonKR::BoutonOkClick() {
    // The figure can close while its window is open. There is then nothing to write to, and the
    // window just closes.
    if (!figureDeNumero(numeroFigure_)) {
        quitteValFonKR(*this);
        return;
    }
    std::uint8_t k = 0;
    const bool interpolee = interpolation_ && interpolation_->isChecked();
    // On an error the window stays open with its name and points, so that they can be corrected.
    if (valideValeursFonction(numeroFigure_, plat::fromQString(nom_->text()), edition_.table(), interpolee, k) != 0) return;
    objet_ = k;
    TfigureKorimble& f = *figureDeNumero(numeroFigure_);
    if (!f.variablesPartagees) inscritVariablesPartagees(f);
    quitteValFonKR(*this);
    if (TfigureKorimble* g = figureDeNumero(numeroFigure_)) exporteValeursPartagees(*g);
}

// ---- the library's side ----

TFenetreValFonKR* fenetreValFonOuverteKR() { return ouverteValFonKR; }

void afficheFenetreValFonKR(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!t || !plat::widgetApplication()) return;
    TfigureKorimble& f = *figureDeNumero(numero);
    // Every refusal comes before the window is built and before the waiting choice is used up, so
    // a failed opening loses nothing.
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    f.commandeDialogue = commandeValeursFonction;
    std::uint8_t objet = 0;
    // The exchange empties the choice, so the next opening starts from an empty table. A choice
    // made for another figure stays waiting.
    if (attenteValFonKR.figure == &f) objet = std::exchange(attenteValFonKR, {}).objet;
    auto* w = new TFenetreValFonKR(numero, objet);
    ouverteValFonKR = w;
    // The shared table gets the kind along with the handle: the kind is what the closing and
    // showing routines were registered under.
    t->typeFenetreAnnexe = genreAnnexeValFon;
    t->fenetreAnnexe = w->handle();
    rattacheFenetreAFigure(numero, w->handle());
    plat::showWindow(w->handle(), plat::SW_SHOW);
    // An existing function already has its name, so typing starts with the pairs; a new one needs
    // its name first.
    if (w->objet() != 0) w->editAnteIm()->setFocus(Qt::OtherFocusReason);
    else w->editNom()->setFocus(Qt::OtherFocusReason);
}

void editeFonctionParValeursKR(TfigureKorimble& f, int objet) {
    // Limited before the conversion, since 300 would otherwise wrap to 44 and point at another
    // object. A second choice replaces one still waiting.
    attenteValFonKR = {&f, static_cast<std::uint8_t>(std::clamp(objet, 0, 255))};
}

void fermeFenetreValFonKR() {
    // The pointer is emptied before the window is touched, so a second call, even one made during
    // the deletion, finds nothing to do.
    TFenetreValFonKR* w = std::exchange(ouverteValFonKR, nullptr);
    if (!w) return;
    plat::showWindow(w->handle(), plat::SW_HIDE);
    // Detached from its parent before the deletion, so the parent no longer counts it among its
    // children.
    plat::setParent(w->handle(), 0);
    delete w;
}

void remontreFenetreValFonKR() {
    if (!ouverteValFonKR) return;
    plat::showWindow(ouverteValFonKR->handle(), plat::SW_SHOW);
    if (ouverteValFonKR->editAnteIm()) ouverteValFonKR->editAnteIm()->setFocus(Qt::OtherFocusReason);
}

void installeValeursFonction() {
    // Ties the kind to its closing and showing routines. The two hooks below are how the
    // dispatcher opens the window and how the dialog leaves its choice.
    enregistreGenreFenetreAnnexe(genreAnnexeValFon, fermeFenetreValFonKR, remontreFenetreValFonKR);
    crochetsEvenements().afficheFenetreValFon = afficheFenetreValFonKR;
    crochetsDialogue().editeFonctionParValeurs = editeFonctionParValeursKR;
}

}  // namespace kr

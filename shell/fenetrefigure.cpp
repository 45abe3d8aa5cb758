/*
 * Ties one figure of the plane or the space library to a child window of the main window's MDI
 * area. The window's kind, fixed at construction, decides which library gets each call, and its
 * number, positive only while a figure exists, guards those calls. Window messages are copied into
 * one kept record and passed on, while saving, image export and the closing question are handled
 * here. Closing goes through the MDI frame, which asks the window first and then destroys the
 * figure before the widgets go.
 */
#include "shell/fenetrefigure.h"

#include <QCloseEvent>
#include <QMdiArea>

#include "base/fichiers.h"
#include "base/messagesprives.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/imagefigure.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pilotage.h"
#include "plane/render/pipeline.h"
#include "plane/render/sortieimage.h"
#include "plane/text/sauvegarde.h"
#include "space/foundation/figure.h"
#include "platform/dialogs.h"
#include "platform/filedialogs.h"
#include "platform/keys.h"
#include "shell/espace.h"
#include "shell/outils.h"

namespace shell {

namespace {

constexpr plat::Colorref blanc = 0xFFFFFF;
constexpr std::int32_t commandeEditeurFigure = 118;
constexpr std::int32_t commandeImpression = 301;
constexpr std::size_t longueurMaxNom = 255;
// Bits of the configuration's sets.
constexpr unsigned choixSansProposerSauvegarde = 4;
// Same values as bitOptionEnregistrer and bitOptionEnregistrerSous in shell/configuration.h; they
// must change together.
constexpr unsigned optionEnregistrer = 4;
constexpr unsigned optionEnregistrerSous = 5;

// Dereferences without a check: it may be called only for a space window, a kind the constructor
// grants only while the library is bound. Unbinding the library under a live space figure would
// break this.
const TbibliothequeEspace& espace() { return *bibliothequeEspace(); }

}  // namespace

TglobauxShell& globaux() {
    static TglobauxShell g;
    return g;
}

// The kind and file name are not parameters: the opener must put them in globaux() beforehand. An
// empty name makes a new, untitled figure. A numero_ of zero or less afterwards means there is no
// figure, and the other methods then do nothing or report failure.
TFenetreFigureDunmarel::TFenetreFigureDunmarel(QMdiSubWindow* sousFenetre)
    : plat::WidgetWindow(plat::WindowKind::Child), sousFenetre_(sousFenetre) {
    TglobauxShell& g = globaux();
    genre_ = g.genreProchaineFigure;
    // Without the space library a space request becomes a plane one, so that espace() is never
    // reached through a null table.
    if (genre_ == genreEspace && !bibliothequeEspace()) genre_ = genrePlan;
    setBackground(blanc);
    sousFenetre_->setWidget(frame());
    // These flags leave a title bar without its buttons, so in one-figure mode the user cannot
    // close or minimise the figure from its frame.
    if (g.modeUneFigure) sousFenetre_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const std::string nom = g.nomProchaineFigure;
    // The file's name until the library, reading it, tells otherwise (WM_TEXTE_A_CORRIGER, sent
    // before the creation returns); nothing names the window after.
    nomFichier_ = nom;
    // Set before the creation because WM_TEXTE_A_CORRIGER may turn it to true during that call;
    // set afterwards, it would wipe that out and let a save overwrite the file.
    sansTitre_ = nom.empty();
    numero_ = genre_ == genrePlan ? creeFigureVRPourFenetreExterne(handle(), nom.c_str(), blanc)
                                  : espace().creeFigureKRPourFenetreExterne(handle(), nom.c_str(), blanc);
    // A correction announced while numero_ was still unset is replayed here. It is posted, not
    // sent, so the box and the editor come from the message loop, once the number is stored.
    if (numero_ > 0 && correctionEnAttente_) plat::post(handle(), base::WM_TEXTE_A_CORRIGER, 0, 0);
}

TFenetreFigureDunmarel::~TFenetreFigureDunmarel() { detruitFigureDeLaFenetre(); }

std::string TFenetreFigureDunmarel::legende() const { return depuisQt(sousFenetre_->windowTitle()); }
// The title is also data: nomDeLaFigure reads it back through legende() to derive the figure's
// short name.
void TFenetreFigureDunmarel::metLegende(const std::string& legende) {
    sousFenetre_->setWindowTitle(versQt(legende));
    plat::setWindowText(handle(), legende);
}

void TFenetreFigureDunmarel::traiteMessage() {
    if (numero_ <= 0) return;
    if (genre_ == genrePlan)
        traiteMessageVRParNumero(numero_, &message_);
    else {
        // The space library takes the message in its own record.
        kr::TmessageFigure m{message_.message, message_.wParam, message_.lParam, message_.resultat};
        espace().traiteMessageKRParNumero(numero_, &m);
        message_ = {m.message, m.wParam, m.lParam, m.resultat};
    }
}

// message_ outlives the call, and callers pass its own fields for whatever a message does not
// bring. A key press after a click, for instance, goes out with the lParam left in the record, not
// with the key message's own.
void TFenetreFigureDunmarel::envoie(std::int32_t message, std::int32_t wParam, std::int32_t lParam) {
    message_.message = message;
    message_.wParam = wParam;
    message_.lParam = lParam;
    traiteMessage();
}

void TFenetreFigureDunmarel::envoieCommande(std::int32_t commande) { envoie(plat::WM_COMMAND, commande, message_.lParam); }

// Returning 0 ends the handling here; only messages without a case reach the base class. System
// keys are passed on as their ordinary counterparts, so Alt combinations reach the library as
// plain key messages.
plat::LResult TFenetreFigureDunmarel::handleMessage(std::uint32_t m, plat::WParam w, plat::LParam l) {
    using namespace plat;
    const auto w32 = static_cast<std::int32_t>(w);
    const auto l32 = static_cast<std::int32_t>(l);
    switch (m) {
    case WM_SIZE:
        if (numero_ > 0) envoie(WM_SIZE, message_.wParam, message_.lParam);
        return 0;
    case WM_KEYDOWN: case WM_SYSKEYDOWN: envoie(WM_KEYDOWN, w32, message_.lParam); return 0;
    case WM_KEYUP: case WM_SYSKEYUP: envoie(WM_KEYUP, w32, message_.lParam); return 0;
    case WM_CHAR: case WM_SYSCHAR: envoie(WM_CHAR, w32, message_.lParam); return 0;
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN:
        // A press in an inactive figure window activates it first.
        if (QMdiArea* zone = sousFenetre_->mdiArea(); zone && zone->currentSubWindow() != sousFenetre_)
            zone->setActiveSubWindow(sousFenetre_);
        envoie(static_cast<std::int32_t>(m), message_.wParam, l32);
        return 0;
    case WM_LBUTTONUP: case WM_RBUTTONUP: envoie(static_cast<std::int32_t>(m), message_.wParam, l32); return 0;
    case WM_MOUSEMOVE:
        // Moves with no button held are not sent.
        if (w & (MK_LBUTTON | MK_RBUTTON)) envoie(WM_MOUSEMOVE, message_.wParam, l32);
        return 0;
    case WM_LBUTTONDBLCLK:
        // The figure's menu, unless a tool window of either library is open.
        if (numero_ > 0 && table() && table()->typeFenetreAnnexe == 0) {
            if (genre_ == genrePlan)
                VRAfficheMenu(numero_);
            else
                espace().KRAfficheMenu(numero_);
        }
        return 0;
    case WM_MOUSEWHEEL: return 0;
    case WM_COMMAND: case WM_TIMER: envoie(static_cast<std::int32_t>(m), w32, l32); return 0;
    case WM_ERASEBKGND: return 0;
    case base::WM_MENUS_A_RAFRAICHIR:
        if (fenetrePrincipale_) post(fenetrePrincipale_, base::WM_MENUS_A_RAFRAICHIR, 0, 0);
        return 0;
    case base::WM_TEXTE_A_CORRIGER: {
        // The file was not read whole: saving must never write over it.
        sansTitre_ = true;
        const bool sansEditeur = w == base::sansTexteACorriger || w == base::texteSansTitre;
        // Once set it stays set: a later message with another code does not clear it.
        fichierRefuse_ = fichierRefuse_ || w == base::sansTexteACorriger;
        // Told by a box's loop while the figure is being made: its opener gives the caption.
        if (numero_ <= 0) {
            // Only the case that needs the editor is remembered; for the two other codes, marking
            // the figure untitled is enough at this point.
            correctionEnAttente_ = correctionEnAttente_ || !sansEditeur;
            return 0;
        }
        // sansTitre_ is now true, so this gives the generated name, such as "Varenda_3" for plane
        // figure 3, in place of the file's.
        metLegende(nomDeLaFigure());
        if (sansEditeur) return 0;
        messageBox(handle(), phrase(phraseFigureAcorriger), phrase(phraseErreur) + " !", MB_TASKMODAL | MB_ICONWARNING);
        envoieCommande(commandeEditeurFigure);
        return 0;
    }
    case base::WM_IMPRIMER: imprimeFigureDunmarel(); return 0;
    case base::WM_IMPORTATION_A_INTEGRER:
        if (numero_ > 0) {
            if (genre_ == genrePlan)
                VRimporteMouvement(numero_);
            else
                espace().KRimporteMouvement(numero_);
        }
        return 0;
    case WM_CLOSE:
        sousFenetre_->close();
        return 0;
    default: break;
    }
    return WidgetWindow::handleMessage(m, w, l);
}

void TFenetreFigureDunmarel::paint(plat::Dc& dc, const plat::PaintStruct&) {
    if (numero_ <= 0) return;
    if (genre_ == genrePlan)
        repeintFigureVRparNumero(numero_, &dc);
    else
        espace().repeintFigureKRparNumero(numero_, &dc);
}

std::string TFenetreFigureDunmarel::nomDeLaFigure() const {
    if (sansTitre_) return (genre_ == genrePlan ? "Varenda_" : "Korimble_") + std::to_string(numero_);
    // Drive and folders (either separator) go before the extension, so that a dot in a folder
    // name cuts nothing of the file's.
    std::string n = legende();
    // "C:\figs.v2\cube.k3w" becomes "\figs.v2\cube.k3w", then "cube.k3w", then "cube". Only the
    // last dot cuts, so "plan.v1.v2w" gives "plan.v1".
    if (const auto deuxPoints = n.find(':'); deuxPoints != std::string::npos) n.erase(0, deuxPoints + 1);
    if (const auto barre = n.find_last_of("\\/"); barre != std::string::npos) n.erase(0, barre + 1);
    if (const auto point = n.rfind('.'); point != std::string::npos) n.erase(point);
    return n;
}

// True only when the figure has been written. An untitled figure goes straight to the "save as"
// path, and so does a named one whose save fails for a reason other than its size, which lets the
// user choose another place.
bool TFenetreFigureDunmarel::sauveFigureDeLaFenetre() {
    if (!sansTitre_ && numero_ > 0) {
        const std::int32_t r = genre_ == genrePlan ? VRsauveFigure(numero_, nomFichier_.c_str())
                                                   : espace().KRsauveFigure(numero_, nomFichier_.c_str());
        if (r == 0) return true;
        // Told why: under another name it would be refused the same.
        if (r == base::sauvegardeTropGrande) return false;
    }
    return sauveFigureSousDeLaFenetre();
}

bool TFenetreFigureDunmarel::sauveFigureSousDeLaFenetre() {
    if (numero_ <= 0) return false;
    const base::ChaineCourte propose = base::ChaineCourte::de(nomDeLaFigure());
    const char* choisi = genre_ == genrePlan ? VRsauveFigureSous(numero_, &propose)
                                             : espace().KRsauveFigureSous(numero_, &propose);
    const std::string nom = choisi ? std::string(choisi) : std::string();
    // Null and empty both mean that nothing was saved; file name, caption and untitled mark then
    // stay as they were. After a success the mark is cleared, so the next plain save writes to
    // this name without asking.
    if (nom.empty()) return false;
    nomFichier_ = nom.substr(0, longueurMaxNom);
    metLegende(nomFichier_);
    sansTitre_ = false;
    return true;
}

bool TFenetreFigureDunmarel::enregistreImageDeLaFenetre() {
    if (numero_ <= 0) return false;
    // The first type is the default; the dialog gives a bare name the type the user picks. It
    // begins where the figures' boxes do.
    const std::string types = phrase(phraseFiltreImage);
    plat::FileDialogRequest demande{plat::FileDialogKind::Save, phraseSansEt(phraseTitreImage), types,
                                    base::dossierDesFigures(table()), {}, plat::filterExtension(types, 0), false};
    // A failed write shows the error and asks for a name again; the loop ends only with a written
    // image or a cancelled dialog.
    for (;;) {
        const auto nom = plat::fileDialog(demande);
        if (!nom) return false;
        const bool ok = genre_ == genrePlan ? VRenregistreImageFigure(numero_, nom->c_str())
                                            : espace().KRenregistreImageFigure(numero_, nom->c_str()) != 0;
        if (ok) return true;
        plat::messageBox(handle(), phrase(phraseErreurEnregistrement), phrase(phraseErreurBang), plat::MB_ICONWARNING);
    }
}

void TFenetreFigureDunmarel::imprimeFigureDeLaFenetre() {
    if (numero_ <= 0) return;
    // Done for both kinds of figure, before the command that makes the figure's own library print.
    VRmetAjourPrinter();
    envoieCommande(commandeImpression);
}

// Tells whether closing should offer to save. Without a shared table a modified figure always gets
// the question.
bool TFenetreFigureDunmarel::sauvegardeAproposer() const {
    if (!figureDeLaFenetreModifiee()) return false;
    const TtableDesVariablesPartagees* t = table();
    if (!t) return true;
    if (t->autresChoix.contient(choixSansProposerSauvegarde)) return false;
    // With both save items hidden there is no offer, unless copieInterdite is set. Hiding only bit
    // 4 still leads to the question, since bit 5 is missing from the set.
    if (!t->copieInterdite && t->optionsMenusCachees.contient(optionEnregistrer) &&
        t->optionsMenusCachees.contient(optionEnregistrerSous))
        return false;
    return true;
}

// True lets the window close. A tool window blocks it only when both figure number and window
// handle name this window as its owner, and annexeAccordee skips that test.
bool TFenetreFigureDunmarel::accepteFermeture(bool annexeAccordee) {
    const TtableDesVariablesPartagees* t = table();
    if (!annexeAccordee && t && t->typeFenetreAnnexe != 0 && t->figureProprietaireAnnexe == numero_ &&
        t->fenetreProprietaireAnnexe == handle()) {
        plat::messageBox(handle(), phrase(phraseFermerDialogues), phrase(phraseAttention), plat::MB_ICONWARNING);
        return false;
    }
    if (!sauvegardeAproposer()) return true;
    std::string texte = phrase(phraseVeutEnregistrer);
    // Only a direct call gets here with fermetureForcee set, because FormCloseQuery answers true
    // before calling this method.
    if (globaux().fermetureForcee) texte = phrase(phraseUneSeuleFigure) + "\r\n" + texte;
    const int r = plat::messageBox(handle(), texte, nomDeLaFigure() + " : " + phrase(phraseFigureChangee),
                                   plat::MB_YESNOCANCEL | plat::MB_ICONWARNING | plat::MB_TASKMODAL | plat::MB_DEFBUTTON1);
    if (r == plat::IDNO) return true;
    // Yes closes only if the save succeeds: cancelling the file dialog keeps the window open, with
    // its changes.
    if (r == plat::IDYES) return sauveFigureDeLaFenetre();
    return false;
}

bool TFenetreFigureDunmarel::FormCloseQuery(bool annexeAccordee) {
    return globaux().fermetureForcee || accepteFermeture(annexeAccordee);
}

void TFenetreFigureDunmarel::redessineFenetreFigure() {
    if (numero_ <= 0) return;
    if (genre_ == genrePlan)
        VRmetAjourFenetre(numero_);
    else
        espace().KRmetAjourFenetre(numero_);
}

bool TFenetreFigureDunmarel::figureDeLaFenetreModifiee() const {
    if (numero_ <= 0) return false;
    return (genre_ == genrePlan ? VRfigureModifiee(numero_) : espace().KRfigureModifiee(numero_)) != 0;
}

// May be called twice: the frame calls it on closing and the destructor again, when it finds
// numero_ at 0 and returns.
void TFenetreFigureDunmarel::detruitFigureDeLaFenetre() {
    if (numero_ <= 0) return;
    const std::int32_t n = numero_;
    // Cleared before the library call, so a message or repaint arriving during the destruction
    // finds no figure to act on.
    numero_ = 0;
    if (genre_ == genrePlan)
        VRdetruitFigureMeme(n);
    else if (bibliothequeEspace())
        espace().KRdetruitFigureMeme(n);
}

// ---- the MDI child frame ----

SousFenetreFigure::SousFenetreFigure() { setAttribute(Qt::WA_DeleteOnClose); }

QSize SousFenetreFigure::sizeHint() const {
    const QMdiArea* zone = mdiArea();
    if (!zone) return QMdiSubWindow::sizeHint();
    // Multiplies before dividing, as 2 / 3 alone would be 0 in integers: a 1200 by 900 viewport
    // gives 800 by 600.
    return zone->viewport()->size() * 2 / 3;
}

// Clearing demande_ makes closeEvent skip the question, so unsaved changes are dropped; callers
// must have settled that beforehand.
void SousFenetreFigure::fermeSansDemander() {
    demande_ = false;
    close();
}

// A refusal ignores the event and leaves the figure untouched. Otherwise the figure is destroyed
// first, while its window still exists, and the base class then closes the frame, which
// WA_DeleteOnClose deletes.
void SousFenetreFigure::closeEvent(QCloseEvent* e) {
    if (figure_ && demande_ && !figure_->FormCloseQuery()) {
        demande_ = true;
        e->ignore();
        return;
    }
    if (figure_) figure_->detruitFigureDeLaFenetre();
    QMdiSubWindow::closeEvent(e);
}

}  // namespace shell

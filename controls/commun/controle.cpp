/*
 * Keeps one figure of a separate library in a child window of the host's, reaching the library's
 * functions by name. The properties are set first, by nouveau or litProprietes; montre then makes
 * the figure from them and, in passive mode, swaps it for a bitmap. Window messages pass through
 * the window class to the control, and the library's notices arrive among them as key releases.
 * The methods share three pieces of state: whether the control was shown, whether it is passive,
 * and the figure's number, where 0 means no figure. detruit has to run before the control is
 * freed.
 */
#include "controls/commun/controle.h"

#include <algorithm>
#include <cctype>

#include "controls/commun/texte.h"
#include "platform/clipboard.h"
#include "platform/cursor.h"
#include "platform/dchandle.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/keystate.h"
#include "platform/timer.h"
#include "platform/widgetwindow.h"

namespace controls {

namespace {

// The timer that ends the text of a press in passive mode, and how long the text stays.
constexpr std::uint32_t minuteriePressionPassive = 1;
constexpr std::uint32_t dureePressionPassiveMs = 1000;

using FnCree = std::int16_t (*)(plat::Hwnd, const char*, const char*, const char*);
using FnCreeFig = void (*)(std::int16_t, const char*, const char*, const char*);
using FnNumero = void (*)(std::int16_t);
using FnNumeroEntier = void (*)(std::int16_t, std::int32_t);
using FnHandle = plat::HGlobal (*)(std::int16_t);
using FnLigne = void (*)(std::int16_t, const char*);
using FnRepeint = void (*)(std::int16_t, plat::Dc*);
using FnEnTexte = void (*)(plat::Dc*, std::int32_t, std::int32_t, const char*);
using FnSouris = void (*)(std::int16_t, std::int16_t, std::int16_t, float, float);
using FnEcritExpr = void (*)(plat::Dc*, const char*, std::int16_t, std::int32_t);

}  // namespace

// The control's own child window in its host's window: paints through the control and hands it
// the size, mouse, timer and key-release notices.
class FenetreControle final : public plat::WidgetWindow {
public:
    // Runs inside the constructor of ControleFigure, before fenetre_ is assigned: whatever the
    // control does in answer to a message sent from here finds fenetre() equal to 0.
    FenetreControle(ControleFigure& controle, plat::Hwnd hote)
        : plat::WidgetWindow(plat::WindowKind::Child, hote), controle_(controle) {
        setBackground(controle.couleurFond());
        plat::Rect r{};
        if (plat::getClientRect(hote, r)) setClientSize(r.right - r.left, r.bottom - r.top);
    }
    // The window is destroyed while the overrides of this class still stand; once the base
    // destructor runs, a message would no longer reach them.
    ~FenetreControle() override { destroy(); }

    plat::LResult handleMessage(std::uint32_t message, plat::WParam wParam, plat::LParam lParam) override {
        // Nothing a window event meets goes further than the control.
        try {
            // A case that returns 0 ends the message here, while one that breaks also gets the
            // base class's handling, as does any message whose handling threw an Echec.
            switch (message) {
                // wParam carries a notice code rather than a real key; notification sorts the
                // codes.
                case plat::WM_KEYUP: controle_.notification(std::uint32_t(wParam)); return 0;
                // The control is told first, then the base class still handles the new size.
                case plat::WM_SIZE: controle_.tailleChangee(); break;
                case plat::WM_LBUTTONDOWN:
                case plat::WM_RBUTTONDOWN:
                case plat::WM_MBUTTONDOWN: {
                    // Buttons are numbered as bits: left 1, right 2, middle 4.
                    const std::int16_t bouton = message == plat::WM_LBUTTONDOWN   ? 1
                                                : message == plat::WM_RBUTTONDOWN ? 2
                                                                                  : 4;
                    // Shift adds 1, Ctrl 2 and Alt 4, so Shift with Alt gives 5. The mouse message
                    // has no flag for Alt, hence the question to the keyboard.
                    const std::int16_t etat = std::int16_t(((wParam & plat::MK_SHIFT) ? 1 : 0) +
                                                           ((wParam & plat::MK_CONTROL) ? 2 : 0) +
                                                           (plat::keyIsDown(plat::VK_MENU) ? 4 : 0));
                    // Each coordinate is 16 bits of lParam, x low and y high. The cast to int16
                    // brings back the sign: 0xFFFB is -5, a point left of or above the window.
                    controle_.pression(bouton, etat, std::int16_t(lParam & 0xFFFF),
                                       std::int16_t((lParam >> 16) & 0xFFFF));
                    return 0;
                }
                case plat::WM_MOUSEMOVE:
                    controle_.deplacement(std::int16_t(lParam & 0xFFFF), std::int16_t((lParam >> 16) & 0xFFFF));
                    return 0;
                case plat::WM_TIMER:
                    if (wParam == minuteriePressionPassive) {
                        controle_.finPressionPassive();
                        return 0;
                    }
                    break;
                default: break;
            }
        } catch (const Echec&) {
        }
        return plat::WidgetWindow::handleMessage(message, wParam, lParam);
    }

protected:
    // A failure of the library during painting is dropped, leaving what was drawn up to then.
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        const plat::Rect r = clientRect();
        try {
            controle_.peint(dc, r.right - r.left, r.bottom - r.top);
        } catch (const Echec&) {
        }
    }

private:
    // Not owned: the control owns this window through fenetre_ and so has to outlive it.
    ControleFigure& controle_;
};

// The application object is made ready before the window is built. The window is shown without
// activation, so the host keeps the focus, and stays unshown when there is no host window.
ControleFigure::ControleFigure(const Saveur& saveur, plat::Hwnd hote)
    : saveur_(saveur), bibliotheque_(bibliothequeNommee(saveur.bibliotheque)) {
    plat::widgetApplication();
    fenetre_ = std::make_unique<FenetreControle>(*this, hote);
    if (hote) plat::showWindow(fenetre_->handle(), plat::SW_SHOWNOACTIVATE);
}

// Frees the bitmap only. The library's figure is released by detruit, which also sets image_ to 0,
// so nothing is deleted twice.
ControleFigure::~ControleFigure() {
    if (image_) plat::deleteObject(image_);
}

// Gives 0 while the window is still being built and again once detruit has let it go.
plat::Hwnd ControleFigure::fenetre() const { return fenetre_ ? fenetre_->handle() : 0; }

// The word counts wherever it stands and in any case: "x=1;Passive" is passive, an empty text is
// not. The unsigned char parameter keeps toupper defined for the accented letters of Windows-1252.
bool ControleFigure::passifSelon(const std::string& initialisation) {
    std::string m = initialisation;
    std::transform(m.begin(), m.end(), m.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return m.find("PASSIVE") != std::string::npos;
}

// ---- Life cycle ----

void ControleFigure::nouveau() {
    texteDeLaFigure_.clear();
    initialisation_.clear();
    nomDuFichier_.clear();
    affecterTexte_ = true;
}

// Only fills the fields; the figure is made from them later, by montre. The defaults used here
// must stay equal to those ecritProprietes compares with, since a value at its default is never
// written.
void ControleFigure::litProprietes(VKlitCle lit, void* contexte) {
    // A key that is missing, or whose value does not convert, reads as its default.
    const auto cle = [&](const char* nom) -> std::optional<Valeur> {
        VKvariant v{};
        if (!lit || !lit(contexte, nom, &v)) return std::nullopt;
        try {
            return Valeur::de(v);
        } catch (const Echec&) {
            return std::nullopt;
        }
    };
    const auto texte = [&](const char* nom) {
        const auto v = cle(nom);
        return v ? v->enTexte() : std::string();
    };
    texteDeLaFigure_ = texte(cleTexteDeLaFigure);
    initialisation_ = texte(cleInitialisation);
    nomDuFichier_ = texte(cleNomDuFichier);
    try {
        const auto a = cle(cleAffecterTexte);
        affecterTexte_ = a ? a->enBooleen() : true;
    } catch (const Echec&) {
        affecterTexte_ = true;
    }
    try {
        const auto c = cle(cleBackColor);
        // Taken as the bag gives it; the cut to 24 bits comes when sequenceMontre passes it
        // through changeCouleurFond.
        couleurFond_ = c ? c->enEntier32() : 0xFFFFFF;
    } catch (const Echec&) {
        couleurFond_ = 0xFFFFFF;
    }
    if (fenetre_) fenetre_->setBackground(plat::Colorref(couleurFond_));
    try {
        litNumeroPourImprimer(cle(cleNumeroPourImprimer));
    } catch (const Echec&) {
        numeroPourImprimer_ = 0;
    }
    // For such a control the mode is known before it is shown, which lets peint draw the figure's
    // text in the meantime. Otherwise the mode is worked out in sequenceMontre or
    // changeInitialisation.
    if (litVersionEtMode()) {
        modePassif_ = passifSelon(initialisation_);
        cle(cleVersion);  // read, and not used
    }
}

void ControleFigure::ecritProprietes(VKecritCle ecrit, void* contexte) {
    if (!ecrit) return;
    // Comes before the first key, because it may replace the figure text written just below.
    suitLaFigureAvantEcriture();
    const auto cle = [&](const char* nom, const Valeur& v, const Valeur& defaut) {
        // A default is left out of the bag, and its absence reads back as that same default.
        if (v == defaut) return;
        const VKvariant variant = v.variant();
        ecrit(contexte, nom, &variant);
    };
    cle(cleTexteDeLaFigure, Valeur::texte(texteDeLaFigure_), Valeur::texte(""));
    cle(cleInitialisation, Valeur::texte(initialisation_), Valeur::texte(""));
    cle(cleNomDuFichier, Valeur::texte(nomDuFichier_), Valeur::texte(""));
    cle(cleAffecterTexte, Valeur::booleen(affecterTexte_), Valeur::booleen(true));
    cle(cleBackColor, Valeur::entier32(couleurFond_), Valeur::entier32(0xFFFFFF));
    const Valeur numero = numeroAEcrire();
    // The number has its own test for the default instead of a fixed value to compare with.
    if (!numeroParDefaut(numero)) {
        const VKvariant variant = numero.variant();
        ecrit(contexte, cleNumeroPourImprimer, &variant);
    }
    if (litVersionEtMode()) cle(cleVersion, Valeur::texte(versionDuControle), Valeur::texte("0.0.0"));
    // Cleared last, once the keys have been handed over; the early return for a null callback
    // leaves it as it was.
    modifie_ = false;
}

void ControleFigure::montre() {
    // Set before the sequence and kept even if it fails, so detruit will still try to release a
    // figure that was made before the failure.
    controleAffiche_ = true;
    try {
        sequenceMontre();
    } catch (const Echec&) {
        // Show is no member: a missing library leaves the control empty, and the host unharmed.
    }
}

void ControleFigure::sequenceMontre() {
    // Another version only brings a message box; the show goes on with the library found.
    const std::string version = texteDeHandle(entree<plat::HGlobal (*)()>(saveur_.entreeVersion)());
    if (version != versionBibliothequeAttendue)
        boite(std::string(saveur_.messageVersion) + versionBibliothequeAttendue);
    // The figure is made even for passive mode, since the picture that replaces it is taken from
    // it.
    creeFigureDuControle();
    modePassif_ = passifSelon(initialisation_);
    if (modePassif_)
        remplaceFigureParImage();
    else
        effaceImage();
    // Must precede the call to the library below, which has to receive the colour already cut to
    // 24 bits.
    changeCouleurFond(couleurFond_);
    // In passive mode the figure has been destroyed by now, so there is nothing to colour.
    if (!modePassif_) entreePrefixee<FnNumeroEntier>("ChangeCouleurFondFigure")(numeroFigure_, couleurFond_);
    // Raised last, so that the host's handler finds the figure or its picture in place.
    leve(EVENEMENT_SHOW, {Valeur::texte(initialisation_)});
}

void ControleFigure::creeFigureDuControle() {
    // Made in two steps: the library first gives a number for the window, then CreeFig loads the
    // text and the initialisation into that number.
    numeroFigure_ = entreePrefixee<FnCree>("CreeFigEtRenvoieNumero")(fenetre(), "", "", "");
    // No free figure: the number stays 0, and the members get the library's answers for it.
    if (numeroFigure_ != 0)
        entreePrefixee<FnCreeFig>("CreeFig")(numeroFigure_, "", texteDeLaFigure_.c_str(), initialisation_.c_str());
    numeroPourImprimer_ = numeroFigure_;
    // The reference is the text the library itself gives for the new figure, not the one it was
    // handed: a mere difference in how it writes the figure must not pass for a change.
    noteTexteDeLaBibliotheque();
}

void ControleFigure::noteTexteDeLaBibliotheque() {
    // Emptied first, so that a failure leaves no stale reference. An empty optional equals no
    // string, hence any text the library gives later counts as a change.
    texteDeLaBibliotheque_.reset();
    if (numeroFigure_ == 0) return;
    try {
        if (std::string t = texteFigure(0); !t.empty()) texteDeLaBibliotheque_ = std::move(t);
    } catch (const Echec&) {
    }
}

void ControleFigure::prendTexteDeLaFigure() {
    std::string t = texteFigure(0);
    // No text (a figure too large for the library's block): the property keeps the one it has.
    if (t.empty()) return;
    // Reference and property move together; otherwise the next comparison would see the same
    // change again.
    texteDeLaBibliotheque_ = t;
    texteDeLaFigure_ = std::move(t);
    modifie_ = true;
}

void ControleFigure::suitLaFigureAvantEcriture() {
    // The figure is consulted only if it exists, is live and the host lets its text follow the
    // figure; in the other cases the property is written as it stands.
    if (!controleAffiche_ || modePassif_ || numeroFigure_ == 0 || !affecterTexte_) return;
    try {
        std::string t = texteFigure(0);
        // Unchanged since the last reference: a text the host has set meanwhile is therefore kept.
        if (t == texteDeLaBibliotheque_) return;
        if (t.empty()) {
            // The figure changed into one the library cannot hand over: the bag keeps the text
            // of before, and the user is told.
            boite(messageFigureNonEnregistree);
            return;
        }
        texteDeLaBibliotheque_ = t;
        texteDeLaFigure_ = std::move(t);
    } catch (const Echec&) {
        // The library cannot say: what the control has is written.
    }
}

// Answers for a property change without asking the library. Otherwise it fetches the figure's
// whole text at each call and compares it, changing nothing, so it may be called repeatedly.
bool ControleFigure::modifie() {
    if (modifie_) return true;
    if (!controleAffiche_ || modePassif_ || numeroFigure_ == 0 || !affecterTexte_) return false;
    try {
        // As suitLaFigureAvantEcriture takes it: a text the library cannot hand over is no change.
        const std::string t = texteFigure(0);
        return !t.empty() && t != texteDeLaBibliotheque_;
    } catch (const Echec&) {
        return false;
    }
}

// The picture travels through the clipboard: its contents are put aside, CopierDessin places the
// drawing there, a copy is taken, the contents go back, and only then is the figure destroyed.
void ControleFigure::remplaceFigureParImage() {
    effaceImage();
    if (numeroFigure_ == 0) return;
    // What the clipboard holds, in every format, goes back once the picture is taken.
    plat::ClipboardContents gardes;
    if (plat::openClipboard(fenetre())) {
        gardes = plat::takeClipboardContents();
        // Closed again so that the library can open the clipboard for its own copy.
        plat::closeClipboard();
    }
    const auto rend = [&] {
        if (plat::openClipboard(fenetre())) {
            plat::restoreClipboardContents(std::move(gardes));
            plat::closeClipboard();
        }
    };
    try {
        entreePrefixee<FnNumero>("CopierDessin")(numeroFigure_);
    } catch (const Echec&) {
        // The user's clipboard is given back before the failure goes on to the caller; the figure
        // and its number are left as they were.
        rend();
        throw;
    }
    if (plat::openClipboard(fenetre())) {
        const plat::HBitmap b = plat::getClipboardData(plat::CF_BITMAP);
        // The bitmap belongs to the clipboard and goes with its contents, so a private copy is
        // made before the restoring. With no bitmap there, image_ stays 0 and peint draws no
        // picture.
        if (const auto taille = plat::bitmapSize(b)) image_ = plat::copyBitmapPart(b, 0, 0, taille->cx, taille->cy);
        plat::restoreClipboardContents(std::move(gardes));
        plat::closeClipboard();
    }
    entreePrefixee<FnNumero>("DetruitFigure")(numeroFigure_);
    // The library no longer knows this number, and 0 keeps the later checks from using it.
    numeroFigure_ = 0;
}

void ControleFigure::effaceImage() {
    if (image_) plat::deleteObject(image_);
    // Zeroed so that a second call, or the destructor, does not delete the same bitmap again.
    image_ = 0;
}

// The figure is rebuilt from the stored text and initialisation, and takes whatever number the
// library gives it this time.
void ControleFigure::redevientActif() {
    effaceImage();
    creeFigureDuControle();
}

void ControleFigure::detruit() {
    // Stopped while the window still exists, since the timer is bound to its handle.
    if (fenetre_) plat::killTimer(fenetre(), minuteriePressionPassive);
    if (controleAffiche_) {
        try {
            entreePrefixee<FnNumero>("DetruitFigure")(numeroFigure_);
        } catch (const Echec&) {
        }
    }
    // Cleared before the window goes: a message handled during its destruction finds no figure
    // number to use.
    numeroFigure_ = 0;
    fenetre_.reset();
    effaceImage();
}

// A single subscriber is held: a new one replaces the last, and a null function ends the
// subscription, as leve then returns at once.
void ControleFigure::abonne(VKevenement evenement, void* contexte) {
    evenement_ = evenement;
    contexteEvenement_ = contexte;
}

void ControleFigure::leve(std::int32_t id, const std::vector<Valeur>& arguments) {
    if (!evenement_) return;
    std::vector<VKvariant> v;
    // The variants are made from `arguments`, which outlives the call; a host that needs a value
    // afterwards has to copy it.
    for (const Valeur& a : arguments) v.push_back(a.variant());
    evenement_(contexteEvenement_, id, v.data(), std::int32_t(v.size()));
}

void ControleFigure::boite(const std::string& texte) { plat::messageBox(fenetre(), texte, saveur_.nom, plat::MB_OK); }

VKvariant ControleFigure::garde(const Valeur& v) {
    // The variant is taken from the kept copy, not from the parameter, so its text outlives this
    // call. The next result kept replaces it.
    gardee_ = v;
    return gardee_.variant();
}

const char* ControleFigure::gardeDescription(std::string d) {
    // Held in the control because the host receives a bare pointer; the next description
    // invalidates it.
    description_ = std::move(d);
    return description_.c_str();
}

// ---- Properties ----

void ControleFigure::changeTexteDeLaFigure(std::string t) {
    // Only the property changes: the figure on show is not rebuilt, and the text serves the next
    // time creeFigureDuControle runs.
    texteDeLaFigure_ = std::move(t);
    modifie_ = true;
    // The host's text is now the newer: only a change of the figure after it is saved instead.
    if (controleAffiche_) noteTexteDeLaBibliotheque();
}

void ControleFigure::changeNomDuFichier(std::string t) {
    nomDuFichier_ = std::move(t);
    modifie_ = true;
}

void ControleFigure::changeNumeroFigure(std::int16_t n) {
    // The number is the library's: it cannot be changed from outside.
    if (n == numeroFigure_) modifie_ = true;
}

void ControleFigure::changeAffecterTexte(bool b) {
    affecterTexte_ = b;
    modifie_ = true;
}

// The mask drops the top byte, so 0x01FFFFFF is kept as 0xFFFFFF. The library is not told here;
// sequenceMontre does that itself.
void ControleFigure::changeCouleurFond(std::int32_t c) {
    // The layer paints in true colour: the nearest colour is the colour itself.
    couleurFond_ = c & 0xFFFFFF;
    if (fenetre_) fenetre_->setBackground(plat::Colorref(couleurFond_));
    modifie_ = true;
}

void ControleFigure::changeInitialisation(std::string t) {
    const bool avant = modePassif_;
    initialisation_ = std::move(t);
    modifie_ = true;
    modePassif_ = passifSelon(initialisation_);
    // Before the show there is neither figure nor picture to exchange; sequenceMontre works out
    // the mode again from the same text.
    if (!controleAffiche_) return;
    // Only a change of mode swaps figure and picture: going from an empty text to "passive" takes
    // the picture, while one passive text after another keeps the existing one.
    if (modePassif_ != avant) {
        if (modePassif_)
            remplaceFigureParImage();
        else
            redevientActif();
    }
    plat::invalidateRect(fenetre(), nullptr, true);
}

// ---- Members both controls serve alike ----

void ControleFigure::executeLigne(std::int16_t numeroFig, const std::string& ligne, bool redessine) {
    entreePrefixee<FnLigne>(redessine ? "ExecuteLigneFigEtRedessine" : "ExecuteLigneFig")(figure(numeroFig),
                                                                                         ligne.c_str());
}

std::string ControleFigure::texteFigure(std::int16_t numeroFig) {
    return texteDeHandle(entreePrefixee<FnHandle>("TexteFigure")(figure(numeroFig)));
}

std::int16_t ControleFigure::infoEtBoutons(const std::string& texte, const std::string& titre,
                                           const std::string& boutons) {
    return entree<std::int16_t (*)(const char*, const char*, const char*)>("Alerte")(texte.c_str(), titre.c_str(),
                                                                                   boutons.c_str());
}

std::string ControleFigure::litFichierTexte() {
    return texteDeHandle(
        entree<plat::HGlobal (*)(const char*)>("LitFichierTexteEtRenvoieHandle")(saveur_.filtreFichiers));
}

std::string ControleFigure::enregistreTexteSous(const std::string& texte, const std::string& extension) {
    return texteDeHandle(entree<plat::HGlobal (*)(const char*, const char*)>("EnregistreTexteSous")(
        texte.c_str(), extension.c_str()));
}

std::string ControleFigure::nomDeFichierParOpenDialog(const std::string& dossier, const std::string& filtre) {
    return texteDeHandle(entree<plat::HGlobal (*)(const char*, const char*)>("RenvoieHandleNomFichier")(
        dossier.c_str(), filtre.c_str()));
}

void ControleFigure::ecritExpression(std::uint32_t dc, const std::string& expression, std::int16_t x,
                                     std::int16_t& y) {
    const auto ecrit = entree<FnEcritExpr>("EcritExpr");
    plat::Dc* d = plat::dcFromHandle(dc);
    // Only a device context the layer gave out is drawn on.
    if (!d) throw Echec("Contexte de p\xE9riph\xE9rique inconnu : " + std::to_string(dc));
    ecrit(d, expression.c_str(), x, y);
}

std::int16_t ControleFigure::testeVersion(const std::string& demandee) {
    if (std::string(versionDuControle) < demandee) {
        boite(std::string("Version trop ancienne de ") + saveur_.nom + " ; il faut la version " + demandee +
              " ou plus");
        return 0;
    }
    return 1;
}

// Only code 4 reads `variable`, and only -2 gives a text back. An unknown code is no failure: it
// yields an empty value.
Valeur ControleFigure::executeSelonCodeCommun(std::int32_t code, const Valeur& variable) {
    switch (code) {
        case -2: return Valeur::texte(litFichierTexte());
        case 1:
            if (numeroFigure_ != 0) prendTexteDeLaFigure();
            return {};
        case 3: entreePrefixee<FnSouris>("MouseDown")(numeroFigure_, 0, 0, 0, 0); return {};
        case 4: {
            // No library of the suite exports it: the member fails here, as it always has.
            entree<plat::HGlobal (*)(std::int16_t)>("HmetaDessin")(variable.enEntier16());
            plat::invalidateRect(fenetre(), nullptr, false);
            return {};
        }
        default: return {};
    }
}

// ---- Window events ----

void ControleFigure::peint(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur) {
    // Three cases: the figure's text for a passive control not yet shown, the live figure, or the
    // picture that stands for it.
    if (!controleAffiche_ && modePassif_) {
        dessineTexteAvantMontre(dc, largeur, hauteur);
    } else if (!modePassif_) {
        // Before the show no figure has been made for this window, so the number kept for printing
        // is drawn instead.
        entreePrefixee<FnRepeint>("RepeintFigure")(controleAffiche_ ? numeroFigure_ : numeroPourImprimer_, &dc);
    } else {
        if (image_) {
            if (const auto taille = plat::bitmapSize(image_)) {
                plat::ImageDc source(1, 1);
                const plat::HGdiObj ancienne = source.selectObject(image_);
                dc.bitBlt(0, 0, taille->cx, taille->cy, source, 0, 0, plat::SRCCOPY);
                // The former bitmap goes back before the context dies, so that image_ is no longer
                // selected anywhere and can be deleted.
                source.selectObject(ancienne);
            }
        }
        // Drawn after the picture, which would otherwise cover it.
        if (!texteDePression_.empty()) entree<FnEcritExpr>("EcritExpr")(&dc, texteDePression_.c_str(), 0, 0);
    }
}

void ControleFigure::dessineTexteAvantMontre(plat::Dc& dc, std::int32_t largeur, std::int32_t hauteur) {
    entreePrefixee<FnEnTexte>("DessineFigureEnTexte")(&dc, largeur, hauteur, texteDeLaFigure_.c_str());
}

void ControleFigure::tailleChangee() {
    if (!modePassif_) entreePrefixee<FnNumeroEntier>("Size")(numeroFigure_, std::int32_t(fenetre()));
}

void ControleFigure::pression(std::int16_t bouton, std::int16_t etat, std::int32_t x, std::int32_t y) {
    // A live figure receives the press itself; the rest of the method concerns the picture only.
    if (!modePassif_) {
        entreePrefixee<FnSouris>("MouseDown")(numeroFigure_, bouton, etat, float(x), float(y));
        return;
    }
    // The text stays for a second of the layer's clock, then the picture shows alone.
    texteDePression_ = texteDePressionPassive();
    plat::invalidateRect(fenetre(), nullptr, false);
    // Paints at once instead of waiting for the queue, so the text is visible before its second
    // begins to run.
    plat::updateWindow(fenetre());
    plat::setTimer(fenetre(), minuteriePressionPassive, dureePressionPassiveMs);
}

void ControleFigure::finPressionPassive() {
    // The timer would fire again every second; stopping it at the first tick makes it serve once.
    // The background is erased as well, since the picture may not cover the place of the text.
    plat::killTimer(fenetre(), minuteriePressionPassive);
    texteDePression_.clear();
    plat::invalidateRect(fenetre(), nullptr, true);
}

void ControleFigure::deplacement(std::int32_t x, std::int32_t y) {
    if (modePassif_) return;
    plat::Rect r{};
    plat::getClientRect(fenetre(), r);
    const std::int32_t l = r.right - r.left;
    const std::int32_t h = r.bottom - r.top;
    // The figure's cursor shows only inside a margin of a tenth on each side, compared by
    // multiplication to avoid rounding. For a window of 200 by 400, x must lie from 21 to 179 and
    // y from 41 to 359.
    if (x * 10 > l && x * 10 < 9 * l && y * 10 > h && y * 10 < 9 * h)
        curseurDeFigure();
    else
        plat::setCursor(plat::loadCursor(plat::SystemCursor::Arrow));
}

void ControleFigure::notification(std::uint32_t touche) {
    try {
        // This notice respects the host's choice in affecterTexte_, whereas the next one takes the
        // text whatever that choice is.
        if (touche == TOUCHE_TEXTE_MODIFIE) {
            if (affecterTexte_) prendTexteDeLaFigure();
        } else if (touche == TOUCHE_AFFECTER_TEXTE) {
            prendTexteDeLaFigure();
        } else if (touche >= TOUCHE_MOBILE_BOUGE && touche <= TOUCHE_MOBILE_BOUGE_DERNIERE) {
            // The offset within the range is the event's argument: the first code gives 0, the one
            // after it 1.
            leve(EVENEMENT_MOBILE_BOUGE, {Valeur::entier16(std::int16_t(touche - TOUCHE_MOBILE_BOUGE))});
        } else if (touche == TOUCHE_FIGURE_MODIFIEE) {
            leve(EVENEMENT_FIGURE_MODIFIEE, {});
        }
    } catch (const Echec& e) {
        // Caught here because handleMessage would drop the failure silently; this way the control
        // can react to it.
        erreurDeNotification(e);
    }
}

}  // namespace controls

// The mathematical-text control: one formula or one line of mathematical text of libVR32.so,
// sized to it, edited in the library's editors on a double click. Its own C interface (the
// controls' ABI) over one control class; everything it measures, draws and checks is the
// library's, bound by name.
#include <cmath>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "controls/commun/appelmembre.h"
#include "controls/commun/controleabi.h"
#include "controls/commun/liaison.h"
#include "controls/commun/texte.h"
#include "controls/commun/valeur.h"
#include "platform/cursor.h"
#include "platform/metrics.h"
#include "platform/widgetwindow.h"

namespace controls {

namespace {

// The wParam of a WM_KEYUP by which the library's editor tells this window that it has closed. A
// keyboard's virtual key codes fit in one byte, so no real key can be taken for it.
constexpr std::uint32_t toucheEditeurFerme = 1025;
// The id given to the subscriber's callback when an edit changed the text; it goes with a null
// argument list and a count of 0.
constexpr std::int32_t evenementExpressionModifiee = 1;
// A twip is 1/1440 inch, so 15 of them make a pixel at 96 pixels per inch.
constexpr std::int32_t twipsParPixel = 15;
// A colour with this bit set names a system colour by its low byte.
constexpr std::uint32_t bitCouleurSysteme = 0x80000000u;
// Low byte 5 with the system bit set. It is cast to signed because BackColor travels as a 32-bit
// signed integer, so a host reads a negative number here.
constexpr std::int32_t fondParDefaut = std::int32_t(0x80000005u);
constexpr const char* filtreTousFichiers = "(*.*)|*.*";
// The keys of the bag, each named once (clesDuSac gives them in the table's order).
constexpr const char* cleExpression = "Expression";
constexpr const char* cleCouleur = "Couleur";
constexpr const char* cleIndicTaille = "IndicTaille";
constexpr const char* cleAntiSlash = "AntiSlashParDLL";
constexpr const char* cleTailleAuto = "TailleAuto";
constexpr const char* cleModifiable = "ExpressionModifiable";
constexpr const char* cleBackColor = "BackColor";

const VKidentite identiteQuillmark{
    "Quillmark",
    1,
    7,
    "Quillmark",
    "{4B62C0F2-DCFF-11D2-91E2-004005195FF7}",
    "QuillmarkCtl",
    "{4B62C0F0-DCFF-11D2-91E2-004005195FF7}",
    "_QuillmarkCtl",
    "{497BC7B2-CFEB-11D4-B1DA-004005195FF7}",
    "__QuillmarkCtl",
    "{497BC7B3-CFEB-11D4-B1DA-004005195FF7}",
    "1.4.0.0",
};

// Turns a BackColor value into a colour that can be painted. 0x80000005 has the system bit, so its
// low byte 5 is looked up in the system colours; 0x01FF8040 has not, so it loses its top byte and
// gives 0xFF8040.
plat::Colorref couleurReelle(std::int32_t c) {
    const auto u = std::uint32_t(c);
    if (u & bitCouleurSysteme) return plat::getSysColor(std::int32_t(u & 0xFF));
    return plat::Colorref(u & 0xFFFFFF);
}

}  // namespace

class FenetreQuillmark;

class ControleQuillmark {
public:
    explicit ControleQuillmark(plat::Hwnd hote);
    ~ControleQuillmark();
    plat::Hwnd fenetre() const;

    void nouveau();
    void litProprietes(VKlitCle lit, void* contexte);
    void ecritProprietes(VKecritCle ecrit, void* contexte);
    void montre();
    bool modifie() const { return modifie_; }
    // Holds one subscriber: a second call replaces the first, and a null callback ends the events.
    // The context is handed back unchanged at each event.
    void abonne(VKevenement e, void* contexte) {
        evenement_ = e;
        contexteEvenement_ = contexte;
    }

    const std::string& expression() const { return expression_; }
    void changeExpression(const std::string& t);
    std::uint8_t couleur() const { return couleur_; }
    // Only stores the value and marks the bag as changed; the new colour is seen at the next
    // paint, as peint reads couleur_ afresh.
    void changeCouleur(std::uint8_t c) { couleur_ = c, modifie_ = true; }
    std::uint8_t indicTaille() const { return indicTaille_; }
    // The window keeps its size until sequenceMontre runs again, through montre or
    // changeExpression; the next paint already uses the new value.
    void changeIndicTaille(std::uint8_t i) { indicTaille_ = i, modifie_ = true; }
    bool antiSlashParDLL() const { return antiSlash_; }
    void changeAntiSlashParDLL(bool b) { antiSlash_ = b, modifie_ = true; }
    bool tailleAuto() const { return tailleAuto_; }
    void changeTailleAuto(bool b) { tailleAuto_ = b, modifie_ = true; }
    bool expressionModifiable() const { return modifiable_; }
    void changeExpressionModifiable(bool b) { modifiable_ = b, modifie_ = true; }
    std::int32_t backColor() const { return fond_; }
    void changeBackColor(std::int32_t c);
    bool okSyntax();
    Valeur renvoieSelonCode(const Valeur& code, const Valeur& variable);
    std::string enregistreTexteSous(const std::string& texte, const std::string& extension);
    std::string litFichierTexte(const std::string& filtre);
    std::string nomDeFichierParOpenDialog(const std::string& dossier, const std::string& filtre);

    // Window events.
    void peint(plat::Dc& dc);
    void deplacement(std::int32_t x, std::int32_t y);
    void doubleClic();
    void notification(std::uint32_t touche);

    // The variant is taken from the member, not from the argument, so that whatever it refers to
    // stays alive after the return, until the next call of garde or the end of the control.
    VKvariant garde(const Valeur& v) {
        gardee_ = v;
        return gardee_.variant();
    }
    // The pointer stays good until the next description replaces this one or the control is
    // destroyed; a caller that needs it longer must copy it.
    const char* gardeDescription(std::string d) {
        description_ = std::move(d);
        return description_.c_str();
    }

private:
    // The text as the library gets it for measuring, drawing and checking. With antiSlash_ set,
    // "x+1" becomes "\x+1\" and an empty text becomes two backslashes; a text that already starts
    // with a backslash goes as it is. The stored expression_ is never altered.
    std::string texteDessine() const {
        if (antiSlash_ && (expression_.empty() || expression_[0] != '\\')) return "\\" + expression_ + "\\";
        return expression_;
    }
    void choisitFacteursTaille();
    void sequenceMontre();
    void changeBordure(bool b);
    template <class F>
    F entree(const char* nom) {
        // The compiler cannot check F against the library: the type written at the call must match
        // the entry point's real signature, or the call itself goes wrong.
        return bibliotheque_.fonction<F>(nom);
    }

    // Held by reference and not owned: destroying the control does not destroy this object.
    Bibliotheque& bibliotheque_;
    std::unique_ptr<FenetreQuillmark> fenetre_;
    std::string expression_ = "Quillmark";
    std::uint8_t couleur_ = 0;
    std::uint8_t indicTaille_ = 3;
    bool antiSlash_ = false;
    bool tailleAuto_ = true;
    bool modifiable_ = false;
    std::int32_t fond_ = fondParDefaut;
    // Twips per unit of the height and width that the library measures. These starting values are
    // the ones choisitFacteursTaille gives for the default indicTaille_ of 3; the width is a float
    // because one of its factors is 10.5.
    std::int16_t facteurHauteur_ = 16;
    float facteurLargeur_ = 15;
    // Raised by the change methods and lowered once the properties have been read from a bag or
    // written to one.
    bool modifie_ = false;
    // True while an editor is open on this control: peint then draws a black frame around the
    // text.
    bool bordure_ = false;
    // The library's editor this control opened and has not yet taken the text of: one editor for
    // the whole program, so it is ended with the control.
    enum class Editeur { aucun, expression, texteMathematique } editeur_ = Editeur::aucun;
    VKevenement evenement_ = nullptr;
    void* contexteEvenement_ = nullptr;
    Valeur gardee_;
    std::string description_;
};

// The control's child window in the host's window.
class FenetreQuillmark final : public plat::WidgetWindow {
public:
    FenetreQuillmark(ControleQuillmark& c, plat::Hwnd hote)
        : plat::WidgetWindow(plat::WindowKind::Child, hote), controle_(c) {}
    // Destroyed here and not left to the base class: once this destructor has ended, virtual calls
    // no longer reach the overrides of this class.
    ~FenetreQuillmark() override { destroy(); }

    plat::LResult handleMessage(std::uint32_t message, plat::WParam wParam, plat::LParam lParam) override {
        // An error in an event that no member call made ends the event; the control stays as it was.
        try {
            switch (message) {
                case plat::WM_KEYUP: controle_.notification(std::uint32_t(wParam)); return 0;
                case plat::WM_LBUTTONDBLCLK: controle_.doubleClic(); return 0;
                case plat::WM_MOUSEMOVE:
                    // Each coordinate is a signed 16-bit half of lParam. The cast keeps the sign,
                    // so 0xFFFF reads as -1 and not as 65535.
                    controle_.deplacement(std::int16_t(lParam & 0xFFFF), std::int16_t((lParam >> 16) & 0xFFFF));
                    return 0;
                default: break;
            }
        } catch (const std::exception&) {
            return 0;
        }
        return plat::WidgetWindow::handleMessage(message, wParam, lParam);
    }

protected:
    // As in handleMessage, a failure must not leave through the window system: the paint ends
    // where it failed and the next one tries again.
    void paint(plat::Dc& dc, const plat::PaintStruct&) override {
        try {
            controle_.peint(dc);
        } catch (const std::exception&) {
        }
    }

private:
    ControleQuillmark& controle_;
};

ControleQuillmark::ControleQuillmark(plat::Hwnd hote) : bibliotheque_(bibliothequeNommee("libVR32.so")) {
    // The widget application must exist before the first window is made.
    plat::widgetApplication();
    // The window keeps a reference to this control and calls back into it, so the control must
    // stay at the same address and outlive its window; owning it through fenetre_ ensures the
    // second.
    fenetre_ = std::make_unique<FenetreQuillmark>(*this, hote);
    fenetre_->setBackground(couleurReelle(fond_));
    // Shown without taking the focus from the host. Without a host window the child is made but
    // stays hidden.
    if (hote) plat::showWindow(fenetre_->handle(), plat::SW_SHOWNOACTIVATE);
}

ControleQuillmark::~ControleQuillmark() {
    // Ended as Annuler ends it, its text left: another control may then open an editor.
    if (editeur_ == Editeur::aucun) return;
    // The library entry may be missing or fail, and an exception that left a destructor would end
    // the program.
    try {
        texteDeHandle(entree<plat::HGlobal (*)()>(editeur_ == Editeur::expression ? "TermineEditeurExpression"
                                                                                 : "TermineEditeurTexteMathematique")());
    } catch (const std::exception&) {
    }
}

// Gives 0 while the constructor is still making the window, since fenetre_ is only set once
// make_unique has returned.
plat::Hwnd ControleQuillmark::fenetre() const { return fenetre_ ? fenetre_->handle() : 0; }

void ControleQuillmark::nouveau() {
    // The fields are set directly and not through the change methods, which would mark the bag as
    // changed and resize the window. The same defaults stand in the field initialisers and in
    // ecritProprietes, and the three must agree.
    expression_ = "Quillmark";
    couleur_ = 0;
    indicTaille_ = 3;
    antiSlash_ = false;
    tailleAuto_ = true;
    modifiable_ = false;
    fond_ = fondParDefaut;
    fenetre_->setBackground(couleurReelle(fond_));
}

void ControleQuillmark::litProprietes(VKlitCle lit, void* contexte) {
    // Starting from the defaults is what makes a missing key read as its default: each step below
    // only overwrites a field when a value was found and converted. With a null lit, the control
    // is simply a new one.
    nouveau();
    // A key that is missing, or whose value does not convert, reads as its default.
    const auto cle = [&](const char* nom, auto&& prend) {
        VKvariant v{};
        if (!lit || !lit(contexte, nom, &v)) return;
        try {
            // The conversion throws before the assignment is made, so a bad value leaves the
            // default in place and the remaining keys are still read.
            prend(Valeur::de(v));
        } catch (const Echec&) {
        }
    };
    cle(cleExpression, [&](const Valeur& v) { expression_ = v.enTexte(); });
    cle(cleCouleur, [&](const Valeur& v) { couleur_ = v.enOctet(); });
    cle(cleIndicTaille, [&](const Valeur& v) { indicTaille_ = v.enOctet(); });
    cle(cleAntiSlash, [&](const Valeur& v) { antiSlash_ = v.enBooleen(); });
    cle(cleTailleAuto, [&](const Valeur& v) { tailleAuto_ = v.enBooleen(); });
    cle(cleModifiable, [&](const Valeur& v) { modifiable_ = v.enBooleen(); });
    cle(cleBackColor, [&](const Valeur& v) { fond_ = v.enEntier32(); });
    // The background belongs to the window and must be told of the colour just read. The size is
    // not touched here; montre sets it afterwards.
    fenetre_->setBackground(couleurReelle(fond_));
    modifie_ = false;
}

void ControleQuillmark::ecritProprietes(VKecritCle ecrit, void* contexte) {
    if (!ecrit) return;
    // A value equal to its default is left out of the bag. This only reads back correctly while
    // the tests below name the same defaults as nouveau: were IndicTaille's default changed there
    // alone, a saved 3 would be left out and come back as the new default.
    const auto cle = [&](const char* nom, const Valeur& v, bool parDefaut) {
        if (parDefaut) return;
        const VKvariant w = v.variant();
        ecrit(contexte, nom, &w);
    };
    cle(cleExpression, Valeur::texte(expression_), expression_ == "Quillmark");
    cle(cleCouleur, Valeur::octet(couleur_), couleur_ == 0);
    cle(cleIndicTaille, Valeur::octet(indicTaille_), indicTaille_ == 3);
    cle(cleAntiSlash, Valeur::booleen(antiSlash_), !antiSlash_);
    cle(cleTailleAuto, Valeur::booleen(tailleAuto_), tailleAuto_);
    cle(cleModifiable, Valeur::booleen(modifiable_), !modifiable_);
    cle(cleBackColor, Valeur::entier32(fond_), fond_ == fondParDefaut);
    modifie_ = false;
}

void ControleQuillmark::choisitFacteursTaille() {
    // Only the remainder by 8 chooses the factors: 11 gives 3, hence 16 and 15, while 0, 5, 6 and
    // 7 take the default row. The library still receives the whole indicTaille_.
    switch (indicTaille_ % 8) {
        case 1: facteurHauteur_ = 10, facteurLargeur_ = 10.5f; break;
        case 2: facteurHauteur_ = 16, facteurLargeur_ = 12; break;
        case 3: facteurHauteur_ = 16, facteurLargeur_ = 15; break;
        case 4: facteurHauteur_ = 19, facteurLargeur_ = 21; break;
        default: facteurHauteur_ = 15, facteurLargeur_ = 15; break;
    }
}

void ControleQuillmark::sequenceMontre() {
    const std::string t = texteDessine();
    choisitFacteursTaille();
    // With automatic sizing off the factors are up to date, but the window keeps the size its host
    // gave it.
    if (!tailleAuto_) return;
    const auto hauteur = entree<std::int32_t (*)(const char*, std::uint8_t)>("HauteurExpression");
    const auto largeur = entree<std::int32_t (*)(const char*, std::uint8_t)>("LargeurExpression");
    // The size in twips, as the container keeps it; the window gets it in pixels.
    const double hauteurTwips = double(hauteur(t.c_str(), indicTaille_)) * facteurHauteur_;
    const double largeurTwips = double(facteurLargeur_) * largeur(t.c_str(), indicTaille_);
    // With indicTaille_ 3, a measured height of 20 gives 20 * 16 = 320 twips, or 21.33, rounded to
    // 21 pixels; a measured width of 40 gives 600 twips, or 40 pixels.
    plat::setClientSize(fenetre(), std::int32_t(std::lround(largeurTwips / twipsParPixel)),
                        std::int32_t(std::lround(hauteurTwips / twipsParPixel)));
}

void ControleQuillmark::montre() { sequenceMontre(); }

void ControleQuillmark::changeExpression(const std::string& t) {
    // An empty text is ignored without an error: the former expression, the size and the modified
    // mark all stay.
    if (t.empty()) return;
    expression_ = t;
    modifie_ = true;
    // The order matters: the old picture is invalidated, the window takes the size of the new
    // text, and only then does updateWindow paint at once, so the paint sees the final size.
    plat::invalidateRect(fenetre(), nullptr, true);
    sequenceMontre();
    plat::updateWindow(fenetre());
}

void ControleQuillmark::changeBackColor(std::int32_t c) {
    // Every colour is its own nearest on the layer's true-colour surfaces.
    fond_ = c;
    fenetre_->setBackground(couleurReelle(c));
    modifie_ = true;
}

bool ControleQuillmark::okSyntax() {
    // Under antiSlash_ the control adds the backslashes itself, so a text that brings its own is
    // refused without asking the library; texteDessine would have passed it on unwrapped.
    if (antiSlash_ && !expression_.empty() && expression_[0] == '\\') return false;
    return entree<std::int16_t (*)(const char*)>("Syntax")(texteDessine().c_str()) != 0;
}

std::string ControleQuillmark::enregistreTexteSous(const std::string& texte, const std::string& extension) {
    // The library returns its text in a global memory handle, which texteDeHandle turns into a
    // string; the file and editor calls below work the same way.
    return texteDeHandle(entree<plat::HGlobal (*)(const char*, const char*)>("EnregistreTexteSous")(
        texte.c_str(), extension.c_str()));
}

std::string ControleQuillmark::litFichierTexte(const std::string& filtre) {
    return texteDeHandle(entree<plat::HGlobal (*)(const char*)>("LitFichierTexteEtRenvoieHandle")(filtre.c_str()));
}

std::string ControleQuillmark::nomDeFichierParOpenDialog(const std::string& dossier, const std::string& filtre) {
    return texteDeHandle(entree<plat::HGlobal (*)(const char*, const char*)>("RenvoieHandleNomFichier")(
        dossier.c_str(), filtre.c_str()));
}

// A text where a text is expected: any other kind fails instead of being converted blindly.
std::string texteAttendu(const Valeur& v) {
    if (v.genre() != VK_TEXTE) throw Echec("Argument incorrect : un texte est attendu");
    return v.enTexte();
}

Valeur ControleQuillmark::renvoieSelonCode(const Valeur& code, const Valeur& variable) {
    // One member serves several requests, chosen by a number. A code with no case, such as 1, does
    // nothing and returns an empty value, and variable is then not checked.
    switch (code.enEntier32()) {
        case -2: return Valeur::texte(litFichierTexte(texteAttendu(variable)));
        case -1: enregistreTexteSous(texteAttendu(variable), "htm"); return {};
        // Checks the text exactly as given and returns the library's own number, where okSyntax
        // checks the control's expression, wrapped if need be, and returns a boolean.
        case 0: return Valeur::entier16(entree<std::int16_t (*)(const char*)>("Syntax")(texteAttendu(variable).c_str()));
        case 2: {
            const std::string v = texteAttendu(variable);
            // The size is unsigned, so v.size() - 2 would wrap round to a huge count on a shorter
            // text. "|ab|" gives "ab" and "||" gives an empty formula. In the message, \xEA is a
            // single byte, and the escape ends there only because the next letter, t, is not a
            // hexadecimal digit.
            if (v.size() < 2) throw Echec("Argument incorrect : la formule doit \xEAtre entre ses deux barres");
            const std::string formule = v.substr(1, v.size() - 2);
            return Valeur::texte(
                texteDeHandle(entree<plat::HGlobal (*)(const char*)>("ListeDesVariables")(formule.c_str())));
        }
        // Acts as a double click by the user, so it too does nothing unless expressionModifiable
        // is set; variable is ignored.
        case 3: doubleClic(); return {};
        default: return {};
    }
}

void ControleQuillmark::peint(plat::Dc& dc) {
    const std::string t = texteDessine();
    entree<void (*)(plat::Hwnd, plat::Dc*, const char*, std::uint8_t, std::uint8_t)>("PeindreFenQuillmark")(
        fenetre(), &dc, t.c_str(), couleur_, indicTaille_);
    // Drawn after the library's picture so that it lies on top of it.
    if (bordure_) {
        const plat::Rect r = fenetre_->clientRect();
        const plat::HPen stylo = plat::createPen(plat::PS_SOLID, 1, 0);
        const plat::HGdiObj ancien = dc.selectObject(stylo);
        dc.moveToEx(r.left, r.top);
        // The right and bottom of the rectangle lie just outside it: in a window 100 pixels wide
        // the last visible column is 99, hence the - 1.
        dc.lineTo(r.right - 1, r.top);
        dc.lineTo(r.right - 1, r.bottom - 1);
        dc.lineTo(r.left, r.bottom - 1);
        dc.lineTo(r.left, r.top);
        // The former pen goes back first, because a pen must not be deleted while it is still
        // selected in the drawing context.
        dc.selectObject(ancien);
        plat::deleteObject(stylo);
    }
}

void ControleQuillmark::deplacement(std::int32_t x, std::int32_t y) {
    const plat::Rect r = fenetre_->clientRect();
    const std::int32_t l = r.right - r.left, h = r.bottom - r.top;
    // True in the middle of the window, a tenth away from each edge, in whole numbers to avoid
    // division. For a width of 100, x must lie from 11 to 89; the library's cursor shows there and
    // the arrow elsewhere.
    const bool centre = x * 10 > l && x * 10 < 9 * l && y * 10 > h && y * 10 < 9 * h;
    if (centre)
        entree<void (*)(const char*)>("CurseurVR")(modifiable_ ? "QUILLMARK" : "QUILLMARK0");
    else
        plat::setCursor(plat::loadCursor(plat::SystemCursor::Arrow));
}

void ControleQuillmark::changeBordure(bool b) {
    bordure_ = b;
    // The background is erased as well, so that a frame that is no longer wanted disappears.
    plat::invalidateRect(fenetre(), nullptr, true);
}

void ControleQuillmark::doubleClic() {
    if (!modifiable_) return;
    // The frame goes on before the editor is asked for, and comes off again below if the editor
    // does not open.
    changeBordure(true);
    const auto affiche = entree<std::int32_t (*)(plat::Hwnd, const char*)>(
        antiSlash_ ? "AfficheEditeurExpression" : "AfficheEditeurTexteMathematique");
    std::int32_t r = 0;
    // The frame must not stay when no editor opened. The error is passed on: a member call can
    // report it, and handleMessage ends it for a real double click.
    try {
        r = affiche(fenetre(), expression_.c_str());
    } catch (...) {
        changeBordure(false);
        throw;
    }
    // Zero means that the editor is open: its kind is kept so that notification or the destructor
    // ends the right one, and the frame stays until then. Another result leaves editeur_ as it
    // was.
    if (r != 0)
        changeBordure(false);
    else
        editeur_ = antiSlash_ ? Editeur::expression : Editeur::texteMathematique;
}

void ControleQuillmark::notification(std::uint32_t touche) {
    // Real key releases from the keyboard end here without effect.
    if (touche != toucheEditeurFerme) return;
    // The editor that was opened, whatever AntiSlashParDLL became meanwhile.
    const bool expression = editeur_ == Editeur::aucun ? antiSlash_ : editeur_ == Editeur::expression;
    // Cleared before the library is called: if that call fails, the destructor will not end the
    // same editor a second time.
    editeur_ = Editeur::aucun;
    const std::string nouveau = texteDeHandle(entree<plat::HGlobal (*)()>(
        expression ? "TermineEditeurExpression" : "TermineEditeurTexteMathematique")());
    // Compared before expression_ is overwritten, as the two would be equal afterwards. Closing
    // the editor on an unchanged text therefore raises no event.
    const bool change = nouveau != expression_;
    expression_ = nouveau;
    changeExpression(nouveau);
    changeBordure(false);
    // Last of all, so that a subscriber that reads Expression from its callback finds the new
    // text, with the size set and the frame gone.
    if (change && evenement_) evenement_(contexteEvenement_, evenementExpressionModifiee, nullptr, 0);
}

namespace {

// One row of the member table: a property has a row for its get and another for its let, under the
// same name, told apart by genre. appel is a plain function pointer, so the lambdas that fill it
// cannot capture anything.
struct MembreQ {
    const char* nom;
    std::int32_t genre;
    std::int32_t arguments;
    Valeur (*appel)(ControleQuillmark&, std::vector<Valeur>&);
};

using C = ControleQuillmark;
using A = std::vector<Valeur>;

// In the order of the interface, a property's get before its let.
const std::vector<MembreQ>& membresQuillmark() {
    // A member's id is its position here, which hosts find by name through the same list, so
    // inserting or moving a row changes the ids after it. Each function reads no more arguments
    // than its row declares. The lets use the comma operator to do the change and then return an
    // empty value.
    static const std::vector<MembreQ> m{
        {"Expression", VK_LIT, 0, [](C& c, A&) { return Valeur::texte(c.expression()); }},
        {"Expression", VK_ECRIT, 1, [](C& c, A& a) { return c.changeExpression(texteAttendu(a[0])), Valeur(); }},
        {"Couleur", VK_LIT, 0, [](C& c, A&) { return Valeur::octet(c.couleur()); }},
        {"Couleur", VK_ECRIT, 1, [](C& c, A& a) { return c.changeCouleur(a[0].enOctet()), Valeur(); }},
        {"IndicTaille", VK_LIT, 0, [](C& c, A&) { return Valeur::octet(c.indicTaille()); }},
        {"IndicTaille", VK_ECRIT, 1, [](C& c, A& a) { return c.changeIndicTaille(a[0].enOctet()), Valeur(); }},
        {"AntiSlashParDLL", VK_LIT, 0, [](C& c, A&) { return Valeur::booleen(c.antiSlashParDLL()); }},
        {"AntiSlashParDLL", VK_ECRIT, 1, [](C& c, A& a) { return c.changeAntiSlashParDLL(a[0].enBooleen()), Valeur(); }},
        {"TailleAuto", VK_LIT, 0, [](C& c, A&) { return Valeur::booleen(c.tailleAuto()); }},
        {"TailleAuto", VK_ECRIT, 1, [](C& c, A& a) { return c.changeTailleAuto(a[0].enBooleen()), Valeur(); }},
        {"ExpressionModifiable", VK_LIT, 0, [](C& c, A&) { return Valeur::booleen(c.expressionModifiable()); }},
        {"ExpressionModifiable", VK_ECRIT, 1,
         [](C& c, A& a) { return c.changeExpressionModifiable(a[0].enBooleen()), Valeur(); }},
        {"OkSyntax", VK_METHODE, 0, [](C& c, A&) { return Valeur::booleen(c.okSyntax()); }},
        {"BackColor", VK_LIT, 0, [](C& c, A&) { return Valeur::entier32(c.backColor()); }},
        {"BackColor", VK_ECRIT, 1, [](C& c, A& a) { return c.changeBackColor(a[0].enEntier32()), Valeur(); }},
        {"RenvoieSelonCode", VK_METHODE, 2, [](C& c, A& a) { return c.renvoieSelonCode(a[0], a[1]); }},
        {"EnregistreFichierTexteSous", VK_METHODE, 2,
         [](C& c, A& a) { return Valeur::texte(c.enregistreTexteSous(a[0].enTexte(), a[1].enTexte())); }},
        {"LitFichierTexte", VK_METHODE, 0, [](C& c, A&) { return Valeur::texte(c.litFichierTexte(filtreTousFichiers)); }},
        {"NomDeFichierParOpenDialog", VK_METHODE, 2,
         [](C& c, A& a) { return Valeur::texte(c.nomDeFichierParOpenDialog(a[0].enTexte(), a[1].enTexte())); }},
    };
    return m;
}

// The control as the C interface holds it.
class ControleAbiQuillmark final : public ControleAbiSur<ControleQuillmark> {
public:
    using ControleAbiSur::ControleAbiSur;
    // Show is an event, no member call: a failure ends it and leaves the control as it was.
    void montre() override {
        try {
            controle_->montre();
        } catch (const std::exception&) {
        }
    }
    // Its arguments stay as the host gave them.
    std::int32_t appelle(std::int32_t id, VKvariant* arguments, std::int32_t nombre, VKvariant* resultat,
                         const char** description) override {
        return appelleMembreAbi(controle_.get(), membresQuillmark(), id, arguments, nombre, resultat, description,
                                false);
    }
};

}  // namespace

// The control and its child window are made together here; the object returned owns the control,
// which owns the window.
std::unique_ptr<ControleAbi> creeControleAbi(plat::Hwnd hote) {
    return std::make_unique<ControleAbiQuillmark>(std::make_unique<ControleQuillmark>(hote));
}

const std::vector<VKmembre>& membresAbi() {
    // Built once from the member table, in its order, so that the ids a host sees match those
    // appelle receives. The names point to string literals and stay good for as long as the
    // library is loaded.
    static const std::vector<VKmembre> m = [] {
        std::vector<VKmembre> v;
        for (const MembreQ& e : membresQuillmark()) v.push_back({e.nom, e.genre, e.arguments, 0});
        return v;
    }();
    return m;
}

const VKidentite& identiteDuControle() { return identiteQuillmark; }

// A new property of the bag needs its key here as well as its lines in nouveau, litProprietes and
// ecritProprietes. The list holds every key, even those that ecritProprietes leaves out because
// their value is the default.
const std::vector<const char*>& clesDuSac() {
    // The order of the table; litProprietes reads exactly these.
    static const std::vector<const char*> c{cleExpression, cleCouleur,    cleIndicTaille, cleAntiSlash,
                                            cleTailleAuto, cleModifiable, cleBackColor};
    return c;
}

}  // namespace controls

// The recall chooser.
#include "fenetres/rappelsutiles.h"

#include <QPushButton>
#include <algorithm>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "fenetres/filtretouches.h"
#include "fenetres/suppressiondifferee.h"
#include "platform/keys.h"
#include "platform/qtext.h"

namespace fen {

namespace {

// Three buttons end at 3 + 2 * 77 + 75 = 232 pixels, within the minimum width of 280; the list
// starts under them at 25 + 2 * 3 = 31.
constexpr int largeurBoutonRaPour = 75, hauteurBoutonRaPour = 25, margeBoutonsRaPour = 3;
constexpr int hautListeRaPour = hauteurBoutonRaPour + 2 * margeBoutonsRaPour;
constexpr int largeurMinimaleRaPour = 280;
constexpr int margeBasParentRaPour = 25;
constinit const CrochetsListeMath crochetsTexteSimpleRaPour{};
constexpr std::size_t capaciteCopieRappels = 80000;

// The phrases of commands carry the menus' & before the shortcut letter, which a window title
// would show as it stands.
std::string sansEtCommercialRaPour(std::string t) {
    std::erase(t, '&');
    return t;
}

}  // namespace

// The commands whose own phrase titles the window: the command's number is also its phrase's
// number.
bool commandeTitreeRappels(std::uint16_t c) {
    return c == 77 || c == 84 || c == 92 || (c >= 96 && c <= 98) || (c >= 106 && c <= 111) || c == 114 || c == 116;
}

// Copying is left out because agit gives it a hook of its own, whose result decides whether the
// chooser ends.
bool commandeAppliqueeRappels(std::uint16_t c) { return commandeTitreeRappels(c) && c != commandeRappelsCopie; }

// Joins the definitions with CR LF behind a fixed prefix. The first one that does not fit ends the
// text, even if a later one is shorter, so the result is an unbroken run from the start of the
// list. When not even the first fits, the result is empty and not a bare prefix.
std::string texteRappels(const std::vector<std::string>& definitions) {
    if (definitions.empty()) return {};
    std::string t = "$N$n";
    bool premier = true;
    for (const std::string& d : definitions) {
        // The work buffer's room: what would not fit is left out, never written past it.
        if (t.size() + 2 + d.size() >= capaciteCopieRappels) break;
        if (!premier) t += "\r\n";
        t += d;
        premier = false;
    }
    return premier ? std::string() : t;
}

// Button, key, double-click and window-message handlers run through here, because several of them
// can end in the closing of this very chooser. The two flags are the ones RappelsUtiles::ferme
// hands to libere, which ties the release of the object to the handlers still running in it.
template <class F>
void TFenRaPour::gere(F&& f) {
    SuppressionDifferee<TFenRaPour>::gere(this, occupe_, abandonne_, f);
}

TFenRaPour::TFenRaPour(RappelsUtiles& bibliotheque, std::int32_t numero, plat::Hwnd proprietaire,
                       std::uint16_t commande, std::int32_t largeurProprietaire, std::uint16_t code)
    : WidgetWindow(plat::WindowKind::TopLevel),
      bibliotheque_(bibliotheque),
      crochets_(bibliotheque.crochets()),
      numero_(numero),
      figureChoisie_(crochets_.figure ? crochets_.figure(numero) : nullptr),
      proprietaire_(proprietaire),
      commande_(commande),
      largeurProprietaire_(largeurProprietaire),
      pourAutreFenetre_(largeurProprietaire != 0),
      code_(code),
      // Esc and F4 on the buttons, as on the list.
      liaison_(std::make_unique<FiltreTouches>([this](std::uint32_t vk) {
          // The answer is kept in a local and not in a member, so it can still be returned if the
          // key has closed the chooser.
          bool prise = false;
          gere([&] { prise = MaKeyDown(vk); });
          return prise;
      })) {
    QWidget* c = client();
    if (!c) return;
    const auto bouton = [&](const char* nom, int rang, auto faire) {
        auto* b = new QPushButton(c);
        b->setObjectName(nom);
        b->setGeometry(margeBoutonsRaPour + rang * (largeurBoutonRaPour + 2), margeBoutonsRaPour, largeurBoutonRaPour,
                       hauteurBoutonRaPour);
        b->setAutoDefault(false);
        // The filter object is the connection's context: resetting it in the destructor cuts the
        // buttons off.
        QObject::connect(b, &QPushButton::clicked, liaison_.get(), [this, faire] { gere([&] { (this->*faire)(); }); });
        b->installEventFilter(liaison_.get());
        return b;
    };
    boutonOk_ = bouton("BoutonOk", 0, &TFenRaPour::BoutonOkClick);
    boutonOk_->setText("Ok");
    boutonAnnuler_ = bouton("BoutonAnnuler", 1, &TFenRaPour::BoutonAnnulerClick);
    boutonAide_ = bouton("BoutonAide", 2, &TFenRaPour::BoutonAideClick);
    liste_ = crochets_.creeListe ? crochets_.creeListe(c) : new ListeMath(crochetsTexteSimpleRaPour, c);
    liste_->setObjectName("ListeRappels");
    liste_->move(0, hautListeRaPour);
    liste_->toucheBas = [this](std::uint32_t vk) {
        bool prise = false;
        gere([&] { prise = MaKeyDown(vk); });
        return prise;
    };
    liste_->doubleClic = [this] { gere([this] { ListeRappelsDblClick(); }); };
}

TFenRaPour::~TFenRaPour() {
    // The connections go before the widgets they reach.
    liaison_.reset();
    destroy();
}

plat::LResult TFenRaPour::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    // These messages end here with 0. A close request in particular does not reach the base class;
    // FormCloseQuery decides what becomes of the window.
    case plat::WM_SIZE: gere([this] { FormResize(); }); return 0;
    case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
    // The window itself has the keyboard when it opens.
    case plat::WM_KEYDOWN: gere([&] { MaKeyDown(static_cast<std::uint32_t>(w)); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

std::string TFenRaPour::phrase(std::uint16_t n) const { return crochets_.phrase ? crochets_.phrase(n) : std::string(); }

// The number alone is not enough, since another figure may have taken it: the figure found under
// it must be the very one the chooser was opened on.
bool TFenRaPour::figurePresente() const {
    return figureChoisie_ != nullptr && crochets_.figure && crochets_.figure(numero_) == figureChoisie_;
}

// The object of each row at the row's own index, so a position in this vector can be given back to
// the list. The row for no object holds 0.
std::vector<std::uint8_t> TFenRaPour::objetsDesLignes() const {
    std::vector<std::uint8_t> o;
    if (!liste_) return o;
    for (int i = 0; i < liste_->nombre(); ++i) o.push_back(static_cast<std::uint8_t>(liste_->donnee(i)));
    return o;
}

// One row per eligible object: every one of them, however many.
void TFenRaPour::ajouteLignes(bool avecAucun) {
    // Adds a row and takes its size into hauteur_ and plusLarge_, to which remplitRappelsUtiles
    // gave their starting values.
    const auto ajoute = [&](const std::string& texte, int objet) {
        const LigneMath& l = liste_->ligne(liste_->ajoute(texte, objet));
        hauteur_ += ListeMath::hauteurLigne(l) + 1;
        plusLarge_ = std::max(plusLarge_, l.largeur);
    };
    // Object 0 marks the row for no object, always the first when present; agit drops it from the
    // choice.
    if (avecAucun) ajoute(phrase(phraseRappelsUtilesAucun), 0);
    if (!crochets_.eligibles) return;
    for (const std::uint8_t o : crochets_.eligibles(numero_, code_))
        ajoute(crochets_.definition ? crochets_.definition(numero_, o) : std::string(), o);
}

void TFenRaPour::remplitRappelsUtiles() {
    if (!figurePresente() || !liste_) return;
    // A selection command waits for the Ok; a companion's owner has its own command pending.
    if (!pourAutreFenetre_ && crochets_.commandeEnAttente) crochets_.commandeEnAttente(numero_, commande_);
    liste_->vide();
    boutonAnnuler_->setText(plat::toQString(phrase(phraseRappelsUtilesAnnuler)));
    boutonAide_->setText(plat::toQString(phrase(phraseRappelsUtilesAide)));
    boutonAide_->setVisible(!pourAutreFenetre_);
    plat::setWindowText(handle(), commandeTitreeRappels(commande_) ? sansEtCommercialRaPour(phrase(commande_))
                                                                   : phrase(phraseRappelsUtilesTitre));
    // Multiple choice is the rule; the piloting command goes back to a single choice once the rows
    // are there.
    liste_->choixMultiple(true);

    plusLarge_ = largeurMinimaleRaPour;
    hauteur_ = hautListeRaPour + 15;
    ajouteLignes(commande_ == commandeRappelsPiloter);

    const std::vector<std::uint8_t> o = objetsDesLignes();
    if (commande_ == commandeRappelsPiloter) {
        // Starts on the object now piloted. If it is no longer among the rows, or there is none,
        // row 0, the one for no object, is chosen.
        const std::uint8_t pilote = crochets_.objetPilote ? crochets_.objetPilote(numero_) : 0;
        const auto ligne = std::find(o.begin(), o.end(), pilote);
        liste_->choixMultiple(false);
        liste_->choisit(ligne == o.end() ? 0 : static_cast<int>(ligne - o.begin()), true);
    } else if (commande_ == commandeRappelsTrace && crochets_.dansSelectionTrace) {
        // Objects already in the trace selection start chosen, so that Ok passes them on together
        // with the new ones.
        for (std::size_t i = 0; i < o.size(); ++i)
            if (crochets_.dansSelectionTrace(numero_, o[i])) liste_->choisit(static_cast<int>(i), true);
    }

    // Attached to its parent first, then sized and placed one pixel to the right of its owner, and
    // only then held to the parent's limits.
    if (crochets_.rattache) crochets_.rattache(numero_, handle());
    plat::setClientSize(handle(), plusLarge_ + 15, hauteur_);
    plat::setWindowPosition(handle(), largeurProprietaire_ + 1, 0);
    ajusteALaFigure();
    FormResize();
}

// Within the figure's parent window: its right edge inside, its bottom 25 pixels above. Once
// shown again, when the frame's size is known.
void TFenRaPour::ajusteALaFigure() {
    plat::Rect parent{};
    if (!crochets_.rectangleParent || !crochets_.rectangleParent(numero_, parent)) return;
    const std::int32_t gauche = largeurProprietaire_ + 1;
    const plat::Rect c = clientRect();
    plat::Rect dehors{};
    plat::getWindowRect(handle(), dehors);
    // The frame's share is the outer size less the client size. With a parent 600 wide, an owner
    // of 200 and a frame of 16, a client width of 500 would end at 201 + 500 + 16 = 717, so it
    // becomes 600 - 201 - 16 = 383.
    const std::int32_t bordX = (dehors.right - dehors.left) - (c.right - c.left);
    const std::int32_t bordY = (dehors.bottom - dehors.top) - (c.bottom - c.top);
    // Starts from the wanted size and not from the present one, so a second call with other frame
    // measures is not bound by the first result.
    std::int32_t largeur = plusLarge_ + 15, hauteur = hauteur_;
    if (gauche + largeur + bordX > parent.right) largeur = std::max(1, parent.right - gauche - bordX);
    if (hauteur + bordY > parent.bottom - margeBasParentRaPour)
        hauteur = std::max(1, parent.bottom - margeBasParentRaPour - bordY);
    plat::setClientSize(handle(), largeur, hauteur);
    FormResize();
}

void TFenRaPour::FormResize() {
    if (!liste_) return;
    const plat::Rect c = clientRect();
    // Two pixels stay free at the right and at the bottom; a window smaller than the button row
    // gives the list no height.
    liste_->setGeometry(0, hautListeRaPour, std::max(0, c.right - 2), std::max(0, c.bottom - hautListeRaPour - 2));
}

void TFenRaPour::changeCode(std::uint16_t code) {
    // With no object for the new code there is nothing left to choose and the chooser closes. The
    // return is needed at once, as closing may free this object.
    if (!figurePresente() || !crochets_.eligibles || crochets_.eligibles(numero_, code).empty()) {
        ferme();
        return;
    }
    code_ = code;
    // Hidden while its rows are replaced, so the list is not painted half filled.
    liste_->hide();
    liste_->vide();
    ajouteLignes(false);
    liste_->show();
}

// Ok, or a double click (not confirmed): the command on the chosen objects, then the end.
void TFenRaPour::agit(bool confirme) {
    if (!figurePresente() || !liste_) return;
    std::vector<std::uint8_t> choisis;
    for (const int i : liste_->choisies())
        if (const auto o = static_cast<std::uint8_t>(liste_->donnee(i)); o != 0) choisis.push_back(o);
    // Passed on even when empty: choosing the row for no object, or no row at all, reaches the
    // hook as an empty list.
    if (crochets_.choisit) crochets_.choisit(numero_, choisis);
    {
        // What the command does to the figure is the chooser's own doing.
        base::ValeurPendant<bool> agit(agitSurLaFigure_, true);
        // Style needs at least one chosen object. A copy that fails returns early and leaves the
        // chooser open for another try. A command that fits none of the branches acts only through
        // the choice passed on above.
        if (commande_ == commandeRappelsStyle) {
            if (!choisis.empty() && crochets_.appliqueStyle) crochets_.appliqueStyle(numero_);
        } else if (commande_ == commandeRappelsCopie) {
            // A double click copies as Ok does: the rows it picks are the recalls the user wants.
            if (!crochets_.copieRappels || !crochets_.copieRappels(numero_)) return;
        } else if (commandeAppliqueeRappels(commande_)) {
            if (crochets_.appliqueCommande) crochets_.appliqueCommande(numero_);
        }
    }
    // Both flags are set before the end, which reads them to tell the host or the owner how the
    // choice went.
    annule_ = false;
    confirme_ = confirme;
    termineRappelsUtiles();
}

void TFenRaPour::BoutonOkClick() { agit(true); }
void TFenRaPour::ListeRappelsDblClick() { agit(false); }

void TFenRaPour::BoutonAnnulerClick() {
    annule_ = true;
    termineRappelsUtiles();
}

void TFenRaPour::BoutonAideClick() {
    if (crochets_.aide) crochets_.aide(handle(), commande_);
}

bool TFenRaPour::MaKeyDown(std::uint32_t touche) {
    // Esc and F4 both act as Cancel; false hands any other key back to the caller for its usual
    // use.
    if (touche != plat::VK_ESCAPE && touche != plat::VK_F4) return false;
    BoutonAnnulerClick();
    return true;
}

void TFenRaPour::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    // The window is only hidden when there is no table or a closing is already under way;
    // otherwise closing it counts as Cancel.
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    BoutonAnnulerClick();
}

void TFenRaPour::termineRappelsUtiles() {
    // The host is told only of a choice that was carried through, on a figure still present, and
    // before the window closes. A companion chooser leaves that to its owner.
    if (figurePresente() && !pourAutreFenetre_ && !annule_ && crochets_.previentHote) crochets_.previentHote(numero_);
    if (pourAutreFenetre_) {
        // The owner learns the outcome by a posted message, handled after this call, and the
        // chooser stays open here. Cancelling takes precedence; otherwise the message tells Ok
        // from a double click.
        plat::post(proprietaire_, base::WM_OBJETS_CHOISIS, 0,
                   annule_ ? rappelsAnnules : confirme_ ? rappelsChoisis : rappelsDoubleClic);
    } else {
        base::fermeFenetreAnnexeDe(crochets_.table ? crochets_.table() : nullptr, handle());
    }
}

// Rows that name objects by number would act on others: the chooser ends as cancelled, at
// once, so no later Ok reaches them.
void TFenRaPour::objetsPerdus() {
    if (agitSurLaFigure_) return;
    annule_ = true;
    if (pourAutreFenetre_) {
        plat::post(proprietaire_, base::WM_OBJETS_CHOISIS, 0, rappelsAnnules);
        // Closed here without waiting for the owner to handle the message; this object may be gone
        // afterwards.
        bibliotheque_.ferme();
        return;
    }
    ferme();
}

void TFenRaPour::ferme() {
    const TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    // When the shared table names this window as the current tool window, the closing goes through
    // the tool window's hook; a companion, which the table does not name, is closed by the library
    // directly.
    if (t && crochets_.fermeFenetreAnnexe && t->typeFenetreAnnexe == crochets_.genre && t->fenetreAnnexe == handle())
        crochets_.fermeFenetreAnnexe();
    else
        bibliotheque_.ferme();
}

// ---- the library's side ----

void RappelsUtiles::affiche(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                            std::int32_t largeurProprietaire, std::uint16_t code) {
    const CrochetsRappelsUtiles& c = crochets_;
    if (!c.figure || !c.figure(numero)) return;
    TtableDesVariablesPartagees* t = c.table ? c.table() : nullptr;
    if (!t || !plat::widgetApplication()) return;
    // Checked before any reservation: with no eligible object the user gets a message and nothing
    // is opened.
    if (!c.eligibles || c.eligibles(numero, code).empty()) {
        const auto phrase = [&](std::uint16_t n) { return c.phrase ? c.phrase(n) : std::string(); };
        base::afficheMessage(phrase(phraseRappelsUtilesAucunObjet), phrase(phraseRappelsUtilesErreur));
        return;
    }
    // An owner width of 0 means a tool window in its own right, which must obtain the shared
    // place. A companion of another window does not ask for it and is marked by
    // rappelsPourDialogue instead.
    if (largeurProprietaire == 0 &&
        !base::reserveFenetreAnnexe(t, c.fenetreFigure ? c.fenetreFigure(numero) : 0, numero))
        return;
    // One chooser at a time: a request made while one is open is dropped.
    if (ouvert_) return;
    if (largeurProprietaire != 0) t->rappelsPourDialogue = true;
    TFenRaPour* r = fabrique_ ? fabrique_(*this, numero, proprietaire, commande, largeurProprietaire, code)
                              : new TFenRaPour(*this, numero, proprietaire, commande, largeurProprietaire, code);
    // Recorded before the filling, so that a hook calling back into the library finds the chooser.
    ouvert_ = r;
    if (largeurProprietaire == 0) {
        t->typeFenetreAnnexe = c.genre;
        t->fenetreAnnexe = r->handle();
    }
    r->remplitRappelsUtiles();
    plat::showWindow(r->handle(), plat::SW_SHOW);
    // Fitted again because the frame's measures may differ once the window is shown.
    r->ajusteALaFigure();
}

void RappelsUtiles::changeCode(std::uint16_t code) {
    if (ouvert_) ouvert_->changeCode(code);
}

void RappelsUtiles::ferme() {
    TFenRaPour* r = ouvert_;
    if (!r) return;
    plat::showWindow(r->handle(), plat::SW_HIDE);
    plat::setParent(r->handle(), 0);
    TtableDesVariablesPartagees* t = crochets_.table ? crochets_.table() : nullptr;
    if (t) t->rappelsPourDialogue = false;
    // Forgotten before it is released, so that a call coming back during the release finds no
    // chooser.
    ouvert_ = nullptr;
    bool libre = false;
    // Marks a closing as under way during the release, which makes FormCloseQuery merely hide the
    // window if it is reached. Without a table the local flag is used, since the guard needs a
    // variable to act on.
    base::ValeurPendant<bool> fermeture(t ? t->fermetureAnnexeEnCours : libre, true);
    SuppressionDifferee<TFenRaPour>::libere(r, r->occupe_, r->abandonne_);
}

void RappelsUtiles::remontre() {
    if (!ouvert_) return;
    if (QWidget* f = ouvert_->frame()) f->showNormal();
    plat::showWindow(ouvert_->handle(), plat::SW_SHOWNORMAL);
}

bool RappelsUtiles::sert(plat::Hwnd fenetre) const {
    // True only for a companion of that window; a chooser opened as tool window serves no other.
    return ouvert_ && ouvert_->pourAutreFenetre() && ouvert_->proprietaire() == fenetre;
}

void RappelsUtiles::objetsPerdus(std::int32_t numero) {
    // The number must match and the figure must still be the one the rows came from; a loss in
    // another figure leaves the chooser alone.
    if (ouvert_ && ouvert_->numeroFigure() == numero && ouvert_->figurePresente()) ouvert_->objetsPerdus();
}

}  // namespace fen

// The recall chooser.
#include "plane/dialogs/rappelsutiles.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/listemath.h"
#include "plane/dialogs/modeledialogue.h"
#include "plane/dialogs/suppressiondifferee.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/model/crochetsdialogues.h"
#include "plane/model/figures.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/eligibilite.h"
#include "plane/render/evenements.h"
#include "plane/text/definitions.h"
#include "platform/keys.h"
#include "platform/qtext.h"
#include "platform/qtinput.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseAucun = 4416,
    phraseErreurUtiles = 11114,
    phraseAucunObjetUtiles = 11164,
    phraseAideUtiles = 11251,
    phraseAnnulerUtiles = 11252,
    phraseRappelsUtiles = 11326,
};

constexpr std::uint16_t commandeStyle = 88;
constexpr std::uint16_t commandePiloter = 77;
constexpr std::uint16_t commandeTrace = 84;
constexpr std::uint16_t commandeCopieRappels = 106;

constexpr int largeurBoutonUtiles = 75, hauteurBoutonUtiles = 25, margeBoutons = 3;
constexpr int hautListe = hauteurBoutonUtiles + 2 * margeBoutons;
constexpr int largeurMinimale = 280;
constexpr int margeBasParent = 25;
constexpr std::size_t capaciteCopie = 80000;

bool commandeTitree(std::uint16_t c) {
    return c == 77 || c == 84 || c == 92 || (c >= 96 && c <= 98) || (c >= 106 && c <= 111) || c == 114 || c == 116;
}

// The commands whose Ok the dispatcher applies to the selection.
bool commandeAppliquee(std::uint16_t c) {
    return c == 77 || c == 84 || c == 92 || (c >= 96 && c <= 98) || (c >= 107 && c <= 111) || c == 114 || c == 116;
}

std::string sansEtCommercial(std::string t) {
    std::erase(t, '&');
    return t;
}

constinit TFenRaPour* ouvertUtiles = nullptr;

}  // namespace

// Esc and F4 on the buttons, as on the list.
class TFenRaPour::Liaison final : public QObject {
public:
    explicit Liaison(TFenRaPour& f) : fenetre_(f) {}

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        bool prise = false;
        const std::uint32_t vk = plat::virtualKey(k->key(), k->modifiers());
        fenetre_.gere([&] { prise = fenetre_.MaKeyDown(vk); });
        return prise;
    }

private:
    TFenRaPour& fenetre_;
};

template <class F>
void TFenRaPour::gere(F&& f) {
    SuppressionDifferee<TFenRaPour>::gere(this, occupe_, abandonne_, f);
}

TFenRaPour::TFenRaPour(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                       std::int32_t largeurProprietaire, std::uint16_t code)
    : WidgetWindow(plat::WindowKind::TopLevel),
      numero_(numero),
      figureChoisie_(figureNumero(numero)),
      proprietaire_(proprietaire),
      commande_(commande),
      largeurProprietaire_(largeurProprietaire),
      pourAutreFenetre_(largeurProprietaire != 0),
      code_(code),
      liaison_(std::make_unique<Liaison>(*this)) {
    QWidget* c = client();
    if (!c) return;
    const auto bouton = [&](const char* nom, int rang, auto faire) {
        auto* b = new QPushButton(c);
        b->setObjectName(nom);
        b->setGeometry(margeBoutons + rang * (largeurBoutonUtiles + 2), margeBoutons, largeurBoutonUtiles, hauteurBoutonUtiles);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, liaison_.get(), [this, faire] { gere([&] { (this->*faire)(); }); });
        b->installEventFilter(liaison_.get());
        return b;
    };
    boutonOk_ = bouton("BoutonOk", 0, &TFenRaPour::BoutonOkClick);
    boutonOk_->setText("Ok");
    boutonAnnuler_ = bouton("BoutonAnnuler", 1, &TFenRaPour::BoutonAnnulerClick);
    boutonAide_ = bouton("BoutonAide", 2, &TFenRaPour::BoutonAideClick);
    liste_ = new ListeMath(c);
    liste_->setObjectName("ListeRappels");
    liste_->move(0, hautListe);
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
    case plat::WM_SIZE: gere([this] { FormResize(); }); return 0;
    case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

TfigureVarenda* TFenRaPour::figure() const {
    TfigureVarenda* f = figureNumero(numero_);
    return f == figureChoisie_ ? f : nullptr;
}

std::vector<std::uint8_t> TFenRaPour::objetsDesLignes() const {
    std::vector<std::uint8_t> o;
    if (!liste_) return o;
    for (int i = 0; i < liste_->nombre(); ++i) o.push_back(static_cast<std::uint8_t>(liste_->donnee(i)));
    return o;
}

// One row per eligible object: every one of them, however many.
void TFenRaPour::ajouteLignes(const TfigureVarenda& f, bool avecAucun) {
    const auto ajoute = [&](const std::string& texte, int objet) {
        const int i = liste_->ajoute(texte, objet);
        const fen::LigneMath& l = liste_->ligne(i);
        hauteur_ += ListeMath::hauteurLigne(l) + 1;
        plusLarge_ = std::max(plusLarge_, l.largeur);
    };
    if (avecAucun) ajoute(phraseDeNumero(phraseAucun), 0);
    objetsEligibles(f, code_, 0, eligibles_);
    for (int o = 1; o <= f.nbObjets; ++o)
        if (eligibles_.contient(static_cast<unsigned>(o))) ajoute(definitionObjetRappel(f, o), o);
}

void TFenRaPour::remplitRappelsUtiles() {
    TfigureVarenda* f = figure();
    if (!f || !liste_) return;
    // A selection command waits for the Ok; a companion's owner has its own command pending.
    if (!pourAutreFenetre_) f->commandeSelectionEnAttente = commande_;
    liste_->vide();
    boutonAnnuler_->setText(plat::toQString(phraseDeNumero(phraseAnnulerUtiles)));
    boutonAide_->setText(plat::toQString(phraseDeNumero(phraseAideUtiles)));
    boutonAide_->setVisible(!pourAutreFenetre_);
    plat::setWindowText(handle(), commandeTitree(commande_) ? sansEtCommercial(phraseDeNumero(commande_))
                                                            : phraseDeNumero(phraseRappelsUtiles));
    liste_->choixMultiple(true);

    plusLarge_ = largeurMinimale;
    hauteur_ = hautListe + 15;
    ajouteLignes(*f, commande_ == commandePiloter);

    if (commande_ == commandePiloter) {
        const std::vector<std::uint8_t> o = objetsDesLignes();
        const auto pilote = std::find(o.begin(), o.end(), f->objetPilote);
        liste_->choixMultiple(false);
        liste_->choisit(pilote == o.end() ? 0 : static_cast<int>(pilote - o.begin()), true);
    } else if (commande_ == commandeTrace) {
        const std::vector<std::uint8_t> o = objetsDesLignes();
        for (std::size_t i = 0; i < o.size(); ++i)
            if (f->selectionTrace.contient(o[i])) liste_->choisit(static_cast<int>(i), true);
    }

    rattacheFenetreAFigure(numero_, handle());
    plat::setClientSize(handle(), plusLarge_ + 15, hauteur_);
    plat::setWindowPosition(handle(), largeurProprietaire_ + 1, 0);
    ajusteALaFigure();
    FormResize();
}

// Within the figure's parent window: its right edge inside, its bottom 25 pixels above. Once
// shown again, when the frame's size is known.
void TFenRaPour::ajusteALaFigure() {
    plat::Rect parent{};
    if (!rectangleClientFigure(numero_, parent)) return;
    const std::int32_t gauche = largeurProprietaire_ + 1;
    const plat::Rect c = clientRect();
    plat::Rect dehors{};
    plat::getWindowRect(handle(), dehors);
    const std::int32_t bordX = (dehors.right - dehors.left) - (c.right - c.left);
    const std::int32_t bordY = (dehors.bottom - dehors.top) - (c.bottom - c.top);
    std::int32_t largeur = plusLarge_ + 15, hauteur = hauteur_;
    if (gauche + largeur + bordX > parent.right) largeur = std::max(1, parent.right - gauche - bordX);
    if (hauteur + bordY > parent.bottom - margeBasParent) hauteur = std::max(1, parent.bottom - margeBasParent - bordY);
    plat::setClientSize(handle(), largeur, hauteur);
    FormResize();
}

void TFenRaPour::FormResize() {
    if (!liste_) return;
    const plat::Rect c = clientRect();
    liste_->setGeometry(0, hautListe, std::max(0, c.right - 2), std::max(0, c.bottom - hautListe - 2));
}

void TFenRaPour::changeCode(std::uint16_t code) {
    TfigureVarenda* f = figure();
    if (!f || !existeObjetEligible(*f, code)) {
        ferme();
        return;
    }
    code_ = code;
    liste_->hide();
    liste_->vide();
    ajouteLignes(*f, false);
    liste_->show();
}

void TFenRaPour::prendSelection(TfigureVarenda& f) {
    f.selection.vide();
    for (const int i : liste_->choisies()) f.selection.ajoute(static_cast<unsigned>(liste_->donnee(i)));
    f.selection.retire(0);
}

// Ok, or a double click (not confirmed): the command on the chosen objects, then the end.
void TFenRaPour::agit(bool confirme) {
    TfigureVarenda* f = figure();
    if (!f || !liste_) return;
    prendSelection(*f);
    {
        // What the command does to the figure is the chooser's own doing.
        base::ValeurPendant<bool> agit(agitSurLaFigure_, true);
        if (commande_ == commandeStyle) {
            if (!f->selection.estVide()) appliqueStyleASelection(*f);
        } else if (commande_ == commandeCopieRappels) {
            if (!copieRappelsChoisis(*f)) return;
        } else if (commandeAppliquee(commande_)) {
            appliqueCommandeASelection(*f);
        }
    }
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

void TFenRaPour::BoutonAideClick() { AppelAideVR32(handle(), 1, commande_); }

bool TFenRaPour::MaKeyDown(std::uint32_t touche) {
    if (touche != plat::VK_ESCAPE && touche != plat::VK_F4) return false;
    BoutonAnnulerClick();
    return true;
}

void TFenRaPour::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    BoutonAnnulerClick();
}

void TFenRaPour::termineRappelsUtiles() {
    const TfigureVarenda* f = figure();
    if (f && !figureAutonome(*f) && !pourAutreFenetre_ && !annule_) previentHoteModification(numero_, true);
    if (pourAutreFenetre_) {
        plat::post(proprietaire_, base::WM_OBJETS_CHOISIS, 0,
                   annule_ ? rappelsAnnules : confirme_ ? rappelsChoisis : rappelsDoubleClic);
    } else {
        base::fermeFenetreAnnexeDe(tablePartagee(), handle());
    }
}

// Rows that name objects by number would act on others: the chooser ends as cancelled, at
// once, so no later Ok reaches them.
void TFenRaPour::objetsPerdus() {
    if (agitSurLaFigure_) return;
    annule_ = true;
    if (pourAutreFenetre_) {
        plat::post(proprietaire_, base::WM_OBJETS_CHOISIS, 0, rappelsAnnules);
        fermeRappelsUtiles();
        return;
    }
    ferme();
}

void TFenRaPour::ferme() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->typeFenetreAnnexe == typeAnnexeRappelsUtiles && t->fenetreAnnexe == handle())
        fermeFenetreAnnexe();
    else
        fermeRappelsUtiles();
}

// ---- the library's side ----

TFenRaPour* rappelsUtilesOuverts() { return ouvertUtiles; }

void afficheRappelsUtiles(std::int32_t numero, plat::Hwnd proprietaire, std::uint16_t commande,
                          std::int32_t largeurProprietaire, std::uint16_t code) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    const TfigureVarenda& f = *figureNumero(numero);
    if (!existeObjetEligible(f, code)) {
        base::afficheMessage(phraseDeNumero(phraseAucunObjetUtiles), phraseDeNumero(phraseErreurUtiles));
        return;
    }
    if (largeurProprietaire == 0 && !base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    if (ouvertUtiles) return;
    if (largeurProprietaire != 0) t->rappelsPourDialogue = true;
    auto* r = new TFenRaPour(numero, proprietaire, commande, largeurProprietaire, code);
    ouvertUtiles = r;
    if (largeurProprietaire == 0) {
        t->typeFenetreAnnexe = typeAnnexeRappelsUtiles;
        t->fenetreAnnexe = r->handle();
    }
    r->remplitRappelsUtiles();
    plat::showWindow(r->handle(), plat::SW_SHOW);
    r->ajusteALaFigure();
}

void changeCodeRappelsUtiles(std::uint16_t code) {
    if (ouvertUtiles) ouvertUtiles->changeCode(code);
}

void fermeRappelsUtiles() {
    TFenRaPour* r = ouvertUtiles;
    if (!r) return;
    plat::showWindow(r->handle(), plat::SW_HIDE);
    plat::setParent(r->handle(), 0);
    TtableDesVariablesPartagees* t = tablePartagee();
    if (t) t->rappelsPourDialogue = false;
    ouvertUtiles = nullptr;
    bool libre = false;
    base::ValeurPendant<bool> fermeture(t ? t->fermetureAnnexeEnCours : libre, true);
    SuppressionDifferee<TFenRaPour>::libere(r, r->occupe_, r->abandonne_);
}

void remontreRappelsUtiles() {
    if (!ouvertUtiles) return;
    if (QWidget* f = ouvertUtiles->frame()) f->showNormal();
    plat::showWindow(ouvertUtiles->handle(), plat::SW_SHOWNORMAL);
}

std::string texteRappelsChoisis(const TfigureVarenda& f) {
    if (f.selection.estVide()) return {};
    std::string t = "$N$n";
    bool premier = true;
    for (unsigned o = 1; o <= capaciteObjets; ++o) {
        if (!f.selection.contient(o) || static_cast<int>(o) > f.nbObjets) continue;
        const std::string d = definitionObjetRappel(f, static_cast<int>(o));
        // The work buffer's room: what would not fit is left out, never written past it.
        if (t.size() + 2 + d.size() >= capaciteCopie) break;
        if (!premier) t += "\r\n";
        t += d;
        premier = false;
    }
    return t;
}

bool copieRappelsChoisis(const TfigureVarenda& f) {
    const std::string t = texteRappelsChoisis(f);
    return !t.empty() && copieDessinTexte(t.c_str());
}

void installeRappelsUtiles() {
    enregistreGenreFenetreAnnexe(typeAnnexeRappelsUtiles, fermeRappelsUtiles, remontreRappelsUtiles);
    crochetsEvenements.afficheRappelsUtiles = afficheRappelsUtiles;
    crochetsDialogues.numerosObjetsPerdus = [](TfigureVarenda& f) {
        if (ouvertUtiles && ouvertUtiles->numeroFigure() == f.numeroFigure && figureNumero(f.numeroFigure) == &f)
            ouvertUtiles->objetsPerdus();
    };
}

}  // namespace vr

// The menu filter.
#include "plane/dialogs/filtremenus.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "plane/dialogs/outilsannexes.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fiches.h"
#include "plane/model/annulation.h"
#include "plane/model/figures.h"
#include "plane/render/arbremenus.h"
#include "plane/render/menusfigure.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseMenusAutorises = 11170,
    phraseMenusInterdits = 11171,
    phraseFiltrerLesMenus = 11172,
    phraseBoutonAide = 11251,
    phraseAnnulerFiltre = 11252,
};

constexpr int largeurFenetre = 672;
constexpr int hauteurSansParent = 480;
constexpr int hautListes = 58, largeurListeFiltre = 304, gaucheAutorises = 4, gaucheInterdits = 355, margeBas = 4;
constexpr int hautTitres = 32, hauteurTitre = 24;
constexpr int hautBoutons = 4, largeurBoutonFiltre = 96, hauteurBoutonFiltre = 24;
constexpr int gaucheOk = 64, gaucheAnnuler = 286, gaucheAide = 498;
constexpr int gaucheFleches = 313, hautInterdit = 96, hautPermis = 256, largeurFleche = 41, hauteurFleche = 96;
constexpr int pointsListes = 8, pixelsBoutons = 11, pointsTitres = 12;
constexpr plat::Colorref marronFiltre = plat::rgb(128, 0, 0);
constexpr std::string_view retraitSousMenu = "       ";
constexpr std::uint16_t commandeAideFiltre = 1;

constinit TBoiteFiltreMenu* ouvertFiltre = nullptr;

QString phraseQtFiltre(std::uint16_t n) { return plat::toQString(phraseDeNumero(n)); }

}  // namespace

std::string ligneFiltreMenus(std::uint16_t numero, bool enPartie) {
    std::string ligne = codeMenuDeCommande(numero) + " " + phraseDeNumero(numero);
    std::erase(ligne, '&');
    if (!estSousMenu(numero)) return ligne;
    return std::string(retraitSousMenu) + (enPartie ? "( " + ligne + " )" : ligne);
}

// A list of the filter: its rows dragged, and dropped on the other list only.
class TBoiteFiltreMenu::Liste final : public QListWidget {
public:
    Liste(TBoiteFiltreMenu& boite, bool autorises, QWidget* parent)
        : QListWidget(parent), boite_(boite), autorises_(autorises) {
        setSelectionMode(QAbstractItemView::ExtendedSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // A drop refills both lists: nothing must be removed from the source afterwards.
        setDefaultDropAction(Qt::CopyAction);
    }

protected:
    void dragEnterEvent(QDragEnterEvent* e) override { accepte(e); }
    void dragMoveEvent(QDragMoveEvent* e) override { accepte(e); }
    void dropEvent(QDropEvent* e) override {
        if (!prend(e->source())) {
            e->ignore();
            return;
        }
        e->setDropAction(Qt::CopyAction);
        e->accept();
        QObject* source = e->source();
        base::gardeEntree([&] {
            if (autorises_) boite_.boiteListeAutorisesDragDrop(source);
            else boite_.BoiteListeInterditsDragDrop(source);
        });
    }

private:
    bool prend(const QObject* source) const {
        return autorises_ ? boite_.boiteListeAutorisesDragOver(source) : boite_.BoiteListeInterditsDragOver(source);
    }
    void accepte(QDragMoveEvent* e) {
        if (prend(e->source())) {
            e->setDropAction(Qt::CopyAction);
            e->accept();
        } else {
            e->ignore();
        }
    }

    TBoiteFiltreMenu& boite_;
    bool autorises_;
};

TBoiteFiltreMenu::TBoiteFiltreMenu(std::int32_t numero)
    : WidgetWindow(plat::WindowKind::TopLevel), numero_(numero), liaison_(std::make_unique<QObject>()) {
    QWidget* c = client();
    const auto titre = [&](const char* nom, plat::Colorref couleur) {
        auto* l = new QLabel(c);
        l->setObjectName(nom);
        l->setAlignment(Qt::AlignCenter);
        QFont police = l->font();
        police.setBold(true);
        police.setPointSize(pointsTitres);
        l->setFont(police);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, couleurQt(couleur));
        l->setPalette(p);
        return l;
    };
    titreAutorises_ = titre("TitreAutorises", bleuMarine);
    titreInterdits_ = titre("TitreInterdits", marronFiltre);
    const auto liste = [&](const char* nom, bool autorises, plat::Colorref couleur) {
        auto* l = new Liste(*this, autorises, c);
        l->setObjectName(nom);
        QFont police = l->font();
        police.setPointSize(pointsListes);
        l->setFont(police);
        QPalette p = l->palette();
        p.setColor(QPalette::Text, couleurQt(couleur));
        l->setPalette(p);
        return l;
    };
    autorises_ = liste("boiteListeAutorises", true, bleuMarine);
    interdits_ = liste("BoiteListeInterdits", false, marronFiltre);
    const auto bouton = [&](const char* nom, const QString& texte, void (TBoiteFiltreMenu::*clic)()) {
        auto* b = new QPushButton(texte, c);
        b->setObjectName(nom);
        b->setAutoDefault(false);
        QObject::connect(b, &QPushButton::clicked, liaison_.get(),
                         [this, clic] { base::gardeEntree([&] { (this->*clic)(); }); });
        return b;
    };
    ok_ = bouton("BoutonOk", "Ok", &TBoiteFiltreMenu::BoutonOkClick);
    annuler_ = bouton("BoutonAnnuler", QString(), &TBoiteFiltreMenu::BoutonAnnulerClick);
    aide_ = bouton("BoutonAide", QString(), &TBoiteFiltreMenu::BoutonAideClick);
    interdit_ = bouton("BoutonInterdit", ">>", &TBoiteFiltreMenu::BoutonInterditClick);
    permis_ = bouton("BoutonPermis", "<<", &TBoiteFiltreMenu::BoutonPermisClick);
    for (QPushButton* b : {ok_.data(), annuler_.data(), aide_.data()})
        b->setFont(policeFiche("MS Sans Serif", pixelsBoutons));
}

TBoiteFiltreMenu::~TBoiteFiltreMenu() {
    liaison_.reset();
    destroy();
}

void TBoiteFiltreMenu::prepareFiltreMenus() {
    const TfigureVarenda* f = figureNumero(numero_);
    if (!f) return;
    plat::setWindowText(handle(), std::string(f->titre.vue()) + phraseDeNumero(phraseFiltrerLesMenus));
    annuler_->setText(phraseQtFiltre(phraseAnnulerFiltre));
    aide_->setText(phraseQtFiltre(phraseBoutonAide));
    titreAutorises_->setText(phraseQtFiltre(phraseMenusAutorises));
    titreInterdits_->setText(phraseQtFiltre(phraseMenusInterdits));
    positions_ = listeCommandesOrdreMenu();
    permises_ = f->commandesDisponibles;
    plat::Rect parent{};
    const int hauteur =
        rectangleClientFigure(numero_, parent) && parent.bottom > 1 ? parent.bottom - 1 : hauteurSansParent;
    plat::moveWindow(handle(), 0, 0, largeurFenetre, hauteur);
    rattacheFenetreAFigure(numero_, handle());
    remplitListesFiltre();
    plat::showWindow(handle(), plat::SW_SHOW);
    annule_ = true;
}

void TBoiteFiltreMenu::remplitListesFiltre() {
    autorises_->clear();
    interdits_->clear();
    numerosAutorises_.clear();
    numerosInterdits_.clear();
    for (const std::uint16_t n : positions_) {
        const TensembleObjets s = ensembleCommandesDuMenu(n);
        const TensembleObjets a = s & permises_;
        const bool enPartie = !a.estVide() && a != s;
        const QString ligne = plat::toQString(ligneFiltreMenus(n, enPartie));
        if (!a.estVide()) {
            autorises_->addItem(ligne);
            numerosAutorises_.push_back(n);
        }
        if (a != s) {
            interdits_->addItem(ligne);
            numerosInterdits_.push_back(n);
        }
    }
}

TensembleObjets TBoiteFiltreMenu::ensembleChoisi(const QListWidget* liste,
                                                 const std::vector<std::uint16_t>& numeros) const {
    TensembleObjets e{};
    if (!liste) return e;
    for (int i = 0; i < liste->count() && static_cast<std::size_t>(i) < numeros.size(); ++i)
        if (liste->item(i)->isSelected()) e |= ensembleCommandesDuMenu(numeros[static_cast<std::size_t>(i)]);
    return e;
}

void TBoiteFiltreMenu::BoutonInterditClick() {
    const TensembleObjets e = ensembleChoisi(autorises_, numerosAutorises_);
    if (e.estVide()) return;
    permises_ -= e;
    remplitListesFiltre();
}

void TBoiteFiltreMenu::BoutonPermisClick() {
    const TensembleObjets e = ensembleChoisi(interdits_, numerosInterdits_);
    if (e.estVide()) return;
    permises_ |= e;
    remplitListesFiltre();
}

bool TBoiteFiltreMenu::boiteListeAutorisesDragOver(const QObject* source) const {
    return source != nullptr && source == interdits_.data();
}
void TBoiteFiltreMenu::boiteListeAutorisesDragDrop(const QObject* source) {
    if (boiteListeAutorisesDragOver(source)) BoutonPermisClick();
}
bool TBoiteFiltreMenu::BoiteListeInterditsDragOver(const QObject* source) const {
    return source != nullptr && source == autorises_.data();
}
void TBoiteFiltreMenu::BoiteListeInterditsDragDrop(const QObject* source) {
    if (BoiteListeInterditsDragOver(source)) BoutonInterditClick();
}

void TBoiteFiltreMenu::appliqueFiltreMenus() {
    if (annule_) return;
    TfigureVarenda* f = figureNumero(numero_);
    if (!f) return;
    const bool change = f->commandesDisponibles != permises_;
    detruitMenuFigure(*f);
    empileAnnulation(*f, *f);
    f->commandesDisponibles = permises_;
    metAJourEtatMenus(*f);
    // The set is written with the figure: a changed one must not be lost on closing.
    if (change) {
        f->figureModifiee = 1;
        previentHoteModification(numero_, true);
    }
}

void TBoiteFiltreMenu::ferme() { base::fermeFenetreAnnexeDe(tablePartagee(), handle()); }

void TBoiteFiltreMenu::BoutonOkClick() {
    // The window stays until the manager closes it, next time round: a second click must not
    // store the set again.
    if (std::exchange(fini_, true)) return;
    annule_ = false;
    appliqueFiltreMenus();
    ferme();
}

void TBoiteFiltreMenu::BoutonAnnulerClick() {
    if (std::exchange(fini_, true)) return;
    annule_ = true;
    appliqueFiltreMenus();
    ferme();
}

void TBoiteFiltreMenu::BoutonAideClick() { AppelAideVR32(handle(), commandeAideFiltre, commandeFiltreMenus); }

// The close box counts as Cancel.
void TBoiteFiltreMenu::FormCloseQuery() {
    if (!fermeeParLeGestionnaire(handle())) BoutonAnnulerClick();
}

plat::LResult TBoiteFiltreMenu::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: {
        const int hauteurListe = std::max(0, int(plat::hiWord(l)) - hautListes - margeBas);
        if (autorises_) autorises_->setGeometry(gaucheAutorises, hautListes, largeurListeFiltre, hauteurListe);
        if (interdits_) interdits_->setGeometry(gaucheInterdits, hautListes, largeurListeFiltre, hauteurListe);
        if (titreAutorises_) titreAutorises_->setGeometry(gaucheAutorises, hautTitres, largeurListeFiltre, hauteurTitre);
        if (titreInterdits_) titreInterdits_->setGeometry(gaucheInterdits, hautTitres, largeurListeFiltre, hauteurTitre);
        if (ok_) ok_->setGeometry(gaucheOk, hautBoutons, largeurBoutonFiltre, hauteurBoutonFiltre);
        if (annuler_) annuler_->setGeometry(gaucheAnnuler, hautBoutons, largeurBoutonFiltre, hauteurBoutonFiltre);
        if (aide_) aide_->setGeometry(gaucheAide, hautBoutons, largeurBoutonFiltre, hauteurBoutonFiltre);
        if (interdit_) interdit_->setGeometry(gaucheFleches, hautInterdit, largeurFleche, hauteurFleche);
        if (permis_) permis_->setGeometry(gaucheFleches, hautPermis, largeurFleche, hauteurFleche);
        return 0;
    }
    case plat::WM_CLOSE: base::gardeEntree([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

TBoiteFiltreMenu* filtreMenusOuvert() { return ouvertFiltre; }

void afficheFiltreMenus(std::int32_t numero) {
    if (TBoiteFiltreMenu* b = ouvreAnnexe(numero, typeAnnexeFiltreMenus, ouvertFiltre)) b->prepareFiltreMenus();
}

void fermeFiltreMenus() { fermeEtOublie(ouvertFiltre); }

void remontreFiltreMenus() { remontreNormale(ouvertFiltre); }

}  // namespace vr

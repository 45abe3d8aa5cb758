// The recall list.
#include "plane/dialogs/rappels.h"

#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "plane/dialogs/listemath.h"
#include "plane/dialogs/outilsannexes.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fiches.h"
#include "plane/model/figures.h"
#include "plane/model/styles.h"
#include "plane/render/eligibilite.h"
#include "plane/text/definitions.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseInterditDePilotage = 2457,
    phraseNonValide = 2458,
    phraseObjetsDeLaFigure = 11163,
    phraseAucunObjetRappels = 11164,
    phraseErreurRappels = 11291,
    phraseObjetsPredefinis = 11322,
    phraseObjetsCrees = 11323,
    phraseAffichages = 11324,
    phraseCommandes = 11325,
};

constexpr std::uint16_t eligibiliteRappels = 81;  // every object not of forbidden access
constexpr std::int32_t largeurMin = 200, margeLargeur = 15, margeHauteur = 15, margeBasParentRappels = 25;
constexpr int pixelsLabels = 13;
constexpr std::string_view marqueRouge = "$r";

constinit TVRrappels* ouvertRappels = nullptr;

}  // namespace

TVRrappels::TVRrappels(std::int32_t numero) : WidgetWindow(plat::WindowKind::TopLevel), numero_(numero) {
    QWidget* c = client();
    const auto label = [&](const char* nom) {
        auto* l = new QLabel(c);
        l->setObjectName(nom);
        l->setAlignment(Qt::AlignCenter);
        l->setFont(policeFiche("MS Sans Serif", pixelsLabels));
        l->hide();
        return l;
    };
    labelIndisponible_ = label("LabelIndisponible");
    labelNonValide_ = label("LabelNonValide");
    liste_ = new ListeMath(c);
    liste_->setObjectName("ListBox1");
    liste_->choixMultiple(true);
    liste_->lectureSeule(true);
    liste_->couleurTexte(bleu);
    QObject::connect(liste_->verticalScrollBar(), &QScrollBar::rangeChanged, liste_,
                     [this](int, int) { permetToutEnHaut(); });
    plat::setWindowText(handle(), "Rappels d'une figure Varenda");
}

TVRrappels::~TVRrappels() { destroy(); }

ListeMath* TVRrappels::liste() const { return liste_; }

// Any entry may be brought to the top, the last one included, with blank space below it: the
// created objects' header can head the list however few entries follow it.
void TVRrappels::permetToutEnHaut() {
    if (!liste_ || liste_->verticalScrollMode() != QAbstractItemView::ScrollPerItem) return;
    QScrollBar* barre = liste_->verticalScrollBar();
    if (barre->maximum() < liste_->count() - 1) barre->setMaximum(liste_->count() - 1);
}

void TVRrappels::montreEnHaut(int entree) {
    if (!liste_) return;
    // Laid out now, so that the entry heads the list from the first paint.
    liste_->doItemsLayout();
    permetToutEnHaut();
    liste_->montreEnHaut(entree);
}

void TVRrappels::ajouteEntree(std::string_view texte) {
    const TItemChaineMath& item = liste_->ligne(liste_->ajoute(texte));
    hauteurTotale_ += item.dessous - item.dessus + 1;
    plusLarge_ = std::max(plusLarge_, item.largeur);
}

void TVRrappels::remplitRappels() {
    const TfigureVarenda* f = figureNumero(numero_);
    if (!f || !liste_) return;
    liste_->vide();
    plat::setWindowText(handle(), std::string(f->titre.vue()) + phraseDeNumero(phraseObjetsDeLaFigure));
    labelNonValide_->setText(plat::toQString(phraseDeNumero(phraseNonValide)));
    labelIndisponible_->setText(plat::toQString(phraseDeNumero(phraseInterditDePilotage)));
    plat::setWindowPosition(handle(), 0, 0);

    for (TensembleObjets* e : {&eligibles_, &predefinis_, &crees_, &commandes_, &affichages_}) e->vide();
    interditDePilotage_ = nonValide_ = false;
    indexEnteteCrees_ = 0;
    objetsEligibles(*f, eligibiliteRappels, 0, eligibles_);
    for (int i = 1; i <= f->nbObjets; ++i) {
        if (!eligibles_.contient(static_cast<unsigned>(i))) continue;
        const TdescripteurObjet& d = objetNumero(*f, i);
        if (d.categorie == categorieAffichage) affichages_.ajoute(i);
        else if (d.categorie == categorieCommande) commandes_.ajoute(i);
        else if (i <= nombreObjetsPredefinis) predefinis_.ajoute(i);
        else crees_.ajoute(i);
        if (d.nonValide) nonValide_ = true;
        if (interditDePilotage(d)) interditDePilotage_ = true;
    }
    labelNonValide_->setVisible(nonValide_);
    labelIndisponible_->setVisible(interditDePilotage_);

    plusLarge_ = largeurMin;
    hauteurTotale_ = margeHauteur;
    for (const QLabel* l : {labelIndisponible_.data(), labelNonValide_.data()})
        if (!l->isHidden()) hauteurTotale_ += l->sizeHint().height();
    const struct {
        const TensembleObjets& objets;
        std::uint16_t entete;
    } groupes[] = {{predefinis_, phraseObjetsPredefinis}, {crees_, phraseObjetsCrees},
                   {affichages_, phraseAffichages}, {commandes_, phraseCommandes}};
    for (const auto& g : groupes) {
        if (g.objets.estVide()) continue;
        if (&g.objets == &crees_) indexEnteteCrees_ = liste_->nombre();
        ajouteEntree(std::string(marqueRouge) + phraseDeNumero(g.entete));
        for (int i = 1; i <= f->nbObjets; ++i)
            if (g.objets.contient(static_cast<unsigned>(i))) ajouteEntree(definitionObjetRappel(*f, i));
    }

    // As wide and high as the entries, within the parent's client area.
    std::int32_t largeur = plusLarge_ + margeLargeur, hauteur = hauteurTotale_;
    if (plat::Rect parent{}; rectangleClientFigure(numero_, parent)) {
        largeur = std::min(largeur, parent.right);
        hauteur = std::min(hauteur, parent.bottom - margeBasParentRappels);
    }
    plat::setClientSize(handle(), std::max(largeur, 0), std::max(hauteur, 0));
    rattacheFenetreAFigure(numero_, handle());
}

void TVRrappels::FormResize() {
    if (!liste_) return;
    const plat::Rect r = clientRect();
    int haut = 0;
    for (QLabel* l : {labelIndisponible_.data(), labelNonValide_.data()}) {
        if (!l || l->isHidden()) continue;
        const int h = l->sizeHint().height();
        l->setGeometry(0, haut, r.right, h);
        haut += h;
    }
    liste_->setGeometry(0, haut, r.right, std::max(0, r.bottom - haut));
}

void TVRrappels::FormCloseQuery() {
    if (!fermeeParLeGestionnaire(handle())) base::fermeFenetreAnnexeDe(tablePartagee(), handle());
}

plat::LResult TVRrappels::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: FormResize(); return 0;
    case plat::WM_CLOSE: base::gardeEntree([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

TVRrappels* rappelsOuverts() { return ouvertRappels; }

void afficheRappels(std::int32_t numero) {
    const TfigureVarenda* f = figureNumero(numero);
    if (!f) return;
    if (!existeObjetEligible(*f, eligibiliteRappels)) {
        base::afficheMessage(phraseDeNumero(phraseAucunObjetRappels), phraseDeNumero(phraseErreurRappels));
        return;
    }
    TVRrappels* r = ouvreAnnexe(numero, typeAnnexeRappels, ouvertRappels);
    if (!r) return;
    r->remplitRappels();
    plat::showWindow(r->handle(), plat::SW_SHOW);
    if (r->indexEnteteCrees() != 0) r->montreEnHaut(r->indexEnteteCrees());
}

void fermeRappels() { fermeEtOublie(ouvertRappels); }

void remontreRappels() { remontreNormale(ouvertRappels); }

}  // namespace vr

VK_EXPORT void VRAfficheRappels(std::int16_t numero) {
    base::gardeEntree([&] { vr::afficheRappels(numero); });
}

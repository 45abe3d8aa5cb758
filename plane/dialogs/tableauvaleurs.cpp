#include "plane/dialogs/tableauvaleurs.h"

#include <QAction>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "plane/dialogs/annexesoutils.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/memo.h"
#include "plane/foundation/phrases.h"
#include "plane/model/catalogue.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/moteur.h"
#include "plane/model/objets.h"
#include "platform/metrics.h"
#include "platform/qtinput.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseNonValideTableau = 595,  // "#1 serait non valide."
    phraseNonLibre = 588,   // "L'objet #1 n'est pas libre."
    phraseTableau = 11166,
    phraseCopierTableau = 11167,
    phraseOption = 11168,
    phraseVirgule = 11169,
};

constinit TFenetreDuTableauDeValeurs* ouvertTableau = nullptr;

// One column laid out: the cells right-aligned on their decimal point.
struct ColonneFormee {
    std::int32_t largeurTexte = 0;
    std::vector<std::string> cellules;
};

ColonneFormee formeColonne(const std::vector<std::string>& brutes, std::size_t longueurTitre, bool virgule) {
    std::size_t entiere = 1, fraction = 0;
    for (const std::string& t : brutes) {
        const std::string s = t.starts_with('-') ? t : " " + t;
        const std::size_t point = s.find('.');
        entiere = std::max(entiere, point == std::string::npos ? s.size() : point);
        if (point != std::string::npos) fraction = std::max(fraction, s.size() - point);
    }
    ColonneFormee c;
    c.largeurTexte = static_cast<std::int32_t>(std::max(entiere + fraction, longueurTitre));
    for (const std::string& t : brutes) {
        const std::size_t point = t.find('.');
        const std::size_t avant = point == std::string::npos ? t.size() : point;
        std::string s = std::string(entiere > avant ? entiere - avant : 0, ' ') + t;
        if (virgule)
            if (const std::size_t p = s.find('.'); p != std::string::npos) s[p] = ',';
        c.cellules.push_back(std::move(s));
    }
    return c;
}

}  // namespace

bool litObjetTableau(const TfigureVarenda& f, int objet, LectureTableau& l, std::uint16_t& erreur, std::string& nom) {
    l = {};
    nom = nomObjet(f, objet);
    erreur = phraseNonValideTableau;
    if (objet <= nombreObjetsPredefinis || objet > f.nbObjets) return false;
    const TdescripteurObjet& d = objetNumero(f, objet);
    if (d.codeConstruction != codeTableauValeurs || d.nbAntecedentsObj < 2) return false;
    const int k = std::min<int>(d.nbAntecedentsObj, colonnesMaxTableau);
    if (d.nbReelsObj < k + 3) return false;
    for (int j = 1; j <= k; ++j) {
        const std::uint8_t o = antecedentObjet(f, objet, j);
        if (o == 0 || o > f.nbObjets) return false;
        l.objets.push_back(o);
        const double dec = reelObjet(f, objet, j + 3);
        l.decimales.push_back(static_cast<std::uint8_t>(std::isfinite(dec) ? std::clamp<double>(std::round(dec), 0, 255) : 0));
    }
    l.variable = l.objets[0];
    const TdescripteurObjet& v = objetNumero(f, l.variable);
    if (v.categorie != categorieReel || v.codeConstruction != codeVariableReelleLibre) {
        erreur = phraseNonLibre;
        nom = nomObjet(f, l.variable);
        return false;
    }
    const double n = reelObjet(f, objet, 3);
    l.debut = reelObjet(f, objet, 1);
    l.pas = reelObjet(f, objet, 2);
    if (!std::isfinite(n) || std::round(n) < 1 || std::round(n) > lignesMaxTableau || !std::isfinite(l.debut) ||
        !std::isfinite(l.pas))
        return false;
    l.lignes = static_cast<std::int32_t>(std::lround(n));
    return true;
}

std::vector<std::uint8_t> listeARecalculer(const TfigureVarenda& f, const LectureTableau& l) {
    TensembleObjets a, b;
    a.ajoute(l.variable);
    int dernier = l.variable + 1;
    for (std::size_t j = 1; j < l.objets.size(); ++j) {
        b.ajoute(l.objets[j]);
        dernier = std::max<int>(dernier, l.objets[j]);
    }
    dernier = std::min<int>(dernier, f.nbObjets);
    for (int o = dernier; o > l.variable; --o)
        if (b.contient(static_cast<unsigned>(o))) b |= ensembleAntecedents(f, o);
    for (int o = l.variable + 1; o <= dernier; ++o)
        if (!(ensembleAntecedents(f, o) & a).estVide()) a.ajoute(static_cast<unsigned>(o));
    std::vector<std::uint8_t> liste;
    for (int o = l.variable + 1; o <= dernier; ++o)
        if (a.contient(static_cast<unsigned>(o)) && b.contient(static_cast<unsigned>(o)))
            liste.push_back(static_cast<std::uint8_t>(o));
    return liste;
}

// ---- the window ----

class TFenetreDuTableauDeValeurs::Grille final : public QTableWidget {
public:
    explicit Grille(TFenetreDuTableauDeValeurs& fenetre, QWidget* parent) : QTableWidget(parent), fenetre_(fenetre) {}

protected:
    void keyPressEvent(QKeyEvent* e) override {
        bool fait = false;
        const int touche = static_cast<int>(plat::virtualKey(e->key(), e->modifiers()));
        base::gardeEntree([&] { fait = fenetre_.toucheGrille(touche, currentRow()); });
        if (fait) {
            e->accept();
            return;
        }
        QTableWidget::keyPressEvent(e);
        // The heading row is never current.
        if (currentRow() == 0 && rowCount() > 1) setCurrentCell(1, std::max(0, currentColumn()));
    }

private:
    TFenetreDuTableauDeValeurs& fenetre_;
};

TFenetreDuTableauDeValeurs::TFenetreDuTableauDeValeurs(TfigureVarenda& figure, std::int32_t numero,
                                                       std::uint8_t objet)
    : WidgetWindow(plat::WindowKind::TopLevel), figure_(&figure), numeroFigure_(numero), objet_(objet),
      liaison_(std::make_unique<QObject>()) {
    setBackground(plat::rgb(255, 255, 255));
    grille_ = new Grille(*this, client());
    grille_->setObjectName("TableauDeValeurs");
    grille_->horizontalHeader()->hide();
    grille_->verticalHeader()->hide();
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille_->setSelectionMode(QAbstractItemView::SingleSelection);
    grille_->setShowGrid(true);

    QMenuBar* barre = menuBar();
    auto* copier = new QAction(phraseQt(phraseCopierTableau), barre);
    copier->setObjectName("CopierLeTableau");
    barre->addAction(copier);
    QObject::connect(copier, &QAction::triggered, liaison_.get(),
                     [this] { base::gardeEntree([&] { CopierLeTableauClick(); }); });
    QMenu* option = barre->addMenu(phraseQt(phraseOption));
    option->setObjectName("Option1");
    itemVirgule_ = new QAction(phraseQt(phraseVirgule), option);
    itemVirgule_->setObjectName("UtiliserLaVirgule");
    itemVirgule_->setCheckable(true);
    itemVirgule_->setChecked(true);
    option->addAction(itemVirgule_);
    QObject::connect(itemVirgule_, &QAction::triggered, liaison_.get(),
                     [this] { base::gardeEntree([&] { UtiliserlavirguleClick(); }); });
}

TFenetreDuTableauDeValeurs::~TFenetreDuTableauDeValeurs() {
    liaison_.reset();
    destroy();
}

plat::LResult TFenetreDuTableauDeValeurs::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: FormResize(); return 0;
    case plat::WM_CLOSE: fermetureParGestionnaire(*this); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

void TFenetreDuTableauDeValeurs::FormResize() {
    if (!grille_) return;
    const plat::Rect r = clientRect();
    grille_->setGeometry(0, 0, r.right, r.bottom);
}

std::string TFenetreDuTableauDeValeurs::cellule(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= static_cast<int>(cellules_.size())) return {};
    const std::vector<std::string>& r = cellules_[static_cast<std::size_t>(ligne)];
    return colonne >= 0 && colonne < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(colonne)] : std::string();
}
int TFenetreDuTableauDeValeurs::lignes() const { return static_cast<int>(cellules_.size()); }
int TFenetreDuTableauDeValeurs::colonnes() const { return cellules_.empty() ? 0 : static_cast<int>(cellules_[0].size()); }

bool TFenetreDuTableauDeValeurs::prepare() {
    TfigureVarenda& f = *figure_;
    LectureTableau l;
    std::uint16_t erreur = 0;
    std::string nom;
    if (!litObjetTableau(f, objet_, l, erreur, nom)) return false;
    plat::setWindowText(handle(), std::string(f.titre.vue()) + phraseDeNumero(phraseTableau));
    decalage_ = 0;
    virgule_ = true;
    if (itemVirgule_) itemVirgule_->setChecked(true);
    N_ = l.lignes;
    const int k = static_cast<int>(l.objets.size());
    cellules_.assign(static_cast<std::size_t>(N_ + 1), std::vector<std::string>(static_cast<std::size_t>(k)));
    for (int j = 0; j < k; ++j) cellules_[0][static_cast<std::size_t>(j)] = nomObjet(f, l.objets[static_cast<std::size_t>(j)]);

    const bool epais = f.traitsEpais != 0;
    largeurCaractere_ = epais ? 30 : 10;
    QFont police = policeFiche("Courier New", epais ? 48 : 16);
    police.setBold(epais);
    grille_->setFont(police);
    grille_->setColumnCount(k);
    grille_->setRowCount(N_ + 1);
    for (int r = 0; r <= N_; ++r) grille_->setRowHeight(r, epais ? 64 : 24);

    if (!remplit()) return false;
    for (int j = 0; j < k; ++j) {
        std::string& titre = cellules_[0][static_cast<std::size_t>(j)];
        const std::int32_t largeur = (largeursPixels_[static_cast<std::size_t>(j)] - 10) / largeurCaractere_;
        const std::int32_t blancs = (largeur + 1 - static_cast<std::int32_t>(titre.size())) / 2;
        if (blancs > 0) titre.insert(0, static_cast<std::size_t>(blancs), ' ');
    }
    montreCellules();

    plat::Rect parent{};
    const bool avecParent = rectangleClientFigure(numeroFigure_, parent);
    plat::moveWindow(handle(), 0, 0, 445, 332);
    // As wide as the columns, and as its whole caption.
    plat::setClientSize(handle(), std::max(largeurTotale_, plat::captionWidth(plat::getWindowText(handle()))),
                        epais ? 500 : 300);
    plat::Rect r{};
    if (avecParent && plat::getWindowRect(handle(), r)) {
        const std::int32_t largeur = r.right - r.left, hauteur = r.bottom - r.top;
        plat::moveWindow(handle(), 0, 0, largeur >= parent.right ? parent.right - 1 : largeur,
                         hauteur >= parent.bottom ? parent.bottom - 1 : hauteur);
    }
    FormResize();
    grille_->setCurrentCell(1, 0);
    rattacheFenetreAFigure(numeroFigure_, handle());
    return true;
}

bool TFenetreDuTableauDeValeurs::remplit() {
    if (figureNumero(numeroFigure_) != figure_) return false;
    TfigureVarenda& f = *figure_;
    LectureTableau l;
    std::uint16_t erreur = 0;
    std::string nom;
    // The object is read again each time: the figure may have changed since the last rows.
    if (!litObjetTableau(f, objet_, l, erreur, nom) || l.lignes != N_ ||
        static_cast<int>(l.objets.size()) != colonnes())
        return false;
    const std::vector<std::uint8_t> liste = listeARecalculer(f, l);
    const std::size_t k = l.objets.size();
    std::vector<std::vector<std::string>> brutes(k);
    {
        // The variable's value and invalid flag are taken just before and put back after.
        TdescripteurObjet& v = objetNumero(f, l.variable);
        const double valeur = reelObjet(f, l.variable, 1);
        const std::uint8_t nonValide = v.nonValide;
        const std::uint16_t raison = v.raisonNonValide;
        struct Remet {
            TfigureVarenda& f;
            const LectureTableau& l;
            const std::vector<std::uint8_t>& liste;
            double valeur;
            std::uint8_t nonValide;
            std::uint16_t raison;
            ~Remet() {
                fixeReelObjet(f, l.variable, 1, valeur);
                objetNumero(f, l.variable).nonValide = nonValide;
                objetNumero(f, l.variable).raisonNonValide = raison;
                base::gardeEntree([&] {
                    for (std::uint8_t o : liste) recalculeObjet(f, o);
                });
            }
        } remet{f, l, liste, valeur, nonValide, raison};
        v.nonValide = 0;
        v.raisonNonValide = 0;
        for (std::int32_t r = 1; r <= N_; ++r) {
            fixeReelObjet(f, l.variable, 1, static_cast<double>(decalage_ + r - 1) * l.pas + l.debut);
            for (std::uint8_t o : liste) recalculeObjet(f, o);
            for (std::size_t j = 0; j < k; ++j) {
                const std::uint8_t o = l.objets[j];
                brutes[j].push_back(objetNumero(f, o).nonValide ? std::string("*")
                                                                 : base::texteReelChiffres(reelObjet(f, o, 1), l.decimales[j]));
            }
        }
    }
    largeursPixels_.assign(k, 0);
    largeurTotale_ = 16;
    for (std::size_t j = 0; j < k; ++j) {
        ColonneFormee c = formeColonne(brutes[j], cellules_[0][j].size(), virgule_);
        largeursPixels_[j] = largeurCaractere_ * c.largeurTexte + 10;
        largeurTotale_ += largeursPixels_[j] + 2;
        for (std::int32_t r = 1; r <= N_; ++r)
            cellules_[static_cast<std::size_t>(r)][j] = std::move(c.cellules[static_cast<std::size_t>(r - 1)]);
    }
    montreCellules();
    return true;
}

void TFenetreDuTableauDeValeurs::montreCellules() {
    if (!grille_) return;
    const QColor clair(227, 227, 227);
    for (int r = 0; r < lignes(); ++r)
        for (int c = 0; c < colonnes(); ++c) {
            QTableWidgetItem* item = grille_->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                if (r == 0 || c == 0) item->setBackground(clair);
                if (r == 0) item->setFlags(Qt::ItemIsEnabled);
                grille_->setItem(r, c, item);
            }
            item->setText(plat::toQString(cellule(r, c)));
        }
    for (int c = 0; c < colonnes() && c < static_cast<int>(largeursPixels_.size()); ++c)
        grille_->setColumnWidth(c, largeursPixels_[static_cast<std::size_t>(c)]);
}

bool TFenetreDuTableauDeValeurs::toucheGrille(int touche, int ligne) {
    std::int32_t d = 0;
    if (touche == plat::VK_PRIOR && ligne == 1) d = -N_;
    else if (touche == plat::VK_NEXT && ligne == N_) d = N_;
    else if (touche == plat::VK_UP && ligne == 1) d = -1;
    else if (touche == plat::VK_DOWN && ligne == N_) d = 1;
    else return false;
    decalage_ += d;
    if (!remplit()) demandeFermeture();
    return true;
}

void TFenetreDuTableauDeValeurs::CopierLeTableauClick() {
    std::string t;
    for (const std::vector<std::string>& r : cellules_) {
        for (std::size_t c = 0; c < r.size(); ++c) t += (c ? "\t" : "") + r[c];
        t += "\r\n";
    }
    poseTexteDansPressePapiers(handle(), t);
}

void TFenetreDuTableauDeValeurs::UtiliserlavirguleClick() {
    virgule_ = !virgule_;
    if (itemVirgule_) itemVirgule_->setChecked(virgule_);
    const char de = virgule_ ? '.' : ',', vers = virgule_ ? ',' : '.';
    for (std::size_t r = 1; r < cellules_.size(); ++r)
        for (std::string& s : cellules_[r])
            if (const std::size_t p = s.find(de); p != std::string::npos) s[p] = vers;
    montreCellules();
}

void TFenetreDuTableauDeValeurs::demandeFermeture() {
    if (TtableDesVariablesPartagees* t = tablePartagee()) base::fermeFenetreAnnexeDe(t, handle());
}

// ---- the library's side ----

TFenetreDuTableauDeValeurs* tableauDeValeursOuvert() { return ouvertTableau; }

void prepareTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre) { fenetre.prepare(); }
void remplitTableauDeValeurs(TFenetreDuTableauDeValeurs& fenetre) { fenetre.remplit(); }

void afficheTableauDeValeurs(std::int32_t numero, int objet) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    LectureTableau l;
    std::uint16_t erreur = 0;
    std::string nom;
    if (!litObjetTableau(f, objet, l, erreur, nom)) {
        nomErreur1.affecte(nom);
        afficheErreur(erreur);
        return;
    }
    if (ouvertTableau) fermeFenetreAnnexe();
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    auto* w = new TFenetreDuTableauDeValeurs(f, numero, static_cast<std::uint8_t>(objet));
    ouvertTableau = w;
    t->typeFenetreAnnexe = typeAnnexeTableauDeValeurs;
    t->fenetreAnnexe = w->handle();
    if (!w->prepare()) {
        fermeFenetreAnnexe();
        return;
    }
    plat::showWindow(w->handle(), plat::SW_SHOW);
}

void fermeTableauDeValeurs() { libereFenetreAnnexe(std::exchange(ouvertTableau, nullptr)); }

void remontreTableauDeValeurs() {
    if (ouvertTableau) plat::showWindow(ouvertTableau->handle(), plat::SW_SHOW);
}

void renumeroteTableauDeValeurs(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    if (!ouvertTableau || ouvertTableau->figure() != &f) return;
    // The command object follows its number; its antecedents are renumbered in the figure.
    const std::uint8_t nouveau = nouveaux[ouvertTableau->objetCommande()];
    if (nouveau != 0) {
        ouvertTableau->suitObjet(nouveau);
        return;
    }
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->typeFenetreAnnexe == typeAnnexeTableauDeValeurs) fermeFenetreAnnexe();
    else fermeTableauDeValeurs();
}

}  // namespace vr

VK_EXPORT void DemandeFermetureFenetreDuTableauDeValeurs() {
    base::gardeEntree([] {
        if (vr::tableauDeValeursOuvert()) vr::fermeFenetreAnnexe();
    });
}

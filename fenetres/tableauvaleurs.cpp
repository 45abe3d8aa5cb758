// The table of values, built on the hooks of the library it serves.
#include "fenetres/tableauvaleurs.h"

#include <QAction>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "fenetres/annexes.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/metrics.h"
#include "platform/qtinput.h"
#include "platform/qtext.h"

namespace fen {

namespace {

// Fills a grid with the values a figure's objects take as one variable advances by a constant
// step, one row per step under a heading row. prepare() reads the titles and row count through the
// library's hooks, then remplit() fetches raw columns, aligns them with formeColonne and hands the
// text to montreCellules. Scroll keys shift decalage_ and run remplit() again, so prepare() has to
// succeed first. The copy and comma commands work on the text held in cellules_ without touching
// the figure. The free functions choose the dependent objects and compute the raw rows, reaching
// the figure only through callbacks.
enum : std::uint16_t {
    phraseTableau = 11166,
    phraseCopierTableau = 11167,
    phraseOption = 11168,
    phraseVirgule = 11169,
};

}  // namespace

bool texteDansPressePapiers(plat::Hwnd proprietaire, std::string_view texte) {
    return plat::placeTextOnClipboard(proprietaire, texte);
}

// Rounds halves away from zero, so 2.5 gives 3, then clamps to what a byte holds: -4 gives 0 and
// 300 gives 255. NaN and infinities give 0, since converting them to an integer would be
// undefined.
std::uint8_t decimalesTableau(double d) {
    return static_cast<std::uint8_t>(std::isfinite(d) ? std::clamp<double>(std::round(d), 0, 255) : 0);
}

// Keeps the objects that both depend on the variable (set a) and are needed by a column (set b).
// With variable 3, columns {3, 7}, 7 built on 5 and 6, 5 on 3, and 6 on 2, b gathers 7, 6, 5, 3, 2
// and a gathers 3, 5, 7: the result is 5, 7. It relies on antecedents having smaller numbers than
// the objects built on them.
std::vector<std::uint8_t> listeARecalculerTableau(std::uint8_t variable, const std::vector<std::uint8_t>& colonnes,
                                                  int dernierObjet, const std::function<base::Ensemble256(int)>& antecedents) {
    base::Ensemble256 a, b;
    a.ajoute(variable);
    int dernier = variable + 1;
    // Column 0 is left out of the needed set, so it never causes a recalculation by itself.
    for (std::size_t j = 1; j < colonnes.size(); ++j) {
        b.ajoute(colonnes[j]);
        dernier = std::max<int>(dernier, colonnes[j]);
    }
    dernier = std::min<int>(dernier, dernierObjet);
    // Downwards, so that an object added by a later one is itself expanded when its turn comes.
    for (int o = dernier; o > variable; --o)
        if (b.contient(static_cast<unsigned>(o))) b |= antecedents(o);
    // Upwards, so that dependence on the variable spreads through chains: each object is tested
    // after those it may be built on.
    for (int o = variable + 1; o <= dernier; ++o)
        if (!(antecedents(o) & a).estVide()) a.ajoute(static_cast<unsigned>(o));
    std::vector<std::uint8_t> liste;
    // Increasing order matters to the caller, which recalculates in list order and needs
    // antecedents up to date first.
    for (int o = variable + 1; o <= dernier; ++o)
        if (a.contient(static_cast<unsigned>(o)) && b.contient(static_cast<unsigned>(o)))
            liste.push_back(static_cast<std::uint8_t>(o));
    return liste;
}

// Drives the real figure through the values and reads the cells after each recalculation, then
// puts the figure back. The result is stored by column: brutes[j][r - 1] is column j of row r. The
// list must be in calculation order.
void calculeLignesTableau(const TcalculTableau& calcul, const std::vector<std::uint8_t>& liste, std::size_t colonnes,
                          std::int32_t premiere, std::int32_t lignes, double debut, double pas,
                          TcolonnesBrutes& brutes) {
    brutes.assign(colonnes, {});
    std::vector<TobjetTableau> objets;
    // The saved values are taken before the variable moves. Without both hooks nothing is saved
    // and the objects are restored by recalculation alone.
    if (calcul.litObjet && calcul.remetObjet)
        for (const std::uint8_t o : liste) objets.push_back(calcul.litObjet(o));
    // Restores in its destructor, so the figure also comes back when a recalculation or a cell
    // read throws midway. The variable goes first because the final recalculation reads it.
    struct Remet {
        const TcalculTableau& calcul;
        const std::vector<std::uint8_t>& liste;
        const std::vector<TobjetTableau>& objets;
        TvariableTableau avant;
        ~Remet() {
            calcul.remet(avant);
            base::gardeEntree([&] {
                for (std::size_t i = 0; i < objets.size(); ++i) calcul.remetObjet(liste[i], objets[i]);
                // What values do not hold (a curve's points, a prototype's inner figure) is
                // computed again from them.
                for (const std::uint8_t o : liste) calcul.recalcule(o);
            });
        }
    } remet{calcul, liste, objets, calcul.lit()};
    for (std::int32_t r = 1; r <= lignes; ++r) {
        // The value is computed from the row's index rather than by repeated addition, so rounding
        // errors do not build up. With start 1, step 0.5 and premiere 0, row 3 gives 2 * 0.5 + 1 =
        // 2. A negative premiere gives values before the start.
        calcul.remet({static_cast<double>(premiere + r - 1) * pas + debut, 0, 0});
        for (const std::uint8_t o : liste) calcul.recalcule(o);
        for (std::size_t j = 0; j < colonnes; ++j) brutes[j].push_back(calcul.cellule(j));
    }
}

// Lines the decimal points up by left padding, for a fixed-width font. "-1.5" and "12.25" need 3
// characters before the point, sign place included, and 3 from the point on: they become " -1.5"
// and " 12.25", width 6. A longer title widens the column but does not move the cells.
ColonneFormee formeColonne(const std::vector<std::string>& brutes, std::size_t longueurTitre, bool virgule) {
    std::size_t entiere = 1, fraction = 0;
    for (const std::string& t : brutes) {
        // Numbers without a minus sign count one blank in its place, so a column keeps room for a
        // sign even when none is negative.
        const std::string s = t.starts_with('-') ? t : " " + t;
        const std::size_t point = s.find('.');
        entiere = std::max(entiere, point == std::string::npos ? s.size() : point);
        // This count includes the point itself; a column of whole numbers keeps it at 0.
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

class TFenetreDuTableauDeValeurs::Grille final : public QTableWidget {
public:
    explicit Grille(TFenetreDuTableauDeValeurs& fenetre, QWidget* parent) : QTableWidget(parent), fenetre_(fenetre) {}

protected:
    // The window sees the key first. When it scrolls, the table's own navigation is skipped, so
    // the current row stays at the edge and the next press scrolls again.
    void keyPressEvent(QKeyEvent* e) override {
        bool fait = false;
        const int touche = static_cast<int>(plat::virtualKey(*e));
        // A scroll computes the rows again on the figure: under the check of its changes.
        gereAnnexe([&] { fait = fenetre_.toucheGrille(touche, currentRow()); });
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

// Keeps the figure's identity besides its number, so that a different figure later found under the
// same number is recognised and refused.
TFenetreDuTableauDeValeurs::TFenetreDuTableauDeValeurs(std::int32_t numero, std::uint8_t objet,
                                                       const TcrochetsTableau& crochets)
    : WidgetWindow(plat::WindowKind::TopLevel), crochets_(&crochets), figure_(crochets.figure(numero)),
      numeroFigure_(numero), objet_(objet), liaison_(std::make_unique<QObject>()) {
    const auto phraseQt = [&](std::uint16_t n) { return plat::toQString(crochets.phrase(n)); };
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
    // liaison_ is the context of both menu connections: destroying it cuts them.
    QObject::connect(copier, &QAction::triggered, liaison_.get(),
                     [this] { gereAnnexe([&] { CopierLeTableauClick(); }); });
    QMenu* option = barre->addMenu(phraseQt(phraseOption));
    option->setObjectName("Option1");
    itemVirgule_ = new QAction(phraseQt(phraseVirgule), option);
    itemVirgule_->setObjectName("UtiliserLaVirgule");
    itemVirgule_->setCheckable(true);
    itemVirgule_->setChecked(true);
    option->addAction(itemVirgule_);
    // Connected to triggered, which setChecked does not emit, so the code can set the check mark
    // without running the handler.
    QObject::connect(itemVirgule_, &QAction::triggered, liaison_.get(),
                     [this] { gereAnnexe([&] { UtiliserlavirguleClick(); }); });
}

TFenetreDuTableauDeValeurs::~TFenetreDuTableauDeValeurs() {
    // The menu connections go before the window is torn down, so no action can call into a
    // half-destroyed object.
    liaison_.reset();
    destroy();
}

plat::LResult TFenetreDuTableauDeValeurs::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: FormResize(); return 0;
    // Closing is left to the library's hook, and the default handling of the message is not run.
    case plat::WM_CLOSE: gereAnnexe([this] { crochets_->fermeture(*this); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

void TFenetreDuTableauDeValeurs::FormResize() {
    if (!grille_) return;
    const plat::Rect r = clientRect();
    grille_->setGeometry(0, 0, r.right, r.bottom);
}

// An index out of range gives an empty string, so callers need not check bounds.
std::string TFenetreDuTableauDeValeurs::cellule(int ligne, int colonne) const {
    if (ligne < 0 || ligne >= static_cast<int>(cellules_.size())) return {};
    const std::vector<std::string>& r = cellules_[static_cast<std::size_t>(ligne)];
    return colonne >= 0 && colonne < static_cast<int>(r.size()) ? r[static_cast<std::size_t>(colonne)] : std::string();
}
int TFenetreDuTableauDeValeurs::lignes() const { return static_cast<int>(cellules_.size()); }
int TFenetreDuTableauDeValeurs::colonnes() const { return cellules_.empty() ? 0 : static_cast<int>(cellules_[0].size()); }

// False means the table cannot be shown: figure replaced, object unreadable, no column, no row or
// a failed calculation. The model is sized before remplit(), which checks its column count against
// it.
bool TFenetreDuTableauDeValeurs::prepare() {
    std::vector<std::string> titres;
    std::int32_t n = 0;
    std::string titre;
    if (crochets_->figure(numeroFigure_) != figure_ || !crochets_->titreFigure(numeroFigure_, titre) ||
        !crochets_->lit(numeroFigure_, objet_, titres, n) || titres.empty() || n < 1)
        return false;
    plat::setWindowText(handle(), titre + crochets_->phrase(phraseTableau));
    decalage_ = 0;
    virgule_ = true;
    if (itemVirgule_) itemVirgule_->setChecked(true);
    N_ = n;
    const int k = static_cast<int>(titres.size());
    cellules_.assign(static_cast<std::size_t>(N_ + 1), std::vector<std::string>(static_cast<std::size_t>(k)));
    cellules_[0] = std::move(titres);

    const bool epais = crochets_->traitsEpais(numeroFigure_);
    largeurCaractere_ = epais ? crochets_->largeurCaractereEpais : 10;
    QFont police(QString::fromStdString(plat::mappedFamily("Courier New")));
    police.setPixelSize(epais ? crochets_->pixelsEpais : 16);
    police.setBold(epais);
    grille_->setFont(police);
    grille_->setColumnCount(k);
    grille_->setRowCount(N_ + 1);
    for (int r = 0; r <= N_; ++r) grille_->setRowHeight(r, epais ? crochets_->hauteurLigneEpais : 24);

    if (!remplit()) return false;
    for (int j = 0; j < k; ++j) {
        std::string& titre = cellules_[0][static_cast<std::size_t>(j)];
        // Undoes the pixel formula of remplit() to get the width in characters: 90 pixels at 10
        // each give 8, so a one-character title gets (8 + 1 - 1) / 2 = 4 blanks.
        const std::int32_t largeur = (largeursPixels_[static_cast<std::size_t>(j)] - 10) / largeurCaractere_;
        const std::int32_t blancs = (largeur + 1 - static_cast<std::int32_t>(titre.size())) / 2;
        if (blancs > 0) titre.insert(0, static_cast<std::size_t>(blancs), ' ');
    }
    // remplit() has already shown the titles unpadded; this shows them centred.
    montreCellules();

    plat::Rect parent{};
    const bool avecParent = crochets_->rectangleClient(numeroFigure_, parent);
    plat::moveWindow(handle(), 0, 0, 445, 332);
    // As wide as the columns, and as its whole caption.
    plat::setClientSize(handle(), std::max(largeurTotale_, plat::captionWidth(plat::getWindowText(handle()))),
                        epais ? 500 : 300);
    plat::Rect r{};
    if (avecParent && plat::getWindowRect(handle(), r)) {
        const std::int32_t largeur = r.right - r.left, hauteur = r.bottom - r.top;
        // Trimmed to one pixel less than the parent's client area: in a parent 400 wide, a wider
        // window becomes 399.
        plat::moveWindow(handle(), 0, 0, largeur >= parent.right ? parent.right - 1 : largeur,
                         hauteur >= parent.bottom ? parent.bottom - 1 : hauteur);
    }
    FormResize();
    grille_->setCurrentCell(1, 0);
    crochets_->rattache(numeroFigure_, handle());
    return true;
}

// Every check comes before the first write, so a failure leaves the cells and widths as they were.
// The titles stay those set by prepare().
bool TFenetreDuTableauDeValeurs::remplit() {
    if (crochets_->figure(numeroFigure_) != figure_) return false;
    std::vector<std::string> titres;
    std::int32_t n = 0;
    // The object is read again each time: the figure may have changed since the last rows.
    if (!crochets_->lit(numeroFigure_, objet_, titres, n) || n != N_ || static_cast<int>(titres.size()) != colonnes())
        return false;
    const std::size_t k = titres.size();
    TcolonnesBrutes brutes;
    if (!crochets_->calcule(numeroFigure_, objet_, decalage_, N_, brutes) || brutes.size() != k) return false;
    for (const std::vector<std::string>& b : brutes)
        if (b.size() != static_cast<std::size_t>(N_)) return false;
    largeursPixels_.assign(k, 0);
    // Starts from a fixed 16 pixels and adds 2 per column: columns of 90 and 60 give 16 + 92 + 62
    // = 170.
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
            // Items are made once and only their text changes afterwards, so scrolling keeps the
            // shading and flags. Heading items are enabled but not selectable.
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

// Scrolls only when the key would leave the data rows. With 10 rows from offset 0, Page Down on
// row 10 moves to offset 10, and Up on row 1 moves to -1. Other keys, or a library without
// scrolling, return false and go to the table itself.
bool TFenetreDuTableauDeValeurs::toucheGrille(int touche, int ligne) {
    if (!crochets_->defilement) return false;
    std::int32_t d = 0;
    if (touche == plat::VK_PRIOR && ligne == 1) d = -N_;
    else if (touche == plat::VK_NEXT && ligne == N_) d = N_;
    else if (touche == plat::VK_UP && ligne == 1) d = -1;
    else if (touche == plat::VK_DOWN && ligne == N_) d = 1;
    else return false;
    decalage_ += d;
    // The offset has already moved while the cells still show the old rows, so a failed refill
    // ends in a request to close. The key still counts as handled.
    if (!remplit()) demandeFermeture();
    return true;
}

// Copies the heading and the rows now displayed, tabs between cells and CR LF after each row, with
// the alignment blanks and the current decimal sign.
void TFenetreDuTableauDeValeurs::CopierLeTableauClick() {
    std::string t;
    for (const std::vector<std::string>& r : cellules_) {
        for (std::size_t c = 0; c < r.size(); ++c) t += (c ? "\t" : "") + r[c];
        t += "\r\n";
    }
    crochets_->pressePapiers(handle(), t);
}

// Swaps one character for another in place, so widths and alignment hold and nothing is
// recalculated. Row 0 is skipped to leave the titles alone; the flag serves the next refill.
void TFenetreDuTableauDeValeurs::UtiliserlavirguleClick() {
    virgule_ = !virgule_;
    if (itemVirgule_) itemVirgule_->setChecked(virgule_);
    const char de = virgule_ ? '.' : ',', vers = virgule_ ? ',' : '.';
    for (std::size_t r = 1; r < cellules_.size(); ++r)
        for (std::string& s : cellules_[r])
            if (const std::size_t p = s.find(de); p != std::string::npos) s[p] = vers;
    montreCellules();
}

// Closes through the shared table of tool windows rather than destroying the window directly;
// without a table nothing happens.
void TFenetreDuTableauDeValeurs::demandeFermeture() {
    if (TtableDesVariablesPartagees* t = crochets_->table()) base::fermeFenetreAnnexeDe(t, handle());
}

}  // namespace fen

// The figure-text editor.
#include "plane/text/editeur.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QSplitter>
#include <QTextBlock>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <cstring>

#include "base/annexe.h"
#include "base/editeurtexte.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/memo.h"
#include "plane/model/figures.h"
#include "plane/text/application.h"
#include "plane/text/ecriture.h"
#include "platform/dialogs.h"
#include "platform/printing.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseEditeurAnnuler = 93,
    phraseEditeurEditer = 231,
    phraseEditeurStructureSaturee = 519,
    phraseEditeurErreur = 601,
    phraseEditeurFichier = 11001,
    phraseEditeurSelectionnerTout = 11002,
    phraseEditeurListeDesPhrases = 11004,
    phraseEditeurEnregistrerSous = 11006,
    phraseEditeurEnregistrer = 11007,
    phraseEditeurCouper = 11010,
    phraseEditeurCopier = 11011,
    phraseEditeurColler = 11012,
    phraseEditeurSupprimer = 11014,
    phraseEditeurAide = 11050,
    phraseEditeurImprimer = 11053,
    phraseEditeurAppliquer = 11061,
    phraseEditeurChargementImpossible = 11112,
    phraseEditeurTitreErreur = 11114,
    phraseEditeurEditionDuTexte = 11156,
    phraseEditeurTexteIncorrectCharge = 11159,
    phraseEditeurTexteIncorrectEnregistre = 11160,
    phraseEditeurTexteModifie = 11161,
    phraseEditeurCouleurRVB = 11162,
    phraseEditeurAttention = 11308,
    phraseEditeurOuvrir = 11374,
    phraseEditeurFermer = 11412,
    phraseEditeurTexteAuxiliaire = 11413,
    phraseEditeurAutreTexteModifie = 11414,
    phraseEditeurCouleurDuFond = 2240,
};

constexpr int largeurFenetre = 620, hauteurFenetre = 400;
constexpr int largeurSplitter = 3;
constexpr int largeurArborescence = 250;       // the tree and the splitter beside it
constexpr int largeurClientMin = 500, largeurClientElargie = 600;
constexpr int blancsImpression = 5;
constexpr std::uint16_t commandeAide = 1;

// The tree of sentences and keywords: each node its phrase number, then its children in
// parentheses; a star marks a keyword.
constexpr std::string_view arbre =
    "11054(236(240(2015,2013,2012,2009,2014,2010,2011,2008,2363),241(2020,2021,2018,2019,2025,"
    "2016,2017),2026,244(2029,2027),245(2030,2028),2022,242(2031,2033,2032,2034,2035),21(2023,"
    "2024),243(2055,2040,2039,2037,2038,2052,2042,2043,2361,2045,2046,2047,2048,2049,2050,2041,"
    "2053)),237(246(2059,2060,2061,2066,2056,2054,2062,2063,2064,2065,2092,2093,2100),258(2057,"
    "2098),259(2058,2099),247(2081,2080,2082,2083,2084,2085,2036),249(2077,2079,2078),248(2073,"
    "2074,2094,2095,2096,2097,2090,2091,2075,2076,2086,2087,2088,2089),251(2070,2071,2072),"
    "250(2069,2067,2068)),238(2105,2104,2101,2102,2115,2109,2110,2111,2106,2107,2108,2112,2113,"
    "2114,2103),239(2159,2160,2177,2157,2158,2176,252(2135,2136,2134,2142,2137,2141,2140,2138,"
    "2139,2143,2144,2145,2146,2147),53(2184,2185),260(2155,2156,2153,2154,2151,2152,2182,2218),"
    "2165,2166,2163,2164,2161,2162,2183),55(2132,2133),56(2167,2168),253(2184,2185,2169,2170),"
    "257(2148,2149,2150),2131,256(2171,2172,2173,2175,2178,2179,2180,2000),255(2117,2118,2121,"
    "2125,2129,2126,2122,2119,2120,2123,2124,2116,2127,2128,2130)),"
    "95(2346,2359,2347,2348,2354,2349,2350,2351,2352,2353,2355,2356,2357,2358,2181,2216,2217,"
    "2211,2241,9932,9934,9933),"
    "11058(2004,2005,2003,2205,2206,2200,2191,2202,2195,2197,2196,2209,2194,2204,2186,2193,"
    "11059,2190,2189,2198,2199,2187,2207,2203,77(2192,2201,2210,2404*,2409*,2405*,2406*,2407*,"
    "2408*,2411*,2402*,2403*,2410*),11067(2215,2219,2220,2222)),"
    "11056(2366*,2367*,2368*,2369*,2370*,2371*,2372*,2373*,2374*,2375*,2376*,2377*,2378*,2379*,"
    "2380*,2381*,2382*,11162*,2383*,2417*,2418*,2419*,2420*,2421*,2422*,2384*,2385*,2386*,2387*,"
    "2388*,2389*,2390*,2398*,2391*,2392*,2393*,2394*,2395*,2396*,2397*,2414*,2415*,2399*,2416*,"
    "2365*,4417*,2400*,2401*,2412*,2413*,2423*,2424*,2425*,2426*,2427*,2454*,2455*,2456*),"
    "11055(2188,2227,2228,2229,2230,2001,2002,2240,2231,2232,2233,2234,2235,2236,2237,2238,"
    "2239)";

std::vector<TnoeudPhrase> lisArbre() {
    std::vector<TnoeudPhrase> noeuds;
    std::uint8_t profondeur = 0;
    for (std::size_t i = 0; i < arbre.size();) {
        const char c = arbre[i];
        if (c == '(') {
            ++profondeur;
            ++i;
        } else if (c == ')') {
            --profondeur;
            ++i;
        } else if (c == ',') {
            ++i;
        } else {
            std::uint16_t n = 0;
            for (; i < arbre.size() && arbre[i] >= '0' && arbre[i] <= '9'; ++i)
                n = static_cast<std::uint16_t>(n * 10 + (arbre[i] - '0'));
            const bool motCle = i < arbre.size() && arbre[i] == '*';
            if (motCle) ++i;
            noeuds.push_back({n, profondeur, motCle});
        }
    }
    return noeuds;
}

std::string sansEtCommercial(std::string texte) {
    std::erase(texte, '&');
    return texte;
}

QString phraseQt(std::uint16_t numero) { return plat::toQString(phraseDeNumero(numero)); }

// The one editor, or none; plain load-time state that the unloading frees.
constinit TFenetreEditeur* ouvert = nullptr;

// An editor closed while one of its handlers ran: deleted once Qt's events under way are over.
class Abandon final : public QObject {
public:
    explicit Abandon(TFenetreEditeur* editeur) : editeur_(editeur) {}
    ~Abandon() override { delete editeur_; }

private:
    TFenetreEditeur* editeur_;
};

}  // namespace

const std::vector<TnoeudPhrase>& noeudsArborescencePhrases() {
    static const auto* noeuds = new std::vector<TnoeudPhrase>(lisArbre());
    return *noeuds;
}

std::string afficheNoeudPhrase(std::uint16_t phrase, bool motCle) {
    const bool fond = phrase == phraseEditeurCouleurDuFond;
    return base::texteNoeudPhrase(phraseDeNumero(phrase), fond, fond ? phraseDeNumero(phraseEditeurCouleurRVB) : "",
                                  motCle);
}

// ---- the window ----

// The editor's side of Qt: connections made in its context die with it, and it watches the
// mouse on the tree.
class TFenetreEditeur::Liaison final : public QObject {
public:
    explicit Liaison(TFenetreEditeur& editeur) : editeur_(editeur) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonPress || e->type() == QEvent::MouseButtonDblClick) {
            QTreeWidget* a = editeur_.arborescence_;
            if (a && objet == a->viewport()) {
                QTreeWidgetItem* noeud = a->itemAt(static_cast<QMouseEvent*>(e)->position().toPoint());
                editeur_.gere([&] { editeur_.ArborescenceDesPhrasesMouseDown(noeud); });
            }
        }
        return false;
    }

private:
    TFenetreEditeur& editeur_;
};

template <class F>
void TFenetreEditeur::gere(F&& f) {
    ++occupe_;
    base::gardeEntree(f);
    if (--occupe_ == 0 && abandonne_) (new Abandon(this))->deleteLater();
}

namespace {

MemoLimite* nouveauMemo(const char* nom) {
    auto* m = new MemoLimite(longueurMaxMemoEditeur, nullptr);
    m->setObjectName(nom);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return m;
}

// The tree of the sentences, its clicks watched by filtre.
QTreeWidget* nouvelleArborescence(QObject* filtre) {
    auto* a = new QTreeWidget;
    a->setObjectName("ArborescenceDesPhrases");
    a->setHeaderHidden(true);
    a->setEditTriggers(QAbstractItemView::NoEditTriggers);
    a->setIndentation(18);
    QFont police = a->font();
    police.setPointSize(8);
    a->setFont(police);
    QPalette p = a->palette();
    p.setColor(QPalette::Text, couleurQt(bleuMarine));
    a->setPalette(p);
    std::vector<QTreeWidgetItem*> parents;
    for (const TnoeudPhrase& n : noeudsArborescencePhrases()) {
        parents.resize(n.profondeur);
        auto* item = n.profondeur == 0 ? new QTreeWidgetItem(a) : new QTreeWidgetItem(parents.back());
        item->setData(0, Qt::UserRole, n.phrase);
        item->setData(0, Qt::UserRole + 1, n.motCle);
        parents.push_back(item);
    }
    a->viewport()->installEventFilter(filtre);
    return a;
}

// The pane of the second text: its name above its memo.
QWidget* nouveauPanelAutreTexte(QLabel*& label, MemoLimite*& memo) {
    auto* panel = new QWidget;
    panel->setObjectName("PanelAutreTexte");
    auto* colonne = new QVBoxLayout(panel);
    colonne->setContentsMargins(0, 0, 0, 0);
    colonne->setSpacing(0);
    label = new QLabel;
    label->setObjectName("LabelNomAutreTexte");
    // A long name is cut at the pane's edge rather than widening it.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    colonne->addWidget(label);
    memo = nouveauMemo("MemoAutreTexte");
    colonne->addWidget(memo);
    return panel;
}

}  // namespace

TFenetreEditeur::TFenetreEditeur(TfigureVarenda& figure, std::int16_t numero, std::string_view texte)
    : WidgetWindow(plat::WindowKind::TopLevel),
      figureEditee_(&figure),
      numeroFigureEditee_(numero),
      liaison_(std::make_unique<Liaison>(*this)) {
    QWidget* c = client();
    c->setFocusPolicy(Qt::NoFocus);  // the keys go to the memos

    splitter_ = new QSplitter(Qt::Horizontal, c);
    splitter_->setObjectName("Splitter1");
    splitter_->setHandleWidth(largeurSplitter);
    splitter_->setOpaqueResize(true);
    splitter_->setChildrenCollapsible(false);

    memo_ = nouveauMemo("memo");
    memo_->setPlainText(lignesDuMemo(texte));
    splitter_->addWidget(memo_);

    arborescence_ = nouvelleArborescence(liaison_.get());
    arborescence_->hide();
    splitter_->addWidget(arborescence_);

    QLabel* label = nullptr;
    MemoLimite* memoAutre = nullptr;
    panelAutreTexte_ = nouveauPanelAutreTexte(label, memoAutre);
    labelNomAutreTexte_ = label;
    memoAutreTexte_ = memoAutre;
    panelAutreTexte_->hide();
    splitter_->addWidget(panelAutreTexte_);
    // The memo keeps its width when the window grows; the tree or the second text takes the rest.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setStretchFactor(2, 1);

    for (MemoLimite* m : {memo_.data(), memoAutreTexte_.data()}) {
        std::uint8_t& marque = m == memo_ ? texteModifie_ : autreTexteModifie_;
        QObject::connect(m, &QPlainTextEdit::textChanged, liaison_.get(), [&marque] { marque = 1; });
        QObject::connect(m, &QPlainTextEdit::selectionChanged, liaison_.get(),
                         [this, m] { gere([&] { selectionChange(*m); }); });
    }

    creeMenuFichier();
    creeMenusEditionEtAide();

    plat::setWindowText(handle(), std::string(figure.titre.vue()) + phraseDeNumero(phraseEditeurEditionDuTexte));
    plat::moveWindow(handle(), 0, 0, largeurFenetre, hauteurFenetre);
    place(0);
}

void TFenetreEditeur::creeMenuFichier() {
    QMenuBar* barre = menuBar();
    QMenu* fichier = barre->addMenu(phraseQt(phraseEditeurFichier));
    fichier->setObjectName("Fichier");
    action(fichier, "Charger", phraseEditeurOuvrir, [this] { ChargerClick(false); })->setToolTip("remplace le texte actuel");
    itemsSauvegarde_.emplace_back(action(fichier, "Enregistrer", phraseEditeurEnregistrer, [this] { EnregistrerClick(false); }));
    itemsSauvegarde_.back()->setToolTip(plat::toQString("Concerne le texte de l'\xE9" "diteur"));
    itemsSauvegarde_.emplace_back(
        action(fichier, "Enregistrersous", phraseEditeurEnregistrerSous, [this] { EnregistrersousClick(false); }));
    itemsSauvegarde_.emplace_back(action(fichier, "Imprimer", phraseEditeurImprimer, [this] { ImprimerClick(false); }));
    QMenu* autre = fichier->addMenu(phraseQt(phraseEditeurTexteAuxiliaire));
    autre->setObjectName("AutreTexte");
    action(autre, "OuvrirAutreTexte", phraseEditeurOuvrir, [this] { ChargerClick(true); });
    const auto item = [&](const char* nom, std::uint16_t phrase, std::function<void()> faire) {
        QAction* a = action(autre, nom, phrase, std::move(faire));
        a->setEnabled(false);
        itemsAutreTexte_.emplace_back(a);
        return a;
    };
    itemsSauvegarde_.emplace_back(item("EnregistrerAutreTexte", phraseEditeurEnregistrer, [this] { EnregistrerClick(true); }));
    itemsSauvegarde_.emplace_back(
        item("EnregistrerSousAutreTexte", phraseEditeurEnregistrerSous, [this] { EnregistrersousClick(true); }));
    item("ImprimerAutreTexte", phraseEditeurImprimer, [this] { ImprimerClick(true); });
    item("fermerAutreTexte", phraseEditeurFermer, [this] { fermerAutreTexte(); });
    QAction* separateur = autre->addSeparator();
    separateur->setObjectName("separateur");
    separateur->setVisible(false);
    item("AppliquerAutreTexte", phraseEditeurAppliquer, [this] { AppliquerClick(true); })->setVisible(false);
    action(fichier, "FermerEditeur", phraseEditeurFermer, [this] { plat::send(handle(), plat::WM_CLOSE); });
}

void TFenetreEditeur::creeMenusEditionEtAide() {
    QMenuBar* barre = menuBar();
    QMenu* editer = barre->addMenu(phraseQt(phraseEditeurEditer));
    editer->setObjectName("Editer");
    const auto edition = [&](const char* nom, std::uint16_t phrase, QKeyCombination raccourci, void (QPlainTextEdit::*faire)()) {
        // On the second text when it has the focus, else on the main text.
        QAction* a = action(editer, nom, phrase, [this, faire] {
            MemoLimite* m = memoAvecFocus();
            if (!m) m = memo_;
            if (m) (m->*faire)();
        });
        a->setShortcut(QKeySequence(raccourci));
        return a;
    };
    edition("Annuler", phraseEditeurAnnuler, Qt::CTRL | Qt::Key_Z, &QPlainTextEdit::undo);
    edition("Couper", phraseEditeurCouper, Qt::CTRL | Qt::Key_X, &QPlainTextEdit::cut);
    action(editer, "Copier", phraseEditeurCopier, [this] {
        if (MemoLimite* m = memoAvecFocus()) m->copy();
    })->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    edition("Coller", phraseEditeurColler, Qt::CTRL | Qt::Key_V, &QPlainTextEdit::paste);
    action(editer, "Supprimer", phraseEditeurSupprimer, [this] {
        MemoLimite* m = memoAvecFocus();
        if (!m) m = memo_;
        if (m) m->textCursor().removeSelectedText();
    });
    edition("Selectionnertout", phraseEditeurSelectionnerTout, Qt::CTRL | Qt::Key_A, &QPlainTextEdit::selectAll);
    action(barre, "Appliquer", phraseEditeurAppliquer, [this] { AppliquerClick(false); })
        ->setToolTip(plat::toQString("Tester puis appliquer si texte correct"));
    QMenu* aide = barre->addMenu("?");
    aide->setObjectName("AideEtPhrases");
    action(aide, "Aide1", phraseEditeurAide, [this] { AppelAideVR32(handle(), commandeAide, contexteAideEditeur); });
    listeDesPhrases_ = action(aide, "Listedesphrases", phraseEditeurListeDesPhrases, [this] { ListedesphrasesClick(); });
    listeDesPhrases_->setCheckable(true);
    for (const char* nom : {"Couper", "Copier", "Selectionnertout"})
        itemsSauvegarde_.emplace_back(editer->findChild<QAction*>(nom));
}

TFenetreEditeur::~TFenetreEditeur() {
    liaison_.reset();
    destroy();
}

QAction* TFenetreEditeur::action(QWidget* menu, const char* nom, std::uint16_t phrase, std::function<void()> faire) {
    auto* a = new QAction(phraseQt(phrase), menu);
    a->setObjectName(nom);
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, liaison_.get(), [this, faire = std::move(faire)] { gere(faire); });
    return a;
}

// ---- layout ----

std::int32_t TFenetreEditeur::largeurClient() const { return clientRect().right; }

// A window too narrow for two panes goes to the left edge, wider.
void TFenetreEditeur::elargit() {
    if (largeurClient() >= largeurClientMin) return;
    plat::setWindowPosition(handle(), 0, haut_);
    plat::setClientSize(handle(), largeurClientElargie, clientRect().bottom);
}

// The memo fills the window alone; beside the tree or the second text it is largeurMemo wide.
void TFenetreEditeur::place(int largeurMemo) {
    if (!splitter_) return;
    const plat::Rect r = clientRect();
    splitter_->setGeometry(0, 0, r.right, r.bottom);
    // Panes shown or hidden just now count at once.
    splitter_->refresh();
    if (largeurMemo > 0)
        splitter_->setSizes({largeurMemo, std::max(0, r.right - largeurMemo - largeurSplitter),
                             std::max(0, r.right - largeurMemo - largeurSplitter)});
}

plat::LResult TFenetreEditeur::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_MOVE: haut_ = plat::hiWord(l); return 0;
    case plat::WM_SIZE:
        if (splitter_) splitter_->setGeometry(0, 0, plat::loWord(l), plat::hiWord(l));
        return 0;
    case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

MemoLimite* TFenetreEditeur::memoAvecFocus() const {
    if (memoAutreTexte_ && memoAutreTexte_->hasFocus()) return memoAutreTexte_;
    if (memo_ && memo_->hasFocus()) return memo_;
    return nullptr;
}

TfigureVarenda* TFenetreEditeur::figure() const {
    // The figure may have gone while the editor stayed open.
    TfigureVarenda* f = figureNumero(numeroFigureEditee_);
    return f == figureEditee_ ? f : nullptr;
}

std::string TFenetreEditeur::texte() const { return memo_ ? memo_->texte() : std::string(); }
std::string TFenetreEditeur::autreTexte() const { return memoAutreTexte_ ? memoAutreTexte_->texte() : std::string(); }

// A confirmation box of the window: Yes, No and Cancel.
int TFenetreEditeur::confirmation(std::uint16_t phrase) {
    base::BoiteOuverte ouverte;
    return plat::messageBox(handle(), phraseDeNumero(phrase), "Confirmation",
                            plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION);
}

// ---- the tree ----

void TFenetreEditeur::remplitArborescencePhrases() {
    if (!arborescence_) return;
    QFont police = arborescence_->font();
    police.setPointSize(8);
    arborescence_->setFont(police);
    for (QTreeWidgetItemIterator it(arborescence_); *it; ++it) {
        QTreeWidgetItem* n = *it;
        n->setText(0, plat::toQString(afficheNoeudPhrase(static_cast<std::uint16_t>(n->data(0, Qt::UserRole).toUInt()),
                                                         n->data(0, Qt::UserRole + 1).toBool())));
    }
}

// A first click selects a leaf, a second one inserts it.
void TFenetreEditeur::ArborescenceDesPhrasesMouseDown(QTreeWidgetItem* noeud) {
    if (!noeud || noeud->childCount() > 0 || !arborescence_ || noeud != arborescence_->currentItem() || !memo_)
        return;
    std::string t = plat::fromQString(noeud->text(0));
    if (const std::size_t pourcent = t.find('%'); pourcent != std::string::npos) t.erase(pourcent);
    if (t.empty()) return;
    if (t.starts_with("...")) {
        t.erase(0, 3);
        if (t.ends_with("...")) t.erase(t.size() - 3);
        insereMotAuCurseur(t);
        return;
    }
    // A new line before the caret's.
    if (memo_->longueur() + t.size() + 2 > memo_->limite()) return;
    QTextCursor c(memo_->document()->findBlockByNumber(ligneDuCurseur()));
    c.insertText(plat::toQString(t) + u'\n');
}

int TFenetreEditeur::ligneDuCurseur() const { return memo_ ? memo_->textCursor().blockNumber() : 0; }

// The word goes through the clipboard, which keeps it, in place of the selection.
void TFenetreEditeur::insereMotAuCurseur(const std::string& mot) {
    if (!memo_ || memo_->longueur() + mot.size() - memo_->selection() > memo_->limite()) return;
    if (!poseTexteDansPressePapiers(handle(), mot)) return;
    memo_->insertPlainText(plat::toQString(mot));
}

void TFenetreEditeur::ListedesphrasesClick() {
    if (!listeDesPhrases_ || !arborescence_) return;
    // The item ticked itself when clicked: what counts is how it stood before.
    const bool montree = !listeDesPhrases_->isChecked();
    listeDesPhrases_->setChecked(false);
    if (montree) {
        arborescence_->hide();
        place(0);
        return;
    }
    if (!fermerAutreTexte()) return;
    listeDesPhrases_->setChecked(true);
    elargit();
    arborescence_->show();
    place(largeurClient() - largeurArborescence);
}

// ---- files ----

// The file chosen, read whole, that reads as a figure or that the user takes all the same.
bool TFenetreEditeur::litFichierChoisi(std::string& nom, std::string& texte) {
    nom = base::nomDuFichierAcharger("*.v2w|*.v2w", sansEtCommercial(phraseDeNumero(phraseEditeurOuvrir)));
    if (nom.empty()) return false;
    std::string lu;
    if (const base::LectureTexte l = base::litFichierEditeur(nom, lu);
        l != base::LectureTexte::entiere && l != base::LectureTexte::arretee) {
        // Said, and the memo keeps its text: a file too long to read whole, or not readable.
        if (l == base::LectureTexte::tropLongue) {
            base::afficheMessage(phraseAvecSautsDeLigne(phraseEditeurStructureSaturee), phraseDeNumero(phraseEditeurErreur));
        } else {
            base::afficheMessage(phraseDeNumero(phraseEditeurChargementImpossible) + ":\r\n" + nom,
                                 phraseDeNumero(phraseEditeurTitreErreur));
        }
        return false;
    }
    texte = std::move(lu);
    if (testeTexteFigureNouvelle(texte.c_str()) != 0 &&
        base::questionOuiNonAnnuler(nom + "\r\n" + phraseDeNumero(phraseEditeurTexteIncorrectCharge),
                                    phraseDeNumero(phraseEditeurAttention), 2) != plat::IDYES)
        return false;
    return true;
}

void TFenetreEditeur::ChargerClick(bool autre) {
    // A changed second text is not replaced without a question.
    if (autre && panelAutreTexte_ && !panelAutreTexte_->isHidden() && autreTexteModifie_ && !fermerAutreTexte())
        return;
    std::string nom, texte;
    if (!litFichierChoisi(nom, texte)) return;
    MemoLimite* m = autre ? memoAutreTexte_ : memo_;
    if (!m) return;
    m->setPlainText(lignesDuMemo(texte));
    if (autre) montreAutreTexte(nom);
}

void TFenetreEditeur::montreAutreTexte(const std::string& nom) {
    memoAutreTexte_->moveCursor(QTextCursor::Start);
    if (listeDesPhrases_ && listeDesPhrases_->isChecked()) {
        listeDesPhrases_->setChecked(false);
        arborescence_->hide();
    }
    elargit();
    labelNomAutreTexte_->setText(plat::toQString(base::nomFichierMontre(nom)));
    labelNomAutreTexte_->setToolTip(plat::toQString(nom));
    nomAutreTexte_ = nom.substr(0, 255);
    panelAutreTexte_->show();
    place(largeurClient() / 2);
    const TtableDesVariablesPartagees* t = tablePartagee();
    const bool copieInterdite = t && t->copieInterdite;
    for (const QPointer<QAction>& a : itemsAutreTexte_) {
        if (!a) continue;
        const bool sauvegarde = a->objectName() == "EnregistrerAutreTexte" ||
                                a->objectName() == "EnregistrerSousAutreTexte" ||
                                a->objectName() == "ImprimerAutreTexte";
        a->setEnabled(!(sauvegarde && copieInterdite));
    }
    autreTexteModifie_ = 0;
}

// The text may be saved: it reads as a figure, or the user saves it all the same.
bool TFenetreEditeur::texteAEnregistrer(const std::string& texte) {
    return testeTexteFigureNouvelle(texte.c_str()) == 0 || confirmation(phraseEditeurTexteIncorrectEnregistre) == plat::IDYES;
}

bool TFenetreEditeur::EnregistrerClick(bool autre) {
    std::string nom;
    if (autre) {
        nom = nomAutreTexte_;
    } else if (const TfigureVarenda* f = figure()) {
        nom = f->nomFichier.vue();
    }
    if (nom.empty() || !base::fichierExiste(nom)) return EnregistrersousClick(autre);
    const std::string t = autre ? autreTexte() : texte();
    if (!texteAEnregistrer(t) || !base::enregistreTexte(t.c_str(), nom)) return false;
    if (autre) autreTexteModifie_ = 0;
    return true;
}

bool TFenetreEditeur::EnregistrersousClick(bool autre) {
    const std::string t = autre ? autreTexte() : texte();
    if (!texteAEnregistrer(t)) return false;
    // The save dialog and the writing; the name chosen is not kept.
    if (base::enregistreTexteSous(t.c_str(), "", "v2w").empty()) return false;
    if (autre) autreTexteModifie_ = 0;
    return true;
}

void TFenetreEditeur::ImprimerClick(bool autre) {
    if (autre) {
        plat::printText(nomAutreTexte_, autreTexte());
        return;
    }
    // Each line five blanks in from the edge of the paper.
    const std::string marge(blancsImpression, ' ');
    const std::string t = texte();
    std::string imprime = marge;
    for (std::size_t i = 0; i < t.size(); ++i) {
        imprime += t[i];
        if (t[i] == '\n') imprime += marge;
    }
    const TfigureVarenda* f = figure();
    plat::printText(f ? std::string(f->titre.vue()) : std::string(), imprime);
    // The blanks went into the text and out again: the text counts as changed.
    texteModifie_ = 1;
}

bool TFenetreEditeur::fermerAutreTexte() {
    if (!panelAutreTexte_ || panelAutreTexte_->isHidden()) return true;
    if (autreTexteModifie_) {
        switch (confirmation(phraseEditeurAutreTexteModifie)) {
        case plat::IDYES:
            if (!EnregistrerClick(true)) return false;
            break;
        case plat::IDNO: autreTexteModifie_ = 0; break;
        default: return false;
        }
    }
    panelAutreTexte_->hide();
    place(0);
    for (const QPointer<QAction>& a : itemsAutreTexte_)
        if (a) a->setEnabled(false);
    return true;
}

// ---- applying and closing ----

void TFenetreEditeur::AppliquerClick(bool autre) {
    ligneFautive_ = 0;
    TfigureVarenda* f = figure();
    MemoLimite* m = autre ? memoAutreTexte_ : memo_;
    if (!f || !m) return;
    const base::Couleur fond = f->couleurFond;
    const std::string t = m->texte();
    std::int32_t ligne = 0;
    const bool applique = appliqueTexteFigure(*f, t.c_str(), true, ligne);
    f->couleurFond = fond;
    if (applique) {
        base::fermeFenetreAnnexeDe(tablePartagee(), handle());
    } else if (ligne > 0) {
        ligneFautive_ = ligne;
        selectionneLigne(*m, ligne);
    }
}

void TFenetreEditeur::appliqueAOuverture() {
    gere([this] { AppliquerClick(false); });
}

void TFenetreEditeur::selectionneLigne(MemoLimite& m, std::int32_t ligne) {
    m.setFocus(Qt::OtherFocusReason);
    const QTextBlock b = m.document()->findBlockByNumber(ligne - 1);
    if (!b.isValid()) return;
    QTextCursor c(b);
    c.setPosition(b.position() + b.length() - 1, QTextCursor::KeepAnchor);
    m.setTextCursor(c);
}

void TFenetreEditeur::selectionChange(MemoLimite& m) {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !t->copieInterdite || !m.textCursor().hasSelection()) return;
    QTextCursor c = m.textCursor();
    c.clearSelection();
    m.setTextCursor(c);
}

void TFenetreEditeur::interditCopie() {
    for (const QPointer<QAction>& a : itemsSauvegarde_)
        if (a) a->setEnabled(false);
}

void TFenetreEditeur::FormCloseQuery() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    bool ferme = !texteModifie_ || confirmation(phraseEditeurTexteModifie) == plat::IDYES;
    if (ferme && autreTexteModifie_) {
        switch (confirmation(phraseEditeurAutreTexteModifie)) {
        case plat::IDYES: EnregistrerClick(true); break;
        case plat::IDNO: autreTexteModifie_ = 0; break;
        default: break;
        }
        ferme = !autreTexteModifie_;
    }
    if (ferme) base::fermeFenetreAnnexeDe(t, handle());
}

// ---- the library's side ----

TFenetreEditeur* fenetreEditeurOuverte() { return ouvert; }

void afficheEditeurFigure(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    // Without a widget application no window can show.
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    const bool garde = f.texteACorriger != nullptr;
    const bool coupe = garde && f.texteRefuse == texteRefuseCoupe;
    std::string texte;
    if (garde) {
        texte.assign(f.texteACorriger, strnlen(f.texteACorriger, capaciteTexteACorriger));
    } else if (ecritTexteFigure(f, texte) != 0) {
        // Too long to be written whole: an editor on part of it could only lose the rest.
        base::afficheMessage(phraseAvecSautsDeLigne(phraseEditeurStructureSaturee), phraseDeNumero(phraseEditeurErreur));
        return;
    }
    auto* e = new TFenetreEditeur(f, static_cast<std::int16_t>(numero), texte);
    ouvert = e;
    // The editor has taken the kept text over.
    if (garde) f.texteACorriger.libere();
    t->typeFenetreAnnexe = typeAnnexeEditeur;
    t->fenetreAnnexe = e->handle();
    e->remplitArborescencePhrases();
    if (t->copieInterdite) e->interditCopie();
    rattacheFenetreAFigure(numero, e->handle());
    plat::showWindow(e->handle(), plat::SW_SHOW);
    // A text kept from a file that failed to read shows at once its faulty line, or the question
    // of a correct text; a text cut short is applied only when the user asks.
    if (garde && !coupe) e->appliqueAOuverture();
}

void remontreEditeurFigure() {
    if (!ouvert) return;
    if (QWidget* f = ouvert->frame()) f->showNormal();
    plat::showWindow(ouvert->handle(), plat::SW_SHOWNORMAL);
}

void fermeEditeurFigure() {
    TFenetreEditeur* e = std::exchange(ouvert, nullptr);
    if (!e) return;
    plat::showWindow(e->handle(), plat::SW_HIDE);
    plat::setParent(e->handle(), 0);
    if (e->occupe_ > 0)
        e->abandonne_ = true;
    else
        delete e;
}

void libereEditeurFigure() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (t) t->fermetureAnnexeEnCours = true;
    fermeEditeurFigure();
    if (t) t->fermetureAnnexeEnCours = false;
}

}  // namespace vr

VK_EXPORT void VRAfficheEditeurFigure(std::int16_t numero) {
    base::gardeEntree([&] { vr::afficheEditeurFigure(numero); });
}

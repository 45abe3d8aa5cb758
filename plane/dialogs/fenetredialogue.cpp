// The command dialog window: its life, its events, its layout and its painting.
#include "plane/dialogs/fenetredialogue.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <vector>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/fenetres.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "fenetres/fenetredialogue.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/modeledialogue.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/boitemessage.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/infoobjet.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "plane/model/catalogue.h"
#include "plane/model/commandedialogue.h"
#include "plane/model/commandes.h"
#include "plane/model/figures.h"
#include "plane/model/objets.h"
#include "plane/model/styles.h"
#include "plane/render/crochetsevenements.h"
#include "plane/render/crochetssouris.h"
#include "plane/render/imagefigure.h"
#include "plane/render/pipeline.h"
#include "platform/dialogs.h"
#include "platform/metrics.h"
#include "platform/printer.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseOk = 11250,
    phraseAideDialogue = 11251,
    phraseAnnuler = 11252,
    phrasePiloteAbsent = 11268,
    phraseModificationImpossible = 11269,
    phraseImpressionAbandonnee = 11270,
    phraseRienDessine = 11271,
    phraseSaisieIncomplete = 11307,
    phraseAttention = 11308,
    phraseAideNonEcrite = 9933,
    phraseAidePrototype = 11415,
    phraseFermer = 11296,
    phraseAideGenerale = 11416,
};

enum : std::uint16_t {
    contexteAidePrototype = 119,
};
constexpr std::uint16_t commandeAideDialogue = 1;
constexpr std::uint16_t phraseTitreBaseDialogue = 4500;

// Sizes of the form, in pixels.
constexpr int largeurBouton = 60, hauteurBouton = 22;
constexpr int largeurBoutonLateral = 18;
constexpr int largeurCase = 30, hauteurRangee = 22;
constexpr int hauteurBandeConseil = 31, hauteurLigneListe = 30, ecartLignesListes = 27;
constexpr int hauteurDeroulement = 72;
using fen::longueurMaxNomsCliques;
constexpr std::size_t longueurMaxRefusPilotage = 120;
constexpr int hauteurPoliceEdits = 14;

// Colours of the math text (black is 1) and of the widgets.
constexpr std::int32_t noir = 1;
constexpr std::int32_t rouge = 0x0000FF;
constexpr std::int32_t bleuTexte = 0xFF0000;
constexpr std::int32_t marineTexte = 0x800000;
constexpr plat::Colorref marron = plat::rgb(128, 0, 0);
constexpr plat::Colorref gris = plat::rgb(128, 128, 128);
constexpr plat::Colorref noirPixel = plat::rgb(0, 0, 0);
constexpr std::int32_t styleNormal = 0, styleGras = 2;

constexpr std::array<std::string_view, nombreExemplesDialogue> exemples{
    "PI", "rac(a)", "abs(a)", "\xB5()", "vec(u)", "vec(A,B)", "norm(vec(u))", "vec(u)&vec(v)"};

constinit TFenDialog* ouvert = nullptr;

std::int32_t arrondi(double v) { return static_cast<std::int32_t>(std::lrint(v)); }

// The cells of the math-text font at size 0, in which prompts and hint are painted.
struct Cellules {
    std::int32_t larg = 8, haut = 15;
};
Cellules cellulesTaille0() {
    const std::int32_t taille = taillePoliceCourante();
    SetFontTaille(0);
    const Cellules c{larg(), haut()};
    SetFontTaille(taille);
    return c;
}

// The ";"-separated itemsDialogue, empty ones skipped.
std::vector<std::string> itemsDialogue(std::string_view liste) {
    std::vector<std::string> r;
    while (!liste.empty()) {
        const std::size_t i = liste.find(';');
        const std::string_view item = liste.substr(0, i);
        if (!item.empty()) r.emplace_back(item);
        if (i == std::string_view::npos) break;
        liste.remove_prefix(i + 1);
    }
    return r;
}

void remplace(std::string& texte, std::string_view motif, std::string_view par) {
    for (std::size_t i = texte.find(motif); i != std::string::npos; i = texte.find(motif, i + par.size()))
        texte.replace(i, motif.size(), par);
}

void boite(std::string_view texte, std::uint16_t titre) {
    base::afficheMessageAvecStyle(texte, phraseDeNumero(titre), plat::MB_ICONEXCLAMATION);
}

QFont policeChamps() {
    QFont p = policeFiche("MS Sans Serif", hauteurPoliceEdits);
    p.setBold(true);
    return p;
}

void colore(QWidget* w, plat::Colorref c) {
    if (!w) return;
    QPalette p = w->palette();
    p.setColor(QPalette::Text, couleurQt(c));
    p.setColor(QPalette::ButtonText, couleurQt(c));
    w->setPalette(p);
}

// An edit whose text is never selected whole when the focus comes by the keyboard.
class EditDialogue final : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* e) override {
        const int curseur = cursorPosition();
        QLineEdit::focusInEvent(e);
        if (hasSelectedText()) setCursorPosition(curseur);
    }
};

// A dialog closed while one of its handlers ran: deleted once Qt's events under way are over.
class AbandonDialogue final : public QObject {
public:
    explicit AbandonDialogue(TFenDialog* d) : dialogue_(d) {}
    ~AbandonDialogue() override { delete dialogue_; }

private:
    TFenDialog* dialogue_;
};

}  // namespace

// The dialog's side of Qt: the connections die with it, and it watches keys, focus and the
// note button on the controls.
class TFenDialog::Liaison final : public QObject {
public:
    explicit Liaison(TFenDialog& d) : d_(d) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        auto* w = qobject_cast<QWidget*>(objet);
        const int tag = w ? w->property("tag").toInt() : 0;
        switch (e->type()) {
            case QEvent::KeyPress: {
                const int touche = static_cast<QKeyEvent*>(e)->key();
                switch (touche) {
                    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: case Qt::Key_F4:
                    case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_F1:
                        d_.gere([&] { d_.EditKeyDown(touche, tag); });
                        return true;
                    default: return false;
                }
            }
            case QEvent::FocusIn:
                if (tag >= 1 && tag <= nombreEditsDialogue) d_.gere([&] { d_.EditEnter(tag); });
                return false;
            case QEvent::MouseButtonPress:
                if (objet == d_.boutonAsterisque_.data()) {
                    const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
                    d_.gere([&] { d_.asteriqueEnfonce(p.x(), p.y()); });
                }
                return false;
            case QEvent::MouseButtonRelease:
                if (objet == d_.boutonAsterisque_.data()) d_.gere([&] { d_.asteriqueRelache(); });
                return false;
            default: return false;
        }
    }

private:
    TFenDialog& d_;
};

template <class F>
void TFenDialog::gere(F&& f) {
    ++occupe_;
    base::gardeEntree(f);
    if (--occupe_ == 0 && abandonne_) (new AbandonDialogue(this))->deleteLater();
}

TFenDialog::TFenDialog() : WidgetWindow(plat::WindowKind::TopLevel), liaison_(std::make_unique<Liaison>(*this)) {
    plat::setWindowText(handle(), "Dialogue");
    QWidget* c = client();
    if (!c) return;
    const auto bouton = [&](const char* nom, const char* texte, int tag, void (TFenDialog::*clic)()) {
        auto* b = new QPushButton(QString::fromLatin1(texte), c);
        b->setObjectName(nom);
        b->setProperty("tag", tag);
        b->installEventFilter(liaison_.get());
        if (clic) QObject::connect(b, &QPushButton::clicked, liaison_.get(), [this, clic] { gere([&] { (this->*clic)(); }); });
        b->hide();
        return b;
    };
    for (int k = 1; k <= nombreEditsDialogue; ++k) {
        auto* e = new EditDialogue(c);
        e->setObjectName(QStringLiteral("Edit%1").arg(k));
        e->setProperty("tag", k);
        e->installEventFilter(liaison_.get());
        e->hide();
        edits_[k] = e;
    }
    const auto combo = [&](const char* nom, int tag) {
        auto* b = new QComboBox(c);
        b->setObjectName(nom);
        b->setProperty("tag", tag);
        b->setEditable(false);
        b->installEventFilter(liaison_.get());
        b->hide();
        return b;
    };
    comboRepUA_ = combo("ComboRepUA", 16);
    comboUL_ = combo("ComboUL", 17);
    boutonOk_ = bouton("BoutonOk", "Ok", 15, &TFenDialog::Entree);
    boutonAnnuler_ = bouton("BoutonAnnuler", "Annuler", 14, &TFenDialog::BoutonAnnulerClick);
    boutonAide_ = bouton("BoutonAide", "Aide", 13, &TFenDialog::BoutonAideClick);
    boutonExpression_ = bouton("BoutonExpression", "&E", 11, &TFenDialog::BoutonExpressionClick);
    boutonRappels_ = bouton("BoutonRappels", "&R", 12, &TFenDialog::BoutonRappelsClick);
    boutonAsterisque_ = bouton("BoutonAsterisque", "* *", 0, nullptr);
    c->installEventFilter(liaison_.get());
    setBorderIcons(true);
}

TFenDialog::~TFenDialog() {
    liaison_.reset();
    destroy();
}

TfigureVarenda* TFenDialog::figure() const {
    // The figure may have gone while the dialog stayed open.
    TfigureVarenda* f = figureNumero(numeroFigure_);
    return f == figureServie_ ? f : nullptr;
}

QLineEdit* TFenDialog::edit(int k) const {
    return k >= 1 && k <= nombreEditsDialogue ? edits_[static_cast<std::size_t>(k)].data() : nullptr;
}

plat::LResult TFenDialog::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
        case base::WM_OBJETS_CHOISIS:
            // The origin travels in lParam; a sender that puts it in wParam is understood too.
            gere([&] { recoitObjetsCliques(l != 0 ? l : static_cast<plat::LParam>(w)); });
            return 0;
        case plat::WM_CLOSE: gere([this] { FormCloseQuery(); }); return 0;
        case plat::WM_LBUTTONDOWN:
            gere([&] {
                FormMouseDown(static_cast<std::int16_t>(plat::loWord(l)), static_cast<std::int16_t>(plat::hiWord(l)));
            });
            return 0;
        case plat::WM_KEYDOWN: {
            // Keys of the form itself, when no control has the focus.
            int touche = 0;
            switch (w) {
                case 0x0D: touche = Qt::Key_Return; break;
                case 0x1B: touche = Qt::Key_Escape; break;
                case 0x73: touche = Qt::Key_F4; break;
                case 0x70: touche = Qt::Key_F1; break;
                default: break;
            }
            if (touche) gere([&] { EditKeyDown(touche, 0); });
            return 0;
        }
        default: return WidgetWindow::handleMessage(message, w, l);
    }
}

// ---- layout ----

void TFenDialog::prepareFenetreDialogue() {
    TfigureVarenda* f = figure();
    if (!f || !client()) return;
    if (boutonAnnuler_) boutonAnnuler_->setText(plat::toQString(phraseDeNumero(phraseAnnuler)));
    if (boutonAide_) boutonAide_->setText(plat::toQString(phraseDeNumero(phraseAideDialogue)));
    arreteMinuteries(*f);
    dialogueAnnule_ = false;
    plat::setWindowPosition(handle(), 0, 1);
    dispo_ = {};
    avecExpression_ = false;

    construitModeleDialogue(*f);
    if (!f->modeleDialogue) return;
    modele_ = *f->modeleDialogue;
    modele_.rangeeExemples = 1;
    champCourant_ = modele_.champCourant >= 1 && modele_.champCourant <= nombreEditsDialogue ? modele_.champCourant : 1;
    listeFinaleMontree_ = modele_.listeFinaleActive != 0;
    disposeModele();
    placeControles();

    attendCommandeObjet_ = false;
    rattacheFenetreAFigure(numeroFigure_, handle());
    plat::showWindow(handle(), plat::SW_SHOW);
    champPrecedent_ = champCourant_;
    champCourant_ = 0;
    activeChampCourant(1);
    champPrecedent_ = 1;
}

namespace {

std::string titreDialogue(const TmodeleDialogue& m) {
    return m.estPrototype ? m.titrePrototype.str() : phraseDeNumero(m.phraseTitre);
}

// The advice band: its text, with the model's own text in place of the '#', and its width.
void disposeConseil(DispositionDialogue& d, TmodeleDialogue& m, std::int32_t cw) {
    std::string conseil = phraseDeNumero(m.phraseConseil);
    if (!m.texteConseil.estVide()) {
        if (const std::size_t i = conseil.find('#'); i != std::string::npos)
            conseil.replace(i, std::min<std::size_t>(2, conseil.size() - i), m.texteConseil.str() + " ");
    }
    m.texteConseil.affecte(conseil);
    d.bandeConseil = hauteurBandeConseil;
    d.largeurConseil = cw * static_cast<std::int32_t>(m.texteConseil.vue().size()) + 10;
}

// The band of the two choice lists, each on its line or side by side.
void disposeListes(DispositionDialogue& d, TmodeleDialogue& m, int n, std::int32_t cw, int thumb) {
    const auto bande = [&](std::size_t longueurInvite, std::uint8_t plusLarge) {
        return cw * static_cast<std::int32_t>(longueurInvite + 1) + arrondi((plusLarge + 1) * 7.5) + thumb;
    };
    const int slotFinal = n + 1;
    TchampDialogue& zero = m.champs[0];
    if (m.marqueGroupe != '-' && zero.phraseInvite != 0) {
        d.inviteRepUA = phraseDeNumero(zero.phraseInvite);
        zero.longueurMax = static_cast<std::uint8_t>(std::min<std::uint32_t>(largeurComboTexte(zero.texteChamp.vue()), 255));
        d.largeurBandeRepUA = bande(d.inviteRepUA.size(), zero.longueurMax) + 10;
        d.largeurBandeListes = d.largeurBandeRepUA;
        d.hauteurBandeListes = hauteurLigneListe;
    }
    const bool avecUL = m.avecListeFinale && slotFinal < capaciteChampsDialogue &&
                        m.champs[static_cast<std::size_t>(slotFinal)].phraseInvite != 0;
    if (avecUL) {
        TchampDialogue& fin = m.champs[static_cast<std::size_t>(slotFinal)];
        d.inviteUL = phraseDeNumero(fin.phraseInvite);
        fin.longueurMax = static_cast<std::uint8_t>(std::min<std::uint32_t>(largeurComboTexte(fin.texteChamp.vue()), 255));
        if (m.listeFinaleSurSaLigne) {
            d.largeurBandeUL = bande(d.inviteUL.size(), fin.longueurMax) + 10;
            d.largeurBandeListes = std::max(d.largeurBandeListes, d.largeurBandeUL);
            d.hauteurBandeListes += hauteurLigneListe;
        } else {
            d.largeurBandeUL = bande(d.inviteUL.size(), fin.longueurMax) + 5;
            d.largeurBandeListes += d.largeurBandeUL;
            d.hauteurBandeListes = std::max(d.hauteurBandeListes, hauteurLigneListe);
        }
    }
}

enum Classe { court, moyen, longue, dessus };

// The fields sorted by column class, with the widest prompt and field of each class.
struct ChampsParClasse {
    std::array<Classe, nombreEditsDialogue + 1> classes{};
    std::size_t invitesLongues = 0, invitesCourtes = 0, invitesDessus = 0;
    int longueurMoyenne = 0, longueurDessus = 0;
    bool existe[4] = {false, false, false, false};
};

// Stacks the fields from height y down; the group box grows with them.
ChampsParClasse classeChamps(DispositionDialogue& d, const TmodeleDialogue& m, int n, std::int32_t y,
                             bool& avecExpression) {
    ChampsParClasse r;
    for (int k = 1; k <= n; ++k) {
        const TchampDialogue& c = m.champs[static_cast<std::size_t>(k)];
        if (c.estExpression) avecExpression = true;
        std::string invite = m.estPrototype || c.phraseInvite == 1 ? c.texteInvite.str()
                             : c.phraseInvite != 0                ? phraseDeNumero(c.phraseInvite)
                                                                  : std::string();
        if (invite.size() > base::Chaine80::capacite) invite.resize(base::Chaine80::capacite);
        d.invites[static_cast<std::size_t>(k)] = invite;
        if (c.longueurMax == 0) continue;
        Classe& cl = r.classes[static_cast<std::size_t>(k)];
        if (c.inviteAGauche) {
            d.yInvite[static_cast<std::size_t>(k)] = y + 3;
            d.hautEdit[static_cast<std::size_t>(k)] = y;
            y += 28;
            d.hauteurGroupe += 28;
            if (c.longueurMax <= 4) {
                cl = court;
                r.invitesCourtes = std::max(r.invitesCourtes, invite.size());
            } else if (c.longueurMax <= 15) {
                cl = moyen;
                r.longueurMoyenne = std::max<int>(r.longueurMoyenne, c.longueurMax);
                r.invitesCourtes = std::max(r.invitesCourtes, invite.size());
            } else {
                cl = longue;
                r.invitesLongues = std::max(r.invitesLongues, invite.size());
            }
        } else {
            cl = dessus;
            d.yInvite[static_cast<std::size_t>(k)] = y;
            d.hautEdit[static_cast<std::size_t>(k)] = y + 16;
            y += 44;
            d.hauteurGroupe += 44;
            r.invitesDessus = std::max(r.invitesDessus, invite.size());
            r.longueurDessus = std::min(30, std::max<int>(r.longueurDessus, c.longueurMax));
        }
        r.existe[cl] = true;
    }
    return r;
}

struct ColonneEdits {
    std::int32_t C, eCourt, eMoyen, eLong, eDessus, pLongues, pCourtes, pDessus;
};

// Each edit at the right of the column, and the prompts left of the widest ones.
void placeEdits(DispositionDialogue& d, const ChampsParClasse& r, int n, const ColonneEdits& colonne) {
    const auto [C, eCourt, eMoyen, eLong, eDessus, pLongues, pCourtes, pDessus] = colonne;
    const auto& existe = r.existe;
    const std::int32_t gauche[4] = {C - eCourt + 2, C - eMoyen + 2, C - eLong + 2, C - eDessus + 2};
    const std::int32_t largeur[4] = {eCourt, eMoyen, eLong, eDessus};
    for (int k = 1; k <= n; ++k) {
        const Classe cl = r.classes[static_cast<std::size_t>(k)];
        d.gaucheEdit[static_cast<std::size_t>(k)] = gauche[cl];
        d.largeurEdit[static_cast<std::size_t>(k)] = largeur[cl];
    }
    const bool seulementDessus = existe[dessus] && !existe[court] && !existe[moyen] && !existe[longue];
    if (seulementDessus) {
        d.xInvite = gauche[dessus];
    } else {
        if (existe[longue])
            d.xInvite = std::min({gauche[longue] - pLongues - 3, gauche[moyen] - pCourtes - 3, gauche[court] - pCourtes - 3});
        else if (existe[moyen])
            d.xInvite = gauche[moyen] - pCourtes - 3;
        else
            d.xInvite = gauche[court] - pCourtes - 3;
        if (existe[dessus]) d.xInvite = std::min(d.xInvite, C + 2 - pDessus);
    }
}

}  // namespace

void TFenDialog::disposeModele() {
    DispositionDialogue& d = dispo_;
    const Cellules cel = cellulesTaille0();
    const std::int32_t cw = cel.larg;
    const int thumb = plat::getSystemMetrics(plat::SM_CYVTHUMB);
    TmodeleDialogue& m = modele_;
    const int n = std::min<int>(m.nombreChamps, nombreEditsDialogue);

    const std::string titre = titreDialogue(m);
    plat::setWindowText(handle(), titre);
    // Wide enough for the whole title in the desktop's caption font, which is wider than the
    // 6.4 pixels a character counted here.
    std::int32_t W = std::max(arrondi((static_cast<double>(titre.size()) + 12) * 8 * 0.8), plat::captionWidth(titre));
    std::int32_t H = plat::getSystemMetrics(plat::SM_CYCAPTION);

    if (m.phraseConseil != 0) {
        disposeConseil(d, m, cw);
        W = std::max(W, d.largeurConseil);
        H += hauteurBandeConseil;
    }
    disposeListes(d, m, n, cw, thumb);
    W = std::max(W, d.largeurBandeListes);
    H += d.hauteurBandeListes;
    const std::int32_t y = d.bandeConseil + d.hauteurBandeListes + 8;
    d.hautGroupe = d.bandeConseil + d.hauteurBandeListes + 5;
    d.hauteurGroupe = 3;
    const ChampsParClasse r = classeChamps(d, m, n, y, avecExpression_);
    H += d.hauteurGroupe + 10;
    const std::int32_t pLongues = cw * static_cast<std::int32_t>(r.invitesLongues);
    const std::int32_t pCourtes = cw * static_cast<std::int32_t>(r.invitesCourtes);
    const std::int32_t pDessus = cw * static_cast<std::int32_t>(r.invitesDessus);
    const auto largeurEdit = [](int longueur) { return arrondi((longueur + 1) * 11.5); };
    std::int32_t eCourt = r.existe[court] ? largeurEdit(4) : 0;
    std::int32_t eMoyen = r.existe[moyen] ? largeurEdit(r.longueurMoyenne) : 0;
    std::int32_t eLong = r.existe[longue] ? largeurEdit(15) : 0;
    std::int32_t eDessus = r.existe[dessus] ? r.longueurDessus * 8 + 8 : 0;
    std::int32_t C = std::max({pLongues + eLong + 3, pCourtes + eMoyen + 3, pCourtes + eCourt + 3, pDessus, eDessus});
    eDessus = C;
    C += 6;

    const int colonnes = avecExpression_ ? 2 : 1;
    const std::int32_t blocLateral = colonnes * largeurBoutonLateral + colonnes * 5 - 5;
    W = std::max(W, C + blocLateral + 5);
    const int nombreBoutons = m.phraseNote != 0 ? 4 : 3;
    W = std::max(W, nombreBoutons * largeurBouton + nombreBoutons * 5 - 5);
    H += hauteurBouton;
    d.rangeeExemples = m.rangeeExemples && avecExpression_;
    if (d.rangeeExemples) {
        W = std::max(W, largeurCase * nombreExemplesDialogue + 21);
        H += hauteurRangee + 10;
    }
    if (avecExpression_ && C + blocLateral + 5 < W) {
        C = W - blocLateral - 5;
        eLong = C - pLongues - 9;
        eDessus = C - 6;
    }
    W += 10;
    H += 10;
    d.gaucheBandeRepUA = W - 5 - d.largeurBandeRepUA;
    d.gaucheBandeUL = m.listeFinaleSurSaLigne ? W - 5 - d.largeurBandeUL : 5;
    d.xConseil = arrondi((W - d.largeurConseil) / 2.0);

    placeEdits(d, r, n, {C, eCourt, eMoyen, eLong, eDessus, pLongues, pCourtes, pDessus});
    d.colonne = C;
    d.largeur = W;
    d.hauteur = H;
}

void TFenDialog::placeControles() {
    DispositionDialogue& d = dispo_;
    TmodeleDialogue& m = modele_;
    TfigureVarenda* f = figure();
    const Cellules cel = cellulesTaille0();
    const int thumb = plat::getSystemMetrics(plat::SM_CYVTHUMB);
    const int n = std::min<int>(m.nombreChamps, nombreEditsDialogue);
    plat::setClientSize(handle(), d.largeur + 3, d.hauteur + 3);

    QFont police = policeChamps();
    const auto remplitListe = [&](QComboBox* b, const TchampDialogue& c, std::int32_t gaucheBande,
                                  const std::string& invite, std::int32_t y) {
        b->setFont(police);
        colore(b, bleuMarine);
        b->clear();
        for (const std::string& i : itemsDialogue(c.texteChamp.vue())) b->addItem(plat::toQString(i));
        b->setCurrentIndex(b->count() > 0 ? 0 : -1);
        b->setGeometry(gaucheBande + static_cast<std::int32_t>(invite.size() + 1) * cel.larg, y - 3,
                       arrondi((c.longueurMax + 1) * 7.5) + thumb, b->sizeHint().height());
        // The dropped list is about 72 pixels high.
        b->setMaxVisibleItems(std::max(1, hauteurDeroulement / std::max(1, b->fontMetrics().height())));
    };
    comboRepUA_->hide();
    comboUL_->hide();
    if (d.hauteurBandeListes > 0) {
        std::int32_t y = d.bandeConseil + 6;
        if (m.marqueGroupe != '-') {
            remplitListe(comboRepUA_, m.champs[0], d.gaucheBandeRepUA, d.inviteRepUA, y);
            comboRepUA_->show();
        }
        const int slotFinal = n + 1;
        if (!d.inviteUL.empty() && slotFinal < capaciteChampsDialogue) {
            if (m.listeFinaleSurSaLigne) y += ecartLignesListes;
            remplitListe(comboUL_, m.champs[static_cast<std::size_t>(slotFinal)], d.gaucheBandeUL, d.inviteUL, y);
            // In the second step of a redefinition the object's own unit is offered, and then
            // passed like any shown final list.
            if (!listeFinaleMontree_ && attendCommandeObjet_ && f && f->objetDialogue != 0 &&
                f->objetDialogue <= f->nbObjets && objetNumero(*f, f->objetDialogue).uniteObjet != 0) {
                listeFinaleMontree_ = true;
                m.listeFinaleActive = 1;
                if (f->modeleDialogue) f->modeleDialogue->listeFinaleActive = 1;
            }
            if (listeFinaleMontree_) comboUL_->show();
        }
    }

    for (int k = 1; k <= nombreEditsDialogue; ++k) {
        QLineEdit* e = edit(k);
        if (k > n) {
            e->hide();
            continue;
        }
        TchampDialogue& c = m.champs[static_cast<std::size_t>(k)];
        if (c.longueurMax == 0) c.longueurMax = 2;
        e->setMaxLength(c.longueurMax + 1);
        e->setText(plat::toQString(c.texteChamp.vue()));
        e->setFont(police);
        colore(e, bleuMarine);
        e->setGeometry(d.gaucheEdit[static_cast<std::size_t>(k)], d.hautEdit[static_cast<std::size_t>(k)],
                       d.largeurEdit[static_cast<std::size_t>(k)], e->sizeHint().height());
        e->show();
    }

    // Side buttons.
    std::int32_t x = d.colonne + 10;
    const std::int32_t h = std::min(60, d.hauteurGroupe - 6);
    const std::int32_t yLateral = d.hautGroupe + (d.hauteurGroupe - h) / 2;
    boutonExpression_->hide();
    if (avecExpression_) {
        boutonExpression_->setGeometry(x, yLateral, largeurBoutonLateral, h);
        x += largeurBoutonLateral + 5;
        boutonExpression_->setVisible(n >= 1 && m.champs[1].estExpression);
    }
    boutonRappels_->setGeometry(x, yLateral, largeurBoutonLateral, h);
    boutonRappels_->show();

    // Bottom buttons, evenly spaced.
    const int nombre = m.phraseNote != 0 ? 4 : 3;
    const std::int32_t ecart = arrondi((d.largeur - nombre * largeurBouton) / static_cast<double>(nombre + 1));
    const std::int32_t yBas = d.hautGroupe + d.hauteurGroupe + 10;
    std::int32_t xb = ecart;
    const auto place = [&](QPushButton* b) {
        b->setGeometry(xb, yBas, largeurBouton, hauteurBouton);
        b->show();
        xb += ecart + largeurBouton;
    };
    boutonAsterisque_->hide();
    texteNote_.clear();
    if (m.phraseNote != 0) {
        texteNote_ = phraseDeNumero(m.phraseNote);
        remplace(texteNote_, "##", "\r");
        place(boutonAsterisque_);
    }
    boutonAide_->setText(plat::toQString(phraseDeNumero(phraseAideDialogue)));
    place(boutonAide_);
    boutonAnnuler_->setText(plat::toQString(phraseDeNumero(phraseAnnuler)));
    place(boutonAnnuler_);
    boutonOk_->setText(plat::toQString(phraseDeNumero(phraseOk)));
    place(boutonOk_);

    if (d.rangeeExemples) {
        d.hautExemples = d.hautGroupe + d.hauteurGroupe + 20 + hauteurRangee;
        d.basExemples = d.hautExemples + hauteurRangee;
        for (int i = 0; i < nombreExemplesDialogue; ++i) {
            d.gaucheExemple[static_cast<std::size_t>(i)] = i * (largeurCase + 3) + 5;
            d.droiteExemple[static_cast<std::size_t>(i)] = d.gaucheExemple[static_cast<std::size_t>(i)] + largeurCase;
        }
    }
    plat::invalidateRect(handle(), nullptr, true);
}

// ---- painting ----

namespace {

// The pens and brushes the dialog paints with, each put back as soon as it has drawn.
struct PeintreDialogue {
    plat::Dc& dc;
    Cellules cel;
    std::int32_t largeur;

    void ecrit(std::string_view texte, std::int32_t couleur, double x, double y) const {
        std::int32_t ce = couleur, ct = couleur, se = styleGras, st = styleGras;
        ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte, ce, x / cel.larg, y / cel.haut, ct, se, st, 0);
    }
    void trait(plat::Colorref c, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) const {
        const plat::HPen p = plat::createPen(plat::PS_SOLID, 1, c);
        const plat::HGdiObj avant = dc.selectObject(p);
        dc.moveToEx(x1, y1);
        dc.lineTo(x2, y2);
        dc.selectObject(avant);
        plat::deleteObject(p);
    }
    void cadre(plat::Colorref c, std::int32_t g, std::int32_t h, std::int32_t dr, std::int32_t b) const {
        const plat::HPen p = plat::createPen(plat::PS_SOLID, 1, c);
        const plat::HGdiObj avantPlume = dc.selectObject(p);
        const plat::HGdiObj avantBrosse = dc.selectObject(plat::getStockObject(plat::NULL_BRUSH));
        dc.rectangle(g, h, dr, b);
        dc.selectObject(avantBrosse);
        dc.selectObject(avantPlume);
        plat::deleteObject(p);
    }
    void remplit(plat::Colorref c, const plat::Rect& r) const {
        const plat::HBrush b = plat::createSolidBrush(c);
        dc.fillRect(r, b);
        plat::deleteObject(b);
    }
    void ligneGravee(std::int32_t y) const {
        trait(plat::rgb(255, 255, 255), 0, y - 1, largeur + 3, y - 1);
        trait(noirPixel, 0, y + 1, largeur + 3, y + 1);
    }
};

void peintConseil(const PeintreDialogue& p, const DispositionDialogue& d, const TmodeleDialogue& m,
                  plat::Colorref face) {
    p.remplit(gris, {3, 3, d.largeur - 6, 25});
    p.trait(plat::rgb(255, 255, 255), 3, 25, d.largeur - 6, 25);
    p.trait(plat::rgb(255, 255, 255), d.largeur - 6, 3, d.largeur - 6, 26);
    p.trait(noirPixel, 3, 3, d.largeur - 6, 3);
    p.trait(noirPixel, 3, 3, 3, 25);
    const Grille g{static_cast<double>(p.cel.larg), static_cast<double>(p.cel.haut)};
    bool drapeau = false;
    const Encombrement e = encombrementExpression(m.texteConseil.vue(), drapeau, g);
    p.remplit(face, {d.xConseil, 5, d.xConseil + e.largeur, 22});
    p.ecrit(m.texteConseil.vue(), noir, d.xConseil, 3 + 1 - e.dessus);
}

void peintBandeListes(const PeintreDialogue& p, const DispositionDialogue& d, const TmodeleDialogue& m,
                      bool listeFinaleMontree) {
    p.ligneGravee(d.bandeConseil + d.hauteurBandeListes);
    if (m.marqueGroupe != '-' && !d.inviteRepUA.empty())
        p.ecrit(d.inviteRepUA, bleuTexte, d.gaucheBandeRepUA, d.bandeConseil + 6);
    if (listeFinaleMontree && !d.inviteUL.empty())
        p.ecrit(d.inviteUL, bleuTexte, d.gaucheBandeUL, d.bandeConseil + 6 + (m.listeFinaleSurSaLigne ? ecartLignesListes : 0));
}

// The group box and its prompts, the current one red; returns the box's bottom.
std::int32_t peintGroupe(const PeintreDialogue& p, const DispositionDialogue& d, int n, int champCourant) {
    const std::int32_t bas = d.hautGroupe + d.hauteurGroupe;
    p.trait(noirPixel, d.colonne + 5, d.hautGroupe, 5, d.hautGroupe);
    p.trait(noirPixel, 5, d.hautGroupe, 5, bas);
    p.trait(plat::rgb(255, 255, 255), 5, bas, d.colonne + 5, bas);
    p.trait(plat::rgb(255, 255, 255), d.colonne + 5, bas, d.colonne + 5, d.hautGroupe);

    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (d.invites[i].empty()) continue;
        p.ecrit(d.invites[i], k == champCourant ? rouge : bleuTexte, d.xInvite + 1, d.yInvite[i] + 1);
    }
    p.ligneGravee(bas + 5);
    return bas;
}

// The row of examples, each in its box, in the small font.
void peintExemples(const PeintreDialogue& p, const DispositionDialogue& d, std::int32_t bas) {
    plat::Dc& dc = p.dc;
    p.ligneGravee(bas + hauteurRangee + 15);
    const plat::HPen plume = plat::createPen(plat::PS_SOLID, 1, plat::rgb(0, 0, 255));
    const plat::HBrush b = plat::createSolidBrush(plat::rgb(255, 255, 255));
    const plat::HGdiObj avantPlume = dc.selectObject(plume);
    const plat::HGdiObj avantBrosse = dc.selectObject(b);
    const Grille g = grilleCourante();
    for (int i = 0; i < nombreExemplesDialogue; ++i) {
        const auto j = static_cast<std::size_t>(i);
        dc.rectangle(d.gaucheExemple[j], d.hautExemples, d.droiteExemple[j], d.basExemples);
    }
    dc.selectObject(avantBrosse);
    dc.selectObject(avantPlume);
    plat::deleteObject(plume);
    plat::deleteObject(b);
    SetFontTailleEtType(1, styleNormal);
    const Cellules c1{larg(), haut()};
    const Grille g1{static_cast<double>(c1.larg), static_cast<double>(c1.haut)};
    (void)g;
    for (int i = 0; i < nombreExemplesDialogue; ++i) {
        const auto j = static_cast<std::size_t>(i);
        const std::string texte = "\\" + std::string(exemples[j]) + "\\";
        bool drapeau = false;
        const Encombrement e = encombrementExpression(texte, drapeau, g1);
        const std::int32_t x = d.gaucheExemple[j] + (largeurCase - e.largeur) / 2;
        const std::int32_t y = d.hautExemples + c1.haut / 2 + 2;
        std::int32_t ce = marineTexte, ct = marineTexte, se = styleNormal, st = styleNormal;
        ExpFormColExpColTxtTypExpTypTxtTaille(dc, texte, ce, static_cast<double>(x) / c1.larg,
                                              static_cast<double>(y) / c1.haut, ct, se, st, 1);
    }
}

}  // namespace

void TFenDialog::paint(plat::Dc& dc, const plat::PaintStruct&) {
    const DispositionDialogue& d = dispo_;
    const TmodeleDialogue& m = modele_;
    const int n = std::min<int>(m.nombreChamps, nombreEditsDialogue);
    const std::int32_t tailleAvant = taillePoliceCourante();
    SetFontTailleEtType(0, styleGras);
    const PeintreDialogue p{dc, Cellules{larg(), haut()}, d.largeur};
    const std::int32_t modeAvant = dc.setBkMode(plat::TRANSPARENT);
    const plat::Colorref face = plat::getSysColor(plat::COLOR_BTNFACE);

    // The frames of the edits: the current one maroon.
    for (int k = 1; k <= n; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const QLineEdit* e = edit(k);
        const std::int32_t hauteurEdit = e ? e->height() : 0;
        p.cadre(k == champCourant_ ? marron : face, d.gaucheEdit[i] - 1, d.hautEdit[i] - 1,
                d.gaucheEdit[i] + d.largeurEdit[i] + 1, d.hautEdit[i] + hauteurEdit + 1);
    }
    if (m.phraseConseil != 0) peintConseil(p, d, m, face);
    if (d.hauteurBandeListes > 0) peintBandeListes(p, d, m, listeFinaleMontree_);
    const std::int32_t bas = peintGroupe(p, d, n, champCourant_);
    if (d.rangeeExemples) peintExemples(p, d, bas);
    SetFontTailleEtType(0, styleNormal);
    dc.setBkMode(modeAvant);
    SetFontTaille(tailleAvant);
}

// ---- focus and the current field ----

void TFenDialog::changeChamp(int k) {
    if (k < 1 || k > std::min<int>(modele_.nombreChamps, nombreEditsDialogue)) return;
    if (k != champCourant_) {
        champPrecedent_ = champCourant_;
        champCourant_ = static_cast<std::uint8_t>(k);
    }
    for (int i = 1; i <= nombreEditsDialogue; ++i) colore(edit(i), i == k ? marron : bleuMarine);
    modele_.champCourant = champCourant_;
    if (TfigureVarenda* f = figure(); f && f->modeleDialogue) f->modeleDialogue->champCourant = champCourant_;
    if (boutonExpression_ && avecExpression_)
        boutonExpression_->setVisible(modele_.champs[static_cast<std::size_t>(k)].estExpression != 0);
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->rappelsPourDialogue) changeCodeRappelsUtiles(modele_.champs[static_cast<std::size_t>(k)].codeEligibilite);
    plat::invalidateRect(handle(), nullptr, false);
}

void TFenDialog::EditEnter(int tag) {
    if (tag != champCourant_) changeChamp(tag);
}

void TFenDialog::activeChampCourant(int k) {
    if (QLineEdit* e = edit(k); e && e->isVisibleTo(client())) e->setFocus(Qt::OtherFocusReason);
    changeChamp(k);
}

// ---- keys and mouse ----

void TFenDialog::EditKeyDown(int touche, int tag) {
    champPrecedent_ = champCourant_;
    const int n = std::min<int>(modele_.nombreChamps, nombreEditsDialogue);
    const bool dansEdit = tag >= 1 && tag <= nombreEditsDialogue;
    int nouveau = champCourant_;
    bool fini = false;
    switch (touche) {
        case Qt::Key_Return: case Qt::Key_Enter:
            if (dansEdit) fini = valideDialogue();
            break;
        case Qt::Key_Escape: case Qt::Key_F4:
            dialogueAnnule_ = true;
            quitteDialogue();
            return;
        case Qt::Key_Up:
            if (dansEdit && n > 0) nouveau = champCourant_ > 1 ? champCourant_ - 1 : n;
            break;
        case Qt::Key_Down:
            if (dansEdit && n > 0) nouveau = champCourant_ < n ? champCourant_ + 1 : 1;
            break;
        case Qt::Key_F1: BoutonAideClick(); break;
        default: break;
    }
    if (!fini && nouveau != champCourant_) activeChampCourant(nouveau);
    if (fini) {
        dialogueAnnule_ = false;
        quitteDialogue();
    }
}

void TFenDialog::FormMouseDown(std::int32_t x, std::int32_t y) {
    const DispositionDialogue& d = dispo_;
    if (!d.rangeeExemples || y < d.hautExemples || y > d.basExemples) return;
    if (!modele_.champs[champCourant_].estExpression) return;
    for (int i = 0; i < nombreExemplesDialogue; ++i) {
        const auto j = static_cast<std::size_t>(i);
        if (x > d.gaucheExemple[j] && x < d.droiteExemple[j]) {
            insereDansChampCourant(exemples[j]);
            return;
        }
    }
}

// ---- objects clicked in the figure or chosen in the chooser ----

void TFenDialog::recoitObjetsCliques(plat::LParam origine) {
    TfigureVarenda* f = figure();
    if (!f) return;
    const TchampDialogue& c = modele_.champs[champCourant_];
    const bool liste = fen::champListe(c.longueurMax, c.codeEligibilite);
    if (origine != choixDoubleClic) {
        fermeRappelsUtiles();
        if (f->fenetreHote) activeFenetreHote(numeroFigure_);
        plat::showWindow(handle(), plat::SW_SHOW);
    }
    if (origine == choixAnnule || f->selection.estVide()) return;
    std::vector<fen::NomClique> cliques;
    for (int k = 1; k <= f->nbObjets; ++k) {
        if (!f->selection.contient(static_cast<unsigned>(k))) continue;
        cliques.push_back({liste ? nomObjetAvecDelimiteurs(*f, k) : designationObjet(*f, k),
                           objetNumero(*f, k).categorie == categoriePoint});
    }
    QLineEdit* e = edit(champCourant_);
    if (!e) return;
    const fen::InsertionCliques insertion =
        fen::insertionCliques(cliques, c.longueurMax, c.codeEligibilite, plat::fromQString(e->text()));
    if (insertion.texte.empty()) return;
    const bool remplace = insertion.videLeChamp;
    if (remplace) e->clear();
    insereDansChampCourant(insertion.texte);
    if (remplace && champCourant_ < std::min<int>(modele_.nombreChamps, nombreEditsDialogue))
        activeChampCourant(champCourant_ + 1);
}

void TFenDialog::insereDansChampCourant(std::string_view texte) {
    QLineEdit* e = edit(champCourant_);
    if (!e) return;
    const QString t = plat::toQString(texte.substr(0, longueurMaxNomsCliques));
    if (e->text().size() + t.size() - e->selectedText().size() > e->maxLength()) return;
    e->insert(t);
}

// ---- buttons ----

void TFenDialog::BoutonExpressionClick() {
    TfigureVarenda* f = figure();
    if (!f || !f->modeleDialogue) return;
    litChampsDialogue();
    bool accepte = false;
    verifieChampDialogue(*f, accepte);
    if (!accepte || !f->modeleDialogue) return;
    // At the dialog's top right corner, in the parent window they share.
    plat::Rect r{};
    plat::getWindowRect(handle(), r);
    plat::Point coin{r.right, r.top};
    if (const plat::Hwnd parent = plat::getParent(handle())) plat::screenToClient(parent, coin);
    montreExpression(handle(), f->modeleDialogue->texteTravail.vue(), coin.x, coin.y);
}

void TFenDialog::BoutonRappelsClick() {
    if (!crochetsEvenements.afficheRappelsUtiles) return;
    const TfigureVarenda* f = figure();
    if (!f) return;
    plat::Rect r{};
    plat::getWindowRect(handle(), r);
    crochetsEvenements.afficheRappelsUtiles(numeroFigure_, handle(), f->commandeDialogue, r.right - r.left,
                                            modele_.champs[champCourant_].codeEligibilite);
}

void TFenDialog::BoutonAideClick() {
    if (!modele_.estPrototype) {
        AppelAideVR32(handle(), commandeAideDialogue, modele_.codeCommande);
        return;
    }
    const std::string aide =
        modele_.aidePrototype ? std::string(modele_.aidePrototype) : phraseDeNumero(phraseAideNonEcrite);
    const std::string boutons = phraseDeNumero(phraseFermer) + "," + phraseDeNumero(phraseAideGenerale);
    if (alerte(aide, phraseDeNumero(phraseAidePrototype), boutons) == 2)
        AppelAideVR32(handle(), commandeAideDialogue, contexteAidePrototype);
}

void TFenDialog::asteriqueEnfonce(std::int32_t x, std::int32_t y) {
    if (texteNote_.empty() || !boutonAsterisque_) return;
    const QPoint p = boutonAsterisque_->mapToGlobal(QPoint(x, y));
    afficheInfoObj(p.x(), p.y(), texteNote_);
}

void TFenDialog::asteriqueRelache() { fermeInfoObj(); }

void TFenDialog::BoutonAnnulerClick() {
    dialogueAnnule_ = true;
    quitteDialogue();
}

void TFenDialog::Entree() {
    if (valideDialogue()) {
        dialogueAnnule_ = false;
        quitteDialogue();
    }
}

// ---- validation and the end ----

void TFenDialog::litChampsDialogue() {
    const int n = std::min<int>(modele_.nombreChamps, nombreEditsDialogue);
    if (comboRepUA_ && !comboRepUA_->isHidden())
        modele_.champs[0].texteChamp.affecte(plat::fromQString(comboRepUA_->currentText()));
    if (comboUL_ && !comboUL_->isHidden() && n + 1 < capaciteChampsDialogue)
        modele_.champs[static_cast<std::size_t>(n + 1)].texteChamp.affecte(plat::fromQString(comboUL_->currentText()));
    for (int k = 1; k <= n; ++k)
        if (const QLineEdit* e = edit(k))
            modele_.champs[static_cast<std::size_t>(k)].texteChamp.affecte(plat::fromQString(e->text()));
    modele_.champCourant = champCourant_;
    if (TfigureVarenda* f = figure(); f && f->modeleDialogue) *f->modeleDialogue = modele_;
}

bool TFenDialog::valideDialogue() {
    litChampsDialogue();
    const int n = std::min<int>(modele_.nombreChamps, nombreEditsDialogue);
    for (int k = 1; k <= n; ++k) {
        if (modele_.champs[static_cast<std::size_t>(k)].texteChamp.estVide()) {
            boite(phraseDeNumero(phraseSaisieIncomplete), phraseAttention);
            activeChampCourant(k);
            return false;
        }
    }
    TfigureVarenda* f = figure();
    if (!f || !f->modeleDialogue) return true;
    if (!executeCommandeDialogue(*f)) {
        if (figure() != f || !f->modeleDialogue) return false;
        modele_ = *f->modeleDialogue;
        if (modele_.champCourant != champCourant_) activeChampCourant(modele_.champCourant);
        if (!listeFinaleMontree_ && modele_.listeFinaleActive && comboUL_ && !dispo_.inviteUL.empty()) {
            comboUL_->show();
            listeFinaleMontree_ = true;
            plat::invalidateRect(handle(), nullptr, true);
        }
        return false;
    }
    const std::uint16_t commande = f->commandeDialogue;
    f->commandeCourante = commande;
    if (commande == commandeCreePrototype) detruitMenuFigure(*f);
    f->figureModifiee = 1;
    const plat::Hwnd dessin = fenetreDessinFigure(*f);
    if (commande != commandeModifierObjet) {
        if (commande == commandeReglagesImage) {
            plat::updateWindow(dessin);
            copieImageFigure(*f, f->typeCopie);
        } else if (commande == commandeReglagesImpression) {
            plat::showWindow(handle(), plat::SW_HIDE);
            plat::updateWindow(dessin);
            plat::post(dessin, base::WM_IMPRIMER);
            return true;
        } else {
            rafraichitFigure(*f);
        }
        previentHoteModification(numeroFigure_, true);
        return true;
    }
    // The first step of a redefinition found the object: the same window serves its command.
    attendCommandeObjet_ = true;
    if (f->fenetreHote) activeFenetreHote(numeroFigure_);
    plat::showWindow(handle(), plat::SW_HIDE);
    const std::uint8_t o = f->objetDialogue;
    if (o != 0 && o <= f->nbObjets && objetNumero(*f, o).codeConstruction == codeFonctionParValeurs) {
        libereModeleDialogue(*f);
        ouvreFonctionParValeurs_ = true;
        return true;
    }
    remplitDialogueDepuisObjet(*f);
    ouvreDialogueCommande(numeroFigure_, f->commandeDialogue);
    return false;
}

void TFenDialog::quitteDialogue() {
    if (TfigureVarenda* f = figure()) {
        if (dialogueAnnule_ || f->commandeCourante != commandeModifierObjet) libereModeleDialogue(*f);
        // A redefinition whose object was never chosen leaves the last command as it was.
        if (!(dialogueAnnule_ && f->commandeDialogue == commandeModifierObjet)) f->commandeCourante = f->commandeDialogue;
    }
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->rappelsPourDialogue) fermeRappelsUtiles();
    base::fermeFenetreAnnexeDe(tablePartagee(), handle());
}

void TFenDialog::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    dialogueAnnule_ = true;
    quitteDialogue();
}

// ---- the library's side ----

TFenDialog* dialogueCommandeOuvert() { return ouvert; }

void ouvreDialogueCommande(std::int32_t numero, std::uint16_t commande) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    // Without a widget application no window can show.
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    if (ouvert && ouvert->attendCommandeObjet_ && ouvert->figure() == &f) {
        f.commandeDialogue = commande;
        ouvert->prepareFenetreDialogue();
        return;
    }
    if (commande == commandePilotage) {
        if (f.objetPilote == 0 || f.objetPilote > f.nbObjets) {
            boite(phraseDeNumero(phrasePiloteAbsent), phraseModificationImpossible);
            return;
        }
        if (accesInterdit(objetNumero(f, f.objetPilote))) {
            std::string texte = "Vous n'avez pas acc\xE8s au param\xE9trage de " + nomObjet(f, f.objetPilote);
            if (texte.size() > longueurMaxRefusPilotage) texte.resize(longueurMaxRefusPilotage);
            boite(texte, phraseModificationImpossible);
            return;
        }
    }
    if (commande == commandeReglagesImpression) {
        if (!existeObjetDessine(f)) {
            std::string texte = phraseDeNumero(phraseRienDessine);
            if (const std::size_t i = texte.find("#1"); i != std::string::npos) texte.replace(i, 2, f.titre.vue());
            boite(texte, phraseImpressionAbandonnee);
            return;
        }
        if (!plat::printerAvailable()) {
            boite(phraseDeNumero(phraseImpressionImpossible), phraseImpressionAbandonnee);
            return;
        }
    }
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    auto* d = new TFenDialog;
    ouvert = d;
    d->numeroFigure_ = numero;
    d->figureServie_ = &f;
    f.commandeDialogue = commande;
    t->typeFenetreAnnexe = typeAnnexeDialogueCommande;
    t->fenetreAnnexe = d->handle();
    d->prepareFenetreDialogue();
}

void remontreDialogueCommande() {
    if (!ouvert) return;
    plat::showWindow(ouvert->handle(), plat::SW_SHOW);
    ouvert->activeChampCourant(ouvert->champCourant_);
}

void fermeDialogueCommande() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->expressionOuverte) fermeFenetreExpression();
    if (t && t->rappelsPourDialogue) fermeRappelsUtiles();
    TFenDialog* d = std::exchange(ouvert, nullptr);
    if (!d) return;
    plat::showWindow(d->handle(), plat::SW_HIDE);
    plat::setParent(d->handle(), 0);
    if (d->ouvreFonctionParValeurs_)
        if (TfigureVarenda* f = d->figure())
            plat::post(fenetreDessinFigure(*f), plat::WM_COMMAND, codeFonctionParValeurs, 0);
    if (d->occupe_ > 0)
        d->abandonne_ = true;
    else
        delete d;
}

std::uint16_t codeEligibiliteChampCourant(const TfigureVarenda& figure) {
    if (ouvert && ouvert->figureServie_ == &figure)
        return ouvert->modele_.champs[ouvert->champCourant_].codeEligibilite;
    if (figure.modeleDialogue && figure.modeleDialogue->champCourant < capaciteChampsDialogue)
        return figure.modeleDialogue->champs[figure.modeleDialogue->champCourant].codeEligibilite;
    return 0;
}

void installeDialogueCommande() {
    enregistreGenreFenetreAnnexe(typeAnnexeDialogueCommande, fermeDialogueCommande, remontreDialogueCommande);
    crochetsEvenements.ouvreDialogueCommande = [](std::int32_t numero, std::uint16_t commande) {
        base::gardeEntree([&] { ouvreDialogueCommande(numero, commande); });
    };
    crochetsSouris.codeEligibiliteChampCourant = codeEligibiliteChampCourant;
}

}  // namespace vr

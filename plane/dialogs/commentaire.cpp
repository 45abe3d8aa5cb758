#include "plane/dialogs/commentaire.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <cstring>
#include <functional>

#include "base/annexe.h"
#include "base/editeurtexte.h"
#include "base/erreurs.h"
#include "base/gardes.h"
#include "plane/dialogs/annexesoutils.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/palettemodeles.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/memo.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/text/ecriture.h"
#include "platform/dialogs.h"
#include "platform/keys.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseEditer = 231,
    phraseCommentaire = 2207,
    phraseSelectionnerTout = 11002,
    phraseCopier = 11011,
    phraseColler = 11012,
    phraseAnnulerCommentaire = 11015,
    phraseAideCommentaire = 11050,
    phraseAppliquer = 11062,
    phraseTexteModifie = 11161,
    phraseCopierDessin = 11180,
    phraseTexteEnLigne = 11183,
    phraseTexteDessine = 11184,
    phraseEditionCommentaire = 11186,
};
constexpr std::uint16_t contexteAide = 120;
constexpr plat::Colorref jauneClair = plat::rgb(255, 255, 224);
constexpr plat::Colorref noirCommentaire = plat::rgb(0, 0, 0);
constexpr int tailleMin = 400;

constinit TVRFenCommentaire* commentaireOuvert = nullptr;
constinit TFenEditCom* editeurOuvert = nullptr;

// A white paint box whose painting is its window's.
template <class Fenetre>
class PaintBox final : public QWidget {
public:
    PaintBox(Fenetre& fenetre, QWidget* parent) : QWidget(parent), fenetre_(fenetre) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), couleurQt(blanc));
        plat::PainterDc dc(painter);
        base::gardeEntree([&] { fenetre_.PaintBox1Paint(dc); });
    }

private:
    Fenetre& fenetre_;
};

QScrollArea* boiteDefilement(QWidget* parent) {
    auto* s = new QScrollArea(parent);
    s->setObjectName("ScrollBox1");
    QPalette fond = s->viewport()->palette();
    fond.setColor(QPalette::Window, couleurQt(blanc));
    s->viewport()->setPalette(fond);
    s->viewport()->setAutoFillBackground(true);
    return s;
}

std::string texteDe(const char* t) { return t ? std::string(t) : std::string(); }

}  // namespace

// ---- the comment window ----

TVRFenCommentaire::TVRFenCommentaire(TfigureVarenda& figure, std::int32_t numero)
    : WidgetWindow(plat::WindowKind::TopLevel), texte_(texteDe(figure.commentaire)), numeroFigure_(numero) {
    setBackground(blanc);
    plat::setWindowText(handle(), std::string(figure.titre.vue()) + phraseDeNumero(phraseCommentaire));
    scrollBox_ = boiteDefilement(client());
    scrollBox_->horizontalScrollBar()->setSingleStep(40);
    scrollBox_->verticalScrollBar()->setSingleStep(30);
    paintBox_ = new PaintBox<TVRFenCommentaire>(*this, nullptr);
    paintBox_->setObjectName("PaintBox1");

    if (!texte_.empty()) {
        const Encombrement e = encombrementTexte(texte_.c_str(), grilleCourante());
        dessus_ = e.dessus;
        dessous_ = e.dessous;
        largeur_ = e.largeur;
    }
    // The paint box sits 16 from the left and 8 from the top of the scrolled area.
    const int largeurBoite = largeur_ + 2, hauteurBoite = dessous_ - dessus_ + 8;
    auto* zone = new QWidget;
    zone->setObjectName("ZoneCommentaire");
    zone->setAutoFillBackground(false);
    paintBox_->setParent(zone);
    paintBox_->setGeometry(16, 8, largeurBoite, hauteurBoite);
    zone->resize(16 + largeurBoite + 16, 8 + hauteurBoite + 8);
    scrollBox_->setWidget(zone);

    const int largeurClient = base::largeurFenetreCommentaire(largeurBoite);
    setBorderIcons(true);
    // A tall comment scrolls in a window 308 high (the window manager's frame not counted).
    plat::moveWindow(handle(), 0, 0, largeurClient, base::hauteurFenetreCommentaire(hauteurBoite));
    const plat::Rect c = clientRect();
    scrollBox_->setGeometry(0, 0, c.right, c.bottom);
}

TVRFenCommentaire::~TVRFenCommentaire() { destroy(); }

plat::LResult TVRFenCommentaire::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE:
        if (scrollBox_) scrollBox_->setGeometry(0, 0, plat::loWord(l), plat::hiWord(l));
        return 0;
    case plat::WM_CLOSE: fermetureParGestionnaire(*this); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

void TVRFenCommentaire::PaintBox1Paint(plat::Dc& dc) {
    SetTexteCoul(dc, 1);
    SetFontTailleEtType(0, 0);
    setSaveDCautorise(false);
    base::gardeEntree([&] { expformTexte(dc, texte_.c_str(), 0, double(5 - dessus_) / haut()); });
    setSaveDCautorise(true);
    SetFontTailleEtType(0, 0);
}

TVRFenCommentaire* fenetreCommentaireOuverte() { return commentaireOuvert; }

void afficheCommentaire(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    SetFontTailleEtType(0, 0);
    auto* w = new TVRFenCommentaire(f, numero);
    commentaireOuvert = w;
    t->typeFenetreAnnexe = typeAnnexeCommentaire;
    t->fenetreAnnexe = w->handle();
    rattacheFenetreAFigure(numero, w->handle());
    plat::showWindow(w->handle(), plat::SW_SHOW);
}

void fermeCommentaire() { libereFenetreAnnexe(std::exchange(commentaireOuvert, nullptr)); }

void remontreCommentaire() {
    if (commentaireOuvert) plat::showWindow(commentaireOuvert->handle(), plat::SW_SHOW);
}

// ---- the comment editor ----

class TFenEditCom::Liaison final : public QObject {};

TFenEditCom::TFenEditCom(TfigureVarenda& figure, std::int32_t numero)
    : WidgetWindow(plat::WindowKind::TopLevel), figure_(&figure), numeroFigure_(numero),
      liaison_(std::make_unique<Liaison>()) {
    setBackground(jauneClair);
    QWidget* c = client();
    c->setFocusPolicy(Qt::NoFocus);
    c->setFont(policeFiche("MS Sans Serif", 13));
    QPalette p = c->palette();
    p.setColor(QPalette::WindowText, couleurQt(bleuMarine));
    c->setPalette(p);
    const auto etiquette = [&](const char* nom, std::uint16_t phrase) {
        auto* l = new QLabel(phraseQt(phrase), c);
        l->setObjectName(nom);
        QFont gras = l->font();
        gras.setBold(true);
        l->setFont(gras);
        return l;
    };
    expressionEnLigne_ = etiquette("ExpressionEnLigne", phraseTexteEnLigne);
    expressionDessinee_ = etiquette("ExpressionDessinee", phraseTexteDessine);
    memo1_ = new MemoLimite(longueurMaxCommentaire, c);
    memo1_->setObjectName("Memo1");
    memo1_->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo1_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pm = memo1_->palette();
    pm.setColor(QPalette::Text, Qt::black);
    memo1_->setPalette(pm);
    scrollBox_ = boiteDefilement(c);
    paintBox_ = new PaintBox<TFenEditCom>(*this, nullptr);
    paintBox_->setObjectName("PaintBox1");
    scrollBox_->setWidget(paintBox_);
    QObject::connect(memo1_, &QPlainTextEdit::textChanged, liaison_.get(),
                     [this] { base::gardeEntree([this] { Memo1Change(); }); });

    QMenuBar* barre = menuBar();
    const auto action = [&](QWidget* menu, const char* nom, std::uint16_t phrase, QKeySequence raccourci,
                            std::function<void()> faire) {
        auto* a = new QAction(phraseQt(phrase), menu);
        a->setObjectName(nom);
        if (!raccourci.isEmpty()) a->setShortcut(raccourci);
        menu->addAction(a);
        QObject::connect(a, &QAction::triggered, liaison_.get(), [faire] { base::gardeEntree(faire); });
        return a;
    };
    QMenu* editer = barre->addMenu(phraseQt(phraseEditer));
    editer->setObjectName("Editer");
    action(editer, "Copier", phraseCopier, QKeySequence(Qt::CTRL | Qt::Key_C), [this] { memo1_->copy(); });
    action(editer, "Coller", phraseColler, QKeySequence(Qt::CTRL | Qt::Key_V), [this] { memo1_->paste(); });
    action(editer, "CopierDessin", phraseCopierDessin, {}, [this] {
        copieTravail_ = memo1_->texte();
        copieDessinTexte(copieTravail_.c_str());
    });
    action(editer, "Dfaire1", phraseAnnulerCommentaire, QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { memo1_->undo(); });
    action(editer, "Slectionnertout1", phraseSelectionnerTout, {}, [this] { memo1_->selectAll(); });
    action(barre, "Appliquer", phraseAppliquer, {}, [this] { AppliquerClick(); });
    action(barre, "Aide", phraseAideCommentaire, {}, [this] { aide(); });

    plat::setWindowText(handle(), std::string(figure.titre.vue()) + phraseDeNumero(phraseEditionCommentaire));
    plat::moveWindow(handle(), 0, 0, 500, 400);
    if (QWidget* cadre = frame()) cadre->setMinimumSize(tailleMin, tailleMin);
}

TFenEditCom::~TFenEditCom() {
    liaison_.reset();
    destroy();
}

void TFenEditCom::ouvre() {
    copieTravail_ = texteDe(figure_->commentaire);
    chargement_ = true;
    memo1_->setPlainText(lignesDuMemo(copieTravail_));
    chargement_ = false;
    mesureApercu();
    paintBox_->setVisible(apercuNonVide_);
    FormResize();
    rattacheFenetreAFigure(numeroFigure_, handle());
    plat::showWindow(handle(), plat::SW_SHOW);
    memo1_->setFocus(Qt::OtherFocusReason);
    modifie_ = false;
    pret_ = true;
}

plat::LResult TFenEditCom::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    switch (message) {
    case plat::WM_SIZE: base::gardeEntree([&] { FormResize(); }); return 0;
    case plat::WM_KEYDOWN: base::gardeEntree([&] { EditKeyDown(w); }); return 0;
    case plat::WM_LBUTTONDOWN:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_MBUTTONDOWN:
        base::gardeEntree([&] { insereModeleCommentaire(modeleSous(hautPalette_, {plat::loWord(l), plat::hiWord(l)})); });
        return 0;
    case plat::WM_CLOSE: base::gardeEntree([&] { FormCloseQuery(); }); return 0;
    default: return WidgetWindow::handleMessage(message, w, l);
    }
}

void TFenEditCom::FormResize() {
    if (!memo1_) return;
    const plat::Rect r = clientRect();
    const int largeur = r.right - 8;
    expressionEnLigne_->setGeometry(72, 8, 300, 16);
    memo1_->setGeometry(4, 32, largeur, (r.bottom - 90) / 2);
    hautPalette_ = memo1_->geometry().bottom() + 1 + 5;
    const int basPalette = hautPalette_ + 22;
    expressionDessinee_->setGeometry(72, basPalette + 7, 300, 16);
    const int hautBoite = basPalette + 28;
    scrollBox_->setGeometry(4, hautBoite, largeur, std::max(0, r.bottom - hautBoite - 2));
    plat::invalidateRect(handle(), nullptr, true);
}

void TFenEditCom::mesureApercu() {
    if (chargement_ || !memo1_) return;
    copieTravail_ = memo1_->texte();
    apercuNonVide_ = !copieTravail_.empty();
    if (!apercuNonVide_) return;
    const Encombrement e = encombrementTexte(copieTravail_.c_str(), grilleCourante());
    dessus_ = e.dessus;
    dessous_ = e.dessous;
    largeur_ = e.largeur;
    paintBox_->resize(largeur_ + 2, dessous_ - dessus_ + 8);
}

void TFenEditCom::Memo1Change() {
    if (!pret_ || !paintBox_) return;
    paintBox_->hide();
    mesureApercu();
    if (apercuNonVide_) paintBox_->show();
    paintBox_->update();
    modifie_ = true;
    // The preview follows the line being typed, kept near the middle of the scroll box.
    const int curseur = memo1_->textCursor().position();
    if (curseur <= 0) return;
    const std::string avant = texteAvecFinsDeLigne(memo1_->toPlainText().left(curseur));
    const Encombrement e = encombrementTexte(avant.c_str(), grilleCourante());
    const int hauteurLigne = e.dessous - e.dessus;
    const int visible = scrollBox_->viewport()->height();
    const int plusGrand = paintBox_->height() - visible;
    positionDefilement_ = std::min(hauteurLigne - visible / 2, plusGrand);
    if (positionDefilement_ > 0) scrollBox_->verticalScrollBar()->setValue(positionDefilement_);
}

void TFenEditCom::PaintBox1Paint(plat::Dc& dc) {
    SetTexteCoul(dc, 1);
    SetFontTailleEtType(0, 0);
    if (apercuNonVide_)
        expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(copieTravail_), 1, 0,
                                                   double(5 - dessus_) / haut(), 1, 0, 0, 0);
}

void TFenEditCom::paint(plat::Dc& dc, const plat::PaintStruct&) {
    base::gardeEntree([&] {
        base::ModeFond transparent(dc, plat::TRANSPARENT);
        const plat::Rect r = clientRect();
        const double y = expressionDessinee_ ? expressionDessinee_->geometry().top() : 0;
        DessineSegment(dc, 1, std::int32_t(blanc), 1, y - 6, r.right - 1, y - 6);
        DessineSegment(dc, 1, std::int32_t(noirCommentaire), 1, y - 4, r.right - 1, y - 4);
        peintModeles(dc, hautPalette_);
        SetTexteCoul(dc, 1);
        SetFontTailleEtType(0, 0);
    });
}

void TFenEditCom::insereModeleCommentaire(int i) {
    if (i < 1 || i > nombreModeles || !memo1_) return;
    const std::string modele(modelesEditeur[static_cast<std::size_t>(i - 1)]);
    if (memo1_->longueur() + modele.size() - memo1_->selection() > memo1_->limite()) return;
    // Through the clipboard, which keeps the template.
    if (!poseTexteDansPressePapiers(handle(), modele)) return;
    memo1_->insertPlainText(plat::toQString(modele));
}

void TFenEditCom::aide() { AppelAideVR32(handle(), 1, contexteAide); }

void TFenEditCom::EditKeyDown(plat::WParam touche) {
    switch (touche) {
    case plat::VK_RETURN: AppliquerClick(); break;
    case plat::VK_ESCAPE:
    case plat::VK_F4:
        annule_ = true;
        prepareFermeture();
        break;
    case plat::VK_F1: aide(); break;
    default: break;
    }
}

void TFenEditCom::AppliquerClick() {
    annule_ = false;
    prepareFermeture();
}

void TFenEditCom::prepareFermeture() {
    TfigureVarenda* f = figureNumero(numeroFigure_);
    if (f != figure_) f = nullptr;
    if (!annule_ && f) {
        mesureApercu();
        const std::string texte = memo1_->texte();
        TtexteDetenu ancien = std::exchange(f->commentaire, texte.empty() ? TtexteDetenu() : TtexteDetenu(texte));
        // The figure must still be writable whole, or it could be neither saved nor undone.
        std::string ecrit;
        if (ecritTexteFigure(*f, ecrit) != 0) {
            f->commentaire = std::move(ancien);
            afficheErreur(erreurStructureSaturee);
            return;
        }
        f->figureModifiee = 1;
        previentHoteModification(numeroFigure_, true);
    }
    copieTravail_.clear();
    if (TtableDesVariablesPartagees* t = tablePartagee()) base::fermeFenetreAnnexeDe(t, handle());
}

void TFenEditCom::FormCloseQuery() {
    const TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || t->fermetureAnnexeEnCours) {
        plat::showWindow(handle(), plat::SW_HIDE);
        return;
    }
    if (modifie_) {
        base::BoiteOuverte ouverte;
        if (plat::messageBox(handle(), phraseAvecSautsDeLigne(phraseTexteModifie), "Confirmation",
                             plat::MB_YESNOCANCEL | plat::MB_ICONQUESTION) != plat::IDYES)
            return;
    }
    annule_ = true;
    prepareFermeture();
}

TFenEditCom* editeurCommentaireOuvert() { return editeurOuvert; }

void afficheEditeurCommentaire(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    auto* e = new TFenEditCom(f, numero);
    editeurOuvert = e;
    t->typeFenetreAnnexe = typeAnnexeEditeurCommentaire;
    t->fenetreAnnexe = e->handle();
    e->ouvre();
}

void fermeEditeurCommentaire() { libereFenetreAnnexe(std::exchange(editeurOuvert, nullptr)); }

void remontreEditeurCommentaire() {
    if (!editeurOuvert) return;
    plat::showWindow(editeurOuvert->handle(), plat::SW_SHOW);
    if (MemoLimite* m = editeurOuvert->memo()) m->setFocus(Qt::OtherFocusReason);
}

void prepareFermeture(TFenEditCom& editeur) { editeur.prepareFermeture(); }

}  // namespace vr

VK_EXPORT void VRAfficheCommentaire(std::int16_t numero) {
    base::gardeEntree([&] { vr::afficheCommentaire(numero); });
}

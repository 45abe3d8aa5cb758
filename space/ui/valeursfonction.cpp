#include "space/ui/valeursfonction.h"

#include <QAction>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "fenetres/tableauvaleurs.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/qtext.h"
#include "platform/qtinput.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/model/annulation.h"
#include "space/model/commandedialogue.h"
#include "space/model/commandes.h"
#include "space/model/creation.h"
#include "space/model/descripteurobjet.h"
#include "space/model/fonctionsobjets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/model/renumerotation.h"
#include "space/text/noms.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetremere.h"
#include "space/ui/pilotage.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {
constexpr std::uint8_t origineValFonConfirmee = 4;
}  // namespace

std::uint16_t valideValeursFonction(std::int32_t numero, std::string_view nomSaisi, const Tfonction& table,
                                    bool interpolee, std::uint8_t& objetCree) {
    TfigureKorimble* pf = figureDeNumero(numero);
    if (!pf) return 0;
    TfigureKorimble& f = *pf;
    std::string nom(nomSaisi.substr(0, std::min<std::size_t>(nomSaisi.size(), 10)));
    base::oteBlancsExtremes(nom);
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    nomObjetACreer(f, categorieFonction, nom, origineValFonConfirmee, k, e);
    if (e == erreurAnnulee) return e;
    if (bloque(e)) {
        afficheErreur(e);
        return e;
    }
    const auto pose = [&](Tfonction& t) {
        fen::copiePointsValFon(table, t);
        t.interpolee = interpolee ? 1 : 0;
    };
    if (k <= f.nombreObjets && objetNumero(f, k).codeConstruction == codeFonctionParValeurs && fonctionObjet(f, k)) {
        empileAnnulation(f, f);
        pose(*fonctionObjet(f, k));
    } else {
        const bool nouveau = k > f.nombreObjets;
        // A redefined function gives back its own slot, which the new table then takes.
        const bool aSaPlace = !nouveau && objetNumero(f, k).fonctionObjet != 0;
        if (k > capaciteObjets || (!aSaPlace && (!f.stockFonctions || premiereFonctionLibre(*f.stockFonctions) == 0))) {
            afficheErreur(erreurStructureSaturee);
            return erreurStructureSaturee;
        }
        empileAnnulation(f, f);
        TdescripteurObjet d{};
        initialiseDescripteurObjet(f, f.couleurCourante, d);
        d.codeConstruction = codeFonctionParValeurs;
        d.categorie = categorieFonction;
        if (!nouveau) libereDonneesObjet(f, k);
        d.longueurNom = static_cast<std::uint8_t>(nom.size());
        d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
        f.texteNoms += nom;
        if (nouveau) f.nombreObjets = k;
        objetNumero(f, k) = d;
        objetNumero(f, k).fonctionObjet = nouvelleFonctionObjet(f, codeFonctionParValeurs);
        if (Tfonction* t = fonctionObjet(f, k)) pose(*t);
    }
    objetCree = k;
    // What was built on a redefined function follows its new table.
    if (k < f.nombreObjets && crochetsCommandes().recalculeEtRedessineDependants) {
        TensembleObjets change;
        change.ajoute(k);
        crochetsCommandes().recalculeEtRedessineDependants(f, change);
    }
    // Saved, the function would otherwise be lost without a question.
    f.figureModifiee = 1;
    previentHoteModification(numero, true);
    return 0;
}

// ---- the window ----

namespace {

enum : std::uint16_t {
    phraseEditerValFonKR = 231,
    phraseSepareParEspaceKR = 675,
    phraseSelectionnerToutValFonKR = 11002,
    phraseRefaireValFonKR = 11003,
    phraseCopierValFonKR = 11011,
    phraseCollerValFonKR = 11012,
    phraseSupprimerValFonKR = 11014,
    phraseAnnulerMenuValFonKR = 11015,
    phraseNomFonctionKR = 11173,
    phraseAnteImKR = 11174,
    phraseAjouterValFonKR = 11175,
    phraseAntecedentsKR = 11176,
    phraseImagesKR = 11177,
    phraseAvecInterpolationKR = 11178,
    phraseAideValFonKR = 11251,
    phraseAnnulerValFonKR = 11252,
    phraseTitreValFonKR = 4628,
};
constexpr std::uint16_t contexteAideValFonKR = 128;
constexpr int lignesMinValFonKR = 8;

constinit TFenetreValFonKR* ouverteValFonKR = nullptr;

// The function by values the redefine dialog chose, waiting for its figure's window.
struct AttenteValFonKR {
    const TfigureKorimble* figure = nullptr;
    std::uint8_t objet = 0;
};
constinit AttenteValFonKR attenteValFonKR{};

QString phraseValFonKR(std::uint16_t n) { return plat::toQString(phraseDeNumero(n)); }

// The window asks the mother window to close it; its figure's pending command is this one again.
void quitteValFonKR(TFenetreValFonKR& w) {
    if (TfigureKorimble* f = figureDeNumero(w.numeroFigure())) f->commandeDialogue = commandeValeursFonction;
    if (TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees()) base::fermeFenetreAnnexeDe(t, w.handle());
}

}  // namespace

class TFenetreValFonKR::Liaison final : public QObject {
public:
    explicit Liaison(TFenetreValFonKR& f) : fenetre_(f) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        bool pris = false;
        base::gardeEntree([&] { pris = fenetre_.touche(objet, static_cast<int>(plat::virtualKey(k->key(), k->modifiers()))); });
        return pris;
    }

private:
    TFenetreValFonKR& fenetre_;
};

TFenetreValFonKR::TFenetreValFonKR(std::int32_t numero, std::uint8_t objet)
    : WidgetWindow(plat::WindowKind::TopLevel), numeroFigure_(numero), objet_(objet), liaison_(std::make_unique<Liaison>(*this)) {
    QWidget* c = client();
    const auto place = [](QWidget* w, const char* nom, int x, int y) {
        w->setObjectName(nom);
        w->move(x, y);
        return w;
    };
    place(new QLabel(phraseValFonKR(phraseNomFonctionKR), c), "InviteNomDeLaFonction", 16, 12);
    nom_ = new QLineEdit(c);
    place(nom_, "EditNomDeLaFonction", 120, 8);
    nom_->setMaxLength(4);
    nom_->resize(65, 21);
    interpolation_ = new QCheckBox(phraseValFonKR(phraseAvecInterpolationKR), c);
    place(interpolation_, "boutonAvecInterpolation", 16, 32);
    const auto bouton = [&](const char* nom, const QString& texte, int x, int y, void (TFenetreValFonKR::*faire)()) {
        auto* b = new QPushButton(texte, c);
        place(b, nom, x, y);
        b->resize(b->sizeHint().width(), 25);
        if (faire)
            QObject::connect(b, &QPushButton::clicked, liaison_.get(),
                             [this, faire] { base::gardeEntree([&] { (this->*faire)(); }); });
        return b;
    };
    bouton("boutonAnnuler", phraseValFonKR(phraseAnnulerValFonKR), 216, 8, &TFenetreValFonKR::boutonAnnulerClick);
    bouton("BoutonOk", "Ok", 216, 40, &TFenetreValFonKR::BoutonOkClick);
    QPushButton* aide = bouton("BoutonAide", phraseValFonKR(phraseAideValFonKR), 136, 48, nullptr);
    QObject::connect(aide, &QPushButton::clicked, liaison_.get(),
                     [this] { AppelAideKR32(handle(), 1, contexteAideValFonKR); });
    place(new QLabel(phraseValFonKR(phraseAnteImKR), c), "InvAnteIm", 24, 70);
    anteIm_ = new QLineEdit(c);
    place(anteIm_, "EditAnteIm", 24, 88);
    anteIm_->setMaxLength(30);
    anteIm_->resize(160, 21);
    bouton("boutonAjouter", phraseValFonKR(phraseAjouterValFonKR), 192, 88, &TFenetreValFonKR::ajoutePointSaisi);

    grille_ = new QTableWidget(c);
    place(grille_, "TableauDesValeurs", 16, 120);
    grille_->resize(262, 225);
    grille_->setColumnCount(2);
    grille_->setColumnWidth(0, 120);
    grille_->setColumnWidth(1, 120);
    grille_->horizontalHeader()->hide();
    grille_->verticalHeader()->hide();
    grille_->verticalHeader()->setDefaultSectionSize(22);
    grille_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grille_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grille_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    for (QObject* o : {static_cast<QObject*>(nom_.data()), static_cast<QObject*>(anteIm_.data()),
                       static_cast<QObject*>(grille_.data())})
        o->installEventFilter(liaison_.get());

    QMenu* editer = menuBar()->addMenu(phraseValFonKR(phraseEditerValFonKR));
    editer->setObjectName("Editer");
    defaire_ = action(editer, "Defaire", phraseAnnulerMenuValFonKR, Qt::CTRL | Qt::Key_Z, &TFenetreValFonKR::DefaireClick);
    refaire_ = action(editer, "Refaire", phraseRefaireValFonKR, Qt::CTRL | Qt::SHIFT | Qt::Key_Z, &TFenetreValFonKR::RefaireClick);
    defaire_->setEnabled(false);
    refaire_->setEnabled(false);
    editer->addSeparator()->setObjectName("N1");
    action(editer, "SelectionnerTout", phraseSelectionnerToutValFonKR, Qt::CTRL | Qt::Key_A, &TFenetreValFonKR::SelectionnerToutClick);
    action(editer, "Copier", phraseCopierValFonKR, Qt::CTRL | Qt::Key_C, &TFenetreValFonKR::CopierClick);
    action(editer, "Coller", phraseCollerValFonKR, Qt::CTRL | Qt::Key_V, &TFenetreValFonKR::CollerClick);
    action(editer, "Supprimer", phraseSupprimerValFonKR, Qt::CTRL | Qt::Key_Delete, &TFenetreValFonKR::supprimeSelection);

    plat::setWindowText(handle(), phraseDeNumero(phraseTitreValFonKR));
    plat::moveWindow(handle(), 0, 0, 296, 360);
    plat::setClientSize(handle(), 296, 360);
    if (QWidget* cadre = frame())
        cadre->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                              Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    // The function the redefine dialog chose: its name and table.
    const TfigureKorimble* f = figureDeNumero(numero);
    if (f && objet_ >= premierObjetUtilisateur && objet_ <= f->nombreObjets &&
        objetNumero(*f, objet_).codeConstruction == codeFonctionParValeurs) {
        nom_->setText(plat::toQString(nomObjet(*f, objet_)));
        if (const Tfonction* t = fonctionObjet(*f, objet_)) fen::copiePointsValFon(*t, edition_.table());
    } else {
        objet_ = 0;
    }
    interpolation_->setChecked(edition_.table().interpolee != 0);
    remplitGrille();
}

TFenetreValFonKR::~TFenetreValFonKR() {
    liaison_.reset();
    destroy();
}

QAction* TFenetreValFonKR::action(QWidget* menu, const char* nom, std::uint16_t phrase, QKeyCombination raccourci,
                                  void (TFenetreValFonKR::*faire)()) {
    auto* a = new QAction(phraseValFonKR(phrase), menu);
    a->setObjectName(nom);
    a->setShortcut(QKeySequence(raccourci));
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, liaison_.get(), [this, faire] { base::gardeEntree([&] { (this->*faire)(); }); });
    return a;
}

plat::LResult TFenetreValFonKR::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    if (message == plat::WM_CLOSE) {
        // The close box cancels, unless the mother window is closing the window itself.
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        if (!t || t->fermetureAnnexeEnCours) plat::showWindow(handle(), plat::SW_HIDE);
        else boutonAnnulerClick();
        return 0;
    }
    return WidgetWindow::handleMessage(message, w, l);
}

bool TFenetreValFonKR::defaireActif() const { return defaire_ && defaire_->isEnabled(); }
bool TFenetreValFonKR::refaireActif() const { return refaire_ && refaire_->isEnabled(); }

bool TFenetreValFonKR::touche(QObject* controle, int t) {
    if (t == plat::VK_F1) {
        AppelAideKR32(handle(), 1, contexteAideValFonKR);
        return true;
    }
    if (t == plat::VK_ESCAPE || t == plat::VK_F4) {
        boutonAnnulerClick();
        return true;
    }
    if (controle == nom_ && (t == plat::VK_RETURN || t == plat::VK_DOWN)) {
        anteIm_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (controle == anteIm_ && t == plat::VK_UP) {
        nom_->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (controle == anteIm_ && t == plat::VK_RETURN) {
        ajoutePointSaisi();
        return true;
    }
    if (controle == grille_ && t == plat::VK_DELETE) {
        supprimeSelection();
        return true;
    }
    return false;
}

void TFenetreValFonKR::remplitGrille() {
    if (!grille_) return;
    const Tfonction& t = edition_.table();
    const int lignes = std::max<int>(t.nbPoints, lignesMinValFonKR) + 1;
    grille_->setRowCount(lignes);
    const auto cellule = [&](int r, int c, const std::string& texte, bool titre) {
        QTableWidgetItem* item = grille_->item(r, c);
        if (!item) {
            item = new QTableWidgetItem;
            if (titre) {
                item->setFlags(Qt::ItemIsEnabled);
                item->setBackground(QColor(227, 227, 227));
            }
            grille_->setItem(r, c, item);
        }
        item->setText(plat::toQString(texte));
    };
    cellule(0, 0, phraseDeNumero(phraseAntecedentsKR), true);
    cellule(0, 1, phraseDeNumero(phraseImagesKR), true);
    for (int r = 1; r < lignes; ++r) {
        const bool point = r <= t.nbPoints;
        const auto i = static_cast<std::size_t>(r - 1);
        cellule(r, 0, point ? base::texteReelChiffres(t.abscisses[i], 6) : std::string(), false);
        cellule(r, 1, point ? base::texteReelChiffres(t.ordonnees[i], 6) : std::string(), false);
    }
}

void TFenetreValFonKR::majActions() {
    if (defaire_) defaire_->setEnabled(edition_.annulations() > 0);
    if (refaire_) refaire_->setEnabled(edition_.retablissements() > 0);
}

void TFenetreValFonKR::DefaireClick() {
    if (!edition_.defaire()) return;
    majActions();
    remplitGrille();
}

void TFenetreValFonKR::RefaireClick() {
    if (!edition_.refaire()) return;
    majActions();
    remplitGrille();
}

void TFenetreValFonKR::ajoutePointSaisi() {
    if (!anteIm_) return;
    const auto saisie = edition_.ajoutePointSaisi(plat::fromQString(anteIm_->text()));
    switch (saisie.refus) {
    case fen::RefusValFon::aucun: break;
    case fen::RefusValFon::sansBlanc: afficheErreur(phraseSepareParEspaceKR); return;
    case fen::RefusValFon::valeurIncorrecte:
        nomErreur1.affecte(saisie.texteFautif);
        afficheErreur(erreurValeurIncorrecte);
        return;
    case fen::RefusValFon::saturee: afficheErreur(erreurStructureSaturee); return;
    }
    if (!saisie.faite) return;
    majActions();
    remplitGrille();
    anteIm_->setText(plat::toQString(saisie.suite));
    anteIm_->setCursorPosition(static_cast<int>(anteIm_->text().size()));
}

void TFenetreValFonKR::CollerClick() {
    std::string texte;
    if (plat::openClipboard(handle())) {
        if (const plat::HGlobal b = plat::getClipboardData(plat::CF_TEXT)) {
            if (const char* p = static_cast<const char*>(plat::globalLock(b))) texte.assign(p, strnlen(p, plat::globalSize(b)));
            plat::globalUnlock(b);
        }
        plat::closeClipboard();
    }
    edition_.colle(texte);
    majActions();
    remplitGrille();
}

void TFenetreValFonKR::CopierClick() {
    std::string texte;
    for (int r = 1; r <= edition_.table().nbPoints; ++r) {
        const QTableWidgetItem* a = grille_ ? grille_->item(r, 0) : nullptr;
        const QTableWidgetItem* b = grille_ ? grille_->item(r, 1) : nullptr;
        texte += (a ? plat::fromQString(a->text()) : std::string()) + "\t" +
                 (b ? plat::fromQString(b->text()) : std::string()) + "\r\n";
    }
    fen::texteDansPressePapiers(handle(), texte);
}

void TFenetreValFonKR::SelectionnerToutClick() {
    if (!grille_ || edition_.table().nbPoints == 0) return;
    grille_->clearSelection();
    grille_->setRangeSelected(QTableWidgetSelectionRange(1, 0, edition_.table().nbPoints, 1), true);
}

void TFenetreValFonKR::supprimeSelection() {
    if (edition_.table().nbPoints == 0 || !grille_) return;
    const QList<QTableWidgetSelectionRange> choix = grille_->selectedRanges();
    int haut = 0, bas = 0;
    if (choix.isEmpty()) {
        haut = bas = grille_->currentRow();
    } else {
        haut = choix.front().topRow();
        bas = choix.front().bottomRow();
        for (const QTableWidgetSelectionRange& r : choix) {
            haut = std::min(haut, r.topRow());
            bas = std::max(bas, r.bottomRow());
        }
    }
    if (!edition_.supprime(haut, bas)) return;
    majActions();
    grille_->clearSelection();
    remplitGrille();
}

void TFenetreValFonKR::boutonAnnulerClick() { quitteValFonKR(*this); }

void TFenetreValFonKR::BoutonOkClick() {
    if (!figureDeNumero(numeroFigure_)) {
        quitteValFonKR(*this);
        return;
    }
    std::uint8_t k = 0;
    const bool interpolee = interpolation_ && interpolation_->isChecked();
    if (valideValeursFonction(numeroFigure_, plat::fromQString(nom_->text()), edition_.table(), interpolee, k) != 0) return;
    objet_ = k;
    TfigureKorimble& f = *figureDeNumero(numeroFigure_);
    if (!f.variablesPartagees) inscritVariablesPartagees(f);
    quitteValFonKR(*this);
    if (TfigureKorimble* g = figureDeNumero(numeroFigure_)) exporteValeursPartagees(*g);
}

// ---- the library's side ----

TFenetreValFonKR* fenetreValFonOuverteKR() { return ouverteValFonKR; }

void afficheFenetreValFonKR(std::int32_t numero) {
    if (!figureValide(numero)) return;
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    if (!t || !plat::widgetApplication()) return;
    TfigureKorimble& f = *figureDeNumero(numero);
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    f.commandeDialogue = commandeValeursFonction;
    std::uint8_t objet = 0;
    if (attenteValFonKR.figure == &f) objet = std::exchange(attenteValFonKR, {}).objet;
    auto* w = new TFenetreValFonKR(numero, objet);
    ouverteValFonKR = w;
    t->typeFenetreAnnexe = genreAnnexeValFon;
    t->fenetreAnnexe = w->handle();
    rattacheFenetreAFigure(numero, w->handle());
    plat::showWindow(w->handle(), plat::SW_SHOW);
    if (w->objet() != 0) w->editAnteIm()->setFocus(Qt::OtherFocusReason);
    else w->editNom()->setFocus(Qt::OtherFocusReason);
}

void editeFonctionParValeursKR(TfigureKorimble& f, int objet) {
    attenteValFonKR = {&f, static_cast<std::uint8_t>(std::clamp(objet, 0, 255))};
}

void fermeFenetreValFonKR() {
    TFenetreValFonKR* w = std::exchange(ouverteValFonKR, nullptr);
    if (!w) return;
    plat::showWindow(w->handle(), plat::SW_HIDE);
    plat::setParent(w->handle(), 0);
    delete w;
}

void remontreFenetreValFonKR() {
    if (!ouverteValFonKR) return;
    plat::showWindow(ouverteValFonKR->handle(), plat::SW_SHOW);
    if (ouverteValFonKR->editAnteIm()) ouverteValFonKR->editAnteIm()->setFocus(Qt::OtherFocusReason);
}

void installeValeursFonction() {
    enregistreGenreFenetreAnnexe(genreAnnexeValFon, fermeFenetreValFonKR, remontreFenetreValFonKR);
    crochetsEvenements().afficheFenetreValFon = afficheFenetreValFonKR;
    crochetsDialogue().editeFonctionParValeurs = editeFonctionParValeursKR;
}

}  // namespace kr

#include "plane/dialogs/valeursfonction.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <algorithm>
#include <cstring>

#include "base/annexe.h"
#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/nombres.h"
#include "fenetres/valeursfonction.h"
#include "plane/dialogs/annexesoutils.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/dialogs/rappelsutiles.h"
#include "plane/dialogs/tableauvaleurs.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/fenetreexpression.h"
#include "plane/mathtext/memo.h"
#include "plane/model/annulation.h"
#include "plane/model/catalogue.h"
#include "plane/model/creation.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/model/miseajour.h"
#include "plane/model/objets.h"
#include "plane/model/stockage.h"
#include "plane/model/styles.h"
#include "plane/text/noms.h"
#include "platform/clipboard.h"
#include "platform/memory.h"
#include "platform/qtext.h"
#include "platform/qtinput.h"

namespace vr {

namespace {

enum : std::uint16_t {
    phraseEditerValFon = 231,
    phraseSepareParEspace = 652,
    phraseValeurIncorrecte = 608,
    phraseSelectionnerToutValFon = 11002,
    phraseRefaire = 11003,
    phraseCopierValFon = 11011,
    phraseCollerValFon = 11012,
    phraseSupprimerValFon = 11014,
    phraseAnnulerMenu = 11015,
    phraseNomFonction = 11173,
    phraseAnteIm = 11174,
    phraseAjouter = 11175,
    phraseAntecedents = 11176,
    phraseImages = 11177,
    phraseAvecInterpolation = 11178,
    phraseAideValFon = 11251,
    phraseAnnulerValFon = 11252,
    phraseTitre = 4628,
};
constexpr std::uint16_t contexteAideValFon = 128;
constexpr std::uint8_t origineAvecConfirmation = 4;
constexpr int objetMaxCree = 252;

constinit TFenetreValFon* ouverteValFon = nullptr;

// The function the modification command chose, waiting for its figure's window.
struct Attente {
    TfigureVarenda* figure = nullptr;
    std::uint8_t objet = 0;
};
constinit Attente attente{};

std::string sansBlancs(std::string_view t) {
    std::string s(t);
    base::oteBlancsExtremes(s);
    return s;
}

}  // namespace

void ajouteLignesCollees(Tfonction& table, std::string_view texte) { fen::ajouteLignesCollees(table, texte); }

// ---- the window ----

class TFenetreValFon::Liaison final : public QObject {
public:
    explicit Liaison(TFenetreValFon& f) : fenetre_(f) {}

protected:
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        bool pris = false;
        base::gardeEntree([&] { pris = fenetre_.touche(objet, static_cast<int>(plat::virtualKey(k->key(), k->modifiers()))); });
        return pris;
    }

private:
    TFenetreValFon& fenetre_;
};

TFenetreValFon::TFenetreValFon(TfigureVarenda& figure, std::int32_t numero, std::uint8_t objet)
    : WidgetWindow(plat::WindowKind::TopLevel), figure_(&figure), numeroFigure_(numero), objet_(objet),
      liaison_(std::make_unique<Liaison>(*this)) {
    QWidget* c = client();
    const auto place = [](QWidget* w, const char* nom, int x, int y) {
        w->setObjectName(nom);
        w->move(x, y);
        return w;
    };
    auto* invite = new QLabel(phraseQt(phraseNomFonction), c);
    place(invite, "InviteNomDeLaFonction", 16, 12);
    nom_ = new QLineEdit(c);
    place(nom_, "EditNomDeLaFonction", 120, 8);
    nom_->setMaxLength(4);
    nom_->resize(65, 21);
    interpolation_ = new QCheckBox(phraseQt(phraseAvecInterpolation), c);
    place(interpolation_, "boutonAvecInterpolation", 16, 32);
    interpolation_->setChecked(false);
    const auto bouton = [&](const char* nom, const QString& texte, int x, int y, void (TFenetreValFon::*faire)()) {
        auto* b = new QPushButton(texte, c);
        place(b, nom, x, y);
        b->resize(b->sizeHint().width(), 25);
        if (faire)
            QObject::connect(b, &QPushButton::clicked, liaison_.get(),
                             [this, faire] { base::gardeEntree([&] { (this->*faire)(); }); });
        return b;
    };
    bouton("boutonAnnuler", phraseQt(phraseAnnulerValFon), 216, 8, &TFenetreValFon::boutonAnnulerClick);
    bouton("BoutonOk", "Ok", 216, 40, &TFenetreValFon::BoutonOkClick);
    QPushButton* aide = bouton("BoutonAide", phraseQt(phraseAideValFon), 136, 48, nullptr);
    QObject::connect(aide, &QPushButton::clicked, liaison_.get(),
                     [this] { AppelAideVR32(handle(), 1, contexteAideValFon); });
    auto* anteImTitre = new QLabel(phraseQt(phraseAnteIm), c);
    place(anteImTitre, "InvAnteIm", 24, 70);
    anteIm_ = new QLineEdit(c);
    place(anteIm_, "EditAnteIm", 24, 88);
    anteIm_->setMaxLength(30);
    anteIm_->resize(160, 21);
    bouton("boutonAjouter", phraseQt(phraseAjouter), 192, 88, &TFenetreValFon::ajoutePointSaisi);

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

    QMenu* editer = menuBar()->addMenu(phraseQt(phraseEditerValFon));
    editer->setObjectName("Editer");
    defaire_ = action(editer, "Defaire", phraseAnnulerMenu, Qt::CTRL | Qt::Key_Z, &TFenetreValFon::DefaireClick);
    refaire_ = action(editer, "Refaire", phraseRefaire, Qt::CTRL | Qt::ALT | Qt::Key_Z, &TFenetreValFon::RefaireClick);
    defaire_->setEnabled(false);
    refaire_->setEnabled(false);
    editer->addSeparator()->setObjectName("N1");
    action(editer, "SelectionnerTout", phraseSelectionnerToutValFon, Qt::CTRL | Qt::Key_A, &TFenetreValFon::SelectionnerToutClick);
    action(editer, "Copier", phraseCopierValFon, Qt::CTRL | Qt::Key_C, &TFenetreValFon::CopierClick);
    action(editer, "Coller", phraseCollerValFon, Qt::CTRL | Qt::Key_V, &TFenetreValFon::CollerClick);
    action(editer, "Supprimer", phraseSupprimerValFon, Qt::CTRL | Qt::Key_Delete, &TFenetreValFon::supprimeSelectionValFon);

    plat::setWindowText(handle(), phraseDeNumero(phraseTitre));
    plat::moveWindow(handle(), 0, 0, 296, 360);
    plat::setClientSize(handle(), 296, 360);
    if (QWidget* cadre = frame()) {
        cadre->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint |
                              Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    }

    // The function chosen by the modification command.
    if (objet_ != 0 && objet_ <= figure.nbObjets) {
        nom_->setText(plat::toQString(nomObjet(figure, objet_)));
        caseFonction_ = objetNumero(figure, objet_).caseFonction;
        if (caseFonction_ != 0)
            if (const Tfonction* t = fonctionObjet(figure, objet_); t && t->genreFonction == fonctionParValeurs)
                fen::copiePointsValFon(*t, edition_.table());
    } else {
        objet_ = 0;
    }
    interpolation_->setChecked(edition_.table().interpolee != 0);
    remplitGrilleValFon();
}

TFenetreValFon::~TFenetreValFon() {
    liaison_.reset();
    destroy();
}

QAction* TFenetreValFon::action(QWidget* menu, const char* nom, std::uint16_t phrase, QKeyCombination raccourci,
                                void (TFenetreValFon::*faire)()) {
    auto* a = new QAction(phraseQt(phrase), menu);
    a->setObjectName(nom);
    a->setShortcut(QKeySequence(raccourci));
    menu->addAction(a);
    QObject::connect(a, &QAction::triggered, liaison_.get(), [this, faire] { base::gardeEntree([&] { (this->*faire)(); }); });
    return a;
}

plat::LResult TFenetreValFon::handleMessage(std::uint32_t message, plat::WParam w, plat::LParam l) {
    if (message == plat::WM_CLOSE) {
        // The close box cancels, through the manager.
        fermetureParGestionnaire(*this);
        return 0;
    }
    return WidgetWindow::handleMessage(message, w, l);
}

bool TFenetreValFon::defaireActif() const { return defaire_ && defaire_->isEnabled(); }
bool TFenetreValFon::refaireActif() const { return refaire_ && refaire_->isEnabled(); }

bool TFenetreValFon::touche(QObject* controle, int t) {
    if (t == plat::VK_F1) {
        AppelAideVR32(handle(), 1, contexteAideValFon);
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
        supprimeSelectionValFon();
        return true;
    }
    return false;
}

void TFenetreValFon::remplitGrilleValFon() {
    if (!grille_) return;
    const Tfonction& t = edition_.table();
    const int lignes = std::max<int>(t.nbPoints, lignesMinValFon) + 1;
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
    cellule(0, 0, phraseDeNumero(phraseAntecedents), true);
    cellule(0, 1, phraseDeNumero(phraseImages), true);
    for (int r = 1; r < lignes; ++r) {
        const bool point = r <= t.nbPoints;
        const auto i = static_cast<std::size_t>(r - 1);
        cellule(r, 0, point ? base::texteReelChiffres(t.abscisses[i], 6) : std::string(), false);
        cellule(r, 1, point ? base::texteReelChiffres(t.ordonnees[i], 6) : std::string(), false);
    }
}

// ---- the window's undo ----

void TFenetreValFon::majActionsValFon() {
    if (defaire_) defaire_->setEnabled(edition_.annulations() > 0);
    if (refaire_) refaire_->setEnabled(edition_.retablissements() > 0);
}

void TFenetreValFon::DefaireClick() {
    if (!edition_.defaire()) return;
    majActionsValFon();
    remplitGrilleValFon();
}

void TFenetreValFon::RefaireClick() {
    if (!edition_.refaire()) return;
    majActionsValFon();
    remplitGrilleValFon();
}

// ---- edits ----

void TFenetreValFon::ajoutePointSaisi() {
    if (!anteIm_) return;
    const auto saisie = edition_.ajoutePointSaisi(plat::fromQString(anteIm_->text()));
    switch (saisie.refus) {
    case fen::RefusValFon::aucun: break;
    case fen::RefusValFon::sansBlanc: afficheErreur(phraseSepareParEspace); return;
    case fen::RefusValFon::valeurIncorrecte:
        nomErreur1.affecte(saisie.texteFautif);
        afficheErreur(phraseValeurIncorrecte);
        return;
    case fen::RefusValFon::saturee: afficheErreur(erreurStructureSaturee); return;
    }
    if (!saisie.faite) return;
    majActionsValFon();
    remplitGrilleValFon();
    anteIm_->setText(plat::toQString(saisie.suite));
    anteIm_->setCursorPosition(static_cast<int>(anteIm_->text().size()));
}

void TFenetreValFon::CollerClick() {
    std::string texte;
    if (plat::openClipboard(handle())) {
        if (const plat::HGlobal b = plat::getClipboardData(plat::CF_TEXT)) {
            if (const char* p = static_cast<const char*>(plat::globalLock(b))) texte.assign(p, strnlen(p, plat::globalSize(b)));
            plat::globalUnlock(b);
        }
        plat::closeClipboard();
    }
    edition_.colle(texte);
    majActionsValFon();
    remplitGrilleValFon();
}

void TFenetreValFon::CopierClick() {
    std::string texte;
    for (int r = 1; r <= edition_.table().nbPoints; ++r) {
        const QTableWidgetItem* a = grille_ ? grille_->item(r, 0) : nullptr;
        const QTableWidgetItem* b = grille_ ? grille_->item(r, 1) : nullptr;
        texte += (a ? plat::fromQString(a->text()) : std::string()) + "\t" +
                 (b ? plat::fromQString(b->text()) : std::string()) + "\r\n";
    }
    poseTexteDansPressePapiers(handle(), texte);
}

void TFenetreValFon::SelectionnerToutClick() {
    if (!grille_ || edition_.table().nbPoints == 0) return;
    grille_->clearSelection();
    grille_->setRangeSelected(QTableWidgetSelectionRange(1, 0, edition_.table().nbPoints, 1), true);
}

void TFenetreValFon::supprimeSelectionValFon() {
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
    majActionsValFon();
    grille_->clearSelection();
    remplitGrilleValFon();
}

// ---- Ok and cancel ----

void TFenetreValFon::quitte() {
    if (TfigureVarenda* f = figureNumero(numeroFigure_); f == figure_) f->commandeDialogue = 128;
    if (TtableDesVariablesPartagees* t = tablePartagee()) base::fermeFenetreAnnexeDe(t, handle());
}

void TFenetreValFon::boutonAnnulerClick() { quitte(); }

void TFenetreValFon::BoutonOkClick() {
    TfigureVarenda* pf = figureNumero(numeroFigure_);
    if (pf != figure_ || !pf) {
        quitte();
        return;
    }
    TfigureVarenda& f = *pf;
    const std::string nom = sansBlancs(plat::fromQString(nom_->text()).substr(0, 10));
    std::uint8_t k = 0;
    std::uint16_t e = 0;
    nomObjetACreer(f, categorieFonction, nom, origineAvecConfirmation, k, e);
    if (e == erreurAnnulee) return;
    if (e > dernierCodeNonBloquant) {
        afficheErreur(e);
        return;
    }
    edition_.table().interpolee = interpolation_ && interpolation_->isChecked() ? 1 : 0;
    const auto marqueInterpolation = [&](TdescripteurObjet& d) {
        if (edition_.table().interpolee) d.marques = static_cast<std::uint16_t>(d.marques & ~marqueBloque);
        else d.marques = static_cast<std::uint16_t>(d.marques | marqueBloque);
    };

    Tfonction* cible = nullptr;
    if (k >= 1 && k <= f.nbObjets && objetNumero(f, k).codeConstruction == codeFonctionParValeurs &&
        (cible = fonctionObjet(f, k)) != nullptr) {
        // Its table changes in place.
        empileAnnulation(f, f);
        fen::copiePointsValFon(edition_.table(), *cible);
        marqueInterpolation(objetNumero(f, k));
        plat::showWindow(handle(), plat::SW_HIDE);
    } else {
        TdescripteurObjet d{};
        d.codeConstruction = codeFonctionParValeurs;
        d.numeroPrototype = 0;
        initialiseDescripteurObjet(f, f.couleurNouveauxObjets, d);
        d.nonValide = 0;
        marqueInterpolation(d);
        if (k > f.nbObjets) {
            if (k > objetMaxCree || !f.stockFonctions || emplacementFonctionLibre(*f.stockFonctions) == 0) {
                afficheErreur(erreurStructureSaturee);
                return;
            }
            empileAnnulation(f, f);
            d.caseFonction = nouvelleFonctionObjet(f, codeFonctionParValeurs);
            d.longueurNom = static_cast<std::uint8_t>(nom.size());
            d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
            f.texteNoms += nom;
            ++f.nbObjets;
            objetNumero(f, f.nbObjets) = d;
        } else {
            // Another construction becomes a function by values: its own slot takes the table.
            TdescripteurObjet& ancien = objetNumero(f, k);
            const std::uint8_t caseAncienne = ancien.caseFonction;
            if (caseAncienne == 0 && (!f.stockFonctions || emplacementFonctionLibre(*f.stockFonctions) == 0)) {
                afficheErreur(erreurStructureSaturee);
                return;
            }
            empileAnnulation(f, f);
            // Its name leaves the names text with its other entries, and comes back at the end.
            libereDonneesObjet(f, k);
            d.longueurNom = static_cast<std::uint8_t>(nom.size());
            d.debutNom = static_cast<std::uint16_t>(f.texteNoms.size() + 1);
            f.texteNoms += nom;
            if (caseAncienne != 0) {
                Tfonction*& place = f.stockFonctions->fonctions[caseAncienne - 1u];
                nouvelleFonction(fonctionParValeurs, place);
                f.stockFonctions->possedees[caseAncienne - 1u] = 1;
                d.caseFonction = caseAncienne;
            } else {
                d.caseFonction = nouvelleFonctionObjet(f, codeFonctionParValeurs);
            }
            objetNumero(f, k) = d;
        }
        if (Tfonction* t = fonctionObjet(f, k)) fen::copiePointsValFon(edition_.table(), *t);
    }
    objet_ = k;
    // Saved, the function would otherwise be lost without a question.
    f.figureModifiee = 1;
    previentHoteModification(numeroFigure_, true);
    if (k < f.nbObjets) {
        TensembleObjets change;
        change.ajoute(k);
        recalculeEtRedessineDependants(f, change);
    }
    if (f.importationActive && !f.listeVariablesPartagees) inscritVariablesPartagees(numeroFigure_);
    quitte();
    if (crochetsRendu.exporteValeursPartagees) crochetsRendu.exporteValeursPartagees(f);
}

// ---- the library's side ----

TFenetreValFon* fenetreValFonOuverte() { return ouverteValFon; }
bool valFonOuverte() { return ouverteValFon != nullptr; }

void afficheFenetreValFon(std::int32_t numero) {
    if (numero < 1 || numero > nombreFiguresOuvertes || !figureValide(numero)) return;
    TtableDesVariablesPartagees* t = tablePartagee();
    if (!t || !plat::widgetApplication()) return;
    TfigureVarenda& f = *figureNumero(numero);
    if (!base::reserveFenetreAnnexe(t, fenetreDessinFigure(f), numero)) return;
    std::uint8_t objet = 0;
    if (attente.figure == &f) objet = std::exchange(attente, {}).objet;
    auto* w = new TFenetreValFon(f, numero, objet);
    ouverteValFon = w;
    t->typeFenetreAnnexe = typeAnnexeValeursFonction;
    t->fenetreAnnexe = w->handle();
    rattacheFenetreAFigure(numero, w->handle());
    plat::showWindow(w->handle(), plat::SW_SHOW);
    if (w->objet() != 0) w->editAnteIm()->setFocus(Qt::OtherFocusReason);
    else w->editNom()->setFocus(Qt::OtherFocusReason);
}

void fermeFenetreValFon() {
    TtableDesVariablesPartagees* t = tablePartagee();
    if (t && t->expressionOuverte) fermeFenetreExpression();
    // A chooser serving the window goes with it.
    if (ouverteValFon && rappelsUtilesOuverts()) fermeRappelsUtiles();
    libereFenetreAnnexe(std::exchange(ouverteValFon, nullptr));
}

void remontreFenetreValFon() {
    if (!ouverteValFon) return;
    plat::showWindow(ouverteValFon->handle(), plat::SW_SHOW);
    if (ouverteValFon->editAnteIm()) ouverteValFon->editAnteIm()->setFocus(Qt::OtherFocusReason);
}

void editeFonctionParValeurs(TfigureVarenda& f, int objet) {
    attente = {&f, static_cast<std::uint8_t>(objet)};
}

void renumeroteFenetreValFon(TfigureVarenda& f, const TnouveauxNumeros& nouveaux) {
    if (attente.figure == &f) attente.objet = nouveaux[attente.objet];
    if (ouverteValFon && ouverteValFon->figure() == &f) ouverteValFon->suitObjet(nouveaux[ouverteValFon->objet()]);
    renumeroteTableauDeValeurs(f, nouveaux);
}

}  // namespace vr

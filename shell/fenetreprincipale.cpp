#include "shell/fenetreprincipale.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QLibraryInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QToolBar>
#include <QTranslator>
#include <algorithm>

#include "base/annexe.h"
#include "base/fichiers.h"
#include "base/messagesprives.h"
#include "plane/dialogs/fenetresannexes.h"
#include "plane/foundation/langues.h"
#include "plane/text/phrasesfigure.h"
#include "platform/dialogs.h"
#include "platform/filenames.h"
#include "shell/configuration.h"
#include "shell/espace.h"
#include "shell/menufigure.h"
#include "shell/outils.h"
#include "shell/preferences.h"

namespace shell {

namespace {

constexpr int periodeTimer1Ms = 100;
constexpr QRgb creme = qRgb(255, 251, 240);
constexpr unsigned optionOuvrirPlan = 2;
constexpr unsigned optionOuvrirEspace = 3;

bool fichierExiste(const std::string& nom) { return plat::isRegularFile(nom); }

// The kind of a recent or handed-over file by the digit of ".v2w" / ".k3w".
bool nomDeFigurePlane(const std::string& nom) { return nom.size() >= 2 && nom[nom.size() - 2] == '2'; }

// The space library's headers "Figure Korimble" in French, English and German, the same in each
// of its tables.
constexpr std::uint16_t entetesEspace[] = {2257, 2258, 2259};
// Enough of a file for its first line: a header is short.
constexpr std::size_t longueurMaxDebutFigure = 1024;

// The kind a figure file's first line names, its library's header in any language, whatever the
// name's extension: a figure saved under the other kind's extension opens again in its own
// library. Nothing when the line names neither kind (or both) or the file cannot be read. Every
// road that opens a file asks here.
std::optional<std::uint8_t> genreNommeParFichier(const std::string& nom) {
    const std::optional<std::string> debut = plat::readFileStart(nom, longueurMaxDebutFigure);
    if (!debut) return std::nullopt;
    // The first line as the libraries take it for the language.
    const std::string_view ligne = base::premiereLigneFigure(*debut);
    const auto nomme = [&](const std::string& entete) {
        return !entete.empty() && ligne.find(entete) != std::string_view::npos;
    };
    bool plan = false, espace = false;
    for (const std::uint16_t n :
         {vr::phraseEnteteFrancais, vr::phraseEnteteAnglais, vr::phraseEnteteAllemand, vr::phraseEnteteEspagnol})
        plan = plan || nomme(phrase(n));
    if (const TbibliothequeEspace* e = bibliothequeEspace())
        for (const std::uint16_t n : entetesEspace) {
            base::ChaineCourte entete{};
            e->KRPhraseDeNumero(n, &entete);
            espace = espace || nomme(entete.str());
        }
    if (plan == espace) return std::nullopt;
    return plan ? genrePlan : genreEspace;
}

// The kind its first line names, else the road's own choice.
std::uint8_t genreDuFichierFigure(const std::string& nom, std::uint8_t genreSinon) {
    return genreNommeParFichier(nom).value_or(genreSinon);
}

std::uint8_t genreSelonChiffre(const std::string& nom) { return nomDeFigurePlane(nom) ? genrePlan : genreEspace; }

// Our own 20 x 20 pictures of the open and save buttons.
QIcon image(int sorte) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (sorte == 2) {  // a disk
        g.setBrush(QColor(40, 70, 150));
        g.setPen(Qt::black);
        g.drawRect(2, 2, 16, 16);
        g.setBrush(Qt::white);
        g.drawRect(5, 3, 10, 6);
        g.setBrush(QColor(200, 200, 200));
        g.drawRect(6, 12, 8, 6);
        return QIcon(p);
    }
    // An open folder, with a triangle for the plane and a cube for space.
    g.setPen(QColor(120, 90, 10));
    g.setBrush(QColor(240, 200, 80));
    g.drawRect(1, 6, 17, 12);
    g.drawRect(1, 4, 7, 3);
    g.setPen(QPen(QColor(170, 0, 0), 1.5));
    g.setBrush(Qt::NoBrush);
    if (sorte == 0) {
        const QPointF t[3] = {{5, 16}, {15, 16}, {10, 8}};
        g.drawPolygon(t, 3);
    } else {
        g.drawRect(QRectF(5, 10, 6, 6));
        g.drawRect(QRectF(8, 7, 6, 6));
        g.drawLine(QPointF(5, 10), QPointF(8, 7));
        g.drawLine(QPointF(11, 10), QPointF(14, 7));
        g.drawLine(QPointF(11, 16), QPointF(14, 13));
    }
    return QIcon(p);
}

// Qt's own texts (standard buttons, file dialogs) in the program's language, from the
// translations installed with Qt.
void traduitQt(TcodeLangue langue) {
    static QTranslator* traducteur = nullptr;
    if (traducteur) {
        QCoreApplication::removeTranslator(traducteur);
        delete traducteur;
        traducteur = nullptr;
    }
    const char* suffixe = langue == 2 ? "en" : langue == 3 ? "de" : "fr";
    auto* t = new QTranslator;
    if (t->load(QStringLiteral("qtbase_") + QLatin1String(suffixe), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) &&
        QCoreApplication::installTranslator(t)) {
        traducteur = t;
        return;
    }
    delete t;
}

// The program's own icon: a triangle in its circumscribed circle, on a light square.
QIcon iconeProgramme() {
    QIcon icone;
    for (const int cote : {16, 32, 64}) {
        QPixmap p(cote, cote);
        p.fill(Qt::transparent);
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        g.scale(cote / 64.0, cote / 64.0);
        g.setPen(QPen(QColor(40, 70, 150), 2));
        g.setBrush(QColor(creme));
        g.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
        g.setPen(QPen(QColor(200, 30, 30), 4));
        g.setBrush(Qt::NoBrush);
        g.drawEllipse(QPointF(32, 34), 24, 24);
        g.setPen(QPen(QColor(40, 70, 150), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF t[3] = {{32, 10}, {11.2, 46}, {52.8, 46}};
        g.drawPolygon(t, 3);
        g.end();
        icone.addPixmap(p);
    }
    return icone;
}

// The application's style, with the pictures of the figure windows' frame buttons made once. The
// style makes a new picture at each call, and Qt keeps each scaled copy in its pixmap cache under
// that picture's own key: the buttons a maximised figure shows in the menu bar, painted again
// whenever the menu bar changes, filled the cache for the whole run with copies no later paint
// finds, some kilobytes for every figure opened.
class StyleProgramme final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap image, const QStyleOption* option, const QWidget* widget) const override {
        if (image < SP_TitleBarMenuButton || image > SP_TitleBarContextHelpButton)
            return QProxyStyle::standardIcon(image, option, widget);
        QIcon& icone = boutonsCadre_[std::size_t(image - SP_TitleBarMenuButton)];
        if (icone.isNull()) icone = QProxyStyle::standardIcon(image, option, widget);
        return icone;
    }

private:
    mutable std::array<QIcon, SP_TitleBarContextHelpButton - SP_TitleBarMenuButton + 1> boutonsCadre_;
};

}  // namespace

TFenetrePrincipale::TFenetrePrincipale(Tdemarrage demarrage)
    : demarrage_(std::move(demarrage)),
      fenetre_([this](plat::Hwnd, std::uint32_t m, plat::WParam w, plat::LParam l) { return traiteMessage(m, w, l); }) {
    setWindowTitle(QStringLiteral("Varenda-Korimble"));
    // The desktop's style, or the one asked for (-style, QT_STYLE_OVERRIDE), under ours.
    if (!dynamic_cast<StyleProgramme*>(QApplication::style())) QApplication::setStyle(new StyleProgramme);
    // Every window of the program carries it, the libraries' ones too.
    QApplication::setWindowIcon(iconeProgramme());
    setWindowIcon(QApplication::windowIcon());
    mdi_ = new QMdiArea(this);
    mdi_->setBackground(QColor(creme));
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(mdi_);
    fenetre_.setClientWidget(mdi_->viewport());
    // Activation and deactivation of a figure window ask for a refresh of the menus.
    connect(mdi_, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow*) { plat::post(handle(), base::WM_MENUS_A_RAFRAICHIR, 0, 0); });
    creeMenus();
    installeMenusFigure(*this);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

TFenetrePrincipale::~TFenetrePrincipale() {
    Timer1.stop();
    serveur_.reset();
    // The figure windows go while this window is whole: their going reports no activation here.
    disconnect(mdi_, nullptr, this, nullptr);
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::CreationOrder)) delete s;
    if (TtableDesVariablesPartagees* t = table(); t && t->fenetrePrincipale == handle()) {
        t->fenetrePrincipale = 0;
        t->fichePrincipale = nullptr;
    }
}

bool TFenetrePrincipale::ecoute() {
    if (demarrage_.nomServeur.empty()) return false;
    serveur_ = std::make_unique<plat::InstanceServer>(
        demarrage_.nomServeur, [this](std::string t) { recoitNom(std::move(t)); },
        [this](std::string montre, plat::NameRefusal pourquoi) { recoitRefus(std::move(montre), pourquoi); });
    if (serveur_->listen()) return true;
    serveur_.reset();
    return false;
}

void TFenetrePrincipale::recoitNom(std::string nom) {
    // Each hand-over carries its own name, so two starts in a row open both files.
    nomsRecus_.push_back({std::move(nom)});
    plat::post(handle(), WM_PASSE_PARAMETRE, 0, 0);
}

void TFenetrePrincipale::recoitRefus(std::string montre, plat::NameRefusal pourquoi) {
    nomsRecus_.push_back({std::move(montre), pourquoi});
    plat::post(handle(), WM_PASSE_PARAMETRE, 0, 0);
}

void TFenetrePrincipale::creeMenus() {
    QMenuBar* barre = menuBar();
    auto item = [this](QMenu* menu, auto action) {
        QAction* a = menu->addAction(QString());
        connect(a, &QAction::triggered, this, action);
        return a;
    };
    Fichier = barre->addMenu(QString());
    Nouvellefigureduplan = item(Fichier, [this] { NouvellefigureduplanClick(); });
    Nouvellefiguredelespace = item(Fichier, [this] { NouvellefiguredelespaceClick(); });
    OuvrirPlan = item(Fichier, [this] { ChargerPlanExecute(); });
    OuvrirEspace = item(Fichier, [this] { OuvrirEspaceClick(); });
    Enregistrer = item(Fichier, [this] { SauverlaFigureExecute(); });
    Enregistrer->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    EnregistrerSous = item(Fichier, [this] { SauverSousExecute(); });
    FermeFigure = item(Fichier, [this] { FermeFigureClick(); });
    Fichier->addSeparator();
    Imprimer1 = item(Fichier, [this] { Imprimer(); });
    configImpr = item(Fichier, [this] { configImprClick(); });
    EnregistreImage = item(Fichier, [this] { EnregistreImageClick(); });
    QuitterDunmarel = item(Fichier, [this] { FileExit1Execute(); });
    SepRecent = Fichier->addSeparator();
    SepRecent->setVisible(false);
    for (std::size_t k = 0; k < nombreRecents; ++k) {
        Recent[k] = item(Fichier, [this, k] { Recent1Click(int(k) + 1); });
        Recent[k]->setVisible(false);
    }
    Enregistrer->setEnabled(false);
    EnregistrerSous->setEnabled(false);
    FermeFigure->setEnabled(false);

    Fenetre = barre->addMenu(QString());
    WindowCascadeItem = item(Fenetre, [this] { cascade(); });
    WindowTileItem = item(Fenetre, [this] { tuileHorizontale(); });
    WindowTileItem2 = item(Fenetre, [this] { tuileVerticale(); });
    // The list of figure windows follows the fixed items.
    connect(Fenetre, &QMenu::aboutToShow, this, [this] {
        for (QAction* a : Fenetre->actions())
            if (a->property("fenetreFigure").toBool()) {
                Fenetre->removeAction(a);
                a->deleteLater();
            }
        const auto liste = mdi_->subWindowList();
        if (!liste.isEmpty()) Fenetre->addSeparator()->setProperty("fenetreFigure", true);
        for (QMdiSubWindow* s : liste) {
            QAction* a = Fenetre->addAction(s->windowTitle());
            a->setProperty("fenetreFigure", true);
            a->setCheckable(true);
            a->setChecked(s == mdi_->currentSubWindow());
            connect(a, &QAction::triggered, this, [this, s] { mdi_->setActiveSubWindow(s); });
        }
    });

    Aide = barre->addMenu(QString());
    AideVarendaW = item(Aide, [this] { AideVarendaWClick(); });
    AideKorimblW = item(Aide, [this] { AideKorimblWClick(); });
    AideDunmarel = item(Aide, [this] { AideDunmarelClick(); });

    menuOptions = barre->addMenu(QString());
    MenuLangue = menuOptions->addMenu(QString());
    menuFrancais = item(MenuLangue, [this] { menuLangueVoulueClick(1); });
    menuAnglais = item(MenuLangue, [this] { menuLangueVoulueClick(2); });
    menuAllemand = item(MenuLangue, [this] { menuLangueVoulueClick(3); });
    MenuEspagnol = item(MenuLangue, [this] { menuLangueVoulueClick(4); });
    for (QAction* a : {menuFrancais, menuAnglais, menuAllemand, MenuEspagnol}) a->setCheckable(true);
    ItemAssocier = item(menuOptions, [this] { ItemAssocierClick(); });
    Preference = item(menuOptions, [this] { montrePreferences(*this); });
    FigureSurFondNoir = item(menuOptions, [this] { FigureSurFondNoirClick(); });
    FigureSurFondNoir->setCheckable(true);
    Barredoutils1 = item(menuOptions, [this] { Barredoutils1Click(); });
    Barredoutils1->setCheckable(true);
    Barredoutils1->setChecked(true);

    BarreDeBoutons = addToolBar(QStringLiteral("BarreDeBoutons"));
    BarreDeBoutons->setIconSize(QSize(20, 20));
    BarreDeBoutons->setMovable(false);
    BoutonChargerPlan = BarreDeBoutons->addAction(image(0), QString());
    connect(BoutonChargerPlan, &QAction::triggered, this, [this] { ChargerPlanExecute(); });
    BoutonChargerEspace = BarreDeBoutons->addAction(image(1), QString());
    connect(BoutonChargerEspace, &QAction::triggered, this, [this] { OuvrirEspaceClick(); });
    BoutonSauver = BarreDeBoutons->addAction(image(2), QString());
    connect(BoutonSauver, &QAction::triggered, this, [this] { SauverlaFigureExecute(); });

    // Without the space library its figures cannot be made, opened or helped with.
    const bool espace = bibliothequeEspace() != nullptr;
    for (QAction* a : {Nouvellefiguredelespace, OuvrirEspace, BoutonChargerEspace, AideKorimblW}) a->setEnabled(espace);
}

void TFenetrePrincipale::legendeFenetrePrincipale() {
    const std::pair<QAction*, std::uint16_t> legendes[] = {
        {Fichier->menuAction(), 11001}, {Nouvellefigureduplan, 11372}, {Nouvellefiguredelespace, 11373},
        {OuvrirPlan, 11431}, {OuvrirEspace, 11432}, {Enregistrer, 11007}, {EnregistrerSous, 11006},
        {FermeFigure, 11389}, {Imprimer1, 11053}, {configImpr, 11417}, {EnregistreImage, 11019},
        {Fenetre->menuAction(), 11384}, {WindowCascadeItem, 11385}, {WindowTileItem, 11386},
        {WindowTileItem2, 11387}, {Aide->menuAction(), 11050}, {AideVarendaW, 11381}, {AideKorimblW, 11382},
        {AideDunmarel, 11418}, {menuOptions->menuAction(), 11376}, {MenuLangue->menuAction(), 11377},
        {menuFrancais, 11378}, {menuAnglais, 11379}, {menuAllemand, 11380}, {MenuEspagnol, 11419},
        {ItemAssocier, 11421}, {Preference, 11424}, {FigureSurFondNoir, 11435}, {Barredoutils1, 11388}};
    for (const auto& [action, numero] : legendes) action->setText(versQt(phrase(numero)));
    QuitterDunmarel->setText(versQt(phrase(11375) + " (Varenda-Korimble)"));
    BoutonChargerPlan->setToolTip(versQt(phraseSansEt(11431)));
    BoutonChargerEspace->setToolTip(versQt(phraseSansEt(11432)));
    BoutonSauver->setToolTip(versQt(phrase(11391)));
    cocheLangueEnVigueur();
    legendeTousMenusFigure(*this);
}

void TFenetrePrincipale::cocheLangueEnVigueur() {
    const TcodeLangue langue = table() ? table()->langue : 1;
    menuFrancais->setChecked(langue == 1);
    menuAnglais->setChecked(langue == 2);
    menuAllemand->setChecked(langue == 3);
    MenuEspagnol->setChecked(false);
}

// ---- start-up and exit ----

void TFenetrePrincipale::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    rendFigureEnUsage();
    if (demarre_) return;
    demarre_ = true;
    FormShow();
}

void TFenetrePrincipale::changeEvent(QEvent* e) {
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::WindowStateChange || e->type() == QEvent::ActivationChange) rendFigureEnUsage();
}

// The figure area deactivates its figure whenever the window is minimised or hidden, and once shown
// again while the window is still active it activates none: the hand-over's own minimise and
// restore, or the window manager's late answers to them (a restore, then a hide and a show), would
// leave no figure in use until a click. The one last in use is made active again once the window
// is restored, shown or activated; while the area is hidden it cannot be, and its show does it.
void TFenetrePrincipale::rendFigureEnUsage() {
    if (fermeture_ || isMinimized() || !isVisible() || !isActiveWindow() || mdi_->activeSubWindow()) return;
    const QList<QMdiSubWindow*> historique = mdi_->subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto s = historique.rbegin(); s != historique.rend(); ++s)
        if ((*s)->isVisible()) {
            mdi_->setActiveSubWindow(*s);
            return;
        }
}

void TFenetrePrincipale::FormShow() {
    TtableDesVariablesPartagees* t = table();
    miseAJourEnAttente_ = false;
    globaux().modeUneFigure = false;
    // The libraries find their help by the table's folder; one the code page cannot hold stays
    // out of it, and they then ask the system where the program lies.
    const plat::SystemName dossier = demarrage_.cheminProgramme.folder();
    globaux().dossierProgramme = dossier;
    if (t) t->dossierProgramme.affecte(plat::programName(dossier.utf8).value_or(std::string()));
    ligneCommande_ = ligneDeCommande(demarrage_.arguments);
    const std::string extension = extensionMajuscule(ligneCommande_);
    if (t) {
        t->fichePrincipale = this;
        t->fenetrePrincipale = handle();
    }
    // Without a folder of its own the work starts in the user's documents, not wherever the
    // program was started from.
    if (const std::string d = litValeurRegistre("Dossier"); !d.empty()) {
        plat::setCurrentFolder(d);
    } else if (const std::optional<std::string> documents =
                   plat::programNameFromQt(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
               documents && plat::isFolder(*documents)) {
        plat::setCurrentFolder(*documents);
    }
    if (const TcodeLangue l = langueDeDemarrage(dossier); l != 1) appliqueLangue(l);
    traduitQt(t ? t->langue : 1);
    FigureSurFondNoir->setChecked(t && t->figuresSurFondNoir);
    menuFrancais->setData(1);
    menuAnglais->setData(2);
    menuAllemand->setData(3);
    MenuEspagnol->setData(4);
    MenuEspagnol->setVisible(false);
    ecritValeurRegistre("MultiLancement", "Oui");
    // A name the code page cannot hold opens nothing: it is told once the window is up.
    const bool refuse = !demarrage_.nomRefuse.empty();
    if (extension == ".CFG" && !refuse && appliqueFichierConfiguration(ligneCommande_))
        appliqueConfigurationAlaFenetre(*this);
    ItemAssocier->setEnabled(ItemAssocier->isVisible() && peutEcrireAssociations());
    for (const char* nom : {"Recent1", "Recent2", "Recent3", "Recent4"}) ajouteRecentAuMenu(litValeurRegistre(nom));
    recentsTravail_ = recentsMenu_;
    legendeFenetrePrincipale();
    if (t && t->copieInterdite)
        for (QAction* a : {BoutonSauver, Enregistrer, EnregistrerSous, Imprimer1, configImpr, EnregistreImage})
            a->setEnabled(false);
    if (refuse)
        plat::tellRefusedName(demarrage_.nomRefuse, demarrage_.raisonRefus);
    else if (extension == ".V2W" || extension == ".K3W")
        ouvreNomDonne(ligneCommande_, genreDuFichierFigure(ligneCommande_, extension == ".V2W" ? genrePlan : genreEspace));
    ecritValeurRegistre("Fenetre", std::to_string(handle()));
    fermeture_ = false;
    Timer1.start(periodeTimer1Ms);
}

void TFenetrePrincipale::closeEvent(QCloseEvent* e) {
    // The open tool window of either library asks first what its close box asks (a text typed
    // and not applied), then every figure window; one refusal keeps every window as it is, the
    // tool window and its text too. Only once all have accepted does the tool window close,
    // without asking again, so that it keeps no figure from closing.
    TtableDesVariablesPartagees* t = table();
    if (!base::fermetureAnnexeAcceptee(t)) {
        e->ignore();
        return;
    }
    for (TFenetreFigureDunmarel* f : figures())
        if (!f->FormCloseQuery(true)) {
            e->ignore();
            return;
        }
    if (t && t->typeFenetreAnnexe != 0) base::fermeFenetreAnnexeDe(t, t->fenetreProprietaireAnnexe);
    FormCloseQuery();
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (auto* f = dynamic_cast<SousFenetreFigure*>(s)) f->fermeSansDemander();
    e->accept();
}

bool TFenetrePrincipale::FormCloseQuery() {
    fermeture_ = true;
    Timer1.stop();
    const TtableDesVariablesPartagees* t = table();
    const TcodeLangue langue = t ? t->langue : 1;
    ecritValeurRegistre("Langue", langue == 2 ? "EN" : langue == 3 ? "DE" : "FR");
    if (t && !t->dossierDeTravail.estVide()) ecritValeurRegistre("Dossier", t->dossierDeTravail.str());
    for (std::size_t k = 0; k < nombreRecents; ++k)
        if (!recentsTravail_[k].empty()) ecritValeurRegistre("Recent" + std::to_string(k + 1), recentsTravail_[k]);
    ecritValeurRegistre("Fenetre", "0");
    ecritValeurRegistre("Parametre", "");
    return true;
}

plat::LResult TFenetrePrincipale::traiteMessage(std::uint32_t m, plat::WParam, plat::LParam) {
    switch (m) {
    case base::WM_MENUS_A_RAFRAICHIR: miseAJourEnAttente_ = true; return 0;
    case WM_LIBERE_PREFERENCES: liberePreferences(); return 0;
    case WM_PASSE_PARAMETRE: {
        if (!nomsRecus_.empty()) {
            nomsAouvrir_.push_back(std::move(nomsRecus_.front()));
            nomsRecus_.pop_front();
        } else {
            nomsAouvrir_.emplace_back();
        }
        // The window comes to the front as a window manager brings it: shown again when it was
        // iconified (maximised or not, as it was), raised and activated. Never through a minimise
        // and a restore: the manager takes them in its own time, and a minimise it takes after
        // the restore leaves the program iconified.
        if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
        raise();
        activateWindow();
        ecritValeurRegistre("Parametre", "");
        plat::post(handle(), WM_OUVRE_PARAMETRE, 0, 0);
        return 0;
    }
    case WM_OUVRE_PARAMETRE: {
        if (nomsAouvrir_.empty()) return 0;
        const TnomRecu recu = std::move(nomsAouvrir_.front());
        nomsAouvrir_.pop_front();
        // Refused as the command line refuses it, in the language the program runs in; no figure
        // closes for it in one-figure mode.
        if (recu.refus) {
            plat::tellRefusedName(recu.nom, *recu.refus);
            return 0;
        }
        const std::string& nom = recu.nom;
        if (nom.empty()) return 0;
        // In one-figure mode the active figure is asked to close first; a refusal opens nothing.
        if (!fermeFigureSiUneSeule()) return 0;
        const std::uint8_t genre = genreDuFichierFigure(nom, extensionMajuscule(nom) == ".V2W" ? genrePlan : genreEspace);
        // A file refused gives no recent entry, a road back to it.
        if (ouvreNomDonne(nom, genre)) metAjourRecents(nom);
        return 0;
    }
    default: return 0;
    }
}

// ---- figure windows ----

std::vector<TFenetreFigureDunmarel*> TFenetrePrincipale::figures() const {
    std::vector<TFenetreFigureDunmarel*> liste;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (auto* f = dynamic_cast<SousFenetreFigure*>(s); f && f->figure() && f->figure()->numero() > 0)
            liste.push_back(f->figure());
    return liste;
}

TFenetreFigureDunmarel* TFenetrePrincipale::figureActive() const {
    auto* s = dynamic_cast<SousFenetreFigure*>(mdi_->currentSubWindow());
    return s && s->figure() && s->figure()->numero() > 0 ? s->figure() : nullptr;
}

bool TFenetrePrincipale::ouvreFenetreFigure(const std::string& nom) {
    for (QAction* a : {FermeFigure, Enregistrer, EnregistrerSous, Imprimer1, EnregistreImage}) a->setEnabled(true);
    globaux().nomProchaineFigure = nom;
    auto* sous = new SousFenetreFigure;
    mdi_->addSubWindow(sous);
    sous->installe(std::make_unique<TFenetreFigureDunmarel>(sous));
    TFenetreFigureDunmarel* f = sous->figure();
    globaux().nomProchaineFigure.clear();
    // A figure its library could not make (all its slots taken) leaves no dead window behind.
    if (f->numero() <= 0) {
        sous->fermeSansDemander();
        plat::messageBox(handle(), nom, phrase(phraseChargementImpossible), plat::MB_ICONWARNING);
        return false;
    }
    // Named as the reading left it: the library told the window, before the creation returned,
    // when the figure may not bear the file's name.
    f->metLegende(f->sansTitre() ? f->nomDeLaFigure() : nom);
    f->metFenetrePrincipale(handle());
    sous->showMaximized();
    plat::showWindow(f->handle(), plat::SW_SHOW);
    return !nom.empty() && !f->fichierRefuse();
}

bool TFenetrePrincipale::ouvreNomDonne(const std::string& nom, std::uint8_t genre) {
    // A name that does not fit is refused whole rather than cut into another file's name.
    if (nom.size() > longueurMaxNomFigure || (genre == genreEspace && !bibliothequeEspace())) {
        plat::messageBox(handle(), nom, phrase(phraseChargementImpossible), plat::MB_ICONWARNING);
        return false;
    }
    globaux().genreProchaineFigure = genre;
    return ouvreFenetreFigure(nom);
}

bool TFenetrePrincipale::fermeFigureSiUneSeule() {
    TFenetreFigureDunmarel* f = figureActive();
    if (!globaux().modeUneFigure || !f) return true;
    globaux().fermetureForcee = true;
    if (!f->accepteFermeture()) {
        globaux().fermetureForcee = false;
        return false;
    }
    f->sousFenetre()->close();
    globaux().fermetureForcee = false;
    return true;
}

void TFenetrePrincipale::ouvreFichierFigure(std::uint8_t genre) {
    if (!fermeFigureSiUneSeule()) return;
    const bool plan = genre == genrePlan;
    const base::ChaineCourte filtre =
        base::ChaineCourte::de(phrase(plan ? 11433 : 11434) + (plan ? " (.v2w)|*.v2w" : " (.k3w)|*.k3w"));
    const base::ChaineCourte titre = base::ChaineCourte::de(phraseSansEt(plan ? 11431 : 11432));
    base::ChaineCourte nom{};
    NomDuFichierAcharger(&filtre, &titre, &nom);
    if (nom.estVide()) return;
    globaux().genreProchaineFigure = genreDuFichierFigure(nom.str(), genre);
    if (ouvreFenetreFigure(nom.str())) metAjourRecents(nom.str());
}

void TFenetrePrincipale::nouvelleFigure(std::uint8_t genre) {
    if (!fermeFigureSiUneSeule()) return;
    globaux().genreProchaineFigure = genre;
    ouvreFenetreFigure("");
}

void TFenetrePrincipale::ChargerPlanExecute() { ouvreFichierFigure(genrePlan); }
void TFenetrePrincipale::OuvrirEspaceClick() {
    if (bibliothequeEspace()) ouvreFichierFigure(genreEspace);
}
void TFenetrePrincipale::NouvellefigureduplanClick() { nouvelleFigure(genrePlan); }
void TFenetrePrincipale::NouvellefiguredelespaceClick() {
    if (bibliothequeEspace()) nouvelleFigure(genreEspace);
}

void TFenetrePrincipale::SauverlaFigureExecute() {
    TFenetreFigureDunmarel* f = figureActive();
    // A hidden item saves nothing, by its button or its shortcut either.
    if (!f || !Enregistrer->isVisible()) return;
    if (f->sansTitre())
        SauverSousExecute();
    else
        f->sauveFigureDeLaFenetre();
}

void TFenetrePrincipale::SauverSousExecute() {
    TFenetreFigureDunmarel* f = figureActive();
    if (f && f->sauveFigureSousDeLaFenetre()) metAjourRecents(f->nomFichier());
}

void TFenetrePrincipale::Imprimer() {
    if (TFenetreFigureDunmarel* f = figureActive()) f->imprimeFigureDeLaFenetre();
}

void TFenetrePrincipale::configImprClick() { VRconfigureImprimante(); }

void TFenetrePrincipale::EnregistreImageClick() {
    if (TFenetreFigureDunmarel* f = figureActive()) f->enregistreImageDeLaFenetre();
}

void TFenetrePrincipale::FermeFigureClick() {
    if (TFenetreFigureDunmarel* f = figureActive()) f->sousFenetre()->close();
}

void TFenetrePrincipale::FileExit1Execute() { close(); }

void TFenetrePrincipale::AideVarendaWClick() { AppelAideVR32(handle(), 3, 0); }

void TFenetrePrincipale::AideKorimblWClick() {
    if (const TbibliothequeEspace* e = bibliothequeEspace()) e->AppelAideKR32(handle(), 3, 0);
}

void TFenetrePrincipale::AideDunmarelClick() { aideDunmarel(handle(), 3, 0); }

bool TFenetrePrincipale::appliqueLangue(TcodeLangue code) {
    if (const TbibliothequeEspace* e = bibliothequeEspace())
        e->KRappliqueLangue(code);
    else
        VRappliqueLangue(code);
    // Refused (an open figure could not be saved in it, told): the menus stay as they were.
    const TtableDesVariablesPartagees* t = table();
    if (!t || t->langue != code) return false;
    traduitQt(code);
    return true;
}

void TFenetrePrincipale::menuLangueVoulueClick(TcodeLangue code) {
    // The item clicked has ticked itself: a language refused leaves the tick on the one in force.
    const auto coche = qScopeGuard([this] { cocheLangueEnVigueur(); });
    const TtableDesVariablesPartagees* t = table();
    if ((t && t->typeFenetreAnnexe != 0) || preferencesOuvertes()) {
        plat::messageBox(handle(), phrase(phraseLangueRefusee), phrase(phraseErreurBang), plat::MB_ICONINFORMATION);
        return;
    }
    if (!appliqueLangue(code)) return;
    legendeFenetrePrincipale();
    if (figureActive()) {
        // The figure in use is the active one again once the new figure is closed.
        const QPointer<QMdiSubWindow> enUsage = mdi_->currentSubWindow();
        NouvellefigureduplanClick();
        FermeFigureClick();
        if (enUsage && enUsage->isVisible()) mdi_->setActiveSubWindow(enUsage);
    }
}

void TFenetrePrincipale::ItemAssocierClick() {
    const int r = plat::messageBox(handle(), phrase(11422), phrase(11423),
                                   plat::MB_YESNOCANCEL | plat::MB_ICONWARNING | plat::MB_DEFBUTTON1);
    if (r == plat::IDYES) associeFichiers(handle(), demarrage_.cheminProgramme);
}

void TFenetrePrincipale::FigureSurFondNoirClick() {
    TtableDesVariablesPartagees* t = table();
    if (!t) return;
    t->figuresSurFondNoir = !t->figuresSurFondNoir;
    FigureSurFondNoir->setChecked(t->figuresSurFondNoir);
    for (TFenetreFigureDunmarel* f : figures()) f->redessineFenetreFigure();
}

void TFenetrePrincipale::Barredoutils1Click() {
    const bool montree = !BarreDeBoutons->isVisible();
    Barredoutils1->setChecked(montree);
    BarreDeBoutons->setVisible(montree);
}

void TFenetrePrincipale::Timer1Timer() {
    if (fermeture_) return;
    // A box the opening of a figure shows comes before its window is the active one.
    if (!figureActive() && !QApplication::activeModalWidget())
        for (QAction* a : {Imprimer1, EnregistreImage, FermeFigure, Enregistrer, EnregistrerSous})
            if (a->isEnabled()) a->setEnabled(false);
    miseAJourEnAttente_ = metAjourSurTic(*this, miseAJourEnAttente_);
}

void TFenetrePrincipale::cascade() {
    // From the bottom of the pile to its top: the window in front comes last, lowest and furthest
    // right, and each one moves on by a whole title bar, so that no title lies under a window.
    QList<QMdiSubWindow*> liste;
    for (QMdiSubWindow* s : mdi_->subWindowList(QMdiArea::StackingOrder))
        if (s->isVisible() && !s->isMinimized()) liste.append(s);
    const QSize zone = mdi_->viewport()->size();
    QPoint coin(0, 0);
    for (QMdiSubWindow* s : liste) {
        s->showNormal();
        const QSize taille = s->sizeHint();
        // Off the area: the next ones start again from its corner.
        if (coin.x() + taille.width() > zone.width() || coin.y() + taille.height() > zone.height()) coin = {0, 0};
        s->setGeometry(QRect(coin, taille));
        // A window that shrinks keeps what it showed where it still lies: its new frame is
        // painted again.
        s->update();
        const int pas = std::max(s->contentsMargins().top(), 1);
        coin += QPoint(pas, pas);
    }
    // The places the figures leave are painted again.
    mdi_->viewport()->update();
}

void TFenetrePrincipale::tuileHorizontale() { tuile(true); }
void TFenetrePrincipale::tuileVerticale() { tuile(false); }

void TFenetrePrincipale::tuile(bool horizontale) {
    QList<QMdiSubWindow*> liste;
    for (QMdiSubWindow* s : mdi_->subWindowList())
        if (s->isVisible() && !s->isMinimized()) liste.append(s);
    if (liste.isEmpty()) return;
    const QSize taille = mdi_->viewport()->size();
    const int n = int(liste.size());
    for (int i = 0; i < n; ++i) {
        liste[i]->showNormal();
        if (horizontale)
            liste[i]->setGeometry(0, i * (taille.height() / n), taille.width(), taille.height() / n);
        else
            liste[i]->setGeometry(i * (taille.width() / n), 0, taille.width() / n, taille.height());
        // A window that shrinks keeps what it showed where it still lies: its new frame is
        // painted again.
        liste[i]->update();
    }
    mdi_->viewport()->update();
}

// ---- recent files ----

std::string TFenetrePrincipale::abregeNomFichier(const std::string& nom) {
    return nom.size() > 40 ? "..." + nom.substr(nom.size() - 37) : nom;
}

void TFenetrePrincipale::ajouteRecentAuMenu(const std::string& nom) {
    if (recentsInterdits_ || nom.empty() || !fichierExiste(nom)) return;
    const TtableDesVariablesPartagees* t = table();
    // A file of a kind whose open item is hidden is left out: the kind its first line names, else
    // the one of its extension's digit.
    const std::optional<std::uint8_t> nomme = genreNommeParFichier(nom);
    const char chiffre = nom.size() >= 2 ? nom[nom.size() - 2] : '\0';
    const bool plan = nomme ? *nomme == genrePlan : chiffre == '2';
    const bool espace = nomme ? *nomme == genreEspace : chiffre == '3';
    if (t && t->optionsMenusCachees.contient(optionOuvrirPlan) && plan) return;
    if (t && t->optionsMenusCachees.contient(optionOuvrirEspace) && espace) return;
    for (std::size_t k = 0; k < nombreRecents; ++k)
        if (recentsMenu_[k].empty()) {
            SepRecent->setVisible(true);
            recentsMenu_[k] = nom;
            Recent[k]->setText(versQt(abregeNomFichier(nom)));
            Recent[k]->setVisible(true);
            Recent[k]->setEnabled(nomme.value_or(genreSelonChiffre(nom)) == genrePlan || bibliothequeEspace());
            return;
        }
}

void TFenetrePrincipale::metAjourRecents(const std::string& nom) {
    auto& r = recentsTravail_;
    for (std::size_t k = nombreRecents; k-- > 0;)
        if (r[k] == nom) {
            for (std::size_t j = k; j + 1 < nombreRecents; ++j) r[j] = r[j + 1];
            r[nombreRecents - 1].clear();
        }
    for (std::size_t k = nombreRecents - 1; k > 0; --k) r[k] = r[k - 1];
    r[0] = nom;
}

void TFenetrePrincipale::Recent1Click(int k) { ouvreRecent(k); }

void TFenetrePrincipale::ouvreRecent(int k) {
    if (k < 1 || k > int(nombreRecents)) return;
    const std::string nom = recentsMenu_[std::size_t(k - 1)];
    if (!fichierExiste(nom) || !fermeFigureSiUneSeule() || !fichierExiste(nom)) return;
    const std::uint8_t genre = genreDuFichierFigure(nom, genreSelonChiffre(nom));
    if (genre == genreEspace && !bibliothequeEspace()) return;
    globaux().genreProchaineFigure = genre;
    if (ouvreFenetreFigure(nom)) metAjourRecents(nom);
}

}  // namespace shell

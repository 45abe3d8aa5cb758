/*
 * Builds the menus of a figure window and the figure buttons of the tool bar, and keeps both in
 * step with the library that owns the figure. A figure's menus are made from the table rows on
 * first use, belong to its sub-window and sit in the menu bar while that window is active. A
 * refresh asks the library for sets of command numbers and matches them to the tag in an action's
 * data to enable or tick it. Choosing an item or button sends its tag to the figure window as a
 * command. installeMenusFigure must run before anything looks up the buttons.
 */
#include "shell/menufigure.h"

#include <QAction>
#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "plane/foundation/phrases.h"
#include "plane/render/menusfigure.h"
#include "shell/configuration.h"
#include "shell/espace.h"
#include "shell/fenetrefigure.h"
#include "shell/fenetreprincipale.h"
#include "shell/outils.h"
#include "shell/tablemenus.h"

namespace shell {

namespace {

// A submenu's tag is the number of its caption phrase less this offset, which is added back when
// captions are set: phrase 300 gives tag 70, and 70 + 230 finds phrase 300 again. Such a tag can
// equal a command number, so a->menu() is tested before a tag is looked up in a command set.
constexpr int decalageSousMenu = 230;
// The highest number a command set can hold. Larger tags, such as 1001 on the first prototype
// item, are never looked up in one.
constexpr int commandeMaxEnsemble = 255;

// An action without data reads as 0, since an empty QVariant converts to 0. The refresh takes 0 to
// mean no command and leaves the action as it is.
int tag(const QAction* a) { return a->data().toInt(); }
void metTag(QAction* a, int t) { a->setData(t); }

bool planFigure(const TFenetreFigureDunmarel& f) { return f.genre() == genrePlan; }

// A space figure takes its phrases from the space library, and falls back on the program's own
// phrases while that library is absent.
std::string phraseDeFigure(const TFenetreFigureDunmarel& f, int numero) {
    if (planFigure(f) || !bibliothequeEspace()) return phrase(std::uint16_t(numero));
    base::ChaineCourte c{};
    bibliothequeEspace()->KRPhraseDeNumero(std::uint16_t(numero), &c);
    return c.str();
}

// The records as the library that owns the figure fills them.
vr::TetatMenus etatMenus(const TFenetreFigureDunmarel& f) {
    // Value-initialised because nothing fills the record when a space figure has no library; the
    // caller then reads the initial values rather than stray memory.
    vr::TetatMenus e{};
    if (planFigure(f))
        VRmiseAjourMenus(f.numero(), &e);
    else if (const TbibliothequeEspace* b = bibliothequeEspace())
        b->KRmiseAjourMenus(f.numero(), &e);
    return e;
}

vr::TetatBoutons etatBoutons(const TFenetreFigureDunmarel& f) {
    vr::TetatBoutons e{};
    if (planFigure(f))
        VRmiseAjourBoutons(f.numero(), &e);
    else if (const TbibliothequeEspace* b = bibliothequeEspace())
        b->KRmiseAjourBoutons(f.numero(), &e);
    return e;
}

// The range is tested before the cast, as -1 would become a huge unsigned number. Tags outside 0
// to 255 simply count as not in the set.
bool dansEnsemble(const base::Ensemble256& e, int commande) {
    return commande >= 0 && commande <= commandeMaxEnsemble && e.contient(unsigned(commande));
}

// Without a configuration table neither this restriction nor the hidden save option below applies.
bool copieInterdite() { return table() && table()->copieInterdite; }
bool sauverCache() { return table() && table()->optionsMenusCachees.contient(bitOptionEnregistrer); }

// activeMenus on the children of a menu.
bool activeMenus(QMenu* menu, const vr::TetatMenus& etat);

// Hidden entries are passed over, so one hidden when the menu was built is not brought back by a
// refresh. A submenu passed over here is not entered either, and its children keep their earlier
// state.
void activeEntree(QAction* a, const vr::TetatMenus& etat) {
    if (a->isSeparator() || !a->isVisible() || tag(a) == 0) return;
    if (QMenu* sous = a->menu()) {
        a->setEnabled(activeMenus(sous, etat));
        return;
    }
    // Prototype items are enabled once shown; the library refuses one it does not allow.
    a->setEnabled(tag(a) > 1000 || dansEnsemble(etat.commandesActives, tag(a)));
}

// Updates the children and tells whether at least one is visible, enabled and has a positive tag.
// activeEntree uses the answer to grey a submenu in which nothing can be chosen.
bool activeMenus(QMenu* menu, const vr::TetatMenus& etat) {
    bool unActif = false;
    bool apresPrototypes = false;
    for (QAction* a : menu->actions()) {
        // The separator just after the prototype submenu goes with it, so that no stray line
        // remains when the figure has no prototypes. The flag lasts for one entry only.
        if (apresPrototypes && a->isSeparator()) a->setVisible(etat.nbPrototypes > 0);
        apresPrototypes = false;
        // The prototype submenu is handled here and not in activeEntree, which returns at once on
        // a hidden entry and so could never show it again once prototypes appear.
        if (tag(a) == tagMenuPrototypes && a->menu()) {
            apresPrototypes = true;
            // Capped by the items created with the menu. With 3 prototypes, items 0 to 2 are shown
            // with their name and command, and the rest are hidden with their old tags.
            const int n = std::min<int>(etat.nbPrototypes, nombreItemsPrototypes);
            a->setVisible(n > 0);
            a->setEnabled(n > 0);
            const QList<QAction*> items = a->menu()->actions();
            for (int k = 0; k < items.size(); ++k) {
                items[k]->setVisible(k < n);
                if (k >= n) continue;
                metTag(items[k], etat.commandesPrototypes[k]);
                items[k]->setText(versQt(etat.nomsPrototypes[k].str()));
                items[k]->setEnabled(true);
            }
        } else {
            activeEntree(a, etat);
        }
        if (!a->isSeparator() && a->isVisible() && a->isEnabled() && tag(a) > 0) unActif = true;
    }
    return unActif;
}

// Must follow activeMenus, which decides which prototype items are visible and what their tags
// are; hidden entries are skipped here.
void cocheMenus(QMenu* menu, const vr::TetatMenus& etat) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible() || tag(a) == 0) continue;
        if (QMenu* sous = a->menu()) {
            cocheMenus(sous, etat);
            continue;
        }
        const bool coche = dansEnsemble(etat.commandesCochees, tag(a));
        // Checkable is set first because Qt lets only checkable actions be checked. An item that
        // loses its tick stays checkable during this pass so that it can be unchecked, and becomes
        // plain on the next one; an item never ticked stays plain.
        a->setCheckable(coche || a->isChecked());
        a->setChecked(coche);
    }
}

// Entries of a submenu are captioned even when the submenu's own tag is 0 or less. The prototype
// submenu uses its tag directly as the phrase number, without the offset. Other entries with tags
// above 255 keep their text, since prototype names come from the figure's state.
void legendeMenu(const TFenetreFigureDunmarel& f, QMenu* menu) {
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || !a->isVisible()) continue;
        if (QMenu* sous = a->menu()) legendeMenu(f, sous);
        const int t = tag(a);
        if (t <= 0) continue;
        if (a->menu() && t != tagMenuPrototypes)
            a->setText(versQt(phraseDeFigure(f, t + decalageSousMenu)));
        else if (t <= commandeMaxEnsemble || t == tagMenuPrototypes)
            a->setText(versQt(phraseDeFigure(f, t)));
    }
}

// The drawn picture of a button, in the spirit of the desktop's icons, which come first when
// its theme has them.
QIcon dessine(int numero) {
    QPixmap p(20, 20);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor encre(20, 40, 120);
    g.setPen(QPen(encre, 1.5));
    const auto loupe = [&](bool plus) {
        g.drawEllipse(QRectF(2.5, 2.5, 11, 11));
        g.drawLine(QPointF(12, 12), QPointF(18, 18));
        g.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
        if (plus) g.drawLine(QPointF(8, 5.5), QPointF(8, 10.5));
    };
    // Stays null for pictures that have no desktop icon to prefer; the drawing is then used as it
    // is.
    const char* theme = nullptr;
    switch (numero) {
    case 2:  // styles: three colours and a pencil
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(220, 40, 40));
        g.drawEllipse(QRectF(2, 2, 7, 7));
        g.setBrush(QColor(40, 160, 60));
        g.drawEllipse(QRectF(11, 2, 7, 7));
        g.setBrush(QColor(40, 80, 220));
        g.drawEllipse(QRectF(2, 11, 7, 7));
        g.setPen(QPen(encre, 2));
        g.drawLine(QPointF(11, 18), QPointF(18, 11));
        break;
    case 3:  // the recall list
        // Lines at heights 4.5, 8.5, 12.5 and 16.5; the odd ones stop at 13 instead of 17, which
        // gives the ragged edge of a list.
        for (int k = 0; k < 4; ++k) g.drawLine(QPointF(3, 4.5 + 4 * k), QPointF(k % 2 ? 13 : 17, 4.5 + 4 * k));
        break;
    case 4: theme = "zoom-in"; loupe(true); break;
    case 5: theme = "zoom-out"; loupe(false); break;
    case 6:  // thick lines
        g.setPen(QPen(encre, 1));
        g.drawLine(QPointF(3, 5), QPointF(17, 5));
        g.setPen(QPen(encre, 2.5));
        g.drawLine(QPointF(3, 10), QPointF(17, 10));
        g.setPen(QPen(encre, 4));
        g.drawLine(QPointF(3, 16), QPointF(17, 16));
        break;
    case 7: case 20:  // axes, with a third one in space
        g.drawLine(QPointF(3, 17), QPointF(18, 17));
        g.drawLine(QPointF(3, 17), QPointF(3, 2));
        if (numero == 7) g.drawLine(QPointF(3, 17), QPointF(12, 9));
        break;
    case 8:  // the picture's limit
        g.setPen(QPen(encre, 1.5, Qt::DashLine));
        g.drawRect(QRectF(3, 5, 14, 10));
        break;
    case 9: {  // again: a turning arrow
        theme = "edit-redo";
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock:
        // this starts at the top, where the arrow head sits, and runs three quarters of a turn.
        g.drawArc(QRectF(3, 4, 13, 13), 90 * 16, 270 * 16);
        const QPointF fleche[3] = {{9.5, 1.5}, {13.5, 4.5}, {9.5, 7.5}};
        g.setBrush(encre);
        g.drawPolygon(fleche, 3);
        break;
    }
    case 10: {  // modify: a pencil
        theme = "document-edit";
        const QPointF crayon[4] = {{4, 16}, {14, 6}, {16.5, 8.5}, {6.5, 18.5}};
        g.drawPolygon(crayon, 4);
        g.drawLine(QPointF(4, 16), QPointF(3, 19.5));
        g.drawLine(QPointF(3, 19.5), QPointF(6.5, 18.5));
        break;
    }
    case 11: case 12:  // traces: dots along a curve, shown as they are asked for
        g.setBrush(numero == 11 ? QColor(220, 40, 40) : QColor(40, 160, 60));
        for (int k = 0; k < 5; ++k) {
            // Five dots with x from 3 to 17 in steps of 3.5; for k = 2, y is 15 - 10 sin(1.4),
            // about 5.1, the highest point of the curve.
            const double x = 3 + 3.5 * k;
            g.drawEllipse(QPointF(x, 15 - 10 * std::sin(k * 0.7)), 1.6, 1.6);
        }
        if (numero == 12) g.drawLine(QPointF(15, 17), QPointF(19, 19));
        break;
    case 13:  // a wire cube
        g.drawRect(QRectF(3, 7, 10, 10));
        g.drawRect(QRectF(7, 3, 10, 10));
        break;
    case 14:
        g.setPen(QPen(encre, 1.5, Qt::DotLine));
        g.drawRect(QRectF(3, 4, 14, 12));
        break;
    default: {
        // Indexed by picture number: 15 to 19 are drawn as single characters. A number beyond the
        // table leaves the picture blank.
        static const char* const signes[] = {"", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                             "", "\xAB", "\xBB", "/", "F", "I"};
        if (numero >= 0 && numero < int(std::size(signes)))
            g.drawText(QRectF(0, 0, 20, 20), Qt::AlignCenter, versQt(signes[numero]));
        break;
    }
    }
    g.end();
    // The drawing is passed as the fallback, so it appears when the desktop theme lacks the named
    // icon.
    return theme ? QIcon::fromTheme(QString::fromLatin1(theme), QIcon(p)) : QIcon(p);
}

// The key of a command, as its caption ends: "&Agrandir (>)" gives ">", "&Rappels (F2)" gives
// "F2", "(Ctrl B)" gives "Ctrl B"; a word in the brackets ("(bascule)") is not a key.
std::string toucheDeLegende(std::string legende) {
    legende.erase(std::remove(legende.begin(), legende.end(), '&'), legende.end());
    if (legende.empty() || legende.back() != ')') return {};
    const std::size_t ouvrante = legende.rfind('(');
    if (ouvrante == std::string::npos) return {};
    const std::string dedans = legende.substr(ouvrante + 1, legende.size() - ouvrante - 2);
    // Only the last word decides whether this is a key: "Ctrl B" ends in the single character B,
    // and F2 or F12 is an F followed by a digit. The whole bracket text is then returned, modifier
    // included.
    const std::size_t blanc = dedans.rfind(' ');
    const std::string derniere = blanc == std::string::npos ? dedans : dedans.substr(blanc + 1);
    const bool touche = derniere.size() == 1 || (derniere.size() <= 3 && derniere[0] == 'F' &&
                                                  std::isdigit(static_cast<unsigned char>(derniere[1])));
    return touche ? dedans : std::string();
}

// One button of the tool bar: the member that will hold its action, the command it sends, its
// picture number, whether it shows an on or off state, and the phrase number of its hint. A null
// champ stands for a separator.
struct TdefBouton {
    QAction* TboutonsFigure::*champ;
    int commande, image;
    bool verrou;
    std::uint16_t aide;
};
// The order of the rows is the order on the bar. A button added here must also be listed in
// communs() or espace(), or it stays hidden as it was created.
constexpr TdefBouton defBoutons[] = {
    {&TboutonsFigure::BoutonRappels, 78, 3, false, 11392},
    {&TboutonsFigure::BoutonStyle, 88, 2, false, 11393},
    {&TboutonsFigure::BoutonInferieur, 86, 4, false, 11394},
    {&TboutonsFigure::BoutonSuperieur, 87, 5, false, 11395},
    {&TboutonsFigure::BoutonLoupe, 117, 6, true, 11396},
    {&TboutonsFigure::BoutonRepereOxy, 178, 20, true, 11397},
    {&TboutonsFigure::BoutonLimiteImage, 121, 8, true, 11398},
    {&TboutonsFigure::BoutonBis, 81, 9, false, 11399},
    {&TboutonsFigure::BoutonModifierDupliquer, 91, 10, false, 11400},
    {&TboutonsFigure::BoutonTrace, 82, 11, true, 11401},
    {&TboutonsFigure::BoutonTraceAlaDemande, 83, 12, true, 11402},
    {nullptr, 0, 0, false, 0},
    {&TboutonsFigure::BoutonFilDeFer, 183, 13, true, 11403},
    {&TboutonsFigure::BoutonPointilles, 215, 14, true, 11404},
    {nullptr, 0, 0, false, 0},
    {&TboutonsFigure::BoutonVuePrecedente, 171, 15, false, 11405},
    {&TboutonsFigure::BoutonVueSuivante, 180, 16, false, 11406},
    {&TboutonsFigure::BoutonProjectionOblique, 193, 17, true, 11407},
    {&TboutonsFigure::BoutonPlanDeFaceMaintenu, 200, 18, true, 11408},
    {&TboutonsFigure::BoutonPlanIsole, 199, 19, true, 11409},
};

// The history panel keeps to the top right corner of its window; it goes with the window.
class PanneauHistorique : public QWidget {
public:
    using QWidget::QWidget;
    // In a window 600 wide, the panel of width 28 goes to x = 572.
    void place() { move(parentWidget()->width() - width(), 0); }
    // Installed on the parent window. A resize event arrives once the new size is in force, so
    // place() reads the right width; returning false lets the window handle the event as well.
    bool eventFilter(QObject* objet, QEvent* e) override {
        if (objet == parent() && e->type() == QEvent::Resize) place();
        return false;
    }
};

void montre(QAction* a, bool visible) {
    if (a->isVisible() != visible) a->setVisible(visible);
}

}  // namespace

// ---- the menu of a figure window ----

TmenuFigure::TmenuFigure(TFenetreFigureDunmarel& fenetre) : QObject(fenetre.sousFenetre()), fenetre_(fenetre) {
    // The sub-window is the QObject parent, which ties this object's life to it and lets
    // menuDeLaFigure find it among the children.
    const bool plan = planFigure(fenetre);
    // Builds a row's menu, hidden entries included.
    auto construit = [&](auto& soi, const TligneMenu& ligne, QMenu* parent) -> QMenu* {
        // The lambda receives itself as soi because it cannot name itself while being defined.
        // Rows must not contain one another in a circle, or this recursion would not end.
        auto* menu = new QMenu(parent);
        // The name is kept as a pointer into the row, so the rows must outlive the menus. A parent
        // is recorded before its submenus, and sousMenu returns the first match.
        sousMenus_.emplace_back(ligne.nom, menu);
        const int phraseLigne = plan ? ligne.phrasePlan : ligne.phraseEspace;
        metTag(menu->menuAction(), std::strcmp(ligne.nom, "Objetselonprototype") == 0 ? tagMenuPrototypes
                                                                                         : phraseLigne - decalageSousMenu);
        if (menu->menuAction()->data().toInt() == tagMenuPrototypes)
            for (int k = 1; k <= nombreItemsPrototypes; ++k) {
                QAction* a = menu->addAction(QStringLiteral("Proto%1").arg(k));
                // Tags 1001 and up are placeholders until activeMenus writes the figure's real
                // command numbers. The click handler reads the tag when it fires, so no
                // reconnection is needed.
                metTag(a, 1000 + k);
                connect(a, &QAction::triggered, this, [this, a] { fenetre_.envoieCommande(tag(a)); });
            }
        std::istringstream entrees(ligne.entrees);
        std::string jeton;
        // Tokens are separated by blanks: "-" is a separator, the name of another row opens a
        // submenu, and anything else is translated into a command number for this kind of figure.
        while (entrees >> jeton) {
            const bool visible = visibleSelonFigure(jeton, plan);
            QAction* a;
            if (jeton == "-") {
                a = menu->addSeparator();
            } else if (const TligneMenu* sous = ligneDe(jeton)) {
                a = menu->addMenu(soi(soi, *sous, menu));
            } else {
                const int commande = commandeDeJeton(jeton, plan);
                a = menu->addAction(QString());
                metTag(a, commande);
                connect(a, &QAction::triggered, this, [this, a] { fenetre_.envoieCommande(tag(a)); });
            }
            a->setVisible(visible);
        }
        return menu;
    };
    // The members below are assigned by position, so their order must match menusDuHaut, and each
    // name there needs a row, as the result of ligneDe is dereferenced unchecked.
    QMenu* hauts[6];
    for (int i = 0; i < 6; ++i) {
        hauts[i] = construit(construit, *ligneDe(menusDuHaut[i]), nullptr);
        // The mark by which fusionneMenus tells figure menus from the main window's own menus in
        // the menu bar.
        hauts[i]->menuAction()->setProperty("menuFigure", true);
    }
    Creer1 = hauts[0];
    Piloter1 = hauts[1];
    Afficher1 = hauts[2];
    Divers1 = hauts[3];
    Editer1 = hauts[4];
    Vues1 = hauts[5];
    // Being hidden, Vues1 is also skipped for a plane figure by metAjourMenusFigure.
    Vues1->menuAction()->setVisible(!plan);
    Objetselonprototype = sousMenu("Objetselonprototype");

    // The history panel, kept at the top right corner of the window.
    auto* panneau = new PanneauHistorique(fenetre.frame());
    PanelHistorique = panneau;
    PanelHistorique->setFixedSize(28, 108);
    auto* colonne = new QVBoxLayout(PanelHistorique);
    colonne->setContentsMargins(1, 1, 1, 1);
    colonne->setSpacing(1);
    auto bouton = [&](int commande, const char* signe) {
        auto* b = new QToolButton(PanelHistorique);
        b->setText(QString::fromLatin1(signe));
        // Kept on the button so that legendeMenusFigure can work out the number of its hint.
        b->setProperty("commande", commande);
        connect(b, &QToolButton::clicked, this, [this, commande] { fenetre_.envoieCommande(commande); });
        colonne->addWidget(b);
        return b;
    };
    boutonHavance = bouton(303, ">");
    BoutonHrecule = bouton(304, "<");
    BoutonHaide = bouton(305, "?");
    boutonHarret = bouton(94, "x");
    // Shown only when a refresh finds revueActive equal to 1.
    PanelHistorique->hide();
    fenetre.frame()->installEventFilter(panneau);
    // Placed once by hand, since the filter acts only from the next resize on.
    panneau->place();
}

TmenuFigure::~TmenuFigure() {
    // The top menus were built without a parent, so they must be deleted here; their submenus are
    // their children and go with them.
    for (QMenu* m : menus()) delete m;
}

QMenu* TmenuFigure::sousMenu(const char* nom) const {
    for (const auto& [n, m] : sousMenus_)
        if (std::strcmp(n, nom) == 0) return m;
    return nullptr;
}

TmenuFigure& menuDeLaFigure(TFenetreFigureDunmarel& f) {
    for (QObject* o : f.sousFenetre()->children())
        if (auto* m = dynamic_cast<TmenuFigure*>(o)) return *m;
    auto* m = new TmenuFigure(f);
    // legendeMenusFigure calls back into this function. That does not loop, because the
    // constructor has already made the new object a child of the sub-window, where the search
    // finds it.
    legendeMenusFigure(f);
    return *m;
}

void legendeMenusFigure(TFenetreFigureDunmarel& f) {
    TmenuFigure& m = menuDeLaFigure(f);
    for (QMenu* haut : m.menus()) {
        haut->setTitle(versQt(phraseDeFigure(f, tag(haut->menuAction()) + decalageSousMenu)));
        legendeMenu(f, haut);
    }
    // Commands 303, 304 and 305 give hints 11447, 11448 and 11449. The stop button sends 94,
    // outside that run, so its hint 11450 is named separately.
    for (QToolButton* b : {m.boutonHavance, m.BoutonHrecule, m.BoutonHaide, m.boutonHarret})
        b->setToolTip(versQt(phrase(std::uint16_t(b == m.boutonHarret ? 11450 : 11447 + (b->property("commande").toInt() - 303)))));
}

// Captions are stored as text in the actions, so they have to be set again in each open window and
// on the buttons when the phrases change.
void legendeTousMenusFigure(TFenetrePrincipale& p) {
    for (TFenetreFigureDunmarel* f : p.figures()) legendeMenusFigure(*f);
    boutonsFigure(p).legende();
}

void metAjourMenusFigure(TFenetreFigureDunmarel& f) {
    TmenuFigure& m = menuDeLaFigure(f);
    vr::TetatMenus etat = etatMenus(f);
    // Taken out of the local record before activeMenus reads it, so these commands are greyed
    // whatever the library allows, and a submenu left with nothing else is greyed too.
    if (copieInterdite())
        for (unsigned c : {106u, 123u, 124u}) etat.commandesActives.retire(c);
    for (QMenu* haut : m.menus())
        if (haut->menuAction()->isVisible()) activeMenus(haut, etat);
    // Creer1 is left out, so its entries are never ticked.
    for (QMenu* haut : {m.Divers1, m.Piloter1, m.Afficher1, m.Editer1, m.Vues1})
        if (haut->menuAction()->isVisible()) cocheMenus(haut, etat);
    m.PanelHistorique->setVisible(etat.revueActive == 1);
}

// ---- the buttons ----

TboutonsFigure::TboutonsFigure(TFenetrePrincipale& p) : QObject(&p) {
    QToolBar* barre = p.BarreDeBoutons;
    barre->addSeparator();
    for (const TdefBouton& d : defBoutons) {
        if (!d.champ) {
            barre->addSeparator();
            continue;
        }
        QAction* a = barre->addAction(dessin(d.image), QString());
        this->*d.champ = a;
        metTag(a, d.commande);
        a->setProperty("image", d.image);
        a->setCheckable(d.verrou);
        // Buttons start hidden; metAjourBarreEtMenus shows them once a figure window is active.
        a->setVisible(false);
        connect(a, &QAction::triggered, this, [&p, a] {
            // A check button shows its command's state, not its own toggling.
            if (a->isCheckable()) a->setChecked(!a->isChecked());
            reponseBoutonOuItemStandard(p, tag(a));
        });
        if (QWidget* w = barre->widgetForAction(a)) w->setFixedSize(27, 26);
    }
}

std::vector<QAction*> TboutonsFigure::communs() const {
    return {BoutonRappels, BoutonStyle, BoutonInferieur, BoutonSuperieur, BoutonLoupe, BoutonRepereOxy,
            BoutonLimiteImage, BoutonBis, BoutonModifierDupliquer, BoutonTrace, BoutonTraceAlaDemande};
}

std::vector<QAction*> TboutonsFigure::espace() const {
    return {BoutonFilDeFer, BoutonPointilles, BoutonVuePrecedente, BoutonVueSuivante, BoutonProjectionOblique,
            BoutonPlanDeFaceMaintenu, BoutonPlanIsole};
}

// The picture number is stored as a property because an icon cannot be asked which drawing it came
// from.
int TboutonsFigure::image(const QAction* bouton) { return bouton->property("image").toInt(); }

// Each picture is drawn on first request and then kept for later ones.
const QIcon& TboutonsFigure::dessin(int numero) {
    auto d = dessins_.find(numero);
    if (d == dessins_.end()) d = dessins_.emplace(numero, dessine(numero)).first;
    return d->second;
}

void TboutonsFigure::legende() {
    // The hint, and the command's key as its menu item shows it.
    for (const TdefBouton& d : defBoutons) {
        if (!d.champ) continue;
        std::string aide = phrase(d.aide);
        // The key is read from the command's caption: one ending in "(F2)" adds " (F2)" to the
        // hint, and one ending in "(bascule)" adds nothing.
        if (const std::string touche = toucheDeLegende(phrase(std::uint16_t(d.commande))); !touche.empty())
            aide += " (" + touche + ")";
        (this->*d.champ)->setToolTip(versQt(aide));
    }
}

// The buttons are found as a child of the main window. Calling this before installeMenusFigure
// throws instead of returning null.
TboutonsFigure& boutonsFigure(TFenetrePrincipale& p) {
    for (QObject* o : p.children())
        if (auto* b = dynamic_cast<TboutonsFigure*>(o)) return *b;
    throw std::logic_error("figure buttons not installed");
}

void reponseBoutonOuItemStandard(TFenetrePrincipale& p, int commande) {
    // Without an active figure window the command is dropped.
    if (TFenetreFigureDunmarel* f = p.figureActive()) f->envoieCommande(commande);
}

// ---- the refresh ----

namespace {

// The active window's menus in the menu bar, between Fichier and Fenetre.
void fusionneMenus(TFenetrePrincipale& p) {
    QMenuBar* barre = p.menuBar();
    // actions() returns a copy of the list, so removing entries during the loop does not disturb
    // it. Removal only takes the menu off the bar; the menu still belongs to its figure.
    for (QAction* a : barre->actions())
        if (a->property("menuFigure").toBool()) barre->removeAction(a);
    TFenetreFigureDunmarel* f = p.figureActive();
    if (!f) return;
    // Each menu goes in just before the same Fenetre entry, so they end up in the order of
    // menus().
    for (QMenu* m : menuDeLaFigure(*f).menus()) barre->insertAction(p.Fenetre->menuAction(), m->menuAction());
}

}  // namespace

void installeMenusFigure(TFenetrePrincipale& p) {
    auto* boutons = new TboutonsFigure(p);
    boutons->legende();
    // Like the other figure buttons, the save button waits for a figure window.
    p.BoutonSauver->setVisible(false);
    // Activation swaps the menus at once, while button states wait for metAjourBarreEtMenus. With
    // boutons as the context object, the connection ends when the buttons are destroyed.
    QObject::connect(p.zone(), &QMdiArea::subWindowActivated, boutons, [&p](QMdiSubWindow*) { fusionneMenus(p); });
}

void metAjourBarreEtMenus(TFenetrePrincipale& p) {
    TboutonsFigure& b = boutonsFigure(p);
    TFenetreFigureDunmarel* f = p.figureActive();
    fusionneMenus(p);
    if (!f) {
        // The visibility of this button stands for that of all the common ones: they are shown and
        // hidden together, so testing one is enough to know whether there is anything to hide.
        if (b.BoutonTraceAlaDemande->isVisible()) {
            for (QAction* a : b.espace()) montre(a, false);
            for (QAction* a : b.communs()) montre(a, false);
            montre(p.BoutonSauver, false);
        }
        return;
    }
    const bool plan = planFigure(*f);
    // The same button shows two axes for a plane figure (picture 20) and three for a space one
    // (picture 7). The icon is replaced only when the kind of figure has changed.
    if (const int image = plan ? 20 : 7; TboutonsFigure::image(b.BoutonRepereOxy) != image) {
        b.BoutonRepereOxy->setIcon(b.dessin(image));
        b.BoutonRepereOxy->setProperty("image", image);
    }
    if (plan)
        for (QAction* a : b.espace()) montre(a, false);
    TmenuFigure& m = menuDeLaFigure(*f);
    if (!b.BoutonTraceAlaDemande->isVisible()) {
        for (QAction* a : b.communs()) montre(a, true);
        m.boutonHavance->show();
        m.BoutonHrecule->show();
    }
    // The save button follows its item: hidden by the configuration, it stays hidden.
    montre(p.BoutonSauver, !sauverCache());
    if (!plan)
        for (QAction* a : b.espace()) montre(a, true);
    p.BoutonSauver->setEnabled(!sauverCache());
    const vr::TetatBoutons etat = etatBoutons(*f);
    std::vector<QAction*> boutons = b.communs();
    if (!plan)
        for (QAction* a : b.espace()) boutons.push_back(a);
    // The same command sets drive both passes: commandesActives enables a button, and
    // commandesEnfoncees presses those that hold a state.
    for (QAction* a : boutons) a->setEnabled(dansEnsemble(etat.commandesActives, tag(a)));
    for (QAction* a : boutons)
        if (a->isCheckable()) a->setChecked(dansEnsemble(etat.commandesEnfoncees, tag(a)));
    // Comes after the save button was enabled above, so that the ban on copying has the last word.
    if (copieInterdite())
        for (QAction* a : {p.BoutonSauver, p.Enregistrer, p.EnregistrerSous, p.Imprimer1, p.configImpr, p.EnregistreImage})
            a->setEnabled(false);
    metAjourMenusFigure(*f);
}

// Called with nothing waiting, it only compares: true means the buttons disagree with the presence
// of an active figure, for instance still shown after the last window closed, and that a refresh
// is wanted. Called with enAttente, it does the refresh and returns false.
bool metAjourSurTic(TFenetrePrincipale& p, bool enAttente) {
    const bool boutonsMontres = boutonsFigure(p).BoutonTraceAlaDemande->isVisible();
    if (!enAttente && boutonsMontres != (p.figureActive() != nullptr)) return true;
    if (enAttente) metAjourBarreEtMenus(p);
    return false;
}

}  // namespace shell

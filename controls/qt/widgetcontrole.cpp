#include "controls/qt/widgetcontrole.h"

#include <dlfcn.h>

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "controls/abi.h"
#include "controls/qt/sacini.h"
#include "platform/cp1252.h"
#include "platform/filenames.h"
#include "platform/qtext.h"
#include "platform/settings.h"
#include "platform/widgetwindow.h"

namespace controls::qt {

struct WidgetControle::Etat {  // NOLINT
    void* lib = nullptr;
    VKcontrole* controle = nullptr;
    VKpage* page = nullptr;
    std::unique_ptr<plat::HostWindow> hote;
    std::unique_ptr<plat::WidgetWindow> dialogue;
    // The bag by the name the host gave, the system's own; written only when it was read, or
    // when there was none to read.
    plat::SystemName sac;
    bool sacEcrivable = false;
    // The keys of the control's table, whatever the bag held: their lines are its own, every
    // other line of the bag is written back as it is.
    std::set<std::string> clesSac;
    // The texts handed to the control live until the next call.
    std::vector<std::string> textes;
    // The widget's own writing (the application's quit) tried the control's present state:
    // the destructor writes again only when something changed since.
    bool sacAJour = false;

    template <class F>
    F fn(const char* nom) const {
        return lib ? reinterpret_cast<F>(dlsym(lib, nom)) : nullptr;
    }
};

namespace {

void recoitEvenementWidget(void* contexte, int32_t id, const VKvariant* a, int32_t n) {
    QVariantList arguments;
    for (int32_t i = 0; i < n; ++i) {
        switch (a[i].genre) {
            case VK_TEXTE: arguments << plat::toQString(a[i].texte ? a[i].texte : ""); break;
            case VK_REEL: arguments << a[i].reel; break;
            case VK_BOOLEEN: arguments << (a[i].entier != 0); break;
            case VK_VIDE: arguments << QVariant(); break;
            default: arguments << a[i].entier; break;
        }
    }
    emit static_cast<WidgetControle*>(contexte)->evenement(id, arguments);
}

// A control named without a folder is looked for beside the program, then where the project's
// build puts the controls (build/release/controls for `make run`), then by the loader's own
// search (LD_LIBRARY_PATH). A file found that does not load is not passed over.
void* ouvreControle(const QString& controle, QString& raison) {
    if (controle.contains('/')) {
        void* lib = plat::openLibrary(plat::systemNameOfQt(controle), RTLD_NOW | RTLD_LOCAL);
        if (!lib) raison = QString::fromLocal8Bit(dlerror());
        return lib;
    }
    const plat::SystemName fichier = plat::systemNameOfQt("lib" + controle + ".so");
    std::vector<plat::SystemName> dossiers;
    if (const plat::SystemName programme = plat::programPath(); !programme.empty()) dossiers.push_back(programme.folder());
    dossiers.push_back(plat::SystemName{VK_DOSSIER_CONTROLES "/"});
    QStringList essais;
    for (const plat::SystemName& dossier : dossiers) {
        const plat::SystemName chemin{dossier.utf8 + fichier.utf8};
        essais << plat::qtName(dossier);
        if (!plat::fileStatus(chemin).exists) continue;
        void* lib = plat::openLibrary(chemin, RTLD_NOW | RTLD_LOCAL);
        if (!lib) raison = "Impossible de charger " + plat::qtName(chemin) + " : " + QString::fromLocal8Bit(dlerror());
        return lib;
    }
    if (void* lib = plat::openLibrary(fichier, RTLD_NOW | RTLD_LOCAL)) return lib;
    const char* chargeur = dlerror();
    raison = "Impossible de charger " + plat::qtName(fichier) + " : absent de " + essais.join(" et de ") +
             ", et introuvable par LD_LIBRARY_PATH" + (chargeur ? " (" + QString::fromLocal8Bit(chargeur) + ")" : QString());
    return nullptr;
}

QVariant deVariant(const VKvariant& v) {
    switch (v.genre) {
        case VK_TEXTE: return plat::toQString(v.texte ? v.texte : "");
        case VK_REEL: return v.reel;
        case VK_BOOLEEN: return v.entier != 0;
        case VK_VIDE: return {};
        default: return v.entier;
    }
}

}  // namespace

WidgetControle::WidgetControle(QWidget* parent) : QWidget(parent), d_(new Etat) {
    // A Qt program often never deletes its window (made with new, shown, exec): its bag is
    // written as the application quits, while the widget still stands.
    if (QCoreApplication* application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &WidgetControle::enregistreSiChange);
}

void WidgetControle::enregistreSiChange() {
    // A bag refused when it was read, or none named, is no failure to tell.
    if (!d_->controle || !d_->sacEcrivable) return;
    const auto modifie = d_->fn<decltype(&VKControleModifie)>("VKControleModifie");
    if (d_->sacAJour && modifie && !modifie(d_->controle)) return;
    QString raison;
    const bool ecrit = enregistreSac(&raison);
    // This state was tried, and a failure told, once: a save refused before the control gave its
    // properties (a read-only file) takes them all the same, so that only a later change is
    // tried again.
    d_->sacAJour = true;
    if (ecrit) return;
    if (modifie && modifie(d_->controle))
        d_->fn<decltype(&VKControleEcritProprietes)>("VKControleEcritProprietes")(
            d_->controle, [](void*, const char*, const VKvariant*) {}, nullptr);
    emit sacNonEnregistre(raison);
}

WidgetControle::~WidgetControle() {
    enregistreSiChange();
    if (d_->page) d_->fn<decltype(&VKPageDetruit)>("VKPageDetruit")(d_->page);
    d_->dialogue.reset();
    if (d_->controle) d_->fn<decltype(&VKControleDetruit)>("VKControleDetruit")(d_->controle);
    d_->hote.reset();
    // The library stays loaded: widgets of the figure libraries may outlive this one.
    delete d_;
}

bool WidgetControle::charge(const QString& controle, const QString& fichierSac, QString* echec) {
    const auto echoue = [&](const QString& r) {
        if (echec) *echec = r;
        return false;
    };
    if (d_->controle) return echoue("Contr\u00F4le d\u00E9j\u00E0 charg\u00E9");
    // The bag first: a file that is there and is not INI text is refused before anything is made,
    // and never written. Any INI text is a bag: a key it lacks is at its default.
    plat::SystemName sac;
    SacLu lu;
    if (!fichierSac.isEmpty()) {
        sac = plat::systemNameOfQt(fichierSac);
        if (plat::qtName(sac) != fichierSac) {
            // No file has such a name (a text that is no Unicode): refused, and never written.
            plat::tellRefusedName(plat::shownNameFromQt(fichierSac));
        } else {
            QString refus;
            if (!litSac(sac, lu, &refus)) return echoue(refus);
        }
    }
    QString raison;
    d_->lib = ouvreControle(controle, raison);
    if (!d_->lib) return echoue(raison);
    const auto cree = d_->fn<decltype(&VKControleCree)>("VKControleCree");
    if (!cree) return echoue("VKControleCree");
    // The lines of the control's keys are its own from the start, a bag it adds them to as much as
    // one that held them.
    std::optional<std::set<std::string>> cles = clesDuControle(d_->lib);
    if (!cles) return echoue("VKControleCle");
    d_->clesSac = std::move(*cles);
    d_->hote = std::make_unique<plat::HostWindow>(
        [](plat::Hwnd, std::uint32_t, plat::WParam, plat::LParam) -> plat::LResult { return 0; });
    d_->hote->setClientWidget(this);
    d_->controle = cree(d_->hote->handle());
    if (!d_->controle) return echoue("VKControleCree");
    d_->fn<decltype(&VKControleAbonne)>("VKControleAbonne")(d_->controle, recoitEvenementWidget, this);
    donneSac(d_->lib, d_->controle, lu);
    d_->sac = std::move(sac);
    d_->sacEcrivable = lu.ecrivable;
    d_->fn<decltype(&VKControleMontre)>("VKControleMontre")(d_->controle);
    // Quillmark has its size now.
    updateGeometry();
    if (echec) echec->clear();
    return true;
}

namespace {

QVariant appelleParNom(WidgetControle::Etat& d, const QString& nom, int32_t genre, const QVariantList& arguments,
                       QString* echec) {
    const auto echoue = [&](const QString& r) {
        if (echec) *echec = r;
        return QVariant();
    };
    if (!d.controle) return echoue("Aucun contr\u00F4le");
    const auto nombre = d.fn<decltype(&VKControleNombreMembres)>("VKControleNombreMembres");
    const auto membre = d.fn<decltype(&VKControleMembre)>("VKControleMembre");
    const auto appel = d.fn<decltype(&VKControleAppelle)>("VKControleAppelle");
    if (!nombre || !membre || !appel) return echoue("Interface incompl\u00E8te");
    const std::string n = plat::fromQString(nom);
    int32_t id = -1;
    for (int32_t i = 0; i < nombre() && id < 0; ++i)
        if (n == membre(i)->nom && (genre < 0 || membre(i)->genre == genre)) id = i;
    if (id < 0) return echoue("Membre inconnu : " + nom);
    d.textes.clear();
    d.textes.reserve(std::size_t(arguments.size()));
    std::vector<VKvariant> a;
    for (const QVariant& v : arguments) {
        switch (v.typeId()) {
            case QMetaType::Bool: a.push_back({VK_BOOLEEN, v.toBool() ? 1 : 0, 0, nullptr}); break;
            case QMetaType::Int:
            case QMetaType::LongLong: a.push_back({VK_ENTIER32, v.toInt(), 0, nullptr}); break;
            case QMetaType::Double: a.push_back({VK_REEL, 0, v.toDouble(), nullptr}); break;
            default:
                d.textes.push_back(plat::fromQString(v.toString()));
                a.push_back({VK_TEXTE, 0, 0, d.textes.back().c_str()});
                break;
        }
    }
    VKvariant r{};
    const char* description = nullptr;
    if (appel(d.controle, id, a.data(), int32_t(a.size()), &r, &description) != 0)
        return echoue(plat::toQString(description ? description : ""));
    if (echec) echec->clear();
    return deVariant(r);
}

}  // namespace

QVariant WidgetControle::appelle(const QString& membre, const QVariantList& arguments, QString* echec) {
    return appelleParNom(*d_, membre, -1, arguments, echec);
}

QVariant WidgetControle::lit(const QString& propriete, QString* echec) {
    return appelleParNom(*d_, propriete, VK_LIT, {}, echec);
}

bool WidgetControle::ecrit(const QString& propriete, const QVariant& valeur, QString* echec) {
    QString e;
    appelleParNom(*d_, propriete, VK_ECRIT, {valeur}, &e);
    if (echec) *echec = e;
    return e.isEmpty();
}

bool WidgetControle::ouvrePage() {
    const auto cree = d_->fn<decltype(&VKPageCree)>("VKPageCree");
    if (!d_->controle || !cree) return false;
    // Closed by the user, the page's window is only hidden: a new page shows the control's text
    // as it is now, not what the box held when it was closed.
    if (d_->page && !plat::isWindowVisible(d_->dialogue->handle())) {
        d_->fn<decltype(&VKPageDetruit)>("VKPageDetruit")(d_->page);
        d_->page = nullptr;
        d_->dialogue.reset();
    }
    if (!d_->page) {
        d_->dialogue = std::make_unique<plat::WidgetWindow>(plat::WindowKind::TopLevel);
        d_->dialogue->setClientSize(580, 380);
        plat::setWindowText(d_->dialogue->handle(), "Propri\xE9t\xE9s");
        VKcontrole* selection[] = {d_->controle};
        d_->page = cree(d_->dialogue->handle(), selection, 1);
        if (!d_->page) {
            d_->dialogue.reset();
            return false;
        }
    }
    plat::showWindow(d_->dialogue->handle(), plat::SW_SHOW);
    return plat::isWindowVisible(d_->dialogue->handle());
}

bool WidgetControle::enregistreSac(QString* echec) {
    const auto echoue = [&](const QString& r) {
        if (echec) *echec = r;
        return false;
    };
    // Whatever this call writes, the widget's own writing tries again when the widget goes.
    d_->sacAJour = false;
    if (!d_->controle) return echoue("Aucun contr\u00F4le");
    const QString nom = plat::qtName(d_->sac);
    if (d_->sac.empty()) return echoue("Aucun sac n'a \u00E9t\u00E9 nomm\u00E9");
    if (!d_->sacEcrivable) return echoue(nom + " n'a pas \u00E9t\u00E9 lu : il n'est pas r\u00E9\u00E9crit");
    return ecritSac(d_->lib, d_->controle, d_->sac, d_->clesSac, echec);
}

namespace {

// The size a control gives itself (Quillmark); none for the figure controls, which fill the
// widget (they have a property page).
std::optional<QSize> tailleDuControle(const WidgetControle::Etat& d) {
    const auto fenetre = d.fn<decltype(&VKControleFenetre)>("VKControleFenetre");
    if (!d.controle || !fenetre || d.fn<void*>("VKPageCree")) return std::nullopt;
    plat::Rect r{};
    if (!plat::getWindowRect(fenetre(d.controle), r)) return std::nullopt;
    return QSize(r.right - r.left, r.bottom - r.top);
}

}  // namespace

QSize WidgetControle::sizeHint() const {
    if (const auto t = tailleDuControle(*d_)) return *t;
    return QWidget::sizeHint();
}

QSize WidgetControle::minimumSizeHint() const {
    if (const auto t = tailleDuControle(*d_)) return *t;
    return QWidget::minimumSizeHint();
}

bool WidgetControle::event(QEvent* e) {
    // The control's window is a child widget: its resizes (a new Expression, the editor closed)
    // are heard here, so that the layout gives the new size.
    if (e->type() == QEvent::ChildAdded)
        if (QObject* enfant = static_cast<QChildEvent*>(e)->child(); enfant->isWidgetType())
            enfant->installEventFilter(this);
    return QWidget::event(e);
}

bool WidgetControle::eventFilter(QObject* objet, QEvent* e) {
    // Only a control that sizes itself: the figure controls take the widget's size.
    if (e->type() == QEvent::Resize && objet->isWidgetType() && tailleDuControle(*d_)) {
        const auto fenetre = d_->fn<decltype(&VKControleFenetre)>("VKControleFenetre");
        if (plat::windowOfWidget(static_cast<QWidget*>(objet)) == fenetre(d_->controle)) updateGeometry();
    }
    return QWidget::eventFilter(objet, e);
}

void WidgetControle::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    const auto fenetre = d_->fn<decltype(&VKControleFenetre)>("VKControleFenetre");
    // The figure controls fill the widget; Quillmark keeps the size it gives itself.
    if (d_->controle && fenetre && d_->fn<void*>("VKPageCree"))
        plat::setClientSize(fenetre(d_->controle), width(), height());
}

}  // namespace controls::qt

// The figure controls' property page: the first selected control's figure text in one large
// box, written to the control keystroke by keystroke through its member called by name.
#include <QLabel>
#include <QPlainTextEdit>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "controls/abi.h"
#include "controls/commun/fabrique.h"
#include "controls/commun/membres.h"
#include "platform/qtext.h"
#include "platform/widgetwindow.h"

// Shows one control's text in a child window and sends edits back at once. VKPageCree builds the
// window, then selection() stores the first control, reads its text through the VK_LIT member and
// fills the box. From then on the box's textChanged signal runs ecrit(), which passes the whole
// text to the VK_ECRIT member; VKPageApplique runs the same write on demand. The remplit_ flag,
// set by selection() and read by the signal's handler, tells a fill from an edit.
struct VKcontrole;

namespace controls {

namespace {

constexpr int twipsParPixelPage = 15;

struct MiseEnPagePage {
    const char* classe;
    int largeur, hauteur;                       // the page, in twips
    int texteX, texteY, texteL, texteH;         // Text1
};

// Laid out in twips, as the page was designed.
const MiseEnPagePage pageVR0{"PropertyPageTxtFigVR0", 8400, 4665, 0, 120, 8295, 4335};
const MiseEnPagePage pageKR0{"PropertyPageTxtFigKR0", 7620, 5445, 120, 120, 7425, 5235};

// Integer division: 4665 twips give 311 pixels, and a size that is not a multiple of 15 would lose
// its fraction.
int pixelsPage(int twips) { return twips / twipsParPixelPage; }

// The figure text's member by name, a get or a let.
const Membre& membreTexteDeLaFigure(std::int32_t genre) {
    // The get and the let share one name, so the kind has to match as well.
    for (const Membre& m : tableDesMembres())
        if (std::strcmp(m.nom, "TexteDeLaFigure") == 0 && m.genre == genre) return m;
    throw Echec("Membre inconnu : TexteDeLaFigure");
}

// Lines of the box as the figure text has them, and back.
std::string lignesDuTexte(const std::string& t) {
    // "a\r\nb" becomes "a\nb"; a '\r' standing alone vanishes without making a line break.
    std::string r;
    for (char c : t)
        if (c != '\r') r += c;
    return r;
}
std::string texteDesLignes(const std::string& t) {
    std::string r;
    for (char c : t) {
        // "a\nb" becomes "a\r\nb". The input must hold bare '\n' ends, as toPlainText() gives
        // them: "\r\n" would come out as "\r\r\n".
        if (c == '\n') r += '\r';
        r += c;
    }
    return r;
}

}  // namespace

// What the host's VKcontrole holds: the control itself first.
ControleFigure& controleDe(VKcontrole* c);

class PageTexteFigure {
public:
    PageTexteFigure(plat::Hwnd parent, const MiseEnPagePage& m) : fenetre_(plat::WindowKind::Child, parent) {
        fenetre_.setClientSize(pixelsPage(m.largeur), pixelsPage(m.hauteur));
        plat::setWindowText(fenetre_.handle(), "TexteDeLaFigure");
        QWidget* client = fenetre_.client();
        client->setObjectName(m.classe);
        auto* etiquette = new QLabel(QStringLiteral("TexteDeLaFigure:"), client);
        etiquette->setGeometry(pixelsPage(5910), pixelsPage(120), pixelsPage(2700), pixelsPage(240));
        texte_ = new QPlainTextEdit(client);
        texte_->setObjectName("Text1");
        texte_->setLineWrapMode(QPlainTextEdit::NoWrap);
        texte_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        texte_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        texte_->setGeometry(pixelsPage(m.texteX), pixelsPage(m.texteY), pixelsPage(m.texteL), pixelsPage(m.texteH));
        // The handler captures this, so the page must stay at the address where it was built.
        QObject::connect(texte_, &QPlainTextEdit::textChanged, [this] {
            if (!remplit_) ecrit();
        });
        if (parent) plat::showWindow(fenetre_.handle(), plat::SW_SHOWNOACTIVATE);
    }

    plat::Hwnd fenetre() const { return fenetre_.handle(); }

    void selection(VKcontrole* premier) {
        premier_ = premier;
        std::string t;
        if (premier_) {
            std::vector<Valeur> a;
            try {
                // If the read fails, t stays empty and the box is cleared, not left with the
                // previous control's text.
                t = membreTexteDeLaFigure(VK_LIT).appel(controleDe(premier_), a).enTexte();
            } catch (const std::exception&) {
            }
        }
        // setPlainText() emits textChanged; without the flag the text just read would be written
        // straight back to the control.
        remplit_ = true;
        texte_->setPlainText(plat::toQString(lignesDuTexte(t)));
        remplit_ = false;
    }

    void ecrit() {
        if (!premier_) return;
        std::vector<Valeur> a{Valeur::texte(texteDesLignes(plat::fromQString(texte_->toPlainText())))};
        // A failed write is dropped: the box keeps what was typed, and the Echec does not travel
        // through Qt's signal or the C entry points.
        try {
            membreTexteDeLaFigure(VK_ECRIT).appel(controleDe(premier_), a);
        } catch (const std::exception&) {
        }
    }

private:
    plat::WidgetWindow fenetre_;
    QPlainTextEdit* texte_ = nullptr;
    // Not owned: ecrit() uses it at each edit, so the control must outlive the page or be replaced
    // through selection() first.
    VKcontrole* premier_ = nullptr;
    bool remplit_ = false;
};

const MiseEnPagePage& miseEnPageDuControle() {
    return std::strcmp(identiteDuControle().bibliothequeTypes, "KR0") == 0 ? pageKR0 : pageVR0;
}

}  // namespace controls

struct VKpage {
    controls::PageTexteFigure page;
};

extern "C" {

VKpage* VKPageCree(uintptr_t fenetreParent, VKcontrole* const* controles, int32_t nombre) {
    // Widgets cannot exist without a QApplication. The other entry points accept the null page
    // returned here.
    if (!plat::widgetApplication()) return nullptr;
    // Built in place inside the VKpage, with no move, which keeps the handler's this valid.
    auto* p = new VKpage{controls::PageTexteFigure(fenetreParent, controls::miseEnPageDuControle())};
    p->page.selection(controles && nombre > 0 ? controles[0] : nullptr);
    return p;
}

uintptr_t VKPageFenetre(VKpage* p) { return p ? p->page.fenetre() : 0; }

void VKPageSelectionChangee(VKpage* p, VKcontrole* const* controles, int32_t nombre) {
    // A null array or a count of 0 empties the box, and ecrit() then does nothing until a control
    // is selected.
    if (p) p->page.selection(controles && nombre > 0 ? controles[0] : nullptr);
}

void VKPageApplique(VKpage* p) {
    if (p) p->page.ecrit();
}

void VKPageDetruit(VKpage* p) { delete p; }

}  // extern "C"

// The math-text editor.
#include "plane/mathtext/editeurtextemath.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>

#include "base/erreurs.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/editeurmath.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/memo.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/painterdc.h"
#include "platform/qtext.h"

namespace vr {

namespace {

// Edits a mathematical text of several lines and shows its drawing in a scrolling box. A change in
// the memo calls Edit1Change, which has mesure copy the text and resize the PaintBox; the paint
// event then draws that copy through PaintBox1Paint. Painting does not measure anything, so text
// and extent must already agree when it runs. Copying and applying read the field again first, and
// closing hands the text to the owner through rendResultat and the shared unit state.
enum : std::uint16_t {
    phraseTitre = 11155,
    phraseTexteEnLigne = 11183,
    phraseTexteDessine = 11184,
};
constexpr std::uint16_t contexteAideTexteMath = 1051;
constexpr int hautFenetreTexteMath = 123, largeurClientTexteMath = 530, hauteurClientTexteMath = 300;
// The memo ends at 32 + 84 = 116, which places the template palette at 121, and the label of the
// drawing comes at 150.
constexpr int hautMemo = 32, hauteurMemo = 84, hautDessine = 150;

// Plain load-time state: the library's unloading frees what it holds.
constinit UniteEditeur uniteTexteMath;

class TFenEditTexMath;

class PaintBox final : public QWidget {
public:
    // Keeps a reference to the editor, which must therefore outlive this widget.
    PaintBox(TFenEditTexMath& editeur, QWidget* parent) : QWidget(parent), editeur_(editeur) {}

protected:
    void paintEvent(QPaintEvent*) override;

private:
    TFenEditTexMath& editeur_;
};

class TFenEditTexMath final : public TFenEditeurMath {
public:
    TFenEditTexMath(plat::Hwnd proprietaire, std::string_view texte)
        : TFenEditeurMath(uniteTexteMath, proprietaire, phraseTitre, contexteAideTexteMath, limiteSaisieTexteMath, hautFenetreTexteMath,
                          largeurClientTexteMath, hauteurClientTexteMath),
          texteInitial_(texte),
          texteCourant_(texte) {
        etiquette(phraseTexteEnLigne, 72, 8)->setObjectName("ExpressionEnLigne");
        memo1_ = new MemoLimite(limiteSaisieTexteMath, client());
        memo1_->setObjectName("Memo1");
        memo1_->setGeometry(8, hautMemo, 513, hauteurMemo);
        memo1_->setFont(policeFiche("Times New Roman", 15));
        QPalette p = memo1_->palette();
        p.setColor(QPalette::Text, couleurQt(bleuMarine));
        memo1_->setPalette(p);
        // Filled before textChanged is connected, so Edit1Change does not run for the starting
        // text; the constructor calls mesure itself once the paint box exists.
        memo1_->setPlainText(lignesDuMemo(texte));

        QLabel* dessine = etiquette(phraseTexteDessine, 72, hautDessine);
        dessine->setObjectName("ExpressionDessinee");
        placeSeparateur(hautDessine);
        scrollBox1_ = new QScrollArea(client());
        scrollBox1_->setObjectName("ScrollBox1");
        const int haut = hautDessine + 16 + 5;
        // Here haut is 150 + 16 + 5 = 171, and 171 + 32 is below 300, so the box is 300 - 171 - 2
        // = 127 pixels high. A form too short for that would get 30.
        scrollBox1_->setGeometry(8, haut, 513, haut + 32 < hauteurClientTexteMath ? hauteurClientTexteMath - haut - 2 : 30);
        QPalette fond = scrollBox1_->viewport()->palette();
        fond.setColor(QPalette::Window, couleurQt(blanc));
        scrollBox1_->viewport()->setPalette(fond);
        scrollBox1_->viewport()->setAutoFillBackground(true);
        // Created without a parent because setWidget, below, makes the scroll area its owner.
        paintBox1_ = new PaintBox(*this, nullptr);
        paintBox1_->setObjectName("PaintBox1");
        scrollBox1_->setWidget(paintBox1_);
        mesure();
        // An empty text has no extent, so the box stays hidden until something is typed.
        paintBox1_->setVisible(aTexte_);

        QObject::connect(memo1_, &QPlainTextEdit::textChanged, [this] { base::gardeEntree([this] { Edit1Change(); }); });
        installe(memo1_, hautMemo + hauteurMemo);
    }
    ~TFenEditTexMath() override { destroy(); }

    void PaintBox1Paint(plat::Dc& dc) {
        SetTexteCoul(dc, 1);
        SetFontTailleEtType(0, 0);
        // On the second character, as hosts have always seen it.
        const bool accolade = texteCourant_.size() > 1 && texteCourant_[1] == '{';
        // The origin leaves a margin of 5 pixels above the drawing: with dessus_ at -12 it lies 17
        // pixels down.
        if (aTexte_ && !accolade)
            expformTexteColExpColTxtTypExpTypTxtTaille(dc, std::string_view(texteCourant_), 1, 0,
                                                       double(5 - dessus_) / haut(), 1, 2, 0, 0);
        SetFontTailleEtType(0, 0);
    }

protected:
    std::string texteChamp() const override {
        // The memo's line breaks are converted on the way out, and lignesDuMemo does the reverse
        // on the way in; text crossing this border needs the matching conversion.
        return memo1_ ? texteAvecFinsDeLigne(memo1_->toPlainText()) : std::string();
    }
    std::size_t longueurChamp() const override { return memo1_ ? memo1_->longueur() : 0; }
    std::size_t longueurSelection() const override { return memo1_ ? memo1_->selection() : 0; }
    void insereDansChamp(const std::string& texte) override {
        if (memo1_) memo1_->insertPlainText(lignesDuMemo(texte));
    }

    void CopierDessinClick() override {
        mesure();
        // With no text the measures are those of an earlier one, so nothing is copied.
        if (!aTexte_) return;
        const std::int32_t hauteur = dessous_ - dessus_;
        auto metafichier = metafichierImage(largeur_, hauteur);
        // The picture has no margin, unlike the screen: the origin is moved down by -dessus_
        // alone, which puts the top of the drawing at 0.
        expformTexteColExpColTxtTypExpTypTxtTaille(*metafichier, std::string_view(texteCourant_), 1, 0,
                                                   -double(dessus_) / haut(), 1, 2, 0, 0);
        poseImageDansPressePapiers(std::move(metafichier), largeur_, hauteur, handle());
    }

    void preFermeture(bool annule) override {
        if (annule) {
            texteCourant_ = texteInitial_;
        } else {
            mesure();
            // An empty field is handed over as one blank, so an applied result has at least one
            // character.
            if (!aTexte_) texteCourant_.assign(1, ' ');
        }
        // Moved to a local that lives through rendResultat, while the members are emptied before
        // it.
        const std::string resultat = std::move(texteCourant_);
        texteCourant_.clear();
        texteInitial_.clear();
        // The window is only hidden afterwards; with this flag down, a late paint draws no text.
        aTexte_ = false;
        rendResultat(resultat);
    }

private:
    void mesure() {
        texteCourant_ = texteChamp();
        aTexte_ = !texteCourant_.empty();
        // The old extent and box size stay as they are for an empty text, so callers must test
        // aTexte_ before using them.
        if (!aTexte_) return;
        const Encombrement e = encombrementTexte(texteCourant_.c_str(), grilleCourante());
        dessus_ = e.dessus;
        dessous_ = e.dessous;
        largeur_ = e.largeur;
        // The height adds 8 pixels, 5 above and 3 below: dessus_ -12 and dessous_ 20 give a box of
        // 40, with the drawing from 5 to 37.
        if (paintBox1_) paintBox1_->resize(largeur_ + 2, dessous_ - dessus_ + 8);
    }

    void Edit1Change() {
        if (!paintBox1_) return;
        // Hidden while text and size change, and shown again only if there is something to draw.
        paintBox1_->hide();
        mesure();
        if (aTexte_) paintBox1_->show();
        paintBox1_->update();
    }

    // These pointers become null when Qt deletes the widgets, hence the tests before use.
    QPointer<MemoLimite> memo1_;
    QPointer<QScrollArea> scrollBox1_;
    QPointer<PaintBox> paintBox1_;
    // Held whole, however long the starting text.
    std::string texteInitial_;
    // The text as last measured, which painting and copying use in place of the field.
    std::string texteCourant_;
    bool aTexte_ = false;
    std::int32_t dessus_ = 0, dessous_ = 0, largeur_ = 0;
};

void PaintBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), couleurQt(blanc));
    // Declared after the painter it draws with, so it is destroyed first.
    plat::PainterDc dc(painter);
    base::gardeEntree([&] { editeur_.PaintBox1Paint(dc); });
}

}  // namespace

std::int32_t afficheEditeurTexteMathematique(plat::Hwnd proprietaire, const char* texte) {
    return afficheEditeur<TFenEditTexMath>(uniteTexteMath, proprietaire, texte);
}

// The caller receives the block and must free it; the editor is gone afterwards, and a new one can
// be opened.
plat::HGlobal termineEditeurTexteMathematique() { return termineEditeur(uniteTexteMath); }
void libereEditeurTexteMathematique() { libereEditeur(uniteTexteMath); }
plat::Hwnd fenetreEditeurTexteMathematique() { return uniteTexteMath.editeur ? uniteTexteMath.editeur->handle() : 0; }

}  // namespace vr

VK_EXPORT std::int32_t AfficheEditeurTexteMathematique(plat::Hwnd proprietaire, const char* texte) {
    return base::gardeEntree<std::int32_t>(1,
                                           [&] { return vr::afficheEditeurTexteMathematique(proprietaire, texte); });
}

VK_EXPORT plat::HGlobal TermineEditeurTexteMathematique() {
    return base::gardeEntree<plat::HGlobal>(0, [] { return vr::termineEditeurTexteMathematique(); });
}

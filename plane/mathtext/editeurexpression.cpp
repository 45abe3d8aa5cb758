// The expression editor.
#include "plane/mathtext/editeurexpression.h"

#include <QLabel>
#include <QLineEdit>
#include <QValidator>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "plane/foundation/phrases.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/editeurmath.h"
#include "plane/mathtext/ensembles.h"
#include "plane/mathtext/fiches.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "platform/dialogs.h"
#include "platform/qtext.h"

namespace vr {

namespace {

// Lets the user edit one line of expression text and see it drawn underneath. A change in the
// field invalidates the window, and the next paint reaches peintApercu, which draws from what
// mesure reads. The copy and apply commands call mesure first too, because the trimmed text, its
// extent and the syntax flag are shared members that are stale until then. Closing passes a string
// to rendResultat, which leaves it in the unit state for the owner; termineEditeurExpression then
// collects it and deletes the editor.
enum : std::uint16_t {
    phraseSyntaxeIncorrecte = 547,
    phraseDessinNonCopiable = 11153,
    phraseTitre = 11154,
    phraseExpressionEnLigne = 11181,
    phraseExpressionDessinee = 11182,
    phraseConfirmation = 11185,
};
constexpr std::uint16_t contexteAide = 1050;
constexpr int hautFenetre = 173, largeurClient = 535, hauteurClient = 215;
// The separator, the label and the preview are placed from this height: lines at 90 and 92, label
// at 96, top of the drawing at 117.
constexpr int hautDessinee = 96;

// Plain load-time state: the library's unloading frees what it holds.
constinit UniteEditeur unite;

// The limit holds for what the user types: a longer starting text stays whole and may be
// shortened, but no change may make a text longer than both the limit and what it was.
class LimiteSaisie final : public QValidator {
public:
    // The previous length is held by reference, so that the validator sees it change after an
    // edit; the variable must outlive the validator.
    LimiteSaisie(qsizetype limite, const qsizetype& avant, QObject* parent)
        : QValidator(parent), limite_(limite), avant_(avant) {}
    State validate(QString& texte, int&) const override {
        // With a limit of 80 and a starting text of 100, deleting down to 95 is accepted and 95
        // becomes the new bound, so 96 is then refused. Below 80 the limit itself is the bound.
        return texte.size() <= std::max(limite_, avant_) ? Acceptable : Invalid;
    }

private:
    qsizetype limite_;
    const qsizetype& avant_;
};

class TFenEditExp final : public TFenEditeurMath {
public:
    TFenEditExp(plat::Hwnd proprietaire, std::string_view texte)
        : TFenEditeurMath(unite, proprietaire, phraseTitre, contexteAide, limiteSaisieExpression, hautFenetre,
                          largeurClient, hauteurClient),
          texteInitial_(texte) {
        etiquette(phraseExpressionEnLigne, 72, 8)->setObjectName("ExpressionEnLigne");
        etiquette(phraseExpressionDessinee, 72, hautDessinee)->setObjectName("ExpressionDessinee");
        placeSeparateur(hautDessinee);
        edit1_ = new QLineEdit(client());
        edit1_->setObjectName("Edit1");
        edit1_->setGeometry(8, 32, 513, 24);
        edit1_->setFont(policeFiche("MS Sans Serif", 13));
        // The starting text is held whole, however long.
        edit1_->setText(plat::toQString(texte));
        // Set by hand, because textChanged is not connected yet and the validator created next
        // reads this length.
        longueurAvant_ = edit1_->text().size();
        edit1_->setValidator(new LimiteSaisie(qsizetype(limiteSaisieExpression), longueurAvant_, edit1_));
        QObject::connect(edit1_, &QLineEdit::textChanged, [this](const QString& t) {
            longueurAvant_ = t.size();
            plat::invalidateRect(handle(), nullptr, true);  // the drawing follows the typing
        });
        installe(edit1_, 32 + 24);
    }
    // The window goes while this class is still whole: after this destructor, calls such as
    // texteChamp would reach the pure virtual functions of the base.
    ~TFenEditExp() override { destroy(); }

protected:
    std::string texteChamp() const override { return edit1_ ? plat::fromQString(edit1_->text()) : std::string(); }
    std::size_t longueurChamp() const override { return edit1_ ? std::size_t(edit1_->text().size()) : 0; }
    std::size_t longueurSelection() const override {
        return edit1_ ? std::size_t(edit1_->selectedText().size()) : 0;
    }
    void insereDansChamp(const std::string& texte) override {
        if (edit1_) edit1_->insert(plat::toQString(texte));
    }

    void peintApercu(plat::Dc& dc) override {
        mesure();
        const std::string dessin = syntaxeValide_ ? entreBarres(expression_) : expression_ + " ???";
        const double gauche = edit1_ ? edit1_->x() : 8;
        // The drawing origin is converted from pixels to cells. With dessus_ at -10 the origin
        // lies at 117 + 10 = 127 pixels, so the highest point of the expression touches 117.
        KRexpformTailleTypCol(dc, dessin, 0, gauche / larg(), double(hautDessinee + 16 + 5 - dessus_) / haut(), 0, 1);
    }

    void CopierDessinClick() override {
        mesure();
        if (!syntaxeValide_) {
            base::afficheMessage(phraseDeNumero(phraseSyntaxeIncorrecte), phraseDeNumero(phraseDessinNonCopiable));
            return;
        }
        // Heights are relative to the drawing origin: dessus_ -10 and dessous_ 6 give a picture 16
        // pixels high, with its origin 10 pixels below the top.
        const std::int32_t hauteur = dessous_ - dessus_;
        auto metafichier = metafichierImage(largeur_, hauteur);
        {
            const SaveDCInterdit interdit;
            KRexpformTailleTypCol(*metafichier, entreBarres(expression_), 0, 0, -double(dessus_) / haut(), 0, 1);
        }
        poseImageDansPressePapiers(std::move(metafichier), largeur_, hauteur, handle());
    }

    void preFermeture(bool annule) override {
        std::string resultat;
        if (annule) {
            // Cancelling gives back the starting text as received, neither trimmed nor checked.
            resultat = texteInitial_;
        } else {
            mesure();
            // Without a Yes to the question the method returns before rendResultat, so the editor
            // stays open and the owner hears nothing.
            if (!syntaxeValide_ &&
                base::questionOuiNonAnnuler(phraseDeNumero(phraseConfirmation), plat::getWindowText(handle()), 1) !=
                    plat::IDYES)
                return;
            // mesure turns an empty or blank field into one blank, and that blank is handed over
            // as "?".
            resultat = expression_ == " " ? "?" : expression_;
        }
        rendResultat(resultat);
    }

private:
    // The expression trimmed (one blank when empty) and its extent around "\expression\".
    void mesure() {
        expression_ = texteChamp();
        base::oteBlancsExtremes(expression_);
        // Keeps at least one character between the bars for measuring and drawing.
        if (expression_.empty()) expression_.assign(1, ' ');
        bool valide = false;
        const Encombrement e = encombrementExpression(entreBarres(expression_), valide, grilleCourante());
        dessus_ = e.dessus;
        dessous_ = e.dessous;
        largeur_ = e.largeur;
        syntaxeValide_ = valide;
    }

    QPointer<QLineEdit> edit1_;
    qsizetype longueurAvant_ = 0;
    std::string texteInitial_;
    std::string expression_;
    // Pixel extent from the last mesure; dessus_ and dessous_ are counted from the drawing origin.
    std::int32_t dessus_ = 0, dessous_ = 0, largeur_ = 0;
    bool syntaxeValide_ = false;
};

}  // namespace

std::int32_t afficheEditeurExpression(plat::Hwnd proprietaire, const char* texte) {
    return afficheEditeur<TFenEditExp>(unite, proprietaire, texte);
}

plat::HGlobal termineEditeurExpression() { return termineEditeur(unite); }
void libereEditeurExpression() { libereEditeur(unite); }
// Tests the editor and not its visibility, since a closed editor is merely hidden until its result
// is taken.
plat::Hwnd fenetreEditeurExpression() { return unite.editeur ? unite.editeur->handle() : 0; }

}  // namespace vr

VK_EXPORT std::int32_t AfficheEditeurExpression(plat::Hwnd proprietaire, const char* texte) {
    return base::gardeEntree<std::int32_t>(1, [&] { return vr::afficheEditeurExpression(proprietaire, texte); });
}

VK_EXPORT plat::HGlobal TermineEditeurExpression() {
    return base::gardeEntree<plat::HGlobal>(0, [] { return vr::termineEditeurExpression(); });
}

/*
 * Gives a host program its entry points to space figures, each designated by a slot number. The
 * entries run inside base::gardeEntree, and those that act on an existing figure look it up first
 * and do nothing when it is not there. Both ways of creating a figure meet in remplitFigureKR,
 * which also applies the parameter text kept in the window's proprietes. Mouse and key events
 * become message records for the dispatcher. Setting a scalar, running a command and changing the
 * copy width are held in a ChangementDemande that is accepted as the last step.
 */
#include "space/ui/interfacehote.h"

#include <cstring>
#include <string>
#include <utility>

#include "base/annexe.h"
#include "base/chainefixe.h"
#include "base/erreurs.h"
#include "base/messages.h"
#include "fenetres/fenetrefigure.h"
#include "fenetres/hotefigure.h"
#include "platform/cursor.h"
#include "platform/memory.h"
#include "platform/pictures.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/langues.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/commandes.h"
#include "space/model/formules.h"
#include "space/model/sauvegardefigure.h"
#include "space/solids/cadrage.h"
#include "space/solids/mouvement.h"
#include "space/solids/peinture.h"
#include "space/solids/sortieimage.h"
#include "space/ui/creationfigure.h"
#include "space/ui/evenements.h"
#include "space/ui/fenetrefigure.h"
#include "space/ui/menusfigure.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr std::size_t longueurParametresKR = 255;
constexpr std::size_t longueurTitreKR = 80;
constexpr std::uint16_t phraseChargementImpossibleKR = 11112;
constexpr std::uint16_t phraseErreurKR = 11114;
constexpr std::int32_t blancFenetreKR = 0xFFFFFF;
// Tool windows that set their own cursor: the Styles window, the command dialog and the
// function-by-values editor.
constexpr std::uint8_t genresCurseurPropreKR[] = {132, 129, 138};

// A string_view cannot be built from a null pointer, so a null text from the host becomes an empty
// one.
std::string_view vueHoteKR(const char* texte) { return texte ? std::string_view(texte) : std::string_view{}; }

// A message record for the dispatcher, the position as the host gives it.
void transmetHoteKR(std::int32_t numero, std::int32_t message, std::int32_t w, std::int32_t l) {
    // The record is local: its address holds only for the duration of the call.
    TmessageFigure m{message, w, l, 0};
    traiteMessageKRParNumero(numero, &m);
}

// Steps shared by the creation and the re-creation of a slot: the figure drawing into
// `dessin`, its text and parameters, its drawing. False when the figure could not be made.
bool remplitFigureKR(std::int32_t n, TKRFen& v, plat::Hwnd dessin, const char* fichier, const char* texte,
                     const char* parametres) {
    const std::string_view nom = vueHoteKR(fichier);
    // A name that does not fit is refused, never cut into another file's name.
    if (nom.size() > base::ChaineCourte::capacite) return false;
    TfigureKorimble* f = creeFigureDansFenetre(dessin, base::ChaineCourte::de(nom),
                                               static_cast<std::int32_t>(base::ChaineCourte::capacite), n);
    if (!f) return false;
    f->fenetreHote = v.hote();
    f->fenetreDessinHote = dessin;
    f->fenetreFigure = v.handle();
    // Zero means not known yet: KRCreeFig or the first KRRepeintFigure fills it with the root
    // window of the host.
    f->fenetreParentHote = 0;
    // A list registered while the file was read names the host's window, which drops 2074.
    if (f->variablesPartagees) f->variablesPartagees->fenetreFigure = fenetreVariablesPartagees(*f);
    // Cut to 255 characters, and stored before appliqueParametresFigure, which reads the title and
    // the picture name from here.
    v.proprietes = std::string(vueHoteKR(parametres).substr(0, longueurParametresKR));
    f->couleurFond = blancFenetreKR;
    if (!vueHoteKR(texte).empty()) {
        // The language found in the text is applied before the text is run; a code of 0 leaves the
        // current language.
        if (const TcodeLangue langue = langueDuTexteFigure(texte); langue != 0) KRappliqueLangue(langue);
        if (crochetsHoteKR().executeTexte) crochetsHoteKR().executeTexte(static_cast<std::int16_t>(n), texte);
    } else if (nom.empty()) {
        // Reached only with neither text nor file name: the new figure then shows its objetRxyz in
        // the drawn style. Otherwise the style is left as the file or the text set it.
        appliqueStyle(objetNumero(*f, objetRxyz).style, commandeStyleDessine);
    }
    appliqueParametresFigure(n);
    // Looked up again by number, since f would dangle if running the text had removed or replaced
    // the figure. A figure gone by now makes the whole creation return false.
    if ((f = figureDeNumero(n))) {
        ajusteTailleFenetre(*f);
        prepareDessinComplet(*f);
    }
    return f != nullptr;
}

}  // namespace

CrochetsHoteKR& crochetsHoteKR() {
    // Built at the first call, so units can fill the hooks while the library loads, whatever the
    // order of their static objects.
    static CrochetsHoteKR c;
    return c;
}

// "Nom=Cube;BitMap=a.bmp" gives "Cube : "; without "Nom=", slot 3 gives the default name ending in
// 3, then " : ". The name stops at the first comma, slash or semicolon.
std::string titreDesParametres(std::string_view p, std::int32_t numero) {
    std::string titre;
    const std::size_t nom = p.find("Nom=");
    if (nom == std::string_view::npos) {
        titre = "Figure-Korimble n\xB0" + std::to_string(numero);
    } else {
        const std::string_view reste = p.substr(nom + 4);
        // With no separator, find_first_of returns npos, the largest value, and the minimum falls
        // back to 80 characters.
        titre = std::string(reste.substr(0, std::min(reste.find_first_of(",/;"), longueurTitreKR)));
    }
    titre += " : ";
    // The limit covers the suffix too: a name of 78 characters makes 81 and loses the last space,
    // and one of 80 loses the whole suffix.
    if (titre.size() > longueurTitreKR) titre.resize(longueurTitreKR);
    return titre;
}

std::string imageDesParametres(std::string_view p) {
    const std::size_t debut = p.find("BitMap=");
    if (debut == std::string_view::npos) return {};
    const std::string_view reste = p.substr(debut + 7);
    // Only a semicolon ends the picture name, so slashes and commas stay in a path, unlike in the
    // title. With no semicolon the rest of the text is taken.
    return std::string(reste.substr(0, reste.find(';')));
}

void appliqueParametresFigure(std::int32_t numero) {
    const FigureHoteKR h = figureHoteKR(numero);
    if (!h) return;
    TfigureKorimble& f = *h.figure;
    f.titreFigure.affecte(titreDesParametres(h.fenetre->proprietes, numero));
    h.fenetre->nomImageFond = imageDesParametres(h.fenetre->proprietes);
    if (h.fenetre->nomImageFond.empty()) return;
    const plat::HBitmap image = plat::loadPictureFile(h.fenetre->nomImageFond);
    if (image == 0) {
        // Takes the name out for the message and empties the field in one step, so the window does
        // not keep the name of a picture that failed to load.
        const std::string nom = std::exchange(h.fenetre->nomImageFond, {});
        base::afficheMessage(phraseDeNumero(phraseChargementImpossibleKR) + "\r\n" + nom,
                             phraseDeNumero(phraseErreurKR));
        return;
    }
    // The former picture is freed only once the new one is loaded; a failed load returns earlier
    // and leaves it in place.
    if (f.imageHote != 0) plat::deleteObject(f.imageHote);
    f.imageHote = image;
    f.imageHoteActive = 1;
}

}  // namespace kr

using namespace kr;

std::int16_t KRCreeFigEtRenvoieNumero(plat::Hwnd hote, const char* fichier, const char* texte,
                                      const char* parametres) {
    return base::gardeEntree(std::int16_t{0}, [&]() -> std::int16_t {
        // The first slot free of a figure of any kind: a main-program figure has no window.
        const std::int32_t n = fen::premierNumeroLibre([](std::int32_t k) {
            return !figureDeNumero(k) && !fenetreFigureHote(k);
        });
        // 0 is not a slot: it means that none is free, and it is also what the host receives.
        if (n == 0) {
            afficheErreur(erreurStructureSaturee);
            return 0;
        }
        // The filling function captures the arguments by reference, so it must run before this
        // call returns. KRdetruitFigureMeme is passed along as the way to destroy the figure.
        return fen::ouvreFigureHote(
            tableFenetresFigures, n, hote, crochetsFenetreKR(),
            [&](TKRFen& v) { return remplitFigureKR(n, v, hote, fichier, texte, parametres); }, KRdetruitFigureMeme);
    });
}

// Makes the figure of an existing slot anew, keeping its host window. The old figure is destroyed
// first because the new one takes the same number; a slot without a window is ignored.
void KRCreeFig(std::int16_t numero, const char* fichier, const char* texte, const char* parametres) {
    base::gardeEntree([&] {
        TKRFen* v = fenetreFigureHote(numero);
        if (!v) return;
        if (figureDeNumero(numero)) KRdetruitFigureMeme(numero);
        // Draws in the slot's own window when it is visible, otherwise directly in the host's.
        const plat::Hwnd dessin = plat::isWindowVisible(v->handle()) ? v->handle() : v->hote();
        if (!remplitFigureKR(numero, *v, dessin, fichier, texte, parametres)) return;
        if (TfigureKorimble* f = figureDeNumero(numero); f && f->fenetreParentHote == 0)
            f->fenetreParentHote = fen::fenetreRacine(v->hote());
    });
}

void KRSize(std::int16_t numero, std::int32_t) {
    base::gardeEntree([&] {
        // The figure is resized only when suitTailleHote returns true for its window.
        if (const FigureHoteKR h = figureHoteKR(numero); h && fen::suitTailleHote(*h.fenetre))
            redimensionneFigure(*h.figure);
    });
}

void KRRepeintFigure(std::int16_t numero, plat::Dc* dc) {
    base::gardeEntree([&] {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h || !dc) return;
        if (h.figure->fenetreParentHote == 0) h.figure->fenetreParentHote = fen::fenetreRacine(h.fenetre->hote());
        // Set before the painting, so that the flag already holds while the figure is drawn.
        h.fenetre->peinteParHote = true;
        repeintFigureKRparNumero(numero, dc);
    });
}

void KRMouseDown(std::int16_t numero, std::int16_t bouton, std::int16_t code, float x, float y) {
    base::gardeEntree([&] {
        const FigureHoteKR h = figureHoteKR(numero);
        // The press goes first to pressionHoteActive, and the code counts only if that returns
        // true: 1 opens the menu, 3 starts direct execution if its hook is filled, 5 sends a
        // key-up to the host's window. Other codes do nothing more here.
        if (!h || !fen::pressionHoteActive(*h.fenetre, bouton, x, y)) return;
        if (code == 1)
            KRAfficheMenu(numero);
        else if (code == 3 && crochetsHoteKR().executionDirecte)
            crochetsHoteKR().executionDirecte(numero);
        else if (code == 5)
            plat::send(h.fenetre->hote(), plat::WM_KEYUP, fen::toucheVersionHote, 0);
    });
}

void KRMouseUp(std::int16_t numero, std::int16_t bouton, std::int16_t, float x, float y) {
    base::gardeEntree([&] {
        // Button 1 is the left one and 2 the right one; a release of another button is dropped.
        if (!figureHoteKR(numero) || (bouton != 1 && bouton != 2)) return;
        transmetHoteKR(numero, bouton == 1 ? messageFigureGaucheHaut : messageFigureDroitHaut, 0,
                       fen::positionPression(x, y));
    });
}

void KRMouseMove(std::int16_t numero, std::int16_t, std::int16_t, float x, float y) {
    base::gardeEntree([&] {
        if (figureHoteKR(numero)) transmetHoteKR(numero, messageFigureSouris, 0, fen::positionPression(x, y));
    });
}

void KRKeyDown(std::int16_t numero, std::int16_t touche) {
    base::gardeEntree([&] {
        // Passing through 16 unsigned bits avoids sign extension: a key given as -1 arrives as
        // 65535.
        if (figureHoteKR(numero)) transmetHoteKR(numero, messageFigureToucheBas, static_cast<std::uint16_t>(touche), 0);
    });
}

void KRKeyPress(std::int16_t numero, std::int16_t caractere) {
    base::gardeEntree([&] {
        if (figureHoteKR(numero))
            transmetHoteKR(numero, messageFigureCaractere, static_cast<std::uint16_t>(caractere), 0);
    });
}

void KRDetruitFigure(std::int16_t numero) {
    base::gardeEntree([&] { fen::fermeFigureHote(tableFenetresFigures, numero, KRdetruitFigureMeme); });
}

void KRChangeCouleurFondFigure(std::int16_t numero, std::int32_t couleur) {
    base::gardeEntree([&] {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return;
        // Every colour shows as it is.
        const std::int32_t c = couleur < 0 ? 0 : (couleur & 0xFFFFFF);
        // The window and the figure each hold the background, so both get the same value before
        // the drawing is prepared again.
        h.fenetre->setBackground(static_cast<plat::Colorref>(c));
        h.figure->couleurFond = c;
        ajusteTailleFenetre(*h.figure);
        prepareDessinComplet(*h.figure);
        redessineFigure(*h.figure);
    });
}

void KRRedessineBrutal(std::int16_t numero) {
    base::gardeEntree([&] {
        if (const FigureHoteKR h = figureHoteKR(numero)) reconstruitDessinFigure(*h.figure);
    });
}

// Returns 0 in every case, so the host cannot tell from it whether the value was set.
std::int16_t KRAffecteScalaire(std::int16_t numero, const char* nom, double valeur) {
    base::gardeEntree([&] {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return;
        TfigureKorimble& f = *h.figure;
        const int a = chercheObjetDeCategorie(f, vueHoteKR(nom), categorieReel);
        // Only a free real variable can be set; another kind of real object is left alone.
        if (a == 0 || objetNumero(f, a).codeConstruction != codeVariableReelleLibre) return;
        // Opened before the value is written and accepted after the recalculation, so that it
        // spans the whole change.
        ChangementDemande changement(f);
        reelNumero(f, objetNumero(f, a).premierReel) = valeur;
        // Holds just the changed variable; the recalculation starts from it and goes on to what
        // depends on it.
        TensembleObjets change;
        change.ajoute(static_cast<std::uint8_t>(a));
        recalculeEtRedessineDependants(f, change);
        f.figureModifiee = 1;
        changement.accepte();
    });
    return 0;
}

double KRValeurScalaireDouble(std::int16_t numero, const char* nom) {
    return base::gardeEntree(valeurScalaireAbsente, [&] {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return valeurScalaireAbsente;
        const TfigureKorimble& f = *h.figure;
        const std::string_view n = vueHoteKR(nom);
        // The three rotation names are tested before the objects, so a real object bearing one of
        // them cannot be read through this entry.
        if (n == "rotVerticale") return f.angleVertical;
        if (n == "rotHorizontale") return f.angleHorizontal;
        if (n == "rotFrontale") return f.angleFrontal;
        const int a = chercheObjetDeCategorie(f, n, categorieReel);
        if (a == 0) return valeurScalaireAbsente;
        // An object that exists but is invalid has its own return value, distinct from the one for
        // an unknown name or figure.
        if (objetNumero(f, a).objetInvalide) return valeurScalaireInvalide;
        return reelObjet1(f, a);
    });
}

void KRExecuteCommande(std::int16_t numero, const char* nom) {
    base::gardeEntree([&] {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return;
        const int a = chercheObjetDeCategorie(*h.figure, vueHoteKR(nom), categorieCommande);
        if (a == 0) return;
        ChangementDemande changement(*h.figure);
        // The command runs between the opening and the acceptance of the change, so its effects
        // belong to one change.
        executeObjetCommande(*h.figure, a);
        changement.accepte();
    });
}

void KRCopierDessin(std::int16_t numero) {
    base::gardeEntree([&] {
        if (const FigureHoteKR h = figureHoteKR(numero)) copieImageFigure(*h.figure, copieBitmapEcran);
    });
}

// The copy width the figure keeps is written with its text (for a width above 0): a change
// like any other, kept only when the figure can still be saved. The picture is copied at the
// width asked whatever becomes of the figure.
void KRCopierDessinAjuste(std::int16_t numero, std::int16_t largeur) {
    base::gardeEntree([&] {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return;
        TfigureKorimble& f = *h.figure;
        if (f.millimetresReference != largeur || f.referenceLargeurImage != 1) {
            // Worked out before the old width is overwritten: going from 0 to 120 or from 120 to 0
            // counts as written, going from 0 to -1 does not.
            const bool ecrite = f.millimetresReference > 0 || largeur > 0;
            ChangementDemande changement(f);
            f.millimetresReference = largeur;
            f.referenceLargeurImage = 1;
            if (ecrite) f.figureModifiee = 1;
            changement.accepte();
        }
        // The figure is looked up again because the change above has ended by now, and f must not
        // be used past it.
        if (const FigureHoteKR apres = figureHoteKR(numero)) copieImageFigure(*apres.figure, copieBitmapAjustee, largeur);
    });
}

plat::HGlobal KRNomLibreActif(std::int16_t numero) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const FigureHoteKR h = figureHoteKR(numero);
        // With no piloted object the host gets 0, whereas KRDernierLibreBouge hands over a block
        // made from an empty string when nothing has moved.
        if (!h || h.figure->objetPilote == 0) return 0;
        return fen::blocPourHote(nomObjet(*h.figure, h.figure->objetPilote));
    });
}

plat::HGlobal KRDernierLibreBouge(std::int16_t numero) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return 0;
        const int o = h.figure->dernierLibreBouge;
        return fen::blocPourHote(o != 0 ? nomObjet(*h.figure, o) : std::string());
    });
}

std::int16_t KRObjetValide(std::int16_t numero, const char* nom) {
    return base::gardeEntree(std::int16_t{0}, [&]() -> std::int16_t {
        const FigureHoteKR h = figureHoteKR(numero);
        if (!h) return 0;
        const int o = numeroObjetDesigne(*h.figure, vueHoteKR(nom));
        // An unknown name and an invalid object both give 0; only an object that is found and
        // valid gives 1.
        return o != 0 && !objetNumero(*h.figure, o).objetInvalide ? 1 : 0;
    });
}

void CurseurKR() {
    base::gardeEntree([] {
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        // While one of the listed tool windows is open the cursor is left as it is. Without a
        // shared table there is nothing to check, and the cursor is set.
        if (t)
            for (const std::uint8_t g : genresCurseurPropreKR)
                if (t->typeFenetreAnnexe == g) return;
        // Loaded at the first call that gets this far, then kept for the later ones.
        static const plat::HCursor curseur = plat::loadCursor("KR");
        plat::setCursor(curseur);
    });
}

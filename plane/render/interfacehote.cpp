/*
 * Gives a host program its functions on figures named by number: creating and closing them in a
 * host window, reading and changing their objects, copying the picture, and drawing text on a
 * device context of the host. Creation and re-creation share one filling routine, which reads the
 * file, runs the text, applies the properties and then computes the drawing. The entries look the
 * figure up again at each call, and a number without a figure ends quietly with an empty answer.
 * Texts go back as global memory blocks. Changes to objects are wrapped in a ChangementDemande,
 * which is accepted at the end.
 */
#include "plane/render/interfacehote.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "base/annexe.h"
#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/messages.h"
#include "base/nombres.h"
#include "fenetres/hotefigure.h"
#include "plane/foundation/langues.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/mathtext/dessinlignes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"
#include "plane/model/catalogue.h"
#include "plane/model/commandes.h"
#include "plane/model/demande.h"
#include "plane/model/formules.h"
#include "plane/model/miseajour.h"
#include "plane/model/objets.h"
#include "plane/model/sauvegardefigure.h"
#include "plane/model/styles.h"
#include "plane/render/blocdessin.h"
#include "plane/render/cadrage.h"
#include "plane/render/creationfigure.h"
#include "plane/render/evenements.h"
#include "plane/render/fenetrefigure.h"
#include "plane/render/imagefigure.h"
#include "plane/render/menusfigure.h"
#include "plane/render/pipeline.h"
#include "plane/text/definitions.h"
#include "plane/text/ecriture.h"
#include "plane/text/execution.h"
#include "plane/text/lecture.h"
#include "platform/cursor.h"
#include "platform/memory.h"
#include "platform/pictures.h"
#include "platform/timer.h"
#include "platform/widgetwindow.h"

namespace vr {

namespace {

// VRValeurScalaireDouble returns these two in place of a reading: the first when the figure or the
// real is not found, the second when the object exists but is not valid at the moment. A host has
// to compare with them before using the number.
constexpr double valeurObjetAbsent = 2.430733063294;
constexpr double valeurObjetInvalide = 1.430175116073;
// The size includes the final zero, so the longest text that fits has 65535 characters.
constexpr std::size_t tailleBlocTexte = 65536;
constexpr std::uint16_t phraseChargementImpossibleHote = 11112;
constexpr std::uint16_t phraseErreurHote = 11114;
constexpr std::uint8_t styleRoxyVisible = 41;
constexpr base::Couleur blancFenetre = 0xFFFFFF;

// A string_view must not be built from a null pointer, so a null argument from the host is treated
// as an empty text.
std::string_view vue(const char* texte) { return texte ? std::string_view(texte) : std::string_view{}; }

// The figure of a number made for a host, with its window.
using FigureHote = fen::FigureHote<TfigureVarenda>;
// Callers test the result before using either member, since they go on to dereference both the
// figure and its window.
FigureHote figureHote(std::int32_t numero) {
    return fen::figureHote(figureNumero(numero), fenetreFigureHote(numero));
}

// Steps shared by the creation and the re-creation of a slot: the figure in the host window
// (the figure window is hidden), its text and properties, its drawing.
void remplitFigure(std::int32_t n, TVRFen& v, const char* fichier, const char* texte, const char* proprietes,
                   bool videRacine) {
    TfigureVarenda* f = creeFigureDansFenetre(v.hote(), vue(fichier), n);
    if (!f) return;
    f->fenetreHote = v.hote();
    f->fenetreRecouvrement = v.handle();
    // A list registered once the file was read names the host's window, which drops 2074.
    if (f->listeVariablesPartagees) f->listeVariablesPartagees->fenetreFigure = fenetreDessinFigure(*f);
    v.peinteParHote = false;
    v.proprietes = std::string(vue(proprietes));
    f->couleurFond = blancFenetre;
    // A new figure starts without a main host window, and its first repaint looks it up. VRCreeFig
    // passes false and fills the gap itself right after.
    if (videRacine) f->fenetreHotePrincipale = 0;
    // A text takes precedence over the default look: it is run on top of whatever the file gave.
    // The Roxy object receives its style when there is neither text nor file, so a figure read
    // from a file keeps its own.
    if (!vue(texte).empty()) {
        // The language has to be in place before the text is run, because its sentences are read
        // in that language. A result of 0 leaves the current one.
        if (const TcodeLangue langue = langueDuTexteFigure(texte); langue != 0) VRappliqueLangue(langue);
        VRExecuterTexte(static_cast<std::int16_t>(n), texte);
    } else if (vue(fichier).empty()) {
        appliqueStyle(f->objets[objetRoxy].styleObjet, styleRoxyVisible);
    }
    appliqueProprietesFigure(n);
    // Running the text may have replaced or removed the figure, so the earlier pointer is not
    // trusted and the number is looked up again.
    if ((f = figureNumero(n))) {
        ajusteTailleFenetre(*f);
        calculeDessinFigure(*f);
    }
}

bool texteTropLong(const char* texte) { return base::refuseTexteTropLong(phraseDeNumero, vue(texte)); }

std::uint8_t objetDeCategorie(const TfigureVarenda& f, const char* nom, TcategorieObjet categorie) {
    return chercheObjetDeCategorie(f, vue(nom), categorie);
}

}  // namespace

// "Nom=Cercle;Image=a.bmp" gives "Cercle : ", and "Nom=A/B" gives "A/ : " because the slash is
// kept before the stop. Without a name, figure 3 is called "Figure-Varenda n", a degree sign and
// 3. The name is held to 80 characters, and the ending comes on top of them.
std::string titreDesProprietes(std::string_view p, std::int32_t numero) {
    std::string titre;
    const std::size_t nom = p.find("Nom=");
    if (nom == std::string_view::npos) {
        titre = "Figure-Varenda n\xB0" + std::to_string(numero);
    } else {
        // Up to a separator, which is kept unless it is ';'; the last character ends it too.
        for (std::size_t i = nom + 4; i < p.size() && titre.size() < 80; ++i) {
            const char c = p[i];
            if (c == ';') break;
            titre += c;
            if (c == ',' || c == '/') break;
        }
    }
    if (titre.size() > 80) titre.resize(80);
    return titre + " : ";
}

// "Image=" is looked for first and "BitMap=" serves when it is absent: "BitMap=fond.bmp;Nom=A"
// gives "fond.bmp". A value without a semicolon runs to the end of the properties, and an empty
// result means no picture.
std::string imageDesProprietes(std::string_view p) {
    std::size_t debut = p.find("Image=");
    std::size_t cle = 6;
    if (debut == std::string_view::npos) {
        debut = p.find("BitMap=");
        cle = 7;
    }
    if (debut == std::string_view::npos) return {};
    const std::string_view reste = p.substr(debut + cle);
    return std::string(reste.substr(0, reste.find(';')));
}

// Reads the properties kept in the window, so they must be stored there before the call. The title
// is set in each case. When the picture cannot be loaded, its name is erased again, so the figure
// does not name a picture it lacks, and the user is told which file failed.
void appliqueProprietesFigure(std::int32_t numero) {
    const FigureHote h = figureHote(numero);
    if (!h) return;
    TfigureVarenda& f = *h.figure;
    f.titre.affecte(titreDesProprietes(h.fenetre->proprietes, numero));
    const std::string image = imageDesProprietes(h.fenetre->proprietes);
    f.fichierImageFond.affecte(image);
    if (image.empty()) return;
    const plat::HBitmap bitmap = plat::loadPictureFile(image);
    if (bitmap == 0) {
        f.fichierImageFond.vide();
        base::afficheMessage(phraseDeNumero(phraseChargementImpossibleHote) + "\r\n" + image, phraseDeNumero(phraseErreurHote));
        return;
    }
    // The figure holds the bitmap from here on; it is not deleted in this function.
    f.imageFond = bitmap;
}

}  // namespace vr

using namespace vr;

// The length of the text and a free number are settled before a window is opened, so those
// refusals leave nothing to undo. The return value is the figure's number, with 0 for failure.
std::int16_t VRCreeFigEtRenvoieNumero(plat::Hwnd hote, const char* fichier, const char* texte, const char* proprietes) {
    return base::gardeEntree(std::int16_t{0}, [&]() -> std::int16_t {
        if (texteTropLong(texte)) return 0;
        const std::int32_t n = premiereFigureLibre();
        if (n == 0) {
            afficheErreur(erreurStructureSaturee);
            return 0;
        }
        return fen::ouvreFigureHote(tableFenetresFigures, n, hote, crochetsFenetreVR(), [&](TVRFen& v) {
            remplitFigure(n, v, fichier, texte, proprietes, true);
            // Tells the shared code whether the slot really holds a figure after the filling,
            // since reading the file or running the text can leave it empty.
            return figureNumero(n) != nullptr;
        });
    });
}

// Builds another figure in a window that already exists; a number without a window does nothing.
// The window survives the destruction of the old figure and receives the new one.
void VRCreeFig(std::int16_t numero, const char* fichier, const char* texte, const char* proprietes) {
    base::gardeEntree([&] {
        TVRFen* v = fenetreFigureHote(numero);
        // The text is checked before the old figure is destroyed, so a refused text leaves that
        // figure in place.
        if (!v || texteTropLong(texte)) return;
        if (figureNumero(numero)) VRdetruitFigureMeme(numero);
        remplitFigure(numero, *v, fichier, texte, proprietes, false);
        if (TfigureVarenda* f = figureNumero(numero); f && f->fenetreHotePrincipale == 0)
            f->fenetreHotePrincipale = fenetreRacineHote(v->hote());
    });
}

void VRDetruitFigure(std::int16_t numero) {
    // The plane's own destruction function is handed over, so that the shared code can close the
    // window and the figure together.
    base::gardeEntree([&] { fen::fermeFigureHote(tableFenetresFigures, numero, VRdetruitFigureMeme); });
}

// The second argument is ignored: the size is taken from the host window. The figure is resized
// when the shared code reports that its window followed the host.
void VRSize(std::int16_t numero, std::int32_t) {
    base::gardeEntree([&] {
        if (const FigureHote h = figureHote(numero); h && fen::suitTailleHote(*h.fenetre))
            redimensionneFigure(*h.figure);
    });
}

void VRRepeintFigure(std::int16_t numero, plat::Dc* dc) {
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f || !dc) return;
        // The main host window is looked up at the first repaint that finds none recorded. A
        // figure standing in its own window has no host to search from.
        if (f->fenetreHotePrincipale == 0 && !figureAutonome(*f))
            f->fenetreHotePrincipale = fenetreRacineHote(f->fenetreHote);
        // Marked before the painting, so that attendPeintureHote no longer holds back the start-up
        // text during this very repaint.
        if (TVRFen* v = fenetreFigureHote(numero)) v->peinteParHote = true;
        repeintFigureVRparNumero(numero, dc);
    });
}

// The shared code sees the press first, and a false answer from it ends the matter. After that,
// kind 1 opens the menu and kind 3 asks for a line and executes it; other kinds do no more than
// the press itself.
void VRMouseDown(std::int16_t numero, std::int16_t bouton, std::int16_t genre, float x, float y) {
    base::gardeEntree([&] {
        if (const FigureHote h = figureHote(numero); !h || !fen::pressionHoteActive(*h.fenetre, bouton, x, y)) return;
        if (genre == 1)
            VRAfficheMenu(numero);
        else if (genre == 3)
            demandeEtExecuteLigne(numero);
    });
}

void VRChangeCouleurFondFigure(std::int16_t numero, std::int32_t couleur) {
    base::gardeEntree([&] {
        const FigureHote h = figureHote(numero);
        if (!h) return;
        // Every colour shows as it is.
        const auto c = static_cast<base::Couleur>(couleur < 0 ? 0 : couleur);
        // The window and the figure each keep a background colour, so both are set. The drawing is
        // then computed before it is shown. A negative colour becomes 0, which is black.
        h.fenetre->setBackground(c);
        h.figure->couleurFond = c;
        ajusteTailleFenetre(*h.figure);
        calculeDessinFigure(*h.figure);
        redessineFigure(*h.figure);
    });
}

void VRRedessineBrutal(std::int16_t numero) {
    base::gardeEntree([&] {
        if (TfigureVarenda* f = figureNumero(numero)) reconstruitDessinFigure(*f);
    });
}

double VRValeurScalaireDouble(std::int16_t numero, const char* nom) {
    return base::gardeEntree(valeurObjetAbsent, [&] {
        const TfigureVarenda* f = figureNumero(numero);
        if (!f) return valeurObjetAbsent;
        const std::uint8_t a = objetDeCategorie(*f, nom, categorieReel);
        if (a == 0) return valeurObjetAbsent;
        const TdescripteurObjet& d = f->objets[a];
        if (d.nonValide) return valeurObjetInvalide;
        // An object names the place of its first real, and for a real object that place holds the
        // value itself.
        return reelNumero(*f, d.premierReel);
    });
}

// A variable that is free can be set; a real computed from other objects is left alone, because
// its value follows from its construction. The return value is 0 in each case and does not tell
// the host whether the change took place.
std::int16_t VRAffecteScalaire(std::int16_t numero, const char* nom, double valeur) {
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return;
        const std::uint8_t a = objetDeCategorie(*f, nom, categorieReel);
        if (a == 0 || f->objets[a].codeConstruction != codeVariableReelleLibre) return;
        // Opened before the value is written and accepted after the dependants are recalculated,
        // so the change covers the whole step. Keep new modifications between these two points.
        ChangementDemande changement(*f);
        reelNumero(*f, f->objets[a].premierReel) = valeur;
        // The set starts with the variable alone; the recalculation works out from it which
        // objects depend on the new value.
        TensembleObjets change;
        change.ajoute(a);
        recalculeEtRedessineDependants(*f, change);
        f->figureModifiee = 1;
        changement.accepte();
    });
    return 0;
}

// Looks for the name among command objects alone, so another object of that name is not executed.
// The change is opened before the command runs and accepted once it has finished.
void VRExecuteCommande(std::int16_t numero, const char* nom) {
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return;
        const std::uint8_t a = objetDeCategorie(*f, nom, categorieCommande);
        if (a == 0) return;
        ChangementDemande changement(*f);
        executeObjetCommande(*f, a);
        changement.accepte();
    });
}

// False covers both an unknown name and an object that exists but is not valid;
// VRValeurScalaireDouble tells these cases apart for reals.
bool VRObjetValide(std::int16_t numero, const char* nom) {
    return base::gardeEntree(false, [&] {
        const TfigureVarenda* f = figureNumero(numero);
        if (!f) return false;
        const std::uint8_t o = numeroObjetDesigne(*f, vue(nom));
        return o != 0 && !f->objets[o].nonValide;
    });
}

// Names are given in blocks of 10 bytes, longer when the name needs it.
plat::HGlobal VRNomLibreActif(std::int16_t numero) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const TfigureVarenda* f = figureNumero(numero);
        // Object number 0 stands for no driven object, and the host then gets a null handle
        // instead of a name.
        if (!f || f->objetPilote == 0) return 0;
        return fen::blocPourHote(nomObjet(*f, f->objetPilote), 10);
    });
}

plat::HGlobal VRDernierLibreBouge(std::int16_t numero) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const TfigureVarenda* f = figureNumero(numero);
        if (!f) return 0;
        return fen::blocPourHote(nomObjet(*f, f->dernierLibreBouge), 10);
    });
}

plat::HGlobal VRTexteFigure(std::int16_t numero) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const TfigureVarenda* f = figureNumero(numero);
        if (!f) return 0;
        std::string texte;
        // A text the block cannot hold whole is not given cut.
        if (ecritTexteFigure(*f, texte) != 0 || texte.size() >= tailleBlocTexte) return 0;
        return fen::blocPourHote(texte, tailleBlocTexte);
    });
}

plat::HGlobal VRHandleSurligneCreation(std::int16_t numero, const char* nom) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        const TfigureVarenda* f = figureNumero(numero);
        if (!f) return 0;
        return fen::blocPourHote(phraseCreationObjet(*f, numeroObjetDesigne(*f, vue(nom))));
    });
}

// The phrase is run in request mode, where the figure holds a handle to the block meant for the
// answer. The block starts filled with zeros, so a phrase that succeeds without writing anything
// gives an empty text. A phrase that fails gives a null handle.
plat::HGlobal VRfournitHandleSurTexte(std::int16_t numero, const char* phrase) {
    return base::gardeEntree(plat::HGlobal{0}, [&]() -> plat::HGlobal {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return 0;
        const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED | plat::GMEM_ZEROINIT, tailleBlocTexte);
        if (bloc == 0) return 0;
        struct ModeRequete {
            TfigureVarenda& f;
            ModeRequete(TfigureVarenda& figure, plat::HGlobal b) : f(figure) {
                f.reponseRequete = b;
                f.modeRequete = 1;
            }
            ~ModeRequete() {
                f.modeRequete = 0;
                f.reponseRequete = 0;
            }
        };
        // The block is the host's only once the answer is in it.
        struct BlocDetenu {
            plat::HGlobal bloc;
            ~BlocDetenu() {
                if (bloc) plat::globalFree(bloc);
            }
        } detenu{bloc};
        // Declared after the block's holder and therefore destroyed before it: the figure lets go
        // of the handle first, and the block is freed, if need be, afterwards. Swapping the two
        // would leave the figure with a freed block for a moment.
        const ModeRequete mode(*f, bloc);
        // At most 255 characters of the phrase are used. A nonzero result is an error, and leaving
        // here lets the holder free the block.
        if (executePhraseAvecMessage(*f, vue(phrase).substr(0, 255), origineTexte) != 0) return 0;
        // The handle is taken out of the holder, which then has nothing to free, and the host
        // becomes the owner.
        return std::exchange(detenu.bloc, 0);
    });
}

plat::HGlobal VRHandleSurPhraseDeNumero(std::int32_t phrase) {
    return base::gardeEntree(plat::HGlobal{0}, [&] {
        return fen::blocPourHote(phraseDeNumero(static_cast<std::uint16_t>(phrase)));
    });
}

void VRCopierDessin(std::int16_t numero) {
    base::gardeEntree([&] {
        if (TfigureVarenda* f = figureNumero(numero)) copieImageFigure(*f, copieBitmapEcran);
    });
}

// The copy width the figure keeps is written with its text (for a width above 0): a change
// like any other, kept only when the figure can still be saved. The picture is copied at the
// width asked whatever becomes of the figure.
void VRCopierDessinAjuste(std::int16_t numero, std::int32_t largeur) {
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return;
        const std::int16_t mm = static_cast<std::int16_t>(largeur);
        if (f->mmUniteReference != mm || f->referenceLargeurImage != 1) {
            // Worked out while the old width is still there. Going from 50 to 0 alters the written
            // text and marks the figure, whereas going from 0 to -5 does not, as neither width is
            // written.
            const bool ecrite = f->mmUniteReference > 0 || mm > 0;
            ChangementDemande changement(*f);
            f->mmUniteReference = mm;
            f->referenceLargeurImage = 1;
            if (ecrite) f->figureModifiee = 1;
            changement.accepte();
        }
        // Looked up again because the figure may be gone once the change is settled. The width is
        // passed explicitly, so the copy does not depend on what the figure kept.
        if ((f = figureNumero(numero))) copieImageFigure(*f, copieBitmapAjustee, mm);
    });
}

void VRDessineFigureEnTexte(plat::Dc* dc, std::int32_t largeur, std::int32_t hauteur, const char* texte) {
    base::gardeEntree([&] {
        // Sizes above 32767 would not fit the 16-bit arguments below, which take the height before
        // the width.
        if (!dc || largeur <= 0 || hauteur <= 0 || largeur > 32767 || hauteur > 32767) return;
        dessineFigureDeTexte(*dc, 0, 0, texte, static_cast<std::int16_t>(hauteur), static_cast<std::int16_t>(largeur));
    });
}

// Placed and drawn in the cells of size 0, whatever size the library is at; its size stays.
void EcritExpr(plat::Dc* dc, const char* texte, std::int16_t x, std::int32_t y) {
    base::gardeEntree([&] {
        if (!dc) return;
        // The font and the size are both saved before the change to size 0, which replaces them.
        const plat::LogFont police = vr::policeCourante();
        const std::int32_t taille = vr::taillePoliceCourante();
        vr::SetFontTaille(0);
        // Measured while size 0 is in force. Dividing by them turns the host's pixels into cells:
        // x = 30 with cells 10 wide is column 3.
        const double largeur = vr::larg(), hauteur = vr::haut();
        struct Remet {
            plat::LogFont police;
            std::int32_t taille;
            ~Remet() {
                // The size goes back first and the saved font last, so that the font left standing
                // is the one found on entry.
                vr::SetFontTaille(taille);
                vr::remetPolice(police);
            }
        } remet{police, taille};
        // Keeps a cell of no width or height out of the divisions below; the guard above restores
        // the font on this path too.
        if (largeur <= 0 || hauteur <= 0) return;
        KRexpformTailleTypCol(*dc, vue(texte).substr(0, 255), 0, x / largeur,
                              static_cast<std::int16_t>(y) / hauteur, 1, 0);
    });
}

// Measures an expression without drawing it. The answer is one text of four parts separated by
// semicolons: the extent above, the extent below, the width, and the flag as 1 or 0.
plat::HGlobal ParamEncombr(const char* texte) {
    return base::gardeEntree(plat::HGlobal{0}, [&] {
        const base::ChaineCourte t = base::ChaineCourte::de(vue(texte));
        std::int32_t dessus = 0, dessous = 0, largeur = 0;
        std::uint8_t drapeau = 0;
        EncombrementExpG(&t, &dessus, &dessous, &drapeau, &largeur);
        const std::string mesures = base::texteReel(dessus) + ";" + base::texteReel(dessous) + ";" +
                                    base::texteReel(largeur) + ";" + (drapeau ? "1" : "0");
        return fen::blocPourHote(mesures, 22);
    });
}

// Takes the block over: once it has been read it is freed, and the host must not use the handle
// again. A block that cannot be locked gives 0 and is not freed here. The result is the number of
// characters read from the block.
std::int32_t EnregistreTexteEtRenvoieLongueur(plat::HGlobal bloc, const char* nom) {
    return base::gardeEntree(std::int32_t{0}, [&]() -> std::int32_t {
        const auto* p = static_cast<const char*>(plat::globalLock(bloc));
        if (!p) return 0;
        // The search for the final zero stops at the block's size, so a text without one is not
        // read past its end. The copy is made before the block is unlocked and freed.
        const std::string texte(p, strnlen(p, plat::globalSize(bloc)));
        plat::globalUnlock(bloc);
        plat::globalFree(bloc);
        base::enregistreTexteDeControle(texte.c_str(), std::string(vue(nom)));
        return static_cast<std::int32_t>(texte.size());
    });
}

// Names are compared exactly, capitals included. A null, empty or unknown name leaves the present
// cursor as it is.
void CurseurVR(const char* nom) {
    base::gardeEntree([&] {
        const TtableDesVariablesPartagees* t = tablePartagee();
        // These windows set their own cursors.
        if (t && (t->typeFenetreAnnexe == 1 || t->typeFenetreAnnexe == 4 || t->typeFenetreAnnexe == 10)) return;
        const std::string_view n = vue(nom);
        plat::HCursor c = 0;
        if (n == "CurseurVarenda") c = plat::loadCursor("VR");
        else if (n == "QUILLMARK" || n == "QUILLMARK0") c = plat::loadCursor(n);
        else if (n == "WAIT") c = plat::loadCursor(plat::SystemCursor::Wait);
        else if (n == "ARROW") c = plat::loadCursor(plat::SystemCursor::Arrow);
        else if (n == "APPSTARTING") c = plat::loadCursor(plat::SystemCursor::AppStarting);
        else if (n == "NO") c = plat::loadCursor(plat::SystemCursor::No);
        else return;
        plat::setCursor(c);
    });
}

plat::HGlobal VR32NumeroVersion() {
    // The block is movable, so the host has to lock the handle to reach the text.
    return base::gardeEntree(plat::HGlobal{0}, [] { return fen::blocPourHote("1.4.0.0", 10, plat::GMEM_MOVEABLE); });
}

#include "plane/render/creationfigure.h"

#include <cstring>
#include <memory>

#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/messages.h"
#include "base/messagesprives.h"
#include "base/tablepartagee.h"
#include "plane/foundation/crochets.h"
#include "plane/foundation/fenetremere.h"
#include "plane/foundation/partagefigures.h"
#include "plane/foundation/phrases.h"
#include "plane/foundation/variablespartagees.h"
#include "plane/model/crochetstexte.h"
#include "plane/model/demande.h"
#include "plane/model/figures.h"
#include "plane/model/formules.h"
#include "plane/render/blocdessin.h"
#include "plane/render/cadrage.h"
#include "plane/render/pipeline.h"
#include "plane/text/execution.h"
#include "plane/text/lecture.h"
#include "platform/pictures.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace vr {

namespace {

constexpr std::uint16_t phraseDonneeManquante = 523;  // "Il manque une donnée."
constexpr std::uint32_t derniereMinuterieRepetition = 255;
constexpr const char* extensionImageCompagne = "jpg";

bool finDeLigne(char c) { return c == '\r' || c == '\n'; }

bool texteSansLigne(const char* t) { return std::string_view(t).find_first_not_of(" \t\r\n") == std::string_view::npos; }

// A text read in part keeps its lines up to the last whole one.
void coupeALaDerniereLigne(char* texte) {
    std::size_t n = std::strlen(texte);
    while (n > 0 && !finDeLigne(texte[n - 1])) --n;
    while (n > 0 && finDeLigne(texte[n - 1])) --n;
    texte[n] = '\0';
}

// Back to an empty new figure with a new drawing block, everything read freed.
void remetFigureNouvelle(TfigureVarenda& f) {
    f.blocDessin.reset();
    f.largeurFenetre = largeurFigureSansFenetre;
    f.hauteurFenetre = hauteurFigureSansFenetre;
    reinitialiseFigure(f);
    creeBlocDessin(f.blocDessin);
}

void vueInitiale(TfigureVarenda& f) {
    f.zoomInitial = f.zoom;
    f.decalageXInitial = f.decalageX;
    f.decalageYInitial = f.decalageY;
}

void chargeImageCompagne(TfigureVarenda& f) {
    if (f.fichierImageFond.estVide()) return;
    const std::string nom = f.fichierImageFond.str();
    f.imageFond = plat::loadPictureFile(nom);
    if (f.imageFond != 0) return;
    f.fichierImageFond.vide();
    base::signaleFichierIlisible(phraseDeNumero, nom, 0);
}

// The file's folder with its last separator; a bare name leaves the working folder alone.
void fixeDossierDeTravail(std::string_view nom) {
    TtableDesVariablesPartagees* t = tablePartagee();
    const std::size_t fin = nom.find_last_of("/\\");
    if (!t || fin == std::string_view::npos) return;
    t->dossierDeTravail.affecte(nom.substr(0, fin + 1));
}

// The figure's own copy of a file name: a name that does not fit is never cut into another one.
bool nomAcceptable(std::string_view nom) { return nom.size() <= base::ChaineCourte::capacite; }

// The figure no longer bears the file's name, so that saving it never writes over the file; its
// window is told at once, while the figure is being made.
void rendSansTitre(TfigureVarenda& f, bool sansTexte) {
    f.nomCourtFichier.vide();
    f.nomFichier.vide();
    f.fichierImageFond.vide();
    plat::send(f.fenetreDessin, base::WM_TEXTE_A_CORRIGER, sansTexte ? sansTexteACorriger : base::texteSansTitre, 0);
}

// Every road that reads a figure puts it in its slot here once read: an importing figure then
// registers all its free reals, whether its text asked for the import before or after them (and
// read outside its slot, it could not register at all).
TfigureVarenda& placeFigureLue(FigureDetenue f, std::int32_t n) {
    TfigureVarenda& figure = *f;
    tableFiguresOuvertes[static_cast<std::size_t>(n - 1)] = f.release();
    if (figure.importationActive) inscritVariablesPartagees(n);
    return figure;
}

}  // namespace

std::int32_t premiereFigureLibre() {
    for (int n = 1; n <= nombreFiguresOuvertes; ++n)
        if (!tableFiguresOuvertes[static_cast<std::size_t>(n - 1)]) return n;
    return 0;
}

void initialiseNouvelleFigure(TfigureVarenda& f) {
    f.largeurFenetre = largeurFigureSansFenetre;
    f.hauteurFenetre = hauteurFigureSansFenetre;
    initialiseFigure(f);
    creeBlocDessin(f.blocDessin);
}

std::uint16_t chargeFigureDepuisFichier(TfigureVarenda& f, std::string_view nom) {
    initialiseNouvelleFigure(f);
    f.nomCourtFichier.affecte(base::nomSansCheminNiExtension(nom));
    f.nomFichier.affecte(nom);
    if (nom.empty()) {
        if (const TtableDesVariablesPartagees* t = tablePartagee(); t && t->texteFigureNouvelleVR)
            litTexteFigure(f, t->texteFigureNouvelleVR, origineTexte);
        vueInitiale(f);
        f.figureModifiee = 0;
        return 0;
    }
    const std::string fichier(nom);
    if (fichier.size() >= 3) {
        const std::string image = fichier.substr(0, fichier.size() - 3) + extensionImageCompagne;
        if (base::fichierExiste(image)) f.fichierImageFond.affecte(image);
    }

    // The expression reports of the reading are not shown; whatever happens they are armed
    // again after it.
    rapportErreurActif = false;
    struct Rearme {
        ~Rearme() { rapportErreurActif = true; }
    } rearme;
    std::unique_ptr<char[]> tampon(new char[capaciteTexteACorriger]());
    const base::LectureTexte lecture = base::litFichierTexteDetaille(fichier, tampon.get(), longueurMaxFichierFigure);
    if (lecture == base::LectureTexte::illisible || lecture == base::LectureTexte::pasTexte) {
        // Something bears the name but gives no text: the figure must never be saved over it.
        rendSansTitre(f, true);
        signaleFichierIlisible(nom, 0);
        vueInitiale(f);
        return codeFichierIlisible;
    }
    // A text that more than padding follows is read as well: the file's text ends there.
    const bool texte = lecture == base::LectureTexte::entiere || lecture == base::LectureTexte::arretee;
    // Every figure file ends with its end sentence: a text without it was cut short. An empty
    // file holds nothing to lose.
    const bool coupe = lecture != base::LectureTexte::absente &&
                       (!texte || (!texteSansLigne(tampon.get()) && !texteFigureFini(f, tampon.get())));
    std::uint16_t r = 0;
    if (texte && !coupe) {
        const base::ValeurPendant<bool> enBloc(executionLigneALigne, false);
        r = litTexteFigure(f, tampon.get(), origineTexte);
    }
    if (r != 0 || coupe) {
        // Read in error or in part: an empty figure with no name, so that saving it never writes
        // over the file; its text waits for the editor.
        if (lecture == base::LectureTexte::tropLongue) {
            tampon[longueurMaxFichierFigure] = '\0';
            coupeALaDerniereLigne(tampon.get());
        }
        if (coupe)
            signaleFichierIlisible(nom, lecture == base::LectureTexte::tropLongue ? phraseFichierTropGrand
                                                                                 : phraseDonneeManquante);
        remetFigureNouvelle(f);
        rendSansTitre(f, false);
        f.texteRefuse = coupe ? texteCoupeEnAttente : texteFautifEnAttente;
        f.texteACorriger = TtexteDetenu(std::move(tampon));
        plat::post(f.fenetreDessin, base::WM_TEXTE_A_CORRIGER, 0, 0);
        return coupe ? codeFichierIlisible : r;
    }
    // Saved under the file's name, it would lose what followed its text.
    if (lecture == base::LectureTexte::arretee) rendSansTitre(f, false);
    vueInitiale(f);
    chargeImageCompagne(f);
    if (crochetsRendu.exporteValeursPartagees) crochetsRendu.exporteValeursPartagees(f);
    // A file whose figure writes back longer opens, to be looked at and made smaller; the user
    // learns at once that it cannot be saved as it stands.
    base::signaleSiTropGrande(phraseDeNumero, texteFigureEcrivible(f), f.tropGrandeSignalee, nom);
    return texte ? 0 : codeFichierIlisible;
}

void signaleFichierIlisible(std::string_view nom, std::uint16_t raison) {
    base::signaleFichierIlisible(phraseDeNumero, nom, raison);
}

TfigureVarenda* creeFigureDansFenetre(plat::Hwnd fenetre, std::string_view nom, std::int32_t n) {
    if (n < 1 || n > nombreFiguresOuvertes || tableFiguresOuvertes[static_cast<std::size_t>(n - 1)] ||
        !nomAcceptable(nom))
        return nullptr;
    afficheSablier(fenetre);
    struct Retire {
        plat::Hwnd fenetre;
        ~Retire() { retireSablier(fenetre); }
    } retire{fenetre};
    FigureDetenue f(new TfigureVarenda{});
    f->fenetreDessin = fenetre;
    f->numeroFigure = n;
    chargeFigureDepuisFichier(*f, nom);
    f->figureModifiee = 0;
    TfigureVarenda& figure = placeFigureLue(std::move(f), n);
    annonceDemarrage(figure);
    return &figure;
}

void dessineFigureDeTexte(plat::Dc& dc, std::int16_t x, std::int16_t y, const char* texte, std::int16_t hauteur,
                          std::int16_t largeur) {
    if (!texte || hauteur <= 0 || largeur <= 0) return;
    const FigureDetenue f(new TfigureVarenda{});
    f->largeurFenetre = largeur;
    f->hauteurFenetre = hauteur;
    initialiseFigure(*f);
    creeBlocDessin(f->blocDessin);
    calculeRepereEcran(*f);
    if (litTexteFigure(*f, texte, origineTexte) != 0) return;
    calculeDessinFigure(*f);
    dessineFigureDansBitmap(*f);
    dc.bitBlt(x, y, largeur, hauteur, *f->blocDessin->tampon, 0, 0, plat::SRCCOPY);
}

}  // namespace vr

VK_EXPORT std::int32_t creeFigureVRPourFenetreExterne(plat::Hwnd fenetre, const char* nom, std::int32_t couleurFond) {
    using namespace vr;
    return base::gardeEntree(std::int32_t{0}, [&]() -> std::int32_t {
        const std::string_view fichier = nom ? std::string_view(nom) : std::string_view();
        const std::int32_t n = premiereFigureLibre();
        if (n == 0 || !nomAcceptable(fichier)) return 0;
        afficheSablier(fenetre);
        struct Retire {
            plat::Hwnd fenetre;
            ~Retire() { retireSablier(fenetre); }
        } retire{fenetre};
        // A figure that never reaches its slot is freed whole.
        FigureDetenue f(new TfigureVarenda{});
        f->fenetreDessin = fenetre;
        f->numeroFigure = n;
        chargeFigureDepuisFichier(*f, fichier);
        f->couleurFond = static_cast<base::Couleur>(couleurFond < 0 ? 0 : couleurFond);
        const TtableDesVariablesPartagees* t = tablePartagee();
        if (figureAutonome(*f) && t && t->traitsEpaisProchaineFigure) f->traitsEpais = 1;
        f->figureModifiee = 0;
        TfigureVarenda& figure = placeFigureLue(std::move(f), n);
        redimensionneFigure(figure);
        figure.titre.affecte(!figure.nomCourtFichier.estVide()
                                 ? figure.nomCourtFichier.str() + " : "
                                 : "Figure Varenda " + std::to_string(n) + " : ");
        if (!fichier.empty()) fixeDossierDeTravail(fichier);
        annonceDemarrage(figure);
        return n;
    });
}

VK_EXPORT void VRdetruitFigureMeme(std::int32_t numero) {
    using namespace vr;
    base::gardeEntree([&] {
        TfigureVarenda* f = figureNumero(numero);
        if (!f) return;
        detruitMenuFigure(*f);
        const TtableDesVariablesPartagees* t = tablePartagee();
        const plat::Hwnd fenetre = fenetreDessinFigure(*f);
        if (t && t->typeFenetreAnnexe != 0 && t->fenetreProprietaireAnnexe != 0 &&
            (t->fenetreProprietaireAnnexe == fenetre || t->fenetreProprietaireAnnexe == f->fenetreDessin) &&
            crochetsInterface.fermeFenetreAnnexe)
            crochetsInterface.fermeFenetreAnnexe();
        if (fenetre != 0) {
            for (std::uint32_t id = 0; id <= derniereMinuterieRepetition; ++id) plat::killTimer(fenetre, id);
            plat::killTimer(fenetre, minuterieTemps);
        }
        libereFigure(tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)]);
    });
}

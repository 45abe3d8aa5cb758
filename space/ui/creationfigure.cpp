#include "space/ui/creationfigure.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "base/erreurs.h"
#include "base/fichiers.h"
#include "base/gardes.h"
#include "base/messagesprives.h"
#include "base/tablepartagee.h"
#include "platform/dc.h"
#include "platform/timer.h"
#include "platform/window.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/figures.h"
#include "space/foundation/phrases.h"
#include "space/model/commandes.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/nouvellefigure.h"
#include "space/solids/dessinecran.h"
#include "space/solids/peinture.h"
#include "space/solids/predessin.h"
#include "space/solids/vues.h"
#include "space/text/ecriture.h"
#include "space/text/lecture.h"
#include "space/ui/crochetsevenements.h"
#include "space/ui/fenetremere.h"

extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

namespace kr {

namespace {

constexpr std::uint8_t modeLectureFichier = 2;
constexpr std::uint8_t modeLectureModele = 1;
constexpr std::uint32_t derniereMinuterieRepetitionKR = 255;
constexpr std::size_t longueurMaxNomFichierKR = base::ChaineCourte::capacite;

bool finDeLigneCreationKR(char c) { return c == '\r' || c == '\n'; }

// A text read in part keeps its lines up to the last whole one.
void coupeALaDerniereLigneKR(char* texte) {
    std::size_t n = std::strlen(texte);
    while (n > 0 && !finDeLigneCreationKR(texte[n - 1])) --n;
    while (n > 0 && finDeLigneCreationKR(texte[n - 1])) --n;
    texte[n] = '\0';
}

void vueInitialeKR(TfigureKorimble& f) {
    f.anglesInitiaux = {f.angleVertical, f.angleHorizontal, f.angleFrontal};
    memoriseVue(f);
}

// Saving an untitled figure asks for a name: it never writes over the file that did not read. The
// main program's window is told at once, while the figure is being made.
void rendSansTitre(TfigureKorimble& f, bool sansTexte = false) {
    f.nomFigure.vide();
    f.nomFichier.vide();
    if (figureAutonome(f))
        plat::send(f.fenetreFigure, base::WM_TEXTE_A_CORRIGER, sansTexte ? base::sansTexteACorriger : base::texteSansTitre, 0);
}

// The text waits for the editor, which the main program opens on 2032; a hosted figure drops it.
void confieTexteAEditeur(TfigureKorimble& f, std::unique_ptr<char[]> tampon) {
    if (!figureAutonome(f)) return;
    libereTexte(f.texteACorriger);
    f.texteACorriger = tampon.release();
    plat::post(f.fenetreFigure, base::WM_TEXTE_A_CORRIGER, 0, 0);
}

// The file's folder with its last separator; a bare name leaves the working folder alone.
void fixeDossierDeTravailKR(std::string_view nom) {
    TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
    const std::size_t fin = nom.find_last_of("/\\");
    if (!t || fin == std::string_view::npos) return;
    t->dossierDeTravail.affecte(nom.substr(0, fin + 1));
}

bool nomFichierAcceptable(std::string_view nom) { return nom.size() <= longueurMaxNomFichierKR; }

// A figure that never reaches its slot is freed whole.
struct FigureEnCreation {
    TfigureKorimble* f = new TfigureKorimble{};
    FigureEnCreation() = default;
    FigureEnCreation(const FigureEnCreation&) = delete;
    FigureEnCreation& operator=(const FigureEnCreation&) = delete;
    ~FigureEnCreation() { kr::libereFigure(f); }
    TfigureKorimble* relache() { return std::exchange(f, nullptr); }
};

struct SablierPendant {
    plat::Hwnd fenetre;
    explicit SablierPendant(plat::Hwnd h) : fenetre(h) { afficheSablier(fenetre); }
    ~SablierPendant() { retireSablier(fenetre); }
    SablierPendant(const SablierPendant&) = delete;
    SablierPendant& operator=(const SablierPendant&) = delete;
};

void arreteMinuteriesFigure(TfigureKorimble& f) {
    const plat::Hwnd fenetre = fenetreDessinFigure(f);
    if (fenetre == 0) return;
    if (f.horlogeEnMarche) plat::killTimer(fenetre, minuterieTemps);
    f.horlogeEnMarche = 0;
    // Every running repetition, whatever the figure's flag of them says.
    for (int n = premierObjetUtilisateur; n <= f.nombreObjets; ++n) {
        TdescripteurObjet& d = objetNumero(f, n);
        if (d.codeConstruction != codeRepetitionCommandes || d.premierPointCourbe == 0) continue;
        plat::killTimer(fenetre, d.premierPointCourbe);
        d.premierPointCourbe = 0;
    }
    f.repetitionsEnMarche = 0;
}

}  // namespace

void initialiseNouvelleFigure(TfigureKorimble& f) {
    initialiseFigure(f);
    creeTablePreDessins(f.preDessins);
    creeBlocDessin(f.blocDessin);
}

std::int16_t chargeFigureDepuisFichier(TfigureKorimble& f, const base::ChaineCourte& nom, std::int32_t capacite) {
    if (capacite < 0 || nom.vue().size() > static_cast<std::size_t>(capacite)) {
        initialiseNouvelleFigure(f);
        vueInitialeKR(f);
        return codeFichierNonLu;
    }
    return chargeFigureDepuisFichier(f, nom.vue());
}

std::int16_t chargeFigureDepuisFichier(TfigureKorimble& f, std::string_view nom) {
    initialiseNouvelleFigure(f);
    f.nomFigure.affecte(base::nomSansCheminNiExtension(nom));
    f.nomFichier.affecte(nom);
    if (nom.empty()) {
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        if (figureAutonome(f) && t && t->texteFigureNouvelleKR)
            litTexteFigure(f, t->texteFigureNouvelleKR, modeLectureModele);
        vueInitialeKR(f);
        f.figureModifiee = 0;
        if (f.echangeActif) inscritVariablesPartagees(f);
        return 0;
    }
    if (!nomFichierAcceptable(nom)) {
        rendSansTitre(f, true);
        vueInitialeKR(f);
        return codeFichierNonLu;
    }

    // A faulty file is told below, not by the reader's error box; the box is armed again
    // whatever happens.
    rapportErreurActif = false;
    struct Rearme {
        ~Rearme() { rapportErreurActif = true; }
    } rearme;
    std::unique_ptr<char[]> tampon(new char[longueurMaxFichierLu + 1]());
    const base::LectureTexte lecture = base::litFichierTexteDetaille(std::string(nom), tampon.get(), longueurMaxFichierLu);
    const bool lu = lecture == base::LectureTexte::entiere || lecture == base::LectureTexte::arretee;
    if (lecture == base::LectureTexte::illisible || lecture == base::LectureTexte::pasTexte) {
        // Something bears the name but gives no text (no read permission, a folder, a text in
        // UTF-16): told as a file that cannot be loaded, and never saved over under that name.
        rendSansTitre(f, true);
        base::signaleFichierIlisible(phraseDeNumero, nom, 0);
        vueInitialeKR(f);
        return codeFichierNonLu;
    }
    if (!lu) {
        // Too long: the lines that fit wait for the editor, marked cut. A file that does not
        // exist leaves the figure new and named after it: saving it makes the file.
        if (lecture == base::LectureTexte::tropLongue) {
            rendSansTitre(f);
            tampon[longueurMaxFichierLu] = '\0';
            coupeALaDerniereLigneKR(tampon.get());
            f.lectureFautive = lectureTexteCoupe;
            confieTexteAEditeur(f, std::move(tampon));
        }
        vueInitialeKR(f);
        return codeFichierNonLu;
    }
    std::int32_t r = 0;
    {
        const base::ValeurPendant<bool> differe(demarrageDiffere, true);
        r = litTexteFigure(f, tampon.get(), modeLectureFichier);
    }
    if (r != 0) {
        // An empty figure with no name; its text waits for the editor.
        libereTablePreDessins(f.preDessins);
        creeTablePreDessins(f.preDessins);
        libereBlocDessin(f.blocDessin);
        creeBlocDessin(f.blocDessin);
        reinitialiseFigure(f);
        rendSansTitre(f);
        f.lectureFautive = lectureTexteFautif;
        confieTexteAEditeur(f, std::move(tampon));
        return static_cast<std::int16_t>(r);
    }
    // Saved under the file's name, it would lose what followed its text.
    if (lecture == base::LectureTexte::arretee) rendSansTitre(f);
    vueInitialeKR(f);
    if (crochetsCreation.exporteValeursPartagees) crochetsCreation.exporteValeursPartagees(f);
    // Registered again once read: a text may ask for the import before its free reals exist.
    if (f.echangeActif) inscritVariablesPartagees(f);
    // A file whose figure writes back longer opens, to be looked at and made smaller; the user
    // learns at once that it cannot be saved as it stands.
    base::signaleSiTropGrande(phraseDeNumero, texteFigureEcrivible(f), f.tropGrandeSignalee, nom);
    return 0;
}

TfigureKorimble* creeFigureDansFenetre(plat::Hwnd fenetre, const base::ChaineCourte& nom, std::int32_t capacite,
                                      std::int32_t n) {
    if (n < 1 || n > nombreFiguresOuvertes || tableFiguresOuvertes[static_cast<std::size_t>(n - 1)] || capacite < 0 ||
        nom.vue().size() > static_cast<std::size_t>(capacite))
        return nullptr;
    const SablierPendant sablier(fenetre);
    FigureEnCreation creation;
    TfigureKorimble& f = *creation.f;
    f.fenetreFigure = fenetre;
    f.numeroFigure = n;
    chargeFigureDepuisFichier(f, nom.vue());
    f.figureModifiee = 0;
    tableFiguresOuvertes[static_cast<std::size_t>(n - 1)] = creation.relache();
    annonceDemarrage(f);
    return &f;
}

void libereFigure(std::int32_t numero) {
    if (numero < 1 || numero > nombreFiguresOuvertes) return;
    TfigureKorimble*& place = tableFiguresOuvertes[static_cast<std::size_t>(numero - 1)];
    if (!place) return;
    TfigureKorimble& f = *place;
    oublieDemarrage(numero);
    arreteMinuteriesFigure(f);
    // A drag under way ends before the stores it draws with go.
    if (f.etatGlisser && crochetsEvenements().relachementSourisDroite) {
        TmessageFigure relache{plat::WM_RBUTTONUP, 0, f.dernierMessage.lParam, 0};
        crochetsEvenements().relachementSourisDroite(f, relache);
    }
    if (f.imageHote != 0) plat::deleteObject(std::exchange(f.imageHote, 0));
    TfigureKorimble* g = place;
    kr::libereFigure(g);
    place = nullptr;
}

void installeCreationFigure() {}

}  // namespace kr

VK_EXPORT std::int32_t creeFigureKRPourFenetreExterne(plat::Hwnd fenetre, const char* nom, std::int32_t couleurFond) {
    using namespace kr;
    return base::gardeEntree(std::int32_t{0}, [&]() -> std::int32_t {
        const std::string_view fichier = nom ? std::string_view(nom) : std::string_view();
        std::int32_t n = 0;
        for (int k = 1; k <= nombreFiguresOuvertes && n == 0; ++k)
            if (!tableFiguresOuvertes[static_cast<std::size_t>(k - 1)]) n = k;
        // A name that does not fit is refused, never cut into another file's name.
        if (n == 0 || !nomFichierAcceptable(fichier)) return 0;
        const SablierPendant sablier(fenetre);
        FigureEnCreation creation;
        TfigureKorimble& f = *creation.f;
        f.fenetreFigure = fenetre;
        f.numeroFigure = n;
        chargeFigureDepuisFichier(f, fichier);
        f.couleurFond = couleurFond;
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        if (figureAutonome(f) && t && t->traitsEpaisProchaineFigure) f.traitsEpais = 1;
        f.figureModifiee = 0;
        tableFiguresOuvertes[static_cast<std::size_t>(n - 1)] = creation.relache();
        redimensionneFigure(f);
        f.titreFigure.affecte(!f.nomFigure.estVide() ? f.nomFigure.str() + " : "
                                                      : "Figure Korimble " + std::to_string(n) + " : ");
        annonceDemarrage(f);
        if (!fichier.empty()) fixeDossierDeTravailKR(fichier);
        return n;
    });
}

VK_EXPORT void KRdetruitFigureMeme(std::int32_t numero) {
    using namespace kr;
    base::gardeEntree([&] {
        TfigureKorimble* f = figureDeNumero(numero);
        if (!f) return;
        if (f->menuFigure != 0 && crochetsFigure().detruitMenuFigure) crochetsFigure().detruitMenuFigure(*f);
        const TtableDesVariablesPartagees* t = VRTableDesVariablesPartagees();
        const plat::Hwnd fenetre = fenetreDessinFigure(*f);
        if (t && t->typeFenetreAnnexe != 0 && t->fenetreProprietaireAnnexe != 0 &&
            (t->fenetreProprietaireAnnexe == fenetre || t->fenetreProprietaireAnnexe == f->fenetreFigure))
            fermeFenetreAnnexe();
        // The tool window's close may have taken the figure with it.
        f = figureDeNumero(numero);
        if (!f) return;
        if (fenetre != 0) {
            for (std::uint32_t id = 0; id <= derniereMinuterieRepetitionKR; ++id) plat::killTimer(fenetre, id);
            plat::killTimer(fenetre, minuterieTemps);
        }
        libereFigure(numero);
    });
}

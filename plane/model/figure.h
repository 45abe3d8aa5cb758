#pragma once
// The plane figure record and the records it is made of. A figure is two parts: its plain
// record (TenregistrementFigure), a value copied whole for backups and prototype sub-figures,
// written to texts and read by hosts; and what it owns or is attached to (TpossessionsFigure),
// whose members free themselves, so that a figure is freed by its destructor. Every plain field
// starts at zero (none, empty), so a record made with new TfigureVarenda{} is in a known state
// before initialiseFigure.
//
// Pools are numbered from 1 as in the rest of the system: entry i lives at [i - 1]. The object
// table is the exception: entry 0 exists and stands for "no object", so objets[n] is object n.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "base/chainefixe.h"
#include "base/couleurs.h"
#include "base/ensemble.h"
#include "base/erreurs.h"
#include "base/revision.h"
#include "base/tablepartagee.h"
#include "plane/model/caches.h"
#include "plane/foundation/crochets.h"
#include "platform/dc.h"
#include "platform/types.h"

namespace vr {

// Capacities of a figure.
constexpr int capaciteReels = 2300;
constexpr int capaciteConstantes = 2000;
constexpr int capaciteOctetsAntecedents = 2000;
constexpr int capacitePointsCourbe = 18000;
constexpr int capaciteOctetsOperandes = 8000;
constexpr int capaciteExpressions = 1000;
constexpr int capaciteObjets = 255;
constexpr int nombreObjetsPredefinis = 8;
constexpr int capaciteRevueEtapes = 250;
constexpr int capaciteChampsDialogue = 12;  // slots 0..11
constexpr int capaciteTexteACorriger = 65537;

// Object sets, command sets and the selections.
using TensembleObjets = base::Ensemble256;

// The geometric type of an object.
using TcategorieObjet = std::uint8_t;
enum : TcategorieObjet {
    categoriePoint = 1,
    categorieSegment = 2,
    categorieDroite = 3,
    categorieDemiDroite = 4,
    categorieCercle = 5,
    categorieArc = 6,
    categorieRepere = 7,
    categorieReel = 8,
    categorieFonction = 9,
    categorieUniteLongueur = 10,
    categorieRectangle = 11,
    categoriePolygone = 12,
    categorieVecteur = 14,
    categorieTransformation = 15,
    categorieCourbe = 16,
    categorieAffichage = 17,
    categorieCadre = 19,
    categorieCommande = 20,
    categorieDemiPlan = 21,
    categorieSuite = 22,
    categorieFonction2 = 23,
    categorieFonction3 = 24,
};
constexpr int categorieMax = 24;

// The predefined objects of every figure.
enum : std::uint8_t {
    objetOrigine = 1,     // o
    objetAxeX = 2,        // ox
    objetAxeY = 3,        // oy
    objetRoxy = 4,        // the main frame
    objetVecteurI = 5,    // i
    objetVecteurJ = 6,    // j
    objetUoxy = 7,        // the unit of length
    objetTemps = 8,       // time
};

// How an object is drawn. For a command object the first byte of the record (the low byte of
// motStyle) holds instead the key that runs the command.
struct TstyleObjet {
    std::uint16_t motStyle{};
    std::uint8_t octetCourbe{};  // 1 for a curve: changes the meaning of bits 8, 9 and 11
    std::uint8_t rouge{};
    std::uint8_t vert{};
    std::uint8_t bleu{};
    // Numeric objects giving the colour components, 0 none.
    std::uint8_t objetRouge{};
    std::uint8_t objetVert{};
    std::uint8_t objetBleu{};

    friend bool operator==(const TstyleObjet&, const TstyleObjet&) = default;
};

// One object of the figure's object table: what it is and where its values lie in the pools.
struct TdescripteurObjet {
    TcategorieObjet categorie{};
    std::uint8_t longueurNom{};
    std::uint16_t debutNom{};  // in texteNoms, from 1
    std::uint8_t nbReelsObj{};
    std::uint16_t premierReel{};
    std::uint8_t nbAntecedentsObj{};
    std::uint16_t premierAntecedent{};
    std::uint8_t nbExpressionsObj{};
    std::uint16_t premiereExpression{};
    std::uint16_t nbPointsObj{};
    // First curve point; for a command repetition (code 22) the identifier of its running
    // timer, for an iterative creation (code 61) the number of objects of its block.
    std::uint16_t premierPoint{};
    std::uint16_t codeConstruction{};
    std::uint8_t cadreLimitant{};
    std::uint8_t uniteObjet{};
    std::uint8_t pointColle{};
    std::uint16_t marques{};
    TstyleObjet styleObjet{};
    std::uint8_t nonValide{};
    std::uint16_t raisonNonValide{};
    std::uint8_t numeroPrototype{};  // 1..50, 0 when not made by a prototype
    std::uint8_t caseFonction{};     // 1..100 in the function store, 0 none

    friend bool operator==(const TdescripteurObjet&, const TdescripteurObjet&) = default;
};

// One point of a curve buffer, in window pixels with eighths of a pixel in the flags.
struct TsommetEcran {
    // Bit 0: starts a stroke; bits 2..4: eighths of x; bits 5..7: eighths of y.
    std::uint8_t marques{};
    std::int32_t x{};
    std::int32_t y{};
};
using TtamponPointsCourbe = std::array<TsommetEcran, capacitePointsCourbe>;
static_assert(sizeof(TsommetEcran) == 12 && sizeof(TstyleObjet) == 10);

// One stored expression: its stretches in the constant pool, the expressions text and the
// operand bytes (its code image).
struct TdescripteurExpression {
    std::uint8_t nbConstantes{};
    std::uint16_t premiereConstante{};
    std::uint8_t longueurTexte{};
    std::uint16_t debutTexte{};
    std::uint8_t nbOperandes{};
    std::uint16_t premierOperande{};
    std::uint8_t marqueConstante{};  // the value depends on nothing and is one of the object's reals

    friend bool operator==(const TdescripteurExpression&, const TdescripteurExpression&) = default;
};

// A window message as the figure windows hand it to the figure's message handling (mouse x in
// the low 16 bits of lParam, y in the high 16 bits).
struct TmessageFigure {
    std::int32_t message{};
    std::int32_t wParam{};
    std::int32_t lParam{};
    std::int32_t resultat{};
};

// One slot of the command dialog: slot 0 the leading choice list, 1..nombreChamps the fields,
// the slot after them the final choice list. A slot is sent to the command when its longueurMax
// is above 0 (for a choice list the window sets it to the list's width).
struct TchampDialogue {
    std::uint16_t phraseInvite{};  // 0: no field; 1: a prototype field prompted by texteInvite
    base::Chaine80 texteInvite{};
    // What the edit accepts (longueurMax + 1, up to 121 for a model sentence), or a choice
    // list's items separated by ";", never cut inside an item.
    base::ChaineCourte texteChamp{};
    std::uint8_t longueurMax{};
    std::uint8_t inviteAGauche{};  // 1: the prompt beside the edit; 0: above a wide edit
    std::uint8_t champAntecedents{};
    std::uint16_t codeEligibilite{};
    std::uint8_t estExpression{};  // set for code 98
};

// The command dialog's model, owned by the figure while its dialog is prepared and shown.
struct TmodeleDialogue {
    std::uint16_t phraseTitre{};
    std::uint16_t phraseConseil{};
    std::uint8_t estPrototype{};
    std::uint8_t numeroPrototype{};
    base::Chaine80 titrePrototype{};   // the dialog's title for a prototype
    const char* aidePrototype{};       // its help text, owned by the prototype; null none
    base::Chaine80 texteConseil{};  // the name put for "#1" in the hint, then the whole hint
    char marqueGroupe{};  // the leading list: '-' none, '.', '/', '0' ... '4'
    std::uint8_t avecListeFinale{};    // a final list is prepared in slot nombreChamps + 1
    std::uint8_t listeFinaleActive{};  // it is shown and sent; also set after message 596
    std::uint8_t listeFinaleSurSaLigne{};
    std::uint8_t nombreChamps{};  // also the slot of the last field
    std::array<TchampDialogue, capaciteChampsDialogue> champs{};
    std::uint16_t codeCommande{};
    std::uint8_t champCourant{};  // the field to focus
    base::ChaineCourte texteTravail{};
    std::uint8_t rangeeExemples{};
    // Advanced by the argument readers for each field read, and where they start.
    std::uint8_t compteurChamps{};
    std::uint8_t debutCompteurChamps{};
    std::uint8_t champEnErreur{};  // 0 none
    std::uint16_t phraseNote{};
};

// Owned parts, declared where they are made.
struct TblocDessin;  // the rendering's per-figure block, opaque to the model
struct TstockFonctions;
struct TlistePrototypes;
struct Tfonction;
struct Tprototype;
struct TfigureVarenda;

// How each owned part is freed (figures.cpp, fonctions.cpp): the drawing block through the
// rendering's hook, the store with the records it owns.
struct LibereBlocDessin {
    void operator()(TblocDessin* bloc) const noexcept;
};
struct LibereStockFonctions {
    void operator()(TstockFonctions* stock) const noexcept;
};
struct LibereBlocOptionnel {
    void operator()(void* bloc) const noexcept;
};
using TblocDessinDetenu = std::unique_ptr<TblocDessin, LibereBlocDessin>;
using TstockFonctionsDetenu = std::unique_ptr<TstockFonctions, LibereStockFonctions>;
// Shared only between a figure and the backup a command keeps of it.
using TlistePrototypesPartagee = std::shared_ptr<TlistePrototypes>;

// A zero-terminated text a figure owns; null when there is none. Read as a C text; a copy is a
// text of its own.
class TtexteDetenu {
public:
    TtexteDetenu() = default;
    explicit TtexteDetenu(std::string_view texte);
    // Takes over a buffer made with new[], a text of fixed capacity.
    explicit TtexteDetenu(std::unique_ptr<char[]> tampon) noexcept : texte_(std::move(tampon)) {}
    TtexteDetenu(const TtexteDetenu& autre);
    TtexteDetenu& operator=(const TtexteDetenu& autre);
    TtexteDetenu(TtexteDetenu&&) noexcept = default;
    TtexteDetenu& operator=(TtexteDetenu&&) noexcept = default;
    ~TtexteDetenu() = default;

    operator const char*() const noexcept { return texte_.get(); }
    const char* texte() const noexcept { return texte_.get(); }
    char* donnees() noexcept { return texte_.get(); }
    void affecte(std::string_view texte) { *this = TtexteDetenu(texte); }
    void libere() noexcept { texte_.reset(); }

private:
    std::unique_ptr<char[]> texte_;
};

// A platform handle the figure owns, freed by `libere` when replaced or at the end. Read as the
// handle; assigning a handle takes it over and frees the one held before.
template <class H, void (*libere)(H)>
class PoigneeDetenue {
public:
    PoigneeDetenue() = default;
    PoigneeDetenue(const PoigneeDetenue&) = delete;
    PoigneeDetenue& operator=(const PoigneeDetenue&) = delete;
    ~PoigneeDetenue() { vide(); }

    PoigneeDetenue& operator=(H poignee) noexcept {
        if (poignee != poignee_) {
            vide();
            poignee_ = poignee;
        }
        return *this;
    }
    operator H() const noexcept { return poignee_; }
    // Gives the handle up without freeing it.
    H lache() noexcept { return std::exchange(poignee_, H{}); }

private:
    void vide() noexcept {
        if (poignee_) libere(std::exchange(poignee_, H{}));
    }
    H poignee_{};
};

void libereMenuFigure(plat::Hmenu menu) noexcept;
void libereImageFigure(plat::HBitmap image) noexcept;
using TmenuDetenu = PoigneeDetenue<plat::Hmenu, libereMenuFigure>;
using TimageDetenue = PoigneeDetenue<plat::HBitmap, libereImageFigure>;

// The plain record of a plane figure. Fields in the system's order; the comment after a field
// says what it holds when it is not plain from its name.
struct TenregistrementFigure {
    std::uint8_t nbObjets{};
    std::uint16_t nbReels{};
    std::uint16_t nbPointsCourbe{};
    std::uint16_t nbOctetsAntecedents{};
    std::uint16_t nbExpressions{};
    std::uint16_t nbConstantes{};
    std::uint16_t nbOctetsOperandes{};

    // The view. Roxy's visible bounds are its reals 7..10 and nowhere else.
    double zoom{};
    double decalageX{};  // offset of the origin from the window centre, in echelleBase units
    double decalageY{};
    double zoomInitial{};
    double decalageXInitial{};
    double decalageYInitial{};
    // The view the last view line read made, with the texts its line is written back with while
    // the view is that one (base::texteNombreLu): a frame derived again from the view would move
    // in its last decimals. Plain texts: the record is copied and freed whole.
    struct {
        double zoom, decalageX, decalageY;
        std::array<base::ChaineCourte, 3> textes;
    } cadreLu{};
    double origineEcranX{};  // window pixel of the figure origin
    double origineEcranY{};
    double pixelsParUnite{};
    double echelleBase{};  // min(largeurFenetre, hauteurFenetre) / 200

    std::uint8_t versionFigure{};
    std::uint8_t nomsPointsAffiches{};
    base::Chaine80 nomCourtFichier{};
    base::ChaineCourte nomFichier{};
    std::uint8_t texteRefuse{};
    std::uint8_t nbCommandesTouche{};
    std::string texteNoms{};

    std::array<double, capaciteReels> reels{};
    std::array<double, capaciteConstantes> constantes{};
    std::array<std::uint8_t, capaciteOctetsAntecedents> octetsAntecedents{};
    std::array<std::uint8_t, capaciteOctetsOperandes> octetsOperandes{};
    std::string texteExpressions{};
    std::array<TdescripteurExpression, capaciteExpressions> descripteursExpressions{};
    std::array<TdescripteurObjet, capaciteObjets + 1> objets{};  // objets[0] is no object

    TensembleObjets commandesDisponibles{};
    TensembleObjets commandesEtatMenus{};
    TensembleObjets selectionTrace{};
    std::uint8_t modeTrace{};
    std::uint8_t modeTraceALaDemande{};
    std::uint8_t repetitionEnCours{};
    base::MarqueModification figureModifiee{};  // with the figure's revision (base/revision.h)
    std::uint8_t tropGrandeSignalee{};  // the user knows it cannot be saved as it stands
    std::int32_t largeurFenetre{};
    std::int32_t hauteurFenetre{};

    // Drawing state, the rendering's.
    std::int32_t largeurBitmapTrace{};
    std::int32_t hauteurBitmapTrace{};
    std::int32_t largeurAjustee{};  // used when the window is fitted to the picture
    std::int32_t hauteurAjustee{};
    std::uint8_t styloSelectionne{};
    std::uint8_t brosseSelectionnee{};
    std::uint8_t copieNoirEtBlanc{};
    std::uint8_t impressionEnCours{};
    std::uint8_t copieMetafichierEnCours{};

    // Mouse state.
    std::int32_t xDebutSaisie{};
    std::int32_t yDebutSaisie{};
    std::int32_t xSaisie{};
    std::int32_t ySaisie{};
    std::uint8_t saisieBoutonGauche{};
    std::uint8_t glissementBoutonDroit{};

    std::uint8_t objetPilote{};
    std::uint8_t dernierLibreBouge{};

    // Piloting state.
    std::array<std::uint8_t, 4> touchesPilotage{};
    base::Chaine80 textePasPilotage{};
    std::uint8_t pasPilotageAffiche{};
    std::uint8_t modeChangementPas{};

    // Dialog state. commandeDialogue is the command the dialog serves (1000 + p for prototype
    // p); commandeCourante the last command carried out, 91 while a redefinition is under way.
    std::uint16_t commandeDialogue{};
    std::uint16_t commandeCourante{};
    std::uint16_t commandeSelectionEnAttente{};
    std::uint8_t objetDialogue{};
    std::uint8_t couleurNouveauxObjets{};
    std::uint8_t derniereCommandeStyle{};
    std::uint8_t modeClicStyle{};

    std::uint8_t uniteParDefaut{};
    std::uint8_t repereParDefaut{};
    std::uint8_t anglesEnDegres{};
    std::array<double, 4> doubleCadreImage{};  // two corners, as fractions of the window
    std::int32_t mmUniteReference{};
    std::uint8_t referenceLargeurImage{};
    std::uint8_t cadreLimitantImage{};
    std::uint8_t typeCopie{};
    std::uint8_t doubleCadreActif{};
    std::int32_t hauteurZoneAffichages{};
    TensembleObjets selection{};
    std::uint8_t traitsEpais{};
    std::uint8_t objetsNonValidesPermis{};
    std::uint8_t importationActive{};
    std::uint8_t annulationPossible{};
    std::uint8_t retablissementPossible{};
    std::uint64_t revisionRetablissement{};  // the revision of its objects when its undo left the redo snapshot
    std::uint8_t revueEtapes{};
    std::uint8_t nbEtapesRevue{};
    std::array<std::uint8_t, capaciteRevueEtapes> listeRevueEtapes{};
    std::uint8_t etapeRevue{};
    std::uint16_t periodeTemps{};  // ms of timer 271
    std::uint8_t periodeTempsModifiee{};
    std::uint8_t tempsActif{};
    std::uint8_t cadrageInterdit{};
    std::uint8_t exportationPermise{};
    base::Couleur couleurFond{};
    std::int32_t codeCouleurFond{};
    base::Chaine80 couleurFondDonnee{};
    std::uint8_t grosCaracteres{};
    std::uint8_t reglageNonValidesEcrit{};
    std::int32_t numeroFigure{};
    base::Chaine80 titre{};
    base::ChaineCourte fichierImageFond{};
    TfigureVarenda* figureProprietaire{};  // itself, or the figure holding the prototype
    std::uint8_t executionEnLignes{};
    TensembleObjets objetsAMettreAJour{};
    std::uint8_t modeRequete{};
    std::uint8_t demarrageEnAttente{};
    std::uint8_t prototypeHorsMenu{};
    TensembleObjets droitesDonneesMunies{};
    TmessageFigure messageEnCours{};
    TensembleObjets parametresLibresDonnes{};

    // Worked out from the fields above and checked against them at each use (structure.h).
    mutable TcachesFigure caches{};
};

// What a figure owns or is attached to. A copy of a figure (a prototype's sub-figure, a
// backup) has curve points and a function store of its own, duplicated; it holds none of the
// rest, which belongs to the figure's windows and session, so freeing a copy never frees,
// stops or unregisters anything of its source.
struct TpossessionsFigure {
    TpossessionsFigure() = default;
    TpossessionsFigure(const TpossessionsFigure& source);
    TpossessionsFigure& operator=(const TpossessionsFigure&) = delete;
    ~TpossessionsFigure();

    // Members are freed in the reverse of this order.
    TmenuDetenu menuFigure;
    std::unique_ptr<TmodeleDialogue> modeleDialogue;  // while the command dialog is prepared and shown
    TlistePrototypesPartagee listePrototypes;
    TstockFonctionsDetenu stockFonctions;
    TtexteDetenu commentaire;
    TtexteDetenu texteDemarrage;
    TtexteDetenu texteACorriger;  // capaciteTexteACorriger bytes
    std::unique_ptr<TtamponPointsCourbe> pointsCourbe;
    TlisteVariablesDetenue listeVariablesPartagees;  // registered in the shared table
    TimageDetenue imageFond;
    std::unique_ptr<void, LibereBlocOptionnel> blocOptionnel;  // made with std::malloc
    TblocDessinDetenu blocDessin;  // made by the rendering

    // Attached, not owned: the windows, and the rendering's handles into its drawing block.
    plat::Hwnd fenetreDessin{};
    plat::Hwnd fenetreHote{};  // none for a program figure
    plat::Hwnd fenetreRecouvrement{};
    plat::Hwnd fenetreHotePrincipale{};
    plat::Dc* dcTampon{};  // the back buffer's device context
    plat::HGdiObj objetGdi{};
    plat::HBitmap bitmapTrace{};  // the trace bitmap, which the drawing block owns
    plat::HGlobal reponseRequete{};  // handed to the host, which frees it
};

// One plane figure: freeing it is its destructor (figures.h: libereFigure also stops its
// timers and forgets its undo snapshots).
struct TfigureVarenda : TenregistrementFigure, TpossessionsFigure {};

// Pool entries by their number (from 1), checked: a number outside the pool is a range error.
namespace detail {
// Out of line, so that the checked readers below stay small enough to be inlined everywhere.
[[noreturn, gnu::cold, gnu::noinline]] inline void erreurIntervalle(const char* nom) {
    throw base::ErreurIntervalle(nom);
}
template <class T, std::size_t N>
T& entreePool(std::array<T, N>& pool, int numero, const char* nom) {
    if (numero < 1 || numero > static_cast<int>(N)) [[unlikely]] erreurIntervalle(nom);
    return pool[static_cast<std::size_t>(numero - 1)];
}
}  // namespace detail

inline double& reelNumero(TfigureVarenda& f, int i) {
    return detail::entreePool(f.reels, i, "real pool index");
}
inline double reelNumero(const TfigureVarenda& f, int i) {
    return reelNumero(const_cast<TfigureVarenda&>(f), i);
}
inline std::uint8_t& octetAntecedentNumero(TfigureVarenda& f, int i) {
    return detail::entreePool(f.octetsAntecedents, i, "antecedent pool index");
}
inline std::uint8_t octetAntecedentNumero(const TfigureVarenda& f, int i) {
    return octetAntecedentNumero(const_cast<TfigureVarenda&>(f), i);
}
inline std::uint8_t& octetOperandeNumero(TfigureVarenda& f, int i) {
    return detail::entreePool(f.octetsOperandes, i, "operand pool index");
}
inline std::uint8_t octetOperandeNumero(const TfigureVarenda& f, int i) {
    return octetOperandeNumero(const_cast<TfigureVarenda&>(f), i);
}
inline double& constanteNumero(TfigureVarenda& f, int i) {
    return detail::entreePool(f.constantes, i, "constant pool index");
}
inline double constanteNumero(const TfigureVarenda& f, int i) {
    return constanteNumero(const_cast<TfigureVarenda&>(f), i);
}
inline TdescripteurExpression& expressionNumero(TfigureVarenda& f, int i) {
    return detail::entreePool(f.descripteursExpressions, i, "expression index");
}
inline const TdescripteurExpression& expressionNumero(const TfigureVarenda& f, int i) {
    return expressionNumero(const_cast<TfigureVarenda&>(f), i);
}
// The curve point buffer: a range error when the figure has none.
inline TsommetEcran& sommetNumero(TfigureVarenda& f, int i) {
    if (!f.pointsCourbe) [[unlikely]] detail::erreurIntervalle("no curve point buffer");
    return detail::entreePool(*f.pointsCourbe, i, "curve point index");
}
// Object 0..255 of the object table.
inline TdescripteurObjet& objetNumero(TfigureVarenda& f, int n) {
    if (n < 0 || n > capaciteObjets) [[unlikely]] detail::erreurIntervalle("object number");
    return f.objets[static_cast<std::size_t>(n)];
}
inline const TdescripteurObjet& objetNumero(const TfigureVarenda& f, int n) {
    return objetNumero(const_cast<TfigureVarenda&>(f), n);
}

}  // namespace vr

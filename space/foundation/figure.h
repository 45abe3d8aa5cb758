#pragma once
// The space figure record and the records it is made of. Plain data: what a figure owns behind
// its pointers is made, copied and freed by the routines that make it, never by the record
// itself. Every field starts at zero (none, empty), so a record made with new TfigureKorimble{}
// is in a known state before its reset.
//
// Pools are numbered from 1 as in the rest of the system: entry i lives at [i - 1]. The object
// table is the exception: entry 0 exists and stands for "no object", so descripteurs[n] is
// object n.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/chainefixe.h"
#include "base/ensemble.h"
#include "base/erreurs.h"
#include "base/revision.h"
#include "base/tablepartagee.h"
#include "platform/types.h"

namespace kr {

// Capacities of a figure.
constexpr int capaciteReels = 2000;
constexpr int capacitePointsCourbes = 9000;
constexpr int capaciteAntecedents = 2000;
constexpr int capaciteExpressions = 500;
constexpr int capaciteConstantes = 1000;
constexpr int capaciteOperandes = 4000;
constexpr int capaciteObjets = 255;
constexpr int nombreMaxObjets = 250;  // creation refuses the 251st object
constexpr int nombreObjetsPredefinis = 13;
constexpr int premierObjetUtilisateur = nombreObjetsPredefinis + 1;
constexpr int capaciteEtapes = 250;
constexpr int capaciteChampsDialogue = 12;  // slots 0..11
constexpr int nombreMaxChampsAjoutes = 11;  // fields 1..11

using TensembleObjets = base::Ensemble256;

// The geometric type of an object; 11, 12, 13, 18, 19 and 21 are not used.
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
    categorieVecteur = 14,
    categorieTransformation = 15,
    categorieCourbe = 16,
    categorieAffichage = 17,
    categorieCommande = 20,
    categorieSuite = 22,
    categorieFonction2 = 23,
    categorieFonction3 = 24,
    categoriePolyedre = 25,
    categoriePolygone = 26,
    categorieSphere = 27,
    categoriePlan = 28,
    categorieCylindre = 29,
    categorieCone = 30,
    categoriePatron = 31,
    categorieTroncCone = 32,
    categorieCalotte = 33,
    categorieMaillage = 34,
};
constexpr int categorieMax = 34;

// The predefined objects of every figure.
enum : std::uint8_t {
    objetRxyz = 1,
    objetUxyz = 2,
    objetTemps = 3,
    objetVecteurI = 4,
    objetVecteurJ = 5,
    objetVecteurK = 6,
    objetOrigine = 7,  // o
    objetAxeX = 8,     // ox
    objetAxeY = 9,
    objetAxeZ = 10,
    objetPlanOxy = 11,
    objetPlanOyz = 12,
    objetPlanOzx = 13,
};

// Bits of an object's `marques`.
enum : std::uint16_t {
    marqueAngleDegres = 1u << 0,
    marqueProtege = 1u << 1,
    marqueAccesInterdit = 1u << 2,
    marqueSansPilotage = 1u << 3,     // also: a function by values drawn without interpolation
    marqueAutreSolution = 1u << 4,    // also: piloting loops; step on the other reference
    marquePasNonModifiable = 1u << 5,
    marqueProtegeSaufRedefinition = 1u << 6,
    marqueRappelLimite = 1u << 7,
    marqueDependDuPilote = 1u << 9,
};

// How an object is drawn (bits of motStyle: styles.h). A command object keeps its key in the
// low byte of motStyle instead.
struct TstyleObjet {
    std::uint16_t motStyle{};
    std::uint8_t ensemblePoints{};  // drawn as a set of points
    std::uint8_t rouge{};
    std::uint8_t vert{};
    std::uint8_t bleu{};
    std::array<std::uint8_t, 3> objetsCouleur{};  // numeric objects giving red, green, blue; 0 fixed

    friend bool operator==(const TstyleObjet&, const TstyleObjet&) = default;
};

// One object of the figure's object table: what it is and where its values lie in the pools.
struct TdescripteurObjet {
    TcategorieObjet categorie{};
    std::uint8_t longueurNom{};
    std::uint16_t debutNom{};  // in texteNoms, from 1
    std::uint8_t nbReels{};
    std::uint16_t premierReel{};
    std::uint8_t nbAntecedents{};
    std::uint16_t premierAntecedent{};
    std::uint8_t nbExpressions{};
    std::uint16_t premiereExpression{};
    std::uint16_t nbPointsCourbe{};
    std::uint16_t premierPointCourbe{};
    std::uint8_t codeConstruction{};
    std::uint8_t objetUnite{};  // 0 none
    std::uint16_t marques{};
    TstyleObjet style{};
    std::uint8_t objetInvalide{};
    std::uint16_t raisonInvalidite{};
    std::uint8_t boiteLimite{};     // convex object limiting the drawing, 0 none
    std::uint8_t prototypeObjet{};  // 1..50, 0 when not made by a prototype
    std::uint8_t fonctionObjet{};   // 1..100 in stockFonctions
    std::uint8_t rangementObjet{};  // slot of its solid, extension or mesh record
    std::uint8_t pointColle{};      // 0 none

    friend bool operator==(const TdescripteurObjet&, const TdescripteurObjet&) = default;
};

// One stored expression: its stretches in the constant pool, the expressions text and the
// operand bytes. The second operand byte gives k, and bytes 4..k+3 are object numbers.
struct TdescripteurExpression {
    std::uint8_t nbConstantes{};
    std::uint16_t premiereConstante{};
    std::uint8_t longueurTexte{};
    std::uint16_t debutTexte{};
    std::uint8_t nbOperandes{};
    std::uint16_t premierOperande{};
    std::uint8_t constante{};  // a constant whose value the object keeps in a real

    friend bool operator==(const TdescripteurExpression&, const TdescripteurExpression&) = default;
};

// One point of a curve, in integer coordinates (world value times echelleEntiere).
struct TpointCourbe {
    std::uint8_t nouveauMorceau{};  // 1: the curve is interrupted before this point
    std::int32_t x{};
    std::int32_t y{};
    std::int32_t z{};
};
using TtamponPointsCourbes = std::array<TpointCourbe, capacitePointsCourbes>;

// A vertex of the screen drawing records, in 1/32 pixel. Flags: bit 0 starts a stroke, bit 1
// ends a hidden piece, bit 7 a defined point of a mesh.
struct TsommetEcran {
    std::uint8_t marques{};
    std::int32_t x{};
    std::int32_t y{};
};

// A window message as the figure windows hand it to the dispatcher.
struct TmessageFigure {
    std::int32_t message{};
    std::int32_t wParam{};
    std::int32_t lParam{};
    std::int32_t resultat{};
};

// One slot of the command dialog.
struct TchampDialogue {
    std::uint16_t phraseInvite{};  // 0 none; 1 the slot's own prompt (a prototype field)
    base::Chaine80 texteInvite{};
    // The answer, up to the field's maximum length; a list's items separated by ";", the
    // selected one first, never cut inside an item.
    base::ChaineCourte texteChamp{};
    std::uint8_t longueurMax{};  // 0: an empty slot, not sent
    std::uint8_t option{};  // 1 by default: the prompt beside the edit
    std::uint8_t marque{};  // set on the given objects of a new prototype only
    std::uint16_t genreAttendu{};
    std::uint8_t estExpression{};  // set for kind 98
    std::uint8_t utilise{};        // the field is sent
};

// The command dialog's model, owned by the figure while its dialog is prepared and shown.
struct TmodeleDialogue {
    std::uint16_t phraseTitre{};    // 4500 + command, 0 for a prototype
    std::uint16_t phraseConseil{};  // hint line, 0 none
    base::Chaine80 texteConseil{};  // the name put for "#1" in the hint
    std::string titrePrototype{};
    std::string aidePrototype{};
    char marqueGroupe{};  // the top list: '-' none, '.', '/', '0' ... '4'
    std::uint8_t nombreChamps{};
    std::array<TchampDialogue, capaciteChampsDialogue> champs{};
    std::uint8_t avecListeFinale{};  // a trailing list is laid out in slot nombreChamps + 1
    std::uint8_t dernierChampOptionnel{};  // the trailing list is shown, and so sent
    std::uint8_t listeFinaleSurSaLigne{};
    std::uint8_t groupeListe{};  // the two bytes set from the group mark
    std::uint8_t groupeActif{};
    std::uint16_t codeCommande{};  // 119 for a prototype: the help context of prototypes
    std::uint8_t champACorriger{};  // 0 none
    std::uint8_t champCourant{};
    base::ChaineCourte texteTravail{};  // the checked field, rewritten
    std::uint8_t dialogueConstruit{};
    std::uint8_t premierArgument{1};   // the first field's count: 0 with a top list, else 1
    std::uint8_t compteurArguments{};  // arguments analysed so far
    std::uint8_t argumentEnErreur{};
    std::uint8_t uniteDemandee{};  // message 612 asked for a unit of length
    std::uint8_t estPrototype{};
    std::uint8_t numeroPrototype{};
};

// Parts a figure owns, declared where they are made.
struct TstockExtensions;
struct TstockSolides;
struct TstockMaillages;
struct TtablePreDessins;
struct TblocDessin;
struct TtableTraces;
struct TetatGlisser;
struct ThistoriqueVues;
struct TlistePrototypes;
struct TstockFonctions;

// One space figure, fields in the system's order. Never copied by assignment: a copy shares the
// stores behind the pointers, so backups go through the routines that copy those too.
struct TfigureKorimble {
    TfigureKorimble() = default;
    TfigureKorimble(const TfigureKorimble&) = default;
    TfigureKorimble& operator=(const TfigureKorimble&) = delete;
    TfigureKorimble& operator=(TfigureKorimble&&) = delete;

    std::uint8_t nombreObjets{};
    std::uint16_t nombreReels{};
    std::uint16_t nombrePointsCourbes{};
    std::uint16_t nombreAntecedents{};
    std::uint16_t nombreExpressions{};
    std::uint16_t nombreConstantes{};
    std::uint16_t nombreOperandes{};

    // The view; the derived fields are written by calculeRepereEcran only.
    double largeurDomaine{};
    double zoom{};
    double borneMin{};
    double borneMax{};
    double echelleEntiere{};
    double pasHachures{};
    double angleVertical{};
    double angleHorizontal{};
    double angleFrontal{};
    double decalageX{};
    double decalageY{};
    double positionX{};
    double positionY{};
    std::array<double, 3> ligneEcranX{};
    std::array<double, 3> ligneEcranY{};
    std::array<double, 3> directionVue{};
    std::array<double, 3> axeProfondeur{};
    double pixelsParUnite{};
    std::array<double, 3> anglesInitiaux{};
    // The zoom and the angles the last view lines read gave, with the texts those lines are
    // written back with while the view keeps them (base::texteNombreLu): written again from the
    // values, they would move in their last decimals. Plain texts: a figure left open when the
    // library unloads is freed as it stands.
    struct {
        double zoom;
        base::ChaineCourte texte;
    } zoomLu{};
    struct {
        std::array<double, 3> angles;
        std::array<base::ChaineCourte, 3> textes;
    } rotationsLues{};
    double pasRotationClavier{};
    std::uint8_t projectionOblique{};
    std::array<double, 2> parametresOblique{};

    std::uint8_t numeroVersion{};
    std::uint8_t nomsPointsAffiches{};
    base::Chaine80 titreFigure{};
    base::Chaine80 nomFigure{};    // its file name without folders and extension
    base::ChaineCourte nomFichier{};
    std::uint8_t lectureFautive{};
    // A file's text that did not read (faulty, or cut at its last whole line), kept for the
    // figure-text editor.
    char* texteACorriger{};  // owned
    std::string texteNoms{};
    std::array<double, capaciteReels> reels{};
    TtamponPointsCourbes* pointsCourbes{};  // owned
    std::array<double, capaciteConstantes> constantes{};
    std::array<std::uint8_t, capaciteAntecedents> antecedents{};
    std::array<std::uint8_t, capaciteOperandes> operandes{};
    std::string texteExpressions{};
    std::array<TdescripteurExpression, capaciteExpressions> descripteursExpressions{};
    std::array<TdescripteurObjet, capaciteObjets + 1> descripteurs{};  // [0] is no object
    TensembleObjets commandesPermises{};
    TensembleObjets etatMenus{};
    TensembleObjets selectionTrace{};
    std::uint8_t modeTrace{};
    std::uint8_t modeTraceALaDemande{};
    std::uint8_t repetitionsEnMarche{};
    base::MarqueModification figureModifiee{};  // with the figure's revision (base/revision.h)
    std::uint8_t tropGrandeSignalee{};  // the user knows it cannot be saved as it stands
    TstockExtensions* extensions{};  // owned
    TstockSolides* solides{};     // owned
    TstockMaillages* maillages{};    // owned
    TtablePreDessins* preDessins{};  // owned
    TblocDessin* blocDessin{};    // owned
    TtableTraces* traces{};       // owned, null outside trace modes
    plat::Rect rectangleClient{};
    std::int32_t largeurFenetre{};
    std::int32_t hauteurFenetre{};
    void* contexteDessin{};  // painting state
    std::uint8_t penCree{};
    plat::Hwnd fenetreFigure{};
    std::uint8_t peintureEnCours{};
    std::uint8_t filDeFer{};
    std::uint8_t objetsInvalidesPermis{};
    std::uint8_t nombreSolidesCachants{};
    std::uint8_t pointillesCaches{};
    std::uint8_t surfacesPleinesPresentes{};
    std::uint8_t planIsoleModifie{};
    TetatGlisser* etatGlisser{};  // owned, null when no drag
    std::uint8_t objetPilote{};
    std::uint8_t dernierLibreBouge{};
    std::array<std::uint8_t, 6> axesClavier{};
    std::uint16_t commandeDialogue{};
    std::uint16_t motDialogue{};
    std::uint8_t objetDialogue{};
    std::uint8_t couleurCourante{};
    std::uint8_t octetPalette{};
    TmodeleDialogue* modeleDialogue{};  // owned
    std::uint8_t octetDialogue{};
    std::uint8_t uniteParDefaut{};
    std::uint8_t repereParDefaut{};
    std::uint8_t anglesEnDegresParDefaut{};
    std::uint8_t peintureCadre{};
    std::int32_t millimetresReference{};
    std::uint8_t impressionEnCours{};
    std::uint8_t referenceLargeurImage{};
    std::uint8_t peintureCopie{};
    std::array<double, 4> cadreImage{};
    std::uint8_t cadreImageAffiche{};
    std::uint8_t typeCopie{};
    std::int32_t hauteurZoneAffichages{};
    void* blocOptionnel{};  // owned, freed with std::free
    TensembleObjets selectionCommande{};
    std::uint8_t traitsEpais{};
    char* texteCommentaire{};  // owned
    char* texteDemarrage{};    // owned
    std::uint8_t echangeActif{};
    TlisteVariablesPartagees* variablesPartagees{};  // owned, registered in the shared table
    std::uint8_t annulationPossible{};
    std::uint8_t retablissementPossible{};
    std::uint64_t revisionRetablissement{};  // the revision of its objects when its undo left the redo snapshot
    std::uint8_t revueEtapes{};
    std::uint8_t etapeRevue{};
    std::array<std::uint8_t, capaciteEtapes> objetsEtapes{};  // step i at [i - 1]
    std::uint16_t delaiHorloge{};
    std::uint8_t horlogeEnMarche{};
    TensembleObjets ensembleClavier{};
    std::uint8_t cadrageInterdit{};
    ThistoriqueVues* historiqueVues{};  // owned
    std::uint8_t octetPlanDeFace{};
    std::array<std::uint8_t, 3> planDeFace{};
    std::uint8_t etapesPlanDeFace{};
    std::array<std::uint8_t, 3> planIsole{};
    std::array<double, 4> equationPlanIsole{};
    double constantePlanIsoleEntiere{};
    std::uint8_t planIsoleActif{};
    std::uint8_t planIsoleIndefini{};
    std::uint8_t planDeFaceMaintenu{};
    std::uint8_t optionPlanIsole{};
    std::uint8_t placementAleatoire{};
    TensembleObjets objetsPlacesAleatoirement{};
    std::array<std::uint8_t, 3> octetsCalcul{};
    std::uint8_t octetValeursPartagees{};
    std::uint8_t vueModifiable{};
    std::int32_t couleurFond{};
    std::int32_t couleurFondPropre{};
    std::uint8_t fondPropre{};
    std::uint8_t exporteRotations{};
    std::uint8_t importeRotations{};
    std::int32_t numeroFigure{};
    plat::Hmenu menuFigure{};  // owned
    plat::Hwnd fenetreOutil{};
    std::uint8_t etatClavier{};
    std::uintptr_t imageHote{};  // bitmap handle of a background picture given by a host
    std::uint8_t imageHoteActive{};
    std::uint8_t grosCaracteres{};
    std::uint8_t drapeau{};
    TfigureKorimble* figureProprietaire{};  // itself, or the figure holding the prototypes
    plat::Hwnd fenetreHote{};               // 0: not hosted
    plat::Hwnd fenetreDessinHote{};
    plat::Hwnd fenetreParentHote{};
    std::uint8_t demarrageEnAttente{};
    plat::Rect rectangleImage{};
    std::array<plat::Rect, 2> zonesImage{};
    TlistePrototypes* listePrototypes{};  // owned by figureProprietaire
    TstockFonctions* stockFonctions{};    // owned
    std::array<std::uint8_t, 2> octetsDialogue{};
    TensembleObjets ensembleDialogue{};
    std::int32_t poigneeTexte{};
    std::uint8_t octetPoigneeTexte{};
    std::uint8_t prototypeHorsMenu{};
    TensembleObjets droitesDonneesGraduees{};
    TmessageFigure dernierMessage{};
    // The selection command waiting for the recall chooser, and the last command run (for Ctrl+B
    // and command 81).
    std::uint16_t commandeSelectionEnAttente{};
    std::uint16_t derniereCommande{};
    TensembleObjets objetsValeursEcrites{};
    // Set only while the entry points that run figure-text lines on an existing figure run one:
    // the tolerant object lists then skip a name they cannot resolve, and the points of a
    // function by values are read as expressions. One flag for both.
    std::uint8_t lignesSurFigureExistante{};
    // The step message the keyboard handler asks to show once, in the next paint.
    std::uint8_t messagePasAAfficher{};
    std::uint8_t messagePasRotation{};  // a rotation step, else a piloting step
    std::uint8_t messagePasAffiche{};   // set while it is shown
    base::Chaine80 texteMessagePas{};
    // Set only while a host's query sentence runs; the answer goes into its block.
    std::uint8_t modeRequete{};
    plat::HGlobal reponseRequete{};  // handed to the host, which frees it
};

// Pool entries by their number (from 1), checked: a number outside the pool is a range error.
namespace detail {
template <class T, std::size_t N>
T& entreePool(std::array<T, N>& pool, long numero, const char* nom) {
    if (numero < 1 || numero > static_cast<long>(N)) throw base::ErreurIntervalle(nom);
    return pool[static_cast<std::size_t>(numero - 1)];
}
}  // namespace detail

inline double& reelNumero(TfigureKorimble& f, long i) { return detail::entreePool(f.reels, i, "real pool index"); }
inline double reelNumero(const TfigureKorimble& f, long i) { return reelNumero(const_cast<TfigureKorimble&>(f), i); }
inline std::uint8_t& antecedentNumero(TfigureKorimble& f, long i) {
    return detail::entreePool(f.antecedents, i, "antecedent pool index");
}
inline std::uint8_t antecedentNumero(const TfigureKorimble& f, long i) {
    return antecedentNumero(const_cast<TfigureKorimble&>(f), i);
}
inline std::uint8_t& operandeNumero(TfigureKorimble& f, long i) {
    return detail::entreePool(f.operandes, i, "operand pool index");
}
inline std::uint8_t operandeNumero(const TfigureKorimble& f, long i) {
    return operandeNumero(const_cast<TfigureKorimble&>(f), i);
}
inline double& constanteNumero(TfigureKorimble& f, long i) {
    return detail::entreePool(f.constantes, i, "constant pool index");
}
inline double constanteNumero(const TfigureKorimble& f, long i) {
    return constanteNumero(const_cast<TfigureKorimble&>(f), i);
}
inline TdescripteurExpression& expressionNumero(TfigureKorimble& f, long i) {
    return detail::entreePool(f.descripteursExpressions, i, "expression index");
}
inline const TdescripteurExpression& expressionNumero(const TfigureKorimble& f, long i) {
    return expressionNumero(const_cast<TfigureKorimble&>(f), i);
}
// The curve point buffer: a range error when the figure has none.
inline TpointCourbe& pointCourbeNumero(TfigureKorimble& f, long i) {
    if (!f.pointsCourbes) throw base::ErreurIntervalle("no curve point buffer");
    return detail::entreePool(*f.pointsCourbes, i, "curve point index");
}
// Object 0..255 of the object table.
inline TdescripteurObjet& objetNumero(TfigureKorimble& f, long n) {
    if (n < 0 || n > capaciteObjets) throw base::ErreurIntervalle("object number");
    return f.descripteurs[static_cast<std::size_t>(n)];
}
inline const TdescripteurObjet& objetNumero(const TfigureKorimble& f, long n) {
    return objetNumero(const_cast<TfigureKorimble&>(f), n);
}
inline const TdescripteurObjet& objet(const TfigureKorimble& f, int n) { return objetNumero(f, n); }

}  // namespace kr

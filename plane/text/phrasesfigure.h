#pragma once
// The numbers of the figure text's own sentences, as the reader dispatches them and the writer
// writes them.
#include <cstdint>

namespace vr {

enum : std::uint16_t {
    phraseParticularites = 2003,           // "Objet dessinable #1, particularités: #2"
    phraseObjetLibreParametre = 2004,      // "Objet libre #1, paramètre: #2"
    phraseObjetLibreDeuxParametres = 2005, // "Objet libre #1, paramètres: #2, #3"
    phrasePositionRoxy = 2189,             // "Position de Roxy: Xmin: #1, Xmax: #2, Ymax: #3"
    phraseVersion = 2190,                  // "Numéro de version: #1"
    phraseHauteurAffichages = 2194,        // "Hauteur de la zone des affichages: #1"
    phraseFinFigure = 2203,                // "Fin de la figure"
    phrasePositionAffichage = 2205,        // "Position de l'affichage #1: (#2,#3)"
    phraseParametresCommande = 2206,       // "Paramètres pour #1: #2"
    phraseCommentaire = 2207,              // "Commentaire"
    phrasePasPilotage = 2210,              // "Pas de pilotage au clavier de #1: #2 (#3)"
    phraseDescriptionInterface = 2211,     // "Description de l'interface"
    phraseDebutPrototype = 2216,           // "Début de #1"
    phraseFinPrototype = 2217,             // "Fin de #1"
    phraseValeursFonction = 2218,          // "Valeurs pour #1: #2"
    phraseEnteteFrancais = 2223,           // "Figure Varenda", the same in every table
    phraseEnteteAnglais = 2224,
    phraseEnteteAllemand = 2225,
    phraseEnteteEspagnol = 2226,
    phraseChangeParticularites = 2270,     // "Changer le dessin de #1, particularités: #2"
    phraseDessinDe = 2364,                 // "Dessin de #1: #2", French table only
};

// Settings of the figure, as the writer writes them in its settings block.
enum : std::uint16_t {
    phraseAfficherALaPlace = 2001,          // "A la place de #1, afficher: #2"
    phraseAfficherEnGrand = 2002,           // "A la place de #1, afficher en grand: #2"
    phrasePeriodeTemps = 2186,              // "Heure mise à jour toutes les #1 ms"
    phraseAnglesEnDegres = 2187,            // "Angles en degrés par défaut"
    phraseCadrageInterdit = 2188,           // "Changement de cadrage interdit"
    phraseSelectionTrace = 2191,            // "Sélection pour trace: #1"
    phraseObjetPilote = 2192,               // "Objet libre actif au clavier: #1"
    phraseImportationActive = 2193,         // "Importation active"
    phraseObjetsBloques = 2195,             // "Objets libres bloqués: #1"
    phraseObjetsAccesInterdit = 2196,       // "Objets d'accès interdit: #1"
    phraseObjetsProteges = 2197,            // "Objets protégés: #1"
    phraseRepereParDefaut = 2198,           // "Repère par défaut: #1"
    phraseUniteParDefaut = 2199,            // "Unité de longueur par défaut: #1"
    phraseDessinsLimites = 2200,            // "Dessins limités au cadre #1: #2"
    phrasePilotageEnBoucle = 2201,          // "Pilotage en boucle pour: #1"
    phraseSuiteSelectionTrace = 2202,       // "Suite de la sélection pour trace: #1"
    phraseNomsPointsCaches = 2204,          // "Noms des points non affichés"
    phraseOptionsInterdites = 2209,         // "Options interdites: #1"
    phraseParametresCopie = 2213,           // "Paramètres de copie ajustée : #1, #2 égale à #3 mm, limitée à #4"
    phraseParametresDoubleCadre = 2214,     // "Paramètres du double cadre limitant l'image : #1, #2 égale à #3 mm"
    phraseDoubleCadre = 2215,               // "Double cadre limitant l'image (impression ou copie) : ..."
    phrasePreferencesImage = 2219,          // "Préférences pour l'impression ou la copie ajustée :"
    phraseUniteReference = 2220,            // "Unité de référence : #1 égale à #2 mm"
    phraseTypeCopie = 2222,                 // "Type de copie : #1"
    phraseProtegeSaufRedefinition = 2227,   // "Protéger #1 sauf d'une redéfinition"
    phraseProtegesRappelLimite = 2228,      // "Objets protégés à rappel limité: #1"
    phraseExportationInterdite = 2229,      // "Exportation interdite"
    phrasePointColle = 2230,                // "Le point #1 doit coller au point #2"
    phraseInterditNonValides = 2231,        // "Interdire la création des objets non valides"
    phraseAutoriseNonValides = 2232,        // "Autoriser la création des objets non valides"
    phraseGrosCaracteres = 2233,            // "Démarrer avec l'affichage en gros caractères"
    phraseCouleurFond = 2240,               // "Couleur du fond: #1"
    phrasePrototypeHorsMenu = 2241,         // "Prototype non accessible par le menu"
    phraseSupprimeImages = 2243,            // "Supprimer pour #1 les images de: #2"
    phraseAutoriserPiloter = 2251,          // "Autoriser piloter #1"
    phraseDebloquer = 2261,                 // "Débloquer #1"
};

// Start sentences: they act once the figure's window exists.
enum : std::uint16_t {
    phraseDemarreTrace = 2234,              // "Démarrer en mode trace"
    phraseDemarreTraceALaDemande = 2235,    // "Démarrer en mode trace à la demande"
    phraseDemarreCommandesTouche = 2236,    // "Démarrer en exécutant #1 fois ... à la touche #2"
    phraseDemarreCommandes = 2237,          // "Démarrer en exécutant  #1 fois les commandes #2"
    phraseDemarreTemps = 2238,              // "Démarrer avec le temps actif"
    phraseDemarreCommentaire = 2239,        // "Démarrer en affichant le commentaire"
};

// Action sentences, run on a living figure line by line.
enum : std::uint16_t {
    phraseAutoriseAcces = 2244,             // "Autoriser accès à #1"
    phraseDeproteger = 2245,                // "Déprotéger #1"
    phraseRenommer = 2246,                  // "Renommer #1: #2"
    phraseAffecteVariable = 2247,           // "Affecter la variable numérique #1, valeur: #2"
    phraseAffectePoint = 2248,              // "Affecter le point libre #1, valeur: #2"
    phraseAffecteCoordonnees = 2249,        // "Affecter le point libre #1, coordonnées: (#2,#3) dans le repère #4"
    phraseHistorique = 2250,                // "Historique"
    phraseSortirTrace = 2252,               // "Sortir du mode Trace"
    phraseModeTrace = 2253,                 // "Mode trace"
    phraseModeTraceALaDemande = 2254,       // "Mode Trace à la demande"
    phraseTempsActif = 2255,                // "Temps actif"
    phraseTempsInactif = 2256,              // "Temps inactif"
    phraseCadrageAutorise = 2257,           // "Changement de cadrage autorisé"
    phraseNomsPointsAffiches = 2258,        // "Noms des points affichés"
    phraseDessiner = 2259,                  // "Dessiner #1"
    phraseGommer = 2260,                    // "Gommer #1"
    phraseAutoriseOptions = 2262,           // "Autoriser les options : #1"
    phraseImportationInactive = 2265,       // "Importation inactive"
    phraseExportationAutorisee = 2266,      // "Exportation autorisée"
    phraseExecuteCommandesTouche = 2267,    // "Exécuter #1 fois la ou les commandes associées à la touche #2"
    phraseExecuteCommandes = 2268,          // "Exécuter #1 fois les commandes #2"
    phraseSupprimer = 2269,                 // "Supprimer #1"
};

// Queries a host asks, answered in query mode.
enum : std::uint16_t {
    phraseTexteFigure = 2271,               // "Texte de la figure"
    phraseCreationDe = 2272,                // "Phrase de création de #1"
    phrasesCreationAuDela = 2273,           // "Phrases de création au-delà de #1"
    phraseDernierLibreBouge = 2274,         // "Nom du dernier objet libre bougé"
    phraseNomObjetPilote = 2275,            // "Nom de l'objet pilotable au clavier"
    phraseEnsembleSimplifie = 2276,         // "Ecriture simplifiée de l'ensemble #1"
    phraseRappelDe = 2277,                  // "Phrase de rappel de #1"
    phrasesRappelAuDela = 2278,             // "Phrases de rappel au-delà de #1"
    phraseConditionEnsemble = 2279,         // "Condition pour que #1 appartienne à #2"
};

// Words of the settings, compared with the argument exactly.
enum : std::uint16_t {
    phraseLargeurImage = 2423,            // "largeur de l'image": the reference unit
    phraseUniteUoxy = 2424,               // "unité de longueur Uoxy"
    phraseFenetre = 2427,                 // "la fenêtre": no clipping frame
    phraseVectoriseeCouleur = 2454,       // the copy types
    phraseVectoriseeNoirEtBlanc = 2455,
    phrasePointParPoint = 2456,
    phraseCouleurRVB = 11162,             // "couleur RVB(": a colour item
};

// Copy types (typeCopie) and their words.
enum : std::uint8_t {
    typeCopiePointParPoint = 1,
    typeCopieVectoriseeCouleur = 2,
    typeCopieVectoriseeNoirEtBlanc = 3,
};

// Bit 13 of a point's style: its display text is shown large.
constexpr std::uint16_t styleAffichageEnGrand = 1u << 13;

// Keywords the writer puts down and the reader takes back.
enum : std::uint16_t {
    motNonDessine = 2397,      // "non dessiné"
    motModifiable = 2402,      // "modifiable": the piloting step changes with + and -
    motNonModifiable = 2403,   // "non modifiable"
    motParFenetre = 2404,      // "/ fenêtre": the first of the piloting references
    motParArc = 2405,
    motParCercle = 2406,
    motParSegment = 2407,
    motParDemiDroite = 2408,
    motParRoxy = 2409,
    motParDroite = 2411,       // the last of them
    motDessine = 2414,         // "dessiné"
};

// Results of a sentence that are no message.
enum : std::uint16_t {
    resultatRequete = 1,        // a query outside query mode, or another sentence in it
    resultatPrototype = 97,     // a prototype block starts on this line
    resultatDemarrage = 98,     // deferred to the start-up text
    resultatCommentaire = 99,   // the rest of the text is the comment
    erreurNombreIncorrect = 531,
    erreurLigneNonExecutable = 602,
    erreurMotNonReconnu = 604,
    resultatInterface = 644,    // "Description de l'interface": read as the comment
    erreurFonctionParValeurs = 650,
    erreurCouleurRVB = 653,
};

}  // namespace vr

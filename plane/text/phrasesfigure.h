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
    phrasePrototypeHorsMenu = 2241,        // "Prototype non accessible par le menu"
    phraseChangeParticularites = 2270,     // "Changer le dessin de #1, particularités: #2"
    phraseDessinDe = 2364,                 // "Dessin de #1: #2", French table only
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

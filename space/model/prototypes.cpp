/*
 * Turns prototype text blocks into records that own a sub-figure, writes them back as text, and
 * makes and computes figure objects from them. analysePrototype fills a record in a fixed order:
 * text, sub-figure, given objects and result, then model sentence, prompts and help. A sentence
 * that matches a model creates an object carrying its prototype's slot number. When such an object
 * is recomputed, its arguments go into the prototype's single sub-figure, the created objects
 * there are recomputed and the last one is copied out. That sub-figure is shared by the objects of
 * the prototype, so its values only hold for the object computed last.
 */
#include "space/model/prototypes.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <initializer_list>
#include <utility>

#include "base/blocsprototypes.h"
#include "base/creationprototypes.h"
#include "base/ecriturecommune.h"
#include "base/chaines.h"
#include "space/foundation/catalogue.h"
#include "space/foundation/objets.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/formules.h"
#include "space/model/moteur.h"
#include "space/model/nouvellefigure.h"
#include "space/model/raisons.h"
#include "space/model/solides.h"
#include "space/model/stockage.h"
#include "space/model/stockfonctions.h"

namespace kr {

// Way into the text layer. A hook may be null, so the callers here test it first and then either
// skip the text or report a fault.
CrochetsTexte crochetsTexte;

namespace {

// The same interface sentence is written by ecritPrototypes and searched for by analysePrototype,
// so both must go on using one number for a saved block to be cut at the right place.
enum : std::uint16_t {
    phraseDescriptionInterface = 2250,
    phraseDebutPrototype = 2252,
    phraseFinPrototype = 2253,
    phraseHorsMenu = 2274,
    phraseAntecedent = 9932,
    phraseResultat = 9934,
    erreurDonneeIncorrecteTexte = 533,  // "Donnée incorrecte:\r #1" of the space tables
};

// A sub-figure has no window; these match largeurFigureSansFenetre and hauteurFigureSansFenetre.
constexpr int largeurSousFigure = 491;
constexpr int hauteurSousFigure = 263;
// Given objects follow the 13 predefined ones directly, so the first is number 14. The code
// characters of codeNoms depend on this.
constexpr int premierDonne = nombreObjetsPredefinis + 1;

using Codes = std::bitset<256>;

// Both bounds of a range are included, so {71, 71} sets the single code 71. Codes stay below 256,
// the size of the set, beyond which set() throws.
Codes plages(std::initializer_list<std::pair<int, int>> p) {
    Codes c;
    for (const auto& [de, a] : p)
        for (int k = de; k <= a; ++k) c.set(static_cast<std::size_t>(k));
    return c;
}

// Construction codes a prototype may have as its result. A code outside the ranges, such as 22 or
// 30, ends in erreurResultatInterdit. The set is built once, at the first call.
const Codes& codesResultat() {
    static const Codes c = plages({{1, 21},    {23, 29},   {31, 32},   {35, 58},   {71, 71},   {74, 75},
                                   {101, 105}, {125, 125}, {128, 144}, {146, 148}, {150, 151}, {153, 153},
                                   {155, 168}, {172, 176}, {181, 182}, {184, 192}, {197, 197}, {201, 206},
                                   {208, 214}, {216, 219}, {232, 232}, {243, 245}, {249, 254}});
    return c;
}

// Codes of the objects of a figure that may be chosen as given objects: the result codes less six.
// It is a different question from codeDonne, which recognises the given objects already inside a
// sub-figure.
const Codes& codesDonne() {
    static const Codes c = [] {
        Codes r = codesResultat();
        for (const int k : {23, 37, 131, 175, 218, 219}) r.reset(static_cast<std::size_t>(k));
        return r;
    }();
    return c;
}

// Two separate ranges of construction codes mark a given object. analyseObjets relies on them to
// find where the given objects stop and the created ones begin.
bool codeDonne(std::uint16_t c) {
    return (c >= codePointDonne && c <= codeFonctionTroisVariablesDonnee) || (c >= codeDroiteDonnee && c <= 255);
}

// Objects of these categories hold a function at fonctionObjet in the function store, so their
// value is not found in their reals alone.
bool categorieAFonction(TcategorieObjet c) {
    return c == categorieFonction || c == categorieSuite || c == categorieFonction2 || c == categorieFonction3;
}

// For these categories rangementObjet is read as a place in the store of solids, counted from 1.
bool categorieASolide(TcategorieObjet c) {
    return c == categorieCercle || c == categoriePolyedre || c == categoriePolygone || c == categorieSphere ||
           c == categorieCylindre || c == categorieCone || c == categoriePatron || c == categorieTroncCone;
}

// The reals a result of the category gives back.
std::uint8_t reelsResultat(TcategorieObjet c) {
    // The count also decides where the made object keeps its arguments, since they follow the
    // result's reals: with a circle as result, the first real argument goes to real 11. Categories
    // under default, functions and polyhedra among them, copy no reals back.
    switch (c) {
        case categoriePoint:
        case categorieVecteur: return 3;
        case categorieSegment:
        case categorieDroite:
        case categorieDemiDroite: return 6;
        case categorieCercle: return 10;
        case categorieArc: return 11;
        case categorieRepere:
        case categorieTransformation: return 12;
        case categorieReel:
        case categorieUniteLongueur: return 1;
        case categorieCourbe: return 2;
        case categorieSphere:
        case categoriePlan: return 4;
        default: return 0;
    }
}

// The number is a place in the function store or the index of a first real, depending on the
// category, so a reader must test the category before using it.
std::uint16_t placeObjet(const TdescripteurObjet& d) {
    return categorieAFonction(d.categorie) ? d.fonctionObjet : d.premierReel;
}

// Only the first "#1" is replaced; a sentence without one comes back unchanged.
std::string avecTitre(std::uint16_t phrase, std::string_view crochets) {
    std::string t = phraseDeNumero(phrase);
    if (const std::size_t k = t.find("#1"); k != std::string::npos) t.replace(k, 2, crochets);
    return t;
}

bool blanc(char c) { return c == ' ' || c == '\t'; }
bool finDeLigne(char c) { return c == '\r' || c == '\n'; }

// The parameter is unsigned because an accented Windows-1252 letter would be negative as a signed
// char and fail the comparisons with 0xE0 and above. Only an unaccented letter can open a word.
bool lettreInitiale(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool suiteDeMot(unsigned char c) {
    // The accented letters of the model sentences, in Windows-1252: à è é ê ô ù.
    return lettreInitiale(c) || (c >= '0' && c <= '9') || c == '\'' || c == '"' || c == 0xE0 || c == 0xE8 ||
           c == 0xE9 || c == 0xEA || c == 0xF4 || c == 0xF9;
}

// The model sentence with the names of nameable objects replaced by their code characters
// (given object k by k, the result by N + 1). 0 or the fault.
std::uint16_t codeNoms(const Tprototype& p, const TfigureKorimble& sf, std::string& modele) {
    // Object numbers become characters: with two given objects, 14 gives character 1, 15 gives
    // character 2 and the result gives character 3.
    const int n = p.nombreDonnes;
    const int resultat = sf.nombreObjets;
    // Intermediate created objects can't be named in the sentence. The result can't be looked up
    // either when there are dummy variables, because the made object is then a function, while the
    // last object of the sub-figure is only its value.
    auto nommable = [&](int o) {
        return (o >= premierDonne && o < premierDonne + n) || (o == resultat && p.nombreMuettes == 0);
    };
    auto code = [&](int o) { return static_cast<char>(o == resultat ? n + 1 : o - nombreObjetsPredefinis); };
    // Vectors are replaced before the word pass, which would otherwise cut "vec(u)" at its
    // parentheses. Positions found in the upper-case copy are used in the sentence itself, so the
    // conversion must keep the length.
    for (;;) {
        const std::size_t v = base::majuscules(modele).find("VEC(");
        if (v == std::string::npos) break;
        const std::size_t fin = modele.find(')', v + 4);
        if (fin == std::string::npos) return erreurVec;
        // A vector is designated "vec(u)" however the sentence writes the word.
        const std::string nom = "vec(" + modele.substr(v + 4, fin - v - 4) + ")";
        const int o = numeroObjetDesigne(sf, nom);
        if (!nommable(o)) {
            nomErreur1.affecte(nom);
            return erreurNomInconnuModele;
        }
        // The whole "vec(u)" shrinks to one character that contains no letters, so each turn
        // removes one occurrence and the loop ends.
        modele.replace(v, fin + 1 - v, 1, code(o));
    }
    std::string sortie;
    bool debut = true;
    for (std::size_t i = 0; i < modele.size();) {
        if (!lettreInitiale(static_cast<unsigned char>(modele[i]))) {
            sortie += modele[i++];
            debut = false;
            continue;
        }
        std::size_t j = i + 1;
        while (j < modele.size() && suiteDeMot(static_cast<unsigned char>(modele[j]))) ++j;
        const std::string mot = modele.substr(i, j - i);
        // True only for a word at the very start of the sentence; a leading sign or space already
        // rules it out.
        const bool premier = debut && i == 0;
        i = j;
        debut = false;
        // With dummy variables the opening word stands for the function being made, whatever it
        // is, so it takes the result's character without any lookup.
        if (premier && p.nombreMuettes > 0) {
            sortie += static_cast<char>(n + 1);
            continue;
        }
        if (const int o = numeroObjetDesigne(sf, mot); o != 0 && nommable(o)) {
            sortie += code(o);
            continue;
        }
        // A word that designates no single nameable object may still be several names run
        // together. The hook splits it into object numbers, and each one then gives its own
        // character, in order.
        std::array<std::uint8_t, 256> liste{};
        std::uint8_t nombre = 0;
        std::uint16_t e = 0;
        if (crochetsTexte.analyseListeObjetsDonnes)
            crochetsTexte.analyseListeObjetsDonnes(sf, mot, 0, nombre, liste, e);
        else e = erreurDonneeIncorrecteTexte;
        bool tous = e == 0 && nombre > 0;
        for (int k = 0; tous && k < nombre; ++k) tous = nommable(liste[static_cast<std::size_t>(k)]);
        // One object that can't be named is enough to keep the word as plain text. A fault from
        // the hook ends here too and isn't reported, because ordinary words of the sentence come
        // this way.
        if (!tous) {
            sortie += mot;
            continue;
        }
        for (int k = 0; k < nombre; ++k) sortie += code(liste[static_cast<std::size_t>(k)]);
    }
    modele = std::move(sortie);
    return 0;
}

// The shared code only knows a context pointer and a number counted from 1, hence the cast and the
// shift by one.
bool estPointDuPrototype(const void* contexte, int k) {
    return static_cast<const Tprototype*>(contexte)->categoriesDonnes[static_cast<std::size_t>(k - 1)] ==
           categoriePoint;
}

// Signature and pattern from the coded model sentence. 0 or the fault.
std::uint16_t signatureEtModele(Tprototype& p, const std::string& code) {
    // The rules carry this program's own fault codes into the shared analysis, so a fault it
    // returns can be passed on as it is.
    static constexpr base::ReglesOrdreArguments regles{0, false, erreurNomCreeEnTete, erreurNomsASeparer,
                                                       erreurDonneAbsentDuModele};
    std::string signature;
    if (const std::uint16_t e = base::ordreArguments(code, p.nombreDonnes, estPointDuPrototype, &p, regles, signature);
        e != 0)
        return e;
    p.signature.affecte(signature);
    const std::string motif = base::motifModele(code, p.nombreDonnes);
    // The length is checked before the pattern is stored. On a fault the signature is already
    // written, which is harmless only because the record stays marked as being read.
    if (motif.size() > longueurMaxModele) return erreurPrototypeTropLong;
    p.phraseModele = motif;
    p.modele = base::TphraseModele{};
    p.modele.texteModele = motif;
    base::analysePhraseModele(p.modele);
    return 0;
}

// Given objects, dummy variables and the result of the read sub-figure (steps 5 to 8). 0 or the
// fault.
std::uint16_t analyseObjets(Tprototype& p, const TfigureKorimble& sf) {
    // The given objects are the unbroken run starting at number 14; the first object whose code
    // isn't a given one ends it.
    int o = premierDonne;
    int n = 0;
    for (; o <= sf.nombreObjets && codeDonne(objetNumero(sf, o).codeConstruction); ++o) {
        // A ninth would give the result the code 10, which the model's indices leave out.
        if (n == nombreMaxDonnesUtilisables) return erreurStructureSaturee;
        const TdescripteurObjet& d = objetNumero(sf, o);
        p.categoriesDonnes[static_cast<std::size_t>(n)] = d.categorie;
        // copieDonne reads this place only for the function categories, where it is the slot that
        // receives the argument's function.
        p.placesDonnes[static_cast<std::size_t>(n)] = placeObjet(d);
        p.solidesDonnes[static_cast<std::size_t>(n)] = categorieASolide(d.categorie) ? d.rangementObjet : 0;
        ++n;
    }
    p.nombreDonnes = static_cast<std::uint8_t>(n);
    // A given object after a created one is refused: the given objects must be numbered in one
    // block, since they are found again as premierDonne + i.
    for (int k = o; k <= sf.nombreObjets; ++k)
        if (codeDonne(objetNumero(sf, k).codeConstruction)) return erreurDonnesEnTete;
    // At least one object must follow the given ones: with two of them the last is 15, so the
    // figure needs 16 objects or more.
    if (sf.nombreObjets < premierDonne + n) return erreurAucunObjetCree;
    p.premierCree = static_cast<std::uint8_t>(n + premierDonne);
    p.nombreMuettes = 0;
    // The last object is left out because it is the result. Each dummy variable is kept with its
    // first real, through which the function will later receive its value.
    for (int k = p.premierCree; k < sf.nombreObjets; ++k) {
        const TdescripteurObjet& d = objetNumero(sf, k);
        if (d.codeConstruction != codeVariableMuette) continue;
        if (p.nombreMuettes == p.muettes.size()) return erreurTropDeMuettes;
        p.muettes[p.nombreMuettes] = static_cast<std::uint8_t>(k);
        p.reelsMuettes[p.nombreMuettes] = d.premierReel;
        ++p.nombreMuettes;
    }
    const int resultat = sf.nombreObjets;
    const TdescripteurObjet& r = objetNumero(sf, resultat);
    // The fault needs the object's name for its message, so nomErreur1 is filled before returning.
    if (!codesResultat().test(r.codeConstruction)) {
        nomErreur1.affecte(nomObjetAvecDelimiteurs(sf, resultat));
        return erreurResultatInterdit;
    }
    p.categorieResultat = r.categorie;
    p.codeResultat = r.codeConstruction;
    // Zero means that the result has no solid, or no mesh, to copy; copieResultat tests these two
    // fields.
    p.solideResultat = categorieASolide(r.categorie) ? r.rangementObjet : 0;
    p.maillageResultat = r.categorie == categorieMaillage ? r.rangementObjet : 0;
    p.placeResultat = placeObjet(r);
    // The result's category goes just after those of the given objects, at index nombreDonnes, the
    // place matching its character N + 1.
    p.categoriesDonnes[static_cast<std::size_t>(n)] = r.categorie;
    p.nombreReelsResultat = reelsResultat(r.categorie);
    p.droitesDonneesGraduees = sf.droitesDonneesGraduees;
    if (p.nombreMuettes == 0) return 0;

    // Indexed by the number of dummy variables less one: one gives code 245, two give 243 and
    // three give 244. These replace the code and category of the sub-figure's last object.
    static constexpr std::array<std::pair<std::uint8_t, TcategorieObjet>, 3> fonctions{
        {{245, categorieFonction}, {243, categorieFonction2}, {244, categorieFonction3}}};
    p.nombreReelsResultat = 0;
    p.codeResultat = fonctions[p.nombreMuettes - 1u].first;
    p.categorieResultat = fonctions[p.nombreMuettes - 1u].second;
    p.categoriesDonnes[static_cast<std::size_t>(n)] = p.categorieResultat;
    // Collects what the result is built on, going down from it. A single pass is enough as long as
    // an object's antecedents have lower numbers than its own.
    TensembleObjets necessaires{};
    necessaires.ajoute(static_cast<unsigned>(resultat));
    for (int k = resultat; k >= p.premierCree; --k)
        if (necessaires.contient(static_cast<unsigned>(k))) necessaires |= ensembleAntecedents(sf, k);
    // Goes up this time, spreading the dependence from the dummy variables to whatever is built on
    // them, directly or not. It relies on the same numbering order.
    TensembleObjets dependants{};
    for (int k = 0; k < p.nombreMuettes; ++k) dependants.ajoute(p.muettes[static_cast<std::size_t>(k)]);
    for (int k = p.premierCree; k <= resultat; ++k)
        if (!(ensembleAntecedents(sf, k) & dependants).estVide()) dependants.ajoute(static_cast<unsigned>(k));
    for (int k = 0; k < p.nombreMuettes; ++k) necessaires.retire(p.muettes[static_cast<std::size_t>(k)]);
    // Say 14 is given, 15 is the dummy variable, 16 is built on 15, 17 on 14, and the result 18 on
    // 16 and 17. Then 16 and 18 vary and are recomputed for each value, while 14 and 17 are fixed
    // and keep the values of the last full computation.
    p.objetsVariables = necessaires & dependants;
    p.objetsFixes = necessaires - p.objetsVariables;
    // Lets the function start its recomputation at the first varying object, 16 in the example
    // above. If nothing varies, the number ends one past the result.
    int premier = p.premierCree;
    while (premier <= resultat && !p.objetsVariables.contient(static_cast<unsigned>(premier))) ++premier;
    p.premierVariable = static_cast<std::uint8_t>(premier);
    return 0;
}

// The line of the text that starts at or after the position, as ligneSuivante reads it, with
// where it starts.
std::string ligneAvecDebut(std::string_view t, std::size_t& position, std::uint16_t& code, std::size_t& debut) {
    std::string ligne =
        base::ligneSuivanteBloc(t, position, code, longueurMaxLignePrototype, erreurSyntaxePrototype, &debut);
    // An empty line has no start; npos keeps the caller from storing a help position for it.
    if (ligne.empty()) debut = std::string_view::npos;
    return ligne;
}

}  // namespace

// Moves position past what it has read, so successive calls give the model sentence, the prompts
// and then the help.
std::string ligneSuivante(std::string_view texte, std::size_t& position, std::uint16_t& code) {
    return base::ligneSuivanteBloc(texte, position, code, longueurMaxLignePrototype, erreurSyntaxePrototype);
}

// p.figureMere must be set before the call. On a fault, code is nonzero, ligneErreur gives the
// line to show and the record stays partly filled with enLecture at 1, so it must be freed or read
// again. ligne advances only on success.
void analysePrototype(Tprototype& p, std::string_view t, std::size_t& position, std::uint16_t& code,
                      std::int32_t& ligneErreur, std::int32_t& ligne, std::uint8_t& afficher) {
    code = 0;
    ligneErreur = ligne;
    // 1 asks the caller to report the fault; it drops to 0 when reading the sub-figure fails.
    afficher = 1;
    // The record is already in the list while its own sub-figure is being read. This mark keeps
    // creeObjetSelonPrototype and calculeParPrototype from using it half filled.
    p.enLecture = 1;
    libereFigure(p.sousFigure);
    p.droitesDonneesGraduees.vide();
    p.aide = 0;

    // 1-2. Title, end line, the block's text.
    static constexpr base::ErreursBornesBloc erreursBornes{erreurTitreSansCrochets, erreurFinPrototypeManquante,
                                                          erreurPrototypeTropLong};
    std::string_view crochets, bloc;
    std::size_t finPremiere = position;
    if ((code = base::bornesBloc(t, position, capaciteTextePrototype, erreursBornes, crochets, bloc, finPremiere)) != 0)
        return;
    // crochets still has its brackets: "[abc]" gives the title abc. The bracketed form is kept for
    // recognising the end line below.
    p.titre.affecte(crochets.substr(1, crochets.size() - 2));
    std::fill(p.texte.begin(), p.texte.end(), '\0');
    std::copy(bloc.begin(), bloc.end(), p.texte.begin());
    // From here on the block is read in the record's own buffer, since the help is stored as a
    // position in that buffer. The zeros after the text let aidePrototype find its end.
    const std::string_view copie(p.texte.data(), bloc.size());

    // 3. The interface part.
    const std::string marque = phraseDeNumero(phraseDescriptionInterface);
    // The mark splits the block: the sub-figure's objects come before it, the model sentence,
    // prompts and help after it.
    const std::size_t debutInterface = copie.find(marque);
    if (debutInterface == std::string_view::npos) {
        code = erreurInterfaceManquante;
        return;
    }

    // 4. The sub-figure, read as a figure text from the block's second line, its objects part
    // under the block's rules of comments and line length.
    const std::size_t debutCorps = finPremiere - position;
    // finPremiere is a position in the whole text, and debutCorps the same point counted from the
    // start of the block: 540 and 500 give 40.
    std::string corps;
    std::uint32_t ligneLongue = 0;
    // The second argument is the length of the objects part. With the mark at 300 and the body at
    // 40 it is 260; with a mark inside the first line the minimum makes it 0, where a plain
    // unsigned subtraction would wrap round to a huge length.
    code = base::objetsSansCommentaires(copie.substr(debutCorps), debutInterface - std::min(debutInterface, debutCorps),
                                        longueurMaxLignePrototype, erreurSyntaxePrototype, corps, ligneLongue);
    if (code != 0) {
        // ligneLongue counts from 1, so the value 1 designates the line ligne itself. The same
        // shift applies to faute below.
        ligneErreur = ligne + static_cast<std::int32_t>(ligneLongue) - 1;
        return;
    }
    p.sousFigure = new TfigureKorimble{};
    TfigureKorimble& sf = *p.sousFigure;
    sf.largeurFenetre = largeurSousFigure;
    sf.hauteurFenetre = hauteurSousFigure;
    initialiseFigure(sf);
    // Set before the text is read, so that the sub-figure is already tied to its owner while its
    // sentences are analysed.
    sf.figureProprietaire = p.figureMere;
    bool dessinDernier = false;
    const std::int32_t faute = crochetsTexte.litTexteFigure ? crochetsTexte.litTexteFigure(sf, corps, dessinDernier) : 1;
    if (faute != 0) {
        code = erreurSyntaxePrototype;
        ligneErreur = ligne + faute - 1;
        afficher = 0;
        return;
    }
    // Without an object beyond the predefined ones, the last object would be a predefined one,
    // whose drawing says nothing about a result.
    p.dessinResultat = dessinDernier && sf.nombreObjets > nombreObjetsPredefinis ? 1 : 0;
    p.couleurVariableResultat = 0;
    if (p.dessinResultat) {
        const auto& couleurs = objetNumero(sf, sf.nombreObjets).style.objetsCouleur;
        // One colour object is enough for calculeParPrototype to evaluate the colour again at each
        // computation.
        p.couleurVariableResultat = couleurs[0] || couleurs[1] || couleurs[2] ? 1 : 0;
    }

    // 5-8. Given objects, dummy variables, result.
    if ((code = analyseObjets(p, sf)) != 0) return;

    // 9. The model sentence, the first line after the interface's mark.
    if (!sf.texteCommentaire) {
        code = erreurInterfaceManquante;
        return;
    }
    // Starts at the line of the interface mark and then moves on by one per line read. With ligne
    // at 10 and six line breaks before the mark, the mark is at 16, the model sentence at 17 and
    // the first prompt at 18.
    ligneErreur = ligne + static_cast<std::int32_t>(base::sautsDeLigne(copie.substr(0, debutInterface)));
    std::size_t pos = debutInterface + marque.size();
    std::string modele = ligneSuivante(copie, pos, code);
    if (code != 0) return;
    ++ligneErreur;
    // A line containing the bracketed title is the end line of the block, which means that the
    // model sentence is missing.
    if (modele.empty() || modele.find(crochets) != std::string::npos) {
        code = erreurModeleManquant;
        return;
    }
    // The sentence as written is kept for ecritPrototypes, because signatureEtModele replaces
    // phraseModele by the pattern.
    p.phraseModeleEcrite = modele;
    p.phraseModele = modele;

    // 10-14. Names to codes, signature, pattern.
    if ((code = codeNoms(p, sf, modele)) != 0) return;
    if ((code = signatureEtModele(p, modele)) != 0) return;

    // 15. Prompts: a missing one leaves the end line, in any language, in its place.
    for (int k = 0; k <= p.nombreDonnes; ++k) {
        // The loop runs once more than there are given objects: two given objects need three
        // prompts, the last one at index nombreDonnes.
        const std::string invite = ligneSuivante(copie, pos, code);
        if (code != 0) return;
        ++ligneErreur;
        // The bracketed title recognises the end line whatever its language; the literal also
        // catches a French end line whose title differs.
        if (invite.empty() || invite.find("Fin de [") != std::string::npos ||
            invite.find(crochets) != std::string::npos) {
            code = erreurInviteManquante;
            return;
        }
        // A prompt longer than its field is kept as it will read back after a save.
        p.invites[static_cast<std::size_t>(k)].affecte(
            base::coupeALaCapacite(invite, p.invites[static_cast<std::size_t>(k)].capacite));
    }

    // 16. Help: a line that is not the end line.
    std::size_t debutAide = 0;
    const std::string aide = ligneAvecDebut(copie, pos, code, debutAide);
    if (code != 0) return;
    // Stored counting from 1, so that 0 can mean no help: a line starting at offset 250 is kept as
    // 251.
    if (!aide.empty() && aide.find(crochets) == std::string::npos && debutAide != std::string_view::npos)
        p.aide = static_cast<std::uint16_t>(debutAide + 1);

    // 17.
    position += bloc.size();
    // The line count moves by the line breaks of the whole block, which puts it in step with the
    // position for the next prototype.
    ligne += static_cast<std::int32_t>(base::sautsDeLigne(bloc));
    // Cleared last, after the final fault exit, so that only a complete record can be matched or
    // computed.
    p.enLecture = 0;
}

// The view points into p.texte and is valid only as long as the record is neither freed nor read
// again. It is empty when there is no help or the position falls outside the buffer.
std::string_view aidePrototype(const Tprototype& p) {
    if (p.aide == 0 || p.aide > p.texte.size()) return {};
    // The line ends at its line break or at the end of the text, whichever comes first.
    const std::string_view t(p.texte.data(), p.texte.size());
    // Back from the stored position to an offset: 251 gives 250.
    const std::size_t debut = p.aide - 1u;
    std::size_t fin = debut;
    while (fin < t.size() && t[fin] != '\0' && !finDeLigne(t[fin])) ++fin;
    std::string_view ligne = t.substr(debut, fin - debut);
    while (!ligne.empty() && blanc(ligne.back())) ligne.remove_suffix(1);
    return ligne;
}

// Returns the slot used, counted from 1, or 0 on failure. A failed reading leaves no record
// behind, and ligne then holds the line of the fault.
int litPrototype(TlistePrototypes& liste, TfigureKorimble& f, std::string_view texte, std::size_t& position,
                 std::int32_t& ligne) {
    int slot = 0;
    // Takes the lowest free slot: with 1 and 3 occupied, the new prototype goes to 2. Objects
    // refer to their prototype by slot, so occupied ones are never moved.
    for (int k = 1; k <= capacitePrototypes && slot == 0; ++k)
        if (!liste.prototypes[static_cast<std::size_t>(k - 1)]) slot = k;
    if (slot == 0) {
        afficheErreur(erreurStructureSaturee);
        return 0;
    }
    Tprototype*& p = liste.prototypes[static_cast<std::size_t>(slot - 1)];
    // p is a reference to the slot, so the record is in the list from this point, before it has
    // been read.
    p = new Tprototype{};
    p->figureMere = &f;
    std::uint16_t code = 0;
    std::int32_t ligneErreur = ligne;
    std::uint8_t afficher = 1;
    analysePrototype(*p, texte, position, code, ligneErreur, ligne, afficher);
    if (code == 0) return slot;
    if (afficher) afficheErreur(code);
    // p refers to the slot being freed, so nothing may go through it after this call.
    liberePrototype(liste, slot);
    ligne = ligneErreur;
    return 0;
}

// Appends to the text a block laid out as analysePrototype reads it. The objects are written
// afresh from the sub-figure, not copied from p.texte; only the help comes from there.
void ecritPrototypes(const Tprototype& p, std::string& texte) {
    const std::string crochets = "[" + p.titre.str() + "]";
    const char* const crlf = "\r\n";
    texte += crlf;
    texte += avecTitre(phraseDebutPrototype, crochets) + crlf;
    if (const TfigureKorimble* sf = p.sousFigure) {
        // A null hook or an empty sentence adds nothing, not even a blank line.
        auto ecrit = [&](std::string (*ecrivain)(const TfigureKorimble&, int), int o) {
            if (!ecrivain) return;
            if (const std::string l = ecrivain(*sf, o); !l.empty()) texte += l + crlf;
        };
        // Starts at the first given object: the predefined ones exist in any figure after its
        // initialisation and need no sentence.
        for (int o = premierDonne; o <= sf->nombreObjets; ++o) {
            ecrit(crochetsTexte.phraseDefinitionObjet, o);
            if (sf->objetsValeursEcrites.contient(static_cast<unsigned>(o))) ecrit(crochetsTexte.valeursObjetLibre, o);
        }
        if (p.dessinResultat) ecrit(crochetsTexte.particularitesDessin, sf->nombreObjets);
        if (sf->prototypeHorsMenu) texte += phraseDeNumero(phraseHorsMenu) + crlf;
        if (sf->texteDemarrage) base::ajouteLignesGardees(texte, sf->texteDemarrage);
    }
    texte += phraseDeNumero(phraseDescriptionInterface) + crlf;
    // Uses the sentence with its names, since the pattern holds code characters that couldn't be
    // read back.
    texte += p.phraseModeleEcrite + crlf;
    for (int k = 0; k < p.nombreDonnes; ++k) texte += p.invites[static_cast<std::size_t>(k)].str() + crlf;
    // The last prompt is written without its line break, because either the help or the end of the
    // interface part adds it.
    texte += p.invites[p.nombreDonnes].str();
    if (p.aide != 0) {
        texte += crlf;
        texte += aidePrototype(p);
    }
    texte += crlf;
    texte += avecTitre(phraseFinPrototype, crochets) + crlf;
}

// Supplies the shared search with this figure's antecedents and with 13 as the last predefined
// number, the bound below which objects exist already in a new sub-figure.
void objetsNecessaires(const TfigureKorimble& f, int resultat, const TensembleObjets& donnes, int& inutile,
                       TensembleObjets& aCopier) {
    base::objetsNecessaires(resultat, donnes, premierDonne - 1, [&f](int o) { return ensembleAntecedents(f, o); },
                            inutile, aCopier);
}

namespace {

// The given-object sentence of a category, 0 for the categories that have none.
std::uint16_t phraseDonne(TcategorieObjet c) {
    // Categories not listed, such as categorieCourbe, categoriePatron and categorieMaillage, give
    // 0, which the creation below turns into an empty sentence.
    switch (c) {
        case categoriePoint: return 2423;
        case categorieSegment: return 2444;
        case categorieDroite: return 2443;
        case categorieDemiDroite: return 2424;
        case categorieCercle: return 2425;
        case categorieArc: return 2431;
        case categorieRepere: return 2428;
        case categorieReel: return 2426;
        case categorieFonction: return 2432;
        case categorieUniteLongueur: return 2429;
        case categorieVecteur: return 2427;
        case categorieTransformation: return 2430;
        case categorieSuite: return 2433;
        case categorieFonction2: return 2434;
        case categorieFonction3: return 2435;
        case categoriePolyedre: return 2437;
        case categoriePolygone: return 2442;
        case categorieSphere: return 2438;
        case categoriePlan: return 2436;
        case categorieCylindre: return 2441;
        case categorieCone: return 2440;
        case categorieTroncCone: return 2439;
        default: return 0;
    }
}

std::string nomType(TcategorieObjet c) { return phraseDeNumero(phraseNomCategorie(c)); }

}  // namespace

namespace {

// The space figure, dialog and texts as the shared creation of prototypes reads them; the text
// layer is reached through its hooks.
struct CreationPrototypesEspace {
    using Figure = TfigureKorimble;
    // The kr:: prefix is needed: within the struct the plain name would designate the member being
    // defined.
    static constexpr int capacitePrototypes = kr::capacitePrototypes;
    // The same limit as in analyseObjets, so that a block built by the creation isn't refused for
    // its number of given objects when read back.
    static constexpr int capaciteDonnes = nombreMaxDonnesUtilisables;
    static constexpr int nombrePredefinis = premierDonne - 1;
    static constexpr std::uint16_t dernierCodeNonBloquant = kr::dernierCodeNonBloquant;
    static constexpr std::uint16_t erreurStructureSaturee = kr::erreurStructureSaturee;
    static constexpr std::uint16_t erreurDonneeManquante = kr::erreurDonneeManquante;
    static constexpr std::uint16_t erreurTitreInterdit = kr::erreurTitreInterdit;
    static constexpr std::uint16_t erreurNonAntecedent = kr::erreurNonAntecedent;
    static constexpr std::uint16_t erreurResultatDonne = kr::erreurResultatDonne;
    static constexpr std::uint16_t erreurDonneInutile = kr::erreurDonneInutile;
    static constexpr std::uint8_t champDonneInutile = 2;
    static constexpr std::uint16_t phraseDebutPrototype = kr::phraseDebutPrototype;
    static constexpr std::uint16_t phraseFinPrototype = kr::phraseFinPrototype;
    static constexpr std::uint16_t phraseDescriptionInterface = kr::phraseDescriptionInterface;
    static constexpr std::uint16_t phraseAntecedent = kr::phraseAntecedent;
    static constexpr std::uint16_t phraseResultat = kr::phraseResultat;
    static constexpr std::uint16_t phraseAideNonEcrite = kr::phraseAideNonEcrite;

    static std::string phrase(std::uint16_t n) { return phraseDeNumero(n); }
    static TmodeleDialogue* modele(Figure& f) { return f.modeleDialogue; }
    static void nouvelleListe(Figure& f) { nouvelleListePrototypes(f); }
    static void liberePrototypes(Figure& f) { kr::liberePrototypes(f.listePrototypes); }
    static void liberePrototype(TlistePrototypes& l, int slot) { kr::liberePrototype(l, slot); }
    static void marqueChamp(TmodeleDialogue& m, std::uint8_t champ) { m.champACorriger = champ; }
    // Without the hook the list can't be read, so a fault is set; otherwise it would pass for an
    // empty but correct list.
    static void analyseListe(Figure& f, const std::string& texte, std::uint8_t& nombre,
                             std::array<std::uint8_t, 256>& donnes, std::uint16_t& e) {
        if (crochetsTexte.analyseListeObjets)
            crochetsTexte.analyseListeObjets(f, texte, origineDialogue, nombre, donnes, e);
        else e = erreurDonneeIncorrecteTexte;
    }
    // A code up to dernierCodeNonBloquant doesn't stop the creation and is returned as 0. A search
    // that ends with neither a code nor an object gets erreurDonneeIncorrecteTexte, so that the
    // caller never takes object 0 for a found one without a fault.
    static std::uint16_t chercheResultat(Figure& f, const std::string& texte, std::uint8_t& resultat) {
        std::uint16_t e = 0;
        if (crochetsTexte.chercheObjetParNom)
            crochetsTexte.chercheObjetParNom(f, base::titreNettoye(texte), origineDialogue, resultat, e);
        else e = erreurDonneeIncorrecteTexte;
        if (e > kr::dernierCodeNonBloquant || (e == 0 && resultat == 0))
            return e != 0 ? e : std::uint16_t{erreurDonneeIncorrecteTexte};
        return 0;
    }
    // Predefined objects are refused whatever their code, since the sub-figure has its own.
    static bool donnable(const Figure& f, int o) {
        return o >= premierDonne && codesDonne().test(objetNumero(f, o).codeConstruction);
    }
    // Applies the test analyseObjets makes on reading, but before the block is built, and names
    // the object as the user's figure does.
    static std::uint16_t refuseResultat(const Figure& f, int o) {
        if (codesResultat().test(objetNumero(f, o).codeConstruction)) return 0;
        kr::nomErreur1.affecte(designationObjet(f, o));
        return erreurResultatInterdit;
    }
    static std::string designation(const Figure& f, int o) { return designationObjet(f, o); }
    static TensembleObjets antecedents(const Figure& f, int o) { return ensembleAntecedents(f, o); }
    static std::string nomType(const Figure& f, int o) { return kr::nomType(objetNumero(f, o).categorie); }
    static base::ChaineCourte& nomErreur1() { return kr::nomErreur1; }
    static base::ChaineCourte& nomErreur2() { return kr::nomErreur2; }
    static std::string avecTitre(std::uint16_t phrase, const std::string& crochets) {
        return kr::avecTitre(phrase, crochets);
    }
    static std::string phraseDonne(const Figure& f, int o) {
        const std::uint16_t n = kr::phraseDonne(objetNumero(f, o).categorie);
        if (n == 0) return {};
        std::string phrase = phraseDeNumero(n);
        if (const std::size_t i = phrase.find("#1"); i != std::string::npos) phrase.replace(i, 2, designationObjet(f, o));
        return phrase;
    }
    // Each sentence is preceded by its line break, so the result is added straight after a line
    // that hasn't been ended. Values are written for free objects only, as the others follow from
    // their construction.
    static std::string phrasesCreation(const Figure& f, int o) {
        const std::string crlf = "\r\n";
        std::string t;
        if (crochetsTexte.phraseCreationObjet) t += crlf + crochetsTexte.phraseCreationObjet(f, o);
        if (objetLibre(objetNumero(f, o)) && crochetsTexte.valeursObjetLibre)
            if (const std::string v = crochetsTexte.valeursObjetLibre(f, o); !v.empty()) t += crlf + v;
        return t;
    }
    // Reads back the block just built, so that a prototype made from a dialog goes through the
    // same checks as one read from a text. Unlike litPrototype, it doesn't free the record on
    // failure. The line numbers are local and dropped.
    static bool lisBloc(Figure& f, TlistePrototypes& liste, int slot, const std::string& bloc, std::uint16_t& erreur) {
        Tprototype*& p = liste.prototypes[static_cast<std::size_t>(slot - 1)];
        p = new Tprototype{};
        p->figureMere = &f;
        std::size_t position = 0;
        std::int32_t ligne = 1, ligneErreur = 1;
        std::uint8_t afficher = 1;
        analysePrototype(*p, bloc, position, erreur, ligneErreur, ligne, afficher);
        if (erreur == 0) {
            if (crochetsFigure().metAJourEtatMenus) crochetsFigure().metAJourEtatMenus(f);
            return true;
        }
        // False with erreur at 0 therefore still means failure, but with nothing left to show.
        if (!afficher) erreur = 0;  // the reader has reported it
        return false;
    }
    static void afficheErreur(std::uint16_t e) { kr::afficheErreur(e); }
};

}  // namespace

bool creePrototype(TfigureKorimble& f) { return base::creePrototype<CreationPrototypesEspace>(f); }

// False means that no prototype matches, and the sentence can be tried elsewhere. True means that
// one matched, even if the creation failed, in which case a.erreur is set.
bool creeObjetSelonPrototype(TfigureKorimble& f, base::TphraseAnalysee& a) {
    TlistePrototypes* liste = listePrototypesDe(f);
    if (!liste) return false;
    int slot = 0;
    const Tprototype* p = nullptr;
    for (int k = 1; k <= capacitePrototypes && !p; ++k) {
        const Tprototype* q = liste->prototypes[static_cast<std::size_t>(k - 1)];
        // The first match in slot order wins, so of two prototypes with the same model the one in
        // the lower slot is used.
        if (q && !q->enLecture && base::compareAuModele(a, q->modele)) {
            p = q;
            slot = k;
        }
    }
    if (!p) return false;
    if (!base::repartitParametres(a, p->signature.vue(), 0, p->nombreDonnes)) {
        a.erreur = erreurSyntaxePrototype;
        return true;
    }
    std::string nom;
    std::uint8_t invalide = 0, drapeau = 0;
    // The slot goes in the high byte and the result's code in the low one: slot 3 with code 16
    // gives 784. The code must stay below 256 or it would change the slot.
    const auto motCode = static_cast<std::uint16_t>(slot * 256 + p->codeResultat);
    if (!creeObjetParPhrase(f, a.parametresJoints, a.niveauAcces, motCode, nom, invalide, drapeau))
        a.erreur = erreurSyntaxePrototype;
    else if (a.redessiner && crochetsFigure().reconstruitDessinFigure)
        crochetsFigure().reconstruitDessinFigure(f);
    a.nomPremierParametre = std::move(nom);
    return true;
}

// ---- The engine's prototype path ------------------------------------------------------------

namespace {

// Reals are counted from 1 within an object: with premierReel at 40, real 3 is number 42.
double reelSur(const TfigureKorimble& f, int objet, int k) {
    return reelNumero(f, objetNumero(f, objet).premierReel + k - 1L);
}

// Reals 1..n of the source object into the sub-figure's given object, no more than either holds.
void copieReels(const TfigureKorimble& f, int source, TfigureKorimble& sf, int donne, int n) {
    const int nombre = std::min({n, static_cast<int>(objetNumero(f, source).nbReels),
                                 static_cast<int>(objetNumero(sf, donne).nbReels)});
    for (int k = 1; k <= nombre; ++k) fixeReel(sf, donne, k, reelSur(f, source, k));
}

void copieSolideVers(const TfigureKorimble& f, int source, TfigureKorimble& sf, std::uint8_t place) {
    const Tsolide* s = solideObjet(f, source);
    // place counts from 1, and 0 means no solid. The copy needs a target of the same genre;
    // otherwise the target keeps what it had and no fault is raised.
    if (!s || place == 0 || !sf.solides || place > sf.solides->solides.size()) return;
    Tsolide* cible = sf.solides->solides[place - 1u];
    if (cible && cible->genre == s->genre) copieSolide(*s, *cible);
}

// Given object i (from 0) filled from the made object's arguments; false when the object became
// invalid.
bool copieDonne(TfigureKorimble& f, int objet, const Tprototype& p, TfigureKorimble& sf, int i, int& a, int& e,
                int& r) {
    // a, e and r count the antecedents, expressions and reals already used, and run on from one
    // given object to the next. A case that took one too few or too many would shift the arguments
    // of all those after it.
    const int donne = premierDonne + i;
    const TcategorieObjet categorie = p.categoriesDonnes[static_cast<std::size_t>(i)];
    // Increments before reading, so the first call gives antecedent 1.
    auto suivant = [&] { return antecedent(f, objet, ++a); };
    if (categorie == categorieReel || categorie == categorieVecteur) {
        // The value is kept in the made object's own reals, past the result's: an object sized
        // without room for it is refused rather than written past.
        const TdescripteurObjet& d = objetNumero(f, objet);
        // With a point as result, r starts at 3 and a vector argument needs reals 4 to 6: an
        // object with only 5 reals is refused.
        if (e + 1 > d.nbExpressions || r + (categorie == categorieVecteur ? 3 : 1) > d.nbReels) {
            marqueInvalide(f, objet, raisonNonPrecisee);
            return false;
        }
    }
    switch (categorie) {
        case categoriePoint: copieReels(f, suivant(), sf, donne, 3); return true;
        case categorieSegment: {
            // A segment is given by two antecedents. Separate declarators are evaluated from left
            // to right, which two calls as arguments of one function wouldn't guarantee.
            const int x = suivant(), y = suivant();
            std::array<double, 6> bouts{};
            extremitesObjet(f, x, y, bouts);
            for (int k = 0; k < 6 && k < objetNumero(sf, donne).nbReels; ++k)
                fixeReel(sf, donne, k + 1, bouts[static_cast<std::size_t>(k)]);
            return true;
        }
        case categorieDroite:
        case categorieDemiDroite: {
            // A line may hold 12 reals and a half-line 6: only those both hold are copied.
            const int x = suivant();
            copieReels(f, x, sf, donne, 9);
            const int y = suivant();
            // The direction comes from the two antecedents together. If it is null the line is
            // undefined, so the made object becomes invalid and the computation stops.
            bool nul = false;
            double dx = 0, dy = 0, dz = 0;
            vecteurDirecteurUnitaire(f, x, y, nul, dx, dy, dz);
            if (nul) {
                marqueInvalide(f, objet, 0);
                return false;
            }
            // Reals 4 to 6 replace the ones just copied, so the direction must be written after
            // copieReels.
            fixeReel(sf, donne, 4, dx);
            fixeReel(sf, donne, 5, dy);
            fixeReel(sf, donne, 6, dz);
            return true;
        }
        case categorieCercle: {
            const int x = suivant();
            copieReels(f, x, sf, donne, 10);
            copieSolideVers(f, x, sf, p.solidesDonnes[static_cast<std::size_t>(i)]);
            return true;
        }
        case categorieArc: copieReels(f, suivant(), sf, donne, 11); return true;
        case categorieRepere:
        case categorieTransformation: copieReels(f, suivant(), sf, donne, 12); return true;
        case categorieReel: {
            double v = 0;
            // The expression is evaluated into the made object's own real r, then copied. Both
            // counters move even if the evaluation fails, which doesn't matter since the
            // computation then stops.
            if (!evalueExpressionDansReel(f, objet, ++e, ++r, v)) return false;
            fixeReel(sf, donne, 1, v);
            return true;
        }
        case categorieVecteur: {
            double v = 0;
            if (!evalueExpressionDansReel(f, objet, ++e, ++r, v)) return false;
            // The three coordinates start at real r, and r then moves to the last of them: from 3
            // it goes to 4, reals 4, 5 and 6 are read, and it ends at 6.
            for (int k = 0; k < 3; ++k) fixeReel(sf, donne, k + 1, reelSur(f, objet, r + k));
            r += 2;
            return true;
        }
        case categorieUniteLongueur: copieReels(f, suivant(), sf, donne, 1); return true;
        case categorieFonction:
        case categorieSuite:
        case categorieFonction2:
        case categorieFonction3: {
            const int x = suivant();
            const std::uint16_t place = p.placesDonnes[static_cast<std::size_t>(i)];
            // With no usable slot nothing is installed, but the antecedent has been taken, so the
            // following arguments stay in step.
            if (!sf.stockFonctions || place < 1 || place > capaciteStockFonctions) return true;
            Tfonction*& cible = sf.stockFonctions->fonctions[place - 1u];
            std::uint8_t& possedee = sf.stockFonctions->possedees[place - 1u];
            // The sub-figure only borrows the argument's function: possedee at 0 keeps it from
            // being freed here while the outer figure still holds it. A function the slot did own
            // is freed before its pointer is overwritten.
            if (possedee) libereFonction(cible);
            cible = fonctionObjet(f, x);
            possedee = 0;
            return true;
        }
        case categorieSphere: {
            const int x = suivant();
            copieReels(f, x, sf, donne, 4);
            copieSolideVers(f, x, sf, p.solidesDonnes[static_cast<std::size_t>(i)]);
            return true;
        }
        case categoriePlan: {
            const int x = suivant();
            copieReels(f, x, sf, donne, 13);
            // A plane takes three antecedents. The equation computed from them then replaces reals
            // 1 to 4 of those just copied, and a null one makes the object invalid.
            const int y = suivant(), z = suivant();
            bool nul = false;
            std::array<double, 4> equation{};
            equationPlan(f, x, y, z, nul, equation);
            if (nul) {
                marqueInvalide(f, objet, 0);
                return false;
            }
            for (int k = 0; k < 4; ++k) fixeReel(sf, donne, k + 1, equation[static_cast<std::size_t>(k)]);
            return true;
        }
        case categoriePolyedre:
        case categoriePolygone:
        case categorieCylindre:
        case categorieCone:
        case categorieTroncCone:
            copieSolideVers(f, suivant(), sf, p.solidesDonnes[static_cast<std::size_t>(i)]);
            return true;
        // Takes no argument and fills nothing.
        default: return true;
    }
}

// Replaces a reason of 0, so that the made object tells at least that the cause isn't specified.
std::uint16_t raisonOuNonPrecisee(std::uint16_t raison) { return raison != 0 ? raison : std::uint16_t{raisonNonPrecisee}; }

// With dummy variables the made object is a function of the sub-figure (kind 6).
void donneFonction(TfigureKorimble& f, int objet, const Tprototype& p, const TfigureKorimble& sf) {
    TdescripteurObjet& d = objetNumero(f, objet);
    if (!f.stockFonctions || d.fonctionObjet < 1 || d.fonctionObjet > capaciteStockFonctions) {
        marqueInvalide(f, objet, raisonNonPrecisee);
        return;
    }
    Tfonction*& fonction = f.stockFonctions->fonctions[d.fonctionObjet - 1u];
    std::uint8_t& possedee = f.stockFonctions->possedees[d.fonctionObjet - 1u];
    if (!fonction || !possedee || fonction->genreFonction != 6) {
        // A borrowed function belongs elsewhere: its pointer is dropped, not passed on, before a
        // new one is made. An owned function of kind 6 is reused as it is.
        if (!possedee) fonction = nullptr;
        nouvelleFonction(6, fonction);
        possedee = 1;
    }
    fonction->nbEntrees = p.nombreMuettes;
    // Unused entries are set to 0, because a reused function may keep those of a prototype with
    // more variables.
    for (std::size_t k = 0; k < fonction->reelsEntrees.size(); ++k)
        fonction->reelsEntrees[k] = k < p.nombreMuettes ? p.reelsMuettes[k] : 0;
    // Evaluating the function then means writing the entry reals, recomputing the varying objects
    // from premierVariable on and reading the result's first real.
    fonction->objetsARecalculer = p.objetsVariables;
    fonction->premierObjetARecalculer = p.premierVariable;
    fonction->reelResultat = objetNumero(sf, sf.nombreObjets).premierReel;
    // What does not vary with the variables must be valid: the lowest invalid one says why not.
    for (int o = p.premierCree; o <= sf.nombreObjets; ++o) {
        if (!p.objetsFixes.contient(static_cast<unsigned>(o))) continue;
        if (const TdescripteurObjet& n = objetNumero(sf, o); n.objetInvalide) {
            marqueInvalide(f, objet, raisonOuNonPrecisee(n.raisonInvalidite));
            return;
        }
    }
    // The function needs its own sub-figure, because the prototype's is overwritten as soon as
    // another object is computed from it. The copy comes last, once the fixed objects hold this
    // object's values and are known to be valid.
    fonction->sousFigure = base::copieSousFigure(sf);
}

void copieResultat(TfigureKorimble& f, int objet, const Tprototype& p, TfigureKorimble& sf) {
    TdescripteurObjet& d = objetNumero(f, objet);
    const TdescripteurObjet& r = objetNumero(sf, sf.nombreObjets);
    // The sub-figure's reason is passed on, so the made object shows why its construction failed.
    // Nothing is copied, and its former values remain.
    if (r.objetInvalide) {
        marqueInvalide(f, objet, raisonOuNonPrecisee(r.raisonInvalidite));
        return;
    }
    if (categorieAFonction(d.categorie) && f.stockFonctions && d.fonctionObjet >= 1 &&
        d.fonctionObjet <= capaciteStockFonctions) {
        Tfonction*& fonction = f.stockFonctions->fonctions[d.fonctionObjet - 1u];
        std::uint8_t& possedee = f.stockFonctions->possedees[d.fonctionObjet - 1u];
        // The result's function is copied and owned, as the sub-figure may release or replace its
        // own at the next computation. Pointer and flag are cleared first, so a missing source
        // leaves the object without a function.
        if (possedee) libereFonction(fonction);
        fonction = nullptr;
        possedee = 0;
        if (const Tfonction* source = fonctionObjet(sf, sf.nombreObjets)) {
            copieFonction(source, fonction);
            possedee = 1;
        }
    }
    // The smallest of the three counts protects both records: 10 reals expected, 10 in the result
    // and 7 in the object copy 7.
    const int n = std::min({static_cast<int>(p.nombreReelsResultat), static_cast<int>(r.nbReels),
                            static_cast<int>(d.nbReels)});
    for (int k = 1; k <= n; ++k) fixeReel(f, objet, k, reelSur(sf, sf.nombreObjets, k));
    const int points = std::min(d.nbPointsCourbe, r.nbPointsCourbe);
    for (int k = 0; k < points; ++k)
        pointCourbeNumero(f, d.premierPointCourbe + k) = pointCourbeNumero(sf, r.premierPointCourbe + k);
    if (p.solideResultat != 0) {
        const Tsolide* s = solideObjet(sf, sf.nombreObjets);
        Tsolide* cible = solideObjet(f, objet);
        if (s && cible && s->genre == cible->genre) copieSolide(*s, *cible);
    }
    // Mesh places count from 1 and are checked in both figures before use.
    if (p.maillageResultat != 0 && f.maillages && sf.maillages && d.rangementObjet >= 1 &&
        d.rangementObjet <= f.maillages->maillages.size() && r.rangementObjet >= 1 &&
        r.rangementObjet <= sf.maillages->maillages.size()) {
        if (const Tmaillage* s = sf.maillages->maillages[r.rangementObjet - 1u])
            copieEnregistrementMaillage(*s, f.maillages->maillages[d.rangementObjet - 1u]);
    }
}

}  // namespace

void calculeParPrototype(TfigureKorimble& f, std::uint8_t objet) {
    // Settles the object's validity from its antecedents first; with an invalid one there is no
    // point in filling the sub-figure.
    fixeValiditeAntecedents(f, objet);
    TdescripteurObjet& d = objetNumero(f, objet);
    if (d.objetInvalide) return;
    const TlistePrototypes* liste = listePrototypesDe(f);
    const int slot = d.prototypeObjet;
    const Tprototype* p =
        liste && slot >= 1 && slot <= capacitePrototypes ? liste->prototypes[static_cast<std::size_t>(slot - 1)] : nullptr;
    // The last condition requires at least one created object, as without it the last object would
    // be a given one and not a result.
    if (!p || p->enLecture || !p->sousFigure || p->sousFigure->nombreObjets < p->premierCree) {
        marqueInvalide(f, objet, raisonNonPrecisee);
        return;
    }
    // A sub-figure that names its own prototype, or one that names it back (a code word read
    // from a text), would recompute itself without end: a chain longer than the list cannot be
    // one of distinct prototypes.
    static int profondeur = 0;
    if (profondeur >= capacitePrototypes) {
        marqueInvalide(f, objet, raisonNonPrecisee);
        return;
    }
    // The destructor lowers the depth on whichever return is taken, so an invalid argument can't
    // leave the count raised.
    struct Niveau {
        Niveau() { ++profondeur; }
        ~Niveau() { --profondeur; }
    } niveau;
    TfigureKorimble& sf = *p->sousFigure;
    // Copied at each computation, so that the sub-figure works with the present bounds and scale
    // of the outer figure and not those of the previous call.
    sf.borneMin = f.borneMin;
    sf.borneMax = f.borneMax;
    sf.echelleEntiere = f.echelleEntiere;
    // Reals 1 to nombreReelsResultat are kept for the result, so the arguments are evaluated just
    // after them.
    int a = 0, e = 0, r = p->nombreReelsResultat;
    for (int i = 0; i < p->nombreDonnes; ++i)
        if (!copieDonne(f, objet, *p, sf, i, a, e, r)) return;
    // The recomputation below starts at premierCree and never revisits the given objects, so an
    // invalid mark left on one would spread to everything built on it.
    for (int k = 0; k < p->nombreDonnes; ++k) objetNumero(sf, premierDonne + k).objetInvalide = 0;
    {
        // Loci are joined again however the recomputation ends.
        struct LieuxJoints {
            ~LieuxJoints() { pointsNonLiesPermis = 1; }
        } joints;
        // For a locus, the made object's own style decides whether points may stay unjoined, not
        // the style inside the sub-figure. The setting is shared, hence the reset on leaving the
        // block.
        if (d.codeConstruction == codeLieu) pointsNonLiesPermis = pointsNonLies(d.style) ? 1 : 0;
        // Goes up in number so that an object is computed after those it is built on.
        for (int k = p->premierCree; k <= sf.nombreObjets; ++k) recalculeObjet(sf, k);
    }
    if (p->couleurVariableResultat) {
        if (crochetsFigure().evalueCouleurVariable) crochetsFigure().evalueCouleurVariable(sf, sf.nombreObjets);
        const TstyleObjet& modele = objetNumero(sf, sf.nombreObjets).style;
        const bool indefinie = (modele.motStyle & styleCouleurIndefinie) != 0;
        // Only the undefined-colour bit follows the sub-figure; the rest of the object's style
        // word is kept.
        d.style.motStyle = static_cast<std::uint16_t>(indefinie ? d.style.motStyle | styleCouleurIndefinie
                                                                : d.style.motStyle & ~styleCouleurIndefinie);
        if (!indefinie) {
            d.style.rouge = modele.rouge;
            d.style.vert = modele.vert;
            d.style.bleu = modele.bleu;
            // The colour has just been evaluated, and the made object's style must not go on
            // naming colour objects of its own.
            d.style.objetsCouleur = {};
        }
    }
    // The only point where the two kinds of prototype part: with dummy variables the object
    // receives a function over the sub-figure, otherwise the value of its last object.
    if (p->nombreMuettes > 0) donneFonction(f, objet, *p, sf);
    else copieResultat(f, objet, *p, sf);
}

// The engine reaches this path through a function pointer, so this must run before an object made
// from a prototype is computed.
void installePrototypes() { calculParPrototype = calculeParPrototype; }

}  // namespace kr

// The sentences of space objects: creation and definition sentences, the dialog's arguments,
// mathematical definitions and recall lines, and the creation road's measure of a line.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "figurelistes.h"
#include "space/foundation/phrases.h"
#include "space/foundation/styles.h"
#include "space/model/constructions/fonctions.h"
#include "space/model/constructions/geometrie.h"
#include "space/model/constructions/lieux.h"
#include "space/model/constructions/lignessurfaces.h"
#include "space/model/constructions/nombres.h"
#include "space/model/constructions/points.h"
#include "space/solids/calculssolides.h"
#include "space/model/creation.h"
#include "space/model/crochets.h"
#include "space/model/listeprototypes.h"
#include "space/model/relations.h"
#include "space/text/argumentscommande.h"
#include "space/text/definitions.h"
#include "space/text/listes.h"
#include "space/text/noms.h"
#include "platform/dialogs.h"

// Checks the text that describes a figure's objects, in both directions. Objects built by hand are
// turned into definition sentences, creation lines, dialog fields and marked-up mathematical text,
// and compared with fixed strings. A derived fixture also makes objects from argument text, then
// redefines each from the arguments written for it. The creation hooks, text hooks and current
// language are global, so the base fixture saves them before changing them and puts them back
// afterwards, and a derived fixture has to run the base setup first. Two suites need no figure and
// test the line breaker and the placeholder filler alone.
extern "C" TtableDesVariablesPartagees* VRTableDesVariablesPartagees();

using namespace kr;

namespace {

// Windows-1252 text of the tests, written as UTF-8.
std::string cp1252(std::string_view utf8) {
    // Only the two-byte sequences led by 0xC3 are converted: the second byte plus 0x40 is the
    // Windows-1252 code, so C3 A9 (é) becomes E9. Any other byte is copied unchanged, so
    // characters with another lead byte, such as the euro sign, would not be translated.
    std::string t;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c == 0xC3 && i + 1 < utf8.size()) t += static_cast<char>(static_cast<unsigned char>(utf8[++i]) + 0x40);
        else t += static_cast<char>(c);
    }
    return t;
}

// The visible characters of a line of mathematical text: the markup from ";" to the next "\"
// and the "\" themselves are not seen.
std::size_t definitionsVisibles(std::string_view ligne) {
    // Traced on "\A;s:A\": the first "\" is skipped, "A" counts, and ";" jumps to the closing "\",
    // giving 1 visible character out of 7.
    std::size_t n = 0;
    for (std::size_t i = 0; i < ligne.size(); ++i) {
        if (ligne[i] == ';') {
            const std::size_t fin = ligne.find('\\', i + 1);
            // With no closing "\" the rest of the line counts as unseen, so plain text holding a
            // semicolon would be measured too short.
            if (fin == std::string_view::npos) break;
            i = fin;
        } else if (ligne[i] != '\\') {
            ++n;
        }
    }
    return n;
}

std::vector<std::string> definitionsLignes(const std::string& t) {
    // Starting with one line means an empty text gives one empty line, and a text without "\r"
    // comes back whole.
    std::vector<std::string> lignes(1);
    for (const char c : t) {
        if (c == '\r') lignes.emplace_back();
        else lignes.back() += c;
    }
    return lignes;
}

// Every break at a blank outside parentheses, and the text whole without them.
void definitionsVerifieCoupure(const std::string& original, const std::string& coupe) {
    const std::vector<std::string> lignes = definitionsLignes(coupe);
    std::string recolle;
    // The depth is carried from one line to the next, so a parenthesis left open on one line is
    // still open when the next begins.
    int profondeur = 0;
    for (std::size_t k = 0; k < lignes.size(); ++k) {
        EXPECT_LE(definitionsVisibles(lignes[k]), largeurLigneDefinition) << lignes[k];
        if (k > 0) {
            EXPECT_EQ(profondeur, 0) << "broken inside parentheses before: " << lignes[k];
            // This has to stop the helper, because substr(1) on an empty string throws.
            ASSERT_FALSE(lignes[k].empty());
            EXPECT_EQ(lignes[k][0], ' ');
            // A break adds "\r" and one blank and removes nothing, so dropping the first character
            // of each continued line must restore the original text, its own blank included.
            recolle += lignes[k].substr(1);
        } else {
            recolle += lignes[k];
        }
        for (const char c : lignes[k]) profondeur += c == '(' ? 1 : c == ')' ? -1 : 0;
    }
    EXPECT_EQ(recolle, original);
}

// Runs on the figure prepared by FigureListes, whose objects (A, B, C, s, d, k and others) the
// tests use by number. The language is forced to 1 (French), since most expected sentences are
// French.
class Definitions : public essai::FigureListes {
protected:
    CrochetsCreation creationAvant;
    CrochetsTexte texteAvant;
    TcodeLangue langueAvant = 1;

    void SetUp() override {
        FigureListes::SetUp();
        // Both hook tables are copied before the installation below; copied after it, TearDown
        // would restore the hooks of the test instead of those found on entry.
        creationAvant = crochetsCreation;
        texteAvant = crochetsTexte;
        installeCrochetsDefinitions();
        langueAvant = VRTableDesVariablesPartagees()->langue;
        VRTableDesVariablesPartagees()->langue = 1;
    }
    void TearDown() override {
        VRTableDesVariablesPartagees()->langue = langueAvant;
        crochetsCreation = creationAvant;
        crochetsTexte = texteAvant;
    }

    // Arguments as the sentence takes them, without a length limit. The loop flag is dropped here;
    // tests that need it call argumentsPhraseObjet themselves.
    std::string arguments(int n, TformeArguments forme = TformeArguments::phrase) {
        bool boucle = false;
        return argumentsPhraseObjet(f, n, boucle, forme, base::sansLimite);
    }
    // The first three points give the circle's plane and the fourth its centre, so this is the
    // circle of centre A and radius 1 in plane ABC.
    std::uint8_t cercle(const std::string& nom) {
        return essai::creeObjet(f, codeCercleCentreRayon, nom, {A, B, C, A}, std::vector<double>(11, 0), {"1"});
    }
    // Makes an object started by a key. Formulas come before reals here, the reverse of creeObjet,
    // because more callers give formulas than reals.
    std::uint8_t commande(std::uint8_t code, const std::string& nom, const std::vector<std::uint8_t>& objets,
                          char touche, const std::vector<essai::FormuleObjet>& formules = {},
                          const std::vector<double>& reels = {}) {
        const std::uint8_t n = essai::creeObjet(f, code, nom, objets, reels, formules);
        // The key is set on the object once it exists, as creeObjet takes no key.
        fixeToucheCommande(objetNumero(f, n), static_cast<std::uint8_t>(touche));
        return n;
    }
};

TEST_F(Definitions, PredefinedObjectsHaveTheirFixedSentences) {
    struct Cas {
        int objet;
        const char* phrase;
    };
    const Cas cas[] = {
        {objetRxyz, "Rxyz repère orthonormal direct"},
        {objetUxyz, "Uxyz unité de longueur liée au repère Rxyz"},
        {objetTemps, "time représente l'heure (en secondes)"},
        {objetVecteurK, "vec(k) troisième vecteur de base de Rxyz"},
        {objetOrigine, "o origine du repère Rxyz"},
        {objetAxeY, "oy droite portant l'axe des ordonnées de Rxyz"},
        {objetPlanOxy, "oxy plan muni du repère (o,vec(i),vec(j))"},
        {objetPlanOzx, "ozx plan muni du repère (o,vec(k),vec(i))"},
    };
    for (const Cas& c : cas) {
        EXPECT_EQ(phraseDefinitionObjet(f, c.objet), cp1252(c.phrase)) << c.objet;
        // A predefined object has no fields to edit, so the dialog's form is the whole sentence,
        // unlike the semicolon-separated fields of made objects.
        EXPECT_EQ(argumentsObjetPourDialogue(f, c.objet, base::sansLimite), cp1252(c.phrase)) << c.objet;
        // Never written as creation lines.
        EXPECT_EQ(phraseCreationObjet(f, c.objet), "") << c.objet;
    }
    // In the markup a name stands between two "\", and what follows ";s:" names the object behind
    // it. The origin's own name has no such part, while Uxyz and Rxyz do.
    EXPECT_EQ(definitionMathObjet(f, objetOrigine), cp1252("\\o\\ origine du repère \\Rxyz;s:Rxyz\\"));
    EXPECT_EQ(definitionMathObjet(f, objetUxyz),
              cp1252("\\Uxyz;s:Uxyz\\ unité de longueur liée au repère \\Rxyz;s:Rxyz\\"));
}

// Sentences of objects of each family, plain and in the dialog's form.
TEST_F(Definitions, CreationSentencesAndDialogFieldsByFamily) {
    // A segment can be given by its two ends or as one object. M stores A and B and is written
    // "[AB]"; N stores s with 0 in the second place and is written "s".
    const auto M = essai::creeObjet(f, codePointSurSegment, "M", {A, B}, {0, 0, 0, 0.5, 0.01}, {"0.01"});
    const auto N = essai::creeObjet(f, codePointSurSegment, "N", {s, 0}, {0, 0, 0, 0.5, 0.01}, {"0.01"});
    const auto G = essai::creeObjet(f, codeCentreGravite, "G", {A, B, C});
    // The weights are stored twice, as values (1 and 2) and as formulas. The sentence shows the
    // formulas, hence "(B,2*k)" and not "(B,2)".
    const auto G2 = essai::creeObjet(f, codeBarycentre, "G2", {A, B}, {0, 0, 0, 1, 2}, {"1", "2*k"});
    const auto c = cercle("c");
    const auto R = essai::creeObjet(f, codeIntersectionDroiteCercle, "R", {A, B, c});
    const auto S2 = essai::creeObjet(f, codeIntersectionDroiteCercle, "S2", {A, B, c});
    // R and S2 have the same parents and differ only by this mark: the marked one is written as
    // intersection 1, the unmarked one as intersection 2. The dialog's field for either names
    // both, marked one first: "S2R".
    fixeMarqueObjet(objetNumero(f, S2), marqueAutreSolution, true);
    // The twin of a point on a sphere, as of one on a circle.
    const auto R3 = essai::creeObjet(f, codeIntersectionDroiteSphere, "R3", {A, B, S});
    const auto R4 = essai::creeObjet(f, codeIntersectionDroiteSphere, "R4", {A, B, S});
    fixeMarqueObjet(objetNumero(f, R4), marqueAutreSolution, true);
    // The imaged point is stored first, then the plane as three points, or as one plane followed
    // by zeros for Y. The dialog puts the plane first: "ABC;D;X".
    const auto X = essai::creeObjet(f, codeImageSymetriePlan, "X", {D, A, B, C});
    const auto Y = essai::creeObjet(f, codeImageSymetriePlan, "Y", {A, P, 0, 0});
    const auto b = commande(codeDessinEnBloc, "b", {d, s, AC, AB1}, 'X');
    const auto w = commande(codeAffectationsDirectes, "w", {k, D, A}, 'Y', {"k+1"}, {0});
    const auto M8 = essai::creeObjet(f, codePointAbscisseSurDroite, "M8", {A, B}, {0, 0, 0, 2}, {"2"});
    // The unit is not among the parents. Once set, it adds "(unité de longueur Uxyz)" to the
    // sentence and a last field after the name in the dialog: "AB;2;M8;Uxyz".
    objetNumero(f, M8).objetUnite = objetUxyz;

    struct Cas {
        std::uint8_t objet;
        const char* phrase;
        const char* dialogue;
    };
    // Objects without a name of their own, such as AB and AC, start with their kind in capitals
    // ("Droite (AB)") and have no name field in the dialog.
    const Cas cas[] = {
        {M, "M point libre sur le segment [AB]", "AB;M"},
        {N, "N point libre sur le segment s", "s;N"},
        {AB, "Droite (AB)", "AB"},
        {AC, "Segment [AC]", "AC"},
        {AB1, "Demi-droite [AB)", "AB"},
        {d, "d droite (AC)", "AC;d"},
        {G, "G centre de gravité du triangle ABC", "ABC;G"},
        {G2, "G2 barycentre de (A,1) (B,2*k)", "(A,1) (B,2*k);G2"},
        {R, "R point d'intersection 2 de la droite (AB) et du cercle c", "AB;c;S2R"},
        {S2, "S2 point d'intersection 1 de la droite (AB) et du cercle c", "AB;c;S2R"},
        {R3, "R3 point d'intersection 2 de la droite (AB) et de la sphère S", "AB;S;R4R3"},
        {X, "X image de D dans la symétrie par rapport au plan ABC", "ABC;D;X"},
        {Y, "Y image de A dans la symétrie par rapport au plan P", "P;A;Y"},
        {b, "b (touche X) dessin en bloc de d, s, [AC], [AB)", "d, s, [AC], [AB);X;b"},
        // Two objects assigned, k and D, then the point that D takes.
        {w, "w (touche Y) valeur(s) de k+1, A affectée(s) à k, D", "k, D;k+1, A;Y;w"},
        {M8, "M8 point d'abscisse 2 dans le repère (AB) (unité de longueur Uxyz)", "AB;2;M8;Uxyz"},
    };
    for (const Cas& x : cas) {
        const std::string nom = nomObjet(f, x.objet);
        EXPECT_EQ(phraseDefinitionObjet(f, x.objet), cp1252(x.phrase)) << nom;
        // A creation line is the definition sentence with a line break in front, so lines can be
        // joined one after another as they are.
        EXPECT_EQ(phraseCreationObjet(f, x.objet), "\r\n" + cp1252(x.phrase)) << nom;
        EXPECT_EQ(argumentsObjetPourDialogue(f, x.objet, base::sansLimite), cp1252(x.dialogue)) << nom;
    }
    // The limit counts characters and cuts wherever it falls: the first 5 of "d, s, [AC],
    // [AB);X;b" are "d, s,", and the key and name are lost.
    EXPECT_EQ(argumentsObjetPourDialogue(f, b, 5), "d, s,");
}

// Lists, compound arguments and formulas in dummy variables.
TEST_F(Definitions, CompoundArgumentsAndFormulas) {
    const auto g = essai::creeObjet(f, codeFonctionUneVariable, "g", {}, {}, {"x*x+k"});
    const auto h2 = essai::creeObjet(f, codeFonctionDeuxVariables, "h", {}, {}, {"x+y"});
    // Points that follow each other are run together and other objects are set apart by a comma,
    // so A, B, C and T read "ABC, T".
    const auto e = essai::creeObjet(f, codePolygoneEnveloppe, "e", {A, B, C, T});
    // The first three formulas are the start, the step and the number of lines. The last two
    // belong to the listed objects in order, 2 with k and 3 with m, and are written beside them as
    // "(k,2) (m,3)".
    const auto tv = commande(codeTableauValeurs, "tv", {k, m}, 'V', {"0", "1", "10", "2", "3"}, {0, 1, 10, 2, 3});
    const auto it = commande(codeCreationIterative, "it", {s, E, A, B, E, D}, 'I');
    // With 2 stored here, the six objects read as three runs of two: s and E are repeated, A and B
    // are replaced, E and D replace them.
    objetNumero(f, it).premierPointCourbe = 2;
    // The equation is a relation that has to be analysed before the object exists, so the request
    // is built, analysed and installed step by step. The error check comes before the
    // installation, so a rejected equation stops the test there.
    auto demande = essai::demandeObjet(f, codePlanEquation, "p", {objetRxyz});
    demande->texteArguments.affecte("X+2*Y=k");
    analyseRelation(f, *demande);
    ASSERT_EQ(demande->erreur, 0);
    const auto p = essai::installeDemandeObjet(f, *demande);
    ASSERT_NE(p, 0);

    struct Cas {
        std::uint8_t objet;
        const char* phrase;
        const char* dialogue;
    };
    const Cas cas[] = {
        {g, "g fonction: x|->x*x+k", "x;x*x+k;g"},
        {h2, "h fonction: (x,y)|->x+y", "x;y;x+y;h"},
        {e, "e polygone enveloppe convexe de ABC, T", "ABC, T;e"},
        {T, "T polygone convexe de sommets ABC", "ABC;T"},
        {tv, "tv (touche V) tableau de (k,2) (m,3) à partir de 0 (pas 1) (10 lignes)", "(k,2) (m,3);0;1;10;V;tv"},
        {it, "it (touche I) itération: s, E en remplaçant A, B respectivement par E, D", "s, E;A, B;E, D;I;it"},
        {p, "p plan d'équation X+2*Y=k dans le repère Rxyz", "Rxyz;X+2*Y=k;p"},
    };
    for (const Cas& x : cas) {
        const std::string nom = nomObjet(f, x.objet);
        EXPECT_EQ(phraseDefinitionObjet(f, x.objet), cp1252(x.phrase)) << nom;
        EXPECT_EQ(argumentsObjetPourDialogue(f, x.objet, base::sansLimite), cp1252(x.dialogue)) << nom;
    }
    // The vertices of a polygon share one markup, "\ABC;s:A,B,C\", whereas a triangle given by
    // three points has one markup for each point.
    EXPECT_EQ(definitionMathObjet(f, T), cp1252("\\T;s:T\\ polygone convexe de sommets \\ABC;s:A,B,C\\"));
}

TEST_F(Definitions, ATextDisplayKeepsItsSemicolonsInOneArgument) {
    const auto t = essai::creeObjet(f, codeAffichageTexte, "t", {}, {}, {}, "a;b#2");
    // Semicolons separate the arguments, so one inside a text is carried as the byte 0xFF and
    // turned back in the sentence. The literal is split after \xFF because the "b" would otherwise
    // be read as another hexadecimal digit.
    EXPECT_EQ(arguments(t), "a\xFF" "b#2;t");
    // The "#2" of the displayed text comes out as it is: placeholders are looked for in the
    // sentence's model, not in the values put into it.
    EXPECT_EQ(phraseDefinitionObjet(f, t), "t affichage du texte: a;b#2");
}

TEST_F(Definitions, SentencesFollowTheLanguageAsked) {
    const auto M = essai::creeObjet(f, codePointSurSegment, "M", {A, B}, {0, 0, 0, 0.5, 0.01}, {"0.01"});
    // The vertex is the middle point, so B, A, C is the angle at A.
    const auto a = essai::creeObjet(f, codeAngleGeometrique, "a", {B, A, C}, {0}, {});
    fixeMarqueObjet(objetNumero(f, a), marqueAngleDegres, true);
    EXPECT_EQ(ligneCreationObjet(f, M, 2), "\r\nM free point on segment [AB]");
    EXPECT_EQ(ligneCreationObjet(f, M, 3), "\r\nM freier Punkt auf der Strecke [AB]");
    EXPECT_EQ(ligneCreationObjet(f, a, 1), cp1252("\r\na mesure de l'angle géométrique BAC en degré"));
    EXPECT_EQ(ligneCreationObjet(f, a, 2), "\r\na measure of angle BAC in degree");
    EXPECT_EQ(ligneCreationObjet(f, a, 3), cp1252("\r\na Grösse des Winkels BAC (Winkelmass Grad)"));
    // Asking for a line in another language leaves the current one alone. phraseCreationObjet
    // takes no language and follows the current one, as the next two steps show.
    EXPECT_EQ(VRTableDesVariablesPartagees()->langue, 1);
    VRTableDesVariablesPartagees()->langue = 2;
    EXPECT_EQ(phraseCreationObjet(f, M), "\r\nM free point on segment [AB]");
}

TEST_F(Definitions, RecallLinesMarkInvalidAndUnpilotableObjects) {
    const auto L = point("L", 1, 2, 3);
    // Same coordinates as L but no marks, so it shows that the recall line is the plain
    // mathematical definition when nothing has to be signalled.
    const auto L2 = point("L2", 1, 2, 3);
    const auto mid = essai::creeObjet(f, codeMilieu, "K", {A, B});
    TdescripteurObjet& l = objetNumero(f, L);
    // Two independent signs are tested together: being invalid puts "xx " in front, and a free
    // point that cannot be piloted gets " (*)" at the end.
    fixeMarqueObjet(l, marqueSansPilotage, true);
    l.objetInvalide = 1;
    const std::string rappel = definitionObjetRappel(f, L);
    EXPECT_TRUE(rappel.starts_with("xx ")) << rappel;
    EXPECT_TRUE(rappel.ends_with(" (*)")) << rappel;
    EXPECT_EQ(rappel, "xx " + definitionMathObjet(f, L) + " (*)");
    EXPECT_EQ(definitionObjetRappel(f, L2), definitionMathObjet(f, L2));
    // The same flag on an object that is not free means something else.
    fixeMarqueObjet(objetNumero(f, mid), marqueSansPilotage, true);
    EXPECT_FALSE(definitionObjetRappel(f, mid).ends_with(" (*)"));
}

TEST_F(Definitions, MathematicalDefinitions) {
    const auto G = essai::creeObjet(f, codeCentreGravite, "G", {A, B, C});
    EXPECT_EQ(definitionMathObjet(f, G),
              cp1252("\\G;s:G\\ centre de gravité du triangle \\A;s:A\\\\B;s:B\\\\C;s:C\\"));
    // Protected with limited recall: its name and kind only.
    fixeMarqueObjet(objetNumero(f, G), marqueRappelLimite, true);
    EXPECT_EQ(definitionMathObjet(f, G), "\\G;s:G\\ " + phraseDeNumero(phraseNomCategorie(categoriePoint)));
    fixeMarqueObjet(objetNumero(f, v), marqueRappelLimite, true);
    // A vector's name is written without a ";s:" part, unlike the point above.
    EXPECT_EQ(definitionMathObjet(f, v), "\\vec(v)\\ " + phraseDeNumero(phraseNomCategorie(categorieVecteur)));
    // A line named by its points hides nothing.
    fixeMarqueObjet(objetNumero(f, AB), marqueRappelLimite, true);
    EXPECT_EQ(definitionMathObjet(f, AB), "Droite (\\A;s:A\\\\B;s:B\\)");

    // A free number piloted in a loop.
    const auto n = essai::creeObjet(f, codeEntierDansIntervalle, "n", {}, {0, 0, 10, 0.5, 1}, {"0", "10", "1"});
    EXPECT_EQ(definitionMathObjet(f, n), "\\n;s:n\\ entier libre de [\\0\\,\\10\\]");
    // The mark that tells two intersection points apart means "piloted in a loop" on a free
    // number, so its sense depends on the kind of object.
    fixeMarqueObjet(objetNumero(f, n), marqueAutreSolution, true);
    bool boucle = false;
    argumentsPhraseObjet(f, n, boucle, TformeArguments::math, base::sansLimite);
    // The loop is reported through this flag and is no part of the arguments. The mathematical
    // definition adds "(en boucle)" from it, while the plain sentence leaves it out.
    EXPECT_TRUE(boucle);
    EXPECT_EQ(definitionMathObjet(f, n), "\\n;s:n\\ entier libre de [\\0\\,\\10\\] (en boucle)");
    EXPECT_EQ(phraseDefinitionObjet(f, n), "n entier libre de [0,10]");
}

TEST_F(Definitions, LongDefinitionsAreBrokenOutsideParentheses) {
    std::vector<std::uint8_t> objets;
    for (int i = 0; i < 30; ++i) {
        const std::string nom = "P" + std::to_string(10 + i);
        objets.push_back(point(nom, i, 0, 0));
    }
    const auto b = commande(codeDessinEnBloc, "b", objets, 'X');
    const std::string t = definitionMathObjet(f, b);
    const std::vector<std::string> lignes = definitionsLignes(t);
    // More than two lines means at least two breaks, so the check also covers a line that follows
    // a break and is broken in its turn.
    EXPECT_GT(lignes.size(), 2u) << t;
    bool boucle = false;
    // Rebuilds the same definition from its sentence and arguments without cutting it, to have the
    // whole text that the broken one must give back.
    std::string entier = definitionAvecBoucle(phraseConstruction(codeDessinEnBloc, false),
                                              argumentsPhraseObjet(f, b, boucle, TformeArguments::math, base::sansLimite),
                                              false);
    ASSERT_GT(entier.size(), 100u);
    definitionsVerifieCoupure(entier, t);
}

TEST(DefinitionsCoupure, BreaksAtTheLastBlankOutsideParenthesesAndNeverInside) {
    struct Cas {
        const char* nom;
        std::string texte;
    };
    // Each group has 83 visible characters and a single blank, inside the parentheses. A breaker
    // that looked only at blanks would cut there.
    const std::string parentheses = "(" + std::string(40, 'a') + " " + std::string(40, 'b') + ")";
    const Cas cas[] = {
        {"words", [] {
             std::string t;
             for (int i = 0; i < 40; ++i) t += "mot" + std::to_string(i) + " ";
             return t + "fin";
         }()},
        {"markup is not seen", [] {
             std::string t;
             for (int i = 0; i < 30; ++i) t += "\\P" + std::to_string(i) + ";s:P" + std::to_string(i) + "\\ et ";
             return t + "fin";
         }()},
        {"parentheses", "avant " + parentheses + " " + parentheses + " apres " + parentheses},
        {"one long word", std::string(90, 'x') + " y"},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        std::string t = c.texte;
        // Works in place, so the expected text is kept apart in c.texte.
        coupeLignesDefinition(t);
        const std::vector<std::string> lignes = definitionsLignes(t);
        std::string recolle;
        int profondeur = 0;
        for (std::size_t k = 0; k < lignes.size(); ++k) {
            if (k > 0) {
                EXPECT_EQ(profondeur, 0);
                recolle += lignes[k].substr(1);
            } else {
                recolle += lignes[k];
            }
            for (const char x : lignes[k]) profondeur += x == '(' ? 1 : x == ')' ? -1 : 0;
        }
        EXPECT_EQ(recolle, c.texte);
        // The string_view makes this a comparison of characters; two const char* would compare
        // addresses.
        if (std::string_view(c.nom) == "one long word") {
            // No blank before the 78th character: the line runs on to its first blank.
            ASSERT_EQ(lignes.size(), 2u);
            // The original blank is not at the end of this line: it follows the added one, so the
            // second line is two blanks and "y".
            EXPECT_EQ(lignes[0], std::string(90, 'x'));
            continue;
        }
        EXPECT_GT(lignes.size(), 1u);
        // Lines with a parenthesis are left out of the width check, since a group longer than the
        // width has to stay whole.
        for (const std::string& l : lignes)
            if (l.find('(') == std::string::npos) {
                EXPECT_LE(definitionsVisibles(l), largeurLigneDefinition) << l;
            }
    }
}

TEST(DefinitionsModele, FieldsFillTheirPlaceholdersWherever) {
    // Fields are separated by ";" and numbered from 1.
    EXPECT_EQ(remplitModele("#1 milieu de #2", "M;AB"), "M milieu de AB");
    // A mark may appear in any order and more than once, each time with the same field.
    EXPECT_EQ(remplitModele("#2 et #1 puis #2", "x;y"), "y et x puis y");
    // The last mark takes all the remaining text, separators included, so a model with only "#1"
    // gets "a;b" whole.
    EXPECT_EQ(remplitModele("#1 carre", "a;b"), "a;b carre");
    // A value holding a mark is not filled again.
    EXPECT_EQ(remplitModele("#1 et #2", "#2;z"), "#2 et z");
    // The byte 0xFF does not separate fields: the first one is "a" and "b" joined by it, and it is
    // written out as ";".
    EXPECT_EQ(remplitModele("#1 et #2", "a\xFF" "b;c"), "a;b et c");
    // This sentence has brackets of its own, so a field that already carries them shows two pairs.
    EXPECT_EQ(definitionAvecBoucle(2180, "[0,1];r", false), cp1252("r réel libre de [[0,1]]"));
    EXPECT_EQ(definitionAvecBoucle(2180, "0,1;r", true), cp1252("r réel libre de [0,1] (en boucle)"));
}

// A prototype "#1 milieu de #2" given two points: its sentence follows the model, its dialog
// fields the given objects and then the name.
TEST_F(Definitions, APrototypeMadeObjectFillsItsModel) {
    // The list has to exist first, because the next line reaches into it through
    // f.listePrototypes.
    nouvelleListePrototypes(f);
    // A reference to the slot itself, so the assignment below puts the new prototype into the
    // list. Slots count from 0 and prototypeObjet from 1: slot 2 is prototype 3.
    Tprototype*& p = f.listePrototypes->prototypes[2];
    p = new Tprototype{};
    p->nombreDonnes = 2;
    // The categories of the given objects come first and that of the object made comes right after
    // them, here at index 2 for two given points.
    p->categoriesDonnes[0] = p->categoriesDonnes[1] = p->categoriesDonnes[2] = categoriePoint;
    p->signature.affecte(std::string{'\3', ';', '\1', '\2'});
    p->phraseModele = "#1 milieu de #2";
    const auto m = essai::creeObjet(f, codeMilieu, "m", {A, B});
    objetNumero(f, m).prototypeObjet = 3;
    EXPECT_EQ(phraseCreationObjet(f, m), "\r\nm milieu de AB");
    EXPECT_EQ(argumentsObjetPourDialogue(f, m, base::sansLimite), "A;B;m");
    EXPECT_EQ(definitionMathObjet(f, m), "\\m;s:m\\ milieu de \\A;s:A\\\\B;s:B\\");

    // A given segment takes two places: given by its points, it is written with its brackets.
    Tprototype*& q = f.listePrototypes->prototypes[3];
    q = new Tprototype{};
    q->nombreDonnes = 1;
    q->categoriesDonnes[0] = categorieSegment;
    q->categoriesDonnes[1] = categoriePoint;
    q->signature.affecte(std::string{'\2', ';', '\1'});
    q->phraseModele = "#1 milieu de #2";
    const auto m2 = essai::creeObjet(f, codeMilieu, "m2", {A, B});
    objetNumero(f, m2).prototypeObjet = 4;
    // The same segment given as an object fills the first place and leaves 0 in the second, and is
    // then written by its name.
    const auto m3 = essai::creeObjet(f, codeMilieu, "m3", {s, 0});
    objetNumero(f, m3).prototypeObjet = 4;
    EXPECT_EQ(phraseDefinitionObjet(f, m2), "m2 milieu de [AB]");
    EXPECT_EQ(phraseDefinitionObjet(f, m3), "m3 milieu de s");
    EXPECT_EQ(argumentsObjetPourDialogue(f, m2, base::sansLimite), "AB;m2");
}

// What the writer writes, the reader reads back: an object made from a text, redefined from
// its own arguments, keeps them, family by family.
class DefinitionsAllerRetour : public Definitions {
protected:
    plat::MessageBoxResponder ancienneBoite;
    std::vector<std::string> boites;

    void SetUp() override {
        // The base setup runs first so that the hook tables are saved before the installations
        // below add to them.
        Definitions::SetUp();
        enregistreCalculsConstructions();
        installeCrochetsNoms();
        installeCrochetsListes();
        installeCrochetsArguments();
        f.objetsInvalidesPermis = 1;
        // Message boxes are answered "yes" at once and their text is kept, so no test waits for a
        // user and a refusal can be explained. The responder holds this fixture's address and must
        // be removed before the fixture goes.
        ancienneBoite = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            boites.push_back(r.text);
            return plat::IDYES;
        });
    }
    void TearDown() override {
        plat::setMessageBoxResponder(ancienneBoite);
        Definitions::TearDown();
    }
    // The object the text makes or redefines; 0 when it is refused.
    int lit(std::uint8_t code, std::string_view texte) {
        std::string nom;
        std::uint8_t invalide = 0, drapeau = 0;
        if (!creeObjetParPhrase(f, texte, 1, code, nom, invalide, drapeau)) return 0;
        const int n = numeroObjetDesigne(f, nom);
        // A vector can be known only under "vec(w)" while nom holds "w", so the second form is
        // tried when the first designates nothing.
        return n != 0 ? n : numeroObjetDesigne(f, "vec(" + nom + ")");
    }
};

TEST_F(DefinitionsAllerRetour, WrittenArgumentsReadBackTheSame) {
    cercle("c");
    essai::creeObjet(f, codePointSurSegment, "M1", {A, B}, {0, 0, 0, 0.5, 0.01}, {"0.01"});
    struct Cas {
        std::uint8_t code;
        const char* texte;
    };
    // The order matters, as later lines use objects made by earlier ones: the table of values
    // needs c2, the two-variable graph h2, the first locus G, and the plane with a frame vec(w).
    const Cas cas[] = {
        {codePointSurSegment, "[AB];M2"},
        {codePointSurDroite, "d;M3"},
        {codePointSurDemiDroite, "h;M4"},
        {codeIntersectionDroites, "(AB);d;I1"},
        {codeIntersectionDroiteCercle, "2;(AB);c;R1"},
        {codeIntersectionDroiteCercle, "1;(AB);c;R2"},
        {codeMilieu, "s;K1"},
        {codeCentreGravite, "ABC;G"},
        {codeBarycentre, "(A,1) (B,2*k);G2"},
        {codeRepetitionCommandes, "q;3;100;R;r"},
        {codeCourbeParametree, "Rxyz;t;cos(t);sin(t);t;0,1;100;cp"},
        {codeImageTranslationVecteur, "vec(v);A;A2"},
        {codeImageHomothetie, "A;2;B;B2"},
        {codeBissectrice, "BAC;b1"},
        {codeHomothetie, "A;k;h1"},
        {codeEntierDansIntervalle, "0,10;n1"},
        {codeReelDansIntervalle, "-1,k;r1"},
        {codeAireTriangle, "Uxyz;ABC;a1"},
        {codeDistancePointDroite, "Uxyz;C;(AB);dd"},
        {codeAngleGeometrique, "degr\xE9;BAC;an"},
        {codeCalculAlgebrique, "k+1;c2"},
        {codeFonctionUneVariable, "x;x*x+k;g"},
        {codeFonctionDeuxVariables, "x;y;x+y;h2"},
        {codeFonctionTroisVariables, "x;y;z;x+y*z;f3"},
        {codeVecteurCoordonnees, "Rxyz;1;2;k;vec(w)"},
        {codeAffichageValeur, "k;2;av"},
        {codeDessinEnBloc, "d, s, [AC];X;b"},
        {codeTrace, "A, d;T;tr"},
        {codeAffectationsDirectes, "k, A;2, B;Y;wa"},
        {codePositionsMemorisees, "A, k;P;pm"},
        {codeAffectationsAleatoires, "M1;Z;ra"},
        {codeSuite, "0;z(n)=n*n+k;z"},
        {codeSuiteRecurrenteOrdreUn, "0;1;y(n)=2*y(n-1);y"},
        {codeAffichageTexte, "bonjour\xFFtout;tx"},
        {codeTableauValeurs, "(k,2) (c2,3);0;1;10;V;tv"},
        {codeFonctionParValeurs, "sans;fv"},
        {codePointCoordonnees, "Rxyz;1;k;3;M5"},
        {codePointCoordonneesPlan, "ABC;1;2;M6"},
        {codePolygoneEnveloppe, "ABA' T;e1"},
        {codeImageRotation, "degr\xE9;(AB);90;C;C2"},
        {codeSectionPolyedre, "H;ABC;S3"},
        {codeParallele, "C;(AB);d2"},
        {codeCercleCentreRayon, "Uxyz;ABC;A;2;c3"},
        {codePointLibrePlan, "P;M7"},
        {codePolygoneSommets, "ABA';T2"},
        {codePolygoneRegulier, "(AB);C;5;R5"},
        {codeSphere, "Uxyz;A;2;S2"},
        {codePlanEquation, "Rxyz;X+Y+Z=k;p3"},
        {codeGrapheDeuxVariables, "Rxyz;h2;0,1;10;0,1;10;g2"},
        {codeProjectionOblique, "0.5;0.5;O;po"},
        {codeCone, "Uxyz;A;B;1;k2"},
        {codeTroncCone, "Uxyz;A;1;B;2;t2"},
        {codePrismeRegulier, "Uxyz;(AB);2;C;5;p2"},
        {codeLieu, "M1;G;100;l1"},
        {codeLieuDeuxPilotes, "M1;10;n1;10;G;l2"},
        {codeGrapheFormule, "ABC;X*X;0,1;50;gf"},
        {codeCreationIterative, "G;A;G;I;it"},
        {codeDroiteMunieRepere, "A;vec(v);1;0,5;g3"},
        {codePlanMuniRepere, "A;vec(v);vec(w);p4"},
        {codeRotationAbsolue, "degr\xE9;30;1;0;0;A;ro"},
        {codeRotationRelative, "radian;vec(v);0.1;B;rr"},
        {codeVueDeFace, "ABC;3;F;vf"},
        {codeCylindre, "Uxyz;[AB];1;j2"},
        {codeAffichageCoordonnees, "Rxyz;A;2;ac"},
        {codeSuiteRecurrenteOrdreDeux, "1;1;1;x(n)=x(n-1)+x(n-2);x"},
    };
    for (const Cas& x : cas) {
        SCOPED_TRACE(x.texte);
        boites.clear();
        const int n = lit(x.code, x.texte);
        ASSERT_NE(n, 0) << (boites.empty() ? std::string() : boites.back());
        // The written form need not equal x.texte, since one object can be given in several ways.
        // What has to stay the same is the second writing after the first was read back.
        const std::string ecrit = arguments(n);
        const std::string phrase = phraseDefinitionObjet(f, n);
        const int objets = f.nombreObjets;
        // The written text ends with a name already in use, so reading it redefines that object:
        // the same number comes back and the object count does not move.
        EXPECT_EQ(lit(x.code, ecrit), n) << ecrit;
        EXPECT_EQ(f.nombreObjets, objets);
        EXPECT_EQ(arguments(n), ecrit);
        EXPECT_EQ(phraseDefinitionObjet(f, n), phrase);
    }
    // The dialog's field holds a sequence's formula alone.
    const int z = numeroObjetDesigne(f, "z");
    EXPECT_EQ(arguments(z), "0;z(n)=n*n+k;z");
    EXPECT_EQ(argumentsObjetPourDialogue(f, z, base::sansLimite), "0;n*n+k;z");
    // A length needs a unit: the figure's own, written last by the sentence's variant.
    const int c4 = lit(codeCalculAlgebrique, "AB+1;c4");
    ASSERT_NE(c4, 0);
    // The unit is a third field after the name, and phraseConstruction needs true to give the
    // sentence that has a place for it.
    EXPECT_EQ(arguments(c4), "AB+1;c4;Uxyz");
    EXPECT_EQ(phraseDefinitionObjet(f, c4), phraseAvecParametres(phraseConstruction(codeCalculAlgebrique, true), "AB+1;c4;Uxyz"));
    EXPECT_EQ(lit(codeCalculAlgebrique, arguments(c4)), c4);
    EXPECT_EQ(objetNumero(f, c4).objetUnite, objetUxyz);
}

// The creation road refuses, with nothing made, an object whose creation line would pass 255
// characters in any language, and keeps an object whose redefinition would; the German sentence
// is the longest here.
TEST_F(DefinitionsAllerRetour, TheCreationRoadRefusesALineLongerThan255InOneLanguage) {
    // The lists differ by one character. 36 names of 4 with 35 separators of 2 make 214; 35 such
    // names with 34 separators make 208, and ", Q10" brings that to 213.
    std::string liste255, liste256;
    for (int i = 100; i <= 135; ++i) {
        const std::string nom = "P" + std::to_string(i);
        essai::creeObjet(f, codeReelDansIntervalle, nom, {}, {0, 0, 1, 0.5, 0.1}, {"0", "1", "0.1"});
        liste256 += (i > 100 ? ", " : "") + nom;
        if (i < 135) liste255 += (i > 100 ? ", " : "") + nom;
    }
    essai::creeObjet(f, codeReelDansIntervalle, "Q10", {}, {0, 0, 1, 0.5, 0.1}, {"0", "1", "0.1"});
    liste255 += ", Q10";
    const int avant = f.nombreObjets;
    // The names and the antecedents are kept along with the count, because a refused creation must
    // undo or avoid changes to each of them.
    const std::string noms = f.texteNoms;
    const std::uint16_t antecedents = f.nombreAntecedents;
    boites.clear();
    EXPECT_EQ(lit(codeAffectationsAleatoires, liste256 + ";X;e"), 0);
    EXPECT_EQ(boites, std::vector<std::string>{phraseDeNumero(phraseStructureSaturee)});
    EXPECT_EQ(f.nombreObjets, avant);
    EXPECT_EQ(f.texteNoms, noms);
    EXPECT_EQ(f.nombreAntecedents, antecedents);

    const int m = lit(codeAffectationsAleatoires, liste255 + ";X;e");
    ASSERT_EQ(m, avant + 1);
    // The list takes 213 characters and the German wording 42, line break included, which just
    // fits. With the longer list German reaches 256, while French (254) and English (251) would
    // still fit, so the refusal rests on German alone.
    EXPECT_EQ(ligneCreationObjet(f, m, 3).size(), 255u);
    EXPECT_EQ(ligneCreationObjet(f, m, 1).size(), 253u);
    EXPECT_EQ(ligneCreationObjet(f, m, 2).size(), 250u);
    // Measuring the line in three languages must not leave another one selected.
    EXPECT_EQ(VRTableDesVariablesPartagees()->langue, 1);
    // Redefined too long, it stays as it was.
    const std::string phrase = phraseCreationObjet(f, m);
    // The name e now exists, so the same text that failed as a creation is read as a redefinition,
    // and the earlier definition has to survive its refusal.
    EXPECT_EQ(lit(codeAffectationsAleatoires, liste256 + ";X;e"), 0);
    EXPECT_EQ(phraseCreationObjet(f, m), phrase);
    EXPECT_EQ(f.nombreObjets, m);
}

}  // namespace

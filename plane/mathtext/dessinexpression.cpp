// Drawing of expressions: each node at the place the layout gave it.
#include "plane/mathtext/dessinexpression.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/erreurs.h"
#include "base/gardes.h"
#include "plane/mathtext/miseenpage.h"
#include "plane/mathtext/polices.h"

namespace vr {

namespace {

using u8 = std::uint8_t;

// A "~" before a character selects the Symbol font for it. Codes without a case are their own
// character, so '+' gives "+".
std::string signeOperateur(u8 code) {
    switch (code) {
    case codeSuperieurOuEgal: return "~\xB3";
    case codeInferieurOuEgal: return "~\xA3";
    case codeEt: return "et";
    case codeOu: return "ou";
    case codeNon: return "non";
    case codeDifferent: return "~\xB9";
    case codeProduitVectoriel: return "~\xD9";
    default: return std::string(1, static_cast<char>(code));
    }
}

// Walks a tree that the layout has already placed and only reads it. Node positions are in columns
// and lines of the character grid, and are turned into pixels by col and y0. The argument s passed
// down the calls is a horizontal shift in columns added to the stored positions, and Lg_ is the
// line that posY counts from. The pen x_, y_ is shared by all the methods, so a text must be
// written before a child is drawn, or the pen placed again after it.
class Dessinateur {
public:
    Dessinateur(plat::Dc& dc, const TarbreAnalyse& a, double ligne) : dc_(dc), a_(a), Lg_(ligne) {}

    // Puts the pen at the node's start, then lets its kind choose the drawing; the methods call
    // back here for the children. A null node draws nothing, which lets callers pass absent
    // children.
    void noeud(const TnoeudAnalyse* n, double s) {
        if (!n) return;
        va(n, n->posX, s);
        switch (n->genre) {
        case genreOperation: entreParentheses(n, s, [&] { operation(n, s); }); break;
        case genreFonction1: entreParentheses(n, s, [&] { fonction1(n, s); }); break;
        case genreSymbole:
            // Leaves before entreParentheses, so an empty argument shows no parentheses either.
            if (n->code == codeArgumentVide) break;
            entreParentheses(n, s, [&] { ecritNom(nomSymbole(a_, n->code), false); });
            break;
        // The parentheses join the number in a single string, so ouvrante and fermante are not
        // needed here.
        case genreNombre: ecris(n->avecParentheses ? "(" + n->texte + ")" : n->texte); break;
        case genreUnaire: entreParentheses(n, s, [&] { unaire(n, s); }); break;
        case genreParentheses:
        case genreParenthesesVecteur: enfants(n, s); break;
        // The functions of two and three arguments draw their own parentheses, so they are not
        // wrapped here.
        case genreFonction2: fonction2(n, s); break;
        case genreFonction3: fonction3(n, s); break;
        case genreIntegrale: entreParentheses(n, s, [&] { integraleDefinie(n, s); }); break;
        case genreDistance: entreParentheses(n, s, [&] { deuxNoms(n->texte); }); break;
        case genreSigneVecteur:
            entreParentheses(n, s, [&] {
                ecris(std::string(1, static_cast<char>(n->code)));
                // The sign is written first, while the pen is still at its place. The child moves
                // one column right when the node has a "(".
                noeud(n->fils1, s + parentheses(n));
            });
            break;
        case genreOperationVecteurs:
            entreParentheses(n, s, [&] { binaire(n, s, n->code == codeProduitVectoriel ? 0.2 : 0.1); });
            break;
        case genreVecteurNomme: entreParentheses(n, s, [&] { vecteurNomme(n, s); }); break;
        case genreNombreFoisVecteur: entreParentheses(n, s, [&] { enfants(n, s); }); break;
        case genreVecteurSurNombre: entreParentheses(n, s, [&] { fraction(n, s); }); break;
        default: break;
        }
    }

private:
    // Columns taken by an opening parenthesis: 1 or 0, ready to be added to a position.
    static double parentheses(const TnoeudAnalyse* n) { return n->avecParentheses ? 1 : 0; }

    // What the node draws, between its own parentheses when it has them.
    template <class Corps>
    void entreParentheses(const TnoeudAnalyse* n, double s, Corps corps) {
        // ouvrante leaves the pen one column further, so a body that writes at the pen starts just
        // after the "(".
        if (n->avecParentheses) ouvrante(n, s);
        corps();
        if (n->avecParentheses) fermante(n, s);
    }

    void operation(const TnoeudAnalyse* n, double s) {
        // These three show no sign: the places of the operands alone express the product, the
        // power or the index.
        if (n->code == '*' || n->code == '^' || n->code == '_')
            enfants(n, s);
        else if (n->code == '/')
            fraction(n, s);
        else
            binaire(n, s, (n->code == '+' || n->code == '-' || n->code == 215) ? 0.1 : 0.2);
    }

    // The left operand, the sign a gap g after it, the right operand.
    void binaire(const TnoeudAnalyse* n, double s, double g) {
        noeud(n->fils1, s);
        // The left operand has moved the pen, so it is placed again. With posX 2, an operand 3
        // wide and g = 0.1, the sign goes to column 5.1, or 6.1 behind a "(".
        va(n, n->posX + parentheses(n) + w(n->fils1) + g, s);
        ecris(signeOperateur(n->code));
        noeud(n->fils2, s);
    }

    // A function of one argument: its drawn sign (bars, root, accents) or its name, then the
    // argument.
    void fonction1(const TnoeudAnalyse* n, double s) {
        const double P = parentheses(n);
        const double H = n->posX, W = n->largeur, T = n->dessus, B = n->dessous;
        const double Y0 = y0(n);
        const TnoeudAnalyse* c1 = n->fils1;
        // Top and bottom of the node in pixels; dessus and dessous are in lines, counted from the
        // node's own line.
        const double haut1 = Y0 + T * haut(), bas1 = Y0 + B * haut();
        switch (n->code) {
        case fAbs:
            // For an argument 3 wide at H = 0, the bars stand at columns 0.5 and 4.3, or at 1.3
            // and 5.5 when the node has parentheses.
            vertical(col(H + 0.5 + 0.8 * P, s), haut1, bas1);
            vertical(col(H + w(c1) + 1.3 + 1.2 * P, s), haut1, bas1);
            break;
        case fNorm:
            for (double k : {H + 0.3 + 0.8 * P, H + 0.6 + 0.8 * P, H + w(c1) + 1.3 + 1.2 * P,
                             H + w(c1) + 1.6 + 1.2 * P})
                vertical(col(k, s), haut1, bas1);
            break;
        case fSqrt: {
            // The height in lines also sets the width of the hook in columns, so a taller root has
            // a wider hook. With d = 2, the foot is at k + 0.5 and the bar starts at k + 1,
            // running the width of the argument.
            const double k = H + P, d = B - T, yh = haut1 + 4;
            trace({{col(k, s), yh}, {col(k + d / 4, s), bas1}, {col(k + d / 2, s), yh},
                   {col(k + d / 2 + w(c1), s), yh}});
            break;
        }
        case fBar: trace({{col(H + P, s), haut1 + 2}, {col(H + P + W, s), haut1 + 2}}); break;
        case fFleche: fleche(col(H + P, s), haut1 + 2, col(H + P + W, s), haut1 + 2); break;
        // This accent and the two arcs below sit 3 pixels under the top of the argument and take
        // its width, not that of the node.
        case fHat: chapeau(col(H + P, s), Y0 + t(c1) * haut() + 3, w(c1) * larg()); break;
        case fArcor: arcOriente(col(H + P, s), Y0 + t(c1) * haut() + 3, w(c1) * larg()); break;
        case fArc: arcSimple(col(H + P, s), Y0 + t(c1) * haut() + 3, w(c1) * larg()); break;
        default: ecritNomFonction(n->code); break;
        }
        // Comes after the switch because it moves the pen, and a function name is written at the
        // pen.
        noeud(c1, s);
    }

    // Factorial and prime after their operand, the other signs before it.
    void unaire(const TnoeudAnalyse* n, double s) {
        const double P = parentheses(n);
        const TnoeudAnalyse* c1 = n->fils1;
        if (n->code == '!') {
            noeud(c1, s + P);
            // The sign follows the operand: one 2 wide at posX 4 puts "!" in column 6, plus one
            // when there is a "(".
            va(n, n->posX + w(c1) + P, s);
            ecris("!");
        } else if (n->code == '\'') {
            noeud(c1, s + P);
            // The prime starts at the top of the operand, so it rises with a tall one, while "!"
            // stays on the node's line.
            place(col(n->posX + w(c1) + P, s), y0(n) + t(c1) * haut());
            ecris("'");
        } else {
            ecris(signeOperateur(n->code));
            noeud(c1, s + P);
        }
    }

    // The sign, the bounds, the integrand, then "d" and the variable.
    void integraleDefinie(const TnoeudAnalyse* n, double s) {
        const TnoeudAnalyse *c1 = n->fils1, *c2 = n->fils2, *c3 = n->fils3, *c4 = n->fils4;
        // The sign runs from the line of c2 to half a line past that of c1. With posY -1 for c2
        // and 1 for c1, it is 2.5 lines high.
        integrale(col(n->posX + parentheses(n), s), (Lg_ + posY(c2)) * haut(), (posY(c1) - posY(c2) + 0.5) * haut());
        noeud(c2, s);
        noeud(c1, s);
        noeud(c3, s);
        // The "d" takes the column just before the variable, and is left out when the variable has
        // no width.
        va(n, posX(c4) - 1, s);
        if (w(c4) > 0) ecris("d");
        noeud(c4, s);
    }

    // One name or two, under an arrow.
    void vecteurNomme(const TnoeudAnalyse* n, double s) {
        const double P = parentheses(n), Y0 = y0(n);
        if (n->texte.find(',') != std::string::npos)
            deuxNoms(n->texte);
        else
            ecritNom(n->texte, false);
        // The arrow stays inside the parentheses: with posX 2, width 6 and P = 1 it runs from
        // column 3 to column 7.
        fleche(col(n->posX + P, s), Y0, col(n->posX + n->largeur - P, s), Y0);
    }

    // The children of the node in order, each at its own place.
    void enfants(const TnoeudAnalyse* n, double s) {
        // Children are numbered from 1, and noeud skips the null ones.
        for (int k = 1; k <= n->nombreFils(); ++k) noeud(n->fils(k), s);
    }

    // These accessors read an absent child as 0, so the position formulas need no null test.
    static double w(const TnoeudAnalyse* n) { return n ? n->largeur : 0; }
    static double t(const TnoeudAnalyse* n) { return n ? n->dessus : 0; }
    static double b(const TnoeudAnalyse* n) { return n ? n->dessous : 0; }
    static double posX(const TnoeudAnalyse* n) { return n ? n->posX : 0; }
    static double posY(const TnoeudAnalyse* n) { return n ? n->posY : 0; }

    double y0(const TnoeudAnalyse* n) const { return (Lg_ + n->posY) * haut(); }
    static double col(double k, double s) { return (k + s) * larg(); }

    // Keeps the exact position and rounds only for the device, so later offsets from x_ and y_ do
    // not add up rounding errors.
    void place(double x, double y) {
        x_ = x;
        y_ = y;
        dc_.moveToEx(arrondiPixel(x), arrondiPixel(y));
    }
    void va(const TnoeudAnalyse* n, double k, double s) { place(col(k, s), y0(n)); }
    void ecris(std::string_view texte) { EmessG(dc_, texte, x_, y_); }

    void trace(std::initializer_list<std::pair<double, double>> points) {
        std::vector<plat::Point> p;
        // Each point is rounded on its own, so strokes given the same end point meet on the same
        // pixel.
        for (const auto& [x, y] : points) p.push_back({arrondiPixel(x), arrondiPixel(y)});
        dc_.polyline(p);
    }
    void vertical(double x, double y1, double y2) { trace({{x, y1}, {x, y2}}); }

    void fleche(double x1, double y1, double x2, double y2) {
        trace({{x1, y1}, {x2, y2}});
        // The head is fixed at 3 pixels back and 2 up or down, and does not turn with the line. It
        // suits a horizontal arrow drawn from left to right.
        trace({{x2 - 3, y2 - 2}, {x2, y2}});
        trace({{x2 - 3, y2 + 2}, {x2, y2}});
    }
    void chapeau(double x, double y, double l) {
        // The peak is half a line above the ends, over the middle of the width.
        const double sommet = y - haut() / 2.0;
        trace({{x, y}, {x + l / 2, sommet}});
        trace({{x + l, y}, {x + l / 2, sommet}});
    }
    // The ellipse fills a box of width l reaching half a line above and below y. The start point
    // is on the right and the end point on the left, both above y, so a counter-clockwise sweep
    // keeps the upper part.
    void arc(double x, double y, double l, double yDebut) {
        dc_.arc(arrondiPixel(x), arrondiPixel(y - haut() / 2.0), arrondiPixel(x + l), arrondiPixel(y + haut() / 2.0),
                arrondiPixel(x + l), arrondiPixel(yDebut), arrondiPixel(x), arrondiPixel(y - 3));
    }
    void arcSimple(double x, double y, double l) { arc(x, y, l, y - 3); }
    void arcOriente(double x, double y, double l) {
        // Starts 2 pixels higher than the plain arc does, and the two strokes below form the arrow
        // head at that right end.
        arc(x, y, l, y - 5);
        trace({{x + l - 5, y - 2}, {x + l, y - 2}});
        trace({{x + l - 1, y - 7}, {x + l - 1, y - 2}});
    }

    // Spans 0.4 to 0.8 of a column, and its heights are fractions of h, so it stretches with the
    // content without widening.
    void parentheseOuvrante(double x, double y, double h) {
        const double L = larg();
        trace({{x + 0.8 * L, y}, {x + 0.5 * L, y + 0.2 * h}, {x + 0.4 * L, y + 0.4 * h}, {x + 0.4 * L, y + 0.6 * h},
               {x + 0.5 * L, y + 0.8 * h}, {x + 0.8 * L, y + h}});
    }
    // Mirror of the opening one about the middle of the column: 0.8 becomes 0.2 and 0.4 becomes
    // 0.6. A change to one shape needs the same in the other.
    void parentheseFermante(double x, double y, double h) {
        const double L = larg();
        trace({{x + 0.2 * L, y}, {x + 0.5 * L, y + 0.2 * h}, {x + 0.6 * L, y + 0.4 * h}, {x + 0.6 * L, y + 0.6 * h},
               {x + 0.5 * L, y + 0.8 * h}, {x + 0.2 * L, y + h}});
    }
    void integrale(double x, double y, double h) {
        const double L = larg();
        // The hooks are measured in column widths even vertically, so they keep their shape and
        // only the straight part grows with h.
        trace({{x + 1.2 * L, y + 0.2 * L}, {x + L, y}, {x + 0.8 * L, y}, {x + 0.6 * L, y + 0.2 * L},
               {x + 0.6 * L, y + h - 0.2 * L}, {x + 0.4 * L, y + h}, {x + 0.2 * L, y + h}, {x, y + h - 0.2 * L}});
    }
    // Two columns wide like produit, which lets fonction3 centre either sign with the same x.
    void sommation(double x, double y, double h) {
        const double L = larg();
        trace({{x + 2 * L, y + 1}, {x + 2 * L, y}, {x, y}, {x + 1.5 * L, y + h / 2}, {x, y + h}, {x + 2 * L, y + h},
               {x + 2 * L, y + h - 1}});
    }
    void produit(double x, double y, double h) {
        const double L = larg();
        trace({{x, y}, {x + 2 * L, y}});
        trace({{x + 0.5 * L, y}, {x + 0.5 * L, y + h}});
        trace({{x + 1.5 * L, y}, {x + 1.5 * L, y + h}});
    }
    // The letter fills one column from 0.2 to 0.8 of h, as grandC does, so the two are
    // interchangeable in fonction2.
    void grandA(double x, double y, double h) {
        const double L = larg();
        trace({{x, y + 0.8 * h}, {x + 0.5 * L, y + 0.2 * h}, {x + L, y + 0.8 * h}});
        trace({{x + 0.2 * L, y + 0.6 * h}, {x + 0.8 * L, y + 0.6 * h}});
    }
    void grandC(double x, double y, double h) {
        const double L = larg();
        trace({{x + 0.9 * L, y + 0.3 * h}, {x + 0.8 * L, y + 0.2 * h}, {x + 0.2 * L, y + 0.2 * h}, {x, y + 0.4 * h},
               {x, y + 0.6 * h}, {x + 0.2 * L, y + 0.8 * h}, {x + 0.8 * L, y + 0.8 * h}, {x + 0.9 * L, y + 0.7 * h}});
    }

    // The node's own parentheses: text ones up to 1.2 lines high, drawn ones above.
    void ouvrante(const TnoeudAnalyse* n, double s) {
        va(n, n->posX, s);
        if (n->dessous - n->dessus <= 1.2)
            ecris("(");
        else
            parentheseOuvrante(col(n->posX, s), y0(n) + n->dessus * haut(), (n->dessous - n->dessus) * haut());
        // The drawn shape does not move the pen, so it is put explicitly at the first column after
        // the parenthesis.
        va(n, n->posX + 1, s);
    }
    void fermante(const TnoeudAnalyse* n, double s) {
        // The stored width includes the parentheses, so the closing one takes the last column:
        // posX 2 and width 5 give column 6.
        va(n, n->posX + n->largeur - 1, s);
        if (n->dessous - n->dessus <= 1.2)
            ecris(")");
        else
            parentheseFermante(col(n->posX + n->largeur - 1, s), y0(n) + n->dessus * haut(),
                               (n->dessous - n->dessus) * haut());
    }

    void fraction(const TnoeudAnalyse* n, double s) {
        const double P = n->avecParentheses ? 1 : 0;
        const double y = y0(n) + 0.6 * haut();
        // The bar leaves half a column free at each end, or a whole one when parentheses stand
        // there.
        trace({{col(n->posX + 0.5 + 0.5 * P, s), y}, {col(n->posX + n->largeur - 0.5 - 0.5 * P, s), y}});
        // Centres the operand, whose stored place already lies after the "(", hence the - P. A
        // width of 5 and an operand of 2 give a shift of 1.5; with parentheses the width is 7 and
        // (7 - 2) / 2 - 1 is again 1.5.
        noeud(n->fils1, s + (n->largeur - w(n->fils1)) / 2 - P);
        noeud(n->fils2, s + (n->largeur - w(n->fils2)) / 2 - P);
    }

    // Names: pi as the Symbol pi, a guillemet name whole, else one character (a Symbol one with
    // its "~") and the rest as an index half a line lower, a prime kept at normal height.
    void ecritNom(std::string nom, bool fonctionUtilisateur) {
        if (fonctionUtilisateur) {
            // A user function's name is cut to 10 characters and skips the tests for pi and
            // guillemets, so a function called "pi" keeps its letters.
            if (nom.size() > 10) nom.resize(10);
        } else {
            std::string majuscules = nom;
            // Only ASCII letters are raised, which is enough for "pi", "Pi" and "PI" to match
            // alike.
            for (char& c : majuscules)
                if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
            if (majuscules == "PI") {
                ecris("~p");
                return;
            }
            if (!nom.empty() && static_cast<u8>(nom[0]) == codeOuvreNom) {
                // Drops the first and last characters, which are the marks. An opening mark alone
                // draws nothing.
                if (nom.size() >= 2) ecris(std::string_view(nom).substr(1, nom.size() - 2));
                return;
            }
        }
        if (nom.empty()) return;
        // A "~" and its character are two bytes but one sign, so they stay together. A lone "~" is
        // written as it is.
        const std::size_t tete = (nom[0] == '~' && nom.size() > 1) ? 2 : 1;
        ecris(std::string_view(nom).substr(0, tete));
        std::string_view reste = std::string_view(nom).substr(tete);
        if (reste.empty()) return;
        // One cell further even for a two-byte head, because the "~" takes no room on the grid.
        place(x_ + larg(), y_);
        if (reste[0] == '"' || reste[0] == '\'') {
            ecris(reste.substr(0, 1));
            reste.remove_prefix(1);
        }
        // The index starts in the same column as a prime, half a line lower: "A'12" has the prime
        // and the "12" both one cell after the A.
        if (!reste.empty()) EmessG(dc_, reste, x_, y_ + haut() / 2.0);
    }

    void ecritNomFonction(u8 code) {
        // Low codes index the table of predefined names, and user codes index the names kept in
        // the tree once their first code is subtracted. Other codes write nothing.
        if (code < nombreFonctionsPredefinies)
            ecris(nomsFonctionsPredefinies[code]);
        else if (estFonctionUtilisateur(code))
            ecritNom(a_.nomsFonctions[code - premiereFonctionUtilisateur], true);
    }

    // Two names side by side, the second n - 1 cells further (n: the comma's position).
    void deuxNoms(const std::string& texte) {
        const std::size_t virgule = texte.find(',');
        // The start is saved because ecritNom moves the pen past the first character when a name
        // has an index.
        const double x = x_, y = y_;
        if (virgule != std::string::npos) ecritNom(texte.substr(0, virgule), false);
        const double n = virgule == std::string::npos ? 0 : double(virgule + 1);
        // In "AB,CD" the comma is at index 2, so n = 3 and the second name starts 2 cells after
        // the first.
        place(x + (n - 1) * larg(), y);
        ecritNom(virgule == std::string::npos ? texte : texte.substr(virgule + 1), false);
    }

    // A function written with its arguments between parentheses as tall as the node.
    void appelGenerique(const TnoeudAnalyse* n, double s, std::initializer_list<const TnoeudAnalyse*> args) {
        const double P = n->avecParentheses ? 1 : 0;
        ecritNomFonction(n->code);
        // The cells the name takes on the grid, as the layout counts them: a "~", or a prime with
        // an index under it, takes no cell of its own, so the stored length would put "(" on c1.
        ouvrante(n, s + P + boiteNomFonction(a_, *n, 0).largeur);
        bool premier = true;
        for (const TnoeudAnalyse* c : args) {
            if (!premier) {
                // The comma takes the column just before its argument. The pen must be placed
                // again, since the previous argument moved it.
                va(n, posX(c) - 1, s);
                ecris(",");
            }
            premier = false;
            noeud(c, s);
        }
        // With its own parentheses the node's last column belongs to the outer ")", so this one
        // goes a column before it.
        fermante(n, s - P);
    }

    void fonction2(const TnoeudAnalyse* n, double s) {
        const double P = n->avecParentheses ? 1 : 0;
        const double H = n->posX, T = n->dessus, B = n->dessous, Y0 = y0(n);
        const TnoeudAnalyse *c1 = n->fils1, *c2 = n->fils2;
        switch (n->code) {
        case fAnp:
        case fCnp:
            if (P) ouvrante(n, s);
            // Up to 2.1 lines high the letter is ordinary text; above that it is drawn with
            // strokes that grow with the node.
            if (B - T <= 2.1) {
                va(n, H, s + P);
                ecris(n->code == fAnp ? "A" : "C");
            } else {
                if (n->code == fAnp)
                    grandA(col(H, s + P), Y0 + T * haut(), (B - T) * haut());
                else
                    grandC(col(H, s + P), Y0 + T * haut(), (B - T) * haut());
                va(n, H + 1, s + P);
            }
            noeud(c1, s);
            noeud(c2, s);
            if (P) fermante(n, s);
            break;
        case fAngle:
            // The hat covers the whole node, both names and the comma between them, with its ends
            // 1.2 lines under the node's top.
            chapeau(col(posX(c1), s), Y0 + (T + 1.2) * haut(), n->largeur * larg());
            noeud(c1, s);
            va(n, posX(c2) - 1, s);
            ecris(",");
            noeud(c2, s);
            break;
        case fRoot: {
            if (P) ouvrante(n, s);
            const double y = Y0 + (t(c2) - 0.25) * haut();
            // The bar runs a quarter of a line above the top of c2. The foot is half a column past
            // the middle of c1: with H = 0, no parentheses and c1 one column wide, it is at column
            // 1, on the node's bottom.
            trace({{col(H + P, s), y}, {col(H + P + 0.5 + w(c1) / 2, s), Y0 + B * haut()}, {col(posX(c2), s), y},
                   {col(posX(c2) + w(c2), s), y}});
            noeud(c1, s);
            noeud(c2, s);
            if (P) fermante(n, s);
            break;
        }
        default:
            if (P) ouvrante(n, s);
            // The outer parentheses are separate from those of the argument list, so a node that
            // has both shows two pairs.
            appelGenerique(n, s, {c1, c2});
            if (P) fermante(n, s);
            break;
        }
    }

    void fonction3(const TnoeudAnalyse* n, double s) {
        const double P = n->avecParentheses ? 1 : 0;
        const double H = n->posX, T = n->dessus, B = n->dessous, Y0 = y0(n);
        const TnoeudAnalyse *c1 = n->fils1, *c2 = n->fils2, *c3 = n->fils3;
        if (P) ouvrante(n, s);
        switch (n->code) {
        case fSigma:
        case fProd: {
            // Half the width of the wider bound, but at least 1, since the sign itself is 2
            // columns wide. Bounds of 5 and 3 give a = 2.5, so the sign spans columns 1.5 to 3.5
            // from the start and is centred over both.
            const double a = std::max(1.0, std::max(w(c2), w(c1)) / 2);
            const double x = col(H + P + a - 1, s);
            double y, h;
            // With an upper bound, the sign starts an eighth of a line under it, and both bounds
            // are taken off the height: 4 lines with bounds of 1 leave 1.625. Without one, it
            // starts at the node's top and only c1 is taken off.
            if (!estArgumentOmis(c2)) {
                y = (Lg_ + posY(c2) + b(c2) + 0.125) * haut();
                h = ((B - T) - (b(c1) - t(c1)) - (b(c2) - t(c2)) - 0.375) * haut();
            } else {
                y = Y0 + T * haut();
                h = ((B - T) - (b(c1) - t(c1)) - 0.375) * haut();
            }
            if (n->code == fSigma)
                sommation(x, y, h);
            else
                produit(x, y, h);
            noeud(c1, s);
            noeud(c2, s);
            noeud(c3, s);
            break;
        }
        case fLim:
            // Centres the three cells of "lim" over a lower line counted as w(c1) + w(c2) + 1.5
            // columns. Widths 1 and 2 make it 4.5, so "lim" starts at 0.75.
            va(n, H + (w(c1) + w(c2) - 1.5) / 2, s);
            ecris("lim");
            // The arrow goes one column after the start of c1, on the line of c2.
            place(col(posX(c1) + 1, s), (Lg_ + posY(c2)) * haut());
            ecris("~\xAE");
            noeud(c1, s);
            noeud(c2, s);
            noeud(c3, s);
            break;
        default: appelGenerique(n, s, {c1, c2, c3}); break;
        }
        if (P) fermante(n, s);
    }

    plat::Dc& dc_;
    // Held by reference, so the tree must outlive the drawing.
    const TarbreAnalyse& a_;
    double Lg_;
    double x_ = 0, y_ = 0;
};

// Puts back the math-text font description in force when it was made.
struct DescriptionRemise {
    const plat::LogFont police = policeCourante();
    ~DescriptionRemise() { remetPolice(police); }
};

}  // namespace

// Needs a tree already placed by the layout. The shift is in columns and the line may be
// fractional.
void dessineNoeud(plat::Dc& dc, const TarbreAnalyse& analyse, const TnoeudAnalyse* noeud, double ligne,
                  double decalage) {
    Dessinateur(dc, analyse, ligne).noeud(noeud, decalage);
}

// Draws one expression and advances curseur, in columns from colonne, by the width used, so that
// the next part can follow. The colour and text style arguments serve only the plain-text branch;
// a parsed expression takes its ink from CouleurTexte.
void dessinePartieExpression(plat::Dc& dc, std::string_view expression, std::int32_t taille,
                             std::int32_t styleExpression, double ligne, double colonne, double& curseur,
                             std::int32_t& couleur, std::int32_t& styleTexte) {
    TarbreAnalyse a;
    analyseTexte(a, expression);
    if (a.codeErreur != 0 || !a.racine) {
        // Text that does not parse is shown as typed, up to the first ';' or whole when there is
        // none. "2+;x" writes "2+" and advances the cursor by 2.
        const std::string_view texte = expression.substr(0, expression.find(';'));
        ecritTexteStyleCellules(dc, texte, couleur, colonne + curseur, ligne, styleTexte);
        curseur += double(texte.size());
    } else {
        // The tree gets its absolute starting column here, which is why dessineNoeud is later
        // called with a shift of 0.
        placeArbre(a, colonne + curseur);
        const std::int32_t encre = CouleurTexte();
        // Thrown before anything is selected into the device context.
        if (encre < 0) throw base::ErreurIntervalle("couleur");
        // The font description comes back after the drawing, the DC's state before it.
        const DescriptionRemise description;
        // The locals are destroyed in reverse order: polices, then the pen, then the saved state,
        // then the font description. Keep the declarations in this sequence.
        base::SauvegardeDc sauvegarde(dc, saveDCautorise());
        selectionnePolice(dc, taille, styleExpression);
        dc.selectObject(plat::getStockObject(plat::HOLLOW_BRUSH));
        base::ObjetSelectionne plume(dc, plat::createPen(plat::PS_SOLID, 1, plat::Colorref(encre)), plat::BLACK_PEN);
        base::StockALaFin polices(dc, plat::SYSTEM_FONT);
        dessineNoeud(dc, a, a.racine, ligne, 0);
        curseur += a.racine->largeur;
    }
    // Stands after the block so that restoring the device context cannot undo it. Both branches
    // thus leave the current position at the end of the part, on the given line.
    dc.moveToEx(arrondiPixel((colonne + curseur) * larg()), arrondiPixel(ligne * haut()));
}

}  // namespace vr

// The parser: recursive descent over the coded text, with an explicit stack of pending nodes.
#include <algorithm>
#include <cstring>

#include "base/erreurs.h"
#include "base/export.h"
#include "plane/mathtext/expressions.h"
#include "platform/memory.h"

namespace vr {

namespace {

using u8 = std::uint8_t;

// Reads the coded text one byte ahead, with one method per grammar level, from expression down to
// primaire. A level that succeeds leaves one more node on pile_ than it found; suite and suffixes
// replace the top node instead. A level that fails returns false with a code set, and its caller
// stops at once, so the stack need not be tidied. An operator pops its right operand before its
// left one.
class Analyseur {
public:
    Analyseur(const std::string& texte, TarbreAnalyse& a)
        : t_(texte), a_(a), noeuds_(a.noeuds), erreur_(a.codeErreur) {}

    // The tree, or null after an error.
    TnoeudAnalyse* analyse() {
        if (!expression()) return nullptr;
        // A byte that no level can use ends the descent without an error, so it is caught here:
        // the closing parenthesis in '2)' gives 17.
        if (peek() != codeFin) {
            erreur(17);
            return nullptr;
        }
        return sommet_ == 1 ? pile_[--sommet_] : nullptr;
    }

private:
    const std::string& t_;
    const TarbreAnalyse& a_;
    ReserveNoeuds& noeuds_;
    std::int16_t& erreur_;
    std::size_t pos_ = 0;
    std::array<TnoeudAnalyse*, capacitePile> pile_{};
    std::size_t sommet_ = 0;

    // The end mark stops every scan, so pos_ never passes it.
    u8 peek() const { return static_cast<u8>(t_[pos_]); }
    u8 consomme() { return static_cast<u8>(t_[pos_++]); }

    // The first code is kept, so an outer level that reports again cannot hide the original cause.
    // The result is false so that callers can return it directly.
    bool erreur(std::int16_t code) {
        if (erreur_ == 0) erreur_ = code;
        return false;
    }

    bool empile(TnoeudAnalyse* n) {
        if (sommet_ == capacitePile) return erreur(erreurPileSaturee);
        pile_[sommet_++] = n;
        return true;
    }
    // Does not test for an empty stack: it may be called only after a level has succeeded or a
    // node has been pushed.
    TnoeudAnalyse* depile() { return pile_[--sommet_]; }
    TnoeudAnalyse* sommet() const { return pile_[sommet_ - 1]; }

    TnoeudAnalyse* noeud(GenreNoeud genre, u8 code, TnoeudAnalyse* f1 = nullptr, TnoeudAnalyse* f2 = nullptr,
                         TnoeudAnalyse* f3 = nullptr, TnoeudAnalyse* f4 = nullptr) {
        return noeuds_.noeud(genre, code, f1, f2, f3, f4);
    }
    // A node with a text: what its kind keeps of it.
    TnoeudAnalyse* noeudTexte(GenreNoeud genre, std::string_view texte) {
        return noeuds_.noeudTexte(genre, texte.substr(0, faits(genre).capaciteTexte));
    }

    bool attend(u8 c, std::int16_t code) {
        if (peek() != c) return erreur(code);
        ++pos_;
        return true;
    }

    // E: a sum, then relations and logic.
    bool expression() { return somme() && suite(); }

    // T: relations (to the left) and et/ou (to the right) after an operand.
    bool suite() {
        for (;;) {
            const u8 b = peek();
            if (estComparaison(b)) {
                ++pos_;
                // Just one sum is read on the right, so the loop groups to the left: a<b<c becomes
                // (a<b)<c.
                if (!somme()) return false;
                TnoeudAnalyse* r = depile();
                TnoeudAnalyse* l = depile();
                // An operation (kind 0) never counts as a number here.
                const bool melange = (l->estVecteur() && r->genre > genreOperation) ||
                                     (l->genre > genreOperation && r->estVecteur());
                if (melange || (l->estVecteur() && r->estVecteur() && b != '=')) return erreur(-4);
                if (!empile(noeud(genreOperation, b, l, r))) return false;
            } else if (b == codeEt || b == codeOu) {
                ++pos_;
                // The inner suite takes all that follows, so grouping is to the right with no
                // precedence between the two: p et q ou r is read as p et (q ou r). It also lets
                // c<d in 'a<b et c<d' be complete before the operands are tested.
                if (!somme() || !suite()) return false;
                TnoeudAnalyse* r = depile();
                TnoeudAnalyse* l = depile();
                if (!l->estBooleen || !r->estBooleen) return erreur(28);
                if (!empile(noeud(genreOperation, b, l, r))) return false;
            } else {
                return true;
            }
        }
    }

    // S: a sum; a leading sign covers the first term, "non" the whole sum after it.
    bool somme() {
        const u8 b = peek();
        if (b == codeNon) {
            ++pos_;
            // Relations are read above this level, so 'non a=b' negates a alone and gives 29 when
            // a is not boolean.
            if (!somme()) return false;
            TnoeudAnalyse* x = depile();
            if (!x->estBooleen) return erreur(29);
            return empile(noeud(genreUnaire, codeNon, x));
        }
        if (b == '+' || b == '-') {
            ++pos_;
            // The sign takes a whole term: -a*b is -(a*b), while -a+b is (-a)+b. A sign after
            // another operator, as in 2*-3, is refused by primaire.
            if (!terme()) return false;
            TnoeudAnalyse* x = depile();
            if (!empile(noeud(x->estVecteur() ? genreSigneVecteur : genreUnaire, b, x))) return false;
        } else if (!terme()) {
            return false;
        }
        while (peek() == '+' || peek() == '-') {
            const u8 op = consomme();
            if (!terme()) return false;
            TnoeudAnalyse* r = depile();
            TnoeudAnalyse* l = depile();
            if (l->estVecteur() != r->estVecteur()) return erreur(-4);
            const GenreNoeud genre = l->estVecteur() ? genreOperationVecteurs : genreOperation;
            if (!empile(noeud(genre, op, l, r))) return false;
        }
        return true;
    }

    // P: products and quotients; "/" may not be followed by "*" or "/" in the same term.
    bool terme() {
        if (!facteur()) return false;
        bool apresDivision = false;
        for (;;) {
            const u8 op = peek();
            if (op != '*' && op != '/' && op != '&' && op != codeProduitVectoriel) return true;
            // a*b/c passes, a/b*c stops with 14. A scalar or vector product after the quotient
            // clears the flag.
            if (apresDivision && (op == '*' || op == '/')) return erreur(14);
            ++pos_;
            if (!facteur()) return false;
            TnoeudAnalyse* r = depile();
            TnoeudAnalyse* l = depile();
            // The types of the two operands pick the node. A number must stand before the vector
            // it multiplies: 2*V is accepted and V*2 gives -3. The scalar product is stored as a
            // genreOperation, so it counts as a number in what follows.
            const bool ln = !l->estVecteur(), rn = !r->estVecteur();
            TnoeudAnalyse* n;
            if ((op == '*' || op == '/') && ln && rn) n = noeud(genreOperation, op, l, r);
            else if (op == '&' && !ln && !rn) n = noeud(genreOperation, codeProduitScalaire, l, r);
            else if (op == '*' && ln && !rn) n = noeud(genreNombreFoisVecteur, 0, l, r);
            else if (op == '/' && !ln && rn) n = noeud(genreVecteurSurNombre, 0, l, r);
            else if (op == codeProduitVectoriel && !ln && !rn) n = noeud(genreOperationVecteurs, op, l, r);
            else return erreur(-3);
            if (!empile(n)) return false;
            apresDivision = op == '/';
        }
    }

    // F: one power or index per factor.
    bool facteur() {
        if (!primaire()) return false;
        bool applique = false;
        while (peek() == '^' || peek() == '_') {
            if (applique) return erreur(14);
            const u8 op = consomme();
            if (!primaire()) return false;
            TnoeudAnalyse* x = depile();
            TnoeudAnalyse* b = depile();
            if (b->estBooleen || x->estBooleen) return erreur(29);
            // The exponent a vector accepts is written exactly 2: '2.0' or '(2)' fail because the
            // test compares the node's kind and text.
            const bool carreVecteur = b->estVecteur() && x->genre == genreNombre && x->texte == "2";
            if (!((!b->estVecteur() && !x->estVecteur()) || carreVecteur)) return erreur(-2);
            if (!empile(noeud(genreOperation, op, b, x))) return false;
            applique = true;
        }
        return true;
    }

    // A "!" or a run of primes after a symbol or a parenthesised number.
    bool suffixes() {
        // One '!' ends the suffixes, so a second one, or a prime after it, is left unread and
        // stops a higher level. Primes nest: a'' is a prime node around another.
        if (peek() == '!') {
            ++pos_;
            return empile(noeud(genreUnaire, '!', depile()));
        }
        while (peek() == '\'') {
            ++pos_;
            if (!empile(noeud(genreUnaire, '\'', depile()))) return false;
        }
        return true;
    }

    // Q: a primary.
    bool primaire() {
        const u8 b = peek();
        // Tested before pos_ moves: once the end mark is consumed, later reads would go past the
        // text.
        if (b == codeFin) return erreur(121);
        ++pos_;
        if (b < nombreSymboles) return empile(noeud(genreSymbole, b)) && suffixes();
        if (b == '(') {
            // A full expression is allowed inside, so relations can be used as operands here. A
            // vector in parentheses keeps a kind of its own and takes no suffix.
            if (!expression()) return false;
            TnoeudAnalyse* x = depile();
            if (peek() != ')') return erreur(11);
            ++pos_;
            const bool vecteur = x->estVecteur();
            if (!empile(noeud(vecteur ? genreParenthesesVecteur : genreParentheses, 0, x))) return false;
            return vecteur || suffixes();
        }
        if (b >= '0' && b <= '9') return nombre();
        if (estCodeFonction(b)) {
            const int f = b - codeFonction;
            // A user-function code whose slot holds no name is a character written as such (the
            // micro sign is 181): no function is called there.
            if (estFonctionUtilisateur(f) && a_.nomsFonctions[f - premiereFonctionUtilisateur].empty())
                return erreur(121);
            return fonction(f);
        }
        if (b == codeVecteur) {
            if (!attend('(', 57)) return false;
            std::string nom;
            if (!texteBrut(nom)) return false;
            return empile(noeudTexte(genreVecteurNomme, nom));
        }
        return erreur(121);
    }

    // The bytes after "(" up to the next ")", which is consumed; the first byte is always taken.
    bool texteBrut(std::string& texte) {
        const std::size_t debut = pos_;
        if (peek() == codeFin) return erreur(10);
        ++pos_;
        while (peek() != ')') {
            if (peek() == codeFin) return erreur(10);
            ++pos_;
        }
        texte = t_.substr(debut, pos_ - debut);
        ++pos_;
        return true;
    }

    bool nombre() {
        // primaire has already consumed the first digit, so the number starts one byte back.
        const std::size_t debut = pos_ - 1;
        int points = 0;
        while ((peek() >= '0' && peek() <= '9') || peek() == '.') {
            points += peek() == '.';
            ++pos_;
        }
        const std::size_t n = pos_ - debut;
        // The length counts the point and is tested first, so a long number with two points gives
        // 3, not 4. '12.' is accepted.
        if (n > 15) return erreur(3);
        if (points > 1) return erreur(4);
        if (!empile(noeudTexte(genreNombre, std::string_view(t_).substr(debut, n)))) return false;
        // A number takes '!' but no prime, unlike a symbol. Read here, the factorial binds tighter
        // than a power: 2^3! is 2^(3!).
        if (peek() == '!') {
            ++pos_;
            return empile(noeud(genreUnaire, '!', depile()));
        }
        return true;
    }

    // An argument that may be omitted: the separator stands in its place.
    bool argumentOuVide(u8 separateur, bool avecSuite) {
        // The separator is only looked at; the caller's attend consumes it. The node pushed in its
        // place keeps the argument count fixed for the pops that follow.
        if (peek() == separateur) return empile(noeud(genreSymbole, codeArgumentVide));
        return avecSuite ? expression() : somme();
    }

    bool fonction(int f) {
        if (!attend('(', 6)) return false;
        switch (f) {
        case fMu: {
            // A full expression is read, not a sum, because the argument has to be boolean and may
            // be a bare relation such as x<3.
            if (!expression()) return false;
            if (!sommet()->estBooleen) return erreur(7);
            if (!attend(')', 10)) return false;
            return empile(noeud(genreFonction1, f, depile()));
        }
        case fMin: case fMax: case fAnp: case fCnp: case fRoot: case fAngle: {
            if (!somme()) return false;
            if (!attend(',', 8)) return false;
            if (!somme()) return false;
            TnoeudAnalyse* v = depile();
            TnoeudAnalyse* u = depile();
            // Relations are not read by somme, but a boolean can still come in through 'non',
            // hence the test; fAngle is exempt.
            if (f != fAngle && (u->estBooleen || v->estBooleen)) return erreur(31);
            if (!attend(')', 10)) return erreur(10);
            return empile(noeud(genreFonction2, f, u, v));
        }
        case fSigma: case fProd: case fLim: {
            if (!(f == fLim ? somme() : expression())) return false;
            if (!attend(',', 8)) return false;
            if (f == fLim) {
                // For fLim the second argument is required (9 when empty); for the other two
                // functions it may be left out.
                if (peek() == ',') return erreur(9);
                if (!somme()) return false;
            } else if (!argumentOuVide(',', true)) {
                return false;
            }
            if (!attend(',', 8)) return false;
            if (!somme()) return false;
            if (sommet()->estBooleen) return erreur(33);
            if (!attend(')', 10)) return false;
            TnoeudAnalyse* w = depile();
            TnoeudAnalyse* v = depile();
            TnoeudAnalyse* u = depile();
            return empile(noeud(genreFonction3, f, u, v, w));
        }
        case fIntegrale: {
            if (!argumentOuVide(',', true)) return false;
            for (int k = 0; k < 2; ++k) {
                if (!attend(',', 8)) return false;
                if (!argumentOuVide(',', false)) return false;
            }
            if (!attend(',', 8)) return false;
            // The last argument ends at ')' instead of ',', so an empty one is recognised by that
            // byte. All four may be empty.
            if (!argumentOuVide(')', false)) return false;
            if (!attend(')', 10)) return false;
            TnoeudAnalyse* d = depile();
            TnoeudAnalyse* c = depile();
            TnoeudAnalyse* b = depile();
            TnoeudAnalyse* a = depile();
            if (a->estBooleen || b->estBooleen || c->estBooleen) return erreur(34);
            return empile(noeud(genreIntegrale, f, a, b, c, d));
        }
        case fDist: {
            std::string texte;
            if (!texteBrut(texte)) return false;
            return empile(noeudTexte(genreDistance, texte));
        }
        default:
            return fonctionOrdinaire(f);
        }
    }

    bool fonctionOrdinaire(int f) {
        if (!somme()) return false;
        // The byte after an argument decides the count: ')' closes the call with one or two, and
        // three is the maximum. The tests for booleans and vectors apply to the one-argument form,
        // where fNorm alone accepts a vector.
        if (peek() == ')') {
            ++pos_;
            TnoeudAnalyse* u = depile();
            if (u->estBooleen) return erreur(30);
            if (u->estVecteur() && f != fNorm) return erreur(-1);
            return empile(noeud(genreFonction1, f, u));
        }
        if (!attend(',', 35)) return false;
        if (!somme()) return false;
        if (peek() == ')') {
            ++pos_;
            TnoeudAnalyse* v = depile();
            TnoeudAnalyse* u = depile();
            return empile(noeud(genreFonction2, f, u, v));
        }
        if (!attend(',', 35)) return false;
        if (!somme()) return false;
        if (!attend(')', 33)) return false;
        TnoeudAnalyse* w = depile();
        TnoeudAnalyse* v = depile();
        TnoeudAnalyse* u = depile();
        return empile(noeud(genreFonction3, f, u, v, w));
    }
};

}  // namespace

TnoeudAnalyse* ReserveNoeuds::noeud(GenreNoeud genre, std::uint8_t code, TnoeudAnalyse* f1, TnoeudAnalyse* f2,
                                    TnoeudAnalyse* f3, TnoeudAnalyse* f4) {
    // The address handed out stays in the tree, so this container must not move its elements when
    // it grows.
    TnoeudAnalyse& n = noeuds_.emplace_back();
    n.genre = genre;
    n.code = code;
    n.fils1 = f1;
    n.fils2 = f2;
    n.fils3 = f3;
    n.fils4 = f4;
    // The flag is computed once from the code and the first child, so children have to be complete
    // before their parent is created.
    switch (faits(genre).booleen) {
    case RegleBooleen::operateurLogique: n.estBooleen = estOperateurLogique(code); break;
    case RegleBooleen::negation: n.estBooleen = code == codeNon; break;
    case RegleBooleen::contenu: n.estBooleen = f1 && f1->estBooleen; break;
    case RegleBooleen::jamais: break;
    }
    return &n;
}

TnoeudAnalyse* ReserveNoeuds::noeudTexte(GenreNoeud genre, std::string_view texte) {
    TnoeudAnalyse& n = noeuds_.emplace_back();
    n.genre = genre;
    n.texte = std::string(texte);
    return &n;
}

void analyseArbre(TarbreAnalyse& a) {
    // Preparation is handed a copy to change, not texteSource itself.
    std::string t = a.texteSource;
    a.racine = nullptr;
    a.noeuds.vide();
    if (!prepareTexteAnalyse(a, t)) return;
    // The analyser is a temporary; the root stays valid because the nodes belong to a.noeuds.
    TnoeudAnalyse* racine = Analyseur(t, a).analyse();
    // After an error nothing of what was built is kept.
    if (a.codeErreur == 0) a.racine = racine;
    else a.noeuds.vide();
}

void analyseTexte(TarbreAnalyse& a, std::string_view texte) {
    a.texteSource = std::string(texte.substr(0, capaciteTexte));
    analyseArbre(a);
}

void libereArbre(TarbreAnalyse*& a) {
    delete a;
    a = nullptr;
}

bool verifieExpression(std::string_view texte) {
    TarbreAnalyse a;
    analyseTexte(a, texte);
    return a.codeErreur == 0;
}

namespace {

// Answers -1 when each expression between a pair of backslashes analyses, or when there is none,
// and 0 for an empty text, an unclosed expression or a faulty one.
std::int16_t syntaxe(const char* texte) {
    // Works on its own copy: the caller's text is left as it was.
    const std::string_view t(texte);
    if (t.empty()) return 0;
    std::size_t p = 0;
    for (;;) {
        const std::size_t ouvre = t.find('\\', p);
        if (ouvre == std::string_view::npos) return -1;
        const std::size_t ferme = t.find('\\', ouvre + 1);
        if (ferme == std::string_view::npos) return 0;  // an unclosed expression is empty
        if (!verifieExpression(t.substr(ouvre + 1, ferme - ouvre - 1))) return 0;
        p = ferme + 1;
    }
}

// The symbols of one expression, "Erreur" when it does not analyse; cut at a separator so that
// the text and its zero fit the block.
std::string listeVariables(std::string_view texte, std::size_t place) {
    TarbreAnalyse a;
    analyseTexte(a, texte);
    std::string liste;
    if (a.codeErreur != 0) {
        liste = "Erreur";
    } else {
        for (const auto& nom : a.nomsSymboles) {
            // An empty name marks the end of the list.
            if (nom.empty()) break;
            if (nom == "~p") continue;
            // The 1 counts the ';' that each name brings. With a place of 254, a list of 250
            // characters still accepts a name of 3 but not of 4.
            if (liste.size() + nom.size() + 1 > place) break;
            liste += nom;
            liste += ';';
        }
    }
    return liste;
}

}  // namespace

std::string listeDesVariables(std::string_view texte) { return listeVariables(texte, 254); }

}  // namespace vr

VK_EXPORT std::int16_t Syntax(const char* texte) {
    if (!texte) return 0;
    return base::gardeEntree<std::int16_t>(0, [&] { return vr::syntaxe(texte); });
}

VK_EXPORT plat::HGlobal ListeDesVariables(const char* texte) {
    return base::gardeEntree<plat::HGlobal>(0, [&]() -> plat::HGlobal {
        constexpr std::size_t taille = 255;
        const std::string liste = vr::listeDesVariables(texte ? std::string_view(texte) : std::string_view());
        // The caller receives this block and has to free it; the failure paths return 0.
        const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED, taille);
        if (!bloc) return 0;
        auto* p = static_cast<char*>(plat::globalLock(bloc));
        if (!p) {
            plat::globalFree(bloc);
            return 0;
        }
        std::memset(p, 0, taille);
        // At most 254 bytes are copied into a block of zeros, so the last byte ends the text.
        std::memcpy(p, liste.data(), std::min(liste.size(), taille - 1));
        plat::globalUnlock(bloc);
        return bloc;
    });
}

// The parser: recursive descent over the coded text, with an explicit stack of pending nodes.
#include <algorithm>
#include <cstring>
#include <memory>

#include "base/chaines.h"
#include "base/erreurs.h"
#include "base/export.h"
#include "plane/mathtext/expressions.h"
#include "platform/memory.h"

namespace vr {

namespace {

using u8 = std::uint8_t;

bool codeBooleen(u8 c) {
    switch (c) {
    case '<': case '=': case '>':
    case codeSuperieurOuEgal: case codeInferieurOuEgal: case codeEt: case codeOu: case codeDifferent:
        return true;
    default:
        return false;
    }
}

bool estRelation(u8 c) {
    return c == '=' || c == '<' || c == '>' || c == codeInferieurOuEgal || c == codeSuperieurOuEgal ||
           c == codeDifferent;
}

TnoeudAnalyse* nouveauNoeud(std::int8_t genre, u8 code, TnoeudAnalyse* f1 = nullptr, TnoeudAnalyse* f2 = nullptr,
                            TnoeudAnalyse* f3 = nullptr, TnoeudAnalyse* f4 = nullptr) {
    auto* n = new TnoeudAnalyse;
    n->genre = genre;
    n->code = code;
    n->fils1 = f1;
    n->fils2 = f2;
    n->fils3 = f3;
    n->fils4 = f4;
    if (genre == 0) n->estBooleen = codeBooleen(code);
    else if (genre == 4) n->estBooleen = code == codeNon;
    else if (genre == 5) n->estBooleen = f1 && f1->estBooleen;
    return n;
}

TnoeudAnalyse* noeudTexte(std::int8_t genre, std::string texte, std::size_t capacite) {
    auto* n = new TnoeudAnalyse;
    n->genre = genre;
    base::coupe(texte, capacite);
    n->texte = std::move(texte);
    return n;
}

class Analyseur {
public:
    Analyseur(const std::string& texte, TarbreAnalyse& a) : t_(texte), a_(a), erreur_(a.codeErreur) {}
    ~Analyseur() {
        while (sommet_ > 0) libereNoeud(pile_[--sommet_]);
    }

    // The tree, or null after an error.
    TnoeudAnalyse* analyse() {
        if (!expression()) return nullptr;
        if (peek() != codeFin) {
            erreur(17);
            return nullptr;
        }
        return sommet_ == 1 ? pile_[--sommet_] : nullptr;
    }

private:
    const std::string& t_;
    const TarbreAnalyse& a_;
    std::int16_t& erreur_;
    std::size_t pos_ = 0;
    std::array<TnoeudAnalyse*, capacitePile> pile_{};
    std::size_t sommet_ = 0;

    // The end mark stops every scan, so pos_ never passes it.
    u8 peek() const { return static_cast<u8>(t_[pos_]); }
    u8 consomme() { return static_cast<u8>(t_[pos_++]); }

    bool erreur(std::int16_t code) {
        if (erreur_ == 0) erreur_ = code;
        return false;
    }

    bool empile(TnoeudAnalyse* n) {
        if (sommet_ == capacitePile) {
            libereNoeud(n);
            return erreur(erreurPileSaturee);
        }
        pile_[sommet_++] = n;
        return true;
    }
    TnoeudAnalyse* depile() { return pile_[--sommet_]; }
    TnoeudAnalyse* sommet() const { return pile_[sommet_ - 1]; }

    // Releases operands taken off the stack and records the error.
    bool echec(std::int16_t code, TnoeudAnalyse* a, TnoeudAnalyse* b = nullptr, TnoeudAnalyse* c = nullptr,
               TnoeudAnalyse* d = nullptr) {
        libereNoeud(a);
        libereNoeud(b);
        libereNoeud(c);
        libereNoeud(d);
        return erreur(code);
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
            if (estRelation(b)) {
                ++pos_;
                if (!somme()) return false;
                TnoeudAnalyse* r = depile();
                TnoeudAnalyse* l = depile();
                const bool melange = (l->genre < 0 && r->genre > 0) || (l->genre > 0 && r->genre < 0);
                if (melange || (l->genre < 0 && r->genre < 0 && b != '=')) return echec(-4, l, r);
                if (!empile(nouveauNoeud(0, b, l, r))) return false;
            } else if (b == codeEt || b == codeOu) {
                ++pos_;
                if (!somme() || !suite()) return false;
                TnoeudAnalyse* r = depile();
                TnoeudAnalyse* l = depile();
                if (!l->estBooleen || !r->estBooleen) return echec(28, l, r);
                if (!empile(nouveauNoeud(0, b, l, r))) return false;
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
            if (!somme()) return false;
            TnoeudAnalyse* x = depile();
            if (!x->estBooleen) return echec(29, x);
            return empile(nouveauNoeud(4, codeNon, x));
        }
        if (b == '+' || b == '-') {
            ++pos_;
            if (!terme()) return false;
            TnoeudAnalyse* x = depile();
            if (!empile(nouveauNoeud(x->genre < 0 ? -1 : 4, b, x))) return false;
        } else if (!terme()) {
            return false;
        }
        while (peek() == '+' || peek() == '-') {
            const u8 op = consomme();
            if (!terme()) return false;
            TnoeudAnalyse* r = depile();
            TnoeudAnalyse* l = depile();
            std::int8_t genre;
            if (l->genre >= 0 && r->genre >= 0) genre = 0;
            else if (l->genre < 0 && r->genre < 0) genre = -2;
            else return echec(-4, l, r);
            if (!empile(nouveauNoeud(genre, op, l, r))) return false;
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
            if (apresDivision && (op == '*' || op == '/')) return erreur(14);
            ++pos_;
            if (!facteur()) return false;
            TnoeudAnalyse* r = depile();
            TnoeudAnalyse* l = depile();
            const bool ln = l->genre >= 0, rn = r->genre >= 0;
            TnoeudAnalyse* n;
            if ((op == '*' || op == '/') && ln && rn) n = nouveauNoeud(0, op, l, r);
            else if (op == '&' && !ln && !rn) n = nouveauNoeud(0, codeProduitScalaire, l, r);
            else if (op == '*' && ln && !rn) n = nouveauNoeud(-4, 0, l, r);
            else if (op == '/' && !ln && rn) n = nouveauNoeud(-6, 0, l, r);
            else if (op == codeProduitVectoriel && !ln && !rn) n = nouveauNoeud(-2, op, l, r);
            else return echec(-3, l, r);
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
            if (b->estBooleen || x->estBooleen) return echec(29, b, x);
            const bool carreVecteur = b->genre < 0 && x->genre == 3 && x->texte == "2";
            if (!((b->genre >= 0 && x->genre >= 0) || carreVecteur)) return echec(-2, b, x);
            if (!empile(nouveauNoeud(0, op, b, x))) return false;
            applique = true;
        }
        return true;
    }

    // A "!" or a run of primes after a symbol or a parenthesised number.
    bool suffixes() {
        if (peek() == '!') {
            ++pos_;
            return empile(nouveauNoeud(4, '!', depile()));
        }
        while (peek() == '\'') {
            ++pos_;
            if (!empile(nouveauNoeud(4, '\'', depile()))) return false;
        }
        return true;
    }

    // Q: a primary.
    bool primaire() {
        const u8 b = peek();
        if (b == codeFin) return erreur(121);
        ++pos_;
        if (b < nombreSymboles) return empile(nouveauNoeud(2, b)) && suffixes();
        if (b == '(') {
            if (!expression()) return false;
            TnoeudAnalyse* x = depile();
            if (peek() != ')') return echec(11, x);
            ++pos_;
            const bool vecteur = x->genre < 0;
            if (!empile(nouveauNoeud(vecteur ? -5 : 5, 0, x))) return false;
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
            return empile(noeudTexte(-3, std::move(nom), 10));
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
        const std::size_t debut = pos_ - 1;
        int points = 0;
        while ((peek() >= '0' && peek() <= '9') || peek() == '.') {
            points += peek() == '.';
            ++pos_;
        }
        const std::size_t n = pos_ - debut;
        if (n > 15) return erreur(3);
        if (points > 1) return erreur(4);
        if (!empile(noeudTexte(3, t_.substr(debut, n), 15))) return false;
        if (peek() == '!') {
            ++pos_;
            return empile(nouveauNoeud(4, '!', depile()));
        }
        return true;
    }

    // An argument that may be omitted: the separator stands in its place.
    bool argumentOuVide(u8 separateur, bool avecSuite) {
        if (peek() == separateur) return empile(nouveauNoeud(2, codeArgumentVide));
        return avecSuite ? expression() : somme();
    }

    bool fonction(int f) {
        if (!attend('(', 6)) return false;
        switch (f) {
        case fMu: {
            if (!expression()) return false;
            if (!sommet()->estBooleen) return echec(7, depile());
            if (!attend(')', 10)) return false;
            return empile(nouveauNoeud(1, f, depile()));
        }
        case fMin: case fMax: case fAnp: case fCnp: case fRoot: case fAngle: {
            if (!somme()) return false;
            if (!attend(',', 8)) return false;
            if (!somme()) return false;
            TnoeudAnalyse* v = depile();
            TnoeudAnalyse* u = depile();
            if (f != fAngle && (u->estBooleen || v->estBooleen)) return echec(31, u, v);
            if (!attend(')', 10)) return echec(10, u, v);
            return empile(nouveauNoeud(6, f, u, v));
        }
        case fSigma: case fProd: case fLim: {
            if (!(f == fLim ? somme() : expression())) return false;
            if (!attend(',', 8)) return false;
            if (f == fLim) {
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
            return empile(nouveauNoeud(7, f, u, v, w));
        }
        case fIntegrale: {
            if (!argumentOuVide(',', true)) return false;
            for (int k = 0; k < 2; ++k) {
                if (!attend(',', 8)) return false;
                if (!argumentOuVide(',', false)) return false;
            }
            if (!attend(',', 8)) return false;
            if (!argumentOuVide(')', false)) return false;
            if (!attend(')', 10)) return false;
            TnoeudAnalyse* d = depile();
            TnoeudAnalyse* c = depile();
            TnoeudAnalyse* b = depile();
            TnoeudAnalyse* a = depile();
            if (a->estBooleen || b->estBooleen || c->estBooleen) return echec(34, a, b, c, d);
            return empile(nouveauNoeud(8, f, a, b, c, d));
        }
        case fDist: {
            std::string texte;
            if (!texteBrut(texte)) return false;
            return empile(noeudTexte(9, std::move(texte), 10));
        }
        default:
            return fonctionOrdinaire(f);
        }
    }

    bool fonctionOrdinaire(int f) {
        if (!somme()) return false;
        if (peek() == ')') {
            ++pos_;
            TnoeudAnalyse* u = depile();
            if (u->estBooleen) return echec(30, u);
            if (u->genre < 0 && f != fNorm) return echec(-1, u);
            return empile(nouveauNoeud(1, f, u));
        }
        if (!attend(',', 35)) return false;
        if (!somme()) return false;
        if (peek() == ')') {
            ++pos_;
            TnoeudAnalyse* v = depile();
            TnoeudAnalyse* u = depile();
            return empile(nouveauNoeud(6, f, u, v));
        }
        if (!attend(',', 35)) return false;
        if (!somme()) return false;
        if (!attend(')', 33)) return false;
        TnoeudAnalyse* w = depile();
        TnoeudAnalyse* v = depile();
        TnoeudAnalyse* u = depile();
        return empile(nouveauNoeud(7, f, u, v, w));
    }
};

}  // namespace

void libereNoeud(TnoeudAnalyse* n) {
    if (!n) return;
    switch (n->genre) {
    case 8: libereNoeud(n->fils4); [[fallthrough]];
    case 7: libereNoeud(n->fils3); [[fallthrough]];
    case 0: case 6: case -2: case -4: case -6: libereNoeud(n->fils2); [[fallthrough]];
    case 1: case 4: case 5: case -1: case -5: libereNoeud(n->fils1); break;
    default: break;
    }
    delete n;
}

void analyseArbre(TarbreAnalyse& a) {
    std::string t = a.texteSource;
    a.racine = nullptr;
    if (!prepareTexteAnalyse(a, t)) return;
    Analyseur analyseur(t, a);
    TnoeudAnalyse* racine = analyseur.analyse();
    if (a.codeErreur == 0) a.racine = racine;
    else libereNoeud(racine);
}

void libereArbre(TarbreAnalyse*& a) {
    if (!a) return;
    libereNoeud(a->racine);
    delete a;
    a = nullptr;
}

bool verifieExpression(std::string_view texte) {
    auto* a = new TarbreAnalyse;
    a->texteSource = std::string(texte.substr(0, capaciteTexte));
    analyseArbre(*a);
    const bool correcte = a->codeErreur == 0;
    libereArbre(a);
    return correcte;
}

namespace {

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
    auto a = std::make_unique<TarbreAnalyse>();
    a->texteSource = std::string(texte.substr(0, capaciteTexte));
    analyseArbre(*a);
    std::string liste;
    if (a->codeErreur != 0) {
        liste = "Erreur";
    } else {
        for (const auto& nom : a->nomsSymboles) {
            if (nom.empty()) break;
            if (nom == "~p") continue;
            if (liste.size() + nom.size() + 1 > place) break;
            liste += nom;
            liste += ';';
        }
    }
    libereNoeud(a->racine);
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
        const plat::HGlobal bloc = plat::globalAlloc(plat::GMEM_FIXED, taille);
        if (!bloc) return 0;
        auto* p = static_cast<char*>(plat::globalLock(bloc));
        if (!p) {
            plat::globalFree(bloc);
            return 0;
        }
        std::memset(p, 0, taille);
        std::memcpy(p, liste.data(), std::min(liste.size(), taille - 1));
        plat::globalUnlock(bloc);
        return bloc;
    });
}

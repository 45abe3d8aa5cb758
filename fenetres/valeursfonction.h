#pragma once
// What the function-by-values editor does to its table, apart from its window: pairs typed or
// pasted, rows deleted, ten changes undone and redone. Both libraries' editors keep one over
// their own function record.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/chaines.h"
#include "base/fonctionsformules.h"
#include "base/nombres.h"

namespace fen {

constexpr int etatsAnnulationValFon = 10;
constexpr std::size_t longueurLigneValFon = 80;

namespace detail {
inline std::string sansBlancsValFon(std::string_view t) {
    std::string s(t);
    base::oteBlancsExtremes(s);
    return s;
}
}  // namespace detail

// The points of a table by values, nothing else of the record.
template <class Fonction>
void copiePointsValFon(const Fonction& source, Fonction& cible) {
    cible.genreFonction = base::fonctionParValeurs;
    cible.xMin = source.xMin;
    cible.xMax = source.xMax;
    cible.interpolee = source.interpolee;
    cible.nbPoints = source.nbPoints;
    cible.ordonnees = source.ordonnees;
    cible.abscisses = source.abscisses;
}

// Pasted text: each line ended by CR or LF, its first 80 characters, reads as antecedent, tab,
// image (a decimal comma allowed); other lines, a last line without its end, and points the
// table refuses are skipped.
template <class Fonction>
void ajouteLignesCollees(Fonction& table, std::string_view texte) {
    const auto ajouteLigne = [&](std::string ligne) {
        ligne = detail::sansBlancsValFon(ligne);
        std::replace(ligne.begin(), ligne.end(), ',', '.');
        const std::size_t tab = ligne.find('\t');
        if (tab == std::string::npos) return;
        bool ok = false;
        const double x = base::valeurDeTexteControlee(ligne.substr(0, tab), ok);
        if (!ok) return;
        const double y =
            base::valeurDeTexteControlee(detail::sansBlancsValFon(std::string_view(ligne).substr(tab + 1)), ok);
        if (ok) base::ajoutePointFonction(table, x, y);
    };
    std::string ligne;
    for (const char c : texte) {
        if (c == '\r' || c == '\n') {
            ajouteLigne(ligne);
            ligne.clear();
        } else if (ligne.size() < longueurLigneValFon) {
            ligne += c;
        }
    }
}

// Why a typed pair was refused; each library says it with its own message.
enum class RefusValFon : std::uint8_t { aucun, sansBlanc, valeurIncorrecte, saturee };

template <class Fonction>
class EditionValFon {
public:
    EditionValFon() : courante_(vide()), avant_(vide()) {
        for (auto& e : etats_) e = vide();
    }

    const Fonction& table() const { return *courante_; }
    Fonction& table() { return *courante_; }
    int annulations() const { return nbAnnulations_; }
    int retablissements() const { return nbRetablissements_; }

    // The pair typed ("antecedent image"). On success the edit box's next text: the next
    // antecedent of the progression and a blank once two pairs were typed, else empty.
    struct Saisie {
        RefusValFon refus = RefusValFon::aucun;
        std::string texteFautif;  // the text that is not a real
        std::string suite;
        bool faite = false;
    };
    Saisie ajoutePointSaisi(std::string_view edit) {
        Saisie s;
        const std::string texte = detail::sansBlancsValFon(edit.substr(0, std::min(edit.size(), longueurLigneValFon)));
        if (texte.empty()) return s;
        const std::size_t blanc = texte.find(' ');
        if (blanc == std::string::npos) {
            s.refus = RefusValFon::sansBlanc;
            return s;
        }
        const std::string ante = texte.substr(0, blanc);
        const std::string image = detail::sansBlancsValFon(std::string_view(texte).substr(blanc));
        bool ok = false;
        const double x = base::valeurDeTexteControlee(ante, ok);
        if (!ok) return refuseValeur(s, ante);
        const double y = base::valeurDeTexteControlee(image, ok);
        if (!ok) return refuseValeur(s, image);
        copiePointsValFon(*courante_, *avant_);
        if (!base::ajoutePointFonction(*courante_, x, y)) {
            s.refus = RefusValFon::saturee;
            return s;
        }
        empile();
        suppression_ = false;
        if (pointPrecedent_) s.suite = base::texteReel(x * 2 - antecedentPrecedent_) + " ";
        pointPrecedent_ = true;
        antecedentPrecedent_ = x;
        s.faite = true;
        return s;
    }

    // A paste is one change, even when no line is read.
    void colle(std::string_view texte) {
        copiePointsValFon(*courante_, *avant_);
        empile();
        fen::ajouteLignesCollees(*courante_, texte);
        suppression_ = false;
    }

    // Rows haut..bas (1-based); a run of deletions is undone in one step. False when nothing went.
    bool supprime(int haut, int bas) {
        Fonction& t = *courante_;
        haut = std::max(haut, 1);
        if (t.nbPoints == 0 || haut > t.nbPoints || bas < haut) return false;
        bas = std::min<int>(bas, t.nbPoints);
        if (!suppression_) {
            copiePointsValFon(t, *avant_);
            empile();
            suppression_ = true;
        }
        if (haut == 1 && bas == t.nbPoints) {
            t.nbPoints = 0;
            return true;
        }
        if (haut == 1) t.xMin = t.abscisses[static_cast<std::size_t>(bas)];
        if (bas == t.nbPoints) t.xMax = t.abscisses[static_cast<std::size_t>(haut - 2)];
        const int retires = bas - haut + 1;
        for (int i = bas + 1; i <= t.nbPoints; ++i) {
            t.abscisses[static_cast<std::size_t>(i - 1 - retires)] = t.abscisses[static_cast<std::size_t>(i - 1)];
            t.ordonnees[static_cast<std::size_t>(i - 1 - retires)] = t.ordonnees[static_cast<std::size_t>(i - 1)];
        }
        t.nbPoints = static_cast<decltype(t.nbPoints)>(t.nbPoints - retires);
        return true;
    }

    bool defaire() {
        if (nbAnnulations_ <= 0) return false;
        echange(nbAnnulations_);
        --nbAnnulations_;
        ++nbRetablissements_;
        suppression_ = false;
        return true;
    }
    bool refaire() {
        if (nbRetablissements_ <= 0) return false;
        ++nbAnnulations_;
        echange(nbAnnulations_);
        --nbRetablissements_;
        suppression_ = false;
        return true;
    }

private:
    static std::unique_ptr<Fonction> vide() {
        auto t = std::make_unique<Fonction>();
        t->genreFonction = base::fonctionParValeurs;
        return t;
    }
    static Saisie& refuseValeur(Saisie& s, const std::string& texte) {
        s.refus = RefusValFon::valeurIncorrecte;
        s.texteFautif = texte;
        return s;
    }
    // The state before the change goes on the history; the oldest of ten is dropped.
    void empile() {
        if (nbAnnulations_ == etatsAnnulationValFon) {
            std::rotate(etats_.begin(), etats_.begin() + 1, etats_.end());
            --nbAnnulations_;
        }
        ++nbAnnulations_;
        copiePointsValFon(*avant_, *etats_[static_cast<std::size_t>(nbAnnulations_ - 1)]);
        nbRetablissements_ = 0;
    }
    void echange(int position) { std::swap(courante_, etats_[static_cast<std::size_t>(position - 1)]); }

    std::unique_ptr<Fonction> courante_, avant_;
    std::array<std::unique_ptr<Fonction>, etatsAnnulationValFon> etats_;
    int nbAnnulations_ = 0, nbRetablissements_ = 0;
    bool suppression_ = false;
    bool pointPrecedent_ = false;
    double antecedentPrecedent_ = 0;
};

}  // namespace fen

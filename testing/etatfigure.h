#pragma once
// What a figure's settings and prototypes hold, taken from its record, to tell whether the figure
// read back from its written text is the figure that was written: each item named, its text
// compared as it stands and its numbers within a tolerance of their own (a number written with
// 11 decimals need not come back to the same digits).
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace vktest {

class EtatFigure {
public:
    void texte(const std::string& nom, const std::string& valeur) { textes_.push_back(nom + "=" + valeur); }
    void entier(const std::string& nom, long long valeur) { texte(nom, std::to_string(valeur)); }
    // An item of the object named: objects are taken by name, since the writer may put them in
    // another order (displays and commands in blocks of their own).
    void objet(const std::string& objet, const std::string& nom, const std::string& valeur) {
        objets_[objet] += nom + "=" + valeur + "; ";
    }
    void objet(const std::string& o, const std::string& nom, long long valeur) { objet(o, nom, std::to_string(valeur)); }
    // Equal within that fraction of the larger value, or of 1 when it is smaller and the
    // tolerance is not relative.
    void nombre(const std::string& nom, double valeur, double tolerance, bool relative = false) {
        nombres_.push_back({nom, valeur, tolerance, relative});
    }

    // The first item that differs between two states, empty when none does.
    friend std::string difference(const EtatFigure& a, const EtatFigure& b) {
        if (a.objets_ != b.objets_) {
            auto i = a.objets_.begin();
            auto j = b.objets_.begin();
            while (i != a.objets_.end() && j != b.objets_.end() && *i == *j) ++i, ++j;
            return (i == a.objets_.end() ? std::string("(none)") : i->first + ": " + i->second) + " became " +
                   (j == b.objets_.end() ? std::string("(none)") : j->first + ": " + j->second);
        }
        for (std::size_t i = 0; i < std::max(a.textes_.size(), b.textes_.size()); ++i) {
            const std::string x = i < a.textes_.size() ? a.textes_[i] : "(none)";
            const std::string y = i < b.textes_.size() ? b.textes_[i] : "(none)";
            if (x != y) return x + " became " + y;
        }
        if (a.nombres_.size() != b.nombres_.size()) return "another count of numbers";
        for (std::size_t i = 0; i < a.nombres_.size(); ++i) {
            const Nombre& x = a.nombres_[i];
            const Nombre& y = b.nombres_[i];
            const double ecart = std::fabs(x.valeur - y.valeur);
            const double borne =
                x.tolerance * std::max({x.relative ? 0.0 : 1.0, std::fabs(x.valeur), std::fabs(y.valeur)});
            if (x.nom != y.nom || !(ecart <= borne || x.valeur == y.valeur))
                return x.nom + "=" + std::to_string(x.valeur) + " became " + std::to_string(y.valeur);
        }
        return {};
    }

private:
    struct Nombre {
        std::string nom;
        double valeur;
        double tolerance;
        bool relative;
    };
    std::vector<std::string> textes_;
    std::map<std::string, std::string> objets_;
    std::vector<Nombre> nombres_;
};

}  // namespace vktest

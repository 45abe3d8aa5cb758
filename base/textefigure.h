#pragma once
// A figure text as it grows, for the writers of both libraries: each line checked against the
// line bound, the whole against the text's size. What would not fit marks the text too long and
// nothing more is written: a writer never gives a cut text. A value written as no reader reads
// it back (not a number, an infinity) marks it so too: a figure never gives a text that would
// reopen empty, and a change that would make it so is refused where every change is checked.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/nombres.h"

namespace base {

// Characters of a figure text before its terminating zero, and of one written line with its CR
// LF and indentation.
constexpr std::size_t longueurMaxTexteFigure = 65535;
constexpr std::size_t longueurMaxLigneFigure = 255;
constexpr std::string_view finDeLigneTexte = "\r\n";
// The whole of a figure's text, for its editor alone: there a figure too large to be saved is
// made smaller, and what the editor runs is bounded then. Lines keep their bound.
constexpr std::size_t longueurTexteEditeur = std::numeric_limits<std::size_t>::max();

class TexteFigureBorne {
public:
    explicit TexteFigureBorne(std::string& t, std::size_t longueurMax = longueurMaxTexteFigure)
        : t_(t), longueurMax_(longueurMax), nonFinis_(nombresNonFinisEcrits()) {
        t_.clear();
    }

    // A line that begins with CR LF (the first line alone does not); an empty one adds nothing.
    void ajoute(std::string_view l) {
        if (l.empty()) return;
        if (l.size() > longueurMaxLigneFigure) tropLong_ = true;
        brut(l);
    }
    void ligneVide() { brut(finDeLigneTexte); }
    // Lines given as one text, each checked.
    void bloc(std::string_view b) {
        for (std::size_t debut = 0; debut <= b.size();) {
            const std::size_t fin = std::min(b.find(finDeLigneTexte, debut), b.size());
            if (fin - debut + finDeLigneTexte.size() > longueurMaxLigneFigure) tropLong_ = true;
            debut = fin + finDeLigneTexte.size();
        }
        brut(b);
    }
    // Text without lines to check: the comment.
    void brut(std::string_view s) {
        if (tropLong_) return;
        if (s.size() > longueurMax_ - t_.size()) {
            tropLong_ = true;
            return;
        }
        t_ += s;
    }
    void refuse() { tropLong_ = true; }
    // Too long, or holding a value its reader would refuse: not to be given.
    bool tropLong() const { return tropLong_ || nombresNonFinisEcrits() != nonFinis_; }

private:
    std::string& t_;
    const std::size_t longueurMax_;
    const std::uint64_t nonFinis_;
    bool tropLong_ = false;
};

// Whether the line that `ligne` makes (a free object's settings line with a value taken in) can
// be written as its reader reads it back: within the line bound, every value finite.
template <class Ligne>
bool ligneEcrivible(Ligne&& ligne) {
    std::string t;
    TexteFigureBorne b(t, std::numeric_limits<std::size_t>::max());
    b.ajoute(ligne());
    return !b.tropLong();
}

// The length of that line where it can be written so; none where it cannot.
template <class Ligne>
std::optional<std::size_t> longueurLigneEcrivible(Ligne&& ligne) {
    std::string t;
    TexteFigureBorne b(t, std::numeric_limits<std::size_t>::max());
    b.ajoute(ligne());
    if (b.tropLong()) return std::nullopt;
    return t.size();
}

}  // namespace base

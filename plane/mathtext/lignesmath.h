#pragma once
// Cutting mathematical text into lines, shared by the measuring and the drawing so that both
// see the same lines.
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// The pieces of a text between carriage returns, empty ones kept (a text ending with a carriage
// return ends with an empty piece). Line feeds are dropped and byte 182 counts as a carriage
// return first.
std::vector<std::string> decoupeLignesMath(std::string_view texte);

// Walks a zero-terminated text of several lines. A line ends at NUL, line feed, carriage return
// or byte 182 (tabs expanded, at most 255 characters); in the run of line ends after it, every
// carriage return or byte 182 after the first one stands for an empty line.
class LecteurLignesMath {
public:
    explicit LecteurLignesMath(const char* texte) : curseur_(texte) {}

    // The next line and the number of empty lines standing before it. The first call always
    // gives a line (an empty text gives one empty line). At the end of the text the result is
    // false and lignesVides still counts the empty lines of the last run.
    bool suivante(std::string& ligne, int& lignesVides);

private:
    const char* curseur_;
    bool premiere_ = true;
};

}  // namespace vr

#pragma once
// A figure text as its reader sees it, to compare a text written with the one written again after
// reading it: each number one mark (reals written with 11 decimals need not come back to the same
// digits), everything else as it stands, blanks that end a line included.
#include <string>

namespace vktest {

inline std::string formeLue(const std::string& t) {
    std::string r;
    auto nombre = [&t](std::size_t j) { return (t[j] >= '0' && t[j] <= '9') || t[j] == '.' || t[j] == '-'; };
    for (std::size_t i = 0; i < t.size();) {
        if (nombre(i)) {
            while (i < t.size() && nombre(i)) ++i;
            r += '#';
        } else {
            r += t[i++];
        }
    }
    return r;
}

}  // namespace vktest

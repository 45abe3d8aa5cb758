#pragma once
// A phrase table as the generator writes it from a data file: entries sorted by number,
// Windows-1252 texts. Both libraries' tables have this form.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace base {

struct EntreePhrase {
    std::uint16_t numero;
    std::string_view texte;
};

// The text the table holds for the number, else the table's own text for a number it lacks.
std::string textePhrase(std::span<const EntreePhrase> table, std::uint16_t numero, std::string_view absent);

}  // namespace base

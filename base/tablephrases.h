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

// What each language's table gives a number it lacks.
inline constexpr std::string_view absentFrancais = "numero de phrase non pr\xE9sent sur la liste";
inline constexpr std::string_view absentAnglais = "phrase number not in the list";
inline constexpr std::string_view absentAllemand = "Satznummer nicht in der Liste";

// One language's lookup: the library's entries of that language and the language's absent text.
template <std::span<const EntreePhrase> (*entrees)(), const std::string_view& absent>
std::string phraseDeTable(std::uint16_t numero) {
    return textePhrase(entrees(), numero, absent);
}

}  // namespace base

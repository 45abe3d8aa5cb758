#pragma once
// Help files of the suite: a base name, the language's suffix and a document extension, in the
// program's folder. The plane library and the main program choose their files by this one rule.
#include <cstdint>
#include <string>

#include "base/tablepartagee.h"
#include "platform/filenames.h"

namespace base {

constexpr std::uint16_t phraseAide = 11150;  // the help menu's caption
constexpr std::uint16_t phraseAideNonEcrite = 9933;

// "EN" for English, "DE" for German, nothing otherwise.
std::string suffixeAide(TcodeLangue langue);
// The program's folder, ending with a separator: the one recorded in the table, else the folder
// of the running program as the system names it (one the code page cannot hold stays out of the
// table). Help is never looked for in the current folder.
plat::SystemName dossierDuProgramme(const TtableDesVariablesPartagees* table);
// The readable help document of the base name in the language, in the folder, or empty.
plat::SystemName fichierAide(const plat::SystemName& dossier, TcodeLangue langue, const std::string& nomBase);
// The same in the program's folder and the table's language.
plat::SystemName fichierAide(const TtableDesVariablesPartagees* table, const std::string& nomBase);
// No help document to open: the box says so under the help menu's caption, shown without the
// mark of its menu key. The deliverable's own lookup gives both texts.
void signaleAideNonEcrite(std::string (*phrase)(std::uint16_t));

}  // namespace base

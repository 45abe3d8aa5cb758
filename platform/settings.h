#pragma once
// The program's settings store, in place of the registry: the user's file of the organisation
// "Dunmarel" (no application name, so $XDG_CONFIG_HOME/Dunmarel.conf), every value a text at the
// top level. Texts are Windows-1252. Errors are never reported: a write that fails changes
// nothing, a read that fails gives an empty text.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/filenames.h"

namespace plat {

// Written to the file at once, so that another process reads it next.
void writeSetting(std::string_view name, std::string_view value);
// Empty when the value is missing, not a text, or longer than 255 bytes.
std::string readSetting(std::string_view name);
// The store's file.
std::string settingsFile();

// A file of settings that a host names (a control's property bag, INI), as its writer writes it
// and as a person types it: its sections by name, each holding its keys and their texts in UTF-8.
// The top level (keys before any section, and the section [General]) is the section "".
using IniValues = std::map<std::string, std::string>;
using IniSections = std::map<std::string, IniValues>;

// The sections of an INI text; nothing when the bytes are not one (a NUL or another control
// character than a tab or a line end, or a line that is neither blank, a comment starting with
// ';' or '#', a section "[name]" nor "key=value" with a key). A text that is not UTF-8 is read as
// Windows-1252. A value is the text after "=" without its outer blanks, whatever it holds
// (commas, semicolons, quotes, backslashes); between double quotes it is the text inside them.
// Escapes ("\\", "\"", "\r", "\n", "\t", "\x41"...) are read as such only where every
// backslash of the value starts one and, between quotes, every quote inside is escaped: that is
// how the writer writes, and how the bags written before always were.
std::optional<IniSections> parseIniText(std::string_view bytes);
// The text that reads back as these sections, every value quoted and escaped; nothing when a
// name would not read back (empty, not UTF-8, with outer blanks, a line end or another control
// character than a tab, a key with an "=" or starting as a comment, a section named as the top
// level) or a value is not UTF-8 or holds a NUL.
std::optional<std::string> iniText(const IniSections& sections);

// The INI text `bytes` with the top level's keys that a writer owns (those of `owned` and of
// `topLevel`) set to their values in `topLevel`: the last line of a key whose value changed is
// rewritten in place (its earlier lines go), the lines of a key `topLevel` lacks go, and the keys
// the text lacks are added after the top level's last key (or its last heading, or in a section
// [General] added at the end). Every other line stays byte for byte, in its place: other
// sections, keys the writer does not own, comments, blank lines, line ends; a key whose value is
// unchanged keeps its lines too, so that a text written with the values it holds is the text. A
// line written ends as the text's first line does and is written as `iniText` writes it, in the
// text's encoding: a text read as Windows-1252 stays in it (a character the code page lacks goes
// as its escape), unless the text written would then read as UTF-8. Nothing when `bytes` is not
// INI text or a name or value of `topLevel` would not read back (as for `iniText`, or a key the
// code page has no bytes for, in a text read as Windows-1252).
std::optional<std::string> iniTextUpdated(std::string_view bytes, const std::set<std::string>& owned,
                                          const IniValues& topLevel);

// What became of a file named as a file of settings.
enum class IniFileState {
    Read,        // its sections
    Blank,       // there, empty or only blanks: nothing to lose
    Missing,     // no such file, or a link to none (a file written through it makes its target)
    Unreadable,  // there, but no regular file this user may read
    TooLarge,    // larger than a bag can be: never read in part and then written whole
    NotIni,      // there, but not INI text: also JSON, or markup (a page, a picture), whose lines
                 // may each hold an "="
};
struct IniFile {
    IniFileState state = IniFileState::Missing;
    IniSections sections;
    std::string bytes;  // the file's bytes, when Read or Blank
};
IniFile readIniFile(const SystemName& file);
// The file replaced at once by the text of these sections; false when it could not be written,
// and then the file is as it was.
bool writeIniFile(const SystemName& file, const IniSections& sections);
// The file's top-level keys that a writer owns set as `iniTextUpdated` sets them, every other
// line kept. The file is read again first, so that what another writer (a host's QSettings) wrote
// to it since stays; a missing or blank file takes the keys. False, the file as it was, when it is
// not INI text or not readable now, a name or value would not read back, or it could not be
// written.
bool updateIniFile(const SystemName& file, const std::set<std::string>& owned, const IniValues& topLevel);

}  // namespace plat

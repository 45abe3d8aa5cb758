#pragma once
// The program's settings store, in place of the registry: the user's file of the organisation
// "Dunmarel" (no application name, so $XDG_CONFIG_HOME/Dunmarel.conf), every value a text at the
// top level. Texts are Windows-1252. Errors are never reported: a write that fails changes
// nothing, a read that fails gives an empty text.
#include <map>
#include <optional>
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

// A file of settings that a host names (a control's property bag, INI): keys and texts in UTF-8.
using IniValues = std::map<std::string, std::string>;
// Nothing when there is no such file or it cannot be read.
std::optional<IniValues> readIniFile(const SystemName& file);
// The file holds these values and no others; false when it could not be written.
bool writeIniFile(const SystemName& file, const IniValues& values);

}  // namespace plat

#pragma once
// The association of the figure files with the program, in place of the registry's classes:
// a desktop entry and a MIME package under the user's XDG data folder.
#include <string>
#include <string_view>

#include "platform/filenames.h"

namespace plat {

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share, as the system names it.
std::string userDataFolder();
// True when the folders of desktop entries and MIME packages exist or can be made, and are
// writable. They stay made.
bool canWriteAssociations();
// The Exec line of the entry: the program's system name quoted by the desktop entry rules, then
// %f, so that a path holding blanks or quotes starts this program and no other.
std::string desktopExec(std::string_view programPath);
// Writes the desktop entry and the MIME package for *.v2w and *.k3w that open with the program,
// then runs the desktop and MIME database updaters that are installed. False when a file could
// not be written.
bool associateFiles(const SystemName& programPath);
// The files written, for tests and for the user.
std::string desktopEntryFile();
std::string mimePackageFile();

}  // namespace plat

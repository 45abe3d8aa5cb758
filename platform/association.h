#pragma once
// The association of the figure files with the program, in place of the registry's classes:
// a desktop entry and a MIME package under the user's XDG data folder, and the entry made the
// default of both types in the user's list of default applications, so that a double-click
// opens a figure with the program even where no desktop tool updates its caches.
#include <string>
#include <string_view>
#include <vector>

#include "platform/filenames.h"

namespace plat {

// The user's data folder: $XDG_DATA_HOME, else ~/.local/share, as the system names it.
std::string userDataFolder();
// The user's configuration folder: $XDG_CONFIG_HOME, else ~/.config.
std::string userConfigFolder();
// True when the folders of desktop entries and MIME packages exist or can be made, and are
// writable. They stay made.
bool canWriteAssociations();
// The Exec line of the entry: the program's system name quoted by the desktop entry rules, then
// %f, so that a path holding blanks or quotes starts this program and no other.
std::string desktopExec(std::string_view programPath);
// What the association could not write: the error (EROFS for a file left alone for its read-only
// mark, EROFS or EACCES for a folder on a read-only disk or that this user may not write into)
// and the file or folder, as the system names it; no error when everything was written.
struct AssociationResult {
    int error = 0;
    std::string name;
    bool folder = false;  // the name is a folder's
    explicit operator bool() const { return error == 0; }
};
// Writes the desktop entry and the MIME package for *.v2w and *.k3w that open with the program,
// makes the entry the default of both types in the list of default applications, then runs the
// desktop and MIME database updaters that are installed. Nothing is written when a folder cannot
// be made or written (the folder named is then the one that refused: the nearest that is there
// when one could not be made in it), or when one of the three files is read-only; when one of
// them cannot be written (a full disk), none is changed.
AssociationResult associateFiles(const SystemName& programPath);
// The files written, for tests and for the user.
std::string desktopEntryFile();
std::string mimePackageFile();
std::string defaultApplicationsFile();
// The MIME types of the plane and space figure files, and the desktop entry's name.
extern const char* const figureTypes[2];
extern const char* const desktopEntryName;
// The list of default applications `list` (a desktop entry's key=value groups) with `entry` first
// for each of the types in its group [Default Applications], the entries named there before
// kept after it; the group is added at the end when there is none. Every other line stays as it
// was, its line end too.
std::string withDefaultApplications(std::string_view list, std::string_view entry, const std::vector<std::string>& types);

}  // namespace plat

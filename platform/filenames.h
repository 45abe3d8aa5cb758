#pragma once
// File and folder names where they meet the system. Inside the program a name is a Windows-1252
// text like any other; the file system's names are UTF-8. This is the one place where a name
// passes between the two, both ways: the rest of the program hands its names to these routines
// and never to the file system itself. Every Windows-1252 name goes out; a system name that the
// code page cannot hold (a Greek letter, invalid UTF-8) comes in as refused, never as another
// name.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class QString;

namespace plat {

// The system's name of a name of the program.
std::string systemName(std::string_view name);
// The program's name of a system name; nothing when the code page cannot hold it.
std::optional<std::string> programName(std::string_view systemName);
// A system name to show in a message, whatever it holds: '?' where the code page has no letter.
std::string shownName(std::string_view systemName);

// The same with the toolkit's texts, for the platform's own dialogs and pictures.
QString qtName(std::string_view name);
std::optional<std::string> programNameFromQt(const QString& name);
std::string shownNameFromQt(const QString& name);

// What is known of a name without opening it. A link is followed; `exists` is also true for a
// link to nothing, which is neither a file nor a folder.
struct FileStatus {
    bool exists = false;
    bool regularFile = false;
    bool folder = false;
    bool readableByMarks = false;  // some read permission set, which holds for the superuser too
    bool readOnly = false;         // a regular file that its marks or this user may not write
};
FileStatus fileStatus(std::string_view name);
bool isRegularFile(std::string_view name);
bool isFolder(std::string_view name);
// A regular file this user may read.
bool isReadableFile(std::string_view name);

// std::fopen on the name; null on failure.
std::FILE* openFile(std::string_view name, const char* mode);
// The file's first `limit` bytes at most; nothing when it cannot be opened.
std::optional<std::string> readFileStart(std::string_view name, std::size_t limit);

// The process's current folder; nothing when it is unknown or the code page cannot hold it.
std::optional<std::string> currentFolder();
// The current folder as shown in a message, whatever it holds; empty when unknown.
std::string shownCurrentFolder();
// False when the folder does not exist or cannot be entered.
bool setCurrentFolder(std::string_view name);
// The running program's full path; empty when unknown or not a name of the code page.
std::string programPath();
// The name made absolute against the folder; "." and ".." are taken out where the folder they
// lead to is the same (through a link, "link/.." is not the folder that holds the link).
std::string absoluteName(std::string_view name, std::string_view folder);

// dlopen of a library named by the program.
void* openLibrary(std::string_view name, int flags);

// A name refused as it came in is told through the notice installed here (the libraries' "Le
// nom ... est incorrect."); it is given the name as shown.
using RefusedNameNotice = std::function<void(const std::string& shown)>;
void setRefusedNameNotice(RefusedNameNotice notice);
void tellRefusedName(const std::string& shown);

}  // namespace plat

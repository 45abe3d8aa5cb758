#pragma once
// File and folder names where they meet the system. Inside the program a name is a Windows-1252
// text like any other; the file system's names are UTF-8. This is the one place where a name
// passes between the two, both ways: the rest of the program hands its names to these routines
// and never to the file system itself. Every Windows-1252 name goes out; a system name that the
// code page cannot hold (a Greek letter, invalid UTF-8) comes in as refused, never as another
// name. A name comes in composed (a Mac writes "ç" as "c" and a combining cedilla) and goes out
// as the name the system holds, so that such a file is reached under the name the program shows.
// A name the system is given reaches, folder by folder and its leaf, the entry of those very
// bytes, else the one entry that the part spells in the other form (a name typed composed in a
// Mac's folder, a Mac's spelling of a file stored composed). Composing is canonical only (a Kelvin
// sign is a K, a "²" stays a "²"), and a name that composing changed comes in only when its way
// back out is the entry the name reaches: never another file beside it.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace plat {

// The system's name of a name of the program: each part of it as the system holds it, the
// composed spelling when that is there, else the one entry of its folder that composes to it.
std::string systemName(std::string_view name);
// The program's name of a system name, composed; nothing when the code page cannot hold it, or
// when the composed name would go out as another entry than the one this name reaches.
std::optional<std::string> programName(std::string_view systemName);
// Why programName refuses a system name: the code page cannot hold it or it could not be kept
// (a new file under another spelling), or another entry of its folder, or of a folder on its way,
// has the same name in another spelling.
enum class NameRefusal { unheld, twinInFolder };
NameRefusal nameRefusal(std::string_view systemName);

// A system name to show in a message, whatever it holds: '?' where the code page has no letter.
std::string shownName(std::string_view systemName);

// A name as the system spells it (UTF-8), kept as it is and never passed through the code page:
// the program's own path and the files beside it, a file a host names. A folder the code page
// cannot hold (Greek letters) is thus still reached.
struct SystemName {
    std::string utf8;
    bool empty() const { return utf8.empty(); }
    // This name followed by a text of the program (a file's name in this folder).
    SystemName operator+(std::string_view programText) const;
    // The folder that holds it, with its final '/'; empty for a bare name.
    SystemName folder() const;
    bool operator==(const SystemName&) const = default;
};
// The name a host gives as it gives it.
SystemName systemNameOfQt(const QString& name);
QString qtName(const SystemName& name);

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
    bool dangling = false;         // a symbolic link to nothing: written through, it makes its target
    bool writableFolder = false;   // a folder this user may make files in
};
FileStatus fileStatus(std::string_view name);
FileStatus fileStatus(const SystemName& name);
bool isRegularFile(std::string_view name);
bool isFolder(std::string_view name);
// A regular file this user may read.
bool isReadableFile(std::string_view name);
bool isReadableFile(const SystemName& name);

// std::fopen on the name; null on failure.
std::FILE* openFile(std::string_view name, const char* mode);
// The file's first `limit` bytes at most; nothing when it cannot be opened.
std::optional<std::string> readFileStart(std::string_view name, std::size_t limit);
std::optional<std::string> readFileStart(const SystemName& name, std::size_t limit);

// The process's current folder; nothing when it is unknown or the code page cannot hold it.
std::optional<std::string> currentFolder();
// The current folder as shown in a message, whatever it holds; empty when unknown.
std::string shownCurrentFolder();
// Why currentFolder() gives nothing for a known folder.
NameRefusal currentFolderRefusal();
// False when the folder does not exist or cannot be entered.
bool setCurrentFolder(std::string_view name);
// The running program's full path as the system holds it; empty when unknown.
SystemName programPath();
// The name made absolute against the folder (an absolute name is kept so) and clean: no "." or
// ".." left, so that one file has one name in titles, lists and settings. Out of a link, ".." is
// the folder above the link's target, as the system takes it. A relative name with no folder to
// lean on stays as it is.
std::string absoluteName(std::string_view name, std::string_view folder);
// A name as the system spells it (a command line's argument), made absolute against the current
// folder, "." and ".." taken out as the words say; empty when the current folder is unknown.
SystemName absoluteSystemName(std::string_view systemName);

// dlopen of a library named by the program, or by the system's name of it.
void* openLibrary(std::string_view name, int flags);
void* openLibrary(const SystemName& name, int flags);
// The file of the loaded library (or program) that holds the address; empty when none does.
SystemName libraryHolding(const void* address);
// The folders the loader searches for what the loaded library needs, its run path first; asked
// of the loader, since a dlopen made through an interposed one (a sanitizer's) loses the run
// path of the library that calls it.
std::vector<SystemName> loaderSearchFolders(const SystemName& library);

// A name refused as it came in is told through the notice installed here (the libraries' "Le
// nom ... est incorrect."); it is given the name as shown and why.
using RefusedNameNotice = std::function<void(const std::string& shown, NameRefusal why)>;
// The notice installed before is given back.
RefusedNameNotice setRefusedNameNotice(RefusedNameNotice notice);
void tellRefusedName(const std::string& shown, NameRefusal why = NameRefusal::unheld);
// The same for a system name that programName refused.
void tellRefusedName(const SystemName& refused);

}  // namespace plat

#pragma once
// Whole files replaced at once: the new contents go to a temporary file in the target's folder,
// reach the disk, and only then take the target's name. A failure leaves the old file as it was.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/filenames.h"

namespace plat {

// The path is the program's name (Windows-1252).
// 0 when the file now holds exactly the data, otherwise the system's error number (ENOSPC,
// EACCES, EROFS, ENAMETOOLONG ...) and no trace of the attempt. A link is followed: the file it
// names is replaced, the link stays. A replaced file keeps its permissions.
int replaceFile(const std::string& path, std::string_view data);
// The same by the system's name of the file.
int replaceFile(const SystemName& path, std::string_view data);

// Several whole files replaced together: every new contents reaches the disk beside its target
// before any takes its target's name, and a failure leaves every target as it was, or absent as
// it was (only where the file system cannot exchange two names, a target renamed before a later
// rename failed keeps its new contents). 0, or the error of the file that could not be replaced
// and its index in `failed`.
struct FileReplacement {
    SystemName path;
    std::string_view data;
};
int replaceFiles(std::span<const FileReplacement> files, std::size_t* failed = nullptr);

// Tests: every write fails with `error` once `bytesBeforeFailure` bytes were written in all since
// the fault was set, as on a disk that fills up. nullopt puts real writes back.
struct WriteFault {
    std::size_t bytesBeforeFailure = 0;
    int error = 0;
};
void setWriteFault(std::optional<WriteFault> fault);

}  // namespace plat

#pragma once
// A control's property bag as an INI file, read and written by the same rules by every host of
// the suite (the widget for Qt programs, the test host): a file that is there and is not INI text
// is refused and never written, a read-only file is never replaced, and a save rewrites only the
// lines of the control's keys.
#include <QString>
#include <optional>
#include <set>
#include <string>

#include "controls/abi.h"
#include "platform/filenames.h"
#include "platform/settings.h"

namespace controls::qt {

// A bag taken: its sections when the file held INI text, and whether it may be written (it was
// read, or there was none, or nothing but blanks, to read; a link to no file is a new bag, written
// through the link).
struct SacLu {
    std::optional<plat::IniSections> sections;
    bool ecrivable = false;
};

// The bag named (none: a new control, and nothing to write). False with the reason, naming the
// file, when it is there and is not INI text, is larger than a bag can be, or cannot be read.
bool litSac(const plat::SystemName& sac, SacLu& lu, QString* echec);

// The control's properties from the bag's top level; a control with no bag read is new.
void donneSac(void* lib, VKcontrole* controle, const SacLu& lu);

// The keys of the control's table, whatever a bag holds: their lines are its own. Nothing when
// the library does not give them.
std::optional<std::set<std::string>> clesDuControle(void* lib);

// The control's properties written to its bag, every line not of one of its `cles` kept as it
// is. False with the reason when nothing was written: a read-only file (whoever runs), refused
// before the control gives its properties; a folder that is gone or that this user cannot write
// in, a file that cannot be written.
bool ecritSac(void* lib, VKcontrole* controle, const plat::SystemName& sac, const std::set<std::string>& cles,
              QString* echec);

}  // namespace controls::qt

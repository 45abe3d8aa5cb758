#pragma once
// The lines of a list box as a user reads them, and a line chosen as a user clicks it: the
// windows both libraries show (menu filter, recall lists) are checked through these.
#include <gtest/gtest.h>

#include <QListWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qtext.h"

namespace vktest {

inline std::vector<std::string> lignesListe(const QListWidget* l) {
    std::vector<std::string> t;
    for (int i = 0; l && i < l->count(); ++i) t.push_back(plat::fromQString(l->item(i)->text()));
    return t;
}

inline bool contientLigne(const std::vector<std::string>& lignes, const std::string& l) {
    return std::find(lignes.begin(), lignes.end(), l) != lignes.end();
}

// That line alone selected; a failure when the list does not hold it.
inline void choisitLigne(QListWidget* l, const std::string& ligne) {
    ASSERT_NE(l, nullptr);
    l->clearSelection();
    for (int i = 0; i < l->count(); ++i)
        if (plat::fromQString(l->item(i)->text()) == ligne) {
            l->item(i)->setSelected(true);
            return;
        }
    ADD_FAILURE() << "no line " << ligne;
}

}  // namespace vktest

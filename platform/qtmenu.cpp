/*
 * Copies a stored menu tree into Qt objects in one recursive walk, each command at whatever depth
 * reporting through the same callback.
 */
#include "platform/qtmenu.h"

#include "platform/menustore.h"
#include "platform/qtext.h"

namespace plat {

namespace {

void remplit(QMenu* q, const detail::MenuData& d, const std::function<void(std::uint32_t)>& onCommand) {
    for (const detail::MenuItem& it : d.items) {
        if (it.flags & MF_SEPARATOR) {
            q->addSeparator();
            continue;
        }
        const bool actif = !(it.flags & (MF_GRAYED | MF_DISABLED));
        if (it.subMenu) {
            QMenu* sous = q->addMenu(toQString(it.caption));
            sous->setEnabled(actif);
            // A submenu handle without menu data still leaves its entry, which opens nothing.
            if (const detail::MenuData* sd = detail::menuData(it.subMenu)) remplit(sous, *sd, onCommand);
            continue;
        }
        QAction* a = q->addAction(toQString(it.caption));
        a->setEnabled(actif);
        if (it.flags & MF_CHECKED) {
            // Qt shows a mark only on a checkable action.
            a->setCheckable(true);
            a->setChecked(true);
        }
        const std::uint32_t id = it.id;
        // The id and callback are captured by copy, because the action can fire after this call's
        // references have ended; the connection ends with q.
        QObject::connect(a, &QAction::triggered, q, [onCommand, id] {
            if (onCommand) onCommand(id);
        });
    }
}

}  // namespace

QMenu* buildQMenu(Hmenu menu, QWidget* parent, std::function<void(std::uint32_t)> onCommand) {
    const detail::MenuData* d = detail::menuData(menu);
    if (!d) return nullptr;
    auto* q = new QMenu(parent);
    remplit(q, *d, onCommand);
    return q;
}

}  // namespace plat

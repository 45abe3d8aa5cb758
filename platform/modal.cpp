#include "platform/modal.h"

#include "platform/gdiinternal.h"

namespace plat {

namespace {

ModalResponder& repondeurModal() {
    static auto* r = new ModalResponder;
    return *r;
}

}  // namespace

ModalResponder setModalResponder(ModalResponder responder) {
    ModalResponder former = std::move(repondeurModal());
    repondeurModal() = std::move(responder);
    return former;
}

int execModal(QDialog& dialog) {
    if (repondeurModal()) return repondeurModal()(dialog);
    // As a box: the host's last window closed quits with the dialog standing.
    dialog.setAttribute(Qt::WA_QuitOnClose, false);
    const int rendu = dialog.exec();
    detail::releaseMadeApplicationAfterQtStatics();
    return rendu;
}

}  // namespace plat

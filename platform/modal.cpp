#include "platform/modal.h"

namespace plat {

namespace {

ModalResponder& repondeur() {
    static auto* r = new ModalResponder;
    return *r;
}

}  // namespace

ModalResponder setModalResponder(ModalResponder responder) {
    ModalResponder former = std::move(repondeur());
    repondeur() = std::move(responder);
    return former;
}

int execModal(QDialog& dialog) {
    if (repondeur()) return repondeur()(dialog);
    return dialog.exec();
}

}  // namespace plat

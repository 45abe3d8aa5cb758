#include "platform/modal.h"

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
    return dialog.exec();
}

}  // namespace plat

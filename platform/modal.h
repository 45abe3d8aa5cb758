#pragma once
// Modal dialogs of the libraries. Each goes through a responder that tests replace: it gets the
// dialog, built and laid out but not shown, and gives the result instead of the user.
#include <QDialog>
#include <functional>

namespace plat {

using ModalResponder = std::function<int(QDialog&)>;

ModalResponder setModalResponder(ModalResponder responder);
// The dialog's result: from the responder when there is one, else from its own modal loop.
int execModal(QDialog& dialog);

}  // namespace plat

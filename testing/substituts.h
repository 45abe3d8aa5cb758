#pragma once
// Stand-ins that tests put in place of the user and of the phrase tables.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/etat.h"
#include "platform/dialogs.h"

namespace vktest {

// Answers every message box in the user's place while it lives: notes each box and the open-box
// flag as it stood while the box was up, runs `pendant` there (a box takes the focus, another
// box opens ...), answers `reponse`; the former responder comes back at the end.
class BoitesNotees {
public:
    explicit BoitesNotees(int reponse = plat::IDOK) : reponse(reponse) {
        ancien_ = plat::setMessageBoxResponder([this](const plat::MessageBoxRequest& r) {
            demandes.push_back(r);
            drapeaux.push_back(base::boiteMessageOuverte);
            if (pendant) pendant(r);
            return this->reponse;
        });
    }
    ~BoitesNotees() { plat::setMessageBoxResponder(std::move(ancien_)); }
    BoitesNotees(const BoitesNotees&) = delete;
    BoitesNotees& operator=(const BoitesNotees&) = delete;

    std::vector<plat::MessageBoxRequest> demandes;
    std::vector<bool> drapeaux;
    int reponse;
    std::function<void(const plat::MessageBoxRequest&)> pendant;

private:
    plat::MessageBoxResponder ancien_;
};

// The base units' texts as "phrase <number>", so that a test sees which phrase was asked for.
inline std::string phraseNumerotee(std::uint16_t numero) { return "phrase " + std::to_string(numero); }

}  // namespace vktest

/*
 * Passes faults to a single replaceable hook and stays silent for the expected run-time errors.
 */
#include "base/erreurs.h"

#include <exception>

namespace base {

namespace {

RapportFaute rapportFaute = nullptr;

void signale(const char* quoi) {
    if (rapportFaute) rapportFaute(quoi);
}

}  // namespace

RapportFaute installeRapportFaute(RapportFaute rapport) {
    const RapportFaute ancien = rapportFaute;
    rapportFaute = rapport;
    return ancien;
}

void signaleSiFaute() noexcept {
    try {
        // Rethrown only to be sorted by type; with no exception being handled this would end the
        // program.
        throw;
    } catch (const ErreurExecution&) {
    } catch (const std::exception& e) {
        signale(e.what());
    } catch (...) {
        signale("an exception of no known type");
    }
}

}  // namespace base

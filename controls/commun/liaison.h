#pragma once
// A library bound by name at its first call: looked for in the control's own folder, then on
// the loader's path (the build's run path). It stays loaded until the control's library goes.
#include <string>

#include "controls/commun/valeur.h"

namespace controls {

class Bibliotheque {
public:
    explicit Bibliotheque(std::string fichier) : fichier_(std::move(fichier)) {}
    ~Bibliotheque();
    Bibliotheque(const Bibliotheque&) = delete;
    Bibliotheque& operator=(const Bibliotheque&) = delete;

    // The entry point, the library loaded first when it is not; Echec with a description when
    // the library cannot be loaded or does not export that name.
    void* entree(const std::string& nom);
    template <class F>
    F fonction(const std::string& nom) {
        return reinterpret_cast<F>(entree(nom));
    }
    const std::string& fichier() const { return fichier_; }

private:
    std::string fichier_;
    void* poignee_ = nullptr;
};

// The one binding of that library for every control of this library's kind: loaded at the
// first call of any, it stays loaded until the control's library is unloaded.
Bibliotheque& bibliothequeNommee(const std::string& fichier);

// The folder the control's own library was loaded from, with its last '/', as the system names it.
std::string dossierDuControle();

}  // namespace controls

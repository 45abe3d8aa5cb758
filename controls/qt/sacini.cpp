#include "controls/qt/sacini.h"

#include <dlfcn.h>

#include <charconv>
#include <climits>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/qtext.h"

namespace controls::qt {

namespace {

template <class F>
F fn(void* lib, const char* nom) {
    return lib ? reinterpret_cast<F>(dlsym(lib, nom)) : nullptr;
}

// A value of the bag keeps its kind: one letter (T, B, O, I, L, D) before the value.
QString versSac(const VKvariant& v) {
    switch (v.genre) {
        case VK_TEXTE: return "T" + plat::toQString(v.texte ? v.texte : "");
        case VK_BOOLEEN: return "B" + QString::number(v.entier);
        case VK_OCTET: return "O" + QString::number(v.entier);
        case VK_ENTIER16: return "I" + QString::number(v.entier);
        case VK_ENTIER32: return "L" + QString::number(v.entier);
        case VK_REEL: return "D" + QString::number(v.reel, 'g', 17);
        default: return {};
    }
}

struct LectureSac {
    const plat::IniValues* valeurs;
    std::string texte;
};

// A value in the bag's form: its kind's letter, then the text or the number written out. Any
// other value is not the control's, and reads as missing: its default.
int32_t litCleSac(void* contexte, const char* cle, VKvariant* v) {
    auto* l = static_cast<LectureSac*>(contexte);
    const auto it = l->valeurs->find(cle);
    if (it == l->valeurs->end() || it->second.empty()) return 0;
    const char genre = it->second[0];
    const std::string_view valeur = std::string_view(it->second).substr(1);
    const char* const debut = valeur.data();
    const char* const fin = valeur.data() + valeur.size();
    if (genre == 'T') {
        l->texte = plat::utf8ToCp1252(valeur);
        *v = {VK_TEXTE, 0, 0, l->texte.c_str()};
    } else if (genre == 'D') {
        double d = 0;
        const auto [p, e] = std::from_chars(debut, fin, d);
        if (e != std::errc() || p != fin) return 0;
        *v = {VK_REEL, 0, d, nullptr};
    } else if (genre == 'B' || genre == 'O' || genre == 'I' || genre == 'L') {
        long long n = 0;
        const auto [p, e] = std::from_chars(debut, fin, n);
        if (e != std::errc() || p != fin) return 0;
        const int32_t g = genre == 'B' ? VK_BOOLEEN : genre == 'O' ? VK_OCTET : genre == 'I' ? VK_ENTIER16 : VK_ENTIER32;
        // A number past 32 bits goes as a real, which the control refuses for its kind as too large,
        // never cut to another number.
        if (n < INT32_MIN || n > INT32_MAX)
            *v = {VK_REEL, 0, double(n), nullptr};
        else
            *v = {g, int32_t(n), 0, nullptr};
    } else {
        return 0;
    }
    return 1;
}

void ecritCleSac(void* contexte, const char* cle, const VKvariant* v) {
    (*static_cast<plat::IniValues*>(contexte))[QString::fromLatin1(cle).toStdString()] = versSac(*v).toStdString();
}

}  // namespace

bool litSac(const plat::SystemName& sac, SacLu& lu, QString* echec) {
    lu = {};
    const auto refuse = [&](const QString& pourquoi) {
        if (echec)
            *echec = "Le fichier " + plat::qtName(sac) + " " + pourquoi +
                     " : il n'a pas \u00E9t\u00E9 pris pour sac de propri\u00E9t\u00E9s ni modifi\u00E9";
        return false;
    };
    if (!sac.empty()) {
        plat::IniFile f = plat::readIniFile(sac);
        switch (f.state) {
            // An empty file is a bag still to be written, as a teacher makes one to name it.
            case plat::IniFileState::Missing:
            case plat::IniFileState::Blank: lu.ecrivable = true; break;
            case plat::IniFileState::Read:
                lu.sections = std::move(f.sections);
                lu.ecrivable = true;
                break;
            case plat::IniFileState::Unreadable: return refuse("ne peut pas \u00EAtre lu");
            case plat::IniFileState::TooLarge: return refuse("est trop grand");
            case plat::IniFileState::NotIni: return refuse("n'est pas un texte INI");
        }
    }
    if (echec) echec->clear();
    return true;
}

void donneSac(void* lib, VKcontrole* controle, const SacLu& lu) {
    if (lu.sections) {
        static const plat::IniValues aucune;
        const auto haut = lu.sections->find(std::string());
        LectureSac l{haut == lu.sections->end() ? &aucune : &haut->second, {}};
        fn<decltype(&VKControleLitProprietes)>(lib, "VKControleLitProprietes")(controle, litCleSac, &l);
    } else {
        fn<decltype(&VKControleNouveau)>(lib, "VKControleNouveau")(controle);
    }
}

std::optional<std::set<std::string>> clesDuControle(void* lib) {
    const auto nombreCles = fn<decltype(&VKControleNombreCles)>(lib, "VKControleNombreCles");
    const auto cle = fn<decltype(&VKControleCle)>(lib, "VKControleCle");
    if (!nombreCles || !cle) return std::nullopt;
    std::set<std::string> cles;
    for (int32_t i = 0; i < nombreCles(); ++i)
        if (const char* c = cle(i)) cles.insert(c);
    return cles;
}

bool ecritSac(void* lib, VKcontrole* controle, const plat::SystemName& sac, const std::set<std::string>& cles,
              QString* echec) {
    const auto echoue = [&](const QString& r) {
        if (echec) *echec = r;
        return false;
    };
    const QString nom = plat::qtName(sac);
    const plat::SystemName dossier = sac.folder();
    const auto etatDossier = [&] { return dossier.empty() ? plat::FileStatus{} : plat::fileStatus(dossier); };
    const auto dossierFige = [&] {
        return echoue("Le dossier " + plat::qtName(dossier) + " est un dossier en lecture seule : " + nom +
                      " n'est pas enregistr\u00E9");
    };
    // The read-only mark holds for the superuser too, as for the figure files. A file in a folder
    // this user cannot write in (a read-only disk) is told by its folder.
    if (plat::fileStatus(sac).readOnly) {
        const plat::FileStatus d = etatDossier();
        return d.folder && !d.writableFolder ? dossierFige() : echoue(nom + " est un fichier en lecture seule");
    }
    plat::IniValues valeurs;
    fn<decltype(&VKControleEcritProprietes)>(lib, "VKControleEcritProprietes")(controle, ecritCleSac, &valeurs);
    if (!plat::updateIniFile(sac, cles, valeurs)) {
        const plat::FileStatus d = etatDossier();
        if (!dossier.empty() && !d.folder)
            return echoue("Le dossier " + plat::qtName(dossier) + " n'existe pas : " + nom + " n'est pas enregistr\u00E9");
        if (d.folder && !d.writableFolder) return dossierFige();
        return echoue("Impossible d'\u00E9crire " + nom);
    }
    if (echec) echec->clear();
    return true;
}

}  // namespace controls::qt

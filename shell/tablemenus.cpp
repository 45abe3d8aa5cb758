/*
 * Holds the figure menus as text and reads from it the commands that a plane or a space figure
 * offers. Each row names a menu and lists its entries, separated by spaces: a command number, the
 * name of another row for a submenu, or "-" for a separator. commandesDesMenus starts from the top
 * menus and goes down through the submenus, using ligneDe to recognise a submenu,
 * visibleSelonFigure to drop entries of the other kind of figure and commandeDeJeton to get the
 * number.
 */
#include "shell/tablemenus.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <sstream>

#include "plane/model/catalogue.h"

namespace shell {

namespace {

// Entries with a construction code in the middle, the code written by its catalogue name.
template <std::size_t A, std::size_t B>
constexpr std::array<char, A + B + 5> entreesAvecCode(const char (&avant)[A], std::uint16_t code,
                                                      const char (&apres)[B]) {
    // A and B each count a terminator and a 16-bit code has at most five digits, so the text fills
    // at most A + B + 3 places. The zeros left over end the string.
    std::array<char, A + B + 5> t{};
    std::size_t n = 0;
    for (std::size_t i = 0; i + 1 < A; ++i) t[n++] = avant[i];
    char chiffres[5]{};
    std::size_t k = 0;
    // The digits come out units first, so 150 is stored as 0, 5, 1 and copied backwards below. The
    // do loop makes code 0 give one digit.
    do {
        chiffres[k++] = static_cast<char>('0' + code % 10);
        code /= 10;
    } while (code != 0);
    while (k > 0) t[n++] = chiffres[--k];
    for (std::size_t i = 0; i + 1 < B; ++i) t[n++] = apres[i];
    return t;
}

// The spaces around the code keep it a separate entry. The array must stay at namespace scope,
// because the constexpr table below holds a pointer to its characters.
constexpr auto entreesCercle = entreesAvecCode("146 ", vr::codeCercleCentrePoint, " 151:s 35 36 148:p 149:p 150:p 173:s 210:s");

// ":p" keeps an entry for plane figures and ":s" for space figures. A command may be listed twice
// to change its place: in pointLibre, "3:p 5:s 4 3:s 5:p" reads 3 4 5 in the plane and 5 4 3 in
// space. A submenu name must match a row exactly, or it would be parsed as a number and throw, and
// no menu may contain itself, directly or not, or the walk would never end.
constexpr TligneMenu tableMenus[] = {
    {"Creer1", 232, 232, "Point1 Ligne1 Plan1:s Transformation1 Numrique1 55 56 Vecteur1 Demiplan1:p - Solide1:s -:s "
                         "Objetselonprototype - 169:p -:p Affichage1 - Commande1"},
    {"Point1", 236, 236, "pointLibre Pointrepere1 10 161:s interdroitecercle1 intercercles1 interdroitesphere:s 15 "
                         "Centre1 21 pointimagepar1"},
    {"pointLibre", 240, 240, "132 148:s 2:p 133:p 3:p 5:s 4 3:s 5:p 6 7 2:s 1 189:s 206:s"},
    {"Pointrepere1", 241, 241, "133:s 134 8 9 135:p"},
    {"interdroitecercle1", 244, 244, "11 12"},
    {"intercercles1", 245, 245, "13 14"},
    {"interdroitesphere", 261, 261, "202 203"},
    {"Centre1", 242, 242, "16 17 18 19 20"},
    {"pointimagepar1", 243, 243, "29 - 25 26 139:s - 24 105 - 137:s -:s 27 28 - 137:p 138:p -:p 139:p 140:p -:p 136 "
                                 "140:s 192:s 176:p"},
    {"Ligne1", 237, 237, "Droites1 DemiDroite segment Polygoneconvexe:s Cercle1 153:s Arc1:p Courbe1 Rectangle Polygone:p"},
    {"Droites1", 246, 246, "30 141 142 162:s 184:s 143:p 31 32 144 145:p 71 125"},
    {"DemiDroite", 258, 258, "33 130"},
    {"segment", 259, 259, "34 182"},
    {"Polygoneconvexe", 251, 251, "155 138 209 156 135"},
    {"Cercle1", 247, 247, entreesCercle.data()},
    {"Arc1", 249, 249, "151 152 153"},
    {"Courbe1", 248, 248, "23:s 37 154:p 131 23:p 175:p 177:p"},
    {"Rectangle", 251, 264, "157/219 158/218"},
    {"Polygone", 250, 250, "155 156"},
    {"Plan1", 250, 250, "204 205 157 190 158 143 214 166 191"},
    {"Transformation1", 238, 238, "187:s 39 40 - 38 104 - 159 160 - 41 42 - 161:p 162:p -:p 43"},
    {"Numrique1", 239, 239, "45 74 - 44 75 - Calculgomtrique1 53 - MenuFonction 101 102 103 -:p 129"},
    {"Calculgomtrique1", 252, 252, "163:p 46 48:s 164 47 48:p 165 163:s 50 166:p - 49 167 168 185:s 51 52 186:s 208:s"},
    {"MenuFonction", 260, 260, "54 216 217 128"},
    {"Vecteur1", 253, 253, "57 58"},
    {"Demiplan1", 257, 257, "173 174"},
    {"Solide1", 249, 249, "Polyedre1 172 188 197 201 175"},
    {"Polyedre1", 257, 257, "181 174 176 150 211 212 213"},
    {"Objetselonprototype", 0, 0, ""},
    {"Affichage1", 256, 256, "59 113:s 60 170 171:p 113:p 180:p 181:p 126"},
    {"Commande1", 255, 255, "62 63 64 72 76 73 - 65 67 66 172:p - Changementdevue:s -:s 61 22 127 -:s 196:s"},
    {"Changementdevue", 263, 263, "149 154 169 145"},
    {"Piloter1", 233, 233, "77 115 - 96 97 - 68 69 70 - 99 100 - 112"},
    {"Afficher1", 234, 234, "84 82 83 - 78 79 - 80 85 178 117 - 86 87 179:p -:s 183:s 215:s -:s 199:s"},
    {"Divers1", 235, 235, "88 89 116 - 91 81 92 90 - 94 - Filtrer1 98 111 114 95"},
    {"Filtrer1", 254, 254, "107 108 110 109"},
    {"Editer1", 231, 231, "123 124 106 - 118 120 - 93 122 - 121"},
    {"Vues1", 262, 262, "177 - 179 152 195 198 - 171 180 - 200 - 193 194"},
};

}  // namespace

// Each name needs a row in tableMenus, since commandesDesMenus uses the result of ligneDe without
// a null test.
const char* const menusDuHaut[6] = {"Creer1", "Piloter1", "Afficher1", "Divers1", "Editer1", "Vues1"};

const TligneMenu* ligneDe(std::string_view nom) {
    for (const TligneMenu& l : tableMenus)
        if (nom == l.nom) return &l;
    return nullptr;
}

// Also cuts the suffix off the caller's token: "2:p" becomes "2" and gives true for a plane
// figure, false for a space one.
bool visibleSelonFigure(std::string& jeton, bool plan) {
    const auto p = jeton.find(':');
    if (p == std::string::npos) return true;
    const bool visible = (jeton[p + 1] == 'p') == plan;
    jeton.resize(p);
    return visible;
}

// "157/219" gives 157 in the plane, where stoi stops at the bar, and 219 in space.
int commandeDeJeton(const std::string& jeton, bool plan) {
    const auto barre = jeton.find('/');
    return std::stoi(barre == std::string::npos || plan ? jeton : jeton.substr(barre + 1));
}

std::vector<int> commandesDesMenus(bool plan) {
    std::vector<int> commandes;
    auto parcourt = [&](auto& soi, const TligneMenu& ligne) -> void {
        std::istringstream entrees(ligne.entrees);
        std::string jeton;
        while (entrees >> jeton) {
            // The visibility test comes first because it shortens "-:s" to "-", which the
            // separator test can then match.
            if (!visibleSelonFigure(jeton, plan) || jeton == "-") continue;
            if (const TligneMenu* sous = ligneDe(jeton)) soi(soi, *sous);
            else commandes.push_back(commandeDeJeton(jeton, plan));
        }
    };
    // Vues1 is left out for a plane figure here, as its row carries no suffix that would do it.
    for (const char* haut : menusDuHaut)
        if (!plan || std::strcmp(haut, "Vues1") != 0) parcourt(parcourt, *ligneDe(haut));
    return commandes;
}

}  // namespace shell

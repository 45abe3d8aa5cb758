#pragma once
// Readers of argument groups: lists and sets of objects, lists of numbers and formulas, keys.
// Each reads one argument item (at most 255 characters, longer items are cut) already cut out
// of its sentence, and follows the conventions of noms.h: the error slot that makes it do
// nothing when it holds a code above 516, nomErreur1 and nomErreur2, the origin. Every failure
// stops the reader at once; what it had already filled stays.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/chaines.h"
#include "plane/model/figure.h"

namespace vr {

constexpr int capaciteListeObjets = 250;
constexpr int capaciteListeNombres = 40;

// Object numbers in the order written, entry i at [i - 1] with the count beside it, as in the
// creation request.
using TlisteObjets = std::array<std::uint8_t, capaciteListeObjets>;
using TlisteNombres = std::array<double, capaciteListeNombres>;

// The words of a list, and of a list of formulas (base/chaines.h).
using base::motsDeListe;
using base::motsDeListeProfondeur;

// Object lists, names separated by blanks or commas, each resolved by chercheObjetParNom; an
// empty item is an empty list. A name that fails stops the reader, except while the figure runs
// its lines one by one: it is then skipped.
// 639 when an object is named twice.
void analyseListeObjets(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                        std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);
// Every object free, else 588.
void analyseListeObjetsLibres(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                              std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);
// Every object a command, else 580.
void analyseListeCommandes(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                           std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);
// Every object drawable and no frame, else 627.
void analyseListeObjetsTracables(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                 std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);
// In increasing object number.
void analyseListeObjetsOrdonnee(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);
// No repetition test; from origin 2, each object as it is read neither forbidden (584) nor
// protected (590).
void analyseListeObjetsModifiables(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                   std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);
// analyseListeObjetsModifiables, then every object drawable, else 603.
void analyseListeObjetsDessinables(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                   std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);

// Up to 40 existing points written together ("ABC", "A'B1", blanks, brackets and commas
// ignored). 523 for an empty item, 517 for a name that cannot be cut or text after 40 points.
constexpr int nombreMaxPointsDonnes = 40;
void analyseListeObjetsDonnes(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                              std::uint8_t& nombre, TlisteObjets& liste, std::uint16_t& erreur);

// The named objects as a set: no repetition error, and no names skipped.
void analyseEnsembleObjets(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                           TensembleObjets& ensemble, std::uint16_t& erreur);
// The user objects the words designate; words that designate nothing and the predefined
// objects are passed over, so it never fails. It serves the sentences on an object set
// (protection except from a redefinition, allowing access, unprotecting, deleting). The
// sentences that list blocked, protected or forbidden objects read theirs with
// analyseListeObjets instead: the writer puts Roxy among the protected objects and predefined
// objects among the forbidden ones, and a set that dropped them would lose them on reloading.
TensembleObjets ensembleObjetsDeNoms(const TfigureVarenda& figure, std::string_view item);

// Up to 40 numbers, each any formula of the figure; 619 for a 41st.
void analyseListeNombres(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                         std::uint8_t& nombre, TlisteNombres& valeurs, std::uint16_t& erreur);

// Formulas separated by blanks or commas outside parentheses: the item becomes their stored
// forms, each after one blank, cut to the capacity. 523 for an empty item.
void analyseListeExpressions(const TfigureVarenda& figure, std::string& item, std::size_t capacite,
                             std::uint16_t& erreur);

// A key name (10 characters): 32 the space bar, 255 none, a digit or a capital letter, 129 to
// 154 Ctrl and a letter; 581 for anything else, the key then unchanged.
void analyseTouche(std::string_view item, std::uint8_t& touche, std::uint16_t& erreur);
// Another command object than objetIgnore runs on that key (never on "none").
bool toucheDejaUtilisee(const TfigureVarenda& figure, std::uint8_t touche, std::uint8_t objetIgnore);

}  // namespace vr

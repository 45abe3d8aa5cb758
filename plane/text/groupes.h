#pragma once
// Readers of points written together and of lines, half-lines and segments given by their own
// name or by two points. They follow the conventions of noms.h (error slot, nomErreur1, origin);
// the figure is never changed.
#include <cstdint>
#include <string_view>

#include "plane/model/figure.h"

namespace vr {

// Two existing points side by side ("AB", "A B", "A,B", "A'B1"), read on 10 characters. 523
// when the second is missing, 517 for a name that does not start with a letter or text left.
void analyseDeuxPoints(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                       std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// Then 525 when they are the same point.
void analyseDeuxPointsDistincts(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// Then, from origin 2, 418 when they coincide.
void analyseDeuxPointsNonConfondus(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                   std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);

// Three points, read on 80 characters; blanks, brackets and commas are ignored.
void analyseTroisPoints(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                        std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);
// Then 525 when two are the same point.
void analyseTroisPointsDistincts(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                 std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);
// Then, from origin 2, 419 when they are aligned.
void analyseTroisPointsNonAlignes(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                                  std::uint8_t& a, std::uint8_t& b, std::uint8_t& c, std::uint16_t& erreur);
// A point, the vertex, a point: 535 when the vertex is one of the others, 427 when it coincides
// with one of them.
void analyseAngle(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                  std::uint8_t& a, std::uint8_t& sommet, std::uint8_t& c, std::uint16_t& erreur);

// A line, half-line or segment: either the object and 0, or two points. The object is found by
// its own name (421 when invalid, whatever the origin); one named by its two points is always
// read through them, as two points that must not coincide.
// A line: its name, also between "(" and ")".
void analyseDroite(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                   std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// A half-line: "ox" and "oy" are the axes; blanks, brackets and commas are ignored.
void analyseDemiDroite(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                       std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);
// A segment: its name, also between "[" and "]"; two points that must be different and not
// coincide when deuxPointsDistincts, any two points otherwise.
void analyseSegment(const TfigureVarenda& figure, std::string_view item, std::uint8_t origine,
                    bool deuxPointsDistincts, std::uint8_t& a, std::uint8_t& b, std::uint16_t& erreur);

// The category of the object a designation of a test sentence stands for, read on its first 80
// characters: an object's name, or a line "(AB)", a segment "[AB]" or a half-line "[AB)" through
// two points with no object of their own; 0 for anything else. Reports nothing.
TcategorieObjet genreObjetDesigne(const TfigureVarenda& figure, std::string_view designation);

}  // namespace vr

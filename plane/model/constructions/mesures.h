#pragma once
// Measures (lengths, areas, distances, angles, coordinates, slopes, scalar products), the
// equation of a line in a frame, the window of a frame, arcs by their end points and regular
// polygons. Each runs once the object's antecedents are valid and gives 0 or the reason why
// the object is undefined. Lengths are divided by the object's unit of length, areas and
// scalar products by its square; angles are in the object's angle unit.
#include <cstdint>

#include "plane/model/catalogue.h"
#include "plane/model/figure.h"

namespace vr {

// Codes 46-52, 59, 60, 163-168: the value into real 1 (code 60: X and Y into reals 4 and 5).
std::uint16_t calculeMesure(TfigureVarenda& figure, std::uint8_t objet);
// Codes 170 and 171: A, B, C of A X + B Y = C into reals 4, 5, 6; code 170 with small whole
// numbers when it finds them, 171 with the unit normal.
std::uint16_t calculeEquationDroite(TfigureVarenda& figure, std::uint8_t objet);
// A frame's reals 7..10: the extent of the visible window in its coordinates.
void calculeRepere(TfigureVarenda& figure, int repere);
// Codes 152 (ends and circle) and 153 (ends and centre).
std::uint16_t calculeArc(TfigureVarenda& figure, std::uint8_t objet);
// The n vertices, from the vertex around the centre counter-clockwise, as the pixels of the
// polygon's first n curve points; 434 when n lies outside 3 .. its number of curve points.
std::uint16_t calculePolygoneRegulier(TfigureVarenda& figure, int centre, int sommet, int n,
                                      int polygone);

inline constexpr TcalculDeCode calculsMesures[] = {
    {46, calculeMesure},  {47, calculeMesure},  {48, calculeMesure},  {49, calculeMesure},
    {50, calculeMesure},  {51, calculeMesure},  {52, calculeMesure},  {163, calculeMesure},
    {164, calculeMesure}, {165, calculeMesure}, {166, calculeMesure}, {167, calculeMesure},
    {168, calculeMesure},
};

}  // namespace vr

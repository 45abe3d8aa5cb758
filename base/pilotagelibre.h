#pragma once
// One key step of a free object placed by a parameter: bounded positions on a segment or a
// half-line, and numbers in an interval that stop at its ends or loop. Both libraries move their
// free objects with these; each keeps the parameter in its own real.
namespace base {

// A position t kept at 0 and above, and at 1 and below when bounded; false, t unchanged, at the
// end the step goes towards.
bool avanceParametreBorne(double& t, bool monte, double pas, bool borne);

// The position t in the interval of a free real: beyond an end it loops round, or stops there.
// False, t unchanged, at the end the step goes towards when it does not loop.
bool avanceReelIntervalle(double& t, bool monte, double pas, bool boucle);

// The position t in the interval [a, b] (either order) of a free integer of value `valeur`.
// Looping, the value wraps round the interval's integers (false when it holds fewer than two);
// otherwise it stops at the end. False, t unchanged, when nothing moves: an empty interval, a
// step over 1e8, or the end reached without loop.
bool avanceEntierIntervalle(double valeur, double a, double b, double& t, bool monte, double pas, bool boucle);

// The step its keys make of `ancien` by the factor `facteur` (2 or 1/2), in `nouveau`: within
// 1e-6 and 1e6 in size. The settings line writes a step with 11 decimals, and a step far smaller
// would be written 0, which no reader takes for a step. A step a figure's line set outside these
// bounds comes onto the nearer bound with the key that goes towards them, so that it is written
// as it is. False, `nouveau` unchanged, for a key that would take the step out of the bounds or
// further from them.
bool pasPilotageApresTouche(double ancien, double facteur, double& nouveau);

// The position t, from a to b, of a free real whose value a figure's text gives. The text keeps
// 11 decimals and 17 digits: a value kept at an end of [a, b] may be written a hair beyond it,
// and within that hair it is brought onto the end, looping or not. False when the value lies
// further out or the interval has no width: the number's own rule answers then.
bool positionValeurEcrite(double valeur, double a, double b, double& t);

// A free number in an interval that could not be computed when its text was read: it holds the
// value written (its real 1), as the figure that wrote it held it, and the position it takes in
// [a, b] once the interval is computed stands in its real 4 as not a number meanwhile.
inline constexpr double positionAPlacer = __builtin_nan("");
// That position once the interval is computed: the value's, brought onto the nearer end when it
// lies beyond one; a for an interval with no width or a value that is not a number.
double positionValeurGardee(double valeur, double a, double b);

}  // namespace base

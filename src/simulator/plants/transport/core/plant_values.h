// Values shared by the car park, the elevator and the position control. Their moving parts have no
// end stops, so a part kept moving stops at the edge of the 16-bit range instead of overflowing the
// integer arithmetic of its switches; displayed voltages use the shortest decimal text.
#pragma once

#include <algorithm>
#include <string>

namespace brenvik {

inline constexpr double kTravelMin = -32768.0;
inline constexpr double kTravelMax = 32767.0;

// `position` kept within -32768..32767 twips.
inline double clampTravel(double position) { return std::clamp(position, kTravelMin, kTravelMax); }

// The shortest decimal text of a single-precision value ("2.04", "9.16", "2", "0.005").
std::string shortestText(float value);

} // namespace brenvik

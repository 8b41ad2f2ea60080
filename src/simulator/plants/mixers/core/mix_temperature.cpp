// Plant 10's temperature model.
#include "simulator/plants/mixers/core/mix_temperature.h"

#include <algorithm>

namespace brenvik {

namespace {
// Adds 2 to a progress count; true (and the count back to 0) once it passes `limit`.
bool advance(int& count, int limit) {
    count += 2;
    if (count <= limit) return false;
    count = 0;
    return true;
}
} // namespace

// Each call moves the temperature by whole degrees: up 1 on every sixth call with steam, down 1 on
// every sixth call with each inflow, and down 1 on every eleventh call without steam; decreases
// stop at kFloor.
bool MixTemperature::tick(bool steam, bool inflow1, bool inflow2) {
    float t = shown_;
    if (steam) Conta_Vapore += 2;
    // Steam adds 2 per call, so the count goes past 10 at 12, on the sixth call; without steam the
    // count holds its value.
    if (Conta_Vapore > 10) {
        t += 1;
        Conta_Vapore = 0;
    }
    if (inflow1 && advance(Conta_Carico_P1, 10)) t = std::max(t - 1, kFloor);
    if (inflow2 && advance(Conta_Carico_P2, 10)) t = std::max(t - 1, kFloor);
    if (!steam && advance(Conta_Raffreddamento, 20)) t = std::max(t - 1, kFloor);
    shown_ = t;
    Temperatura = t;
    // True once the temperature has reached the set point or gone above it.
    return static_cast<float>(Set_Point) <= t;
}

bool MixTemperature::setSetPoint(int degrees) {
    // Both bounds are inclusive; a value outside them leaves the set point as it was.
    if (degrees < kSetPointMin || degrees > kSetPointMax) return false;
    Set_Point = degrees;
    return true;
}

float MixTemperature::temperatureVolts() const {
    // Scales 100 degrees to 10 V, e.g. 85 degrees gives 8.5 V.
    return static_cast<float>(static_cast<double>(Temperatura) * 10 / 100);
}

// Dividing by 100.0 keeps the fraction, so 55 gives 5.5 V rather than 5.
float MixTemperature::setPointVolts() const { return static_cast<float>(Set_Point * 10 / 100.0); }

} // namespace brenvik

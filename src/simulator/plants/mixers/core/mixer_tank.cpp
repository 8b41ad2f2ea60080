// The mixer tank: filling and draining ticks, level code, volts and their texts.
#include "simulator/plants/mixers/core/mixer_tank.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace brenvik {

bool MixerTank::fillTick(FillLine& line, bool supply) {
    const bool flows = supply && !full();
    if (flows) height_ = std::min(height_ + kRisePerFill, static_cast<float>(kFullLitres * kDropPerDrain));
    if (line.fase) {
        line.fase = false;
        line.pulse = false;
        return false;
    }
    line.fase = true;
    line.pulse = flows;
    if (!flows) return false;
    line.delivered = std::min(line.delivered + 1, kMaxDelivered);
    ++Livello;
    return true;
}

void MixerTank::drainTick() {
    const long h = std::lround(height_) - kDropPerDrain;
    height_ = static_cast<float>(std::max(h, 0L));
    Livello = std::max(Livello - 1, 0);
}

float MixerTank::volts() const { return static_cast<float>(static_cast<double>(Livello) * 10 / kCapacity); }

int levelCode(int litres, int emptyBelow) {
    if (litres < emptyBelow) return 0;
    if (litres < 80) return 1;
    if (litres <= MixerTank::kCapacity) return 2;
    return 3;
}

std::string voltsText(float volts) {
    const double v = static_cast<double>(volts);
    if (!std::isfinite(v)) return "0.0";
    const long long hundredths = std::llround(v * 100); // half away from zero
    const long long whole = std::llabs(hundredths) / 100;
    const long long cents = std::llabs(hundredths) % 100;
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(whole);
    text += '.';
    text += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) text += static_cast<char>('0' + cents % 10);
    return text;
}

std::string plainNumber(float v) {
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e15f)
        return std::to_string(static_cast<long long>(v));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

} // namespace brenvik

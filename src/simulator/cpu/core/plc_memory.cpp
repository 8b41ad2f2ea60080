// PLC memory areas: Init_PLC, Setta_Marker, AC1_Bit and the accumulator read.
#include "simulator/cpu/core/plc_memory.h"

#include <cmath>
#include <limits>

namespace brenvik {

// Cell i goes to character 7 - i, and only a cell holding exactly 1 lights it; cell 8 is never
// read. For example, cells 0 and 2 set give "00000101".
std::string bitsText(const std::array<std::uint8_t, 9>& bits) {
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i)
        if (bits[i] == 1) s[7 - i] = '1';
    return s;
}

std::string Byte_M::Testo_Bit() const { return bitsText(Bit); }

// NaN reads as 0. Rounding uses the current rounding mode, so 2.5 gives 2 and 3.5 gives 4.
std::int32_t acToInt(float v) {
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(static_cast<double>(v));  // halves to even
    // The bounds are compared in double because a float such as 2147483648.0f is past the int32
    // range, and casting it would overflow; 3e9 clamps to INT32_MAX.
    if (r >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (r <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(r);
}

void PlcMemory::Init_PLC() {
    // Only Attivo changes, so each timer's elapsed value, preset and timer bit survive.
    for (auto& t : Mem_T) t.Attivo = false;
    for (auto& c : Mem_C) c = Elem_C{};
}

// A cell counts only when it holds exactly 1, so Valore stays within 0..255. For example, cells 0
// and 3 set give 9.
void PlcMemory::Setta_Marker() {
    for (auto& m : Marker) {
        int v = 0;
        for (int i = 0; i < 8; ++i)
            if (m.Bit[i] == 1) v += 1 << i;
        m.Valore = static_cast<std::int16_t>(v);
    }
}

std::int16_t PlcMemory::AC1_Bit(const std::string& area, int num, int bit, bool& error) const {
    error = false;
    // Cell 8 is accepted here though it belongs to no bit; T and C ignore `bit` entirely.
    const bool bitOk = bit >= 0 && bit <= 8;
    auto fail = [&] {
        error = true;
        return std::int16_t{0};
    };
    if (area == "I") return (num >= 0 && num < kNumIPBytes && bitOk) ? IP_Ing[num].Bit_Immagine[bit] : fail();
    if (area == "Q") return (num >= 0 && num < kNumIPBytes && bitOk) ? IP_Out[num].Bit_Immagine[bit] : fail();
    if (area == "M") return (num >= 0 && num < kNumMarker && bitOk) ? Marker[num].Bit[bit] : fail();
    if (area == "SM") return (num >= 0 && num < kNumSM && bitOk) ? Mem_SM[num].Bit[bit] : fail();
    if (area == "T") return (num >= 0 && num < kNumTimers) ? Mem_T[num].Uscita : fail();
    if (area == "C") return (num >= 0 && num < kNumCounters) ? Mem_C[num].Uscita : fail();
    if (area == "S") return (num >= 0 && num < kNumSBytes && bitOk) ? Mem_S[num][bit] : fail();
    return fail();
}

} // namespace brenvik

// Timer and counter boxes of Esegui_Riga (TON, TOF, TONR, CTU, CTD, CTUD) and the time base.
#include "simulator/cpu/core/cpu_ops.h"

#include <limits>

namespace brenvik {

namespace {

// Preset source of a box: K always, VW for all, AC for timers only. false = operand error.
bool readPreset(const PlcMemory& m, const DecodedLine& d, bool timer, std::int16_t& out) {
    switch (d.a2) {
    case Area::K:
        out = d.n2;
        return true;
    case Area::VW:
        if (d.n2 < 0 || d.n2 >= kNumV) return false;
        out = m.Mem_VW[d.n2];
        return true;
    case Area::AC: {
        if (!timer || d.n2 < 0 || d.n2 > 3) return false;
        const std::int32_t v = acToInt(m.Mem_AC[d.n2]);
        if (v < std::numeric_limits<std::int16_t>::min() || v > std::numeric_limits<std::int16_t>::max())
            return false;
        out = static_cast<std::int16_t>(v);
        return true;
    }
    default:
        return false;
    }
}

inline std::int16_t up(std::int16_t v) { return v < std::numeric_limits<std::int16_t>::max() ? v + 1 : v; }
inline std::int16_t down(std::int16_t v) { return v > std::numeric_limits<std::int16_t>::min() ? v - 1 : v; }

} // namespace

bool CpuOps::timerBox(PlcCpu& cpu, const DecodedLine& d, int line, unsigned stack) {
    PlcMemory& m = mem(cpu);
    if (d.n1 < 0 || d.n1 >= kNumTimers) return false;
    std::int16_t preset = 0;
    if (!readPreset(m, d, true, preset)) return false;
    Elem_T& t = m.Mem_T[d.n1];
    t.Preset = preset;
    const bool e = (d.abilita & logic::top(stack)) == 1;
    if (d.op == Op::Tof) {
        if (t.Valore >= t.Preset) {
            t.Attivo = false;
            t.Uscita = 0;
        }
        if (e && !t.Attivo) t.Uscita = 1;
        if (!e && d.fronte == 1) {
            writeFronte(cpu, line, 0);
            t.Attivo = true;
        } else if (e && d.fronte == 0) {
            writeFronte(cpu, line, 1);
            t.Valore = 0;
            t.Attivo = false;
        }
        return true;
    }
    if (t.Valore >= t.Preset) t.Uscita = 1;
    if (e) {
        if (!t.Attivo) {
            if (t.Valore < t.Preset) t.Uscita = 0;
            t.Attivo = true;
        }
    } else if (d.op == Op::Ton) {
        t.Uscita = 0;
        t.Attivo = false;
        t.Valore = 0;
    } else {
        t.Attivo = false; // TONR keeps value and bit
    }
    return true;
}

bool CpuOps::counterBox(PlcCpu& cpu, const DecodedLine& d, unsigned stack) {
    PlcMemory& m = mem(cpu);
    if (d.n1 < 0 || d.n1 >= kNumCounters) return false;
    std::int16_t preset = 0;
    if (!readPreset(m, d, false, preset)) return false;
    Elem_C& c = m.Mem_C[d.n1];
    c.Preset = preset;
    const int st[3] = {static_cast<int>(stack & 1u), static_cast<int>((stack >> 1) & 1u),
                       static_cast<int>((stack >> 2) & 1u)};
    const int ab = d.abilita;
    const bool topOn = ab == 1 && st[0] != 0;
    switch (d.op) {
    case Op::Ctu: {
        const int cu = st[1] & ab;
        if (st[0] != 0) {
            c.Uscita = 0;
            c.Valore = 0;
        }
        if (m.Mem_SM[0].Bit[1] == 1) {
            c.Fronte_1 = static_cast<std::uint8_t>(cu);
        } else if (cu == 1 && c.Fronte_1 == 0) {
            c.Fronte_1 = 1;
            c.Valore = up(c.Valore);
        } else {
            c.Fronte_1 = (cu == 1 && c.Fronte_1 == 1) ? 1 : 0;
        }
        if (c.Valore >= c.Preset) c.Uscita = 1;
        break;
    }
    case Op::Ctd: {
        const int cd = st[1] & ab;
        if (topOn) {
            c.Uscita = 0;
            c.Valore = c.Preset;
        }
        if (cd == 1 && c.Fronte_1 == 0 && !topOn) {
            c.Fronte_1 = 1;
            if (c.Uscita == 0 && c.Valore > 0) c.Valore = static_cast<std::int16_t>(c.Valore - 1);
        } else {
            c.Fronte_1 = (cd == 1 && c.Fronte_1 == 1) ? 1 : 0;
        }
        if (c.Valore == 0) c.Uscita = 1;
        break;
    }
    default: { // CTUD
        const int cd = st[1] & ab;
        const int cu = st[2] & ab;
        if (topOn) {
            c.Uscita = 0;
            c.Valore = 0;
        }
        if (cu == 1 && c.Fronte_2 == 0) {
            c.Fronte_2 = 1;
            c.Valore = up(c.Valore);
        } else {
            c.Fronte_2 = (cu == 1 && c.Fronte_2 == 1) ? 1 : 0;
        }
        if (cd == 1 && c.Fronte_1 == 0) {
            c.Fronte_1 = 1;
            c.Valore = down(c.Valore);
        } else {
            c.Fronte_1 = (cd == 1 && c.Fronte_1 == 1) ? 1 : 0;
        }
        c.Uscita = c.Valore >= c.Preset ? 1 : 0;
        break;
    }
    }
    return true;
}

void PlcCpu::tickTimeBase() {
    // Most ticks find no timer running: one look at all the flags, without a branch each.
    std::uint8_t running = 0;
    for (const auto& t : mem_.Mem_T)
        running = static_cast<std::uint8_t>(running | t.Attivo);
    if (!running) return;
    for (auto& t : mem_.Mem_T)
        if (t.Attivo) t.Valore = static_cast<std::int16_t>(t.Valore < kTimerMax ? t.Valore + 1 : kTimerMax);
}

} // namespace brenvik

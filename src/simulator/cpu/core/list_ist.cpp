// ListIst: byte, word and double-word operands, moves, conversions, arithmetic with the status
// bits SM1.0-SM1.3, increments and the 54 comparisons.
#include "simulator/cpu/core/cpu_ops.h"

#include <cstdint>
#include <limits>

namespace brenvik {

// The operand reads, writes and operations stay one case a line, as tables.
// clang-format off

namespace {

using i64 = std::int64_t;

constexpr std::uint32_t bit(Area a) { return 1u << static_cast<unsigned>(a); }
template <typename... A>
constexpr std::uint32_t areas(A... a) { return (bit(a) | ...); }

constexpr i64 kI16Min = std::numeric_limits<std::int16_t>::min();
constexpr i64 kI16Max = std::numeric_limits<std::int16_t>::max();
constexpr i64 kI32Min = std::numeric_limits<std::int32_t>::min();
constexpr i64 kI32Max = std::numeric_limits<std::int32_t>::max();

inline bool fits16(i64 v) { return v >= kI16Min && v <= kI16Max; }
inline bool fits32(i64 v) { return v >= kI32Min && v <= kI32Max; }
inline bool in(int n, int count) { return n >= 0 && n < count; }

enum class Rd { Ok, NotListed, BadIndex };

Rd read(const PlcMemory& m, Area a, int n, std::uint32_t allowed, i64& v) {
    v = 0;
    if (!(allowed & bit(a))) return Rd::NotListed;
    switch (a) {
    case Area::K: v = n; return Rd::Ok;
    case Area::IB: if (!in(n, kNumIPBytes)) return Rd::BadIndex; v = m.IP_Ing[n].Valore; return Rd::Ok;
    case Area::QB: if (!in(n, kNumIPBytes)) return Rd::BadIndex; v = m.IP_Out[n].Valore; return Rd::Ok;
    case Area::MB: if (!in(n, kNumMarker)) return Rd::BadIndex; v = m.Marker[n].Valore; return Rd::Ok;
    case Area::SMB: if (!in(n, kNumSM)) return Rd::BadIndex; v = m.Mem_SM[n].Valore; return Rd::Ok;
    case Area::VB: if (!in(n, kNumV)) return Rd::BadIndex; v = m.Mem_VB[n]; return Rd::Ok;
    case Area::VW: if (!in(n, kNumV)) return Rd::BadIndex; v = m.Mem_VW[n]; return Rd::Ok;
    case Area::VD: if (!in(n, kNumV)) return Rd::BadIndex; v = m.Mem_VD[n]; return Rd::Ok;
    case Area::AC: if (!in(n, 4)) return Rd::BadIndex; v = acToInt(m.Mem_AC[n]); return Rd::Ok;
    case Area::T: if (!in(n, kNumTimers)) return Rd::BadIndex; v = m.Mem_T[n].Valore; return Rd::Ok;
    case Area::C: if (!in(n, kNumCounters)) return Rd::BadIndex; v = m.Mem_C[n].Valore; return Rd::Ok;
    case Area::AIW: if (!in(n, kNumAIW)) return Rd::BadIndex; v = m.Mem_AIW[n]; return Rd::Ok;
    case Area::IW:
        if (!in(n, kNumIPBytes - 1)) return Rd::BadIndex;
        v = wordOf(m.IP_Ing[n].Valore, m.IP_Ing[n + 1].Valore);
        return Rd::Ok;
    case Area::QW:
        if (!in(n, kNumIPBytes - 1)) return Rd::BadIndex;
        v = wordOf(m.IP_Out[n].Valore, m.IP_Out[n + 1].Valore);
        return Rd::Ok;
    case Area::MW:
        if (!in(n, kNumMarker - 1)) return Rd::BadIndex;
        v = wordOf(m.Marker[n].Valore, m.Marker[n + 1].Valore);
        return Rd::Ok;
    default: return Rd::NotListed;
    }
}

enum class Wr { Ok, NotListed, Bad };

// Writes v into a cell. Bad: index outside the area, or a value that does not fit the cell.
Wr write(PlcMemory& m, Area a, int n, std::uint32_t allowed, i64 v) {
    if (!(allowed & bit(a))) return Wr::NotListed;
    switch (a) {
    case Area::VB: if (!in(n, kNumV) || !fits16(v)) return Wr::Bad; m.Mem_VB[n] = static_cast<std::int16_t>(v); return Wr::Ok;
    case Area::VW: if (!in(n, kNumV) || !fits16(v)) return Wr::Bad; m.Mem_VW[n] = static_cast<std::int16_t>(v); return Wr::Ok;
    case Area::VD: if (!in(n, kNumV) || !fits32(v)) return Wr::Bad; m.Mem_VD[n] = static_cast<std::int32_t>(v); return Wr::Ok;
    case Area::AC: if (!in(n, 4)) return Wr::Bad; m.Mem_AC[n] = static_cast<float>(v); return Wr::Ok;
    case Area::AQW: if (!in(n, kNumAQW) || !fits32(v)) return Wr::Bad; m.Mem_AQW[n] = static_cast<std::int32_t>(v); return Wr::Ok;
    case Area::T: if (!in(n, kNumTimers) || !fits16(v)) return Wr::Bad; m.Mem_T[n].Valore = static_cast<std::int16_t>(v); return Wr::Ok;
    case Area::C: if (!in(n, kNumCounters) || !fits16(v)) return Wr::Bad; m.Mem_C[n].Valore = static_cast<std::int16_t>(v); return Wr::Ok;
    default: return Wr::NotListed;
    }
}

struct Status {
    PlcMemory& m;
    void zeroNeg(i64 r) {
        m.Mem_SM[1].Bit[0] = r == 0 ? 1 : 0;
        m.Mem_SM[1].Bit[2] = r < 0 ? 1 : 0;
    }
    void overflow(bool on) {
        m.Mem_SM[1].Bit[1] = on ? 1 : 0;
        if (on) {
            m.Mem_SM[1].Bit[0] = 0;
            m.Mem_SM[1].Bit[2] = 0;
        }
    }
    void divByZero() { m.Mem_SM[1].Bit[3] = 1; }
};

// The bits of output byte k for a value: the first eight binary digits of its magnitude.
std::uint8_t Setta_ByteIP(i64 value) {
    std::uint64_t mag = value < 0 ? static_cast<std::uint64_t>(-value) : static_cast<std::uint64_t>(value);
    int len = 1;
    while ((mag >> len) != 0) ++len;
    return static_cast<std::uint8_t>(len <= 8 ? mag : mag >> (len - 8));
}

bool compare(i64 a, CmpRel rel, i64 b) {
    switch (rel) {
    case CmpRel::Eq: return a == b;
    case CmpRel::Ne: return a != b;
    case CmpRel::Lt: return a < b;
    case CmpRel::Le: return a <= b;
    case CmpRel::Gt: return a > b;
    default: return a >= b;
    }
}

constexpr std::uint32_t kWordIn1 = areas(Area::VW, Area::K, Area::AC, Area::AIW, Area::T, Area::C);
constexpr std::uint32_t kWordIn2 = areas(Area::VW, Area::AC, Area::T, Area::C);
constexpr std::uint32_t kDIn1 = areas(Area::VD, Area::K, Area::AC);
constexpr std::uint32_t kDIn2 = areas(Area::VD, Area::AC);

} // namespace

bool CpuOps::wordOp(PlcCpu& cpu, const DecodedLine& d, unsigned stack) {
    PlcMemory& m = mem(cpu);
    Status sm{m};
    const bool top1 = logic::top(stack) == 1;
    const bool e = (d.abilita & logic::top(stack)) == 1;
    i64 v1 = 0, v2 = 0;

    switch (d.op) {
    case Op::Movb: {
        if (!top1) return true;
        if (read(m, d.a1, d.n1, areas(Area::IB, Area::QB, Area::MB, Area::VB, Area::SMB, Area::K, Area::AC), v1) != Rd::Ok)
            return false;
        if (v1 > 255) return false;
        return write(m, d.a2, d.n2, areas(Area::VB, Area::AC), v1) != Wr::Bad;
    }
    case Op::Movw: {
        if (!e) return true;
        if (read(m, d.a1, d.n1,
                 areas(Area::IW, Area::QW, Area::MW, Area::VW, Area::T, Area::C, Area::AIW, Area::K, Area::AC),
                 v1) != Rd::Ok)
            return false;
        if (v1 > kI16Max) return false;
        return write(m, d.a2, d.n2, areas(Area::VW, Area::AQW, Area::AC), v1) != Wr::Bad;
    }
    case Op::Movd: {
        if (!top1) return true;
        if (read(m, d.a1, d.n1, kDIn1, v1) != Rd::Ok) return false;
        return write(m, d.a2, d.n2, kDIn2, v1) != Wr::Bad;
    }
    case Op::Bir: {
        if (!e) return true;
        if (!in(d.n1, kNumIPBytes)) return false;
        v1 = m.IP_Ing[d.n1].Valore;
        if (v1 > 255) return false;
        return write(m, d.a2, d.n2, areas(Area::VB, Area::AC), v1) == Wr::Ok;
    }
    case Op::Biw: {
        if (!e) return true;
        if (read(m, d.a1, d.n1, areas(Area::VB, Area::AC, Area::IB, Area::QB, Area::MB, Area::K), v1) != Rd::Ok)
            return false;
        if (v1 > 255 || !fits16(v1)) return false;
        if (d.a2 != Area::QB || !in(d.n2, kNumIPBytes)) return false;
        // The terminals take the byte at once, and its value and text with them.
        const std::uint8_t bits = Setta_ByteIP(v1);
        setOutputValue(cpu, d.n2, static_cast<std::int16_t>(v1), bits);
        writeOutputBits(cpu, d.n2, bits);
        return true;
    }
    case Op::Bti: {
        if (!e) return true;
        if (read(m, d.a1, d.n1, areas(Area::VB, Area::IB, Area::QB, Area::MB, Area::SMB, Area::AC, Area::K), v1) !=
            Rd::Ok)
            return false;
        switch (d.a2) {
        case Area::T:
            if (!in(d.n2, kNumTimers) || !fits16(v1)) return false;
            m.Mem_T[d.n2].Preset = static_cast<std::int16_t>(v1);
            return true;
        case Area::C:
            if (!in(d.n2, kNumCounters) || !fits16(v1)) return false;
            m.Mem_C[d.n2].Preset = static_cast<std::int16_t>(v1);
            return true;
        default: return write(m, d.a2, d.n2, areas(Area::VW, Area::AC), v1) == Wr::Ok;
        }
    }
    case Op::AddI: case Op::SubI: {
        if (!e) return true;
        if (read(m, d.a1, d.n1, kWordIn1, v1) != Rd::Ok || v1 > kI16Max) return false;
        if (read(m, d.a2, d.n2, kWordIn2, v2) != Rd::Ok || v2 > kI16Max) return false;
        const i64 r = d.op == Op::AddI ? v2 + v1 : v2 - v1;
        sm.zeroNeg(r);
        if (!fits16(r)) {
            sm.overflow(true);
            return true;
        }
        sm.overflow(false);
        write(m, d.a2, d.n2, kWordIn2, r);
        return true;
    }
    case Op::MulI: case Op::DivI: {
        if (!e) return true;
        if (read(m, d.a1, d.n1, kWordIn1, v1) == Rd::BadIndex) return false;
        if (read(m, d.a2, d.n2, kWordIn2, v2) == Rd::BadIndex) return false;
        i64 r;
        if (d.op == Op::DivI) {
            if (v1 == 0) {
                sm.divByZero();
                return true;
            }
            r = v2 / v1;
        } else {
            r = v2 * v1;
        }
        sm.zeroNeg(r);
        if (!fits16(r)) {
            r = kI16Max;  // kept on purpose: an overflowing product or quotient stores 32767
            sm.overflow(true);
        } else {
            sm.overflow(false);
        }
        write(m, d.a2, d.n2, kWordIn2, r);
        return true;
    }
    case Op::AddD: case Op::SubD: case Op::MulD: case Op::DivD: {
        if (!e) return true;
        const Rd r1 = read(m, d.a1, d.n1, kDIn1, v1);
        if (r1 == Rd::BadIndex || (r1 == Rd::NotListed && (d.op == Op::AddD || d.op == Op::SubD))) return false;
        const Rd r2 = read(m, d.a2, d.n2, kDIn2, v2);
        if (r2 == Rd::BadIndex) return false;
        i64 r;
        switch (d.op) {
        case Op::AddD: r = v2 + v1; break;
        case Op::SubD: r = v2 - v1; break;
        case Op::MulD: r = v2 * v1; break;
        default:
            if (v1 == 0) {
                sm.divByZero();
                return true;
            }
            r = v2 / v1;
            break;
        }
        if (!fits32(r)) {
            sm.overflow(true);
            return true;
        }
        sm.zeroNeg(r);
        sm.overflow(false);
        write(m, d.a2, d.n2, kDIn2, r);
        return true;
    }
    case Op::IncB: case Op::DecB: case Op::IncW: case Op::DecW: case Op::IncD: case Op::DecD: {
        if (!e) return true;
        Area cellArea;
        i64 lo, hi;
        switch (d.op) {
        case Op::IncB: case Op::DecB: cellArea = Area::VB; lo = -128; hi = 127; break;
        case Op::IncW: case Op::DecW: cellArea = Area::VW; lo = kI16Min; hi = kI16Max; break;
        default: cellArea = Area::VD; lo = kI32Min; hi = kI32Max; break;
        }
        const std::uint32_t allowed = bit(cellArea) | bit(Area::AC);
        if (read(m, d.a1, d.n1, allowed, v1) != Rd::Ok) return false;
        const bool inc = d.op == Op::IncB || d.op == Op::IncW || d.op == Op::IncD;
        const i64 r = inc ? v1 + 1 : v1 - 1;
        if (write(m, d.a1, d.n1, allowed, r) != Wr::Ok) {
            sm.overflow(true);  // the result does not fit the cell: not written
            return true;
        }
        sm.zeroNeg(r);
        sm.overflow(r < lo || r > hi);
        return true;
    }
    default: return false;
    }
}

int CpuOps::compareOp(PlcCpu& cpu, const DecodedLine& d, unsigned stack) {
    const PlcMemory& m = mem(cpu);
    i64 v1 = 0, v2 = 0;
    std::uint32_t allowed;
    i64 limit;
    if (d.op == Op::CmpB) {
        allowed = areas(Area::VB, Area::AC, Area::IB, Area::QB, Area::MB, Area::SMB, Area::K);
        limit = 255;
    } else if (d.op == Op::CmpW) {
        allowed =
            areas(Area::VW, Area::AC, Area::IW, Area::QW, Area::MW, Area::K, Area::AIW, Area::T, Area::C);
        limit = kI16Max;
    } else {
        allowed = areas(Area::VD, Area::AC, Area::K);
        limit = std::numeric_limits<i64>::max();
    }
    if (read(m, d.a2, d.n2, allowed, v2) != Rd::Ok || v2 > limit) return kOperandError;
    if (read(m, d.a1, d.n1, allowed, v1) != Rd::Ok || v1 > limit) return kOperandError;
    const unsigned res = compare(v1, d.rel, v2) ? 1 : 0;
    switch (d.form) {
    case CmpForm::Ld:
        return static_cast<int>(logic::push(stack, res));
    case CmpForm::And:
        return static_cast<int>(logic::andTop(stack, res));
    default:
        return static_cast<int>(logic::orTop(stack, res));
    }
}

// clang-format on

} // namespace brenvik

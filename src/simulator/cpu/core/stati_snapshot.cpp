// Texts of the element-state window's cells.
#include "simulator/cpu/core/stati_snapshot.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace brenvik {

namespace {

template <typename T, std::size_t N> const T* at(const std::array<T, N>& area, int index) {
    return index >= 0 && index < static_cast<int>(N) ? &area[index] : nullptr;
}

std::string num(long long v) { return std::to_string(v); }

} // namespace

std::string accumulatorText(float value, char decimalSeparator) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
    if (value == 0) return "0";

    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::size_t e = sci.find('e');
    std::string mantissa = sci.substr(0, e);
    std::size_t digitCount = 0;
    for (char c : mantissa)
        digitCount += (c >= '0' && c <= '9');
    if (digitCount > 7) {
        res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, 6);
        sci.assign(buf, res.ptr);
        e = sci.find('e');
        mantissa = sci.substr(0, e);
    }
    const int exponent = std::atoi(sci.c_str() + e + 1);
    const bool negative = mantissa[0] == '-';
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= 7) {
        out += digits[0];
        if (digits.size() > 1) out += decimalSeparator + digits.substr(1);
        const int a = std::abs(exponent);
        out += exponent < 0 ? "E-" : "E+";
        if (a < 10) out += '0';
        out += std::to_string(a);
    } else if (exponent >= 0) {
        const std::size_t intDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= intDigits) {
            out += digits + std::string(intDigits - digits.size(), '0');
        } else {
            out += digits.substr(0, intDigits) + decimalSeparator + digits.substr(intDigits);
        }
    } else {
        out += std::string("0") + decimalSeparator + std::string(-exponent - 1, '0') + digits;
    }
    return out;
}

StatiSnapshot takeStatiSnapshot(const PlcMemory& mem, const StatiSelection& sel, char decimalSeparator) {
    using namespace stati;
    StatiSnapshot s;
    for (int i = 0; i < 4; ++i) {
        const int n = (sel.marker >= 0 ? sel.marker : 0) + i;
        s[markerName(i)] = 'M' + num(n);
        if (const Byte_M* m = at(mem.Marker, sel.marker + i)) {
            s[markerBits(i)] = m->Testo_Bit();
            s[markerValue(i)] = num(m->Valore);
        }
    }
    for (int k = 0; k < 2; ++k) {
        s[ioBits(k)] = mem.IP_Ing[k].Testo_Bit;
        s[ioValue(k)] = num(mem.IP_Ing[k].Valore);
        s[ioBits(2 + k)] = mem.IP_Out[k].Testo_Bit;
        s[ioValue(2 + k)] = num(mem.IP_Out[k].Valore);
    }
    for (int c = 0; c < 4; ++c) {
        if (const Elem_T* t = at(mem.Mem_T, sel.timers[c])) {
            s[timer(c, Valore)] = num(t->Valore);
            s[timer(c, Set)] = num(t->Preset);
            s[timer(c, Bit)] = num(t->Uscita);
        }
    }
    for (int c = 0; c < 3; ++c) {
        if (const Elem_C* k = at(mem.Mem_C, sel.counters[c])) {
            s[counter(c, Valore)] = num(k->Valore);
            s[counter(c, Set)] = num(k->Preset);
            s[counter(c, Bit)] = num(k->Uscita);
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (const auto* v = at(mem.Mem_VB, sel.vb + i)) {
            s[vbAddress(i)] = num(sel.vb + i);
            s[vbValue(i)] = num(*v);
        }
        if (const auto* v = at(mem.Mem_VW, sel.vw + i)) {
            s[vwAddress(i)] = num(sel.vw + i);
            s[vwValue(i)] = num(*v);
        }
    }
    if (const auto* v = at(mem.Mem_VD, sel.vd)) {
        s[vdAddress] = num(sel.vd);
        s[vdValue] = num(*v);
    }
    for (int i = 0; i < 4; ++i)
        s[ac(i)] = accumulatorText(mem.Mem_AC[i], decimalSeparator);
    return s;
}

std::vector<int> changedCells(const StatiSnapshot& before, const StatiSnapshot& after) {
    std::vector<int> changed;
    for (int i = 0; i < stati::kCells; ++i)
        if (before[i] != after[i]) changed.push_back(i);
    return changed;
}

} // namespace brenvik

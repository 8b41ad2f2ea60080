// Byte-string helpers of the instruction-list core.
#include "simulator/editor/core/awl_strings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "simulator/editor/core/awl_texts.h"

namespace brenvik {

std::string trimBlanks(std::string_view s) {
    std::size_t b = 0, e = s.size();
    while (b < e && s[b] == ' ')
        ++b;
    while (e > b && s[e - 1] == ' ')
        --e;
    return std::string(s.substr(b, e - b));
}

std::string trimLeftBlanks(std::string_view s) {
    std::size_t b = 0;
    while (b < s.size() && s[b] == ' ')
        ++b;
    return std::string(s.substr(b));
}

std::string padTo(std::string_view s, std::size_t column) {
    std::string out(s);
    if (out.size() < column) out.append(column - out.size(), ' ');
    return out;
}

std::string upperCp1252(std::string_view s) {
    std::string out(s);
    for (char& ch : out) {
        auto c = static_cast<unsigned char>(ch);
        if (c >= 'a' && c <= 'z')
            c = static_cast<unsigned char>(c - 32);
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
            c = static_cast<unsigned char>(c - 32);
        else if (c == 0x9A || c == 0x9C || c == 0x9E)
            c = static_cast<unsigned char>(c - 16);
        else if (c == 0xFF)
            c = 0x9F;
        ch = static_cast<char>(c);
    }
    return out;
}

long long leadingNumber(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    long long value = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        if (value < 1'000'000'000'000LL) value = value * 10 + (s[i] - '0');
    }
    return negative ? -value : value;
}

double basicVal(std::string_view s) {
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < s.size() && s[i] == ' ')
            ++i;
    };
    auto isDigit = [&](std::size_t k) { return k < s.size() && s[k] >= '0' && s[k] <= '9'; };
    skipBlanks();
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    double value = 0;
    for (; isDigit(i); ++i)
        value = value * 10 + (s[i] - '0');
    if (i < s.size() && s[i] == '.') {
        double scale = 0.1;
        for (++i; isDigit(i); ++i, scale /= 10)
            value += (s[i] - '0') * scale;
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e' || s[i] == 'D' || s[i] == 'd')) {
        std::size_t k = i + 1;
        bool negativeExponent = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-')) negativeExponent = s[k++] == '-';
        if (isDigit(k)) {
            int exponent = 0;
            for (; isDigit(k); ++k)
                exponent = std::min(exponent * 10 + (s[k] - '0'), 1000);
            value *= std::pow(10.0, negativeExponent ? -exponent : exponent);
        }
    }
    return negative ? -value : value;
}

std::int16_t toInt16(std::string_view s, bool& overflow) {
    double v = std::nearbyint(basicVal(s));
    overflow = !(v >= INT16_MIN && v <= INT16_MAX);
    if (overflow) return v < 0 ? INT16_MIN : INT16_MAX;
    return static_cast<std::int16_t>(v);
}

namespace awl_texts {
std::string basicStr(long long n) { return n < 0 ? std::to_string(n) : ' ' + std::to_string(n); }
} // namespace awl_texts

} // namespace brenvik

// Small byte-string helpers shared by the instruction-list parser, writer and validator:
// blank trimming, padding to a column and upper-casing as the single-byte code page does it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace brenvik {

// Removes leading and trailing blanks (spaces only, as the classic Trim does).
std::string trimBlanks(std::string_view s);
// Removes leading blanks only.
std::string trimLeftBlanks(std::string_view s);
// Appends blanks up to `column` characters; a longer text is returned unchanged.
std::string padTo(std::string_view s, std::size_t column);
// Upper-cases ASCII and the Windows-1252 accented letters.
std::string upperCp1252(std::string_view s);
// True when `s` begins with `prefix` (case-sensitive).
inline bool startsWith(std::string_view s, std::string_view prefix) {
    return s.substr(0, prefix.size()) == prefix;
}

// The number at the start of `s` as the classic Val reads it: blanks skipped, sign, digits,
// decimals and an exponent (E or D); 0 when there is none.
double basicVal(std::string_view s);
// basicVal rounded half to even into 16 bits; `overflow` is set (and the value clipped) when it
// does not fit.
std::int16_t toInt16(std::string_view s, bool& overflow);
// Leading decimal value of `s` without range limit (saturating at a large value).
long long leadingNumber(std::string_view s);

} // namespace brenvik

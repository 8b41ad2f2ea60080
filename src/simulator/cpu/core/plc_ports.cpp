// Byte states and their strings, and the string fallbacks of the row ports.
#include "simulator/cpu/core/plc_ports.h"

namespace brenvik {

// A character other than '1' lights nothing. For example, "1010" lights bits 0 and 2, giving 5.
std::uint8_t litBits(const std::string& stato) {
    std::uint8_t bits = 0;
    const std::size_t n = stato.size() < 8 ? stato.size() : 8;
    for (std::size_t i = 0; i < n; ++i)
        if (stato[i] == '1') bits = static_cast<std::uint8_t>(bits | (1u << i));
    return bits;
}

// On false, `bits` is left untouched; any length other than 8 or any character other than '0'/'1'
// rejects.
bool plainState(const std::string& stato, std::uint8_t& bits) {
    if (stato.size() != 8) return false;
    std::uint8_t b = 0;
    for (int i = 0; i < 8; ++i) {
        if (stato[i] == '1')
            b = static_cast<std::uint8_t>(b | (1u << i));
        else if (stato[i] != '0')
            return false;
    }
    bits = b;
    return true;
}

// 5 gives "10100000", the reverse of reversedText.
std::string stateText(std::uint8_t bits) {
    std::string s(8, '0');
    for (int i = 0; i < 8; ++i)
        if (bits & (1u << i)) s[i] = '1';
    return s;
}

// Built once at static initialisation: row b holds b's eight characters, bit 7 first, so 5 gives
// "00000101".
const std::array<std::array<char, 8>, 256> kReversedTexts = [] {
    std::array<std::array<char, 8>, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            t[b][7 - i] = static_cast<char>('0' + ((b >> i) & 1));
    return t;
}();

std::string reversedText(std::uint8_t bits) { return std::string(kReversedTexts[bits].data(), 8); }

InputRowBytes InputRowPort::bytes() const {
    InputRowBytes b;
    b.bits = litBits(Stato_I());
    b.value = Stato_IB();
    std::uint8_t reversed = 0;
    // When Stato_BitI is not plain, bitI stays 0 and bitIPlain tells the reader to use the string
    // instead.
    b.bitIPlain = plainState(Stato_BitI(), reversed);
    // plainState reads bit 0 first; the reversed string has bit 7 first
    for (int i = 0; i < 8; ++i)
        if (reversed & (1u << i)) b.bitI = static_cast<std::uint8_t>(b.bitI | (1u << (7 - i)));
    return b;
}

// Builds the string each time; setStato_Q then raises the change only if the state differs from
// the last one.
void OutputRowPort::setStatoBits(std::uint8_t bits) { setStato_Q(stateText(bits)); }

} // namespace brenvik

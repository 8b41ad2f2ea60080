// What the CPU needs of the things around it: the input and output LED rows of the panel and
// the output side of a linked plant. The panel models and the plant models implement these.
// The scan moves bytes through the rows; their strings are built only when someone asks.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace brenvik {

// An input row as the scan reads it.
struct InputRowBytes {
    std::uint8_t bits = 0;  // bit i set: character i+1 of Stato_I is "1"
    std::uint8_t value = 0; // Stato_IB
    std::uint8_t bitI = 0;  // Stato_BitI as bits (character 1 is bit 7), when bitIPlain
    bool bitIPlain = true;  // Stato_BitI is eight "0"/"1" characters; else read the string
};

// An input LED row (IB0 or IB1) as the CPU reads it.
class InputRowPort {
public:
    virtual ~InputRowPort() = default;
    virtual std::string Stato_I() const = 0;    // 8 characters "0"/"1", bit 0 first
    virtual std::uint8_t Stato_IB() const = 0;  // the byte's value
    virtual std::string Stato_BitI() const = 0; // 8 characters, bit 7 first
    // The three properties as bytes (what every scan reads); by default derived from them.
    virtual InputRowBytes bytes() const;
};

// An output LED row (QB0 or QB1) as the CPU writes it. Setting a state that differs from the
// last one announced raises the row's change synchronously, before the setter returns.
class OutputRowPort {
public:
    virtual ~OutputRowPort() = default;
    virtual std::string Stato_Q() const = 0;
    virtual void setStato_Q(const std::string& stato) = 0;
    // The same as setStato_Q with the eight "0"/"1" characters of `bits` (bit 0 first).
    virtual void setStatoBits(std::uint8_t bits);
};

// The output property of a linked plant control (a 16-character Stato_Uscite). Writing drives
// the plant at once, before the write returns.
class PlantOutputPort {
public:
    virtual ~PlantOutputPort() = default;
    virtual std::string statoUscite() const = 0;
    virtual void setStatoUscite(const std::string& stato) = 0;
};

// ---- Byte states and their strings ----
// The bits a state string lights: bit i set when character i+1 is "1" (short strings light
// less, characters after the eighth light nothing).
std::uint8_t litBits(const std::string& stato);
// True, with `bits`, when the string is exactly eight "0"/"1" characters (bit 0 first).
bool plainState(const std::string& stato, std::uint8_t& bits);
// Eight "0"/"1" characters of a byte: bit 0 first (a Stato_Byte) or bit 7 first.
std::string stateText(std::uint8_t bits);
std::string reversedText(std::uint8_t bits);
// Writes reversedText(bits) into `text` (no allocation once it holds eight characters).
extern const std::array<std::array<char, 8>, 256> kReversedTexts;
inline void writeReversedText(std::string& text, std::uint8_t bits) {
    if (text.size() != 8) text.assign(8, '0');
    std::memcpy(text.data(), kReversedTexts[bits].data(), 8);
}

} // namespace brenvik

// The PLC memory areas: input and output bytes, markers, S bits, special memory, timers,
// counters, the three V stores, accumulators, analog words, the two stacks and Riga_PC.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brenvik {

// One input or output byte. Bit cells 0..7 are the byte's bits; cell 8 belongs to no bit.
struct Byte_IP {
    std::array<std::uint8_t, 9> Bit_Fisico{};   // inputs: live terminals; outputs: terminals
    std::array<std::uint8_t, 9> Bit_Immagine{}; // process image of the scan
    std::int16_t Valore = 0;
    std::string Testo_Bit; // 8 characters, bit 7 first
};

// One marker byte. Valore is kept equal to the value of bit cells 0..7.
struct Byte_M {
    std::array<std::uint8_t, 9> Bit{};
    std::int16_t Valore = 0;
    std::string Testo_Bit() const; // 8 characters, bit 7 first
};

// One special-memory byte. Valore is written only for SMB28/SMB29 (the potentiometers).
struct Byte_SM {
    std::array<std::uint8_t, 9> Bit{};
    std::int16_t Valore = 0;
};

struct Elem_T {
    std::int16_t Valore = 0; // elapsed ticks, 0..32760
    std::int16_t Preset = 0;
    std::uint8_t Uscita = 0; // timer bit
    bool Attivo = false;     // timing: the time base advances it
};

struct Elem_C {
    std::int16_t Valore = 0;
    std::int16_t Preset = 0;
    std::uint8_t Uscita = 0; // counter bit
    std::uint8_t Fronte_1 = 0;
    std::uint8_t Fronte_2 = 0;
};

constexpr int kNumIPBytes = 2;   // IB0..IB1, QB0..QB1
constexpr int kNumMarker = 5;    // MB0..MB4
constexpr int kNumSBytes = 5;    // S0..S4
constexpr int kNumSM = 31;       // SMB0..SMB30
constexpr int kNumTimers = 41;   // T0..T40
constexpr int kNumCounters = 21; // C0..C20
constexpr int kNumV = 101;       // VB/VW/VD 0..100
constexpr int kNumAC = 5;        // AC0..AC3 (cell 4 never addressed)
constexpr int kNumAIW = 5;       // AIW0, AIW2, AIW4 at their own indexes
constexpr int kNumAQW = 3;       // AQW0, AQW2
constexpr int kStackLevels = 8;
constexpr std::int16_t kTimerMax = 32760;

// The logic stack: eight levels holding 0 or 1, level i in bit i (the top in bit 0). Reading a
// level gives it as the Integer the program sees.
struct LogicStack {
    std::uint8_t bits = 0;
    std::int16_t operator[](int level) const { return static_cast<std::int16_t>((bits >> level) & 1); }
    static constexpr int size() { return kStackLevels; }
};

// Every memory area of the CPU, all fixed size. Zero at start.
struct PlcMemory {
    std::array<Byte_IP, kNumIPBytes> IP_Ing{};
    std::array<Byte_IP, kNumIPBytes> IP_Out{};
    std::array<Byte_M, kNumMarker> Marker{};
    std::array<std::array<std::uint8_t, 9>, kNumSBytes> Mem_S{}; // cells hold 0 or 1
    std::array<Byte_SM, kNumSM> Mem_SM{};
    std::array<Elem_T, kNumTimers> Mem_T{};
    std::array<Elem_C, kNumCounters> Mem_C{};
    std::array<std::int16_t, kNumV> Mem_VB{}; // Integer cells: may hold values outside 0..255
    std::array<std::int16_t, kNumV> Mem_VW{};
    std::array<std::int32_t, kNumV> Mem_VD{};
    std::array<float, kNumAC> Mem_AC{};
    std::array<std::int32_t, kNumAIW> Mem_AIW{};
    std::array<std::int32_t, kNumAQW> Mem_AQW{};
    LogicStack Stak{};                                 // logic stack, top at level 0
    std::array<std::int16_t, kStackLevels> Stak_Ret{}; // return lines, top at 0
    int Ret_Depth = 0;                                 // return lines in use, 0..8
    std::int16_t Riga_PC = 0;

    // Stops every timer (values stay) and clears every counter.
    void Init_PLC();
    // Recomputes Valore of every marker byte from its bit cells 0..7.
    void Setta_Marker();
    // Reads one bit operand by its area letters ("I", "Q", "M", "SM", "T", "C", "S"): inputs and
    // outputs from their images. error = true for an unknown area or an index outside the area.
    std::int16_t AC1_Bit(const std::string& area, int num, int bit, bool& error) const;
};

// Integer read of an accumulator: nearest integer, halves to even, clamped to 32 bits.
std::int32_t acToInt(float v);
// A word over two byte values (IWn, QWn, MWn): byte n high, byte n+1 low, signed 16 bits.
inline std::int16_t wordOf(std::int16_t hi, std::int16_t lo) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(((hi & 0xFF) << 8) | (lo & 0xFF)));
}
// Eight "0"/"1" characters of bits 0..7, bit 7 first.
std::string bitsText(const std::array<std::uint8_t, 9>& bits);

} // namespace brenvik

// Process images (input rows -> input image, output image -> output rows), the special bits
// and their clocks, the scan-time clock, the potentiometers and the analog channels.
#include "simulator/cpu/core/plc_cpu.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace brenvik {

namespace {

// Bit cells 0..7 of a byte as 0/1 values.
constexpr std::array<std::array<std::uint8_t, 8>, 256> kBitCells = [] {
    std::array<std::array<std::uint8_t, 8>, 256> t{};
    for (int b = 0; b < 256; ++b)
        for (int i = 0; i < 8; ++i)
            t[b][i] = static_cast<std::uint8_t>((b >> i) & 1);
    return t;
}();

inline void unpackBits(std::array<std::uint8_t, 9>& cells, std::uint8_t bits) {
    std::memcpy(cells.data(), kBitCells[bits].data(), 8);
}

// One input row into input byte b: terminals (and the image when `image`), value, display text.
[[gnu::noinline]] void readInputRow(const InputRowPort* row, const InputRowBytes& in, Byte_IP& b,
                                    bool image) {
    unpackBits(b.Bit_Fisico, in.bits);
    if (image) unpackBits(b.Bit_Immagine, in.bits);
    b.Valore = static_cast<std::int16_t>(in.value);
    if (in.bitIPlain)
        writeReversedText(b.Testo_Bit, in.bitI);
    else
        b.Testo_Bit = row->Stato_BitI();
}

// The four bytes of a row as one word, to compare them at once.
inline std::uint32_t asWord(const InputRowBytes& in) {
    static_assert(sizeof(InputRowBytes) == sizeof(std::uint32_t));
    std::uint32_t w = 0;
    std::memcpy(&w, &in, sizeof w);
    return w;
}

} // namespace

// A missing row reads as all off. An input byte that nothing has written since the last scan
// read it, read again from an unchanged row (with a plain Stato_BitI), stays as it is.
void PlcCpu::Aggiorna_IP_Ing() {
    for (int k = 0; k < kNumIPBytes; ++k) {
        const InputRowPort* row = si_[k];
        const InputRowBytes in = row ? row->bytes() : InputRowBytes{};
        if (((inKnown_ >> k) & 1u) && in.bitIPlain && asWord(in) == asWord(inRead_[k])) [[likely]]
            continue;
        readInputRow(row, in, mem_.IP_Ing[k], true);
        inRead_[k] = in;
        inKnown_ = static_cast<std::uint8_t>(inKnown_ | (1u << k));
    }
}

void PlcCpu::SI_Change(int k) {
    if (k < 0 || k >= kNumIPBytes || !si_[k]) return;
    readInputRow(si_[k], si_[k]->bytes(), mem_.IP_Ing[k], false);
    inKnown_ = static_cast<std::uint8_t>(inKnown_ & ~(1u << k));
}

void PlcCpu::writeOutputBits(int k, std::uint8_t bits) {
    Byte_IP& b = mem_.IP_Out[k];
    unpackBits(b.Bit_Immagine, bits);
    unpackBits(b.Bit_Fisico, bits);
    outImage_[k] = bits;
    outputTouched(k);
}

void PlcCpu::setOutputValue(int k, std::int16_t valore, std::uint8_t bits) {
    Byte_IP& b = mem_.IP_Out[k];
    b.Valore = valore;
    writeReversedText(b.Testo_Bit, bits);
}

// The image byte is the one the program's writes kept; terminals, value and text are written
// only when it differs from the last one handed out (or something else wrote them since).
void PlcCpu::Setta_Uscite() {
    for (int k = 0; k < kNumIPBytes; ++k) {
        const std::uint8_t v = outImage_[k];
        const std::uint8_t mask = static_cast<std::uint8_t>(1u << k);
        if (!(outSettled_ & mask) || outSent_[k] != v) {
            Byte_IP& b = mem_.IP_Out[k];
            unpackBits(b.Bit_Fisico, v);
            setOutputValue(k, v, v);
            outSent_[k] = v;
            outSettled_ = static_cast<std::uint8_t>(outSettled_ | mask);
        }
        if (sq_[k]) sq_[k]->setStatoBits(v); // a linked plant reacts inside this call
    }
}

// The text goes with the value: a watch on the byte shows both.
void PlcCpu::Reset_IP_Out() {
    for (int k = 0; k < kNumIPBytes; ++k) {
        Byte_IP& b = mem_.IP_Out[k];
        for (int i = 0; i < 8; ++i)
            b.Bit_Fisico[i] = b.Bit_Immagine[i] = 0;
        setOutputValue(k, 0, 0);
        outImage_[k] = 0;
        outputTouched(k);
    }
    for (auto* row : sq_)
        if (row) row->setStatoBits(0);
}

void PlcCpu::Azzera_IP() {
    for (auto& b : mem_.IP_Ing) {
        b.Bit_Fisico.fill(0);
        b.Bit_Immagine.fill(0);
        b.Valore = 0;
        b.Testo_Bit = "00000000";
    }
    for (int k = 0; k < kNumIPBytes; ++k) {
        Byte_IP& b = mem_.IP_Out[k];
        b.Bit_Fisico.fill(0);
        b.Bit_Immagine.fill(0);
        setOutputValue(k, 0, 0);
    }
    outImage_.fill(0);
    outSettled_ = 0;
    inKnown_ = 0;
}

void PlcCpu::SM_Set() {
    auto& sm0 = mem_.Mem_SM[0].Bit;
    const std::uint8_t start[8] = {1, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 8; ++i)
        sm0[i] = start[i];
    for (int i = 0; i < 8; ++i)
        mem_.Mem_SM[1].Bit[i] = 0;
}

void PlcCpu::setPotenziometro(int k, int value) {
    if (k < 0 || k > 1) return;
    if (value < 0) value = 0;
    if (value > 255) value = 255;
    mem_.Mem_SM[28 + k].Valore = static_cast<std::int16_t>(value);
}

void PlcCpu::tickSM05() {
    statoSM05_ = statoSM05_ == 0 ? 1 : 0;
    mem_.Mem_SM[0].Bit[5] = statoSM05_;
}

void PlcCpu::tickSM04() {
    statoSM04_ = statoSM04_ == 0 ? 1 : 0;
    mem_.Mem_SM[0].Bit[4] = statoSM04_;
}

namespace {

// Whole number not above v, saturated to the 32-bit range (NaN gives 0).
std::int32_t floorSaturated(double v) {
    if (std::isnan(v)) return 0;
    const double f = std::floor(v);
    if (f >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (f <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

} // namespace

void PlcCpu::tickIO() {
    const double inScale = aiMilliAmpere ? 20.0 : 10.0;
    for (int i = 0; i < 3; ++i)
        mem_.Mem_AIW[2 * i] = floorSaturated(static_cast<double>(Val_AI[i]) * 32000.0 / inScale);
    const std::int64_t outScale = aqMilliAmpere ? 20 : 10;
    for (int j = 0; j < 2; ++j)
        Val_AQ[j] = static_cast<float>(static_cast<double>(mem_.Mem_AQW[2 * j] * outScale) / 32000.0);
    if (onIOTick) onIOTick();
}

// The scan time is the difference of two readings of the millisecond tick count.
void PlcCpu::StartTimer() { tempoInizio_ = timers_.tickCountMs(); }

void PlcCpu::StopTimer() {
    scanEnd_ = timers_.tickCountMs();
    Tempo_Ciclo = scanEnd_ - tempoInizio_;
}

} // namespace brenvik

// Process images (input rows -> input image, output image -> output rows), the special bits
// and their clocks, the scan-time clock, the potentiometers and the analog channels.
#include "simulator/cpu/core/plc_cpu.h"

#include <cmath>
#include <limits>

namespace brenvik {

void PlcCpu::Aggiorna_IP_Ing() {
    for (int k = 0; k < kNumIPBytes; ++k) {
        Byte_IP& b = mem_.IP_Ing[k];
        InputRowPort* row = si_[k];
        if (!row) {
            for (int i = 0; i < 8; ++i) b.Bit_Fisico[i] = b.Bit_Immagine[i] = 0;
            b.Valore = 0;
            b.Testo_Bit = "00000000";
            continue;
        }
        const std::string s = row->Stato_I();
        for (int i = 0; i < 8; ++i) {
            const std::uint8_t v = (i < static_cast<int>(s.size()) && s[i] == '1') ? 1 : 0;
            b.Bit_Fisico[i] = v;
            b.Bit_Immagine[i] = v;
        }
        b.Valore = static_cast<std::int16_t>(row->Stato_IB() & 0xFF);
        b.Testo_Bit = row->Stato_BitI();
    }
}

void PlcCpu::SI_Change(int k) {
    if (k < 0 || k >= kNumIPBytes || !si_[k]) return;
    Byte_IP& b = mem_.IP_Ing[k];
    const std::string s = si_[k]->Stato_I();
    for (int i = 0; i < 8; ++i) b.Bit_Fisico[i] = (i < static_cast<int>(s.size()) && s[i] == '1') ? 1 : 0;
    b.Valore = static_cast<std::int16_t>(si_[k]->Stato_IB() & 0xFF);
    b.Testo_Bit = si_[k]->Stato_BitI();
}

void PlcCpu::Setta_Uscite() {
    for (int k = 0; k < kNumIPBytes; ++k) {
        Byte_IP& b = mem_.IP_Out[k];
        std::string stato(8, '0');
        int v = 0;
        for (int i = 0; i < 8; ++i) {
            b.Bit_Fisico[i] = b.Bit_Immagine[i];
            if (b.Bit_Immagine[i] == 1) {
                v += 1 << i;
                stato[i] = '1';
            }
        }
        b.Valore = static_cast<std::int16_t>(v);
        b.Testo_Bit = bitsText(b.Bit_Immagine);
        if (sq_[k]) sq_[k]->setStato_Q(stato);  // a linked plant reacts inside this call
    }
}

void PlcCpu::Reset_IP_Out() {
    for (auto& b : mem_.IP_Out) {
        for (int i = 0; i < 8; ++i) b.Bit_Fisico[i] = b.Bit_Immagine[i] = 0;
        b.Valore = 0;
    }
    for (auto* row : sq_)
        if (row) row->setStato_Q("00000000");
}

void PlcCpu::Azzera_IP() {
    for (auto* bytes : {&mem_.IP_Ing, &mem_.IP_Out})
        for (auto& b : *bytes) {
            b.Bit_Fisico.fill(0);
            b.Bit_Immagine.fill(0);
            b.Valore = 0;
            b.Testo_Bit = "00000000";
        }
}

void PlcCpu::SM_Set() {
    auto& sm0 = mem_.Mem_SM[0].Bit;
    const std::uint8_t start[8] = {1, 1, 0, 0, 0, 0, 1, 0};
    for (int i = 0; i < 8; ++i) sm0[i] = start[i];
    for (int i = 0; i < 8; ++i) mem_.Mem_SM[1].Bit[i] = 0;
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

void PlcCpu::StartTimer() { tempoInizio_ = timers_.nowMicros(); }

void PlcCpu::StopTimer() { Tempo_Ciclo = (timers_.nowMicros() - tempoInizio_) / 1000; }

} // namespace brenvik

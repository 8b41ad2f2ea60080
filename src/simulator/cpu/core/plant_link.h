// The PLC side of the plant link: Tabella_Processi (plant number -> caption, window, control and
// its properties) and the output merge SQ_Change runs when an output LED row changes.
#pragma once

#include "simulator/cpu/core/plc_ports.h"

#include <array>
#include <string>

namespace brenvik {

class PlcCpu;

struct VoceProcesso {
    int numero;
    const char* caption;       // menu caption (single-byte text)
    const char* finestra;      // plant window
    const char* controllo;     // control instance on the window
    const char* tipo;          // control type
    const char* proprietaIn;   // input property (a Stato_Ingressi)
    const char* proprietaOut;  // output property (a Stato_Uscite)
    const char* analogici;     // analog values exchanged with the CPU ("" for none)
};

constexpr int kNumProcessi = 18;
extern const std::array<VoceProcesso, kNumProcessi> Tabella_Processi;

// Writes q0 over characters 1..8 and q1 over 9..16 of cur, each only as far as cur reaches;
// cur keeps its length and any characters past the sixteenth.
std::string mergeOutputString(std::string cur, const std::string& q0, const std::string& q1);

// SQ_Change: with a plant linked (cpu.Processo_Aperto, Processo_Num 0..17) reads QB0 and QB1
// from the output rows and writes them into the plant's output string. plant may be null.
void SQ_Change(const PlcCpu& cpu, PlantOutputPort* plant);

} // namespace brenvik

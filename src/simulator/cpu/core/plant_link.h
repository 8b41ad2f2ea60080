// The PLC side of the plant link: the number of plants and the output merge SQ_Change runs when an
// output LED row changes. The plants themselves are listed in the plant catalog.
#pragma once

#include "simulator/cpu/core/plc_ports.h"

#include <array>
#include <string>

namespace brenvik {

class PlcCpu;

// The number of training plants, 00 to 17: the plant menu's items and the rows of the plant
// catalog.
constexpr int kNumPlants = 18;

// Writes q0 over characters 1..8 and q1 over 9..16 of cur, each only as far as cur reaches;
// cur keeps its length and any characters past the sixteenth.
std::string mergeOutputString(std::string cur, const std::string& q0, const std::string& q1);

// SQ_Change: with a plant linked (cpu.Processo_Aperto, Processo_Num below kNumPlants) reads QB0 and
// QB1 from the output rows and writes them into the plant's output string. plant may be null.
void SQ_Change(const PlcCpu& cpu, PlantOutputPort* plant);

} // namespace brenvik

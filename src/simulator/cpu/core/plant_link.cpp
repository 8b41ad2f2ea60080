// The output merge of SQ_Change.
#include "simulator/cpu/core/plant_link.h"

#include "simulator/cpu/core/plc_cpu.h"

namespace brenvik {

// cur is taken by value, so the caller's string is left untouched and a changed copy is returned.
// For example, a cur of 20 characters gets q0 at 0..7 and q1 at 8..15, and keeps 16..19.
std::string mergeOutputString(std::string cur, const std::string& q0, const std::string& q1) {
    auto overwrite = [&cur](std::size_t at, const std::string& part) {
        // The bounds stop at the end of part, at eight characters, and at the end of cur. With a
        // cur of 10 characters, q1 fills only positions 8 and 9.
        for (std::size_t i = 0; i < part.size() && i < 8 && at + i < cur.size(); ++i)
            cur[at + i] = part[i];
    };
    overwrite(0, q0);
    overwrite(8, q1);
    return cur;
}

void SQ_Change(const PlcCpu& cpu, PlantOutputPort* plant) {
    if (!cpu.Processo_Aperto || !plant || cpu.Processo_Num >= kNumPlants) return;
    // A missing output row counts as eight zeros, so the merge still overwrites that byte's eight
    // characters.
    const std::string q0 = cpu.outputRow(0) ? cpu.outputRow(0)->Stato_Q() : std::string("00000000");
    const std::string q1 = cpu.outputRow(1) ? cpu.outputRow(1)->Stato_Q() : std::string("00000000");
    plant->setStatoUscite(mergeOutputString(plant->statoUscite(), q0, q1));
}

} // namespace brenvik

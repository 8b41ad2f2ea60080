// Tabella_Processi and the output merge of SQ_Change.
#include "simulator/cpu/core/plant_link.h"

#include "simulator/cpu/core/plc_cpu.h"

namespace brenvik {

const std::array<VoceProcesso, kNumProcessi> Tabella_Processi = {{
    {0, "00-Marcia/Arresto M.A.T.", "frmMA", "MA", "KM", "MA_Stato_I", "MA_Stato_Q", ""},
    {1, "01-Inversione di Marcia M.A.T.", "frmInversione", "INV", "INV", "INV_StatoI", "INV_StatoQ", ""},
    {2, "02-Avviatore Stella-Triangolo", "frmSteTri", "ST", "ST", "ST_StatoI", "ST_StatoQ", ""},
    {3, "03-Ciclo Automatico di due unit\xE0", "frmSTC", "ST", "ST2", "ST_StatoI", "ST_StatoQ", ""},
    {4, "04-Ciclo Elettropneumatico con un cilindro e valvola bistabile", "frm1P", "S1", "Pist_1", "ME_StatoI",
     "ME_StatoQ", ""},
    {5, "05-Ciclo Elettropneumatico con due cilindri e valvole bistabili", "frmCicloQ", "P1", "CicloQ", "ME_StatoI",
     "ME_StatoQ", ""},
    {6, "06-Ciclo Elettropneumatico con tre cilindri e valvole bistabili", "frm3P", "P3", "Pist_3", "ME_StatoI",
     "ME_StatoQ", ""},
    {7, "07-Ciclo elettropneumatico con 4 cilindri e valvole bistabili", "frm4P", "P4", "Pist_4", "ME_StatoI",
     "ME_StatoQ", ""},
    {8, "08-Controllo Livello serbatoio", "frmLivello", "LV", "Ctr_Level0", "ME_StatoI", "ME_StatoQ", ""},
    {9, "09-Cancello Automatico", "frmCancello", "CA", "Ctr_Canc", "ME_StatoI", "ME_StatoQ", ""},
    {10, "10-Miscelatore di due liquidi con controllo temperatura", "frmMiscela", "ML", "ctr_Misc", "ME_StatiI",
     "ME_StatoQ", "writes Val_AI(0..2)"},
    {11, "11-Garage Automatico", "frmGar", "GA", "ctr_Garage", "ME_StatoI", "ME_StatoQ", ""},
    {12, "12-Miscelatore di due liquidi ", "frmMisc2", "ML", "ctr_Mis2", "ME_StatoI", "ME_StatoQ",
     "writes Val_AI(0)"},
    {13, "13-Miscelatore a quattro ingressi", "frmMisc4", "MS", "ctr_Mis4", "ME_StatoI", "ME_StatoQ",
     "writes Val_AI(0)"},
    {14, "14-Ascensore didattico", "frmAsc", "MS", "ctr_Ascensore", "ME_StatoI", "ME_StatoQ",
     "writes Val_AI(0), Val_AI(1)"},
    {15, "15-Ciclo elettropneumatico con tre cilindri e valvole monostabili", "frmPist32", "MS", "ctr_Pist_32",
     "ME_StatoI", "ME_StatoQ", ""},
    {16, "16-Semaforo Pedonale", "frmSemaf1", "CA", "ctr_Semaf1", "ME_StatoI", "ME_StatoQ", ""},
    {17, "17-Controllo analogico di posizione", "frmAssi", "MS", "ctr_Assi", "ME_StatoI", "ME_StatoQ",
     "writes Val_AI(0..2), reads Val_AQ(0)"},
}};

std::string mergeOutputString(std::string cur, const std::string& q0, const std::string& q1) {
    auto overwrite = [&cur](std::size_t at, const std::string& part) {
        for (std::size_t i = 0; i < part.size() && i < 8 && at + i < cur.size(); ++i) cur[at + i] = part[i];
    };
    overwrite(0, q0);
    overwrite(8, q1);
    return cur;
}

void SQ_Change(const PlcCpu& cpu, PlantOutputPort* plant) {
    if (!cpu.Processo_Aperto || !plant || cpu.Processo_Num >= kNumProcessi) return;
    const std::string q0 = cpu.outputRow(0) ? cpu.outputRow(0)->Stato_Q() : std::string("00000000");
    const std::string q1 = cpu.outputRow(1) ? cpu.outputRow(1)->Stato_Q() : std::string("00000000");
    plant->setStatoUscite(mergeOutputString(plant->statoUscite(), q0, q1));
}

} // namespace brenvik

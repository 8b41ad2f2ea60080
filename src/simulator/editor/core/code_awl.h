// Program-wide data of the simulator's instruction-list side: the parsed source table, the
// compiled program that the CPU executes in place, the procedure table and the project state.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brenvik {

// One compiled program line. The runtime writes only Fronte and Abilita.
struct Istruzione {
    std::string Mnemonico;
    std::string Area1, Area2, Area3;
    std::int16_t Num1 = 0, Num2 = 0, Num3 = 0;
    std::int16_t Bit1 = 0, Bit2 = 0, Bit3 = 0;
    std::int16_t Fronte = 0;
    std::int16_t Riga_Salto = 0;
    std::uint8_t N_Operandi = 0;
    std::vector<std::int16_t> Timer_Salto; // element 0 unused; 1..n timer numbers
    std::int16_t Abilita = 0;
    std::int16_t SCR_Inizio = 0;
    std::int16_t SCR_Fine = 0;
};

// One parsed instruction line of the project.
struct Riga_Sorgente {
    std::string Mnemonico;
    std::string Operando1, Operando2, Operando3;
    std::uint8_t N_Operandi = 0;
    std::string Testo_Editor;
    std::string Testo_Lista;
};

// One procedure (subroutine) of the project.
struct Voce_SBR {
    std::uint8_t Numero = 0;
    std::string Nome;
    std::string Titolo;
    std::string Testo;
};

constexpr int kMaxRigheSorgente = 301; // source lines 0..300
constexpr int kMaxSBR = 64;            // procedures 1..64

// The program the CPU holds: the last one that compiled without errors, with the listing and the
// project name it was compiled from. Reading a project or a compile with errors leaves it alone,
// so Run never meets the records of a program that did not compile.
struct ProgrammaCpu {
    std::vector<Istruzione> Programma; // the runtime writes only Fronte and Abilita
    std::vector<std::string> Listato;  // Testo_Lista of lines 0..N_Righe
    std::int16_t N_Righe = 0;
    std::string Nome_Progetto;
};

enum ModoEditor : std::uint8_t { Editor_Nessuno = 0, Editor_Modifica = 1, Editor_Nuovo = 2, Editor_Apri = 3 };

// Everything the editor, the compiler and the CPU share. The program keeps one instance for
// its whole run; tests make their own.
struct CodeAWL {
    std::vector<Istruzione> Programma;
    std::array<Riga_Sorgente, kMaxRigheSorgente> Righe_Sorgente{};
    std::int16_t N_Righe = 0;
    std::array<Voce_SBR, kMaxSBR + 1> Tab_SBR{};
    std::uint8_t N_SBR = 0;

    std::string Testo_Main;
    std::string Lista_Compilazione;
    std::string Nome_Progetto; // the project file's name as the file system holds it, like Path_Progetto
    std::string Path_Progetto;
    std::uint8_t Modo_Editor = Editor_Nessuno;
    std::uint8_t Programma_Caricato = 0;
    ProgrammaCpu InCpu;          // what Run executes while Programma_Caricato is 1
    std::uint32_t loadCount = 0; // programs handed to InCpu so far (each compile without errors)
    std::string Acapo = "\r\n";
    bool Errore_Lettura = false;
    bool Salvataggio_Annullato = false;
    std::string Path_Help;
    std::string Path_Panel;
    std::string Pagina_Help;
};

// A compile without errors hands Programma, its listing and the project name to the CPU.
inline void handToCpu(CodeAWL& code) {
    ProgrammaCpu& p = code.InCpu;
    p.Programma = code.Programma;
    p.N_Righe = code.N_Righe;
    p.Listato.clear();
    for (int i = 0; i <= code.N_Righe && i < kMaxRigheSorgente; ++i)
        p.Listato.push_back(code.Righe_Sorgente[static_cast<std::size_t>(i)].Testo_Lista);
    p.Nome_Progetto = code.Nome_Progetto;
    ++code.loadCount;
}

} // namespace brenvik

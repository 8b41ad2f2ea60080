// Compact form of one Programma line, built once when a program is loaded: opcode and operand
// areas as small enums, so Esegui_Riga is one switch without string work or allocation.
#pragma once

#include <cstdint>
#include <string>

namespace brenvik {

// The opcodes and areas stay laid out by family.
// clang-format off
enum class Op : std::uint8_t {
    // program flow
    Netw, Mend, Sbr, Cret, Ret, Call, Jmp, Lbl, Lscr, Scre,
    // bit logic
    Ld, Ldn, Ldi, Ldni, A, An, Ai, Ani, O, On, Oi, Oni, Not, Eu, Ed, Ald, Old, Lps, Lrd, Lpp,
    Out, OutI, Set, SetI, Reset, ResetI, Nop,
    // "=" resolved by operand area (cell: the bit cell written), and a bit instruction whose
    // operand names no cell (a run-time error when it runs)
    OutQ, OutM, OutS, BadOperand,
    // timers and counters
    Ton, Tof, Tonr, Ctu, Ctd, Ctud,
    // byte, word and double-word
    Movb, Movw, Movd, Bir, Biw, Bti,
    AddI, SubI, MulI, DivI, AddD, SubD, MulD, DivD,
    IncB, DecB, IncW, DecW, IncD, DecD,
    CmpB, CmpW, CmpD,
    // accepted without effect
    Inert,
    // not an instruction of the CPU
    Unknown,
    // after the last line: a program that runs past its end stops there with the run-time error
    PastEnd,
};

enum class Area : std::uint8_t {
    None, I, Q, M, SM, T, C, S, K, IB, QB, MB, VB, SMB, AC, IW, QW, MW, VW, AIW, AQW, VD, Other,
};
// clang-format on

// Area letters as the compiler stores them ("I", "VW", "K" ...); anything else is Area::Other.
Area areaFromText(const std::string& text);

// Comparison form and relation, for Op::CmpB/CmpW/CmpD.
enum class CmpForm : std::uint8_t { Ld, And, Or };
enum class CmpRel : std::uint8_t { Eq, Ne, Lt, Le, Gt, Ge };

struct DecodedLine {
    Op op = Op::Unknown;
    Area a1 = Area::None;
    Area a2 = Area::None;
    CmpForm form = CmpForm::Ld;
    CmpRel rel = CmpRel::Eq;
    bool plain = false; // a line that PlcCpu::plainLine runs (one bit cell, or only the stack)
    std::int16_t n1 = 0, n2 = 0, bit1 = -1;
    std::int16_t fronte = 0;  // mirror of Programma[i].Fronte
    std::int16_t abilita = 0; // mirror of Programma[i].Abilita
    std::int16_t target = 0;  // Riga_Salto
    std::int16_t scrStart = 0, scrEnd = 0;
    std::uint8_t* cell = nullptr; // resolved bit cell of the LD/A/O families and of OutQ/OutM/OutS
    std::uint32_t timerFirst = 0; // Timer_Salto entries 1..n in the CPU's shared list
    std::uint32_t timerCount = 0;
};

} // namespace brenvik

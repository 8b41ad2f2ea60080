// The simulated CPU: memory, the interpreter Esegui_Riga over the decoded Programma, process
// images, special bits, the four time bases (T100m, tim1, tim2, timIO) and the analog channels.
// Run control (Run, Stop, modes, loops) is RunController's; the views only read and command.
#pragma once

#include "common/core/timer_service.h"
#include "simulator/cpu/core/decoded_line.h"
#include "simulator/cpu/core/plc_memory.h"
#include "simulator/cpu/core/plc_ports.h"
#include "simulator/editor/core/code_awl.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brenvik {

// A run-time error box: title and text (single-byte text, as every core string).
struct RunTimeError {
    std::string title;
    std::string text;
};

// Titles and texts of the two run-time error boxes.
inline constexpr const char* kRunTimeErrorTitle = "Run Time Error";
inline constexpr const char* kRunTimeErrorText = "Run Time Error! Il programma sar\xE0 terminato!";
inline constexpr const char* kUnknownInstrTitle = "Errore in Esecuzione!";

class PlcCpu {
public:
    PlcCpu(CodeAWL& code, TimerService& timers);
    ~PlcCpu();
    PlcCpu(const PlcCpu&) = delete;
    PlcCpu& operator=(const PlcCpu&) = delete;

    // The rows the CPU reads and writes (either may be null: a missing row reads as all off).
    void setInputRows(InputRowPort* si0, InputRowPort* si1);
    void setOutputRows(OutputRowPort* sq0, OutputRowPort* sq1);
    InputRowPort* inputRow(int k) const { return si_[k & 1]; }
    OutputRowPort* outputRow(int k) const { return sq_[k & 1]; }

    CodeAWL& code() { return code_; }
    const PlcMemory& memory() const { return mem_; }
    PlcMemory& memory() { return mem_; }

    // ---- Program-wide run state ----
    bool PLC_Run = false;
    bool Stop_Req = false;
    bool Processo_Aperto = false;
    std::uint8_t Processo_Num = 0;
    bool Sim_Ing2 = false;
    std::array<float, 3> Val_AI{}; // volts or milliamperes: AIW0, AIW2, AIW4
    std::array<float, 2> Val_AQ{}; // AQW0, AQW2

    // ---- Scan values of the PLC window ----
    std::int64_t Tempo_Ciclo = 0; // duration of the last complete scan, ms
    std::int64_t N_Cicli = 0;     // scans completed since Run or "Riprendi"
    bool Primo_Ciclo = false;     // first scan of a continuous or cycle-mode run

    // Interval of T100m in ms (100, 50 or 10); a running time base takes the new period.
    void setBaseTempi(int ms);
    int Base_Tempi() const { return baseTempi_; }

    // Analog units: false = "0-10 V" (start), true = "0-20 mA".
    bool aiMilliAmpere = false;
    bool aqMilliAmpere = false;

    // ---- Interpreter ----
    // Builds the compact form of the program the CPU holds (mnemonics and operand areas decoded
    // once); Run and activation call it. Lines are read from code().InCpu.Programma; only Fronte
    // and Abilita are written back, and only while that is still the program decoded.
    void decodeProgram();
    int decodedLines() const { return lineCount_; }
    // Executes the line at Riga_PC (with jumps, calls and returns continuing at once) and leaves
    // the next line in Riga_PC. Returns false after a run-time error (Riga_PC stays on the line);
    // the error, and the unrecognised-instruction message (which returns true and sets
    // Stop_Req), are then waiting in takeError(). Never shows anything itself.
    bool Esegui_Riga();
    // The run loop's Esegui_Riga: executes up to maxLines lines, one after the other, and
    // returns how many ran. It ends early after a line that raised a run-time error (ok false),
    // or that left Stop_Req set (an unrecognised instruction, or a handler of the output chain
    // at MEND: the only places where a line can set it).
    std::int64_t runLines(std::int64_t maxLines, bool& ok);
    // The error box the last line raised, if any (cleared by reading).
    std::optional<RunTimeError> takeError();

    // Logic-stack operation (0 clear, 1 push, 2 ALD, 3 OLD, 4 set top, 5 LPS, 6 LRD, 7 LPP).
    void GestStak(int op, std::int16_t value);
    // Return-stack operation (0 clear, 1 push, 2 pop).
    void GestStak_Ret(int op, std::int16_t value);

    // ---- Process images and special memory ----
    // Reads both input rows into the input bytes (terminals and image).
    void Aggiorna_IP_Ing();
    // Output image to terminals, byte values and the output rows (a row's change runs inside).
    void Setta_Uscite();
    // Clears both output bytes (bits, value and text) and sets both output rows to "00000000".
    void Reset_IP_Out();
    // Clears all input and output bytes (nothing calls it in the program).
    void Azzera_IP();
    // Start values of the special bits (SM0.0 = 1, SM0.1 = 1, SM0.6 = 1, the rest of SMB0/1 = 0).
    void SM_Set();
    // Copies input row k into the live input bits of IB k (the row's change handler).
    void SI_Change(int k);
    // Potentiometer k (0 or 1) into the byte value of SMB28 or SMB29 (0..255).
    void setPotenziometro(int k, int value);

    // ---- Time bases ----
    // Enables or disables T100m, tim1, tim2 and timIO together (Run and Stop).
    void enableTimeBases(bool on);
    bool timeBasesEnabled() const { return timeBasesOn_; }
    // One tick of each (also what the timers call).
    void tickTimeBase();            // T100m: advances every running timer
    void tickSM05();                // tim1
    void tickSM04();                // tim2
    void tickIO();                  // timIO: Val_AI -> AIW0/2/4, AQW0/2 -> Val_AQ
    std::function<void()> onIOTick; // after each timIO conversion (displays)

    // Scan-time clock (TimerService time, 64-bit).
    void StartTimer();
    void StopTimer();

private:
    friend struct CpuOps;

    // The interpreter: executes lines from Riga_PC, one call of Esegui_Riga each (OneLine: just
    // one). Riga_PC and the logic stack live in locals while lines run and are written back
    // wherever something outside the line can look at them.
    template <bool OneLine> std::int64_t run(std::int64_t maxLines, bool& ok);
    // The lines of run that touch one bit cell or only the logic stack (shared with the short
    // cut of Esegui_Riga); false for any other line.
    bool plainLine(const DecodedLine& d, unsigned& st);
    [[gnu::noinline]] bool stepLine(); // Esegui_Riga through run
    [[gnu::noinline]] void runTimeError();
    [[gnu::noinline]] void unknownInstruction(int line, const std::string& mnemonic);
    // Stops the timers of a JMP or CALL line's Timer_Salto list; false at a number past T40.
    bool stopListedTimers(const DecodedLine& d);
    void writeFronte(int line, std::int16_t v);
    void writeAbilita(int line, std::int16_t v);
    // Output image bits first..first+n-1 of IP_Out[k] (cells 0..8; cell 8 is no bit) set to v,
    // in the cells and in the image byte.
    void setOutImage(int k, int first, int n, std::uint8_t v);
    // Image and terminal bits 0..7 of IP_Out[k] from `bits` (BIW).
    void writeOutputBits(int k, std::uint8_t bits);
    // The value of IP_Out[k] and its text, which shows `bits` (the byte the value writes; BIW
    // writes the magnitude of a negative value): the only writer of either, so that the two
    // boxes of the byte in the element-state window never disagree.
    void setOutputValue(int k, std::int16_t valore, std::uint8_t bits);
    // The terminals, value or text of IP_Out[k] were written outside the end of the scan.
    void outputTouched(int k) { outSettled_ = static_cast<std::uint8_t>(outSettled_ & ~(1u << k)); }
    // The held program is the one decoded (no newer compile since) and has this line.
    bool heldIsDecoded(int line) const;

    CodeAWL& code_;
    TimerService& timers_;
    PlcMemory mem_;
    std::vector<DecodedLine> lines_;
    int lineCount_ = 0;             // program lines decoded (lines_ holds one more: the sentinel PastEnd)
    std::uint32_t decodedLoad_ = 0; // CodeAWL::loadCount of the program in lines_
    std::vector<std::string> unknownNames_;
    std::vector<std::int16_t> timerList_; // Timer_Salto entries of all lines
    std::array<InputRowPort*, 2> si_{nullptr, nullptr};
    std::array<OutputRowPort*, 2> sq_{nullptr, nullptr};
    int baseTempi_ = 100;
    bool timeBasesOn_ = false;
    std::uint8_t statoSM05_ = 0;
    std::uint8_t statoSM04_ = 0;
    std::int64_t tempoInizio_ = 0;
    std::int64_t scanEnd_ = 0; // the clock at the last MEND
    std::optional<RunTimeError> pending_;
    // The output image as bytes (bits 0..7 of the image cells), kept by every write of the CPU, so
    // that MEND hands it out without reading the cells back; the bytes the last MEND wrote to the
    // terminals, value and text, and which of them nothing has written since.
    std::array<std::uint8_t, kNumIPBytes> outImage_{};
    std::array<std::uint8_t, kNumIPBytes> outSent_{};
    std::uint8_t outSettled_ = 0;
    // The input rows as the last scan read them, and which input bytes nothing has written since.
    std::array<InputRowBytes, kNumIPBytes> inRead_{};
    std::uint8_t inKnown_ = 0;
    std::unique_ptr<Timer> t100m_, tim1_, tim2_, timIO_;
};

} // namespace brenvik

// The two ways lines run: the run loop (runLines, many lines per call) and the step path
// (Esegui_Riga, one line per call). On random programs over the instruction set both end every
// round in the same memory, images, edge memories and errors; the step path also checks the
// images and marker bytes against their definitions after every line. And the packed logic
// stack against the table of its eight levels.
#include "plc_test_support.h"

#include "simulator/cpu/core/plc_ports.h"

#include <array>
#include <random>
#include <sstream>

namespace brenvik {
namespace {

// ---- Random programs ----

class ProgramGen {
public:
    ProgramGen(std::uint32_t seed, bool faults) : rng_(seed), faults_(faults) {}

    std::vector<Istruzione> program() {
        p_.clear();
        labels_.clear();
        const int subs = pick(0, 3);
        add(line("NETWORK 1"));
        body(pick(4, 40), -1);
        add(line("MEND"));
        for (int s = 0; s < subs; ++s) {
            sbrLine_.push_back(static_cast<int>(p_.size()));
            add(line("SBR"));
            body(pick(2, 10), s);
            add(line("RET"));
        }
        resolve(subs);
        return p_;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return pick(0, 99) < percent; }
    template <std::size_t N> const char* oneOf(const char* const (&names)[N]) {
        return names[pick(0, static_cast<int>(N) - 1)];
    }
    bool fault() { return faults_ && chance(2); }

    static Istruzione line(const char* m, const char* a1 = "", int n1 = 0, int b1 = 0, const char* a2 = "",
                           int n2 = 0) {
        Istruzione l;
        l.Mnemonico = m;
        l.Area1 = a1;
        l.Num1 = static_cast<std::int16_t>(n1);
        l.Bit1 = static_cast<std::int16_t>(b1);
        l.Area2 = a2;
        l.Num2 = static_cast<std::int16_t>(n2);
        l.Abilita = 1;
        return l;
    }
    void add(Istruzione l) { p_.push_back(std::move(l)); }

    // A bit operand of the contacts: inputs, outputs, markers, special bits, timers, counters, S.
    Istruzione contact(const char* m) {
        static const char* const areas[] = {"I", "I", "I", "Q", "M", "M", "SM", "T", "C", "S"};
        const char* a = oneOf(areas);
        const std::string area = a;
        int n = area == "I" || area == "Q" ? pick(0, 1)
                : area == "M"              ? pick(0, 4)
                : area == "SM"             ? pick(0, 1)
                : area == "T"              ? timer()
                : area == "C"              ? pick(0, 5)
                                           : pick(0, 4);
        int b = pick(0, 7);
        if (fault()) {
            if (chance(50))
                n = 60;
            else
                b = 9;
        }
        return line(m, fault() ? "V" : a, n, b);
    }
    int timer() { return chance(80) ? pick(0, 5) : pick(37, 40); }
    int index(const std::string& area) {
        if (area == "K") return chance(90) ? pick(-5, 40) : pick(-32768, 32767);
        if (area == "IB" || area == "QB" || area == "IW" || area == "QW")
            return area.back() == 'W' ? 0 : pick(0, 1);
        if (area == "MB") return pick(0, 4);
        if (area == "MW") return pick(0, 3);
        if (area == "SMB") return chance(80) ? pick(28, 29) : pick(0, 1);
        if (area == "AC") return pick(0, 3);
        if (area == "AIW") return 2 * pick(0, 2);
        if (area == "AQW") return 2 * pick(0, 1);
        if (area == "T") return timer();
        if (area == "C") return pick(0, 5);
        return chance(90) ? pick(0, 8) : pick(0, 100); // VB, VW, VD
    }
    Istruzione wordLine(const char* m, const std::vector<const char*>& in,
                        const std::vector<const char*>& out) {
        const char* a1 = in[static_cast<std::size_t>(pick(0, static_cast<int>(in.size()) - 1))];
        const char* a2 = out[static_cast<std::size_t>(pick(0, static_cast<int>(out.size()) - 1))];
        Istruzione l = line(m, a1, index(a1), 0, a2, index(a2));
        if (fault()) l.Num2 = 500;
        return l;
    }

    void body(int n, int sub) {
        for (int i = 0; i < n; ++i) {
            const int family = pick(0, 99);
            if (family < 30) {
                static const char* const m[] = {"LD", "LD", "LDN", "A", "AN", "O", "ON"};
                add(contact(oneOf(m)));
            } else if (family < 34) {
                static const char* const m[] = {"LDI", "LDNI", "AI", "ANI", "OI", "ONI"};
                add(line(oneOf(m), "I", pick(0, 1), fault() ? 9 : pick(0, 7)));
            } else if (family < 44) {
                static const char* const m[] = {"NOT", "ALD", "OLD", "LPS", "LRD", "LPP"};
                add(line(oneOf(m)));
            } else if (family < 48) {
                add(line(chance(50) ? "EU" : "ED"));
            } else if (family < 63) {
                outputLine();
            } else if (family < 67) {
                static const char* const m[] = {"TON", "TOF", "TONR"};
                static const char* const pre[] = {"K", "K", "VW", "AC"};
                const char* a2 = oneOf(pre);
                const int t = fault() ? 45 : timer();
                add(line(oneOf(m), "T", t, 0, a2, std::string(a2) == "K" ? pick(0, 12) : index(a2)));
            } else if (family < 71) {
                static const char* const m[] = {"CTU", "CTD", "CTUD"};
                static const char* const pre[] = {"K", "K", "VW"};
                const char* a2 = oneOf(pre);
                add(line(oneOf(m), "C", pick(0, 5), 0, fault() ? "AC" : a2,
                         std::string(a2) == "K" ? pick(0, 6) : index(a2)));
            } else if (family < 83) {
                wordOpLine();
            } else if (family < 89) {
                static const char* const form[] = {"LD", "A", "O"};
                static const char* const rel[] = {"=", "<>", "<", "<=", ">", ">="};
                static const char* const width[] = {"B", "W", "D"};
                const std::string w = oneOf(width);
                const std::string m = std::string(oneOf(form)) + w + oneOf(rel);
                if (w == "B")
                    add(wordLine(m.c_str(), {"VB", "IB", "QB", "MB", "SMB", "K", "AC"}, {"VB", "K", "MB"}));
                else if (w == "W")
                    add(wordLine(m.c_str(), {"VW", "IW", "QW", "MW", "T", "C", "AIW", "K"},
                                 {"VW", "K", "T"}));
                else
                    add(wordLine(m.c_str(), {"VD", "K", "AC"}, {"VD", "K"}));
            } else if (family < 93) {
                labels_.push_back(static_cast<int>(p_.size()));
                add(line("LBL"));
                if (chance(50)) {
                    jumps_.push_back(static_cast<int>(p_.size()));
                    add(line("JMP"));
                }
            } else if (family < 95) {
                jumps_.push_back(static_cast<int>(p_.size()));
                add(line("JMP"));
            } else if (family < 97) {
                calls_.push_back({static_cast<int>(p_.size()), sub});
                add(line("CALL"));
            } else if (family < 98 && sub >= 0) {
                add(line("CRET"));
            } else if (family < 99) {
                scrBlock();
            } else {
                static const char* const m[] = {"NOP", "NETWORK 2", "END", "ITB"};
                add(line(faults_ && chance(30) ? "RETI" : oneOf(m)));
            }
        }
    }

    void outputLine() {
        static const char* const m[] = {"=", "=", "=", "=I", "S", "SI", "R", "RI"};
        const std::string op = oneOf(m);
        static const char* const bitAreas[] = {"Q", "Q", "M", "M", "S"};
        const char* a = op == "=I" || op == "SI" || op == "RI" ? "Q" : oneOf(bitAreas);
        const std::string area = a;
        int n = area == "Q" ? pick(0, 1) : pick(0, 4);
        int b = pick(0, 7);
        int count = std::min(pick(0, 3), 9 - b);
        if (op == "R" && chance(20)) {
            a = chance(50) ? "T" : "C";
            n = std::string(a) == "T" ? timer() : pick(0, 5);
            b = 0;
            count = pick(1, 2);
        }
        if (op == "R" && area == "M" && chance(20)) b = pick(5, 8); // runs on into the next byte
        if (fault()) {
            if (chance(50))
                count = 12;
            else
                n = 7;
        }
        add(line(op.c_str(), a, n, b, "K", count));
    }

    void wordOpLine() {
        switch (pick(0, 10)) {
        case 0:
            add(wordLine("MOVB", {"IB", "QB", "MB", "VB", "SMB", "K", "AC"}, {"VB", "AC"}));
            break;
        case 1:
            add(wordLine("MOVW", {"IW", "QW", "MW", "VW", "T", "C", "AIW", "K", "AC"}, {"VW", "AQW", "AC"}));
            break;
        case 2:
            add(wordLine(chance(50) ? "MOVD" : "MOVR", {"VD", "K", "AC"}, {"VD", "AC"}));
            break;
        case 3:
            add(line("BIR", "IB", pick(0, 1), 0, chance(50) ? "VB" : "AC", pick(0, 3)));
            break;
        case 4:
            add(wordLine("BIW", {"VB", "AC", "IB", "QB", "MB", "K"}, {"QB"}));
            break;
        case 5:
            add(wordLine("BTI", {"VB", "IB", "QB", "MB", "SMB", "AC", "K"}, {"T", "C", "VW", "AC"}));
            break;
        case 6: {
            static const char* const m[] = {"+I", "-I", "*I", "/I"};
            add(wordLine(oneOf(m), {"VW", "K", "AC", "AIW", "T", "C"}, {"VW", "AC", "T", "C"}));
            break;
        }
        case 7: {
            static const char* const m[] = {"+D", "-D", "*D", "/D"};
            add(wordLine(oneOf(m), {"VD", "K", "AC"}, {"VD", "AC"}));
            break;
        }
        case 8:
            add(wordLine(chance(50) ? "INCB" : "DECB", {"VB", "AC"}, {""}));
            break;
        case 9:
            add(wordLine(chance(50) ? "INCW" : "DECW", {"VW", "AC"}, {""}));
            break;
        default:
            add(wordLine(chance(50) ? "INCD" : "DECD", {"VD", "AC"}, {""}));
            break;
        }
    }

    void scrBlock() {
        const int lscr = static_cast<int>(p_.size());
        add(line("LSCR", "S", pick(0, 4), pick(0, 7)));
        const int inner = pick(1, 3);
        for (int i = 0; i < inner; ++i) {
            if (chance(50))
                outputLine();
            else
                add(contact("LD"));
        }
        add(line("SCRE"));
        p_[static_cast<std::size_t>(lscr)].SCR_Inizio = static_cast<std::int16_t>(lscr + 1);
        p_[static_cast<std::size_t>(lscr)].SCR_Fine = static_cast<std::int16_t>(p_.size() - 1);
        if (fault()) p_[static_cast<std::size_t>(lscr)].SCR_Fine = 9000;
    }

    std::vector<std::int16_t> timerList() {
        std::vector<std::int16_t> list(static_cast<std::size_t>(pick(1, 3)), 0); // entry 0 unused
        for (std::size_t k = 1; k < list.size(); ++k)
            list[k] = static_cast<std::int16_t>(fault() ? 50 : timer());
        return list;
    }

    // Jump targets (labels), call targets (procedures after the calling one) and timer lists.
    void resolve(int subs) {
        for (int j : jumps_) {
            Istruzione& l = p_[static_cast<std::size_t>(j)];
            if (labels_.empty()) {
                l.Mnemonico = "NOP";
                continue;
            }
            l.Riga_Salto = static_cast<std::int16_t>(
                labels_[static_cast<std::size_t>(pick(0, static_cast<int>(labels_.size()) - 1))]);
            l.Timer_Salto = timerList();
        }
        for (auto [at, from] : calls_) {
            Istruzione& l = p_[static_cast<std::size_t>(at)];
            const int first = faults_ ? 0 : from + 1; // a procedure calling itself only in faulty programs
            if (first >= subs) {
                l.Mnemonico = "NOP";
                continue;
            }
            l.Riga_Salto =
                static_cast<std::int16_t>(sbrLine_[static_cast<std::size_t>(pick(first, subs - 1))]);
            l.Timer_Salto = timerList();
        }
        jumps_.clear();
        calls_.clear();
        sbrLine_.clear();
    }

    std::mt19937 rng_;
    bool faults_;
    std::vector<Istruzione> p_;
    std::vector<int> labels_, jumps_, sbrLine_;
    std::vector<std::pair<int, int>> calls_; // line, calling procedure (-1: main)
};

// ---- What the two runs are compared on ----

template <std::size_t N> std::string cells(const std::array<std::uint8_t, N>& a) {
    std::string s;
    for (auto c : a)
        s += std::to_string(c) + ",";
    return s;
}

std::vector<std::string> state(const PlcSimulation& s) {
    const PlcMemory& m = s.cpu.memory();
    std::vector<std::string> out;
    auto put = [&](const std::string& name, const std::string& value) { out.push_back(name + "=" + value); };
    for (int k = 0; k < kNumIPBytes; ++k)
        for (const auto* b : {&m.IP_Ing[k], &m.IP_Out[k]}) {
            const std::string n = (b == &m.IP_Ing[k] ? "IB" : "QB") + std::to_string(k);
            put(n + ".fisico", cells(b->Bit_Fisico));
            put(n + ".immagine", cells(b->Bit_Immagine));
            put(n + ".valore", std::to_string(b->Valore) + " " + b->Testo_Bit);
        }
    for (int k = 0; k < kNumMarker; ++k)
        put("MB" + std::to_string(k), cells(m.Marker[k].Bit) + std::to_string(m.Marker[k].Valore));
    for (int k = 0; k < kNumSBytes; ++k)
        put("S" + std::to_string(k), cells(m.Mem_S[k]));
    for (int k = 0; k < kNumSM; ++k)
        put("SMB" + std::to_string(k), cells(m.Mem_SM[k].Bit) + std::to_string(m.Mem_SM[k].Valore));
    for (int k = 0; k < kNumTimers; ++k) {
        const Elem_T& t = m.Mem_T[k];
        put('T' + std::to_string(k), std::to_string(t.Valore) + " " + std::to_string(t.Preset) + " " +
                                         std::to_string(t.Uscita) + " " + std::to_string(t.Attivo));
    }
    for (int k = 0; k < kNumCounters; ++k) {
        const Elem_C& c = m.Mem_C[k];
        put("C" + std::to_string(k), std::to_string(c.Valore) + " " + std::to_string(c.Preset) + " " +
                                         std::to_string(c.Uscita) + " " + std::to_string(c.Fronte_1) + " " +
                                         std::to_string(c.Fronte_2));
    }
    std::ostringstream words;
    for (int k = 0; k < kNumV; ++k)
        words << m.Mem_VB[k] << ' ' << m.Mem_VW[k] << ' ' << m.Mem_VD[k] << ';';
    put("V", words.str());
    std::ostringstream acs;
    for (float ac : m.Mem_AC)
        acs << ac << ' ';
    for (auto w : m.Mem_AQW)
        acs << w << ' ';
    put("AC AQW", acs.str());
    std::string stack;
    for (int i = 0; i < kStackLevels; ++i)
        stack += std::to_string(m.Stak[i]);
    put("Stak", stack);
    std::string ret;
    for (auto r : m.Stak_Ret)
        ret += std::to_string(r) + ",";
    put("Stak_Ret", ret + " depth " + std::to_string(m.Ret_Depth));
    put("Riga_PC", std::to_string(m.Riga_PC));
    put("scan", std::to_string(s.cpu.N_Cicli) + " " + std::to_string(s.cpu.Tempo_Ciclo) + " " +
                    std::to_string(s.cpu.Primo_Ciclo) + " " + std::to_string(s.cpu.Stop_Req));
    for (int k = 0; k < 2; ++k)
        put("SQ" + std::to_string(k), s.sq[k].Stato_Q() + " " + std::to_string(s.sq[k].changes));
    std::string edges;
    for (const auto& l : s.code.Programma)
        edges += std::to_string(l.Fronte) + "/" + std::to_string(l.Abilita) + ",";
    put("Fronte/Abilita", edges);
    return out;
}

std::string firstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        if (a[i] != b[i]) return "loop: " + a[i] + "\nstep: " + b[i];
    return a.size() == b.size() ? std::string{} : "different lengths";
}

std::uint8_t packed(const std::array<std::uint8_t, 9>& cells) {
    std::uint8_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = static_cast<std::uint8_t>(v | ((cells[i] == 1 ? 1u : 0u) << i));
    return v;
}

std::array<std::uint8_t, 8> firstEight(const std::array<std::uint8_t, 9>& cells) {
    std::array<std::uint8_t, 8> e{};
    std::copy_n(cells.begin(), 8, e.begin());
    return e;
}

// The definitions the byte-wise bookkeeping must keep: a marker's value is its bit cells; after
// MEND terminals, value, text and row are the output image; after line 0 the input image,
// terminals, value and text are the input row (the last three also whenever the row's change
// reached the CPU).
void checkDefinitions(const PlcSimulation& s, bool scanEnded, bool scanStarted,
                      const std::array<bool, 2>& reported, const std::string& where) {
    const PlcMemory& m = s.cpu.memory();
    for (int k = 0; k < kNumMarker; ++k)
        ASSERT_EQ(m.Marker[k].Valore, packed(m.Marker[k].Bit)) << where << " MB" << k;
    for (int k = 0; k < kNumIPBytes; ++k) {
        const Byte_IP& in = m.IP_Ing[k];
        const std::uint8_t row = s.si[k].value;
        if (scanStarted || reported[k]) {
            ASSERT_EQ(packed(in.Bit_Fisico), row) << where << " IB" << k;
            ASSERT_EQ(in.Valore, row) << where << " IB" << k;
            ASSERT_EQ(in.Testo_Bit, reversedText(row)) << where << " IB" << k;
        }
        if (scanStarted) {
            ASSERT_EQ(packed(in.Bit_Immagine), row) << where << " IB" << k;
        }
        if (!scanEnded) continue;
        const Byte_IP& out = m.IP_Out[k];
        const std::uint8_t image = packed(out.Bit_Immagine);
        ASSERT_EQ(firstEight(out.Bit_Fisico), firstEight(out.Bit_Immagine)) << where << " QB" << k;
        ASSERT_EQ(out.Valore, image) << where << " QB" << k;
        ASSERT_EQ(out.Testo_Bit, reversedText(image)) << where << " QB" << k;
        ASSERT_EQ(s.sq[k].Stato_Q(), stateText(image)) << where << " QB" << k;
    }
}

void startBoth(PlcSimulation& a, PlcSimulation& b) {
    for (PlcSimulation* s : {&a, &b}) {
        ASSERT_TRUE(s->start(RunMode::Step));
        s->cpu.Primo_Ciclo = true; // as a continuous run starts
    }
}

TEST(RunPaths, RunLoopAndStepPathEndInTheSameStateOnRandomPrograms) {
    std::mt19937 rounds(20261215);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rounds); };
    std::int64_t totalLines = 0, totalScans = 0, errors = 0;
    for (int program = 0; program < 160; ++program) {
        ProgramGen gen(static_cast<std::uint32_t>(1000 + program), program % 3 == 2);
        const std::vector<Istruzione> p = gen.program();
        PlcSimulation loop, step;
        for (PlcSimulation* s : {&loop, &step}) {
            s->loadProgramma(p);
            s->cpu.memory().Mem_VW[1] = 3;
            s->cpu.memory().Mem_AC = {2.5f, -7.0f, 300.0f, 1.0f, 0.0f};
            s->setAnalogIn(0, 4.2f);
        }
        startBoth(loop, step);
        std::array<bool, 2> reported{true, true}; // the input bytes follow their rows
        for (int round = 0; round < 30; ++round) {
            const std::string where =
                "program " + std::to_string(program) + " round " + std::to_string(round);
            // Inputs: kept, written through the rows (often back to an earlier value), or changed
            // in a row whose change reaches no one (the CPU sees it at the next scan).
            for (int k = 0; k < 2; ++k) {
                static const std::uint8_t usual[] = {0x00, 0x01, 0x85, 0xFF};
                const int how = pick(0, 7);
                const auto value = static_cast<std::uint8_t>(how == 5 ? pick(0, 255) : usual[pick(0, 3)]);
                if (how >= 3 && how < 6 && step.si[k].value != value) reported[k] = true;
                if (how >= 6) reported[k] = false;
                for (PlcSimulation* s : {&loop, &step}) {
                    if (how >= 6)
                        s->si[k].value = value;
                    else if (how >= 3)
                        s->setInputByte(k, value);
                }
            }
            const int ms = pick(0, 3) == 0 ? 0 : pick(1, 250);
            const int budget = pick(1, 3) == 1 ? pick(1, 12) : pick(13, 600);
            for (PlcSimulation* s : {&loop, &step})
                s->advanceMs(ms);
            bool loopOk = true;
            const std::int64_t loopLines = loop.cpu.runLines(budget, loopOk);
            bool stepOk = true;
            std::int64_t stepLines = 0;
            while (stepLines < budget) {
                const bool scanStarts = step.cpu.memory().Riga_PC == 0;
                const std::int64_t scans = step.cpu.N_Cicli;
                stepOk = step.cpu.Esegui_Riga();
                ++stepLines;
                if (!stepOk) break;
                if (scanStarts) reported = {true, true};
                checkDefinitions(step, step.cpu.N_Cicli != scans, scanStarts, reported, where);
                if (HasFatalFailure()) return;
                if (step.cpu.Stop_Req) break;
            }
            ASSERT_EQ(loopLines, stepLines) << where;
            ASSERT_EQ(loopOk, stepOk) << where;
            const auto loopError = loop.cpu.takeError(), stepError = step.cpu.takeError();
            ASSERT_EQ(loopError.has_value(), stepError.has_value()) << where;
            if (loopError) {
                EXPECT_EQ(loopError->title, stepError->title) << where;
                EXPECT_EQ(loopError->text, stepError->text) << where;
            }
            const std::string diff = firstDifference(state(loop), state(step));
            ASSERT_TRUE(diff.empty()) << where << "\n" << diff;
            totalLines += loopLines;
            if (loopError || loop.cpu.Stop_Req) {
                ++errors;
                startBoth(loop, step);
            }
        }
        totalScans += loop.cpu.N_Cicli;
    }
    // The programs reach far: many scans, and errors of both kinds along the way.
    EXPECT_GT(totalLines, 500'000);
    EXPECT_GT(totalScans, 10'000);
    EXPECT_GT(errors, 100);
}

// Every operation of the packed stack on every stack against the table of eight Integer levels.
TEST(RunPaths, PackedLogicStackFollowsTheLevelTable) {
    Sim s("NOP");
    for (int op = 0; op <= 8; ++op)
        for (int value = 0; value <= 1; ++value)
            for (unsigned start = 0; start < 256; ++start) {
                std::array<int, 9> old{}; // level 8 reads as 0
                for (int i = 0; i < 8; ++i)
                    old[i] = (start >> i) & 1;
                std::array<int, 8> want{};
                for (int i = 0; i < 8; ++i) {
                    switch (op) {
                    case 0:
                        want[i] = 0;
                        break;
                    case 1:
                        want[i] = i == 0 ? value : old[i - 1];
                        break;
                    case 2:
                        want[i] = i == 0 ? (old[0] & old[1]) : old[i + 1];
                        break;
                    case 3:
                        want[i] = i == 0 ? (old[0] | old[1]) : old[i + 1];
                        break;
                    case 4:
                        want[i] = i == 0 ? value : old[i];
                        break;
                    case 5:
                        want[i] = i == 0 ? old[0] : old[i - 1];
                        break;
                    case 6:
                        want[i] = i == 0 ? old[1] : old[i];
                        break;
                    case 7:
                        want[i] = old[i + 1];
                        break;
                    default:
                        want[i] = old[i];
                        break;
                    }
                }
                s.cpu.memory().Stak.bits = static_cast<std::uint8_t>(start);
                s.cpu.GestStak(op, static_cast<std::int16_t>(value));
                for (int i = 0; i < 8; ++i)
                    ASSERT_EQ(s.cpu.memory().Stak[i], want[i])
                        << "op " << op << " value " << value << " stack " << start << " level " << i;
            }
}

} // namespace
} // namespace brenvik

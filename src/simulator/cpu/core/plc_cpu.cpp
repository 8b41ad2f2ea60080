// Esegui_Riga: decoding of Programma, dispatch, logic stack, bit logic, outputs, program flow.
#include "simulator/cpu/core/plc_cpu.h"

#include "simulator/cpu/core/cpu_ops.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace brenvik {

namespace {

// A chain of jumps, calls and returns longer than this within one line never reaches an
// ordinary line (e.g. RET at line 0 with an empty return stack): it is a run-time error.
constexpr int kMaxHops = 32;

// Riga_PC is an Integer: lines past this one are never reached.
constexpr std::size_t kReachableLines = 32768;

// A bit cell as a level of the logic stack (cells hold 0 or 1).
inline unsigned level(std::uint8_t cell) { return cell & 1u; }

// One entry of the mnemonic table: the operation and, for the compare families, the form (LD, A or
// O) and the relation. Other entries keep the defaults Ld and Eq.
struct OpInfo {
    Op op;
    CmpForm form = CmpForm::Ld;
    CmpRel rel = CmpRel::Eq;
};

// Built once, on first use, by the lambda; later calls return the same map. decodeProgram looks
// each normalised mnemonic up here.
const std::unordered_map<std::string, OpInfo>& opTable() {
    static const std::unordered_map<std::string, OpInfo> table = [] {
        // MOVR maps to the same operation as MOVD, so the two mnemonics decode alike.
        std::unordered_map<std::string, OpInfo> t = {
            {"NETW", {Op::Netw}}, {"MEND", {Op::Mend}}, {"SBR", {Op::Sbr}},   {"CRET", {Op::Cret}},
            {"RET", {Op::Ret}},   {"CALL", {Op::Call}}, {"JMP", {Op::Jmp}},   {"LBL", {Op::Lbl}},
            {"LSCR", {Op::Lscr}}, {"SCRE", {Op::Scre}}, {"LD", {Op::Ld}},     {"LDN", {Op::Ldn}},
            {"LDI", {Op::Ldi}},   {"LDNI", {Op::Ldni}}, {"A", {Op::A}},       {"AN", {Op::An}},
            {"AI", {Op::Ai}},     {"ANI", {Op::Ani}},   {"O", {Op::O}},       {"ON", {Op::On}},
            {"OI", {Op::Oi}},     {"ONI", {Op::Oni}},   {"NOT", {Op::Not}},   {"EU", {Op::Eu}},
            {"ED", {Op::Ed}},     {"ALD", {Op::Ald}},   {"OLD", {Op::Old}},   {"LPS", {Op::Lps}},
            {"LRD", {Op::Lrd}},   {"LPP", {Op::Lpp}},   {"=", {Op::Out}},     {"=I", {Op::OutI}},
            {"S", {Op::Set}},     {"SI", {Op::SetI}},   {"R", {Op::Reset}},   {"RI", {Op::ResetI}},
            {"NOP", {Op::Nop}},   {"TON", {Op::Ton}},   {"TOF", {Op::Tof}},   {"TONR", {Op::Tonr}},
            {"CTU", {Op::Ctu}},   {"CTD", {Op::Ctd}},   {"CTUD", {Op::Ctud}}, {"MOVB", {Op::Movb}},
            {"MOVW", {Op::Movw}}, {"MOVD", {Op::Movd}}, {"MOVR", {Op::Movd}}, {"BIR", {Op::Bir}},
            {"BIW", {Op::Biw}},   {"BTI", {Op::Bti}},   {"+I", {Op::AddI}},   {"-I", {Op::SubI}},
            {"*I", {Op::MulI}},   {"/I", {Op::DivI}},   {"+D", {Op::AddD}},   {"-D", {Op::SubD}},
            {"*D", {Op::MulD}},   {"/D", {Op::DivD}},   {"INCB", {Op::IncB}}, {"DECB", {Op::DecB}},
            {"INCW", {Op::IncW}}, {"DECW", {Op::DecW}}, {"INCD", {Op::IncD}}, {"DECD", {Op::DecD}},
        };
        // These mnemonics are accepted but decode to Op::Inert, which plainLine runs as a line
        // that changes nothing.
        for (const char* inert :
             {"ITB", "BCDI", "IBCD", "DIV", "END", "STOP", "CRETI", "ENI", "DISI", "ATCH"})
            t.emplace(inert, OpInfo{Op::Inert});
        // The compare mnemonics are composed from form, width and relation, giving 3 × 3 × 6 = 54
        // entries such as "LDB=", "AW<>" or "OD>=". Each entry carries its width's operation plus
        // the form and relation.
        const std::pair<const char*, CmpForm> forms[] = {
            {"LD", CmpForm::Ld}, {"A", CmpForm::And}, {"O", CmpForm::Or}};
        const std::pair<char, Op> widths[] = {{'B', Op::CmpB}, {'W', Op::CmpW}, {'D', Op::CmpD}};
        const std::pair<const char*, CmpRel> rels[] = {{"=", CmpRel::Eq}, {"<>", CmpRel::Ne},
                                                       {"<", CmpRel::Lt}, {"<=", CmpRel::Le},
                                                       {">", CmpRel::Gt}, {">=", CmpRel::Ge}};
        for (auto& f : forms)
            for (auto& w : widths)
                for (auto& r : rels)
                    t.emplace(std::string(f.first) + w.first + r.first, OpInfo{w.second, f.second, r.second});
        return t;
    }();
    return table;
}

// A mnemonic longer than seven characters that starts with NETWORK becomes NETW, and one longer
// than three that starts with SBR becomes SBR. So "NETWORK1" and "SBR0" find their table entries.
// Every other text is returned as it is.
std::string normalise(const std::string& m) {
    if (m.size() > 7 && m.compare(0, 7, "NETWORK") == 0) return "NETW";
    if (m.size() > 3 && m.compare(0, 3, "SBR") == 0) return "SBR";
    return m;
}

// The lines plainLine runs (after decoding: LD/A/O families and "=" with their cells resolved).
constexpr bool isPlain(Op op) {
    // Must list exactly the plain cases of plainLine. A line marked plain is run by Esegui_Riga
    // through plainLine alone, whose default case would return false and do nothing.
    switch (op) {
    case Op::Netw:
    case Op::Sbr:
    case Op::Lbl:
    case Op::Scre:
    case Op::Nop:
    case Op::Inert:
    case Op::Ld:
    case Op::Ldn:
    case Op::A:
    case Op::An:
    case Op::O:
    case Op::On:
    case Op::Not:
    case Op::Ald:
    case Op::Old:
    case Op::Lps:
    case Op::Lrd:
    case Op::Lpp:
    case Op::OutQ:
    case Op::OutM:
    case Op::OutS:
        return true;
    default:
        return false;
    }
}

// Str(n): a blank before a number that is not negative.
std::string strNumber(int n) {
    // One leading blank for zero and positives: 5 gives " 5", -3 gives "-3".
    std::string s(n >= 0 ? 1 : 0, ' ');
    s.append(std::to_string(n));
    return s;
}

} // namespace

// An empty text gives Area::None and any text outside the table gives Area::Other, so this lookup
// itself never fails. The instructions that cannot use such an area reject it later.
Area areaFromText(const std::string& a) {
    static const std::unordered_map<std::string, Area> table = {
        {"I", Area::I},   {"Q", Area::Q},   {"M", Area::M},     {"SM", Area::SM},   {"T", Area::T},
        {"C", Area::C},   {"S", Area::S},   {"K", Area::K},     {"IB", Area::IB},   {"QB", Area::QB},
        {"MB", Area::MB}, {"VB", Area::VB}, {"SMB", Area::SMB}, {"AC", Area::AC},   {"IW", Area::IW},
        {"QW", Area::QW}, {"MW", Area::MW}, {"VW", Area::VW},   {"AIW", Area::AIW}, {"AQW", Area::AQW},
        {"VD", Area::VD},
    };
    if (a.empty()) return Area::None;
    auto it = table.find(a);
    return it == table.end() ? Area::Other : it->second;
}

// Four timers are made here: the time base at baseTempi_ ms, plus fixed 500, 30000 and 20 ms
// timers calling tickSM05, tickSM04 and tickIO. Each input byte's text starts as eight zeros, and
// each output byte is set to 0 through setOutputValue.
PlcCpu::PlcCpu(CodeAWL& code, TimerService& timers) : code_(code), timers_(timers) {
    t100m_ = timers_.createTimer(baseTempi_, [this] { tickTimeBase(); });
    tim1_ = timers_.createTimer(500, [this] { tickSM05(); });
    tim2_ = timers_.createTimer(30000, [this] { tickSM04(); });
    timIO_ = timers_.createTimer(20, [this] { tickIO(); });
    for (auto& b : mem_.IP_Ing)
        b.Testo_Bit = "00000000";
    for (int k = 0; k < kNumIPBytes; ++k)
        setOutputValue(k, 0, 0);
}

PlcCpu::~PlcCpu() = default;

void PlcCpu::setInputRows(InputRowPort* si0, InputRowPort* si1) { si_ = {si0, si1}; }
void PlcCpu::setOutputRows(OutputRowPort* sq0, OutputRowPort* sq1) { sq_ = {sq0, sq1}; }

// A zero or negative interval is ignored, so both baseTempi_ and the timer keep their previous
// value.
void PlcCpu::setBaseTempi(int ms) {
    if (ms <= 0) return;
    baseTempi_ = ms;
    t100m_->setInterval(ms);
}

// All four timers follow the one flag, and timeBasesOn_ records it for later reads.
void PlcCpu::enableTimeBases(bool on) {
    timeBasesOn_ = on;
    t100m_->setEnabled(on);
    tim1_->setEnabled(on);
    tim2_->setEnabled(on);
    timIO_->setEnabled(on);
}

// Hands out the pending error at most once: exchange leaves pending_ empty, so an immediate second
// call returns nullopt.
std::optional<RunTimeError> PlcCpu::takeError() { return std::exchange(pending_, std::nullopt); }

// The decoded copy is always written. The loaded Istruzione is written only while it is still the
// program that was decoded, so a program loaded afterwards is not changed by an older edge state.
void PlcCpu::writeFronte(int line, std::int16_t v) {
    lines_[line].fronte = v;
    if (heldIsDecoded(line)) code_.InCpu.Programma[line].Fronte = v;
}

void PlcCpu::writeAbilita(int line, std::int16_t v) {
    lines_[line].abilita = v;
    if (heldIsDecoded(line)) code_.InCpu.Programma[line].Abilita = v;
}

// True only when no load has happened since decodeProgram (loadCount matches decodedLoad_) and the
// line lies inside the loaded Programma.
bool PlcCpu::heldIsDecoded(int line) const {
    return code_.loadCount == decodedLoad_ && line < static_cast<int>(code_.InCpu.Programma.size());
}

// Turns Programma into lines_: one DecodedLine per reachable line, plus a PastEnd sentinel at
// index count. Running off the last line therefore lands on an op that raises the run-time error,
// instead of reading past the vector.
void PlcCpu::decodeProgram() {
    const auto& prog = code_.InCpu.Programma;
    decodedLoad_ = code_.loadCount;
    // At most 32768 lines are decoded. A program of 40000 lines gives lineCount_ 32768, with the
    // sentinel at index 32768.
    const std::size_t count = std::min<std::size_t>(prog.size(), kReachableLines);
    lineCount_ = static_cast<int>(count);
    lines_.assign(count + 1, DecodedLine{});
    lines_[count].op = Op::PastEnd;
    // unknownNames_ holds a text only for Unknown lines, so the error message can name the
    // mnemonic as it was normalised.
    unknownNames_.assign(count, std::string{});
    timerList_.clear();
    const auto& table = opTable();
    for (std::size_t i = 0; i < count; ++i) {
        const Istruzione& src = prog[i];
        DecodedLine& d = lines_[i];
        const std::string m = normalise(src.Mnemonico);
        auto it = table.find(m);
        if (it == table.end()) {
            d.op = Op::Unknown;
            unknownNames_[i] = m;
        } else {
            d.op = it->second.op;
            d.form = it->second.form;
            d.rel = it->second.rel;
        }
        d.a1 = areaFromText(src.Area1);
        d.a2 = areaFromText(src.Area2);
        d.n1 = src.Num1;
        d.n2 = src.Num2;
        d.bit1 = src.Bit1;
        d.fronte = src.Fronte;
        d.abilita = src.Abilita;
        d.target = src.Riga_Salto;
        d.scrStart = src.SCR_Inizio;
        d.scrEnd = src.SCR_Fine;
        // Each line's timer list is a slice of the shared timerList_. Elements 1 onward of
        // Timer_Salto are appended and element 0 is skipped, so a Timer_Salto of size 3 gives
        // timerCount 2.
        d.timerFirst = static_cast<std::uint32_t>(timerList_.size());
        for (std::size_t k = 1; k < src.Timer_Salto.size(); ++k)
            timerList_.push_back(src.Timer_Salto[k]);
        d.timerCount = static_cast<std::uint32_t>(timerList_.size()) - d.timerFirst;
        d.cell = nullptr;
        switch (d.op) {
        case Op::Ld:
        case Op::Ldn:
        case Op::A:
        case Op::An:
        case Op::O:
        // The bit operand is resolved once, to a pointer into mem_, so running the line needs no
        // area test. Bit indexes 0..8 are accepted. T and C operands point at the element's Uscita
        // and ignore the bit. An operand that cannot be resolved turns the line into BadOperand.
        case Op::On: {
            const int n = d.n1, b = d.bit1;
            const bool bitOk = b >= 0 && b <= 8;
            switch (d.a1) {
            case Area::I:
                if (n >= 0 && n < kNumIPBytes && bitOk) d.cell = &mem_.IP_Ing[n].Bit_Immagine[b];
                break;
            case Area::Q:
                if (n >= 0 && n < kNumIPBytes && bitOk) d.cell = &mem_.IP_Out[n].Bit_Immagine[b];
                break;
            case Area::M:
                if (n >= 0 && n < kNumMarker && bitOk) d.cell = &mem_.Marker[n].Bit[b];
                break;
            case Area::SM:
                if (n >= 0 && n < kNumSM && bitOk) d.cell = &mem_.Mem_SM[n].Bit[b];
                break;
            case Area::S:
                if (n >= 0 && n < kNumSBytes && bitOk) d.cell = &mem_.Mem_S[n][b];
                break;
            case Area::T:
                if (n >= 0 && n < kNumTimers) d.cell = &mem_.Mem_T[n].Uscita;
                break;
            case Area::C:
                if (n >= 0 && n < kNumCounters) d.cell = &mem_.Mem_C[n].Uscita;
                break;
            default:
                break;
            }
            if (!d.cell) d.op = Op::BadOperand;
            break;
        }
        // "=" is split by area into OutQ, OutM and OutS, which plainLine runs without checks. Any
        // other area, or an index or bit out of range, leaves the BadOperand set above.
        case Op::Out: {
            // The area and the cell are known now; what they cannot name stops the program.
            const int n = d.n1, b = d.bit1;
            d.op = Op::BadOperand;
            if (b < 0 || b > 8) break;
            if (d.a1 == Area::Q && n >= 0 && n < kNumIPBytes) {
                d.op = Op::OutQ;
                d.cell = &mem_.IP_Out[n].Bit_Immagine[b];
            } else if (d.a1 == Area::M && n >= 0 && n < kNumMarker) {
                d.op = Op::OutM;
                d.cell = &mem_.Marker[n].Bit[b];
            } else if (d.a1 == Area::S && n >= 0 && n < kNumSBytes) {
                d.op = Op::OutS;
                d.cell = &mem_.Mem_S[n][b];
            }
            break;
        }
        default:
            break;
        }
        // plain is computed after op has its final value, so a line turned into BadOperand is not
        // plain.
        d.plain = isPlain(d.op);
    }
}

// Numbered operations on the stored logic stack. 0 clears it, 1 pushes value, 2 and 3 apply
// logic::andLoad and logic::orLoad, 4 sets the top, 5 pushes a copy, 6 applies logic::readSecond
// and 7 pops. Any other number leaves it unchanged. Only bit 0 of value is used.
void PlcCpu::GestStak(int op, std::int16_t value) {
    unsigned s = mem_.Stak.bits;
    const unsigned v = static_cast<unsigned>(value) & 1u;
    switch (op) {
    case 0:
        s = 0;
        break;
    case 1:
        s = logic::push(s, v);
        break;
    case 2:
        s = logic::andLoad(s);
        break;
    case 3:
        s = logic::orLoad(s);
        break;
    case 4:
        s = logic::setTop(s, v);
        break;
    case 5:
        s = logic::pushCopy(s);
        break;
    case 6:
        s = logic::readSecond(s);
        break;
    case 7:
        s = logic::pop(s);
        break;
    default:
        break;
    }
    mem_.Stak.bits = static_cast<std::uint8_t>(s);
}

// The return stack holds its newest entry at index 0. Operation 1 shifts every entry down, stores
// value at 0 and drops the oldest when full. Operation 2 shifts up and zeroes the last slot, so an
// emptied stack reads 0. Ret_Depth stays within 0..kStackLevels.
void PlcCpu::GestStak_Ret(int op, std::int16_t value) {
    auto& s = mem_.Stak_Ret;
    switch (op) {
    case 0:
        s.fill(0);
        mem_.Ret_Depth = 0;
        break;
    case 1:
        for (int i = kStackLevels - 1; i > 0; --i)
            s[i] = s[i - 1];
        s[0] = value;
        if (mem_.Ret_Depth < kStackLevels) ++mem_.Ret_Depth;
        break;
    case 2:
        for (int i = 0; i < kStackLevels - 1; ++i)
            s[i] = s[i + 1];
        s[kStackLevels - 1] = 0;
        if (mem_.Ret_Depth > 0) --mem_.Ret_Depth;
        break;
    default:
        break;
    }
}

// Only records the error. The caller decides where Riga_PC stays and ends the run.
void PlcCpu::runTimeError() { pending_ = RunTimeError{kRunTimeErrorTitle, kRunTimeErrorText}; }

void PlcCpu::unknownInstruction(int line, const std::string& mnemonic) {
    std::string text = "Riga ";
    text.append(strNumber(line)).append(" : <").append(mnemonic).append(">--> ");
    text.append("Istruzione non riconosciuta!\nIl Programma verr\xE0 terminato.");
    pending_ = RunTimeError{kUnknownInstrTitle, std::move(text)};
    Stop_Req = true;
}

namespace {

// True for an index inside 0..count-1.
inline bool validByte(int n, int count) { return n >= 0 && n < count; }

// Bits first..first+n-1 must lie in cells 0..8 of one byte.
inline bool validRange(int first, int n) {
    // A count of zero or less passes for any first in 0..8. First 6 with n 3 ends at cell 8 and
    // passes; n 4 would reach 9 and fails.
    return first >= 0 && first <= 8 && (n <= 0 || first + n - 1 <= 8);
}

// The byte bits of cells first..first+n-1 (cells 0..8, n may be 0 or less; cell 8 is no bit).
inline unsigned cellMask(int first, int n) { return n <= 0 ? 0u : (((1u << n) - 1u) << first) & 0xFFu; }

// A byte value that follows its bit cells: the bits of `mask` become v (0 or 1).
template <typename T> inline void setBits(T& byte, unsigned mask, unsigned v) {
    // 0u - v is all ones for v 1 and zero for v 0, so the mask bits become copies of v while the
    // others stay. For example, byte 0x0F with mask 0x30 and v 1 gives 0x3F.
    byte = static_cast<T>((byte & ~mask) | (mask & (0u - v)));
}

} // namespace

// Writes the image cells and keeps the outImage_ byte in step with them. Cell 8 has no byte bit,
// because cellMask masks it off with 0xFF.
void PlcCpu::setOutImage(int k, int first, int n, std::uint8_t v) {
    for (int b = first; b < first + n; ++b)
        mem_.IP_Out[k].Bit_Immagine[b] = v;
    setBits(outImage_[k], cellMask(first, n), v);
}

// Clears Attivo for each timer listed for the line. On the first index out of range it returns
// false, and the timers before it stay stopped.
bool PlcCpu::stopListedTimers(const DecodedLine& d) {
    for (std::uint32_t k = 0; k < d.timerCount; ++k) {
        const int t = timerList_[d.timerFirst + k];
        if (!validByte(t, kNumTimers)) return false;
        mem_.Mem_T[t].Attivo = false;
    }
    return true;
}

// Lines as Esegui_Riga runs them, each with its entry and exit; a jump, call or return and the
// line it leads to are one line. Riga_PC (as `at`, the line) and the logic stack (st) are locals
// here: byte stores into the memory areas would otherwise make every line read them back. They
// are written to the memory before anything outside the interpreter runs (the scan's input and
// output rows, the clock) and when the call returns; the rows' handlers may change the CPU, so
// the stack and the program are read again after them. The line passes 32767 only after the
// last line of a program of 32768 lines: past the program, as Riga_PC -32768 is.
// A plain line: one that reads one bit cell or only the logic stack, or writes one bit cell
// (and its image or marker byte); it cannot fail and reaches nothing outside the memory. False,
// with nothing done, for any other line.
[[gnu::always_inline]] inline bool PlcCpu::plainLine(const DecodedLine& d, unsigned& st) {
    // LD and its forms push, AND or OR the cell's level. The negated forms compare the cell with
    // 1, so a cell of 0 gives 1.
    switch (d.op) {
    case Op::Netw:
    case Op::Sbr:
    case Op::Lbl:
    case Op::Scre:
    case Op::Nop:
    case Op::Inert:
        return true;
    case Op::Ld:
        st = logic::push(st, level(*d.cell));
        return true;
    case Op::Ldn:
        st = logic::push(st, *d.cell != 1);
        return true;
    case Op::A:
        st = logic::andTop(st, level(*d.cell));
        return true;
    case Op::An:
        st = logic::andTop(st, *d.cell != 1);
        return true;
    case Op::O:
        st = logic::orTop(st, level(*d.cell));
        return true;
    case Op::On:
        st = logic::orTop(st, *d.cell != 1);
        return true;
    case Op::Not:
        st = logic::setTop(st, !logic::top(st));
        return true;
    case Op::Ald:
        st = logic::andLoad(st);
        return true;
    case Op::Old:
        st = logic::orLoad(st);
        return true;
    case Op::Lps:
        st = logic::pushCopy(st);
        return true;
    case Op::Lrd:
        st = logic::readSecond(st);
        return true;
    case Op::Lpp:
        st = logic::pop(st);
        return true;
    // The value is the top level gated by d.abilita, which LSCR rewrites for the lines of its
    // section. The output image byte follows the cell.
    case Op::OutQ: {
        const std::uint8_t v = static_cast<std::uint8_t>(d.abilita & logic::top(st));
        *d.cell = v;
        setBits(outImage_[d.n1], cellMask(d.bit1, 1), v);
        return true;
    }
    case Op::OutM: {
        const std::uint8_t v = static_cast<std::uint8_t>(d.abilita & logic::top(st));
        *d.cell = v;
        setBits(mem_.Marker[d.n1].Valore, cellMask(d.bit1, 1), v);
        return true;
    }
    // S cells have no byte copy to keep in step.
    case Op::OutS:
        *d.cell = static_cast<std::uint8_t>(d.abilita & logic::top(st));
        return true;
    default:
        return false;
    }
}

// Runs at most maxLines lines from Riga_PC and returns how many it counted; ok turns false on a
// run-time error. Each ordinary line, MEND, unknown line or error counts one. A hop and the line
// it leads to count together. OneLine sends every line through the switch; the many-line form
// tries plainLine first.
template <bool OneLine>
[[gnu::always_inline]] inline std::int64_t PlcCpu::run(std::int64_t maxLines, bool& ok) {
    PlcMemory& m = mem_;
    const int first = m.Riga_PC;
    // The unsigned cast makes a negative Riga_PC fail the same test as one at or past lineCount_.
    // Nothing runs, and one line is counted.
    if (static_cast<unsigned>(first) >= static_cast<unsigned>(lineCount_)) {
        runTimeError(); // past the program: Riga_PC stays where it is
        ok = false;
        return 1;
    }
    DecodedLine* base = lines_.data();
    int count = lineCount_;
    DecodedLine* at = base + first; // the line at Riga_PC
    int line = first;               // its number, kept only for one line (no division then)
    unsigned st = m.Stak.bits;
    std::int64_t left = maxLines; // lines this call may still run
    bool fine = true;
    int next = 0; // where a jump, call or return leads
    int hops = 0; // jumps, calls and returns in the line of hopLine (a value of left)
    std::int64_t hopLine = -1;

    // The many-line form keeps no line number and derives it from the pointer only when needed.
    // line is used only when OneLine is set.
    auto pc = [&] { return OneLine ? line : static_cast<int>(at - base); };
    // Stores the local PC and stack into mem_ before any code outside the interpreter runs.
    auto writeBack = [&] {
        m.Riga_PC = static_cast<std::int16_t>(pc());
        m.Stak.bits = static_cast<std::uint8_t>(st);
    };
    // Reloads the stack and recomputes base, count and at from lines_, because the called code may
    // have changed the stack or rebuilt lines_.
    auto readBack = [&] {
        const int line = pc();
        st = m.Stak.bits;
        base = lines_.data();
        count = lineCount_;
        at = base + line;
    };

    for (;;) {
    entry: // a line reached other than from the line before it: line 0 starts a scan
        if (at == base) [[unlikely]] {
            writeBack();
            StartTimer();
            Aggiorna_IP_Ing();
            readBack();
        }
        // The line after the last program line is a sentinel that stops with the error.
    dispatch:;
        {
            DecodedLine& d = *at;
            // The run loop takes the plain lines first; Esegui_Riga has taken them already
            // unless they are line 0.
            if (OneLine || !plainLine(d, st)) {
                switch (d.op) {
                case Op::Netw:
                case Op::Sbr:
                case Op::Lbl:
                case Op::Scre:
                case Op::Nop:
                case Op::Inert:
                case Op::Ld:
                case Op::Ldn:
                case Op::A:
                case Op::An:
                case Op::O:
                case Op::On:
                case Op::Not:
                case Op::Ald:
                case Op::Old:
                case Op::Lps:
                case Op::Lrd:
                case Op::Lpp:
                case Op::OutQ:
                case Op::OutM:
                case Op::OutS:
                    plainLine(d, st);
                    break;
                // The outputs are written with the PC and stack stored. Primo_Ciclo is then
                // cleared, so EU no longer treats lines as the first scan. Bit 6 of SM byte 0
                // flips each scan (0, 1, 0, ...), and N_Cicli counts the scan.
                case Op::Mend:
                    writeBack();
                    Setta_Uscite(); // the output chain runs inside: a linked plant reacts here
                    readBack();
                    Primo_Ciclo = false;
                    m.Mem_SM[0].Bit[6] = m.Mem_SM[0].Bit[6] == 1 ? 0 : 1;
                    StopTimer();
                    ++N_Cicli;
                    goto scanEnd;
                // A JMP is taken only when the top level is 1. Before jumping, the listed timers
                // are stopped, and a bad timer index is an error with the PC still on the JMP.
                case Op::Jmp:
                    if (logic::top(st)) {
                        if (!stopListedTimers(d)) goto error;
                        next = d.target;
                        goto hop;
                    }
                    break;
                // A full return stack is an error. Otherwise the number of the next line is pushed
                // as the return address. When the call is not taken, the line's listed timers are
                // stopped instead.
                case Op::Call:
                    if (logic::top(st)) {
                        if (m.Ret_Depth >= kStackLevels) goto error;
                        GestStak_Ret(1, static_cast<std::int16_t>(pc() + 1));
                        next = d.target;
                        goto hop;
                    }
                    if (!stopListedTimers(d)) goto error;
                    break;
                case Op::Cret:
                    if (!logic::top(st)) break;
                    [[fallthrough]];
                case Op::Ret:
                    next = m.Stak_Ret[0];
                    GestStak_Ret(2, 0);
                    goto hop;
                // Copies one S bit into abilita for lines scrStart..scrEnd, gating their outputs.
                // A range whose start lies after its end writes nothing. Otherwise both ends must
                // lie inside the program.
                case Op::Lscr: {
                    if (!validByte(d.n1, kNumSBytes) || d.bit1 < 0 || d.bit1 > 8) goto error;
                    const int first = d.scrStart, last = d.scrEnd;
                    if (first <= last && (first < 0 || last >= count)) goto error;
                    const std::int16_t en = m.Mem_S[d.n1][d.bit1];
                    for (int k = first; k <= last; ++k)
                        writeAbilita(k, en);
                    break;
                }
                case Op::Ldi:
                case Op::Ldni:
                case Op::Ai:
                case Op::Ani:
                case Op::Oi:
                case Op::Oni: {
                    if (!validByte(d.n1, kNumIPBytes) || d.bit1 < 0 || d.bit1 > 8) goto error;
                    // The immediate forms read Bit_Fisico, the physical input, rather than the
                    // image cell that LD and its plain forms point to.
                    const std::uint8_t cell = m.IP_Ing[d.n1].Bit_Fisico[d.bit1];
                    const unsigned t = level(cell), nt = cell != 1;
                    switch (d.op) {
                    case Op::Ldi:
                        st = logic::push(st, t);
                        break;
                    case Op::Ldni:
                        st = logic::push(st, nt);
                        break;
                    case Op::Ai:
                        st = logic::andTop(st, t);
                        break;
                    case Op::Ani:
                        st = logic::andTop(st, nt);
                        break;
                    case Op::Oi:
                        st = logic::orTop(st, t);
                        break;
                    default:
                        st = logic::orTop(st, nt);
                        break;
                    }
                    break;
                }
                // EU keeps the last level in fronte. In the first scan it stores the level and
                // yields 0. Afterwards a 1 with fronte 0 stores 1 and keeps the top 1, a 1 with
                // fronte 1 yields 0, and a 0 clears fronte. Levels 0, 1, 1 in later scans give 0,
                // 1, 0.
                case Op::Eu:
                    if (Primo_Ciclo) {
                        writeFronte(pc(), static_cast<std::int16_t>(logic::top(st)));
                        st = logic::setTop(st, 0);
                    } else if (logic::top(st)) {
                        if (d.fronte == 0)
                            writeFronte(pc(), 1);
                        else
                            st = logic::setTop(st, 0);
                    } else if (d.fronte != 0) {
                        writeFronte(pc(), 0);
                    }
                    break;
                // ED yields 1 only when the level is 0 while fronte is 1, and clears fronte then.
                // A level of 1 stores 1 and yields 0. Levels 1, 0, 0 give 0, 1, 0.
                case Op::Ed:
                    if (!logic::top(st) && d.fronte == 1) {
                        writeFronte(pc(), 0);
                        st = logic::setTop(st, 1);
                    } else if (logic::top(st)) {
                        if (d.fronte != 1) writeFronte(pc(), 1);
                        st = logic::setTop(st, 0);
                    } else if (d.fronte != 0) {
                        writeFronte(pc(), 0);
                    }
                    break;
                // Lines whose operands decoding could not resolve stop here with the error, and
                // the PC stays on them.
                case Op::Out:
                case Op::BadOperand:
                    goto error;
                // The value is computed before the check, but the image cell, the physical cell
                // and outputTouched are reached only with a valid byte and bit.
                case Op::OutI: {
                    const std::uint8_t v = static_cast<std::uint8_t>(d.abilita & logic::top(st));
                    if (!validByte(d.n1, kNumIPBytes) || d.bit1 < 0 || d.bit1 > 8) goto error;
                    setOutImage(d.n1, d.bit1, 1, v);
                    m.IP_Out[d.n1].Bit_Fisico[d.bit1] = v;
                    outputTouched(d.n1);
                    break;
                }
                // S, SI and RI share one path. SI and RI act only on Q bytes; S uses the line's
                // area. The range and area are checked even when the enable is 0, so a bad operand
                // stops the program whatever the level.
                case Op::Set:
                case Op::SetI:
                case Op::ResetI: {
                    const bool e = (d.abilita & logic::top(st)) == 1;
                    const int k = d.n1, first = d.bit1, cnt = d.n2;
                    const std::uint8_t v = d.op == Op::ResetI ? 0 : 1;
                    if (!validRange(first, cnt)) goto error;
                    const Area area = d.op == Op::Set ? d.a1 : Area::Q;
                    if (area == Area::Q && validByte(k, kNumIPBytes)) {
                        if (e) {
                            setOutImage(k, first, cnt, v);
                            if (d.op == Op::SetI) {
                                for (int b = first; b < first + cnt; ++b)
                                    m.IP_Out[k].Bit_Fisico[b] = v;
                                outputTouched(k);
                            }
                        }
                    } else if (area == Area::M && validByte(k, kNumMarker)) {
                        if (e) {
                            for (int b = first; b < first + cnt; ++b)
                                m.Marker[k].Bit[b] = v;
                            setBits(m.Marker[k].Valore, cellMask(first, cnt), v);
                        }
                    } else if (area == Area::S && validByte(k, kNumSBytes)) {
                        if (e)
                            for (int b = first; b < first + cnt; ++b)
                                m.Mem_S[k][b] = v;
                    } else {
                        goto error;
                    }
                    break;
                }
                // Each area checks its own ranges before the enable is tested, so a bad operand is
                // an error even when nothing would be reset.
                case Op::Reset: {
                    const bool e = (d.abilita & logic::top(st)) == 1;
                    const int k = d.n1, first = d.bit1, cnt = d.n2;
                    switch (d.a1) {
                    case Area::Q:
                        if (!validByte(k, kNumIPBytes) || !validRange(first, cnt)) goto error;
                        if (e) setOutImage(k, first, cnt, 0);
                        break;
                    case Area::S:
                        if (!validByte(k, kNumSBytes) || !validRange(first, cnt)) goto error;
                        if (e)
                            for (int b = first; b < first + cnt; ++b)
                                m.Mem_S[k][b] = 0;
                        break;
                    // For M the count may run past bit 7 into the next byte. First 6 with count 4
                    // clears bits 6 and 7 of byte k and bits 0 and 1 of byte k+1. A byte past the
                    // marker array is an error.
                    case Area::M:
                        if (!validByte(k, kNumMarker) || first < 0 || first > 8) goto error;
                        // The count runs on into the next marker byte; bits already cleared stay
                        // so.
                        for (int b = first; b < first + cnt; ++b) {
                            const int byte = b <= 7 ? k : k + 1;
                            const int bit = b <= 7 ? b : b - 8;
                            if (byte >= kNumMarker || bit > 8) goto error;
                            if (e) {
                                m.Marker[byte].Bit[bit] = 0;
                                setBits(m.Marker[byte].Valore, cellMask(bit, 1), 0);
                            }
                        }
                        break;
                    case Area::T:
                        // T and C resets clear cnt elements starting at k, and the whole range
                        // must lie inside the array. Timers also lose Attivo.
                        if (!validByte(k, kNumTimers) || (cnt > 0 && k + cnt - 1 >= kNumTimers)) goto error;
                        if (e)
                            for (int t = k; t < k + cnt; ++t) {
                                m.Mem_T[t].Uscita = 0;
                                m.Mem_T[t].Valore = 0;
                                m.Mem_T[t].Attivo = false;
                            }
                        break;
                    case Area::C:
                        if (!validByte(k, kNumCounters) || (cnt > 0 && k + cnt - 1 >= kNumCounters))
                            goto error;
                        if (e)
                            for (int c = k; c < k + cnt; ++c) {
                                m.Mem_C[c].Uscita = 0;
                                m.Mem_C[c].Valore = 0;
                            }
                        break;
                    default:
                        goto error;
                    }
                    break;
                }
                // Timer, counter, compare and word operations run in CpuOps. A false or
                // kOperandError result stops the run here with the PC on the line.
                case Op::Ton:
                case Op::Tof:
                case Op::Tonr:
                    if (!CpuOps::timerBox(*this, d, pc(), st)) goto error;
                    break;
                case Op::Ctu:
                case Op::Ctd:
                case Op::Ctud:
                    if (!CpuOps::counterBox(*this, d, st)) goto error;
                    break;
                case Op::CmpB:
                case Op::CmpW:
                case Op::CmpD: {
                    // compareOp returns the new stack as an int, with kOperandError as its failure
                    // value.
                    const int after = CpuOps::compareOp(*this, d, st);
                    if (after == CpuOps::kOperandError) goto error;
                    st = static_cast<unsigned>(after);
                    break;
                }
                case Op::Movb:
                case Op::Movw:
                case Op::Movd:
                case Op::Bir:
                case Op::Biw:
                case Op::Bti:
                case Op::AddI:
                case Op::SubI:
                case Op::MulI:
                case Op::DivI:
                case Op::AddD:
                case Op::SubD:
                case Op::MulD:
                case Op::DivD:
                case Op::IncB:
                case Op::DecB:
                case Op::IncW:
                case Op::DecW:
                case Op::IncD:
                case Op::DecD:
                    if (!CpuOps::wordOp(*this, d, st)) goto error;
                    break;
                case Op::Unknown:
                    goto unknown;
                case Op::PastEnd:
                    goto error;
                }
            }
        }
        // The exit of an ordinary line: the next line follows (never line 0, at most the sentinel).
        ++at;
        ++line;
        // OneLine stops after one line. Otherwise the budget runs down, and the next line is
        // dispatched directly.
        if (OneLine || --left == 0) break;
        goto dispatch;

    hop: // a jump, call or return: the line it leads to runs in the same call; an error stays on it
        // Hops are counted per value of left, that is, per counted line. More than kMaxHops in
        // one, or a target outside 0..count-1, is an error. The target is tested before at moves,
        // so the PC stays on the jumping line and the sentinel is never a target.
        if (hopLine != left) {
            hopLine = left;
            hops = 0;
        }
        if (++hops > kMaxHops || static_cast<unsigned>(next) >= static_cast<unsigned>(count)) goto error;
        at = base + next;
        line = next;
        goto entry;

    // After MEND the scan loop goes on within this call unless the budget is spent or Stop_Req is
    // set. Bit 1 of SM byte 0 is cleared at each scan end.
    scanEnd: // MEND: the next scan starts at line 0; only the output chain can have stopped the run
        at = base;
        line = 0;
        m.Mem_SM[0].Bit[1] = 0;
        if (OneLine || --left == 0 || Stop_Req) break;
        if (count == 0) [[unlikely]]
            goto error;
        // The next scan starts where this one ended: no second clock reading.
        writeBack();
        // The new scan takes scanEnd_ as its start and goes straight to dispatch, bypassing the
        // StartTimer call at entry.
        tempoInizio_ = scanEnd_;
        Aggiorna_IP_Ing();
        readBack();
        goto dispatch;

    unknown: // the message waits in takeError(), Stop_Req ends the run; Riga_PC still advances
        // Counts as one line, and the loop ends here even with budget left.
        unknownInstruction(pc(), unknownNames_[pc()]);
        ++at;
        ++line;
        --left;
        break;

    error: // a run-time error: Riga_PC stays on the line
        runTimeError();
        fine = false;
        --left;
        break;
    }
    // The local PC and stack are stored on every exit. The result is the lines counted: maxLines
    // minus what is left.
    writeBack();
    ok = fine;
    return maxLines - left;
}

bool PlcCpu::stepLine() {
    bool ok = true;
    run<true>(1, ok);
    return ok;
}

// A plain line other than line 0 needs nothing of the interpreter's frame.
bool PlcCpu::Esegui_Riga() {
    const int pc = mem_.Riga_PC;
    if (pc > 0 && pc < lineCount_ && lines_[pc].plain) {
        unsigned st = mem_.Stak.bits;
        plainLine(lines_[pc], st);
        mem_.Stak.bits = static_cast<std::uint8_t>(st);
        mem_.Riga_PC = static_cast<std::int16_t>(pc + 1);
        return true;
    }
    return stepLine();
}

std::int64_t PlcCpu::runLines(std::int64_t maxLines, bool& ok) {
    ok = true;
    // A budget of zero or less runs nothing and reports success, leaving Riga_PC as it is.
    if (maxLines <= 0) return 0;
    return run<false>(maxLines, ok);
}

} // namespace brenvik

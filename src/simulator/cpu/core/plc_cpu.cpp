// Esegui_Riga: decoding of Programma, dispatch, logic stack, bit logic, outputs, program flow.
#include "simulator/cpu/core/plc_cpu.h"

#include "simulator/cpu/core/cpu_ops.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace brenvik {

namespace {

// A chain of jumps, calls and returns longer than this within one line never reaches an
// ordinary line (e.g. RET at line 0 with an empty return stack): it is a run-time error.
constexpr int kMaxHops = 32;

struct OpInfo {
    Op op;
    CmpForm form = CmpForm::Ld;
    CmpRel rel = CmpRel::Eq;
};

const std::unordered_map<std::string, OpInfo>& opTable() {
    static const std::unordered_map<std::string, OpInfo> table = [] {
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
        for (const char* inert :
             {"ITB", "BCDI", "IBCD", "DIV", "END", "STOP", "CRETI", "ENI", "DISI", "ATCH"})
            t.emplace(inert, OpInfo{Op::Inert});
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

std::string normalise(const std::string& m) {
    if (m.size() > 7 && m.compare(0, 7, "NETWORK") == 0) return "NETW";
    if (m.size() > 3 && m.compare(0, 3, "SBR") == 0) return "SBR";
    return m;
}

// Str(n): a blank before a number that is not negative.
std::string strNumber(int n) {
    std::string s(n >= 0 ? 1 : 0, ' ');
    s.append(std::to_string(n));
    return s;
}

} // namespace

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

PlcCpu::PlcCpu(CodeAWL& code, TimerService& timers) : code_(code), timers_(timers) {
    t100m_ = timers_.createTimer(baseTempi_, [this] { tickTimeBase(); });
    tim1_ = timers_.createTimer(500, [this] { tickSM05(); });
    tim2_ = timers_.createTimer(30000, [this] { tickSM04(); });
    timIO_ = timers_.createTimer(20, [this] { tickIO(); });
    for (auto& b : mem_.IP_Ing)
        b.Testo_Bit = "00000000";
    for (auto& b : mem_.IP_Out)
        b.Testo_Bit = "00000000";
}

PlcCpu::~PlcCpu() = default;

void PlcCpu::setInputRows(InputRowPort* si0, InputRowPort* si1) { si_ = {si0, si1}; }
void PlcCpu::setOutputRows(OutputRowPort* sq0, OutputRowPort* sq1) { sq_ = {sq0, sq1}; }

void PlcCpu::setBaseTempi(int ms) {
    if (ms <= 0) return;
    baseTempi_ = ms;
    t100m_->setInterval(ms);
}

void PlcCpu::enableTimeBases(bool on) {
    timeBasesOn_ = on;
    t100m_->setEnabled(on);
    tim1_->setEnabled(on);
    tim2_->setEnabled(on);
    timIO_->setEnabled(on);
}

std::optional<RunTimeError> PlcCpu::takeError() { return std::exchange(pending_, std::nullopt); }

void PlcCpu::writeFronte(int line, std::int16_t v) {
    lines_[line].fronte = v;
    if (heldIsDecoded(line)) code_.InCpu.Programma[line].Fronte = v;
}

void PlcCpu::writeAbilita(int line, std::int16_t v) {
    lines_[line].abilita = v;
    if (heldIsDecoded(line)) code_.InCpu.Programma[line].Abilita = v;
}

bool PlcCpu::heldIsDecoded(int line) const {
    return code_.loadCount == decodedLoad_ && line < static_cast<int>(code_.InCpu.Programma.size());
}

void PlcCpu::decodeProgram() {
    const auto& prog = code_.InCpu.Programma;
    decodedLoad_ = code_.loadCount;
    lines_.assign(prog.size(), DecodedLine{});
    unknownNames_.assign(prog.size(), std::string{});
    timerList_.clear();
    const auto& table = opTable();
    for (std::size_t i = 0; i < prog.size(); ++i) {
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
            break;
        }
        default:
            break;
        }
    }
}

void PlcCpu::GestStak(int op, std::int16_t value) {
    auto& s = mem_.Stak;
    switch (op) {
    case 0:
        s.fill(0);
        break;
    case 1:
        for (int i = kStackLevels - 1; i > 0; --i)
            s[i] = s[i - 1];
        s[0] = value;
        break;
    case 2:
    case 3: {
        const std::int16_t top = op == 2 ? (s[0] & s[1]) : (s[0] | s[1]);
        for (int i = 1; i < kStackLevels - 1; ++i)
            s[i] = s[i + 1];
        s[kStackLevels - 1] = 0;
        s[0] = top;
        break;
    }
    case 4:
        s[0] = value;
        break;
    case 5:
        for (int i = kStackLevels - 1; i > 0; --i)
            s[i] = s[i - 1];
        break;
    case 6:
        s[0] = s[1];
        break;
    case 7:
        for (int i = 0; i < kStackLevels - 1; ++i)
            s[i] = s[i + 1];
        s[kStackLevels - 1] = 0;
        break;
    default:
        break;
    }
}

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

void PlcCpu::unknownInstruction(int line, const std::string& mnemonic) {
    std::string text = "Riga ";
    text.append(strNumber(line)).append(" : <").append(mnemonic).append(">--> ");
    text.append("Istruzione non riconosciuta!\nIl Programma verr\xE0 terminato.");
    pending_ = RunTimeError{kUnknownInstrTitle, std::move(text)};
    Stop_Req = true;
}

namespace {

inline bool validByte(int n, int count) { return n >= 0 && n < count; }

// Bits first..first+n-1 must lie in cells 0..8 of one byte.
inline bool validRange(int first, int n) {
    return first >= 0 && first <= 8 && (n <= 0 || first + n - 1 <= 8);
}

inline void markerValue(Byte_M& m) {
    int v = 0;
    for (int i = 0; i < 8; ++i)
        v |= (m.Bit[i] & 1) << i;
    m.Valore = static_cast<std::int16_t>(v);
}

} // namespace

bool PlcCpu::stopListedTimers(const DecodedLine& d) {
    for (std::uint32_t k = 0; k < d.timerCount; ++k) {
        const int t = timerList_[d.timerFirst + k];
        if (!validByte(t, kNumTimers)) return false;
        mem_.Mem_T[t].Attivo = false;
    }
    return true;
}

// One line as Esegui_Riga runs it. `scanFollows`: the previous line of the same run of lines
// ended a scan, so a scan starting now starts at that scan's end (no second clock reading).
// Kept inline so that the run loop (runLines) has no call per line.
[[gnu::always_inline]] inline PlcCpu::LineEnd PlcCpu::executeLine(bool scanFollows) {
    PlcMemory& m = mem_;
    auto& st = m.Stak;
    const int count = static_cast<int>(lines_.size());
    bool endOfScan = false;
    bool unknown = false;
    bool ok = true;
    int hops = 0;
    int lastPc = m.Riga_PC;

    for (;;) {
        const int pc = m.Riga_PC;
        if (pc < 0 || pc >= count) {
            m.Riga_PC = static_cast<std::int16_t>(lastPc); // the error stays on the line that led here
            ok = false;
            break;
        }
        lastPc = pc;
        if (pc == 0) {
            if (scanFollows)
                tempoInizio_ = scanEnd_;
            else
                StartTimer();
            Aggiorna_IP_Ing();
        }
        scanFollows = false;
        DecodedLine& d = lines_[pc];
        bool hop = false;
        switch (d.op) {
        case Op::Netw:
        case Op::Sbr:
        case Op::Lbl:
        case Op::Scre:
        case Op::Nop:
        case Op::Inert:
            break;
        case Op::Mend:
            Setta_Uscite();
            Primo_Ciclo = false;
            m.Mem_SM[0].Bit[6] = m.Mem_SM[0].Bit[6] == 1 ? 0 : 1;
            StopTimer();
            ++N_Cicli;
            endOfScan = true;
            break;
        case Op::Jmp:
            if (st[0] == 1) {
                if (!stopListedTimers(d)) {
                    ok = false;
                    break;
                }
                m.Riga_PC = d.target;
                hop = true;
            }
            break;
        case Op::Call:
            if (st[0] == 1) {
                if (m.Ret_Depth >= kStackLevels) {
                    ok = false;
                    break;
                }
                GestStak_Ret(1, static_cast<std::int16_t>(pc + 1));
                st[0] = 1;
                m.Riga_PC = d.target;
                hop = true;
            } else {
                ok = stopListedTimers(d);
            }
            break;
        case Op::Cret:
            if (st[0] != 1) break;
            [[fallthrough]];
        case Op::Ret:
            m.Riga_PC = m.Stak_Ret[0];
            GestStak_Ret(2, 0);
            hop = true;
            break;
        case Op::Lscr: {
            if (!validByte(d.n1, kNumSBytes) || d.bit1 < 0 || d.bit1 > 8) {
                ok = false;
                break;
            }
            const int first = d.scrStart, last = d.scrEnd;
            if (first <= last && (first < 0 || last >= count)) {
                ok = false;
                break;
            }
            const std::int16_t en = m.Mem_S[d.n1][d.bit1];
            for (int k = first; k <= last; ++k)
                writeAbilita(k, en);
            break;
        }
        case Op::Ld:
            if (!d.cell) {
                ok = false;
                break;
            }
            GestStak(1, *d.cell);
            break;
        case Op::Ldn:
            if (!d.cell) {
                ok = false;
                break;
            }
            GestStak(1, *d.cell != 1 ? 1 : 0);
            break;
        case Op::A:
            if (!d.cell) {
                ok = false;
                break;
            }
            st[0] = static_cast<std::int16_t>(st[0] & *d.cell);
            break;
        case Op::An:
            if (!d.cell) {
                ok = false;
                break;
            }
            st[0] = static_cast<std::int16_t>(st[0] & (*d.cell != 1 ? 1 : 0));
            break;
        case Op::O:
            if (!d.cell) {
                ok = false;
                break;
            }
            st[0] = static_cast<std::int16_t>(st[0] | *d.cell);
            break;
        case Op::On:
            if (!d.cell) {
                ok = false;
                break;
            }
            st[0] = static_cast<std::int16_t>(st[0] | (*d.cell != 1 ? 1 : 0));
            break;
        case Op::Ldi:
        case Op::Ldni:
        case Op::Ai:
        case Op::Ani:
        case Op::Oi:
        case Op::Oni: {
            if (!validByte(d.n1, kNumIPBytes) || d.bit1 < 0 || d.bit1 > 8) {
                ok = false;
                break;
            }
            const std::int16_t t = m.IP_Ing[d.n1].Bit_Fisico[d.bit1];
            const std::int16_t nt = t != 1 ? 1 : 0;
            switch (d.op) {
            case Op::Ldi:
                GestStak(1, t);
                break;
            case Op::Ldni:
                GestStak(1, nt);
                break;
            case Op::Ai:
                st[0] = static_cast<std::int16_t>(st[0] & t);
                break;
            case Op::Ani:
                st[0] = static_cast<std::int16_t>(st[0] & nt);
                break;
            case Op::Oi:
                st[0] = static_cast<std::int16_t>(st[0] | t);
                break;
            default:
                st[0] = static_cast<std::int16_t>(st[0] | nt);
                break;
            }
            break;
        }
        case Op::Not:
            st[0] = st[0] != 1 ? 1 : 0;
            break;
        case Op::Eu:
            if (Primo_Ciclo) {
                writeFronte(pc, st[0]);
                st[0] = 0;
            } else if (st[0] == 1) {
                if (d.fronte == 0)
                    writeFronte(pc, 1);
                else
                    st[0] = 0;
            } else {
                if (d.fronte != 0) writeFronte(pc, 0);
                st[0] = 0;
            }
            break;
        case Op::Ed:
            if (st[0] == 0 && d.fronte == 1) {
                writeFronte(pc, 0);
                st[0] = 1;
            } else if (st[0] == 1) {
                if (d.fronte != 1) writeFronte(pc, 1);
                st[0] = 0;
            } else {
                if (d.fronte != 0) writeFronte(pc, 0);
                st[0] = 0;
            }
            break;
        case Op::Ald:
            GestStak(2, 0);
            break;
        case Op::Old:
            GestStak(3, 0);
            break;
        case Op::Lps:
            GestStak(5, 0);
            break;
        case Op::Lrd:
            GestStak(6, 0);
            break;
        case Op::Lpp:
            GestStak(7, 0);
            break;
        case Op::Out: {
            const std::uint8_t v = static_cast<std::uint8_t>(d.abilita & st[0]);
            const int n = d.n1, b = d.bit1;
            if (b < 0 || b > 8) {
                ok = false;
                break;
            }
            if (d.a1 == Area::Q && validByte(n, kNumIPBytes))
                m.IP_Out[n].Bit_Immagine[b] = v;
            else if (d.a1 == Area::M && validByte(n, kNumMarker)) {
                m.Marker[n].Bit[b] = v;
                markerValue(m.Marker[n]);
            } else if (d.a1 == Area::S && validByte(n, kNumSBytes))
                m.Mem_S[n][b] = v;
            else
                ok = false;
            break;
        }
        case Op::OutI: {
            const std::uint8_t v = static_cast<std::uint8_t>(d.abilita & st[0]);
            if (!validByte(d.n1, kNumIPBytes) || d.bit1 < 0 || d.bit1 > 8) {
                ok = false;
                break;
            }
            m.IP_Out[d.n1].Bit_Immagine[d.bit1] = v;
            m.IP_Out[d.n1].Bit_Fisico[d.bit1] = v;
            break;
        }
        case Op::Set:
        case Op::SetI:
        case Op::ResetI: {
            const bool e = (d.abilita & st[0]) == 1;
            const int n = d.n1, first = d.bit1, cnt = d.n2;
            const std::uint8_t v = d.op == Op::ResetI ? 0 : 1;
            if (!validRange(first, cnt)) {
                ok = false;
                break;
            }
            const Area area = d.op == Op::Set ? d.a1 : Area::Q;
            if (area == Area::Q && validByte(n, kNumIPBytes)) {
                if (e)
                    for (int b = first; b < first + cnt; ++b) {
                        m.IP_Out[n].Bit_Immagine[b] = v;
                        if (d.op == Op::SetI) m.IP_Out[n].Bit_Fisico[b] = v;
                    }
            } else if (area == Area::M && validByte(n, kNumMarker)) {
                if (e) {
                    for (int b = first; b < first + cnt; ++b)
                        m.Marker[n].Bit[b] = v;
                    markerValue(m.Marker[n]);
                }
            } else if (area == Area::S && validByte(n, kNumSBytes)) {
                if (e)
                    for (int b = first; b < first + cnt; ++b)
                        m.Mem_S[n][b] = v;
            } else
                ok = false;
            break;
        }
        case Op::Reset: {
            const bool e = (d.abilita & st[0]) == 1;
            const int n = d.n1, first = d.bit1, cnt = d.n2;
            switch (d.a1) {
            case Area::Q:
                if (!validByte(n, kNumIPBytes) || !validRange(first, cnt)) {
                    ok = false;
                    break;
                }
                if (e)
                    for (int b = first; b < first + cnt; ++b)
                        m.IP_Out[n].Bit_Immagine[b] = 0;
                break;
            case Area::S:
                if (!validByte(n, kNumSBytes) || !validRange(first, cnt)) {
                    ok = false;
                    break;
                }
                if (e)
                    for (int b = first; b < first + cnt; ++b)
                        m.Mem_S[n][b] = 0;
                break;
            case Area::M:
                if (!validByte(n, kNumMarker) || first < 0 || first > 8) {
                    ok = false;
                    break;
                }
                for (int b = first; b < first + cnt; ++b) {
                    const int byte = b <= 7 ? n : n + 1;
                    const int bit = b <= 7 ? b : b - 8;
                    if (byte >= kNumMarker || bit > 8) {
                        ok = false;
                        break;
                    }
                    if (e) {
                        m.Marker[byte].Bit[bit] = 0;
                        markerValue(m.Marker[byte]);
                    }
                }
                break;
            case Area::T:
                if (!validByte(n, kNumTimers) || (cnt > 0 && n + cnt - 1 >= kNumTimers)) {
                    ok = false;
                    break;
                }
                if (e)
                    for (int t = n; t < n + cnt; ++t) {
                        m.Mem_T[t].Uscita = 0;
                        m.Mem_T[t].Valore = 0;
                        m.Mem_T[t].Attivo = false;
                    }
                break;
            case Area::C:
                if (!validByte(n, kNumCounters) || (cnt > 0 && n + cnt - 1 >= kNumCounters)) {
                    ok = false;
                    break;
                }
                if (e)
                    for (int c = n; c < n + cnt; ++c) {
                        m.Mem_C[c].Uscita = 0;
                        m.Mem_C[c].Valore = 0;
                    }
                break;
            default:
                ok = false;
                break;
            }
            break;
        }
        case Op::Ton:
        case Op::Tof:
        case Op::Tonr:
            ok = CpuOps::timerBox(*this, d, pc);
            break;
        case Op::Ctu:
        case Op::Ctd:
        case Op::Ctud:
            ok = CpuOps::counterBox(*this, d);
            break;
        case Op::Unknown:
            unknown = true;
            break;
        default:
            ok = CpuOps::wordOp(*this, d);
            break;
        }
        if (!ok) break;
        if (unknown) {
            unknownInstruction(pc, unknownNames_[pc]);
            break;
        }
        if (!hop) break;
        if (++hops > kMaxHops) {
            m.Riga_PC = static_cast<std::int16_t>(pc);
            ok = false;
            break;
        }
    }

    if (!ok) {
        pending_ = RunTimeError{kRunTimeErrorTitle, kRunTimeErrorText};
        return LineEnd::Error;
    }
    if (endOfScan) {
        m.Riga_PC = 0;
        m.Mem_SM[0].Bit[1] = 0;
        return LineEnd::ScanEnd;
    }
    ++m.Riga_PC;
    return unknown ? LineEnd::Unknown : LineEnd::Next;
}

bool PlcCpu::Esegui_Riga() { return executeLine(false) != LineEnd::Error; }

std::int64_t PlcCpu::runLines(std::int64_t maxLines, bool& ok) {
    ok = true;
    std::int64_t n = 0;
    bool scanFollows = false;
    while (n < maxLines) {
        const LineEnd end = executeLine(scanFollows);
        ++n;
        if (end == LineEnd::Next) [[likely]] {
            scanFollows = false;
            continue;
        }
        // Only an error, an unrecognised instruction and the output chain at MEND can stop the run.
        if (end == LineEnd::Error) {
            ok = false;
            break;
        }
        if (Stop_Req) break;
        scanFollows = end == LineEnd::ScanEnd;
    }
    return n;
}

} // namespace brenvik

// The CPU facade for tests and benchmarks.
#include "simulator/cpu/core/plc_simulation.h"

#include <cctype>
#include <stdexcept>

namespace brenvik {

std::string SimpleInputRow::Stato_I() const { return stateText(value); }

std::string SimpleInputRow::Stato_BitI() const { return reversedText(value); }

std::string SimpleOutputRow::Stato_Q() const { return plain_ ? stateText(bits_) : text_; }

void SimpleOutputRow::setStato_Q(const std::string& stato) {
    std::uint8_t bits = 0;
    if (plainState(stato, bits)) {
        setStatoBits(bits);
        return;
    }
    if (!plain_ && stato == text_) return;
    plain_ = false;
    text_ = stato;
    changed();
}

void SimpleOutputRow::setStatoBits(std::uint8_t bits) {
    if (plain_ && bits == bits_) return;
    plain_ = true;
    bits_ = bits;
    changed();
}

void SimpleOutputRow::changed() {
    ++changes;
    if (change) change();
}

PlcSimulation::PlcSimulation() : cpu(code, clock), control(cpu) {
    cpu.setInputRows(&si[0], &si[1]);
    cpu.setOutputRows(&sq[0], &sq[1]);
}

CompileOutcome PlcSimulation::load(std::string_view awlText) {
    CompileOutcome out = compileAwlText(code, awlText);
    if (out.ok) {
        code.Programma_Caricato = 1;
        control.activate();
    }
    return out;
}

std::string PlcSimulation::project(std::string_view mainLines, const std::vector<std::string>& procedures) {
    auto lines = [](std::string_view text) {
        std::string out;
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            if (end == std::string_view::npos) end = text.size();
            std::string_view line = text.substr(start, end - start);
            while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
                line.remove_prefix(1);
            if (!line.empty()) out.append(line).append("\r\n");
            start = end + 1;
        }
        return out;
    };
    std::string t = "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE=Main Program\r\nBEGIN\r\nNETWORK 1\r\n";
    t += lines(mainLines);
    t += "END_ORGANIZATION_BLOCK\r\n\r\n";
    for (std::size_t i = 0; i < procedures.size(); ++i) {
        const std::string n = std::to_string(i);
        t += "SUBROUTINE_BLOCK SBR_" + n + ":SBR" + n + "\r\nTITLE=SBR_" + n + "\r\nBEGIN\r\nNETWORK 1\r\n";
        t += lines(procedures[i]);
        t += "END_SUBROUTINE_BLOCK\r\n\r\n";
    }
    return t + "\r\n";
}

void PlcSimulation::loadProgramma(std::vector<Istruzione> programma) {
    code.Programma = std::move(programma);
    code.N_Righe = static_cast<std::int16_t>(code.Programma.size()) - 1;
    handToCpu(code);
    code.Programma_Caricato = 1;
    control.activate();
}

bool PlcSimulation::start(RunMode mode) {
    control.setMode(mode);
    return control.run();
}

SliceResult PlcSimulation::scans(int n, std::int64_t maxLines) {
    SliceResult total{SliceEnd::Budget, 0};
    int done = 0;
    std::int64_t last = cpu.N_Cicli;
    while (done < n && total.lines < maxLines) {
        const SliceResult r = control.runSlice(1);
        total.lines += r.lines;
        total.end = r.end;
        if (cpu.N_Cicli != last) {
            ++done;
            last = cpu.N_Cicli;
        }
        if (r.end != SliceEnd::Budget) break;
    }
    return total;
}

void PlcSimulation::setInput(std::string_view bitName, bool on) {
    // "I<byte>.<bit>"
    const int k = bitName.at(1) - '0';
    const int b = bitName.at(3) - '0';
    std::uint8_t v = si[k].value;
    v = on ? static_cast<std::uint8_t>(v | (1 << b)) : static_cast<std::uint8_t>(v & ~(1 << b));
    setInputByte(k, v);
}

void PlcSimulation::setInputByte(int k, std::uint8_t value) {
    if (si[k].value == value) return;
    si[k].value = value;
    cpu.SI_Change(k);
}

std::int64_t PlcSimulation::read(std::string_view op) const {
    const PlcMemory& m = cpu.memory();
    std::size_t i = 0;
    while (i < op.size() && std::isalpha(static_cast<unsigned char>(op[i])))
        ++i;
    const std::string area(op.substr(0, i));
    const std::string_view rest = op.substr(i);
    const std::size_t dot = rest.find('.');
    const int n = std::stoi(std::string(rest.substr(0, dot)));
    const std::string_view after = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
    if (area == "T") return after == "Q" ? m.Mem_T.at(n).Uscita : m.Mem_T.at(n).Valore;
    if (area == "C") return after == "Q" ? m.Mem_C.at(n).Uscita : m.Mem_C.at(n).Valore;
    if (!after.empty()) {
        const int b = std::stoi(std::string(after));
        if (area == "I") return m.IP_Ing.at(n).Bit_Immagine.at(b);
        if (area == "Q") return m.IP_Out.at(n).Bit_Immagine.at(b);
        if (area == "M") return m.Marker.at(n).Bit.at(b);
        if (area == "SM") return m.Mem_SM.at(n).Bit.at(b);
        if (area == "S") return m.Mem_S.at(n).at(b);
    }
    if (area == "IB") return m.IP_Ing.at(n).Valore;
    if (area == "QB") return m.IP_Out.at(n).Valore;
    if (area == "MB") return m.Marker.at(n).Valore;
    if (area == "SMB") return m.Mem_SM.at(n).Valore;
    if (area == "VB") return m.Mem_VB.at(n);
    if (area == "VW") return m.Mem_VW.at(n);
    if (area == "VD") return m.Mem_VD.at(n);
    if (area == "AC") return acToInt(m.Mem_AC.at(n));
    if (area == "AIW") return m.Mem_AIW.at(n);
    if (area == "AQW") return m.Mem_AQW.at(n);
    if (area == "IW") return wordOf(m.IP_Ing.at(n).Valore, m.IP_Ing.at(n + 1).Valore);
    if (area == "QW") return wordOf(m.IP_Out.at(n).Valore, m.IP_Out.at(n + 1).Valore);
    if (area == "MW") return wordOf(m.Marker.at(n).Valore, m.Marker.at(n + 1).Valore);
    throw std::invalid_argument("unknown operand " + std::string(op));
}

} // namespace brenvik

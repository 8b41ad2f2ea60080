// Rung walk: contacts left to right, parallel branches through two stacks (OLD, ALD), then the
// rung's output element; the text goes out as it is produced.
#include "converter/core/rung_walker.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brenvik::converter {

namespace {

constexpr const char* CRLF = "\r\n";
constexpr const char* kBlockHead = "ORGANIZATION_BLOCK MAIN:OB1\r\nTITLE= \r\n\r\nBEGIN\r\n";
constexpr const char* kBlockEnd = "END_ORGANIZATION_BLOCK\r\n\r\n";

// Thrown by every check that fails; carries the grid row counted from 0.
struct RowFailure {
    int riga;
};

struct BranchEntry {
    int riga = -1;
    int colonna = -1;
    int contatti = -1;
    int in_basso = 0;
};

struct ReturnEntry {
    int riga = -1;
    int colonna = -1;
    int contatti = -1;
};

std::string testo_operando(const Cella_KOP& cella) {
    std::string s = cella.area;
    if (cella.area == "T" || cella.area == "C") {
        if (cella.byte != 0) s += std::to_string(cella.byte);
        s += std::to_string(cella.bit);
    } else {
        s += std::to_string(cella.byte) + "." + std::to_string(cella.bit);
    }
    return s;
}

bool isBranchPiece(std::int32_t k) {
    return k == APERTURA_SOPRA || k == APERTURA_SOTTO || k == CHIUSURA_SOTTO || k == CHIUSURA_SOPRA;
}

class RungWalker {
public:
    RungWalker(LadderGrid& griglia, std::string& out)
        : griglia_(griglia), out_(out), pila_paralleli_(1), pila_ritorni_(1) {
        const long long celle = static_cast<long long>(griglia.celle.size());
        // A sound walk visits each cell a few times and returns to each branch end at most once;
        // these bounds only stop the walk of a grid whose links run in circles.
        stepsLeft_ = 64 * celle + 4096;
        maxReturns_ = celle + 1;
    }

    void walk() {
        const int n = griglia_.n_righe;
        int r = 0;
        while (r < n - 1) {
            if (cima_paralleli_ != 0) throw RowFailure{r};
            const std::int32_t head = cella(r, 0).codice;
            if (head == VUOTO || head == kConsumedCell) {
                ++r;
                continue;
            }
            if (!box_in_sospeso_) {
                ++numero_network_;
                genera_testa_network();
            }
            conta_contatti_ = 0;
            int c = 0;
            for (;;) {
                if (--stepsLeft_ < 0) throw RowFailure{r};
                const int a = genera_contatto(r, c);
                const int b = segui_collegamenti(r, c);
                if (a + b == 0) throw RowFailure{r};
                if (cella(r, c).fine_contatti != 0 || c >= kGridColumns - 1) break;
            }
            scrivi_riga();
            genera_uscita(r, c, conta_contatti_);
            ++r;
        }
        if (cella(r, 0).segno_contatti != 0) throw RowFailure{r};
        if (box_in_sospeso_) throw RowFailure{r};
        // A branch still open after the last rung would leave an unbalanced logic stack.
        if (cima_paralleli_ != 0) throw RowFailure{r};
    }

private:
    // Cell (r, c) of the grid seen as one sequence of rows of 20 cells; outside it an empty cell
    // whose changes are dropped.
    Cella_KOP& cella(long long r, long long c) {
        const long long i = r * kGridColumns + c;
        if (i < 0 || i >= static_cast<long long>(griglia_.celle.size())) {
            fuori_ = Cella_KOP{};
            return fuori_;
        }
        return griglia_.celle[std::size_t(i)];
    }

    // Entries above the top keep what the last push left there, like the base entry below it.
    BranchEntry& branchEntry(int i) {
        if (std::size_t(i) >= pila_paralleli_.size()) pila_paralleli_.resize(std::size_t(i) + 1);
        return pila_paralleli_[std::size_t(i)];
    }

    void pushBranch(int riga, int colonna, int in_basso) {
        ++cima_paralleli_;
        branchEntry(cima_paralleli_) = BranchEntry{riga, colonna, conta_contatti_, in_basso};
    }

    void scrivi_riga() {
        out_ += riga_in_sospeso_;
        riga_in_sospeso_.clear();
    }

    void genera_testa_network() { out_ += "NETWORK " + std::to_string(numero_network_) + " " + CRLF; }

    int genera_contatto(int r, int& c) {
        Cella_KOP& x = cella(r, c);
        const std::int32_t k = x.codice;
        if (k == kConsumedCell) return 1;
        if (k == VUOTO) return 0;
        if (isBranchPiece(k)) {
            // A bare branch piece whose links the walk has already followed (the end of an upper
            // branch it came back to, the opening of the lower branch it is on) carries the rung
            // on like a wire; the editor leaves such cells depending on the order of drawing.
            if (x.apre_sotto == 1 || x.unisce_sotto == 1 || x.fine_ramo_sotto == 1 || x.fine_ramo_sopra == 1)
                return 0;
            x.codice = kConsumedCell;
            return 1;
        }
        x.codice = kConsumedCell;
        if (k == TESTA_NETWORK || k == LINEA) return 1;
        scrivi_riga();
        switch (k) {
        case INIZIO_SEQUENZA:
            riga_in_sospeso_ = "LSCR " + testo_operando(x) + CRLF + CRLF;
            c = kGridColumns - 2;
            break;
        case FINE_SEQUENZA:
            riga_in_sospeso_ = std::string("SCRE ") + CRLF + CRLF;
            c = kGridColumns - 2;
            break;
        case LABEL_SALTO:
            riga_in_sospeso_ = "LBL " + std::to_string(x.valore) + CRLF + CRLF;
            c = kGridColumns - 2;
            break;
        case FRONTE_SALITA:
            riga_in_sospeso_ = std::string("EU ") + CRLF;
            break;
        case FRONTE_DISCESA:
            riga_in_sospeso_ = std::string("ED ") + CRLF;
            break;
        case NEGAZIONE:
            riga_in_sospeso_ = std::string("NOT ") + CRLF;
            break;
        default: {
            ++conta_contatti_;
            std::string mnemonico = conta_contatti_ == 1 ? "LD" : "A";
            if (k == CONTATTO_CHIUSO || k == CONTATTO_CHIUSO_IMM) mnemonico += "N";
            if (k == CONTATTO_APERTO_IMM || k == CONTATTO_CHIUSO_IMM || k == BOBINA_IMM) mnemonico += "I";
            riga_in_sospeso_ = mnemonico + " " + testo_operando(x) + CRLF;
            break;
        }
        }
        return 1;
    }

    int segui_collegamenti(int& r, int& c) {
        if (cella(r, c).fine_ramo_sopra == 1) {
            salta_a_parallelo_sotto(r, c);
            return 1;
        }
        if (cella(r, c).fine_ramo_sotto == 1) {
            const ReturnEntry back = pila_ritorni_[std::size_t(cima_ritorni_)];
            cella(back.riga, back.colonna).fine_ramo_sopra = -1;
            cella(r, c).fine_ramo_sotto = -1;
            chiudi_parallelo(r, c);
            return 1;
        }
        Cella_KOP& right = cella(r, c + 1);
        if (right.apre_sotto == 1) {
            right.apre_sotto = 0;
            apri_parallelo_sotto(r, c);
            return 1;
        }
        if (right.unisce_sotto == 1) {
            right.unisce_sotto = 0;
            unisci_da_sotto(r, c);
            return 1;
        }
        ++c;
        return 0;
    }

    void apri_parallelo_sotto(int& r, int c) {
        const int t = cima_paralleli_;
        const BranchEntry top = branchEntry(t);
        const std::int32_t right = cella(r, c + 1).codice;
        if (c == top.colonna && (right == APERTURA_SOPRA || right == APERTURA_SOTTO)) {
            ++r;
            return;
        }
        if (conta_contatti_ != 0 || c == top.colonna || t == 0) {
            pushBranch(r, c, 1);
            conta_contatti_ = 0;
            return;
        }
        // Fold the new branch into the open one: its lower path joins below the open branch point.
        cella(r, c + 1).apre_sotto = 0;
        cella(r + 1, c + 1).unisce_sotto = 0;
        for (int k = c; k >= top.colonna + 1; --k)
            cella(r + 1, k).codice = LINEA;
        cella(r + 1, top.colonna + 1).unisce_sotto = 1;
        branchEntry(t).in_basso = 1;
    }

    void unisci_da_sotto(int r, int& c) {
        const BranchEntry& top = branchEntry(cima_paralleli_);
        if (top.riga != r || top.colonna != c) {
            pushBranch(r, c, 0);
            conta_contatti_ = 0;
        }
        ++c;
    }

    void salta_a_parallelo_sotto(int& r, int& c) {
        if (conta_contatti_ == 0) throw RowFailure{r};
        Cella_KOP& x = cella(r, c);
        if (x.fine_ramo_sotto == 1 && branchEntry(cima_paralleli_).contatti == 0) {
            x.fine_ramo_sopra = 0;
            x.fine_ramo_sotto = 0;
            chiudi_parallelo(r, c);
            return;
        }
        // An upper branch end with no branch open would send the walk round the same cell forever.
        if (cima_paralleli_ == 0) throw RowFailure{r};
        if (++cima_ritorni_ > maxReturns_) throw RowFailure{r};
        if (std::size_t(cima_ritorni_) >= pila_ritorni_.size())
            pila_ritorni_.resize(std::size_t(cima_ritorni_) + 1);
        pila_ritorni_[std::size_t(cima_ritorni_)] = ReturnEntry{r, c, conta_contatti_};
        const BranchEntry& top = branchEntry(cima_paralleli_);
        r = top.riga + 1;
        c = top.colonna;
        conta_contatti_ = 0;
    }

    void chiudi_parallelo(int& r, int& c) {
        if (cella(r, c).fine_contatti == 1) return;
        // Closing with no branch open, or with no upper branch to go back to, cannot be written.
        if (cima_paralleli_ == 0 || cima_ritorni_ == 0) throw RowFailure{r};
        // A branch of one contact whose load is still pending becomes an OR of that contact
        // (LD I0.1 -> O I0.1, LDN -> ON, LDI -> OI, LDNI -> ONI). When the load has already been
        // written (an edge or NOT followed it), the branch's value is on the stack: OLD.
        if (conta_contatti_ == 1 && riga_in_sospeso_.rfind("LD", 0) == 0)
            riga_in_sospeso_.replace(0, 2, "O");
        else
            riga_in_sospeso_ += std::string("OLD") + CRLF;
        int t = cima_paralleli_;
        const BranchEntry closed = branchEntry(t);
        BranchEntry& below = branchEntry(t - 1);
        below.in_basso = closed.in_basso;
        if (closed.in_basso != 0) below.riga = closed.riga;
        --t;
        const BranchEntry& previous = branchEntry(t);
        if (previous.contatti != 0 && previous.in_basso == 0) {
            // An ALD below the base entry would combine a value the logic stack does not hold.
            if (t == 0) throw RowFailure{r};
            riga_in_sospeso_ += std::string("ALD") + CRLF;
            conta_contatti_ = 2;
            --t;
        }
        const ReturnEntry back = pila_ritorni_[std::size_t(cima_ritorni_)];
        r = back.riga;
        c = back.colonna;
        --cima_ritorni_;
        if (t == 1 && branchEntry(1).in_basso == 0) t = 0;
        cima_paralleli_ = t;
    }

    // Finds and writes the rung's output. Outputs stacked below it (coils, SET, RESET hanging
    // from the one above) are written in turn, each followed later by its empty line.
    void genera_uscita(int r, int c, int n) {
        int emptyLinesOwed = 0;
        int previousRow = -1;
        for (;;) {
            const int startRow = r;
            if (cella(r, c + 1).codice == VUOTO && cella(r, c).fine_ramo_sotto != 1) throw RowFailure{r};
            if (c < kGridColumns - 1) {
                ++c;
                while (cella(r, c).codice == VUOTO && r > 0)
                    --r;
                while (cella(r, c).codice == LINEA)
                    ++c;
            }
            const Cella_KOP x = cella(r, c);
            const std::int32_t k = x.codice;
            if (k != RIGA_CHIUSA && n == 0) throw RowFailure{r};
            // A stacked output must lie below the one it hangs from.
            if (r <= previousRow) throw RowFailure{startRow};
            switch (k) {
            case VUOTO:
                throw RowFailure{r};
            case BOBINA:
            case BOBINA_IMM:
            case SET:
            case RESET:
                if (k == BOBINA) out_ += "= " + testo_operando(x) + CRLF;
                if (k == BOBINA_IMM) out_ += "=I " + testo_operando(x) + CRLF;
                if (k == SET) out_ += "S " + testo_operando(x) + " " + std::to_string(x.valore) + CRLF;
                if (k == RESET) out_ += "R " + testo_operando(x) + " " + std::to_string(x.valore) + CRLF;
                if (x.apre_sotto != 0) {
                    // SET and RESET continue like coils, from the cell left of the output below,
                    // so that three or more stacked outputs of any kind convert.
                    ++emptyLinesOwed;
                    previousRow = r;
                    ++r;
                    --c;
                    continue;
                }
                out_ += CRLF;
                box_in_sospeso_ = false;
                break;
            case SALTO:
                out_ += "JMP " + std::to_string(x.valore) + CRLF + CRLF;
                break;
            case CTU_CONTEGGIO:
            case CTUD_AVANTI:
            case CTUD_INDIETRO:
                box_in_sospeso_ = true;
                break;
            case CTU_RESET:
                out_ +=
                    "CTU " + testo_operando(cella(r - 1, c)) + " +" + std::to_string(x.valore) + CRLF + CRLF;
                box_in_sospeso_ = false;
                break;
            case CTUD_RESET:
                out_ +=
                    "CTUD " + testo_operando(cella(r - 2, c)) + " +" + std::to_string(x.valore) + CRLF + CRLF;
                box_in_sospeso_ = false;
                break;
            case TON:
                out_ += "TON " + testo_operando(x) + " " + (x.valore >= 0 ? "+" : "") +
                        std::to_string(x.valore) + CRLF + CRLF;
                box_in_sospeso_ = false;
                break;
            case TONR:
                out_ += "TONR " + testo_operando(x) + " +" + std::to_string(x.valore) + CRLF + CRLF;
                box_in_sospeso_ = false;
                break;
            case TOF:
                out_ += "TOF " + testo_operando(x) + " +" + std::to_string(x.valore) + CRLF + CRLF;
                box_in_sospeso_ = false;
                break;
            default:
                break;
            }
            break;
        }
        for (; emptyLinesOwed > 0; --emptyLinesOwed) {
            out_ += CRLF;
            box_in_sospeso_ = false;
        }
    }

    LadderGrid& griglia_;
    std::string& out_;
    Cella_KOP fuori_;

    int numero_network_ = 0;
    bool box_in_sospeso_ = false;
    std::string riga_in_sospeso_;
    int conta_contatti_ = 0;
    std::vector<BranchEntry> pila_paralleli_;
    int cima_paralleli_ = 0;
    std::vector<ReturnEntry> pila_ritorni_;
    int cima_ritorni_ = 0;

    long long stepsLeft_ = 0;
    long long maxReturns_ = 0;
};

} // namespace

std::string ConversionOutcome::token() const {
    switch (kind) {
    case Kind::Converted:
        return "0";
    case Kind::RowError:
        return std::to_string(failedRow);
    case Kind::Malformed:
        break;
    }
    return "n";
}

ConversionOutcome convertGrid(LadderGrid& griglia) {
    ConversionOutcome outcome;
    outcome.awlText = kBlockHead;
    try {
        RungWalker(griglia, outcome.awlText).walk();
    } catch (const RowFailure& failure) {
        outcome.kind = ConversionOutcome::Kind::RowError;
        outcome.failedRow = failure.riga + 1;
        return outcome;
    }
    outcome.awlText += kBlockEnd;
    outcome.kind = ConversionOutcome::Kind::Converted;
    return outcome;
}

ConversionOutcome convertLadder(std::string_view kopBytes) {
    std::optional<LadderGrid> griglia = readLadderFile(kopBytes);
    if (!griglia) return ConversionOutcome{};
    return convertGrid(*griglia);
}

} // namespace brenvik::converter

// A ladder editor without a window for the tests: CONTROLLI with a recording view, drops at grid
// positions, picker answers, and a compact picture of the grid to compare.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/core/save_name.h"
#include "ladder/core/controlli.h"

namespace brenvik::ladder::test {

// Records what the model asked of its window; answers questions and dialogs as told.
class VistaRegistrata : public VistaNulla {
public:
    std::vector<Picker> picker_mostrati;
    bool palette_abilitata = true;
    std::vector<std::string> domande;
    bool risposta = true;
    std::vector<std::string> messaggi;
    std::string titolo;
    std::optional<std::string> nome_salva;
    std::optional<std::string> nome_apri;
    int disegni = 0;

    void mostra_picker(Picker p) override { picker_mostrati.push_back(p); }
    void abilita_palette(bool a) override { palette_abilitata = a; }
    bool chiedi_conferma(const std::string& d) override {
        domande.push_back(d);
        return risposta;
    }
    void messaggio(const std::string& t) override { messaggi.push_back(t); }
    void imposta_titolo(const std::string& t) override { titolo = t; }
    // The chosen name, with what a dialog closing on it reports.
    std::optional<ChosenFile> dialogo_salva(const OpenFile& aperto) override {
        if (!nome_salva) return std::nullopt;
        return ChosenFile{*nome_salva, choiceOnClosing(*nome_salva, aperto)};
    }
    std::optional<std::string> dialogo_apri() override { return nome_apri; }
    void disegna_elemento(int, int, int) override { ++disegni; }
    void disegna_cella(int, int) override { ++disegni; }
};

class Schema {
public:
    Schema();

    CONTROLLI s;
    VistaRegistrata vista;

    // Drags `codice` from the palette and drops it at the middle of cell (riga, colonna), or at
    // (dx, dy) twips from that middle.
    bool drop(int codice, int riga, int colonna, double dx = 0, double dy = 0);
    // A contact or coil with its operand ("I0.1", "Q0.0", "M1.2"), committed as the picker's OK.
    void contatto(int riga, int colonna, const std::string& operando, int codice = CONTATTO_APERTO);
    void uscita(int riga, int colonna, const std::string& operando, int codice = BOBINA,
                const std::string& conteggio = "1");

    // I0.0 in parallel with I0.1 driving Q0.0, the coil drawn first: row 1 "99 21a 4p 4 ... 4f 41",
    // row 2 ". 21u 4s", row 3 the empty network.
    void paralleloConBobina();

    // Row r as text: one token per column, "." empty, else the code with the letters of its set
    // flags (a apre_sotto, u unisce_sotto, s fine_ramo_sotto, p fine_ramo_sopra, f fine_contatti).
    std::string riga(int r) const;
    std::vector<std::string> righe() const;
};

} // namespace brenvik::ladder::test

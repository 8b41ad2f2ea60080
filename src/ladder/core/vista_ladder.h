// The seam through which the ladder model reaches its window: canvas drawing, operand pickers,
// palette, mouse pointer, questions, messages, caption and file dialogs. The Qt canvas implements
// it; tests use a recording fake. Rows and columns count from 1; a drawing routine reads the grid
// from the model that calls it, as it stands at the call.
#pragma once

#include "common/core/atomic_save.h"

#include <optional>
#include <string>

namespace brenvik::ladder {

// The operand pickers, each one window shown without waiting.
enum class Picker { Ingressi_f, Uscite, Timers, Contatori, Scr, Valore_Numerico };

class VistaLadder {
public:
    virtual ~VistaLadder() = default;

    // Canvas: each call paints only its squares; the canvas keeps what is painted.
    virtual void disegna_vuoto(int riga, int colonna) = 0;                // blank square
    virtual void disegna_riga_vuota(int riga) = 0;                        // blank row, then the rail
    virtual void disegna_barre() = 0;                                     // the left rail
    virtual void disegna_nodo(int riga) = 0;                              // network-start dot
    virtual void disegna_elemento(int codice, int riga, int colonna) = 0; // the code's sprite
    virtual void disegna_operando(int riga, int colonna) = 0;             // operand label
    virtual void disegna_valore(int riga, int colonna) = 0;               // preset or number field
    virtual void disegna_conteggio(int riga, int colonna) = 0;            // SET/RESET bit count
    virtual void disegna_tipo_timer(int codice, int riga, int colonna) = 0;
    virtual void disegna_cella(int riga, int colonna) = 0; // the cell redrawn from the grid
    virtual void disegna_riga(int riga) = 0;               // every non-empty cell of the row
    virtual void pulisci_disegno() = 0;                    // blanks the drawn area

    // Window: pickers (the model has already written the element's code into the current cell),
    // the palette frame, the busy pointer.
    virtual void mostra_picker(Picker picker) = 0;
    virtual void nascondi_picker(Picker picker) = 0;
    virtual void abilita_palette(bool abilitata) = 0;
    virtual void cursore_attesa(bool attesa) = 0;

    // A question with the buttons Sì and No (true = Sì), a message with an OK button, both
    // without a title; the main window's caption; the file dialogs (no value = cancelled).
    virtual bool chiedi_conferma(const std::string& domanda) = 0;
    virtual void messaggio(const std::string& testo) = 0;
    virtual void imposta_titolo(const std::string& titolo) = 0;
    // The save dialog on the file the editor has open (`aperto`: its name, proposed, and the file
    // as the editor read or wrote it last, where it knows it): the chosen path with what the
    // student chose, or nothing.
    virtual std::optional<ChosenFile> dialogo_salva(const OpenFile& aperto) = 0;
    virtual std::optional<std::string> dialogo_apri() = 0;
};

// A view that shows nothing, answers No and cancels every dialog: the model's view until a window
// is attached, and a base for fakes.
class VistaNulla : public VistaLadder {
public:
    void disegna_vuoto(int, int) override {}
    void disegna_riga_vuota(int) override {}
    void disegna_barre() override {}
    void disegna_nodo(int) override {}
    void disegna_elemento(int, int, int) override {}
    void disegna_operando(int, int) override {}
    void disegna_valore(int, int) override {}
    void disegna_conteggio(int, int) override {}
    void disegna_tipo_timer(int, int, int) override {}
    void disegna_cella(int, int) override {}
    void disegna_riga(int) override {}
    void pulisci_disegno() override {}
    void mostra_picker(Picker) override {}
    void nascondi_picker(Picker) override {}
    void abilita_palette(bool) override {}
    void cursore_attesa(bool) override {}
    bool chiedi_conferma(const std::string&) override { return false; }
    void messaggio(const std::string&) override {}
    void imposta_titolo(const std::string&) override {}
    std::optional<ChosenFile> dialogo_salva(const OpenFile&) override { return std::nullopt; }
    std::optional<std::string> dialogo_apri() override { return std::nullopt; }
};

} // namespace brenvik::ladder

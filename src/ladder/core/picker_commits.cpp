// CONTROLLI: what the operand pickers write into the current cell: the pick a picker starts
// with, the position rule of a list click, and each picker's commit.
#include "ladder/core/controlli.h"

namespace brenvik::ladder {

// Resets the pick to entry 0 of the picker's area (I, Q, T, C or S) with byte and bit 0. The
// numeric value picker keeps whatever pick is current.
void CONTROLLI::predefinito(Picker picker) {
    const char* area = nullptr;
    switch (picker) {
    case Picker::Ingressi_f:
        area = "I";
        break;
    case Picker::Uscite:
        area = "Q";
        break;
    case Picker::Timers:
        area = "T";
        break;
    case Picker::Contatori:
        area = "C";
        break;
    case Picker::Scr:
        area = "S";
        break;
    case Picker::Valore_Numerico:
        return;
    }
    area_scelta = area;
    byte_scelto = 0;
    bit_scelto = 0;
}

// A position off the list leaves the pick unchanged. Example: position 13 picks I, byte 1, bit 5
// in the inputs list, and T, byte 1, bit 3 in the timers list.
void CONTROLLI::scegli(ListaOperandi lista, int posizione) {
    const std::optional<Operando> o = operandoInPosizione(lista, posizione);
    if (!o) return;
    area_scelta = o->area;
    byte_scelto = o->byte;
    bit_scelto = o->bit;
}

namespace {

void scriviOperando(Cella_KOP& c, const std::string& area, int byte, int bit) {
    c.area = area;
    c.byte = byte;
    c.bit = bit;
}

} // namespace

// The cell the open picker writes to, or null when the picker's target no longer holds or the
// current position is off the grid. Every commit then only closes its picker.
Cella_KOP* CONTROLLI::cella_del_picker() {
    if (!bersaglio_picker_valido() || !griglia.contiene(riga_corrente, colonna_corrente)) return nullptr;
    return &griglia.cella(riga_corrente, colonna_corrente);
}

// Every commit also marks the diagram changed: a save made while a picker was open must not
// make the operand written afterwards look saved.

void CONTROLLI::conferma_contatto() {
    modificato = true;
    if (Cella_KOP* c = cella_del_picker()) {
        scriviOperando(*c, area_scelta, byte_scelto, bit_scelto);
        vista_->abilita_palette(true);
        vista_->nascondi_picker(Picker::Ingressi_f);
        vista_->disegna_operando(riga_corrente, colonna_corrente);
        return;
    }
    vista_->abilita_palette(true);
    vista_->nascondi_picker(Picker::Ingressi_f);
}

// The preset is written only when counting was enabled for this opening. Both enable flags are
// cleared on every commit, so the next opening starts without them.
void CONTROLLI::conferma_uscita(const std::string& set_val) {
    modificato = true;
    Cella_KOP* c = cella_del_picker();
    if (c) scriviOperando(*c, area_scelta, byte_scelto, bit_scelto);
    if (c && conteggio_abilitato) {
        c->valore = testoInIntero16(set_val);
        vista_->disegna_conteggio(riga_corrente, colonna_corrente);
    }
    vista_->abilita_palette(true);
    if (c) vista_->disegna_operando(riga_corrente, colonna_corrente);
    conteggio_abilitato = false;
    liste_timer_contatori_abilitate = false;
    vista_->nascondi_picker(Picker::Uscite);
}

void CONTROLLI::conferma_timer(int tipo_timer, const std::string& preset) {
    modificato = true;
    // Any type other than TONR or TOF is stored as TON.
    if (tipo_timer != TONR && tipo_timer != TOF) tipo_timer = TON;
    if (Cella_KOP* c = cella_del_picker()) {
        // The typed preset is rounded and held to the 16-bit range: "12.5" gives 12, "40000" gives
        // 32767, and text with no number gives 0.
        c->valore = testoInIntero16(preset);
        scriviOperando(*c, area_scelta, byte_scelto, bit_scelto);
        c->codice = tipo_timer;
        vista_->disegna_operando(riga_corrente, colonna_corrente);
        vista_->disegna_valore(riga_corrente, colonna_corrente);
        vista_->disegna_tipo_timer(tipo_timer, riga_corrente, colonna_corrente);
    }
    vista_->nascondi_picker(Picker::Timers);
    vista_->abilita_palette(true);
}

// The operand goes into the current cell, but the preset goes into a lower row of the box. That
// row is one down from a CTU count input and two down from a CTUD up input. From any other cell,
// or when that row is off the grid, no preset is stored.
void CONTROLLI::conferma_contatore(const std::string& preset) {
    modificato = true;
    vista_->nascondi_picker(Picker::Contatori);
    Cella_KOP* c = cella_del_picker();
    if (c) scriviOperando(*c, area_scelta, byte_scelto, bit_scelto);
    vista_->abilita_palette(true);
    if (!c) return;
    const int r = riga_corrente;
    const int col = colonna_corrente;
    vista_->disegna_operando(r, col);
    const int sotto = c->codice == CTU_CONTEGGIO ? 1 : c->codice == CTUD_AVANTI ? 2 : 0;
    if (sotto != 0 && griglia.contiene(r + sotto, col)) {
        griglia.cella(r + sotto, col).valore = testoInIntero16(preset);
        vista_->disegna_valore(r + sotto, col);
    }
}

void CONTROLLI::conferma_scr() {
    modificato = true;
    Cella_KOP* c = cella_del_picker();
    if (c) scriviOperando(*c, area_scelta, byte_scelto, bit_scelto);
    vista_->abilita_palette(true);
    vista_->nascondi_picker(Picker::Scr);
    if (c) vista_->disegna_operando(riga_corrente, colonna_corrente);
}

// For the numeric value picker only valore changes; the cell's operand stays as it was.
void CONTROLLI::setta_dati(const std::string& testo) {
    modificato = true;
    if (Cella_KOP* c = cella_del_picker()) {
        c->valore = testoInIntero16(testo);
        vista_->disegna_valore(riga_corrente, colonna_corrente);
    }
    vista_->nascondi_picker(Picker::Valore_Numerico);
    vista_->abilita_palette(true);
}

} // namespace brenvik::ladder

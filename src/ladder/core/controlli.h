// CONTROLLI: the whole state of the ladder editor and every operation that changes the diagram,
// without any window. The window reaches it through:
//   - start-up: inizializza_stato(viewport height), azzera_vista(); "&Nuovo": svuota_schema();
//   - palette drag and drop: inizia_trascinamento() on a drag over a palette image,
//     rilascia_su_palette() for a drop back on the palette, rilascia(code, X, Y) for the drop on
//     the canvas (twips in canvas coordinates), which picks the cell and runs the placement rule;
//   - pickers: they are shown through VistaLadder::mostra_picker after the code is in the cell
//     (riga_corrente, colonna_corrente); on activation predefinito(picker); a click on a list
//     scegli(list, position); OK or the close box conferma_contatto / conferma_uscita /
//     conferma_timer / conferma_contatore / conferma_scr / setta_dati, which write the cell, draw
//     it, hide the picker and enable the palette again (an answer for a diagram emptied or read
//     since the picker opened writes nothing);
//   - files: salva_file, salva_con_nome, dialogo_apri, carica_file (dialogs and messages through
//     the view).
// Everything the model changes on the canvas it draws through the view, square by square.
#pragma once

#include <string>

#include "ladder/core/cella_kop.h"
#include "ladder/core/operand_lists.h"
#include "ladder/core/vista_ladder.h"

namespace brenvik::ladder {

class CONTROLLI {
public:
    // Drawing constants, in twips.
    static constexpr int larghezza_cella = 480;
    static constexpr int altezza_cella = 480;
    static constexpr int origine_x = 240;
    static constexpr int origine_y = 525;
    static constexpr int righe_pagina = 25;
    static constexpr int colonna_uscite = kColonnaUscite;
    static constexpr int max_righe = 67;
    static constexpr int ultima_colonna_contatti = kUltimaColonnaContatti;

    // Texts the model shows.
    static constexpr const char* kErroreApertura = "Errore nell'apertura file";
    static constexpr const char* kErroreSalvataggio = "Errore nel salvataggio file";
    // The menu caption of the command that saves under another name: the menu shows it, and a
    // refused save names it for the way out.
    static constexpr const char* kSalvaConNome = "Salva &con nome";
    static constexpr const char* kDomandaCancellaNetwork = "Cancellare il network?";

    explicit CONTROLLI(VistaLadder* vista = nullptr);
    CONTROLLI(const CONTROLLI&) = delete; // holds its view by address
    CONTROLLI& operator=(const CONTROLLI&) = delete;
    // The view the model draws on and asks through (nullptr: none).
    void collega_vista(VistaLadder* vista);

    // --- State -------------------------------------------------------------------------------
    Griglia griglia;
    int n_righe() const { return griglia.n_righe; }
    int n_colonne() const { return griglia.n_colonne; }
    int riga_corrente = 1;
    int colonna_corrente = 1;
    std::string area_scelta;
    int byte_scelto = 0;
    int bit_scelto = 0;
    int tipo_numero = 0; // 410 or 45: the code whose number Valore_Numerico edits
    std::string nome_file;
    std::string nome_awl;
    std::string nome_esito;
    // The bytes of nome_file as this editor last wrote or read them: the saved diagram, which the
    // export converts whatever stands under the name since. Empty when there is none.
    std::string testo_salvato;
    // The file nome_file names as this editor last read or wrote it: what "&Salva" writes into,
    // whoever moves another file under the name since. Unknown when there is none.
    FileIdentity file_aperto;
    bool senza_nome = true;
    bool modificato = false;
    bool trascinamento = false;
    int codice_cancellato = 0;
    int righe_visibili = 0;
    // Output picker (Uscite): its count box and spinner, and its lists Timers and Counters.
    bool conteggio_abilitato = false;
    bool liste_timer_contatori_abilitate = false;

    // Start values of the whole state; righe_visibili from the viewport height in twips.
    void inizializza_stato(int altezza_viewport = 7800);
    // The first network head on row 1; modificato false, caption "Ladder Editor", no file name
    // (and no saved bytes).
    void azzera_vista();
    // "&Nuovo": empties the grid (keeping the column count) and starts again with azzera_vista.
    void svuota_schema();

    // --- Cell application --------------------------------------------------------------------
    // Grows the grid to hold the cell, sets modificato, applies the code.
    void imposta_cella(int codice, int riga, int colonna);
    // Writes the element and its side effects; opens the element's picker and disables the palette.
    void applica_elemento(int codice, int riga, int colonna);
    static void svuota_cella(Cella_KOP& cella);
    // Erases `codice` from the cell and repaints it.
    void cancella_cella(int riga, int colonna, int codice);
    // False for a wire or a bare branch piece, true otherwise (an empty cell too).
    bool cella_con_elemento(int riga, int colonna) const;
    // True for a counter box input (161, 162, 171, 172, 173).
    bool ingresso_contatore(int riga, int colonna) const;
    // The row's contact mark: the contact-side elements on it, or 1 for a row instruction row.
    void ricalcola_segno_contatti(int riga);

    // --- Rows and networks -------------------------------------------------------------------
    void nuova_testa_network(int riga);
    // Where the next network head belongs after a change of `riga`, or 0 when none is needed.
    int verifica_colonna2(int riga) const;
    void completa_linea(int riga, int colonna);
    void inserisci_righe(int riga); // one empty row below `riga`
    void elimina_riga(int riga);
    void elimina_riga_vuota(int riga);
    void elimina_network(int riga);

    // --- Parallel branches -------------------------------------------------------------------
    void collega_parallelo(int codice, int riga, int colonna);
    void aggiorna_colonna_parallelo(int riga, int colonna);
    // Closing pieces 312 on (riga, colonna) and 311 below it, each with fine_contatti 1.
    void disegna_pezzo_parallelo(int riga, int colonna);

    // --- Palette and drop --------------------------------------------------------------------
    void inizia_trascinamento() { trascinamento = true; }
    void rilascia_su_palette() { trascinamento = false; }
    // The drop of a palette element with `codice` at (x, y) canvas twips. False when the drop
    // was ignored before any rule ran (no drag, outside the canvas area or the grid).
    bool rilascia(int codice, double x, double y);
    // The placement rule of `codice` for the cell (riga_corrente, colonna_corrente).
    void colloca(int codice, double x, double y);
    // The top-left corner and the middle of a cell's square, in canvas twips.
    static double xCella(int colonna) { return (colonna - 2) * larghezza_cella + 360; }
    static double yCella(int riga) { return (riga - 1) * altezza_cella + 285; }
    static double xCentro(int colonna) { return xCella(colonna) + larghezza_cella / 2; }
    static double yCentro(int riga) { return yCella(riga) + altezza_cella / 2; }

    // Placement rules (row and column are riga_corrente and colonna_corrente).
    void colloca_linea(int riga, int colonna);
    void colloca_contatto(int riga, int colonna, int codice); // also edges and NOT
    void colloca_fronte_not(int riga, int colonna, int codice);
    void colloca_apri_parallelo(int riga, int colonna);
    void colloca_chiudi_parallelo(int riga, int colonna);
    void colloca_uscita(int codice, int riga, int colonna, double x, double y);
    void colloca_set_reset(int codice, int riga, int colonna, double x, double y);
    void colloca_timer(int riga, int colonna);
    void colloca_ctu(int riga, int colonna);
    void colloca_ctud(int riga, int colonna);
    void colloca_lscr(int riga, int colonna);
    void colloca_scre(int riga, int colonna);
    void colloca_lbl(int riga, int colonna);
    void colloca_cancella_segmento(int riga, int colonna);
    void colloca_inserisci_segmento(int riga, int colonna);
    void colloca_gomma(int riga, int colonna, double x, double y);

    // --- Pickers -----------------------------------------------------------------------------
    // The pick a picker sets when it becomes active (and before a close-box commit of
    // Ingressi_f, Timers and Scr): I0.0, Q0.0, T0, C0, S0.0.
    void predefinito(Picker picker);
    // A click on entry `posizione` of a list: the position rule into area_scelta, byte_scelto,
    // bit_scelto.
    void scegli(ListaOperandi lista, int posizione);
    void conferma_contatto();
    // `set_val`: the text of the count box, written only while the count box is enabled.
    void conferma_uscita(const std::string& set_val);
    // `tipo_timer`: 191, 192 or 193; `preset`: the text of the preset box.
    void conferma_timer(int tipo_timer, const std::string& preset);
    void conferma_contatore(const std::string& preset);
    void conferma_scr();
    void setta_dati(const std::string& testo);

    // --- Files -------------------------------------------------------------------------------
    // Writes the grid to nome_file whole or not at all (asking for a name first when the
    // diagram has none) and keeps the bytes written in testo_salvato. It writes only into the file
    // the student chose: the one she opened or last saved (file_aperto), or what she chose in the
    // dialog (a new file, or the one she agreed to replace; writeChosenFile). A failed write is
    // reported and leaves modificato set and the name and the saved bytes as they were: a name is
    // taken only with the file written under it. A grid whose file would be longer than
    // kMaxLadderFileBytes is not written at all. A file written that lost its ACL on the way is a
    // save all the same, told in a message (aclNotKeptNotice).
    bool salva_file();
    // Asks for a name and saves under it; true when the user confirmed a name.
    bool salva_con_nome();
    bool dialogo_apri();
    // Reads nome_file into a new grid and takes it only when the whole file was read, keeping the
    // bytes read in testo_salvato; a file that cannot be read (readFileBytes: a pipe, a device, a
    // folder, longer than kMaxLadderFileBytes) gives its reason under "Errore nell'apertura file".
    // A failed read keeps no saved bytes: nome_file no longer names what they were read from. It
    // leaves the grid as it was before the read, which "&Apri" has emptied: after a failed Apri the
    // diagram is empty.
    bool carica_file();

private:
    Cella_KOP& cella(int riga, int colonna);
    Cella_KOP leggi(int riga, int colonna) const { return griglia.leggi(riga, colonna); }
    void mostra(Picker picker);
    void imposta_nomi_derivati();
    // Writes the grid to `nome`, into only what `scelta` says the student chose there, and on
    // success makes it the diagram's file.
    bool scrivi_file(const std::string& nome, SaveChoice scelta);
    void rimuovi_pezzo(int codice, int riga, int colonna);
    void colloca_istruzione_riga(int codice, int riga);
    // A timer or counter box may go on the row: a head, a contact mark, dropped right of the
    // row's last element.
    bool box_ammesso(int riga, int colonna) const;
    void prepara_box(int riga, int righe_sotto);

    // The picker's cell belongs to the diagram it was shown for: a diagram emptied or read while
    // the picker waited does not take its answer.
    bool bersaglio_picker_valido() const { return generazione_picker_ == generazione_griglia_; }
    // The cell the waiting picker writes into, or nullptr when it is gone.
    Cella_KOP* cella_del_picker();
    int generazione_griglia_ = 0;
    int generazione_picker_ = 0;

    VistaNulla nulla_;
    VistaLadder* vista_;
    Cella_KOP fuori_; // the cell written outside the grid: its changes are dropped
};

} // namespace brenvik::ladder

// The ladder editor's main window `Form1`: the palette, the scrolled canvas, the menus, the
// operand pickers, the listing window, printing, the export through the converter, help and
// about. It is the model's view: CONTROLLI draws, asks and opens pickers through it.
#pragma once

#include "ladder/core/controlli.h"
#include "ladder/ui/converter_run.h"
#include "ladder/ui/scalerno_dialogs.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QPrinter;
class QScrollBar;

namespace brenvik {
class AboutBox;
class BrowserWindow;
class TimerService;
} // namespace brenvik

namespace brenvik::ladder {

class ContactPicker;
class CounterPicker;
class LadderCanvas;
class ListatoWindow;
class NumberPicker;
class OutputPicker;
class PaletteFrame;
class PickerDialog;
class ScrPicker;
class TimerPicker;

class Form1 : public QMainWindow, public VistaLadder {
    Q_OBJECT
public:
    // `appDir` is the program's folder: the help pages lie in its "HTML" folder.
    Form1(CONTROLLI& model, TimerService& timers, ScalernoDialogs& dialogs, const QString& appDir,
          QWidget* parent = nullptr);
    ~Form1() override;

    // Menu commands.
    void New_Click();
    void load_Click();
    void Save_Click();
    void rinomina_Click();
    void genera_awl_Click();
    void stampa_Click();
    void Esci_Click();
    void mnuInfo_Click();
    void infos_Click();

    // The diagram printed on a chosen printer: pages of 25 rows, the file name on the first.
    void stampa_schema(QPrinter& printer);

    // The converter program the export starts (beside the program, else on PATH).
    void setConverterProgram(const QString& program) { converterProgram_ = program; }
    ConverterRun& converter() { return converter_; }

    LadderCanvas* canvas() const { return canvas_; }
    PaletteFrame* palette() const { return palette_; }
    ListatoWindow* listato() const { return listato_; }
    QScrollBar* paletteScroll() const { return vscroll1_; }
    QScrollBar* canvasScroll() const { return vscroll2_; }
    QAction* action(const char* name) const;
    PickerDialog* picker(Picker p) const;
    ContactPicker* contactPicker() const { return contact_; }
    OutputPicker* outputPicker() const { return output_; }
    TimerPicker* timerPicker() const { return timer_; }
    CounterPicker* counterPicker() const { return counter_; }
    ScrPicker* scrPicker() const { return scr_; }
    NumberPicker* numberPicker() const { return number_; }
    BrowserWindow* browser() const { return browser_; }
    AboutBox* aboutBox() const { return about_; }
    QString pathHelp() const { return pathHelp_; }

    // VistaLadder
    void disegna_vuoto(int riga, int colonna) override;
    void disegna_riga_vuota(int riga) override;
    void disegna_barre() override;
    void disegna_nodo(int riga) override;
    void disegna_elemento(int codice, int riga, int colonna) override;
    void disegna_operando(int riga, int colonna) override;
    void disegna_valore(int riga, int colonna) override;
    void disegna_conteggio(int riga, int colonna) override;
    void disegna_tipo_timer(int codice, int riga, int colonna) override;
    void disegna_cella(int riga, int colonna) override;
    void disegna_riga(int riga) override;
    void pulisci_disegno() override;
    void mostra_picker(Picker picker) override;
    void nascondi_picker(Picker picker) override;
    void abilita_palette(bool abilitata) override;
    void cursore_attesa(bool attesa) override;
    bool chiedi_conferma(const std::string& domanda) override;
    void messaggio(const std::string& testo) override;
    void imposta_titolo(const std::string& titolo) override;
    std::optional<ChosenFile> dialogo_salva(const OpenFile& aperto) override;
    std::optional<std::string> dialogo_apri() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildLayout();
    void buildMenus();
    void buildPickers();
    // A drop of a palette element on the canvas; the pickers it opens keep the cell it leaves.
    void onDrop(int code, int xTwips, int yTwips);
    // The question before a command that leaves a changed diagram: Sì saves (false when the
    // save failed), No goes on, Annulla stops. True = go on.
    bool settleChanges(bool* discarded = nullptr);
    void avvia_conversione();
    void onConverterDone(const ConverterOutcome& outcome);
    void showListing(const QString& text);

    CONTROLLI& m_;
    TimerService& timers_;
    ScalernoDialogs& dialogs_;
    QString pathHelp_;
    QString converterProgram_;

    QWidget* picture2_ = nullptr;
    QWidget* picture3_ = nullptr;
    PaletteFrame* palette_ = nullptr;
    LadderCanvas* canvas_ = nullptr;
    QScrollBar* vscroll1_ = nullptr;
    QScrollBar* vscroll2_ = nullptr;
    ListatoWindow* listato_ = nullptr;
    ContactPicker* contact_ = nullptr;
    OutputPicker* output_ = nullptr;
    TimerPicker* timer_ = nullptr;
    CounterPicker* counter_ = nullptr;
    ScrPicker* scr_ = nullptr;
    NumberPicker* number_ = nullptr;
    BrowserWindow* browser_ = nullptr;
    AboutBox* about_ = nullptr;
    ConverterRun converter_;
    std::string exportPath_;     // the ladder file of the running export
    FileIdentity exportDiagram_; // that file as the editor saved or read it
    bool dropping_ = false;
    bool waitCursor_ = false;
};

// Shows `window` as the ladder editor starts: at the size its layout asks for, fixed, centred on
// its screen's available area.
void showOnStart(Form1& window);

} // namespace brenvik::ladder

// Main window of the ladder editor: layout in twips at 15 twips per pixel, the menus, the
// pickers' wiring, the drop, and the model's view (drawing, pickers, questions, file dialogs).
// Its commands live beside it: form1_commands, form1_printing, form1_export.
#include "ladder/ui/form1.h"

#include "common/ui/help_paths.h"
#include "common/ui/screen_place.h"
#include "common/ui/text_fit.h"
#include "common/ui/text_qt.h"
#include "ladder/ui/contact_picker.h"
#include "ladder/ui/counter_picker.h"
#include "ladder/ui/diagram_painter.h"
#include "ladder/ui/element_palette.h"
#include "ladder/ui/form1_support.h"
#include "ladder/ui/ladder_canvas.h"
#include "ladder/ui/ladder_sprites.h"
#include "ladder/ui/listato_window.h"
#include "ladder/ui/number_picker.h"
#include "ladder/ui/output_picker.h"
#include "ladder/ui/scr_picker.h"
#include "ladder/ui/timer_picker.h"

#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <QStyle>

namespace brenvik::ladder {

namespace {

constexpr int kT = kTwipsPerPixel;

// Each value is truncated on division, for example 7455 twips gives 497 pixels.
QRect twips(int left, int top, int width, int height) {
    return QRect(left / kT, top / kT, width / kT, height / kT);
}

} // namespace

// The order matters. The layout exists before collega_vista links the model to this view, because
// inizializza_stato and azzera_vista may call the drawing methods, which use canvas_. The pickers
// are built only afterwards, so picker() returns null until buildPickers has run. The 7800 matches
// the canvas height in twips used in buildLayout.
Form1::Form1(CONTROLLI& model, TimerService& timers, ScalernoDialogs& dialogs, const QString& appDir,
             QWidget* parent)
    : QMainWindow(parent), m_(model), timers_(timers), dialogs_(dialogs) {
    setObjectName("Form1");
    // Start-up: the help folder, the sprites (drawn on first use), the state, the first view,
    // the pickers with their lists.
    pathHelp_ = helpFolder(appDir);
    buildLayout();
    buildMenus();
    listato_ = new ListatoWindow(this);
    listato_->choosePrinter = [this](QPrinter& printer) { return dialogs_.choosePrinter(printer); };
    m_.collega_vista(this);
    m_.inizializza_stato(7800);
    listato_->hide();
    listato_->setEnabled(false);
    m_.azzera_vista();
    buildPickers();
    // -100 / 15 gives -6 pixels, the same offset the palette scroll bar's formula gives at value
    // 0. This replaces the -4 pixels set in buildLayout.
    palette_->move(0, -100 / kT);
    converter_.onDone = [this](const ConverterOutcome& o) { onConverterDone(o); };
}

// Unhooks the view so the model no longer calls into a window being destroyed.
Form1::~Form1() { m_.collega_vista(nullptr); }

// The client is fixed at 11670 × 7860 twips, which is 778 × 524 pixels. The palette bar maps a
// value v to an offset of (-10v - 100) / 15 pixels, so value 10 gives -13. The canvas bar maps v
// to -100v / 15, so value 250 gives -1666. The palette's drag start and its drops back onto the
// palette go straight to the model.
void Form1::buildLayout() {
    auto* client = new QWidget(this);
    client->setFixedSize(11670 / kT, 7860 / kT);
    setCentralWidget(client);

    picture2_ = new QWidget(client);
    picture2_->setObjectName("Picture2");
    picture2_->setGeometry(twips(0, 0, 1400, 7455));
    palette_ = new PaletteFrame(picture2_);
    palette_->move(0, -60 / kT);
    palette_->onDragStart = [this] { m_.inizia_trascinamento(); };
    palette_->onDroppedOn = [this] { m_.rilascia_su_palette(); };

    vscroll1_ = new QScrollBar(Qt::Vertical, client);
    vscroll1_->setObjectName("VScroll1");
    vscroll1_->setGeometry(twips(1380, 0, 250, 7455));
    vscroll1_->setRange(0, 10);
    vscroll1_->setSingleStep(5);
    vscroll1_->setPageStep(10);
    connect(vscroll1_, &QScrollBar::valueChanged, this,
            [this](int v) { palette_->move(0, (-10 * v - 100) / kT); });

    auto* label = new QLabel("COMPONENTI", client);
    label->setObjectName("Label1");
    label->setGeometry(twips(180, 7500, 1155, 255));
    fitLabel(label); // the whole caption, whatever the system font

    picture3_ = new QWidget(client);
    picture3_->setObjectName("Picture3");
    picture3_->setGeometry(twips(1680, 0, 9700, 7800));
    picture3_->setAutoFillBackground(true);
    canvas_ = new LadderCanvas(gridOf(m_), 7800 / kCellTwips, picture3_);
    canvas_->move(0, 0);
    canvas_->onDrop = [this](int code, int x, int y) { onDrop(code, x, y); };

    vscroll2_ = new QScrollBar(Qt::Vertical, client);
    vscroll2_->setObjectName("VScroll2");
    vscroll2_->setGeometry(twips(11400, 0, 255, 7850));
    vscroll2_->setRange(0, 250);
    connect(vscroll2_, &QScrollBar::valueChanged, this, [this](int v) { canvas_->move(0, -100 * v / kT); });

    setWindowTitle("Ladder Editor");
}

// Each action gets an object name so that action() can find it with findChild. An empty key
// sequence leaves the action without a shortcut.
void Form1::buildMenus() {
    QMenu* file = menuBar()->addMenu("File");
    file->setObjectName("file");
    auto add = [this](QMenu* menu, const char* name, const char* caption, void (Form1::*slot)(),
                      QKeySequence key = {}) {
        QAction* a = menu->addAction(caption);
        a->setObjectName(name);
        if (!key.isEmpty()) a->setShortcut(key);
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    add(file, "New", "&Nuovo", &Form1::New_Click);
    add(file, "load", "&Apri", &Form1::load_Click);
    add(file, "Save", "&Salva", &Form1::Save_Click, QKeySequence(Qt::Key_F4));
    add(file, "rinomina", CONTROLLI::kSalvaConNome, &Form1::rinomina_Click);
    add(file, "genera_awl", "E&sporta", &Form1::genera_awl_Click, QKeySequence(Qt::Key_F2));
    add(file, "stampa", "Stam&pa", &Form1::stampa_Click);
    add(file, "Esci", "&Esci", &Form1::Esci_Click);
    QMenu* help = menuBar()->addMenu("?");
    help->setObjectName("help");
    add(help, "mnuInfo", "&Info", &Form1::mnuInfo_Click);
    help->addSeparator();
    add(help, "infos", "&About", &Form1::infos_Click);
}

// target points the model at the picker's cell. It overwrites area, byte and bit only when the
// choice carries an area, so a commit without one keeps the model's earlier operand. When no value
// is given, an output commits "1", and a timer, counter or number commits "0".
void Form1::buildPickers() {
    contact_ = new ContactPicker(this);
    output_ = new OutputPicker(this);
    timer_ = new TimerPicker(this);
    counter_ = new CounterPicker(this);
    scr_ = new ScrPicker(this);
    number_ = new NumberPicker(this);
    for (PickerDialog* p : {static_cast<PickerDialog*>(contact_), static_cast<PickerDialog*>(output_),
                            static_cast<PickerDialog*>(timer_), static_cast<PickerDialog*>(counter_),
                            static_cast<PickerDialog*>(scr_), static_cast<PickerDialog*>(number_)})
        p->showMessage = [this](const QString& text) { dialogs_.message(text); };

    // Every commit writes only the cell its picker was opened for.
    auto target = [this](const PickerChoice& c) {
        m_.riga_corrente = c.row;
        m_.colonna_corrente = c.column;
        if (!c.area.empty()) {
            m_.area_scelta = c.area;
            m_.byte_scelto = c.byte;
            m_.bit_scelto = c.bit;
        }
        return true;
    };
    contact_->onCommit = [this, target](const PickerChoice& c) {
        if (target(c)) m_.conferma_contatto();
    };
    output_->onCommit = [this, target](const PickerChoice& c) {
        if (target(c)) m_.conferma_uscita(std::to_string(c.valore.value_or(1)));
    };
    timer_->onCommit = [this, target](const PickerChoice& c) {
        if (target(c)) m_.conferma_timer(c.tipoTimer, std::to_string(c.valore.value_or(0)));
    };
    counter_->onCommit = [this, target](const PickerChoice& c) {
        if (target(c)) m_.conferma_contatore(std::to_string(c.valore.value_or(0)));
    };
    scr_->onCommit = [this, target](const PickerChoice& c) {
        if (target(c)) m_.conferma_scr();
    };
    number_->onCommit = [this, target](const PickerChoice& c) {
        if (target(c)) m_.setta_dati(std::to_string(c.valore.value_or(0)));
    };
}

// Returns null when no action has that object name.
QAction* Form1::action(const char* name) const { return findChild<QAction*>(name); }

// Returns null only for a value outside the enum.
PickerDialog* Form1::picker(Picker p) const {
    switch (p) {
    case Picker::Ingressi_f:
        return contact_;
    case Picker::Uscite:
        return output_;
    case Picker::Timers:
        return timer_;
    case Picker::Contatori:
        return counter_;
    case Picker::Scr:
        return scr_;
    case Picker::Valore_Numerico:
        return number_;
    }
    return nullptr;
}

// ---- Drop

void Form1::onDrop(int code, int xTwips, int yTwips) {
    // dropping_ is true only while the model handles the drop.
    dropping_ = true;
    m_.rilascia(code, xTwips, yTwips);
    dropping_ = false;
    // Every picker is retargeted to the cell the drop left current, so an open picker commits
    // there and not to the cell it was opened for.
    for (Picker p : {Picker::Ingressi_f, Picker::Uscite, Picker::Timers, Picker::Contatori, Picker::Scr,
                     Picker::Valore_Numerico})
        picker(p)->retarget(m_.riga_corrente, m_.colonna_corrente);
    // Only an open output picker changes mode: Reset when the timer and counter lists are enabled,
    // otherwise Set when counting is enabled, otherwise Coil.
    if (output_->isOpen()) {
        output_->setMode(m_.liste_timer_contatori_abilitate ? OutputPicker::Mode::Reset
                         : m_.conteggio_abilitato           ? OutputPicker::Mode::Set
                                                            : OutputPicker::Mode::Coil);
    }
}

// ---- View of the model

bool Form1::chiedi_conferma(const std::string& domanda) { return dialogs_.askYesNo(fromBytes(domanda)); }

// Each drawing call goes straight to the canvas's painter.
void Form1::disegna_vuoto(int riga, int colonna) { canvas_->painter().disegna_vuoto(riga, colonna); }
void Form1::disegna_riga_vuota(int riga) { canvas_->painter().disegna_riga_vuota(riga); }
void Form1::disegna_barre() { canvas_->painter().disegna_barre(); }
void Form1::disegna_nodo(int riga) { canvas_->painter().disegna_nodo(riga); }
void Form1::disegna_elemento(int codice, int riga, int colonna) {
    canvas_->painter().disegna_elemento(codice, riga, colonna);
}
void Form1::disegna_operando(int riga, int colonna) { canvas_->painter().disegna_operando(riga, colonna); }
void Form1::disegna_valore(int riga, int colonna) { canvas_->painter().disegna_valore(riga, colonna); }
void Form1::disegna_conteggio(int riga, int colonna) { canvas_->painter().disegna_conteggio(riga, colonna); }
void Form1::disegna_tipo_timer(int codice, int riga, int colonna) {
    canvas_->painter().disegna_tipo_timer(codice, riga, colonna);
}
void Form1::disegna_cella(int riga, int colonna) { canvas_->painter().disegna_cella(riga, colonna); }
void Form1::disegna_riga(int riga) { canvas_->painter().disegna_riga(riga); }
void Form1::pulisci_disegno() { canvas_->painter().pulisci_disegno(); }

// The number type is set before opening. An output picker is reset to Coil only when it is not
// already open, so an open one keeps the mode onDrop gave it.
void Form1::mostra_picker(Picker p) {
    if (p == Picker::Valore_Numerico) number_->setTipoNumero(m_.tipo_numero);
    if (p == Picker::Uscite && !output_->isOpen()) output_->setMode(OutputPicker::Mode::Coil);
    picker(p)->openFor(m_.riga_corrente, m_.colonna_corrente);
}

void Form1::nascondi_picker(Picker p) { picker(p)->dismiss(); }

void Form1::abilita_palette(bool abilitata) { palette_->setEnabled(abilitata); }

// Qt stacks override cursors. Tracking waitCursor_ pushes the wait cursor once and restores it
// once, however often the same state is asked for.
void Form1::cursore_attesa(bool attesa) {
    if (attesa == waitCursor_) return;
    waitCursor_ = attesa;
    if (attesa)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

// The model's bytes are turned into a QString by fromBytes before display.
void Form1::messaggio(const std::string& testo) { dialogs_.message(fromBytes(testo)); }

void Form1::imposta_titolo(const std::string& titolo) {
    // The caption holds a file path: its bytes are the file system's.
    setWindowTitle(fromFileName(titolo));
}

// A cancelled dialog gives nullopt, and a chosen path goes back to the model as file-system bytes.
std::optional<ChosenFile> Form1::dialogo_salva(const OpenFile& aperto) {
    const auto chosen = dialogs_.chooseSavePath(aperto);
    if (!chosen) return std::nullopt;
    return ChosenFile{pathBytes(chosen->path), chosen->choice};
}

// As with saving, a cancel gives nullopt and a chosen path is returned as bytes.
std::optional<std::string> Form1::dialogo_apri() {
    const auto path = dialogs_.chooseOpenPath();
    if (!path) return std::nullopt;
    return pathBytes(*path);
}

// The size is fixed to the layout's size hint first, so the centring uses the final size.
void showOnStart(Form1& window) {
    window.setFixedSize(window.sizeHint());
    window.setGeometry(
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, window.size(), availableArea(window)));
    window.show();
}

} // namespace brenvik::ladder

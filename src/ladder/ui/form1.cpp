// Main window of the ladder editor: layout in twips at 15 twips per pixel, menu commands, the
// model's view (drawing, pickers, questions), printing and the export.
#include "ladder/ui/form1.h"

#include "common/core/text_file.h"
#include "common/ui/text_qt.h"
#include "ladder/core/export_listing.h"
#include "ladder/core/ladder_file.h"
#include "ladder/ui/diagram_painter.h"
#include "ladder/ui/element_palette.h"
#include "ladder/ui/ladder_canvas.h"
#include "ladder/ui/ladder_sprites.h"
#include "ladder/ui/listato_window.h"
#include "ladder/ui/operand_pickers.h"
#include "ladder/ui/scalerno_about.h"
#include "simulator/cpu/ui/about_box.h"
#include "simulator/cpu/ui/browser_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

namespace brenvik::ladder {

namespace {

constexpr int kT = kTwipsPerPixel;

QRect twips(int left, int top, int width, int height) {
    return QRect(left / kT, top / kT, width / kT, height / kT);
}

constexpr const char* kDomandaSalva = "Salvare le ultime modifiche?";

CellPicture pictureOf(const Cella_KOP& c) {
    CellPicture p;
    p.codice = c.codice;
    p.area = c.area;
    p.area.resize(3, ' ');
    p.byte = c.byte;
    p.bit = c.bit;
    p.valore = c.valore;
    p.apre_sotto = c.apre_sotto != 0;
    p.unisce_sotto = c.unisce_sotto != 0;
    p.fine_ramo_sotto = c.fine_ramo_sotto != 0;
    p.fine_ramo_sopra = c.fine_ramo_sopra != 0;
    return p;
}

// The model's grid as the painter reads it; `first` and `rows` cut out the rows of one printed
// page (renumbered from 1).
GridSource gridOf(const CONTROLLI& m, int first = 1, int rows = -1) {
    GridSource g;
    g.rows = [&m, rows] { return rows < 0 ? m.n_righe() : rows; };
    g.columns = [&m] { return m.n_colonne(); };
    g.cell = [&m, first](int r, int c) { return pictureOf(m.griglia.leggi(first + r - 1, c)); };
    return g;
}

std::string pathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }
QString pathText(const std::string& bytes) { return QFile::decodeName(QByteArray::fromStdString(bytes)); }

} // namespace

Form1::Form1(CONTROLLI& model, TimerService& timers, ScalernoDialogs& dialogs, const QString& appDir,
             QWidget* parent)
    : QMainWindow(parent), m_(model), timers_(timers), dialogs_(dialogs) {
    setObjectName("Form1");
    // Start-up: the help folder, the sprites (drawn on first use), the state, the first view,
    // the pickers with their lists.
    pathHelp_ = QDir(appDir).filePath("HTML") + "/";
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
    palette_->move(0, -100 / kT);
    converter_.onDone = [this](const ConverterOutcome& o) { onConverterDone(o); };
}

Form1::~Form1() { m_.collega_vista(nullptr); }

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
    label->adjustSize(); // the whole caption, whatever the system font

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
    add(file, "rinomina", "Salva &con nome", &Form1::rinomina_Click);
    add(file, "genera_awl", "E&sporta", &Form1::genera_awl_Click, QKeySequence(Qt::Key_F2));
    add(file, "stampa", "Stam&pa", &Form1::stampa_Click);
    add(file, "Esci", "&Esci", &Form1::Esci_Click);
    QMenu* help = menuBar()->addMenu("?");
    help->setObjectName("help");
    add(help, "mnuInfo", "&Info", &Form1::mnuInfo_Click);
    help->addSeparator();
    add(help, "infos", "&About", &Form1::infos_Click);
}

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

QAction* Form1::action(const char* name) const { return findChild<QAction*>(name); }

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
    dropping_ = true;
    m_.rilascia(code, xTwips, yTwips);
    dropping_ = false;
    for (Picker p : {Picker::Ingressi_f, Picker::Uscite, Picker::Timers, Picker::Contatori, Picker::Scr,
                     Picker::Valore_Numerico})
        picker(p)->retarget(m_.riga_corrente, m_.colonna_corrente);
    if (output_->isOpen()) {
        output_->setMode(m_.liste_timer_contatori_abilitate ? OutputPicker::Mode::Reset
                         : m_.conteggio_abilitato           ? OutputPicker::Mode::Set
                                                            : OutputPicker::Mode::Coil);
    }
}

// ---- Commands

bool Form1::settleChanges(bool* discarded) {
    if (!m_.modificato) return true;
    switch (dialogs_.askYesNoCancel(kDomandaSalva)) {
    case Risposta::Si:
        return m_.salva_file();
    case Risposta::No:
        if (discarded) *discarded = true;
        return true;
    case Risposta::Annulla:
        break;
    }
    return false;
}

void Form1::New_Click() {
    if (!settleChanges()) return;
    m_.svuota_schema();
    vscroll1_->setValue(0);
    vscroll2_->setValue(0);
}

void Form1::load_Click() {
    if (!settleChanges()) return;
    if (!m_.dialogo_apri()) return;
    const std::string chosen = m_.nome_file;
    m_.svuota_schema();
    vscroll1_->setValue(0);
    vscroll2_->setValue(0);
    m_.nome_file = chosen;
    if (m_.carica_file()) m_.senza_nome = false;
}

void Form1::Save_Click() { m_.salva_file(); }

void Form1::rinomina_Click() { m_.salva_con_nome(); }

void Form1::stampa_Click() {
    // No keeps the edits and prints the diagram as it stands.
    if (!settleChanges()) return;
    if (m_.n_righe() <= 1) return;
    QPrinter printer;
    if (!dialogs_.choosePrinter(printer)) return;
    stampa_schema(printer);
}

void Form1::stampa_schema(QPrinter& printer) {
    const auto pages = diagramPages(m_.n_righe(), CONTROLLI::righe_pagina);
    if (pages.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QPainter p(&printer);
    if (p.isActive()) {
        const double dpi = printer.resolution();
        auto dev = [dpi](double twipsValue) { return twipsValue * dpi / 1440.0; };
        QFont arial("Arial");
        arial.setPointSize(12);
        p.setFont(QFont(arial, &printer));
        const int line = QFontMetrics(p.font(), &printer).lineSpacing();
        for (size_t k = 0; k < pages.size(); ++k) {
            if (k > 0) printer.newPage();
            if (k == 0) p.drawText(0, 5 * line, QString(24, ' ') + pathText(m_.nome_file));
            const int first = pages[k].first;
            const int rows = pages[k].second - first + 1;
            const int bottom = std::max(m_.righe_visibili, rows + 1) * kCellTwips;
            QImage page = newCanvasImage(bottom + kCellTwips);
            DiagramPainter painter(page, gridOf(m_, first, rows), m_.righe_visibili);
            for (int r = 1; r <= rows; ++r)
                painter.disegna_riga(r);
            p.drawImage(QRectF(dev(1000), dev(1500), dev(page.width() * kT), dev(page.height() * kT)), page);
        }
    }
    QApplication::restoreOverrideCursor();
}

void Form1::genera_awl_Click() {
    if (converter_.running()) return;
    if (m_.n_righe() <= 1) return;
    if (m_.modificato) {
        switch (dialogs_.askYesNoCancel(kDomandaSalva)) {
        case Risposta::Si:
            if (!m_.salva_file()) return;
            break;
        case Risposta::No:
            // The last saved file is converted; the edits on the canvas stay.
            if (m_.nome_file.empty() || m_.senza_nome) return;
            break;
        case Risposta::Annulla:
            return;
        }
    }
    avvia_conversione();
}

void Form1::avvia_conversione() {
    exportPath_ = m_.nome_file;
    exportAwl_ = awlPathFor(m_.nome_file);
    const QString ladder = pathText(exportPath_);
    const QString workDir = QFileInfo(ladder).absolutePath();
    const QString program = converterProgram_.isEmpty() ? ConverterRun::findConverter() : converterProgram_;
    action("genera_awl")->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    converter_.start(program, ladder, workDir);
}

void Form1::onConverterDone(const ConverterOutcome& outcome) {
    QApplication::restoreOverrideCursor();
    action("genera_awl")->setEnabled(true);
    const ExportVerdict verdict =
        judgeConverterRun(outcome.end, outcome.exitCode, outcome.result.toStdString());
    if (verdict.kind == ExportVerdict::Kind::Failed) {
        dialogs_.message(fromBytes(verdict.message));
        return;
    }
    if (verdict.kind == ExportVerdict::Kind::ConverterErrors) {
        showListing(QString::fromStdString(errorListing(exportPath_, outcome.result.toStdString())));
        return;
    }
    QString text = QString::fromStdString(awlListingHeading(exportPath_));
    std::string awl;
    if (!readFileBytes(exportAwl_, awl)) {
        showListing(text);
        dialogs_.message("Errori nel file AWL");
        return;
    }
    showListing(text + fromBytes(awl));
}

void Form1::showListing(const QString& text) {
    QString shown = text;
    shown.replace("\r\n", "\n");
    listato_->setListing(shown);
    listato_->setEnabled(true);
    listato_->show();
    listato_->raise();
}

bool Form1::chiedi_conferma(const std::string& domanda) { return dialogs_.askYesNo(fromBytes(domanda)); }

void Form1::Esci_Click() { close(); }

void Form1::closeEvent(QCloseEvent* event) {
    // A changed diagram: Sì saves and stays open if the save fails, Annulla stays open.
    if (m_.modificato) {
        const Risposta r = dialogs_.askYesNoCancel(kDomandaSalva);
        if (r == Risposta::Annulla || (r == Risposta::Si && !m_.salva_file())) {
            event->ignore();
            return;
        }
    }
    for (PickerDialog* p : {picker(Picker::Ingressi_f), picker(Picker::Uscite), picker(Picker::Timers),
                            picker(Picker::Contatori), picker(Picker::Scr), picker(Picker::Valore_Numerico)})
        p->dismiss();
    listato_->close();
    if (browser_) browser_->close();
    if (about_) about_->close();
    event->accept();
}

void Form1::mnuInfo_Click() {
    if (!browser_) browser_ = new BrowserWindow(this);
    browser_->showPage(pathHelp_ + "Index-KOP.htm");
    browser_->resize(12000 / kT, browser_->height());
}

void Form1::infos_Click() {
    if (!about_) {
        about_ = new AboutBox(scalernoAboutContent(), timers_, this);
        about_->setModal(false);
    }
    about_->show();
    about_->raise();
}

// ---- View of the model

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

void Form1::mostra_picker(Picker p) {
    if (p == Picker::Valore_Numerico) number_->setTipoNumero(m_.tipo_numero);
    if (p == Picker::Uscite && !output_->isOpen()) output_->setMode(OutputPicker::Mode::Coil);
    picker(p)->openFor(m_.riga_corrente, m_.colonna_corrente);
}

void Form1::nascondi_picker(Picker p) { picker(p)->dismiss(); }

void Form1::abilita_palette(bool abilitata) { palette_->setEnabled(abilitata); }

void Form1::cursore_attesa(bool attesa) {
    if (attesa == waitCursor_) return;
    waitCursor_ = attesa;
    if (attesa)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void Form1::messaggio(const std::string& testo) { dialogs_.message(fromBytes(testo)); }

void Form1::imposta_titolo(const std::string& titolo) {
    // The caption holds a file path: its bytes are the file system's.
    setWindowTitle(pathText(titolo));
}

std::optional<std::string> Form1::dialogo_salva(const std::string& nome_proposto) {
    const auto path = dialogs_.chooseSavePath(pathText(nome_proposto));
    if (!path) return std::nullopt;
    return pathBytes(*path);
}

std::optional<std::string> Form1::dialogo_apri() {
    const auto path = dialogs_.chooseOpenPath();
    if (!path) return std::nullopt;
    return pathBytes(*path);
}

} // namespace brenvik::ladder

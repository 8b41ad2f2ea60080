// Element-state window.
#include "simulator/cpu/ui/stati_l_window.h"

#include "common/core/timer_service.h"
#include "common/ui/screen_place.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProxyStyle>
#include <QPushButton>
#include <QShowEvent>
#include <QStyleFactory>
#include <QVBoxLayout>

namespace brenvik {

namespace {

namespace st = stati;

constexpr int kPlcGapPx = 1; // the PLC window stands 10 to 20 twips below this one
const char* const kBitHeading = ".7  .6  .5  .4 .3 .2  .1  .0";

// Pixel sizes that let each frame hold its rows inside its lines: the title stands above the
// frame's top line and takes that much of the frame's height.
constexpr int kTitleIndent = 4;    // a frame's title stands this far in from the frame's left edge
constexpr int kBelowFrameLine = 3; // the rows start under the frame's top line, not on it
constexpr int kSelectorHeight = 16;
constexpr int kIndexSelectorWidth = 40; // timer and counter numbers: two digits and the arrow
constexpr int kCellHeight = 15;
constexpr int kTextRoom = 1; // a text's ink keeps this much room inside its label

// Cell backgrounds (RGB).
const char* const kCyan = "#00ffff";
const char* const kLightYellow = "#ffff80";
const char* const kWhite = "#ffffff";
const char* const kLightCyan = "#80ffff";
const char* const kLightOrange = "#ffc080";
const char* const kYellow = "#ffff00";

enum class CellKind { Number, BitString, ByteValue, Plain };

QLabel* makeCell(QWidget* parent, CellKind kind, const QString& background, int minWidth) {
    auto* l = new QLabel(parent);
    l->setAlignment(Qt::AlignCenter);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(minWidth);
    l->setFixedHeight(kCellHeight);
    l->setAutoFillBackground(true);
    QFont f = l->font();
    if (kind == CellKind::BitString) {
        f = QFont("Courier New");
        f.setStyleHint(QFont::Monospace);
        f.setPointSize(10);
        f.setBold(true);
    } else if (kind == CellKind::ByteValue) {
        f.setPointSizeF(8);
        f.setBold(true);
    }
    l->setFont(f);
    QPalette p = l->palette();
    if (!background.isEmpty()) {
        p.setColor(QPalette::Window, QColor(background));
    } else if (kind == CellKind::BitString) {
        p.setColor(QPalette::Window, p.color(QPalette::ToolTipBase));
    } else {
        p.setColor(QPalette::Window, p.color(QPalette::Base));
    }
    l->setPalette(p);
    return l;
}

// A plain text: its ink keeps a pixel of room on every side.
QLabel* plainText(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setMargin(kTextRoom);
    return l;
}

// A heading's letter or colon, bold in its colour.
QLabel* caption(const QString& text, QWidget* parent, const QColor& color) {
    auto* l = new QLabel(text, parent);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, color);
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The bit heading over a bit-string column, in a small type; kept off the label's left edge by an
// indent alone, as the frame of the input and output bytes has no height to spare.
QLabel* bitHeading(QWidget* parent) {
    auto* l = new QLabel(kBitHeading, parent);
    QFont f = l->font();
    f.setPointSize(6);
    l->setFont(f);
    l->setIndent(kTextRoom);
    return l;
}

QComboBox* selector(QWidget* parent, const QString& name) {
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setFixedHeight(kSelectorHeight);
    return c;
}

// A frame's grid, packed tight so that the window keeps its client area.
QGridLayout* tightGrid(QGroupBox* frame) {
    auto* g = new QGridLayout(frame);
    g->setContentsMargins(4, kBelowFrameLine, 4, 0);
    g->setHorizontalSpacing(2);
    g->setVerticalSpacing(1);
    return g;
}

// The application's style with each frame's title a few pixels in from the frame's left edge, so
// the title of a frame at the window's left edge keeps clear of the window's border.
class IndentedTitles : public QProxyStyle {
public:
    IndentedTitles() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl part,
                         const QWidget* widget) const override {
        QRect r = QProxyStyle::subControlRect(control, option, part, widget);
        if (control == CC_GroupBox && (part == SC_GroupBoxLabel || part == SC_GroupBoxCheckBox))
            r.translate(kTitleIndent, 0);
        return r;
    }
};

char localeDecimalSeparator() {
    const QString dp = QLocale().decimalPoint();
    return dp.size() == 1 && dp.at(0).unicode() < 128 ? static_cast<char>(dp.at(0).unicode()) : '.';
}

} // namespace

StatiLWindow::StatiLWindow(const PlcMemory& memory, TimerService& timers, QWidget* plcWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::MSWindowsFixedSizeDialogHint), memory_(memory), plcWindow_(plcWindow) {
    setObjectName("frmStatiL");
    timV_ = timers.createTimer(kRefreshMs, [this] { refresh(); });
    buildUi();
    resetSelections();
}

StatiLWindow::~StatiLWindow() = default;

void StatiLWindow::buildUi() {
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);
    // The frames and the button stand where the window's layout puts them (twips / 15).
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        w->setGeometry(x / 15, y / 15, width / 15, height / 15);
    };

    // Timers and counters.
    auto* tc = new QGroupBox("Timer/Counter", this);
    auto* tcg = tightGrid(tc);
    tcg->setHorizontalSpacing(4); // a visible gap between one heading's colon and the next heading
    tcg->addWidget(plainText("Valore :", tc), 1, 0);
    tcg->addWidget(plainText("Set :", tc), 2, 0);
    tcg->addWidget(plainText("Bit :", tc), 3, 0);
    const char* const rowColors[3] = {kCyan, kLightYellow, kWhite};
    for (int c = 0; c < 7; ++c) {
        const bool isTimer = c < 4;
        const int i = isTimer ? c : c - 4;
        auto* head = new QWidget(tc);
        auto* hl = new QHBoxLayout(head);
        hl->setContentsMargins(0, 0, 0, 0);
        hl->setSpacing(0);
        // "Txx :" as one heading centred over its column: the colon hugs its own selector, so it
        // never reads as the lead of the next heading nor as a stray mark at the row's end.
        hl->addStretch();
        QLabel* letter = caption(isTimer ? "T" : "C", head, isTimer ? Qt::red : Qt::blue);
        QLabel* colon = caption(":", head, isTimer ? Qt::red : Qt::blue);
        letter->setMargin(kTextRoom); // a bold T or C fills its whole advance; the colon has room of its own
        letter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        colon->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        hl->addWidget(letter);
        QComboBox* cmb = selector(head, QString(isTimer ? "cmbIndT_%1" : "cmbIndC_%1").arg(i));
        cmb->setFixedWidth(kIndexSelectorWidth);
        for (int n = 0; n <= (isTimer ? kNumTimers - 1 : kNumCounters - 1); ++n)
            cmb->addItem(QString::number(n));
        hl->addWidget(cmb);
        hl->addWidget(colon);
        hl->addStretch();
        (isTimer ? cmbIndT_[i] : cmbIndC_[i]) = cmb;
        tcg->addWidget(head, 0, c + 1);
        for (int r = 0; r < 3; ++r) {
            const int index = isTimer ? st::timer(i, r) : st::counter(i, r);
            cells_[index] = makeCell(tc, CellKind::Number, rowColors[r], 40);
            tcg->addWidget(cells_[index], r + 1, c + 1);
        }
    }
    place(tc, 0, 0, 6975, 1335);

    // Input and output bytes.
    auto* io = new QGroupBox("Stato I/O", this);
    auto* iog = tightGrid(io);
    for (int side = 0; side < 2; ++side) {
        iog->addWidget(bitHeading(io), 0, side * 3 + 1, 1, 2);
        for (int k = 0; k < 2; ++k) {
            const int row = side * 2 + k;
            iog->addWidget(plainText(QString(side == 0 ? "IB%1:" : "QB%1:").arg(k), io), k + 1, side * 3);
            cells_[st::ioBits(row)] = makeCell(io, CellKind::BitString, QString(), 78);
            cells_[st::ioValue(row)] =
                makeCell(io, CellKind::ByteValue, side == 0 ? kLightCyan : kLightOrange, 28);
            iog->addWidget(cells_[st::ioBits(row)], k + 1, side * 3 + 1);
            iog->addWidget(cells_[st::ioValue(row)], k + 1, side * 3 + 2);
        }
    }
    place(io, 0, 1320, 4635, 975);

    // Markers.
    auto* mk = new QGroupBox("Merker", this);
    auto* mkg = tightGrid(mk);
    cmbM1_ = selector(mk, "cmbM1");
    mkg->addWidget(cmbM1_, 0, 0, 1, 2, Qt::AlignLeft);
    mkg->addWidget(bitHeading(mk), 1, 1, 1, 2);
    for (int i = 1; i <= 4; ++i) {
        const int k = i - 1;
        cells_[st::markerName(k)] = plainText(QString(), mk);
        cells_[st::markerBits(k)] = makeCell(mk, CellKind::BitString, QString(), 78);
        cells_[st::markerValue(k)] = makeCell(mk, CellKind::ByteValue, kYellow, 26);
        mkg->addWidget(cells_[st::markerName(k)], i + 1, 0);
        mkg->addWidget(cells_[st::markerBits(k)], i + 1, 1);
        mkg->addWidget(cells_[st::markerValue(k)], i + 1, 2);
    }
    mkg->setRowStretch(6, 1); // the rows stand together under the selector; the spare height below
    place(mk, 4680, 1320, 2295, 1875);

    // V memory and accumulators.
    auto* vm = new QGroupBox("Memorie/Accumulatori", this);
    auto* vmg = tightGrid(vm);
    const char* const names[3] = {"VB:", "VW:", "VD:"};
    QComboBox** combos[3] = {&cmbVb_, &cmbVW_, &cmbVD_};
    const char* const comboNames[3] = {"cmbVb", "cmbVW", "cmbVD"};
    for (int r = 0; r < 3; ++r) {
        vmg->addWidget(plainText(names[r], vm), r, 0);
        QComboBox* cmb = selector(vm, comboNames[r]);
        for (int n = 0; n < kNumV; ++n)
            cmb->addItem(QString("%1").arg(n, 3, 10, QChar('0')));
        *combos[r] = cmb;
        vmg->addWidget(cmb, r, 1);
    }
    for (int i = 0; i < 2; ++i) {
        cells_[st::vbAddress(i)] = plainText(QString(), vm);
        cells_[st::vbValue(i)] = makeCell(vm, CellKind::Plain, QString(), 40);
        cells_[st::vwAddress(i)] = plainText(QString(), vm);
        cells_[st::vwValue(i)] = makeCell(vm, CellKind::Plain, QString(), 40);
        vmg->addWidget(cells_[st::vbAddress(i)], 0, 2 + i * 2);
        vmg->addWidget(cells_[st::vbValue(i)], 0, 3 + i * 2);
        vmg->addWidget(cells_[st::vwAddress(i)], 1, 2 + i * 2);
        vmg->addWidget(cells_[st::vwValue(i)], 1, 3 + i * 2);
    }
    cells_[st::vdAddress] = plainText(QString(), vm);
    cells_[st::vdValue] = makeCell(vm, CellKind::Plain, QString(), 40);
    vmg->addWidget(cells_[st::vdAddress], 2, 2);
    vmg->addWidget(cells_[st::vdValue], 2, 3, 1, 3);
    for (int i = 0; i < 4; ++i) {
        vmg->addWidget(plainText(QString("AC%1:").arg(i), vm), i, 6);
        cells_[st::ac(i)] = makeCell(vm, CellKind::Plain, QString(), 56);
        vmg->addWidget(cells_[st::ac(i)], i, 7);
    }
    place(vm, 0, 2340, 4635, 1335);

    auto* close = new QPushButton("Chiudi", this);
    close->setObjectName("cmdChiudi");
    close->setToolTip("Termina");
    place(close, 5940, 3300, 975, 375);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    for (QComboBox* c : {cmbM1_, cmbVb_, cmbVW_, cmbVD_})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { refresh(); });
    for (int i = 0; i < stati::kCells; ++i)
        cells_[i]->setObjectName(QString("cell%1").arg(i));
    // Made after the frames, so it is deleted after them.
    auto* titles = new IndentedTitles;
    titles->setParent(this);
    for (QGroupBox* frame : {tc, io, mk, vm})
        frame->setStyle(titles);
    setFixedSize(kClientWidth, kClientHeight);
}

void StatiLWindow::resetSelections() {
    cmbM1_->blockSignals(true);
    cmbM1_->clear();
    for (int k = 0; k < 2; ++k)
        cmbM1_->addItem(QString("M0%1").arg(k));
    cmbM1_->setCurrentIndex(0);
    cmbM1_->blockSignals(false);
    const StatiSelection start;
    for (int i = 0; i < 4; ++i)
        cmbIndT_[i]->setCurrentIndex(start.timers[i]);
    for (int i = 0; i < 3; ++i)
        cmbIndC_[i]->setCurrentIndex(start.counters[i]);
    for (QComboBox* c : {cmbVb_, cmbVW_, cmbVD_})
        c->setCurrentIndex(0);
}

StatiSelection StatiLWindow::selection() const {
    StatiSelection s;
    for (int i = 0; i < 4; ++i)
        s.timers[i] = cmbIndT_[i]->currentIndex();
    for (int i = 0; i < 3; ++i)
        s.counters[i] = cmbIndC_[i]->currentIndex();
    s.marker = cmbM1_->currentIndex();
    s.vb = cmbVb_->currentIndex();
    s.vw = cmbVW_->currentIndex();
    s.vd = cmbVD_->currentIndex();
    return s;
}

void StatiLWindow::refresh() {
    if (busy_) return;
    busy_ = true;
    const StatiSnapshot now = takeStatiSnapshot(memory_, selection(), localeDecimalSeparator());
    for (int i : changedCells(shown_, now)) {
        cells_[i]->setText(QString::fromLatin1(now[i].data(), static_cast<int>(now[i].size())));
        ++cellWrites_;
    }
    shown_ = now;
    busy_ = false;
}

bool StatiLWindow::refreshing() const { return timV_->enabled(); }

void StatiLWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (e->spontaneous()) return;
    setWindowTitle(" Indicatori Stato Elementi PLC.");
    placePlcWindow();
    placeOnPaint_ = true; // once shown, the window's final place is known: place again
    timV_->setEnabled(true);
    resetSelections();
    refresh();
}

void StatiLWindow::paintEvent(QPaintEvent* e) {
    QWidget::paintEvent(e);
    if (!placeOnPaint_) return;
    placeOnPaint_ = false;
    // Shown, the window now has the frame the window system gave it, which may be larger than
    // the one it was placed with.
    keepOnScreen(*this);
    placePlcWindow();
}

void StatiLWindow::closeEvent(QCloseEvent* e) {
    timV_->setEnabled(false);
    QWidget::closeEvent(e);
}

void StatiLWindow::placePlcWindow() {
    if (!plcWindow_) return;
    const QRect me = frameGeometry();
    moveOnScreen(*plcWindow_, QPoint(me.left(), me.bottom() + 1 + kPlcGapPx));
}

} // namespace brenvik

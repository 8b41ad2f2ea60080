// frmProcesso: the common plant window.
#include "simulator/plants/framework/ui/frm_processo.h"

#include "common/ui/text_qt.h"
#include "simulator/plants/framework/ui/plant_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace brenvik {

namespace {
constexpr int kButtonRowPx = 34;
// The I/O grid's columns are given in twips; a slightly larger scale keeps their headers whole.
constexpr int kGridTwipsPerPixel = 12;
constexpr int kGridRowPx = 18;
constexpr int kGridRowsShown = 9;
const QColor kInputCell{0, 255, 0};    // palette colour 10
const QColor kOutputCell{0, 255, 255}; // palette colour 11
constexpr int kSliderFramePx = 48;
} // namespace

QColor ioCellColour(IoCellKind kind, AnalogShade shade, const QPalette& system) {
    switch (kind) {
    case IoCellKind::Input:
        return kInputCell;
    case IoCellKind::Output:
        return kOutputCell;
    case IoCellKind::Analog:
        switch (shade) {
        case AnalogShade::LightRed12:
            return {255, 0, 0};
        case AnalogShade::LightMagenta13:
            return {255, 0, 255};
        case AnalogShade::LightYellow14:
            return {255, 255, 0};
        case AnalogShade::ToolTip:
            return system.color(QPalette::ToolTipBase);
        }
        break;
    default:
        break;
    }
    return system.color(QPalette::Base);
}

FrmProcesso::FrmProcesso(ProcessoParams params, std::string helpPage,
                         std::unique_ptr<Controllo_Processo> model, const PlantViewFactory& makeView,
                         PlantHost& host, ProcessoHooks hooks, QWidget* parent)
    : QWidget(parent, Qt::Window), params_(std::move(params)), helpPage_(std::move(helpPage)),
      model_(std::move(model)), hooks_(std::move(hooks)) {
    setAttribute(Qt::WA_DeleteOnClose);
    session_ = std::make_unique<PlantSession>(*model_, host, params_);

    view_ = makeView(*model_, this);

    chkIO_ = new QCheckBox(fromBytes(params_.ioCheckCaption), this);
    cmdSch_ = new QPushButton(QStringLiteral("Info"), this);
    cmdSch_->setToolTip(QStringLiteral("Schema Elettrico"));
    cmdEnd_ = new QPushButton(QStringLiteral("Chiudi"), this);
    cmdEnd_->setToolTip(QStringLiteral("Termina"));

    tabs_ = new QTabWidget(this);
    fgr_ = new QTableWidget(tabs_);
    fgr_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgr_->horizontalHeader()->hide();
    fgr_->verticalHeader()->hide();
    tabs_->addTab(fgr_, QStringLiteral(" Assegnazioni I/0"));
    auto* settings = new QWidget(tabs_);
    chkSim_ = new QCheckBox(QStringLiteral("Usa Simulatore PLC per gli Ingressi"), settings);
    auto* settingsLayout = new QVBoxLayout(settings);
    if (QWidget* frames = buildSliders(true)) settingsLayout->addWidget(frames);
    settingsLayout->addWidget(chkSim_);
    settingsLayout->addStretch();
    tabs_->addTab(settings, fromBytes(params_.settingsTabTitle));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(chkIO_);
    buttons->addStretch();
    buttons->addWidget(cmdSch_);
    buttons->addWidget(cmdEnd_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    layout->addWidget(view_, 0, Qt::AlignHCenter);
    QWidget* windowFrames = buildSliders(false);
    if (windowFrames) layout->addWidget(windowFrames);
    layout->addLayout(buttons);
    layout->addWidget(tabs_);

    const QSize viewSize = view_ ? view_->sizeHint() : QSize(300, 150);
    closedPx_ = viewSize.height() + kButtonRowPx + 8 + (windowFrames ? kSliderFramePx + 4 : 0);
    // The open height adds at least room for the grid's header and up to nine item rows, so a
    // short table is seen whole and a long one scrolls.
    const int shownRows = std::min(static_cast<int>(model_->ioTable().rows.size()), kGridRowsShown) + 1;
    const int gridPx = tabs_->tabBar()->sizeHint().height() + shownRows * kGridRowPx + 12;
    openPx_ = closedPx_ +
              std::max((params_.openHeightTwips - params_.closedHeightTwips) / kTwipsPerPixel + 20, gridPx);
    const int gridWidth = (400 + 700 + 700 + model_->ioTable().commentWidthTwips) / kGridTwipsPerPixel + 30;
    setFixedWidth(std::max(viewSize.width() + 8, gridWidth));

    connect(chkIO_, &QCheckBox::toggled, this, [this] { chkIO_Click(); });
    connect(chkSim_, &QCheckBox::toggled, this, [this](bool on) { session_->setUsaSimulatore(on); });
    connect(cmdSch_, &QPushButton::clicked, this, [this] {
        if (hooks_.showHelp) hooks_.showHelp(helpPage_);
    });
    connect(cmdEnd_, &QPushButton::clicked, this, &QWidget::close);

    // Form_Load.
    setWindowTitle(fromBytes(params_.caption));
    move(0, 0);
    applyHeight();
    const QRect frame(QPoint(0, 0), QSize(width(), closedPx_));
    if (params_.plcPlacement != PlcPlacement::None && hooks_.placePlc)
        hooks_.placePlc(params_.plcPlacement, frame);
    if (hooks_.showStatiL) {
        const int offsetPx = params_.statiLOffsetTwips / kTwipsPerPixel;
        const int left = (params_.statiLAfterLeft ? frame.left() : 0) + frame.width() + offsetPx;
        hooks_.showStatiL(QPoint(left, 0));
    }
    Assegna_IO();
    session_->open();
}

FrmProcesso::~FrmProcesso() {
    if (!unlinked_) {
        unlinked_ = true;
        session_->close();
    }
    session_.reset();
    // The view holds the model; it goes before the model, not with the child widgets later.
    delete view_;
    view_ = nullptr;
}

QWidget* FrmProcesso::buildSliders(bool onSettingsTab) {
    const std::vector<SliderFrame>& frames = params_.sliders;
    sliders_.resize(frames.size(), nullptr);
    sliderFrames_.resize(frames.size(), nullptr);
    QWidget* row = nullptr;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SliderFrame& f = frames[i];
        if (f.onSettingsTab != onSettingsTab) continue;
        if (!row) {
            row = new QWidget(this);
            auto* l = new QHBoxLayout(row);
            l->setContentsMargins(0, 0, 0, 0);
        }
        auto* frame = new QGroupBox(fromBytes(f.caption), row);
        frame->setFixedHeight(kSliderFramePx);
        auto* slider = new QSlider(Qt::Horizontal, frame);
        slider->setRange(f.minimum, f.maximum);
        slider->setSingleStep(f.smallStep);
        slider->setPageStep(f.largeStep);
        slider->setValue(session_->sliderPosition(static_cast<int>(i)));
        auto* fl = new QVBoxLayout(frame);
        fl->setContentsMargins(6, 2, 6, 2);
        fl->addWidget(slider);
        static_cast<QHBoxLayout*>(row->layout())->addWidget(frame);
        connect(slider, &QSlider::valueChanged, this,
                [this, i](int v) { session_->moveSlider(static_cast<int>(i), v); });
        sliders_[i] = slider;
        sliderFrames_[i] = frame;
    }
    if (row) static_cast<QHBoxLayout*>(row->layout())->addStretch();
    return row;
}

QSlider* FrmProcesso::slider(int index) const {
    return index >= 0 && index < static_cast<int>(sliders_.size()) ? sliders_[static_cast<std::size_t>(index)]
                                                                   : nullptr;
}

QGroupBox* FrmProcesso::sliderFrame(int index) const {
    return index >= 0 && index < static_cast<int>(sliderFrames_.size())
               ? sliderFrames_[static_cast<std::size_t>(index)]
               : nullptr;
}

void FrmProcesso::abandonLink() {
    unlinked_ = true;
    session_->abandon();
}

int FrmProcesso::heightTwips() const {
    return chkIO_->isChecked() ? params_.openHeightTwips : params_.closedHeightTwips;
}

void FrmProcesso::applyHeight() {
    const bool open = chkIO_->isChecked();
    tabs_->setVisible(open);
    setFixedHeight(open ? openPx_ : closedPx_);
}

void FrmProcesso::chkIO_Click() { applyHeight(); }

void FrmProcesso::Assegna_IO() {
    const IoGrid grid = brenvik::Assegna_IO(model_->ioTable());
    const int rows = static_cast<int>(grid.text.size());
    fgr_->setRowCount(rows);
    fgr_->setColumnCount(4);
    for (int c = 0; c < 4; ++c)
        fgr_->setColumnWidth(c, grid.columnWidthsTwips[static_cast<std::size_t>(c)] / kGridTwipsPerPixel);
    const QColor fixed = palette().color(QPalette::Button);
    const QColor buttonText = palette().color(QPalette::ButtonText);
    for (int r = 0; r < rows; ++r) {
        const auto ur = static_cast<std::size_t>(r);
        const IoCellKind kind = grid.rowKind[ur];
        const bool toolTipRow = kind == IoCellKind::Analog && grid.shade[ur] == AnalogShade::ToolTip;
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(fromBytes(grid.text[ur][static_cast<std::size_t>(c)]));
            if (r == 0 || c == 0) {
                item->setBackground(fixed);
            } else if ((c == 1 || c == 2) && kind != IoCellKind::Plain) {
                item->setBackground(ioCellColour(kind, grid.shade[ur], palette()));
            }
            if (c == 3 && r > 0 && !toolTipRow) item->setForeground(buttonText);
            if (c == 1 && grid.symbolStyled[ur]) {
                QFont f = item->font();
                f.setBold(true);
                f.setItalic(true);
                item->setFont(f);
            }
            fgr_->setItem(r, c, item);
        }
        fgr_->setRowHeight(r, kGridRowPx);
    }
}

void FrmProcesso::closeEvent(QCloseEvent* e) {
    // Form_Unload never cancels; it unlinks while the model is still alive.
    const bool first = !unlinked_;
    if (first) {
        unlinked_ = true;
        session_->close();
    }
    e->accept();
    if (first && onClosed) onClosed();
}

} // namespace brenvik

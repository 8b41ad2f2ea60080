// frmProcesso: the common plant window.
#include "simulator/plants/framework/ui/frm_processo.h"

#include "common/ui/screen_place.h"
#include "common/ui/text_qt.h"
#include "simulator/plants/framework/ui/plant_view.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace brenvik {

namespace {
// The I/O grid's columns are given in twips; a slightly larger scale keeps their headers whole.
constexpr int kGridTwipsPerPixel = 12;
constexpr int kGridRowPx = 18;
constexpr int kGridMarginPx = 4;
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
    auto* ioPage = new QWidget(tabs_);
    fgr_ = new QTableWidget(ioPage);
    fgr_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    fgr_->horizontalHeader()->hide();
    fgr_->verticalHeader()->hide();
    auto* ioLayout = new QVBoxLayout(ioPage);
    ioLayout->setContentsMargins(kGridMarginPx, kGridMarginPx, kGridMarginPx, kGridMarginPx);
    ioLayout->addWidget(fgr_);
    tabs_->addTab(ioPage, QStringLiteral(" Assegnazioni I/0"));
    auto* settings = new QWidget(tabs_);
    chkSim_ = new QCheckBox(QStringLiteral("Usa Simulatore PLC per gli Ingressi"), settings);
    auto* settingsLayout = new QVBoxLayout(settings);
    if (QWidget* frames = buildSliders(true)) settingsLayout->addWidget(frames);
    settingsLayout->addWidget(chkSim_);
    settingsLayout->addStretch();
    tabs_->addTab(settings, fromBytes(params_.settingsTabTitle));

    // Every part at its place in the client area; the check box and the buttons lie over the
    // plant's drawing, the tab control below it.
    const WindowLayout& at = params_.layout;
    if (view_) view_->setGeometry(pixels(at.plant));
    buildSliders(false);
    chkIO_->setGeometry(pixels(at.chkIO));
    cmdSch_->setGeometry(pixels(at.cmdSch));
    cmdEnd_->setGeometry(pixels(at.cmdEnd));
    tabs_->setGeometry(pixels(at.tabs));
    // The small sans-serif face of the plant windows keeps each caption whole in its stated box.
    QFont small = font();
    small.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                       QStringLiteral("Arial"), QStringLiteral("Liberation Sans"),
                       QStringLiteral("Nimbus Sans"), QStringLiteral("Helvetica")});
    small.setPointSize(8);
    for (QWidget* w :
         {static_cast<QWidget*>(chkIO_), static_cast<QWidget*>(cmdSch_), static_cast<QWidget*>(cmdEnd_)}) {
        w->setFont(small);
        w->raise();
    }
    setFixedWidth(tw(at.clientWidthTwips));
    closedPx_ = tw(params_.closedHeightTwips - kWindowFrameTwips);
    openPx_ = tw(params_.openHeightTwips - kWindowFrameTwips);

    connect(chkIO_, &QCheckBox::toggled, this, [this] { chkIO_Click(); });
    connect(chkSim_, &QCheckBox::toggled, this, [this](bool on) { session_->setUsaSimulatore(on); });
    connect(cmdSch_, &QPushButton::clicked, this, [this] {
        if (hooks_.showHelp) hooks_.showHelp(helpPage_);
    });
    connect(cmdEnd_, &QPushButton::clicked, this, &QWidget::close);

    // Form_Load.
    setWindowTitle(fromBytes(params_.caption));
    applyHeight();
    moveOnScreen(*this, QPoint(0, 0));
    // The window's Width and Height include the frame the window system draws round it.
    const QRect frame(0, 0, tw(params_.layout.clientWidthTwips + kWindowBordersTwips),
                      tw(params_.closedHeightTwips));
    if (params_.plcPlacement != PlcPlacement::None && hooks_.placePlc)
        hooks_.placePlc(params_.plcPlacement, frame);
    if (hooks_.showStatiL) {
        const int left =
            (params_.statiLAfterLeft ? frame.left() : 0) + frame.width() + tw(params_.statiLOffsetTwips);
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
        QGroupBox* frame = nullptr;
        if (onSettingsTab) {
            if (!row) {
                row = new QWidget(this);
                auto* l = new QHBoxLayout(row);
                l->setContentsMargins(0, 0, 0, 0);
            }
            frame = new QGroupBox(fromBytes(f.caption), row);
            frame->setFixedHeight(kSliderFramePx);
            static_cast<QHBoxLayout*>(row->layout())->addWidget(frame);
        } else {
            // On the window itself, over the drawing: at its own place, else above the check box.
            frame = new QGroupBox(fromBytes(f.caption), this);
            const TwipsRect& chk = params_.layout.chkIO;
            frame->setGeometry(f.frame.empty() ? pixels({chk.left, chk.top - 735, 1695, 735})
                                               : pixels(f.frame));
            frame->raise();
        }
        auto* slider = new QSlider(Qt::Horizontal, frame);
        slider->setRange(f.minimum, f.maximum);
        slider->setSingleStep(f.smallStep);
        slider->setPageStep(f.largeStep);
        slider->setValue(session_->sliderPosition(static_cast<int>(i)));
        auto* fl = new QVBoxLayout(frame);
        fl->setContentsMargins(6, 2, 6, 2);
        fl->addWidget(slider);
        connect(slider, &QSlider::valueChanged, this,
                [this, i](int v) { session_->moveSlider(static_cast<int>(i), v); });
        // A click on the slider hands the shown positions to the model, moved or not.
        connect(slider, &QSlider::sliderPressed, this,
                [this, i] { session_->touchSlider(static_cast<int>(i)); });
        connect(slider, &QSlider::actionTriggered, this,
                [this, i] { session_->touchSlider(static_cast<int>(i)); });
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
    // Only the height changes: the tab control below the drawing comes into view.
    setFixedHeight(chkIO_->isChecked() ? openPx_ : closedPx_);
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
            if (c == 1 && grid.symbolBottomLeft[ur]) item->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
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

// frmProcesso: the common plant window of every plant. Hosts one painted plant view over its
// model, the I/O table (FGr) and the settings tab with the plant's slider frames and "Usa
// Simulatore PLC per gli Ingressi", opens the plant's help page, and unlinks the plant when it
// closes (before the model dies). A view over PlantSession, which holds the window's logic.
#pragma once

#include "common/ui/twips.h"
#include "simulator/plants/framework/core/plant_session.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QSlider;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace brenvik {

class PlantView;

// What the window asks of the windows around it; an empty entry does nothing.
struct ProcessoHooks {
    std::function<void(const QPoint& topLeft)> showStatiL; // element-state window, modeless
    std::function<void(const std::string& page)> showHelp; // a page of Path_Panel ("US-00.htm")
    std::function<void(PlcPlacement, const QRect& plantFrame)> placePlc;
};

// Makes the painted view of a plant model.
using PlantViewFactory = std::function<PlantView*(Controllo_Processo& model, QWidget* parent)>;

// A place of the window's layout (twips of the client area) in pixels.
inline QRect pixels(const TwipsRect& r) { return {tw(r.left), tw(r.top), tw(r.width), tw(r.height)}; }

// The background of the symbol and address cells of an I/O row of the given kind.
QColor ioCellColour(IoCellKind kind, AnalogShade shade, const QPalette& system);

class FrmProcesso : public QWidget {
    Q_OBJECT
public:
    // Form_Load: caption and placement, element-state window, Assegna_IO, link of the output
    // write and Invia_Ingressi, all before the window is shown. `host` outlives the window.
    FrmProcesso(ProcessoParams params, std::string helpPage, std::unique_ptr<Controllo_Processo> model,
                const PlantViewFactory& makeView, PlantHost& host, ProcessoHooks hooks = {},
                QWidget* parent = nullptr);
    ~FrmProcesso() override;

    Controllo_Processo& model() { return *model_; }
    PlantView* view() { return view_; }
    PlantSession& session() { return *session_; }
    const ProcessoParams& params() const { return params_; }
    // The window's height in twips: the open height while the I/O tab is shown.
    int heightTwips() const;

    // Exposed for tests.
    QCheckBox* chkIO() const { return chkIO_; }
    QCheckBox* chkSim() const { return chkSim_; }
    QPushButton* cmdSch() const { return cmdSch_; }
    QPushButton* cmdEnd() const { return cmdEnd_; }
    QTableWidget* FGr() const { return fgr_; }
    QTabWidget* SSTab1() const { return tabs_; }
    // Slider `index` of ProcessoParams::sliders and its captioned frame; nullptr for none.
    QSlider* slider(int index) const;
    QGroupBox* sliderFrame(int index) const;

    // Forgets the link without unlinking, for a PLC window that is itself being destroyed.
    void abandonLink();

    // Called once, when the window has unlinked on its first closing (before it is destroyed).
    std::function<void()> onClosed;

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void Assegna_IO();
    QWidget* buildSliders(bool onSettingsTab);
    void chkIO_Click();
    void applyHeight();

    ProcessoParams params_;
    std::string helpPage_;
    std::unique_ptr<Controllo_Processo> model_; // outlives the session (declared before it)
    std::unique_ptr<PlantSession> session_;
    ProcessoHooks hooks_;
    PlantView* view_ = nullptr;
    QCheckBox* chkIO_ = nullptr;
    QCheckBox* chkSim_ = nullptr;
    QPushButton* cmdSch_ = nullptr;
    QPushButton* cmdEnd_ = nullptr;
    QTabWidget* tabs_ = nullptr;
    QTableWidget* fgr_ = nullptr;
    std::vector<QSlider*> sliders_;
    std::vector<QGroupBox*> sliderFrames_;
    int closedPx_ = 0; // client heights: the stated heights less the window frame
    int openPx_ = 0;
    bool unlinked_ = false;
};

} // namespace brenvik

// The wiring of the plant menu: each chosen plant opens its frmProcesso over the PLC window's
// panel model, whose closing unlinks it.
#include "apps/brenvik/plants_install.h"

#include "common/ui/screen_place.h"
#include "simulator/cpu/ui/plc_window.h"
#include "simulator/editor/core/code_awl.h"
#include "simulator/plants/catalog/core/plant_catalog.h"
#include "simulator/plants/catalog/ui/plant_catalog_ui.h"
#include "simulator/plants/framework/core/panel_plant_host.h"

#include <QPointer>

namespace brenvik {

namespace {

// Lives as a child of the PLC window: the host adapter and the open plant window.
class PlantInstall : public QObject {
public:
    PlantInstall(PlcWindow& plc, TimerService& timers, StatiLAccess statiL)
        : QObject(&plc), plc_(plc), timers_(timers), statiL_(std::move(statiL)), host_(plc.panel()) {
        setObjectName(QStringLiteral("brenvikPlantInstall"));
        host_.closeStatiLWindow = [this] {
            if (statiL_.close) statiL_.close();
        };
    }

    void open(int n) {
        if (window_) {
            window_->raise();
            return;
        }
        if (!plantBuilt(n)) {
            // Not built: undo the link the PLC window has just made.
            plc_.unlinkPlant();
            return;
        }
        std::unique_ptr<Controllo_Processo> model = makePlantModel(n, timers_);
        ProcessoHooks hooks;
        hooks.showHelp = [this](const std::string& page) {
            CodeAWL& code = plc_.code();
            code.Pagina_Help = code.Path_Panel + page;
            if (plc_.hooks.showHelp) plc_.hooks.showHelp(code.Pagina_Help, 0);
        };
        hooks.showStatiL = [this](const QPoint& topLeft) {
            if (statiL_.showAt)
                statiL_.showAt(topLeft);
            else if (plc_.hooks.showStatiL)
                plc_.hooks.showStatiL();
        };
        hooks.placePlc = [this](PlcPlacement where, const QRect& frame) {
            if (where == PlcPlacement::BesidePlant)
                moveOnScreen(plc_, QPoint(frame.width() + tw(100), plc_.y()));
            else if (where == PlcPlacement::BelowPlant)
                moveOnScreen(plc_, QPoint(plc_.x(), frame.height() + tw(20)));
        };
        window_ = new FrmProcesso(plantWindow(n), plantCatalog()[static_cast<std::size_t>(n)].helpPage,
                                  std::move(model), plantUiCatalog()[static_cast<std::size_t>(n)].makeView,
                                  host_, std::move(hooks));
        // A closed window is unlinked at once, though Qt deletes it only later: from then on it is
        // no longer the open plant, so the next plant item opens a window of its own.
        window_->onClosed = [this, closing = window_.data()] {
            if (window_ == closing) window_ = nullptr;
        };
        window_->show();
    }

    ~PlantInstall() override {
        // The PLC window is going away: its rows are already gone, so the plant window must not
        // unlink through it.
        if (window_) {
            window_->abandonLink();
            delete window_;
        }
    }

    FrmProcesso* window() const { return window_; }

private:
    PlcWindow& plc_;
    TimerService& timers_;
    StatiLAccess statiL_;
    PanelPlantHost host_;
    QPointer<FrmProcesso> window_;
};

PlantInstall* installOf(PlcWindow& plc) {
    return plc.findChild<PlantInstall*>(QStringLiteral("brenvikPlantInstall"), Qt::FindDirectChildrenOnly);
}

} // namespace

void installPlants(PlcWindow& plc, TimerService& timers, StatiLAccess statiL) {
    auto* install = installOf(plc);
    if (!install) install = new PlantInstall(plc, timers, std::move(statiL));
    plc.hooks.plantAvailable = [](int n) { return plantBuilt(n); };
    plc.hooks.plantCaption = [](int n) { return plantMenuCaption(n); };
    plc.hooks.openPlant = [install](int n) { install->open(n); };
    plc.refreshHooks();
}

FrmProcesso* openPlantWindow(PlcWindow& plc) {
    PlantInstall* install = installOf(plc);
    return install ? install->window() : nullptr;
}

} // namespace brenvik

// Element-state window frmStatiL: a watch on timers, counters, I/O bytes, markers, V memory and
// accumulators, refreshed every 10 ms from a snapshot of the PLC memory; only cells whose text
// changed are rewritten.
#pragma once

#include "simulator/cpu/core/stati_snapshot.h"

#include <QWidget>

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;

namespace brenvik {

class Timer;
class TimerService;

class StatiLWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRefreshMs = 10;
    static constexpr int kClientWidth = 6975 / 15; // the client area, 6975 x 3690 twips
    static constexpr int kClientHeight = 3690 / 15;

    // `memory` and `timers` outlive the window. `plcWindow` (may be null) is placed just below
    // this window each time it opens.
    StatiLWindow(const PlcMemory& memory, TimerService& timers, QWidget* plcWindow,
                 QWidget* parent = nullptr);
    ~StatiLWindow() override;

    // One refresh: rewrites the cells whose text changed since the last one.
    void refresh();
    bool refreshing() const;

    StatiSelection selection() const;
    QLabel* cell(int index) const { return cells_[index]; }
    QComboBox* timerSelector(int i) const { return cmbIndT_[i]; }
    QComboBox* counterSelector(int i) const { return cmbIndC_[i]; }
    QComboBox* markerSelector() const { return cmbM1_; }
    QComboBox* vbSelector() const { return cmbVb_; }
    QComboBox* vwSelector() const { return cmbVW_; }
    QComboBox* vdSelector() const { return cmbVD_; }
    // How many cell texts were written since the window was created (each refresh writes only
    // what changed).
    long long cellWrites() const { return cellWrites_; }

protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildUi();
    void resetSelections();
    void placePlcWindow();

    const PlcMemory& memory_;
    QWidget* plcWindow_;
    std::unique_ptr<Timer> timV_;
    bool busy_ = false;
    bool placeOnPaint_ = false;
    std::array<QLabel*, stati::kCells> cells_{};
    StatiSnapshot shown_;
    std::array<QComboBox*, 4> cmbIndT_{};
    std::array<QComboBox*, 3> cmbIndC_{};
    QComboBox* cmbM1_ = nullptr;
    QComboBox* cmbVb_ = nullptr;
    QComboBox* cmbVW_ = nullptr;
    QComboBox* cmbVD_ = nullptr;
    long long cellWrites_ = 0;
};

} // namespace brenvik

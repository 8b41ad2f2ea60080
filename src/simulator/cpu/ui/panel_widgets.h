// Custom-painted views of the operator panel: LED rows, switch rows, the thumbwheel, the
// sliding front flap and the RUN/STOP lamps. Each paints its model and forwards the mouse.
#pragma once

#include "simulator/cpu/core/front_flap.h"
#include "simulator/cpu/core/led_row.h"
#include "simulator/cpu/core/switch_row.h"
#include "simulator/cpu/core/thumbwheel.h"

#include <QWidget>

#include "common/ui/twips.h"

namespace brenvik {

// Colour from an &HBBGGRR value or a system colour &H800000nn.
QColor oleColor(std::uint32_t c);

class LedRowView : public QWidget {
    Q_OBJECT
public:
    enum class Layout { Input, Output };
    LedRowView(LedRow& row, Layout layout, QWidget* parent = nullptr);
    // Centre of LED k, in pixels (for tests and hit checks).
    QPoint ledCenter(int k) const;
    // The caption's box, in the gap before LED 0 and clear of the last LED of the row to the
    // left, and the type that fits it.
    QRect captionRect() const;
    QFont captionFont() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    LedRow& row_;
    Layout layout_;
    bool paintPending_ = false; // a repaint is asked for and not done yet
};

class SwitchRowView : public QWidget {
    Q_OBJECT
public:
    explicit SwitchRowView(SwitchRow& row, QWidget* parent = nullptr);
    QRect switchRect(int k) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    int switchAt(QPoint p) const;
    SwitchRow& row_;
    int held_ = -1;
};

class ThumbwheelView : public QWidget {
    Q_OBJECT
public:
    explicit ThumbwheelView(Thumbwheel& wheel, QWidget* parent = nullptr);
    // The up (upper half) or down (lower half) part of the tens (0) or units (1) spinner.
    QRect spinnerRect(int digit, bool up) const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    Thumbwheel& wheel_;
};

class FrontFlapView : public QWidget {
    Q_OBJECT
public:
    explicit FrontFlapView(FrontFlap& flap, QWidget* parent = nullptr);
    void setProhibited(bool on); // the prohibition sign imgN
    bool prohibited() const { return prohibited_; }
    void place(); // follows the model's top

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    FrontFlap& flap_;
    bool prohibited_ = false;
};

// The RUN/STOP lamp picture: RUN lit and STOP dark while the CPU runs, otherwise the reverse.
class RunLampView : public QWidget {
    Q_OBJECT
public:
    explicit RunLampView(QWidget* parent = nullptr);
    void setRunning(bool on);
    bool running() const { return running_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    bool running_ = false;
};

} // namespace brenvik

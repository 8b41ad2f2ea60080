// PlantView: the base of the painted plant views. Draws in fixed design coordinates scaled to the
// widget, maps the mouse on named hot spots to the model's gestures (press, release, click,
// double click), hosts spinners bound to the model's value controls, and repaints when the model
// says something visible changed.
#pragma once

#include "simulator/plants/framework/core/controllo_processo.h"

#include <QSizeF>
#include <QWidget>

class QSpinBox;

#include <string>
#include <vector>

namespace brenvik {

class PlantView : public QWidget {
    Q_OBJECT
public:
    PlantView(Controllo_Processo& model, QSizeF designSize, QWidget* parent = nullptr);
    ~PlantView() override;

    Controllo_Processo& model() { return model_; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // The centre of the named element's hot spot in widget coordinates (for tests and tools);
    // (-1, -1) when the element has none.
    QPoint elementCentre(std::string_view element) const;
    // The element under a widget position, or empty.
    std::string elementAt(const QPoint& widgetPos) const;
    // The spinner bound to the model's value control `element`; nullptr when there is none.
    QSpinBox* valueSpinner(std::string_view element) const;

protected:
    // Draws the plant in design coordinates (the painter is already scaled).
    virtual void paintPlant(QPainter& p) = 0;
    // Declares a clickable element; called once by the plant's constructor.
    void addHotSpot(const QRectF& designRect, std::string element, QString toolTip = {});
    // Places a spinner over `designRect` bound to the model's value control `element`: the user's
    // changes go to Controllo_Processo::setValue, the model's value is shown after every repaint.
    QSpinBox* addValueSpinner(const QRectF& designRect, std::string element, int minimum, int maximum,
                              int step = 1);
    QColor background() const { return background_; }
    void setBackgroundColour(const QColor& c) { background_ = c; }

    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    struct HotSpot {
        QRectF rect;
        std::string element;
        QString toolTip;
    };
    struct ValueSpinner {
        QRectF rect;
        std::string element;
        QSpinBox* box;
    };
    QTransform toWidget() const;
    void placeSpinners();
    void syncSpinners();
    const HotSpot* hotSpotAt(const QPoint& widgetPos) const;

    Controllo_Processo& model_;
    QSizeF designSize_;
    QColor background_{212, 208, 200};
    std::vector<HotSpot> hotSpots_;
    std::vector<ValueSpinner> spinners_;
    std::string pressed_; // element that took the last mouse down
    bool afterDoubleClick_ = false;
};

} // namespace brenvik

// Makes the PLC window's panel from its description, control by control in the listed order.
#include "simulator/cpu/ui/panel_builder.h"

#include "simulator/cpu/core/plc_panel.h"
#include "simulator/cpu/ui/panel_widgets.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>

#include <map>
#include <string>
#include <utility>

namespace brenvik {

// A child widget paints its Window role only with autoFillBackground set. The palette is copied
// first so the widget's other roles stay as they were.
void setPanelBackground(QWidget* w, const QColor& colour) {
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setAutoFillBackground(true);
    w->setPalette(pal);
}

namespace {

// The CPU body behind the LED rows, lamps and switch area.
class CpuPicture : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The body is drawn at a fixed size from tw() values, not from the widget's own size, while
    // the gradient spans the widget's full height.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(70, 74, 82));
        g.setColorAt(1, QColor(40, 42, 48));
        p.setPen(QColor(20, 20, 20));
        p.setBrush(g);
        // The half-pixel offset and the 1 taken off each side keep the one-pixel outline on pixel
        // centres and inside the drawn area.
        p.drawRoundedRect(QRectF(0.5, 0.5, tw(4155) - 1, tw(2220) - 1), 4, 4);
        QFont f("Arial");
        f.setPointSizeF(9);
        f.setBold(true);
        p.setFont(f);
        const QRect title(tw(120), tw(560), tw(3200), tw(300));
        p.setPen(QColor(0, 0, 0));
        // The title is drawn twice: first in black, shifted right and down by tw(30), then in
        // light grey on top. This leaves a dark shadow.
        p.drawText(title.translated(tw(30), tw(30)), Qt::AlignLeft | Qt::AlignVCenter, "SIMULATORE PLC");
        p.setPen(QColor(230, 230, 230));
        p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, "SIMULATORE PLC");
    }
};

QFont courier(double points, bool bold) {
    QFont f("Courier New");
    // The monospace hint lets Qt fall back to another fixed-pitch face if Courier New is missing.
    f.setStyleHint(QFont::Monospace);
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// The caption of copy `copy` of `item`.
QString captionOf(const PanelItem& item, int copy) {
    // A caption containing '|' holds one text per copy; a caption without it is shared by every
    // copy. "0|1|2|3|4|5|6|7" gives "3" for copy 3. A copy past the last part gets an empty text
    // from value().
    const QStringList parts = QString::fromUtf8(item.caption).split(QLatin1Char('|'));
    return parts.size() > 1 ? parts.value(copy) : parts.first();
}

class Builder {
public:
    Builder(QWidget* window, const QFont& windowFont, PlcPanel& model)
        : window_(window), panelFont_(windowFont), model_(model) {
        // The Surface takes this 7.5-point copy of the window font, and the panel's children
        // inherit it unless dress() sets another.
        panelFont_.setPointSizeF(7.5);
    }

    // Each row expands into item.count copies keyed by name and index + copy. A row with index 0
    // and count 8 fills keys (name, 0) through (name, 7). A key made twice keeps the later widget.
    void build(std::span<const PanelItem> items) {
        for (const PanelItem& item : items)
            for (int copy = 0; copy < item.count; ++copy)
                made_[{item.name, item.index + copy}] = make(item, copy);
    }

    // The control `name` (copy `index`) as a `T`.
    template <typename T> void take(T*& field, const char* name, int index = 0) const {
        // made_.at() throws std::out_of_range for a name that was never built. qobject_cast yields
        // null for a widget of another type, which Q_ASSERT catches only in debug builds.
        field = qobject_cast<T*>(made_.at({name, index}));
        Q_ASSERT(field);
    }
    // Array fields are filled from copies 0..N-1 of the name, so N must not exceed the number of
    // copies the layout makes.
    template <typename T, std::size_t N> void take(T* (&fields)[N], const char* name) const {
        for (std::size_t i = 0; i < N; ++i)
            take(fields[i], name, static_cast<int>(i));
    }

private:
    QWidget* make(const PanelItem& item, int copy) {
        // A parent is looked up as copy 0 of its name. Its row must therefore already be built,
        // which is why the table lists parents before their children.
        QWidget* parent = item.parent ? made_.at({item.parent, 0}) : window_;
        const QString text = captionOf(item, copy);
        const int row = item.index + copy;
        QWidget* w = nullptr;
        switch (item.kind) {
        // The surface gets a fixed size and the panel font, then returns before place() and
        // dress(). Its left, top, look and shade are never applied.
        case PanelKind::Surface:
            w = new QWidget(parent);
            w->setFixedSize(item.width.pixels(), item.height.pixels());
            w->setFont(panelFont_);
            return w;
        case PanelKind::Listing: {
            auto* list = new QListWidget(parent);
            list->setFont(courier(8.25, false));
            // A listing shows its caption only as a tooltip.
            list->setToolTip(text);
            w = list;
            break;
        }
        case PanelKind::Tabs:
            w = new QTabWidget(parent);
            break;
        case PanelKind::Page:
            // A page is created without a parent. addTab() reparents it into the tab widget and
            // lays it out there, so it is neither placed nor dressed; its caption becomes the tab
            // title.
            w = new QWidget;
            qobject_cast<QTabWidget*>(parent)->addTab(w, text);
            return w;
        case PanelKind::Area:
            w = new QWidget(parent);
            break;
        case PanelKind::Frame: {
            auto* frame = new QFrame(parent);
            frame->setFrameShape(QFrame::Panel);
            frame->setFrameShadow(QFrame::Raised);
            w = frame;
            break;
        }
        case PanelKind::Group:
            w = new QGroupBox(text, parent);
            break;
        case PanelKind::Label:
            w = new QLabel(text, parent);
            break;
        case PanelKind::CheckBox:
            w = new QCheckBox(text, parent);
            break;
        case PanelKind::RadioButton:
            w = new QRadioButton(text, parent);
            break;
        case PanelKind::LineEdit:
            w = new QLineEdit(parent);
            break;
        case PanelKind::Button:
            w = new QPushButton(text, parent);
            break;
        case PanelKind::Potentiometer: {
            auto* slider = new QSlider(Qt::Horizontal, parent);
            // The potentiometer covers one byte, 0..255. It moves by 1 per single step and by 5
            // per page step.
            slider->setRange(0, 255);
            slider->setSingleStep(1);
            slider->setPageStep(5);
            w = slider;
            break;
        }
        case PanelKind::CpuBody:
            w = new CpuPicture(parent);
            break;
        case PanelKind::OutputLeds:
            // row is index + copy, and it selects which SQ, SI or SimI element of the model a view
            // shows. The thumbwheel always uses the single SimC().
            w = new LedRowView(model_.SQ(row), LedRowView::Layout::Output, parent);
            break;
        case PanelKind::InputLeds:
            w = new LedRowView(model_.SI(row), LedRowView::Layout::Input, parent);
            break;
        case PanelKind::RunLamps:
            w = new RunLampView(parent);
            break;
        case PanelKind::Switches:
            w = new SwitchRowView(model_.SimI(row), parent);
            break;
        case PanelKind::Thumbwheel:
            w = new ThumbwheelView(model_.SimC(), parent);
            break;
        case PanelKind::Flap: // it follows the flap model's position by itself
            w = new FrontFlapView(model_.flap(), parent);
            // raise() puts the flap above the siblings already made in its parent. As with Surface
            // and Page, the table's position, look and shade are not applied.
            w->raise();
            return w;
        }
        place(w, item, copy);
        dress(w, item);
        return w;
    }

    static void place(QWidget* w, const PanelItem& item, int copy) {
        // Copy n is shifted by n times dx and dy. With left.pixels() = 4 and dx = 19, copy 3 goes
        // to 4 + 57 = 61.
        const int left = item.left.pixels() + copy * item.dx;
        const int top = item.top.pixels() + copy * item.dy;
        // When both stored lengths are zero, only the position is set and the widget keeps the
        // size it already has. Otherwise the table's width and height replace it.
        if (item.width.value == 0 && item.height.value == 0)
            w->move(left, top);
        else
            w->setGeometry(left, top, item.width.pixels(), item.height.pixels());
    }

    void dress(QWidget* w, const PanelItem& item) const {
        // In the table, Sunken marks only labels. QLabel derives from QFrame, so the cast succeeds
        // and the label gets a sunken panel frame.
        if (item.look & Look::Sunken) {
            auto* frame = qobject_cast<QFrame*>(w);
            frame->setFrameShape(QFrame::Panel);
            frame->setFrameShadow(QFrame::Sunken);
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (item.look & Look::AlignRight) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // AlignCenter is applied after AlignRight, so a label with both flags ends up centred.
            if (item.look & Look::AlignCenter) label->setAlignment(Qt::AlignCenter);
        }
        // The font flags are applied in turn, so StackFont wins over ImageFont, and ImageFont over
        // TitleFont. The title font is a bold copy of the 7.5-point panel font.
        if (item.look & Look::TitleFont) {
            QFont bold = panelFont_;
            bold.setBold(true);
            w->setFont(bold);
        }
        if (item.look & Look::ImageFont) w->setFont(courier(8.25, true));
        if (item.look & Look::StackFont) w->setFont(courier(14.25, true));
        // Checked assumes a button. In the table it marks the first 0-10 V option on each analog
        // page and the two Run page check boxes. Radio buttons in one parent are auto-exclusive.
        if (item.look & Look::Checked) qobject_cast<QAbstractButton*>(w)->setChecked(true);
        // Shade None leaves the inherited palette untouched.
        if (item.shade != PanelShade::None) setPanelBackground(w, panelShade(item.shade));
    }

    QWidget* window_;
    QFont panelFont_;
    PlcPanel& model_;
    // Holds every built widget under (name, index + copy). Both make() and take() read it. It
    // keeps only pointers, since the widgets belong to their Qt parents.
    std::map<std::pair<std::string, int>, QWidget*> made_;
};

} // namespace

PlcPanelControls buildPlcPanel(QWidget* window, const QFont& windowFont, PlcPanel& model) {
    Builder b(window, windowFont, model);
    // Everything is built first, then the named controls are fetched. A name below that is missing
    // from the layout makes made_.at() throw. Layout controls not named here, such as "title" or
    // "channel", stay reachable only as children of the panel.
    b.build(plcPanelLayout());
    PlcPanelControls c;
    b.take(c.picF, "picF");
    b.take(c.listSrc, "listSrc");
    b.take(c.SSTb4, "SSTb4");
    b.take(c.SSTb3, "SSTb3");
    b.take(c.picII, "picII");
    b.take(c.etIPI, "etIPI");
    b.take(c.etIPQ, "etIPQ");
    b.take(c.SlidP, "SlidP");
    b.take(c.etPa, "etPa");
    b.take(c.opzAI, "opzAI");
    b.take(c.opzAQ, "opzAQ");
    b.take(c.etAI, "etAI");
    b.take(c.etAIV, "etAIV");
    b.take(c.etg1, "etg1");
    b.take(c.etAQ, "etAQ");
    b.take(c.etAQV, "etAQV");
    b.take(c.etg2, "etg2");
    b.take(c.chkVs, "chkVs");
    b.take(c.etS, "etS");
    b.take(c.chkList, "chkList");
    b.take(c.etTime, "etTime");
    b.take(c.chkIP, "chkIP");
    b.take(c.chkSol, "chkSol");
    b.take(c.txtNC, "txtNC");
    b.take(c.chkStop, "chkStop");
    b.take(c.txtStop, "txtStop");
    b.take(c.cmdRest, "cmdRest");
    b.take(c.CmdStep, "CmdStep");
    b.take(c.frSP, "frSP");
    b.take(c.etPc, "etPc");
    b.take(c.sqView, "sqView");
    b.take(c.siView, "siView");
    b.take(c.lamps, "lamps");
    b.take(c.pic1, "pic1");
    b.take(c.simIView, "simIView");
    b.take(c.simCView, "simCView");
    b.take(c.flapView, "flapView");
    return c;
}

} // namespace brenvik

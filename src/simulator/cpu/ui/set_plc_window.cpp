// Panel settings window.
#include "simulator/cpu/ui/set_plc_window.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace brenvik {

namespace {

// Indexed like the V/Y/R colour options (green, yellow, red); index 2 also fills the LED pictures.
const QColor kLedColors[3] = {QColor(0, 200, 0), QColor(255, 220, 0), QColor(230, 0, 0)};

// A 16×12 colour chip with a black frame; the rectangle is shrunk by one pixel so that the right
// and bottom edges of the one-pixel pen still land inside the pixmap.
QPixmap swatch(const QColor& c) {
    QPixmap pm(16, 12);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

QPixmap ledPicture(bool rays) {
    QPixmap pm(20, 20);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(10, 10);
    if (rays) {
        p.setPen(QPen(QColor(255, 120, 0), 1.2));
        for (int i = 0; i < 8; ++i) {
            p.save();
            p.translate(c);
            p.rotate(i * 45.0);
            p.drawLine(QPointF(6.5, 0), QPointF(9.5, 0));
            p.restore();
        }
    }
    p.setPen(Qt::darkRed);
    p.setBrush(kLedColors[2]);
    p.drawEllipse(c, 5, 5);
    return pm;
}

// A red switch body with a light grey lever in its upper half.
QPixmap switchPicture() {
    QPixmap pm(12, 22);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(230, 0, 0));
    p.drawRect(1, 1, 9, 19);
    p.setBrush(QColor(220, 220, 220));
    p.drawRect(2, 2, 7, 8);
    return pm;
}

// A digit window showing "8" beside two small buttons with up and down triangles.
QPixmap thumbwheelPicture() {
    QPixmap pm(34, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.setBrush(QColor(255, 255, 225));
    p.drawRect(0, 0, 20, 23);
    QFont f("Courier New");
    f.setBold(true);
    f.setPixelSize(16);
    p.setFont(f);
    p.drawText(QRect(0, 0, 21, 24), Qt::AlignCenter, "8");
    p.setBrush(QColor(212, 208, 200));
    p.drawRect(22, 0, 11, 11);
    p.drawRect(22, 12, 11, 11);
    p.setBrush(Qt::black);
    p.drawPolygon(QPolygon({QPoint(25, 8), QPoint(30, 8), QPoint(27, 3)}));
    p.drawPolygon(QPolygon({QPoint(25, 15), QPoint(30, 15), QPoint(27, 20)}));
    return pm;
}

// A frame's layouts packed tight, so that the window keeps its client area.
template <typename Layout> Layout* tight(Layout* l) {
    // Three pixels at the sides and two at the bottom, with one pixel between items, keep the
    // frames within their fixed geometry.
    l->setContentsMargins(3, 0, 3, 2);
    l->setSpacing(1);
    return l;
}

// The radio button goes in column 0; a label with the picture goes in column 1 only for a non-null
// pixmap, so the time-base options get no second column.
QRadioButton* option(QGroupBox* box, QGridLayout* grid, int row, const QString& text,
                     const QPixmap& picture) {
    auto* o = new QRadioButton(text, box);
    grid->addWidget(o, row, 0);
    if (!picture.isNull()) {
        auto* pic = new QLabel(box);
        pic->setPixmap(picture);
        grid->addWidget(pic, row, 1);
    }
    return o;
}

// Child widgets inherit this bold font unless they are given their own, which is what setPlainFont
// is for.
QGroupBox* boldFrame(const QString& title, QWidget* parent) {
    auto* b = new QGroupBox(title, parent);
    QFont f = b->font();
    f.setBold(true);
    b->setFont(f);
    return b;
}

void setPlainFont(QWidget* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

// One LED frame: "Colore" V/Y/R and "Tipo" rays/plain.
QGroupBox* ledFrame(const QString& title, QWidget* parent, std::array<QRadioButton*, 3>& colors,
                    std::array<QRadioButton*, 2>& types) {
    // The colour and type groups are separate parents, so their radio buttons are exclusive only
    // within their own group.
    QGroupBox* frame = boldFrame(title, parent);
    auto* h = tight(new QHBoxLayout(frame));
    auto* colore = new QGroupBox("Colore", frame);
    setPlainFont(colore);
    auto* cg = tight(new QGridLayout(colore));
    const char* const letters[3] = {"V", "Y", "R"};
    for (int i = 0; i < 3; ++i)
        colors[i] = option(colore, cg, i, letters[i], swatch(kLedColors[i]));
    auto* tipo = new QGroupBox("Tipo", frame);
    setPlainFont(tipo);
    auto* tg = tight(new QGridLayout(tipo));
    for (int i = 0; i < 2; ++i)
        types[i] = option(tipo, tg, i, QString(), ledPicture(i == 0));
    h->addWidget(colore);
    h->addWidget(tipo);
    return frame;
}

} // namespace

SetPlcWindow::SetPlcWindow(SettingsModel& model, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), model_(model) {
    setObjectName("frmSetPLC");
    setModal(true);
    // Set on the dialog, the 7.5-point font reaches every child that does not set its own.
    QFont small = font();
    small.setPointSizeF(7.5);
    setFont(small);
    // The frames and buttons stand where the window's layout puts them (twips / 15).
    auto place = [](QWidget* w, int x, int y, int width, int height) {
        // Fifteen twips make one pixel: the 1995×1335 LED frame at (60, 1380) becomes 133×89 px at
        // (4, 92).
        w->setGeometry(x / 15, y / 15, width / 15, height / 15);
    };

    place(ledFrame("Led Uscite PLC", this, outColor_, outType_), 60, 0, 1995, 1335);
    place(ledFrame("Led Ingressi PLC", this, inColor_, inType_), 60, 1380, 1995, 1335);

    QGroupBox* sim = boldFrame("Simulatore Ingressi I1...", this);
    auto* sg = tight(new QGridLayout(sim));
    // These two share the frame `sim` as parent, so checking one unchecks the other.
    interuttori_ = option(sim, sg, 0, "Interuttori", switchPicture());
    contravers_ = option(sim, sg, 1, "Contravers BCD", thumbwheelPicture());
    setPlainFont(interuttori_);
    setPlainFont(contravers_);
    place(sim, 2100, 0, 2295, 1335);

    auto* clock = new QGroupBox("Clock Temporizzatori", this);
    auto* cg = tight(new QGridLayout(clock));
    const char* const bases[3] = {"100 mSec", "50   mSec", "10   mSec"};
    for (int i = 0; i < 3; ++i)
        timeBase_[i] = option(clock, cg, i, bases[i], QPixmap());
    place(clock, 2100, 1380, 2295, 1335);

    auto* apply = new QPushButton("Applica e Esci", this);
    apply->setObjectName("cmdApplica");
    auto* cancel = new QPushButton("Annulla e Esci", this);
    cancel->setObjectName("cmdAnnulla");
    place(apply, 1560, 2820, 1455, 375);
    place(cancel, 3120, 2820, 1275, 375);
    connect(apply, &QPushButton::clicked, this, &SetPlcWindow::applyAndExit);
    connect(cancel, &QPushButton::clicked, this, &SetPlcWindow::cancelAndExit);

    // Each click keeps its choice in the draft at once.
    for (int i = 0; i < 3; ++i) {
        // `toggled` fires for the button losing the check as well as the one gaining it; writing
        // only when `on` gives one draft write per choice.
        connect(outColor_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) model_.draft().outputColor = i;
        });
        connect(inColor_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) model_.draft().inputColor = i;
        });
        connect(timeBase_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            // The draft keeps the value timeBaseOfOption gives for the option, not the option
            // index.
            if (on) model_.draft().baseTempi = timeBaseOfOption(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(outType_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) model_.draft().outputType = i;
        });
        connect(inType_[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on) model_.draft().inputType = i;
        });
    }
    // One connection covers both buttons: checking "Interuttori" unchecks this button, so `on` is
    // false and the draft's thumbwheel flag clears.
    connect(contravers_, &QRadioButton::toggled, this, [this](bool on) { model_.draft().thumbwheel = on; });

    setFixedSize(kClientWidth, kClientHeight);
}

// The model opens on the current values first, so the options show what is in effect.
void SetPlcWindow::load(bool simIng2, int baseTempi) {
    setWindowTitle("Impostazioni pannello PLC");
    model_.open(simIng2, baseTempi);
    showDraft();
}

void SetPlcWindow::showDraft() {
    const PanelSettings d = model_.draft(); // a copy: checking the options writes the draft
    // A colour index of 3 or more is shown as option 2; any nonzero type shows as option 1.
    outColor_[d.outputColor < 3 ? d.outputColor : 2]->setChecked(true);
    outType_[d.outputType ? 1 : 0]->setChecked(true);
    inColor_[d.inputColor < 3 ? d.inputColor : 2]->setChecked(true);
    inType_[d.inputType ? 1 : 0]->setChecked(true);
    (d.thumbwheel ? contravers_ : interuttori_)->setChecked(true);
    // timeBaseOption maps the stored base back to its option index, the reverse of the mapping
    // used when a time-base option is clicked.
    timeBase_[brenvik::timeBaseOption(d.baseTempi)]->setChecked(true);
}

void SetPlcWindow::applyAndExit() {
    // The model's apply result is what onApply receives, before the dialog closes as accepted.
    const PanelSettings applied = model_.apply();
    if (onApply) onApply(applied);
    accept();
}

void SetPlcWindow::cancelAndExit() { reject(); }

// The cancel button, Escape and closing the dialog all end here, so the draft is discarded in
// every way out except "Applica e Esci".
void SetPlcWindow::reject() {
    model_.cancel();
    QDialog::reject();
}

} // namespace brenvik

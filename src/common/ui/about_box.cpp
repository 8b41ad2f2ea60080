// About box with its scrolling information picture. Geometry is kept in twips as laid out and
// drawn at 15 twips per pixel.
#include "common/ui/about_box.h"

#include "common/core/timer_service.h"
#include "common/ui/text_fit.h"

#include <QFrame>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>

namespace brenvik {

namespace {

// Positions and sizes are divided by 15 with integer division, so twips(270, 15, 2595, 675) gives
// x 18, y 1, width 173, height 45 pixels.
constexpr int kTwips = 15;
constexpr QRect twips(int left, int top, int width, int height) {
    return QRect(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

// The visible height, 165 pixels, against which the picture's height sets how far it can scroll.
constexpr int kFrameHeight = 2475;  // information frame, twips
constexpr int kPictureWidth = 3345; // information picture, twips
constexpr int kPictureHeight = 3480;

const QColor kBlue(0, 0, 255);

// Draws an etched rule across the box's 322-pixel width: a dark pixel row with a light one under
// it. Both labels are children of `parent`, which owns them.
QLabel* addLine(QWidget* parent, int y, const QColor& light, const QColor& dark) {
    auto* top = new QLabel(parent);
    top->setGeometry(0, y / kTwips, 4830 / kTwips, 1);
    top->setStyleSheet(QString("background:%1").arg(dark.name()));
    auto* bottom = new QLabel(parent);
    bottom->setGeometry(0, y / kTwips + 1, 4830 / kTwips, 1);
    bottom->setStyleSheet(QString("background:%1").arg(light.name()));
    return top;
}

QPixmap sidePicture(const QSize& size) {
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(0, 0, 128));
    g.setColorAt(1, QColor(0, 128, 128));
    p.fillRect(pm.rect(), g);
    return pm;
}

} // namespace

// The image has a fixed size of 223 × 232 pixels. Each block is first measured with boundingRect
// inside the margins, then drawn in that rect, and y moves to its bottom plus a gap: 2 pixels
// after the name, 8 after the version line and 6 after each line. Text past the bottom is cut off
// by the image.
QImage drawInfoPicture(const QString& name, const QString& versionText, const QStringList& lines) {
    const int width = kPictureWidth / kTwips;
    const int height = kPictureHeight / kTwips;
    QImage img(width, height, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    const int margin = 6;
    int y = margin;
    QFont big("Times New Roman", 16, QFont::Bold);
    p.setFont(big);
    p.setPen(kBlue);
    // The measuring band is as tall as the whole image, so only the width limits the wrapping.
    QRect r = p.boundingRect(QRect(margin, y, width - 2 * margin, height), Qt::AlignHCenter, name);
    p.drawText(r, Qt::AlignHCenter, name);
    y = r.bottom() + 2;
    QFont small = p.font();
    small.setFamily("Sans Serif");
    small.setPointSize(8);
    small.setBold(false);
    p.setFont(small);
    p.setPen(Qt::black);
    r = p.boundingRect(QRect(margin, y, width - 2 * margin, height), Qt::AlignHCenter, versionText);
    p.drawText(r, Qt::AlignHCenter, versionText);
    y = r.bottom() + 8;
    for (const QString& line : lines) {
        r = p.boundingRect(QRect(margin, y, width - 2 * margin, height), Qt::TextWordWrap, line);
        p.drawText(r, Qt::TextWordWrap, line);
        y = r.bottom() + 6;
    }
    return img;
}

AboutContent simulatorAboutContent() {
    AboutContent c;
    c.title = "Brenvik";
    c.description = "Simulatore per micro PLC.";
    // The picture is drawn once, here, at its fixed size, and the dialog only scrolls it.
    c.infoPicture =
        drawInfoPicture("Brenvik", QString::fromStdString(versionLine(c.version)),
                        {"Simulatore didattico di un micro PLC compatto.",
                         "Programmi in lista istruzioni (AWL), oppure in KOP con l'editor Scalerno.",
                         "Esecuzione continua, a ciclo singolo o passo passo.",
                         "Pannello con interruttori, contraversi BCD, potenziometri e LED; diciotto impianti "
                         "didattici animati.",
                         "Guida in linea dal menu \"?\"."});
    return c;
}

AboutBox::AboutBox(const AboutContent& content, TimerService& timers, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("frmAbaut");
    // 4830 × 4065 twips, 322 × 271 pixels.
    setFixedSize(4830 / kTwips, 4065 / kTwips);
    setModal(true);

    auto* banner = new QLabel(this);
    banner->setGeometry(0, 0, width(), 1060 / kTwips);
    // The banner's horizontal gradient runs from light blue to the window colour. It is painted
    // into a pixmap the size of the label.
    QPixmap bannerPm(banner->size());
    {
        QPainter p(&bannerPm);
        QLinearGradient g(0, 0, bannerPm.width(), 0);
        g.setColorAt(0, QColor(192, 220, 255));
        g.setColorAt(1, palette().color(QPalette::Window));
        p.fillRect(bannerPm.rect(), g);
    }
    banner->setPixmap(bannerPm);

    QFont titleFont("Times New Roman");
    titleFont.setStyleHint(QFont::Serif);
    titleFont.setPixelSize(30); // 26.25 pt at the layout's 96 dpi would crowd the version line
    titleFont.setBold(true);
    titleFont.setUnderline(true);
    // The shadow label is created first, so the blue title created after it is stacked above it.
    // It sits 30 twips right and 15 down (2 and 1 pixels).
    auto* shadow = new QLabel(content.title + " ", this);
    shadow->setObjectName("titleShadow");
    shadow->setGeometry(twips(270, 15, 2595, 675));
    shadow->setFont(titleFont);
    auto* title = new QLabel(content.title, this);
    title->setObjectName("title");
    title->setGeometry(twips(240, 0, 2595, 675));
    title->setFont(titleFont);
    title->setStyleSheet("color:#0000ff; background:transparent");
    // A logo hides both title labels and takes their place.
    if (!content.logo.isNull()) {
        shadow->hide();
        title->hide();
        auto* logo = new QLabel(this);
        logo->setObjectName("imgLogo");
        logo->setGeometry(twips(0, 60, kAboutLogoWidthTwips, kAboutLogoHeightTwips));
        logo->setPixmap(QPixmap::fromImage(content.logo));
    }

    version_ = new QLabel(this);
    version_->setObjectName("EtV2");
    // The version line starts at kAboutVersionLeftTwips, so a logo keeps the area to its left.
    version_->setGeometry(twips(kAboutVersionLeftTwips, 360, 2355, 255));
    version_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    name_ = new QLabel(this);
    name_->setObjectName("etver");
    name_->setGeometry(twips(120, 840, 795, 255));
    name_->setStyleSheet("color:#0000ff");

    description_ = new QLabel(this);
    description_->setObjectName("EtInf");
    description_->setGeometry(twips(960, 840, 3015, 255));

    // Etched rules under the banner (1070 twips) and above the Ok button (3645 twips).
    addLine(this, 1070, Qt::white, Qt::gray);
    addLine(this, 3645, Qt::white, Qt::gray);

    auto* side = new QLabel(this);
    side->setGeometry(twips(0, 1140, 930, 2505));
    side->setPixmap(sidePicture(side->size()));
    auto* icon1 = new QLabel(this);
    icon1->setGeometry(twips(240, 2160, 480, 480));
    icon1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(icon1->size()));
    auto* icon2 = new QLabel(this);
    icon2->setGeometry(twips(240, 2880, 480, 480));
    icon2->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(icon2->size()));

    auto* frame = new QFrame(this);
    frame->setObjectName("picInf");
    frame->setGeometry(twips(960, 1140, 3555, kFrameHeight));
    frame->setAutoFillBackground(true);
    QPalette fp = frame->palette();
    fp.setColor(QPalette::Window, fp.color(QPalette::Base));
    frame->setPalette(fp);
    // As a child of the frame, the picture is clipped to it and slides upward as the scroll value
    // grows.
    picture_ = new QLabel(frame);
    picture_->setObjectName("imgInf");
    picture_->setPixmap(QPixmap::fromImage(content.infoPicture));
    picture_->resize(content.infoPicture.size());

    scrollBar_ = new QScrollBar(Qt::Vertical, this);
    scrollBar_->setObjectName("vsV");
    // Scroll-bar values are twips: a single step of 20 is a little over one pixel, and a page step
    // of 100 is under seven.
    scrollBar_->setGeometry(twips(4560, 1140, 255, 2415));
    scrollBar_->setSingleStep(20);
    scrollBar_->setPageStep(100);

    auto* ok = new QPushButton("Ok", this);
    ok->setGeometry(twips(3720, 3720, 1095, 315));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Opening: the scroll range from the picture's height, then the texts.
    const int pictureHeight = content.infoPicture.isNull() ? 0 : content.infoPicture.height() * kTwips;
    // scroll_ owns the scroll value and reports each new value to showValue. The picture height is
    // in twips, image pixels × 15. For example, 232 pixels gives 3480 twips against the frame's
    // 2475. A null image gives 0.
    scroll_ =
        std::make_unique<AboutScroll>(timers, pictureHeight, kFrameHeight, [this](int v) { showValue(v); });
    // The bar takes the model's range and starting value before valueChanged is connected, so
    // setting it up sends nothing back to scroll_.
    scrollBar_->setRange(AboutScroll::kMinimum, scroll_->maximum());
    scrollBar_->setValue(scroll_->value());
    showValue(scroll_->value());
    // Moving the bar by hand passes the value to scroll_, which passes it back to showValue.
    connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int v) { scroll_->setValue(v); });

    setWindowTitle("Informazioni sul programma.");
    description_->setText(content.description);
    name_->setText(QString::fromStdString(content.version.productName));
    version_->setText(QString::fromStdString(versionLine(content.version)));
    // The labels are passed to fitLabel only once they hold their final texts.
    for (QLabel* line : {description_, name_, version_})
        fitLabel(line);
}

AboutBox::~AboutBox() = default;

void AboutBox::showValue(int value) {
    // Setting the bar emits valueChanged, which reaches scroll_ again. The equality check ends
    // that round trip.
    if (scrollBar_->value() != value) scrollBar_->setValue(value);
    // Twips become pixels with rounding: a value of 1005 moves the picture to y -67.
    picture_->move(0, -qRound(value / double(kTwips)));
}

} // namespace brenvik

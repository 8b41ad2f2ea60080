// About box: the program's name, version line and description, with a picture of information
// text that scrolls slowly inside its frame. Shared by the simulator and the ladder editor, each
// passing its own texts and picture.
#pragma once

#include "common/core/about_model.h"

#include <QDialog>
#include <QImage>
#include <QStringList>

#include <memory>

class QLabel;
class QScrollBar;

namespace brenvik {

class TimerService;

struct AboutContent {
    QString title; // shown large, with a shadow
    VersionRecord version;
    QString description; // one line beside the product name
    QImage infoPicture;  // scrolled inside its frame; taller than the frame to scroll at all
    QImage logo;         // when given, shown at the top left in place of the drawn title
};

// The logo's place at the top left of the box, and where the version line begins beside it: a
// logo keeps what it draws left of that line (twips).
constexpr int kAboutLogoWidthTwips = 2850;
constexpr int kAboutLogoHeightTwips = 645;
constexpr int kAboutVersionLeftTwips = 2220;

// A picture of information text: the name, the version line and the given lines, word-wrapped,
// at the information frame's width.
QImage drawInfoPicture(const QString& name, const QString& versionText, const QStringList& lines);

// The simulator's own about content ("Brenvik", "Simulatore per micro PLC.").
AboutContent simulatorAboutContent();

class AboutBox : public QDialog {
    Q_OBJECT
public:
    // The box is meant to be shown modal by its caller (exec()).
    AboutBox(const AboutContent& content, TimerService& timers, QWidget* parent = nullptr);
    ~AboutBox() override;

    AboutScroll& scroll() { return *scroll_; }
    QScrollBar* scrollBar() const { return scrollBar_; }
    QLabel* picture() const { return picture_; }
    QLabel* versionLabel() const { return version_; }
    QLabel* nameLabel() const { return name_; }
    QLabel* descriptionLabel() const { return description_; }

private:
    void showValue(int value);

    QLabel* version_;
    QLabel* name_;
    QLabel* description_;
    QLabel* picture_;
    QScrollBar* scrollBar_;
    std::unique_ptr<AboutScroll> scroll_;
};

} // namespace brenvik

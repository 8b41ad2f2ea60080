// About box data: the program's version record, its version line, and the timed scroll of the
// information picture (twips, as the box is laid out).
#pragma once

#include "common/core/timer_service.h"

#include <functional>
#include <memory>
#include <string>

namespace brenvik {

struct VersionRecord {
    int major = 1;
    int minor = 0;
    int revision = 1;
    std::string fileDescription = "15/06/2002";
    std::string productName = "Brenvik";
};

// "Ver. " major "." minor "." revision, three blanks, the file description.
std::string versionLine(const VersionRecord& v);

// The scroll bar of the information picture and its two timers: two seconds after start the
// scroll timer moves the value by 10 every 100 ms until it passes maximum - 100, then stops
// for good; the user may still move the value by hand.
class AboutScroll {
public:
    static constexpr int kMinimum = 60;
    static constexpr int kStep = 10;
    static constexpr int kStartDelayMs = 2000;
    static constexpr int kScrollPeriodMs = 100;

    // The maximum is picture height minus frame height; the value starts at the minimum and the
    // start timer runs at once. `onValue` hears every change of the value.
    AboutScroll(TimerService& timers, int pictureHeight, int frameHeight,
                std::function<void(int)> onValue = {});
    ~AboutScroll();

    int value() const { return value_; }
    int maximum() const { return maximum_; }
    bool scrolling() const;

    // A move by the user; the value is kept within minimum..maximum.
    void setValue(int v);

    // Where the picture's top stands inside its frame for the current value.
    int pictureTop() const { return -value_; }

private:
    void onStart();
    void onScroll();

    int maximum_;
    int value_ = kMinimum;
    std::function<void(int)> onValue_;
    std::unique_ptr<Timer> start_;
    std::unique_ptr<Timer> scroll_;
};

} // namespace brenvik

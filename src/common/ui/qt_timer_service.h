// TimerService served by QTimer on the GUI thread, for the programs.
#pragma once

#include "common/core/timer_service.h"

#include <QElapsedTimer>

namespace brenvik {

class QtTimerService : public TimerService {
public:
    QtTimerService();
    std::unique_ptr<Timer> createTimer(int intervalMs, std::function<void()> onTick) override;
    std::int64_t nowMicros() const override;
    std::int64_t tickCountMs() const override;

    // The one service of the running program.
    static QtTimerService& instance();

private:
    QElapsedTimer elapsed_;
};

} // namespace brenvik

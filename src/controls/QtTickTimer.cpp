/*
 * Backs the TickTimer interface with a QTimer, handed out only through MakeQtTickTimer as a
 * unique_ptr.
 */
#include "controls/TickTimer.h"

#include <QTimer>

namespace {

class QtTickTimer final : public TickTimer {
public:
    QtTickTimer() {
        // Each timeout calls onTick when one is set; the connection ends with timer_, a member
        // destroyed along with this object.
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            if (onTick) onTick();
        });
    }
    void Start(int intervalMs) override { timer_.start(intervalMs); }
    void Stop() override { timer_.stop(); }
    bool IsActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

} // namespace

std::unique_ptr<TickTimer> MakeQtTickTimer() {
    return std::make_unique<QtTickTimer>();
}

#include "services/Analytics.h"

#include <mutex>
#include <utility>

namespace ironpulse {

namespace {

class DroppingAnalytics final : public IAnalytics {
public:
    void LogEvent(const std::string&, const std::vector<AnalyticsParam>&) override {}
};

struct SinkHolder {
    std::mutex mutex;
    std::shared_ptr<IAnalytics> dropping = std::make_shared<DroppingAnalytics>();
    std::shared_ptr<IAnalytics> current = dropping;
};

SinkHolder& Holder() {
    static SinkHolder holder;
    return holder;
}

}  // namespace

void Analytics::SetSink(std::shared_ptr<IAnalytics> sink) {
    SinkHolder& h = Holder();
    std::shared_ptr<IAnalytics> previous;
    {
        std::lock_guard<std::mutex> lock(h.mutex);
        previous = std::exchange(h.current, sink ? std::move(sink) : h.dropping);
    }
    // `previous` may be the last owner: it closes outside the lock, so a sink that
    // reports while closing cannot deadlock the holder.
}

std::shared_ptr<IAnalytics> Analytics::Sink() {
    SinkHolder& h = Holder();
    std::lock_guard<std::mutex> lock(h.mutex);
    return h.current;
}

}  // namespace ironpulse

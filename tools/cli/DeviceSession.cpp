#include "DeviceSession.h"

#include "clock/Clock.h"
#include "link/Transport.h"
#include "model/ParamModel.h"

DeviceSession::DeviceSession(Clock &clock, Transport &transport, QTextStream &err)
    : clock_(clock), messages_(err), model_(std::make_unique<ParamModel>()) {
    // Every warning of the link ends the command in failure.
    messages_.ShowWarningsAsErrors(true);
    model_->BuildDefaults();
    link_ = std::make_unique<DeviceLink>(clock, messages_, *model_, host_);
    ConnectionManager &link = link_->Link();
    link.AttachTransport(transport);
    link.SetActiveTransport(&transport);
    QObject::connect(&link, &ConnectionManager::ConnectStatusChanged, &link,
                     [this] { clock_.Wake(); });
}

DeviceSession::~DeviceSession() = default;

bool DeviceSession::Identify(int timeoutMs) {
    ConnectionManager &link = link_->Link();
    // The base tick repeats the search every 0.5 s; the first goes out now.
    link.SearchNow();
    const bool online = clock_.RunUntil([&] { return link.Online(); }, timeoutMs);
    link.TakeStartSyncRequest(); // the tool reads only what it is asked for
    return online;
}

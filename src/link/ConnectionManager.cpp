#include "link/ConnectionManager.h"

#include "link/Transport.h"
#include "link/WireFormat.h"
#include "model/MessageService.h"
#include "model/ParamModel.h"

#include <QByteArray>

namespace {

const std::array<uint8_t, kSearchFrameLength> kSearch = SearchFrameBytes();

} // namespace

ConnectionManager::ConnectionManager(Clock &clock, MessageService &messages, ParamModel &model,
                                     QObject *parent)
    : QObject(parent), clock_(clock), messages_(messages), model_(model), parser_(*this) {
    tmrCommBaseTicks_ = clock_.CreateTimer([this] { CommBaseTick(); });
    TimeOuter_ = clock_.CreateTimer([this] { TimeOuterTick(); });
    tmrCommBaseTicks_->Start(kBaseTickMs);
}

ConnectionManager::~ConnectionManager() = default;

const QString &ConnectionManager::TimeoutText() {
    static const QString text = QStringLiteral("与目标通信连接超时，已断开连接。");
    return text;
}

const QString &ConnectionManager::PeerClosedText() {
    static const QString text = QStringLiteral("音箱已断开连接，操作未完成。");
    return text;
}

void ConnectionManager::AttachTransport(Transport &transport) {
    // Attached twice, every chunk would be parsed twice.
    disconnect(&transport, nullptr, this, nullptr);
    connect(&transport, &Transport::DataArrived, this, [this](const QByteArray &chunk) {
        ReceiveBytes(std::span(reinterpret_cast<const uint8_t *>(chunk.constData()),
                               static_cast<size_t>(chunk.size())));
    });
    connect(&transport, &Transport::PeerClosed, this, [this, &transport] {
        if (active_ == &transport) PeerClosed();
    });
}

void ConnectionManager::DetachTransport(Transport &transport) {
    disconnect(&transport, nullptr, this, nullptr);
    if (active_ == &transport) active_ = nullptr;
}

bool ConnectionManager::ExchangeFrame(std::span<const uint8_t> frame) {
    int attempts = kMaxTransmissions;
    for (;;) {
        parser_.ResetCollection();
        TransmitFrame(frame);
        waiting_ = true;
        replyOk_ = false;
        if (WaitForReply()) return true;
        --attempts;
        if (!online_ || attempts <= 0) break;
    }
    const bool report = !closing_ && online_;
    // Offline first: the message box runs events, and an exchange or a tick
    // running inside it must see the link down instead of reporting again.
    GoOffline();
    if (report) messages_.Warning(TimeoutText());
    return false;
}

bool ConnectionManager::WaitForReply() {
    ++waitDepth_;
    TimeOuter_->Start(kReplyTimeoutMs);
    clock_.RunUntil([this] { return !waiting_ || closing_; }, Clock::kNoTimeout);
    // A wait that closing ended leaves no time-out running behind it.
    if (closing_) TimeOuter_->Stop();
    --waitDepth_;
    return replyOk_;
}

void ConnectionManager::EndWait(bool replyOk) {
    const bool ending = waiting_;
    waiting_ = false;
    replyOk_ = replyOk;
    TimeOuter_->Stop();
    // Only a wait that is still running needs its loops woken; a late reply
    // or a second notice for the same wait has nothing to wake.
    if (ending && waitDepth_ > 0) clock_.Wake();
}

void ConnectionManager::TimeOuterTick() {
    EndWait(false);
}

void ConnectionManager::ReplyReceived() {
    EndWait(true);
}

void ConnectionManager::TransmitFrame(std::span<const uint8_t> bytes) {
    if (!active_) return;
    active_->SendBytes(QByteArray(reinterpret_cast<const char *>(bytes.data()),
                                  static_cast<qsizetype>(bytes.size())));
}

void ConnectionManager::CommBaseTick() {
    if (online_) {
        if (++syncTicks_ >= kSyncEveryTicks) {
            syncTicks_ = 0;
            TransmitFrame(std::span(&kSyncWord, 1));
        }
        if (++linkWatchdog_ > kWatchdogTicks) {
            const bool report = !closing_;
            GoOffline();
            EndWait(false);
            if (report) messages_.Warning(TimeoutText());
        }
    } else {
        linkWatchdog_ = 0;
        syncTicks_ = 0;
    }
    if (!online_ && !linkOff_) {
        if (++searchTicks_ >= kSearchEveryTicks) SearchNow();
    } else {
        searchTicks_ = 0;
    }
    emit BaseTick();
}

void ConnectionManager::SearchNow() {
    searchTicks_ = 0;
    parser_.ResetCollection();
    TransmitFrame(kSearch);
}

void ConnectionManager::ConnectStatusClicked() {
    if (!linkOff_) {
        linkOff_ = true;
        online_ = false;
    } else {
        linkOff_ = false;
    }
    UpdateStatus();
}

void ConnectionManager::DropLink() {
    GoOffline();
}

void ConnectionManager::PeerClosed() {
    // Between exchanges the watchdog decides, as for a speaker that falls
    // silent: the transport may well reconnect before it runs out.
    if (!InWait()) return;
    const bool report = online_ && !closing_;
    // Offline first, as on a time-out: the exchange then neither retries nor
    // reports the time-out itself.
    GoOffline();
    if (waiting_) EndWait(false);
    if (report) messages_.Warning(PeerClosedText());
}

void ConnectionManager::SetClosing() {
    closing_ = true;
    clock_.Wake();
}

void ConnectionManager::StopBaseTick() {
    tmrCommBaseTicks_->Stop();
}

bool ConnectionManager::TakeStartSyncRequest() {
    const bool requested = startSyncRequest_;
    startSyncRequest_ = false;
    return requested;
}

void ConnectionManager::GoOffline() {
    online_ = false;
    UpdateStatus();
}

void ConnectionManager::UpdateStatus() {
    // Switched off stays visible as such even when a request sent meanwhile
    // fails; otherwise the indicator follows the link.
    const int status = linkOff_ ? kStatusSwitchedOff : online_ ? kStatusOnline : kStatusOffline;
    if (status == connectStatus_) return;
    connectStatus_ = status;
    emit ConnectStatusChanged(status);
}

void ConnectionManager::KeyShiftResetReceived() {
    // A global address: the edit rule writes slot 0 only.
    model_.StoreWrite(kKeyShiftAddr, ParamField::Value, kKeyShiftNone);
    emit KeyShiftReset();
}

void ConnectionManager::Identified(uint8_t) {
    online_ = true;
    startSyncRequest_ = true;
    UpdateStatus();
    emit StartSyncRequested();
}

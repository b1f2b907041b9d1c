#pragma once

#include "clock/Clock.h"
#include "link/FrameExchange.h"
#include "link/ReceiveListener.h"
#include "link/ReceiveParser.h"

#include <QObject>
#include <memory>

class MessageService;
class ParamModel;
class Transport;

// Keeps the link to the speaker alive and runs every request/reply exchange.
//
// A 50 ms base tick sends the sync word once a second while online and
// drops the link when the speaker has not echoed it for 101 ticks; while
// offline (and not switched off) it sends the search frame every 0.5 s.
// An exchange transmits a frame up to nine times, each followed by a wait of
// up to 600 ms during which events keep running (so another exchange may run
// inside a wait; one reply ends both). Everything runs on one thread.
class ConnectionManager : public QObject, public FrameExchange, private ReceiveListener {
    Q_OBJECT
public:
    static constexpr int kBaseTickMs = 50;
    static constexpr int kReplyTimeoutMs = 600;
    static constexpr int kMaxTransmissions = 9;
    static constexpr int kSyncEveryTicks = 20;
    static constexpr int kWatchdogTicks = 100; // dropped above this
    static constexpr int kSearchEveryTicks = 10;
    static constexpr int kKeyShiftAddr = 2598;
    static constexpr int kKeyShiftNone = 5; // "Key: 0"

    // Indicator values of the connection button cmdConnectStatus.
    static constexpr int kStatusOffline = 0;
    static constexpr int kStatusOnline = 1;
    static constexpr int kStatusSwitchedOff = 2;

    // The base tick starts at once.
    ConnectionManager(Clock &clock, MessageService &messages, ParamModel &model,
                      QObject *parent = nullptr);
    ~ConnectionManager() override;

    // Data reported by an attached transport reaches the receive parser,
    // whether or not the transport is the active one; its PeerClosed reaches
    // PeerClosed only while it is the active one.
    void AttachTransport(Transport &transport);
    void DetachTransport(Transport &transport);
    // The transport that TransmitFrame uses; null drops everything sent.
    void SetActiveTransport(Transport *transport) { active_ = transport; }
    Transport *ActiveTransport() const { return active_; }

    // Transmits the frame and waits for the reply, up to nine times. True
    // when a reply arrived. Offline the frame goes out once.
    bool ExchangeFrame(std::span<const uint8_t> frame) override;

    // Sends bytes through the active transport, or drops them.
    void TransmitFrame(std::span<const uint8_t> bytes);

    // Entry point of the transports' data.
    void ReceiveBytes(std::span<const uint8_t> chunk) { parser_.ReceiveBytes(chunk); }

    // The timer handlers, public so that their rules can be driven directly.
    void CommBaseTick();
    void TimeOuterTick();

    // Click on the connection indicator: switches the link off, or on again.
    void ConnectStatusClicked();
    // Takes the link offline without a message (change of transport or of
    // the speaker's address); the search resumes with the next ticks.
    void DropLink();
    // The speaker closed the connection (TCP) in the middle of an exchange:
    // the wait ends at once as failed and the link goes offline, with
    // PeerClosedText instead of the time-out message the retries would give
    // seconds later (nothing is shown while offline or closing). Outside a
    // wait nothing happens: the watchdog judges the link as before.
    void PeerClosed();
    // Sends the search frame now instead of waiting for the next 0.5 s.
    void SearchNow();
    // Program shutdown: no more time-out messages, waits end at once.
    void SetClosing();
    void StopBaseTick();

    // Whether a start sync has been requested; TakeStartSyncRequest clears it.
    bool StartSyncRequest() const { return startSyncRequest_; }
    bool TakeStartSyncRequest();

    bool Online() const { return online_; }
    bool LinkOff() const { return linkOff_; }
    bool Closing() const { return closing_; }
    bool Waiting() const { return waiting_; }
    bool ReplyOk() const { return replyOk_; }
    bool InWait() const { return waitDepth_ > 0; }
    int SyncTicks() const { return syncTicks_; }
    int LinkWatchdog() const { return linkWatchdog_; }
    int SearchTicks() const { return searchTicks_; }
    // The value cmdConnectStatus shows: 1 online, 0 offline or searching,
    // 2 switched off.
    int ConnectStatus() const { return connectStatus_; }
    bool TimeOuterActive() const { return TimeOuter_->IsActive(); }

    const ReceiveParser &Parser() const { return parser_; }
    const auto &ReceiveData() const { return parser_.ReceiveData(); }
    int LastFrameLength() const { return parser_.LastFrameLength(); }
    uint8_t DeviceVariant() const { return parser_.DeviceVariant(); }

    Clock &GetClock() { return clock_; }
    MessageService &Messages() { return messages_; }

    // "与目标通信连接超时，已断开连接。"
    static const QString &TimeoutText();
    // "音箱已断开连接，操作未完成。"
    static const QString &PeerClosedText();

signals:
    void ConnectStatusChanged(int status);
    // The speaker reset its key shift; the store already holds "Key: 0".
    void KeyShiftReset();
    // Every base tick, after the link's work (drives the curve marker pulse).
    void BaseTick();
    void StartSyncRequested();

private:
    bool WaitForReply();
    void EndWait(bool replyOk);
    void GoOffline();
    void UpdateStatus();

    // ReceiveListener
    bool IsOnline() const override { return online_; }
    void SyncEchoReceived() override { linkWatchdog_ = 0; }
    void KeyShiftResetReceived() override;
    void ReplyReceived() override;
    bool AcceptsIdentification() const override { return !linkOff_; }
    void Identified(uint8_t variant) override;

    Clock &clock_;
    MessageService &messages_;
    ParamModel &model_;
    ReceiveParser parser_;
    Transport *active_ = nullptr;
    std::unique_ptr<Timer> tmrCommBaseTicks_; // 50 ms, CommBaseTick
    std::unique_ptr<Timer> TimeOuter_;        // 600 ms reply time-out

    bool online_ = false;
    bool linkOff_ = false;
    bool closing_ = false;
    bool waiting_ = false;
    bool replyOk_ = false;
    int waitDepth_ = 0;
    int syncTicks_ = 0;
    int linkWatchdog_ = 0;
    int searchTicks_ = 0;
    int connectStatus_ = kStatusOffline;
    bool startSyncRequest_ = false;
};

#pragma once

#include "link/ConnectionSettings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>

#include <cstdint>

// The speaker simulator (tavimora-speaker) as a process of its own, for the
// tests and benchmarks that run the built programs: it listens on a free TCP
// port of a loopback address, with no discovery socket, and is killed when
// this object goes. Its stderr (requests, with --verbose) is kept for Log().
//
// PointConsoleAt() sets connection settings as a console needs them to reach
// it and nothing else: WIFI, this address and port, and the discovery
// broadcast on 127.0.0.1, never the defaults.
class SpeakerProcess {
public:
    // program: the simulator's path; address: a 127.x.y.z address.
    explicit SpeakerProcess(QString program, QString address = QStringLiteral("127.0.0.2"))
        : program_(std::move(program)), address_(std::move(address)) {}
    ~SpeakerProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(kLimitMs);
        }
    }
    SpeakerProcess(const SpeakerProcess &) = delete;
    SpeakerProcess &operator=(const SpeakerProcess &) = delete;

    // Starts it with extra options (e.g. "--verbose", "--mode", "2") and
    // waits for the port it announces; false when it did not start.
    bool Start(const QStringList &extra = {}) {
        process_.setStandardErrorFile(log_.fileName());
        process_.start(program_,
                       QStringList{"--address", address_, "--port", "0", "--discovery-port", "0"} +
                           extra);
        if (!process_.waitForStarted(kLimitMs)) return false;
        static const QRegularExpression listening("listening on [0-9.]+:([0-9]+)");
        QByteArray out;
        while (!out.contains('\n') && process_.waitForReadyRead(kLimitMs))
            out += process_.readAllStandardOutput();
        const QRegularExpressionMatch m = listening.match(QString::fromUtf8(out));
        port_ = m.hasMatch() ? m.captured(1).toUShort() : 0;
        return port_ != 0;
    }

    const QString &Address() const { return address_; }
    uint16_t Port() const { return port_; }

    bool PointConsoleAt(ConnectionSettings &settings) const {
        return settings.SetAddress(address_) && settings.SetPort(port_) &&
               settings.SetBroadcastAddress(QStringLiteral("127.0.0.1")) &&
               settings.SetTransport(ConnectionSettings::TransportType::Wifi);
    }

    // What it wrote to stderr so far.
    QString Log() const {
        QFile file(log_.fileName());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    static constexpr int kLimitMs = 60000; // only matters when something hangs

    QString program_;
    QString address_;
    uint16_t port_ = 0;
    QTemporaryFile log_{QDir::tempPath() + "/speaker-log-XXXXXX"};
    bool logOpen_ = log_.open(); // the name exists only once the file is open
    QProcess process_;
};

// tavimora-speaker: a stand-in for the loudspeaker, serving its frame
// protocol over TCP on loopback, for the console, the command-line tool and
// tests.

#include "DiscoveryResponder.h"
#include "SpeakerDevice.h"
#include "SpeakerServer.h"
#include "link/wifi/DiscoveryProbe.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>

namespace {

// Help text shown by --help; it describes the device's behaviour, so it has to follow any change
// to SpeakerDevice.
const char *kDescription = R"(Simulated speaker for the Tavimora console.

Serves the speaker's frame protocol over TCP and answers UDP discovery probes.

What the simulator does where the protocol leaves it to the speaker:
  - It keeps 11 stored modes (0 ... 10) and the current settings, each as the
    blocks of the 11 menu kinds in the console's default layout (dancing copies
    of kinds 0 ... 7). Mode byte m addresses the singing copy of mode m, m + 11
    the dancing copy; global kinds 8 ... 10 only take m.
  - ReadCurrentBlock of mode m makes m the current mode: when m is not the
    current mode, the stored mode m is loaded into the current settings first.
    ReadStoredBlock reads a stored mode and changes nothing.
  - WriteStoredBlock stores a block into mode m; when m is the current mode the
    current settings take the block too.
  - WriteParam changes the current settings: shared parameters in both copies,
    per-bass-mode parameters in the copy of the slot byte, globals in slot 0.
  - SaveToMode m stores the current settings into m and makes m current.
  - RightsMode (2592) and AutoKeyLock (2574) belong to the device, not to a
    mode: block reads of kind 10 report the device's values and block writes
    leave them alone. WriteParam changes them only while the administrator
    (2592) or key-lock (2574) password is open; otherwise it is acknowledged
    with payload 00 'N' and changes nothing.
  - A password opens with an accepted verify and stays open until its close
    request (or until the simulator ends). A change needs the old password.
    Replies: payload 08 'S' accepted, 08 'N' refused.
  - Acknowledgements carry the command number and 'S'; ReadCurrentMode answers
    09 and the mode number; the search frame is answered with "_TVR-07" and
    the variant letter; the sync word FF is echoed.
  - Requests it cannot carry out (unknown command, mode or address out of
    range, wrong block or value size, wrong password length) get no reply;
    frames with a wrong checksum are ignored.
  - Mode names are GBK, at most 12 bytes, defaults "模式1" ... "模式11".
)";

// Prints the message with the program name to stderr and returns 2, so every rejected option or
// failed bind ends main with the same exit status.
int Fail(const QString &message) {
    std::fprintf(stderr, "tavimora-speaker: %s\n", qPrintable(message));
    return 2;
}

} // namespace

// Checks every option before building the device, then binds TCP and, optionally, UDP, and runs
// the event loop; nothing is served unless all checks and binds succeed.
int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName("tavimora-speaker");
    QCoreApplication::setApplicationVersion(TAVIMORA_VERSION);

    QCommandLineParser p;
    p.setApplicationDescription(QString::fromUtf8(kDescription));
    p.addHelpOption();
    p.addVersionOption();
    // Defaults are strings because QCommandLineParser yields text; the numeric options are
    // converted and range-checked below.
    const QCommandLineOption address("address", "Address to bind (default 127.0.0.1).", "ip",
                                     "127.0.0.1");
    const QCommandLineOption port("port", "TCP port (default 3333; 0 picks a free one).", "port",
                                  "3333");
    const QCommandLineOption discovery(
        "discovery-port", "UDP port for discovery probes, bound on 127.0.0.1 (0: off).", "port",
        QString::number(DiscoveryProbe::kDefaultPort));
    const QCommandLineOption variant("variant", "Identification letter X, J or A.", "letter", "X");
    const QCommandLineOption mode("mode", "Current mode at start, 0 ... 10.", "n", "0");
    const QCommandLineOption keyLock("key-lock-password", "4-digit key-lock password.", "digits",
                                     "1234");
    const QCommandLineOption admin("admin-password", "6-digit administrator password.", "digits",
                                   "123456");
    const QCommandLineOption rights("rights-mode", "1 administrator, 0 guest.", "n", "0");
    const QCommandLineOption autoLock("auto-key-lock", "1 on, 0 off.", "n", "0");
    // The only option that may repeat; p.values collects every occurrence in order.
    const QCommandLineOption name("name", "Name of mode N (0 ... 10), repeatable.", "N=TEXT");
    const QCommandLineOption ignore(
        "ignore-first",
        "Fault: leave the first N transmissions of each request unanswered (the search frame "
        "too, so the console finds the speaker only after N + 1 searches; 9 or more loses "
        "every request).",
        "n", "0");
    const QCommandLineOption noSync("no-sync-echo", "Fault: do not echo the sync word.");
    const QCommandLineOption corrupt("corrupt-checksums", "Fault: send wrong checksums.");
    const QCommandLineOption longBlocks("long-blocks", "Fault: block replies one byte too long.");
    const QCommandLineOption delay(
        "reply-delay",
        "Fault: delay every reply by MS. From 600 on, each reply comes after the console's "
        "time-out and ends its next wait; from 500 on, the answer to a repeated search does "
        "the same to the first request after the speaker was found.",
        "ms", "0");
    const QCommandLineOption refuse("refuse-passwords", "Fault: refuse every password.");
    const QCommandLineOption junkAcks(
        "junk-block-acks", "Fault: answer block writes with a junk frame and keep nothing.");
    const QCommandLineOption closeAt(
        "close-at-request",
        "Fault: close the connection when the N-th request arrives, unanswered (0: never).",
        "n", "0");
    const QCommandLineOption keyReset(
        "key-reset-every", "Reset the key shift and send FD every MS (0: never).", "ms", "0");
    const QCommandLineOption verbose("verbose", "Log received bytes to stderr.");
    p.addOptions({address, port, discovery, variant, mode, keyLock, admin, rights, autoLock, name,
                  ignore, noSync, corrupt, longBlocks, delay, refuse, junkAcks, closeAt, keyReset,
                  verbose});
    // process handles --help and --version itself and exits on an unknown option before any check
    // below runs.
    p.process(app);

    // Converts an option to int and checks that it lies in lo ... hi. out is written even when the
    // check fails, but main returns at once then; for example, --mode 11 parses yet fails 0 ...
    // 10.
    auto number = [&](const QCommandLineOption &o, int lo, int hi, int &out) {
        bool ok = false;
        out = p.value(o).toInt(&ok);
        return ok && out >= lo && out <= hi;
    };
    SpeakerOptions o;
    int tcpPort = 0, udpPort = 0, keyResetMs = 0;
    // Port 0 passes: for TCP the server then binds a free port, and for discovery it turns the
    // responder off.
    if (!number(port, 0, 65535, tcpPort)) return Fail("bad --port");
    if (!number(discovery, 0, 65535, udpPort)) return Fail("bad --discovery-port");
    if (!number(mode, 0, 10, o.initialMode)) return Fail("bad --mode");
    if (!number(rights, 0, 1, o.rightsMode)) return Fail("bad --rights-mode");
    if (!number(autoLock, 0, 1, o.autoKeyLock)) return Fail("bad --auto-key-lock");
    if (!number(ignore, 0, 1000, o.ignoreFirst)) return Fail("bad --ignore-first");
    if (!number(delay, 0, 60000, o.replyDelayMs)) return Fail("bad --reply-delay");
    if (!number(closeAt, 0, 1000000, o.closeAtRequest)) return Fail("bad --close-at-request");
    if (!number(keyReset, 0, 3600000, keyResetMs)) return Fail("bad --key-reset-every");
    const QString letter = p.value(variant);
    // Exactly one ASCII character, so it fits the char field unchanged; letters other than X, J or
    // A are accepted and sent as given.
    if (letter.size() != 1 || letter[0].unicode() > 0x7F) return Fail("bad --variant");
    o.variant = char(letter[0].unicode());
    o.keyLockPassword = p.value(keyLock);
    o.adminPassword = p.value(admin);
    // The anchored patterns demand exactly 4 and 6 decimal digits, so 12345 is rejected as a
    // key-lock password.
    const QRegularExpression digits4("^[0-9]{4}$"), digits6("^[0-9]{6}$");
    if (!digits4.match(o.keyLockPassword).hasMatch()) return Fail("bad --key-lock-password");
    if (!digits6.match(o.adminPassword).hasMatch()) return Fail("bad --admin-password");
    // Value-less flags map straight onto the fault switches; echoSync is inverted because its
    // option turns echoing off.
    o.echoSync = !p.isSet(noSync);
    o.corruptChecksums = p.isSet(corrupt);
    o.longBlocks = p.isSet(longBlocks);
    o.refusePasswords = p.isSet(refuse);
    o.junkBlockAcks = p.isSet(junkAcks);
    // QHostAddress is null when the text is not an IP literal, so a host name such as localhost is
    // rejected.
    const QHostAddress bind(p.value(address));
    if (bind.isNull()) return Fail("bad --address");

    SpeakerDevice device(o);
    for (const QString &entry : p.values(name)) {
        // Only the first '=' splits, so the text may contain '='. For an entry like "3", eq is -1
        // and left(-1) returns the whole string, which parses as 3; the eq < 0 test is what
        // rejects it.
        const qsizetype eq = entry.indexOf('=');
        bool ok = false;
        const int m = entry.left(eq).toInt(&ok);
        if (eq < 0 || !ok || !device.SetName(m, entry.mid(eq + 1)))
            return Fail("bad --name " + entry + " (mode 0 ... 10, at most 12 GBK bytes)");
    }

    // The server keeps a reference to the device; the device is declared first, so it outlives the
    // server.
    SpeakerServer server(device);
    if (!server.Listen(bind, quint16(tcpPort)))
        return Fail("cannot listen on TCP: " + server.ErrorString());
    // Given the port actually bound, which differs from the option when --port is 0.
    DiscoveryResponder responder(server.Port());
    // With --discovery-port 0 the responder exists but is never bound.
    if (udpPort != 0 && !responder.Listen(QHostAddress::LocalHost, quint16(udpPort)))
        return Fail("cannot bind UDP: " + responder.ErrorString());
    // Each received chunk is logged in hex with spaces; bytes FE 01 print as "<- fe 01".
    if (p.isSet(verbose))
        QObject::connect(&server, &SpeakerServer::BytesReceived, [](const QByteArray &b) {
            std::fprintf(stderr, "<- %s\n", b.toHex(' ').constData());
        });
    // Declared in main so it lives as long as the event loop; it starts only for a positive
    // period.
    QTimer keyResetTimer;
    if (keyResetMs > 0) {
        QObject::connect(&keyResetTimer, &QTimer::timeout, &server,
                         &SpeakerServer::SendKeyShiftReset);
        keyResetTimer.start(keyResetMs);
    }

    // Printed only after every bind succeeded. It is flushed because a pipe buffers stdout fully,
    // and a process reading the output can wait for this line before connecting.
    std::printf("listening on %s:%u", qPrintable(server.Address().toString()), server.Port());
    if (udpPort != 0) std::printf(", discovery on 127.0.0.1:%u", responder.Port());
    std::printf("\n");
    std::fflush(stdout);
    // Every later action happens in the socket and timer handlers run by this loop.
    return app.exec();
}

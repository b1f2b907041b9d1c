// Any bytes as the connection settings file: every value the reader hands
// out is usable or the default, and reading never crashes.

#include "link/ConnectionSettings.h"
#include "link/usb/UsbIds.h"

#include <QFile>
#include <QHostAddress>
#include <QStringList>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Aborts so that the fuzzer keeps the input, and names which setting was out of range.
void Check(bool ok, const char *what) {
    if (!ok) {
        fprintf(stderr, "settings: %s\n", what);
        abort();
    }
}

// Accepts exactly four dot-separated parts, each an integer from 0 to 255, so that both addresses
// the reader hands out are usable.
bool IsDottedQuad(const QString &text) {
    const QStringList parts = text.split('.');
    if (parts.size() != 4) return false;
    for (const QString &p : parts) {
        bool ok = false;
        const int v = p.toInt(&ok);
        if (!ok || v < 0 || v > 255) return false;
    }
    return true;
}

bool IsUsbId(const QString &text) {
    return text.isEmpty() || UsbIds::Parse(text).has_value(); // empty: the component's default
}

// The name carries the process id, so that fuzzing processes running side by side do not write
// into each other's file. It is built once and reused for every input.
QString ScratchFile() {
    static const QString path =
        QStringLiteral("/tmp/tav-settings-fuzz-%1.ini").arg(static_cast<qint64>(getpid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    {
        QFile f(ScratchFile());
        // An input that cannot be written is skipped rather than reported as a failure.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
        f.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size));
    }
    // The QFile closes at the end of its block, so the whole input is on disk before the settings
    // read the same path.
    ConnectionSettings settings(ScratchFile());
    const auto type = settings.Transport();
    Check(type == ConnectionSettings::TransportType::Usb ||
              type == ConnectionSettings::TransportType::Wifi,
          "transport type");
    Check(IsDottedQuad(settings.Address()), "address");
    Check(IsDottedQuad(settings.BroadcastAddress()), "broadcast target");
    Check(settings.Port() >= 1, "port");
    Check(settings.DiscoveryPort() >= 1, "discovery port");
    // Unlike the product id, the vendor id must not be empty, so the empty case that IsUsbId
    // allows is ruled out here.
    Check(IsUsbId(settings.UsbVendorID()) && !settings.UsbVendorID().isEmpty(), "vendor id");
    Check(IsUsbId(settings.UsbProductID()), "product id");
    return 0;
}

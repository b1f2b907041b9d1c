// One WriteParam exchange (request out, acknowledgement back, wait ended) over
// each transport against the speaker simulator: WIFI through TCPFrm over
// loopback TCP, USB through USB_Comm with the simulator behind a fake HID
// device and the real 5 ms poll. The median of the single round trips is
// reported as the counter median_ms.

#include "ConsoleUnderTest.h"
#include "SpeakerDevice.h"
#include "SpeakerHidBackend.h"
#include "SpeakerServer.h"
#include "clock/QtClock.h"
#include "link/ConnectionSettings.h"
#include "link/usb/USB_Comm.h"
#include "link/usb/UsbIds.h"
#include "link/wifi/TCPFrm.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

struct Console : ConsoleUnderTest<QtClock> {
    // Attaches the transport and waits for the speaker to answer the search.
    bool GoOnline(Transport &transport) {
        UseTransport(transport);
        return WaitOnline(5000);
    }

    int PlainAddr() const {
        int addr = 0;
        while (!model.ParamStore()[0][addr].InUse || model.ParamStore()[0][addr].ItemKind != 0)
            ++addr;
        return addr;
    }

    void Measure(benchmark::State &state) {
        const int addr = PlainAddr();
        std::vector<double> ms;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            if (!console.SendCommand(Command::WriteParam, 0, addr)) {
                state.SkipWithError("the exchange failed");
                return;
            }
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
        }
        std::nth_element(ms.begin(), ms.begin() + ms.size() / 2, ms.end());
        state.counters["median_ms"] = ms[ms.size() / 2];
    }
};

void BM_WriteParamOverWifi(benchmark::State &state) {
    Console c;
    SpeakerDevice device;
    SpeakerServer server(device);
    // Not 127.0.0.1: that address means "find the speaker by broadcast".
    if (!server.Listen(QHostAddress(QStringLiteral("127.0.0.2")), 0)) {
        state.SkipWithError("cannot listen on 127.0.0.2");
        return;
    }
    QTemporaryDir dir;
    ConnectionSettings settings(dir.filePath("settings.ini"));
    settings.SetAddress(QStringLiteral("127.0.0.2"));
    settings.SetPort(server.Port());
    settings.SetBroadcastAddress(QStringLiteral("127.0.0.2")); // never the network
    TCPFrm wifi(settings, c.clock);
    QObject::connect(&wifi, &TCPFrm::Connected, [&] { c.link.SearchNow(); });
    if (!c.GoOnline(wifi)) {
        state.SkipWithError("the simulator did not answer over TCP");
        return;
    }
    c.Measure(state);
}

void BM_WriteParamOverUsb(benchmark::State &state) {
    Console c;
    SpeakerDevice device;
    SpeakerHidBackend bus(device);
    USB_Comm usb(bus, c.clock, c.messages);
    usb.LoadProperties(UsbIds::kSpeakerVendorID, UsbIds::kSpeakerProductID);
    if (!c.GoOnline(usb)) {
        state.SkipWithError("the simulator did not answer over the fake HID device");
        return;
    }
    c.Measure(state);
}

} // namespace

BENCHMARK(BM_WriteParamOverWifi)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WriteParamOverUsb)->Unit(benchmark::kMillisecond)->UseRealTime();

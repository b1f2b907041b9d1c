#pragma once

#include <QByteArray>
#include <vector>

class SpeakerDevice;

// One connection's byte stream into the speaker: finds the console's frames
// (FE, command, three header bytes, length, payload, checksum), echoes the
// sync word, and hands every good frame to the device. Frames with a wrong
// checksum are ignored, as a real device would.
class SpeakerStream {
public:
    explicit SpeakerStream(SpeakerDevice &device) : device_(device) {}

    // The bytes the speaker sends back for this chunk, in order.
    QByteArray Feed(const QByteArray &chunk);

private:
    void FrameComplete(QByteArray &out);

    SpeakerDevice &device_;
    std::vector<uint8_t> frame_;
    bool collecting_ = false;
    std::vector<uint8_t> lastRequest_; // for the ignore-first-N fault
    int repeats_ = 0;
};

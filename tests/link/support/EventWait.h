#pragma once

// How long a test lets a clock's RunUntil wait for real sockets on loopback.
// They answer within milliseconds; the deadline only keeps a broken test from
// hanging.
inline constexpr int kEventWaitMs = 10000;

#pragma once

#include <cstdint>

// What the point selected on the response plot edits. The numbers match the
// point kinds of the curve code and the ItemKind codes of the store.
enum class CurvePointKind : int32_t {
    None = 0, // no point selected
    Band = 1,
    HighPass = 2,
    LowPass = 3,
};

#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

// "FE 00 01" -> {0xFE, 0x00, 0x01}; keeps expected frames readable in tests.
inline std::vector<uint8_t> HexBytes(const std::string &text) {
    std::istringstream in(text);
    std::vector<uint8_t> out;
    unsigned v = 0;
    while (in >> std::hex >> v) out.push_back(static_cast<uint8_t>(v));
    return out;
}

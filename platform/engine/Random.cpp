#include "platform/engine/Random.h"

namespace engine {

float Random::Value() {
    // 24 bits give every float in [0, 1) on an even grid, the same on every platform.
    return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f);
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Rejection sampling keeps the draw unbiased and independent of the standard library's distributions.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int32_t>(min + static_cast<int64_t>(draw % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    float v = min + (max - min) * Value();
    return v > max ? max : v;
}

std::string GuidSource::NewGuid() {
    uint8_t b[16];
    for (int i = 0; i < 16; i += 8) {
        uint64_t v = engine_();
        for (int k = 0; k < 8; ++k) b[i + k] = static_cast<uint8_t>(v >> (8 * k));
    }
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(hex[b[i] >> 4]);
        out.push_back(hex[b[i] & 15]);
    }
    return out;
}

std::string NewThreadGuid() {
    thread_local GuidSource source;
    return source.NewGuid();
}

}  // namespace engine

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
    // Two draws give the 16 bytes, each draw's low byte first; the text is written whole into one buffer and the
    // string made from it once, rather than grown a character at a time.
    const uint64_t draws[2] = {engine_(), engine_()};
    static constexpr char hex[] = "0123456789abcdef";
    // Where each byte's two digits start in "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx".
    static constexpr uint8_t at[16] = {0, 2, 4, 6, 9, 11, 14, 16, 19, 21, 24, 26, 28, 30, 32, 34};
    char text[36];
    text[8] = text[13] = text[18] = text[23] = '-';
    for (int i = 0; i < 16; ++i) {
        uint8_t b = static_cast<uint8_t>(draws[i >> 3] >> (8 * (i & 7)));
        if (i == 6) b = static_cast<uint8_t>((b & 0x0F) | 0x40);  // version 4
        if (i == 8) b = static_cast<uint8_t>((b & 0x3F) | 0x80);  // the variant
        text[at[i]] = hex[b >> 4];
        text[at[i] + 1] = hex[b & 15];
    }
    return std::string(text, sizeof text);
}

std::string NewThreadGuid() {
    thread_local GuidSource source;
    return source.NewGuid();
}

}  // namespace engine

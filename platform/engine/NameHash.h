#pragma once
// The one stable name hash of the engine: 32-bit FNV-1a over the UTF-8 bytes of the name (offset basis
// 2166136261, prime 16777619), read as a signed 32-bit integer. Shader property ids and animator state and
// parameter hashes are this value, so they are the same in every run and on every machine.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int32_t>(h);
}

}  // namespace engine

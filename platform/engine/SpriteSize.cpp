#include "platform/engine/SpriteSize.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

namespace {

std::optional<Vector2> SizeOf(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    auto it = entry.find("size");
    if (it == entry.end() || !it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number())
        return std::nullopt;
    const float width = (*it)[0].get<float>();
    const float height = (*it)[1].get<float>();
    if (!(width >= 0) || !(height >= 0)) return std::nullopt;  // negative or NaN
    return Vector2{width, height};
}

// A PNG file's size from its header chunk: the signature, then IHDR with the width and height (big-endian).
std::optional<Vector2> PngSize(const std::vector<uint8_t>& bytes) {
    static constexpr uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin()) ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + 12, 4) != "IHDR")
        return std::nullopt;
    auto read = [&](size_t at) {
        return static_cast<float>((uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
                                  (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]});
    };
    return Vector2{read(16), read(20)};
}

}  // namespace

std::optional<Vector2> SpritePixelSize(const Asset& sprite) {
    if (sprite.kind != AssetKind::Sprite) return std::nullopt;
    // A picture of its own is as large as its image; a sheet's image holds many sprites.
    if (sprite.sprite.sheet == sprite.address)
        if (const std::optional<Vector2> png = PngSize(sprite.bytes)) return png;
    const nlohmann::json file = nlohmann::json::parse(sprite.bytes.begin(), sprite.bytes.end(), nullptr, false);
    if (!file.is_object()) return std::nullopt;
    // A sheet names its sprites; a file of one sprite declares its size at the top.
    if (auto sheet = file.find("sprites"); sheet != file.end()) {
        if (!sheet->is_object()) return std::nullopt;
        auto entry = sheet->find(sprite.sprite.name);
        return entry == sheet->end() ? std::nullopt : SizeOf(*entry);
    }
    return SizeOf(file);
}

}  // namespace engine

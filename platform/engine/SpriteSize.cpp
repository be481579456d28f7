#include "platform/engine/SpriteSize.h"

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

}  // namespace

std::optional<Vector2> SpritePixelSize(const Asset& sprite) {
    if (sprite.kind != AssetKind::Sprite) return std::nullopt;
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

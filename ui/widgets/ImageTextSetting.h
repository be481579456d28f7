#pragma once
// Installs the art-font hooks of ImageText when it starts: a piece's template comes from the image-character
// table (the path of the current game language, whatever language the caller names, else of the default
// language of the language settings, else of "999"),
// piece nodes come from the object pool (their templates loaded for the holder) and go back to it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"

class ImageTextSetting : public engine::Component {
public:
    static std::optional<std::string> GetInfoFromStringMethod(std::string_view text, int32_t language);
    static void Instantiate(const std::string& path, std::function<void(engine::Node*)> action,
                            engine::Component* owner);
    static void DestroyMethod(engine::Node* node);

protected:
    void OnStart() override;
};

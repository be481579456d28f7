#pragma once
// A text shown as a row of images, one per recognised piece of the text (digits, signs, art-font words),
// placed under RootTransform in text order, with an optional buff icon beside them. The three static hooks
// (which piece has which template, making and giving back a piece node) are installed by the art-font
// settings component and cleared by the soft reload.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class ImageText : public engine::Component {
public:
    // (piece text, language) -> the piece's template path, or none when the piece has no image.
    static inline std::function<std::optional<std::string>(std::string_view, int32_t)> GetInfoFromStringMethod;
    // (template path, callback receiving the new node, holder): makes a node, possibly later.
    static inline std::function<void(const std::string&, std::function<void(engine::Node*)>, engine::Component*)>
        SpawnMethod;
    // Gives a piece node back; it must detach the node from its parent at once.
    static inline std::function<void(engine::Node*)> DespawnMethod;
    static void ResetStaticFields() {
        GetInfoFromStringMethod = nullptr;
        SpawnMethod = nullptr;
        DespawnMethod = nullptr;
    }

    engine::NodeRef RootTransform;
    engine::Ref<engine::Image> BuffIcon;

    // Shows `text` for the language; `buffIcon` is the sprite path of the buff icon or empty. With the text
    // and language of the last call only the buff icon is updated. Matching takes the shortest piece first and
    // ends at the first character that starts no piece (the rest is not shown).
    void SetContent(std::string_view text, int32_t systemLanguage, const std::string& buffIcon);
    // The text of the last SetContent, none before the first.
    const std::optional<std::string>& Content() const { return text_; }

    // The template paths of the pieces of `text`, in order (as SetContent matches them).
    static std::vector<std::string> SplitPieces(std::string_view text, int32_t systemLanguage);

private:
    std::optional<std::string> text_;
    int32_t language_ = -1;
    // Pieces of an earlier content that arrive late are given back instead of shown.
    uint64_t generation_ = 0;
};

/*
 * Cuts a text into pieces that have a template and asks the spawn hook for a node for each.
 * SetContent updates the buff icon, stops if text and language are unchanged, and otherwise gives
 * the old nodes back, splits the text and requests new ones. As nodes may arrive after a further
 * SetContent, each request carries the generation it belongs to.
 */
#include "foundation/ui/ImageText.h"

#include <vector>

#include "platform/engine/Node.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

// Byte offsets at which the code points of `text` begin, and the text's end.
std::vector<size_t> CodePointStarts(std::string_view text) {
    std::vector<size_t> starts;
    // UTF-8 continuation bytes begin with the bits 10 and are skipped. A one-byte letter followed
    // by a three-byte character gives 0 and 1, then the end, 4.
    for (size_t i = 0; i < text.size(); ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) starts.push_back(i);
    // The end entry lets starts[s + n] be read for a piece that reaches the last character, and
    // keeps the list from being empty, so size() - 1 cannot wrap round.
    starts.push_back(text.size());
    return starts;
}

}  // namespace

std::vector<std::string> ImageText::SplitPieces(std::string_view text, int32_t systemLanguage) {
    std::vector<std::string> paths;
    if (!GetInfoFromStringMethod) return paths;
    const std::vector<size_t> starts = CodePointStarts(text);
    const size_t length = starts.size() - 1;
    size_t s = 0;
    // The round count bounds the loop: once no piece starts at s, s stops moving and the second
    // condition alone would never end it.
    for (size_t round = 0; round < length && s < length; ++round) {
        // n counts characters from 1 up: if "1" and "10" both have templates, "10" yields "1" and
        // matching goes on at "0".
        for (size_t n = 1; n <= length - s; ++n) {
            const std::string_view piece = text.substr(starts[s], starts[s + n] - starts[s]);
            if (auto path = GetInfoFromStringMethod(piece, systemLanguage)) {
                paths.push_back(std::move(*path));
                s += n;
                break;
            }
        }
    }
    return paths;
}

void ImageText::SetContent(std::string_view text, int32_t systemLanguage, const std::string& buffIcon) {
    // Comes before the check for unchanged text, so a new icon shows even when text and language
    // stay the same.
    if (engine::Image* icon = BuffIcon.Get()) {
        icon->GetNode()->SetActive(!buffIcon.empty());
        if (!buffIcon.empty()) {
            // A plain address, loaded through the asset manager and held while the icon lives.
            engine::Ref<engine::Image> target = icon;
            AssetBundleManager::LoadAsync<engine::Sprite>(
                buffIcon,
                AssetBundleManager::LoadComplete<engine::Sprite>(
                    [target](const std::string& address, const engine::Sprite* sprite) {
                        if (engine::Image* image = target.Get())
                            image->sprite = sprite ? engine::AssetRef{address} : engine::AssetRef{};
                    }),
                icon, AssetBundleManager::UnloadEnum::WithDelegator);
        }
    }
    // text_ has no value before the first call, so a first call with an empty text does not count
    // as unchanged.
    if (text_ && *text_ == text && language_ == systemLanguage) return;
    text_ = std::string(text);
    language_ = systemLanguage;
    // Raised before any new request, so callbacks of earlier calls hold a smaller number and fail
    // the comparison below.
    const uint64_t generation = ++generation_;
    engine::Node* root = RootTransform.Get();
    if (root) {
        while (root->ChildCount() > 0) {
            engine::Node* first = root->Children().front();
            if (DespawnMethod) DespawnMethod(first);
            // A hook that leaves the node in place would loop for ever.
            if (first->Parent() == root) first->SetParent(nullptr, true);
        }
    }
    const std::vector<std::string> paths = SplitPieces(text, systemLanguage);
    if (!SpawnMethod) return;
    // The spawn callback may run after this component is gone, so it looks the component up
    // through a Ref instead of using this.
    engine::Ref<ImageText> self = this;
    for (size_t k = 0; k < paths.size(); ++k) {
        SpawnMethod(
            paths[k],
            [self, generation, k](engine::Node* node) {
                if (!node) return;
                ImageText* owner = self.Get();
                engine::Node* parent = owner ? owner->RootTransform.Get() : nullptr;
                if (!parent || owner->generation_ != generation) {
                    if (DespawnMethod) DespawnMethod(node);
                    return;
                }
                node->SetParent(parent, false);
                node->Rect().localScale = {1.0f, 1.0f, 1.0f};
                node->SetSiblingIndex(static_cast<int>(k));
            },
            this);
    }
}

/*
 * Shows three picture parts and a level from one text. SetPlayerAvatarData clears the old
 * instances, splits the text into ids, looks up their rows and passes each to SetPart, which
 * either loads an animated template or falls back to ShowStill. Both kinds of load are
 * asynchronous and share one generation counter per part in parts_, indexed by Kind, so that a
 * callback can tell whether its request is still the latest.
 */
#include "ui/widgets/PlayerAvatarUi.h"

#include <vector>

#include "base/TextSplit.h"
#include "foundation/PlinthUtils.h"
#include "foundation/game/GetSpriteUtil.h"
#include "gamedata/records/social/GdsPlayerAvatar.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Template.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

const char* DefaultSprite(int kind) { return kind == 0 ? PlayerAvatarUi::UnknownPlayerSprite : PlayerAvatarUi::TransparentSprite; }

}  // namespace

engine::Ref<engine::Image>& PlayerAvatarUi::ImageOf(Kind kind) {
    return kind == Avatar ? PlayerAvatarIconImage : kind == Frame ? PlayerAvatarFrameImage : PlayerAvatarPinImage;
}

engine::NodeRef& PlayerAvatarUi::HolderOf(Kind kind) {
    return kind == Avatar ? PlayerAvatarIcon : kind == Frame ? PlayerAvatarFrame : PlayerAvatarPin;
}

void PlayerAvatarUi::SetPlayerAvatarData(const std::string& avatarData, int32_t level) {
    if (avatarData.empty()) {
        ResetPlayerAvatarData();
        return;
    }
    for (Part& part : parts_) {
        if (engine::Node* instance = part.instance.Get()) instance->GetEngine()->Destroy(instance);
        part.instance = nullptr;
    }
    // With "12-7", rows[0] and rows[1] are looked up and rows[2] stays null, so the pin is handled
    // as a part without a row. Ids after the third are ignored.
    const std::vector<std::string_view> ids = base::SplitText(avatarData, '-');
    const GdsPlayerAvatar* rows[3] = {};
    for (size_t i = 0; i < 3 && i < ids.size(); ++i)
        rows[i] = OptionalRecord(GdsManager::IdPlayerAvatarDictionary, ids[i]);
    SetPlayerAvatar(rows[0]);
    SetPlayerFrame(rows[1]);
    SetPlayerPin(rows[2]);
    if (level >= 0) PlinthUtils::Utility::SetTextContent(PlayerLevelText, std::to_string(level));
}

void PlayerAvatarUi::ResetPlayerAvatarData() {
    // Going through ShowStill also raises the generation of a part that has an image, so a
    // template still loading for it is dropped on arrival instead of covering the default picture.
    for (Kind kind : {Avatar, Frame, Pin})
        if (ImageOf(kind)) ShowStill(kind, DefaultSprite(kind));
    PlinthUtils::Utility::SetTextContent(PlayerLevelText, std::string_view("?"));
}

void PlayerAvatarUi::SetPlayerAvatar(const GdsPlayerAvatar* row) { SetPart(Avatar, row); }
void PlayerAvatarUi::SetPlayerFrame(const GdsPlayerAvatar* row) { SetPart(Frame, row); }
void PlayerAvatarUi::SetPlayerPin(const GdsPlayerAvatar* row) { SetPart(Pin, row); }

void PlayerAvatarUi::SetPart(Kind kind, const GdsPlayerAvatar* row) {
    engine::NodeRef& holder = HolderOf(kind);
    // A template needs a holder to be placed under; without one the part shows its still picture
    // even if the row names a template.
    if (row && !row->AvatarTemplate.empty() && holder) {
        PlinthUtils::Utility::SetNodeShow(holder, true);
        if (engine::Image* image = ImageOf(kind).Get()) image->GetNode()->SetActive(false);
        if (kind == Avatar) PlinthUtils::Utility::SetNodeShow(AvatarMask, false);
        // The callback keeps its own copy of the number. If request 1 is followed by request 2
        // before it arrives, the callback of 1 compares 1 with 2 and returns, whichever load
        // finishes first.
        const uint32_t generation = ++parts_[kind].generation;
        engine::Ref<PlayerAvatarUi> self(this);
        AssetBundleManager::LoadAsync<engine::Template>(
            row->AvatarTemplate,
            AssetBundleManager::LoadComplete<engine::Template>(
                [self, kind, generation](const std::string&, const engine::Template* source) {
                    PlayerAvatarUi* widget = self.Get();
                    if (!source || !widget || widget->parts_[kind].generation != generation) return;
                    // Holder and engine are read on arrival, not captured, because the node may
                    // have been destroyed during the load.
                    engine::Node* parent = widget->HolderOf(kind).Get();
                    engine::Engine* engine = widget->GetEngine();
                    if (!parent || !engine) return;
                    engine::Node* instance = engine->Instantiate(*source, parent);
                    if (!instance) return;
                    // The pin alone is moved to its holder's origin at unit scale; avatar and
                    // frame instances keep the placement they were created with.
                    if (kind == Pin) {
                        instance->Rect().SetLocalPosition({0, 0, 0});
                        instance->Rect().localScale = {1, 1, 1};
                    }
                    // Remembered so that the next SetPlayerAvatarData can destroy it.
                    widget->parts_[kind].instance = instance;
                }),
            this, AssetBundleManager::UnloadEnum::WithDelegator);
        return;
    }
    if (kind == Pin && !PlayerAvatarPinImage) return;
    PlinthUtils::Utility::SetNodeShow(holder, false);
    if (engine::Image* image = ImageOf(kind).Get()) image->GetNode()->SetActive(true);
    if (kind == Avatar) PlinthUtils::Utility::SetNodeShow(AvatarMask, true);
    ShowStill(kind, row && !row->IconPath.empty() ? row->IconPath : std::string(DefaultSprite(kind)));
}

void PlayerAvatarUi::ShowStill(Kind kind, const std::string& path) {
    engine::Ref<engine::Image> image = ImageOf(kind);
    if (!image) return;
    // The same counter serves stills and templates, so a still asked for after a template outdates
    // that template, and the other way round.
    const uint32_t generation = ++parts_[kind].generation;
    engine::Ref<PlayerAvatarUi> self(this);
    GetSpriteUtil::GetSpriteAsync(
        path,
        [self, image, kind, generation](const engine::AssetRef& sprite, engine::Object*) {
            PlayerAvatarUi* widget = self.Get();
            // A later picture or template for this part was asked for: this one is not wanted.
            if (!widget || widget->parts_[kind].generation != generation) return;
            PlinthUtils::Utility::SetImageSprite(image, sprite);
        },
        image.Get());
}

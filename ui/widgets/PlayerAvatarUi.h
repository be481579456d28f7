#pragma once
// A player's avatar, frame, pin and level from the avatar text of three player-avatar ids joined by "-"
// (avatar, frame, pin). A part whose row names an animated template shows an instance of it under the part's
// holder; any other part shows its still picture, or the default one when the id has no row. A text with
// fewer than three ids leaves the missing parts on their defaults. Of two loads of one part only the later
// one is placed.

#include <cstdint>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsPlayerAvatar;

class PlayerAvatarUi : public engine::Component {
public:
    static constexpr const char* UnknownPlayerSprite = "Common/Sprites/UnknownPlayer";
    static constexpr const char* TransparentSprite = "Common/Sprites/CommonTransparentPlaceholder";

    engine::Ref<engine::Image> PlayerAvatarIconImage;
    engine::Ref<engine::Image> PlayerAvatarFrameImage;
    engine::Ref<engine::Image> PlayerAvatarPinImage;  // may be missing
    engine::Ref<engine::Text> PlayerLevelText;
    engine::NodeRef PlayerAvatarIcon;  // holders of the animated parts; each may be missing
    engine::NodeRef PlayerAvatarFrame;
    engine::NodeRef PlayerAvatarPin;
    engine::NodeRef AvatarMask;

    // An empty text resets the widget; a negative level leaves the level text as it was.
    void SetPlayerAvatarData(const std::string& avatarData, int32_t level);
    // The default pictures and the level "?"; animated instances and what is shown stay as they are.
    void ResetPlayerAvatarData();
    void SetPlayerAvatar(const GdsPlayerAvatar* row);
    void SetPlayerFrame(const GdsPlayerAvatar* row);
    void SetPlayerPin(const GdsPlayerAvatar* row);

    engine::Node* AvatarInstance() const { return parts_[0].instance.Get(); }
    engine::Node* FrameInstance() const { return parts_[1].instance.Get(); }
    engine::Node* PinInstance() const { return parts_[2].instance.Get(); }

private:
    enum Kind { Avatar = 0, Frame = 1, Pin = 2 };
    struct Part {
        engine::NodeRef instance;
        uint32_t generation = 0;  // bumped by every new picture or template request
    };

    void SetPart(Kind kind, const GdsPlayerAvatar* row);
    void ShowStill(Kind kind, const std::string& path);
    engine::Ref<engine::Image>& ImageOf(Kind kind);
    engine::NodeRef& HolderOf(Kind kind);

    Part parts_[3];
};

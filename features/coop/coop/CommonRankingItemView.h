#pragma once
// One row of a member ranking (the co-op contribution and the titan damage rankings): place, name, score or
// damage and avatar; a tap opens the player's information pop-up when the row names a player.

#include <cstdint>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PlayerAvatarUi;

struct CommonRankingData {
    int32_t Order = 0;  // 1-based place
    std::string PlayerName;
    int32_t Score = 0;
    // Avatar, frame and pin ids joined by '-'.
    std::string PlayerAvatar;
    int32_t PlayerLevel = 0;
    std::string PlayerId;

    bool operator==(const CommonRankingData&) const = default;
};

class CommonRankingItemView : public engine::Component {
public:
    engine::Ref<engine::Text> OrderText;
    engine::Ref<engine::Text> NickNameText;
    // Either may be absent.
    engine::Ref<engine::Text> DamageText;
    engine::Ref<engine::Text> ScoreText;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    // May be absent.
    engine::Ref<engine::Button> Button;

    // Null gives the empty row.
    void SetData(const CommonRankingData* data);
    void SetData(const CommonRankingData& data) { SetData(&data); }
    // A row that names no player: the tap does nothing.
    void SetData(const std::string& index, const std::string& nickName, const std::string& damage,
                 const std::string& avatar, int32_t level);
    // "No one ranked", zero scores and an empty avatar.
    void DefaultView();
    static void ProcessItemCard(CommonRankingItemView* item, const CommonRankingData& data) {
        if (item) item->SetData(&data);
    }
    void ButtonClick();

    const std::string& PlayerId() const { return _playerId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string _playerId;
    std::string _playerName;
    EventToken clickToken_ = 0;
};

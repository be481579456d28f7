#pragma once
// The chat list's message rows, chosen by the message's kind: a player's message with its bubble, a system
// notice or broadcast, the titan damage ranking with its lines, a time stamp and the rules row. Every SetData
// sets all that the row shows, since the list reuses rows for other messages of the same template.

#include <cstdint>
#include <memory>
#include <vector>

#include "base/Event.h"
#include "net/ChatInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class PlayerAvatarUi;
class BaseMessageItem;

namespace chat_rows {

// Registers a row component type once; null when it is registered already.
template <class T>
engine::ComponentType* NewRowType(const char* name) {
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(name)) return nullptr;
    return &registry.Register<T>(name, engine::PhaseNone);
}

// The four sizes of a message row template.
template <class T>
void AddSizes(engine::ComponentType& type) {
    engine::AddField(type, "ContentMaxWidth", &T::ContentMaxWidth);
    engine::AddField(type, "ContentBaseHeight", &T::ContentBaseHeight);
    engine::AddField(type, "ContentBaseWidth", &T::ContentBaseWidth);
    engine::AddField(type, "ItemBaseHeight", &T::ItemBaseHeight);
}

}  // namespace chat_rows

// The sizes every message row template sets: the widest text before it wraps, the bubble's margins around the
// text and the height the row adds around the bubble.
class BaseMessageItem : public engine::Component {
public:
    float ContentMaxWidth = 600;
    float ContentBaseHeight = 0;
    float ContentBaseWidth = 0;
    float ItemBaseHeight = 0;

protected:
    // Lays the text out on one line, wrapped at ContentMaxWidth when wider; returns the text's size.
    engine::Vector2 FitText(engine::Text& text) const;
    // The row's own height.
    void SetRowHeight(float height);
};

// "OwnMessageItem" and "PlayerMessageItem": a player's message.
class ChatMessageItem : public BaseMessageItem {
public:
    static constexpr const char* PositionColour = "#ED955A";

    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> Content;
    engine::Ref<engine::Button> Button;
    engine::NodeRef ContentAdaption;
    engine::Ref<::PlayerAvatarUi> PlayerAvatarUi;
    engine::NodeRef FloatTargetTransform;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    // Opens the player float beside the message.
    void DetailsButtonClick();
    const std::shared_ptr<ChatInfo>& Info() const { return _chatInfo; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatInfo;
    EventToken _buttonToken = 0;
};

// "SystemMessageItem": a system notice other than the titan ranking, or a broadcast.
class SystemMessageItem : public BaseMessageItem {
public:
    engine::Ref<engine::Text> Content;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);

    static void RegisterType();

private:
    std::shared_ptr<ChatInfo> _chatInfo;
};

// One line of the titan damage ranking.
class TitanRankingItemCard : public engine::Component {
public:
    engine::Ref<engine::Text> RankText;
    engine::Ref<engine::Text> PlayerNameText;
    engine::Ref<engine::Text> DamageText;

    void SetData(const PlayerTitanRankData& data);
    static void ProcessItemCard(TitanRankingItemCard* card, const PlayerTitanRankData& data);

    static void RegisterType();

private:
    PlayerTitanRankData _data;
};

// "TitanRankingMessageItem": the damage ranking of a titan fight, or its tip when nobody dealt damage.
class TitanRankingMessageItem : public BaseMessageItem {
public:
    engine::NodeRef Tip;
    engine::NodeRef BgRect;
    engine::NodeRef Content;
    engine::Ref<TitanRankingItemCard> Templates;

    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);
    const std::vector<engine::Ref<TitanRankingItemCard>>& Lines() const { return _list; }

    static void RegisterType();

private:
    std::vector<engine::Ref<TitanRankingItemCard>> _list;
    std::shared_ptr<ChatInfo> _chatInfo;
};

// "TimeStampMessageItem": the time, the weekday and time, or the date of the gap it marks, in UTC+8.
class ChatTimeStampItem : public engine::Component {
public:
    engine::Ref<engine::Text> TimeText;

    // An interval outside the three kinds is a programming error.
    void SetData(const std::shared_ptr<ChatInfo>& chatInfo);

    static void RegisterType();

private:
    std::shared_ptr<ChatInfo> _chatInfo;
};

// "TipMessageItem": the chat rules notice; a press opens "ChatRulesView".
class ChatRulesItem : public engine::Component {
public:
    static constexpr const char* RulesViewName = "ChatRulesView";

    engine::Ref<engine::Button> Button;

    void SetData(const std::shared_ptr<ChatInfo>& chatRectData);

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<ChatInfo> _chatRectData;
    EventToken _buttonToken = 0;
};

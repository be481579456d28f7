/*
 * Fills the chat list's rows from ChatInfo messages and sizes them to what they show. A row's
 * SetData keeps the message and writes its texts; the rows whose height depends on their content
 * then pass it outward, from text or ranking lines to the background and finally the row node.
 * Rows with a button hold a listener token between OnEnable and OnDisable, and the press acts on
 * the message set last or opens a fixed screen. RegisterType makes each component and its fields
 * known to the engine by name.
 */
#include "features/alliance/chat/ChatMessageItems.h"

#include "features/alliance/chat/ChatPlayerMenu.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "features/alliance/model/AllianceData.h"
#include "features/alliance/model/MemberData.h"
#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "foundation/Utility.h"
#include "gamedata/settings/GdsSetting.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/ui/TextWrap.h"
#include "ui/facade/ViewHelper.h"
#include "ui/framework/UiManager.h"
#include "ui/widgets/FloatView.h"
#include "ui/widgets/FloatViewType.h"
#include "ui/widgets/PlayerAvatarUi.h"

using chat_rows::AddSizes;
using chat_rows::NewRowType;
using PlinthUtils::Utility;

namespace {

// Kept as text because it is compared with ChatInfo::_channelType, which is a string.
constexpr const char* AllianceChannelText = "2";

// A null node is ignored, so callers can hand over the result of Get() from a reference that the
// template leaves unset.
void SetHeight(engine::Node* node, float height) {
    if (node) node->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, height);
}

// The localised position name of a member of the player's alliance; empty for a sender who is not one.
std::string AlliancePositionName(const std::string& playerId) {
    // The position is looked up when the row is filled and goes into the name text, so a later
    // change of position shows only after the next SetData.
    const std::shared_ptr<AllianceData> alliance = UserDataUpdateManager::AllianceInstance;
    if (!alliance) return {};
    const std::shared_ptr<MemberData>* member = alliance->AllianceMemberData.get(playerId);
    // Two misses are told apart here: no entry for the player, and an entry that holds a null
    // member.
    if (!member || !*member) return {};
    const GdsSetting* setting = GdsManager::GdsSetting();
    const std::string* key =
        setting && setting->Alliance ? setting->Alliance->PosNameDic.get((*member)->PlayerPosId) : nullptr;
    // Missing settings, a missing Alliance section and an unknown position id all end here. The
    // empty result makes the row show the plain nickname.
    if (!key) {
        engine::Log::Error("ChatMessageItem: no position name for position \"" + (*member)->PlayerPosId + "\"");
        return {};
    }
    return I18N::GetString(*key);
}

}  // namespace

// ---- BaseMessageItem ------------------------------------------------------------------------------------------

engine::Vector2 BaseMessageItem::FitText(engine::Text& text) const {
    // The text must already be written, since both measurements read it. With a ContentMaxWidth of
    // 600, a text preferring 320 x 40 keeps that size, while one preferring 750 is set to 600 wide
    // and its height is measured again for the wrapped lines. The returned size is what the
    // callers build the bubble and the row from.
    float width = text.PreferredWidth();
    float height = text.PreferredHeight();
    if (width > ContentMaxWidth) {
        width = ContentMaxWidth;
        height = engine::WrappedTextHeight(text.text, text.fontSize, text.richText, width);
    }
    text.GetNode()->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, width);
    SetHeight(text.GetNode(), height);
    return {width, height};
}

void BaseMessageItem::SetRowHeight(float height) { SetHeight(GetNode(), height); }

// ---- ChatMessageItem ------------------------------------------------------------------------------------------

void ChatMessageItem::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    // Stored before the null check, so that a row given no message also forgets the old one and a
    // press cannot open the previous sender's menu.
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    if (::PlayerAvatarUi* avatar = PlayerAvatarUi.Get()) avatar->SetPlayerAvatarData(chatInfo->Avatar, chatInfo->Level);
    std::string name = chatInfo->NickName;
    // Only Alliance-channel rows carry the position, joined as rich text: a position "Leader"
    // gives "Nickname | <color=#ED955A>Leader</color>". An empty position adds neither the
    // separator nor the tag.
    if (chatInfo->_channelType == AllianceChannelText) {
        const std::string position = AlliancePositionName(chatInfo->PlayerId);
        if (!position.empty()) name += " | <color=" + std::string(PositionColour) + ">" + position + "</color>";
    }
    Utility::SetTextContent(PlayerNameText, name);
    engine::Text* text = Content.Get();
    if (!text) return;
    // The text goes in before FitText, which measures what the component holds at that moment.
    text->text = chatInfo->GetProcessMessage(text->fontSize);
    const engine::Vector2 size = FitText(*text);
    // Each margin is added once on the way out. A text of 200 x 40 with ContentBaseWidth 30,
    // ContentBaseHeight 20 and ItemBaseHeight 50 gives a bubble of 230 x 60 and a row 110 high.
    if (engine::Node* bubble = ContentAdaption.Get()) {
        bubble->Rect().SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x + ContentBaseWidth);
        SetHeight(bubble, size.y + ContentBaseHeight);
    }
    SetRowHeight(size.y + ContentBaseHeight + ItemBaseHeight);
}

void ChatMessageItem::DetailsButtonClick() {
    // The callback captures copies of the target reference and the message instead of the row
    // itself, because the list may give this row another message; the menu still acts on the one
    // that was pressed.
    ViewHelper::ShowNormalFloatWindow(FloatViewType::PlayerInfoChat,
                                      [target = FloatTargetTransform, message = _chatInfo](FloatView* view) {
                                          if (!view) return;
                                          // The menu gets its message first, which settles the
                                          // buttons it shows, and only then is the view given its
                                          // target and alignment.
                                          if (auto* menu = view->GetNode()->GetComponent<ChatPlayerInfoFloatView>())
                                              menu->SetData(message);
                                          view->NotSetData(target.Get(), FloatViewAlignmentType::BottomMiddle, 0, 0);
                                      });
}

void ChatMessageItem::OnEnable() {
    // Token 0 means that no listener is bound, so a second enable without a disable adds no second
    // one. The captured row pointer relies on OnDisable removing the listener.
    if (!_buttonToken) _buttonToken = Utility::AddButtonClickListener(Button, [this] { DetailsButtonClick(); });
}

void ChatMessageItem::OnDisable() {
    Utility::RemoveButtonClickListener(Button, _buttonToken);
    _buttonToken = 0;
}

void ChatMessageItem::RegisterType() {
    using T = ChatMessageItem;
    // NewRowType returns null when the name is already registered, which makes a repeated call
    // harmless: the fields are added only once.
    engine::ComponentType* type = NewRowType<T>("ChatMessageItem");
    if (!type) return;
    AddSizes<T>(*type);
    engine::AddField(*type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(*type, "Content", &T::Content);
    engine::AddField(*type, "Button", &T::Button);
    engine::AddField(*type, "ContentAdaption", &T::ContentAdaption);
    engine::AddField(*type, "PlayerAvatarUi", &T::PlayerAvatarUi);
    engine::AddField(*type, "FloatTargetTransform", &T::FloatTargetTransform);
}

// ---- SystemMessageItem ----------------------------------------------------------------------------------------

void SystemMessageItem::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    engine::Text* text = Content.Get();
    if (!chatInfo || !text) return;
    text->text = chatInfo->GetProcessMessage(text->fontSize);
    // This row has no bubble, so ContentBaseHeight plays no part: a text 40 high with an
    // ItemBaseHeight of 16 makes a row of 56.
    SetRowHeight(FitText(*text).y + ItemBaseHeight);
}

void SystemMessageItem::RegisterType() {
    using T = SystemMessageItem;
    engine::ComponentType* type = NewRowType<T>("SystemMessageItem");
    if (!type) return;
    AddSizes<T>(*type);
    engine::AddField(*type, "Content", &T::Content);
}

// ---- Titan ranking --------------------------------------------------------------------------------------------

void TitanRankingItemCard::SetData(const PlayerTitanRankData& data) {
    _data = data;
    // Index counts from zero, so the first line, with Index 0, shows rank 1.
    Utility::SetTextContent(RankText, std::to_string(data.Index + 1));
    Utility::SetTextContent(PlayerNameText, data.PlayerName);
    Utility::SetTextContent(DamageText, std::to_string(data.Damage));
}

// Has the shape RefreshItemList expects of its fill function, and tolerates a null card.
void TitanRankingItemCard::ProcessItemCard(TitanRankingItemCard* card, const PlayerTitanRankData& data) {
    if (card) card->SetData(data);
}

void TitanRankingItemCard::RegisterType() {
    using T = TitanRankingItemCard;
    // No AddSizes here: the card derives from Component directly and has none of the four size
    // fields.
    engine::ComponentType* type = NewRowType<T>("TitanRankingItemCard");
    if (!type) return;
    engine::AddField(*type, "RankText", &T::RankText);
    engine::AddField(*type, "PlayerNameText", &T::PlayerNameText);
    engine::AddField(*type, "DamageText", &T::DamageText);
}

void TitanRankingMessageItem::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    const std::vector<PlayerTitanRankData> ranking = chatInfo->GetTitanRankingData();
    int64_t sum = 0;
    for (const auto& line : ranking) sum += line.Damage;
    // An empty ranking and one whose damages add up to 0 both show the tip instead of the lines.
    // Only the empty one goes on to the height calculation below.
    if (ranking.empty() || sum == 0) {
        Utility::SetActive(Content, false);
        Utility::SetActive(Tip, true);
        if (!ranking.empty()) return;  // nobody dealt damage: the row keeps its size
    } else {
        Utility::SetActive(Content, true);
        Utility::SetActive(Tip, false);
        // Must run before the heights are worked out, because they count the entries of _list.
        Utility::RefreshItemList<TitanRankingItemCard, PlayerTitanRankData>(
            _list, &ranking, Templates.Get(), &TitanRankingItemCard::ProcessItemCard, Content.Get());
    }
    const TitanRankingItemCard* line = Templates.Get();
    // The height of one line is read from the template, and without a template it counts as 0.
    const float a = line ? line->GetNode()->Rect().GetRect().height : 0;
    const float lines = a * static_cast<float>(_list.size());
    // Three lines of 40 give a block of 120, and with an ItemBaseHeight of 20 the background and
    // the row become 140 high. When the lines add up to 0, ContentBaseHeight stands in, so that
    // the row does not shrink to its margin.
    const float block = lines == 0 ? ContentBaseHeight : lines;
    SetHeight(BgRect.Get(), block + ItemBaseHeight);
    SetRowHeight(block + ItemBaseHeight);
    SetHeight(Content.Get(), lines);
}

void TitanRankingMessageItem::RegisterType() {
    using T = TitanRankingMessageItem;
    engine::ComponentType* type = NewRowType<T>("TitanRankingMessageItem");
    if (!type) return;
    AddSizes<T>(*type);
    engine::AddField(*type, "Tip", &T::Tip);
    engine::AddField(*type, "BgRect", &T::BgRect);
    engine::AddField(*type, "Content", &T::Content);
    engine::AddField(*type, "Templates", &T::Templates);
}

// ---- ChatTimeStampItem ----------------------------------------------------------------------------------------

void ChatTimeStampItem::SetData(const std::shared_ptr<ChatInfo>& chatInfo) {
    _chatInfo = chatInfo;
    if (!chatInfo) return;
    const int64_t time = chatInfo->PostTime;
    std::string text;
    switch (chatInfo->PostTimeInterval) {
        case PostTimeInterval::HalfAnHour:
            text = Foundation::Utility::GetTimeCurrentTime(time, "HH : mm : ss");
            break;
        case PostTimeInterval::Day: {
            const int32_t day = Foundation::Utility::GetDayOfWeek(time);  // Sunday 0
            // The weekday texts are numbered 1 to 7 with Sunday last: day 0 reads "weekday_7",
            // while Wednesday, day 3, reads "weekday_3".
            text = I18N::GetString("weekday_" + std::to_string(day == 0 ? 7 : day)) + "  " +
                   Foundation::Utility::GetTimeCurrentTime(time, "HH : mm : ss");
            break;
        }
        case PostTimeInterval::Week:
            text = Foundation::Utility::GetTimeCurrentTime(time, "yyyy - MM - dd");
            break;
        default:
            // Reached for any kind without a case above; TimeText then keeps its former text.
            throw std::out_of_range("PostTimeInterval");
    }
    Utility::SetTextContent(TimeText, text);
}

void ChatTimeStampItem::RegisterType() {
    using T = ChatTimeStampItem;
    engine::ComponentType* type = NewRowType<T>("ChatTimeStampItem");
    if (!type) return;
    engine::AddField(*type, "TimeText", &T::TimeText);
}

// ---- ChatRulesItem --------------------------------------------------------------------------------------------

void ChatRulesItem::SetData(const std::shared_ptr<ChatInfo>& chatRectData) { _chatRectData = chatRectData; }

void ChatRulesItem::OnEnable() {
    // The handler captures nothing, since the screen it opens is fixed and does not depend on the
    // row's message.
    if (!_buttonToken)
        _buttonToken = Utility::AddButtonClickListener(Button, [] {
            if (UiManager* manager = UiManager::Instance()) manager->ShowUi(RulesViewName);
        });
}

void ChatRulesItem::OnDisable() {
    Utility::RemoveButtonClickListener(Button, _buttonToken);
    _buttonToken = 0;
}

void ChatRulesItem::RegisterType() {
    using T = ChatRulesItem;
    engine::ComponentType* type = NewRowType<T>("ChatRulesItem");
    if (!type) return;
    engine::AddField(*type, "Button", &T::Button);
}

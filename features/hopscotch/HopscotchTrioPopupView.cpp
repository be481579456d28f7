/*
 * Runs the card choice after a throw. SetData lays the cards face down and hides both buttons,
 * Choose marks a card and brings up the confirm button, and ConfirmButtonClick turns the chosen
 * card and starts ShowRemain, which turns the others and at last offers the close button. chosen_
 * and shown_ carry the state between these steps, and the card lists are matched by index.
 */
#include "features/hopscotch/HopscotchTrioPopupView.h"

#include "foundation/I18N.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/UnifiedAttr.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/rules/YieldItem.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsItem.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Node.h"
#include "platform/engine/anim/Animator.h"
#include "player/records/SummonRecords.h"
#include "ui/widgets/UiYield.h"

using PlinthUtils::Utility;

void HopscotchTrioPopupView::SetData(const std::any& param) {
    const auto* data = std::any_cast<std::shared_ptr<ThrowDiceData>>(&param);
    if (!data || !*data) return;
    data_ = *data;
    chosen_ = -1;
    // One empty result per button. Turn checks its index against this list, so it must be sized
    // before a card is turned.
    shown_.assign(CardButtons.size(), nullptr);
    if (engine::Button* close = CloseButton.Get()) close->GetNode()->SetActive(false);
    for (const auto& button : CardButtons) Utility::SetInteractable(button, true);
    if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(false);
    Utility::SetActive(TipNode, true);
    for (const auto& mark : CardMarks) Utility::SetActive(mark, false);
}

// May run many times before the confirmation; the last card picked counts.
void HopscotchTrioPopupView::Choose(int32_t index) {
    chosen_ = index;
    if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(true);
    Utility::SetActive(TipNode, false);
    Utility::ShowOneNode(&CardMarks, index);
}

// The name, reward and animator lists may be shorter than the button list, so each is checked by
// itself. A result without a name hides the name text, so a null result is allowed here too.
void HopscotchTrioPopupView::Turn(size_t card, const std::shared_ptr<Yield>& result) {
    if (card >= shown_.size()) return;
    shown_[card] = result;
    if (card < CardAnimators.size())
        if (engine::Animator* animator = CardAnimators[card].Get()) animator->SetTrigger(TurnTrigger);
    if (card < CardRewards.size())
        if (UiYield* rewards = CardRewards[card].Get()) rewards->Init(result);
    if (card < CardNames.size()) {
        const std::string name = GetName(result.get());
        Utility::SetTextContent(CardNames[card], name.empty() ? std::string() : I18N::GetString(name));
        if (engine::Text* text = CardNames[card].Get()) text->GetNode()->SetActive(!name.empty());
    }
}

void HopscotchTrioPopupView::ConfirmButtonClick() {
    if (!data_ || chosen_ < 0) return;
    if (engine::Button* confirm = ConfirmButton.Get()) confirm->GetNode()->SetActive(false);
    // Locks the choice. ShowRemain reads chosen_ a second later, and a new pick in between would
    // turn the wrong cards.
    for (const auto& button : CardButtons) Utility::SetInteractable(button, false);
    Turn(static_cast<size_t>(chosen_), data_->YieldResult);
    StartRoutine(ShowRemain());
}

engine::Routine HopscotchTrioPopupView::ShowRemain() {
    co_await engine::WaitForSeconds(1.0);
    size_t k = 0;
    // k counts the cards not chosen, not all cards. With three cards and card 1 chosen, card 0
    // takes the expired prize 0 and card 2 takes prize 1.
    for (size_t card = 0; card < CardButtons.size(); ++card) {
        if (static_cast<int32_t>(card) == chosen_) continue;
        // A card past the prizes not won stays face down and empty.
        if (data_ && k < data_->ExpiredYieldResult.size()) Turn(card, data_->ExpiredYieldResult[k]);
        ++k;
    }
    co_await engine::WaitForSeconds(1.0);
    if (engine::Button* close = CloseButton.Get()) close->GetNode()->SetActive(true);
}

// Only the first item counts. A unified attribute other than the gem is looked up by the id inside
// its attribute object, not by the item's own id.
std::string HopscotchTrioPopupView::GetName(const Yield* yield) {
    if (!yield || yield->Items.empty() || !yield->Items.front()) return {};
    const YieldItem& item = *yield->Items.front();
    const std::string type = item.Type.value_or("");
    const std::string id = item.Id.value_or("");
    if (type == YieldItemType::UnifiedAttr) {
        if (id == "u-p-gem") return "attr_gem";
        const auto* unified = dynamic_cast<const YieldItemUnifiedAttr*>(&item);
        const auto* attr = unified ? dynamic_cast<const UnifiedAttrItem*>(unified->UnifiedAttr.get()) : nullptr;
        if (attr)
            if (const GdsItem* design = OptionalRecord(GdsManager::IdItemDictionary, attr->Id))
                return design->DisplayName;
        return {};
    }
    // Hero ids carry two characters in front of the table key, so "ab123" looks up "123". An id of
    // two characters or fewer would leave no key.
    if (type == YieldItemType::Hero && id.size() > 2)
        if (const GdsHero* hero = OptionalRecord(GdsManager::IdHeroDictionary, std::string_view(id).substr(2)))
            return hero->DisplayName;
    return {};
}

void HopscotchTrioPopupView::AfterBaseOnEnable() {
    cardTokens_.clear();
    // Each listener keeps its own copy of the index, and the tokens are stored in button order so
    // that AfterBaseOnDisable can pair them again.
    for (size_t i = 0; i < CardButtons.size(); ++i)
        cardTokens_.push_back(Utility::AddButtonClickListener(
            CardButtons[i], [this, index = static_cast<int32_t>(i)] { Choose(index); }));
    confirmToken_ = Utility::AddButtonClickListener(ConfirmButton, [this] { ConfirmButtonClick(); });
    closeToken_ = Utility::AddButtonClickListener(CloseButton, [this] { CloseMethod(); });
}

void HopscotchTrioPopupView::AfterBaseOnDisable() {
    // Bounded by both lists, since a token without its button, or a button without a token, has
    // nothing to remove.
    for (size_t i = 0; i < cardTokens_.size() && i < CardButtons.size(); ++i)
        Utility::RemoveButtonClickListener(CardButtons[i], cardTokens_[i]);
    cardTokens_.clear();
    Utility::RemoveButtonClickListener(ConfirmButton, confirmToken_);
    Utility::RemoveButtonClickListener(CloseButton, closeToken_);
}

void HopscotchTrioPopupView::Register() {
    using engine::AddField;
    using V = HopscotchTrioPopupView;
    if (engine::ComponentRegistry::Instance().Find(Name)) return;
    auto& type = RegisterScreenType<V>(Name);
    AddField(type, "CardButtons", &V::CardButtons);
    AddField(type, "CardNames", &V::CardNames);
    AddField(type, "CardMarks", &V::CardMarks);
    AddField(type, "CardRewards", &V::CardRewards);
    AddField(type, "CardAnimators", &V::CardAnimators);
    AddField(type, "ConfirmButton", &V::ConfirmButton);
    AddField(type, "CloseButton", &V::CloseButton);
    AddField(type, "TipNode", &V::TipNode);
}

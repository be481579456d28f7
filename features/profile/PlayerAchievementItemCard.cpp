/*
 * Fills one card with a label and value pair, and registers the card type with its two text fields
 * under their names.
 */
#include "features/profile/PlayerAchievementItemCard.h"

#include "foundation/PlinthUtils.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/ComponentRegistry.h"

void PlayerAchievementItemCard::SetData(const std::pair<std::string, std::string>& data) {
    PlinthUtils::Utility::SetTextContent(TitleText, data.first);
    PlinthUtils::Utility::SetTextContent(DataText, data.second);
}

// Static, so Layout can hand it to RefreshItemList as the callback that fills each card.
void PlayerAchievementItemCard::ProcessItemCard(PlayerAchievementItemCard* card,
                                                const std::pair<std::string, std::string>& data) {
    if (card) card->SetData(data);
}

void PlayerAchievementItemCard::RegisterType() {
    using T = PlayerAchievementItemCard;
    auto& registry = engine::ComponentRegistry::Instance();
    // A repeated call finds the type and stops here, so the fields are added once.
    if (registry.Find("PlayerAchievementItemCard")) return;
    auto& type = registry.Register<T>("PlayerAchievementItemCard", engine::PhaseNone);
    engine::AddField(type, "TitleText", &T::TitleText);
    engine::AddField(type, "DataText", &T::DataText);
}

/*
 * Feeds the hero detail page from one of two sources: a hero named by instance or design id, or
 * another player's record handed over whole. Both SetData overloads note the source and announce a
 * change; UpdateInternalData then fills the display model from that source and derives the page's
 * flags, with the talent card last because it reads three of them. While active, the model listens
 * for player data changes. That listener captures `this`, so its token has to be removed before
 * the model is destroyed.
 */
#include "ui/cards/HeroDetailPageModelView.h"

#include <limits>

#include "base/Exceptions.h"

#include "foundation/I18N.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/skills/GdsSkill.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "gamedata/units/GdsGrowStar.h"
#include "gamedata/units/GdsHero.h"
#include "gamedata/units/GdsTalent.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Log.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"
#include "ui/cards/HeroCardStarList.h"
#include "ui/cards/HeroUtil.h"
#include "ui/respond/AnyDataChangeListener.h"

namespace {

constexpr const char* TalentIconRoot = "Talent/Sprites/Icons/";

}  // namespace

HeroDetailPageModelView::~HeroDetailPageModelView() { Unsubscribe(); }

std::shared_ptr<UserData> HeroDetailPageModelView::UserData() { return UserDataUpdateManager::UserDataInstance; }

void HeroDetailPageModelView::SetData(const std::string& id, const std::string& baseId) {
    Id = id;
    BaseId = baseId;
    // UpdateInternalData picks its source by this flag, so it has to be reset here or the page
    // would stay on the observed hero.
    _isOtherHero = false;
    _otherPlayerHeroData.reset();
    InvokeDataChangeEvent();
}

void HeroDetailPageModelView::SetData(std::shared_ptr<::HeroData> heroData,
                                      const std::vector<std::shared_ptr<EquipmentData>>& equipments) {
    // Checked before any field is written, so a null record leaves the current hero in place.
    if (!heroData) throw ArgumentException("Value cannot be null.", "heroData");
    Id = heroData->Id;
    BaseId = heroData->BaseId;
    _isOtherHero = true;
    _otherPlayerHeroData = std::move(heroData);
    // Starts from an empty map, so no piece of a previously observed hero is counted for this one.
    _equipmentInfos = WornEquipments();
    for (const std::shared_ptr<EquipmentData>& piece : equipments) {
        // The list may mix pieces of several heroes. Pieces with an empty HeroId are dropped even
        // when the record's own id is empty, where a plain comparison would match them.
        if (!piece || piece->HeroId.empty() || piece->HeroId != _otherPlayerHeroData->Id) continue;
        try {
            piece->RefreshAttrs();
            // Keyed by part type, so a later piece for the same part replaces the earlier one. A
            // piece that throws here is logged and left out while the others are still worn.
            _equipmentInfos.insert_or_assign(piece->Gds().EquipmentPartType, piece);
        } catch (const std::exception& e) {
            engine::Log::Error("HeroDetailPageModelView: the observed piece " + piece->Id + " is skipped: " + e.what());
        }
    }
    // Set here because UpdateInternalData copies GrowStar from the display model only for heroes
    // given by id.
    GrowStar = _otherPlayerHeroData->GrowStar;
    InvokeDataChangeEvent();
}

int32_t HeroDetailPageModelView::GrowStarUnlockLevel() {
    const GdsGrowStar* rules = nullptr;
    if (GdsManager::IdGrowStarDictionary) GdsManager::IdGrowStarDictionary->TryGetValue(GdsGrowStar::RecordId, rules);
    if (rules && !rules->UnlockCost.empty() && rules->UnlockCost.front())
        return rules->UnlockCost.front()->MinPlayerLevel;
    engine::Log::Error("HeroDetailPageModelView: the grow-star record has no unlock cost");
    return std::numeric_limits<int32_t>::max();
}

void HeroDetailPageModelView::UpdateInternalData() {
    if (!HeroMVO) HeroMVO = std::make_shared<HeroMVOBase>();
    // The instance id takes precedence over the design id. Both go through the same overload,
    // which tries the text as an instance first and as a design second.
    if (_isOtherHero && _otherPlayerHeroData)
        HeroMVO->UpdateFrom(_otherPlayerHeroData, &_equipmentInfos);
    else
        HeroMVO->UpdateFrom(Id.empty() ? BaseId : Id, true);
    if (!_isOtherHero) GrowStar = HeroMVO->GrowStar;
    if (!HeroMVO->GdsHero) return;  // a design the tables lack: nothing more to derive
    const ::GdsHero& design = *HeroMVO->GdsHero;

    IsExpHero = design.HeroType == "1";
    IsSkillBook = design.HeroType == "2";
    // The display model's HeroId is the design's id, so a page opened with an instance id alone
    // gets its BaseId here.
    BaseId = HeroMVO->HeroId;
    IsGetMaxLevel = HeroMVO->CurrentLevel >= HeroMVO->MaxLevel;
    IsGetMaxAscend = HeroMVO->Ascend >= HeroMVO->MaxAscend;
    IsGetMaxSkillLevel = HeroMVO->SkillLevel >= HeroMVO->MaxSkillLevel;
    // MaxLevel is the cap at the current ascension and MaxLevelAttainable the cap at the highest
    // one, so a hero can have reached the first and still be short of the second.
    IsGetMaxLevelAttainable = HeroMVO->CurrentLevel >= HeroMVO->MaxLevelAttainable;

    // Outside the grow-star gate no maximum is reached, so browsing never carries an earlier hero's mark.
    IsCanLevelUp = false;
    IsGetMaxGrowStar = false;
    if (HeroMVO->Star > 2 && design.HeroType == "0") {
        const std::shared_ptr<::UserData> user = UserData();
        // Without a logged-in player the flag stays false and the unlock level is not looked up.
        IsCanLevelUp = user && user->Level >= GrowStarUnlockLevel();
        if (IsCanLevelUp)
            IsGetMaxGrowStar = GrowStar >= HeroCard::GrowStarCeiling(HeroMVO->Star, "HeroDetailPageModelView");
    }

    ShowTab = design.GetMaxAscend() > 2;
    UpdateTalentCard(design);
}

void HeroDetailPageModelView::UpdateTalentCard(const ::GdsHero& design) {
    // The card is reserved for a hero with ascension, skill and level all at their highest. The
    // talent texts keep their old values when it is hidden, so HasTalent has to be read before
    // them.
    if (!(IsGetMaxAscend && IsGetMaxSkillLevel && IsGetMaxLevelAttainable)) {
        HasTalent = false;
        return;
    }
    HasTalent = design.TalentTree && !design.TalentTree->empty();
    if (!HasTalent) return;
    const GdsTalentTree& tree = RequiredRecord(GdsManager::IdTalentTreeDictionary, *design.TalentTree);
    // The first point of the first level is indexed below, so each step to it is checked here.
    if (tree.Tree.empty() || !tree.Tree[0] || tree.Tree[0]->TalentPoints.empty()) {
        engine::Log::Error("HeroDetailPageModelView: the talent tree " + *design.TalentTree + " has no first point");
        HasTalent = false;
        return;
    }
    // This point stands for the whole signature line: its name and icon head the card even while
    // nothing is learned, and its icon identifies the deeper points of the same line.
    const ::GdsTalentPoint& point = RequiredRecord(GdsManager::IdTalentPointDictionary, tree.Tree[0]->TalentPoints[0]);
    TalentIconAddress = TalentIconRoot + point.Icon;
    TalentName = I18N::GetString(point.DisplayName);
    const std::shared_ptr<::HeroData>& record = HeroMVO->HeroData;
    TalentLevel = record ? record->TalentLevel() : 0;
    const ::GdsTalentPoint* learned = record ? GdsTalentPoint(record->Talent(), tree, point) : nullptr;
    if (!learned || learned->ExtraSkill.empty())
        TalentDescription = I18N::GetString("talent_not_learn");
    else
        TalentDescription =
            HeroUtil::GetSkillDescription(RequiredRecord(GdsManager::IdSkillDictionary, learned->ExtraSkill), 0, 0, 0);
}

// The change details are not examined, so a change to another hero of the player refreshes the
// page as well.
void HeroDetailPageModelView::HeroChangeEvent(UserDataChangeTypeEnum kind, const CommandChangeInfo&) {
    if (kind == UserDataChangeTypeEnum::HeroChange || kind == UserDataChangeTypeEnum::EquipmentChange)
        InvokeDataChangeEvent();
}

void HeroDetailPageModelView::Activate() {
    ModelViewBase::Activate();
    // Drops an earlier subscription first; activating twice would otherwise overwrite the token
    // and leave a listener that can no longer be removed.
    Unsubscribe();
    dataChangeToken_ = AnyDataChangeListener::AnyDataChangeEvent.Add(
        [this](UserDataChangeTypeEnum kind, const CommandChangeInfo& info) { HeroChangeEvent(kind, info); });
}

// With both ids empty DataReady turns false. The worn pieces may stay, since they are read only
// for an observed hero and the SetData that sets one rebuilds them.
void HeroDetailPageModelView::Deactivate() {
    ModelViewBase::Deactivate();
    Unsubscribe();
    Id.clear();
    BaseId.clear();
    _otherPlayerHeroData.reset();
    _isOtherHero = false;
}

// Forgets the hero but, unlike Deactivate, keeps the subscription.
void HeroDetailPageModelView::ClearData() {
    Id.clear();
    BaseId.clear();
    _otherPlayerHeroData.reset();
    _isOtherHero = false;
}

void HeroDetailPageModelView::Unsubscribe() {
    // Zero stands for "not subscribed", so Deactivate followed by the destructor removes the
    // listener once.
    if (dataChangeToken_ != 0) AnyDataChangeListener::AnyDataChangeEvent.Remove(dataChangeToken_);
    dataChangeToken_ = 0;
}

const GdsTalentPoint* HeroDetailPageModelView::GdsTalentPoint(std::string_view talent, const GdsTalentTree& tree,
                                                              const ::GdsTalentPoint& point) {
    const ::GdsTalentPoint* learned = nullptr;
    // The walk does not stop at an unset layer, and a later match overwrites an earlier one. If
    // the first points carry icons A, B, A and layers 0 and 2 are set, the result is the point of
    // layer 2; with layer 0 alone set, it is that of layer 0.
    for (size_t layer = 0; layer < tree.Tree.size(); ++layer) {
        const auto& level = tree.Tree[layer];
        if (!level || level->TalentPoints.empty()) continue;
        const ::GdsTalentPoint& first = RequiredRecord(GdsManager::IdTalentPointDictionary, level->TalentPoints[0]);
        if (first.Icon != point.Icon) continue;
        // A text shorter than its tree (a malformed server value) leaves the deeper layers unset.
        if (layer >= talent.size()) continue;
        if (HeroData::GetTalent(talent, static_cast<int32_t>(layer)) != HeroTalentItemSettingEnum::NotSet)
            learned = &first;
    }
    return learned;
}

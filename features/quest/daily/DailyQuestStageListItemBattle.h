#pragma once
// A row of the daily stage list for a stage that can be fought now (Battle) or waits for the stage before it
// (NextBattle: its button disabled, its background masked): the number, the new mark, the world-energy cost,
// the element the enemies are immune to, the team power and the first-clear rewards. Its button opens the team
// editor for the daily quest fight.

#include <cstdint>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsStage;
class UiYield;

class DailyQuestStageListItemBattle : public engine::Component {
public:
    static constexpr const char* NewSpritePath = "Quest/DailyQuest/DailyQuestNew";
    // The game languages that have their own new mark; any other shows the English one.
    static constexpr int32_t EnglishLanguage = 10;
    static constexpr int32_t NewMarkLanguages[] = {10, 22, 23, 30, 40, 41};

    engine::NodeRef BgCanBattleRoot;
    engine::NodeRef BgCannotBattleRoot;
    engine::NodeRef BgCannotBattleMaskRoot;
    engine::NodeRef NewRoot;
    engine::NodeRef AttrDefRoot;
    engine::Ref<engine::Image> NewImg;
    engine::Ref<engine::Image> AttrDefImg;
    engine::Ref<engine::Text> NumText;
    engine::Ref<engine::Text> AttrAtkText;
    engine::Ref<engine::Text> AttrDefText;
    engine::Ref<engine::Text> CostText;
    engine::Ref<UiYield> RewardList;
    // Template data: text keys of the immunities, indexed by element number.
    std::vector<std::string> ReflectI18nTexts;
    engine::Ref<engine::Button> BattleBtn;
    // The sprite address prefix of the new mark, followed by the language number.
    std::string NewImgPath = NewSpritePath;
    // The stage of the last fill; null before it or for a stage the table lacks.
    const ::GdsStage* GdsStage = nullptr;

    void SetBattle(int32_t index, const std::string& stageId, bool isNew);
    void SetNextBattle(int32_t index, const std::string& stageId, bool isNew);
    void SetNew(bool isNew);
    void ShowDetails(int32_t index, const std::string& stageId);
    // Masked: the waiting background; otherwise the fightable one.
    void ShowBgOrMask(bool mask);
    void OnBattleBtnClick();

    // The language number of the new-mark sprite for a game language.
    static int32_t NewMarkLanguage(int32_t systemLanguage);

    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadSprite(const engine::Ref<engine::Image>& image, const std::string& path);

    EventToken battleToken_ = 0;
};

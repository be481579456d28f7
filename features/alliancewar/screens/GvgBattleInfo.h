#pragma once
// The war's battle information panel: both alliances with names, flags, icons and scores, the score bar, the
// war energies, the stage buffs, the phase text with its countdown and the result of a finished war. The war
// page of the hall shows the buffs in the hall form, the war HUD in the map form.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/alliancewar/model/AllianceWarInfo.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"
#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class FloatTarget;
class ShowTimeText;
enum class FloatViewAlignmentType : int32_t;

class GvgBattleInfoModelView : public ModelViewBase {
public:
    ::AllianceWarStatus AllianceWarStatus = ::AllianceWarStatus::GapPeriod;
    int32_t NextTimeDownTime = 0;
    int32_t AllianceWarEndTime = 0;
    bool IsBye = false;
    bool AllianceWarSettingApply = false;
    bool ShowBaseInfo = false;
    bool ShowEnergyInfo = false;
    bool ShowResult = false;
    ::AllianceWarResult AllianceWarResult = ::AllianceWarResult::Null;
    std::string MyAllianceId;
    std::string MyAllianceName;
    std::string MyAllianceFrame;
    std::string MyAllianceIcon;
    std::string OtherAllianceId;
    std::string OtherAllianceName;
    std::string OtherAllianceFrame;
    std::string OtherAllianceIcon;
    int32_t MyAllianceScore = 0;
    int32_t OtherAllianceScore = 0;
    int32_t MyAllianceEnergy = 0;
    int32_t OtherAllianceEnergy = 0;
    float ScoreProgress = 0.5f;
    std::string StageSkillId;
    std::vector<std::string> SuperStageSkillId;
    bool IsSuper = false;

    bool DataReady() const override;
    void UpdateInternalData() override;
    // Asks for one recomputation.
    void RefreshView();

    // The tug-of-war value of two scores: 0.5 for two zeros, else own / (own + enemy), kept within
    // [0.2, 0.8].
    static float ScoreBar(int32_t own, int32_t enemy);

private:
    void DefaultShow(bool base);
    void AllianceShow(bool result, bool base, bool energy);

    bool _refreshView = false;
};

class GvgBattleInfo : public ViewBase<GvgBattleInfoModelView> {
public:
    static constexpr const char* DefaultFlagPath = "Alliance/Sprites/DefaultFlag";
    static constexpr const char* UnknownName = "？？？";

    engine::Ref<engine::Slider> ScoreSlider;
    engine::Ref<engine::Text> MyAllianceScoreText;
    engine::Ref<engine::Text> MyAllianceNameText;
    engine::Ref<engine::Image> MyAllianceFlagImage;
    engine::Ref<engine::Image> MyAllianceIconImage;
    engine::Ref<engine::Button> MyAllianceButton;
    engine::Ref<engine::Text> OtherAllianceScoreText;
    engine::Ref<engine::Text> OtherAllianceNameText;
    engine::Ref<engine::Image> OtherAllianceFlagImage;
    engine::Ref<engine::Image> OtherAllianceIconImage;
    engine::Ref<engine::Button> OtherAllianceButton;
    engine::NodeRef MyAllianceEnergyPanel;
    engine::Ref<engine::Text> MyAllianceEnergyText;
    engine::NodeRef OtherAllianceEnergyPanel;
    engine::Ref<engine::Text> OtherAllianceEnergyText;
    engine::NodeRef BuffPanel;
    engine::Ref<engine::Image> BattleBuffIcon;
    engine::Ref<engine::Text> BattleBuffNameText;
    engine::Ref<FloatTarget> BuffFloatTarget;
    engine::NodeRef SuperBuff1Panel;
    engine::Ref<engine::Image> SuperBuff1Icon;
    engine::Ref<engine::Text> SuperBuff1NameText;
    engine::Ref<FloatTarget> SuperBuff1FloatTarget;
    engine::NodeRef SuperBuff2Panel;
    engine::Ref<engine::Image> SuperBuff2Icon;
    engine::Ref<engine::Text> SuperBuff2NameText;
    engine::Ref<FloatTarget> SuperBuff2FloatTarget;
    engine::NodeRef BaseInfoPanel;
    engine::NodeRef InfoPanel;
    engine::Ref<engine::Text> TipText;
    engine::Ref<ShowTimeText> CountDown;
    engine::NodeRef ResultPanel;
    engine::NodeRef WinPanel;
    engine::NodeRef FailPanel;
    engine::NodeRef DownTimePanel;

    // Stores the buff form (true: the hall's) and asks for a refresh.
    void RefreshView(bool showBuffInAllianceView);
    // The phase text key the base panel shows with the base information; empty for none.
    static std::string PhaseTextKey(const GvgBattleInfoModelView& model);

    void MyAllianceClick();
    void OtherAllianceClick();
    // The buff tip of the skill at the float target (index 0 the stage buff, 1 and 2 the super buffs).
    void ShowBuffTip(int32_t index, FloatViewAlignmentType alignment, float disX, float disY);

    static void RegisterType();

protected:
    void Refresh() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowBuff(const engine::NodeRef& panel, const engine::Ref<engine::Image>& icon,
                  const engine::Ref<engine::Text>& name, const std::optional<std::string>& skillId);

    bool _showBuffInAllianceView = false;
    std::vector<std::shared_ptr<void>> _subscriptions;
};

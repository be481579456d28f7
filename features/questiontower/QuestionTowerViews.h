/*
 * Splits the quiz into a model, a screen and its choice rows, with two separate components that
 * show the tower's state outside the screen. Screen and rows are linked by the row class's static
 * event, which carries an index that the screen turns into a choice key. The bubble and the icon
 * take their state from the player's record and not from the screen's model. The public references
 * are bound by name from templates and may be empty.
 */
#pragma once
// The question tower's quiz screen with its choice rows, the bubble over the city's ad-tower building and the
// icon that cycles through pictures while a question is held.

#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "foundation/ui/FloatTarget.h"
#include "net/records/QuestionTowerInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"
#include "platform/engine/tween/Tween.h"
#include "ui/framework/AbstractUiViewBase.h"
#include "ui/framework/ModelViewBase.h"

class FloatTarget;
class ShowTimeText;
class UiYield;
struct QuestionTowerData;
namespace engine {
class Animator;
}

// A row acts on this value alone: CanNotQuest meets a tap with a notice, Questing picks the row,
// HaveQuested ignores it. The answer event sets the last one, and it holds until the rows are
// rebuilt.
enum class QuestionTowerState : int32_t { CanNotQuest = 0, Questing = 1, HaveQuested = 2 };

// One choice row: its index from 0, its choice (a text key, also the id sent back) and its state.
struct QuestionTowerItemData {
    int32_t Index = 0;
    std::string Choice;
    QuestionTowerState State = QuestionTowerState::CanNotQuest;
};

// One choice to tap. It hears picks and answers only between OnEnable and OnDisable, so a disabled
// row keeps its old look.
class QuestionTowerItemView : public engine::Component {
public:
    static constexpr const char* TypeName = "QuestionTowerItemView";
    // Just the opening tags; Wrap supplies the closing one.
    static constexpr const char* NormalColor = "<color=#86582a>";
    static constexpr const char* SelectColor = "<color=#d75f36>";

    engine::Ref<engine::Text> ChoiceText;
    engine::Ref<engine::Button> Button;
    engine::NodeRef TrueNode;
    engine::NodeRef FalseNode;
    engine::NodeRef SelectNode;

    // A choice picked: its index.
    static inline Event<int32_t> QuestionTowerItemChange;
    // Drops whatever is still subscribed, since the event is not tied to the life of any row.
    static void ResetStaticFields() { QuestionTowerItemChange.Clear(); }

    void SetData(const QuestionTowerItemData& data);
    const QuestionTowerItemData& Data() const { return _data; }
    void OnClick();

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unbind();
    void Picked(int32_t index);
    void Answered(const std::string& self, const std::string& correct);
    void Wrap(const char* color);

    QuestionTowerItemData _data;
    EventToken _picked = 0, _answered = 0;
};

// Holds the question on show. The question comes from the info reply, the record from the user,
// and each is updated by its own method.
class QuestionTowerMainModelView : public ModelViewBase {
public:
    QuestionTowerInfo Info;
    // The leading colons are needed because the member bears the same name as its type.
    std::shared_ptr<::QuestionTowerData> QuestionTowerData;

    // A question id is the sign that a reply has arrived. ClearData empties it, so the model is
    // not ready again until the next one.
    bool DataReady() const override { return !Info.QuestionId.empty(); }
    void UpdateInternalData() override;
    void SetData(const QuestionTowerInfo& info);
    void ClearData() override { Info = QuestionTowerInfo(); }
};

class QuestionTowerMainView : public AbstractUiViewBase<QuestionTowerMainModelView> {
public:
    static constexpr const char* Name = "QuestionTowerMainView";

    engine::Ref<engine::Text> InfoText;
    engine::Ref<engine::Button> ConfirmButton;
    engine::NodeRef ConfirmText;
    engine::Ref<::UiYield> BaseReward;
    engine::Ref<::UiYield> HighReward;
    engine::NodeRef BaseRewardCollectedTip;
    engine::NodeRef HighTrueTip;
    engine::NodeRef HighFalseTip;
    engine::Ref<engine::Button> CollectProcessButton;
    // Lit from the front, one for each point of progress. The list may be shorter than the box
    // size; what exceeds it shows in the text alone.
    std::vector<engine::NodeRef> ProcessNodes;
    engine::Ref<engine::Text> ProcessText;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef ShowTimeNode;
    engine::NodeRef AnswerContent;
    engine::Ref<QuestionTowerItemView> QuestionTowerItemTemplate;
    engine::Ref<::FloatTarget> FloatTargetDesc;
    engine::NodeRef Mask;

    std::string ViewName() const override { return Name; }
    std::string ViewPath() const override { return RegisteredViewPath(Name); }
    UiLayerEnum ViewLayer() const override { return RegisteredViewLayer(Name, UiLayerEnum::Popup); }
    // Every opening starts questing and asks for the held question.
    void SetData(const std::any& param) override;

    QuestionTowerState State() const { return _state; }
    const std::string& Picked() const { return _currentSelectIndex; }
    const std::vector<engine::Ref<QuestionTowerItemView>>& Items() const { return _items; }

    void ConfirmClick();
    // Claims the box once its progress is full.
    void CollectProcess();

    static void RegisterType();

protected:
    void Refresh() override;
    void AfterBaseOnEnable() override;
    void BeforeBaseOnDisable() override;
    void OnStart() override;

private:
    void Unbind();
    void RefreshProgress();
    void ApplyAnswerState();
    void Answered(const std::string& self, const std::string& correct);
    void ShowRulesTip(FloatViewAlignmentType alignment, float disX, float disY);
    const ::QuestionTowerData* Record() const;

    QuestionTowerState _state = QuestionTowerState::Questing;
    std::vector<QuestionTowerItemData> _rows;
    std::vector<engine::Ref<QuestionTowerItemView>> _items;
    // Holds the picked choice's key, such as q_blue, and not an index. Empty means nothing is
    // picked, which makes the confirm button ask for a choice.
    std::string _currentSelectIndex;
    // A token is 0 while its listener is not attached.
    EventToken _confirm = 0, _box = 0, _picked = 0, _info = 0, _reward = 0, _process = 0, _adjust = 0;
};

// The bubble over the ad-tower building: nothing without a held question, a countdown while waiting, else a
// beating play icon; its button opens the quiz.
class QuestionTowerBubble : public engine::Component {
public:
    static constexpr const char* TypeName = "QuestionTowerBubble";
    // Has to match a state name in the bound animator's controller, or no beat is seen.
    static constexpr const char* HeartbeatState = "BubbleHeartbeat";

    engine::NodeRef WaitingIcon;
    engine::Ref<engine::Button> Button;
    engine::Ref<::ShowTimeText> CountDownText;
    engine::NodeRef BgNode;
    engine::NodeRef PlayIcon;
    engine::Ref<engine::Animator> Animator;
    // In seconds; a template can set it through the registered field.
    float AnimatorInterval = 1.0f;

    void Refresh();
    bool Beating() const { return _beat.IsRunning(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Heartbeat();

    engine::RoutineHandle _beat;
    EventToken _answered = 0, _click = 0;
};

// Cycles its picture through ShufflingList, fading out and in, while the player holds a question.
class QuestionTowerShuffling : public engine::Component {
public:
    static constexpr const char* TypeName = "QuestionTowerShuffling";

    std::vector<std::string> ShufflingList;
    engine::NodeRef NormalIcon;
    engine::Ref<engine::Image> ShufflingIcon;
    float Interval = 2.0f;
    // Spent twice on each change, once out and once in: 0.6 seconds by default, which fits inside
    // the 2 seconds of Interval.
    float FadeInterval = 0.3f;

    int32_t NextIndex() const { return _index; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Cycle();
    void Load(const std::string& path);

    // The picture that the next change will load, not the one on show.
    int32_t _index = 0;
    engine::RoutineHandle _cycle;
    engine::SequencePtr _fade;
};

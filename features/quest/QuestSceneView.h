#pragma once
// The Quest scene's component: the player's running quest sets on the scene's anchors and the entry of at
// most one challenge event. It plays a cleared focused quest's closing dialogue once, fades the other nodes
// out while a set is focused, returns the HUD to its map look when the quest flow ends, and rebuilds a second
// after the server pushes changes (one rebuild pending at a time).

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/Event.h"
#include "net/CommandChangeInfo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Node.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

class ChallengeEventEntryView;
class QuestSetItemView;

class QuestSceneView : public engine::Component {
public:
    static constexpr double FadeDuration = 0.25;
    static constexpr double PushRebuildDelay = 1.0;

    std::vector<engine::NodeRef> QuestPositions;

    ChallengeEventEntryView* GetChallengeEventEntryViewById(const std::string& challengeEventId) const;
    QuestSetItemView* GetQuestSetItemViewById(const std::string& questSetId) const;
    bool IsQuestSetFocused() const { return _isQuestSetFocused; }

    // Fades every sprite and text under root in or out over FadeDuration, then sets the target state (or calls
    // the completion instead). With considerRoot, a root already in the target state is left alone.
    static void SetNodeActiveProgressive(engine::Node* root, bool active, std::function<void()> completeAction = {},
                                         bool considerRoot = true);
    static void ResetStaticFields() {}
    static void Register();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ClearAnchors();
    void PlaceQuestSetsAndChallengeEvent();
    void ChangeActiveState(bool active);
    void ReturnHudToMapLook();
    void OnHudModeChange(bool toProvince);
    void OnFocusChange(bool focused);
    void OnPushNewQuestSet();
    void OnQuestComplete(const CommandChangeInfo& info);
    engine::Node* Anchor(int32_t index) const;
    engine::Routine DelayedRebuild();

    std::map<std::string, engine::Ref<QuestSetItemView>> questSetViews_;
    std::map<std::string, engine::Ref<ChallengeEventEntryView>> challengeEventViews_;
    bool _isQuestSetFocused = false;
    bool rebuildPending_ = false;
    engine::NodeRef challengeEventEntry_;
    Event<bool>::Subscription hudModeSubscription_;
    Event<bool>::Subscription focusSubscription_;
    Event<const CommandChangeInfo&>::Subscription pushSubscription_;
    Event<const CommandChangeInfo&>::Subscription completeSubscription_;
};

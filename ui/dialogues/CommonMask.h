#pragma once
// The mask shown while the client waits for the server. It blocks touches, shows the caller's text (or the
// default waiting text), and after ShowReloadBtnTime seconds of real time offers a soft reload. Shown and
// hidden as a whole: showing it again while shown only replaces the text; each new showing restarts the delay.

#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Widgets.h"

class CommonMask : public engine::Component {
public:
    // The localised default text.
    static constexpr const char* DefaultInfoKey = "ui_waiting_too_long";

    engine::Ref<engine::Button> ReloadButton;
    // Real seconds before ReloadButton shows (set in the template).
    float ShowReloadBtnTime = 10.0f;
    engine::Ref<engine::Text> NoticeInfoText;

    // Hides the reload button of the shown mask for the rest of this showing (fight starts raise it while they
    // wait for the fight to begin).
    static inline Event<> HideReloadBtnEvent;

    // Stores the caller's text and shows it; none shows the default text.
    void SetInfo(const std::optional<std::string>& info);
    void HideReloadBtn();
    // Records the reload analytics entry, then reloads.
    void ReloadButtonClick();
    // The top active screens of the Base, Normal and Popup layers, in that order; a layer without one is skipped.
    static std::vector<std::string> GetActiveViewNames();

    static void ResetStaticFields();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine ShowReloadBtnDelay();
    const std::string& ShownInfo() const { return _noticeInfo ? *_noticeInfo : _defaultInfo; }

    engine::RoutineHandle _showReloadBtnCor;
    std::optional<std::string> _noticeInfo;
    std::string _defaultInfo;
    // Goes with the mask, also when its engine is torn down without disabling it first.
    Event<>::Subscription hideSubscription_;
    EventToken reloadToken_ = 0;
};

#pragma once
// The alliance notice banner of the chat screen's Alliance channel: the alliance's flag, icon and
// announcement. An unread announcement opens its pop-up by itself; once the player has closed the banner it
// stays closed (open button shown) until the soft reload.

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class AllianceNoticeInfo : public engine::Component {
public:
    static constexpr const char* AnnouncementViewName = "AllianceAnnouncementPopupView";

    engine::Ref<engine::Image> FlagImage;
    engine::Ref<engine::Image> IconImage;
    engine::Ref<engine::Text> ContentText;
    engine::NodeRef NoticeInfoPanel;
    engine::Ref<engine::Button> OpenButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> DetailButton;

    void ShowNoticeInfoPanel();
    void RefreshView();
    void OpenButtonClick();
    void CloseButtonClick();
    void DetailButtonClick();

    static bool Closed() { return _status; }
    static void ResetStaticFields() { _status = false; }
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPanel(bool show);

    // The player closed the banner.
    static inline bool _status = false;
    EventToken _openToken = 0;
    EventToken _closeToken = 0;
    EventToken _detailToken = 0;
};

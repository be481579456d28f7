#pragma once
// The choice packages on the main HUD: one entry per held package in the HUD's side list, created on the late
// update after a refresh (at most once every 5 seconds of server time) and on each accepted opening; the
// refresh also runs the opening check outside a tutorial guide. An entry shows the package's name, or for a
// bought unit its due rewards ("ui_be_collected" with their red point) or the countdown to the next one; it
// leaves the list when the unbought package's window ends or every reward is collected, and opens the pop-up.

#include <cstdint>
#include <map>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

namespace engine {
class Template;
}
class GdsChoicePackage;
class HudDropList;
class RedPointButton;
class ShowTimeText;
class ChoicePackageHudView;

class ChoicePackageHudEntry : public engine::Component {
public:
    static constexpr const char* TypeName = "ChoicePackageHudEntry";
    static constexpr const char* CollectKey = "ui_be_collected";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Text> TipText;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::Ref<::RedPointButton> RedPointButton;

    void SetData(const std::string& packageId, ChoicePackageHudView* hudView);
    // Ignored unless packageId is empty or the entry's own.
    void RefreshView(const std::string& packageId);
    const std::string& PackageId() const { return _packageId; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ButtonClick();

    std::string _packageId;
    const GdsChoicePackage* _gdsChoicePackage = nullptr;
    engine::Ref<ChoicePackageHudView> _hudView;
    EventToken _buttonToken = 0;
    EventToken _optionToken = 0;
};

class ChoicePackageHudView : public engine::Component {
public:
    static constexpr const char* TypeName = "ChoicePackageHudView";
    // Seconds of server time between two accepted refreshes.
    static constexpr double CheckTime = 5.0;

    engine::Ref<::HudDropList> HudDropList;

    void RefreshView();
    void CreatChoicePackageHudEntry(const std::string& packageId);
    // Both drop the package's entry from the side list; the expiry also drops the package and refreshes.
    void ChoicePackageGetRewardAll(const std::string& packageId);
    void ChoicePackageExpire(const std::string& packageId);
    // The entry of a package, or null.
    ChoicePackageHudEntry* Entry(const std::string& packageId) const;
    size_t EntryCount() const { return _packageHudButtons.size(); }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void EntryLoaded(const std::string& packageId, const engine::Template& entry);
    bool Forget(const std::string& packageId);

    std::map<std::string, engine::Ref<ChoicePackageHudEntry>, std::less<>> _packageHudButtons;
    int64_t _time = 0;
    EventToken _openToken = 0;
};

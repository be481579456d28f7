#pragma once
// A one-time package's entry in the HUD's drop list: the package icon, the time left (for a tabbed package the
// current tab's, then the package's) and a mark while a free product can be claimed. It hides itself when the
// package's time runs out or it sells out; a tap opens the package's pop-up at once, outside the forced pop-up
// queue.

#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Widgets.h"

class GdsOneTimePackage;
class ShowTimeText;

class PackageHudButton : public engine::Component {
public:
    static constexpr const char* TypeName = "PackageHudButton";

    engine::Ref<engine::Button> Button;
    engine::Ref<engine::Image> Image;
    engine::Ref<::ShowTimeText> ShowTimeText;
    engine::NodeRef FreePanel;

    // Keeps the package id and its design record (none when the table lacks it) and redraws.
    void SetData(const std::string& packageId);
    void RefreshView();
    void ButtonClick();
    void OneTimePackageExpire();
    void OneTimePackageSellOut(const std::string& packageId);

    const std::string& PackageId() const { return packageId; }
    const GdsOneTimePackage* Package() const { return gdsOneTimePackage; }

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string packageId;
    const GdsOneTimePackage* gdsOneTimePackage = nullptr;
    EventToken _buttonToken = 0, _boughtToken = 0, _soldOutToken = 0;
};

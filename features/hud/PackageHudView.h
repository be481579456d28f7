#pragma once
// The HUD's one-time package and lucky-bag entries in the drop list: one entry per package the player holds
// (within its requirements) and per lucky bag in its view window, made from the record's entry template and
// removed when the package expires, sells out or its purchase is refused, or when the bag's time runs out.

#include <cstdint>
#include <map>
#include <string>

#include "base/Event.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class FuDaiHudButton;
class HudDropList;
class PackageHudButton;

class PackageHudView : public engine::Component {
public:
    engine::Ref<::HudDropList> HudDropList;

    void CreatOneTimePackageHudEntry(const std::string& packageId);
    void RemoveOtpButton(const std::string& packageId);
    void CreatFuDaiHudEntry();
    void RemoveFuDaiButton(const std::string& bagId);

    // The entry of a package or bag; null while none exists or its template still loads.
    PackageHudButton* PackageButton(const std::string& packageId) const;
    FuDaiHudButton* FuDaiButton(const std::string& bagId) const;
    bool HasPackage(const std::string& packageId) const { return _packageButtons.contains(packageId); }
    bool HasFuDai(const std::string& bagId) const { return _fuDaiButtons.contains(bagId); }

    // A view destroyed while still enabled leaves no handler on the static notices.
    ~PackageHudView() override;

    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unsubscribe();
    // An entry; no button while its template loads (the load is known by its ticket).
    template <class Button>
    struct Slot {
        engine::Ref<Button> button;
        uint64_t ticket = 0;
    };
    template <class Button>
    void Load(std::map<std::string, Slot<Button>, std::less<>>& slots, const std::string& id,
              const std::string& templatePath, int32_t order);
    template <class Button>
    void Remove(std::map<std::string, Slot<Button>, std::less<>>& slots, const std::string& id);

    std::map<std::string, Slot<PackageHudButton>, std::less<>> _packageButtons;
    std::map<std::string, Slot<FuDaiHudButton>, std::less<>> _fuDaiButtons;
    uint64_t _tickets = 0;
    EventToken _create = 0, _expire = 0, _sellOut = 0, _chargeFail = 0, _fuDaiInfo = 0, _fuDaiExpire = 0;
};

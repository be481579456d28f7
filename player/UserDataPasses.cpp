// The passes of the player state: a record for every design pass at load, the once-a-second check, and the
// rule that offers a battle pass only in the builds its design names.

#include <memory>
#include <string>
#include <vector>

#include "base/Exceptions.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/records/events/GdsBattlePass.h"
#include "gamedata/records/shop/GdsSku.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/RequiredRecord.h"
#include "platform/engine/Log.h"
#include "player/PlayerCommands.h"
#include "player/UserData.h"

void UserData::InitPass() {
    if (!Passes) Passes.emplace();
    if (GdsManager::IdPassDictionary)
        for (const auto& [id, design] : *GdsManager::IdPassDictionary) {
            if (!design || Passes->contains(design->Id)) continue;
            auto pass = std::make_shared<PassData>();
            pass->Id = design->Id;
            Passes->emplace(design->Id, std::move(pass));
        }
    for (const auto& [id, pass] : *Passes) {
        if (!pass) continue;
        try {
            pass->Init(this);
        } catch (const KeyNotFoundException&) {
            // A held pass the design data no longer has: kept as stored, without bonus or reminders' design.
            engine::Log::Warning("Pass \"" + pass->Id + "\" has no design record; it stays unbound");
        }
    }
    if (std::shared_ptr<UserData> self = weak_from_this().lock())
        ExecutePlayerCommand<int64_t, std::shared_ptr<Data>>("pass_change", UpdateTime, self);
}

void UserData::CheckPass(int64_t time) {
    if (!Passes) return;
    // The reminders run commands; the walk goes over the passes as they stood.
    std::vector<std::shared_ptr<PassData>> passes;
    for (const auto& [id, pass] : *Passes)
        if (pass) passes.push_back(pass);
    for (const auto& pass : passes) pass->Check(time);
}

bool UserData::AdjustBattlePassPackage(const std::string&, std::string_view battlePassId) const {
    const GdsBattlePass& battlePass = RequiredRecord(GdsManager::IdBattlePassDictionary, battlePassId);
    return PlinthUtils::Utility::IsIncludePackageName(&battlePass.PackageName);
}

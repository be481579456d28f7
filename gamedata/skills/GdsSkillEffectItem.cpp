/*
 * Builds a skill effect from its JSON row and later swaps its related ids for table records. The
 * row constructor keeps related effects as ids only; Init looks them up and refuses cycles. Two
 * guards share that work: initPath stops a cycle that shows up while lookups are still nested, and
 * CheckNoCycle walks the graph of ids once the direct lookups have returned.
 */
#include "gamedata/skills/GdsSkillEffectItem.h"

#include <algorithm>

#include "gamedata/skills/SkillTables.h"
#include "gamedata/store/JsonRows.h"

namespace {

// The effects whose Init is running on this thread, outermost first. Decoding a binary effect resolves its
// related effects, which decodes them in turn; an id met again on this path is a cycle.
thread_local std::vector<std::string_view> initPath;

// Keeps one id on initPath for the length of a scope, so the path is restored even when a lookup
// throws. It stores a view, so the id must outlive the entry; a copy would pop twice.
class InitPathEntry {
public:
    explicit InitPathEntry(std::string_view id) { initPath.push_back(id); }
    ~InitPathEntry() { initPath.pop_back(); }
    InitPathEntry(const InitPathEntry&) = delete;
    InitPathEntry& operator=(const InitPathEntry&) = delete;
};

// The text starts at the first occurrence of the repeated id, leaving out what led there: path A,
// B, C with B repeated gives "B -> C -> B".
[[noreturn]] void FailCycle(const std::vector<std::string_view>& path, std::string_view repeated) {
    auto from = std::find(path.begin(), path.end(), repeated);
    std::string text;
    for (auto it = from; it != path.end(); ++it) text += std::string(*it) + " -> ";
    text += std::string(repeated);
    throw InvalidOperationException("skill effects refer to each other in a cycle: " + text);
}

// Walks the related ids from one effect, depth first; fails when a path comes back to an effect on it.
void CheckNoCycle(const GdsSkillEffectItem& effect, std::vector<std::string_view>& path, StringSet& done) {
    path.push_back(effect.Id);
    if (effect._relatedEffectIds) {
        for (const auto& id : *effect._relatedEffectIds) {
            if (std::find(path.begin(), path.end(), id) != path.end()) FailCycle(path, id);
            if (done.contains(id)) continue;
            if (const GdsSkillEffectItem* related = SkillTables::Effect(id)) CheckNoCycle(*related, path, done);
        }
    }
    // Marked only once its whole subtree is walked, so an effect shared by two branches is visited
    // once and is not mistaken for a cycle.
    done.insert(effect.Id);
    path.pop_back();
}

}  // namespace

GdsSkillEffectItem::GdsSkillEffectItem(const GdsJsonRow& row) : GdsAbstractBase(row) {
    TargetCount = static_cast<SkillEffectObject>(ParseTextInt32(row, "target_counts"));
    TargetCondition = static_cast<::TargetCondition>(ParseTextInt32(row, "target_condition"));
    EffectItemData = GdsSkillItemData::Create(Require(row, "skill_effect_item"));
    if (json_rows::HasItems(row, "skill_check_condition")) {
        Conditions.emplace();
        for (const auto& condition : row["skill_check_condition"])
            Conditions->push_back(GdsSkillCondition::Create(condition));
    }
    AccuracyCorrection = Require(row, "accuracy_correction").get<int32_t>();
    const GdsJsonRow& visual = Require(row, "visual_effect");
    // A JSON null leaves the id empty, which VisualEffect answers with null.
    if (!visual.is_null()) _visualEffectId = visual.get<std::string>();
    if (json_rows::HasItems(row, "related_skill_effects"))
        _relatedEffectIds = row["related_skill_effects"].get<std::vector<std::string>>();
}

const GdsSkillVisualEffect* GdsSkillEffectItem::VisualEffect() const {
    if (_visualEffectId.empty()) return nullptr;
    return SkillTables::VisualEffect(_visualEffectId);
}

void GdsSkillEffectItem::Init() {
    if (_relatedEffectIds && !RelatedEffects) {
        if (std::find(initPath.begin(), initPath.end(), Id) != initPath.end()) FailCycle(initPath, Id);
        InitPathEntry entry(Id);
        std::vector<GdsSkillEffectItem*> related;
        related.reserve(_relatedEffectIds->size());
        for (const auto& id : *_relatedEffectIds) related.push_back(SkillTables::Effect(id));
        std::vector<std::string_view> path;
        StringSet done;
        CheckNoCycle(*this, path, done);
        // Assigned only after the check passes, so a failed Init leaves it unset and a later call
        // tries again.
        RelatedEffects = std::move(related);
    }
    HasInit = true;
}

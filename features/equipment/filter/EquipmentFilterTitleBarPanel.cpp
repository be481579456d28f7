/*
 * Turns a header id into the title and, for suits, the bonus text of a group. InitWithEquipmentId
 * finds the piece through the current player, then its design row, and chooses the title by the
 * kind in front of the dash. A suit header goes on to GetSuitAttrData for the sorted bonus lines
 * and passes each to SuitBuffRichText. Both labels are hidden at the start and shown only once
 * their text is ready, so an early return leaves an empty header.
 */
#include "features/equipment/filter/EquipmentFilterTitleBarPanel.h"

#include <algorithm>

#include "base/CompositeFormat.h"
#include "foundation/I18N.h"
#include "gamedata/equipment/GdsEquipment.h"
#include "gamedata/equipment/GdsEquipmentBuff.h"
#include "gamedata/equipment/GdsEquipmentSetting.h"
#include "gamedata/equipment/GdsEquipmentSuit.h"
#include "gamedata/store/GdsManager.h"
#include "gamedata/store/OptionalRecord.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/Node.h"
#include "player/EquipmentData.h"
#include "player/UserData.h"

namespace {

// A null text hides the label's node and leaves its old string in place. An unset label is
// skipped, so the panel works without one.
void ShowText(const engine::Ref<engine::Text>& label, const std::string* text) {
    engine::Text* target = label.Get();
    if (!target) return;
    if (text) target->text = *text;
    if (engine::Node* node = target->GetNode()) node->SetActive(text != nullptr);
}

// The search goes on from the place of the last cut, since the rest of the text has moved there.
// The part must not be empty: an empty one matches at the same place forever.
std::string RemoveAll(std::string text, std::string_view part) {
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
    return text;
}

}  // namespace

void EquipmentFilterTitleBarPanel::InitWithEquipmentId(const std::string& headerId) {
    ShowText(TitleText, nullptr);
    ShowText(DescriptionText, nullptr);
    const size_t dash = headerId.find('-');
    if (headerId.empty() || dash == std::string::npos) return;
    const std::string kind = headerId.substr(0, dash);
    // Takes what lies between the first and second dash, so "suit-p5-1" gives "p5". Without a
    // second dash the count becomes huge and substr stops at the end: "star-p3" gives "p3".
    const std::string pieceId = headerId.substr(dash + 1, headerId.find('-', dash + 1) - dash - 1);
    std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    std::shared_ptr<EquipmentData> piece = user ? user->GetEquipment(pieceId) : nullptr;
    const GdsEquipment* design = piece ? OptionalRecord(GdsManager::IdEquipmentDictionary, piece->BaseId) : nullptr;
    if (!design) return;

    std::string title;
    if (kind == "part") {
        // Only parts 1 to 4 have a title here, such as "equipment_part_2". Another value leaves
        // the header hidden.
        const int32_t part = static_cast<int32_t>(design->EquipmentPartType);
        if (part < 1 || part > 4) return;
        title = I18N::GetString("equipment_part_" + std::to_string(part));
    } else if (kind == "star") {
        title = I18N::GetString("ui_n_stars", {design->Star});
    } else if (kind == "suit") {
        // A piece without a suit and one whose suit id is unknown are treated alike: both get the
        // "ui_in_bulk" title and no description.
        const GdsEquipmentSuit* suit = design->GetSuitId().empty()
                                           ? nullptr
                                           : OptionalRecord(GdsManager::IdEquipmentSuitDictionary, design->GetSuitId());
        if (!suit) {
            title = I18N::GetString("ui_in_bulk");
        } else {
            title = I18N::GetString(suit->DisplayName);
            std::optional<std::vector<SuitEntryAttrData>> lines = GetSuitAttrData(design->GetSuitId());
            if (lines && !lines->empty()) {
                std::string description;
                for (size_t i = 0; i < lines->size(); ++i) {
                    description += SuitBuffRichText((*lines)[i]);
                    // A tab follows the lines at even indexes and a newline those at odd ones,
                    // with nothing after the last. Three lines a, b and c become "a\tb\nc".
                    if (i + 1 < lines->size()) description += i % 2 == 0 ? "\t" : "\n";
                }
                ShowText(DescriptionText, &description);
            }
        }
    } else {
        return;
    }
    ShowText(TitleText, &title);
}

std::optional<std::vector<SuitEntryAttrData>> EquipmentFilterTitleBarPanel::GetSuitAttrData(const std::string& suitId) {
    const GdsEquipmentSuit* suit = OptionalRecord(GdsManager::IdEquipmentSuitDictionary, suitId);
    if (!suit) return std::nullopt;
    std::vector<SuitEntryAttrData> lines;
    for (const auto& [worn, effect] : suit->PartsEffectDict) {
        if (!effect) continue;
        // Each bonus gets its own line, so two bonuses for the same number of pieces give two
        // lines with that number.
        for (const std::string& buffId : effect->PartsEffectList) lines.push_back({{}, worn, buffId, false});
    }
    // The stable sort keeps bonuses with the same number of pieces in the order of their effect
    // list.
    std::stable_sort(lines.begin(), lines.end(), [](const SuitEntryAttrData& a, const SuitEntryAttrData& b) {
        return a.UnLockWearNumber < b.UnLockWearNumber;
    });
    return lines;
}

std::string EquipmentFilterTitleBarPanel::SuitBuffRichText(const SuitEntryAttrData& line) {
    // Only the unit word is wanted here, because the number of pieces is passed to the final text
    // as its own argument.
    const std::string pieces = RemoveAll(I18N::GetString("equipment_piece_n"), "{0}");
    // A bonus id the design does not hold gives a line without description or value rather than an error.
    const GdsEquipmentBuff* buff = OptionalRecord(GdsManager::IdEquipmentBuffDictionary, line.EquipmentBuffId);
    const std::string description = buff ? I18N::GetString(buff->Description) : std::string();
    const int32_t value = buff ? GdsEquipmentSetting::GetEquipmentBuffValue(line.EquipmentBuffId, 0) : 0;
    // Percentages are held in hundredths of a percent: 1250 becomes "+12.50%". Dividing by 100.0
    // keeps the decimals. Other values are shown whole, so 30 becomes "+30".
    const std::string valueText =
        buff && buff->IsPercentage ? base::Format("+{0:F2}%", {value / 100.0}) : base::Format("+{0}", {value});
    return I18N::GetString("ui_equip_suit_buff_desc", {line.UnLockWearNumber, pieces, valueText, description});
}

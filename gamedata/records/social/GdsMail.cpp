/*
 * Fills the two mail records from server JSON rows. The base constructor takes the row first, then
 * each class reads its own keys; titles and texts become one I18NTextDic per array entry.
 */
#include "gamedata/records/social/GdsMail.h"

#include "gamedata/records/alliance/YieldResultEntries.h"
#include "gamedata/store/GdsRow.h"
#include "gamedata/store/JsonRowKinds.h"

using Json = nlohmann::ordered_json;
using GdsRow::Int32;
using GdsRow::Int64;

I18NTextDic::I18NTextDic(const Json& object) {
    json_rows::ObjectOf(object, "a text by language");
    Language = GdsRow::Text(object, "language");
    Content = GdsRow::Text(object, "content");
}

GdsPopupMail::GdsPopupMail(const Json& row) : GdsAbstractBase(row) {
    // Relies on the base constructor having set Id already.
    PopupMailId = Id;
    Requirements = std::make_shared<Cost>(GdsRow::Value(row, "requirements"));
    Rewards = reward_entries::ItemsOf(row, "rewards");
    StartTime = Int64(row, "start_time");
    Title = json_rows::Values<I18NTextDic>(row, "title");
    Content = json_rows::Values<I18NTextDic>(row, "content");
    PopupTemplate = GdsRow::Text(row, "popup_prefab");
    VersionMax = GdsRow::Text(row, "version_max");
    VersionMin = GdsRow::Text(row, "version_min");
    PackageName = json_rows::TextEntries(row, "package_name");
}

GdsYieldMail::GdsYieldMail(const Json& row) : GdsAbstractBase(row) {
    Duration = Int32(row, "duration");
    StartTime = Int64(row, "start_time");
    // A Cost is built even when the key is missing, so such a row gets one without items, not a
    // null pointer.
    Requirements = std::make_shared<Cost>(GdsRow::Value(row, "requirements"));
    Protected = GdsRow::Flag(row, "protected");
}

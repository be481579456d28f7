#pragma once
// Reads of the roster commands' replies. A working server always sends the keys named below; a reply that lacks
// one, or names a hero the player does not own, is logged under the command's name and the command applies
// what it can.

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

class HeroData;
class UserData;

class RosterReply {
public:
    // The text under key; none, logged, when the reply has no text there.
    static std::optional<std::string> Text(std::string_view command, const nlohmann::ordered_json* reply,
                                           std::string_view key);
    // The held hero of the id read under key; null, logged, when the player does not own it.
    static std::shared_ptr<HeroData> Hero(std::string_view command, const UserData& user, const std::string& id,
                                          std::string_view key);
    // Logs each of the keys that the reply lacks (or holds as null).
    static void WarnMissing(std::string_view command, const nlohmann::ordered_json* reply,
                            std::initializer_list<std::string_view> keys);
    // The wear hand-over between the two forms of a special hero: when the wear index has an entry for from,
    // the entry moves to to, from gets an empty worn list and every piece of to's list and of the moved entry
    // names to as its wearer, so the index and the pieces stay in step.
    static void HandOverEquipment(UserData& user, HeroData& from, HeroData& to);
};

/*
 * Loads assets by address through the engine's catalogue and decides how long each loaded
 * reference is held. A request passes the sprite-to-atlas redirection, then the address mapping,
 * and is answered either from the cache or by a new load. After the callback its unload rule
 * applies: keep the reference, bind it to an owner object, or release it at once. References of
 * owners that are gone wait for UnloadNotUsedBundles or a reset. The lookup tables are parsed from
 * JSON texts and share one State object with the cache and the owner list, while SetCustomUrls
 * decides where the catalogue fetches bundles from.
 */
#include "startup/assets/AssetBundleManager.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "base/StringHash.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Files.h"
#include "platform/engine/Log.h"

namespace {

using Handle = AssetBundleManager::Handle;
using UnloadEnum = AssetBundleManager::UnloadEnum;

// One owner and the references bound to it. The Ref can outlive its object: Get() then returns
// null while Id() still identifies the entry. Each element of handles stands for one reference to
// release, so a handle bound twice is listed twice.
struct OwnerEntry {
    engine::Ref<engine::Object> owner;
    std::vector<Handle> handles;
};

// For the optional members, an empty optional means "not loaded yet", which differs from a loaded
// table without rows.
struct State {
    std::vector<OwnerEntry> LoadDelegatorDictionary;  // in binding order
    StringMap<Handle> AssetCacheDictionary;           // address -> the kept load whose asset answers it
    // The way back from a handle to its cached address. TryAddAssetToCache and Unload change it
    // together with AssetCacheDictionary, so both must stay in step.
    std::vector<std::pair<Handle, std::string>> AsyncOperationHandleAddressDictionary;
    std::optional<StringMap<std::string>> _sprite2AtlasAddressDictionary;
    std::optional<StringMap<std::string>> _addressMappingDictionary;
    std::optional<StringMap<std::string>> _addressGroupDictionary;
    std::vector<AddressGroupTimeInfo> _loadAddressGroupTimeInfoList;
    bool _writeAddressGroupTimeInfo = false;
    std::optional<std::vector<std::string>> _addressGroupFetchInfoAList;
    std::optional<std::vector<std::string>> _addressGroupFetchInfoBList;
    std::optional<std::vector<std::string>> _addressGroupFetchInfoCList;
};

// Built on the first call, so it is ready even if another file's static initialisation gets here
// first.
State& S() {
    static State state;
    return state;
}

// Starting a load without an engine is an error, whereas Release and Realtime tolerate its
// absence.
engine::AssetCatalogue& Catalogue() {
    engine::Engine* e = engine::Engine::Current();
    if (!e) throw InvalidOperationException("No engine: assets cannot be loaded.");
    return e->Assets();
}

// Does nothing for an invalid handle or without an engine, so a reset can still empty the tables
// after the engine has gone.
void Release(const Handle& handle) {
    if (!handle.IsValid()) return;
    if (engine::Engine* e = engine::Engine::Current()) e->Assets().Release(handle);
}

// A JSON object of text members as a map; throws FormatException naming the asset when it is not one.
StringMap<std::string> ParseTextMap(const std::string& text, const std::string& asset) {
    // With exceptions switched off, malformed JSON gives a discarded value, which is not an object
    // either, so the next check covers both cases.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) throw FormatException(asset + ": expected one JSON object");
    StringMap<std::string> map;
    for (auto& [key, value] : j.items()) {
        // One bad value rejects the whole table. Callers assign the result only after a full
        // parse, so a failure leaves their previous table as it was.
        if (!value.is_string()) throw FormatException(asset + ": the value of \"" + key + "\" is not a text");
        map.emplace(key, value.get<std::string>());
    }
    return map;
}

float Realtime() {
    engine::Engine* e = engine::Engine::Current();
    return e ? static_cast<float>(e->RealtimeSinceStartup()) : 0.0f;
}

// The group table comes from the built-in resources on the first raw load; without the resource it is empty.
void EnsureAddressGroupTable() {
    if (S()._addressGroupDictionary) return;
    // Filled in before the resource is read: if the text is missing or malformed, an empty table
    // remains and later loads do not try again until ResetStaticFields.
    S()._addressGroupDictionary.emplace();
    S()._loadAddressGroupTimeInfoList.clear();
    std::string text;
    try {
        text = Catalogue().LoadResourceText(AssetBundleManager::kAddressGroupInfosResource);
    } catch (const KeyNotFoundException&) {
        // A missing resource is a normal case and is not logged, unlike a malformed one below.
        return;
    }
    try {
        S()._addressGroupDictionary = ParseTextMap(text, AssetBundleManager::kAddressGroupInfosResource);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

// Needs _addressGroupDictionary to be loaded, which the caller checks. An address without a group
// is recorded with an empty group.
void RecordLoadTime(const std::string& address, float startTime) {
    // Drops a sub-asset suffix: "ui/main[icon]" is looked up as "ui/main". Without a bracket, find
    // gives npos and the whole address is kept.
    const std::string key = address.substr(0, address.find('['));
    std::string group;
    if (auto it = S()._addressGroupDictionary->find(key); it != S()._addressGroupDictionary->end()) group = it->second;
    const float now = Realtime();
    S()._loadAddressGroupTimeInfoList.push_back({key, group, startTime, now, now - startTime});
    // The whole list is written again for each record, so the file is complete JSON after each
    // load, at a cost that grows with the list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const AddressGroupTimeInfo& t : S()._loadAddressGroupTimeInfoList)
        list.push_back({{"Address", t.Address},
                        {"Group", t.Group},
                        {"StartTime", t.StartTime},
                        {"EndTime", t.EndTime},
                        {"Interval", t.Interval}});
    const auto path = Catalogue().DataFolder() / AssetBundleManager::kTimeInfoFile;
    if (!engine::Files::WriteText(path, list.dump(2))) engine::Log::Error("Cannot write " + path.string() + ".");
}

// A primary key comes with the downloaded catalogue: only a plain file name may pick a local bundle, so a key
// cannot reach a file outside the folder.
bool IsPlainFileName(const std::string& name) {
    // "." and ".." contain no separator, so they need their own tests.
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos;
}

// Components take a separate call because the kind alone does not say which component type is
// wanted.
Handle StartLoad(const AssetBundleManager::Request& r) {
    return r.kind == engine::AssetKind::Component ? Catalogue().LoadComponent(r.address, r.typeName)
                                                  : Catalogue().Load(r.address, r.kind);
}

// The reference a request took follows its rule once the callback has run (or was skipped).
void ApplyRuleToExtraReference(const AssetBundleManager::Request& r, const Handle& handle) {
    // Serves requests answered from the cache, where the address already has its entry; new loads
    // follow their rule in followRule instead. NotAuto leaves the reference taken and binds it to
    // nobody.
    switch (r.unloadEnum) {
        case UnloadEnum::NotAuto:
            return;
        case UnloadEnum::WithDelegator:
            if (engine::Object* owner = r.delegator.Get())
                AssetBundleManager::SetDelegator(owner, handle);
            else
                Release(handle);
            return;
        case UnloadEnum::WhenComplete:
            // A plain Release rather than Unload: the cache entry belongs to an earlier load and
            // has to stay.
            Release(handle);
            return;
    }
    throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "unloadEnum");
}

}  // namespace

// Entry point that sends sprites through the atlas table and other kinds straight to the raw load.
// Sprite requests made before the table has arrived each load it themselves and release their own
// reference.
void AssetBundleManager::LoadAsyncInternalIntelligent(Request request) {
    if (request.kind != engine::AssetKind::Sprite) {
        LoadAssetAsyncInternalRaw(std::move(request));
        return;
    }
    if (S()._sprite2AtlasAddressDictionary) {
        LoadSpriteAsyncInternalRaw(std::move(request));
        return;
    }
    // The sprite table comes with the first sprite request. A table that cannot be read is logged and the
    // request goes on without redirection (the next request tries the table again).
    Handle table = Catalogue().Load(kSpriteAtlasAsset, engine::AssetKind::Text);
    // The request moves into the callback and waits there for the table; mutable allows it to be
    // moved out again at the end.
    table.Completed([request = std::move(request)](const Handle& h) mutable {
        if (h.Status() == engine::LoadStatus::Succeeded) {
            try {
                S()._sprite2AtlasAddressDictionary = ParseTextMap(h.Text(), kSpriteAtlasAsset);
            } catch (const std::exception& e) {
                engine::Log::Error(e.what());
            }
        } else {
            engine::Log::Error(std::string("Load Asset Async Failed: ") + kSpriteAtlasAsset + ".");
        }
        // The parsed map holds its own copies of the texts, so the table asset can go before the
        // sprite load starts.
        Release(h);
        LoadSpriteAsyncInternalRaw(std::move(request));
    });
}

void AssetBundleManager::LoadSpriteAsyncInternalRaw(Request request) {
    // Sprites are never suppressed by a predicate.
    request.predicate = nullptr;
    const auto* table = S()._sprite2AtlasAddressDictionary ? &*S()._sprite2AtlasAddressDictionary : nullptr;
    auto it = table ? table->find(request.address) : StringMap<std::string>::const_iterator{};
    // The order of the tests matters: without a table, the iterator is a default one that must not
    // be compared or read.
    if (!table || it == table->end()) {
        LoadAssetAsyncInternalRaw(std::move(request));
        return;
    }
    // Served from the atlas; the callback still hears the sprite's own address.
    std::string own = request.address;
    // If the table maps "icon_a" to "atlas[icon_a]", the load and the cache use "atlas[icon_a]"
    // while the callback is told "icon_a".
    request.address = it->second;
    // An empty callback stays empty. Wrapped, it would pass the later "is there a callback" tests
    // and then fail when called.
    if (request.callback)
        request.callback = [own, callback = std::move(request.callback)](const std::string&, const Handle& asset,
                                                                         const Handle& handle) {
            callback(own, asset, handle);
        };
    LoadAssetAsyncInternalRaw(std::move(request));
}

// Final step of each load. For a cached address the callback runs before this method returns;
// otherwise it runs from the handle's completion.
void AssetBundleManager::LoadAssetAsyncInternalRaw(Request request) {
    EnsureAddressGroupTable();
    // The mapping is applied once and not followed further: with A to B and B to C, a request for
    // A loads B. Cache entries are stored under the mapped address.
    if (S()._addressMappingDictionary) {
        if (auto it = S()._addressMappingDictionary->find(request.address); it != S()._addressMappingDictionary->end())
            request.address = it->second;
    }
    // Started before the cache lookup, so a cached request also takes a reference of its own,
    // which can then be bound or released independently of the kept one.
    Handle handle = StartLoad(request);

    if (auto cached = S().AssetCacheDictionary.find(request.address); cached != S().AssetCacheDictionary.end()) {
        // A copy, because the callback may unload this address and erase the entry the iterator
        // points to.
        const Handle owner = cached->second;
        // The cache is keyed by address alone, so the same address may be asked for as another
        // kind. The new reference is given back before the throw.
        if (owner.Kind() != request.kind) {
            Release(handle);
            throw InvalidOperationException("Specified cast is not valid.");
        }
        try {
            // The first handle supplies the asset, the second is the reference this request holds.
            // Here they come from two loads; after a new load both are the same handle.
            if (request.callback) request.callback(request.address, owner, handle);
        } catch (...) {
            // The reference taken for this request still follows its rule.
            ApplyRuleToExtraReference(request, handle);
            throw;
        }
        ApplyRuleToExtraReference(request, handle);
        return;
    }

    request.startTime = Realtime();
    handle.Completed([request = std::move(request)](const Handle& h) {
        // Recorded before the status check, so failed loads are timed too. The table is tested
        // again because a reset may have dropped it while the load was running.
        if (S()._writeAddressGroupTimeInfo && S()._addressGroupDictionary)
            RecordLoadTime(request.address, request.startTime);
        // Nothing is cached after a failure, so the next request of the address starts a new load.
        // Listeners get the address in request.requested, not the redirected or mapped one.
        if (h.Status() != engine::LoadStatus::Succeeded) {
            Release(h);
            engine::Log::Error("Load Asset Async Failed: " + request.address + ".");
            LoadFailedEvent.Invoke(request.requested);
            return;
        }
        // Asked when the load finishes, not when it was requested. A refusal releases the asset
        // without calling the callback.
        if (request.predicate && !request.predicate()) {
            Release(h);
            return;
        }
        // An owner gone by now (or never given) takes no asset and keeps no reference.
        if (request.unloadEnum == UnloadEnum::WithDelegator && !request.delegator.Get()) {
            Release(h);
            return;
        }
        // Shared by the normal and the throwing path, so the reference is settled the same way in
        // both.
        auto followRule = [&request, &h] {
            // The callback gave the reference back (its requester was gone): nothing is kept or cached, or the
            // next request of the address would be answered with the released asset.
            if (!h.IsValid()) return;
            switch (request.unloadEnum) {
                case UnloadEnum::NotAuto:
                    TryAddAssetToCache(request.address, h);
                    return;
                case UnloadEnum::WithDelegator:
                    // Asked a second time because the callback has run since the first test.
                    if (engine::Object* owner = request.delegator.Get()) {
                        TryAddAssetToCache(request.address, h);
                        SetDelegator(owner, h);
                    } else {
                        Release(h);  // the callback destroyed its owner: nothing keeps the asset
                    }
                    return;
                case UnloadEnum::WhenComplete:
                    Unload(h);
                    return;
            }
            throw ArgumentOutOfRangeException("Specified argument was out of the range of valid values.", "unloadEnum");
        };
        try {
            if (request.callback) request.callback(request.address, h, h);
        } catch (...) {
            // A callback that throws still leaves its reference to the rule (a text read in a WhenComplete
            // callback is released, not leaked).
            followRule();
            throw;
        }
        followRule();
    });
}

// The first finished load of an address wins. A second one that overlapped it gets no entry here,
// but still follows its own unload rule.
void AssetBundleManager::TryAddAssetToCache(const std::string& address, const Handle& handle) {
    if (S().AssetCacheDictionary.contains(address)) return;
    S().AssetCacheDictionary.emplace(address, handle);
    S().AsyncOperationHandleAddressDictionary.emplace_back(handle, address);
}

// Adds one reference to the owner's entry, creating the entry at the end of the list if needed.
// Owners are matched by id, so each has a single entry.
void AssetBundleManager::SetDelegator(engine::Object* delegator, const Handle& handle) {
    if (!delegator) throw ArgumentException("Object reference not set to an instance of an object.", "delegator");
    auto& owners = S().LoadDelegatorDictionary;
    auto it = std::find_if(owners.begin(), owners.end(),
                           [&](const OwnerEntry& e) { return e.owner.Id() == delegator->Id(); });
    if (it == owners.end()) it = owners.insert(owners.end(), OwnerEntry{engine::Ref<engine::Object>(delegator), {}});
    // No check for duplicates: each binding stands for one reference taken, and each is released
    // once.
    it->handles.push_back(handle);
}

// Gives back one reference and, if this handle is the cached one, forgets the address as well, so
// that no later request is answered with a released asset. A handle without an entry is just
// released.
void AssetBundleManager::Unload(const Handle& handle) {
    auto& byHandle = S().AsyncOperationHandleAddressDictionary;
    auto it = std::find_if(byHandle.begin(), byHandle.end(), [&](const auto& p) { return p.first == handle; });
    if (it != byHandle.end()) {
        // The address is read from the pair, so this has to come before the pair itself is erased.
        S().AssetCacheDictionary.erase(it->second);
        byHandle.erase(it);
    }
    Release(handle);
}

// The end of an owner releases nothing by itself; its handles stay taken until this walk or a
// reset. With a live owner of two handles and a dead one of three, three are unloaded and one
// entry is removed.
void AssetBundleManager::UnloadNotUsedBundles() {
    // A snapshot: releasing never binds, but keeps the walk independent of the list.
    std::vector<OwnerEntry> owners = S().LoadDelegatorDictionary;
    for (const OwnerEntry& e : owners) {
        if (e.owner.Get()) continue;
        for (const Handle& h : e.handles) Unload(h);
        // Matched by id, since the object itself can no longer be reached.
        std::erase_if(S().LoadDelegatorDictionary, [&](const OwnerEntry& x) { return x.owner.Id() == e.owner.Id(); });
    }
}

void AssetBundleManager::ResetLoadDelegatorDictionary() {
    std::vector<OwnerEntry> owners = std::move(S().LoadDelegatorDictionary);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    S().LoadDelegatorDictionary.clear();
    for (const OwnerEntry& e : owners)
        for (const Handle& h : e.handles) Unload(h);
    // The loop has already removed the entries of owned handles; this drops those of loads without
    // an owner, so their addresses are loaded anew next time.
    S().AsyncOperationHandleAddressDictionary.clear();
    S().AssetCacheDictionary.clear();
}

// After this the sprite and group tables come back with the next request that needs them, but the
// address mapping and the fetch lists stay unloaded until their Init methods run again.
void AssetBundleManager::ResetStaticFields() {
    ResetLoadDelegatorDictionary();
    S()._sprite2AtlasAddressDictionary.reset();
    S()._addressGroupDictionary.reset();
    S()._loadAddressGroupTimeInfoList.clear();
    S()._writeAddressGroupTimeInfo = false;
    S()._addressGroupFetchInfoAList.reset();
    S()._addressGroupFetchInfoBList.reset();
    S()._addressGroupFetchInfoCList.reset();
    S()._addressMappingDictionary.reset();
    // These two live outside State. With the list empty, SetCustomUrls no longer redirects to a
    // content address.
    ContentAddressList.clear();
    ContentAddressIndex = 0;
}

// Until this completes, addresses are used unmapped. A text that does not parse throws before
// completeAction, so that call means the table is in place.
void AssetBundleManager::InitAddressMappingDictionaryAsync(std::function<void()> completeAction) {
    LoadAsync<engine::Asset>(kAddressMappingAsset,
                             LoadComplete<engine::Asset>([completeAction = std::move(completeAction)](
                                                             const std::string&, const engine::Asset* asset) {
                                 S()._addressMappingDictionary = ParseTextMap(asset->Text(), kAddressMappingAsset);
                                 if (completeAction) completeAction();
                             }),
                             nullptr, UnloadEnum::WhenComplete);
}

void AssetBundleManager::InitAddressGroupFetchInfoListAsync(std::function<void()> completeAction) {
    LoadAsync<engine::Asset>(
        kAddressGroupFetchInfoAsset,
        LoadComplete<engine::Asset>(
            [completeAction = std::move(completeAction)](const std::string&, const engine::Asset* asset) {
                nlohmann::json rows = nlohmann::json::parse(asset->Text(), nullptr, false);
                if (!rows.is_array())
                    throw FormatException(std::string(kAddressGroupFetchInfoAsset) + ": expected a JSON array");
                // emplace replaces any earlier list, so running this again does not append to old
                // rows. It also marks each list as loaded, even if it ends up empty.
                auto& a = S()._addressGroupFetchInfoAList.emplace();
                auto& b = S()._addressGroupFetchInfoBList.emplace();
                auto& c = S()._addressGroupFetchInfoCList.emplace();
                for (const nlohmann::json& row : rows) {
                    // The contains tests come first because at() on a missing key would throw the
                    // JSON library's own exception instead of the message below.
                    if (!row.is_object() || !row.contains("Address") || !row.at("Address").is_string() ||
                        !row.contains("FetchEnum") || !row.at("FetchEnum").is_number_integer())
                        throw FormatException(std::string(kAddressGroupFetchInfoAsset) +
                                              ": a row without a text \"Address\" and an integer \"FetchEnum\"");
                    const std::string address = row.at("Address").get<std::string>();
                    // Read as 64 bits so that an oversized number reaches the default case. Cut to
                    // 32 bits, 4294967297 would become 1 and pass as phase A.
                    switch (row.at("FetchEnum").get<int64_t>()) {
                        // Accepted but put in no list. Rows with the values 1, 4, 2 and 0 give two
                        // addresses in A, one in B and none in C.
                        case static_cast<int64_t>(FetchEnum::Unknown):
                            break;
                        case static_cast<int64_t>(FetchEnum::A):
                        case static_cast<int64_t>(FetchEnum::A1):
                            a.push_back(address);
                            break;
                        case static_cast<int64_t>(FetchEnum::B):
                            b.push_back(address);
                            break;
                        case static_cast<int64_t>(FetchEnum::C):
                            c.push_back(address);
                            break;
                        default:
                            throw ArgumentOutOfRangeException(
                                "Specified argument was out of the range of valid values.", "FetchEnum");
                    }
                }
                if (completeAction) completeAction();
            }),
        nullptr, UnloadEnum::WhenComplete);
}

// Empty until InitAddressGroupFetchInfoListAsync has parsed its asset. The reference points into
// the shared state, so a reset or another Init changes what the caller sees; the same holds for
// the B and C lists.
const std::optional<std::vector<std::string>>& AssetBundleManager::AddressGroupFetchInfoAList() {
    return S()._addressGroupFetchInfoAList;
}

const std::optional<std::vector<std::string>>& AssetBundleManager::AddressGroupFetchInfoBList() {
    return S()._addressGroupFetchInfoBList;
}

const std::optional<std::vector<std::string>>& AssetBundleManager::AddressGroupFetchInfoCList() {
    return S()._addressGroupFetchInfoCList;
}

// Needs a running engine. The content address list is read when a location is resolved, so it can
// be filled after this call.
void AssetBundleManager::SetInternalTransform() { Catalogue().SetLocationTransform(&SetCustomUrls); }

// Tries a bundle file in the local folder first, then the chosen content address, and otherwise
// returns the identifier unchanged.
std::string AssetBundleManager::SetCustomUrls(const engine::ResourceLocation& location) {
    if (location.IsBundle()) {
        const auto local = Catalogue().DataFolder() / kLocalBundleFolder / location.primaryKey;
        // The name is tested before the disk is touched, and the path is returned only if the file
        // is there.
        if (IsPlainFileName(location.primaryKey) && engine::Files::Exists(local)) return local.string();
    }
    const std::string& id = location.internalId;
    if ((location.IsBundleResource() || id.find("catalog_") != std::string::npos) && id.starts_with("http") &&
        !ContentAddressList.empty()) {
        // An index outside the list is an error; the catalogue then fetches the identifier unchanged.
        if (ContentAddressIndex < 0 || static_cast<size_t>(ContentAddressIndex) >= ContentAddressList.size())
            throw IndexOutOfRangeException();
        // Keeps the last path part with its slash: an identifier ending in "/a/b/ui.bundle"
        // becomes the chosen entry plus "/ui.bundle". List entries therefore need no slash at the
        // end.
        return ContentAddressList[static_cast<size_t>(ContentAddressIndex)] + id.substr(id.rfind('/'));
    }
    return id;
}

// The flag is read when a load completes, so loads already running are recorded too. Requests
// answered from the cache are not recorded.
void AssetBundleManager::SetWriteAddressGroupTimeInfo(bool write) { S()._writeAddressGroupTimeInfo = write; }

const std::vector<AddressGroupTimeInfo>& AssetBundleManager::LoadAddressGroupTimeInfoList() {
    return S()._loadAddressGroupTimeInfoList;
}

// Expects the address after redirection and mapping; a sprite served from an atlas is not found
// under its own address.
bool AssetBundleManager::IsCached(const std::string& address) { return S().AssetCacheDictionary.contains(address); }

// Includes owners that are gone but have not yet been removed by UnloadNotUsedBundles.
size_t AssetBundleManager::DelegatorCount() { return S().LoadDelegatorDictionary.size(); }

// Counts references, not distinct assets: one owner that asked for the same asset twice adds two.
size_t AssetBundleManager::DelegatedHandleCount() {
    size_t n = 0;
    for (const OwnerEntry& e : S().LoadDelegatorDictionary) n += e.handles.size();
    return n;
}

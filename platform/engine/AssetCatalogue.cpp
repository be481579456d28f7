/*
 * Loads assets over a number of frames and hands out handles that share one reference-counted
 * operation per address, kind and type name. Start creates or reuses the operation; Complete,
 * called with the current frame, finishes due loads with their callbacks, then runs late
 * callbacks, then advances the catalogue operations. Content comes from a local bundle file when
 * FetchBundle finds one, otherwise from the content store. Controls match by address prefix:
 * latency applies when a load starts, holds and failures when it would complete.
 */
#include "platform/engine/AssetCatalogue.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "base/Exceptions.h"
#include "platform/engine/ContentStore.h"
#include "platform/engine/Log.h"
#include "platform/engine/Template.h"
#include "platform/engine/render/Material.h"

namespace engine {

// The state behind the handles to one load. Finish moves status from Pending to Succeeded or
// Failed, and Unload moves it to Released. Unload drops the asset and callbacks but keeps address
// and error, so a stale handle can still report them.
struct AssetOperation {
    // Breaks ties between loads due in the same frame, in the order they were started.
    uint64_t sequence = 0;
    std::string key;
    std::string address;
    AssetKind kind = AssetKind::Bytes;
    std::string typeName;  // Component kind
    LoadStatus status = LoadStatus::Pending;
    std::string error;
    int refCount = 0;
    int64_t dueFrame = 0;
    // Filled before status becomes Succeeded and destroyed on release, so Result dereferences it
    // in that state alone.
    std::unique_ptr<Asset> asset;
    std::vector<std::function<void(const AssetHandle&)>> callbacks;
    // Not owned. The catalogue's destructor nulls it, and Completed checks it before use.
    AssetCatalogue* catalogue = nullptr;
};

// One catalogue-level request, shared by the catalogue and the CatalogueOperation given to the
// caller. StartCatalogueOp works out the names, total and error at once; Complete later raises
// downloaded and sets done.
struct CatalogueOperationState {
    enum Kind { Initialize, UpdateCheck, Update, DownloadSize, Download };
    int kind = Initialize;
    int64_t dueFrame = 0;
    bool done = false;
    std::string error;
    int64_t downloaded = 0;
    int64_t total = 0;
    std::vector<std::string> catalogues;
    std::vector<std::string> addresses;  // a download's merged set
    bool autoRelease = false;
    // Makes the caller's operation invalid but does not cancel it: Complete looks at done and
    // dueFrame, not at this flag.
    bool released = false;
};

Asset::~Asset() = default;

// These names are part of the live_ key, so two kinds with the same name would share one
// operation.
const char* AssetKindName(AssetKind kind) {
    switch (kind) {
        case AssetKind::Text:
            return "text";
        case AssetKind::Bytes:
            return "bytes";
        case AssetKind::Template:
            return "template";
        case AssetKind::Component:
            return "component";
        case AssetKind::Sprite:
            return "sprite";
        case AssetKind::Material:
            return "material";
        case AssetKind::Shader:
            return "shader";
        case AssetKind::Scene:
            return "scene";
    }
    return "?";
}

// ---- handle ----

bool AssetHandle::IsValid() const { return op_ && op_->status != LoadStatus::Released; }
// A failed or released load counts as done, but an empty handle does not, so a loop waiting on an
// empty handle would not end.
bool AssetHandle::IsDone() const { return op_ && op_->status != LoadStatus::Pending; }
LoadStatus AssetHandle::Status() const { return op_ ? op_->status : LoadStatus::Released; }
const std::string& AssetHandle::Address() const {
    // A static gives the returned reference something that outlives the call when the handle is
    // empty.
    static const std::string none;
    return op_ ? op_->address : none;
}
AssetKind AssetHandle::Kind() const { return op_ ? op_->kind : AssetKind::Bytes; }
const std::string& AssetHandle::Error() const {
    static const std::string none;
    return op_ ? op_->error : none;
}
int AssetHandle::RefCount() const { return op_ ? op_->refCount : 0; }

// Throws in every state but Succeeded. The reference lasts until the operation is released,
// because Unload destroys the asset.
const Asset& AssetHandle::Result() const {
    if (!op_) throw InvalidOperationException("Empty asset handle.");
    switch (op_->status) {
        case LoadStatus::Succeeded:
            return *op_->asset;
        case LoadStatus::Pending:
            throw InvalidOperationException("Asset " + op_->address + " is still loading.");
        case LoadStatus::Failed:
            throw InvalidOperationException("Asset " + op_->address + " failed: " + op_->error);
        case LoadStatus::Released:
            break;
    }
    throw InvalidOperationException("Asset " + op_->address + " was released.");
}

const Template& AssetHandle::GetTemplate() const {
    const Asset& a = Result();
    // Finish fills prototype for the Template, Component and Scene kinds only; other kinds end
    // here.
    if (!a.prototype) throw InvalidOperationException("Asset " + op_->address + " is not a template.");
    return *a.prototype;
}

// Finish does not check the type name, so a template lacking that component still loads, and the
// mismatch shows up here as null.
Component* AssetHandle::GetComponent() const {
    const Template& t = GetTemplate();
    return t.Root() ? t.Root()->GetComponentByName(op_->typeName) : nullptr;
}

// A callback is dropped without notice when the handle is empty or released, or when the catalogue
// is gone.
void AssetHandle::Completed(std::function<void(const AssetHandle&)> callback) const {
    if (!op_ || !callback || op_->status == LoadStatus::Released || !op_->catalogue) return;
    if (op_->status == LoadStatus::Pending) {
        op_->callbacks.push_back(std::move(callback));
        return;
    }
    // Already complete: the callback runs in the next completion phase, never inside this call.
    AssetHandle self = *this;
    // The asset may be released before the next frame, so validity is checked again when the
    // callback runs. Registered at frame 10, it becomes due at frame 11.
    op_->catalogue->lateCallbacks_.emplace_back(op_->catalogue->frame_ + 1, [self, callback] {
        if (self.IsValid()) callback(self);
    });
}

// ---- catalogue ----

AssetCatalogue::AssetCatalogue(std::shared_ptr<IContentStore> content, std::shared_ptr<IContentStore> resources)
    : content_(std::move(content)), resources_(std::move(resources)) {}

AssetCatalogue::~AssetCatalogue() {
    // Handles may outlive the catalogue; they must not reach back into it.
    for (auto& [key, op] : live_) op->catalogue = nullptr;
    for (auto& op : pending_) op->catalogue = nullptr;
}

// The control character \x1f keeps the three parts apart, so a longer address cannot pass for an
// address plus a kind. Loading one address as text and as bytes gives two keys and thus two
// operations.
std::string AssetCatalogue::Key(std::string_view address, AssetKind kind, std::string_view typeName) {
    std::string key(address);
    key += '\x1f';
    key += AssetKindName(kind);
    key += '\x1f';
    key += typeName;
    return key;
}

AssetHandle AssetCatalogue::Load(const std::string& address, AssetKind kind) { return Start(address, kind, {}); }

AssetHandle AssetCatalogue::LoadComponent(const std::string& address, const std::string& typeName) {
    return Start(address, AssetKind::Component, typeName);
}

AssetHandle AssetCatalogue::Start(const std::string& address, AssetKind kind, const std::string& typeName) {
    std::string key = Key(address, kind, typeName);
    // A live operation is shared whatever its status. A failed load is handed out again and not
    // retried until its last reference is released.
    if (auto it = live_.find(key); it != live_.end()) {
        ++it->second->refCount;
        return AssetHandle(it->second);
    }
    auto op = std::make_shared<AssetOperation>();
    op->sequence = nextSequence_++;
    op->key = key;
    op->address = address;
    op->kind = kind;
    op->typeName = typeName;
    op->refCount = 1;
    // Fixed at the start: a load begun at frame 10 with latency 3 is due at 13, and a later
    // SetLatency does not move it.
    op->dueFrame = frame_ + LatencyFor(address);
    op->catalogue = this;
    live_[key] = op;
    pending_.push_back(op);
    return AssetHandle(op);
}

// Each Load or LoadComponent is balanced by one Release. The last one unloads even a pending load,
// whose callbacks then do not run; releasing again after that does nothing.
void AssetCatalogue::Release(const AssetHandle& handle) {
    AssetOperation* op = handle.op_.get();
    if (!op || op->status == LoadStatus::Released) return;
    if (--op->refCount > 0) return;
    Unload(*op);
}

// The caller must keep its own shared_ptr to op, because the erasures below can drop the
// catalogue's references while op is still being read. Release has it through the handle,
// UnloadUnused through a local copy.
void AssetCatalogue::Unload(AssetOperation& op) {
    op.status = LoadStatus::Released;
    op.asset.reset();
    op.callbacks.clear();
    // The identity check spares a different operation that is registered under the same key.
    if (auto it = live_.find(op.key); it != live_.end() && it->second.get() == &op) live_.erase(it);
    std::erase_if(pending_, [&op](auto& p) { return p.get() == &op; });
}

int AssetCatalogue::UnloadUnused() {
    int n = 0;
    for (auto it = live_.begin(); it != live_.end();) {
        if (it->second->refCount <= 0) {
            // The copy keeps the operation alive and the iterator moves on first, since Unload
            // erases the entry it points to.
            auto op = it->second;
            ++it;
            Unload(*op);
            ++n;
        } else {
            ++it;
        }
    }
    return n;
}

int AssetCatalogue::RefCount(std::string_view address, AssetKind kind) const {
    // Looks up with an empty type name, so operations that LoadComponent started with a type name
    // are not found here.
    auto it = live_.find(Key(address, kind, {}));
    return it == live_.end() ? 0 : it->second->refCount;
}

size_t AssetCatalogue::LiveOperationCount() const { return live_.size(); }

void AssetCatalogue::Complete(int64_t frame) {
    // Set first, so that loads and late callbacks begun by a callback below count from this frame.
    frame_ = frame;
    // Due loads are copied out and taken off pending_ before any callback runs, since a callback
    // may start or release loads and so change that list.
    std::vector<std::shared_ptr<AssetOperation>> due;
    for (auto& op : pending_)
        if (op->dueFrame <= frame && !IsHeld(op->address)) due.push_back(op);
    // Earlier due frame first, then start order. If Complete jumps from frame 3 to 6, a load due
    // at 4 finishes before one due at 5 even when it was started later.
    std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) {
        return a->dueFrame != b->dueFrame ? a->dueFrame < b->dueFrame : a->sequence < b->sequence;
    });
    for (auto& op : due) std::erase(pending_, op);
    for (auto& op : due) {
        if (op->status != LoadStatus::Pending) continue;  // released by an earlier callback
        Finish(*op);
        AssetHandle handle(op);
        // Moved out because a callback may release this operation, and Unload clears
        // op->callbacks, which would break the loop. The status check then skips the remaining
        // ones.
        auto callbacks = std::exchange(op->callbacks, {});
        for (auto& cb : callbacks) {
            if (op->status == LoadStatus::Released) break;
            try {
                cb(handle);
            } catch (const std::exception& ex) {
                Log::Error("Exception in the load callback of " + op->address + ": " + ex.what());
            }
        }
    }
    // Callbacks added to operations that were complete already.
    std::vector<std::function<void()>> late;
    // Moved out and erased before any of them runs, since a late callback may register another.
    // That one is due at frame + 1 and waits for a later call.
    for (auto& [f, cb] : lateCallbacks_)
        if (f <= frame) late.push_back(std::move(cb));
    std::erase_if(lateCallbacks_, [frame](auto& p) { return p.first <= frame; });
    for (auto& cb : late) cb();
    // Catalogue stand-ins.
    for (auto& s : catalogueOps_) {
        if (s->done || s->dueFrame > frame) continue;
        if (s->kind == CatalogueOperationState::Download && s->error.empty()) {
            // At least one byte is added per call, so a download ends even with bytesPerFrame at
            // 0. A total of 250 at 100 per frame goes 100, 200, 250 and is done on the third; a
            // total of 0 is done at once.
            s->downloaded =
                std::min(s->total, s->downloaded + std::max<int64_t>(1, content_->Metadata().bytesPerFrame));
            if (s->downloaded < s->total) continue;
        }
        s->done = true;
        // Bundles are fetched only after the whole total is counted, and not at all when the
        // request has an error. Addresses in the same bundle cause one fetch, because FetchBundle
        // caches.
        if (s->kind == CatalogueOperationState::Download && s->error.empty())
            for (const auto& a : s->addresses)
                if (std::string bundle = BundleOf(a); !bundle.empty()) FetchBundle(bundle);
        if (s->autoRelease) s->released = true;
    }
    std::erase_if(catalogueOps_, [](auto& s) { return s->done; });
}

// Settles a pending load: each return leaves it Failed with an error text or Succeeded with an
// asset.
void AssetCatalogue::Finish(AssetOperation& op) {
    // Checked before anything is read, so a load failed by a control fetches no bundle.
    if (const Control* c = FailControl(op.address)) {
        op.status = LoadStatus::Failed;
        op.error = c->error.empty() ? "Load failed: " + op.address : c->error;
        return;
    }
    // A sprite lives in the sheet named by the address up to "[".
    std::string fileAddress = op.address;
    auto asset = std::make_unique<Asset>();
    // "ui/icons[gold]" gives the sheet "ui/icons" and the name "gold"; without the closing bracket
    // the name runs to the end. A plain "ui/gold" is its own sheet, with the name "gold".
    if (op.kind == AssetKind::Sprite) {
        size_t bracket = op.address.find('[');
        if (bracket != std::string::npos) {
            fileAddress = op.address.substr(0, bracket);
            size_t close = op.address.find(']', bracket);
            asset->sprite.name =
                op.address.substr(bracket + 1, close == std::string::npos ? std::string::npos : close - bracket - 1);
        } else {
            size_t slash = op.address.rfind('/');
            asset->sprite.name = op.address.substr(slash == std::string::npos ? 0 : slash + 1);
        }
        asset->sprite.sheet = fileAddress;
    }
    std::optional<std::vector<uint8_t>> bytes;
    if (std::string bundle = BundleOf(fileAddress); !bundle.empty()) {
        const CachedBundle& b = FetchBundle(bundle);
        // A local bundle file is the sole source for its addresses: one missing from it fails the
        // load and does not fall back to the content store. The store serves the bundle only when
        // no local file was found.
        if (b.local) {
            if (auto it = b.assets.find(fileAddress); it != b.assets.end())
                bytes = std::vector<uint8_t>(it->second.begin(), it->second.end());
        } else {
            bytes = content_->Read(fileAddress);
        }
    } else {
        bytes = content_->Read(fileAddress);
    }
    if (!bytes) {
        op.status = LoadStatus::Failed;
        op.error = "No asset at address " + op.address;
        Log::Error("Asset load failed: " + op.error);
        return;
    }
    asset->address = op.address;
    asset->kind = op.kind;
    asset->bytes = std::move(*bytes);
    if (op.kind == AssetKind::Material || op.kind == AssetKind::Shader) {
        size_t slash = op.address.rfind('/');
        asset->named.name = op.address.substr(slash == std::string::npos ? 0 : slash + 1);
        asset->named.bytes = asset->bytes;
    }
    // Kinds with a text form are parsed now, so a malformed one fails its load.
    try {
        if (op.kind == AssetKind::Template || op.kind == AssetKind::Component || op.kind == AssetKind::Scene)
            asset->prototype = Template::Parse(asset->Text(), op.address);
        if (op.kind == AssetKind::Material) asset->material = Material::Parse(asset->Text(), op.address);
        if (op.kind == AssetKind::Shader) asset->shader = Shader::Parse(asset->Text(), op.address);
    } catch (const std::exception& ex) {
        op.status = LoadStatus::Failed;
        op.error = ex.what();
        Log::Error("Asset load failed: " + op.error);
        return;
    }
    op.asset = std::move(asset);
    op.status = LoadStatus::Succeeded;
}

// ---- built-in resources ----

std::vector<uint8_t> AssetCatalogue::LoadResourceBytes(std::string_view path) const {
    // Built-in resources skip handles, latency and controls: they are read at once, and a missing
    // path throws where a normal load would end as Failed.
    auto bytes = resources_->Read(path);
    if (!bytes) throw KeyNotFoundException("No built-in resource at " + std::string(path));
    return std::move(*bytes);
}

std::string AssetCatalogue::LoadResourceText(std::string_view path) const {
    auto bytes = LoadResourceBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::unique_ptr<Template> AssetCatalogue::LoadResourceTemplate(std::string_view path) const {
    return Template::Parse(LoadResourceText(path), std::string(path));
}

// ---- controls ----

void AssetCatalogue::SetLatency(std::string prefix, int frames) {
    controls_.push_back({std::move(prefix), frames, false, false, {}});
}

// The -1 marks a control without a latency. LatencyFor ignores negative values, so holds and
// failures do not change the timing.
void AssetCatalogue::Hold(std::string prefix) { controls_.push_back({std::move(prefix), -1, true, false, {}}); }

// Removes holds with exactly this prefix; a hold on a wider or narrower prefix stays in force.
// Pending loads below the prefix become due no sooner than the next frame: one due at 5 and unheld
// at frame 9 moves to 10.
void AssetCatalogue::Unhold(std::string_view prefix) {
    std::erase_if(controls_, [prefix](const Control& c) { return c.hold && c.prefix == prefix; });
    for (auto& op : pending_)
        if (std::string_view(op->address).starts_with(prefix)) op->dueFrame = std::max(op->dueFrame, frame_ + 1);
}

void AssetCatalogue::FailPrefix(std::string prefix, std::string error) {
    // Looked up when a load finishes, so it also hits loads that were already pending when it was
    // added.
    controls_.push_back({std::move(prefix), -1, false, true, std::move(error)});
}

void AssetCatalogue::ClearControls() { controls_.clear(); }

bool AssetCatalogue::IsHeld(std::string_view address) const {
    for (auto& c : controls_)
        if (c.hold && address.starts_with(c.prefix)) return true;
    return false;
}

// The first matching control added wins, whatever its prefix length, unlike in LatencyFor.
const AssetCatalogue::Control* AssetCatalogue::FailControl(std::string_view address) const {
    for (auto& c : controls_)
        if (c.fail && address.starts_with(c.prefix)) return &c;
    return nullptr;
}

// The longest matching prefix wins, and among equal lengths the last one added, because of the >=.
// With "ui/" at 5 and "ui/icons/" at 2, "ui/icons/gold" gets 2. Without a match the default
// applies.
int AssetCatalogue::LatencyFor(std::string_view address) const {
    int latency = defaultLatency_;
    size_t best = 0;
    bool found = false;
    for (auto& c : controls_)
        if (c.latency >= 0 && address.starts_with(c.prefix) && (!found || c.prefix.size() >= best)) {
            latency = c.latency;
            best = c.prefix.size();
            found = true;
        }
    return latency;
}

// ---- catalogue stand-ins ----

bool CatalogueOperation::IsValid() const { return state_ && !state_->released; }
void CatalogueOperation::Release() {
    if (state_) state_->released = true;
}
bool CatalogueOperation::IsDone() const { return state_ && state_->done; }
// Stays false until the operation is done, even though StartCatalogueOp may have stored an error
// already.
bool CatalogueOperation::Failed() const { return state_ && state_->done && !state_->error.empty(); }
const std::string& CatalogueOperation::Error() const {
    static const std::string none;
    return state_ ? state_->error : none;
}
float CatalogueOperation::Progress() const {
    if (!state_) return 0.0f;
    if (state_->done) return 1.0f;
    // The test for a positive total avoids dividing by zero; such an operation reads 0 until done
    // turns it to 1.
    return state_->total > 0 ? static_cast<float>(static_cast<double>(state_->downloaded) / state_->total) : 0.0f;
}
// With autoRelease set, this throws as soon as the operation completes, so the count has to be
// read before that. TotalBytes stays readable.
int64_t CatalogueOperation::DownloadedBytes() const {
    if (state_ && state_->released)
        throw InvalidOperationException("The catalogue operation has been released; its downloaded bytes are gone.");
    return state_ ? state_->downloaded : 0;
}
int64_t CatalogueOperation::TotalBytes() const { return state_ ? state_->total : 0; }
const std::vector<std::string>& CatalogueOperation::Catalogues() const {
    static const std::vector<std::string> none;
    return state_ ? state_->catalogues : none;
}

// Results are computed here and now; only completion waits, for the next frame at the earliest.
CatalogueOperation AssetCatalogue::StartCatalogueOp(int kind, std::vector<std::string> addresses, MergeMode mode) {
    auto s = std::make_shared<CatalogueOperationState>();
    s->kind = kind;
    s->dueFrame = frame_ + 1;
    const ContentMetadata& m = content_->Metadata();
    // Catalogues already passed to UpdateCatalogues are left out, so a second check does not offer
    // them again.
    if (kind == CatalogueOperationState::UpdateCheck)
        for (const auto& c : m.catalogueUpdates)
            if (!updatedCatalogues_.contains(c)) s->catalogues.push_back(c);
    if (kind == CatalogueOperationState::Update) {
        s->catalogues = addresses;
        for (const auto& c : addresses) {
            updatedCatalogues_.insert(c);
            auto id = m.catalogueIds.find(c);
            Fetch({LocationKind::Catalogue, c, id == m.catalogueIds.end() ? c : id->second});
        }
    }
    if (kind == CatalogueOperationState::DownloadSize || kind == CatalogueOperationState::Download) {
        // Each address with everything it depends on, merged by the mode; each address counted once.
        auto closure = [&](const std::string& start) {
            std::vector<std::string> out;
            StringSet seen;
            std::vector<std::string> todo{start};
            while (!todo.empty()) {
                std::string a = std::move(todo.back());
                todo.pop_back();
                if (!seen.insert(a).second) continue;
                out.push_back(a);
                // A listed download size is enough for an address to count as known, even when the
                // store does not hold it.
                if (!content_->Contains(a) && !m.downloadSizes.contains(a)) {
                    s->error = "No content at address " + a;
                    continue;
                }
                if (auto it = m.dependencies.find(a); it != m.dependencies.end())
                    for (auto& d : it->second) todo.push_back(d);
            }
            return out;
        };
        std::vector<std::string> merged;
        // The first address supplies the starting set. For {a, c} and then {b, c}, Union gives a,
        // c, b and Intersection gives c; a mode that is neither keeps the first set.
        for (size_t i = 0; i < addresses.size(); ++i) {
            auto set = closure(addresses[i]);
            if (i == 0) {
                merged = std::move(set);
            } else if (mode == MergeMode::Union) {
                for (auto& a : set)
                    if (std::find(merged.begin(), merged.end(), a) == merged.end()) merged.push_back(std::move(a));
            } else if (mode == MergeMode::Intersection) {
                std::erase_if(merged,
                              [&](const std::string& a) { return std::find(set.begin(), set.end(), a) == set.end(); });
            }
        }
        // Summed after merging, so a shared dependency counts once; addresses without a listed
        // size add nothing.
        for (const auto& a : merged)
            if (auto it = m.downloadSizes.find(a); it != m.downloadSizes.end()) s->total += it->second;
        s->addresses = std::move(merged);
    }
    catalogueOps_.push_back(s);
    return CatalogueOperation(s);
}

CatalogueOperation AssetCatalogue::InitializeAsync() {
    return StartCatalogueOp(CatalogueOperationState::Initialize, {});
}
CatalogueOperation AssetCatalogue::CheckForCatalogueUpdates() {
    return StartCatalogueOp(CatalogueOperationState::UpdateCheck, {});
}
CatalogueOperation AssetCatalogue::UpdateCatalogues(const std::vector<std::string>& catalogues) {
    return StartCatalogueOp(CatalogueOperationState::Update, catalogues);
}
CatalogueOperation AssetCatalogue::GetDownloadSize(const std::vector<std::string>& addresses) {
    return StartCatalogueOp(CatalogueOperationState::DownloadSize, addresses);
}
CatalogueOperation AssetCatalogue::DownloadDependencies(const std::vector<std::string>& addresses, MergeMode mode,
                                                        bool autoRelease) {
    CatalogueOperation op = StartCatalogueOp(CatalogueOperationState::Download, addresses, mode);
    // Setting this after the start is soon enough, since it is read only when Complete finishes
    // the operation.
    op.state_->autoRelease = autoRelease;
    return op;
}

// ---- bundles and fetches ----

std::optional<BundleFile> BundleFile::Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value. The ordered type keeps the entries in file order.
    auto j = nlohmann::ordered_json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    BundleFile file;
    file.path = path;
    for (auto& [k, v] : j.items()) {
        // One value that is not a string rejects the whole file, so a caller does not get part of
        // a bundle.
        if (!v.is_string()) return std::nullopt;
        file.textAssets.emplace_back(k, v.get<std::string>());
    }
    return file;
}

void AssetCatalogue::SetFolders(std::filesystem::path dataFolder, std::filesystem::path contentFolder) {
    dataFolder_ = std::move(dataFolder);
    contentFolder_ = std::move(contentFolder);
}

std::string AssetCatalogue::BundleOf(std::string_view address) const {
    // Scans the bundles in their stored order, so an address listed in two belongs to the first.
    // An empty result means it is in none.
    for (const auto& [name, info] : content_->Metadata().bundles)
        if (std::find(info.addresses.begin(), info.addresses.end(), address) != info.addresses.end()) return name;
    return {};
}

bool AssetCatalogue::IsRemote(std::string_view address) const {
    const auto& bundles = content_->Metadata().bundles;
    auto it = bundles.find(BundleOf(address));
    return it != bundles.end() && it->second.remote;
}

// The next load from a bundle resolves its location again, transform included. Loaded assets are
// unaffected, since Finish copied their bytes.
int AssetCatalogue::ClearBundleCache() {
    int n = static_cast<int>(bundleCache_.size());
    bundleCache_.clear();
    return n;
}

std::optional<BundleFile> AssetCatalogue::OpenPackedCatalogueBundle() const {
    return BundleFile::Read(contentFolder_ / PackedCatalogueBundle);
}

// Resolves and records the location but reads nothing. If the transform throws, the untransformed
// id is used and recorded.
std::string AssetCatalogue::Fetch(const ResourceLocation& location) {
    std::string id = location.internalId;
    if (transform_) {
        try {
            id = transform_(location);
        } catch (const std::exception& ex) {
            Log::Error("The location transform failed for " + location.primaryKey + ": " + ex.what());
        }
    }
    fetched_.push_back(id);
    return id;
}

// The outcome is cached even when no local file was found, so the search is not repeated until
// ClearBundleCache, which also ends the returned reference.
const AssetCatalogue::CachedBundle& AssetCatalogue::FetchBundle(const std::string& bundle) {
    if (auto it = bundleCache_.find(bundle); it != bundleCache_.end()) return it->second;
    const auto& bundles = content_->Metadata().bundles;
    auto info = bundles.find(bundle);
    std::string internalId =
        info == bundles.end() || info->second.internalId.empty() ? bundle : info->second.internalId;
    std::string id = Fetch({LocationKind::Bundle, bundle, internalId});
    CachedBundle cached;
    // An id starting with "http" is not sought on disk; local stays false and Finish turns to the
    // content store.
    if (!id.empty() && !std::string_view(id).starts_with("http")) {
        std::filesystem::path path(id);
        if (path.is_relative()) path = dataFolder_ / path;
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) {
            // Set before parsing: a file that exists but cannot be parsed leaves an empty local
            // bundle, so loads from it fail and do not fall back to the store.
            cached.local = true;
            cached.file = path;
            if (auto file = BundleFile::Read(path)) {
                for (auto& [address, text] : file->textAssets) cached.assets[address] = std::move(text);
            } else {
                Log::Error("The bundle file " + path.string() + " is not readable.");
            }
        }
    }
    return bundleCache_.emplace(bundle, std::move(cached)).first->second;
}

}  // namespace engine

#pragma once
// The asset catalogue: loads by address and kind with reference-counted handles.
// A load takes a reference at once and never calls back inside the requesting call; it completes on the main
// thread in the completion phase, one frame later by default. Repeated loads of one address and kind share
// one operation while it lives (each takes a reference; the handles compare equal); when the count reaches 0
// the asset is unloaded and reading it through a handle throws. Tests set latency, hold, fail or release by
// address prefix.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/StringHash.h"

namespace engine {

class IContentStore;
class Node;
class Template;
class Component;
class Material;
class Shader;

enum class AssetKind { Text, Bytes, Template, Component, Sprite, Material, Shader, Scene };
const char* AssetKindName(AssetKind kind);

// A sprite: the sheet it comes from (the address up to "[") and its name within it.
struct Sprite {
    std::string sheet;
    std::string name;
};

// A material or shader: its name and source bytes; nothing draws them.
struct NamedAsset {
    std::string name;
    std::vector<uint8_t> bytes;
};

struct Asset {
    std::string address;
    AssetKind kind = AssetKind::Bytes;
    std::vector<uint8_t> bytes;
    std::unique_ptr<Template> prototype;  // Template, Component and Scene kinds
    Sprite sprite;
    NamedAsset named;
    std::shared_ptr<Material> material;  // Material kind (render/Material.h gives the text's form)
    std::shared_ptr<Shader> shader;      // Shader kind
    ~Asset();
    std::string Text() const { return std::string(bytes.begin(), bytes.end()); }
};

enum class LoadStatus { Pending, Succeeded, Failed, Released };

struct AssetOperation;

class AssetHandle {
public:
    AssetHandle() = default;
    explicit AssetHandle(std::shared_ptr<AssetOperation> op) : op_(std::move(op)) {}

    bool IsValid() const;  // refers to an operation that has not been unloaded
    bool IsDone() const;   // no longer pending: succeeded, failed or released (a wait on it ends)
    LoadStatus Status() const;
    const std::string& Address() const;
    AssetKind Kind() const;
    const std::string& Error() const;
    int RefCount() const;

    // The loaded asset; throws InvalidOperationException naming the address when it is not loaded.
    const Asset& Result() const;
    std::string Text() const { return Result().Text(); }
    const std::vector<uint8_t>& Bytes() const { return Result().bytes; }
    const Template& GetTemplate() const;
    // Component kind: the template root's component of the requested type (null when it has none).
    Component* GetComponent() const;
    const Sprite& GetSprite() const { return Result().sprite; }
    const std::shared_ptr<Material>& GetMaterial() const { return Result().material; }
    const std::shared_ptr<Shader>& GetShader() const { return Result().shader; }

    // Runs on the main thread in a completion phase, never inside this call (already complete: next frame).
    void Completed(std::function<void(const AssetHandle&)> callback) const;

    friend bool operator==(const AssetHandle& a, const AssetHandle& b) { return a.op_ == b.op_; }
    explicit operator bool() const { return op_ != nullptr; }

private:
    friend class AssetCatalogue;
    std::shared_ptr<AssetOperation> op_;
};

// A deterministic stand-in for catalogue work: initialisation, update checks, download sizes, downloads.
struct CatalogueOperationState;
class CatalogueOperation {
public:
    CatalogueOperation() = default;
    explicit CatalogueOperation(std::shared_ptr<CatalogueOperationState> s) : state_(std::move(s)) {}
    // False once released (or for an empty handle).
    bool IsValid() const;
    bool IsDone() const;
    bool Failed() const;
    const std::string& Error() const;
    float Progress() const;  // 0..1
    // Readable while the handle is valid; throws InvalidOperationException once it is released.
    int64_t DownloadedBytes() const;
    int64_t TotalBytes() const;
    const std::vector<std::string>& Catalogues() const;  // update check result
    // Gives the operation back: the handle is invalid from now on.
    void Release();

private:
    friend class AssetCatalogue;
    std::shared_ptr<CatalogueOperationState> state_;
};

// Where a fetch goes, as the location transform sees it. A bundle's location answers both "is it a bundle"
// and "is it a bundle resource" (the bundle and what its provider yields); a catalogue's answers neither.
enum class LocationKind { Bundle, Catalogue };
struct ResourceLocation {
    LocationKind kind = LocationKind::Bundle;
    std::string primaryKey;  // the bundle's or catalogue's name
    std::string internalId;  // the identifier it is fetched by unless the transform says otherwise
    bool IsBundle() const { return kind == LocationKind::Bundle; }
    bool IsBundleResource() const { return kind == LocationKind::Bundle; }
};

// How a dependency download combines the dependency sets of its addresses.
enum class MergeMode { UseFirst, Union, Intersection };

// A bundle file: a JSON object of address to text asset, in file order.
struct BundleFile {
    std::filesystem::path path;
    std::vector<std::pair<std::string, std::string>> textAssets;
    // Null when the file is missing or is not such an object.
    static std::optional<BundleFile> Read(const std::filesystem::path& path);
};

class AssetCatalogue {
public:
    // The packed catalogue bundle in the built-in content folder, and the catalogue cache in the data folder.
    static constexpr const char* PackedCatalogueBundle = "PackedCatalogue.bundle";
    static constexpr const char* CatalogueCacheFolder = "CatalogueCache";
    using LocationTransform = std::function<std::string(const ResourceLocation&)>;

    AssetCatalogue(std::shared_ptr<IContentStore> content, std::shared_ptr<IContentStore> resources);
    ~AssetCatalogue();

    void SetContent(std::shared_ptr<IContentStore> content) { content_ = std::move(content); }
    void SetResources(std::shared_ptr<IContentStore> resources) { resources_ = std::move(resources); }
    void SetFolders(std::filesystem::path dataFolder, std::filesystem::path contentFolder);

    // Fetches. Every fetch of a bundle (the first load from it, or a dependency download) and of a catalogue
    // (an update) passes its location through the transform (none: the location's internal id) and records
    // the identifier it used. An identifier that names an existing file (absolute, or relative to the data
    // folder) is a local bundle file (BundleFile) whose assets are read from it; anything else is fetched
    // from the content. Fetched bundles stay in the bundle cache until ClearBundleCache.
    void SetLocationTransform(LocationTransform transform) { transform_ = std::move(transform); }
    const std::vector<std::string>& FetchedIdentifiers() const { return fetched_; }
    void ClearFetchLog() { fetched_.clear(); }
    // The bundle of an address (from the content metadata), or empty.
    std::string BundleOf(std::string_view address) const;
    bool IsRemote(std::string_view address) const;
    bool IsBundleCached(std::string_view bundle) const { return bundleCache_.contains(bundle); }
    // Forgets every fetched bundle; returns how many.
    int ClearBundleCache();
    // The packed catalogue bundle of the built-in content folder, or none.
    std::optional<BundleFile> OpenPackedCatalogueBundle() const;
    const std::filesystem::path& DataFolder() const { return dataFolder_; }

    AssetHandle Load(const std::string& address, AssetKind kind);
    // Component kind: the template at `address` and its root's component of type `typeName`.
    AssetHandle LoadComponent(const std::string& address, const std::string& typeName);
    // Gives one reference back; at 0 the asset is unloaded (a pending load is cancelled).
    void Release(const AssetHandle& handle);
    int RefCount(std::string_view address, AssetKind kind) const;
    // Drops operations that no reference holds any more; returns how many.
    int UnloadUnused();
    size_t LiveOperationCount() const;

    // Built-in resources, synchronously by path; throws KeyNotFoundException naming a missing path.
    std::string LoadResourceText(std::string_view path) const;
    std::vector<uint8_t> LoadResourceBytes(std::string_view path) const;
    std::unique_ptr<Template> LoadResourceTemplate(std::string_view path) const;

    // Catalogue stand-ins driven by content metadata; each completes in a later completion phase.
    CatalogueOperation InitializeAsync();
    // The catalogues the metadata lists as updated, less those already updated.
    CatalogueOperation CheckForCatalogueUpdates();
    CatalogueOperation UpdateCatalogues(const std::vector<std::string>& catalogues);
    CatalogueOperation GetDownloadSize(const std::vector<std::string>& addresses);
    // The union of the addresses' dependency sets by default; with autoRelease the handle is released as
    // soon as the download is done.
    CatalogueOperation DownloadDependencies(const std::vector<std::string>& addresses,
                                            MergeMode mode = MergeMode::Union, bool autoRelease = false);

    // Test controls by address prefix (the longest matching prefix wins for latency).
    void SetDefaultLatency(int frames) { defaultLatency_ = frames; }
    void SetLatency(std::string prefix, int frames);
    void Hold(std::string prefix);
    // Lets held loads under the prefix complete in the next completion phase.
    void Unhold(std::string_view prefix);
    void FailPrefix(std::string prefix, std::string error);
    void ClearControls();

    // The completion source of the engine's asset slot.
    void Complete(int64_t frame);
    void SetCurrentFrame(int64_t frame) { frame_ = frame; }

private:
    struct Control {
        std::string prefix;
        int latency = -1;
        bool hold = false;
        bool fail = false;
        std::string error;
    };
    AssetHandle Start(const std::string& address, AssetKind kind, const std::string& typeName);
    void Finish(AssetOperation& op);
    void Unload(AssetOperation& op);
    bool IsHeld(std::string_view address) const;
    const Control* FailControl(std::string_view address) const;
    int LatencyFor(std::string_view address) const;
    CatalogueOperation StartCatalogueOp(int kind, std::vector<std::string> addresses,
                                        MergeMode mode = MergeMode::Union);
    struct CachedBundle {
        bool local = false;  // read from a bundle file
        std::filesystem::path file;
        StringMap<std::string> assets;
    };
    const CachedBundle& FetchBundle(const std::string& bundle);
    std::string Fetch(const ResourceLocation& location);
    static std::string Key(std::string_view address, AssetKind kind, std::string_view typeName);

    friend class AssetHandle;
    std::shared_ptr<IContentStore> content_;
    std::shared_ptr<IContentStore> resources_;
    StringMap<std::shared_ptr<AssetOperation>> live_;
    std::vector<std::shared_ptr<AssetOperation>> pending_;
    std::vector<std::pair<int64_t, std::function<void()>>> lateCallbacks_;
    std::vector<std::shared_ptr<CatalogueOperationState>> catalogueOps_;
    std::vector<Control> controls_;
    StringSet updatedCatalogues_;
    LocationTransform transform_;
    std::vector<std::string> fetched_;
    StringMap<CachedBundle> bundleCache_;
    std::filesystem::path dataFolder_;
    std::filesystem::path contentFolder_;
    int defaultLatency_ = 1;
    int64_t frame_ = 0;
    uint64_t nextSequence_ = 1;
};

}  // namespace engine

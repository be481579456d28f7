#include "startup/loading/GdsLoadingItem.h"

#include <memory>
#include <string>
#include <vector>

#include "foundation/EncryptDecrypt.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

using UnloadEnum = AssetBundleManager::UnloadEnum;

// "Tables/Derivation": the derivation file's name without its ".txt".
std::string DerivationAddress() {
    std::string address = std::string(GdsLoadingItem::RootPath) + GdsLoadingItem::DerivationFile;
    address.erase(address.size() - 4);
    return address;
}

// The text asset at the address, released once the callback has run.
void LoadText(const std::string& address, std::function<void(const engine::Asset&)> done) {
    AssetBundleManager::LoadAsync<engine::Asset>(
        address,
        AssetBundleManager::LoadComplete<engine::Asset>(
            [done = std::move(done)](const std::string&, const engine::Asset* asset) { done(*asset); }),
        nullptr, UnloadEnum::WhenComplete);
}

// A table the store waits for: under the root, and not the derivation table, which it does not count.
bool IsCountedTableFile(const std::string& address) {
    return address.starts_with(GdsLoadingItem::RootPath) && address != DerivationAddress();
}

}  // namespace

void GdsLoadingItem::LoadGdsAsync(std::function<void()> completeAction) {
    if (_delegateToken) GdsManager::GdsLoadCompleteEvent.Remove(_delegateToken);
    _delegateCompleteAction = [completeAction = std::move(completeAction)] {
        GdsManager::GdsLoadCompleteEvent.Remove(_delegateToken);
        _delegateToken = 0;
        if (completeAction) completeAction();
    };
    _delegateToken = GdsManager::GdsLoadCompleteEvent.Add([] {
        // A copy: the handler may be replaced while it runs.
        if (auto action = _delegateCompleteAction) action();
    });

    GdsManager::StartInit();
    GdsManager::InitAsync([](const std::string& name, GdsTextCallback done) {
        LoadText(RootPath + name, [name, done = std::move(done)](const engine::Asset& asset) {
            std::string text;
            try {
                text = EncryptDecrypt::Decrypt(asset.Text());
            } catch (const std::exception& e) {
                // The store records the table as failed when its text does not parse.
                engine::Log::Error("The table text " + name + " does not decipher: " + e.what());
            }
            done(std::move(text));
        });
    });
    GdsManager::InitBinaryDataAsync(
        [](const std::string& name, GdsBinaryCallback done) {
            LoadText(RootPath + name, [done = std::move(done)](const engine::Asset& asset) { done(asset.bytes); });
        },
        nullptr);
    // Not counted by the store: the step may complete before it arrives.
    LoadText(DerivationAddress(), [](const engine::Asset& asset) {
        try {
            GdsManager::LoadDerivationTable(EncryptDecrypt::Decrypt(asset.Text()));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("The derivation table cannot be read: ") + e.what());
        }
    });
    GdsManager::EndInit(true);
}

IteratorRoutine GdsLoadingItem::ActualLoadingRoutine() {
    auto complete = std::make_shared<bool>(false);
    // A load the catalogue cannot serve never calls back, so the store would wait for that table for ever.
    auto missing = std::make_shared<std::vector<std::string>>();
    const auto failed = AssetBundleManager::LoadFailedEvent.Subscribe([missing](const std::string& name) {
        if (IsCountedTableFile(name)) missing->push_back(name);
    });
    LoadGdsAsync([complete] { *complete = true; });
    while (!*complete && missing->empty()) co_yield nullptr;
    if (!missing->empty()) {
        std::string text;
        for (const std::string& name : *missing)
            text += (text.empty() ? "" : "\n") + std::string("The table file \"") + name + "\" cannot be loaded.";
        ErrorHappen = true;
        LoadingItemErrorAction.Invoke(ItemName(), text);
        co_return;
    }
    if (!GdsManager::LoadFailures().empty()) {
        ErrorHappen = true;
        LoadingItemErrorAction.Invoke(ItemName(), GdsManager::LoadErrorText());
    }
}

void GdsLoadingItem::ResetStaticFields() {
    if (_delegateToken) GdsManager::GdsLoadCompleteEvent.Remove(_delegateToken);
    _delegateToken = 0;
    _delegateCompleteAction = nullptr;
}

void GdsLoadingItem::Register() { RegisterStep<GdsLoadingItem>("GdsLoadingItem"); }

#include "startup/loading/GdsLoadingItem.h"

#include <memory>
#include <string>

#include "foundation/EncryptDecrypt.h"
#include "gamedata/store/GdsManager.h"
#include "platform/engine/Log.h"
#include "startup/assets/AssetBundleManager.h"

namespace {

using UnloadEnum = AssetBundleManager::UnloadEnum;

// The text asset at the address, released once the callback has run.
void LoadText(const std::string& address, std::function<void(const engine::Asset&)> done) {
    AssetBundleManager::LoadAsync<engine::Asset>(
        address,
        AssetBundleManager::LoadComplete<engine::Asset>(
            [done = std::move(done)](const std::string&, const engine::Asset* asset) { done(*asset); }),
        nullptr, UnloadEnum::WhenComplete);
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
    std::string derivation = std::string(RootPath) + DerivationFile;
    derivation.erase(derivation.size() - 4);
    LoadText(derivation, [](const engine::Asset& asset) {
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
    LoadGdsAsync([complete] { *complete = true; });
    while (!*complete) co_yield nullptr;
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

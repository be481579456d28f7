/*
 * Loads the body of a pop-up mail into its container and lets the player collect it. The container
 * takes the mail id, loads the template named in the table row, places a pooled body and hands it
 * the id. The two talk back through static events: an enabled body raises LoadPopupMail, which
 * locks the back key, and collecting raises CloseTheView, which closes the container. The
 * container must therefore be subscribed before a body wakes.
 */
#include "features/mail/popup/PopupMailView.h"

#include <cctype>
#include <span>
#include <vector>

#include "base/CompositeFormat.h"
#include "features/mail/ClaimPopupMailCommand.h"
#include "foundation/PlinthUtils.h"
#include "gamedata/rules/Yield.h"
#include "gamedata/store/GdsManager.h"
#include "net/UserDataUpdateManager.h"
#include "platform/engine/ComponentFields.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Template.h"
#include "player/UserData.h"
#include "startup/assets/AssetBundleManager.h"
#include "ui/facade/ViewHelper.h"
#include "ui/widgets/UiYield.h"

void PopupMailView::ResetStaticFields() {
    CloseTheView.Clear();
    LoadPopupMail.Clear();
}

std::string PopupMailView::SetSpace(const std::string& text) {
    static const std::string space = ".<size=6>\u3000</size>";
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Only a dot directly before a space matches, so "3.5" and a final dot stay as they are.
        // The extra step skips the space already replaced.
        if (text[i] == '.' && i + 1 < text.size() && text[i + 1] == ' ') {
            out += space;
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string PopupMailView::FormatContent(const std::string& content, const std::vector<std::string>& params) {
    std::vector<base::FormatArg> args(params.begin(), params.end());
    // The strict format is tried first; if it throws, the raw content is scanned again from the
    // start. There "{0} of {1}" with the single parameter "5" gives "5 of {1}".
    try {
        return base::Format(content, std::span<const base::FormatArg>(args));
    } catch (const std::exception&) {
    }
    // Lenient pass: "{i}" with a parameter i is replaced, everything else stays as written.
    std::string out;
    for (size_t i = 0; i < content.size();) {
        if (content[i] == '{') {
            size_t end = i + 1;
            while (end < content.size() && std::isdigit(static_cast<unsigned char>(content[end]))) ++end;
            // Needs at least one digit and allows nine at most, so the index never exceeds
            // 999999999 and std::stoul cannot overflow.
            if (end > i + 1 && end < content.size() && content[end] == '}' && end - i <= 10) {
                const size_t index = std::stoul(content.substr(i + 1, end - i - 1));
                if (index < params.size()) {
                    out += params[index];
                    i = end + 1;
                    continue;
                }
            }
        }
        out += content[i++];
    }
    return out;
}

void PopupMailView::OnEnable() {
    ViewBase::OnEnable();
    // Zero means no listener is attached, which keeps a repeated enable from adding a second one
    // and claiming twice per click.
    if (!_collectToken)
        _collectToken = PlinthUtils::Utility::AddButtonClickListener(CollectButton, [this] { CollectButtonClick(); });
    LoadPopupMail.Invoke();
}

void PopupMailView::OnDisable() {
    ViewBase::OnDisable();
    if (_collectToken) PlinthUtils::Utility::RemoveButtonClickListener(CollectButton, _collectToken);
    _collectToken = 0;
}

void PopupMailView::Refresh() {
    PopupMailModelView& model = ModelView();
    PlinthUtils::Utility::SetTextContent(TitleText, model.Title);
    // Without parameters the content skips both passes, so its ". " and any "{0}" stay as written.
    PlinthUtils::Utility::SetTextContent(
        ContentText,
        model.ContentParams.empty() ? model.Content : SetSpace(FormatContent(model.Content, model.ContentParams)));
    // The member UiYield hides the class of the same name, so the type needs the leading "::".
    if (::UiYield* yield = UiYield.Get()) yield->Init(model.YieldResult, false, nullptr, true);
}

void PopupMailView::CollectButtonClick() {
    const std::shared_ptr<UserData> user = UserDataUpdateManager::UserDataInstance;
    const std::string id = ModelView().PopupMaidId();
    // With no player or no id the click does nothing: no mask goes up and the pop-up stays open.
    if (!user || id.empty()) return;
    ViewHelper::ShowCommonMask(true);
    std::make_shared<ClaimPopupMailCommand>(UserDataUpdateManager::Time, user, id)->Execute();
    CloseTheView.Invoke();
}

void PopupMailView::RegisterType() {
    using engine::AddField;
    using V = PopupMailView;
    auto& type = engine::ComponentRegistry::Instance().Register<V>("PopupMailView", engine::PhaseEndOfFrame);
    AddField(type, "TitleText", &V::TitleText);
    AddField(type, "ContentText", &V::ContentText);
    AddField(type, "UiYield", &V::UiYield);
    AddField(type, "CollectButton", &V::CollectButton);
}

std::string ContentPopupMailView::ViewPath() const { return RegisteredViewPath(ViewName()); }

UiLayerEnum ContentPopupMailView::ViewLayer() const { return RegisteredViewLayer(ViewName(), UiLayerEnum::Popup); }

void ContentPopupMailView::SetData(const std::any& param) {
    // The pointer form of any_cast gives null on another type instead of throwing. The type must
    // match exactly: a plain const char* is ignored too.
    if (const auto* id = std::any_cast<std::string>(&param)) ModelView().SetPopupMaidId(*id);
}

void ContentPopupMailView::BeforeBaseOnEnable() {
    _closeSubscription = PopupMailView::CloseTheView.Subscribe([this] { CloseMethod(); });
    _loadSubscription = PopupMailView::LoadPopupMail.Subscribe([this] { SetClosedByEscapeBtn(); });
    // Lets the first Refresh of each opening load a body again.
    _loaded = false;
}

void ContentPopupMailView::BeforeBaseOnDisable() {
    _closeSubscription.Reset();
    _loadSubscription.Reset();
    // Undoes the lock a shown body put on the back key, so it does not carry over to the next
    // opening.
    SetCanBeClosedByEscapeBtn(true);
}

void ContentPopupMailView::Refresh() {
    if (_loaded) return;
    // The earlier body, woken with the container, goes back to the pool; the back key works until the new one shows.
    if (engine::ObjectPool* pool = ViewHelper::Pool(); pool && _body.Get()) pool->Return(_body.Get());
    _body = nullptr;
    SetCanBeClosedByEscapeBtn(true);
    // Set before the lookup, so a mail without a template is reported once per opening and not on
    // every refresh.
    _loaded = true;
    const std::string id = ModelView().PopupMaidId();
    const auto row = GdsManager::IdPopupMail.find(id);
    if (row == GdsManager::IdPopupMail.end() || !row->second || row->second->PopupTemplate.empty()) {
        engine::Log::Warning("ContentPopupMailView: the pop-up mail " + id + " has no body template; none is shown");
        return;
    }
    // The load may finish after the container is gone; the Ref then gives null and the result is
    // dropped.
    AssetBundleManager::LoadAsync<engine::Template>(
        row->second->PopupTemplate,
        AssetBundleManager::LoadComplete<engine::Template>(
            [self = engine::Ref<ContentPopupMailView>(this)](const std::string&, const engine::Template* loaded) {
                if (ContentPopupMailView* view = self.Get(); view && loaded) view->PlaceBody(*loaded);
            }),
        this);
}

void ContentPopupMailView::PlaceBody(const engine::Template& source) {
    engine::ObjectPool* pool = ViewHelper::Pool();
    engine::Node* parent = Content.Get();
    if (!pool || !parent) return;
    engine::Node* made = pool->Take(source, parent);
    PopupMailView* body = made ? made->GetComponent<PopupMailView>() : nullptr;
    if (!body) {
        engine::Log::Warning("ContentPopupMailView: the body template carries no PopupMailView");
        // A node without the expected component goes back to the pool, or it would stay under
        // Content with nothing tracking it.
        if (made) pool->Return(made);
        return;
    }
    // A pooled node may still carry the position and scale of its last use.
    made->Rect().SetLocalPosition({0, 0, 0});
    made->Rect().localScale = {1, 1, 1};
    _body = body;
    body->SetData(ModelView().PopupMaidId());
}

void ContentPopupMailView::RegisterType() {
    auto& type = RegisterScreenType<ContentPopupMailView>(Name);
    engine::AddField(type, "Content", &ContentPopupMailView::Content);
}

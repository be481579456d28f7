#pragma once
// The model views of a pop-up mail: its container, which only knows the mail id, and its body, which reads the
// title, content, parameters and rewards from the pop-up mail table and the player's record.

#include <memory>
#include <string>
#include <vector>

#include "gamedata/records/social/GdsMail.h"
#include "player/records/RecordMaps.h"
#include "ui/framework/ModelViewBase.h"

class YieldResult;

class ContentPopupMailModelView : public ModelViewBase {
public:
    const std::string& PopupMaidId() const { return _popupMailId; }
    void SetPopupMaidId(std::string id) { SetValue(_popupMailId, std::move(id)); }

    bool DataReady() const override { return !_popupMailId.empty(); }
    // Forgets the id without an event, so the next opening with any id is a change.
    void Deactivate() override;

private:
    std::string _popupMailId;
};

class PopupMailModelView : public ModelViewBase {
public:
    std::string Title;
    std::string Content;
    std::shared_ptr<::YieldResult> YieldResult;
    // The held mail's parameters under "0" to count - 1, in key order; a missing key is skipped.
    std::vector<std::string> ContentParams;

    const std::string& PopupMaidId() const { return _popupMailId; }
    void SetPopupMaidId(std::string id) { SetValue(_popupMailId, std::move(id)); }

    bool DataReady() const override { return !_popupMailId.empty(); }
    void UpdateInternalData() override;

    // The entry of the game language; else the last "999" entry; else "".
    static std::string Pick(const std::vector<I18NTextDic>& entries);

private:
    std::string _popupMailId;
    Dict<std::string> _contentParams;
};

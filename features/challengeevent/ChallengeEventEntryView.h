#pragma once
// The entry node of a challenge event in the Quest scene. This holds what the scene hands it: the event id,
// passed on to the entry's model view.

#include <string>

#include "ui/framework/ModelViewBase.h"
#include "ui/framework/ViewBase.h"

class ChallengeEventEntryModelView : public ModelViewBase {
public:
    const std::string& ChallengeEventId() const { return challengeEventId_; }
    void SetChallengeEventId(std::string id) { SetValue(challengeEventId_, std::move(id)); }
    bool DataReady() const override { return !challengeEventId_.empty(); }

private:
    std::string challengeEventId_;
};

class ChallengeEventEntryView : public ViewBase<ChallengeEventEntryModelView> {
public:
    void SetData(const std::string& challengeEventId) { ModelView().SetChallengeEventId(challengeEventId); }

    static void Register();

protected:
    void Refresh() override {}
};

#pragma once
// Base of the season-event model views keyed by an event id: every assignment of the id is announced, also
// an unchanged one, so a screen can ask for a recomputation; the id lives only while the model view is
// active and is forgotten without a notice when it is deactivated.

#include <string>

#include "base/StringHash.h"
#include "ui/framework/ModelViewBase.h"

class SeasonEventIdModelView : public ModelViewBase {
public:
    const std::string& Id() const { return _id; }
    void SetId(std::string id) { SetValue(_id, std::move(id), true); }

    bool DataReady() const override { return !_id.empty(); }
    void Deactivate() override {
        ModelViewBase::Deactivate();
        _id.clear();
    }

protected:
    std::string _id;
    // The ids whose missing records were logged.
    StringSet _logged;
};

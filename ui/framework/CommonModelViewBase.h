#pragma once
// Model view of a simple screen whose data arrives with the open parameter: not ready until SetData, and
// ready for the rest of its life after it (closing the screen does not clear it).

#include "ui/framework/ModelViewBase.h"

class CommonModelViewBase : public ModelViewBase {
public:
    bool DataReady() const override { return _dataReady; }

    void SetData() {
        _dataReady = true;
        InvokeDataChangeEvent();
    }

protected:
    bool _dataReady = false;
};

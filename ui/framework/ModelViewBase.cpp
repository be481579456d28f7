/*
 * Ties a model view to the static force-refresh event between Activate and Deactivate, and raises
 * DataChangeEvent here only while DataReady holds. A zero token means not subscribed.
 */
#include "ui/framework/ModelViewBase.h"

ModelViewBase::~ModelViewBase() {
    // The subscribed lambda captures a bare this, so it must not outlive the object.
    if (forceToken_ != 0) ForcePostDataChangeEvent.Remove(forceToken_);
}

void ModelViewBase::Activate() {
    // Subscribed afresh: a static reset may have emptied the event since the last activation.
    if (forceToken_ != 0) ForcePostDataChangeEvent.Remove(forceToken_);
    forceToken_ = ForcePostDataChangeEvent.Add([this] { ForceInvokeDataChangeEvent(); });
    if (DataReady()) DataChangeEvent.Invoke();
}

void ModelViewBase::Deactivate() {
    if (forceToken_ != 0) ForcePostDataChangeEvent.Remove(forceToken_);
    forceToken_ = 0;
}

void ModelViewBase::ForceInvokeDataChangeEvent() {
    if (DataReady()) DataChangeEvent.Invoke();
}

void ModelViewBase::InvokeDataChangeEvent() {
    if (DataReady()) DataChangeEvent.Invoke();
}

void ModelViewBase::ResetStaticFields() { ForcePostDataChangeEvent.Clear(); }

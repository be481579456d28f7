/*
 * Advances a mirror's clock through its due commands one by one. The loop ends only when
 * GetNextAutoCommand returns null, so an override must stop offering a command once it has run.
 */
#include "net/Data.h"

#include "net/AbstractCommand.h"

Event<> Data::NormalUpdateErrorEvent;

int32_t Data::GetMaxSomethingCount(int32_t) { return 0; }

std::shared_ptr<AbstractCommand> Data::GetNextAutoCommand(int64_t) { return nullptr; }

void Data::Update(int64_t time) {
    while (std::shared_ptr<AbstractCommand> command = GetNextAutoCommand(time)) {
        NormalUpdate(command->Time);
        command->Execute();
    }
    NormalUpdate(time);
}

void Data::NormalUpdate(int64_t time) {
    if (time < UpdateTime) NormalUpdateErrorEvent.Invoke();
    UpdateTime = time;
}

void Data::ResetStaticFields() { NormalUpdateErrorEvent.Clear(); }

#include "engine/PreferenceStore.h"

#include <exception>

#include "engine/World.h"

namespace eng {

PreferenceBatch::PreferenceBatch() : PreferenceBatch(World::Get().prefs()) {}

PreferenceBatch::PreferenceBatch(IPreferenceStore& store)
    : store_(&store), exceptionsAtStart_(std::uncaught_exceptions()) {
    store_->BeginBatch();
}

PreferenceBatch::~PreferenceBatch() {
    if (!store_) return;
    // More exceptions in flight than at the start: this scope is being unwound.
    store_->EndBatch(std::uncaught_exceptions() <= exceptionsAtStart_);
}

void PreferenceBatch::Rollback() {
    if (!store_) return;
    store_->EndBatch(false);
    store_ = nullptr;
}

}  // namespace eng

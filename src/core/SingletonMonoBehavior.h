#pragma once
// A scene component reached through T::Instance(): the first T found in the loaded scenes, looked
// up when nothing is cached and kept until a T is destroyed. Nothing is done at creation.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/World.h"

namespace ironpulse {

template <class T>
class SingletonMonoBehavior : public eng::Behaviour<T> {
public:
    static T* Instance() {
        if (!cached_) cached_ = eng::FindObjectOfType<T>();
        return cached_.get();
    }

    void OnDestroy() override { cached_.reset(); }

private:
    inline static eng::Ref<T> cached_;
};

}  // namespace ironpulse

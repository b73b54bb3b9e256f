#pragma once

#include <string>

#include "engine/Behaviour.h"
#include "engine/MissingManager.h"
#include "engine/SceneObject.h"
#include "engine/World.h"

namespace qv {

// The managers' singleton: `Instance()` is the object of the current World, initialised on first use
// (its object's creation, or the first manager that asks, whichever comes first). A second object of
// the class destroys itself.
template <class T>
class Singleton : public Behaviour {
public:
    // Runs Init() when the manager is not initialised yet; null when its scene is not loaded.
    static T* Instance() {
        World* world = World::CurrentOrNull();
        if (!world) {
            return nullptr;
        }
        // The slot is looked up again after Init: the managers it wakes may grow the slot list.
        if (!world->SingletonSlot(SlotId())) {
            Init();
        }
        return static_cast<T*>(world->SingletonSlot(SlotId()));
    }

    // The Instance for a caller that cannot do without it: a missing one throws MissingManager with the
    // class name. Plain Instance() stays for the callers to whom the manager is optional.
    static T& Require() {
        if (T* found = Instance()) {
            return *found;
        }
        throw MissingManager(ClassNameOf<T>());
    }

    // The Instance without initialising it (for checks that must not wake a manager).
    static T* InstanceIfInitialized() {
        World* world = World::CurrentOrNull();
        return world ? static_cast<T*>(world->SingletonSlot(SlotId())) : nullptr;
    }

    // Finds the first object of the class in the loaded scenes, keeps it and runs its Initialize().
    static void Init() {
        World& world = World::Current();
        T* found = world.FindObjectOfType<T>();
        world.SingletonSlot(SlotId()) = found;
        if (found) {
            static_cast<Singleton<T>*>(found)->Initialize();
        }
    }

    void Awake() override {
        Behaviour* const slot = world().SingletonSlot(SlotId());
        if (!slot) {
            Init();
        } else if (slot != this) {
            if constexpr (T::kLogsDuplicate) {
                world().GetLog().Write("Destroying " + gameObject()->Name() +
                                       ", caused by one singleton instance");
            }
            gameObject()->Destroy();
        }
    }

    static constexpr bool kLogsDuplicate = false;

protected:
    virtual void Initialize() {}

private:
    static int SlotId() {
        static const int id = World::NewSingletonId();
        return id;
    }
};

}  // namespace qv

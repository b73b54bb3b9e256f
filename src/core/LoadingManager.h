#pragma once

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"
#include "engine/View.h"

namespace qv {

// The loading scene: eases the bar while the remote flags and balance arrive, then loads the game
// scene next to it and unloads itself once the bar is full.
class LoadingManager : public Behaviour {
public:
    SceneObject* afterGDPRCheck = nullptr;
    View* progressBar = nullptr;
    SceneObject* collector = nullptr;
    bool isLoaded = false;

    void Start() override;
    void Update() override;
};

}  // namespace qv

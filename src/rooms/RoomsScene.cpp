/*
 * Builds the room objects of the game scene from the loaded scene data and wires them together.
 * The content is loaded before any object is created, so a faulty file throws without leaving a
 * half-built room behind.
 */
#include "rooms/RoomsScene.h"

#include "core/GameManager.h"
#include "engine/Scene.h"
#include "engine/SceneObject.h"
#include "engine/World.h"
#include "rooms/DecorPreviewUI.h"
#include "rooms/RoomKidsManager.h"
#include "rooms/RoomRender.h"
#include "rooms/RoomSceneContent.h"
#include "rooms/RoomUpgradeUI.h"

namespace qv {

void AddRoomObjects(Scene& scene, const std::filesystem::path& contentDir) {
    World& world = scene.GetWorld();
    ViewRegistry& views = world.Views();
    GameManager* game = GameManager::InstanceIfInitialized();
    // The manager may be in the scene without being initialized yet, so it is also looked up by
    // object name. If neither way finds it, persons is 0.
    if (!game) {
        if (SceneObject* object = scene.FindObject("GameManager")) {
            game = object->GetComponent<GameManager>();
        }
    }
    const int persons = game ? static_cast<int>(game->persons.size()) : 0;
    const RoomSceneContent content = RoomSceneContent::Load(contentDir / "scene", persons);

    auto& render = scene.CreateObject("RoomRender").AddComponent<RoomRender>();
    render.Bind(views, content.withChairView, content.withoutChairView);
    views.Get("CameraForWomanRender/camera").SetActive(true);

    SceneObject& managerObject = scene.CreateObject("RoomKidsManager");
    auto& kids = managerObject.AddComponent<RoomKidsManager>();
    kids.Bind(views, persons);
    // The manager keeps a plain pointer to the camera component, which is why the camera is
    // created first.
    kids.roomRender = &render;
    kids.awailableDecorIndexes = content.awailableDecorIndexes;

    scene.CreateObject("RoomUpgrade").AddComponent<RoomUpgradeUI>().Bind(views);
    scene.CreateObject("DecorPreviewUI").AddComponent<DecorPreviewUI>().Bind(views);
}

}  // namespace qv

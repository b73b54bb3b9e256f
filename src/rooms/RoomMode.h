#pragma once

// A front end reads room mode from RoomsViews::kRoomPanel ("IsShow") and the views it switches: the room
// root and camera, the main buttons' and bottom groups, the fog, the person view and the woman's camera.

namespace qv {

// Room mode on the game screen: what entering it from the room button hides and opens, and what leaving
// it puts back. UIManager.SwitchRoomUpgradeMode runs it.
class RoomMode {
public:
    // Enters (true) or leaves (false). Entering needs the room button on screen (the room week) and no
    // other covering panel; it and leaving are each done once, whatever repeats.
    static void Switch(bool on);
    static bool IsOpen();
};

}  // namespace qv

#pragma once

#include <array>
#include <string_view>

// The view paths of the rooms, declared once: the game sets these views and the window draws them. "{}"
// stands for a number: a category (0..10, the RoomItemType value), a variant (0..14), a person, a cell or a
// badge. Every view not named "Button" here is read only.
namespace qv::RoomsViews {

inline constexpr int kCategories = 11;
inline constexpr int kVariants = 15;
inline constexpr int kBadges = 10;

// --- The room itself (RoomKidsManager) ---
// Root of the room scene: active while room mode is on.
inline constexpr std::string_view kAnyRoomObject = "RoomKidsManager/anyRoomObject";
// The room's pointer camera: active while room mode is on.
inline constexpr std::string_view kRaycastCamera = "RoomKidsManager/raycastCamera";
// {category}/{variant}: the variant's object in the room. `active` = drawn in the room; `layer` 30 normally,
// 28 while previewed as the selected variant, 29 while previewed as another one.
inline constexpr std::string_view kVariantObject = "RoomKidsManager/newRoomData/{}/list/{}";
// {variant}: the bed and chair beside the woman on the main screen; `active` = drawn.
inline constexpr std::string_view kVisibleBed = "RoomKidsManager/visibleBed/{}";
inline constexpr std::string_view kVisibleChair = "RoomKidsManager/visibleChair/{}";
// The default pieces, `active` while no variant of their category is shown.
inline constexpr std::string_view kStartBed = "RoomKidsManager/startBed";
inline constexpr std::string_view kStartChair = "RoomKidsManager/startChair";
inline constexpr std::string_view kStartRoom = "RoomKidsManager/startRoom";
inline constexpr std::string_view kStartVisibleBed = "RoomKidsManager/startVisibleBed";
inline constexpr std::string_view kStartVisibleChair = "RoomKidsManager/startVisibleChair";
// {category}: trigger "IsPlay" fires when the category's selection changes; `fill` is the normalized time
// the animation starts from (0.2 for a first selection, else 0).
inline constexpr std::string_view kItemAnimator = "RoomKidsManager/itemAnimators/{}";
// {person}: the children figures, `active` = drawn; in the room and on the main screen.
inline constexpr std::array<std::string_view, 6> kChildFigures = {"m_bedGirl",  "m_bedBoy",  "m_chairGirl",
                                                                  "m_chairBoy", "m_bigGirl", "m_bigBoy"};
inline constexpr std::string_view kChildInRoom = "RoomKidsManager/m_dataInRoom/{}/{}";  // {person}/{figure}
inline constexpr std::string_view kChildOnMain = "RoomKidsManager/m_data/{}/{}";        // {person}/{figure}

// --- Room mode in the game screen (UIManager) ---
inline constexpr std::string_view kRoomButton =
    "UIManager/openRoomUpgradeModeButton";                                        // click; active = shown
inline constexpr std::string_view kRoomBadge = "UIManager/roomNotificationGo";    // active = something new
inline constexpr std::string_view kDecorPanel = "UIManager/decorProcentPanel";    // active = shown
inline constexpr std::string_view kDecorText = "UIManager/decorProcentText";      // "+5%"
inline constexpr std::string_view kRoomPanel = "UIManager/roomUpgradeAnimtor";    // "IsShow" in room mode
inline constexpr std::string_view kBottomPanel = "UIManager/bottomPanelAnimtor";  // "IsShow" off in room mode
inline constexpr std::string_view kFog = "UIManager/fogImage";                    // active off in room mode
inline constexpr std::string_view kPersonView = "UIManager/personRendererPanel";  // active off in room mode
inline constexpr std::string_view kWomanCamera = "CameraForWomanRender/camera";   // active off in room mode

// --- The room panel (RoomUpgradeUI) ---
// {category}: click selects it; `sprite` is kCategoryOn for the chosen one, kCategoryOff for the others.
inline constexpr std::string_view kCategoryButton = "RoomUpgradeUI/selectCategoryButtons/{}";
inline constexpr std::string_view kCategoryOn = "room_category_on";
inline constexpr std::string_view kCategoryOff = "room_category_off";
// {category}: the category's name in the interface language.
inline constexpr std::string_view kCategoryName = "RoomUpgradeUI/categoryNames/{}";
// {badge}: `active` = something of category kBadgeCategories[badge] can be bought now.
inline constexpr std::string_view kCategoryBadge = "RoomUpgradeUI/canBuyNotifications/{}";
inline constexpr std::array<int, kBadges> kBadgeCategories = {0, 7, 5, 1, 9, 2, 6, 3, 8, 4};
// The list of cells: `scrollPosition`; trigger "IsRefresh" on the animator when a category is chosen.
inline constexpr std::string_view kItemsContainer = "RoomUpgradeUI/roomItemsContainer";
inline constexpr std::string_view kItemsAnimator = "RoomUpgradeUI/roomItemsPanelAnimator";
inline constexpr std::string_view kBackButton = "RoomUpgradeUI/backToMainScreenButton";  // click: leave

// {cell 0..14}: cell i shows variant i of the current category. `panel` active = offered to this person.
// Exactly one of buyButton, watchAdButton, useButton, usedPanel is active.
inline constexpr std::string_view kCellPanel = "RoomItemPanel.{}/panel";
inline constexpr std::string_view kCellBuyButton = "RoomItemPanel.{}/buyButton";  // click; interactable
inline constexpr std::string_view kCellPriceText = "RoomItemPanel.{}/priceText";
inline constexpr std::string_view kCellWatchAdButton = "RoomItemPanel.{}/watchAdButton";  // click
inline constexpr std::string_view kCellWatchAdText = "RoomItemPanel.{}/watchAdText";      // "1/3"
inline constexpr std::string_view kCellAdsFillImage = "RoomItemPanel.{}/adsFillImage";    // fill 0..1
inline constexpr std::string_view kCellUseButton = "RoomItemPanel.{}/useButton";          // click
inline constexpr std::string_view kCellUsedPanel = "RoomItemPanel.{}/usedPanel";
inline constexpr std::string_view kCellPreviewButton = "RoomItemPanel.{}/previewButton";  // click
inline constexpr std::string_view kCellNameText = "RoomItemPanel.{}/itemNameText";        // "Bed Azure"
inline constexpr std::string_view kCellIpsText = "RoomItemPanel.{}/ipsText";              // "+5%/sec"
inline constexpr std::string_view kCellIconImage = "RoomItemPanel.{}/itemIconImage";      // sprite

// --- The preview of one variant (DecorPreviewUI) ---
inline constexpr std::string_view kPreviewPanel = "DecorPreviewUI/panel";  // "IsOpen"
inline constexpr std::string_view kPreviewItemName = "DecorPreviewUI/roomItemName";
inline constexpr std::string_view kPreviewRoomName = "DecorPreviewUI/roomName";
inline constexpr std::string_view kPreviewMultiText = "DecorPreviewUI/multiText";
inline constexpr std::string_view kPreviewMultiSecText = "DecorPreviewUI/multiSecText";
inline constexpr std::string_view kPreviewBuyButton = "DecorPreviewUI/buyButton";  // click; interactable
inline constexpr std::string_view kPreviewPriceText = "DecorPreviewUI/priceText";
inline constexpr std::string_view kPreviewUseButton = "DecorPreviewUI/useButton";  // click
inline constexpr std::string_view kPreviewUsedPanel = "DecorPreviewUI/usedPanel";
inline constexpr std::string_view kPreviewWatchAdsButton = "DecorPreviewUI/watchAdsButton";  // click
inline constexpr std::string_view kPreviewAdsText = "DecorPreviewUI/adsText";
inline constexpr std::string_view kPreviewAdsFillImage = "DecorPreviewUI/adsFillImage";
inline constexpr std::string_view kPreviewCloseButton = "DecorPreviewUI/closeButton";  // click
// The surface that turns the preview: a press whose topmost element under the pointer is this name (or
// nothing) starts a drag; the window supplies the pointer through the World's Input.
inline constexpr std::string_view kPreviewDragArea = "DecorPreviewUI/dragArea";

// {category}: the preview rig. `active` while it previews; `transform.rotation` x = vertical angle (0..75),
// y = horizontal angle, in degrees.
inline constexpr std::string_view kRig = "OrbitalCameraHolder.{}/orbitalCenterTr";

// --- The room camera (RoomRender) ---
// `transform.position` is the camera's position this frame; `fill` its blend from the close view (0) to the
// wide view that frames the chair (1).
inline constexpr std::string_view kRoomCamera = "RoomRender/roomRenderCameraTr";
inline constexpr std::string_view kWithChairView = "RoomRender/withChairViewTr";        // transform.position
inline constexpr std::string_view kWithoutChairView = "RoomRender/withoutChairViewTr";  // transform.position

}  // namespace qv::RoomsViews

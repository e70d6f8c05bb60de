// The game's palette and the sizes its screens share, so that every scene reads as one game.
#pragma once

#include <glm/vec4.hpp>

namespace content::look {

// Each colour is red, green, blue and alpha, in the range 0 to 1.
inline constexpr glm::vec4 kSky{0.46f, 0.74f, 0.98f, 1.0f};
inline constexpr glm::vec4 kGrass{0.36f, 0.72f, 0.33f, 1.0f};
inline constexpr glm::vec4 kTrack{0.93f, 0.84f, 0.62f, 1.0f};
inline constexpr glm::vec4 kTrackEdge{0.82f, 0.68f, 0.45f, 1.0f};
// The level map's islands use their own kEnemyGround with other numbers, so a change here does not
// reach them.
inline constexpr glm::vec4 kEnemyGround{0.8f, 0.55f, 0.45f, 1.0f};
inline constexpr glm::vec4 kPlayerBlue{0.2f, 0.45f, 0.95f, 1.0f};
inline constexpr glm::vec4 kEnemyRed{0.9f, 0.25f, 0.22f, 1.0f};
inline constexpr glm::vec4 kLine{1.0f, 1.0f, 1.0f, 0.9f};

inline constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.2f, 0.72f};
inline constexpr glm::vec4 kPanelBorder{1.0f, 1.0f, 1.0f, 0.35f};
inline constexpr glm::vec4 kButtonGreen{0.32f, 0.8f, 0.3f, 1.0f};
inline constexpr glm::vec4 kButtonBorder{0.12f, 0.4f, 0.1f, 1.0f};
inline constexpr glm::vec4 kButtonGrey{0.55f, 0.58f, 0.65f, 1.0f};  // a choice beside the main one
inline constexpr glm::vec4 kButtonRed{0.9f, 0.3f, 0.25f, 1.0f};     // leaving or closing
// Behind a menu pop-up: the page still shows, darkened, so that the pop-up reads as over it.
inline constexpr glm::vec4 kPopupDim{0.0f, 0.0f, 0.05f, 0.55f};
// Behind a screen of the battle, its end or a card pause: the track shows through, darkened
// enough for the screen's panels to read over a busy wave.
inline constexpr glm::vec4 kEndScreenDim{0.02f, 0.03f, 0.08f, 0.7f};
inline constexpr glm::vec4 kCardScreenDim{0.02f, 0.03f, 0.08f, 0.72f};
// Behind a menu page that covers the home page, which hardly shows, so the page reads as a place.
inline constexpr glm::vec4 kPageDim{0.04f, 0.05f, 0.14f, 0.9f};
inline constexpr int kPopupSortOrder = 10;  // a menu pop-up's canvas, above every page
// Also painted into the shop's piece pictures, so a new value recolours crowns and sword hilts
// along with titles.
inline constexpr glm::vec4 kGold{1.0f, 0.83f, 0.2f, 1.0f};
inline constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 kNotification{0.95f, 0.2f, 0.2f, 1.0f};

inline constexpr float kTitleSize = 150.0f;  // canvas units
inline constexpr float kButtonTextSize = 90.0f;
inline constexpr float kLabelSize = 64.0f;
inline constexpr float kSmallLabelSize = 40.0f;

}  // namespace content::look

// The colours of the shop's pieces, shared by the character that wears them and by the pictures on
// the shop's tiles, so that a tile shows the piece as the preview wears it.
#pragma once

#include <glm/vec4.hpp>

namespace content::piece {

inline constexpr glm::vec4 kSteel{0.72f, 0.76f, 0.82f, 1.0f};
inline constexpr glm::vec4 kDarkSteel{0.38f, 0.41f, 0.47f, 1.0f};
inline constexpr glm::vec4 kWood{0.55f, 0.34f, 0.17f, 1.0f};
inline constexpr glm::vec4 kWizardPurple{0.45f, 0.22f, 0.78f, 1.0f};
inline constexpr glm::vec4 kBandanaRed{0.9f, 0.16f, 0.2f, 1.0f};
inline constexpr glm::vec4 kHornWhite{0.96f, 0.92f, 0.8f, 1.0f};
inline constexpr glm::vec4 kPlumeRed{0.86f, 0.12f, 0.15f, 1.0f};
// Not red: a cape is what an enemy sees of a soldier running at it, and the first level group's
// enemies are red.
inline constexpr glm::vec4 kCapeTeal{0.08f, 0.58f, 0.62f, 1.0f};
inline constexpr glm::vec4 kJewel{0.2f, 0.85f, 0.95f, 1.0f};

}  // namespace content::piece

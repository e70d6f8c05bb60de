#include "content/Confetti.h"

#include "content/Ui.h"
#include "engine/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIRect.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace content {
namespace {

constexpr int kPieces = 90;
const glm::vec2 kPieceSize{26.0f, 15.0f};     // canvas units
const glm::vec2 kBurstPoint{0.5f, 0.62f};     // share of the screen
constexpr float kLongestSideSpeed = 1300.0f;  // canvas units a second, at the burst
constexpr float kLeastUpSpeed = 700.0f;
constexpr float kMostUpSpeed = 1900.0f;
constexpr float kDrag = 2.6f;              // a second: how fast paper loses its burst speed
constexpr float kLeastFallSpeed = 180.0f;  // canvas units a second, once it flutters
constexpr float kMostFallSpeed = 340.0f;
constexpr float kSwayWidth = 40.0f;  // canvas units
constexpr float kSwayPerSec = 4.0f;  // radians
constexpr float kTurnDegreesPerSec = 400.0f;
const std::array<glm::vec4, 6> kPaperColours{{
    {1.0f, 0.27f, 0.33f, 1.0f},
    {1.0f, 0.8f, 0.15f, 1.0f},
    {0.25f, 0.8f, 0.35f, 1.0f},
    {0.2f, 0.6f, 1.0f, 1.0f},
    {0.75f, 0.35f, 1.0f, 1.0f},
    {1.0f, 0.55f, 0.15f, 1.0f},
}};

// A fixed spread of numbers in [0, 1) for each piece, so that the burst never draws from the
// game's random generators and looks the same every time.
float Spread(int piece, std::uint32_t salt) {
  std::uint32_t bits = static_cast<std::uint32_t>(piece) * 0x9E3779B9u ^ salt * 0x85EBCA6Bu;
  bits ^= bits >> 16;
  bits *= 0x7FEB352Du;
  bits ^= bits >> 15;
  return static_cast<float>(bits >> 8) / static_cast<float>(1u << 24);
}

// Where a piece is, `age` seconds after the burst, from the burst point: its burst speed dies
// away under drag while it sinks at its own flutter speed and sways.
glm::vec2 PieceOffset(int piece, float age) {
  const glm::vec2 burst{(Spread(piece, 1) * 2.0f - 1.0f) * kLongestSideSpeed,
                        kLeastUpSpeed + Spread(piece, 2) * (kMostUpSpeed - kLeastUpSpeed)};
  const float fall = kLeastFallSpeed + Spread(piece, 3) * (kMostFallSpeed - kLeastFallSpeed);
  const float sway = std::sin(age * kSwayPerSec + Spread(piece, 4) * 6.28f) * kSwayWidth;
  const float flown = (1.0f - std::exp(-kDrag * age)) / kDrag;
  return burst * flown + glm::vec2(sway, -fall * age);
}

}  // namespace

void Confetti::OnEnabled() {
  ageSec = 0.0f;
  PlacePieces();
}

void Confetti::OnFrame() {
  ageSec += engine::Time::RealDeltaTime();
  PlacePieces();
}

void Confetti::PlacePieces() const {
  const float age = ageSec;
  for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
    auto* rect = Owner().Child(i)->GetComponent<engine::UIRect>();
    if (rect == nullptr) continue;
    const int piece = static_cast<int>(i);
    rect->position = PieceOffset(piece, age);
    // Paper turning about its upright axis shows its edge now and then: the flutter.
    rect->rotationY =
        age * kTurnDegreesPerSec * (0.5f + Spread(piece, 5)) + Spread(piece, 6) * 180.0f;
  }
}

Confetti& AddConfetti(engine::SceneObject& screen) {
  engine::SceneObject& burst = screen.AddChild("Confetti");
  ui::Fill(burst);
  for (int piece = 0; piece < kPieces; ++piece) {
    engine::SceneObject& paper = burst.AddChild("Paper");
    ui::Rect(paper, {kBurstPoint, kPieceSize});
    paper.AddComponent<engine::Image>().color = kPaperColours[piece % kPaperColours.size()];
  }
  return burst.AddComponent<Confetti>();
}

}  // namespace content

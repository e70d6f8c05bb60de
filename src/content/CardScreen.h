// The card pause screen of a battle: a dimmed view with a title and three ability cards, each
// with its background, icon holder, two star rows and description. It also makes the card
// backgrounds and icon templates that the catalogue names by resource path.
#pragma once

#include "engine/Scene.h"

class EnemyDraw;

namespace content {

// Builds the screen hidden, hands it to the director and binds a press on each card to it.
void CardScreen(engine::Scene& scene, EnemyDraw& director);

}  // namespace content

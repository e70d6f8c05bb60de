// The hints that teach a newcomer each new thing of a battle once (battle/HintDirector): the
// screen they show on, and the one call that makes a thing a source of its hint. Both do nothing
// in a run that shows no hints (a run driven by --autoplay or --input without --hints), so that
// such runs build the battle exactly as before.
#pragma once

#include "battle/Hint.h"
#include "engine/Scene.h"

#include <glm/vec3.hpp>

#include <vector>

namespace content {

// Whether this run teaches new things.
bool HintsShown();

// `thing` asks for `hint` once it is active and in view; the hand points at `aim`, a point in the
// thing's own space (on a UI object, a point of the screen from 0 to 1).
void TeachOnce(engine::SceneObject& thing, Hint hint, glm::vec3 aim = glm::vec3(0.0f));

// The hand, the lines and the press that takes a hint away, over the battle and its cards. No hint
// starts while the card screen is up (but the card pause's own) or while any of `waitWhileShown`
// is (the first level's drawing hint, the end screens).
void NewcomerHints(engine::Scene& scene, engine::SceneObject* cardScreen,
                   const std::vector<engine::SceneObject*>& waitWhileShown);

}  // namespace content

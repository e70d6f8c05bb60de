// Where the finger is on the ground: the nearest hit of a ray from the main camera through a
// point of the game view. The line drawer and the trace of a refused stroke both follow it.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

// `screenPoint` in pixels, origin bottom left. False, leaving `point` as it was, when there is no
// main camera or the ray hits nothing.
bool GroundPointUnder(glm::vec2 screenPoint, glm::vec3& point);

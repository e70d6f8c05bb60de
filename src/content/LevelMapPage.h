// The level map of the menu: three island groups of ten on the sea, seen by the main camera,
// which scrolls along them, and the map's page of the menu with its title and buttons. Only the
// group of the stored level is built, when the camera first shows it.
#pragma once

#include "engine/Scene.h"
#include "meta/CameraScroll.h"
#include "meta/ChangeScene.h"

namespace content {

// The main camera with its scrolling, the sun, and the three island groups on their water.
CameraScroll& LevelMapWorld(engine::Scene& scene);

// The map's page (inactive; the navigation shows it): the group's title, a way back home and a
// play button for the stored level.
engine::SceneObject& LevelMapPage(engine::SceneObject& canvas, ChangeScene& navigation);

}  // namespace content

// How different two colours look to a person: CIE ΔE 2000, from sRGB through linear RGB, XYZ
// under D65 and CIELAB. About 2 is a just-noticeable difference; 30 and more reads as another
// colour at a glance. For tests that hold the game's palettes apart.
#pragma once

#include <glm/vec3.hpp>

namespace colour {

// CIELAB (L from 0 to 100) of an sRGB colour with components from 0 to 1, under D65.
glm::dvec3 LabFromSrgb(glm::vec3 srgb);

// The CIE ΔE 2000 difference between two CIELAB colours, with the reference weights kL = kC = kH
// = 1. Symmetric in its arguments.
double DeltaE2000(const glm::dvec3& lab1, const glm::dvec3& lab2);

// The same between two sRGB colours.
double SrgbDeltaE2000(glm::vec3 srgb1, glm::vec3 srgb2);

}  // namespace colour

// Low-poly meshes built in code, so the game ships no model files. Every maker returns a fresh
// mesh; callers share the handle rather than asking again.
#pragma once

#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <string>
#include <vector>

namespace content::procedural {

// Pivots: Box, Cylinder, Sphere, Capsule, Cone, Ramp and Star are centred on their bounding box at
// the origin, y up. Plane lies in y = 0 centred at the origin. SoldierFigure stands on y = 0. Tube
// is placed by its points.

// size.x by size.y by size.z, flat shaded.
engine::MeshHandle Box(glm::vec3 size);

// Upright along y with flat faceted sides; at least 3 segments. The first segment edge sits on
// +z, so with a multiple of 4 segments the width is exactly twice the radius on both axes.
engine::MeshHandle Cylinder(float radius, float height, int segments);

// Smooth shaded; `rings` latitude bands (at least 2) by `segments` longitude ones (at least 3).
engine::MeshHandle Sphere(float radius, int rings, int segments);

// Upright along y, smooth shaded; `height` includes both caps and is raised to the diameter
// when shorter.
engine::MeshHandle Capsule(float radius, float height, int segments);

// Width along x, depth along z, single-sided facing +y.
engine::MeshHandle Plane(float width, float depth);

// Apex up, flat faceted sides over a closed base.
engine::MeshHandle Cone(float radius, float height, int segments);

// A wedge filling size, its slope rising from the bottom edge at -z to the top edge at +z.
engine::MeshHandle Ramp(glm::vec3 size);

// A flat star lying in the xz plane, `points` tips (at least 3) reaching `outerRadius`, the notches
// between them at `innerRadius`, `thickness` tall. The first tip points along +z.
engine::MeshHandle Star(int points, float outerRadius, float innerRadius, float thickness);

// A lumpy faceted stone about `radius` round, centred at the origin.
engine::MeshHandle Rock(float radius);

// A round tube along a polyline (at least two points, no two in a row the same), smooth shaded
// round its girth and closed by flat caps at both ends. Its rings turn with the line as little as
// they can, so a bend does not twist the tube.
engine::MeshHandle Tube(const std::vector<glm::vec3>& points, float radius, int segments);

struct MeshPart {
  engine::MeshHandle mesh;
  glm::mat4 transform{1.0f};
  glm::vec4 color{1.0f};  // times the part's own vertex colours
  bool unlit = false;     // its normals become zero, which the renderer draws unlit
};

// One mesh of all parts placed by their transforms. Mirroring transforms are allowed; their
// triangles are turned back so they still face outward. Strides are kept as they are, so a part
// that strides is merged unmoved. A part that carries its face normals on its triangles' last
// corners (FlatShadedOnLastCorners) keeps them there unless it is mirrored.
engine::MeshHandle Merge(std::string name, const std::vector<MeshPart>& parts);

// The same surface with every triangle given its own vertices and face normal, for a faceted
// look on smooth shapes.
engine::MeshHandle FlatShaded(const engine::Mesh& mesh, std::string name);

// The faceted look of FlatShaded from about a third of its vertices, for meshes drawn many times
// over: each triangle keeps its face normal on its last corner, which the renderer lights the whole
// face from, and shares its other corners with its neighbours. A later step that reorders a
// triangle's corners (a mirroring Merge) undoes it.
engine::MeshHandle FlatShadedOnLastCorners(const engine::Mesh& mesh, std::string name);

// Which corners WeldCorners makes one: those at the same point, or only those that also share a
// normal, which keeps a flat-faced part's edges sharp.
enum class WeldBy { kPosition, kPositionAndNormal };

// The same triangles over fewer vertices, each set of corners that `by` finds alike made one, its
// normal the mean of theirs and its texture coordinates the first one's: for untextured meshes,
// whose seams and poles then cost a vertex shader one run instead of several.
engine::MeshHandle WeldCorners(const engine::Mesh& mesh, WeldBy by, std::string name);

// A chibi soldier about one unit tall, feet on y = 0, facing +z, flat shaded in one mesh so
// a whole army draws in one instanced call.
engine::MeshHandle SoldierFigure();

// The soldier figure in two parts for a character that changes clothes: the head and limbs, and
// the torso alone. Together they make SoldierFigure.
engine::MeshHandle SoldierLimbs();
// The dark shell round SoldierFigure, `width` out from it (see InvertedHull).
engine::MeshHandle SoldierOutline(float width);
engine::MeshHandle SoldierTorso();
// Where clothes go on the figure: the heights of the torso's and the head's centres, and the end
// of the figure's right hand (on -x, since the figure faces +z).
float SoldierTorsoCentreY();
float SoldierHeadCentreY();
glm::vec3 SoldierRightHand();

}  // namespace content::procedural

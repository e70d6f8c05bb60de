#include "engine/render/GlRenderer.h"

#include "engine/render/Gl.h"
#include "engine/ui/Canvas.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numeric>
#include <unordered_map>

namespace engine {
namespace {

// Attribute slots shared by the shaders and the vertex arrays.
constexpr GLuint kPosition = 0;
constexpr GLuint kNormal = 1;
constexpr GLuint kUv = 2;
constexpr GLuint kInstanceWorld = 3;  // four columns: 3 to 6
constexpr GLuint kInstanceColor = 7;
constexpr GLuint kStride = 8;
constexpr GLuint kPaint = 9;
constexpr GLuint kFlatColor = 1;
constexpr GLuint kFlatTextureSlot = 3;

// The mesh shaders come in variants, told by the defines before them: STRIDES for meshes with
// striding limbs, UNLIT for batches drawn in their own colours, TEXTURED for batches with a
// texture (the others are their colour alone), FACETED for lit meshes whose every face is flat,
// PAINTED for meshes with vertex colours or unlit vertices (see Vertex). A software rasteriser runs
// every line of a shader for every vertex and pixel, branches not taken included, so work a batch
// does not need is compiled out rather than skipped.

// The light of a lit mesh, for both stages. A face's light from the sun and the sky depends on
// its normal alone, so a faceted mesh works it out once per vertex and hands it to its pixels
// unblended; only the rim, which turns with the eye across a face, is left to each pixel.
constexpr const char* kMeshLight = R"(
#ifndef UNLIT
uniform vec3 uEye;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform float uAmbient;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
vec3 FaceLight(vec3 normal) {
  float diffuse = max(dot(normal, -uLightDirection), 0.0);
  // Faces turned up take the sky's colour and faces turned down the ground's bounce, so
  // flat-shaded sides differ even away from the light.
  vec3 hemisphere = mix(uGroundColor, uSkyColor, normal.y * 0.5 + 0.5);
  return uLightColor * (uAmbient * hemisphere + (1.0 - uAmbient) * diffuse);
}
// A faint rim at grazing angles separates small figures from the ground behind them.
vec3 Rim(vec3 normal, vec3 worldPosition) {
#ifdef PAINTED
  // The zero normal of an unlit vertex has no rim; any other is of unit length.
  float grazing = dot(normal, normal) - max(dot(normal, normalize(uEye - worldPosition)), 0.0);
#else
  float grazing = 1.0 - max(dot(normal, normalize(uEye - worldPosition)), 0.0);
#endif
  return uLightColor * (grazing * grazing * grazing * 0.25);
}
#ifdef PAINTED
// Of unit length, or zero for an unlit vertex, which normalize would leave undefined.
vec3 UnitOrZero(vec3 normal) {
  return normal * inversesqrt(max(dot(normal, normal), 1e-30));
}
// A lit face's light, or none (white) where the normal is zero.
vec3 LightOrNone(vec3 normal) { return mix(vec3(1.0), FaceLight(normal), dot(normal, normal)); }
#else
vec3 UnitOrZero(vec3 normal) { return normalize(normal); }
vec3 LightOrNone(vec3 normal) { return FaceLight(normal); }
#endif
#endif
)";

constexpr const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aWorld0;
layout(location = 4) in vec4 aWorld1;
layout(location = 5) in vec4 aWorld2;
layout(location = 6) in vec4 aWorld3;
layout(location = 7) in vec4 aColor;
uniform mat4 uViewProjection;
#ifdef STRIDES
layout(location = 8) in vec2 aStride;
// Radians of a stride per unit an object has come along the ground.
const float kStridePerUnit = 7.0;
const float kStrideReach = 0.55;  // radians, at a stride's full swing
#endif
#ifdef PAINTED
layout(location = 9) in vec4 aPaint;
#endif
#if defined(FACETED)
flat out vec3 vNormal;
flat out vec3 vFaceLight;
out vec3 vWorldPosition;
#elif !defined(UNLIT)
out vec3 vNormal;
out vec3 vWorldPosition;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
// One colour per instance, times the last corner's paint: flat, so that no triangle spends its
// set-up interpolating it.
flat out vec4 vColor;
void main() {
  mat4 world = mat4(aWorld0, aWorld1, aWorld2, aWorld3);
  vec3 local = aPosition;
  vec3 normal = aNormal;
#ifdef STRIDES
  if (aStride.x != 0.0) {
    // The phase comes from where the object stands, so that limbs swing only while it moves.
    float angle = aStride.x * kStrideReach * sin((aWorld3.x + aWorld3.z) * kStridePerUnit);
    mat3 swing = mat3(1.0, 0.0, 0.0, 0.0, cos(angle), sin(angle), 0.0, -sin(angle), cos(angle));
    local = swing * (local - vec3(0.0, aStride.y, 0.0)) + vec3(0.0, aStride.y, 0.0);
    normal = swing * normal;
  }
#endif
  vec4 position = world * vec4(local, 1.0);
#ifndef UNLIT
  // The cofactor matrix keeps normals upright under non-uniform scale without an inverse.
  mat3 m = mat3(world);
  vec3 worldNormal = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1])) * normal;
#ifdef FACETED
  vNormal = UnitOrZero(worldNormal);
  vFaceLight = LightOrNone(vNormal);
#else
  vNormal = worldNormal;
#endif
  vWorldPosition = position.xyz;
#endif
#ifdef TEXTURED
  vUv = aUv;
#endif
#ifdef PAINTED
  vColor = aColor * aPaint;
#else
  vColor = aColor;
#endif
  gl_Position = uViewProjection * position;
}
)";

constexpr const char* kMeshFragmentShader = R"(
flat in vec4 vColor;
layout(location = 0) out vec4 fragColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
vec4 Base() { return vColor * texture(uTexture, vUv); }
#else
vec4 Base() { return vColor; }
#endif
#if defined(UNLIT)
void main() { fragColor = Base(); }
#elif defined(FACETED)
flat in vec3 vNormal;
flat in vec3 vFaceLight;
in vec3 vWorldPosition;
void main() {
  vec4 base = Base();
  fragColor = vec4(base.rgb * vFaceLight + Rim(vNormal, vWorldPosition) * base.a, base.a);
}
#else
in vec3 vNormal;
in vec3 vWorldPosition;
void main() {
  vec4 base = Base();
  vec3 normal = UnitOrZero(vNormal);
  fragColor =
      vec4(base.rgb * LightOrNone(normal) + Rim(normal, vWorldPosition) * base.a, base.a);
}
#endif
)";

// Serves lines, world labels and the UI alike: uTransform is the camera's view-projection for the
// first two and the canvas projection for the last.
constexpr const char* kFlatVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Colour is multiplied by the texture, so anything untextured must have a white one bound to keep
// its own colour.
constexpr const char* kFlatFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// Quad runs of several textures pick each vertex's own; runs of one take the flat program, whose
// plainer shading costs less per pixel.
constexpr const char* kQuadRunVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aTextureSlot;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
flat out int vTextureSlot;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTextureSlot = int(aTextureSlot + 0.5);
  gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Samplers of an array may only be picked by a constant, hence the switch; its size is
// QuadRun::kTextures.
constexpr const char* kQuadRunFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vTextureSlot;
uniform sampler2D uTextures[8];
layout(location = 0) out vec4 fragColor;
vec4 Sampled() {
  switch (vTextureSlot) {
    case 1: return texture(uTextures[1], vUv);
    case 2: return texture(uTextures[2], vUv);
    case 3: return texture(uTextures[3], vUv);
    case 4: return texture(uTextures[4], vUv);
    case 5: return texture(uTextures[5], vUv);
    case 6: return texture(uTextures[6], vUv);
    case 7: return texture(uTextures[7], vUv);
    default: return texture(uTextures[0], vUv);
  }
}
void main() { fragColor = vColor * Sampled(); }
)";
static_assert(QuadRun::kTextures == 8, "the quad run fragment shader has a sampler for each slot");

// With a buffer bound, OpenGL takes a byte offset into it through what is declared as a pointer
// parameter.
const void* ByteOffset(std::size_t offset) { return reinterpret_cast<const void*>(offset); }

// Bounded, since a lost context may keep reporting.
void ClearErrors() {
  // A context can hold several error flags at once, and each call fetches and clears one of them.
  for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
  }
}

std::string GlString(GLenum name) {
  // The query gives null when it fails, and a std::string must not be built from null.
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text != nullptr ? text : "?";
}

// Returns 0, which is not a valid shader name, after writing the driver's log to `error`. On
// success the caller owns the shader.
GLuint CompileShader(GLenum type, const std::string& source, const char* name, std::string& error) {
  const GLuint shader = glCreateShader(type);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == GL_TRUE) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating zero and may be 0, so at least one byte is kept.
  // Reading the log through c_str() drops the padding.
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetShaderInfoLog(shader, length, nullptr, log.data());
  error = std::string("the ") + name + " shader does not compile on " + GlString(GL_RENDERER) +
          ": " + log.c_str();
  glDeleteShader(shader);
  return 0;
}

// The header is put in front of both sources because #version must come before any other code. As
// with compiling, 0 means failure, with the reason in `error`, and no shader or program is left
// behind.
GLuint LinkProgram(const std::string& header, const char* vertexSource, const char* fragmentSource,
                   const char* name, std::string& error) {
  const std::string prefix = std::string(name) + " vertex";
  const GLuint vertex =
      CompileShader(GL_VERTEX_SHADER, header + vertexSource, prefix.c_str(), error);
  if (vertex == 0) return 0;
  const std::string fragmentName = std::string(name) + " fragment";
  const GLuint fragment =
      CompileShader(GL_FRAGMENT_SHADER, header + fragmentSource, fragmentName.c_str(), error);
  if (fragment == 0) {
    glDeleteShader(vertex);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader merely marks it; it goes away together with the program, so nobody
  // has to keep track of the two shader names.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == GL_TRUE) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
  glGetProgramInfoLog(program, length, nullptr, log.data());
  error = std::string("the ") + name + " shaders do not link: " + log.c_str();
  glDeleteProgram(program);
  return 0;
}

// One compiled variant of the mesh shaders and where its uniforms are.
struct MeshProgram {
  GLuint program = 0;
  GLint viewProjection = -1;
  GLint eye = -1;
  GLint lightDirection = -1;
  GLint lightColor = -1;
  GLint ambient = -1;
  GLint skyColor = -1;
  GLint groundColor = -1;
};

// A variant's number holds its defines as bits.
constexpr std::size_t kUnlitBit = 1;
constexpr std::size_t kStridesBit = 2;
constexpr std::size_t kTexturedBit = 4;
constexpr std::size_t kFacetedBit = 8;
constexpr std::size_t kPaintedBit = 16;
constexpr std::size_t kMeshVariants = 32;
// An unlit batch has no light to work out anywhere, so it has no faceted variant.
std::size_t MeshVariant(bool unlit, bool strides, bool textured, bool faceted, bool painted) {
  return (unlit ? kUnlitBit : 0) | (strides ? kStridesBit : 0) | (textured ? kTexturedBit : 0) |
         (faceted && !unlit ? kFacetedBit : 0) | (painted ? kPaintedBit : 0);
}
bool Linked(std::size_t variant) {
  return (variant & kUnlitBit) == 0 || (variant & kFacetedBit) == 0;
}

// Every triangle's last corner carries the triangle's own face normal, as after FlatShaded or on
// boxes and cones: a flat-interpolated normal is taken from that corner. A last corner with no
// normal is unlit, whatever the face's direction.
bool Faceted(const Mesh& mesh) {
  const std::size_t count = mesh.vertices.size();
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t a = mesh.indices[i];
    const std::uint32_t b = mesh.indices[i + 1];
    const std::uint32_t c = mesh.indices[i + 2];
    if (a >= count || b >= count || c >= count) continue;
    const glm::vec3& at = mesh.vertices[a].position;
    const glm::vec3 across =
        glm::cross(mesh.vertices[b].position - at, mesh.vertices[c].position - at);
    const float area = glm::length(across);
    constexpr float kSameDirection = 0.999f;
    const glm::vec3& normal = mesh.vertices[c].normal;
    if (area > 0.0f && normal != glm::vec3(0.0f) &&
        glm::dot(across / area, normal) < kSameDirection) {
      return false;
    }
  }
  return true;
}

bool Painted(const Mesh& mesh) {
  return std::any_of(mesh.vertices.begin(), mesh.vertices.end(), [](const Vertex& vertex) {
    return vertex.color != glm::vec4(1.0f) || vertex.normal == glm::vec3(0.0f);
  });
}

bool Strides(const Mesh& mesh) {
  return std::any_of(mesh.vertices.begin(), mesh.vertices.end(),
                     [](const Vertex& vertex) { return vertex.stride.x != 0.0f; });
}

bool LinkMeshProgram(const std::string& header, std::size_t variant, MeshProgram& linked,
                     std::string& error) {
  const std::string defines = header + ((variant & kUnlitBit) != 0 ? "#define UNLIT\n" : "") +
                              ((variant & kStridesBit) != 0 ? "#define STRIDES\n" : "") +
                              ((variant & kTexturedBit) != 0 ? "#define TEXTURED\n" : "") +
                              ((variant & kFacetedBit) != 0 ? "#define FACETED\n" : "") +
                              ((variant & kPaintedBit) != 0 ? "#define PAINTED\n" : "") +
                              kMeshLight;
  linked.program = LinkProgram(defines, kMeshVertexShader, kMeshFragmentShader, "mesh", error);
  if (linked.program == 0) return false;
  linked.viewProjection = glGetUniformLocation(linked.program, "uViewProjection");
  linked.eye = glGetUniformLocation(linked.program, "uEye");
  linked.lightDirection = glGetUniformLocation(linked.program, "uLightDirection");
  linked.lightColor = glGetUniformLocation(linked.program, "uLightColor");
  linked.ambient = glGetUniformLocation(linked.program, "uAmbient");
  linked.skyColor = glGetUniformLocation(linked.program, "uSkyColor");
  linked.groundColor = glGetUniformLocation(linked.program, "uGroundColor");
  return true;
}

void FlatAttributes() {
  const GLsizei stride = sizeof(FlatVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        ByteOffset(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(kFlatColor);
  glVertexAttribPointer(kFlatColor, 4, GL_FLOAT, GL_FALSE, stride,
                        ByteOffset(offsetof(FlatVertex, color)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, ByteOffset(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(kFlatTextureSlot);
  glVertexAttribPointer(kFlatTextureSlot, 1, GL_FLOAT, GL_FALSE, stride,
                        ByteOffset(offsetof(FlatVertex, textureSlot)));
}

}  // namespace

struct GlRenderer::State {
  struct MeshEntry {
    std::weak_ptr<const Mesh> source;
    GLuint vertexArray = 0;
    GLuint vertices = 0;
    GLuint indices = 0;
    GLsizei indexCount = 0;
    bool strides = false;
    bool faceted = false;
    bool painted = false;
  };
  struct TextureEntry {
    std::weak_ptr<const Sprite> source;
    // Either a texture of its own or the shared white one, which the entry does not own.
    GLuint texture = 0;
  };

  bool ready = false;
  std::array<MeshProgram, kMeshVariants> meshPrograms{};
  GLuint flatProgram = 0;
  GLint flatTransform = -1;
  GLuint runProgram = 0;
  GLint runTransform = -1;

  GLuint white = 0;
  GLuint instanceBuffer = 0;
  GLuint lineArray = 0;
  GLuint lineVertices = 0;
  GLuint lineIndices = 0;
  GLuint textArray = 0;
  GLuint textVertices = 0;
  GLuint uiArray = 0;
  GLuint uiVertices = 0;
  GLuint quadIndices = 0;
  std::size_t quadCapacity = 0;

  std::unordered_map<const Mesh*, MeshEntry> meshes;
  std::unordered_map<const Sprite*, TextureEntry> textures;
  // The byte offset in instanceBuffer at which each batch starts, in the order of the queue's
  // batches.
  std::vector<std::size_t> instanceOffsets;
  // Kept between calls so that building index data can reuse its memory. Contents do not survive
  // from one use to the next.
  std::vector<std::uint32_t> indexScratch;
  int drawCalls = 0;

  ~State() { Release(); }

  void Release() {
    if (!ready) return;
    for (auto& [mesh, entry] : meshes) DeleteMesh(entry);
    for (auto& [sprite, entry] : textures) DeleteTexture(entry);
    meshes.clear();
    textures.clear();
    const GLuint buffers[] = {instanceBuffer, lineVertices, lineIndices,
                              textVertices,   uiVertices,   quadIndices};
    glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
    const GLuint arrays[] = {lineArray, textArray, uiArray};
    glDeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
    glDeleteTextures(1, &white);
    for (const MeshProgram& variant : meshPrograms) glDeleteProgram(variant.program);
    glDeleteProgram(flatProgram);
    glDeleteProgram(runProgram);
    ready = false;
  }

  void DeleteTexture(TextureEntry& entry) const {
    // Entries for sprites without usable pixels share the white texture; deleting it here would
    // take it from everything else that draws with it.
    if (entry.texture != white) glDeleteTextures(1, &entry.texture);
  }

  static void DeleteMesh(MeshEntry& entry) {
    glDeleteVertexArrays(1, &entry.vertexArray);
    const GLuint buffers[] = {entry.vertices, entry.indices};
    glDeleteBuffers(2, buffers);
  }

  // Entries are keyed by address; an expired one means the address now holds something new.
  GLuint Texture(const SpriteHandle& sprite) {
    if (!sprite) return white;
    auto [found, added] = textures.try_emplace(sprite.get());
    TextureEntry& entry = found->second;
    if (!added && !entry.source.expired()) return entry.texture;
    if (!added) DeleteTexture(entry);
    entry.source = sprite;
    entry.texture = white;
    const std::size_t bytes = static_cast<std::size_t>(std::max(sprite->width, 0)) *
                              static_cast<std::size_t>(std::max(sprite->height, 0)) * 4;
    if (bytes == 0 || sprite->rgba.size() < bytes) return white;
    glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, sprite->width, sprite->height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, sprite->rgba.data());
    // Mipmaps keep small text and far textures from shimmering.
    if (sprite->mipmapped) glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    sprite->mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.texture;
  }

  const MeshEntry& Buffers(const MeshHandle& mesh) {
    auto [found, added] = meshes.try_emplace(mesh.get());
    MeshEntry& entry = found->second;
    if (!added && !entry.source.expired()) return entry;
    if (!added) DeleteMesh(entry);
    entry = MeshEntry();
    entry.source = mesh;
    glGenVertexArrays(1, &entry.vertexArray);
    glBindVertexArray(entry.vertexArray);
    glGenBuffers(1, &entry.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
                 mesh->vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          ByteOffset(offsetof(Vertex, position)));
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          ByteOffset(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          ByteOffset(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(kStride);
    glVertexAttribPointer(kStride, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          ByteOffset(offsetof(Vertex, stride)));
    glEnableVertexAttribArray(kPaint);
    glVertexAttribPointer(kPaint, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          ByteOffset(offsetof(Vertex, color)));
    for (GLuint slot = kInstanceWorld; slot <= kInstanceColor; ++slot) {
      glEnableVertexAttribArray(slot);
      glVertexAttribDivisor(slot, 1);
    }
    // An index past the vertices would make the GPU read outside the buffer; it becomes a
    // degenerate triangle instead.
    const auto vertexCount = static_cast<std::uint32_t>(mesh->vertices.size());
    indexScratch.assign(mesh->indices.begin(), mesh->indices.end());
    for (std::uint32_t& index : indexScratch) {
      if (index >= vertexCount) index = 0;
    }
    glGenBuffers(1, &entry.indices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch.size() * sizeof(std::uint32_t)),
                 indexScratch.data(), GL_STATIC_DRAW);
    entry.indexCount = static_cast<GLsizei>(indexScratch.size());
    entry.strides = Strides(*mesh);
    entry.faceted = Faceted(*mesh);
    entry.painted = Painted(*mesh);
    glBindVertexArray(0);
    return entry;
  }

  // Every quad has four consecutive vertices in order around its edge, so one index pattern serves
  // all: quad 2 uses 8, 9, 10 and 8, 10, 11. A call that grows the buffer leaves textArray bound,
  // so callers must bind their own array afterwards.
  void EnsureQuadIndices(std::size_t quads) {
    if (quads <= quadCapacity) return;
    // At least doubles, so that slowly growing text does not refill the buffer each frame. A first
    // request for 1500 quads gives 1500, and a later one for 1600 gives 3000.
    quadCapacity = std::max<std::size_t>(quadCapacity * 2, std::max<std::size_t>(quads, 1024));
    indexScratch.resize(quadCapacity * 6);
    for (std::size_t quad = 0; quad < quadCapacity; ++quad) {
      const auto first = static_cast<std::uint32_t>(quad * 4);
      const std::uint32_t corners[6] = {first, first + 1, first + 2, first, first + 2, first + 3};
      std::copy(std::begin(corners), std::end(corners), indexScratch.begin() + quad * 6);
    }
    // Both quad vertex arrays hold this buffer as their index buffer, so it is refilled through
    // one of them, never replaced.
    glBindVertexArray(textArray);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch.size() * sizeof(std::uint32_t)),
                 indexScratch.data(), GL_STATIC_DRAW);
  }

  void UploadInstances(std::span<const MeshBatch> batches) {
    std::size_t instanceCount = 0;
    for (const MeshBatch& batch : batches) instanceCount += batch.instances.size();
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // A fresh store each frame, so the driver need not wait for last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCount * sizeof(MeshInstance)),
                 nullptr, GL_STREAM_DRAW);
    instanceOffsets.clear();
    std::size_t offset = 0;
    for (const MeshBatch& batch : batches) {
      const std::size_t bytes = batch.instances.size() * sizeof(MeshInstance);
      glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset),
                      static_cast<GLsizeiptr>(bytes), batch.instances.data());
      instanceOffsets.push_back(offset);
      offset += bytes;
    }
  }

  // Batches [first, end) of the queue's.
  void DrawMeshes(const RenderQueue& queue, std::size_t first, std::size_t end) {
    const std::span<const MeshBatch> batches = queue.MeshBatches();
    GLuint current = 0;
    for (std::size_t i = first; i < end; ++i) {
      const MeshBatch& batch = batches[i];
      const bool ownInstances = batch.instancesOf == MeshBatch::kOwnInstances;
      const MeshEntry& entry = Buffers(batch.mesh);
      const GLuint texture = Texture(batch.texture);
      const GLuint program =
          meshPrograms[MeshVariant(batch.unlit, entry.strides, batch.texture != nullptr,
                                   entry.faceted, entry.painted)]
              .program;
      if (program != current) {
        glUseProgram(program);
        current = program;
      }
      glBindVertexArray(entry.vertexArray);
      glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
      const std::size_t base = instanceOffsets[ownInstances ? i : batch.instancesOf];
      for (GLuint column = 0; column < 4; ++column) {
        glVertexAttribPointer(
            kInstanceWorld + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
            ByteOffset(base + offsetof(MeshInstance, world) + column * sizeof(glm::vec4)));
      }
      glVertexAttribPointer(kInstanceColor, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                            ByteOffset(base + offsetof(MeshInstance, color)));
      // Another batch's instances carry its colours; this batch's one colour stands in for them
      // as the attribute's constant value.
      if (!ownInstances) {
        glDisableVertexAttribArray(kInstanceColor);
        glVertexAttrib4fv(kInstanceColor, glm::value_ptr(batch.color));
      }
      glBindTexture(GL_TEXTURE_2D, texture);
      glDrawElementsInstanced(GL_TRIANGLES, entry.indexCount, GL_UNSIGNED_INT, nullptr,
                              static_cast<GLsizei>(queue.DrawnInstances(batch).size()));
      // The array is the mesh's, which other batches may draw with instances of their own.
      if (!ownInstances) glEnableVertexAttribArray(kInstanceColor);
      ++drawCalls;
    }
  }

  void DrawQuads(GLuint vertexArray, GLuint vertexBuffer, const std::vector<FlatVertex>& vertices,
                 const std::vector<QuadRun>& runs, const glm::mat4& transform) {
    if (runs.empty()) return;
    glUseProgram(runProgram);
    glUniformMatrix4fv(runTransform, 1, GL_FALSE, glm::value_ptr(transform));
    glUseProgram(flatProgram);
    glUniformMatrix4fv(flatTransform, 1, GL_FALSE, glm::value_ptr(transform));
    EnsureQuadIndices(vertices.size() / 4);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(FlatVertex)),
                 vertices.data(), GL_STREAM_DRAW);
    for (const QuadRun& run : runs) {
      // Uploading a texture binds it to the active unit, so all are made before any is bound.
      std::array<GLuint, QuadRun::kTextures> names{};
      for (std::size_t slot = 0; slot < run.textureCount; ++slot) {
        names[slot] = Texture(run.textures[slot]);
      }
      for (std::size_t slot = 0; slot < run.textureCount; ++slot) {
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(slot));
        glBindTexture(GL_TEXTURE_2D, names[slot]);
      }
      glActiveTexture(GL_TEXTURE0);
      glUseProgram(run.textureCount > 1 ? runProgram : flatProgram);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                     ByteOffset(run.firstQuad * 6 * sizeof(std::uint32_t)));
      ++drawCalls;
    }
  }

  // Frees what belonged to meshes and sprites that no longer exist.
  void Sweep() {
    // Erasing gives the next entry, so the iterator steps forward by hand only when nothing was
    // removed.
    for (auto entry = meshes.begin(); entry != meshes.end();) {
      if (entry->second.source.expired()) {
        DeleteMesh(entry->second);
        entry = meshes.erase(entry);
      } else {
        ++entry;
      }
    }
    for (auto entry = textures.begin(); entry != textures.end();) {
      if (entry->second.source.expired()) {
        DeleteTexture(entry->second);
        entry = textures.erase(entry);
      } else {
        ++entry;
      }
    }
  }
};

GlRenderer::GlRenderer() : state_(std::make_unique<State>()) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Initialized() const { return state_->ready; }

int GlRenderer::LastDrawCalls() const { return state_->drawCalls; }

bool GlRenderer::Init(std::string& error) {
  state_ = std::make_unique<State>();
  if (glGetString(GL_VERSION) == nullptr) {
    error = "no OpenGL context is current; the renderer starts after the window's context";
    return false;
  }
  // Errors left by whoever used the context before are not the renderer's.
  ClearErrors();
  // Asked of the context itself, so that no loader is needed: OpenGL ES (WebGL 2 too) names
  // itself first in its version text.
  const bool desktop = GlString(GL_VERSION).rfind("OpenGL ES", 0) != 0;
  GLint major = 0;
  GLint minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // A context older than 3.0 has no such query and leaves an error behind.
  ClearErrors();
  const int version = major * 10 + minor;
  if (version < (desktop ? 33 : 30)) {
    error = "the renderer needs OpenGL 3.3 core or OpenGL ES 3.0, but the context offers " +
            GlString(GL_VERSION) + " on " + GlString(GL_RENDERER);
    return false;
  }
  const std::string header =
      desktop ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";

  State& s = *state_;
  const auto dropMeshPrograms = [&s] {
    for (const MeshProgram& variant : s.meshPrograms) glDeleteProgram(variant.program);
  };
  for (std::size_t variant = 0; variant < kMeshVariants; ++variant) {
    if (Linked(variant) && !LinkMeshProgram(header, variant, s.meshPrograms[variant], error)) {
      dropMeshPrograms();
      return false;
    }
  }
  s.flatProgram = LinkProgram(header, kFlatVertexShader, kFlatFragmentShader, "flat", error);
  if (s.flatProgram == 0) {
    dropMeshPrograms();
    return false;
  }
  s.runProgram =
      LinkProgram(header, kQuadRunVertexShader, kQuadRunFragmentShader, "quad run", error);
  if (s.runProgram == 0) {
    dropMeshPrograms();
    glDeleteProgram(s.flatProgram);
    return false;
  }
  s.flatTransform = glGetUniformLocation(s.flatProgram, "uTransform");
  s.runTransform = glGetUniformLocation(s.runProgram, "uTransform");
  // The mesh sampler reads unit 0; each texture slot of a quad run reads the unit of its number.
  for (const MeshProgram& variant : s.meshPrograms) {
    if (variant.program == 0) continue;
    glUseProgram(variant.program);
    glUniform1i(glGetUniformLocation(variant.program, "uTexture"), 0);
  }
  glUseProgram(s.flatProgram);
  glUniform1i(glGetUniformLocation(s.flatProgram, "uTexture"), 0);
  glUseProgram(s.runProgram);
  std::array<GLint, QuadRun::kTextures> units{};
  std::iota(units.begin(), units.end(), 0);
  glUniform1iv(glGetUniformLocation(s.runProgram, "uTextures"), static_cast<GLsizei>(units.size()),
               units.data());
  glUseProgram(0);

  const std::uint8_t whitePixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &s.white);
  glBindTexture(GL_TEXTURE_2D, s.white);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glGenBuffers(1, &s.instanceBuffer);
  glGenBuffers(1, &s.quadIndices);

  glGenVertexArrays(1, &s.lineArray);
  glBindVertexArray(s.lineArray);
  glGenBuffers(1, &s.lineVertices);
  glBindBuffer(GL_ARRAY_BUFFER, s.lineVertices);
  FlatAttributes();
  glGenBuffers(1, &s.lineIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.lineIndices);

  const auto quadArray = [&s](GLuint& array, GLuint& vertices) {
    glGenVertexArrays(1, &array);
    glBindVertexArray(array);
    glGenBuffers(1, &vertices);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    FlatAttributes();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.quadIndices);
  };
  quadArray(s.textArray, s.textVertices);
  quadArray(s.uiArray, s.uiVertices);
  glBindVertexArray(0);

  s.ready = true;
  const GLenum failure = glGetError();
  if (failure != GL_NO_ERROR) {
    error = "setting up the renderer raised OpenGL error " + std::to_string(failure);
    s.Release();
    return false;
  }
  return true;
}

void GlRenderer::Submit(const RenderQueue& queue, const Viewport& viewport,
                        glm::ivec2 drawableSize) {
  State& s = *state_;
  s.drawCalls = 0;
  if (!s.ready) return;

  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, drawableSize.x, drawableSize.y);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  const glm::ivec2 origin(glm::round(viewport.origin));
  const glm::ivec2 size(glm::round(viewport.size));
  glEnable(GL_SCISSOR_TEST);
  glScissor(origin.x, origin.y, size.x, size.y);
  glViewport(origin.x, origin.y, size.x, size.y);
  const SceneView& view = queue.View();
  const glm::vec4 clear = queue.HasScene() ? view.clearColor : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  glClearColor(clear.x, clear.y, clear.z, clear.w);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  glActiveTexture(GL_TEXTURE0);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // A mirroring view turns the meshes' counter-clockwise faces clockwise on screen.
  glFrontFace(glm::determinant(glm::mat3(view.view)) < 0.0f ? GL_CW : GL_CCW);
  glCullFace(GL_BACK);

  if (queue.HasScene()) {
    const glm::mat4 viewProjection = view.projection * view.view;
    const std::span<const MeshBatch> batches = queue.MeshBatches();
    const std::size_t opaque = queue.OpaqueBatchCount();
    s.UploadInstances(batches);

    // Unlit variants have no light uniforms; setting those of location -1 does nothing.
    for (const MeshProgram& variant : s.meshPrograms) {
      if (variant.program == 0) continue;
      glUseProgram(variant.program);
      glUniformMatrix4fv(variant.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glUniform3fv(variant.eye, 1, glm::value_ptr(view.eye));
      glUniform3fv(variant.lightDirection, 1, glm::value_ptr(view.lightDirection));
      glUniform3fv(variant.lightColor, 1, glm::value_ptr(view.lightColor));
      glUniform1f(variant.ambient, view.ambient);
      glUniform3fv(variant.skyColor, 1, glm::value_ptr(view.skyColor));
      glUniform3fv(variant.groundColor, 1, glm::value_ptr(view.groundColor));
    }
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    s.DrawMeshes(queue, 0, opaque);

    // Lines lie on the ground itself; the offset keeps them in front of it.
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    if (!queue.LineIndices().empty()) {
      glUseProgram(s.flatProgram);
      glUniformMatrix4fv(s.flatTransform, 1, GL_FALSE, glm::value_ptr(viewProjection));
      glDisable(GL_CULL_FACE);
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -2.0f);
      glBindVertexArray(s.lineArray);
      glBindBuffer(GL_ARRAY_BUFFER, s.lineVertices);
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(queue.LineVertices().size() * sizeof(FlatVertex)),
                   queue.LineVertices().data(), GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(queue.LineIndices().size() * sizeof(std::uint32_t)),
                   queue.LineIndices().data(), GL_STREAM_DRAW);
      glBindTexture(GL_TEXTURE_2D, s.white);
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(queue.LineIndices().size()),
                     GL_UNSIGNED_INT, nullptr);
      ++s.drawCalls;
      glDisable(GL_POLYGON_OFFSET_FILL);
    }

    // Translucent figures go over the lines they stand on.
    if (opaque < batches.size()) {
      glEnable(GL_CULL_FACE);
      s.DrawMeshes(queue, opaque, batches.size());
    }

    // Labels in the world are hidden by whatever stands in front of them (a page's backdrop, a
    // wall), but write no depth, so that the glyph quads of one label never clip each other.
    glDisable(GL_CULL_FACE);
    s.DrawQuads(s.textArray, s.textVertices, queue.WorldTextVertices(), queue.WorldTextRuns(),
                viewProjection);
  }

  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  const glm::mat4 canvas =
      glm::ortho(0.0f, Canvas::kReferenceSize.x, 0.0f, Canvas::kReferenceSize.y, -1.0f, 1.0f);
  s.DrawQuads(s.uiArray, s.uiVertices, queue.UIVertices(), queue.UIRuns(), canvas);

  glBindVertexArray(0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_SCISSOR_TEST);
  s.Sweep();
}

// Call it after Submit and before the window swaps its buffers, since a swap may leave the back
// buffer undefined. The result is RGBA with the top row first. A renderer that is not ready gives
// zeros of the full size, and a side of 0 or less gives an empty result.
std::vector<std::uint8_t> GlRenderer::ReadPixels(glm::ivec2 drawableSize) const {
  const std::size_t width = static_cast<std::size_t>(std::max(drawableSize.x, 0));
  const std::size_t height = static_cast<std::size_t>(std::max(drawableSize.y, 0));
  const std::size_t rowBytes = width * 4;
  std::vector<std::uint8_t> bottomUp(rowBytes * height);
  if (bottomUp.empty() || !state_->ready) return bottomUp;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, drawableSize.x, drawableSize.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  std::vector<std::uint8_t> topDown(bottomUp.size());
  // OpenGL returns the bottom row first. With a height of 3, output row 0 comes from row 2, row 1
  // from row 1 and row 2 from row 0.
  for (std::size_t row = 0; row < height; ++row) {
    std::copy_n(bottomUp.begin() + static_cast<std::ptrdiff_t>((height - 1 - row) * rowBytes),
                rowBytes, topDown.begin() + static_cast<std::ptrdiff_t>(row * rowBytes));
  }
  // Every fourth byte is alpha. Forcing it to 255 keeps whatever alpha the framebuffer held from
  // making the picture see-through.
  for (std::size_t i = 3; i < topDown.size(); i += 4) topDown[i] = 255;
  return topDown;
}

}  // namespace engine

#include "Engine/Rendering/RenderService.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "Engine/Core/Object.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Rendering/BlendShapeRenderer.h"
#include "Engine/Rendering/Camera.h"
#include "Engine/Rendering/Light.h"
#include "Engine/Rendering/LineRenderer.h"
#include "Engine/Rendering/MeshRenderer.h"
#include "Engine/Rendering/RenderSettings.h"
#include "Engine/Rendering/ShaderHeader.h"
#include "Engine/Rendering/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/FadeGroup.h"
#include "Engine/UI/Graphic.h"

namespace Engine::Rendering {

using Math::Matrix4;
using Math::Vector2;
using Math::Vector3;
using Math::Vector4;

namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uUvTransform;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Linear fog by distance from the camera, shared by every fragment shader: uFog holds the start
// and end distances and whether fog is on.
constexpr const char* kFogFunction = R"(
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec3 uFog;
vec3 Fogged(vec3 color, vec3 world) {
    if (uFog.z < 0.5) return color;
    float amount = clamp((length(world - uCameraPosition) - uFog.x) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
    return mix(color, uFogColor.rgb, amount);
}
)";

constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
out vec4 oColor;
void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
#if LIT
    float diffuse = max(dot(normalize(vNormal), -uLightDirection), 0.0);
    vec3 color = albedo.rgb * (uAmbient + uLightColor * diffuse);
#else
    vec3 color = albedo.rgb;
#endif
    oColor = vec4(Fogged(color, vWorld), albedo.a);
}
)";

constexpr const char* kFlatVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFlatFragment = R"(
in vec3 vWorld;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 oColor;
void main() {
    vec4 color = texture(uTexture, vUv) * vColor;
    oColor = vec4(Fogged(color.rgb, vWorld), color.a);
}
)";

unsigned Compile(const GLenum stage, const std::string& source, std::string& error) {
    const unsigned shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

struct RenderService::GpuMesh {
    std::weak_ptr<const Mesh> source;
    std::uint64_t version = 0;
    unsigned vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> subMeshes;  // first index, count
};

struct RenderService::GpuTexture {
    std::weak_ptr<const Texture> source;
    std::uint64_t version = 0;
    unsigned id = 0;
    int width = 0, height = 0;
};

struct RenderService::MeshDraw {
    std::uint64_t key = 0;
    const Program* program = nullptr;
    const GpuMesh* mesh = nullptr;
    std::uint32_t subMesh = 0;
    const Material* material = nullptr;
    unsigned texture = 0;
    Matrix4 model{1.0f};
    float distance = 0.0f;
};

struct RenderService::FlatBatch {
    unsigned texture = 0;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
    float distance = 0.0f;
    int order = 0;
};

struct RenderService::Walk {
    const Camera* camera = nullptr;
    Vector3 cameraPosition{0.0f};
    Vector3 cameraRight{1.0f, 0.0f, 0.0f};
    Vector3 cameraUp{0.0f, 1.0f, 0.0f};
    Vector3 cameraForward{0.0f, 0.0f, 1.0f};
};

struct RenderService::Context {
    const UI::Canvas* canvas = nullptr;
    bool screen = false;
    float alpha = 1.0f;
    float pixelsPerUnit = 1.0f;
    int order = 0;
    float distance = 0.0f;
};

RenderService::RenderService() = default;

RenderService::~RenderService() {
    // The runner shuts down while its context is current; nothing left to free after that.
    if (_ready) Shutdown();
}

bool RenderService::Build(Program& program, const char* defines, const char* vertex,
                          const char* fragment, std::string& error) {
    const std::string header = std::string(ShaderHeader::kVersion) + defines;
    const unsigned vs = Compile(GL_VERTEX_SHADER, header + vertex, error);
    const unsigned fs =
        vs ? Compile(GL_FRAGMENT_SHADER, header + kFogFunction + fragment, error) : 0;
    if (!vs || !fs) return false;
    program.id = glCreateProgram();
    glAttachShader(program.id, vs);
    glAttachShader(program.id, fs);
    glLinkProgram(program.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program.id, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program.id, sizeof log, nullptr, log);
        error = std::string("program does not link: ") + log;
        return false;
    }
    auto at = [&](const char* name) { return glGetUniformLocation(program.id, name); };
    program.model = at("uModel");
    program.normalMatrix = at("uNormalMatrix");
    program.viewProjection = at("uViewProjection");
    program.color = at("uColor");
    program.uvTransform = at("uUvTransform");
    program.lightDirection = at("uLightDirection");
    program.lightColor = at("uLightColor");
    program.ambient = at("uAmbient");
    program.cameraPosition = at("uCameraPosition");
    program.fogColor = at("uFogColor");
    program.fog = at("uFog");
    program.texture = at("uTexture");
    glUseProgram(program.id);
    glUniform1i(program.texture, 0);
    return true;
}

bool RenderService::Initialise(std::string& error) {
    if (!Build(_lit, "#define LIT 1\n", kMeshVertex, kMeshFragment, error) ||
        !Build(_unlit, "#define LIT 0\n", kMeshVertex, kMeshFragment, error) ||
        !Build(_flat, "", kFlatVertex, kFlatFragment, error))
        return false;
    glGenVertexArrays(1, &_flatVao);
    glGenBuffers(1, &_flatVbo);
    glBindVertexArray(_flatVao);
    glBindBuffer(GL_ARRAY_BUFFER, _flatVbo);
    constexpr auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    if (!_particleTexture) {
        // 32 x 32, opaque in the middle, fading to clear at the rim.
        constexpr int kSide = 32;
        auto dot = std::make_shared<Texture>(kSide, kSide);
        dot->name = "Particle";
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2.0f - 1.0f;
                const float dy = (static_cast<float>(y) + 0.5f) / kSide * 2.0f - 1.0f;
                const float edge =
                    std::clamp((1.0f - std::sqrt(dx * dx + dy * dy)) * 3.0f, 0.0f, 1.0f);
                dot->SetPixel(x, y, {1.0f, 1.0f, 1.0f, edge});
            }
        }
        dot->Apply();
        _particleTexture = std::move(dot);
    }
    _ready = true;
    return true;
}

void RenderService::Shutdown() {
    if (!_ready) return;
    for (auto& [mesh, gpu] : _meshes) {
        glDeleteVertexArrays(1, &gpu->vao);
        glDeleteBuffers(1, &gpu->vbo);
        glDeleteBuffers(1, &gpu->ibo);
    }
    for (auto& [texture, gpu] : _textures)
        glDeleteTextures(1, &gpu->id);
    _meshes.clear();
    _textures.clear();
    glDeleteVertexArrays(1, &_flatVao);
    glDeleteBuffers(1, &_flatVbo);
    _flatVao = _flatVbo = 0;
    _flatCapacity = 0;  // a later Initialise starts with an empty buffer
    for (const Program* program : {&_lit, &_unlit, &_flat})
        glDeleteProgram(program->id);
    _ready = false;
}

void RenderService::SetViewport(const int width, const int height) {
    _width = std::max(width, 1);
    _height = std::max(height, 1);
}

RenderService::GpuMesh* RenderService::Prepare(const std::shared_ptr<const Mesh>& mesh) {
    auto& slot = _meshes[mesh.get()];
    // A dead mesh whose address came back is a different mesh: start afresh.
    if (slot && slot->source.lock() != mesh) slot->version = 0;
    if (!slot) {
        slot = std::make_unique<GpuMesh>();
        glGenVertexArrays(1, &slot->vao);
        glGenBuffers(1, &slot->vbo);
        glGenBuffers(1, &slot->ibo);
    }
    GpuMesh& gpu = *slot;
    if (gpu.version == mesh->Version()) return &gpu;
    gpu.source = mesh;
    gpu.version = mesh->Version();
    ++_stats.meshUploads;
    // Interleaved position, normal, uv, colour; missing attributes read as zero, a missing
    // colour as white, so a mesh without vertex colours shows its material's colour alone.
    constexpr size_t kFloats = 12;
    const size_t n = mesh->vertices.size();
    std::vector<float> vertices(n * kFloats, 0.0f);
    for (size_t i = 0; i < n; ++i) {
        float* v = &vertices[i * kFloats];
        const Vector3& p = mesh->vertices[i];
        v[0] = p.x, v[1] = p.y, v[2] = p.z;
        if (i < mesh->normals.size()) {
            v[3] = mesh->normals[i].x, v[4] = mesh->normals[i].y, v[5] = mesh->normals[i].z;
        }
        if (i < mesh->uv.size()) v[6] = mesh->uv[i].x, v[7] = mesh->uv[i].y;
        const Vector4 color = i < mesh->colors.size() ? mesh->colors[i] : Vector4(1.0f);
        v[8] = color.r, v[9] = color.g, v[10] = color.b, v[11] = color.a;
    }
    std::vector<std::uint32_t> indices;
    gpu.subMeshes.clear();
    for (const auto& subMesh : mesh->subMeshes) {
        gpu.subMeshes.emplace_back(static_cast<std::uint32_t>(indices.size()),
                                   static_cast<std::uint32_t>(subMesh.size()));
        for (const std::uint32_t index : subMesh)
            indices.push_back(index < n ? index : 0);
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    constexpr GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(8 * sizeof(float)));
    glBindVertexArray(0);
    return &gpu;
}

unsigned RenderService::Prepare(const std::shared_ptr<const Texture>& texture) {
    if (!texture || texture->AppliedVersion() == 0) return Prepare(Texture::White());
    auto& slot = _textures[texture.get()];
    if (slot && slot->source.lock() != texture) slot->version = 0;
    if (!slot) {
        slot = std::make_unique<GpuTexture>();
        glGenTextures(1, &slot->id);
    }
    GpuTexture& gpu = *slot;
    if (gpu.version == texture->AppliedVersion()) return gpu.id;
    gpu.source = texture;
    gpu.version = texture->AppliedVersion();
    ++_stats.textureUploads;
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    _currentTexture = gpu.id;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (gpu.width != texture->Width() || gpu.height != texture->Height()) {
        gpu.width = texture->Width();
        gpu.height = texture->Height();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, gpu.width, gpu.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture->GetPixels32().data());
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, gpu.width, gpu.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        texture->GetPixels32().data());
    }
    const GLint filter = texture->filterMode == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture->wrapMode == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return gpu.id;
}

void RenderService::Sweep() {
    for (auto it = _meshes.begin(); it != _meshes.end();) {
        if (it->second->source.expired()) {
            glDeleteVertexArrays(1, &it->second->vao);
            glDeleteBuffers(1, &it->second->vbo);
            glDeleteBuffers(1, &it->second->ibo);
            it = _meshes.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->source.expired()) {
            glDeleteTextures(1, &it->second->id);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderService::AddFlat(std::vector<FlatBatch>& batches, const unsigned texture,
                            const size_t first, const float distance, const int order) {
    const auto count = static_cast<std::uint32_t>(_flatVertices.size() - first);
    if (count == 0) return;
    if (!batches.empty()) {
        FlatBatch& last = batches.back();
        if (last.texture == texture && last.first + last.count == first &&
            last.distance == distance && last.order == order) {
            last.count += count;
            return;
        }
    }
    batches.push_back({texture, static_cast<std::uint32_t>(first), count, distance, order});
}

void RenderService::AddGraphic(UI::Graphic& graphic, const Context& context) {
    _scratch.clear();
    graphic.Populate(_scratch, context.pixelsPerUnit);
    if (_scratch.empty()) return;
    const unsigned texture = Prepare(graphic.MainTexture());
    const Matrix4 toWorld = graphic.GetTransform().LocalToWorldMatrix();
    const size_t first = _flatVertices.size();
    for (SpriteVertex v : _scratch) {
        v.position = Vector3(toWorld * Vector4(v.position, 1.0f));
        v.color.a *= context.alpha;
        _flatVertices.push_back(v);
    }
    AddFlat(context.screen ? _screenBatches : _worldBatches, texture, first, context.distance,
            context.order);
}

void RenderService::AddSprite(const SpriteRenderer& renderer, const Walk& walk) {
    const Sprite* sprite = renderer.sprite.get();
    if (!sprite || !walk.camera) return;
    const Core::Transform& t = renderer.GetTransform();
    const Vector2 size = sprite->WorldSize();
    const Vector2 low = -sprite->pivot * size, high = low + size;
    const Rect uv = sprite->UvRect();
    Vector2 uv0 = uv.Min(), uv1 = uv.Max();
    if (renderer.flipX) std::swap(uv0.x, uv1.x);
    if (renderer.flipY) std::swap(uv0.y, uv1.y);
    Math::Color color = renderer.color;
    if (const auto& material = renderer.SharedMaterial()) color *= material->color;
    auto corner = [&](const float x, const float y) {
        if (!renderer.billboard) return t.TransformPoint({x, y, 0.0f});
        const Vector3 scale = t.LossyScale();
        return t.Position() + walk.cameraRight * (x * scale.x) + walk.cameraUp * (y * scale.y);
    };
    const SpriteVertex a{corner(low.x, low.y), uv0, color};
    const SpriteVertex b{corner(low.x, high.y), {uv0.x, uv1.y}, color};
    const SpriteVertex c{corner(high.x, high.y), uv1, color};
    const SpriteVertex d{corner(high.x, low.y), {uv1.x, uv0.y}, color};
    const size_t first = _flatVertices.size();
    _flatVertices.insert(_flatVertices.end(), {a, b, c, a, c, d});
    const float distance = glm::dot(t.Position() - walk.cameraPosition, walk.cameraForward);
    AddFlat(_worldBatches, Prepare(sprite->texture), first, distance, 0);
}

void RenderService::AddLine(const LineRenderer& line, const Walk& walk, const Context& context) {
    const auto& points = line.Positions();
    if (points.size() < 2 || (!context.screen && !walk.camera)) return;
    const Matrix4 toWorld = line.GetTransform().LocalToWorldMatrix();
    auto world = [&](const size_t i) {
        return line.useWorldSpace ? points[i] : Vector3(toWorld * Vector4(points[i], 1.0f));
    };
    Math::Color tint = Math::Colors::White;
    if (const auto& material = line.SharedMaterial()) tint = material->color;
    // On a screen canvas the points are pixels and the widths canvas units: the ribbon lies
    // flat on the screen instead of turning to a camera.
    const float widthScale = context.screen ? context.pixelsPerUnit : 1.0f;
    const size_t first = _flatVertices.size();
    const size_t n = points.size();
    SpriteVertex previousLeft{}, previousRight{};
    Vector3 centre{0.0f};
    for (size_t i = 0; i < n; ++i) {
        const Vector3 p = world(i);
        const Vector3 tangent = world(std::min(i + 1, n - 1)) - world(i > 0 ? i - 1 : 0);
        Vector3 side = context.screen ? Vector3{-tangent.y, tangent.x, 0.0f}
                                      : glm::cross(tangent, walk.cameraPosition - p);
        const float length = glm::length(side);
        const Vector3 fallback = context.screen ? Vector3{0.0f, 1.0f, 0.0f} : walk.cameraRight;
        side = length > 1e-6f ? side / length : fallback;
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        const float half = line.WidthAt(t) * 0.5f * widthScale;
        Math::Color color = (line.startColor + (line.endColor - line.startColor) * t) * tint;
        color.a *= context.alpha;
        const SpriteVertex left{p - side * half, {t, 0.0f}, color};
        const SpriteVertex right{p + side * half, {t, 1.0f}, color};
        if (i > 0) {
            _flatVertices.insert(_flatVertices.end(),
                                 {previousLeft, previousRight, right, previousLeft, right, left});
        }
        previousLeft = left;
        previousRight = right;
        centre += p;
    }
    if (context.screen) {
        AddFlat(_screenBatches, Prepare(Texture::White()), first, 0.0f, context.order);
        return;
    }
    centre /= static_cast<float>(n);
    const float distance = glm::dot(centre - walk.cameraPosition, walk.cameraForward);
    AddFlat(_worldBatches, Prepare(Texture::White()), first, distance, 0);
}

void RenderService::AddQuads(const unsigned texture, const Walk& walk, const float distance) {
    if (_billboards.empty()) return;
    const size_t first = _flatVertices.size();
    for (const Billboard& b : _billboards) {
        const float half = b.size * 0.5f;
        const float angle = glm::radians(b.rotationDegrees);
        const float c = std::cos(angle) * half, s = std::sin(angle) * half;
        const Vector3 right = walk.cameraRight * c + walk.cameraUp * s;
        const Vector3 up = walk.cameraUp * c - walk.cameraRight * s;
        const SpriteVertex v0{b.position - right - up, {0, 0}, b.color};
        const SpriteVertex v1{b.position - right + up, {0, 1}, b.color};
        const SpriteVertex v2{b.position + right + up, {1, 1}, b.color};
        const SpriteVertex v3{b.position + right - up, {1, 0}, b.color};
        _flatVertices.insert(_flatVertices.end(), {v0, v1, v2, v0, v2, v3});
    }
    AddFlat(_worldBatches, texture, first, distance, 0);
}

void RenderService::AddBillboards(const BillboardSource& source, const Walk& walk,
                                  const float distance) {
    _billboards.clear();
    source.CollectBillboards(_billboards);
    AddQuads(Prepare(source.BillboardTexture()), walk, distance);
}

void RenderService::AddParticles(const Particles::ParticleSystem& system, const Walk& walk,
                                 const float distance) {
    _billboards.clear();
    for (const Particles::Particle& p : system.Particles())
        _billboards.push_back({p.position, p.size, p.color, 0.0f});
    AddQuads(Prepare(_particleTexture), walk, distance);
}

void RenderService::Collect(Core::Object& object, Walk& walk, const Context& parent) {
    if (!object.ActiveInHierarchy()) return;
    Context context = parent;
    for (const auto& component : object.Components()) {
        Core::Component* c = component.get();
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* canvas = dynamic_cast<UI::Canvas*>(c); canvas && !context.canvas) {
            canvas->UpdateLayout();
            context.canvas = canvas;
            context.screen = canvas->IsScreenSpace();
            context.pixelsPerUnit =
                context.screen ? canvas->ScaleFactor() : canvas->worldPixelsPerUnit;
            context.order = canvas->sortingOrder;
            if (!context.screen && walk.camera)
                context.distance = glm::dot(object.GetTransform().Position() - walk.cameraPosition,
                                            walk.cameraForward);
        } else if (auto* group = dynamic_cast<UI::FadeGroup*>(c)) {
            context.alpha *= group->alpha;
        }
    }
    if (!context.canvas && walk.camera)
        context.distance =
            glm::dot(object.GetTransform().Position() - walk.cameraPosition, walk.cameraForward);
    for (const auto& component : object.Components()) {
        Core::Component* c = component.get();
        if (c->IsDestroyed() || !c->Enabled()) continue;
        if (auto* graphic = dynamic_cast<UI::Graphic*>(c)) {
            if (context.screen || walk.camera) AddGraphic(*graphic, context);
            continue;
        }
        if (const auto* system = dynamic_cast<const Particles::ParticleSystem*>(c)) {
            if (walk.camera) AddParticles(*system, walk, context.distance);
            continue;
        }
        if (const auto* source = dynamic_cast<const BillboardSource*>(c); source && walk.camera) {
            AddBillboards(*source, walk, context.distance);
            continue;
        }
        auto* renderer = dynamic_cast<Renderer*>(c);
        if (renderer && renderer->Kind() == RendererKind::Line) {
            AddLine(static_cast<const LineRenderer&>(*renderer), walk, context);
            continue;
        }
        if (!renderer || !walk.camera) continue;
        switch (renderer->Kind()) {
            case RendererKind::Sprite:
                AddSprite(static_cast<const SpriteRenderer&>(*renderer), walk);
                continue;
            case RendererKind::Line:
                continue;
            case RendererKind::Mesh:
            case RendererKind::SkinnedMesh:
                break;
        }
        const std::shared_ptr<const Mesh>* mesh = nullptr;
        if (renderer->Kind() == RendererKind::Mesh) {
            mesh = static_cast<const MeshRenderer*>(renderer)->DrawnMesh();
        } else {
            mesh = &static_cast<BlendShapeRenderer*>(renderer)->BakedMesh();
        }
        if (!mesh || !*mesh || (*mesh)->vertices.empty()) continue;
        const GpuMesh* gpu = Prepare(*mesh);
        const Matrix4 model = object.GetTransform().LocalToWorldMatrix();
        const size_t count = std::min(gpu->subMeshes.size(), renderer->MaterialCount());
        for (size_t s = 0; s < count; ++s) {
            const Material* material = renderer->SharedMaterial(s).get();
            if (!material || gpu->subMeshes[s].second == 0) continue;
            const Program* program = material->shading == Shading::Lit ? &_lit : &_unlit;
            const unsigned texture = Prepare(material->mainTexture);
            MeshDraw draw{0,        program, gpu,   static_cast<std::uint32_t>(s),
                          material, texture, model, context.distance};
            // Program, then texture, then material, then mesh: the costliest switch sorts first.
            draw.key = (static_cast<std::uint64_t>(program == &_unlit) << 63) |
                       (static_cast<std::uint64_t>(texture & 0xFFFFF) << 40) |
                       (static_cast<std::uint64_t>(material->Id() & 0xFFFFF) << 20) |
                       (static_cast<std::uint64_t>(gpu->vao & 0xFFFFF));
            (material->transparent ? _transparent : _opaque).push_back(draw);
        }
    }
    for (Core::Transform* child : object.GetTransform().Children())
        Collect(child->GetObject(), walk, context);
}

void RenderService::UseProgram(const Program& program) {
    if (_currentProgram == program.id) return;
    glUseProgram(program.id);
    _currentProgram = program.id;
    ++_stats.programBinds;
}

void RenderService::BindTexture(const unsigned texture) {
    if (_currentTexture == texture) return;
    glBindTexture(GL_TEXTURE_2D, texture);
    _currentTexture = texture;
    ++_stats.textureBinds;
}

void RenderService::SetFrameUniforms(const Program& program, const Matrix4& viewProjection,
                                     const Vector3& cameraPosition, const bool fog) {
    const RenderSettings& settings = RenderSettings::Current();
    glUniformMatrix4fv(program.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.cameraPosition, 1, glm::value_ptr(cameraPosition));
    glUniform4fv(program.fogColor, 1, glm::value_ptr(settings.fogColor));
    glUniform3f(program.fog, settings.fogStartDistance, settings.fogEndDistance,
                fog && settings.fog ? 1.0f : 0.0f);
    glUniform3fv(program.ambient, 1, glm::value_ptr(Vector3(settings.ambientLight)));
}

void RenderService::DrawMeshes(const Camera& camera, const bool transparent) {
    std::vector<MeshDraw>& draws = transparent ? _transparent : _opaque;
    if (draws.empty()) return;
    if (transparent) {
        std::sort(draws.begin(), draws.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.distance > b.distance; });
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
    } else {
        std::sort(draws.begin(), draws.end(),
                  [](const MeshDraw& a, const MeshDraw& b) { return a.key < b.key; });
    }
    // The first active light; none leaves ambient only.
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Vector3 lightColor{0.0f};
    if (const Light* light = Core::Runtime::Instance().ActiveScene().FindComponent<Light>()) {
        lightDirection = light->GetTransform().Forward();
        lightColor = Vector3(light->color) * light->intensity;
    }
    const Matrix4 viewProjection = camera.ViewProjectionMatrix();
    const Vector3 cameraPosition = camera.GetTransform().Position();
    const Program* program = nullptr;
    const Material* material = nullptr;
    bool doubleSided = false;
    unsigned vao = 0;
    for (const MeshDraw& draw : draws) {
        if (draw.program != program) {
            program = draw.program;
            UseProgram(*program);
            SetFrameUniforms(*program, viewProjection, cameraPosition, true);
            glUniform3fv(program->lightDirection, 1, glm::value_ptr(lightDirection));
            glUniform3fv(program->lightColor, 1, glm::value_ptr(lightColor));
            material = nullptr;
        }
        BindTexture(draw.texture);
        if (draw.material != material) {
            material = draw.material;
            glUniform4fv(program->color, 1, glm::value_ptr(material->color));
            glUniform4f(program->uvTransform, material->mainTextureScale.x,
                        material->mainTextureScale.y, material->mainTextureOffset.x,
                        material->mainTextureOffset.y);
            ++_stats.materialChanges;
            if (material->doubleSided != doubleSided) {
                doubleSided = material->doubleSided;
                doubleSided ? glDisable(GL_CULL_FACE) : glEnable(GL_CULL_FACE);
            }
        }
        if (draw.mesh->vao != vao) {
            vao = draw.mesh->vao;
            glBindVertexArray(vao);
            ++_stats.meshBinds;
        }
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(draw.model)));
        glUniformMatrix4fv(program->model, 1, GL_FALSE, glm::value_ptr(draw.model));
        glUniformMatrix3fv(program->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const auto& [first, count] = draw.mesh->subMeshes[draw.subMesh];
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<size_t>(first) * sizeof(std::uint32_t)));
        ++_stats.drawCalls;
    }
    if (doubleSided) glEnable(GL_CULL_FACE);
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

void RenderService::DrawFlat(const Matrix4& viewProjection, std::vector<FlatBatch>& batches,
                             const bool fog, const Vector3& cameraPosition) {
    if (batches.empty()) return;
    UseProgram(_flat);
    SetFrameUniforms(_flat, viewProjection, cameraPosition, fog);
    glBindVertexArray(_flatVao);
    ++_stats.meshBinds;
    for (const FlatBatch& batch : batches) {
        BindTexture(batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++_stats.drawCalls;
    }
}

void RenderService::Render() {
    if (!_ready || !Core::Runtime::Exists()) return;
    _stats = {};
    _currentProgram = 0;
    _currentTexture = 0;
    _opaque.clear();
    _transparent.clear();
    _flatVertices.clear();
    _worldBatches.clear();
    _screenBatches.clear();

    Walk walk;
    walk.camera = Camera::Main();
    if (walk.camera) {
        const Core::Transform& t = walk.camera->GetTransform();
        walk.cameraPosition = t.Position();
        walk.cameraRight = t.Right();
        walk.cameraUp = t.Up();
        walk.cameraForward = t.Forward();
    }
    const Math::Color clear = walk.camera ? walk.camera->backgroundColor : Math::Colors::Black;
    for (const auto& object : Core::Runtime::Instance().ActiveScene().Objects()) {
        if (!object->GetTransform().Parent()) Collect(*object, walk, Context{});
    }

    glViewport(0, 0, _width, _height);
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glActiveTexture(GL_TEXTURE0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (walk.camera) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(GL_CW);  // front faces wind clockwise as seen
        glDisable(GL_BLEND);
        DrawMeshes(*walk.camera, false);
        DrawMeshes(*walk.camera, true);
    }

    if (!_flatVertices.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, _flatVbo);
        const size_t bytes = _flatVertices.size() * sizeof(SpriteVertex);
        if (bytes > _flatCapacity) {
            _flatCapacity = std::max(bytes, _flatCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_flatCapacity), nullptr,
                         GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _flatVertices.data());
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    if (walk.camera && !_worldBatches.empty()) {
        // Farthest first; a canvas keeps its own drawing order. Ties fall back to the order
        // of adding (`first` grows with it): stable like std::stable_sort, without its buffer.
        std::sort(_worldBatches.begin(), _worldBatches.end(),
                  [](const FlatBatch& a, const FlatBatch& b) {
                      return a.distance != b.distance ? a.distance > b.distance : a.first < b.first;
                  });
        glDepthMask(GL_FALSE);
        DrawFlat(walk.camera->ViewProjectionMatrix(), _worldBatches, true, walk.cameraPosition);
        glDepthMask(GL_TRUE);
    }
    if (!_screenBatches.empty()) {
        std::sort(_screenBatches.begin(), _screenBatches.end(),
                  [](const FlatBatch& a, const FlatBatch& b) {
                      return a.order != b.order ? a.order < b.order : a.first < b.first;
                  });
        glDisable(GL_DEPTH_TEST);
        const Matrix4 screen = glm::ortho(0.0f, static_cast<float>(_width), 0.0f,
                                          static_cast<float>(_height), -1000.0f, 1000.0f);
        DrawFlat(screen, _screenBatches, false, Vector3{0.0f});
    }
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (++_frame % 120 == 0) Sweep();
}

}  // namespace Engine::Rendering

#pragma once
// DrawList: everything one frame shows, as plain data, built at the render step of the
// frame (DrawListService) and handed to the platform's renderer. Headless builds make it
// too, so tests can ask what is on screen.
//
// Order of drawing: the camera's clear, the opaque meshes, the transparent meshes (back to
// front), the particles and trails, then the floating numbers and the UI canvases by
// sorting order (a canvas of higher order covers one of lower order and the whole world).
//
// Pointers into the scene (renderers, meshes, materials, graphics, texts) are valid during
// the render step only: the frame's destruction step comes after it. Consumers submit
// within the step (DrawListService::SetConsumer); afterwards only the plain values and the
// instance ids are safe to read. Every vector keeps its capacity from frame to frame.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/MathTypes.h"
#include "engine/render/Material.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace Engine {

class Graphic;
class Mesh;
class ParticleSystem;
class Renderer;
class Sprite;
class Text;
class Texture2D;
class TrailRenderer;

struct DrawCamera {
    bool valid = false;  // false: no camera renders; the frame shows only the clear colour and the UI
    int cameraId = 0;
    Vector3 position{0, 0, 0};
    Vector3 forward{0, 0, 1};
    Matrix4 view{1.0f};  // world to camera (looking down -z)
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    float fieldOfView = 60;
    float nearClip = 0.3f;
    float farClip = 1000;
    bool orthographic = false;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    int pixelWidth = 0;
    int pixelHeight = 0;
};

// The values a draw takes from its material, flattened once per frame.
struct MaterialValues {
    const Material* material = nullptr;  // null: the default white lit material
    int materialId = 0;
    ShaderKind shader = ShaderKind::Lit;
    Color baseColor = Color::White();
    // "_EmissionColor": added light, for glowing parts (black when absent).
    Color emission{0, 0, 0, 1};
    // "_Filler": the heat fill, 0.2 cold down to -1 fully hot (kNoFiller when absent).
    float filler = kNoFiller;
    // "_Smoothness": 0 matte to 1 polished; a polished surface shows the light's highlight.
    float smoothness = 0;
    const Texture2D* baseMap = nullptr;
    bool transparent = false;

    static constexpr float kNoFiller = 1e9f;
    bool HasFiller() const { return filler != kNoFiller; }
};

struct MeshDraw {
    const Renderer* renderer = nullptr;
    int rendererId = 0;
    int objectId = 0;
    int layer = 0;
    const Mesh* mesh = nullptr;
    int materialSlot = 0;
    MaterialValues material;
    Matrix4 world{1.0f};
    // Blend-shape weights (0..100) in DrawList::blendShapeWeights; count 0 without shapes.
    uint32_t blendShapeFirst = 0;
    uint32_t blendShapeCount = 0;
    // Distance along the camera's view direction to the bounds' centre.
    float viewDepth = 0;
    // Opaque first, grouped by shader, texture and mesh (front to back within a group),
    // then transparent from back to front. DrawList::meshes is sorted by it.
    uint64_t sortKey = 0;
};

// One live particle in world space.
struct ParticleInstance {
    Vector3 position{0, 0, 0};
    float size = 1;
    Color color = Color::White();
};

struct ParticleBatch {
    const ParticleSystem* system = nullptr;
    int systemId = 0;
    uint32_t first = 0;  // in DrawList::particles
    uint32_t count = 0;
    float viewDepth = 0;
};

struct TrailPoint {
    Vector3 position{0, 0, 0};
    float width = 1;
    Color color = Color::White();
};

struct TrailDraw {
    const TrailRenderer* trail = nullptr;
    int trailId = 0;
    MaterialValues material;
    uint32_t first = 0;  // in DrawList::trailPoints, oldest first
    uint32_t count = 0;
};

enum class UiDrawKind { Image, RawImage, Text };

// One graphic of a canvas. Corners and sizes are in the graphic's local rectangle;
// `toCanvas` takes them to screen pixels (origin bottom-left) for a screen-space canvas,
// to world space for a world-space one.
struct UiDraw {
    UiDrawKind kind = UiDrawKind::Image;
    const Graphic* graphic = nullptr;
    int graphicId = 0;
    Matrix4 toCanvas{1.0f};
    Rect rect;                     // where it draws (an image's preserve-aspect rectangle included)
    Color color = Color::White();  // colour x transition tint, alpha x the canvas groups' alpha
    float pixelsPerUnit = 1;       // canvas units to screen pixels (the canvas scale)
    // A clip rectangle in screen pixels from the masks above (`clipped` false: none).
    bool clipped = false;
    Rect clip;
    // Images.
    const Sprite* sprite = nullptr;  // null: a plain rectangle
    Image::Type imageType = Image::Type::Simple;
    Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    // Raw images: the texture-like asset and its UV rectangle.
    const Object* texture = nullptr;
    Rect uvRect{0, 0, 1, 1};
    // Texts.
    const Text* text = nullptr;
};

struct CanvasDraw {
    const Canvas* canvas = nullptr;
    int canvasId = 0;
    RenderMode mode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    uint32_t first = 0;  // in DrawList::ui
    uint32_t count = 0;
};

// A number that floats up from the world, placed on screen from its world position.
struct FloatingNumberDraw {
    Vector3 worldPosition{0, 0, 0};
    Vector2 screenPosition{0, 0};  // pixels, origin bottom-left
    bool onScreen = false;         // false: behind the camera or without one (not drawn)
    uint32_t textFirst = 0;        // in DrawList::floatingText
    uint32_t textLength = 0;
    Color color = Color::White();
    float fontSize = 48;  // screen pixels
    float scale = 1;
};

struct DrawListStats {
    int meshes = 0;
    int triangles = 0;
    int particles = 0;
    int trailPoints = 0;
    int uiGraphics = 0;
    int culled = 0;  // renderers outside the camera's view
};

struct DrawList {
    int64_t frame = 0;
    DrawCamera camera;
    std::vector<MeshDraw> meshes;
    std::vector<float> blendShapeWeights;
    std::vector<ParticleBatch> particleBatches;
    std::vector<ParticleInstance> particles;
    std::vector<TrailDraw> trails;
    std::vector<TrailPoint> trailPoints;
    // Canvases in drawing order; each one's graphics in hierarchy order.
    std::vector<CanvasDraw> canvases;
    std::vector<UiDraw> ui;
    // Floating numbers draw above the world and every canvas of sorting order up to
    // `floatingNumberSortingOrder`, below the canvases after them.
    std::vector<FloatingNumberDraw> floatingNumbers;
    std::vector<char> floatingText;
    int floatingNumberSortingOrder = 0;
    DrawListStats stats;

    void Clear();
    std::string_view FloatingText(const FloatingNumberDraw& number) const {
        return {floatingText.data() + number.textFirst, number.textLength};
    }
    // The first mesh draw of that renderer, or nullptr (tests).
    const MeshDraw* FindMesh(int rendererId) const;
    // The first UI draw of that graphic, or nullptr (tests).
    const UiDraw* FindUi(int graphicId) const;
    // The position of a canvas in drawing order, or -1.
    int CanvasIndex(int canvasId) const;
};

}  // namespace Engine

// The frame's draw list: what the camera sees, how it is ordered, and the UI above it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"
#include "engine/draw/DrawListService.h"
#include "engine/draw/FloatingNumberSource.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace Engine;
using namespace Engine::Testing;

namespace {

// Tests that build a small scene in a running engine, step frames and then read the draw list that
// DrawListService made from it. The camera comes first, in SetUp; each test then makes its
// objects, calls Frame() and looks entries up by the instance id of the component they came from.
// Meshes, canvases, particles, trails and floating numbers sit in flat arrays, and records such as
// CanvasDraw or ParticleBatch point into them with a first index and a count. Timing matters in
// several tests, because a frame builds its list before it carries out pending destructions.
class DrawListTest : public EngineFixture {
protected:
    // The base SetUp has to run first, since GameObject::Create needs the engine it brings up.
    // With the camera at z -10 looking along +z, a mesh at z 5 is 15 units ahead and one at z -30
    // is 20 units behind.
    void SetUp() override {
        EngineFixture::SetUp();
        auto& object = GameObject::Create("Main Camera");
        object.SetTag(Camera::kMainCameraTag);
        camera = &object.AddComponent<Camera>();
        object.GetTransform().SetPosition({0, 2, -10});  // looking along +z
    }

    // The position is set after parenting and is a world position, so a child lands where the test
    // says whatever its parent's position or scale. The mesh is one of the shared primitives,
    // which is why tests can compare mesh pointers.
    MeshRenderer& MakeMesh(const std::string& name, Vector3 position, PrimitiveType type = PrimitiveType::Cube,
                           Transform* parent = nullptr) {
        auto& object = GameObject::Create(name, parent);
        object.GetTransform().SetPosition(position);
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMesh(&Mesh::Primitive(type));
        return renderer;
    }

    // Steps one whole frame, so a Destroy() still pending is carried out before this returns, but
    // after the list was built. The result refers to the service's own list: take it again from
    // each Frame() call instead of reading an old reference after another step.
    const DrawList& Frame() {
        StepFrames(1);
        return DrawListService::Current().List();
    }

    // Keeps the list's order, so it serves both for checking exact contents and for checking
    // sorting.
    static std::vector<int> Listed(const DrawList& list) {
        std::vector<int> ids;
        for (const MeshDraw& draw : list.meshes) ids.push_back(draw.rendererId);
        return ids;
    }
    static bool Has(const DrawList& list, const Renderer& renderer) { return list.FindMesh(renderer.GetInstanceID()) != nullptr; }

    Camera* camera = nullptr;
};

TEST_F(DrawListTest, ListsTheSceneObjectsWithTheirMeshesMatricesAndCamera) {
    DrawListService::Current();  // made after the camera: objects already there are picked up
    MeshRenderer& ground = MakeMesh("Ground", {0, 0, 5}, PrimitiveType::Plane);
    auto& parent = GameObject::Create("Parent");
    parent.GetTransform().SetPosition({1, 0, 4});
    parent.GetTransform().SetLocalScale({2, 2, 2});
    // The parent at (1, 0, 4) has scale 2, so this world position is a local offset of (0, 0.5,
    // 0). A draw that used the local matrix would fail both the position and the scale checks
    // below.
    MeshRenderer& ore = MakeMesh("Ore", {1, 1, 4}, PrimitiveType::Sphere, &parent.GetTransform());

    const DrawList& list = Frame();
    ASSERT_TRUE(list.camera.valid);
    EXPECT_EQ(list.camera.cameraId, camera->GetInstanceID());
    ExpectNear(list.camera.position, {0, 2, -10});
    EXPECT_EQ(list.camera.clearColor, camera->backgroundColor);
    EXPECT_EQ(list.camera.viewProjection, camera->ViewProjectionMatrix());
    EXPECT_EQ(list.frame, GetRuntime().GetClock().frameCount);

    ASSERT_EQ(list.meshes.size(), 2u);
    const MeshDraw* groundDraw = list.FindMesh(ground.GetInstanceID());
    const MeshDraw* oreDraw = list.FindMesh(ore.GetInstanceID());
    // Both lookups return null for an id that is not listed, so this has to stop the test before
    // the pointers are read.
    ASSERT_TRUE(groundDraw && oreDraw);
    EXPECT_EQ(groundDraw->mesh, &Mesh::Primitive(PrimitiveType::Plane));
    EXPECT_EQ(oreDraw->mesh, &Mesh::Primitive(PrimitiveType::Sphere));
    EXPECT_EQ(oreDraw->world, ore.GetTransform().LocalToWorldMatrix());
    // Matrices are column-major: column 3 holds the translation and column 0 the object's x axis,
    // whose length is the world scale along x.
    ExpectNear(Vector3(oreDraw->world[3]), {1, 1, 4});
    EXPECT_FLOAT_EQ(glm::length(Vector3(oreDraw->world[0])), 2.0f);  // the parent's scale
    // Each mesh counts once for each draw, so one plane and one sphere give exactly the sum of
    // their triangles.
    EXPECT_EQ(list.stats.triangles,
              Mesh::Primitive(PrimitiveType::Plane).TriangleCount() + Mesh::Primitive(PrimitiveType::Sphere).TriangleCount());
}

// Each object but the first is left out for a different reason. The first frame proves they are
// all absent together, and the second that the reversible cases come back without being made
// again.
TEST_F(DrawListTest, SkipsWhatIsNotShownAndListsItAgainWhenItIs) {
    DrawListService::Current();
    MeshRenderer& shown = MakeMesh("Shown", {0, 0, 5});
    MeshRenderer& inactive = MakeMesh("Inactive", {0, 0, 5});
    MeshRenderer& disabled = MakeMesh("Disabled", {0, 0, 5});
    auto& hiddenParent = GameObject::Create("HiddenParent");
    // Its own object stays active and its renderer enabled; deactivating the parent alone must
    // hide it.
    MeshRenderer& underHidden = MakeMesh("UnderHidden", {0, 0, 5}, PrimitiveType::Cube, &hiddenParent.GetTransform());
    MeshRenderer& behind = MakeMesh("Behind", {0, 0, -30});
    MeshRenderer& noMesh = GameObject::Create("NoMesh").AddComponent<MeshRenderer>();
    // A prefab's template lives in the dormant asset scene: never drawn.
    Prefab<MeshRenderer> prefab("Crate", []() -> MeshRenderer& {
        auto& r = GameObject::Create("Crate").AddComponent<MeshRenderer>();
        r.SetMesh(&Mesh::Primitive(PrimitiveType::Cube));
        return r;
    });
    // Asking for the template before the frame makes sure it exists while the list is built, so
    // its absence below means something.
    const MeshRenderer& templ = prefab.Template();

    inactive.GetGameObject().SetActive(false);
    disabled.SetEnabled(false);
    hiddenParent.SetActive(false);

    const DrawList& list = Frame();
    EXPECT_EQ(Listed(list), std::vector<int>{shown.GetInstanceID()});
    // Culling counts renderers that could be drawn but lie outside the view. The inactive,
    // disabled and meshless ones and the template do not add to it, or this would be more than 1.
    EXPECT_EQ(list.stats.culled, 1) << "the cube behind the camera";
    for (const Renderer* r : std::initializer_list<const Renderer*>{&inactive, &disabled, &underHidden, &behind, &noMesh, &templ})
        EXPECT_FALSE(Has(list, *r)) << r->GetGameObject().Name();

    inactive.GetGameObject().SetActive(true);
    disabled.SetEnabled(true);
    hiddenParent.SetActive(true);
    // From 20 units behind the camera to 40 units ahead of it. The renderer without a mesh and the
    // template stay as they were, so the loop below leaves them out.
    behind.GetTransform().SetPosition({0, 0, 30});
    const DrawList& again = Frame();
    for (const Renderer* r : std::initializer_list<const Renderer*>{&shown, &inactive, &disabled, &underHidden, &behind})
        EXPECT_TRUE(Has(again, *r)) << r->GetGameObject().Name();
}

TEST_F(DrawListTest, ADestroyedObjectIsGoneFromTheNextFramesList) {
    DrawListService::Current();
    MeshRenderer& target = MakeMesh("Target", {0, 0, 5});
    MeshRenderer& other = MakeMesh("Other", {1, 0, 5});
    // The id is kept as a plain number because the renderer itself is gone by the time of the last
    // lookup.
    const int targetId = target.GetInstanceID();
    EXPECT_NE(Frame().FindMesh(targetId), nullptr);

    Destroy(target.GetGameObject());
    // Destruction comes after the render step: the frame that destroys still shows it.
    EXPECT_NE(Frame().FindMesh(targetId), nullptr);
    const DrawList& next = Frame();
    EXPECT_EQ(next.FindMesh(targetId), nullptr);
    EXPECT_EQ(Listed(next), std::vector<int>{other.GetInstanceID()});

    // Passing the component destroys the renderer and leaves its GameObject in the scene, so the
    // list must follow renderers and not just objects.
    Destroy(&other);  // the renderer alone
    // This frame still lists the renderer and destroys it at its end; the next one is the first
    // built without it.
    Frame();
    EXPECT_TRUE(Frame().meshes.empty());
}

// Measured along the view from z -10, the cubes are at 13 and 40, the sphere at 20 and the glass
// at 12 and 30. Sorting by distance alone would put the sphere between the cubes, so finding the
// cubes adjacent shows that the mesh counts before the distance.
TEST_F(DrawListTest, OpaqueGroupsByMeshBeforeTransparentFromBackToFront) {
    DrawListService::Current();
    Material& glass = Resources::Emplace<Material>("Glass", "Glass", ShaderKind::Transparent, Color(1, 1, 1, 0.5f));
    MeshRenderer& nearGlass = MakeMesh("NearGlass", {0, 0, 2});
    MeshRenderer& farGlass = MakeMesh("FarGlass", {0, 0, 20});
    nearGlass.SetSharedMaterial(&glass);
    farGlass.SetSharedMaterial(&glass);
    // Made before the near cube, just as the near glass is made before the far one, so creation
    // order cannot pass for the expected order.
    MeshRenderer& cubeFar = MakeMesh("CubeFar", {0, 0, 30});
    MeshRenderer& sphere = MakeMesh("Sphere", {0, 0, 10}, PrimitiveType::Sphere);
    MeshRenderer& cubeNear = MakeMesh("CubeNear", {0, 0, 3});

    const DrawList& list = Frame();
    ASSERT_EQ(list.meshes.size(), 5u);
    // Equal keys are allowed; the list only has to be non-decreasing.
    for (size_t i = 1; i < list.meshes.size(); ++i) EXPECT_LE(list.meshes[i - 1].sortKey, list.meshes[i].sortKey);
    // The opaque cubes side by side, near before far; then the glass, far before near.
    std::vector<int> order = Listed(list);
    // The two glass draws must fill the last two of the five places, which leaves the first three
    // for the opaque meshes.
    const std::vector<int> transparentTail{farGlass.GetInstanceID(), nearGlass.GetInstanceID()};
    EXPECT_EQ(std::vector<int>(order.begin() + 3, order.end()), transparentTail);
    std::vector<int> opaque(order.begin(), order.begin() + 3);
    const auto near = std::find(opaque.begin(), opaque.end(), cubeNear.GetInstanceID());
    ASSERT_NE(near, opaque.end());
    // Guards the read of the next element: if the near cube came last among the opaque draws, near
    // + 1 would be the end iterator.
    ASSERT_NE(near + 1, opaque.end());
    EXPECT_EQ(*(near + 1), cubeFar.GetInstanceID());
    // Whether the sphere comes before or after the pair of cubes is left open, since the order
    // between different meshes is not part of what is tested.
    EXPECT_NE(std::find(opaque.begin(), opaque.end(), sphere.GetInstanceID()), opaque.end());
    EXPECT_TRUE(list.meshes[4].material.transparent);
}

TEST_F(DrawListTest, CarriesMaterialValuesTexturesAndBlendShapeWeights) {
    DrawListService::Current();
    // Two pixels of four bytes each, hence the 8 bytes of data.
    Texture2D& stripes = Resources::Emplace<Texture2D>("Stripes", "Stripes", 2, 1, std::vector<uint8_t>(8, 255));
    Material& hot = Resources::Emplace<Material>("Hot", "Hot", ShaderKind::Lit, Color(0.8f, 0.2f, 0.1f, 1));
    // Negative on purpose: HasFiller() has to report that the value was set, not that it is above
    // zero.
    hot.SetFloat("_Filler", -0.4f);
    hot.SetFloat("_Smoothness", 1.5f);  // out of range: held to fully polished
    hot.SetColor("_EmissionColor", Color(1, 0.5f, 0, 1));
    hot.SetTexture(Material::kBaseMap, &stripes);

    std::vector<MeshVertex> vertices(3);
    vertices[1].position = {1, 0, 0};
    vertices[2].position = {0, 1, 0};
    Mesh& blade = Resources::Emplace<Mesh>("Blade", "Blade", vertices, std::vector<uint32_t>{0, 1, 2});
    // A blend shape holds one offset per vertex, so the three vertices need three entries.
    blade.AddBlendShape("Crack", std::vector<Vector3>(3, Vector3(0, 0.1f, 0)));
    blade.AddBlendShape("Melt", std::vector<Vector3>(3, Vector3(0.1f, 0, 0)));
    auto& object = GameObject::Create("Blade");
    object.GetTransform().SetPosition({0, 2, 0});
    auto& skinned = object.AddComponent<SkinnedMeshRenderer>();
    skinned.SetSharedMesh(&blade);
    skinned.SetSharedMaterial(&hot);
    // Index 1 is "Melt", the second shape added. "Crack" is never given a weight and must still
    // take up its place in the list with 0.
    skinned.SetBlendShapeWeight(1, 75);

    const DrawList& list = Frame();
    const MeshDraw* draw = list.FindMesh(skinned.GetInstanceID());
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->material.material, &hot);
    EXPECT_EQ(draw->material.baseColor, Color(0.8f, 0.2f, 0.1f, 1));
    EXPECT_EQ(draw->material.emission, Color(1, 0.5f, 0, 1));
    ASSERT_TRUE(draw->material.HasFiller());
    EXPECT_FLOAT_EQ(draw->material.filler, -0.4f);
    EXPECT_FLOAT_EQ(draw->material.smoothness, 1);
    EXPECT_EQ(draw->material.baseMap, &stripes);
    EXPECT_FALSE(draw->material.transparent);
    // The weights of a draw are a run in one shared array starting at blendShapeFirst. Both shapes
    // are stored, so shape i is at blendShapeFirst + i, and the 75 is carried as set, not turned
    // into 0.75.
    ASSERT_EQ(draw->blendShapeCount, 2u);
    EXPECT_FLOAT_EQ(list.blendShapeWeights[draw->blendShapeFirst], 0);
    EXPECT_FLOAT_EQ(list.blendShapeWeights[draw->blendShapeFirst + 1], 75);

    // A renderer's own material copy is what it draws with.
    skinned.GetMaterial()->SetColor(Color::Green());
    const MeshDraw* copy = Frame().FindMesh(skinned.GetInstanceID());
    ASSERT_NE(copy, nullptr);
    // GetMaterial() gives the renderer its own copy, so the draw must stop pointing at the shared
    // material. The next call to GetMaterial() changes that same copy.
    EXPECT_NE(copy->material.material, &hot);
    EXPECT_EQ(copy->material.baseColor, Color::Green());
    skinned.GetMaterial()->SetFloat("_Smoothness", -2);
    EXPECT_FLOAT_EQ(Frame().FindMesh(skinned.GetInstanceID())->material.smoothness, 0) << "a negative smoothness is matte";
}

TEST_F(DrawListTest, CanvasesDrawAboveTheWorldInSortingOrderWithTheirGraphicsInHierarchyOrder) {
    DrawListService::Current();
    MakeMesh("Road", {0, 0, 5});
    // The canvases are made in the order 10, 0, 20, so the indices 0, 1 and 2 checked below can
    // only come from sorting by sorting order.
    Canvas& popup = Ui::MakeCanvas("Popup", 10);
    Canvas& hud = Ui::MakeCanvas("Hud", 0);
    Image& back = Ui::MakeImage("Back", popup.GetTransform(), {0, 0}, {600, 400});
    auto& title = Ui::MakeRect("Title", back.GetTransform(), {0, 100}, {500, 100}).GetGameObject().AddComponent<Text>();
    title.SetText("奖励关卡");
    Image& hidden = Ui::MakeImage("Hidden", back.GetTransform());
    hidden.GetGameObject().SetActive(false);
    Image& off = Ui::MakeImage("Off", back.GetTransform());
    off.SetEnabled(false);
    Image& bar = Ui::MakeImage("Bar", hud.GetTransform(), {0, 800}, {800, 40});
    bar.SetType(Image::Type::Filled);
    bar.SetFillMethod(Image::FillMethod::Horizontal);
    bar.SetFillAmount(0.25f);
    // A nested canvas that sorts on its own goes above both.
    auto& toastObject = Ui::MakeRect("Toast", hud.GetTransform()).GetGameObject();
    auto& toast = toastObject.AddComponent<Canvas>();
    // Without the override the canvas would not sort on its own, and the 20 set next would not
    // lift it above the popup.
    toast.SetOverrideSorting(true);
    toast.SetSortingOrder(20);
    Image& toastImage = Ui::MakeImage("ToastImage", toastObject.GetTransform());

    const DrawList& list = Frame();
    ASSERT_EQ(list.canvases.size(), 3u);
    EXPECT_EQ(list.CanvasIndex(hud.GetInstanceID()), 0);
    EXPECT_EQ(list.CanvasIndex(popup.GetInstanceID()), 1);
    EXPECT_EQ(list.CanvasIndex(toast.GetInstanceID()), 2);
    const CanvasDraw& popupDraw = list.canvases[1];
    // "Back", then its child "Title": a parent is drawn before its children. The inactive and the
    // disabled image take no place in the run.
    ASSERT_EQ(popupDraw.count, 2u);
    EXPECT_EQ(list.ui[popupDraw.first].graphicId, back.GetInstanceID());
    const UiDraw& titleDraw = list.ui[popupDraw.first + 1];
    EXPECT_EQ(titleDraw.kind, UiDrawKind::Text);
    EXPECT_EQ(titleDraw.text, &title);
    EXPECT_FALSE(list.FindUi(hidden.GetInstanceID()));
    EXPECT_FALSE(list.FindUi(off.GetInstanceID()));
    EXPECT_EQ(list.canvases[0].count, 1u) << "the toast's image belongs to its own canvas";
    EXPECT_EQ(list.ui[list.canvases[2].first].graphicId, toastImage.GetInstanceID());

    const UiDraw* barDraw = list.FindUi(bar.GetInstanceID());
    ASSERT_NE(barDraw, nullptr);
    EXPECT_EQ(barDraw->imageType, Image::Type::Filled);
    EXPECT_FLOAT_EQ(barDraw->fillAmount, 0.25f);
    // Screen pixels: the bar sits 800 units above the centre of the 1080x1920 screen.
    const Vector4 centre = barDraw->toCanvas * Vector4(barDraw->rect.Center(), 0, 1);
    ExpectNear(Vector2(centre), {540, 1760});
    // The rectangle keeps its full width although a quarter is filled; cutting it to 200 is left
    // to whoever draws it with fillAmount.
    EXPECT_FLOAT_EQ(barDraw->rect.width, 800);
}

// The panel has a group, a mask and two children, so one frame shows how group alpha multiplies
// down the hierarchy, how a group can opt out, and whom a mask clips.
TEST_F(DrawListTest, CanvasGroupAlphaMasksAndClearGraphics) {
    DrawListService::Current();
    Canvas& canvas = Ui::MakeCanvas("Canvas");
    Image& panel = Ui::MakeImage("Panel", canvas.GetTransform(), {0, 0}, {400, 400});
    panel.SetColor(Color(1, 1, 1, 0.8f));
    panel.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0.5f);
    panel.GetGameObject().AddComponent<Mask>();
    // Its centre is 300 right of the panel's, so it spans x 640 to 1040 while the panel ends at
    // 740. It overlaps the mask in part and must be listed with a clip rectangle.
    Image& inside = Ui::MakeImage("Inside", panel.GetTransform(), {300, 0}, {400, 100});
    auto& solo = Ui::MakeRect("Solo", panel.GetTransform()).GetGameObject();
    solo.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    Image& soloImage = solo.AddComponent<Image>();
    Image& faded = Ui::MakeImage("Faded", canvas.GetTransform());
    faded.GetGameObject().AddComponent<CanvasGroup>().SetAlpha(0);

    const DrawList& list = Frame();
    const UiDraw* panelDraw = list.FindUi(panel.GetInstanceID());
    const UiDraw* insideDraw = list.FindUi(inside.GetInstanceID());
    const UiDraw* soloDraw = list.FindUi(soloImage.GetInstanceID());
    ASSERT_TRUE(panelDraw && insideDraw && soloDraw);
    // The panel's own 0.8 times its group's 0.5 gives 0.4. The child has its own alpha of 1 and
    // takes just the group's 0.5, not the panel's colour. The solo image ignores the parent group
    // and keeps 1.
    EXPECT_FLOAT_EQ(panelDraw->color.a, 0.4f);
    EXPECT_FLOAT_EQ(insideDraw->color.a, 0.5f);
    EXPECT_FLOAT_EQ(soloDraw->color.a, 1.0f);
    EXPECT_FALSE(list.FindUi(faded.GetInstanceID())) << "nothing to see at alpha 0";
    // A mask clips what is below it, not the graphic on its own object.
    EXPECT_FALSE(panelDraw->clipped);
    ASSERT_TRUE(insideDraw->clipped);
    // The panel is centred at (540, 960) with sides of 400, so its lower left corner is at (340,
    // 760). The clip is the whole panel, not its overlap with the child.
    EXPECT_EQ(insideDraw->clip, Rect(340, 760, 400, 400));  // the panel's screen rectangle
}

TEST_F(DrawListTest, ParticlesAndTrailsAreListedInWorldSpace) {
    DrawListService::Current();
    auto& fireObject = GameObject::Create("Fire");
    fireObject.GetTransform().SetPosition({0, 1, 5});
    auto& fire = fireObject.AddComponent<ParticleSystem>();
    // At speed 0 the particles stay where they were emitted, though five frames pass before the
    // list is read. With playOnAwake off, Emit(3) is their only source, so the count can be exact.
    fire.Main().startSpeed = 0;
    fire.Main().startColor = Color(1, 0.5f, 0, 1);
    fire.Main().playOnAwake = false;
    fire.Emit(3);

    auto& trailObject = GameObject::Create("Blade");
    auto& trail = trailObject.AddComponent<TrailRenderer>();
    trail.SetStartWidth(0.4f);
    trail.SetEndWidth(0);
    trail.SetStartColor(Color::White());
    trail.SetEndColor(Color::Clear());
    // One step per position lets the trail record each of them. The object is moved before the
    // first step, so the trail starts at x 0, y 1 and not at the place where the object was
    // created.
    for (int i = 0; i < 4; ++i) {
        trailObject.GetTransform().SetPosition({static_cast<float>(i), 1, 5});
        StepFrames(1);
    }

    const DrawList& list = Frame();
    ASSERT_EQ(list.particleBatches.size(), 1u);
    const ParticleBatch& batch = list.particleBatches[0];
    EXPECT_EQ(batch.systemId, fire.GetInstanceID());
    ASSERT_EQ(batch.count, 3u);
    for (uint32_t i = 0; i < batch.count; ++i) {
        const ParticleInstance& p = list.particles[batch.first + i];
        EXPECT_NEAR(glm::length(p.position - Vector3(0, 1, 5)), 0, 1.01f) << "emitted from the cone's disc around the system";
        EXPECT_EQ(p.color, Color(1, 0.5f, 0, 1));
    }

    ASSERT_EQ(list.trails.size(), 1u);
    const TrailDraw& trailDraw = list.trails[0];
    // At least four, because the last Frame() steps once more without moving and may add a point.
    ASSERT_GE(trailDraw.count, 4u);
    // Points run from the tail to the head, so the first is the oldest. Start width and colour
    // belong to the newest end, which is why width and alpha grow along the array.
    const TrailPoint& oldest = list.trailPoints[trailDraw.first];
    const TrailPoint& newest = list.trailPoints[trailDraw.first + trailDraw.count - 1];
    ExpectNear(oldest.position, {0, 1, 5});
    ExpectNear(newest.position, {3, 1, 5});
    EXPECT_GT(newest.width, oldest.width) << "the head is the start of the trail";
    EXPECT_GT(newest.color.a, oldest.color.a);
}

// Adds the same two numbers whenever it is asked, one 20 units ahead of the camera and one 10
// units behind it, the second without a font size.
class FixedNumbers : public IFloatingNumberSource {
public:
    void CollectFloatingNumbers(FloatingNumberSink& sink) override {
        sink.Add({0, 2, 10}, "+25", Color::Yellow(), 60);
        sink.Add({0, 2, -20}, "-3", Color::Red());  // behind the camera
    }
};

TEST_F(DrawListTest, FloatingNumbersArePlacedOnScreenFromTheWorld) {
    FixedNumbers numbers;
    auto& service = DrawListService::Current();
    service.AddFloatingNumberSource(numbers);
    const DrawList& list = Frame();
    // A number behind the camera keeps its entry and is marked as off screen, so anyone drawing
    // the list has to check onScreen before using the position.
    ASSERT_EQ(list.floatingNumbers.size(), 2u);
    const FloatingNumberDraw& ahead = list.floatingNumbers[0];
    EXPECT_EQ(list.FloatingText(ahead), "+25");
    ASSERT_TRUE(ahead.onScreen);
    // The point has the camera's own x and height, so it projects to the middle of the 1080x1920
    // screen, here to within half a pixel.
    ExpectNear(ahead.screenPosition, {540, 960}, 0.5f);  // straight ahead of the camera
    EXPECT_EQ(ahead.color, Color::Yellow());
    EXPECT_FLOAT_EQ(ahead.fontSize, 60);
    EXPECT_EQ(list.FloatingText(list.floatingNumbers[1]), "-3");
    EXPECT_FALSE(list.floatingNumbers[1].onScreen);

    service.RemoveFloatingNumberSource(numbers);
    EXPECT_TRUE(Frame().floatingNumbers.empty());
}

// Copies the names during Submit(), since the renderers the list points to may be destroyed later
// in the same frame. The names are those of the latest frame, while the count runs on.
class CountingConsumer : public IDrawListConsumer {
public:
    void Submit(const DrawList& list) override {
        ++frames;
        names.clear();
        for (const MeshDraw& draw : list.meshes) names.push_back(draw.renderer->GetGameObject().Name());
    }
    int frames = 0;
    std::vector<std::string> names;
};

TEST_F(DrawListTest, TheConsumerGetsTheListInTheRenderStepAndSwitchingOffStopsIt) {
    CountingConsumer consumer;
    auto& service = DrawListService::Current();
    service.SetConsumer(&consumer);
    MeshRenderer& crate = MakeMesh("Crate", {0, 0, 5});
    Destroy(crate.GetGameObject());
    StepFrames(1);  // the crate dies after the render step, while the list still names it
    EXPECT_EQ(consumer.frames, 1);
    EXPECT_EQ(consumer.names, std::vector<std::string>{"Crate"});

    // While off, the service neither submits nor keeps old entries. The barrel is made in that
    // time, and finding it after switching on again shows that such objects are not missed.
    service.SetEnabled(false);
    MakeMesh("Barrel", {0, 0, 5});
    StepFrames(2);
    EXPECT_EQ(consumer.frames, 1);
    EXPECT_TRUE(service.List().meshes.empty());
    service.SetEnabled(true);
    StepFrames(1);
    EXPECT_EQ(consumer.names, std::vector<std::string>{"Barrel"});
}

TEST_F(DrawListTest, WithoutAMainCameraOnlyTheUiIsListed) {
    DrawListService::Current();
    MakeMesh("Road", {0, 0, 5});
    Canvas& canvas = Ui::MakeCanvas("Canvas");
    Ui::MakeImage("Logo", canvas.GetTransform());
    // Deactivating the object that holds the camera is enough to leave the frame without one.
    // World meshes need a view and drop out, but the canvas is still listed.
    camera->GetGameObject().SetActive(false);
    const DrawList& list = Frame();
    EXPECT_FALSE(list.camera.valid);
    EXPECT_TRUE(list.meshes.empty());
    EXPECT_EQ(list.ui.size(), 1u);
}

TEST_F(DrawListTest, ASteadyFrameBuildsWithoutAllocating) {
    // Without working counting hooks a count of zero would prove nothing, so the test is skipped.
    if (!AllocationCounter::Available()) GTEST_SKIP() << AllocationCounter::kUnavailable;
    auto& service = DrawListService::Current();
    FixedNumbers numbers;
    service.AddFloatingNumberSource(numbers);
    for (int i = 0; i < 50; ++i) MakeMesh("Coin" + std::to_string(i), {static_cast<float>(i % 10) - 5, 0, 5.0f + i});
    auto& fire = GameObject::Create("Fire").AddComponent<ParticleSystem>();
    fire.Emit(20);
    Canvas& canvas = Ui::MakeCanvas("Hud");
    for (int i = 0; i < 10; ++i) Ui::MakeImage("Icon" + std::to_string(i), canvas.GetTransform(), {0, i * 100.0f});
    Ui::MakeRect("Money", canvas.GetTransform()).GetGameObject().AddComponent<Text>().SetText("1250");
    // Warm-up: these frames and the extra rebuild let the list's buffers grow to the size this
    // scene needs. The counter must start after that, or first-time growth would be counted.
    StepFrames(3);
    service.Rebuild();

    AllocationCounter counter;
    // Rebuild() is called directly, so the allocations of other engine work in a frame stay out of
    // the count.
    for (int i = 0; i < 3; ++i) service.Rebuild();
    EXPECT_EQ(counter.Count(), 0u);
}

}  // namespace

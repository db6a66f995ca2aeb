// Built-in meshes (counts, extents, winding) and small built meshes.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/EngineFixture.h"
#include "support/MathExpect.h"

using namespace Engine;

namespace {

// One expected row per built-in mesh. The name serves twice, as the trace label and as the value
// Name() must return, and size is the full width on each axis, not the half extent.
struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    int vertices;
    int triangles;
    Vector3 size;
};

// Both looping tests walk this table, so a primitive without a row gets neither the count check
// nor the winding check. The cube has 24 vertices for 8 corners, so its corners are repeated. Quad
// and Plane each have one axis of size 0.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveType::Cube, "Cube", 24, 12, {1, 1, 1}},         {PrimitiveType::Quad, "Quad", 4, 2, {1, 1, 0}},
    {PrimitiveType::Plane, "Plane", 121, 200, {10, 0, 10}},   {PrimitiveType::Sphere, "Sphere", 425, 720, {1, 1, 1}},
    {PrimitiveType::Capsule, "Capsule", 450, 768, {1, 2, 1}}, {PrimitiveType::Cylinder, "Cylinder", 100, 96, {1, 2, 1}},
};

TEST(RenderMesh, PrimitivesHaveTheirCountsAndExtents) {
    for (const auto& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = Mesh::Primitive(c.type);
        EXPECT_EQ(mesh.Name(), c.name);
        EXPECT_EQ(mesh.VertexCount(), c.vertices);
        EXPECT_EQ(mesh.TriangleCount(), c.triangles);
        EXPECT_EQ(mesh.IndexCount(), 3 * c.triangles);
        for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(mesh.Bounds().size[axis], c.size[axis], 1e-4f);
        // The winding test depends on this: it uses a triangle's centroid as the outward
        // direction, which only works when the mesh is centred on the origin.
        EXPECT_NEAR(glm::length(mesh.Bounds().center), 0.0f, 1e-4f);
    }
}

// The renderer culls by winding: every triangle must face where its normals point, and
// every normal must be unit length, or lighting and culling go wrong.
TEST(RenderMesh, PrimitivesWindTowardsTheirNormals) {
    for (const auto& c : kPrimitives) {
        SCOPED_TRACE(c.name);
        const Mesh& mesh = Mesh::Primitive(c.type);
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        // ASSERT rather than EXPECT, here and below: one bad mesh would otherwise report a failure
        // for hundreds of vertices or triangles. The first failure ends the test, so later
        // primitives stay unchecked until it passes.
        for (const MeshVertex& vertex : v) ASSERT_NEAR(glm::length(vertex.normal), 1.0f, 1e-4f);
        for (size_t t = 0; t < idx.size(); t += 3) {
            // The cross product of two edges from the first corner points to the side given by the
            // winding. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0), so that order faces up;
            // swapping the last two gives (0,-1,0).
            const Vector3 face = glm::cross(v[idx[t + 1]].position - v[idx[t]].position, v[idx[t + 2]].position - v[idx[t]].position);
            // Zero length means two corners coincide or all three lie on a line; such a triangle
            // has no facing to compare.
            ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3;
            // The sum is left unnormalized because only the sign of the dot product matters.
            const Vector3 normals = v[idx[t]].normal + v[idx[t + 1]].normal + v[idx[t + 2]].normal;
            ASSERT_GT(glm::dot(face, normals), 0.0f) << "triangle " << t / 3;
            // Outward: from the centre of a closed primitive, the face points away.
            if (c.type != PrimitiveType::Plane && c.type != PrimitiveType::Quad) {
                // Flat meshes are excluded because their centroids lie in their own plane through
                // the origin, which makes this dot product 0 whichever way they face.
                const Vector3 centroid = (v[idx[t]].position + v[idx[t + 1]].position + v[idx[t + 2]].position) / 3.0f;
                ASSERT_GT(glm::dot(face, centroid), 0.0f) << "triangle " << t / 3;
            }
        }
    }
    // The flat meshes get a fixed direction instead: the plane faces up along +y and the quad
    // towards -z.
    EXPECT_GT(Mesh::Primitive(PrimitiveType::Plane).Vertices()[0].normal.y, 0.99f);
    EXPECT_LT(Mesh::Primitive(PrimitiveType::Quad).Vertices()[0].normal.z, -0.99f);
}

TEST(RenderMesh, PrimitivesAreFoundByName) {
    // "Box" finds the mesh whose own name is "Cube". Addresses are compared, so lookup and
    // Primitive() must hand out the same object.
    EXPECT_EQ(Mesh::FindPrimitive("Box"), &Mesh::Primitive(PrimitiveType::Cube));
    EXPECT_EQ(Mesh::FindPrimitive("Capsule"), &Mesh::Primitive(PrimitiveType::Capsule));
    EXPECT_EQ(Mesh::FindPrimitive("Teapot"), nullptr);
}

TEST(RenderMesh, BuildComputesAreaWeightedNormalsAndChecksIndices) {
    // Two triangles folded along the x axis: the shared edge's normal lies between them.
    const std::vector<Vector3> positions{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 0}};
    // The first triangle faces +y and the second +z, both with area 0.5. Vertices 0 and 1 belong
    // to both, so their sum (0,1,1) normalizes to (0, 0.7071, 0.7071); vertex 2 belongs to the
    // first alone and keeps +y.
    const std::vector<uint32_t> indices{0, 2, 1, 0, 1, 3};
    auto mesh = Mesh::Build("Fold", positions, indices);
    EXPECT_EQ(mesh->VertexCount(), 4);
    EXPECT_EQ(mesh->TriangleCount(), 2);
    const Vector3 shared = mesh->Vertices()[0].normal;
    EXPECT_NEAR(shared.y, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(shared.z, std::sqrt(0.5f), 1e-5f);
    EXPECT_NEAR(mesh->Vertices()[2].normal.y, 1.0f, 1e-5f);

    // Two indices do not make a triangle, and index 4 is one past the last of the four positions.
    const std::vector<uint32_t> partial{0, 1};
    const std::vector<uint32_t> outOfRange{0, 1, 4};
    EXPECT_THROW(Mesh::Build("Bad", positions, partial), std::invalid_argument);
    EXPECT_THROW(Mesh::Build("Bad", positions, outOfRange), std::invalid_argument);
}

class RenderBounds : public Engine::Testing::EngineFixture {};

TEST_F(RenderBounds, ARendererAndAColliderOfOneCubeReportTheSameBounds) {
    GameObject& cube = GameObject::Create("Crate");
    cube.GetTransform().SetPosition({1, 2, 3});
    cube.GetTransform().SetLocalScale({2, 1, 4});
    auto& renderer = cube.AddComponent<MeshRenderer>();
    renderer.SetMesh(&Mesh::Primitive(PrimitiveType::Cube));
    // The collider keeps its default box, so the match also pins that default to the cube mesh's
    // unit size. With this scale both should have extents (1, 0.5, 2) around (1, 2, 3).
    auto& collider = cube.AddComponent<BoxCollider>();

    const Bounds drawn = renderer.Bounds();  // the renderer's box converts to the engine's Bounds
    const Bounds solid = collider.GetBounds();
    Engine::Testing::ExpectNear(drawn.center, solid.center);
    Engine::Testing::ExpectNear(drawn.extents, solid.extents);
    Engine::Testing::ExpectNear(drawn.Size(), Vector3(2, 1, 4));
    Bounds both = drawn;
    both.Encapsulate(renderer.Bounds());
    EXPECT_EQ(both, drawn);
}

}  // namespace

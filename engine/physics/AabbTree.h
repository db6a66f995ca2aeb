#pragma once
// A dynamic bounding-volume tree over the world's collider slots, for the scene queries.
//
// Each leaf holds a slot's box grown by a margin, so a collider that moves a little keeps
// its leaf; one that leaves it is taken out and put back where it adds the least surface.
// Rotations keep the tree balanced. A cast walks only the branches its path touches and,
// looking for the nearest hit, skips branches that start beyond the best so far. Nothing
// allocates once the tree has grown to its working size.
#include <cstdint>
#include <vector>

#include "engine/physics/Shapes.h"

namespace Engine::PhysicsDetail {

class AabbTree {
public:
    static constexpr int32_t kNone = -1;

    // Returns the leaf for the slot.
    int32_t Insert(const Aabb& box, uint32_t slot);
    void Remove(int32_t leaf);
    // Follows a box that moved by `displacement` since the last call; true when the leaf had
    // to be moved. A moved leaf reaches further ahead along the motion, so a collider that
    // keeps going keeps its leaf for a few steps.
    bool Update(int32_t leaf, const Aabb& box, const Vector3& displacement);
    size_t LeafCount() const { return _leaves; }

    // Calls onLeaf(slot) for every leaf whose box overlaps `box`; onLeaf returns false to stop.
    template <class F>
    void Overlapping(const Aabb& box, F&& onLeaf) {
        Walk([&](const Aabb& node) { return node.Overlaps(box); }, onLeaf);
    }

    // Calls onLeaf(slot) for every leaf whose box, grown by `halfSize`, the segment from
    // `origin` along the unit `direction` meets before `reach()` (re-read as the walk goes,
    // so a nearest-hit search narrows it). onLeaf returns false to stop.
    template <class Reach, class F>
    void AlongPath(const Vector3& origin, const Vector3& direction, const Vector3& halfSize, Reach&& reach, F&& onLeaf) {
        const Vector3 inverse(1.0f / direction.x, 1.0f / direction.y, 1.0f / direction.z);
        Walk([&](const Aabb& node) { return PathEnters(node, origin, direction, inverse, halfSize, reach()); }, onLeaf);
    }

private:
    struct Node {
        Aabb box;
        int32_t parent = kNone;
        int32_t left = kNone;  // kNone on a leaf
        int32_t right = kNone;
        int32_t height = 0;  // leaves 0; -1 on a free node
        uint32_t slot = 0;
        bool IsLeaf() const { return left == kNone; }
    };

    template <class Test, class F>
    void Walk(Test&& test, F&& onLeaf) {
        if (_root == kNone) return;
        _stack.clear();
        _stack.push_back(_root);
        while (!_stack.empty()) {
            const int32_t index = _stack.back();
            _stack.pop_back();
            const Node& node = _nodes[static_cast<size_t>(index)];
            if (!test(node.box)) continue;
            if (node.IsLeaf()) {
                if (!onLeaf(node.slot)) return;
                continue;
            }
            _stack.push_back(node.right);
            _stack.push_back(node.left);
        }
    }

    static bool PathEnters(const Aabb& box, const Vector3& origin, const Vector3& direction, const Vector3& inverse,
                           const Vector3& halfSize, float reach);
    int32_t Allocate();
    void Free(int32_t index);
    void InsertLeaf(int32_t leaf);
    void RemoveLeaf(int32_t leaf);
    // Walks from `index` to the root, rebalancing and refitting each node on the way.
    void Refit(int32_t index);
    int32_t Balance(int32_t index);
    Node& At(int32_t index) { return _nodes[static_cast<size_t>(index)]; }
    void ReplaceChild(int32_t parent, int32_t oldChild, int32_t newChild);

    std::vector<Node> _nodes;
    std::vector<int32_t> _stack;
    int32_t _root = kNone;
    int32_t _freeList = kNone;  // free nodes, chained through `parent`
    size_t _leaves = 0;
};

}  // namespace Engine::PhysicsDetail

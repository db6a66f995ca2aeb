#include "engine/physics/AabbTree.h"

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {
namespace {

// How far a leaf's box reaches past its collider: moves smaller than this keep the leaf.
constexpr float kMargin = 0.1f;
// How many of its last moves a moved leaf reaches ahead, and at most how far (a teleport
// is no motion to follow).
constexpr float kLookAhead = 4.0f;
constexpr float kMaxLookAhead = 2.0f;

Aabb Union(const Aabb& a, const Aabb& b) { return {glm::min(a.min, b.min), glm::max(a.max, b.max)}; }

float Area(const Aabb& box) {
    const Vector3 d = box.max - box.min;
    return 2.0f * (d.x * d.y + d.y * d.z + d.z * d.x);
}

bool Contains(const Aabb& outer, const Aabb& inner) {
    return outer.min.x <= inner.min.x && outer.min.y <= inner.min.y && outer.min.z <= inner.min.z && inner.max.x <= outer.max.x &&
           inner.max.y <= outer.max.y && inner.max.z <= outer.max.z;
}

Aabb Grown(const Aabb& box) { return {box.min - Vector3(kMargin), box.max + Vector3(kMargin)}; }

}  // namespace

bool AabbTree::PathEnters(const Aabb& box, const Vector3& origin, const Vector3& direction, const Vector3& inverse, const Vector3& halfSize,
                          float reach) {
    float enter = 0, exit = reach;
    for (int axis = 0; axis < 3; ++axis) {
        const float low = box.min[axis] - halfSize[axis];
        const float high = box.max[axis] + halfSize[axis];
        if (direction[axis] == 0.0f) {
            // Parallel to this pair of faces: inside the slab or never.
            if (origin[axis] < low || origin[axis] > high) return false;
            continue;
        }
        float entering = (low - origin[axis]) * inverse[axis];
        float leaving = (high - origin[axis]) * inverse[axis];
        if (entering > leaving) std::swap(entering, leaving);
        enter = std::max(enter, entering);
        exit = std::min(exit, leaving);
        if (enter > exit) return false;
    }
    return true;
}

int32_t AabbTree::Allocate() {
    if (_freeList == kNone) {
        _nodes.emplace_back();
        return static_cast<int32_t>(_nodes.size() - 1);
    }
    const int32_t index = _freeList;
    _freeList = At(index).parent;
    At(index) = Node{};
    return index;
}

void AabbTree::Free(int32_t index) {
    Node& node = At(index);
    node.parent = _freeList;
    node.left = node.right = kNone;
    node.height = -1;
    _freeList = index;
}

int32_t AabbTree::Insert(const Aabb& box, uint32_t slot) {
    const int32_t leaf = Allocate();
    Node& node = At(leaf);
    node.box = Grown(box);
    node.slot = slot;
    node.height = 0;
    InsertLeaf(leaf);
    ++_leaves;
    return leaf;
}

void AabbTree::Remove(int32_t leaf) {
    RemoveLeaf(leaf);
    Free(leaf);
    --_leaves;
}

bool AabbTree::Update(int32_t leaf, const Aabb& box, const Vector3& displacement) {
    if (Contains(At(leaf).box, box)) return false;
    RemoveLeaf(leaf);
    Aabb grown = Grown(box);
    const Vector3 ahead = glm::clamp(displacement * kLookAhead, Vector3(-kMaxLookAhead), Vector3(kMaxLookAhead));
    grown.min += glm::min(ahead, Vector3(0));
    grown.max += glm::max(ahead, Vector3(0));
    At(leaf).box = grown;
    InsertLeaf(leaf);
    return true;
}

void AabbTree::ReplaceChild(int32_t parent, int32_t oldChild, int32_t newChild) {
    if (parent == kNone) {
        _root = newChild;
        return;
    }
    Node& node = At(parent);
    if (node.left == oldChild)
        node.left = newChild;
    else
        node.right = newChild;
}

void AabbTree::InsertLeaf(int32_t leaf) {
    if (_root == kNone) {
        _root = leaf;
        At(leaf).parent = kNone;
        return;
    }
    // Go down towards the sibling that grows the total surface least: pairing here costs
    // the union's area, and every ancestor grows by as much as this node would.
    const Aabb box = At(leaf).box;
    int32_t index = _root;
    while (!At(index).IsLeaf()) {
        const Node& node = At(index);
        const float area = Area(node.box);
        const float combined = Area(Union(node.box, box));
        const float here = 2.0f * combined;
        const float inherited = 2.0f * (combined - area);
        auto descend = [&](int32_t child) {
            const Node& c = At(child);
            const float grown = Area(Union(box, c.box));
            return (c.IsLeaf() ? grown : grown - Area(c.box)) + inherited;
        };
        const float left = descend(node.left);
        const float right = descend(node.right);
        if (here < left && here < right) break;
        index = left < right ? node.left : node.right;
    }

    const int32_t sibling = index;
    const int32_t oldParent = At(sibling).parent;
    const int32_t newParent = Allocate();
    Node& parent = At(newParent);
    parent.parent = oldParent;
    parent.box = Union(box, At(sibling).box);
    parent.height = At(sibling).height + 1;
    parent.left = sibling;
    parent.right = leaf;
    ReplaceChild(oldParent, sibling, newParent);
    At(sibling).parent = newParent;
    At(leaf).parent = newParent;
    Refit(oldParent);
}

void AabbTree::RemoveLeaf(int32_t leaf) {
    if (leaf == _root) {
        _root = kNone;
        return;
    }
    const int32_t parent = At(leaf).parent;
    const int32_t grandparent = At(parent).parent;
    const int32_t sibling = At(parent).left == leaf ? At(parent).right : At(parent).left;
    ReplaceChild(grandparent, parent, sibling);
    At(sibling).parent = grandparent;
    Free(parent);
    At(leaf).parent = kNone;
    Refit(grandparent);
}

void AabbTree::Refit(int32_t index) {
    while (index != kNone) {
        index = Balance(index);
        Node& node = At(index);
        const Node& left = At(node.left);
        const Node& right = At(node.right);
        node.height = 1 + std::max(left.height, right.height);
        node.box = Union(left.box, right.box);
        index = node.parent;
    }
}

// If one child of `a` is more than one level taller than the other, lifts that child into
// a's place and hands it one of its own children; returns the node now in a's place.
int32_t AabbTree::Balance(int32_t a) {
    Node& nodeA = At(a);
    if (nodeA.IsLeaf() || nodeA.height < 2) return a;
    const int32_t b = nodeA.left, c = nodeA.right;
    const int32_t balance = At(c).height - At(b).height;
    if (balance >= -1 && balance <= 1) return a;

    // `up` is the taller child, `other` the shorter; `up` takes a's place.
    const bool rightTaller = balance > 1;
    const int32_t up = rightTaller ? c : b;
    const int32_t other = rightTaller ? b : c;
    Node& nodeUp = At(up);
    const int32_t f = nodeUp.left, g = nodeUp.right;
    nodeUp.parent = nodeA.parent;
    ReplaceChild(nodeA.parent, a, up);
    nodeA.parent = up;
    // `up` keeps its taller child and gives the shorter one to a, which becomes its other child.
    const bool keepLeft = At(f).height > At(g).height;
    const int32_t kept = keepLeft ? f : g;
    const int32_t given = keepLeft ? g : f;
    nodeUp.left = a;
    nodeUp.right = kept;
    if (rightTaller)
        nodeA.right = given;
    else
        nodeA.left = given;
    At(given).parent = a;
    nodeA.box = Union(At(other).box, At(given).box);
    nodeA.height = 1 + std::max(At(other).height, At(given).height);
    nodeUp.box = Union(nodeA.box, At(kept).box);
    nodeUp.height = 1 + std::max(nodeA.height, At(kept).height);
    return up;
}

}  // namespace Engine::PhysicsDetail

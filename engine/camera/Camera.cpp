/*
 * Turns the camera's transform and lens fields into matrices, and converts points between world,
 * viewport and screen space. Screen conversions go through viewport space, and both directions use
 * the same half height and aspect, so they undo each other for points in front of the camera.
 * Nothing is cached: each call reads the current transform, lens and screen size. Enabling and
 * disabling keep the camera registered with the service that answers Main and AllCameras.
 */
#include "engine/camera/Camera.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/CameraService.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace Engine {

Camera* Camera::Main() {
    CameraService* service = CameraService::Find();
    return service ? service->MainCamera() : nullptr;
}

std::vector<Camera*> Camera::AllCameras() {
    CameraService* service = CameraService::Find();
    return service ? service->EnabledCameras() : std::vector<Camera*>{};
}

void Camera::OnEnable() { CameraService::Current().Register(*this); }

void Camera::OnDisable() {
    // Uses Find and checks for null, so disabling does nothing when there is no service.
    if (CameraService* service = CameraService::Find()) service->Unregister(*this);
}

int Camera::PixelWidth() const { return Screen::Width(); }
int Camera::PixelHeight() const { return Screen::Height(); }
float Camera::Aspect() const { return static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()); }

Matrix4 Camera::WorldToCameraMatrix() const {
    const Transform& t = GetTransform();
    // Rigid pose only (scale never distorts the view), then flip z: the view looks down -z.
    const Matrix4 pose = glm::translate(Matrix4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    // Camera space has +z forward, so a point 5 units ahead ends up at z = -5 in view space.
    return glm::scale(Matrix4(1.0f), Vector3(1, 1, -1)) * glm::inverse(pose);
}

Matrix4 Camera::ProjectionMatrix() const {
    if (orthographic) {
        const float halfHeight = orthographicSize;
        // With a half height of 5 and an aspect of 2 the view is 20 units wide and 10 high.
        const float halfWidth = halfHeight * Aspect();
        return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClipPlane, farClipPlane);
    }
    return glm::perspective(glm::radians(fieldOfView), Aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    const Vector3 local = glm::inverse(t.Rotation()) * (world - t.Position());
    float halfHeight = orthographicSize;
    // The perspective view grows with distance: at 60 degrees and z = 10 the half height is about
    // 5.77, so a point 5.77 up lands at y = 1, the top edge.
    if (!orthographic) {
        // Points behind the camera mirror through its centre (negative z tells them apart).
        halfHeight = std::tan(glm::radians(fieldOfView) * 0.5f) * local.z;
        // A point level with the camera has no projection; the centre is returned to avoid
        // dividing by zero.
        if (halfHeight == 0) return {0.5f, 0.5f, local.z};
    }
    const float halfWidth = halfHeight * Aspect();
    return {0.5f + 0.5f * local.x / halfWidth, 0.5f + 0.5f * local.y / halfHeight, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

// The inverse of the second half of WorldToViewportPoint: viewport 0.5 maps to 0 on the axis, and
// 0 and 1 to the two edges at that distance.
Vector3 Camera::ViewportToCameraSpace(const Vector3& viewport, float distance) const {
    const float ndcX = viewport.x * 2.0f - 1.0f;
    const float ndcY = viewport.y * 2.0f - 1.0f;
    const float halfHeight = orthographic ? orthographicSize : std::tan(glm::radians(fieldOfView) * 0.5f) * distance;
    return {ndcX * halfHeight * Aspect(), ndcY * halfHeight, distance};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * ViewportToCameraSpace(viewport, viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(PixelWidth()), screen.y / static_cast<float>(PixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(PixelWidth()), viewport.y * static_cast<float>(PixelHeight()), viewport.z};
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
    const Transform& t = GetTransform();
    const Vector3 onNear = ViewportToCameraSpace(viewport, nearClipPlane);
    // Perspective rays all spread from the camera's position, so the offset to the near-plane
    // point is also the direction. Orthographic rays run parallel and differ only in origin.
    const Vector3 direction = orthographic ? Vec3::Forward : onNear;
    return Ray(t.Position() + t.Rotation() * onNear, t.Rotation() * direction);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

}  // namespace Engine

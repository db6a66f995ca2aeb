#include "engine/core/MathTypes.h"

#include <cmath>

namespace Engine {
namespace {

float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

}  // namespace

Quaternion EulerToQuaternion(const Vector3& e) {
    const Quaternion qx = glm::angleAxis(glm::radians(e.x), Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(glm::radians(e.y), Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(glm::radians(e.z), Vector3(0, 0, 1));
    return qy * qx * qz;  // Z applied first, then X, then Y
}

Vector3 QuaternionToEuler(const Quaternion& q) {
    // Rotation matrix of R = Ry * Rx * Rz; read the angles back off its entries.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[col][row]; with R = Ry Rx Rz: R[1][2] (row 1, col 2) = -sin(x).
    const float sinX = -m[2][1];
    float x, y, z;
    if (std::fabs(sinX) < 0.9999999f) {
        x = std::asin(sinX);
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold Z into Y.
        x = sinX > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return IdentityRotation();
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) r = glm::cross(std::fabs(f.y) < 0.99f ? Vec3::Up : Vec3::Right, f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

}  // namespace Engine

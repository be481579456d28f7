/*
 * Rotations, products and inverses meet in a 3 by 4 matrix indexed as row, then column: TRS
 * expands a quaternion into it, and both rotating a vector and reading Euler angles back go
 * through that expansion. Rotations are taken to be of unit length and are not normalized here, so
 * a quaternion built by hand must already be one. The fourth row is implied as (0, 0, 0, 1).
 */
#include "platform/engine/Geometry.h"

#include <numbers>

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// Brings an angle into [0, 360): -30 gives 330 and 725 gives 5. fmod keeps the sign of its input,
// so a negative remainder needs one more turn.
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    // fmod of a value a hair below zero can round up to 360.
    return d >= 360.0f ? 0.0f : d;
}

}  // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    float len = axis.Magnitude();
    // A zero axis has no direction and cannot be divided by its length, so it gives the identity.
    // Other lengths are divided out: 90 degrees about (0, 2, 0) has s = 0.707 / 2, hence y = 0.707
    // and w = 0.707.
    if (len == 0) return {};
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quaternion Quaternion::Euler(Vector3 d) {
    return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Vector3 Quaternion::EulerAngles() const {
    // From the rotation matrix of R = Ry * Rx * Rz.
    Matrix4x4 r = Matrix4x4::TRS({}, *this, {1, 1, 1});
    auto& m = r.m;
    float sx = -m[1][2];
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    sx = sx > 1 ? 1 : (sx < -1 ? -1 : sx);
    float x = std::asin(sx);
    float y, z;
    // Near x = 90 or -90 the y and z turns share an axis and cos x vanishes, which leaves these
    // atan2 arguments to rounding noise. There z becomes 0 and y takes the whole turn: Euler (90,
    // 50, 20) reads back as about (90, 30, 0).
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[0][2], m[2][2]);
        z = std::atan2(m[1][0], m[1][1]);
    } else {
        y = std::atan2(-m[2][0], m[0][0]);
        z = 0;
    }
    return {Wrap360(x * kRadToDeg), Wrap360(y * kRadToDeg), Wrap360(z * kRadToDeg)};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(const Quaternion& q, Vector3 v) { return Matrix4x4::TRS({}, q, {1, 1, 1}).MultiplyVector(v); }

// Scales first, then rotates, then translates: each column of the rotation is multiplied by one
// scale factor.
Matrix4x4 Matrix4x4::TRS(Vector3 t, const Quaternion& q, Vector3 s) {
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    Matrix4x4 r;
    r.m[0] = {(1 - 2 * (yy + zz)) * s.x, 2 * (xy - wz) * s.y, 2 * (xz + wy) * s.z, t.x};
    r.m[1] = {2 * (xy + wz) * s.x, (1 - 2 * (xx + zz)) * s.y, 2 * (yz - wx) * s.z, t.y};
    r.m[2] = {2 * (xz - wy) * s.x, 2 * (yz + wx) * s.y, (1 - 2 * (xx + yy)) * s.z, t.z};
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 v = MultiplyVector(p);
    return {v.x + m[0][3], v.y + m[1][3], v.z + m[2][3]};
}

Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
    const auto& a = m;
    float c00 = a[1][1] * a[2][2] - a[1][2] * a[2][1];
    float c01 = a[1][2] * a[2][0] - a[1][0] * a[2][2];
    float c02 = a[1][0] * a[2][1] - a[1][1] * a[2][0];
    float det = a[0][0] * c00 + a[0][1] * c01 + a[0][2] * c02;
    Matrix4x4 r;
    if (det != 0) {
        float inv = 1.0f / det;
        r.m[0] = {c00 * inv, (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv,
                  (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv, 0};
        r.m[1] = {c01 * inv, (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv,
                  (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv, 0};
        r.m[2] = {c02 * inv, (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv,
                  (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv, 0};
    }
    // Undoing p' = A * p + t gives p = inv(A) * p' - inv(A) * t, so the old translation goes
    // through the inverted linear part and is negated.
    Vector3 t = r.MultiplyVector({a[0][3], a[1][3], a[2][3]});
    r.m[0][3] = -t.x;
    r.m[1][3] = -t.y;
    r.m[2][3] = -t.z;
    return r;
}

Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j];
            // The implied 1 below b's translation brings in a's own: if a scales by 2 and moves 5
            // along x, and b moves 1, the product moves 2 * 1 + 5 = 7.
            if (j == 3) v += a.m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

}  // namespace engine

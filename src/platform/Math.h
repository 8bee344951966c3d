// Small vector, colour and matrix types for scene objects, picking and drawing.
#pragma once
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// Comparison is exact, component by component with no tolerance, so two results reached by
// different arithmetic may differ in their last bit and compare unequal.
struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
};

constexpr Vec3 Scale(Vec3 a, Vec3 b) {
    return {a.x * b.x, a.y * b.y, a.z * b.z};
}
constexpr float Dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed: (1,0,0) with (0,1,0) gives (0,0,1). Swapping the arguments flips the sign, which
// LookAt depends on for its right and up axes.
constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline float Length(Vec3 a) {
    return std::sqrt(Dot(a, a));
}
// A vector of no length comes back as zero instead of being divided by 0, so the result has length
// 1 or 0 and callers may have to tell the two apart.
inline Vec3 Normalize(Vec3 a) {
    float l = Length(a);
    return l > 0 ? a / l : Vec3{};
}
// t is not clamped: 0 gives a, 1 gives b, and values outside that range carry on past the ends.
constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}
// An angle in degrees brought into [0, 360).
inline float Normalize360(float a) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and the next line lifts it
    // to 270; 725 becomes 5.
    a = std::fmod(a, 360.0f);
    return a < 0 ? a + 360.0f : a;
}
inline float Distance(Vec3 a, Vec3 b) {
    return Length(a - b);
}

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    static Color FromHSV(float h, float s, float v);
};
constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// h counts whole turns, not degrees, and wraps: 1.25 is the same hue as 0.25. i is the sixth of
// the colour circle and f the way through it. With h 0.5 and s and v at 1, i is 3, f is 0, p is 0
// and q is 1, which gives (0, 1, 1). Alpha stays 1.
inline Color Color::FromHSV(float h, float s, float v) {
    h = h - std::floor(h);
    float i = std::floor(h * 6), f = h * 6 - i;
    float p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    // A tiny negative h rounds to exactly 1 after the wrap, which makes i 6; the remainder folds
    // that back to the first sixth.
    switch (static_cast<int>(i) % 6) {
    case 0:
        return {v, t, p};
    case 1:
        return {q, v, p};
    case 2:
        return {p, v, t};
    case 3:
        return {p, q, v};
    case 4:
        return {t, p, v};
    default:
        return {v, p, q};
    }
}

// Column-major 4x4 matrix (OpenGL layout): m[col * 4 + row].
struct Mat4 {
    // Starts as the identity; the builders below rely on this and set just the entries that differ
    // from it.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    float& at(int row, int col) { return m[col * 4 + row]; }
    float at(int row, int col) const { return m[col * 4 + row]; }

    // The right-hand matrix acts first: (A * B) moves a point as A would move the result of B.
    Mat4 operator*(const Mat4& o) const {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int rr = 0; rr < 4; ++rr) {
                float s = 0;
                for (int k = 0; k < 4; ++k)
                    s += at(rr, k) * o.at(k, c);
                r.at(rr, c) = s;
            }
        return r;
    }
    // Treats p as a column with w 1. The division undoes perspective; it is skipped when w is 1,
    // as for plain moves, turns and scales, and when w is 0, where there is no quotient to take.
    Vec3 TransformPoint(Vec3 p) const {
        float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
        float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
        float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
        float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
        return w != 0 && w != 1 ? Vec3{x / w, y / w, z / w} : Vec3{x, y, z};
    }
    // Leaves the translation column out, since a direction has no place to move from. The result
    // is not normalised: a scale in the matrix changes its length.
    Vec3 TransformDirection(Vec3 d) const {
        return {at(0, 0) * d.x + at(0, 1) * d.y + at(0, 2) * d.z,
                at(1, 0) * d.x + at(1, 1) * d.y + at(1, 2) * d.z,
                at(2, 0) * d.x + at(2, 1) * d.y + at(2, 2) * d.z};
    }
    Vec3 Translation() const { return {at(0, 3), at(1, 3), at(2, 3)}; }

    static Mat4 Translate(Vec3 t) {
        Mat4 r;
        r.at(0, 3) = t.x;
        r.at(1, 3) = t.y;
        r.at(2, 3) = t.z;
        return r;
    }
    static Mat4 ScaleM(Vec3 s) {
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(1, 1) = s.y;
        r.at(2, 2) = s.z;
        return r;
    }
    // A positive angle turns +Y towards +Z; RotateY turns +Z towards +X and RotateZ turns +X
    // towards +Y. Hence the minus sign sits on the other side in RotateY.
    static Mat4 RotateX(float deg) {
        float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
        Mat4 r;
        r.at(1, 1) = c;
        r.at(1, 2) = -s;
        r.at(2, 1) = s;
        r.at(2, 2) = c;
        return r;
    }
    static Mat4 RotateY(float deg) {
        float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
        Mat4 r;
        r.at(0, 0) = c;
        r.at(0, 2) = s;
        r.at(2, 0) = -s;
        r.at(2, 2) = c;
        return r;
    }
    static Mat4 RotateZ(float deg) {
        float c = std::cos(deg * kDegToRad), s = std::sin(deg * kDegToRad);
        Mat4 r;
        r.at(0, 0) = c;
        r.at(0, 1) = -s;
        r.at(1, 0) = s;
        r.at(1, 1) = c;
        return r;
    }
    // Euler angles in degrees, applied Z, then X, then Y (the usual order of game engines).
    static Mat4 RotateEuler(Vec3 deg) { return RotateY(deg.y) * RotateX(deg.x) * RotateZ(deg.z); }
    // Scales first, then turns, then moves. The point (1,0,0) with scale 2, a turn of 90 about Z
    // and a move of (5,0,0) goes to (2,0,0), then (0,2,0), then (5,2,0).
    static Mat4 TRS(Vec3 t, Vec3 eulerDeg, Vec3 s) {
        return Translate(t) * RotateEuler(eulerDeg) * ScaleM(s);
    }

    // OpenGL projection for a camera looking along -Z: depth zNear lands on -1 and zFar on 1 after
    // the division by w. zNear must be above 0 and differ from zFar, and aspect is width over
    // height.
    static Mat4 Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
        float f = 1.0f / std::tan(fovYDeg * kDegToRad * 0.5f);
        Mat4 r;
        r.m[0] = f / aspect;
        r.m[5] = f;
        r.m[10] = (zFar + zNear) / (zNear - zFar);
        // Makes w equal to -z, the distance ahead of the camera, which TransformPoint divides by.
        // The identity's 1 in the last entry must be cleared below, or it would be added to that
        // distance.
        r.m[11] = -1;
        r.m[14] = 2 * zFar * zNear / (zNear - zFar);
        r.m[15] = 0;
        return r;
    }
    // World to camera: the rows are the right, up and backward axes, so the target ends up on -Z.
    // up need not be square to the view, but if it is parallel to it, or eye equals target, the
    // cross product is zero and the axes collapse.
    static Mat4 LookAt(Vec3 eye, Vec3 target, Vec3 up) {
        Vec3 f = Normalize(target - eye), s = Normalize(Cross(f, up)), u = Cross(s, f);
        Mat4 r;
        r.at(0, 0) = s.x;
        r.at(0, 1) = s.y;
        r.at(0, 2) = s.z;
        // The last column turns the eye's position and negates it, so the eye itself lands on the
        // origin. The third row already holds -f, hence the plus sign there.
        r.at(0, 3) = -Dot(s, eye);
        r.at(1, 0) = u.x;
        r.at(1, 1) = u.y;
        r.at(1, 2) = u.z;
        r.at(1, 3) = -Dot(u, eye);
        r.at(2, 0) = -f.x;
        r.at(2, 1) = -f.y;
        r.at(2, 2) = -f.z;
        r.at(2, 3) = Dot(f, eye);
        return r;
    }
    // Maps the box onto -1 to 1 on each axis with w left at 1. With l 0 and r_ 800, x 0 gives -1
    // and x 800 gives 1. Passing b greater than t turns y upside down.
    static Mat4 Ortho(float l, float r_, float b, float t, float n, float f) {
        Mat4 r;
        r.m[0] = 2 / (r_ - l);
        r.m[5] = 2 / (t - b);
        r.m[10] = -2 / (f - n);
        r.m[12] = -(r_ + l) / (r_ - l);
        r.m[13] = -(t + b) / (t - b);
        r.m[14] = -(f + n) / (f - n);
        return r;
    }
    Mat4 Inverse() const;
};

} // namespace eng

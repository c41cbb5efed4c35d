/*
 * Builds rotation and scale matrices for column vectors, and inverts 3x3 matrices.
 */
#include "host/math.h"

namespace host {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
}

Mat3 rotationFromEuler(Vec3 d) {
  // Returns the exact identity without any trigonometry.
  if (d.x == 0 && d.y == 0 && d.z == 0) return Mat3{};
  float cx = std::cos(d.x * kDegToRad), sx = std::sin(d.x * kDegToRad);
  float cy = std::cos(d.y * kDegToRad), sy = std::sin(d.y * kDegToRad);
  float cz = std::cos(d.z * kDegToRad), sz = std::sin(d.z * kDegToRad);
  Mat3 rx{{{1, 0, 0}, {0, cx, -sx}, {0, sx, cx}}};
  Mat3 ry{{{cy, 0, sy}, {0, 1, 0}, {-sy, 0, cy}}};
  Mat3 rz{{{cz, -sz, 0}, {sz, cz, 0}, {0, 0, 1}}};
  // The matrix nearest the vector acts first, so the product reads right to left; swapping factors
  // changes the rotation.
  return ry * rx * rz;  // z first, then x, then y
}

Mat3 scaleMatrix(Vec3 s) { return Mat3{{{s.x, 0, 0}, {0, s.y, 0}, {0, 0, s.z}}}; }

Mat3 inverse(const Mat3& a) {
  const auto& m = a.m;
  // Expands along the first row. The inverse is the transposed cofactor matrix divided by this
  // determinant: a scale of (2, 4, 5) gives 40, and r.m[0][0] becomes 20 / 40 = 0.5.
  float det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
              m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  if (det == 0) return Mat3{};  // a zero scale: nothing sensible to undo
  float k = 1.0f / det;
  Mat3 r;
  r.m[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * k;
  r.m[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * k;
  r.m[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * k;
  r.m[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * k;
  r.m[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * k;
  r.m[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * k;
  r.m[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * k;
  r.m[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * k;
  r.m[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * k;
  return r;
}

}  // namespace host

#include "content/ColourDifference.h"

#include <glm/mat3x3.hpp>

#include <cmath>
#include <numbers>

namespace colour {
namespace {

constexpr double kPi = std::numbers::pi;
// The reference white of CIELAB: D65, with Y = 1.
constexpr glm::dvec3 kD65White{0.95047, 1.0, 1.08883};

double Radians(double degrees) { return degrees * kPi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / kPi; }

// The sRGB transfer function undone.
double Linear(double encoded) {
  return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

// The cube root of CIELAB, with its linear piece near black.
double LabCurve(double t) {
  constexpr double kEpsilon = 216.0 / 24389.0;  // (6/29)^3
  constexpr double kKappa = 24389.0 / 27.0;     // (29/3)^3
  return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

// The hue angle in degrees, 0 to 360; 0 for a neutral colour.
double Hue(double a, double b) {
  if (a == 0.0 && b == 0.0) return 0.0;
  const double hue = Degrees(std::atan2(b, a));
  return hue < 0.0 ? hue + 360.0 : hue;
}

double Pow7(double x) { return std::pow(x, 7.0); }

}  // namespace

glm::dvec3 LabFromSrgb(glm::vec3 srgb) {
  const glm::dvec3 linear{Linear(srgb.x), Linear(srgb.y), Linear(srgb.z)};
  // sRGB's primaries and white point to XYZ (columns are R, G and B).
  const glm::dmat3 toXyz{0.4124564, 0.2126729, 0.0193339,  //
                         0.3575761, 0.7151522, 0.1191920,  //
                         0.1804375, 0.0721750, 0.9503041};
  const glm::dvec3 xyz = toXyz * linear / kD65White;
  const double fx = LabCurve(xyz.x);
  const double fy = LabCurve(xyz.y);
  const double fz = LabCurve(xyz.z);
  return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double DeltaE2000(const glm::dvec3& lab1, const glm::dvec3& lab2) {
  const double l1 = lab1.x, a1 = lab1.y, b1 = lab1.z;
  const double l2 = lab2.x, a2 = lab2.y, b2 = lab2.z;

  // a* stretched for low chromas, where the eye is less sure of the hue.
  const double meanChroma = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
  const double g = 0.5 * (1.0 - std::sqrt(Pow7(meanChroma) / (Pow7(meanChroma) + Pow7(25.0))));
  const double a1p = (1.0 + g) * a1;
  const double a2p = (1.0 + g) * a2;
  const double c1p = std::hypot(a1p, b1);
  const double c2p = std::hypot(a2p, b2);
  const double h1p = Hue(a1p, b1);
  const double h2p = Hue(a2p, b2);
  const bool neutral = c1p * c2p == 0.0;

  const double deltaL = l2 - l1;
  const double deltaC = c2p - c1p;
  double deltaHue = h2p - h1p;
  if (neutral) {
    deltaHue = 0.0;
  } else if (deltaHue > 180.0) {
    deltaHue -= 360.0;
  } else if (deltaHue < -180.0) {
    deltaHue += 360.0;
  }
  const double deltaH = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(deltaHue) / 2.0);

  // Means, the hue's taken the short way round the circle.
  const double meanL = (l1 + l2) / 2.0;
  const double meanCp = (c1p + c2p) / 2.0;
  double meanHue = h1p + h2p;
  if (!neutral) {
    if (std::abs(h1p - h2p) <= 180.0) {
      meanHue /= 2.0;
    } else {
      meanHue = (meanHue < 360.0 ? meanHue + 360.0 : meanHue - 360.0) / 2.0;
    }
  }

  const double t = 1.0 - 0.17 * std::cos(Radians(meanHue - 30.0)) +
                   0.24 * std::cos(Radians(2.0 * meanHue)) +
                   0.32 * std::cos(Radians(3.0 * meanHue + 6.0)) -
                   0.20 * std::cos(Radians(4.0 * meanHue - 63.0));
  const double lightness50 = (meanL - 50.0) * (meanL - 50.0);
  const double sL = 1.0 + 0.015 * lightness50 / std::sqrt(20.0 + lightness50);
  const double sC = 1.0 + 0.045 * meanCp;
  const double sH = 1.0 + 0.015 * meanCp * t;
  // The blues' rotation term: chroma and hue differences there interact.
  const double deltaTheta = 30.0 * std::exp(-std::pow((meanHue - 275.0) / 25.0, 2.0));
  const double rC = 2.0 * std::sqrt(Pow7(meanCp) / (Pow7(meanCp) + Pow7(25.0)));
  const double rT = -std::sin(Radians(2.0 * deltaTheta)) * rC;

  const double l = deltaL / sL;
  const double c = deltaC / sC;
  const double h = deltaH / sH;
  return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double SrgbDeltaE2000(glm::vec3 srgb1, glm::vec3 srgb2) {
  return DeltaE2000(LabFromSrgb(srgb1), LabFromSrgb(srgb2));
}

}  // namespace colour

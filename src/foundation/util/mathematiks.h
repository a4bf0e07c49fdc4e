// Small maths shared by the game: the quadratic easing curves that every tween and the garden's
// flyers use, the hypotenuse, and the world point under a finger at a given depth.
#pragma once

#include "engine/math/math.h"

namespace nuppi {

class Mathematiks {
public:
    // Curves over time t of a whole d, from b by a change of c. None clamps its input.
    static float easeInQuad(float t, float b, float c, float d);
    static float easeOutQuad(float t, float b, float c, float d);
    static float easeInQuad(float t, float d);
    static float easeOutQuad(float t, float d);
    static float easeInQuad(float t);
    static float easeInOutQuad(float t);
    static float easeInOutQuad(float t, float d);

    static float FindHypotenuses(float side1, float side2);

    // The world point `-depth` units in front of the active camera under a screen point (pixels,
    // origin bottom left). The angle from the view's centre grows in proportion to the distance
    // from the screen's centre, and the offset is turned by the inverse of the camera's rotation:
    // exact at the screen's centre and edges of a camera with no rotation, or one turned 180
    // degrees about y (at any pitch), and close for a narrow view; elsewhere it drifts. The house's
    // cameras are of that kind. Gives the zero vector when the scene has no active camera.
    static Vec3 FindPointInScreenBasedOnDepth(float depth, const Vec2& screenPoint);
};

} // namespace nuppi

// Cameras: perspective or orthographic views drawn in depth order, each with a layer mask, a
// viewport and a clear mode. Screen points are in pixels with the origin at the bottom left.
#pragma once

#include "engine/math/math.h"
#include "engine/render/texture.h"
#include "engine/scene/event.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

namespace nuppi {

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

struct Rect {
    float x = 0, y = 0, width = 1, height = 1;
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool operator==(const Rect&) const = default;
    void Fields(FieldVisitor& v) {
        v("x", x);
        v("y", y);
        v("width", width);
        v("height", height);
    }
};

enum class CameraClear { Color, DepthOnly, Nothing };

class Camera : public Component {
    NUPPI_COMPONENT(Camera, Component)
public:
    float fieldOfView = 18.f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f; // half height
    float depth = 0;              // lower draws first
    LayerMask cullingMask = kAllLayers;
    Rect viewport{0, 0, 1, 1}; // fractions of the target
    CameraClear clear = CameraClear::Color;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    std::shared_ptr<RenderTexture> targetTexture;

    void Fields(FieldVisitor& v) override;

    // The first enabled camera tagged "MainCamera".
    static Camera* main();
    static std::vector<Camera*> allCameras();

    // Pixel size of what this camera draws into (its viewport of the screen or its texture).
    Vec2 pixelSize() const;
    Rect pixelRect() const;
    float aspect() const;
    Mat4 view() const;
    Mat4 projection() const;
    Mat4 viewProjection() const { return projection() * view(); }
    Ray ScreenPointToRay(const Vec2& screen) const;
    // x, y in screen pixels, z the distance along the view direction.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screenAndDepth) const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewportAndDepth) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The three-colour ambient light (sky, equator, ground) and the sun, read by the toon shading.
// One set per world; scenes set it through an AmbientLight component or code.
struct Lighting {
    Color ambientSky{1, 1, 1, 1};
    Color ambientEquator{1, 1, 1, 1};
    Color ambientGround{1, 1, 1, 1};
    Vec3 sunDirection{-0.38f, -0.58f, -0.72f}; // the way the light travels
    // The time of day over the ambient colours: lit surfaces and outlines take it, unlit ones
    // (skies, window panes, sprites) keep their own colour.
    Color timeOfDay{1, 1, 1, 1};
    static Lighting& Current();
};

class AmbientLight : public Component {
    NUPPI_COMPONENT(AmbientLight, Component)
public:
    Color sky{1, 1, 1, 1};
    Color equator{1, 1, 1, 1};
    Color ground{1, 1, 1, 1};
    void Fields(FieldVisitor& v) override;

protected:
    void OnEnable() override;
};

} // namespace nuppi

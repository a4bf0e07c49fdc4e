// nuppi-view: renders a model (or a scene) through the game's own renderer into a picture, or a
// strip of frames of one of its clips.
//
//   nuppi-view Models/Characters/Nuppi.glb --out nuppi.png [--size 640x720]
//   nuppi-view Models/Rooms/Bedroom.glb --scene-camera --out room.png
//   nuppi-view Scenes/Bedroom --out room.png     (a scene file, seen by its own cameras)
#include "app/game.h"
#include "engine/assets/model.h"
#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/platform/image.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/renderer.h"

#include <CLI/CLI.hpp>
#include <cstdio>

using namespace nuppi;

namespace {

Bounds WorldBounds(SceneObject& root) {
    Bounds b;
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true)) {
        b.Encapsulate(r->bounds());
    }
    return b;
}

bool SavePicture(const Texture& shot, const std::string& path) {
    Image img(shot.width(), shot.height());
    for (int y = 0; y < shot.height(); ++y) {
        const uint8_t* src = &shot.pixels()[static_cast<size_t>(shot.height() - 1 - y) *
                                            static_cast<size_t>(shot.width()) * 4];
        std::copy(src, src + shot.width() * 4, img.At(0, y));
    }
    try {
        files::WriteBytes(path, EncodePng(img));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nuppi-view: cannot write '%s': %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Renders a model or scene through the game's renderer"};
    std::string target, out = "view.png", size = "1280x720", resources;
    float yaw = 0, pitch = 0;
    bool sceneCamera = false;
    std::vector<std::string> shapes;
    app.add_option("target", target, "model (.glb) or scene resource path")->required();
    app.add_option("--out", out, "picture to write (PNG)");
    app.add_option("--size", size, "picture size WxH");
    app.add_option("--yaw", yaw, "turn the model by this many degrees");
    app.add_option("--pitch", pitch, "look down by this many degrees");
    app.add_option("--resources", resources, "resource folder");
    app.add_option("--shape", shapes, "set a shape key, NAME=WEIGHT (0..100); repeatable");
    app.add_flag("--scene-camera", sceneCamera, "use the room camera of the game's scale");
    CLI11_PARSE(app, argc, argv);
    int w = 1280, h = 720;
    if (std::sscanf(size.c_str(), "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
        std::fprintf(stderr, "nuppi-view: bad --size '%s'\n", size.c_str());
        return 2;
    }
    RegisterComponents();
    Engine engine;
    EngineOptions o;
    o.width = w;
    o.height = h;
    o.offscreen = true;
    o.resourceDir = resources;
    o.drawEveryFrame = false;
    o.audio = 2;
    std::string err;
    if (!engine.Start(o, err)) {
        std::fprintf(stderr, "nuppi-view: %s\n", err.c_str());
        return 1;
    }
    ReadGameSettings();
    World& world = engine.world();
    if (target.ends_with(".glb") || target.ends_with(".gltf")) {
        world.CreateScene("View");
        SceneObject& root = world.CreateObject("Model");
        auto model = Resources::Load<Model>(target);
        if (!model) {
            return 1;
        }
        model->Mount(root);
        root.SetLocalEulerAngles({0, yaw, 0});
        for (const std::string& s : shapes) {
            size_t eq = s.find('=');
            std::string name = s.substr(0, eq);
            float weight = eq == std::string::npos ? 100.f : std::stof(s.substr(eq + 1));
            bool found = false;
            for (auto* r : root.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
                int i = r->ShapeKeyIndex(name);
                if (i >= 0) {
                    r->SetBlendShapeWeight(i, weight);
                    found = true;
                }
            }
            if (!found) {
                std::fprintf(stderr, "nuppi-view: no shape key '%s'\n", name.c_str());
                return 2;
            }
        }
        SceneObject& camObj = world.CreateObject("Camera");
        camObj.SetTag("MainCamera");
        Camera& cam = camObj.AddComponent<Camera>();
        cam.backgroundColor = Color(0.93f, 0.89f, 0.84f);
        if (sceneCamera) {
            // The game's room camera: 22 in front of the midground, 3 up, 17 degrees.
            cam.fieldOfView = 17;
            camObj.SetPosition({0, 3, 22});
            camObj.SetLocalEulerAngles({1 + pitch, 180, 0});
        } else {
            Bounds b = WorldBounds(root);
            float radius = std::max(0.3f, glm::length(b.extents()));
            cam.fieldOfView = 30;
            float dist = radius / std::tan(cam.fieldOfView * 0.5f * kDeg2Rad) * 1.05f;
            Vec3 c = b.center();
            Quat q = FromEuler({pitch, 180, 0});
            camObj.SetPosition(c - q * kForward * dist);
            camObj.SetLocalRotation(q);
            cam.farClip = dist + radius * 4;
            cam.nearClip = std::max(0.05f, dist - radius * 2);
        }
    } else {
        if (!world.LoadSceneNow(target.starts_with("Scenes/") ? target.substr(7) : target)) {
            return 1;
        }
    }
    engine.Step(1.f / 60);
    Graphics::DrawNow(world);
    Texture shot;
    if (!Graphics::ReadScreen(shot) || !SavePicture(shot, out)) {
        return 1;
    }
    RenderStats s = Graphics::lastStats();
    std::printf("{\"triangles\": %d, \"draws\": %d}\n", s.triangles, s.draws);
    return log::ErrorCount() > 0 ? 1 : 0;
}

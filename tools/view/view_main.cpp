// nuppi-view: renders a model (or a scene) through the game's own renderer into a picture, or a
// strip of frames of one of its clips.
//
//   nuppi-view Models/Characters/Nuppi.glb --out nuppi.png [--size 640x720]
//   nuppi-view Models/Rooms/Bedroom.glb --scene-camera --out room.png
//   nuppi-view Scenes/Bedroom --out room.png     (a scene file, seen by its own cameras)
//   nuppi-view Models/Characters/Nuppi.glb --clip Yawn --time 1.2 --out yawn.png
//   nuppi-view Models/Characters/Nuppi.glb --clip Walk --frames 8 --out walk.png   (a strip)
#include "app/game.h"
#include "engine/animation/pose.h"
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

// Joins the bounds of the renderers found under root. Framing calls this after each pose is
// applied, so that the sum covers the whole strip.
Bounds WorldBounds(SceneObject& root) {
    Bounds b;
    for (Renderer* r : root.GetComponentsInChildren<Renderer>(true)) {
        b.Encapsulate(r->bounds());
    }
    return b;
}

// Copies a screen read-back (rows from the bottom) into a picture at column x0.
void Paste(const Texture& shot, Image& img, int x0) {
    // Picture row 0 is the top, so it takes the last row of the read-back: row 719 of a shot 720
    // high. Rows beyond the shorter of the two heights are left out, but the width is not clipped:
    // x0 plus the shot's width must fit in the picture.
    for (int y = 0; y < shot.height() && y < img.height; ++y) {
        const uint8_t* src = &shot.pixels()[static_cast<size_t>(shot.height() - 1 - y) *
                                            static_cast<size_t>(shot.width()) * 4];
        std::copy(src, src + shot.width() * 4, img.At(x0, y));
    }
}

// Encoding and writing both report failure by throwing; either one becomes a message and false,
// which main turns into exit status 1.
bool SavePicture(const Image& img, const std::string& path) {
    try {
        files::WriteBytes(path, EncodePng(img));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nuppi-view: cannot write '%s': %s\n", path.c_str(), e.what());
        return false;
    }
    return true;
}

} // namespace

// Builds a small world holding the model and a camera, or loads a scene, then draws it once for
// each entry in `times` and pastes the shots side by side. Returns 2 when the options ask for
// something that cannot be done, such as an unknown clip or shape key, and 1 when starting,
// loading, drawing or saving fails.
int main(int argc, char** argv) {
    CLI::App app{"Renders a model or scene through the game's renderer"};
    std::string target, out = "view.png", size = "1280x720", resources;
    float yaw = 0, pitch = 0;
    bool sceneCamera = false;
    std::vector<std::string> shapes;
    std::string clipName;
    float clipTime = 0;
    int frames = 1;
    app.add_option("target", target, "model (.glb) or scene resource path")->required();
    app.add_option("--out", out, "picture to write (PNG)");
    app.add_option("--size", size, "picture size WxH");
    app.add_option("--yaw", yaw, "turn the model by this many degrees");
    app.add_option("--pitch", pitch, "look down by this many degrees");
    app.add_option("--resources", resources, "resource folder");
    app.add_option("--shape", shapes, "set a shape key, NAME=WEIGHT (0..100); repeatable");
    app.add_option("--clip", clipName, "pose the model with one of its clips");
    app.add_option("--time", clipTime, "seconds into the clip (with --clip)");
    app.add_option("--frames", frames, "a strip of this many frames of the clip, side by side")
        ->check(CLI::Range(1, 64));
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
    // The clip's times to show: one, or frames spread from its start to its end.
    std::vector<float> times{clipTime};
    PoseTargets targets;
    BoundClip clip;
    // Clips are looked up in the loaded model, so a scene target is turned down before anything is
    // loaded. For a scene `clip` therefore stays unbound and `times` keeps its single entry.
    if (!clipName.empty() && !(target.ends_with(".glb") || target.ends_with(".gltf"))) {
        std::fprintf(stderr, "nuppi-view: --clip needs a model\n");
        return 2;
    }
    if (target.ends_with(".glb") || target.ends_with(".gltf")) {
        world.CreateScene("View");
        SceneObject& root = world.CreateObject("Model");
        auto model = Resources::Load<Model>(target);
        if (!model) {
            return 1;
        }
        model->Mount(root);
        root.SetLocalEulerAngles({0, yaw, 0});
        if (!clipName.empty()) {
            const Model::Clip* c = model->FindClip(clipName);
            if (!c) {
                std::fprintf(stderr, "nuppi-view: no clip '%s'; it has:", clipName.c_str());
                for (const auto& each : model->clips) {
                    std::fprintf(stderr, " %s", each.name.c_str());
                }
                std::fprintf(stderr, "\n");
                return 2;
            }
            // Binding comes after Mount, since it needs the model's objects under root. It also
            // takes `targets`, through which later poses are captured and applied.
            clip = BoundClip(model, *c, root, targets);
            // The strip replaces --time. Both ends are included: 8 frames of a 1.4 s clip fall at
            // 0, 0.2, 0.4 and so on to 1.4. With a single frame the division by frames - 1 would
            // be by zero, hence the test.
            if (frames > 1) {
                times.clear();
                for (int i = 0; i < frames; ++i) {
                    times.push_back(c->length * static_cast<float>(i) /
                                    static_cast<float>(frames - 1));
                }
            }
        } else if (frames > 1) {
            std::fprintf(stderr, "nuppi-view: --frames needs --clip\n");
            return 2;
        }
        for (const std::string& s : shapes) {
            size_t eq = s.find('=');
            std::string name = s.substr(0, eq);
            // A name without '=' means full weight: "Smile" sets 100, "Smile=40" sets 40.
            float weight = eq == std::string::npos ? 100.f : std::stof(s.substr(eq + 1));
            bool found = false;
            // The key is set on each skinned renderer that has it, so parts of a model sharing a
            // shape move together; one match is enough to accept the name.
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
            // The position is fixed here, so --pitch only tilts the camera, on top of its own 1
            // degree. In the framed case below, pitch moves the camera around the model instead.
            camObj.SetLocalEulerAngles({1 + pitch, 180, 0});
        } else {
            // Framed to hold every pose shown, so the strip's frames share one camera.
            Bounds b;
            // Without a clip `times` has one entry, so this runs once and measures the model as
            // mounted.
            for (float t : times) {
                if (clip.valid()) {
                    Pose pose = targets.Capture();
                    clip.Sample(t, pose);
                    targets.Apply(pose);
                }
                b.Encapsulate(WorldBounds(root));
            }
            // The lower limit keeps a tiny or empty model from putting the camera right at its
            // center.
            float radius = std::max(0.3f, glm::length(b.extents()));
            cam.fieldOfView = 30;
            // Distance at which a sphere of this radius fills the field of view, plus 5 percent of
            // margin: for radius 1, 1 / tan(15 degrees) is 3.73, which gives about 3.92.
            float dist = radius / std::tan(cam.fieldOfView * 0.5f * kDeg2Rad) * 1.05f;
            Vec3 c = b.center();
            Quat q = FromEuler({pitch, 180, 0});
            // Backing away from the center along the camera's own view direction keeps the model
            // in the middle of the picture at any pitch.
            camObj.SetPosition(c - q * kForward * dist);
            camObj.SetLocalRotation(q);
            // The clip planes follow the model's size: with radius 1 and distance 3.92 they lie at
            // 1.92 and 7.92.
            cam.farClip = dist + radius * 4;
            cam.nearClip = std::max(0.05f, dist - radius * 2);
        }
    } else {
        // The loader is given the name without the folder: "Scenes/Bedroom" becomes "Bedroom".
        if (!world.LoadSceneNow(target.starts_with("Scenes/") ? target.substr(7) : target)) {
            return 1;
        }
    }
    engine.Step(1.f / 60);
    // All frames share one picture: 8 frames at 640x720 make a strip of 5120x720.
    Image strip(w * static_cast<int>(times.size()), h);
    for (size_t i = 0; i < times.size(); ++i) {
        // Framing left the model in the last pose it measured, so each frame is posed anew just
        // before its draw. This also comes after the engine's step, so the step cannot change the
        // pose shown.
        if (clip.valid()) {
            Pose pose = targets.Capture();
            clip.Sample(times[i], pose);
            targets.Apply(pose);
        }
        Graphics::DrawNow(world);
        Texture shot;
        if (!Graphics::ReadScreen(shot)) {
            return 1;
        }
        // Frame i starts at column i * w, so with a width of 640 the fourth one begins at 1920.
        Paste(shot, strip, static_cast<int>(i) * w);
    }
    if (!SavePicture(strip, out)) {
        return 1;
    }
    RenderStats s = Graphics::lastStats();
    std::printf("{\"triangles\": %d, \"draws\": %d}\n", s.triangles, s.draws);
    // An error logged along the way gives status 1 even though the picture has been written.
    return log::ErrorCount() > 0 ? 1 : 0;
}

// A tiny rig for the animation tests: a glTF file written into a fresh resource folder, with a
// body, an arm, a leg and a face with two shape keys, and short clips that put them in known
// places. Controllers are written beside it.
#pragma once

#include "engine/animation/animation_system.h"
#include "engine/animation/animator.h"
#include "engine/assets/model.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/scene/world.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace nuppi::test {

// Writes glTF files holding only nodes and clips.
class RigWriter {
public:
    // Values are flat: a key of a translation takes three floats and a key of a rotation four, so
    // times {0, 1} with a translation need six. Weights take one float per shape at each key.
    // Nothing here checks that the two lists agree.
    struct Channel {
        int node;
        const char* path; // translation, rotation, scale, weights
        std::vector<float> times;
        std::vector<float> values;
        const char* interpolation = "LINEAR";
    };

    // The list must hold at least the root's name, since entry 0 is read unconditionally. A name's
    // position becomes its glTF node index, which is the number Channel::node refers to.
    explicit RigWriter(std::vector<std::string> nodeNames) {
        // Node 0 is the root; the others are its children.
        nlohmann::json nodes = nlohmann::json::array();
        nlohmann::json root{{"name", nodeNames[0]}, {"children", nlohmann::json::array()}};
        for (size_t i = 1; i < nodeNames.size(); ++i) {
            root["children"].push_back(i);
        }
        nodes.push_back(root);
        for (size_t i = 1; i < nodeNames.size(); ++i) {
            nodes.push_back({{"name", nodeNames[i]}});
        }
        // The accessors, bufferViews and animations start as empty arrays, so their size before an
        // append is the index of the next entry.
        m_doc = {{"asset", {{"version", "2.0"}}},        {"scene", 0},
                 {"scenes", {{{"nodes", {0}}}}},         {"nodes", nodes},
                 {"accessors", nlohmann::json::array()}, {"bufferViews", nlohmann::json::array()},
                 {"animations", nlohmann::json::array()}};
    }

    // May be called repeatedly before Write; clips are kept in call order and their keys all go
    // into one shared buffer.
    void Clip(const std::string& name, const std::vector<Channel>& channels) {
        nlohmann::json anim{{"name", name},
                            {"channels", nlohmann::json::array()},
                            {"samplers", nlohmann::json::array()}};
        for (const Channel& c : channels) {
            // Floats in one accessor element. Weights fall to 1 because glTF stores them as
            // scalars, with one element for every shape at every key: two keys of two shapes give
            // four scalars against two times.
            int width = std::string(c.path) == "translation" || std::string(c.path) == "scale" ? 3
                        : std::string(c.path) == "rotation"                                    ? 4
                                                                                               : 1;
            int in = Accessor(c.times, "SCALAR", 1);
            int out = Accessor(c.values,
                               width == 3   ? "VEC3"
                               : width == 4 ? "VEC4"
                                            : "SCALAR",
                               width);
            // Taken before the append, so it is the index the new sampler is about to get and the
            // channel below can point at it.
            int sampler = static_cast<int>(anim["samplers"].size());
            anim["samplers"].push_back(
                {{"input", in}, {"output", out}, {"interpolation", c.interpolation}});
            anim["channels"].push_back(
                {{"sampler", sampler}, {"target", {{"node", c.node}, {"path", c.path}}}});
        }
        m_doc["animations"].push_back(anim);
    }

    // Call this last: the buffer's length is known only once the clips are in. The .bin goes
    // beside the .gltf and is named without a folder, as glTF resolves a relative uri from its own
    // file. Both streams are temporaries, closed at the end of their statements, so the files are
    // complete on return. The target folder must already exist.
    void Write(const std::filesystem::path& gltf) {
        std::filesystem::path bin = gltf;
        bin.replace_extension(".bin");
        std::ofstream(bin, std::ios::binary)
            .write(reinterpret_cast<const char*>(m_data.data()),
                   static_cast<std::streamsize>(m_data.size() * sizeof(float)));
        m_doc["buffers"] = {
            {{"uri", bin.filename().string()}, {"byteLength", m_data.size() * sizeof(float)}}};
        std::ofstream(gltf) << m_doc.dump(1);
    }

private:
    // Appends the floats to the shared buffer and returns the accessor's index. For the rig's
    // first channel, the times {0, 1} lie at byte 0 with length 8; the two VEC3 heights that
    // follow start at byte 8, take 24 bytes and give a count of 6 / 3 = 2.
    int Accessor(const std::vector<float>& v, const char* type, int width) {
        // Must be read before the insert, or it would give the end of the new data instead of its
        // start.
        size_t offset = m_data.size() * sizeof(float);
        m_data.insert(m_data.end(), v.begin(), v.end());
        int view = static_cast<int>(m_doc["bufferViews"].size());
        m_doc["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", v.size() * sizeof(float)}});
        m_doc["accessors"].push_back({{"bufferView", view},
                                      {"componentType", 5126},
                                      {"count", v.size() / static_cast<size_t>(width)},
                                      {"type", type}});
        return static_cast<int>(m_doc["accessors"].size() - 1);
    }

    nlohmann::json m_doc;
    // The contents of buffer 0. Holding floats alone keeps each offset a multiple of four bytes.
    std::vector<float> m_data;
};

// Node indices of the rig.
enum RigNode { kRig = 0, kBody = 1, kArm = 2, kLeg = 3, kFace = 4 };

// Turns heights into translation keys with x and z at zero: Y({0, 10}) gives 0, 0, 0, 0, 10, 0.
inline std::vector<float> Y(std::initializer_list<float> ys) {
    std::vector<float> out;
    for (float y : ys) {
        out.insert(out.end(), {0.f, y, 0.f});
    }
    return out;
}

// Counts warnings and errors logged while it lives.
class LogCounter {
public:
    // The sink captures this, so the object must stay where it is while registered. Levels other
    // than warning and error are ignored.
    LogCounter() {
        m_id = log::AddSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Warning) {
                ++warnings;
                lastWarning = std::string(text);
            } else if (level == LogLevel::Error) {
                ++errors;
            }
        });
    }
    // Unregisters before the counters go away; a later log line would otherwise write into a dead
    // object.
    ~LogCounter() { log::RemoveSink(m_id); }
    // A copy would share the sink's id and remove it a second time, while the sink kept counting
    // into the original.
    LogCounter(const LogCounter&) = delete;
    LogCounter& operator=(const LogCounter&) = delete;
    int warnings = 0;
    int errors = 0;
    std::string lastWarning;

private:
    int m_id = 0;
};

// A world with the animation step, a resource folder holding Rig.gltf, and the rig built as
// scene objects: Rig / Body, Arm, Leg, Face (with a renderer carrying two shape keys).
class AnimationTest : public ::testing::Test {
protected:
    static constexpr float kDt = 1.f / 60.f;

    void SetUp() override {
        log::SetConsole(false);
        // The test's name keeps the folders of different tests apart. A parameterised name holds a
        // slash, as in PlacesTheBody/0, which adds a folder level; create_directories makes both.
        m_dir = std::filesystem::temp_directory_path() /
                ("nuppi-anim-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir / "Models" / "AnimationController");
        std::filesystem::create_directories(m_dir / "AnimationController");
        WriteRig();
        Resources::SetRoot(m_dir.string());
        Model::Register();
        AnimationSystem::Register();
        AnimationSystem::Install(world);
        world.CreateScene("Test");
        rig = &world.CreateObject("Rig");
        body = &world.CreateObject("Body", rig);
        // The file has Arm and Leg directly under Rig, but here they hang below Body. Their clips
        // set local positions, so compare localPosition: a world height would add Body's own.
        arm = &world.CreateObject("Arm", body);
        leg = &world.CreateObject("Leg", body);
        face = &world.CreateObject("Face", rig);
        shapes = &face->AddComponent<SkinnedMeshRenderer>();
        // Two entries, to match the two weights that the Smile clip has at each key.
        shapes->shapeWeights = {0.f, 0.f};
    }

    void TearDown() override {
        Resources::UnloadUnused();
        std::error_code ec;
        // The error_code overload does not throw, so a folder that can't be removed doesn't fail
        // the test.
        std::filesystem::remove_all(m_dir, ec);
        log::SetConsole(true);
    }

    void WriteRig() {
        // The names must stay in the order of RigNode, whose values are used as node indices
        // below.
        RigWriter w({"Rig", "Body", "Arm", "Leg", "Face"});
        // Both keys of Low, High and ArmsUp are equal, so the pose is the same at any time in the
        // clip and a test can read a blend weight straight from a height. ArmsUp has no channel
        // for Body.
        w.Clip("Low", {{kBody, "translation", {0, 1}, Y({0, 0})},
                       {kArm, "translation", {0, 1}, Y({0, 0})},
                       {kLeg, "translation", {0, 1}, Y({0, 0})}});
        w.Clip("High", {{kBody, "translation", {0, 1}, Y({2, 2})},
                        {kArm, "translation", {0, 1}, Y({2, 2})},
                        {kLeg, "translation", {0, 1}, Y({2, 2})}});
        w.Clip("ArmsUp", {{kArm, "translation", {0, 1}, Y({5, 5})},
                          {kLeg, "translation", {0, 1}, Y({5, 5})}});
        // Body height runs from 0 to 10 over two seconds.
        w.Clip("Ramp", {{kBody, "translation", {0, 2}, Y({0, 10})}});
        // Two keys of two weights: (0, 0) at 0 s and (1, 0.5) at 1 s, so half a second in they are
        // 0.5 and 0.25.
        w.Clip("Smile", {{kFace, "weights", {0, 1}, {0, 0, 1, 0.5f}}});
        w.Write(m_dir / "Models" / "Rig.gltf");
    }

    // Writes a controller file and loads it by path.
    std::shared_ptr<AnimatorController> Controller(const std::string& name,
                                                   const std::string& yaml) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the load reads it.
        std::ofstream(m_dir / "AnimationController" / (name + ".yaml")) << yaml;
        return Resources::Load<AnimatorController>("AnimationController/" + name);
    }

    Animator& Animate(const std::string& yaml) {
        auto& a = rig->AddComponent<Animator>();
        a.SetController(Controller("Test", yaml));
        // An ASSERT would not compile here, as it returns without a value and this function
        // returns a reference.
        EXPECT_NE(a.controller, nullptr);
        return a;
    }

    void Run(float seconds, float dt = kDt) {
        // Rounded, not truncated: a quotient that lands just under a whole number, such as 29.9999
        // for half a second, would otherwise lose a frame.
        int frames = static_cast<int>(std::lround(seconds / dt));
        for (int i = 0; i < frames; ++i) {
            world.Frame(dt);
        }
    }

    World world;
    // These pointers refer to objects made in the world by SetUp, and are usable only while the
    // world keeps them.
    SceneObject* rig = nullptr;
    SceneObject* body = nullptr;
    SceneObject* arm = nullptr;
    SceneObject* leg = nullptr;
    SceneObject* face = nullptr;
    SkinnedMeshRenderer* shapes = nullptr;
    std::filesystem::path m_dir;
};

} // namespace nuppi::test

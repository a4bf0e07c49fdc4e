// Everything the game ships loads: every scene, template, material, model, sound and voice-over,
// with no error logged. (Staleness of baked files and the loudness of sounds are checked by the
// bake's own tests.)
#include "app/game.h"
#include "app/game_fixture.h"
#include "engine/animation/animator_controller.h"
#include "engine/assets/model.h"
#include "engine/assets/scene_file.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <typeindex>

namespace nuppi {
namespace {

class Content : public test::GameTest {
protected:
    static void SetUpTestSuite() { StartGame("nuppi-content-test"); }
};

TEST_F(Content, EverySceneLoadsWithoutError) {
    auto scenes = Resources::List(typeid(TextAsset), "Scenes");
    ASSERT_FALSE(scenes.empty());
    for (const std::string& path : scenes) {
        std::string name = path.substr(std::string("Scenes/").size());
        EXPECT_NE(s_game->world().LoadSceneNow(name), nullptr) << name;
        s_game->world().Frame(1.f / 60);
    }
    EXPECT_TRUE(errors.empty()) << Errors();
}

// What a scene names, gathered without building it, for loading its resources ahead: a model
// of the file itself, a template's model and a part of a template's copy, a controller, a
// list of sounds, and pictures of an included file's included file, each once.
TEST_F(Content, AScenesListedResourcesAreTheOnesItNamesThroughIncludesAndTemplates) {
    struct Case {
        const char* scene;
        std::type_index type;
        const char* path;
    };
    const std::vector<Case> cases = {
        {"Title", typeid(Model), "Models/Title/UncleWimblePlane"},
        {"Title", typeid(Model), "Models/Rooms/HouseFront"},
        {"Title", typeid(AnimatorController), "AnimationController/UncleWimblePlane"},
        {"Title", typeid(AudioClip), "Sounds/Plane_Flyby_1"},
        {"Title", typeid(AudioClip), "Sounds/Plane_Flyby_2"},
        {"Title", typeid(Texture), "Pictures/Interface/TransitionNight_Alt"},
        {"Title", typeid(Texture), "Pictures/Interface/TransitionBaking"},
        {"NuppisDay", typeid(Template), "Templates/Rooms/NuppiKitchen"},
        {"NuppisDay", typeid(Model), "Models/Rooms/Kitchen"},
        {"NuppisDay", typeid(Model), "Models/Items/Edible/Apple"},
    };
    std::map<std::string, std::vector<SceneFiles::AssetRef>> listed;
    for (const Case& c : cases) {
        auto& list = listed[c.scene];
        if (list.empty()) {
            list = SceneFiles::ListAssets(std::string("Scenes/") + c.scene);
            std::set<std::pair<std::type_index, std::string>> once;
            for (const auto& a : list) {
                EXPECT_TRUE(once.insert({a.type, a.path}).second) << c.scene << ": " << a.path;
                EXPECT_NE(Resources::Load(a.type, a.path), nullptr) << c.scene << ": " << a.path;
            }
        }
        EXPECT_TRUE(std::any_of(
            list.begin(), list.end(),
            [&](const SceneFiles::AssetRef& a) { return a.type == c.type && a.path == c.path; }))
            << c.scene << " does not list " << c.path;
    }
    EXPECT_TRUE(SceneFiles::ListAssets("Scenes/NoSuchScene").empty());
    EXPECT_TRUE(errors.empty()) << Errors();
}

TEST_F(Content, EveryTemplateMaterialAndModelLoads) {
    for (const std::string& t : Resources::List(typeid(Template), "Templates")) {
        EXPECT_NE(Resources::Load<Template>(t), nullptr) << t;
    }
    for (const std::string& m : Resources::List(typeid(Material), "Materials")) {
        EXPECT_NE(Resources::Load<Material>(m), nullptr) << m;
    }
    auto controllers = Resources::List(typeid(AnimatorController), "AnimationController");
    EXPECT_FALSE(controllers.empty());
    for (const std::string& c : controllers) {
        auto ctrl = Resources::Load<AnimatorController>(c);
        ASSERT_NE(ctrl, nullptr) << c;
        // A state without a clip is a still one (a shut door, a lamp that is off); one that names
        // a clip must find it.
        bool playsSomething = false;
        for (const auto& layer : ctrl->layers) {
            for (const auto& state : layer.states) {
                playsSomething = playsSomething || !state.clipPath.empty();
            }
        }
        EXPECT_TRUE(playsSomething) << c << " plays no clip in any state";
    }
    auto models = Resources::List(typeid(Model), "Models");
    EXPECT_FALSE(models.empty());
    for (const std::string& m : models) {
        auto model = Resources::Load<Model>(m);
        ASSERT_NE(model, nullptr) << m;
        // A model draws something, or (Models/Garden/PlantGrow) only carries clips for the nodes
        // of other models.
        EXPECT_TRUE(model->triangleCount() > 0 || !model->clips.empty()) << m;
    }
    EXPECT_TRUE(errors.empty()) << Errors();
}

TEST_F(Content, EverySoundAndEveryVoiceOverOfTheListLoads) {
    for (const char* folder : {"Music", "Sounds"}) {
        auto clips = Resources::List(typeid(AudioClip), folder);
        EXPECT_FALSE(clips.empty()) << folder;
        for (const std::string& c : clips) {
            EXPECT_NE(Resources::Load<AudioClip>(c), nullptr) << c;
        }
    }
    auto list = Resources::Load<TextAsset>("Data/VoiceOvers");
    ASSERT_NE(list, nullptr);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(list->text.c_str()));
    int voices = 0;
    for (auto item : doc.child("VoiceOvers").children("Item")) {
        for (auto loc : item.children("Locale")) {
            std::string path = loc.attribute("Value").as_string();
            EXPECT_TRUE(Resources::Exists<AudioClip>(path))
                << item.child_value("Key") << ": " << path;
            ++voices;
        }
    }
    EXPECT_GT(voices, 0);
    EXPECT_TRUE(errors.empty()) << Errors();
}

// Nuppi carries the bath towel by its grip, the "Towel" node, which the bath parents to her paw;
// the towel's resting sway keys only the cloth below it. Keyed on the grip, the sway (and the
// blend out of it) would write the rail's coordinates into her paw's space and fling the towel
// across the room.
TEST_F(Content, TheTowelsSwayMovesOnlyTheClothSoAPawCanCarryItsGrip) {
    auto model = Resources::Load<Model>("Models/Rooms/Bathroom");
    ASSERT_NE(model, nullptr);
    ASSERT_GE(model->FindNode("Towel"), 0);
    const Model::Clip* sway = model->FindClip("TowelSway");
    ASSERT_NE(sway, nullptr);
    ASSERT_FALSE(sway->channels.empty());
    for (const Model::Channel& c : sway->channels) {
        EXPECT_NE(c.nodeName, "Towel") << "the sway keys the towel's grip";
    }
}

} // namespace
} // namespace nuppi

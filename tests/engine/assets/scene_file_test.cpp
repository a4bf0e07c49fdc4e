/*
 * Loads YAML scenes and templates from the test data folder into a fresh World, then checks the
 * objects, fields and references built from them and the errors logged on the way. Spot is the
 * component the files use, and its Fields method tells the loader which keys exist and where their
 * values go. The fixture registers Spot and installs the loader before a scene is asked for, and
 * it gathers error messages through a log sink. A mistake inside a scene is logged and the rest
 * still loads, while a malformed or absent file makes the load return null.
 */
#include "engine/assets/scene_file.h"
#include "engine/core/log.h"
#include "engine/scene/layers.h"
#include "engine/scene/world.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

enum class Mood { Calm, Happy };
} // namespace
} // namespace nuppi
// This stands outside the namespaces, which is why they are closed above and opened again below.
// The names follow the order of the enumerators, so "Happy" in a file becomes Mood::Happy.
NUPPI_ENUM_NAMES(nuppi::Mood, "Calm", "Happy")

namespace nuppi {
namespace {

// Has one field of each sort the loader must handle: text, an enum, a reference to an object, one
// to a component and a list of vectors.
class Spot : public Component {
    NUPPI_COMPONENT(Spot, Component)
public:
    std::string label;
    Mood mood = Mood::Calm;
    Ref<SceneObject> target;
    Ref<Spot> helper;
    std::vector<Vec3> points;
    // Left out of Fields, so a file cannot set it. It records whether the label was already filled
    // in when OnCreate ran.
    bool createdWithLabel = false;
    // The strings are the keys used in the files. A key not named here, such as 'colour' in the
    // Bad scene, is reported as an unknown field.
    void Fields(FieldVisitor& v) override {
        v("label", label);
        v("mood", mood);
        v("target", target);
        v("helper", helper);
        v("points", points);
    }

protected:
    void OnCreate() override { createdWithLabel = !label.empty(); }
};

class SceneFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(NUPPI_TEST_DATA) + "/scenes");
        ComponentRegistry::Instance().Add<Spot>();
        SceneFiles::Install(world);
        // The count is static and carries over from test to test, so it must start at zero for the
        // exact count checked below.
        SceneFiles::ResetErrorCount();
        log::SetConsole(false);
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // members go away.
        m_sink = log::AddSink([this](LogLevel l, std::string_view t) {
            if (l == LogLevel::Error) {
                errors.emplace_back(t);
            }
        });
    }
    void TearDown() override {
        log::RemoveSink(m_sink);
        log::SetConsole(true);
    }
    World world;
    std::vector<std::string> errors;
    int m_sink = 0;
};

TEST_F(SceneFilesTest, BuildsObjectsFieldsReferencesTemplatesAndIncludes) {
    ASSERT_NE(world.LoadSceneNow("Good"), nullptr);
    // The message after << is evaluated only when the check fails, and then the list has a front
    // to read.
    EXPECT_TRUE(errors.empty()) << errors.front();
    SceneObject* room = world.Find("Room");
    ASSERT_NE(room, nullptr);
    EXPECT_FLOAT_EQ(room->position().y, 2.f);
    EXPECT_FLOAT_EQ(room->localScale().z, 2.f);
    EXPECT_FLOAT_EQ(room->localEulerAngles().y, 90.f);
    EXPECT_EQ(room->layer(), Layers::NameToLayer("Water"));
    EXPECT_EQ(room->tag(), "Floor");
    auto* spot = room->GetComponent<Spot>();
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->label, "lamp");
    EXPECT_EQ(spot->mood, Mood::Happy);
    EXPECT_TRUE(spot->createdWithLabel); // fields are set before creation
    // The reference must lead to the very object in the tree, not to a copy. Being inactive does
    // not keep the lamp from being found.
    EXPECT_EQ(spot->target.get(), room->Find("Lamp"));
    EXPECT_FALSE(spot->target->activeSelf());
    ASSERT_TRUE(spot->helper);
    EXPECT_EQ(spot->helper->label, "helper");
    EXPECT_FALSE(spot->helper->enabled());
    ASSERT_EQ(spot->points.size(), 2u);
    EXPECT_FLOAT_EQ(spot->points[1].z, 4.f);

    SceneObject* crate = room->Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_FLOAT_EQ(crate->localPosition().x, 5.f);
    // The copy's own component, edited in place: one Spot, the new label, the template's target.
    EXPECT_EQ(crate->GetComponents<Spot>().size(), 1u);
    auto* cs = crate->GetComponent<Spot>();
    EXPECT_EQ(cs->label, "edited crate");
    // The target points to the Lid under this crate, so a reference inside a template is resolved
    // within each copy.
    EXPECT_EQ(cs->target.get(), crate->Find("Lid"));
    EXPECT_EQ(crate->Find("Lid")->tag(), "Lid");
}

TEST_F(SceneFilesTest, ErrorsNameTheFileAndLineAndTheRestStillLoads) {
    ASSERT_NE(world.LoadSceneNow("Bad"), nullptr);
    // Looks for a part of each message, so other text around it in the log does not matter.
    auto has = [&](const std::string& text) {
        for (auto& e : errors) {
            if (e.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    };
    EXPECT_TRUE(has("Scenes/Bad.yaml:4: unknown component type 'NoSuchThing'"));
    EXPECT_TRUE(has("Scenes/Bad.yaml:6: Spot: unknown field 'colour'"));
    EXPECT_TRUE(has("Scenes/Bad.yaml:7: Spot: 'target' refers to 'Nowhere'"));
    EXPECT_TRUE(has("Scenes/Bad.yaml:9: unknown layer 'NoSuchLayer'"));
    EXPECT_TRUE(has("Scenes/Bad.yaml:11: no 'Spot' to edit on 'B'"));
    EXPECT_NE(world.Find("B"), nullptr);
    // An edit of a component that is not there is reported and skipped. It does not add the
    // component.
    EXPECT_TRUE(world.Find("B")->GetComponents<Spot>().empty());
    // One for each message above, so a mistake is neither counted twice nor followed by further
    // errors.
    EXPECT_EQ(SceneFiles::ErrorCount(), 5);
}

TEST_F(SceneFilesTest, AMalformedOrMissingFileFailsTheLoadWithItsName) {
    EXPECT_EQ(world.LoadSceneNow("Broken"), nullptr);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("Scenes/Broken.yaml:"), std::string::npos);
    EXPECT_EQ(world.LoadSceneNow("Missing"), nullptr);
}

// Two copies are made so that shared references would show: each copy's target must be its own
// Lid.
TEST_F(SceneFilesTest, TemplatesInstantiateAtRunTimeAsClones) {
    // The copies need a scene to live in, and no file is loaded here to provide one.
    world.CreateScene("Test");
    auto tpl = Resources::Load<Template>("Templates/Crate");
    ASSERT_NE(tpl, nullptr);
    SceneObject* a = tpl->Instantiate(world);
    SceneObject* b = tpl->Instantiate(world);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "CrateTemplate(Clone)");
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_EQ(a->GetComponent<Spot>()->target.get(), a->Find("Lid"));
    EXPECT_EQ(b->GetComponent<Spot>()->target.get(), b->Find("Lid"));
    EXPECT_TRUE(a->GetComponent<Spot>()->createdWithLabel);
}

} // namespace
} // namespace nuppi

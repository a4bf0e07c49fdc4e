#include "engine/core/log.h"
#include "engine/render/material.h"
#include "engine/render/render_assets.h"

#include <gtest/gtest.h>

namespace nuppi {
namespace {

class RenderAssets : public ::testing::Test {
protected:
    void SetUp() override {
        Resources::SetRoot(std::string(NUPPI_TEST_DATA) + "/render");
        RegisterRenderAssets();
        log::SetConsole(false);
    }
    void TearDown() override { log::SetConsole(true); }
};

TEST_F(RenderAssets, MaterialsLoadFromDataWithTheirPictures) {
    auto m = Resources::Load<Material>("Materials/Poster");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->shading, Shading::Unlit);
    EXPECT_FALSE(m->outline);
    EXPECT_TRUE(m->transparent);
    EXPECT_NEAR(m->color.g, 1.f, 1e-6);
    EXPECT_NEAR(m->color.a, 0xCC / 255.f, 1e-6);
    auto tex = m->GetTexture("Base");
    ASSERT_NE(tex, nullptr);
    EXPECT_EQ(tex->width(), 4);
    EXPECT_EQ(tex->height(), 2);
    EXPECT_EQ(tex->GetPixel(3, 1), Color(1, 0, 0, 1));
}

TEST_F(RenderAssets, BadFilesAreErrorsNamingTheFile) {
    std::vector<std::string> errors;
    int sink = log::AddSink([&](LogLevel l, std::string_view t) {
        if (l == LogLevel::Error) {
            errors.emplace_back(t);
        }
    });
    EXPECT_EQ(Resources::Load<Material>("Materials/Bad"), nullptr);
    EXPECT_EQ(Resources::Load<Texture>("Pictures/Broken"), nullptr);
    log::RemoveSink(sink);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("Materials/Bad.yaml: unknown shading 'Shiny'"), std::string::npos);
    EXPECT_NE(errors[1].find("Broken.png"), std::string::npos);
}

} // namespace
} // namespace nuppi

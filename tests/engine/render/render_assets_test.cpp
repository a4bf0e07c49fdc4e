#include "counted_reread.h"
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

// A picture read from a file may give its pixels back (the GPU holds its own copy) and reads
// them again, exactly, when something asks for them.
TEST_F(RenderAssets, AFilePictureGivesItsPixelsBackAndReadsThemAgainExactly) {
    auto t = Resources::Load<Texture>("Pictures/Red");
    ASSERT_NE(t, nullptr);
    const std::vector<uint8_t> before = t->pixels();
    ASSERT_TRUE(t->ReleasePixels());
    EXPECT_TRUE(t->pixelsReleased());
    EXPECT_EQ(t->width(), 4);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->GetPixel(3, 1), Color(1, 0, 0, 1));
    EXPECT_FALSE(t->pixelsReleased());
    EXPECT_EQ(t->pixels(), before);
    Resources::Unload<Texture>("Pictures/Red");
}

// Pixels that changed since they were read, or that no file holds, stay.
TEST_F(RenderAssets, ChangedOrMadePixelsAreNeverGivenBack) {
    auto t = Resources::Load<Texture>("Pictures/Red");
    ASSERT_NE(t, nullptr);
    t->SetPixel(0, 0, Color(0, 0, 1, 1));
    t->Apply();
    EXPECT_FALSE(t->ReleasePixels());
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
    Resources::Unload<Texture>("Pictures/Red");
    Texture made(2, 2);
    EXPECT_FALSE(made.ReleasePixels());
    EXPECT_EQ(made.pixels().size(), 16u);
}

// Kept until drawn: a picture never drawn gives its pixels back after a while and is kept
// waiting for its draw; one that is gone is forgotten.
TEST_F(RenderAssets, APictureHeldUndrawnGivesItsPixelsBackAfterAWhile) {
    Texture::ReleaseUploadedPixels(); // forget what earlier tests left
    auto t = std::make_shared<Texture>(2, 1);
    t->SetPixel(1, 0, Color(0, 1, 0, 1));
    t->Apply();
    int reads = 0;
    test::CountRereads(*t, reads);
    Texture::ReleaseWhenUploaded(t);
    for (int i = 0; i < 119; ++i) {
        EXPECT_EQ(Texture::ReleaseUploadedPixels(), 0);
    }
    EXPECT_FALSE(t->pixelsReleased());
    EXPECT_EQ(Texture::ReleaseUploadedPixels(), 1);
    EXPECT_TRUE(t->pixelsReleased());
    EXPECT_EQ(t->GetPixel(1, 0), Color(0, 1, 0, 1));
    EXPECT_EQ(reads, 1);
    t.reset();
    EXPECT_EQ(Texture::ReleaseUploadedPixels(), 0);
}

} // namespace
} // namespace nuppi

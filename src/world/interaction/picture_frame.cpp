/*
 * Shows one picture from a list on a mesh and moves to the next at each press, starting over after
 * the last.
 */
#include "world/interaction/picture_frame.h"

#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "foundation/util/list_extensions.h"

namespace nuppi {
namespace {

// The material slot the shading reads its main picture from.
constexpr const char* kMainTextureSlot = "Base";

} // namespace

void PictureFrame::Fields(FieldVisitor& v) {
    PressableObject::Fields(v);
    v("m_index", m_index);
    v("m_randomise", m_randomise);
    v("m_textures", m_textures);
    v("m_meshRenderer", m_meshRenderer);
}

void PictureFrame::OnCreate() {
    PressableObject::OnCreate();
    if (m_randomise) {
        ListExtensions::Shuffle(m_textures);
    }
    // The shuffle comes first, so the opening picture is random too. Starting at 0 replaces an
    // m_index loaded from the scene whenever a picture list and renderer exist.
    SetTexture(0);
}

void PictureFrame::SetTexture(int index) {
    MeshRenderer* renderer = m_meshRenderer.get();
    if (m_textures.empty() || !renderer) {
        return;
    }
    // With three pictures, a press at index 2 asks for 3 and gets 0.
    if (index < 0 || index >= static_cast<int>(m_textures.size())) {
        index = 0;
    }
    const auto& picture = m_textures[static_cast<size_t>(index)];
    if (picture && !renderer->sharedMaterials().empty()) {
        if (auto material = renderer->material()) {
            material->SetTexture(kMainTextureSlot, picture);
        }
    }
    // The index advances even past an empty entry, so the next press can move beyond it.
    m_index = index;
}

void PictureFrame::Pressed() {
    SetTexture(m_index + 1);
    PressableObject::Pressed();
}

} // namespace nuppi

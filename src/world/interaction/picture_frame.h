// A picture frame on the wall that shows the next picture of its list on each press, wrapping to
// the first after the last; the list may be shuffled once when the frame is made.
#pragma once

#include "world/interaction/pressable_object.h"

#include <memory>
#include <vector>

namespace nuppi {

class MeshRenderer;
class Texture;

class PictureFrame : public PressableObject {
    NUPPI_COMPONENT(PictureFrame, PressableObject)
public:
    void Fields(FieldVisitor& v) override;

    void Pressed() override;
    // Shows picture `index` (0 past the end) as the main picture of the renderer's first material.
    void SetTexture(int index);

    int m_index = 0;
    bool m_randomise = false;
    std::vector<std::shared_ptr<Texture>> m_textures;
    Ref<MeshRenderer> m_meshRenderer;

protected:
    void OnCreate() override;
};

} // namespace nuppi

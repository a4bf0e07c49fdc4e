// Makes the text label on its object show the text of a key in the current locale, in the current
// locale's font, and follow both when the parents pick another language.
#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/text.h"
#include "foundation/localisation/locale_setting.h"

#include <memory>
#include <string>

namespace nuppi {

class LocalizedUIText : public Component {
    NUPPI_COMPONENT(LocalizedUIText, Component)
public:
    void Fields(FieldVisitor& v) override;

    const std::string& key() const { return localisationKey; }
    // Shows another key's text from now on (labels made in code rather than by scene data).
    void SetLocalisationKey(std::string key);

    void LocaleChanged(LocalePtr locale, LocalePtr previous);
    void UpdateFont(std::shared_ptr<ui::Font> font);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowText();

    Ref<ui::Text> textBlock;
    // Scene setting: the key of the label's text.
    std::string localisationKey;
};

} // namespace nuppi

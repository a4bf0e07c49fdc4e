#include "foundation/ui/screen_transition_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/components/transition_prefab.h"
#include "foundation/tweens/tween_alpha.h"
#include "foundation/tweens/tweens.h"

#include <stdexcept>

namespace nuppi {

void ScreenTransitionManager::Fields(FieldVisitor& v) {
    v("m_fadeInAnimation", m_fadeInAnimation);
    v("m_fadeInDuration", m_fadeInDuration);
    v("m_fadeOutAnimation", m_fadeOutAnimation);
    v("m_screenCover", m_screenCover);
    v("defaultFadeColor", defaultFadeColor);
    v("transitionColors", transitionColors);
}

void ScreenTransitionManager::OnStart() {
    if (ScreenTransitionManager* live = s_instance.get();
        live && live != this && &live->world() == &world()) {
        SceneObject& self = object();
        world().Destroy(self);
        live->RevealLoadedScene(self);
        return;
    }
    s_instance = Ref<ScreenTransitionManager>(*this);
    object().SetParent(nullptr);
    world().DontDestroyOnLoad(object());
    if (ui::Image* cover = ScreenCover()) {
        cover->color = defaultFadeColor;
        m_covered = cover->object().activeSelf();
        m_coverColor = defaultFadeColor;
    }
    CallLater("FadeOut", kStartRevealDelay, &ScreenTransitionManager::FadeOut);
    CallLater("DisableContent", 2 * m_fadeInDuration, &ScreenTransitionManager::DisableContent);
}

// A scene loaded after the first brings a shell of its own (its manager, `leaving`, has just
// removed itself) with a closed cover; the kept manager lost its cover with the old scene and takes
// the new one. When the load happened behind the cover (a transition's action loads a scene), the
// new cover takes over exactly as the old one stood: its colour and picture stay, the running fade
// goes on on it, and the transition's own uncovering lifts it once. A scene loaded on a clear
// screen (the house after the title's loading cover) is revealed from the default colour as at
// start. While the cover still exists (a second manager in the same scene) nothing changes.
void ScreenTransitionManager::RevealLoadedScene(const SceneObject& leaving) {
    if (m_screenCover.get() != nullptr) {
        return;
    }
    ui::Image* cover = nullptr;
    world().ForEachObject(true, [&](SceneObject& o) {
        if (o.CompareTag("ScreenCover") && !o.IsChildOf(leaving)) {
            cover = o.GetComponent<ui::Image>();
        }
        return cover == nullptr;
    });
    if (cover == nullptr) {
        return;
    }
    if (m_covered) {
        m_screenCover = Ref<ui::Image>(*cover);
        cover->object().SetActive(true);
        cover->color = m_coverColor;
        if (!m_coverContent.empty()) {
            ShowContent(*cover, m_coverContent, true);
        }
        return;
    }
    if (!cover->object().activeSelf()) {
        return;
    }
    m_screenCover = Ref<ui::Image>(*cover);
    cover->color = defaultFadeColor;
    m_covered = true;
    m_coverColor = defaultFadeColor;
    m_coverContent.clear();
    CallLater("FadeOut", kStartRevealDelay, &ScreenTransitionManager::FadeOut);
    CallLater("DisableContent", 2 * m_fadeInDuration, &ScreenTransitionManager::DisableContent);
}

// Shows the cover's last child of that name (a TransitionPrefab) over the whole cover. Shown at
// once, its pictures stand at their full alpha instead of fading in.
bool ScreenTransitionManager::ShowContent(ui::Image& cover, const std::string& content,
                                          bool atOnce) {
    TransitionPrefab* shown = nullptr;
    for (const auto& child : cover.object().children()) {
        if (child->name() == content) {
            if (auto* prefab = child->GetComponent<TransitionPrefab>()) {
                shown = prefab;
            }
        }
    }
    if (shown == nullptr) {
        return false;
    }
    SceneObject& o = shown->object();
    o.SetParent(&cover.object(), false);
    if (auto* rect = o.GetComponent<ui::RectTransform>()) {
        rect->sizeDelta = Vec2(0);
    }
    o.SetLocalPosition(Vec3(0));
    o.SetLocalScale(Vec3(1));
    o.SetActive(true);
    if (atOnce) {
        for (TweenAlpha* tween : o.GetComponentsInChildren<TweenAlpha>()) {
            if (ui::Graphic* g = tween->maskableGraphic.get()) {
                Tweens::StopTweens(g->object());
                g->color = Color(1, 1, 1, tween->resultantValue);
            }
        }
    }
    return true;
}

ui::Image* ScreenTransitionManager::ScreenCover() {
    if (ui::Image* cached = m_screenCover.get()) {
        return cached;
    }
    // The cover is usually switched off while the screen is clear, so inactive objects count.
    ui::Image* found = nullptr;
    world().ForEachObject(true, [&](SceneObject& o) {
        if (o.CompareTag("ScreenCover")) {
            found = o.GetComponent<ui::Image>();
        }
        return found == nullptr;
    });
    if (found != nullptr) {
        m_screenCover = Ref<ui::Image>(*found);
    }
    return found;
}

const Color& ScreenTransitionManager::TransitionColor(TransitionColors c) const {
    auto index = static_cast<size_t>(c);
    if (index >= transitionColors.size()) {
        throw std::out_of_range(
            fmt::format("ScreenTransitionManager - no transition colour '{}' in the scene",
                        static_cast<int>(c)));
    }
    return transitionColors[index];
}

void ScreenTransitionManager::Transition(float delayIn, float delayOut,
                                         std::function<void()> action,
                                         TransitionColors transitionColor,
                                         const std::string& transitionPrefab) {
    inbetweenAction = std::move(action);
    currentTransitionPrefab = transitionPrefab;
    currentTransitionColor = transitionColor;
    void (ScreenTransitionManager::*fadeOut)() = &ScreenTransitionManager::ScreenFadeOut;
    void (ScreenTransitionManager::*fadeIn)() = &ScreenTransitionManager::ScreenFadeIn;
    CallLater("ScreenFadeOut", delayIn, fadeOut);
    CallLater("InBetweenAction", delayIn + kTransitionFadeDuration,
              &ScreenTransitionManager::InBetweenAction);
    CallLater("ScreenFadeIn", delayIn + kTransitionFadeDuration + delayOut, fadeIn);
}

void ScreenTransitionManager::ScreenFadeOut(const Color& targetColor, float duration,
                                            const std::string& content) {
    StartRoutine(Covering(targetColor, duration, content));
}

void ScreenTransitionManager::ScreenFadeOut(float duration, const std::string& content) {
    ScreenFadeOut(defaultFadeColor, duration, content);
}

void ScreenTransitionManager::ScreenFadeOut() {
    ScreenFadeOut(TransitionColor(currentTransitionColor), kTransitionFadeDuration,
                  currentTransitionPrefab);
}

void ScreenTransitionManager::ScreenFadeIn(float duration) {
    StartRoutine(Uncovering(duration));
}

void ScreenTransitionManager::ScreenFadeIn() {
    ScreenFadeIn(kTransitionFadeDuration);
}

void ScreenTransitionManager::InBetweenAction() {
    if (!inbetweenAction) {
        return;
    }
    // Forgotten before it runs, so an action that starts another transition keeps that one.
    std::function<void()> action = std::move(inbetweenAction);
    inbetweenAction = nullptr;
    action();
}

void ScreenTransitionManager::EnableContent(bool enable) {
    if (ui::Image* cover = ScreenCover()) {
        cover->object().SetActive(enable);
        m_covered = enable;
    }
}

void ScreenTransitionManager::DisableContent() {
    EnableContent(false);
}

void ScreenTransitionManager::FadeOut() {
    ++fadeID;
    if (ui::Image* cover = ScreenCover()) {
        cover->color = defaultFadeColor;
        m_coverColor = defaultFadeColor;
    }
    ScreenFadeIn(m_fadeInDuration);
}

Routine ScreenTransitionManager::Covering(Color targetColor, float duration, std::string content) {
    int id = ++fadeID;
    co_await EndOfFrame();
    ui::Image* cover = ScreenCover();
    if (cover == nullptr) {
        co_return;
    }
    cover->object().SetActive(true);
    Color start = targetColor;
    start.a = 0;
    cover->color = start;
    m_covered = true;
    m_coverColor = start;
    m_coverContent.clear();
    if (!content.empty()) {
        log::Info("{}", content);
        if (ShowContent(*cover, content, false)) {
            m_coverContent = content;
        }
    }
    // Each step writes to the cover of the moment: a scene loaded meanwhile hands it on.
    float elapsed = 0;
    while (elapsed < duration && fadeID == id) {
        co_await NextFrame();
        cover = ScreenCover();
        if (fadeID != id || cover == nullptr) {
            co_return;
        }
        elapsed += world().time().deltaTime;
        cover->color = Lerp(start, targetColor, Clamp01(elapsed / duration));
        m_coverColor = cover->color;
    }
    if (duration <= 0) {
        cover = ScreenCover();
        if (cover != nullptr) {
            cover->color = targetColor;
            m_coverColor = targetColor;
        }
    }
}

Routine ScreenTransitionManager::Uncovering(float duration) {
    int id = ++fadeID;
    co_await EndOfFrame();
    ui::Image* cover = ScreenCover();
    if (cover == nullptr) {
        co_return;
    }
    Color start = cover->color;
    Color target = start;
    target.a = 0;
    for (TransitionPrefab* prefab : cover->object().GetComponentsInChildren<TransitionPrefab>()) {
        prefab->Dismiss();
        break;
    }
    m_coverContent.clear();
    float elapsed = 0;
    while (elapsed < duration && fadeID == id) {
        co_await NextFrame();
        cover = ScreenCover();
        if (fadeID != id || cover == nullptr) {
            co_return;
        }
        elapsed += world().time().deltaTime;
        cover->color = Lerp(start, target, Clamp01(elapsed / duration));
        m_coverColor = cover->color;
    }
    if (fadeID == id) {
        cover = ScreenCover();
        if (cover != nullptr) {
            cover->color = target;
            cover->object().SetActive(false);
            m_covered = false;
        }
    }
}

} // namespace nuppi

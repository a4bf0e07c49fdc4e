#include "foundation/ui/screen_transition_manager.h"

#include "engine/core/log.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/components/transition_prefab.h"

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
        live->RevealLoadedScene();
        world().Destroy(object());
        return;
    }
    s_instance = Ref<ScreenTransitionManager>(*this);
    object().SetParent(nullptr);
    world().DontDestroyOnLoad(object());
    if (ui::Image* cover = ScreenCover()) {
        cover->color = defaultFadeColor;
    }
    CallLater("FadeOut", kStartRevealDelay, &ScreenTransitionManager::FadeOut);
    CallLater("DisableContent", 2 * m_fadeInDuration, &ScreenTransitionManager::DisableContent);
}

// A scene loaded after the first brings its own shell, whose cover starts closed; the kept manager
// lost its cover with the old scene, so it takes the new one and reveals the scene as at start.
// While its cover still exists (a second manager in the same scene) nothing changes.
void ScreenTransitionManager::RevealLoadedScene() {
    if (m_screenCover.get() != nullptr) {
        return;
    }
    ui::Image* cover = ScreenCover();
    if (cover == nullptr || !cover->object().activeSelf()) {
        return;
    }
    cover->color = defaultFadeColor;
    CallLater("FadeOut", kStartRevealDelay, &ScreenTransitionManager::FadeOut);
    CallLater("DisableContent", 2 * m_fadeInDuration, &ScreenTransitionManager::DisableContent);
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
    }
}

void ScreenTransitionManager::DisableContent() {
    EnableContent(false);
}

void ScreenTransitionManager::FadeOut() {
    ++fadeID;
    if (ui::Image* cover = ScreenCover()) {
        cover->color = defaultFadeColor;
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
    Ref<ui::Image> coverRef(*cover);
    cover->object().SetActive(true);
    Color start = targetColor;
    start.a = 0;
    cover->color = start;
    if (!content.empty()) {
        log::Info("{}", content);
        TransitionPrefab* shown = nullptr;
        for (const auto& child : cover->object().children()) {
            if (child->name() == content) {
                if (auto* prefab = child->GetComponent<TransitionPrefab>()) {
                    shown = prefab;
                }
            }
        }
        if (shown != nullptr) {
            SceneObject& o = shown->object();
            o.SetParent(&cover->object(), false);
            if (auto* rect = o.GetComponent<ui::RectTransform>()) {
                rect->sizeDelta = Vec2(0);
            }
            o.SetLocalPosition(Vec3(0));
            o.SetLocalScale(Vec3(1));
            o.SetActive(true);
        }
    }
    float elapsed = 0;
    while (elapsed < duration && fadeID == id) {
        co_await NextFrame();
        if (fadeID != id || !coverRef) {
            co_return;
        }
        elapsed += world().time().deltaTime;
        coverRef->color = Lerp(start, targetColor, Clamp01(elapsed / duration));
    }
    if (duration <= 0 && coverRef) {
        coverRef->color = targetColor;
    }
}

Routine ScreenTransitionManager::Uncovering(float duration) {
    int id = ++fadeID;
    co_await EndOfFrame();
    ui::Image* cover = ScreenCover();
    if (cover == nullptr) {
        co_return;
    }
    Ref<ui::Image> coverRef(*cover);
    Color start = cover->color;
    Color target = start;
    target.a = 0;
    for (TransitionPrefab* prefab : cover->object().GetComponentsInChildren<TransitionPrefab>()) {
        prefab->Dismiss();
        break;
    }
    float elapsed = 0;
    while (elapsed < duration && fadeID == id) {
        co_await NextFrame();
        if (fadeID != id || !coverRef) {
            co_return;
        }
        elapsed += world().time().deltaTime;
        coverRef->color = Lerp(start, target, Clamp01(elapsed / duration));
    }
    if (fadeID == id && coverRef) {
        coverRef->color = target;
        coverRef->object().SetActive(false);
    }
}

} // namespace nuppi

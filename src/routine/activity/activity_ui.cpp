/*
 * Runs a pair of buttons for whichever activity is open: callers hand in callbacks and ask for
 * fades, and presses come back through OnCancelPressed and OnNextPressed, which drop them while a
 * drag is on. Fade tweens the alpha of the graphics and lets the end of the tween set the object's
 * active flag. GetInstance keeps one shared Ref and searches the world again once that Ref is
 * empty.
 */
#include "routine/activity/activity_ui.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/tweens/tweens.h"
#include "world/drag/drag_manager.h"

namespace nuppi {

namespace {

Ref<ActivityUI>& Cached() {
    static Ref<ActivityUI> instance;
    return instance;
}

bool SomethingIsDragged() {
    DragManager* drag = DragManager::GetInstance();
    return drag && drag->IsDragging();
}

} // namespace

ActivityUI* ActivityUI::GetInstance() {
    Ref<ActivityUI>& cached = Cached();
    if (!cached) {
        // Without a current world the cache stays empty, so the next call searches again.
        World* w = World::CurrentOrNull();
        cached = Ref<ActivityUI>(w ? w->FindObjectOfType<ActivityUI>(true) : nullptr);
    }
    return cached.get();
}

void ActivityUI::Fields(FieldVisitor& v) {
    v("m_buttonCancel", m_buttonCancel);
    v("m_buttonNext", m_buttonNext);
    v("m_actibityUIParent", m_actibityUIParent);
}

void ActivityUI::OnStart() {
    if (ui::Button* cancel = m_buttonCancel.get()) {
        cancel->onClick.Attach(this, &ActivityUI::OnCancelPressed);
    }
    ShowButtonCancel(false);
    ShowButtonNext(false);
}

void ActivityUI::ShowUI(Action buttonCancelAction) {
    m_buttonCancelAction = std::move(buttonCancelAction);
}

void ActivityUI::SetButtonNextAction(Action action) {
    ui::Button* next = m_buttonNext.get();
    // With no next button the action is dropped, not kept for later.
    if (!next) {
        return;
    }
    // Clearing first leaves a single OnNextPressed attached however often this is called, so one
    // press runs the action once.
    next->onClick.Clear();
    m_buttonNextAction = std::move(action);
    next->onClick.Attach(this, &ActivityUI::OnNextPressed);
}

void ActivityUI::ShowButtonCancel(bool show) {
    if (ui::Button* cancel = m_buttonCancel.get()) {
        Fade(*cancel, cancel->object(), show);
    }
}

void ActivityUI::ShowButtonNext(bool show) {
    ui::Button* next = m_buttonNext.get();
    if (!next) {
        return;
    }
    SceneObject* panel = next->object().parent();
    Fade(*next, panel ? *panel : next->object(), show);
}

void ActivityUI::Fade(ui::Button& pressable, SceneObject& shown, bool show) {
    // The button stops answering at once, so one that is fading out cannot be pressed.
    pressable.interactable = show;
    if (show) {
        // Must come before the graphics are collected below, because that search takes in active
        // ones.
        shown.SetActive(true);
    }
    Ref<SceneObject> target(shown);
    // Both fades of a quick show-hide-show run to their ends; the last to finish decides.
    auto finish = [target, show] {
        if (SceneObject* o = target.get()) {
            o->SetActive(show);
        }
    };
    for (ui::Graphic* graphic : shown.GetComponentsInChildren<ui::Graphic>()) {
        // The graphic keeps its own red, green and blue; only the alpha is driven to 1 or 0.
        Color to = graphic->color;
        to.a = show ? 1.f : 0.f;
        Tweens::PlayTweenColor(*graphic, to, 0.f, kFadeSeconds, Tweens::EasingMode::outQuad,
                               finish);
    }
}

void ActivityUI::ActivateUI() {
    if (SceneObject* root = m_actibityUIParent.get()) {
        root->SetActive(true);
    }
}

void ActivityUI::DeactivateUI() {
    if (SceneObject* root = m_actibityUIParent.get()) {
        root->SetActive(false);
    }
}

void ActivityUI::OnCancelPressed() {
    if (SomethingIsDragged()) {
        return;
    }
    if (m_buttonCancelAction) {
        // A copy: the callback may well hand the overlay a new one.
        Action action = m_buttonCancelAction;
        action();
    }
    // Reported after the callback has run, and also when no callback was set.
    AnalyticsManager::Instance().ExitActivity();
}

void ActivityUI::OnNextPressed() {
    if (SomethingIsDragged() || !m_buttonNextAction) {
        return;
    }
    Action action = m_buttonNextAction;
    action();
}

} // namespace nuppi

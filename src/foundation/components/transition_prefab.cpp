#include "foundation/components/transition_prefab.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "foundation/tweens/tween_alpha.h"

namespace nuppi {

void TransitionPrefab::Dismiss() {
    reverseTweens.clear();
    for (TweenAlpha* source : object().GetComponentsInChildren<TweenAlpha>()) {
        // A fresh component fades from wherever the picture stands; it goes again at once,
        // while its tween runs on on the tween host.
        TweenAlpha& reverse = source->object().AddComponent<TweenAlpha>();
        reverse.maskableGraphic = source->maskableGraphic;
        reverse.resultantValue = 0;
        reverse.tweenDuration = kFadeDuration;
        reverse.delay = 0;
        reverse.Play();
        reverseTweens.emplace_back(reverse);
        world().Destroy(reverse);
    }
    CallLater("Done", kDoneDelay, &TransitionPrefab::Done);
}

void TransitionPrefab::Done() {
    object().SetActive(false);
}

} // namespace nuppi

/*
 * Runs the painting screen around the strokes: its page and line drawing, the brush and colour
 * choice, sounds, music and dialogs. OnCreate makes the page's picture, SetTextures brings the
 * four drawings and makes the first choices, and OnStart connects the dialogs, the back key and
 * the music volume. Page changes end in SetImage, which resets the stroke state, and sound effects
 * go through PlaySFX, which stays silent at volume 0. Tween callbacks hold Refs and look their
 * targets up again at each step, since a target may go before the tween ends.
 */
#include "play/painting/painting_behaviour.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/audio/audio_properties.h"
#include "foundation/tweens/tweens.h"
#include "foundation/ui/dialogs.h"
#include "foundation/ui/main_menu.h"
#include "foundation/ui/ui_global_interactions.h"

#include <stdexcept>

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;

// The next clip of a list, in turn, from a position the screen keeps.
const std::shared_ptr<AudioClip>* NextClip(const std::vector<std::shared_ptr<AudioClip>>& list,
                                           int& turn) {
    if (list.empty()) {
        return nullptr;
    }
    // The position moves before it is used, so a screen that starts at -1 gets clip 0 first; three
    // clips then play as 0, 1, 2, 0. The result points into the list, so it holds only while the
    // list is unchanged.
    turn = (turn + 1) % static_cast<int>(list.size());
    return &list[static_cast<size_t>(turn)];
}

} // namespace

void PaintingBehaviour::Fields(FieldVisitor& v) {
    v("mainCamera", mainCamera);
    v("meshCamera", meshCamera);
    v("imageCanvas", imageCanvas);
    v("overlayImageMaterial", overlayImageMaterial);
    v("pageRenderer", pageRenderer);
    v("meshRoot", meshRoot);
    v("templateImages", templateImages);
    v("brushTransforms", brushTransforms);
    v("brushSizes", brushSizes);
    v("brushTips", brushTips);
    v("colors", colors);
    v("musicLoop", musicLoop);
    v("sfxSource", sfxSource);
    v("selectBrushAudio", selectBrushAudio);
    v("selectPaintAudio", selectPaintAudio);
    v("selectPaperAudio", selectPaperAudio);
    v("eraseAudio", eraseAudio);
    v("savePaintingAudio", savePaintingAudio);
    v("buttonCancel", buttonCancel);
    v("infoBox", infoBox);
    v("mainMenu", mainMenu);
    v("exitDialog", exitDialog);
    v("bookshelf", bookshelf);
    v("licenseTextBlock", licenseTextBlock);
    v("paperColor", paperColor);
}

// --- Set-up ---

void PaintingBehaviour::OnCreate() {
    m_page = std::make_shared<Texture>(kPageWidth, kPageHeight);
    m_page->filter = TextureFilter::Linear;
    ClearPage();
    if (MeshRenderer* page = pageRenderer.get()) {
        std::shared_ptr<Material> m = page->material();
        m->SetTexture("Base", m_page);
    }
}

void PaintingBehaviour::SetTextures(std::vector<std::shared_ptr<Texture>> list) {
    // Only the count is checked: a null entry passes and stands for a page without a drawing.
    if (list.size() != 4) {
        throw std::logic_error(
            "PaintingBehaviour::SetTextures - Only 4 textures are supported in the activity.");
    }
    textures = std::move(list);
    if (!colors.empty()) {
        currentTextureColor = colors[0];
    }
    currentTextureIndex = 4;
    for (size_t i = 0; i < templateImages.size() && i < textures.size(); ++i) {
        if (ui::RawImage* image = templateImages[i].get()) {
            image->texture = textures[i];
        }
    }
    // The first page, brush and colour are chosen without a sound.
    AudioSource* sfx = sfxSource.get();
    // PlaySFX plays nothing at volume 0, which is what keeps the three calls below quiet. NextClip
    // still moves on during them, so with several clips the first paper or paint sound the child
    // hears is the second of its list.
    if (sfx) {
        sfx->volume = 0;
    }
    SetImageDirect(0);
    SetBrush(0);
    SetColor(0);
    if (sfx) {
        sfx->volume = 1;
    }
}

void PaintingBehaviour::OnStart() {
    // The stroke camera draws into the same part of the screen that the canvas covers, so the
    // strokes line up with the page the child sees.
    if (Camera* strokes = meshCamera.get(); strokes && imageCanvas) {
        if (auto* rect = imageCanvas->object().GetComponent<ui::RectTransform>()) {
            const Vec4 vp = rect->GetViewport();
            strokes->viewport = {vp.x, vp.y, vp.z, vp.w};
        }
    }
    if (InformationDialogManager* box = infoBox.get()) {
        box->Open.Attach(this, &PaintingBehaviour::DialogOpened);
        box->Close.Attach(this, &PaintingBehaviour::DialogClosed);
    }
    if (MainMenu* menu = mainMenu.get()) {
        menu->Opened.Attach(this, &PaintingBehaviour::DialogOpened);
        menu->Closed.Attach(this, &PaintingBehaviour::DialogClosed);
    }
    if (ExitDialog* dialog = exitDialog.get()) {
        dialog->Opened.Attach(this, &PaintingBehaviour::DialogOpened);
        dialog->Closed.Attach(this, &PaintingBehaviour::DialogClosed);
    }
    UIGlobalInteractions::Instance().OnPressedEscape.Attach(this,
                                                            &PaintingBehaviour::OnPressedEscape);
    AudioProperties::Instance().MusicVolumeChanged.Attach(this,
                                                          &PaintingBehaviour::MusicVolumeChanged);
    StartRoutine(EnableMeshCamera());
    PlaySong();
    CallLater("EnableCancelButton", kCancelButtonDelay, &PaintingBehaviour::EnableCancelButton);
    AnalyticsManager::Instance().PaintingBeginActivity();
}

void PaintingBehaviour::OnDestroy() {
    // The handlers lapse with this component; the detaches say so where it matters.
    if (UIGlobalInteractions::Exists()) {
        UIGlobalInteractions::Instance().OnPressedEscape.Detach(
            this, &PaintingBehaviour::OnPressedEscape);
    }
    if (AudioProperties::Exists()) {
        AudioProperties::Instance().MusicVolumeChanged.Detach(
            this, &PaintingBehaviour::MusicVolumeChanged);
    }
}

Routine PaintingBehaviour::EnableMeshCamera() {
    // The stroke camera is switched on only after this wait, whatever state the scene left it in.
    co_await Seconds(kCameraEnableDelay);
    if (Camera* strokes = meshCamera.get()) {
        log::Warning("Mesh Camera is {} setting to 'True'", strokes->enabled() ? "True" : "False");
        strokes->SetEnabled(true);
    }
}

// --- Pages ---

void PaintingBehaviour::SetImageIndirect(int index) {
    // An untouched page changes at once. Otherwise the page waits for the answer, and anything but
    // Yes leaves both the strokes and the drawing alone. Without a dialog to ask with, the request
    // is dropped rather than risk losing the painting.
    if (!isImageDirty) {
        SetImageDirect(index);
        return;
    }
    YesNoDialog* dialog = YesNoDialog::Instance();
    if (!dialog) {
        return;
    }
    DialogOpened();
    dialog->ShowDialog(kAreYouSure, [this, index](YesNoDialog::DialogResult answer) {
        DialogClosed();
        if (answer == YesNoDialog::DialogResult::Yes) {
            SetImageDirect(index);
        }
    });
}

void PaintingBehaviour::SetImageDirect(int index) {
    // The check comes before any state changes, so a bad index leaves the present page in place.
    // An index in range whose texture is null is accepted, and SetImage hides the drawing for it.
    if (index < 0 || index >= static_cast<int>(textures.size())) {
        log::Warning("PaintingBehaviour::SetImageDirect - No page {}", index);
        return;
    }
    currentTextureIndex = index;
    SetImage(textures[static_cast<size_t>(index)]);
}

void PaintingBehaviour::NextImage() {
    if (textures.empty()) {
        return;
    }
    // Wraps from the last page to the first: with four pages, index 3 gives (3 + 1) % 4 = 0. This
    // goes straight to SetImage, without the question that SetImageIndirect asks.
    currentTextureIndex = (currentTextureIndex + 1) % static_cast<int>(textures.size());
    SetImage(textures[static_cast<size_t>(currentTextureIndex)]);
}

void PaintingBehaviour::SetImage(std::shared_ptr<Texture> texture) {
    // A new page begins with the first stroke depth and counts as unpainted, so the next page
    // choice does not ask until something marks it dirty again.
    ZDepth = kFirstDepth;
    isImageDirty = false;
    if (MeshRenderer* overlay = overlayImageMaterial.get()) {
        std::shared_ptr<Material> m = overlay->material();
        m->SetTexture("Base", texture);
        // A missing page shows no drawing at all rather than a white sheet over the paint.
        m->color.a = texture ? 1.f : 0.f;
    }
    DestroyStrokes();
    if (const auto* clip = NextClip(selectPaperAudio, m_paperTurn)) {
        PlaySFX(*clip);
    }
}

void PaintingBehaviour::ClearImage() {
    // Unlike SetImage, this leaves the line drawing and currentTextureIndex as they are, so the
    // child goes on with the same page.
    DestroyStrokes();
    PlaySFX(eraseAudio);
}

// --- Brushes and paints ---

void PaintingBehaviour::SetBrush(int index) {
    const double now = world().time().realtimeSinceStartup;
    // The lock of 0.35 s outlasts the 0.2 s tween because TweenBrush starts from wherever the
    // button stands. Without it, a brush caught at 30 of its 50 units of rise would be sent down
    // by 50 and come to rest at -20 instead of 0. Choosing the raised brush again is ignored too,
    // or it would climb another 50.
    if (!(now > brushTransitionTimeOut) || index == currentBrushIndex || index < 0 ||
        index >= static_cast<int>(brushTransforms.size())) {
        return;
    }
    // A current index of -1 means that no brush has been raised yet, so there is none to lower.
    if (currentBrushIndex >= 0) {
        TweenBrush(currentBrushIndex, -kBrushLift);
    }
    TweenBrush(index, kBrushLift);
    currentBrushIndex = index;
    brushTransitionTimeOut = now + kBrushChangeLock;
    // The sound list may be shorter than the brush list; a brush beyond its end changes silently.
    if (static_cast<size_t>(index) < selectBrushAudio.size()) {
        PlaySFX(selectBrushAudio[static_cast<size_t>(index)]);
    }
}

void PaintingBehaviour::TweenBrush(int index, float dy) {
    // The index must lie inside brushTransforms. SetBrush checks the new one, and the old one
    // passed the same check when it was chosen.
    SceneObject* button = brushTransforms[static_cast<size_t>(index)].get();
    auto* rect = button ? button->GetComponent<ui::RectTransform>() : nullptr;
    if (!rect) {
        return;
    }
    Ref<ui::RectTransform> target(*rect);
    const Vec2 from = rect->anchoredPosition;
    Tweens::TweenValue(
        0.f, 1.f, 0.f, TransitionTime, Ease::outQuad,
        [target, from, dy](float t) {
            if (ui::RectTransform* r = target.get()) {
                // The place is worked out from the start position at every step, not added to the
                // last one, so the button ends exactly dy away however many frames the tween
                // takes.
                r->anchoredPosition = {from.x, from.y + dy * t};
            }
        },
        nullptr, button);
}

void PaintingBehaviour::SetColor(int index) {
    if (index < 0 || index >= static_cast<int>(colors.size())) {
        return;
    }
    currentTextureColor = colors[static_cast<size_t>(index)];
    // Every brush tip takes the new colour, not just the raised brush's, so changing brushes needs
    // no recolouring.
    for (const Ref<ui::Graphic>& tip : brushTips) {
        if (ui::Graphic* g = tip.get()) {
            g->color = currentTextureColor;
        }
    }
    // Paint sounds follow their own turn and have no tie to the colour's index, unlike the brush
    // sounds.
    if (const auto* clip = NextClip(selectPaintAudio, m_paintTurn)) {
        PlaySFX(*clip);
    }
}

// --- Sounds and music ---

void PaintingBehaviour::PlaySFX(const std::shared_ptr<AudioClip>& clip) {
    AudioSource* sfx = sfxSource.get();
    if (sfx && clip && sfx->volume > 0) {
        sfx->PlayOneShot(clip);
    }
}

void PaintingBehaviour::PlaySong() {
    AudioSource* music = musicLoop.get();
    if (!music) {
        return;
    }
    // The volume drops to 0 before the music is scheduled, so it can't start loud. The fade waits
    // the same 0.2 s as the music and lasts 2 s, reaching the player's volume about 2.2 s after
    // this call.
    music->volume = 0;
    music->PlayDelayed(kSongStartDelay);
    Ref<AudioSource> target(*music);
    const float full = AudioProperties::Instance().MusicVolume();
    Tweens::TweenValue(
        0.f, full, kSongStartDelay, kSongFadeIn, Ease::inQuad,
        [target](float v) {
            if (AudioSource* m = target.get()) {
                m->volume = v;
            }
        },
        nullptr, this);
}

void PaintingBehaviour::StopSong() {
    AudioSource* music = musicLoop.get();
    if (!music) {
        return;
    }
    Ref<AudioSource> target(*music);
    // The fade starts from the volume of the moment, so a song still fading in doesn't jump. Stop
    // comes only in the finishing callback; called here, it would cut the sound off before the
    // fade.
    Tweens::TweenValue(
        music->volume, 0.f, 0.f, kSongFadeOut, Ease::outQuad,
        [target](float v) {
            if (AudioSource* m = target.get()) {
                m->volume = v;
            }
        },
        [target] {
            if (AudioSource* m = target.get()) {
                m->Stop();
            }
        },
        this);
}

void PaintingBehaviour::MusicVolumeChanged(float volume) {
    if (AudioSource* music = musicLoop.get()) {
        music->volume = volume;
    }
}

// --- Dialogs and the back key ---

void PaintingBehaviour::OnPressedEscape() {
    // One press deals with one thing, in this order, and then returns. With the bookshelf and the
    // main menu both open, the first press hides the shelf and the second closes the menu. Only
    // when nothing in the list is showing does the key open the exit dialog.
    ExitDialog* exit = exitDialog.get();
    if (exit && exit->object().activeInHierarchy()) {
        exit->CloseDialog();
        return;
    }
    if (SceneObject* shelf = bookshelf.get(); shelf && shelf->activeInHierarchy()) {
        shelf->SetActive(false);
        return;
    }
    if (MainMenu* menu = mainMenu.get(); menu && menu->object().activeInHierarchy()) {
        menu->CloseDialog();
        return;
    }
    InformationDialogManager* box = infoBox.get();
    if (box && box->object().activeInHierarchy()) {
        box->CloseDialog();
        return;
    }
    YesNoDialog* question = YesNoDialog::Instance();
    if (!question || !question->object().activeInHierarchy()) {
        if (exit) {
            exit->OpenDialog();
        }
        return;
    }
    // The question goes without an answer: the page stays as it is.
    question->object().SetActive(false);
    // The question's callback normally reports the closing; here the question is hidden by hand,
    // so the call that pairs with DialogOpened in SetImageIndirect is made directly.
    DialogClosed();
}

void PaintingBehaviour::DialogOpened() {
    log::Info("PaintingBehaviour::DialogOpened");
}

void PaintingBehaviour::DialogClosed() {
    log::Info("PaintingBehaviour::DialogClosed");
}

bool PaintingBehaviour::DialogShowing() const {
    YesNoDialog* question = YesNoDialog::Instance();
    // Each of the three may be missing from the scene, and a missing one counts as closed.
    return (question && question->object().activeInHierarchy()) ||
           (infoBox && infoBox->object().activeInHierarchy()) ||
           (exitDialog && exitDialog->object().activeInHierarchy());
}

void PaintingBehaviour::ShowInfoBox(const std::string& message, bool pauseAudio) {
    log::Info("PaintingBehaviour::ShowInfoBox");
    if (InformationDialogManager* box = infoBox.get()) {
        box->OpenDialog(message, pauseAudio);
    }
}

void PaintingBehaviour::ShowInfoBox(const std::string& message, float delay) {
    // The second argument's type picks the overload: true shows the box now and sets the audio
    // pause, while 2.f waits two seconds first. The routine takes its message by value, because a
    // reference to the caller's string could dangle by the time the wait ends.
    StartRoutine(ShowInfoBoxLater(message, delay));
}

Routine PaintingBehaviour::ShowInfoBoxLater(std::string message, float delay) {
    co_await Seconds(delay);
    ShowInfoBox(message, true);
}

void PaintingBehaviour::EnableCancelButton() {
    if (SceneObject* cancel = buttonCancel.get()) {
        cancel->SetActive(true);
    }
}

} // namespace nuppi

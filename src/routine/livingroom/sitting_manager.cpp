/*
 * Runs the couch on three flags: m_sitting says she is seated, m_reading that a story is open, and
 * m_turningPage holds taps back during waits. A seat tap starts a walk; its arrival handler seats
 * her and attaches the tap handlers that StandUp removes. BookClicked starts StartBook, which
 * gathers the story's lines and, after its wait, calls ReadPage. From there taps lead through
 * TurnPage back to ReadPage until the page index reaches kPages and EndStory closes the book.
 */
#include "routine/livingroom/sitting_manager.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/tweens/tweens.h"
#include "foundation/util/list_extensions.h"
#include "world/actions/character_interactions.h"
#include "world/character/character_behaviour.h"
#include "world/interaction/pressable_object.h"
#include "world/interaction/world_interaction_manager.h"
#include "world/narrator/narrator_manager.h"

namespace nuppi {

namespace {

using Ease = Tweens::EasingMode;

// Does nothing when there is no narrator, so callers need no check of their own.
void Say(const VoiceOverItemReference& line) {
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        narrator->StartDialog(line);
    }
}

// An empty set means silence; Pick is not asked to choose from nothing.
void SayOneOf(const VoiceSet& set) {
    if (!set.empty()) {
        Say(ListExtensions::Pick(set));
    }
}

} // namespace

const VoiceSet&
SittingManager::StorySet(const CharacterBehaviourAudioClips::LivingroomVoiceOvers& sets,
                         int story) {
    switch (story) {
    case 1:
        return sets.StoryOne;
    case 2:
        return sets.StoryTwo;
    case 3:
        return sets.StoryThree;
    case 4:
        return sets.StoryFour;
    default:
        return sets.StoryFive;
    }
}

void SittingManager::Fields(FieldVisitor& v) {
    v("sits", sits);
    v("book", book);
    v("pagePicture", pagePicture);
    v("storyPictures", storyPictures);
}

void SittingManager::OnCreate() {
    // Shuffling the numbers 1, 2, 4 and 5 once lets StartBook walk the list in turn, so no story
    // comes back before the other three have been opened.
    ListExtensions::Shuffle(m_bookItems);
}

// Looks her up until she is found and then keeps the reference. StopListening detaches through
// this same kept reference.
CharacterBehaviour* SittingManager::Character() {
    if (!m_character.get()) {
        m_character = Ref<CharacterBehaviour>(CharacterBehaviour::GetInstance());
    }
    return m_character.get();
}

void SittingManager::OnStart() {
    Character();
    for (const auto& r : sits) {
        if (SeatView* seat = r.get()) {
            // The seat is held as a Ref and looked up again at the tap, so a seat that is gone by
            // then is skipped.
            Ref<SeatView> ref(*seat);
            seat->OnClicked.Attach(this, [this, ref] {
                if (SeatView* s = ref.get()) {
                    SeatClicked(*s);
                }
            });
        }
    }
    if (Animator* b = book.get()) {
        // The book's resting pose, recorded before any story opens; EndStory tweens the book back
        // to it.
        bookPosition = b->object().position();
        bookEulerAngles = b->object().eulerAngles();
        if (auto* pressable = b->object().GetComponent<PressableObject>()) {
            pressable->OnClicked.Attach(this, &SittingManager::BookClicked);
        }
    }
    if (SceneObject* card = pagePicture.get()) {
        // The full scale has to be read before a picture is shown, since showing and folding both
        // set the card's height to zero.
        m_pictureScale = card->localScale();
        card->SetActive(false);
    }
}

// --- Sitting down and standing up ---

void SittingManager::SeatClicked(SeatView& seat) {
    CharacterBehaviour* c = Character();
    SceneObject* front = seat.FrontPivot();
    // Once she is seated, taps on seats are ignored until StandUp or CancelSitting clears the
    // flag.
    if (!c || !front || m_sitting) {
        return;
    }
    // A tap on another seat during the walk comes through here too. The old handlers go first, so
    // the new walk does not count as a change of plan that cancels itself.
    StopListening();
    sit = Ref<SeatView>(seat);
    // Attached before Move, so an arrival raised during that call is still heard.
    c->OnArrivedAtPosition.Attach(this, &SittingManager::ArrivedAtSeat);
    // A walk of the couch's own, not the finger's: it starts whatever her walking lock says. The
    // seat's pivot lies on the cushion, behind the couch's furniture band, so she walks to the
    // floor before it; sitting down takes her up onto it.
    c->Move(std::vector<Vec3>{front->position() + kSeatApproach});
    // Attached after Move has returned: earlier, anything Move itself raises for this walk would
    // reach CancelSitting and drop the plan to sit.
    c->OnMoveToPosition.Attach(this, &SittingManager::CancelSitting);
    c->OnChangedPath.Attach(this, &SittingManager::CancelSitting);
    c->OnCanceledMovement.Attach(this, &SittingManager::CancelSitting);
}

void SittingManager::StopListening() {
    if (CharacterBehaviour* c = m_character.get()) {
        c->OnArrivedAtPosition.Detach(this, &SittingManager::ArrivedAtSeat);
        c->OnMoveToPosition.Detach(this, &SittingManager::CancelSitting);
        c->OnChangedPath.Detach(this, &SittingManager::CancelSitting);
        c->OnCanceledMovement.Detach(this, &SittingManager::CancelSitting);
    }
}

// A new destination, a changed path or a halted walk gives up the seat: with the arrival handler
// gone, reaching some other place no longer seats her.
void SittingManager::CancelSitting(SceneObject&, Vec3, bool) {
    StopListening();
    m_sitting = false;
}

void SittingManager::ArrivedAtSeat(SceneObject&, Vec3) {
    // The arrival counts once; from here on her later walks no longer concern the couch.
    StopListening();
    CharacterBehaviour* c = Character();
    SeatView* seat = sit.get();
    if (!c || !seat) {
        return;
    }
    c->AllowMovement(false);
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->SitOnCouch(seat->object());
    }
    if (c->AudioClips()) {
        SayOneOf(c->AudioClips()->VoiceGiggles);
    }
    if (auto* self = c->object().GetComponent<PressableObject>()) {
        // Both ways to tap while seated, on her or on nothing, end in SeatedTap. StandUp detaches
        // the same pair.
        self->OnClicked.Attach(this, &SittingManager::SeatedTap);
    }
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->OnPressedNothing.Attach(this, &SittingManager::SeatedPressNothing);
    }
    m_sitting = true;
    m_currentPageIndex = 0;
    log::Info("SittingManager::ArrivedAtSeat - Nuppi sits on the couch.");
}

void SittingManager::SeatedPressNothing(Vec2) {
    SeatedTap();
}

void SittingManager::SeatedTap() {
    if (!m_sitting) {
        return;
    }
    // m_reading is tested first, so with no story open a tap makes her stand whatever
    // m_turningPage holds. With a story open, a tap during a wait is dropped.
    if (!m_reading) {
        StandUp();
    } else if (!m_turningPage) {
        StartRoutine(TurnPage());
    }
}

void SittingManager::StandUp() {
    CharacterBehaviour* c = Character();
    if (c && c->AudioClips()) {
        SayOneOf(c->AudioClips()->VoiceGrunts);
    }
    if (c) {
        if (auto* self = c->object().GetComponent<PressableObject>()) {
            self->OnClicked.Detach(this, &SittingManager::SeatedTap);
        }
    }
    if (auto* router = WorldInteractionManager::GetInstance()) {
        router->OnPressedNothing.Detach(this, &SittingManager::SeatedPressNothing);
    }
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->StandUpFromSitting();
    }
    m_sitting = false;
    log::Info("SittingManager::StandUp - Nuppi stands up.");
}

// --- The picture book ---

void SittingManager::BookClicked() {
    CharacterBehaviour* c = Character();
    Animator* b = book.get();
    if (!m_sitting || m_reading || !c || !b) {
        return;
    }
    m_turningPage = true;
    if (world().random().Value() < kBeginStoryChance && c->AudioClips()) {
        SayOneOf(c->AudioClips()->LivingRoom.BeginStory);
    }
    // The limit itself is already too far: at a distance of 2.5 the book stays shut, at 2.4 it
    // opens.
    if (glm::distance(c->object().position(), b->object().position()) >= kBookReach) {
        // Too far away to read: the book stays shut.
        m_turningPage = false;
        return;
    }
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->ReadBook();
    }
    AnalyticsManager::Instance().EnvironmentReadBook();
    b->SetTrigger("Reading");
    // Set before StartBook runs, so a second tap on the book is turned away and a tap on her no
    // longer makes her stand.
    m_reading = true;
    StartRoutine(StartBook());
}

Routine SittingManager::StartBook() {
    CharacterBehaviour* c = Character();
    if (c) {
        c->SuppressAmbientAudio(true, 0);
    }
    // The index moves on before it is used: starting from 0, the four places are read as 1, 2, 3,
    // 0 and then 1 again. The remainder needs a list that is not empty, which holds as the list is
    // only shuffled.
    m_currentBookIndex = (m_currentBookIndex + 1) % static_cast<int>(m_bookItems.size());
    // Without audio clips this list stays empty; ReadPage checks its size, so the pages then turn
    // in silence.
    m_currentBookVOs.clear();
    if (c && c->AudioClips()) {
        const VoiceSet& pages = StorySet(c->AudioClips()->LivingRoom,
                                         m_bookItems[static_cast<size_t>(m_currentBookIndex)]);
        for (size_t i = 0; i < static_cast<size_t>(kPages); ++i) {
            m_currentBookVOs.push_back(LineAt(pages, i));
        }
    }
    m_currentPageIndex = 0;
    // Holds taps back through the three seconds of opening, until ReadPage clears it.
    m_turningPage = true;
    log::Info("Begin StartBook");
    co_await Seconds(StartBookDuration);
    log::Info("End StartBook");
    ReadPage();
}

// Lets taps count again and reads the current page. Indices 0, 1 and 2 are pages; 3 ends the
// story, and EndStory then blocks taps once more.
void SittingManager::ReadPage() {
    m_turningPage = false;
    log::Info("Begin ReadPage");
    if (m_currentPageIndex < kPages) {
        ShowPagePicture(m_currentPageIndex);
        if (static_cast<size_t>(m_currentPageIndex) < m_currentBookVOs.size()) {
            Say(m_currentBookVOs[static_cast<size_t>(m_currentPageIndex)]);
        }
    } else {
        EndStory();
    }
    log::Info("End ReadPage");
}

Routine SittingManager::TurnPage() {
    m_turningPage = true;
    // Raised before the wait, so ReadPage finds the new page. After the last page the turn still
    // plays: the index goes from 2 to 3, and 2.5 seconds later ReadPage ends the story.
    ++m_currentPageIndex;
    FoldPagePicture();
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->TurnPage();
    }
    if (Animator* b = book.get()) {
        b->SetTrigger("TurnPage");
    }
    log::Info("Begin TurnPage");
    co_await Seconds(TurnPageDuration);
    log::Info("End TurnPage");
    ReadPage();
}

void SittingManager::EndStory() {
    // Stays true while the book travels back, so taps in that time are dropped because m_reading
    // is still true. BookClicked sets the flag anew for the next story.
    m_turningPage = true;
    FoldPagePicture();
    if (CharacterInteractions* nuppi = CharacterInteractions::GetInstance()) {
        nuppi->StopReading();
    }
    Animator* b = book.get();
    if (b) {
        b->SetTrigger("Close");
    }
    if (NarratorManager* narrator = NarratorManager::GetInstance()) {
        // The page still being read is cut off before the closing line starts; the other way
        // round, the closing line would be the one stopped.
        narrator->StopDialog();
    }
    CharacterBehaviour* c = Character();
    if (c && c->AudioClips()) {
        SayOneOf(c->AudioClips()->LivingRoom.EndStory);
    }
    log::Info("SittingManager::EndStory - The story is over.");
    // With no book there is no tween whose end could clear m_reading, so it is cleared here.
    if (!b) {
        m_reading = false;
        return;
    }
    SceneObject& o = b->object();
    Ref<CharacterBehaviour> who = m_character;
    // The story counts as over when this tween ends: 0.8 seconds of delay and 0.8 of travel, so
    // 1.6 seconds from here. Until then BookClicked refuses to open another.
    Tweens::PlayTweenPosition(o, bookPosition, kBookBackAfter, kBookBack, Ease::inQuad,
                              Ease::outQuad, Ease::outQuad, [this, who] {
                                  if (CharacterBehaviour* nuppi = who.get()) {
                                      nuppi->SuppressAmbientAudio(false, 0);
                                  }
                                  m_reading = false;
                              });
    Tweens::PlayTweenRotation(o, bookEulerAngles, kBookBackAfter, kBookBack, Ease::outQuad);
}

// --- The pages' pictures ---

int SittingManager::PictureIndex(int story, int page) const {
    // As the voice sets go: 1 to 4 are their own stories, any other number the fifth.
    const int set = story >= 1 && story <= 4 ? story - 1 : 4;
    // Story 4, page 2 gives 3 * 3 + 2 = 11, so the list must hold at least twelve pictures; with
    // fewer the result is -1.
    const int index = set * kPages + page;
    if (page < 0 || page >= kPages || index >= static_cast<int>(storyPictures.size())) {
        return -1;
    }
    return index;
}

void SittingManager::ShowPagePicture(int page) {
    SceneObject* card = pagePicture.get();
    MeshRenderer* picture = card ? card->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    if (!picture || m_bookItems.empty()) {
        return;
    }
    const int story = m_bookItems[static_cast<size_t>(m_currentBookIndex)];
    const int index = PictureIndex(story, page);
    const auto& texture = index >= 0 ? storyPictures[static_cast<size_t>(index)] : nullptr;
    // A page without a picture leaves the card down and m_shownPicture as it was, so the next fold
    // has nothing to do.
    if (!texture) {
        return;
    }
    if (auto material = picture->material()) {
        material->SetTexture("Base", texture);
    }
    // A fold still under way would work against the pop-up, so it is stopped before the card is
    // shown.
    Tweens::StopTweens(*card);
    card->SetActive(true);
    // The card starts flat, with its width and depth kept, and grows to its full height.
    card->SetLocalScale(Vec3(m_pictureScale.x, 0.f, m_pictureScale.z));
    Tweens::PlayTweenLocalScale(*card, m_pictureScale, kPicturePopUp, Ease::outQuad);
    m_shownPicture = index;
}

void SittingManager::FoldPagePicture() {
    SceneObject* shown = pagePicture.get();
    if (!shown || m_shownPicture < 0) {
        return;
    }
    // Cleared at once, not when the fold ends: at the end of a story EndStory calls this again
    // after TurnPage and finds nothing left to fold.
    m_shownPicture = -1;
    SceneObject& card = *shown;
    Tweens::StopTweens(card);
    Ref<SceneObject> ref(card);
    Tweens::PlayTweenLocalScale(card, Vec3(m_pictureScale.x, 0.f, m_pictureScale.z), kPictureFold,
                                Ease::inQuad, [ref] {
                                    if (SceneObject* folded = ref.get()) {
                                        folded->SetActive(false);
                                    }
                                });
}

} // namespace nuppi

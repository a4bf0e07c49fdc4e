// The couch: a tap on a seat sends Nuppi to sit on it; a tap on the picture book beside her opens
// one of her stories, whose three pages the narrator reads one per tap (on her or anywhere that
// is not a thing); with no story open such a tap makes her stand up again. Each page read pops
// its picture up from the open book, facing the room, and folds it away when the page turns.
#pragma once

#include "engine/math/math.h"
#include "engine/scene/component.h"
#include "routine/livingroom/seat_view.h"
#include "world/character/character_audio_clips.h"

#include <memory>
#include <vector>

namespace nuppi {

class Animator;
class CharacterBehaviour;
class PressableObject;
class Texture;

class SittingManager : public Component {
    NUPPI_COMPONENT(SittingManager, Component)
public:
    static constexpr float StartBookDuration = 3.f;
    static constexpr float TurnPageDuration = 2.5f;
    static constexpr float kBookReach = 2.5f;
    static constexpr float kBeginStoryChance = 0.2f;
    static constexpr float kBookBackAfter = 0.8f;
    static constexpr float kBookBack = 0.8f;
    static constexpr int kPages = 3;
    // Where she walks to, from the seat's pivot: in front of the couch, clear of its furniture.
    static constexpr Vec3 kSeatApproach{0, 0, 0.9f};
    // Seconds a page's picture takes to pop up and to fold away.
    static constexpr float kPicturePopUp = 0.45f;
    static constexpr float kPictureFold = 0.3f;

    void Fields(FieldVisitor& v) override;

    // The voice set of a story number: 1 to 4, any other number the fifth.
    static const VoiceSet& StorySet(const CharacterBehaviourAudioClips::LivingroomVoiceOvers& sets,
                                    int story);

    bool sitting() const { return m_sitting; }
    bool reading() const { return m_reading; }
    bool turningPage() const { return m_turningPage; }
    int currentPage() const { return m_currentPageIndex; }
    const std::vector<int>& bookItems() const { return m_bookItems; }
    // The picture of a story's page (story 1 to 5, page 0 to 2) in storyPictures, or -1.
    int PictureIndex(int story, int page) const;
    // The picture that shows now, or -1 while none is up.
    int shownPicture() const { return m_shownPicture; }

    // Scene settings.
    std::vector<Ref<SeatView>> sits;
    Ref<Animator> book;
    // The pop-up page on the open book (it unfolds upwards from its origin; the first renderer
    // below it shows the picture) and the pages' pictures, three per story in story order.
    Ref<SceneObject> pagePicture;
    std::vector<std::shared_ptr<Texture>> storyPictures;

protected:
    // The stories' order is drawn once, when the manager is made.
    void OnCreate() override;
    void OnStart() override;

private:
    void SeatClicked(SeatView& seat);
    void ArrivedAtSeat(SceneObject& navigator, Vec3 position);
    void CancelSitting(SceneObject& navigator, Vec3 destination, bool userInput);
    void StopListening();
    void BookClicked();
    void SeatedTap();
    void SeatedPressNothing(Vec2 point);
    void StandUp();
    void ReadPage();
    void EndStory();
    Routine StartBook();
    Routine TurnPage();
    void ShowPagePicture(int page);
    void FoldPagePicture();
    CharacterBehaviour* Character();

    std::vector<int> m_bookItems{1, 2, 4, 5};
    int m_currentBookIndex = 0;
    int m_currentPageIndex = 0;
    Ref<SeatView> sit;
    Ref<CharacterBehaviour> m_character;
    Vec3 bookPosition{0};
    Vec3 bookEulerAngles{0};
    bool m_sitting = false;
    bool m_reading = false;
    bool m_turningPage = false;
    std::vector<VoiceOverItemReference> m_currentBookVOs;
    Vec3 m_pictureScale{1};
    int m_shownPicture = -1;
};

} // namespace nuppi

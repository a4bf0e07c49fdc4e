// Nuppi's voice-line and sound-clip sets, set on her scene object: the general ones (giggles,
// yawns, idle mumbles and the rest) and one record of sets for each place or activity. The
// character, the narrator and the activities read them through CharacterBehaviour::AudioClips()
// and choose a line themselves: at random (ListExtensions::Pick), in turn (ListExtensions::Next,
// each set keeping its own place for the whole run) or by position.
//
// A set read in turn or by position must hold lines (Garden.CarrotHarvested at least five); a
// set too short for its reader simply gives no line there, and the moment passes in silence.
#pragma once

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "foundation/localisation/voice_overs.h"
#include "foundation/util/list_extensions.h"

#include <memory>
#include <vector>

namespace nuppi {

// One set of voice lines; its in-turn place is its own.
using VoiceSet = TurnList<VoiceOverItemReference>;
using SoundClip = std::shared_ptr<AudioClip>;

// The line at `index` of a set, or none (an empty reference) when the set is shorter.
VoiceOverItemReference LineAt(const VoiceSet& set, size_t index);
// The next line of a set in turn, or none for an empty set.
VoiceOverItemReference NextLine(const VoiceSet& set);

class CharacterBehaviourAudioClips : public Component {
    NUPPI_COMPONENT(CharacterBehaviourAudioClips, Component)
public:
    struct BedVoiceOvers {
        VoiceSet NarratorGreeting, NuppiGreeting, StartDay, NarratorBedTime, NuppiBedTime;
        void Fields(FieldVisitor& v);
    };
    struct DressingVoiceOvers {
        VoiceSet DressingActivityResponses;
        void Fields(FieldVisitor& v);
    };
    struct BathroomVoiceOvers {
        VoiceOverItemReference Step, BrushTeeth;
        VoiceSet FinishedTeeth;
        VoiceOverItemReference ToiletBegin, ToiletEnd;
        VoiceSet BoatSongs, DuckyInteractions, DropItemsOutOfBath, Tickles, Washed, Submerged;
        void Fields(FieldVisitor& v);
    };
    struct LivingroomVoiceOvers {
        VoiceSet StoryOne, StoryTwo, StoryThree, StoryFour, StoryFive, BeginStory, EndStory,
            FeedFish, CleanFish;
        void Fields(FieldVisitor& v);
    };
    struct ToysVoiceOvers {
        VoiceSet JackWinding, JackPop, JackFail, Scooter, ScooterHurry, KiteStart, KiteFlying,
            KiteFalls, KiteEnd;
        void Fields(FieldVisitor& v);
    };
    struct KitchenVoiceOvers {
        VoiceSet GreetMum, BakingStart, BakingAddEggs, BakingAddMilk, BakingAddFlour, BakingMixing,
            BakingMixingEnd, BakingHandTrayToMum, BakingIntoOven, BakingOutOfOven, BakingIcing,
            BakingIcingComplete, BakingAddToppings, BakingCakeReady, BakingEatCake,
            BakingExitActivity;
        void Fields(FieldVisitor& v);
    };
    struct TofferVoiceOvers {
        VoiceSet TutorialActivityStart, ActivityStart, TofferSleeping, BeckonToffer, NuppiThrowBall,
            UserThrowBall, ActivityEnd, NarratorGeneric;
        void Fields(FieldVisitor& v);
    };
    struct GardenVoiceOvers {
        VoiceSet TutorialDropInBasket, NuppiDigging, NuppiWatering, NuppiTending, HoleDug,
            SeedPlanted, NoHarvest, CarrotHarvested, PickFlower, BasketDropIngredient;
        void Fields(FieldVisitor& v);
    };

    void Fields(FieldVisitor& v) override;

    SoundClip JumpLand;
    std::vector<SoundClip> DigClips;
    std::vector<SoundClip> PatClips;
    SoundClip HarvestFlower;
    VoiceSet VoiceGiggles, VoiceShrugs, VoiceYawns, VoiceIdles, VoiceGrunts, VoiceWaking,
        VoiceNegatives, VoiceCounting;
    BedVoiceOvers Bed;
    DressingVoiceOvers Dressing;
    BathroomVoiceOvers Bathroom;
    LivingroomVoiceOvers LivingRoom;
    ToysVoiceOvers Toys;
    KitchenVoiceOvers Kitchen;
    TofferVoiceOvers Toffer;
    GardenVoiceOvers Garden;

protected:
    // The dressing responses come in a different order in every run.
    void OnCreate() override;
};

} // namespace nuppi

/*
 * Gives the scene's field visitor a name for each of Nuppi's voice sets and sound clips, and
 * offers two reads that give an empty reference where a set has no line. The outer Fields lists
 * the general sets and then the records for places and activities, which list their own sets in
 * the same way. On creation the dressing responses are shuffled, so later reads in turn follow the
 * shuffled order.
 */
#include "world/character/character_audio_clips.h"

namespace nuppi {

namespace {

// A set is written in a scene file as a plain list of voice-over references.
void Set(FieldVisitor& v, const char* name, VoiceSet& set) {
    // Only the list of lines goes to the visitor, not the set's place in turn.
    v(name, set.items());
}

} // namespace

// The index is unsigned, so one comparison covers every bad position. In a set of 5, index 4 gives
// the last line and 5 gives none; a negative number converted to size_t is huge and gives none
// too.
VoiceOverItemReference LineAt(const VoiceSet& set, size_t index) {
    return index < set.size() ? set[index] : VoiceOverItemReference{};
}

// The empty test comes first, so Next is never asked for a line from an empty list. The place
// belongs to the set and not to the caller: two readers of one set share its turn.
VoiceOverItemReference NextLine(const VoiceSet& set) {
    return set.empty() ? VoiceOverItemReference{} : ListExtensions::Next(set);
}

// The quoted names are what the visitor sees, here and in the records below. They are separate
// from the member names, so a renamed member can keep its old string.
void CharacterBehaviourAudioClips::BedVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "NarratorGreeting", NarratorGreeting);
    Set(v, "NuppiGreeting", NuppiGreeting);
    Set(v, "StartDay", StartDay);
    Set(v, "NarratorBedTime", NarratorBedTime);
    Set(v, "NuppiBedTime", NuppiBedTime);
}

void CharacterBehaviourAudioClips::DressingVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "DressingActivityResponses", DressingActivityResponses);
}

// Step, BrushTeeth, ToiletBegin and ToiletEnd are single references and go to the visitor
// directly; Set takes whole sets only.
void CharacterBehaviourAudioClips::BathroomVoiceOvers::Fields(FieldVisitor& v) {
    v("Step", Step);
    v("BrushTeeth", BrushTeeth);
    Set(v, "FinishedTeeth", FinishedTeeth);
    v("ToiletBegin", ToiletBegin);
    v("ToiletEnd", ToiletEnd);
    Set(v, "BoatSongs", BoatSongs);
    Set(v, "DuckyInteractions", DuckyInteractions);
    Set(v, "DropItemsOutOfBath", DropItemsOutOfBath);
    Set(v, "Tickles", Tickles);
    Set(v, "Washed", Washed);
    Set(v, "Submerged", Submerged);
}

// Each story is a set of its own and so keeps its own place, untouched by reading another story.
void CharacterBehaviourAudioClips::LivingroomVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "StoryOne", StoryOne);
    Set(v, "StoryTwo", StoryTwo);
    Set(v, "StoryThree", StoryThree);
    Set(v, "StoryFour", StoryFour);
    Set(v, "StoryFive", StoryFive);
    Set(v, "BeginStory", BeginStory);
    Set(v, "EndStory", EndStory);
    Set(v, "FeedFish", FeedFish);
    Set(v, "CleanFish", CleanFish);
}

void CharacterBehaviourAudioClips::ToysVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "JackWinding", JackWinding);
    Set(v, "JackPop", JackPop);
    Set(v, "JackFail", JackFail);
    Set(v, "Scooter", Scooter);
    Set(v, "ScooterHurry", ScooterHurry);
    Set(v, "KiteStart", KiteStart);
    Set(v, "KiteFlying", KiteFlying);
    Set(v, "KiteFalls", KiteFalls);
    Set(v, "KiteEnd", KiteEnd);
}

void CharacterBehaviourAudioClips::KitchenVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "GreetMum", GreetMum);
    Set(v, "BakingStart", BakingStart);
    Set(v, "BakingAddEggs", BakingAddEggs);
    Set(v, "BakingAddMilk", BakingAddMilk);
    Set(v, "BakingAddFlour", BakingAddFlour);
    Set(v, "BakingMixing", BakingMixing);
    Set(v, "BakingMixingEnd", BakingMixingEnd);
    Set(v, "BakingHandTrayToMum", BakingHandTrayToMum);
    Set(v, "BakingIntoOven", BakingIntoOven);
    Set(v, "BakingOutOfOven", BakingOutOfOven);
    Set(v, "BakingIcing", BakingIcing);
    Set(v, "BakingIcingComplete", BakingIcingComplete);
    Set(v, "BakingAddToppings", BakingAddToppings);
    Set(v, "BakingCakeReady", BakingCakeReady);
    Set(v, "BakingEatCake", BakingEatCake);
    Set(v, "BakingExitActivity", BakingExitActivity);
}

void CharacterBehaviourAudioClips::TofferVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "TutorialActivityStart", TutorialActivityStart);
    Set(v, "ActivityStart", ActivityStart);
    Set(v, "TofferSleeping", TofferSleeping);
    Set(v, "BeckonToffer", BeckonToffer);
    Set(v, "NuppiThrowBall", NuppiThrowBall);
    Set(v, "UserThrowBall", UserThrowBall);
    Set(v, "ActivityEnd", ActivityEnd);
    Set(v, "NarratorGeneric", NarratorGeneric);
}

void CharacterBehaviourAudioClips::GardenVoiceOvers::Fields(FieldVisitor& v) {
    Set(v, "TutorialDropInBasket", TutorialDropInBasket);
    Set(v, "NuppiDigging", NuppiDigging);
    Set(v, "NuppiWatering", NuppiWatering);
    Set(v, "NuppiTending", NuppiTending);
    Set(v, "HoleDug", HoleDug);
    Set(v, "SeedPlanted", SeedPlanted);
    Set(v, "NoHarvest", NoHarvest);
    Set(v, "CarrotHarvested", CarrotHarvested);
    Set(v, "PickFlower", PickFlower);
    Set(v, "BasketDropIngredient", BasketDropIngredient);
}

// DigClips and PatClips are plain vectors of sound clips with no place in turn, so they bypass
// Set.
void CharacterBehaviourAudioClips::Fields(FieldVisitor& v) {
    v("JumpLand", JumpLand);
    v("DigClips", DigClips);
    v("PatClips", PatClips);
    v("HarvestFlower", HarvestFlower);
    Set(v, "VoiceGiggles", VoiceGiggles);
    Set(v, "VoiceShrugs", VoiceShrugs);
    Set(v, "VoiceYawns", VoiceYawns);
    Set(v, "VoiceIdles", VoiceIdles);
    Set(v, "VoiceGrunts", VoiceGrunts);
    Set(v, "VoiceWaking", VoiceWaking);
    Set(v, "VoiceNegatives", VoiceNegatives);
    Set(v, "VoiceCounting", VoiceCounting);
    v("Bed", Bed);
    v("Dressing", Dressing);
    v("Bathroom", Bathroom);
    v("LivingRoom", LivingRoom);
    v("Toys", Toys);
    v("Kitchen", Kitchen);
    v("Toffer", Toffer);
    v("Garden", Garden);
}

void CharacterBehaviourAudioClips::OnCreate() {
    // Reorders the stored list itself. If lines A, B, C become C, A, B, the first outfit change is
    // answered with C and the next with A, through NextLine.
    ListExtensions::Shuffle(Dressing.DressingActivityResponses.items());
}

} // namespace nuppi

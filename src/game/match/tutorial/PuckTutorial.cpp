/*
 * Sends a lesson puck to its spot, plays its sounds and, when it touches a pocket, asks
 * TutorialManager whether it may fall before the puck is scored.
 */
#include "game/match/tutorial/PuckTutorial.h"

#include "engine/physics/Collision.h"
#include "game/match/board/Hole.h"
#include "game/match/board/PVL_InGameAudioManager.h"
#include "game/match/tutorial/TutorialManager.h"

namespace Pelvar {

using Sounds = PVL_InGameAudioManager;

void PuckTutorial::MovePuck() {
    Sounds::Play(&Sounds::PuckWallHit);
    Halt();
    // While the collider is a trigger, OnTriggerStay ignores pockets, so the puck cannot drop as
    // it slides past one.
    circleCollider->IsTrigger = true;
    IsOnBoard = true;
    SlideToSpot();
}

void PuckTutorial::OnWallHit() {
    Sounds::Play(&Sounds::PuckWallHit);
}

void PuckTutorial::OnPuckHit() {
    AudioSource& source = *TutorialManager::Instance()->PucksAudio;
    if (!source.IsPlaying()) source.PlayOneShot(Sounds::Instance()->PuckFX[PickPuckHitSound()]);
}

void PuckTutorial::OnTriggerStay(const Collision& collision) {
    Hole* pocket = collision.Other.Get<Hole>();
    if (pocket && !HasFallen && !circleCollider->IsTrigger) DropPuck(*pocket, FallSeconds(Rb->Speed()));
}

void PuckTutorial::DropPuck(Hole& pocket, float seconds) {
    // A puck turned back has already been sent to its spot by TurnsBack, so no fall may start.
    if (TutorialManager::Instance()->TurnsBack(*this)) return;
    FallInto(pocket, seconds, [this] { TutorialManager::Instance()->ScorePuck(*this); });
}

}  // namespace Pelvar

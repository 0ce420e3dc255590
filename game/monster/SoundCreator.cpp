#include "game/monster/SoundCreator.h"

#include "game/audio/AudioPooler.h"
#include "game/core/EntryPoint.h"

void SoundCreator::OnTriggerEnter(engine::Collider&) {
    EntryPoint* root = EntryPoint::Instance();
    ::AudioPooler* pooler = root ? root->AudioPooler() : nullptr;
    if (!pooler) return;  // no sound service: nothing is played, so nothing can be heard
    pooler->PlaySound(_soundType, Transform().Position());
}

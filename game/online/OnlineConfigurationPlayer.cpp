/*
 * Gives an avatar its look and its name label. On spawn the owning peer writes its saved skin
 * values and nickname to the networked fields and turns on its camera; the other peers read the
 * fields, apply the look and create or update one label. NicknameText cleans the name at each
 * read, so the label does not depend on the sender having done so.
 */
#include "game/online/OnlineConfigurationPlayer.h"

#include <algorithm>
#include <cctype>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/appearance/CustomSkinActivator.h"
#include "game/core/EntryPoint.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/WorldUI.h"

namespace {
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string OnlineConfigurationPlayer::ShownName(const std::string& name) {
    if (!IsBlank(name)) return name;
    // Range excludes its upper bound, so the number runs from 1000 to 9999. The result has ten
    // characters, within the 16 that Clean keeps.
    return "Player" + std::to_string(engine::Random::Range(1000, 10000));
}

std::string OnlineConfigurationPlayer::NicknameText() const {
    return NickName::Clean(Nickname.Get().Value());
}

void OnlineConfigurationPlayer::OnSpawned() {
    if (!HasStateAuthority()) {
        CreateNameUI();
        return;
    }
    if (CustomSkinActivator* skin = _skinActivator.Get()) skin->GeneratePlayerSkinOnline();
    VisualData = *LocalData::visualData;
    // Cleaning comes before the blank test: a name of control characters alone becomes empty and
    // so gets the substitute.
    Nickname = ShownName(NickName::Clean(*LocalData::nickname));
    if (engine::Entity* camera = cameraFollow.Get()) camera->SetActive(true);
}

void OnlineConfigurationPlayer::OnAfterSpawned() { VisualChanged(); }

void OnlineConfigurationPlayer::NicknameChanged() { SetNickname(NicknameText()); }

void OnlineConfigurationPlayer::SetNickname(const std::string& nick) {
    // The owner's name comes from its own saved record, so it is not overwritten here.
    if (HasStateAuthority()) return;
    Nickname = nick;  // a local write, until the next authoritative state
    CreateNameUI();
}

void OnlineConfigurationPlayer::VisualChanged() {
    if (CustomSkinActivator* skin = _skinActivator.Get()) skin->ApplyValues(VisualData.Get());
}

void OnlineConfigurationPlayer::CreateNameUI() {
    engine::Entity* point = uiPoint.Get();
    // Without a set anchor the label follows the avatar's own transform.
    if (!point) point = &GetEntity();
    // One label per avatar: a later name is written into it.
    if (WorldUIText* label = nicknameUI.Get()) {
        label->Init(NicknameText(), point->Transform());
        return;
    }
    if (!namePrefab) return;
    engine::Entity* parent = nullptr;
    if (EntryPoint* root = EntryPoint::Instance())
        if (OnlineInterfaceManager* hub = root->OnlineInterfaceManager()) parent = hub->WorldCanvas();
    engine::Entity* copy =
        namePrefab->Instantiate(GetWorld(), point->Transform().Position(), glm::quat(1, 0, 0, 0), parent);
    WorldUIText* label = copy ? copy->GetComponent<WorldUIText>() : nullptr;
    if (!label) return;
    nicknameUI = label;
    label->Init(NicknameText(), point->Transform());
}

// The label goes only when the given player is this avatar's state authority; for another player
// it stays.
void OnlineConfigurationPlayer::DestroyName(engine::PlayerRef playerRef) {
    if (playerRef != StateAuthority()) return;
    if (WorldUIText* label = nicknameUI.Get()) engine::Destroy(&label->GetEntity());
}

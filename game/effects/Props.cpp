// The decorative props' behaviour.
#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/effects/CameraObserver.h"
#include "game/effects/Gpu_Instance.h"
#include "game/effects/ObjectFollow.h"
#include "game/effects/PianoRandom.h"
#include "game/effects/Rotator.h"
#include "game/effects/SkinHider.h"
#include "game/effects/TimerEvent.h"

void Rotator::OnFrame() {
    if (engine::Entity* target = _rotation.Get())
        target->Transform().Rotate({0.0f, _rotationSpeed * engine::Time::DeltaTime(), 0.0f});
}

void ObjectFollow::OnLateFrame() {
    if (engine::Entity* target = _target.Get())
        Transform().SetPosition(target->Transform().Position() + _offset);
}

void CameraObserver::OnFirstFrame() { _camera = engine::Camera::Main(); }

void CameraObserver::OnFrame() {
    engine::Camera* camera = _camera.Get();
    if (!camera) return;
    const glm::vec3 at = camera->Transform().Position();
    // At zero distance there is no direction to look in, so the rotation is left as it is.
    if (glm::length(at - Transform().Position()) > 0.0f) Transform().LookAt(at);
}

void SkinHider::FindAllSkins() {
    // The list and the map are rebuilt together, so every renderer listed has its material
    // recorded.
    _renderers.clear();
    _originalMaterials.clear();
    for (engine::MeshRenderer* renderer : GetEntity().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        // Tests only the object's own switch: a renderer whose parent is inactive is still taken,
        // one switched off itself is not.
        if (!renderer->GetEntity().ActiveSelf()) continue;
        _renderers.emplace_back(renderer);
        _originalMaterials[renderer] = renderer->GetMaterial();
    }
}

void SkinHider::Hide() {
    // Searches only while the list is empty. Searching again on a second Hide would record the
    // hiding material as the original, and Show could no longer bring the skin back.
    if (_renderers.empty()) FindAllSkins();
    for (const engine::Ref<engine::MeshRenderer>& renderer : _renderers)
        if (renderer) renderer->SetMaterial(_hideMaterial);
}

void SkinHider::Show() {
    for (const engine::Ref<engine::MeshRenderer>& renderer : _renderers) {
        if (!renderer) continue;
        // The map is keyed by raw pointer, so the reference is checked first and a destroyed
        // renderer is never looked up.
        auto kept = _originalMaterials.find(renderer.Get());
        if (kept != _originalMaterials.end()) renderer->SetMaterial(kept->second);
    }
}

void PianoRandom::Play() {
    engine::AudioSource* source = audioSource.Get();
    if (!source || audioClips.empty()) {
        engine::Log::Warning("PianoRandom: " + Name() + (source ? " has no clips" : " has no audio source"));
        return;
    }
    // The upper bound is the clip count, so with three clips the index is 0, 1 or 2.
    source->PlayOneShot(audioClips[engine::Random::Range(0, static_cast<int>(audioClips.size()))]);
}

void TimerEvent::InvokeEvent(float time) {
    // Raises the event after the given delay by way of InvokeTimer, which raises it at once when
    // called directly.
    Invoke([this] { InvokeTimer(); }, time);
}

void TimerEvent::InvokeTimer() { _timerEvent.Invoke(); }

void Gpu_Instance::OnCreate() {
    // A renderer set in the scene takes precedence over the one on this object.
    if (!m_Renderer) m_Renderer = GetEntity().GetComponent<engine::MeshRenderer>();
    engine::MeshRenderer* renderer = m_Renderer.Get();
    if (!renderer) return;
    const engine::MaterialRef& shared = renderer->GetMaterial();
    // The copy is complete before SetMaterial replaces the material that the reference above
    // points to. A renderer without a material gets a default one.
    renderer->SetMaterial(std::make_shared<engine::Material>(shared ? *shared : engine::Material{}));
}

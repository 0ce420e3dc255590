#pragma once
// A networked property: a member of a NetworkBehaviour, declared in order with its owner.
//
//   class Slot : public engine::NetworkBehaviour {
//   public:
//       engine::Networked<int> IsFull{this};
//       engine::Networked<engine::PlayerRef> Player{this, &Slot::ApplyPlayer};   // change callback
//       engine::Networked<engine::NetworkString<16>> Nickname{this};
//   };
//
// A change callback runs on every peer, the state authority included, in the render step, once per
// frame in which the property's authoritative value differs from the last one seen there; never
// for the initial value. It sees the whole block of the same update.
#include <span>

#include "engine/net/session/NetworkBehaviour.h"
#include "engine/net/session/NetworkWords.h"

namespace engine {

template <class T>
class Networked {
public:
    explicit Networked(NetworkBehaviour* owner) : owner_(owner), index_(owner->DeclareState(Words::kCount)) {}
    Networked(NetworkBehaviour* owner, const T& initial) : Networked(owner) { SetInitial(initial); }
    template <class B>
    Networked(B* owner, void (B::*onChanged)())
        : owner_(owner),
          index_(owner->DeclareState(Words::kCount, [owner, onChanged] { (owner->*onChanged)(); })) {}
    template <class B>
    Networked(B* owner, const T& initial, void (B::*onChanged)()) : Networked(owner, onChanged) {
        SetInitial(initial);
    }
    Networked(const Networked&) = delete;
    Networked& operator=(const Networked&) = delete;

    T Get() const {
        auto words = owner_->StateWords(index_, "read");
        return words.empty() ? Initial() : Words::Read(words);
    }
    void Set(const T& value) {
        auto words = owner_->StateWords(index_, "written");
        if (!words.empty()) Words::Write(value, words);
    }
    operator T() const { return Get(); }
    Networked& operator=(const T& value) {
        Set(value);
        return *this;
    }
    // The value the object starts with on every peer (a scene's or template's value); before spawn.
    void SetInitial(const T& value) {
        std::uint32_t words[Words::kCount];
        Words::Write(value, words);
        owner_->SetInitialWords(index_, words);
    }
    T Initial() const { return Words::Read(owner_->InitialWords(index_)); }

private:
    using Words = NetworkWords<T>;
    NetworkBehaviour* owner_;
    std::size_t index_;
};

}  // namespace engine

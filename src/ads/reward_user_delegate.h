#pragma once
// The reward callback handed to the rewarded-video call: no arguments, no result. Made from a
// method of a component (the component is held weakly: when it is gone, the call is dropped) or
// from a function that needs no owner.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

class RewardUserDelegate {
public:
    RewardUserDelegate() = default;
    template <class T>
    RewardUserDelegate(T* owner, void (T::*method)())
        : owner_(owner), hasOwner_(true), name_(OwnerName(owner)), call_([owner = Ref<T>(owner), method] {
              if (T* o = owner.get()) (o->*method)();
          }) {}
    // A callback that needs its owner (a method with arguments, say): dropped like a method's
    // when the owner is gone.
    template <class T, class F>
        requires(!std::is_member_function_pointer_v<F> && std::is_invocable_v<F&, T&>)
    RewardUserDelegate(T* owner, F fn)
        : owner_(owner), hasOwner_(true), name_(OwnerName(owner)), call_([owner = Ref<T>(owner), fn = std::move(fn)] {
              if (T* o = owner.get()) fn(*o);
          }) {}
    // A callback without an owner.
    explicit RewardUserDelegate(std::function<void()> fn) : call_(std::move(fn)) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    // False when the callback belongs to a component that is gone.
    bool OwnerAlive() const { return !hasOwner_ || static_cast<bool>(owner_); }
    const std::string& ownerName() const { return name_; }
    Component* owner() const { return owner_.get(); }
    void operator()() const {
        if (call_ && OwnerAlive()) call_();
    }

private:
    template <class T>
    static std::string OwnerName(T* owner) {
        return owner ? owner->componentType().name : std::string();
    }
    Ref<Component> owner_;
    bool hasOwner_ = false;
    std::string name_;
    std::function<void()> call_;
};

// A callback held in a field prints `none` when there is none (or its owner is gone), else the
// object of the component it calls, or `set` for one without an owner.
template <>
struct FieldOpsFor<RewardUserDelegate> {
    static const FieldOps& ops() {
        static const FieldOps o{
            .kind = FieldKind::Handle, .typeName = "callback", .toText = [](const void* f) -> std::string {
                const auto& d = *static_cast<const RewardUserDelegate*>(f);
                if (!d || !d.OwnerAlive()) return "none";
                Component* owner = d.owner();
                if (owner && owner->gameObject()) return owner->gameObject()->name;
                return "set";
            }};
        return o;
    }
};

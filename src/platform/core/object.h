#pragma once
// Object: the base of everything a scene holds (game objects, components) and of catalogue assets.
//
// Ref<T>: a weak handle to an Object. It is a small value type, default none. It reads as none
// (get() == nullptr, false in a test) once its target is destroyed: at the end of the frame in
// which Destroy was called, or when the target's scene is unloaded. Comparing two Refs compares
// their live targets, so every dead Ref equals none. Every reference the game keeps across frames
// (fields, static instances, owners of callbacks) is a Ref; raw pointers live for one call only.
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

class Object;

// Shared between an object and every Ref to it; the object clears it when it dies.
struct LifeToken {
    Object* object = nullptr;
};

// Thrown when a none reference is used like a live one. The engine catches it around every call
// into game code, logs it with the component that failed and goes on with the frame.
class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    Object(const Object& other);  // a copy is a new object: same name, new identity
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::string name;

    std::uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }

    // Marks the object as gone for every Ref; called by the engine when it really destroys it.
    void MarkDestroyed() { life_->object = nullptr; }

private:
    std::shared_ptr<LifeToken> life_;
    std::uint64_t id_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : ptr_(target), token_(target ? target->lifeToken() : nullptr) {}
    template <class U>
        requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

        // The live target, or nullptr.
        T* get() const { return token_ && token_->object ? ptr_ : nullptr; }
        explicit operator bool() const { return get() != nullptr; }

        T* operator->() const { return checked(); }
        T& operator*() const { return *checked(); }

        void reset() {
            ptr_ = nullptr;
            token_.reset();
        }

        friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
        friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
        friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    private:
        T* checked() const {
            T* p = get();
            if (!p) throw MissingReferenceError("a reference that reads as none was used");
            return p;
        }

        T* ptr_ = nullptr;
        std::shared_ptr<LifeToken> token_;
};

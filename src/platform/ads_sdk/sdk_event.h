#pragma once
// SdkEvent: a list of handlers that an outside SDK calls when something happens (an ad loaded, a
// fetch completed). Game code attaches handlers; the SDK calls every attached one, in the order
// they were attached, on the main thread.
//
//     MediationSdk::Events(AdFormat::Rewarded).loaded += [owner = Ref<Ads_Manager>(this)](...) {
//         if (owner) owner->OnRewardedAdLoadedEvent(...);
//     };
//
// Handlers keep their owners as Refs (the list never knows about owners). A handler may attach or
// detach handlers while it runs: the call goes to the handlers attached when it began, minus those
// detached meanwhile. A handler that throws is logged and the others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;
    using Id = std::uint64_t;

    // Attaches a handler; the id detaches it again. An empty function is not attached (id 0).
    Id Add(Handler handler) {
        if (!handler) return 0;
        entries_.push_back({++lastId_, std::move(handler)});
        return lastId_;
    }
    SdkEvent& operator+=(Handler handler) {
        Add(std::move(handler));
        return *this;
    }
    // True if the handler was attached.
    bool Remove(Id id) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->id == id) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() { entries_.clear(); }
    std::size_t Count() const { return entries_.size(); }

    // Called by the SDK (never by game code).
    void Invoke(Args... args) const {
        const std::vector<Entry> snapshot = entries_;
        for (const Entry& e : snapshot) {
            if (!Attached(e.id)) continue;  // detached by an earlier handler of this call
            try {
                e.handler(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("an SDK event handler failed: ") + ex.what());
            } catch (...) {
                Log::Error("an SDK event handler failed");
            }
        }
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    bool Attached(Id id) const {
        for (const Entry& e : entries_)
            if (e.id == id) return true;
        return false;
    }
    std::vector<Entry> entries_;
    Id lastId_ = 0;
};

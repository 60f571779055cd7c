#pragma once
// Classes that hold only statics (RenderSettings, Cursor, ...) and no component: registering them
// under their name lets scenario paths read `Class.staticField` the same way as a component's
// statics. Such a type has no instances, so `expect count` finds none and `Class` alone is none.
//
//     struct RenderSettings {
//         static inline float ambientIntensity = 1;
//         static void reflectStatic(Reflector& r) { r.field("ambientIntensity", ambientIntensity); }
//     };
//     // render_settings.cpp:  BRAINROTS_REGISTER_STATIC_CLASS(RenderSettings)
#include "platform/core/component.h"

template <class T>
const ComponentType& StaticClassTypeOf(const char* name) {
    static const ComponentType type = [name] {
        ComponentType t;
        t.name = name;
        t.isInstance = [](const Component*) { return false; };
        t.reflectStatics = [](Reflector& r) { T::reflectStatic(r); };
        return t;
    }();
    return type;
}

#define BRAINROTS_REGISTER_STATIC_CLASS(Class)                                                               \
    namespace {                                                                                              \
    const bool registeredStatic_##Class = (ComponentRegistry::Add(&StaticClassTypeOf<Class>(#Class)), true); \
    }

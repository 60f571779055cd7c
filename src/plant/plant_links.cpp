#include "plant/plant_links.h"

#include <string>

#include "platform/core/log.h"

namespace plant_links {

void TellTutorial(const char* stepEvent) {
    const ComponentType* type = ComponentRegistry::Find("TutorialManager");
    if (!type || !type->publishedInstance) return;
    Component* tutorial = type->publishedInstance();
    if (!tutorial) return;
    Reflector r;
    tutorial->Reflect(r);
    const MethodInfo* m = r.findMethod(stepEvent);
    std::string error;
    if (!m || !m->invoke(tutorial, {}, &error))
        Log::Warning(std::string("TutorialManager has no step event ") + stepEvent + "()" + (error.empty() ? "" : ": " + error));
}

BrainrotData* BrainrotEntryOf(const GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->components()) {
        if (c->life().destroying || c->componentType().name != "BrainrotHealth") continue;
        Reflector r;
        r.wantMethods = false;
        c->Reflect(r);
        const FieldView* f = r.findField("brainrotData");
        if (!f || f->ops->kind != FieldKind::Reference || !f->ops->getRef) return nullptr;
        return dynamic_cast<BrainrotData*>(f->ops->getRef(f->ptr));
    }
    return nullptr;
}

}  // namespace plant_links

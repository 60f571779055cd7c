/*
 * Calls a tutorial step by name through the reflection registry. An unregistered type or absent
 * instance ends quietly; a missing or failing method logs a warning, with the error text if there
 * is one.
 */
#include "plant/plant_links.h"

#include <string>

#include "platform/core/log.h"

namespace plant_links {

void TellTutorial(const char* stepEvent) {
    const ComponentType* type = ComponentRegistry::Find("TutorialManager");
    if (!type || !type->publishedInstance) return;
    Component* tutorial = type->publishedInstance();
    if (!tutorial) return;
    const MethodInfo* m = ReflectionOf(*tutorial).findMethod(stepEvent);
    std::string error;
    if (!m || !m->invoke(tutorial, {}, &error))
        Log::Warning(std::string("TutorialManager has no step event ") + stepEvent + "()" +
                     (error.empty() ? "" : ": " + error));
}

}  // namespace plant_links

#include "menu/progress_bar_controller.h"

#include <cmath>
#include <limits>

#include "platform/core/world.h"

BRAINROTS_REGISTER_COMPONENT(ProgressBarController)

void ProgressBarController::Start() { StartCoroutine(FillProgressBar()); }

int ProgressBarController::Percentage(float elapsed, float total) {
    const float p = elapsed / total * 100.0f;
    if (!std::isfinite(p)) return 0;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    const float rounded = std::nearbyint(p);
    if (rounded >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (rounded <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(rounded);
}

void ProgressBarController::Draw(const std::string& text, float fill) {
    if (Text* t = percentageText.get()) t->text = text;
    if (Image* bar = progressBar.get()) bar->set_fillAmount(fill);
}

Sequence ProgressBarController::FillProgressBar() {
    float elapsed = 0;
    // A duration that is not a number, or none at all, shows the full bar at once.
    while (elapsed < duration) {
        Draw(std::to_string(Percentage(elapsed, duration)) + "%", elapsed / duration);
        elapsed += Time::deltaTime;
        co_await NextFrame{};
    }
    Draw("100%", 1.0f);
}

#pragma once
// Fills a bar and a percentage text once, over `duration` seconds of game time from its start,
// and then stays at 100%.
#include <string>

#include "platform/core/component.h"
#include "platform/ui/ui.h"

class ProgressBarController : public Component {
public:
    Ref<Text> percentageText;  // optional
    Ref<Image> progressBar;    // optional
    float duration = 5.0f;

    void Start() override;
    Sequence FillProgressBar();

    // The whole percentage shown at `elapsed` of `total` seconds, halves to the even neighbour.
    static int Percentage(float elapsed, float total);

    template <class V>
    void reflect(V& v) {
        v.field("percentageText", percentageText);
        v.field("progressBar", progressBar);
        v.field("duration", duration);
    }
    BRAINROTS_COMPONENT(ProgressBarController)

private:
    void Draw(const std::string& text, float fill);
};

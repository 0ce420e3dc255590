#pragma once
// The loading scene's progress bar: fills its image as the scene loader reports progress.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"

class ProgressBar : public engine::Component {
public:
    engine::Ref<engine::Image> bar;  // a fillable image, set in the scene

    void FillBar(float progress);

    // Listens to the composition root's scene loader from its first frame until it is destroyed.
    void OnFirstFrame() override;
    void OnDestroyed() override;

private:
    engine::Subscription progress_;
};

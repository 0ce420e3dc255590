#pragma once
// On a screen that shows the banner: shown while this is enabled, hidden when it is destroyed.
#include "engine/core/Component.h"

class BannerView : public engine::Component {
public:
    void OnActivate() override;
    void OnDestroyed() override;
};

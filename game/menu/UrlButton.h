#pragma once
// A button that opens a web address with the platform's URL opener.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class UrlButton : public engine::Component {
public:
    engine::Ref<engine::Button> _button;
    std::string _url;

    void OnFirstFrame() override;
};

#pragma once
// The one error panel of the online scenes: it shows only the newest message (a second error
// replaces the first, there is no queue); closing it raises onCloseError, which the lobby listens to.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"

class ErrorView : public engine::Component {
public:
    static inline engine::PerWorld<engine::Event<>> onCloseError;

    engine::Ref<engine::Label> errorText;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Entity> errorViewObject;

    void ShowError(const std::string& errorMes);
    void CloseError();
    bool IsShown() const;

    void OnFirstFrame() override;
};

#pragma once
// One line of the caught feed: the catcher's name followed by the word for "caught" in red. A row
// is a copy of the canvas's row template; its clip ends with DestroyRow.
#include <string>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Label.h"

class CatcherRow : public engine::Component {
public:
    engine::Ref<engine::Label> _messageText;

    // A new row from `rowTemplate` (whose root carries a CatcherRow) under `parent`, at its
    // origin with no rotation and scale one, showing nick and message. nullptr (logged) when the
    // template has no CatcherRow at its root.
    static CatcherRow* ShowCatcherRow(const engine::ObjectTemplate& rowTemplate, const std::string& nick,
                                      const std::string& message, engine::Transform& parent);
    static std::string RowText(const std::string& nick, const std::string& message);

    void SetText(const std::string& nick, const std::string& message);
    // Called by the animation event at the end of the row's clip.
    void DestroyRow();
};

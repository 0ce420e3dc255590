/*
 * Builds one feed row from a template: the copy is placed under its parent, given its text and
 * only then activated.
 */
#include "game/hud/CatcherRow.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

// The colour tags enclose the message only, so the nick keeps the label's own colour.
std::string CatcherRow::RowText(const std::string& nick, const std::string& message) {
    return nick + " <color=#d31212>" + message + "</color>";
}

void CatcherRow::SetText(const std::string& nick, const std::string& message) {
    if (auto* label = _messageText.Get()) label->SetText(RowText(nick, message));
}

CatcherRow* CatcherRow::ShowCatcherRow(const engine::ObjectTemplate& rowTemplate, const std::string& nick,
                                       const std::string& message, engine::Transform& parent) {
    engine::Entity& parentEntity = parent.GetEntity();
    auto* row = rowTemplate.Instantiate<CatcherRow>(parentEntity.GetWorld(), parent.Position(),
                                                    parent.Rotation(), &parentEntity);
    if (!row) {
        engine::Log::Error("CatcherRow: the row template '" + rowTemplate.Name() +
                           "' has no CatcherRow at its root");
        return nullptr;
    }
    engine::Transform& t = row->Transform();
    // The copy was placed by the parent's world pose; setting the local values puts it exactly on
    // the parent, whatever offset or scale the template had.
    t.SetLocalPosition(glm::vec3(0.0f));
    t.SetLocalRotation(glm::quat(1, 0, 0, 0));
    t.SetLocalScale(glm::vec3(1.0f));
    row->SetText(nick, message);
    row->GetEntity().SetActive(true);
    return row;
}

// Destroys the row's whole entity, not just this component.
void CatcherRow::DestroyRow() { GetWorld().Destroy(&GetEntity()); }

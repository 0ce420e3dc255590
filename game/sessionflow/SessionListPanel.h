#pragma once
// The session flow's session browser. Shown at its creation, it enters the custom lobby "GameMode"
// and lists its visible sessions, one row each, as each list arrives and whenever the panel is
// enabled again; a row's join button starts that session. A lobby that cannot be joined hides the
// browser.
#include <memory>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/net/wire/SessionInfo.h"
#include "game/sessionflow/SceneReference.h"

namespace engine {
class Entity;
class Label;
}  // namespace engine
class App;
class CreateSessionPanel;
class HostSessionItem;

class SessionListPanel : public engine::Component {
public:
    static constexpr const char* kLobbyId = "GameMode";

    engine::Ref<engine::Label> _header;                              // no behaviour
    engine::Ref<engine::Label> _error;                               // no behaviour
    std::shared_ptr<engine::ObjectTemplate> _hostSessionItemPrefab;  // root HostSessionItem
    engine::Ref<CreateSessionPanel> _createSessionPanel;
    engine::Ref<engine::Entity> sessionList;  // the rows' parent

    void Show();
    void Hide();
    void UpdateSessionList();
    void RemovePrevSession();
    void AddAvailableSessionsToList(const std::vector<engine::SessionInfo>& sessions);
    // The lobby's handler: the rows follow every list; none means the lobby could not be joined.
    void OnSessionListUpdated(const std::vector<engine::SessionInfo>* sessions);
    void OnShowNewSessionUI();
    void OnJoin(const engine::SessionInfo& info, const ContainerData& data);

    // The rows shown now (not those being removed).
    std::vector<HostSessionItem*> Rows() const;

    void OnCreate() override;
    void OnActivate() override;

private:
    engine::Ref<App> _app;
};

/*
 * Keeps the browser's rows equal to the lobby's latest list. Show() clears the rows, finds the App
 * and enters the lobby; each list then comes back through OnSessionListUpdated(), which removes
 * the old rows and builds new ones. Enabling the panel redraws from the list the App last stored,
 * without asking the lobby again. A row's join goes through OnJoin() to the App. Hide() also
 * disconnects, so it ends the connection as well as the view.
 */
#include "game/sessionflow/SessionListPanel.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/sessionflow/App.h"
#include "game/sessionflow/CreateSessionPanel.h"
#include "game/sessionflow/HostSessionItem.h"

void SessionListPanel::OnCreate() { Show(); }

void SessionListPanel::OnActivate() { UpdateSessionList(); }

void SessionListPanel::Show() {
    GetEntity().SetActive(true);
    _app = App::FindInstance();
    // An empty list clears the rows; a null pointer would instead mean failure and hide the panel.
    const std::vector<engine::SessionInfo> none;
    OnSessionListUpdated(&none);
    App* app = _app.Get();
    if (!app) {
        engine::Log::Error("SessionListPanel: no App in the loaded scenes");
        return;
    }
    // The App keeps the handler and may outlive this panel, so the handler checks a Ref instead of
    // holding a bare pointer.
    engine::Ref<SessionListPanel> self = this;
    app->EnterLobby(kLobbyId,
                    [self](const std::vector<engine::SessionInfo>* sessions) {
                        if (SessionListPanel* panel = self.Get()) panel->OnSessionListUpdated(sessions);
                    })
        .Forget();
}

void SessionListPanel::Hide() {
    if (CreateSessionPanel* create = _createSessionPanel.Get()) create->Hide();
    if (App* app = _app.Get()) app->Disconnect();
    GetEntity().SetActive(false);
}

void SessionListPanel::OnSessionListUpdated(const std::vector<engine::SessionInfo>* sessions) {
    if (!sessions) {
        Hide();
        engine::Log::Info("Failed to join lobb");
        return;
    }
    // The rows are rebuilt from each list, so none is left behind hidden.
    RemovePrevSession();
    AddAvailableSessionsToList(*sessions);
}

void SessionListPanel::UpdateSessionList() {
    _app = App::FindInstance();
    RemovePrevSession();
    if (App* app = _app.Get()) AddAvailableSessionsToList(app->createdSessions);
}

void SessionListPanel::RemovePrevSession() {
    engine::Entity* list = sessionList.Get();
    if (!list) return;
    // Copied first, so that destroying rows cannot disturb the list being walked.
    const std::vector<engine::Transform*> rows = list->Transform().Children();
    for (engine::Transform* child : rows) engine::Destroy(&child->GetEntity());
}

void SessionListPanel::AddAvailableSessionsToList(const std::vector<engine::SessionInfo>& sessions) {
    engine::Entity* list = sessionList.Get();
    if (!list || !_hostSessionItemPrefab) return;
    engine::Ref<SessionListPanel> self = this;
    for (const engine::SessionInfo& info : sessions) {
        // Sessions are joined by name, so one without a name gets no row.
        if (!info.isVisible || info.name.empty()) continue;
        HostSessionItem* row = _hostSessionItemPrefab->Instantiate<HostSessionItem>(
            GetWorld(), glm::vec3(0), glm::quat(1, 0, 0, 0), list);
        if (!row) continue;
        row->Setup(info, [self](const engine::SessionInfo& joined, const ContainerData& data) {
            if (SessionListPanel* panel = self.Get()) panel->OnJoin(joined, data);
        });
    }
}

std::vector<HostSessionItem*> SessionListPanel::Rows() const {
    std::vector<HostSessionItem*> rows;
    // Destruction is deferred: just after a rebuild the old rows can still be children, and
    // counting them would list sessions twice.
    if (engine::Entity* list = sessionList.Get())
        for (engine::Transform* child : list->Transform().Children())
            if (!child->GetEntity().IsDestroyPending())
                if (auto* row = child->GetEntity().GetComponent<HostSessionItem>()) rows.push_back(row);
    return rows;
}

void SessionListPanel::OnShowNewSessionUI() {
    if (CreateSessionPanel* create = _createSessionPanel.Get()) create->Show();
}

void SessionListPanel::OnJoin(const engine::SessionInfo& info, const ContainerData& data) {
    if (App* app = _app.Get()) app->JoinSession(info, &data);
}

#pragma once
// The emote panel, a view of the online interface hub: a button that opens and closes the list of
// emotes, the list (one button per emote of the shared list, made once at the hub's Init, captions
// in the language of that moment), and the message feed's area, shown while the list is closed.
// Only the emotes of the current context (room or match) show; the monster's player has no panel
// during the match.
//
// Besides the mouse and touch on its buttons: T (or a gamepad's Select) opens and closes the list,
// the digits 1 to 9 and 0 pick the first ten emotes shown while it is open. Opening the list selects
// its first emote for the gamepad's and keyboard's UI navigation; in a match, where the cursor is
// locked, the list frees it while open (as the match's other choosing panels do) and locks it again
// when it closes.
#include <glm/vec2.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/ObjectTemplate.h"
#include "engine/core/Component.h"
#include "engine/core/Entity.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/PerWorld.h"
#include "engine/ui/Button.h"
#include "game/core/EmotionList.h"
#include "game/online/IHideForcibly.h"

class EmotionButton;

class EmotionsHUDView : public engine::Component, public IHideForcibly {
public:
    // The local player picked an emote (its type).
    static inline engine::PerWorld<engine::Event<int>> OnEmotion;

    // ---- set in the template ----
    engine::Ref<engine::Button> emotionActivateButton;
    engine::Ref<engine::Entity> emotionListPanel;
    engine::Ref<engine::Entity> emotionHud;
    std::shared_ptr<engine::ObjectTemplate> prefabButton;  // an EmotionButton
    engine::Ref<engine::Entity> container;
    engine::Ref<engine::Entity> messageViewerObject;
    // Where the feed's area sits in each context (its anchored position, when given): the room's
    // slot characters and the match's counters and stick want it in different corners.
    std::optional<glm::vec2> roomFeedPosition;
    std::optional<glm::vec2> gameFeedPosition;

    std::vector<engine::Ref<EmotionButton>> emotions;
    MessageContextType currentContext = MessageContextType::Room;
    bool isMonster = false;

    void Init();
    void CreateButtons();
    void InitSubscribing();
    void ShowEmotionsList();
    void SetEmotion(EmotionType emotionType);
    void SetRoomContext();
    void SetGamePlayContext();
    void SetIsMonster(bool monster) { isMonster = monster; }
    void FilterMessageList();
    bool IsNeedShowNow(EmotionType emotionType) const;
    void InitShowing();
    void ShowEmotionHud();
    void HideEmotionHud();
    void HideForcibly() override { HideEmotionHud(); }
    const EmotionData* GetEmotion(EmotionType emotionType) const;

    bool IsListShown() const { return _isShowNow; }
    bool IsHudShown() const;
    // The buttons of the current context, in list order.
    std::vector<EmotionButton*> ShownButtons() const;

    void OnFrame() override;
    void OnDestroyed() override;

private:
    void ReadDevices();
    void OnListOpened();
    void OnListClosed();
    void PlaceFeed(const std::optional<glm::vec2>& position);

    bool _isShowNow = false;
    bool _initialized = false;
    bool _freedCursor = false;  // the list freed the match's locked cursor
    engine::Ref<engine::Button> activateBound_;
    engine::SubscriptionId activateId_ = 0;
    std::vector<engine::SubscriptionId> buttonIds_;
    bool toggleHeld_ = false;
    bool selectHeld_ = false;
    unsigned digitsHeld_ = 0;
};

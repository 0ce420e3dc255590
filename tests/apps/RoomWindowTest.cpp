// The online room as a player sees it in a 1280x720 window: three games side by side in one room,
// the window on the host's. Every taken slot's Nibbet and floating nickname are in the frame, drawn
// over the stage; the free slots show nothing.
#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "content/scenes/SceneNames.h"
#include "content/ui/SpritePictures.h"
#include "engine/render/Camera.h"
#include "engine/window/GameWindow.h"
#include "game/core/SceneLoader.h"
#include "game/online/NetworkManager.h"
#include "game/online/OnlineInterfaceManager.h"
#include "game/online/OnlineRoomManager.h"
#include "game/online/RoomPlayerPoint.h"
#include "game/persistence/Progress.h"
#include "support/GameSet.h"

namespace {

// Runs three whole games in step and draws the first, the host's, in a real window. The helpers
// name a game by its index and enter it with set->In(i) before they use the static
// NetworkManager::Instance(), which takes no argument to tell the games apart.
class RoomWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!engine::GameWindow::DisplayAvailable())
            GTEST_SKIP() << "no display: run through tests/apps/with_xvfb.sh (needs the xvfb package)";
        SpritePictures::Register();
        engine::WindowOptions options;
        options.size = {1280, 720};
        options.vsync = false;
        std::string error;
        window = engine::GameWindow::Open(options, &error);
        ASSERT_TRUE(window) << error;
        // All three games start from the same progress, so the players differ only by what the
        // test gives them.
        set.emplace(std::vector<std::string>(3, testing_support::OfflineGame::kDefaultProgress));
        window->Attach(*(*set)[0].world);
    }
    // Detaches while the host's world still exists, then ends the games, and closes the window
    // last.
    void TearDown() override {
        if (window) window->Detach();
        set.reset();
        window.reset();
    }
    // Counts simulated time, kDt a step, not real time. The condition is tested before each step
    // and once more at the end, so one met by the very last step still counts.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0; t < seconds; t += testing_support::GameSet::kDt) {
            if (done()) return true;
            window->PumpEvents();
            set->Step();
            window->Present();
        }
        return done();
    }
    Network::OnlineRoomManager* Manager(int i) {
        return (*set)[i].world->FindObjectOfType<Network::OnlineRoomManager>();
    }
    bool InLobby(int i) {
        auto in = set->In(i);
        return NetworkManager::Instance() != nullptr;
    }
    // Asks the host's room for the slot of game i's local player, so it turns true only once the
    // host knows that player. Room, service and runner may each be absent early on, hence the
    // checks before SlotOf.
    bool Seated(int i) {
        auto* room = Manager(0);
        auto in = set->In(i);
        NetworkManager* service = NetworkManager::Instance();
        return room && service && service->Runner() && room->SlotOf(service->Runner()->LocalPlayer());
    }

    std::unique_ptr<engine::GameWindow> window;
    // Optional because the games are built in SetUp, after the display check and the window.
    std::optional<testing_support::GameSet> set;
};

TEST_F(RoomWindow, ThreePlayersStandDressedAndNamedInTheFrame) {
    for (int i = 0; i < 3; ++i) {
        auto in = set->In(i);
        (*set)[i].root->SceneLoader()->LoadScene(Scenes::OnlineLobby);
    }
    ASSERT_TRUE(RunUntil(
        [&] {
            // All three games must be ready in the same frame, with the lobby's interface present,
            // no scene loading and the network service there.
            for (int i = 0; i < 3; ++i)
                if (!(*set)[i].root->OnlineInterfaceManager() || (*set)[i].root->SceneLoader()->IsBusy() ||
                    !InLobby(i))
                    return false;
            return true;
        },
        30));
    // Players enter one at a time, each seated before the next starts: the room exists before
    // anyone connects to it, and the slots are expected to fill in the order 0, 1, 2.
    for (int i = 0; i < 3; ++i) {
        {
            auto in = set->In(i);
            SkinProgress& skins = (*set)[i].root->Progress().skinProgress;
            // Set before joining, with different values for each player: the first wears hat 1,
            // body 1 and skin 2, the third hat 3, body 3 and skin 4.
            skins.EquipSkin(CustomSkinType::Hats, 1 + i);
            skins.EquipSkin(CustomSkinType::Bodies, 1 + i);
            skins.nibbetSkin = 2 + i;
            if (i == 0)
                NetworkManager::Instance()->CreateRoomFast("Window room", 5, 90, {}, {}, false);
            else
                NetworkManager::Instance()->ConnectToSession("Window room", 5, 90, {}, false);
        }
        ASSERT_TRUE(RunUntil([&] { return Seated(i); }, 30));
    }
    // Checks all three together, since an earlier player could have dropped out while a later one
    // joined.
    ASSERT_TRUE(RunUntil([&] { return Seated(0) && Seated(1) && Seated(2); }, 30));
    // The condition is never met, so this simply runs half a second more before the picture is
    // taken.
    RunUntil([] { return false; }, 0.5);

    const std::filesystem::path file = std::filesystem::temp_directory_path() / "nibbet-room-shot.png";
    ASSERT_TRUE(window->SaveScreenshot(file));
    // Keeps a copy at the path in this variable, if set; it must happen before the file is removed
    // below.
    if (const char* keep = std::getenv("NIBBET_ROOM_SHOT"))
        std::filesystem::copy_file(file, keep, std::filesystem::copy_options::overwrite_existing);
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 3);
    std::filesystem::remove(file);
    ASSERT_TRUE(data);
    ASSERT_EQ(glm::ivec2(w, h), glm::ivec2(1280, 720));
    auto pixel = [&](glm::vec2 at) {  // screen point, bottom-left origin
        // Image rows run from the top, so a screen height of 200 becomes row 720 - 1 - 200 = 519.
        const int x = static_cast<int>(at.x), y = h - 1 - static_cast<int>(at.y);
        const unsigned char* p = data + (static_cast<std::size_t>(y) * w + x) * 3;
        return glm::ivec3(p[0], p[1], p[2]);
    };
    const engine::Camera& camera = *engine::Camera::Main();
    for (std::size_t s = 0; s < Manager(0)->points.size(); ++s) {
        SCOPED_TRACE("slot " + std::to_string(s));
        const Network::RoomPlayerPoint& point = *Manager(0)->points[s];
        const glm::vec3 base = point.GetEntity().Transform().Position();
        // The body's centre, and the stage just beside it, where a free slot shows the same.
        const glm::vec3 body = camera.WorldToScreenPoint(base + glm::vec3(0, 0.5f, 0));
        const glm::vec3 side = camera.WorldToScreenPoint(base + glm::vec3(0.75f, 0.5f, 0));
        ASSERT_TRUE(body.x > 0 && body.x < w && body.y > 0 && body.y < h) << "outside the frame";
        // One comparison serves both cases: for slots 0 to 2 the two pixels must differ, from slot
        // 3 on they must be equal.
        EXPECT_EQ(pixel(body) != pixel(side), s < 3) << "a taken slot shows its Nibbet, a free one nothing";
        // The nickname over it lies in the frame too.
        const glm::vec3 label = camera.WorldToScreenPoint(base + glm::vec3(0, 1.5f, 0));
        // Heights count from the bottom, so in a 720-high frame the point must stay below 660,
        // leaving 60 pixels for the text above it.
        EXPECT_TRUE(label.y > 0 && label.y < h - 60) << "the nickname is cut off by the top";
    }
    stbi_image_free(data);
}

}  // namespace

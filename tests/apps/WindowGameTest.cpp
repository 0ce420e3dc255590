// The game in a real window (under Xvfb in CI): the launcher reaches a level, draws a few hundred
// frames and writes a screenshot that shows a scene and the HUD; the windowed game played through
// SDL's own event queue: walk forward, look, jump, pause and continue; and what the menu's shops
// really draw.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "XWindowGeometry.h"
#include "content/characters/NibbetModel.h"
#include "content/ui/SpritePictures.h"
#include "engine/core/Entity.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/window/GameWindow.h"
#include "game/hud/HUD.h"
#include "game/menu/Menu.h"
#include "game/rules/Booster.h"
#include "game/rules/BoosterView.h"
#include "game/shop/CustomSkinFolder.h"
#include "game/shop/CustomSkinItem.h"
#include "support/OfflineGame.h"

namespace {

#define SKIP_WITHOUT_DISPLAY()                   \
    if (!engine::GameWindow::DisplayAvailable()) \
    GTEST_SKIP() << "no display: run through tests/apps/with_xvfb.sh (needs the xvfb package)"

struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    glm::ivec3 At(int x, int y) const {  // y from the top
        const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
        return {p[0], p[1], p[2]};
    }
};

Image LoadPng(const std::filesystem::path& file) {
    Image image;
    int channels = 0;
    unsigned char* data = stbi_load(file.c_str(), &image.width, &image.height, &channels, 3);
    if (!data) return image;
    image.rgb.assign(data, data + static_cast<std::size_t>(image.width) * image.height * 3);
    stbi_image_free(data);
    return image;
}

int Luma(glm::ivec3 c) { return (c.r * 3 + c.g * 6 + c.b) / 10; }

// The share of a region's pixels that stand out from their row's typical colour: a sky gradient or
// a flat panel gives none, text and icons give plenty.
double Detail(const Image& image, int x0, int y0, int x1, int y1) {
    int standing = 0, total = 0;
    for (int y = y0; y < y1; ++y) {
        std::vector<int> row;
        for (int x = x0; x < x1; ++x) row.push_back(Luma(image.At(x, y)));
        std::vector<int> sorted = row;
        std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
        const int median = sorted[sorted.size() / 2];
        for (int l : row) standing += std::abs(l - median) > 30;
        total += static_cast<int>(row.size());
    }
    return total ? static_cast<double>(standing) / total : 0.0;
}

std::filesystem::path TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nibbet-window-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(WindowSmokeTest, TheLauncherReachesTheFirstLevelAndDrawsItWithTheHud) {
    SKIP_WITHOUT_DISPLAY();
    const std::filesystem::path dir = TempFolder();
    ASSERT_FALSE(dir.empty());
    const std::filesystem::path shot = dir / "shot.png", log = dir / "log.txt";
    // A first start (the tutorial's level) whose advert question was already answered, so no
    // panel dims the view.
    std::ofstream(dir / "prefs.json") << R"({"AdConsent":0})";
    const std::string command = std::string("'") + NIBBET_GAME_EXE +
                                "' --windowed --size 1280x720 --frames 400" + " --data-dir '" + dir.string() +
                                "' --screenshot '" + shot.string() + "' 2>'" + log.string() + "'";
    const int status = std::system(command.c_str());
    const std::string output = ReadAll(log);
    ASSERT_EQ(status, 0) << output;
    EXPECT_NE(output.find("window: OpenGL"), std::string::npos) << output;
    EXPECT_NE(output.find("' built"), std::string::npos) << "no level was built:\n" << output;

    const Image image = LoadPng(shot);
    ASSERT_EQ(image.width, 1280);
    ASSERT_EQ(image.height, 720);
    std::set<int> colours;
    for (std::size_t i = 0; i + 2 < image.rgb.size(); i += 3 * 97)
        colours.insert(image.rgb[i] << 16 | image.rgb[i + 1] << 8 | image.rgb[i + 2]);
    EXPECT_GT(colours.size(), 50u) << "the screenshot is blank or nearly one colour";
    // The key counter sits in the top-left corner of the HUD.
    EXPECT_GT(Detail(image, 0, 0, 320, 140), 0.02) << "no HUD in the key counter's corner";
    std::filesystem::remove_all(dir);
}

// The whole game on a fake clock (OfflineGame) with a real window attached: every frame pumps
// SDL's queue, runs the world (which draws) and presents, as the launcher does.
class WindowGame : public ::testing::Test {
protected:
    // A window of `size` on the whole game at the menu: tutorials finished, the advert question
    // answered and the daily reward not due, so nothing stands over the menu or the level.
    void Open(glm::ivec2 size) {
        SpritePictures::Register();  // as the launcher does
        engine::WindowOptions options;
        options.size = size;
        options.vsync = false;
        std::string error;
        window = engine::GameWindow::Open(options, &error);
        ASSERT_TRUE(window) << error;
        game = std::make_unique<testing_support::OfflineGame>(
            R"({"globalProgress":{"softCurrency":100,"hardCurrency":5,"tutorialCompleted":true,"tutorialStep":1},"rewardProgress":{"lastReward":"2200-01-01T00:00:00Z"}})",
            7, [](engine::World&) { engine::Preferences::Store().SetInt("AdConsent", 0); });
        window->Attach(*game->world);
    }
    void TearDown() override {
        if (window) window->Detach();
        game.reset();
        window.reset();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            window->PumpEvents();
            game->Step();
            window->Present();
        }
    }
    // One frame, read back before it is presented (rows from the top).
    Image Snapshot() {
        window->PumpEvents();
        game->Step();
        Image image;
        const glm::ivec2 size = window->DrawableSize();
        image.width = size.x;
        image.height = size.y;
        std::vector<unsigned char> rows(static_cast<std::size_t>(size.x) * size.y * 3);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, size.x, size.y, GL_RGB, GL_UNSIGNED_BYTE, rows.data());
        const std::size_t stride = static_cast<std::size_t>(size.x) * 3;
        for (int y = size.y - 1; y >= 0; --y)
            image.rgb.insert(image.rgb.end(), rows.begin() + y * stride, rows.begin() + (y + 1) * stride);
        window->Present();
        return image;
    }
    void Push(SDL_Event e) {
        e.key.windowID = SDL_GetWindowID(window->Handle());
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        Push(e);
    }
    void Tap(SDL_Scancode code) {
        Key(code, true);
        Frames(2);
        Key(code, false);
        Frames(2);
    }
    void MouseMove(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window->Handle());
        e.motion.x = 320;
        e.motion.y = 180;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // A left click at a screen point (pixels from the bottom-left, y up).
    void Click(glm::vec2 screenPoint) {
        const glm::ivec2 drawable = window->DrawableSize();
        int w = 0, h = 0;
        SDL_GetWindowSize(window->Handle(), &w, &h);
        const int x = static_cast<int>(screenPoint.x * w / drawable.x);
        const int y = static_cast<int>((drawable.y - screenPoint.y) * h / drawable.y);
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.windowID = SDL_GetWindowID(window->Handle());
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = x;
            e.button.y = y;
            ASSERT_EQ(SDL_PushEvent(&e), 1);
            Frames(2);
        }
    }
    // A click in the middle of what `c` shows.
    void ClickOn(const engine::Component& c) {
        const auto rect = c.GetEntity().GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect) << c.GetEntity().Name();
        Click(rect->Center());
    }
    float CameraYaw() const {
        const glm::vec3 f = engine::Camera::Main()->Transform().Forward();
        return glm::degrees(std::atan2(f.x, f.z));
    }

    std::unique_ptr<engine::GameWindow> window;
    std::unique_ptr<testing_support::OfflineGame> game;
};

class WindowDriveTest : public WindowGame {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        Open({640, 360});
        ASSERT_TRUE(game->StartLevel(Scenes::House, GameplayType::Nibbet));
        Frames(30);  // the level settles; the window's queue is drained
    }
};

class WindowMenuTest : public WindowGame {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        Open({640, 360});
        Frames(10);
        menu = game->world->FindObjectOfType<Menu>();
        ASSERT_TRUE(menu);
    }
    Menu* menu = nullptr;
};

// Fullscreen and back from a window of another size than the desktop's. Xvfb has no window
// manager, where SDL once kept the fullscreen size after the way back and the layout stayed
// cropped at it: after every toggle the window, SDL's drawable, the screen the UI lays out for and
// the menu's canvas all have the size the X server shows.
class WindowToggleTest : public WindowGame {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DISPLAY();
        Open({800, 600});
        Frames(10);
    }
};

TEST_F(WindowToggleTest, AfterEveryFullscreenToggleTheCanvasesFitTheWindowTheServerShows) {
    const std::optional<glm::ivec2> windowed = XWindowSize(window->Handle());
    if (!windowed) GTEST_SKIP() << "not on X11";
    ASSERT_EQ(*windowed, glm::ivec2(800, 600));
    Menu* menu = game->world->FindObjectOfType<Menu>();
    ASSERT_TRUE(menu);
    const auto* canvas = menu->GetEntity().GetComponent<engine::RectTransform>();
    for (bool fullscreen : {true, false, true, false}) {
        Tap(SDL_SCANCODE_F11);
        Frames(3);
        ASSERT_EQ(window->IsFullscreen(), fullscreen);
        const glm::ivec2 shown = XWindowSize(window->Handle()).value_or(glm::ivec2(0));
        if (!fullscreen) {
            EXPECT_EQ(shown, *windowed) << "not back to its own size";
        }
        EXPECT_EQ(window->DrawableSize(), shown) << (fullscreen ? "fullscreen" : "windowed");
        EXPECT_EQ(engine::Screen::Size(), glm::vec2(shown));
        const auto rect = canvas->ScreenRect();
        ASSERT_TRUE(rect);
        EXPECT_EQ(rect->min, glm::vec2(0));
        EXPECT_EQ(rect->max, glm::vec2(shown)) << "the menu's canvas does not fit the window";
    }
}

// The map's picture is the menu's backdrop: the 3D previews stand in front of it, so it changes
// no pixel of the Nibbet where the Nibbet stands.
TEST_F(WindowMenuTest, TheMapsPictureLiesBehindThePreviewsNotOverThem) {
    engine::Image* backdrop = nullptr;
    for (engine::Image* image : game->world->FindObjectsOfType<engine::Image>())
        if (image->GetEntity().Name() == "Backdrop") backdrop = image;
    ASSERT_TRUE(backdrop && backdrop->GetColor().a > 0.0f);
    engine::Entity* preview = game->world->FindEntity("NibbetPreview");
    ASSERT_TRUE(preview);
    engine::MeshRenderer* body = nullptr;
    for (engine::MeshRenderer* mesh : preview->GetComponentsInChildren<engine::MeshRenderer>())
        if (mesh->GetEntity().Name() == "Body") body = mesh;
    ASSERT_TRUE(body && engine::Camera::Main());
    const glm::ivec2 at(glm::vec2(engine::Camera::Main()->WorldToScreenPoint(body->Transform().Position())));

    const Image with = Snapshot();
    backdrop->SetEnabled(false);
    const Image without = Snapshot();
    int changed = 0;
    for (int dx = -4; dx <= 4; dx += 2)
        for (int dy = -4; dy <= 4; dy += 2) {
            const int x = at.x + dx, y = with.height - 1 - (at.y + dy);
            changed += with.At(x, y) != without.At(x, y);
        }
    EXPECT_EQ(changed, 0) << "the map's picture is drawn over the Nibbet preview";
}

TEST_F(WindowMenuTest, TheOutfitShopsColourTabShowsEachSwatchInItsOwnColour) {
    ClickOn(*menu->_playHideButton);
    CustomSkinFolder* colours = nullptr;
    for (CustomSkinFolder* folder : game->world->FindObjectsOfType<CustomSkinFolder>(true))
        if (folder->GetEntity().Name() == "TabColours") colours = folder;
    ASSERT_TRUE(colours && colours->_folder);
    ClickOn(*colours->_folder);
    ASSERT_TRUE(colours->panel->ActiveInHierarchy()) << "the colour tab did not open";

    const Image frame = Snapshot();
    const std::vector<engine::MaterialRef>& skins = NibbetModel::SkinMaterials();
    int seen = 0;
    for (CustomSkinItem* cell : colours->panel->GetComponentsInChildren<CustomSkinItem>()) {
        ASSERT_TRUE(cell->_icon);
        const auto rect = cell->_icon->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect();
        ASSERT_TRUE(rect);
        const glm::ivec2 at(rect->Center());  // on the body, between the eyes
        const glm::ivec3 shown = frame.At(at.x, frame.height - 1 - at.y);
        const glm::vec4 colour = skins.at(static_cast<std::size_t>(cell->Id()))->color;
        const glm::ivec3 expected(glm::round(glm::vec3(colour) * 255.0f));
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(shown[c], expected[c], 12)
                << "swatch " << cell->Id() << " shows " << shown.r << "," << shown.g << "," << shown.b;
        ++seen;
    }
    EXPECT_EQ(seen, static_cast<int>(skins.size()));
}

// A running booster's icon stays whole while its countdown runs down beside it, so half-way
// through it still shows its right half.
TEST_F(WindowDriveTest, ABoostersIconStaysWholeWhileItsCountdownRunsDown) {
    BoosterView* speed = nullptr;
    for (BoosterView* view : game->world->FindObjectsOfType<BoosterView>(true))
        if (view->boosterType == BoostType::Speed) speed = view;
    ASSERT_TRUE(speed);
    speed->GetEntity().SetActive(true);
    speed->Activate();
    Frames(2);
    engine::Image* icon = nullptr;
    for (engine::Image* image : speed->GetEntity().GetComponentsInChildren<engine::Image>())
        if (image->Sprite() && image->Sprite()->Name() == "BoostSpeed") icon = image;
    ASSERT_TRUE(icon);
    const auto rect = icon->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect);
    // Three quarters across, on the disc and off the bolt.
    const glm::ivec2 at(glm::vec2(rect->min.x + rect->Width() * 0.8f, rect->Center().y));
    const glm::ivec3 full = Snapshot().At(at.x, window->DrawableSize().y - 1 - at.y);

    auto* booster = game->world->CreateEntity("Booster")->AddComponent<Booster>();
    booster->boosterType = BoostType::Speed;
    speed->SetFill(2.5f, 5.0f, *booster);
    const glm::ivec3 half = Snapshot().At(at.x, window->DrawableSize().y - 1 - at.y);
    EXPECT_EQ(half, full) << "the icon is cut off with its countdown";
    EXPECT_GT(full.r, 180) << "not the speed booster's orange disc";
}

TEST_F(WindowDriveTest, KeysAndTheMouseMoveLookJumpPauseAndContinue) {
    ::Player* player = game->PlayerCharacter();
    ASSERT_TRUE(player);
    ASSERT_TRUE(engine::Camera::Main());

    // Look: the mouse turns the camera.
    const float yaw = CameraYaw();
    for (int i = 0; i < 10; ++i) {
        MouseMove(15, 0);
        Frames(1);
    }
    EXPECT_GT(std::abs(engine::Math::DeltaAngle(yaw, CameraYaw())), 5.0f)
        << "the mouse did not turn the camera";

    // Forward: W for a second walks the character along the camera's facing.
    const glm::vec3 start = game->PlayerPosition();
    const glm::vec3 facing = engine::Camera::Main()->Transform().Forward();
    Key(SDL_SCANCODE_W, true);
    Frames(60);
    Key(SDL_SCANCODE_W, false);
    Frames(10);
    const glm::vec3 walked = game->PlayerPosition() - start;
    EXPECT_GT(testing_support::OfflineGame::Flat(walked), 1.0f) << "W did not walk";
    EXPECT_GT(glm::dot(glm::vec2(walked.x, walked.z), glm::vec2(facing.x, facing.z)), 0.0f)
        << "walked backwards";

    // Jump: Space lifts the character off the ground for a moment.
    const float ground = game->PlayerPosition().y;
    float highest = ground;
    Key(SDL_SCANCODE_SPACE, true);
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        highest = std::max(highest, game->PlayerPosition().y);
    }
    Key(SDL_SCANCODE_SPACE, false);
    Frames(60);
    EXPECT_GT(highest - ground, 0.3f) << "Space did not jump";

    // Pause: Escape opens the pause panel and stops time; its continue button closes it again.
    HUD* hud = game->world->FindObjectOfType<HUD>();
    ASSERT_TRUE(hud);
    Tap(SDL_SCANCODE_ESCAPE);
    EXPECT_TRUE(hud->IsPause());
    ASSERT_TRUE(hud->_pausePanel);
    EXPECT_TRUE(hud->_pausePanel->ActiveInHierarchy());
    EXPECT_EQ(game->world->TimeScale(), 0.0f);
    ASSERT_TRUE(hud->_continueButton);
    const auto rect = hud->_continueButton->GetEntity().GetComponent<engine::RectTransform>()->ScreenRect();
    ASSERT_TRUE(rect);
    Click(rect->Center());
    Frames(5);
    EXPECT_FALSE(hud->IsPause());
    EXPECT_FALSE(hud->_pausePanel->ActiveInHierarchy());
    EXPECT_GT(game->world->TimeScale(), 0.0f);
}

}  // namespace

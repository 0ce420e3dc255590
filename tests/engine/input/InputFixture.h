/*
 * Builds input descriptions as JSON text and gives tests a world whose devices they drive by hand.
 * Action and Binding each write one object, and OneMap wraps comma-joined lists of them into a
 * description for InputActionAsset::FromJson. PlayerControlsText instead supplies the real content
 * file. A test on InputFixture enables an asset, sets device state through the fixture's
 * references and steps the world before it reads the actions.
 */
#pragma once
// A world with its input devices, and the game's input description read from content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <glm/vec2.hpp>
#include <sstream>
#include <string>

#include "engine/input/InputActionAsset.h"
#include "engine/input/InputDevices.h"
#include "support/WorldFixture.h"

namespace input_testing {

// The designer's description, read from the source tree so that these tests exercise the file the
// game embeds.
inline std::string PlayerControlsText() {
    // Built from __FILE__ and not from the working directory, so the tests can be started from
    // elsewhere as long as the compiler is given an absolute source path.
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / "../../../content/input/PlayerControls.json";
    std::ifstream in(path);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A description of one map "M" with the given action and binding objects (JSON text).
inline std::string OneMap(const std::string& actions, const std::string& bindings,
                          const std::string& schemes = "") {
    // Arguments are pasted in without escaping, so a quote or backslash in them breaks the JSON.
    // The caller also puts the commas between objects.
    return R"({"name":"Test","maps":[{"name":"M","id":"m","actions":[)" + actions + R"(],"bindings":[)" +
           bindings + R"(]}],"controlSchemes":[)" + schemes + "]}";
}
inline std::string Action(const std::string& name, const std::string& type, const std::string& expected,
                          bool initialStateCheck = false) {
    return R"({"name":")" + name + R"(","type":")" + type + R"(","id":"","expectedControlType":")" +
           expected + R"(","processors":"","interactions":"","initialStateCheck":)" +
           (initialStateCheck ? "true" : "false") + "}";
}
// A composite carries its kind in path, such as "2DVector(mode=1)", and its parts follow as
// bindings of their own whose name is the direction.
inline std::string Binding(const std::string& action, const std::string& path, const std::string& groups = "",
                           const std::string& processors = "", const std::string& name = "",
                           bool composite = false, bool part = false) {
    return R"({"name":")" + name + R"(","id":"","path":")" + path + R"(","interactions":"","processors":")" +
           processors + R"(","groups":")" + groups + R"(","action":")" + action + R"(","isComposite":)" +
           (composite ? "true" : "false") + R"(,"isPartOfComposite":)" + (part ? "true" : "false") + "}";
}

class InputFixture : public testing_support::WorldFixture {
protected:
    // Must stay the first member, since the references below are initialized from it in order of
    // declaration. All of them belong to this world and dangle if a test replaces it.
    engine::InputDevices& devices = engine::InputDevices::Of(*world);
    engine::Keyboard& keyboard = devices.GetKeyboard();
    engine::Mouse& mouse = devices.GetMouse();
    engine::Touchscreen& touch = devices.GetTouchscreen();

    engine::Gamepad& ConnectedGamepad(int index = 0) {
        engine::Gamepad& pad = devices.GetGamepad(index);
        // Connects before the caller sets anything, because a disconnected pad ignores its input.
        pad.SetConnected(true);
        return pad;
    }
    static std::shared_ptr<engine::InputActionAsset> LoadPlayerControls() {
        return engine::InputActionAsset::FromJson(PlayerControlsText());
    }
};

}  // namespace input_testing

#pragma once
// A named picture an image shows. The UI only carries the reference; content registers how each
// sprite is drawn and the renderer looks it up by name.
#include <string>

namespace engine {

class Sprite {
public:
    explicit Sprite(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }

private:
    std::string name_;
};

}  // namespace engine

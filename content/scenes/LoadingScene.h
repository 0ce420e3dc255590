#pragma once
// The loading scene: a plain backdrop and the progress bar the scene loader fills.
namespace engine {
class Scene;
}

void BuildLoadingScene(engine::Scene& scene);

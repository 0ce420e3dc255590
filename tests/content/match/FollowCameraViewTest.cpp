// What the follow camera shows in the real levels: wherever the player stands with its back to
// a wall, and however it looks round, no point of the camera's near-plane rectangle lies inside the
// level's geometry or inside a part of the player's own character that the camera draws.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "game/game/Layers.h"
#include "game/input/CharacterInputs.h"
#include "game/level/Map.h"
#include "game/monster/EnemyBehavior.h"
#include "game/people/People.h"
#include "game/player/FollowCamera.h"
#include "support/OfflineGame.h"

namespace {

struct ViewCase {
    Scenes level;
    GameplayType side;
    MonsterType monster;
};
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << SceneName(c.level) << (c.side == GameplayType::Monster ? "/Monster" : "/Nibbet");
}

class FollowCameraView : public ::testing::TestWithParam<ViewCase> {
protected:
    testing_support::OfflineGame game;

    // Points spread over the near plane, its edges and corners included.
    static std::vector<glm::vec3> NearPlanePoints(const engine::Camera& camera) {
        const auto c = camera.NearPlaneCorners();
        std::vector<glm::vec3> points;
        for (int i = 0; i <= 4; ++i)
            for (int j = 0; j <= 4; ++j) {
                const float u = i / 4.0f, v = j / 4.0f;
                points.push_back(glm::mix(glm::mix(c[0], c[1], u), glm::mix(c[3], c[2], u), v));
            }
        return points;
    }
    // Whether `p` lies within the unit cube that a mesh fills.
    static bool InMesh(const engine::MeshRenderer& mesh, const glm::vec3& p) {
        const glm::vec3 local(glm::inverse(mesh.Transform().LocalToWorld()) * glm::vec4(p, 1.0f));
        return glm::all(glm::lessThanEqual(glm::abs(local), glm::vec3(0.5f)));
    }
};

TEST_P(FollowCameraView, TheNearPlaneNeverLiesInAWallOrInTheDrawnCharacter) {
    const ViewCase c = GetParam();
    ASSERT_TRUE(game.StartLevel(c.level, c.side, c.monster));
    // The match stands still around the player: nobody catches or wins.
    for (EnemyBehavior* monster : game.world->FindObjectsOfType<EnemyBehavior>())
        monster->GetEntity().SetActive(false);
    for (People* hider : game.world->FindObjectsOfType<People>()) hider->GetEntity().SetActive(false);

    ::Player* player = game.PlayerCharacter();
    ASSERT_TRUE(player);
    engine::Entity& character = player->GetEntity();
    auto* follow = character.GetComponentInChildren<FollowCamera>();
    ASSERT_TRUE(follow);
    auto* camera = follow->GetEntity().GetComponent<engine::Camera>();
    auto* input = character.GetComponent<CharacterInputs>();
    ThirdPersonController* controller = player->ThirdPersonController();
    ASSERT_TRUE(camera && input && controller && controller->Sensitivity() > 0.0f);
    engine::PhysicsWorld& physics = engine::PhysicsWorld::Of(*game.world);

    int spots = 0, inCharacter = 0;
    for (const engine::Ref<engine::Entity>& point : Map::Instance()->KeyPoints()) {
        if (!point || spots == 8) continue;
        // Stand where the nav mesh ends against a wall, the back to it.
        const glm::vec3 from = point->Transform().Position();
        engine::NavMeshHit edge;
        const glm::vec3 away(std::sin(spots * 2.4f), 0.0f, std::cos(spots * 2.4f));
        if (!engine::NavMesh::Raycast(from, from + away * 30.0f, edge)) continue;
        ++spots;
        character.Transform().SetPosition(edge.position);
        game.Step();
        // Look round: at three pitches, a full turn in steps.
        for (float pitch : {-30.0f, 20.0f, 70.0f}) {
            input->LookInput({0.0f, (pitch - controller->CameraTargetPitch()) / controller->Sensitivity()});
            game.Step();
            for (int step = 0; step < 12; ++step) {
                input->LookInput({30.0f / controller->Sensitivity(), 0.0f});
                game.Step();
                input->LookInput({0.0f, 0.0f});
                game.Step();
                const bool hidden = camera->hiddenTree.Get() == &character;
                inCharacter += hidden;
                for (const glm::vec3& p : NearPlanePoints(*camera)) {
                    ASSERT_FALSE(physics.CheckSphere(p, 0.005f, Layers::Bit(Layers::Default),
                                                     engine::QueryTriggers::Ignore))
                        << "the near plane is in a wall at " << p.x << "," << p.y << "," << p.z << ", spot "
                        << spots << ", pitch " << pitch << ", step " << step;
                    if (hidden) continue;
                    for (const engine::MeshRenderer* mesh :
                         character.GetComponentsInChildren<engine::MeshRenderer>())
                        ASSERT_FALSE(InMesh(*mesh, p))
                            << "the near plane cuts the character's " << mesh->GetEntity().Name() << ", spot "
                            << spots << ", pitch " << pitch << ", step " << step;
                }
            }
        }
    }
    EXPECT_GE(spots, 4) << "too few places against a wall";
    RecordProperty("framesInsideTheCharacter", inCharacter);
}

INSTANTIATE_TEST_SUITE_P(Levels, FollowCameraView,
                         ::testing::Values(ViewCase{Scenes::House, GameplayType::Nibbet, MonsterType::None},
                                           ViewCase{Scenes::Farm, GameplayType::Nibbet, MonsterType::None},
                                           ViewCase{Scenes::Saloon, GameplayType::Monster,
                                                    MonsterType::Shark}));

}  // namespace

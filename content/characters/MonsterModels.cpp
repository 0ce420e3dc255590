/*
 * Holds the eleven monsters as a table of primitive parts and turns a row into entities. Of picks
 * the row for a type and the public functions all go through it: LookOf and ColliderHeight read
 * its figures, Build creates an entity per part plus the eyes and two marker points, and
 * AddRootCollider sizes the capsule. Materials are made on first use and kept in a cache found
 * from the row's address, so rows have to be passed by reference. Build and AddRootCollider do not
 * depend on each other, and Build adds no collider.
 */
#include "content/characters/MonsterModels.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Entity.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace MonsterModels {
namespace {
using engine::PrimitiveMesh;
using M = PrimitiveMesh;

// Which of the monster's colours a part wears.
enum Paint { Primary, Secondary, Accent, White, Black };

// One primitive of a model, placed relative to the Model entity, whose origin is at the feet.
// Parts are siblings, so the uneven scale of one never stretches another.
struct Part {
    const char* name;
    PrimitiveMesh mesh;
    glm::vec3 position;
    // Sizes along the part's own axes, in metres because the primitives are one metre in size. The
    // Shark's snout is a cone 0.45 long on its y axis, which its turn of 90 degrees about x lays
    // forward.
    glm::vec3 scale;
    Paint paint;
    glm::vec3 euler{0.0f};  // degrees
};

// The look's height, radius and eye height are entered by hand and not measured from the parts, so
// reshaping a monster means revising them too: the collider and the vision point follow the
// figures, not the meshes.
struct Monster {
    Look look;
    // Centre to centre; Build puts each eye half of this to its side.
    float eyeSpacing;  // between the two eyes
    // Diameter of the white; the pupil's size and offset are derived from it.
    float eyeSize;
    // Also the z of the vision point, so moving the eyes moves the start of the sight lines.
    float eyeForward;  // how far in front of the root the eyes sit
    // The eyes are not listed here; Build adds them from the values above.
    std::vector<Part> parts;
};

constexpr glm::vec4 kWhite{0.95f, 0.95f, 0.95f, 1};
constexpr glm::vec4 kBlack{0.05f, 0.05f, 0.07f, 1};

// One entry per monster type, Shark first (index = type - 1).
const std::array<Monster, 11>& Monsters() {
    // Built on the first call and kept until the program ends, so references into it stay valid.
    // Rows must follow the order of MonsterType. The size 11 is repeated in MaterialOf's cache,
    // and both must grow with a new monster; a row left out at the end would still compile and
    // give an empty monster with a null name.
    static const std::array<Monster, 11> monsters = {{
        // A shark standing on two legs in blue sneakers.
        {{"Shark",
          2.1f,
          0.55f,
          1.75f,
          {0.42f, 0.56f, 0.72f, 1},
          {0.92f, 0.92f, 0.95f, 1},
          {0.1f, 0.3f, 0.9f, 1}},
         0.34f,
         0.16f,
         0.36f,
         {{"Body", M::Capsule, {0, 1.25f, 0}, {0.9f, 1.5f, 0.8f}, Primary},
          {"Belly", M::Sphere, {0, 1.1f, 0.25f}, {0.6f, 1.0f, 0.35f}, Secondary},
          {"Snout", M::Cone, {0, 1.65f, 0.45f}, {0.5f, 0.45f, 0.4f}, Primary, {90, 0, 0}},
          {"Teeth", M::Box, {0, 1.5f, 0.4f}, {0.42f, 0.06f, 0.06f}, White},
          {"Fin", M::Cone, {0, 2.0f, -0.15f}, {0.12f, 0.45f, 0.4f}, Primary},
          {"Tail", M::Cone, {0, 0.8f, -0.6f}, {0.15f, 0.6f, 0.5f}, Primary, {-120, 0, 0}},
          {"LeftLeg", M::Cylinder, {-0.22f, 0.3f, 0}, {0.2f, 0.6f, 0.2f}, Primary},
          {"RightLeg", M::Cylinder, {0.22f, 0.3f, 0}, {0.2f, 0.6f, 0.2f}, Primary},
          {"LeftShoe", M::Box, {-0.22f, 0.07f, 0.1f}, {0.28f, 0.14f, 0.45f}, Accent},
          {"RightShoe", M::Box, {0.22f, 0.07f, 0.1f}, {0.28f, 0.14f, 0.45f}, Accent}}},
        // A tall wooden log with a bat in its hand.
        {{"TungTung",
          2.8f,
          0.5f,
          2.3f,
          {0.72f, 0.52f, 0.3f, 1},
          {0.45f, 0.3f, 0.15f, 1},
          {0.88f, 0.74f, 0.5f, 1}},
         0.3f,
         0.18f,
         0.42f,
         {{"Log", M::Cylinder, {0, 1.6f, 0}, {0.85f, 2.2f, 0.85f}, Primary},
          {"TopRing", M::Cylinder, {0, 2.72f, 0}, {0.8f, 0.08f, 0.8f}, Secondary},
          {"Mouth", M::Box, {0, 1.95f, 0.42f}, {0.35f, 0.08f, 0.04f}, Black},
          {"LeftArm", M::Cylinder, {-0.55f, 1.55f, 0}, {0.15f, 0.9f, 0.15f}, Secondary, {0, 0, 15}},
          {"RightArm", M::Cylinder, {0.55f, 1.55f, 0.1f}, {0.15f, 0.9f, 0.15f}, Secondary, {-30, 0, -15}},
          {"Bat", M::Cylinder, {0.65f, 1.55f, 0.65f}, {0.14f, 1.1f, 0.14f}, Accent, {60, 0, 0}},
          {"LeftLeg", M::Cylinder, {-0.2f, 0.25f, 0}, {0.16f, 0.5f, 0.16f}, Secondary},
          {"RightLeg", M::Cylinder, {0.2f, 0.25f, 0}, {0.16f, 0.5f, 0.16f}, Secondary}}},
        // A dark brown monkey with long arms and a curled tail, holding a banana.
        {{"Monkey",
          1.6f,
          0.5f,
          1.35f,
          {0.4f, 0.25f, 0.12f, 1},
          {0.92f, 0.78f, 0.62f, 1},
          {1.0f, 0.88f, 0.15f, 1}},
         0.22f,
         0.13f,
         0.38f,
         {{"Body", M::Sphere, {0, 0.75f, 0}, {0.8f, 0.9f, 0.7f}, Primary},
          {"Head", M::Sphere, {0, 1.35f, 0.05f}, {0.6f, 0.55f, 0.55f}, Primary},
          {"Face", M::Sphere, {0, 1.3f, 0.25f}, {0.42f, 0.35f, 0.2f}, Secondary},
          {"LeftEar", M::Sphere, {-0.33f, 1.4f, 0}, {0.18f, 0.22f, 0.08f}, Secondary},
          {"RightEar", M::Sphere, {0.33f, 1.4f, 0}, {0.18f, 0.22f, 0.08f}, Secondary},
          {"LeftArm", M::Capsule, {-0.5f, 0.6f, 0.05f}, {0.16f, 1.0f, 0.16f}, Primary, {0, 0, 12}},
          {"RightArm", M::Capsule, {0.5f, 0.6f, 0.05f}, {0.16f, 1.0f, 0.16f}, Primary, {0, 0, -12}},
          {"Banana", M::Capsule, {0.58f, 0.15f, 0.2f}, {0.1f, 0.4f, 0.1f}, Accent, {70, 0, 0}},
          {"Tail", M::Capsule, {0, 0.7f, -0.5f}, {0.1f, 0.8f, 0.1f}, Primary, {-40, 0, 0}}}},
        // A green crocodile with a long snout and bomber wings.
        {{"Crocodile",
          1.9f,
          0.7f,
          1.6f,
          {0.25f, 0.55f, 0.25f, 1},
          {0.93f, 0.9f, 0.6f, 1},
          {0.35f, 0.37f, 0.4f, 1}},
         0.3f,
         0.15f,
         0.3f,
         {{"Body", M::Capsule, {0, 1.0f, 0}, {1.0f, 1.5f, 0.9f}, Primary},
          {"Belly", M::Sphere, {0, 0.95f, 0.3f}, {0.7f, 1.0f, 0.35f}, Secondary},
          {"Snout", M::Box, {0, 1.45f, 0.7f}, {0.55f, 0.25f, 0.9f}, Primary},
          {"Teeth", M::Box, {0, 1.32f, 0.7f}, {0.5f, 0.05f, 0.85f}, White},
          {"LeftWing", M::Box, {-0.85f, 1.2f, -0.1f}, {0.9f, 0.08f, 0.45f}, Accent},
          {"RightWing", M::Box, {0.85f, 1.2f, -0.1f}, {0.9f, 0.08f, 0.45f}, Accent},
          {"Tail", M::Cone, {0, 0.45f, -0.75f}, {0.45f, 0.9f, 0.35f}, Primary, {-100, 0, 0}},
          {"LeftLeg", M::Cylinder, {-0.3f, 0.2f, 0.05f}, {0.28f, 0.4f, 0.28f}, Primary},
          {"RightLeg", M::Cylinder, {0.3f, 0.2f, 0.05f}, {0.28f, 0.4f, 0.28f}, Primary}}},
        // A squat bright frog with big eyes on top and a red tongue.
        {{"Frog",
          1.0f,
          0.55f,
          0.85f,
          {0.35f, 0.85f, 0.3f, 1},
          {0.95f, 0.95f, 0.6f, 1},
          {0.9f, 0.15f, 0.2f, 1}},
         0.4f,
         0.24f,
         0.2f,
         {{"Body", M::Sphere, {0, 0.42f, 0}, {1.1f, 0.75f, 1.0f}, Primary},
          {"Belly", M::Sphere, {0, 0.35f, 0.25f}, {0.8f, 0.5f, 0.5f}, Secondary},
          {"LeftEyeBump", M::Sphere, {-0.2f, 0.78f, 0.15f}, {0.32f, 0.3f, 0.32f}, Primary},
          {"RightEyeBump", M::Sphere, {0.2f, 0.78f, 0.15f}, {0.32f, 0.3f, 0.32f}, Primary},
          {"Tongue", M::Box, {0, 0.32f, 0.55f}, {0.16f, 0.04f, 0.3f}, Accent},
          {"LeftFoot", M::Box, {-0.4f, 0.04f, 0.2f}, {0.35f, 0.08f, 0.45f}, Primary},
          {"RightFoot", M::Box, {0.4f, 0.04f, 0.2f}, {0.35f, 0.08f, 0.45f}, Primary}}},
        // A tree trunk on huge feet with a leafy crown.
        {{"BrrBrr",
          2.3f,
          0.6f,
          1.6f,
          {0.45f, 0.55f, 0.35f, 1},
          {0.15f, 0.62f, 0.2f, 1},
          {0.86f, 0.7f, 0.55f, 1}},
         0.36f,
         0.16f,
         0.34f,
         {{"Trunk", M::Cylinder, {0, 1.1f, 0}, {0.75f, 1.5f, 0.75f}, Primary},
          {"Crown", M::Sphere, {0, 2.0f, 0}, {1.2f, 0.7f, 1.2f}, Secondary},
          {"Nose", M::Capsule, {0, 1.45f, 0.45f}, {0.22f, 0.5f, 0.22f}, Accent, {80, 0, 0}},
          {"LeftBranch", M::Cylinder, {-0.6f, 1.3f, 0}, {0.12f, 0.8f, 0.12f}, Primary, {0, 0, 50}},
          {"RightBranch", M::Cylinder, {0.6f, 1.3f, 0}, {0.12f, 0.8f, 0.12f}, Primary, {0, 0, -50}},
          {"LeftFoot", M::Box, {-0.3f, 0.1f, 0.25f}, {0.45f, 0.2f, 0.8f}, Accent},
          {"RightFoot", M::Box, {0.3f, 0.1f, 0.25f}, {0.45f, 0.2f, 0.8f}, Accent}}},
        // A chestnut beaver with a flat tail and big front teeth.
        {{"Beaver",
          1.3f,
          0.55f,
          1.05f,
          {0.7f, 0.38f, 0.18f, 1},
          {0.3f, 0.2f, 0.12f, 1},
          {0.98f, 0.96f, 0.85f, 1}},
         0.26f,
         0.12f,
         0.36f,
         {{"Body", M::Sphere, {0, 0.6f, 0}, {0.95f, 1.05f, 0.85f}, Primary},
          {"Head", M::Sphere, {0, 1.05f, 0.15f}, {0.6f, 0.5f, 0.55f}, Primary},
          {"Nose", M::Sphere, {0, 1.0f, 0.43f}, {0.14f, 0.1f, 0.1f}, Black},
          {"Teeth", M::Box, {0, 0.86f, 0.4f}, {0.14f, 0.14f, 0.04f}, Accent},
          {"Tail", M::Box, {0, 0.12f, -0.65f}, {0.45f, 0.08f, 0.7f}, Secondary, {-10, 0, 0}},
          {"LeftFoot", M::Box, {-0.25f, 0.05f, 0.2f}, {0.22f, 0.1f, 0.3f}, Secondary},
          {"RightFoot", M::Box, {0.25f, 0.05f, 0.2f}, {0.22f, 0.1f, 0.3f}, Secondary}}},
        // A pink shrimp body curled under a grey cat's head.
        {{"TripiTropi",
          1.5f,
          0.5f,
          1.25f,
          {1.0f, 0.55f, 0.45f, 1},
          {1.0f, 0.9f, 0.78f, 1},
          {0.55f, 0.55f, 0.6f, 1}},
         0.24f,
         0.12f,
         0.32f,
         {{"Tail", M::Sphere, {0, 0.3f, -0.35f}, {0.45f, 0.4f, 0.45f}, Primary},
          {"Segment1", M::Sphere, {0, 0.55f, -0.15f}, {0.6f, 0.45f, 0.55f}, Primary},
          {"Segment2", M::Sphere, {0, 0.85f, 0}, {0.7f, 0.5f, 0.6f}, Primary},
          {"Stripe", M::Cylinder, {0, 0.7f, -0.05f}, {0.66f, 0.06f, 0.6f}, Secondary, {-20, 0, 0}},
          {"Head", M::Sphere, {0, 1.2f, 0.1f}, {0.6f, 0.5f, 0.5f}, Accent},
          {"LeftEar", M::Cone, {-0.2f, 1.5f, 0.05f}, {0.18f, 0.25f, 0.12f}, Accent},
          {"RightEar", M::Cone, {0.2f, 1.5f, 0.05f}, {0.18f, 0.25f, 0.12f}, Accent},
          {"LeftFeeler", M::Cylinder, {-0.1f, 1.3f, 0.45f}, {0.02f, 0.5f, 0.02f}, Primary, {60, 0, 10}},
          {"RightFeeler", M::Cylinder, {0.1f, 1.3f, 0.45f}, {0.02f, 0.5f, 0.02f}, Primary, {60, 0, -10}}}},
        // A dancer in a pink tutu with a coffee cup for a head.
        {{"Balerina",
          2.0f,
          0.45f,
          1.72f,
          {1.0f, 0.6f, 0.82f, 1},
          {0.97f, 0.97f, 0.97f, 1},
          {0.45f, 0.28f, 0.15f, 1}},
         0.2f,
         0.1f,
         0.26f,
         {{"LeftLeg", M::Capsule, {-0.1f, 0.45f, 0}, {0.1f, 0.9f, 0.1f}, Secondary},
          {"RightLeg", M::Capsule, {0.1f, 0.45f, 0}, {0.1f, 0.9f, 0.1f}, Secondary},
          {"Tutu", M::Cylinder, {0, 0.95f, 0}, {1.1f, 0.12f, 1.1f}, Primary},
          {"Bodice", M::Capsule, {0, 1.25f, 0}, {0.38f, 0.6f, 0.3f}, Primary},
          {"Cup", M::Cylinder, {0, 1.72f, 0}, {0.5f, 0.45f, 0.5f}, Secondary},
          {"Coffee", M::Cylinder, {0, 1.95f, 0}, {0.44f, 0.02f, 0.44f}, Accent},
          {"Handle", M::Box, {0.3f, 1.72f, 0}, {0.08f, 0.25f, 0.06f}, Secondary},
          {"LeftArm", M::Capsule, {-0.35f, 1.55f, 0}, {0.08f, 0.6f, 0.08f}, Secondary, {0, 0, 50}},
          {"RightArm", M::Capsule, {0.35f, 1.55f, 0}, {0.08f, 0.6f, 0.08f}, Secondary, {0, 0, -50}}}},
        // A hooded figure in black with silver blades and an espresso cup for a head.
        {{"Assassino",
          1.7f,
          0.45f,
          1.45f,
          {0.12f, 0.12f, 0.14f, 1},
          {0.6f, 0.42f, 0.28f, 1},
          {0.8f, 0.82f, 0.88f, 1}},
         0.2f,
         0.11f,
         0.3f,
         {{"Cloak", M::Cone, {0, 0.6f, 0}, {0.85f, 1.2f, 0.8f}, Primary},
          {"Chest", M::Capsule, {0, 1.05f, 0}, {0.5f, 0.6f, 0.4f}, Primary},
          {"Cup", M::Cylinder, {0, 1.45f, 0.02f}, {0.46f, 0.4f, 0.46f}, Secondary},
          {"Hood", M::Cone, {0, 1.65f, -0.05f}, {0.55f, 0.35f, 0.55f}, Primary},
          {"LeftBlade", M::Box, {-0.45f, 0.95f, 0.3f}, {0.04f, 0.08f, 0.6f}, Accent},
          {"RightBlade", M::Box, {0.45f, 0.95f, 0.3f}, {0.04f, 0.08f, 0.6f}, Accent}}},
        // A small lavender cat with pointed ears and a raised tail.
        {{"Cat",
          1.2f,
          0.45f,
          1.0f,
          {0.6f, 0.55f, 0.78f, 1},
          {0.98f, 0.92f, 0.95f, 1},
          {0.98f, 0.5f, 0.65f, 1}},
         0.22f,
         0.12f,
         0.3f,
         {{"Body", M::Capsule, {0, 0.5f, -0.05f}, {0.6f, 0.8f, 0.55f}, Primary},
          {"Chest", M::Sphere, {0, 0.55f, 0.18f}, {0.4f, 0.5f, 0.25f}, Secondary},
          {"Head", M::Sphere, {0, 1.0f, 0.05f}, {0.55f, 0.45f, 0.5f}, Primary},
          {"LeftEar", M::Cone, {-0.17f, 1.27f, 0.02f}, {0.16f, 0.22f, 0.12f}, Primary},
          {"RightEar", M::Cone, {0.17f, 1.27f, 0.02f}, {0.16f, 0.22f, 0.12f}, Primary},
          {"Nose", M::Sphere, {0, 0.95f, 0.3f}, {0.07f, 0.05f, 0.05f}, Accent},
          {"Tail", M::Capsule, {0, 0.9f, -0.35f}, {0.1f, 0.8f, 0.1f}, Primary, {-20, 0, 0}}}},
    }};
    return monsters;
}

// Turns a type into its row: type 5 gives index 4, the Frog. A value outside 1 to 11 is logged and
// answered with the first row, so callers get a usable reference and need no check of their own.
const Monster& Of(MonsterType type) {
    const int index = static_cast<int>(type) - 1;
    if (index < 0 || index >= static_cast<int>(Monsters().size())) {
        engine::Log::Error("MonsterModels: no model for monster type " +
                           std::to_string(static_cast<int>(type)));
        return Monsters().front();
    }
    return Monsters()[index];
}

// One material per monster and paint, shared by every copy.
engine::MaterialRef MaterialOf(const Monster& m, Paint paint) {
    // One slot per monster and paint, empty until that pair is first asked for. The cache holds a
    // reference to each material, so materials outlive the monsters that wear them and later
    // copies reuse them.
    static std::array<std::array<engine::MaterialRef, 5>, 11> cache;
    // The row number is the distance of m from the start of the table, so m has to be a row of
    // Monsters() itself; the address of a copy would give a meaningless index. The Crocodile's
    // Accent, for example, is cache[3][2].
    auto& slot = cache[&m - Monsters().data()][paint];
    if (!slot) {
        // The names and the colours below are both indexed by Paint and must keep the order of
        // that enumeration.
        static constexpr const char* kPaintNames[] = {"Primary", "Secondary", "Accent", "White", "Black"};
        const glm::vec4 colors[] = {m.look.primary, m.look.secondary, m.look.accent, kWhite, kBlack};
        // The name joins monster and paint, as in "Frog/Accent". White and Black also become
        // separate materials for each monster, although their colours are equal.
        slot = std::make_shared<engine::Material>(
            engine::Material{std::string(m.look.name) + "/" + kPaintNames[paint], colors[paint]});
    }
    return slot;
}

// The part may be a temporary, as it is for the eyes in Build: its fields are read during the
// call, and its name points at a literal.
void AddPart(engine::World& world, engine::Entity* parent, const Monster& m, const Part& p) {
    engine::Entity* e = world.CreateEntity(p.name, parent);
    e->Transform().SetLocalPosition(p.position);
    e->Transform().SetLocalEulerAngles(p.euler);
    e->Transform().SetLocalScale(p.scale);
    auto* r = e->AddComponent<engine::MeshRenderer>();
    r->mesh = p.mesh;
    r->SetMaterial(MaterialOf(m, p.paint));
}
}  // namespace

const Look& LookOf(MonsterType type) { return Of(type).look; }

float ColliderHeight(MonsterType type) {
    const float h = LookOf(type).height;
    // Ten of the eleven monsters are below the minimum: the Frog's 1.0 and the BrrBrr's 2.3 both
    // become 2.6, and only the TungTung keeps its own 2.8.
    return h > MinColliderHeight ? h : MinColliderHeight;
}

// Creates three children of root. The two points are not under Model, so moving or scaling Model
// leaves them where they are.
Model Build(engine::World& world, engine::Entity& root, MonsterType type) {
    const Monster& m = Of(type);
    Model built;
    built.model = world.CreateEntity("Model", &root);
    for (const Part& p : m.parts) AddPart(world, built.model, m, p);
    // Both eyes come from one loop, mirrored about x = 0: the Shark's spacing of 0.34 gives x =
    // -0.17 and 0.17, at height 1.75 and 0.36 in front of the root.
    for (float side : {-0.5f, 0.5f}) {
        const glm::vec3 at{side * m.eyeSpacing, m.look.eyeHeight, m.eyeForward};
        AddPart(world, built.model, m, {"Eye", M::Sphere, at, glm::vec3(m.eyeSize), White});
        // The pupil must stand out of the white to be seen. For the Shark's eye size of 0.16 the
        // white reaches 0.08 forward; the pupil's centre is at 0.064 with a radius of 0.04, so it
        // reaches 0.104.
        AddPart(
            world, built.model, m,
            {"Pupil", M::Sphere, at + glm::vec3(0, 0, m.eyeSize * 0.4f), glm::vec3(m.eyeSize * 0.5f), Black});
    }
    built.visionPoint = world.CreateEntity("VisionPoint", &root);
    // Midway between the eyes and level with them. No rotation is set, so it faces the way the
    // root does.
    built.visionPoint->Transform().SetLocalPosition({0, m.look.eyeHeight, m.eyeForward});
    // Needs no offset, as the root's origin is already at the feet.
    built.stepPoint = world.CreateEntity("StepPoint", &root);
    return built;
}

// The height is raised to the minimum but the radius is the look's own, so small monsters get a
// capsule much taller than their model. The Frog's is 2.6 tall with a radius of 0.55.
engine::CapsuleCollider* AddRootCollider(engine::Entity& root, MonsterType type) {
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    const float height = ColliderHeight(type);
    capsule->SetRadius(LookOf(type).radius);
    capsule->SetHeight(height);
    // Half the height up puts the bottom of the capsule at local y 0; the Frog's centre is at 1.3.
    // It must be the raised height: half of the Frog's own 1.0 would put the bottom at -0.8.
    capsule->SetCenter({0, height * 0.5f, 0});
    return capsule;
}

}  // namespace MonsterModels

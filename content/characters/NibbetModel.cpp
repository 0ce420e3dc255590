/*
 * Two tables, the wearable items by kind and the body colours, feed a Nibbet's entities, its shop
 * pictures and its shop entries. Build creates all items at once under one parent per kind and
 * leaves just the first of each kind active, so clothes can be changed by switching entities on
 * and off. Catalogue and RegisterOutfitPictures walk the same tables and have to form the same
 * picture keys. The order of a list is the same in the table, among the entities and in the
 * catalogue, so an index means the same item in all three.
 */
#include "content/characters/NibbetModel.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Entity.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteArt.h"
#include "game/appearance/CustomSkinActivator.h"

namespace NibbetModel {
namespace {
using engine::PrimitiveMesh;

// One primitive, in metres from the Nibbet's feet. It has no rotation, so a shape has to work
// upright.
struct Part {
    const char* name;
    PrimitiveMesh mesh;
    glm::vec3 position;
    glm::vec3 scale;
    glm::vec4 color;
};
// The name is also the entity's name and the end of the picture key, so it has to be unique across
// all kinds. Just "None" repeats, which works because it has no parts and gives the same picture
// in every kind.
struct Item {
    const char* name;
    std::vector<Part> parts;  // an empty item is the plain look
    int price;
    PriceType priceType;
    bool isBlogger;
};

// Makes a new material on each call, so clothes share none, not even between two Nibbets. The
// skins call it once each, inside a static table, and are therefore shared by all bodies.
engine::MaterialRef Mat(const char* name, glm::vec4 color) {
    return std::make_shared<engine::Material>(engine::Material{name, color});
}

// Heights are for a body of 1 m diameter standing on the ground (its centre at 0.5 m).
const std::array<std::vector<Item>, 5>& Items() {
    // The outer index is the CustomSkinType value cast to int, in the order Bodies, Glass, Hats,
    // Shoes, Accessories. Skin has no row here and must be handled before indexing. Each kind has
    // to begin with its empty "None", since Build activates the first child and so decides the
    // default look.
    static const std::array<std::vector<Item>, 5> items = {{
        // Bodies: clothes over the round body
        {{"None", {}, 0, PriceType::SoftCurrency, false},
         {"Vest",
          {{"Vest", PrimitiveMesh::Cylinder, {0, 0.38f, 0}, {1.02f, 0.35f, 1.02f}, {0.2f, 0.45f, 0.85f, 1}}},
          150,
          PriceType::SoftCurrency,
          false},
         {"Overalls",
          {{"Overalls",
            PrimitiveMesh::Cylinder,
            {0, 0.25f, 0},
            {1.03f, 0.3f, 1.03f},
            {0.25f, 0.35f, 0.6f, 1}},
           {"Bib", PrimitiveMesh::Box, {0, 0.45f, 0.45f}, {0.4f, 0.3f, 0.08f}, {0.25f, 0.35f, 0.6f, 1}}},
          300,
          PriceType::SoftCurrency,
          false},
         {"Cape",
          {{"Cape", PrimitiveMesh::Box, {0, 0.55f, -0.5f}, {0.8f, 0.7f, 0.05f}, {0.8f, 0.1f, 0.15f, 1}}},
          5,
          PriceType::HardCurrency,
          false},
         {"Tuxedo",
          {{"Jacket", PrimitiveMesh::Cylinder, {0, 0.35f, 0}, {1.03f, 0.4f, 1.03f}, {0.08f, 0.08f, 0.1f, 1}},
           {"Bow", PrimitiveMesh::Box, {0, 0.62f, 0.5f}, {0.22f, 0.08f, 0.05f}, {0.9f, 0.9f, 0.9f, 1}}},
          0,
          PriceType::Video,
          true}},
        // Glass
        {{"None", {}, 0, PriceType::SoftCurrency, false},
         {"Round glasses",
          {{"Left",
            PrimitiveMesh::Cylinder,
            {-0.17f, 0.72f, 0.48f},
            {0.18f, 0.02f, 0.18f},
            {0.1f, 0.1f, 0.1f, 1}},
           {"Right",
            PrimitiveMesh::Cylinder,
            {0.17f, 0.72f, 0.48f},
            {0.18f, 0.02f, 0.18f},
            {0.1f, 0.1f, 0.1f, 1}}},
          100,
          PriceType::SoftCurrency,
          false},
         {"Sunglasses",
          {{"Shades", PrimitiveMesh::Box, {0, 0.72f, 0.49f}, {0.6f, 0.12f, 0.04f}, {0.05f, 0.05f, 0.05f, 1}}},
          250,
          PriceType::SoftCurrency,
          false},
         {"Monocle",
          {{"Monocle",
            PrimitiveMesh::Cylinder,
            {0.17f, 0.72f, 0.49f},
            {0.2f, 0.02f, 0.2f},
            {0.85f, 0.7f, 0.2f, 1}}},
          3,
          PriceType::HardCurrency,
          false},
         {"Star glasses",
          {{"Stars", PrimitiveMesh::Box, {0, 0.72f, 0.49f}, {0.62f, 0.16f, 0.04f}, {1.0f, 0.3f, 0.7f, 1}}},
          0,
          PriceType::Video,
          true}},
        // Hats
        {{"None", {}, 0, PriceType::SoftCurrency, false},
         {"Cap",
          {{"Cap", PrimitiveMesh::Sphere, {0, 0.98f, 0}, {0.6f, 0.25f, 0.6f}, {0.9f, 0.2f, 0.2f, 1}},
           {"Peak", PrimitiveMesh::Box, {0, 0.95f, 0.3f}, {0.4f, 0.04f, 0.25f}, {0.9f, 0.2f, 0.2f, 1}}},
          120,
          PriceType::SoftCurrency,
          false},
         {"Top hat",
          {{"Crown", PrimitiveMesh::Cylinder, {0, 1.15f, 0}, {0.4f, 0.45f, 0.4f}, {0.1f, 0.1f, 0.1f, 1}},
           {"Brim", PrimitiveMesh::Cylinder, {0, 0.95f, 0}, {0.65f, 0.03f, 0.65f}, {0.1f, 0.1f, 0.1f, 1}}},
          400,
          PriceType::SoftCurrency,
          false},
         {"Cowboy hat",
          {{"Crown", PrimitiveMesh::Cylinder, {0, 1.05f, 0}, {0.45f, 0.25f, 0.45f}, {0.55f, 0.35f, 0.15f, 1}},
           {"Brim", PrimitiveMesh::Cylinder, {0, 0.95f, 0}, {0.95f, 0.03f, 0.95f}, {0.55f, 0.35f, 0.15f, 1}}},
          6,
          PriceType::HardCurrency,
          false},
         {"Crown",
          {{"Crown", PrimitiveMesh::Cylinder, {0, 1.05f, 0}, {0.4f, 0.22f, 0.4f}, {1.0f, 0.82f, 0.2f, 1}}},
          0,
          PriceType::Video,
          true}},
        // Shoes
        {{"None", {}, 0, PriceType::SoftCurrency, false},
         {"Sneakers",
          {{"Left", PrimitiveMesh::Box, {-0.2f, 0.05f, 0.1f}, {0.22f, 0.1f, 0.35f}, {0.95f, 0.95f, 0.95f, 1}},
           {"Right",
            PrimitiveMesh::Box,
            {0.2f, 0.05f, 0.1f},
            {0.22f, 0.1f, 0.35f},
            {0.95f, 0.95f, 0.95f, 1}}},
          100,
          PriceType::SoftCurrency,
          false},
         {"Boots",
          {{"Left", PrimitiveMesh::Box, {-0.2f, 0.08f, 0.08f}, {0.24f, 0.16f, 0.34f}, {0.4f, 0.25f, 0.1f, 1}},
           {"Right",
            PrimitiveMesh::Box,
            {0.2f, 0.08f, 0.08f},
            {0.24f, 0.16f, 0.34f},
            {0.4f, 0.25f, 0.1f, 1}}},
          200,
          PriceType::SoftCurrency,
          false},
         {"Flippers",
          {{"Left", PrimitiveMesh::Box, {-0.2f, 0.03f, 0.2f}, {0.26f, 0.05f, 0.55f}, {0.2f, 0.8f, 0.3f, 1}},
           {"Right", PrimitiveMesh::Box, {0.2f, 0.03f, 0.2f}, {0.26f, 0.05f, 0.55f}, {0.2f, 0.8f, 0.3f, 1}}},
          4,
          PriceType::HardCurrency,
          false},
         {"Golden shoes",
          {{"Left", PrimitiveMesh::Box, {-0.2f, 0.05f, 0.1f}, {0.22f, 0.1f, 0.35f}, {1.0f, 0.8f, 0.2f, 1}},
           {"Right", PrimitiveMesh::Box, {0.2f, 0.05f, 0.1f}, {0.22f, 0.1f, 0.35f}, {1.0f, 0.8f, 0.2f, 1}}},
          0,
          PriceType::Video,
          true}},
        // Accessories
        {{"None", {}, 0, PriceType::SoftCurrency, false},
         {"Scarf",
          {{"Scarf", PrimitiveMesh::Cylinder, {0, 0.6f, 0}, {0.9f, 0.1f, 0.9f}, {0.9f, 0.6f, 0.1f, 1}}},
          150,
          PriceType::SoftCurrency,
          false},
         {"Backpack",
          {{"Pack", PrimitiveMesh::Box, {0, 0.5f, -0.5f}, {0.5f, 0.5f, 0.25f}, {0.3f, 0.6f, 0.3f, 1}}},
          350,
          PriceType::SoftCurrency,
          false},
         {"Antenna",
          {{"Stalk", PrimitiveMesh::Cylinder, {0, 1.1f, 0}, {0.04f, 0.3f, 0.04f}, {0.3f, 0.3f, 0.3f, 1}},
           {"Ball", PrimitiveMesh::Sphere, {0, 1.28f, 0}, {0.12f, 0.12f, 0.12f}, {1.0f, 0.2f, 0.2f, 1}}},
          5,
          PriceType::HardCurrency,
          false},
         {"Wings",
          {{"Left",
            PrimitiveMesh::Box,
            {-0.45f, 0.6f, -0.35f},
            {0.5f, 0.35f, 0.04f},
            {0.95f, 0.95f, 1.0f, 1}},
           {"Right",
            PrimitiveMesh::Box,
            {0.45f, 0.6f, -0.35f},
            {0.5f, 0.35f, 0.04f},
            {0.95f, 0.95f, 1.0f, 1}}},
          0,
          PriceType::Video,
          true}},
    }};
    return items;
}

struct SkinEntry {
    engine::MaterialRef material;
    int price;
    PriceType priceType;
    bool isBlogger;
};
const std::vector<SkinEntry>& Skins() {
    // Sunny comes first and is therefore the body's starting material in Build and the body colour
    // in all item pictures. The table keeps one material per colour, whose name also forms the
    // picture key.
    static const std::vector<SkinEntry> skins = {
        {Mat("Sunny", {1.0f, 0.78f, 0.25f, 1}), 0, PriceType::SoftCurrency, false},
        {Mat("Mint", {0.45f, 0.9f, 0.65f, 1}), 200, PriceType::SoftCurrency, false},
        {Mat("Berry", {0.8f, 0.3f, 0.6f, 1}), 400, PriceType::SoftCurrency, false},
        {Mat("Sky", {0.45f, 0.7f, 1.0f, 1}), 5, PriceType::HardCurrency, false},
        {Mat("Rainbow", {0.95f, 0.45f, 0.35f, 1}), 0, PriceType::Video, true},
    };
    return skins;
}

void AddPart(engine::World& world, engine::Entity* parent, const Part& p) {
    engine::Entity* e = world.CreateEntity(p.name, parent);
    e->Transform().SetLocalPosition(p.position);
    e->Transform().SetLocalScale(p.scale);
    auto* r = e->AddComponent<engine::MeshRenderer>();
    r->mesh = p.mesh;
    r->SetMaterial(Mat(p.name, p.color));
}

// The shop's pictures: the Nibbet seen from the front. Model metres map onto the unit square with
// the feet at the bottom.
constexpr float kPictureMetres = 1.45f, kPictureFloor = 0.04f;
glm::vec2 PictureAt(glm::vec2 p) {
    return glm::vec2(0.5f + p.x / kPictureMetres, kPictureFloor + p.y / kPictureMetres);
}

// The body in its colour, with the eyes.
void DrawBody(engine::SpritePicture& picture, engine::Color color) {
    using A = engine::SpriteArt;
    picture.shapes.push_back(A::Circle(PictureAt({0, 0.5f}), 0.5f / kPictureMetres, color));
    // The eye positions repeat those in Build and have to change with them.
    for (float x : {-0.17f, 0.17f})
        picture.shapes.push_back(
            A::Circle(PictureAt({x, 0.72f}), 0.06f / kPictureMetres * 1.2f, {0.05f, 0.05f, 0.08f, 1}));
}

// An item's picture: the Nibbet wearing only that item, the parts behind the body (capes, packs,
// wings) drawn first; parts too thin to see keep a visible width.
engine::SpritePicture ItemPicture(const Item& item) {
    using A = engine::SpriteArt;
    // Projects one part to its outline seen from the front. The minimum half size applies to each
    // axis by itself: a lens of the round glasses, 0.02 high, would get about 0.007 and is raised
    // to 0.015, while its half width of 0.062 stays.
    auto shape = [&](const Part& p) {
        glm::vec2 half = glm::max(glm::vec2(p.scale) / kPictureMetres * 0.5f, glm::vec2(0.015f));
        const glm::vec2 c = PictureAt(glm::vec2(p.position));
        switch (p.mesh) {
            case PrimitiveMesh::Sphere:
                // Nearly equal half sizes count as round. The antenna's ball becomes a circle; the
                // cap, 0.6 wide and 0.25 high, becomes a rounded rectangle.
                if (std::abs(half.x - half.y) < 0.01f) return A::Circle(c, half.x, p.color);
                return A::RoundRect(c - half, c + half, p.color);
            case PrimitiveMesh::Capsule:
                return A::RoundRect(c - half, c + half, p.color);
            case PrimitiveMesh::Cone:
                return A::Triangle(c - half, {c.x + half.x, c.y - half.y}, {c.x, c.y + half.y}, p.color);
            default:
                return A::Rect(c - half, c + half, p.color);
        }
    };
    engine::SpritePicture picture;
    // A part counts as behind if even its front face has negative z: the cape's is at -0.5 + 0.025
    // = -0.475. The vest surrounds the body, with its front at 0.51, and is drawn over it by the
    // second loop, whose test is the exact opposite, so each part is drawn once.
    for (const Part& p : item.parts)
        if (p.position.z + p.scale.z * 0.5f < 0.0f) picture.shapes.push_back(shape(p));
    DrawBody(picture, Skins().front().material->color);
    for (const Part& p : item.parts)
        if (p.position.z + p.scale.z * 0.5f >= 0.0f) picture.shapes.push_back(shape(p));
    return picture;
}
}  // namespace

// Covers each key that Catalogue puts into a sprite. The keys are built separately in both
// functions and must stay equal.
void RegisterOutfitPictures() {
    for (const auto& kind : Items())
        for (const Item& item : kind)
            engine::SpriteArt::Register(std::string("Outfit/") + item.name, ItemPicture(item));
    // A colour's swatch is the bare Nibbet in that colour.
    for (const SkinEntry& skin : Skins()) {
        engine::SpritePicture picture;
        DrawBody(picture, skin.material->color);
        engine::SpriteArt::Register("Skin/" + skin.material->name, std::move(picture));
    }
}

// The count includes "None". A kind other than Skin is used directly as an index, so it must be
// one of the five in Items().
int ItemCount(CustomSkinType kind) {
    if (kind == CustomSkinType::Skin) return static_cast<int>(Skins().size());
    return static_cast<int>(Items()[static_cast<int>(kind)].size());
}

// Built once, with the same materials and order as Skins(), so an index here and in the catalogue
// of skins means the same colour.
const std::vector<engine::MaterialRef>& SkinMaterials() {
    static const std::vector<engine::MaterialRef> materials = [] {
        std::vector<engine::MaterialRef> list;
        for (const SkinEntry& s : Skins()) list.push_back(s.material);
        return list;
    }();
    return materials;
}

// Creates the body, the eyes and one parent entity per kind under a new model entity, and records
// the body's renderer, the skin materials and the kind parents in the activator it returns.
CustomSkinActivator* Build(engine::World& world, engine::Entity* parent, bool isPlayer) {
    engine::Entity* model = world.CreateEntity("NibbetModel", parent);
    auto* activator = model->AddComponent<CustomSkinActivator>();
    activator->_isPlayer = isPlayer;

    engine::Entity* body = world.CreateEntity("Body", model);
    body->Transform().SetLocalPosition({0, 0.5f, 0});
    auto* bodyRenderer = body->AddComponent<engine::MeshRenderer>();
    bodyRenderer->mesh = engine::PrimitiveMesh::Sphere;
    bodyRenderer->SetMaterial(SkinMaterials().front());
    activator->_nibbetBody = bodyRenderer;
    activator->_materials = SkinMaterials();
    // The centre of each eye is about 0.504 m from the body's centre, just outside its 0.5 m
    // radius, so roughly half of the eye shows.
    for (float x : {-0.17f, 0.17f})
        AddPart(world, model,
                {"Eye",
                 engine::PrimitiveMesh::Sphere,
                 {x, 0.72f, 0.42f},
                 {0.14f, 0.18f, 0.1f},
                 {0.05f, 0.05f, 0.08f, 1}});

    // In the order of Items(), as the loop uses one number for the name, the list and the type.
    static constexpr const char* kKindNames[] = {"Bodies", "Glass", "Hats", "Shoes", "Accessories"};
    for (int kind = 0; kind < 5; ++kind) {
        engine::Entity* kindParent = world.CreateEntity(kKindNames[kind], model);
        for (const Item& item : Items()[kind]) {
            // "None" gets an entity too, without parts, so a child's position equals the item's
            // index in its list.
            engine::Entity* itemEntity = world.CreateEntity(item.name, kindParent);
            for (const Part& p : item.parts) AddPart(world, itemEntity, p);
            itemEntity->SetActive(false);
        }
        // Switches "None" back on after the loop has switched all items off. This relies on
        // children keeping the order in which they were created.
        kindParent->Transform().GetChild(0)->GetEntity().SetActive(true);
        activator->_skins.push_back({static_cast<CustomSkinType>(kind), kindParent});
    }
    return activator;
}

// Lists a kind's entries in table order, so entry n belongs to child n of that kind's parent in
// Build, or to material n for Skin. New sprites are made from the picture keys on each call.
std::vector<CustomSkinData> Catalogue(CustomSkinType kind) {
    std::vector<CustomSkinData> list;
    if (kind == CustomSkinType::Skin) {
        for (const SkinEntry& s : Skins())
            list.push_back({s.price, std::make_shared<engine::Sprite>("Skin/" + s.material->name), kind,
                            s.priceType, s.isBlogger});
        return list;
    }
    for (const Item& item : Items()[static_cast<int>(kind)])
        list.push_back({item.price, std::make_shared<engine::Sprite>(std::string("Outfit/") + item.name),
                        kind, item.priceType, item.isBlogger});
    return list;
}

}  // namespace NibbetModel

// Canvas particles are drawn by image objects that the system keeps and reuses: however often an
// effect plays, its object count stays within its particle cap, and a copy reuses the images it
// was copied with.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Particles.h"
#include "engine/World.h"

namespace {

using namespace eng;

constexpr float kFrame = 1.f / 60.f;

int ImageCount(const GameObject& g) {
    int n = 0;
    for (const auto& ch : g.children()) n += ch->name == "Particle" ? 1 : 0;
    return n;
}

int ShownImages(const GameObject& g) {
    int n = 0;
    for (const auto& ch : g.children()) n += ch->name == "Particle" && ch->activeSelf() ? 1 : 0;
    return n;
}

// Plays the effect again every few frames for a long run, often before the last burst has died.
void PlayOften(World& w, ParticleSystem& fx, int plays) {
    for (int i = 0; i < plays; ++i) {
        fx.Play();
        for (int f = 0; f < 1 + i % 50; ++f) w.Step(kFrame);
        if (i % 7 == 0) {  // hidden and shown again now and then, as a popup's effect is
            fx.gameObject()->SetActive(false);
            w.Step(kFrame);
            fx.gameObject()->SetActive(true);
        }
    }
}

ParticleSystem* MakeEffect(const char* name) {
    GameObject* g = GameObject::Create(name);
    auto* fx = g->AddComponent<ParticleSystem>();
    fx->burstCount = 25;
    fx->maxParticles = 40;
    fx->lifetimeMin = 0.2f;
    fx->lifetimeMax = 0.6f;
    fx->seed = 7;
    return fx;
}

TEST(Particles, ALongRunOfPlaysKeepsTheImageObjectsWithinTheCap) {
    World w;
    ParticleSystem* fx = MakeEffect("Burst");
    PlayOften(w, *fx, 400);
    const int images = ImageCount(*fx->gameObject());
    EXPECT_GE(images, fx->burstCount);
    EXPECT_LE(images, fx->maxParticles);
    EXPECT_EQ(fx->gameObject()->childCount(), images);

    // Once the last burst has died every image is hidden, none stays on screen.
    for (int f = 0; f < 60; ++f) w.Step(kFrame);
    EXPECT_FALSE(fx->IsAlive());
    EXPECT_EQ(ShownImages(*fx->gameObject()), 0);
}

TEST(Particles, ACopyReusesTheImagesItWasCopiedWith) {
    World w;
    ParticleSystem* fx = MakeEffect("Burst");
    fx->Play();
    w.Step(kFrame);
    const int templateImages = ImageCount(*fx->gameObject());
    ASSERT_EQ(templateImages, fx->burstCount);

    GameObject* copy = Instantiate(fx->gameObject());
    auto* copyFx = copy->GetComponent<ParticleSystem>();
    ASSERT_NE(copyFx, nullptr);
    PlayOften(w, *copyFx, 200);
    EXPECT_LE(ImageCount(*copy), copyFx->maxParticles);
    EXPECT_EQ(copy->childCount(), ImageCount(*copy));
    EXPECT_EQ(ImageCount(*fx->gameObject()), templateImages);  // the template's own images stay its own
}

}  // namespace

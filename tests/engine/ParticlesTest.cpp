// Canvas particles are drawn by image objects that the system keeps and reuses: however often an
// effect plays, its object count stays within its particle cap, and a copy reuses the images it
// was copied with. An effect without a seed of its own bursts the same in every run of one
// world seed, whatever memory it lands in, and never moves the game's random source.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// The bursts of two unseeded effects in a world whose sources are seeded with `seed`; `pad`
// moves the objects to other addresses. Also gives the game's next random number.
struct Bursts {
    std::vector<float> values;
    float nextGameRandom = 0;
};
Bursts UnseededBursts(uint32_t seed, std::size_t pad) {
    World w;
    w.random.Seed(seed);
    w.effectsRandom.Seed(seed);
    auto padding = std::make_unique<char[]>(pad);
    Bursts out;
    for (const char* name : {"Coins", "Stars"}) {
        ParticleSystem* fx = MakeEffect(name);
        fx->seed = 0;
        fx->Play();
        for (const Particle& p : fx->particles()) out.values.insert(out.values.end(), {p.velocity.x, p.lifetime, p.size});
    }
    out.nextGameRandom = w.random.value();
    return out;
}

TEST(Particles, UnseededEffectsBurstTheSameInEveryRunOfOneSeed) {
    const Bursts first = UnseededBursts(5, 16);
    const Bursts again = UnseededBursts(5, 40000);
    ASSERT_EQ(first.values.size(), 2u * 25 * 3);  // two bursts of 25, three numbers each
    EXPECT_EQ(first.values, again.values);
    const std::size_t half = first.values.size() / 2;  // two effects, two different bursts
    EXPECT_NE(std::vector<float>(first.values.begin(), first.values.begin() + half),
              std::vector<float>(first.values.begin() + half, first.values.end()));
    EXPECT_NE(UnseededBursts(6, 16).values, first.values);

    RandomSource untouched(5);
    EXPECT_EQ(first.nextGameRandom, untouched.value());
}

}  // namespace

#pragma once
// A small particle effect: Play emits a burst of simple sprites (and, while looping, keeps
// emitting at a rate); each particle has a position, velocity, gravity, lifetime, size and
// a colour that fades over its life. `particles()` is the live record.
//
// The front end draws what already exists, so the system shows its particles through it:
// on a canvas as pooled child images (`ui`); in the world the renderer reads `particles()`
// and draws them as round sprites in the 3D pass, hidden behind the room and the figures.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace eng {

struct Particle {
    Vector3 position;   // in the system's local space
    Vector3 velocity;   // units per second
    float age = 0;
    float lifetime = 1;
    float size = 10;
    float rotation = 0;         // degrees
    float angularVelocity = 0;  // degrees per second
    float Progress() const { return lifetime > 0 ? age / lifetime : 1.f; }
};

class ParticleSystem : public Behaviour<ParticleSystem> {
public:
    // Emission.
    int burstCount = 20;
    float emissionRate = 0;    // particles per second while playing and looping
    float duration = 1;        // seconds of one emission cycle of a looping system
    bool loop = false;
    bool playOnAwake = false;  // plays each time its object is shown (switching it off and on replays it)
    int maxParticles = 120;
    // Start values, each random between its min and max.
    float speedMin = 100, speedMax = 300;
    float angleMin = 0, angleMax = 360;  // emission direction in degrees, 0 = +x, 90 = +y
    float lifetimeMin = 0.5f, lifetimeMax = 1.f;
    float sizeMin = 8, sizeMax = 16;
    float spawnRadius = 0;
    float angularVelocityMax = 0;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    float endSizeFactor = 1;   // size multiplier at the end of life
    Vector3 gravity{0, -600, 0};
    float drag = 0;            // fraction of the velocity lost per second
    std::string sprite = "circle";  // sprite of the canvas particles
    bool useRealTime = false;
    bool ui = true;            // canvas particles (else world sprites)
    std::uint32_t seed = 0;    // 0: the next seed of the world's effects source

    ParticleSystem() = default;
    // A copy takes the settings, never the live particles or their images.
    ParticleSystem(const ParticleSystem& o);

    void Play();
    void Stop(bool clear = false);
    void Clear();
    bool isPlaying() const { return playing_; }
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    const std::vector<Particle>& particles() const { return particles_; }
    Color ColorOf(const Particle& p) const;
    float SizeOf(const Particle& p) const;
    int playCount() const { return playCount_; }

    // Advances the particles by dt seconds (Update calls it with the frame time).
    void Simulate(float dt);

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Emit(int count);
    float Rand01();
    std::uint32_t FreshSeed() const;
    float Range(float a, float b) { return a + (b - a) * Rand01(); }
    void SyncImages();
    std::vector<Particle> particles_;
    std::vector<Ref<GameObject>> images_;  // canvas particles, reused
    // The rect and image of each of images_, looked up again whenever the object there changes.
    struct ImageParts {
        const GameObject* of = nullptr;
        RectTransform* rect = nullptr;
        Image* image = nullptr;
    };
    std::vector<ImageParts> parts_;
    bool playing_ = false;
    float elapsed_ = 0;
    float emitAccumulator_ = 0;
    int playCount_ = 0;
    std::uint32_t rng_ = 0;
};

}  // namespace eng

/*
 * Moves short-lived particles and, for canvas systems, mirrors them onto child images. Play and
 * the looping branch of Simulate add particles through Emit, which draws each start value from the
 * seeded Rand01. Update runs Simulate and then SyncImages, which shows particle i on images_[i],
 * so an image is not tied to one particle and may show another next frame. Stopping ends emission
 * only: living particles go on to the end of their lifetime unless they are cleared.
 */
#include "engine/Particles.h"

#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/UI.h"
#include "engine/World.h"

namespace eng {

ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Behaviour<ParticleSystem>(o),
      burstCount(o.burstCount), emissionRate(o.emissionRate), duration(o.duration), loop(o.loop),
      playOnAwake(o.playOnAwake), maxParticles(o.maxParticles), speedMin(o.speedMin), speedMax(o.speedMax),
      angleMin(o.angleMin), angleMax(o.angleMax), lifetimeMin(o.lifetimeMin), lifetimeMax(o.lifetimeMax),
      sizeMin(o.sizeMin), sizeMax(o.sizeMax), spawnRadius(o.spawnRadius), angularVelocityMax(o.angularVelocityMax),
      startColor(o.startColor), endColor(o.endColor), endSizeFactor(o.endSizeFactor), gravity(o.gravity),
      drag(o.drag), sprite(o.sprite), useRealTime(o.useRealTime), ui(o.ui), seed(o.seed) {
}

// Each system its own burst, the same in every run of one seed: never from an address,
// which moves from run to run.
std::uint32_t ParticleSystem::FreshSeed() const {
    // The low bit is forced on because zero would never leave zero under the shifts in Rand01,
    // which also reads a zero state as not seeded yet.
    if (World* w = World::TryGet()) return static_cast<std::uint32_t>(w->effectsRandom.generator()()) | 1u;
    return 0x9E3779B9u;
}

float ParticleSystem::Rand01() {
    // xorshift32: cheap, and the same seed gives the same burst in tests.
    if (rng_ == 0) rng_ = seed ? seed : FreshSeed();
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to 16777215/16777216 and
    // never rounds up to 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0;
    emitAccumulator_ = 0;
    ++playCount_;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    SyncImages();
}

// Particles past maxParticles are dropped, not owed: with 110 alive and a limit of 120, a burst of
// 20 adds 10.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        Particle p;
        const float a = Range(angleMin, angleMax) * Mathf::Deg2Rad;
        const float speed = Range(speedMin, speedMax);
        // The square root spreads the points evenly over the disc: a draw of 0.25 gives half the
        // radius, and that inner disc holds a quarter of the area.
        const float r = spawnRadius * std::sqrt(Rand01());
        const float b = Rand01() * 6.2831853f;
        p.position = {std::cos(b) * r, std::sin(b) * r, 0};
        p.velocity = {std::cos(a) * speed, std::sin(a) * speed, 0};
        p.lifetime = std::max(0.01f, Range(lifetimeMin, lifetimeMax));
        p.size = Range(sizeMin, sizeMax);
        p.rotation = Rand01() * 360.f;
        p.angularVelocity = Range(-angularVelocityMax, angularVelocityMax);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity = p.velocity + gravity * dt;
        // The floor of 0 keeps a long frame from turning the particle round: drag 5 over 0.3 s
        // would give a factor of -0.5.
        if (drag > 0) p.velocity = p.velocity * std::max(0.f, 1.f - drag * dt);
        p.position = p.position + p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
    }
    // The dead go before anything is emitted, so their room under maxParticles is free in this
    // same step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    if (loop) {
        if (emissionRate > 0) {
            emitAccumulator_ += emissionRate * dt;
            // The fraction is carried over: at 50 a second and 0.016 s a frame the sums are 0.8,
            // then 1.6, which emits one and keeps 0.6.
            const int n = static_cast<int>(emitAccumulator_);
            emitAccumulator_ -= static_cast<float>(n);
            Emit(n);
        }
        if (duration > 0 && elapsed_ >= duration) {
            elapsed_ = 0;
            if (emissionRate <= 0) Emit(burstCount);  // a looping burst repeats every cycle
        }
    } else if (particles_.empty() || elapsed_ >= std::max(duration, lifetimeMax)) {
        // Only the playing state ends here; particles still alive keep IsAlive true, and Update
        // goes on moving them.
        playing_ = false;
    }
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = Mathf::Clamp01(p.Progress());
    return {startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
            startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.size * (1.f + (endSizeFactor - 1.f) * Mathf::Clamp01(p.Progress()));
}

void ParticleSystem::Update() {
    // Tested before Simulate, so the frame in which the last particle dies still reaches
    // SyncImages and hides its image.
    if (!IsAlive()) return;
    Simulate(useRealTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    SyncImages();
}

void ParticleSystem::OnDisable() {
    playing_ = false;
    particles_.clear();
    for (auto& g : images_)
        if (g) g->SetActive(false);
}

void ParticleSystem::SyncImages() {
    if (!ui || !gameObject()) return;
    // An image destroyed from outside: the ones after it move down, so their parts are looked up again.
    if (std::erase_if(images_, [](const Ref<GameObject>& g) { return !g; }) > 0 || images_.empty()) parts_.clear();
    if (images_.empty())  // a copy of a template brings the template's images along: reuse them
        for (auto& ch : gameObject()->children())
            if (ch->name == "Particle" && ch->GetComponent<Image>()) images_.emplace_back(ch.get());
    while (images_.size() < particles_.size()) {
        GameObject* g = GameObject::Create("Particle", gameObject());
        auto* rt = g->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = rt->pivot = {0.5f, 0.5f};
        auto* img = g->AddComponent<Image>();
        img->raycastTarget = false;
        img->sprite = sprite;
        images_.emplace_back(g);
    }
    // New entries have a null object pointer, which no live image matches, so the loop looks their
    // parts up.
    parts_.resize(images_.size());
    for (std::size_t i = 0; i < images_.size(); ++i) {
        GameObject* g = images_[i].get();
        if (i >= particles_.size()) {
            if (g->activeSelf()) g->SetActive(false);
            continue;
        }
        ImageParts& part = parts_[i];
        if (part.of != g) part = {g, g->GetComponent<RectTransform>(), g->GetComponent<Image>()};
        const Particle& p = particles_[i];
        if (!g->activeSelf()) g->SetActive(true);
        const float s = SizeOf(p);
        if (part.rect) part.rect->sizeDelta = {s, s};
        g->transform.localPosition = p.position;  // relative to the system's pivot
        g->transform.localEulerAngles = {0, 0, p.rotation};
        if (Image* img = part.image) {
            img->color = ColorOf(p);
            if (img->sprite != sprite) img->sprite = sprite;
        }
    }
}

}  // namespace eng

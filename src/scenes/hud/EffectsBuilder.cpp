/*
 * Sets up the particles and floating texts of the HUD, the templates for reward effects and the
 * effect of a tap. BuildEffects makes a layer on the canvas and leaves its parts in b.hud, b.ui
 * and b.effects; BuildPopupEffects adds confetti and a click sparkle under b.popups.
 * BuildTapEffectTemplate returns its object to the caller instead. BuildEffects looks up HUD
 * panels by name, so it has to run after they are built.
 */
#include "scenes/hud/HudBuild.h"

#include "ui/FloatingTexts.h"
#include "ui/UIController.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/HudWidgets.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

void BuildEffects(HudBuild& b) {
    // Flying coins, floating messages and effects over the HUD.
    GameObject* effects = Stretch("Effects", b.canvas);
    b.effects = effects;
    b.ui->floatingTexts = effects->AddComponent<FloatingTexts>();
    // A part that Find doesn't return is skipped without notice, so renaming a panel, or building
    // it later, drops it from the areas the texts keep clear of.
    for (const char* part : {"TopBar", "Resources", "LeftNav", "GoalsNav", "RightNav", "DevSpeed", "UpgradePanel"})
        if (GameObject* g = b.hudRoot->Find(part)) b.ui->floatingTexts->keepClear.emplace_back(g);
    // These three carry a position and no image: 160, 420 and 200 units above the middle.
    b.hud.tfEffMoney = MakeRect("tfEffMoney", effects, kCenter, {10, 10}, {0, 160});
    b.hud.tfText = MakeRect("tfText", effects, kCenter, {10, 10}, {0, 420});
    b.hud.tfCoinBlast = MakeRect("tfCoinBlast", effects, kCenter, {10, 10}, {0, 200});
    b.hud.effMoney = Sparkle(effects, "effMoney", kCenter, {0, 160}, kGold, 16, 300)->gameObject();
    {
        ParticleSystem* up = Sparkle(effects, "effUpgrate", kCenter, {0, -40}, Hex(0x7CFF8A), 26, 520);
        // A fan of 60 degrees centred on 90, with gravity pointing up (y grows towards the top),
        // so the sparks are pushed on as they rise.
        up->angleMin = 60;
        up->angleMax = 120;
        up->gravity = {0, 200, 0};
        b.hud.effUpgrate = up->gameObject();
        ParticleSystem* max = Sparkle(effects, "effMax", kCenter, {0, 60}, kGold, 60, 900);
        max->lifetimeMax = 1.2f;
        max->sizeMax = 34;
        b.hud.effMax = max->gameObject();
    }
    {
        GameObject* tab = Stretch("fxTabSpeed", effects);
        auto* p = tab->AddComponent<ParticleSystem>();
        p->loop = true;
        p->playOnAwake = true;
        // No burst but a steady stream: at 26 a second and a life of 0.5 at most, about 13 are
        // alive at once. The object is left inactive, so the stream begins when it is switched on.
        p->burstCount = 0;
        p->emissionRate = 26;
        p->spawnRadius = 520;
        p->angleMin = 85;
        p->angleMax = 95;
        p->speedMin = 600;
        p->speedMax = 1000;
        p->gravity = {0, 0, 0};
        p->lifetimeMin = 0.3f;
        p->lifetimeMax = 0.5f;
        p->sizeMin = 8;
        p->sizeMax = 14;
        p->endSizeFactor = 2.5f;
        p->startColor = Hex(0xFFFFFF, 0.7f);
        p->endColor = Hex(0x7FE7FF, 0);
        tab->SetActive(false);
        b.hud.fxTabSpeed = tab;
    }

    // Templates the game manager copies: the coin label, the coin burst, the message.
    {
        GameObject* coin = MakeRect("CoinLabel", b.templates, kCenter, {240, 80}, {0, 0});
        Picture(coin, "Icon", "icon_coin", {0, 0.5f}, {70, 70}, {0, 0});
        Label(coin, "Text", "+0", 50, {0, 0.5f}, {170, 70}, {74, 0}, Color::white(), true, TextAnchor::MiddleLeft);
        b.hud.prMoney = coin;

        GameObject* blast = MakeRect("CoinBlast", b.templates, kCenter, {10, 10}, {0, 0});
        GameObject* burst = MakeRect("Burst", blast, kCenter, {10, 10}, {0, 0});
        burst->transform.localScale = {0.01f, 0.01f, 0.01f};  // the manager blows the burst up a hundredfold
        auto* p = burst->AddComponent<ParticleSystem>();
        p->playOnAwake = true;
        p->burstCount = 40;
        p->angleMin = 40;
        p->angleMax = 140;
        p->speedMin = 500;
        p->speedMax = 1200;
        // A coin shot straight up at 1200 peaks after about 0.67 s, 400 units up (1200 * 1200 /
        // 3600), drag aside. The shortest life is 1 s, so the coins are falling before they
        // vanish.
        p->gravity = {0, -1800, 0};
        p->lifetimeMin = 1.f;
        p->lifetimeMax = 1.6f;
        p->sizeMin = 50;
        p->sizeMax = 80;
        p->sprite = "icon_coin";
        p->startColor = Color::white();
        p->endColor = {1, 1, 1, 0.4f};
        p->angularVelocityMax = 200;
        b.hud.prCoinBlast = blast;

        // The notice sits on a dark plate that fits its text.
        GameObject* msg = MakeRect("TxtShow", b.templates, kCenter, {1000, 96}, {0, 0});
        AddImage(msg, Hex(0x0C1027), "pill")->raycastTarget = false;
        Label(msg, "Text", "", 50, kCenter, {1000, 90}, {0, 0}, kGold);
        msg->AddComponent<KeepOnScreen>();
        b.hud.prTxtShow = msg;
    }
}

void BuildPopupEffects(HudBuild& b) {
    // Screen effects of the HUD.
    // The confetti bursts from the top edge of the dialog it celebrates (both sit in the middle).
    GameObject* confetti = MakeRect("fx_confetti", b.popups, kCenter, {10, 10}, {0, 400});
    auto* c = confetti->AddComponent<ParticleSystem>();
    c->burstCount = 90;
    c->maxParticles = 120;
    c->angleMin = 30;
    c->angleMax = 150;
    c->speedMin = 500;
    c->speedMax = 1100;
    c->gravity = {0, -900, 0};
    c->drag = 0.8f;
    c->lifetimeMin = 1.4f;
    c->lifetimeMax = 2.2f;
    c->sizeMin = 16;
    c->sizeMax = 30;
    c->angularVelocityMax = 400;
    c->sprite = "icon_star";
    c->startColor = Hex(0xFFD23F);
    c->endColor = Hex(0xFF5FA2, 0);
    b.ui->fx_confetti = c;
    // Anchored to the bottom left corner, so its position counts from there and not from the
    // middle.
    b.ui->fxClick = Sparkle(b.popups, "fxClick", kBottomLeft, {0, 0}, Color::white(), 10, 200);
}

GameObject* BuildTapEffectTemplate(GameObject* parent) {
    GameObject* g = GameObject::Create("EffTabScreen", parent);
    auto* p = g->AddComponent<ParticleSystem>();
    p->ui = false;
    p->playOnAwake = true;
    p->burstCount = 12;
    p->speedMin = 0.8f;
    p->speedMax = 2.2f;
    p->gravity = {0, -2.5f, 0};
    p->drag = 2;
    p->lifetimeMin = 0.3f;
    p->lifetimeMax = 0.6f;
    p->sizeMin = 0.06f;
    p->sizeMax = 0.14f;
    p->endSizeFactor = 0.2f;
    p->startColor = Hex(0xFFF3A0);
    p->endColor = Hex(0xFF9A1F, 0);
    g->SetActive(false);
    return g;
}
}  // namespace ironpulse::hud

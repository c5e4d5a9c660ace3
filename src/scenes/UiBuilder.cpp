/*
 * Wraps the recurring steps of creating a UI object, giving it a rect and adding a graphic.
 * MakeCanvas provides the root, MakeRect and MakeStretched place children under it, and AddImage
 * and AddText put graphics on them; MakeButton combines these.
 */
#include "scenes/UiBuilder.h"

namespace ironpulse::ui {

using namespace eng;

GameObject* MakeCanvas(const std::string& name, int sortingOrder) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}

GameObject* MakeRect(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject* g = GameObject::Create(name, parent);
    // One point serves as both anchors and pivot, so offsets count from the matching edge: kTop
    // with y -160 puts the top edge 160 below the parent's top.
    g->AddComponent<RectTransform>()->Set(anchor, anchor, anchor, size, pos);
    return g;
}

GameObject* MakeStretched(const std::string& name, GameObject* parent, float margin) {
    GameObject* g = GameObject::Create(name, parent);
    g->AddComponent<RectTransform>()->Stretch(margin, margin, margin, margin);
    return g;
}

Image* AddImage(GameObject* g, Color color, const std::string& sprite, float cornerRadius) {
    auto* img = g->AddComponent<Image>();
    img->color = color;
    img->sprite = sprite;
    img->cornerRadius = cornerRadius;
    return img;
}

Text* AddText(GameObject* g, const std::string& text, int fontSize, Color color, bool bold, TextAnchor align) {
    auto* t = g->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->bold = bold;
    t->alignment = align;
    return t;
}

Button* MakeButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos,
                   const std::string& label, Color color, const std::string& sprite) {
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    AddImage(g, color, sprite, 28);
    auto* b = g->AddComponent<Button>();
    // An empty label creates no "Text" child, so code looking for one must expect none.
    if (!label.empty()) {
        GameObject* t = MakeStretched("Text", g, 8);
        // Font size follows the height, truncated: a button 110 high gets 46 (from 46.2).
        AddText(t, label, static_cast<int>(size.y * 0.42f), Color::white(), true)->outline = true;
    }
    return b;
}

}  // namespace ironpulse::ui

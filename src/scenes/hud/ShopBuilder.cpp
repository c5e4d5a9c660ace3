/*
 * Builds two shop dialogs as bottom sheets, one for room decorations and accessories, the other
 * for a carousel of rooms with accessories beside it. BuildShop and BuildStore take a common frame
 * from MakeSheet, add their own dialog component to its root, and then wire the tabs and the close
 * button, which the frame leaves without handlers. Cards and pages are built once under
 * b.templates and handed over through the pr fields, while the pagers and rows that will hold them
 * are handed over empty. Click handlers keep a Ref to their component and test it before calling.
 * Both builders finish by hiding the root and storing it in b.ui.
 */
#include "scenes/hud/HudBuild.h"

#include <string>

#include "core/UIAnimation.h"
#include "engine/ScrollSnap.h"
#include "manage/ItemAccessory.h"
#include "manage/ItemDecoration.h"
#include "manage/ItemRoomDecoration.h"
#include "manage/ShopHelpers.h"
#include "manage/ShopDialog.h"
#include "manage/StoreDialog.h"
#include "scenes/hud/HudArt.h"
#include "scenes/hud/HudKit.h"
#include "scenes/hud/HudWidgets.h"
#include "ui/UIController.h"
#include "widgets/ButtonController.h"

namespace ironpulse::hud {

using namespace eng;
using namespace ironpulse::ui;

namespace {

// The pagers and rows inside are 1020 wide, which leaves a margin of 20 on either side of the
// 1060.
constexpr Vector2 kSheet{1060, 900};
// kDim is partly transparent, so a locked decoration card still shows through its lock plate.
const Color kCard = Hex(0xF4F6FB), kBlue = Hex(0x2F80ED), kDim = Hex(0x0C1027, 0.72f);

// The accessories of both clients as the scene sets them: icons by the part each drives.
std::vector<ItemAcc> Accessories() {
    // An entry's _id equals its index and also picks its icon, so entry 3 uses "acc_3"; changing
    // the count means having a picture for each new number.
    std::vector<ItemAcc> accs(6);
    for (int i = 0; i < 6; ++i) {
        accs[static_cast<std::size_t>(i)]._id = i;
        accs[static_cast<std::size_t>(i)].spIcon = "acc_" + std::to_string(i);
        accs[static_cast<std::size_t>(i)].spIconLock = "icon_lock";
    }
    return accs;
}

// A label that keeps inside its plate.
Text* Fitted(GameObject* parent, const std::string& name, const std::string& text, int size, Vector2 anchor,
             Vector2 rect, Vector2 pos, Color color, bool outline = false) {
    // The label starts at its full size and FitWidth gets the range it may use, from that size
    // down to half of it. The half is an integer division, so 33 gives a minimum of 16.
    Text* t = Label(parent, name, text, size, anchor, rect, pos, color, true, TextAnchor::MiddleCenter, outline);
    auto* fit = t->gameObject()->AddComponent<FitWidth>();
    fit->maxFont = size;
    fit->minFont = size / 2;
    return t;
}

// A pill button with a diamond and a price; the label is returned.
Text* DiamondPill(GameObject* parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 pos,
                  std::function<void()> onClick, GameObject** button = nullptr) {
    // Everything inside is scaled from the pill's height. For {320, 80} the diamond is 56 square
    // and 20 in from the left, the font is 40, and the price box is 320 - 88 = 232 wide and 20 in
    // from the right.
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    AddImage(g, kBlue, "pill");
    Press(g, std::move(onClick));
    Picture(g, "Diamond", "icon_diamond", {0, 0.5f}, {size.y * 0.7f, size.y * 0.7f}, {size.y * 0.25f, 0});
    Text* t = Fitted(g, "txtPrice", "0", static_cast<int>(size.y * 0.5f), {1, 0.5f}, {size.x - size.y * 1.1f, size.y},
                     {-size.y * 0.25f, 0}, Color::white(), true);
    // The return value is already taken by the label, so a caller that must also show or hide the
    // pill gets the object this way; null means it isn't wanted.
    if (button) *button = g;
    return t;
}

// The reverse of DiamondPill: the button is returned and the label is the optional extra. An empty
// onClick is allowed, as MakeSheet passes one for its tabs, but the object must still end up with
// a Button, because the dialog builders fetch it to add their listeners.
GameObject* WordButton(const std::string& name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos,
                       Color face, const std::string& word, std::function<void()> onClick, Text** label = nullptr) {
    GameObject* g = MakeRect(name, parent, anchor, size, pos);
    AddImage(g, face, "pill");
    Press(g, std::move(onClick));
    // The font follows the height, so a 96 high tab gets 46, and the word keeps 15 clear at either
    // end of the pill.
    Text* t = Fitted(g, "Text", word, static_cast<int>(size.y * 0.48f), kCenter, {size.x - 30, size.y}, {0, 0},
                     Color::white(), true);
    if (label) *label = t;
    return g;
}

// The bottom sheet both shop layouts use: a window over the lower part of the screen, with
// two tabs and a close button in its header, shown and hidden by a slide from the bottom.
struct Sheet {
    // The root carries the dialog component and the animation and is what gets switched on and
    // off; the window is the visible plate that the panels go into. The struct just passes these
    // pointers to the builder and owns none of them.
    GameObject* root = nullptr;
    GameObject* window = nullptr;
    UIAnimation* anim = nullptr;
    Image* tabLeft = nullptr;
    Image* tabRight = nullptr;
};

// The tabs and the close button are wired by the dialog's builder.
Sheet MakeSheet(GameObject* parent, const std::string& name, const std::string& left, const std::string& right) {
    Sheet s;
    // The root fills its parent although the visible plate is smaller; the slide and the dialog
    // component belong to the root, not to the plate.
    s.root = Stretch(name, parent);
    s.root->AddComponent<CanvasGroup>();
    s.anim = s.root->AddComponent<UIAnimation>();
    s.anim->animationIn = UIAnimation::Type::SlideIn;
    s.anim->animationOut = UIAnimation::Type::SlideOut;
    // The start and the end share one edge, so the sheet leaves the way it came.
    s.anim->startPos = s.anim->endPos = UIAnimation::MovePosition::BottomScreenEdge;
    s.window = MakeRect("Window", s.root, kBottom, kSheet, {0, 12});
    AddImage(s.window, kPanel, "roundrect", 44);
    auto tab = [&](const std::string& tabName, const std::string& word, float x) {
        // No handler is given because the dialog component doesn't exist yet. The Image is
        // returned so that the dialog can hold the tab's plate, and the builder reaches the Button
        // through the same object.
        GameObject* g = WordButton(tabName, s.window, kTopLeft, {330, 96}, {x, -24}, kNavy, word, nullptr);
        return g->GetComponent<Image>();
    };
    // The offsets are 350 apart and a tab is 330 wide, which leaves a gap of 20. The object names
    // stay btnDeco and btnAcc whatever words the tabs show.
    s.tabLeft = tab("btnDeco", left, 30);
    s.tabRight = tab("btnAcc", right, 380);
    // The client's diamonds, so a price can be weighed against them.
    GameObject* gems = MakeRect("Diamonds", s.window, kTopRight, {190, 80}, {-130, -32});
    AddImage(gems, kTrough, "pill")->raycastTarget = false;
    Picture(gems, "Icon", "icon_diamond", {0, 0.5f}, {60, 60}, {10, 0});
    Text* count = Fitted(gems, "txtDiamond", "0", 40, {1, 0.5f}, {110, 70}, {-14, 0}, Color::white(), true);
    // The readout is given its label here, so neither dialog builder has to wire the diamond
    // count.
    gems->AddComponent<DiamondReadout>()->label = count;
    // Made without a handler, like the tabs. The builders look it up in the window as "btnClose",
    // so that name has to stay in step with them.
    CloseButton(s.window, nullptr, 96)->GetComponent<RectTransform>()->SetAnchoredPosition({-10, -10});
    return s;
}

// A paging strip under `panel`: a masked viewport of `size` at `pos`, its content and a page template.
HorizontalScrollSnap* Pager(GameObject* panel, const std::string& name, Vector2 size, Vector2 pos, GameObject** content) {
    // The mask on the viewport clips the pages that lie beside the current one; without it they
    // would show across the sheet and past its edges.
    GameObject* view = MakeRect(name, panel, kTop, size, pos);
    auto* scroll = view->AddComponent<HorizontalScrollSnap>();
    view->AddComponent<RectMask2D>();
    // Created bare rather than through MakeRect, so it needs its RectTransform added by hand. The
    // content pointer is written without a test, so callers must pass one, unlike the optional
    // outputs of the buttons above.
    GameObject* c = GameObject::Create("Content", view);
    c->AddComponent<RectTransform>();
    scroll->content = c;
    *content = c;
    return scroll;
}

// Arrows either side of a pager that turn its pages.
void PagerArrows(GameObject* panel, HorizontalScrollSnap* scroll, float width, float y) {
    // The arrows are added to the panel, not to the pager's view, where the mask would clip them
    // and they would sit among the pages.
    auto* arrows = panel->AddComponent<PageArrows>();
    arrows->scroll = scroll;
    MakePageArrows(*arrows, [&](int side) {
        // The side is negative for the left arrow and positive for the right, and it also mirrors
        // the x. With a width of 1020 the centres are at -476 and 476, so a 60 wide arrow ends at
        // 506, just inside the pager's edge at 510. The lambda captures by reference, so it must
        // not be kept beyond this call.
        GameObject* g = MakeRect(side < 0 ? "btnPagePrevious" : "btnPageNext", panel, kTop, {60, 110},
                                 {side * (width * 0.5f - 34), y});
        AddImage(g, kNavy, "roundrect", 20);
        // One picture serves both directions, given a quarter turn one way or the other.
        Picture(g, "Arrow", "icon_arrow", kCenter, {40, 40}, {0, 0})->transform().localEulerAngles = {0, 0, side < 0 ? 90.f : -90.f};
        return g;
    });
}

GameObject* PageTemplate(GameObject* templates, const std::string& name, Vector2 size, float spacing) {
    // The page goes under the templates and not into a pager; it holds no cards yet, just the row
    // layout that will space them.
    GameObject* page = MakeRect(name, templates, kCenter, size, {0, 0});
    page->AddComponent<RowLayout>()->spacing = spacing;
    return page;
}

// A decoration card: picture, name, price button or owned mark, and the lock over it.
ItemDecoration* DecorationCard(GameObject* templates, const std::string& name, Vector2 size) {
    // Sizes and offsets come mostly from the card's width and height, because the same function
    // makes the shop's 276x500 card and the store's 158x300 one. The name's font, for instance, is
    // 33 on the first and 18 on the second.
    GameObject* card = MakeRect(name, templates, kCenter, size, {0, 0});
    auto* row = card->AddComponent<ItemDecoration>();
    AddImage(card, kCard, "roundrect", 30);
    row->rowButton = Press(card, [r = Ref<ItemDecoration>(row)] { if (r) r->OnItemClick(); });
    const float w = size.x, h = size.y;
    Image* icon = Picture(card, "icon", "icon_star", kTop, {w * 0.66f, w * 0.66f}, {0, -h * 0.05f});
    row->_icon = icon;
    // The name starts below the icon: on a 276x500 card the icon runs from 25 to about 207 and the
    // name begins at about 218.
    row->_txtName = Fitted(card, "txtName", "Decoration", static_cast<int>(w * 0.12f), kTop, {w - 24, w * 0.16f},
                           {0, -h * 0.05f - w * 0.7f}, kInk);
    GameObject* buy = nullptr;
    row->_txtPrice = DiamondPill(card, "btnBuy", kBottom, {w * 0.82f, w * 0.26f}, {0, h * 0.05f},
                                 [r = Ref<ItemDecoration>(row)] { if (r) r->btnBuyClick(); }, &buy);
    row->_btnBuy = buy;
    // This has the same rect as the buy button, so the two must not be shown together. Neither is
    // hidden here; that choice is left to the row.
    GameObject* owned = MakeRect("active", card, kBottom, {w * 0.82f, w * 0.26f}, {0, h * 0.05f});
    AddImage(owned, kGreen, "pill")->raycastTarget = false;
    Picture(owned, "Check", "icon_check", {0, 0.5f}, {w * 0.18f, w * 0.18f}, {w * 0.05f, 0});
    Fitted(owned, "Text", "OWNED", static_cast<int>(w * 0.11f), {1, 0.5f}, {w * 0.55f, w * 0.2f}, {-w * 0.04f, 0},
           Color::white(), true);
    row->_active = owned;
    // Added after everything else so that it lies over the whole card and, while active, takes the
    // press before the buy button and the card do. It starts hidden.
    GameObject* lock = Stretch("btnLock", card);
    AddImage(lock, kDim, "roundrect", 30);
    Press(lock, [r = Ref<ItemDecoration>(row)] { if (r) r->OnClickLock(); });
    Picture(lock, "Lock", "icon_lock", kTop, {w * 0.36f, w * 0.36f}, {0, -w * 0.22f});
    lock->SetActive(false);
    row->btnLock = lock;
    return row;
}

// Fills the fields both accessory cards have.
template <class Row>
Row* AccessoryCard(GameObject* templates, const std::string& name, Vector2 size) {
    // Row is either ItemAccessory or ItemAccessories. A type used here must have all the fields
    // set below as well as btnBuyAccClick and btnClaimAdsAccClick, or the template won't compile.
    GameObject* card = MakeRect(name, templates, kCenter, size, {0, 0});
    auto* row = card->AddComponent<Row>();
    AddImage(card, kCard, "roundrect", 30);
    const float w = size.x, h = size.y;
    row->_icon = Picture(card, "icon", "icon_star", kTop, {w * 0.72f, w * 0.72f}, {0, -h * 0.06f});
    row->_txtName = Fitted(card, "txtName", "Accessory", static_cast<int>(w * 0.12f), kTop, {w - 20, w * 0.16f},
                           {0, -h * 0.06f - w * 0.76f}, kInk);
    // Unlike the decoration's lock, this is a small badge in the corner that ignores taps, so it
    // doesn't block the buttons or the card.
    GameObject* lock = MakeRect("lock", card, kTopRight, {w * 0.22f, w * 0.22f}, {-12, -12});
    row->_iconLock = AddImage(lock, Color::white(), "icon_lock");
    row->_iconLock->raycastTarget = false;
    row->_lock = lock;
    GameObject* buy = nullptr;
    // Buy, equip and claim all share this rect, so the row has to show one at a time. Of the
    // three, the claim button alone is hidden from the start.
    row->_txtPrice = DiamondPill(card, "btnBuy", kBottom, {w * 0.86f, w * 0.28f}, {0, h * 0.05f},
                                 [r = Ref<Row>(row)] { if (r) r->btnBuyAccClick(); }, &buy);
    row->btnBuy = buy;
    Text* equip = nullptr;
    row->btnEquip = WordButton("btnEquip", card, kBottom, {w * 0.86f, w * 0.28f}, {0, h * 0.05f}, kGreen, "EQUIP",
                               [r = Ref<Row>(row)] {
                                   // The two card types name their equip handler differently. The
                                   // condition depends on Row, so the branch not taken is
                                   // discarded and neither type needs the other's method.
                                   if constexpr (std::is_same_v<Row, ItemAccessory>) { if (r) r->UseItemAcc(); }
                                   else { if (r) r->btnEquipAccClick(); }
                               },
                               &equip);
    row->_txtEquip = equip;
    row->btnClaimAds = WordButton("btnClaimAds", card, kBottom, {w * 0.86f, w * 0.28f}, {0, h * 0.05f}, kOrange, "CLAIM",
                                  [r = Ref<Row>(row)] { if (r) r->btnClaimAdsAccClick(); });
    row->btnClaimAds->SetActive(false);
    return row;
}

}  // namespace

// The shop: decorations of the rooms and the client's accessories.
void BuildShop(HudBuild& b) {
    Sheet s = MakeSheet(b.popups, "ShopDialog", "DECOR", "ACCESSORIES");
    auto* shop = s.root->AddComponent<ShopDialog>();
    Ref<ShopDialog> r(shop);
    // The Button was added when MakeSheet made the tab. It is used without a null check, so a tab
    // must always carry one.
    s.tabLeft->GetComponent<Button>()->onClick.AddListener([r] { if (r) r->btnDecorationClick(); });
    s.tabRight->GetComponent<Button>()->onClick.AddListener([r] { if (r) r->btnAccessoriesClick(); });
    s.window->Find("btnClose")->GetComponent<Button>()->onClick.AddListener([r] { if (r) r->OnClickClose(); });
    shop->dialog = s.anim;
    shop->imgBtnDeco = s.tabLeft;
    shop->imgBtnAcc = s.tabRight;

    // Decorations: the room row, its buy or select button, two pages of three.
    GameObject* deco = Stretch("decorationPanel", s.window);
    // Both panels stretch over the whole window and so lie on top of each other. Neither is hidden
    // here; the dialog gets both to switch between them.
    shop->decorationPanel = deco;
    // The tabs end 120 below the window's top, so a row starting at 150 clears the header.
    GameObject* prev = MakeRect("btnPrevious", deco, kTopLeft, {110, 90}, {30, -150});
    AddImage(prev, kNavy, "roundrect", 24);
    Press(prev, [r] { if (r) r->OnClickPreviousRoom(); });
    Picture(prev, "Arrow", "icon_arrow", kCenter, {56, 56}, {0, 0})->transform().localEulerAngles = {0, 0, 90};
    GameObject* next = MakeRect("btnNext", deco, kTopRight, {110, 90}, {-30, -150});
    AddImage(next, kNavy, "roundrect", 24);
    Press(next, [r] { if (r) r->OnClickNextRoom(); });
    Picture(next, "Arrow", "icon_arrow", kCenter, {56, 56}, {0, 0})->transform().localEulerAngles = {0, 0, -90};
    shop->txtNameRoom = Fitted(deco, "txtNameRoom", "Home Gym", 48, kTop, {560, 70}, {0, -150}, Color::white(), true);
    // The SELECTED mark, the buy pill and the SELECT button share the place at -232, one for each
    // state of the room, so they are handed to the dialog separately.
    shop->textSelected = Fitted(deco, "textSelected", "SELECTED", 40, kTop, {360, 70}, {0, -232}, kGold, true)->gameObject();
    GameObject* buyRoom = nullptr;
    shop->textRoomCost = DiamondPill(deco, "buttonBuyRoom", kTop, {320, 80}, {0, -232},
                                     [r] { if (r) r->OnClickBuyRoom(); }, &buyRoom);
    shop->buttonBuyRoom = buyRoom;
    WordButton("btnRooms", deco, kTopRight, {230, 80}, {-30, -232}, Hex(0x26A69A), "ALL ROOMS",
               [r] { if (r) r->OnClickRooms(); });
    shop->buttonSelectRoom = WordButton("buttonSelectRoom", deco, kTop, {320, 80}, {0, -232}, kGreen, "SELECT",
                                        [r] { if (r) r->OnClickSelectRoom(); });
    GameObject* content = nullptr;
    // It starts 300 down and is 560 high, so it ends at 860 and leaves 40 of the 900 high sheet
    // below it.
    shop->horizontalScrollSnapDecor = Pager(deco, "Pager", {1020, 560}, {0, -300}, &content);
    shop->tfContenDeco = content;
    // Three 276 wide cards with two gaps of 22 take 872 of the 1020, which leaves 148 for the
    // arrows at the sides.
    shop->prPage = PageTemplate(b.templates, "ShopPage", {1020, 560}, 22);
    shop->prDeco = DecorationCard(b.templates, "ItemDecoration", {276, 500});
    // The y is the pager's middle, 300 + 560 / 2 = 580, so it has to change along with the pager's
    // position or height.
    PagerArrows(deco, shop->horizontalScrollSnapDecor.get(), 1020, -580);

    // Accessories: two pages of four.
    GameObject* acc = Stretch("accessoriesPanel", s.window);
    shop->accessoriesPanel = acc;
    GameObject* accContent = nullptr;
    shop->horizontalScrollSnapAcc = Pager(acc, "Pager", {1020, 640}, {0, -170}, &accContent);
    shop->tfContenAcc = accContent;
    // The row is kept in a local because the sale parts below are added to this card and not in
    // AccessoryCard; the store's cards go without them.
    auto* accRow = AccessoryCard<ItemAccessory>(b.templates, "ItemAccessory", {230, 560});
    // Again the pager's middle: 170 + 640 / 2 = 490.
    PagerArrows(acc, shop->horizontalScrollSnapAcc.get(), 1020, -490);
    // The sale: the full price crossed out over the sale price, and a badge.
    const float w = 230;
    // The w above repeats the card's width and must match it. The offset of 118 clears the buy
    // button, whose top is at 28 + 64.4 = 92.4.
    accRow->txtPriceSale = Fitted(accRow->gameObject(), "txtPriceSale", "0", 34, kBottom, {w * 0.6f, 44}, {0, 118}, kRed);
    // A child of the price text, so it moves and hides together with it.
    GameObject* strike = MakeRect("Strike", accRow->txtPriceSale->gameObject(), kCenter, {w * 0.45f, 5}, {0, 0});
    AddImage(strike, kRed)->raycastTarget = false;
    // The offsets push the badge 10 past the card's left edge and 14 above its top.
    GameObject* sale = MakeRect("goSale", accRow->gameObject(), kTopLeft, {110, 54}, {-10, 14});
    AddImage(sale, kRed, "pill")->raycastTarget = false;
    Fitted(sale, "Text", "SALE", 32, kCenter, {100, 50}, {0, 0}, Color::white(), true);
    sale->transform.localEulerAngles = {0, 0, 12};
    accRow->goSale = sale;
    // The press on the card's body is added here, so it applies to this card type and not to the
    // one in BuildStore.
    Press(accRow->gameObject(), [ar = Ref<ItemAccessory>(accRow)] { if (ar) ar->OnItemClick(); });
    shop->prAccessories = accRow;
    shop->arItemAccBoy = shop->arItemAccGirl = Accessories();

    s.root->SetActive(false);
    // Mind the names: panelStore holds the ShopDialog, while the StoreDialog goes into panelRooms.
    b.ui->panelStore = s.root;
}

// The rooms' store: a carousel of rooms over the shown room's decorations, and accessories.
void BuildStore(HudBuild& b) {
    // The left tab reads ROOMS here but keeps the decoration names, both in the sheet and in the
    // dialog's handler and fields.
    Sheet s = MakeSheet(b.popups, "StoreDialog", "ROOMS", "ACCESSORIES");
    auto* store = s.root->AddComponent<StoreDialog>();
    Ref<StoreDialog> r(store);
    s.tabLeft->GetComponent<Button>()->onClick.AddListener([r] { if (r) r->btnDecorationClick(); });
    s.tabRight->GetComponent<Button>()->onClick.AddListener([r] { if (r) r->btnAccessoriesClick(); });
    s.window->Find("btnClose")->GetComponent<Button>()->onClick.AddListener([r] { if (r) r->OnClickClose(); });
    store->dialog = s.anim;
    store->imgBtnDeco = s.tabLeft;
    store->imgBtnAcc = s.tabRight;

    GameObject* deco = Stretch("decorationPanel", s.window);
    store->decorationPanel = deco;
    store->txtNameRoom = Fitted(deco, "txtNameRoom", "Home Gym", 46, kTop, {600, 64}, {0, -140}, Color::white(), true);
    GameObject* content = nullptr;
    // The carousel ends at 210 + 330 = 540 and the decoration row at the bottom starts at 900 - 22
    // - 320 = 558, so they stay 18 apart.
    store->horizontalScrollSnapRoom = Pager(deco, "Carousel", {1020, 330}, {0, -210}, &content);
    store->tfContenRomdeco = content;
    GameObject* prev = MakeRect("btnPrevious", deco, kTopLeft, {90, 120}, {14, -310});
    AddImage(prev, kNavy, "roundrect", 24);
    // These arrows call the dialog's own room steps instead of using PagerArrows.
    Press(prev, [r] { if (r) r->OnClickPreviousRoom(); });
    Picture(prev, "Arrow", "icon_arrow", kCenter, {50, 50}, {0, 0})->transform().localEulerAngles = {0, 0, 90};
    GameObject* next = MakeRect("btnNext", deco, kTopRight, {90, 120}, {-14, -310});
    AddImage(next, kNavy, "roundrect", 24);
    Press(next, [r] { if (r) r->OnClickNextRoom(); });
    Picture(next, "Arrow", "icon_arrow", kCenter, {50, 50}, {0, 0})->transform().localEulerAngles = {0, 0, -90};

    // A room page: its picture on the left, the price or the select button and its word on the right.
    GameObject* page = MakeRect("ItemRoomDecoration", b.templates, kCenter, {1020, 330}, {0, 0});
    // The page is exactly as large as the carousel's viewport, so one room fills it.
    auto* room = page->AddComponent<ItemRoomDecoration>();
    // Measured from the page's middle, the picture spans -370 to 30 and the buttons 80 to 380,
    // which keeps both clear of the room arrows at the edges.
    GameObject* picture = MakeRect("imgIconRoom", page, {0.5f, 0.5f}, {400, 300}, {-170, 0});
    room->imgIconRoom = AddImage(picture, Color::white(), "room_0", 26);
    room->imgIconRoom->raycastTarget = false;
    GameObject* buyRoom = nullptr;
    room->txtPriceRoom = DiamondPill(page, "btnBuyRoom", kCenter, {300, 90}, {230, 40},
                                     [p = Ref<ItemRoomDecoration>(room)] { if (p) p->btnBuyRoomClick(); }, &buyRoom);
    room->btnBuyRoom = buyRoom;
    room->btnSelectRoom = WordButton("btnSelectRoom", page, kCenter, {300, 90}, {230, 40}, kGreen, "SELECT",
                                     [p = Ref<ItemRoomDecoration>(room)] { if (p) p->btnSelectRoomClick(); });
    // In the buttons' place: the selected room shows the mark instead of a button.
    room->txtSelect = Fitted(page, "txtSelect", "ACTIVE", 40, kCenter, {300, 60}, {230, 40}, kGold, true);
    // The decoration card is handed to the room and not to the dialog. Six cards of 158 with gaps
    // of 6 take 978, which fits the 1020 wide row below.
    room->prItemDecor = DecorationCard(b.templates, "ItemRoomDecor", {158, 300});
    store->prRoomDeco = room;

    GameObject* list = MakeRect("tfContenDeco", deco, kBottom, {1020, 320}, {0, 22});
    list->AddComponent<RowLayout>()->spacing = 6;
    store->tfContenDeco = list;

    GameObject* acc = Stretch("accessoriesPanel", s.window);
    store->accessoriesPanel = acc;
    // A plain row stands here where BuildShop uses a pager, so there are no pages, arrows or
    // content object to wire.
    GameObject* accList = MakeRect("tfContenAcc", acc, kTop, {1020, 640}, {0, -160});
    accList->AddComponent<RowLayout>()->spacing = 10;
    store->tfContenAcc = accList;
    store->prAccessories = AccessoryCard<ItemAccessories>(b.templates, "ItemAccessories", {194, 560});
    store->arItemAccBoy = store->arItemAccGirl = Accessories();

    // Hidden last, once all the parts are wired, so the sheet stays out of sight until something
    // opens it.
    s.root->SetActive(false);
    b.ui->panelRooms = s.root;
}

}  // namespace ironpulse::hud

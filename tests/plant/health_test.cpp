// A brainrot's hit points: hits, the bar and text, the red flash, damage numbers and defeat.
#include <cmath>
#include <limits>

#include "plant/brainrot_health.h"
#include "plant/damage_popup.h"
#include "plant_fixture.h"

namespace plant_test {
namespace {

class Health : public PlantTest {
protected:
    // A brainrot of `hp` hit points with a bar, a text, a body of two materials, a name label
    // (a renderer with text, never tinted) and damage numbers in the world.
    BrainrotHealth* Spawn(float hp) {
        entry_.brainletId = 0;
        entry_.brainletHealth = hp;
        Scene* s = World::Get().activeScene();
        GameObject* go = s->CreateObject("Wild");
        go->SetActive(false);
        go->tag = "BuyBrainrot";
        GameObject* body = s->CreateObject("Body", go);
        body_ = body->AddComponent<MeshRenderer>();
        body_->set_sharedMaterials({Material::Create("Skin"), Material::Create("Eyes")});
        body_->materials()[0]->set_color({0, 1, 0, 1});
        body_->materials()[1]->set_color({0, 0, 1, 1});
        GameObject* label = s->CreateObject("Label", go);
        label_ = label->AddComponent<MeshRenderer>();
        label_->set_sharedMaterials({Material::Create("Font")});
        label->AddComponent<Text>();
        auto* h = go->AddComponent<BrainrotHealth>();
        h->brainrotData = &entry_;
        h->healthSlider = s->CreateObject("Bar", go)->AddComponent<Slider>();
        h->healthText = s->CreateObject("HpText", go)->AddComponent<Text>();
        h->damagePopupPrefab = World::Get().Template("TestDamageNumber", [](GameObject& root) {
            root.AddComponent<Text>()->color = Color::Red();
            root.AddComponent<DamagePopup>();
        });
        go->SetActive(true);
        return h;
    }
    static std::vector<DamagePopup*> Numbers() { return FindObjectsOfType<DamagePopup>(); }
    int Owned() const {
        for (const auto& item : PlayerInventory::Instance->ownedBrainrots)
            if (item.brainrotData == &entry_) return item.count;
        return 0;
    }

    // Lives as long as the test program: the inventory keeps pointers to catalogue entries.
    static inline BrainrotData& entry_ = *new BrainrotData();
    MeshRenderer* body_ = nullptr;
    MeshRenderer* label_ = nullptr;
};

TEST_F(Health, ThreeBulletsOfTenDefeatAThirtyPointBrainrot) {
    Load();
    BrainrotHealth* h = Spawn(30);
    EXPECT_EQ(h->healthText->text, "30 / 30");
    EXPECT_FLOAT_EQ(h->healthSlider->maxValue(), 30);

    const char* texts[] = {"20 / 30", "10 / 30", "0 / 30"};
    for (int hit = 0; hit < 3; ++hit) {
        h->TakeDamage(10);
        EXPECT_EQ(h->healthText->text, texts[hit]);
        EXPECT_FLOAT_EQ(h->healthSlider->value(), 20.0f - 10.0f * static_cast<float>(hit));
        if (hit < 2) {
            // Both hits fall within the first flash: red all along, the label left alone.
            EXPECT_TRUE(h->isFlashing);
            EXPECT_EQ(body_->materials()[0]->color(), Color::Red());
            EXPECT_EQ(body_->materials()[1]->color(), Color::Red());
            EXPECT_NE(label_->materials()[0]->color(), Color::Red());
            Frames(3);
        }
    }
    ASSERT_EQ(Numbers().size(), 3u);
    for (DamagePopup* d : Numbers()) EXPECT_EQ(d->textMesh->text, "-10");
    EXPECT_EQ(Owned(), 1);
    EXPECT_FALSE(h->gameObject()->activeSelf());
    EXPECT_TRUE(Logged("Brainrot Died!"));

    // The numbers drift up and are gone after half a second.
    const float y0 = Numbers()[0]->transform()->localPosition().y;
    Frames(6);
    ASSERT_FALSE(Numbers().empty());
    EXPECT_GT(Numbers()[0]->transform()->localPosition().y, y0);
    Frames(30);
    EXPECT_TRUE(Numbers().empty());
}

TEST_F(Health, HitPointsStayWithinZeroAndTheMaximum) {
    Load();
    struct Case {
        float before, damage, after;
        bool alive;
    };
    const Case cases[] = {
        {30, 45, 0, false},                                       // overkill leaves 0
        {30, -5, 30, true},                                       // healing stops at the maximum
        {20, -5, 25, true},                                       // a negative amount heals
        {30, 0, 30, true},                                        // no damage: still alive
        {30, std::numeric_limits<float>::quiet_NaN(), 30, true},  // refused with a warning
        {30, std::numeric_limits<float>::infinity(), 0, false},
    };
    for (const Case& c : cases) {
        BrainrotHealth* h = Spawn(30);
        h->currentHealth = c.before;
        h->TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(h->currentHealth, c.after) << c.damage;
        EXPECT_EQ(h->gameObject()->activeSelf(), c.alive) << c.damage;
    }
    EXPECT_TRUE(Logged("not a number"));
}

TEST_F(Health, ADefeatDuringTheFlashStartsTheNextLifeWithItsOwnColours) {
    Load();
    BrainrotHealth* h = Spawn(10);
    h->TakeDamage(10);
    ASSERT_FALSE(h->gameObject()->activeSelf());
    EXPECT_EQ(body_->materials()[0]->color(), Color::Red());

    // A late hit of the same step does nothing to a defeated brainrot.
    h->TakeDamage(10);
    EXPECT_EQ(Owned(), 1);

    h->gameObject()->SetActive(true);
    EXPECT_FLOAT_EQ(h->currentHealth, 10);
    EXPECT_FALSE(h->isFlashing);
    EXPECT_EQ(body_->materials()[0]->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(body_->materials()[1]->color(), (Color{0, 0, 1, 1}));
    h->TakeDamage(4);
    EXPECT_TRUE(h->isFlashing);
    EXPECT_EQ(body_->materials()[0]->color(), Color::Red());
    Frames(15);  // 0.25 s: the flash is over
    EXPECT_FALSE(h->isFlashing);
    EXPECT_EQ(body_->materials()[0]->color(), (Color{0, 1, 0, 1}));
}

TEST_F(Health, WithoutACatalogueEntryItWarnsAndGivesNothing) {
    Load();
    GameObject* go = World::Get().activeScene()->CreateObject("Nameless");
    go->SetActive(false);
    auto* h = go->AddComponent<BrainrotHealth>();
    h->brainrotId = 9999;
    go->SetActive(true);
    EXPECT_TRUE(Logged("⚠️ BrainrotData not found for: 9999"));
    EXPECT_FLOAT_EQ(h->currentHealth, 100);
    h->TakeDamage(100);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_TRUE(PlayerInventory::Instance->ownedBrainrots.empty());
}

TEST(HealthText, ShortNumbers) {
    const std::pair<float, const char*> cases[] = {
        {0, "0"},
        {30, "30"},
        {999.4f, "999"},
        {999.6f, "1000"},
        {1000, "1K"},
        {1500, "1.5K"},
        {2000, "2K"},
        {999999, "1000K"},
        {1000000, "1M"},
        {2500000, "2.5M"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(BrainrotHealth::FormatPrice(value), text) << value;
}

TEST(DamageNumber, RoundsHalvesToEven) {
    const std::pair<float, const char*> cases[] = {
        {10, "-10"}, {2.5f, "-2"}, {3.5f, "-4"}, {0, "-0"}, {-0.2f, "-0"}, {7.6f, "-8"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(DamagePopup::DamageText(amount), text) << amount;
}

}  // namespace
}  // namespace plant_test

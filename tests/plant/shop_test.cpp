// Seed shops: the catalogue, buying for coins, the stock, the restock clock and its countdown.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>

#include <cstdlib>

#include "plant/plant_item_ui.h"
#include "plant/plant_shop.h"
#include "plant/plant_shop_ui.h"
#include "plant/shop_restock_manager.h"
#include "plant_fixture.h"
#include "platform/core/random.h"

namespace plant_test {
namespace {

// Runs seed shops through purchases, restocks and the countdown, in a scene built anew by
// LoadShops. Stock lives in each shop's shopPlants: buying lowers it, the shared clock raises it,
// and the rows display it. Coins and owned plants lie outside the shop, in the saved "Cash" value
// and the scene's inventory, so a purchase is checked in all three places. Tests that write stock
// directly must call UpdateStockUI before a row's text and button follow. The clock runs on game
// time, which the tests advance with Frames.
class Shop : public PlantTest {
protected:
    PlantScene scene;
    ShopRestockManager* clock = nullptr;
    // LoadShops appends here without clearing, so a test that loads twice must empty the list
    // first. The pointers belong to the loaded scene and must not be used after another scene
    // replaces it.
    std::vector<PlantShopUI*> shops;

    // A clock and `count` shops of sunpea (stock 5, 100 coins), chillipop (4, 250), thornbloom (3, 600).
    void LoadShops(int count = 1, float interval = 300) {
        World::Get().LoadSceneFrom("Shops", [&](Scene& s) {
            scene = Build(s);
            clock = s.CreateObject("Clock")->AddComponent<ShopRestockManager>();
            // Set while the scene is still loading, so the clock finds it when its first frame
            // runs.
            clock->restockInterval = interval;
            for (int i = 0; i < count; ++i) {
                GameObject* panel = s.CreateObject("Shop" + std::to_string(i));
                PlantShopUI* shop = panel->AddComponent<PlantShopUI>();
                shop->contentParent = s.CreateObject("Rows", panel)->transform();
                shop->restockTimerText = s.CreateObject("Timer", panel)->AddComponent<Text>();
                // The row prefab carries just the three texts and the button that the tests read;
                // the shop makes one copy of it per plant under contentParent.
                shop->plantItemPrefab = World::Get().Template("TestRow", [](GameObject& root) {
                    auto* row = root.AddComponent<PlantItemUI>();
                    row->stockText = root.scene()->CreateObject("Stock", &root)->AddComponent<Text>();
                    row->purchasePrice = root.scene()->CreateObject("Price", &root)->AddComponent<Text>();
                    row->nameText = root.scene()->CreateObject("Name", &root)->AddComponent<Text>();
                    row->buyButton = root.scene()->CreateObject("Buy", &root)->AddComponent<Button>();
                });
                // The order fixes the indices used throughout: 0 is sunpea, 1 chillipop, 2
                // thornbloom, both in shopPlants and among the rows.
                for (const char* id : {"sunpea", "chillipop", "thornbloom"})
                    shop->availablePlants.push_back(PlantData::Load(id));
                shops.push_back(shop);
            }
        });
        // The rows and the shops' registration with the clock are relied on from here, so one
        // frame runs before a test looks at them.
        Frames(1);
    }
    // Looks the row up afresh on each call. A restock rebuilds the rows, so a pointer kept from
    // before it would refer to an old row.
    PlantItemUI* Row(int shop, int row) {
        return shops[static_cast<std::size_t>(shop)]
            ->contentParent->GetChild(row)
            ->gameObject()
            ->GetComponent<PlantItemUI>();
    }
    // Returns a copy, so a result taken before an action can be compared with one taken after it.
    std::vector<int> Stocks(int shop) {
        std::vector<int> out;
        for (const ShopPlant& e : shops[static_cast<std::size_t>(shop)]->shopPlants) out.push_back(e.currentStock);
        return out;
    }
};

TEST_F(Shop, RowsShowTheCatalogueAndBuyingChecksCoinsBeforeStock) {
    struct Case {
        const char* label;
        int cash;
        int stock;
        int cashAfter;
        int stockAfter;
        const char* message;
        bool getCoinsShown;
        // The last case fails both checks, and its coin message shows that coins are tested first.
        // The second case shows that a balance equal to the price is enough and leaves 0.
        int seeds;
    } cases[] = {
        {"enough", 1000, 5, 900, 4, "", false, 1},
        {"exactly the price", 100, 5, 0, 4, "", false, 1},
        {"too few coins", 99, 5, 99, 5, "Not enough coins!", true, 0},
        {"no stock", 1000, 0, 1000, 0, "Sun Pea is out of stock!", false, 0},
        {"neither", 50, 0, 50, 0, "Not enough coins!", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SetUp();
        // Without this, shops[0] would still be the shop of the case before, since LoadShops adds
        // to the end.
        shops.clear();
        // Written before the scene loads, so that whatever reads the balance at start-up already
        // finds this case's amount.
        PreferenceStore::SetInt("Cash", c.cash);
        LoadShops();
        PlantItemUI* row = Row(0, 0);
        EXPECT_EQ(row->nameText->text, "Sun Pea");
        EXPECT_EQ(row->purchasePrice->text, "100");
        shops[0]->shopPlants[0].currentStock = c.stock;
        // The stock was changed behind the row's back; this brings its text and button into line
        // before the press.
        row->UpdateStockUI();
        row->OnBuyClicked();  // the buy button itself cannot be pressed at stock 0
        EXPECT_EQ(PreferenceStore::GetInt("Cash"), c.cashAfter);
        EXPECT_EQ(shops[0]->shopPlants[0].currentStock, c.stockAfter);
        EXPECT_EQ(scene.gm->MessageText->text, c.message);
        EXPECT_EQ(scene.gm->getCoinsPanel->activeSelf(), c.getCoinsShown);
        EXPECT_TRUE(scene.gm->inventoryPanel->activeSelf());  // on every press
        // The count is read only if something is owned, because a refused purchase leaves the list
        // empty and it has no first entry.
        EXPECT_EQ(scene.inventory->ownedPlants.empty() ? 0 : scene.inventory->ownedPlants[0].count, c.seeds);
        EXPECT_EQ(row->stockText->text, "x" + std::to_string(c.stockAfter) + " in stock");
        EXPECT_EQ(row->buyButton->interactable, c.stockAfter > 0);
    }
    // The last one of a seed: the button can no longer be pressed.
    PreferenceStore::SetInt("Cash", 5000);
    // Thornbloom costs 600, so 5000 coins leave the stock as the only limit.
    shops[0]->shopPlants[2].currentStock = 1;
    Row(0, 2)->buyButton->Press();
    EXPECT_EQ(Row(0, 2)->stockText->text, "x0 in stock");
    EXPECT_FALSE(Row(0, 2)->buyButton->interactable);
    // Press reports false when the button is not interactable, so the second press does not reach
    // the purchase at all.
    EXPECT_FALSE(Row(0, 2)->buyButton->Press());
    EXPECT_TRUE(Logged("Bought Thorn Bloom"));
}

TEST_F(Shop, EachRestockRefillsTheNextRowOfEveryShopWithTwoToFive) {
    LoadShops(2);
    EXPECT_EQ(clock->activeShops.size(), 2u);
    std::set<int> seen;
    // Eight rounds over three rows visit 0, 1, 2, 0, 1, 2, 0, 1: the turn wraps twice, and both
    // shops move in step. Only the amount is random, not the row.
    for (int round = 0; round < 8; ++round) {
        // All stock is zeroed before each round, so any row above 0 was filled by this restock and
        // not by an earlier one.
        for (PlantShopUI* shop : shops)
            for (ShopPlant& e : shop->shopPlants) e.currentStock = 0;
        clock->RestockRandomPlant();
        for (int s = 0; s < 2; ++s) {
            const std::vector<int> stock = Stocks(s);
            for (int i = 0; i < 3; ++i) {
                if (i == round % 3) {
                    EXPECT_GE(stock[static_cast<std::size_t>(i)], 2);
                    EXPECT_LE(stock[static_cast<std::size_t>(i)], 5);
                    seen.insert(stock[static_cast<std::size_t>(i)]);
                } else {
                    EXPECT_EQ(stock[static_cast<std::size_t>(i)], 0) << "row " << i << " in round " << round;
                }
            }
        }
        // The old rows need a frame to go; counted at once, they could still stand beside the new
        // ones.
        Frames(1);
        EXPECT_EQ(shops[0]->contentParent->childCount(), 3);  // rebuilt, the old rows gone
    }
    // Sixteen amounts were collected, eight rounds in two shops; more than one distinct value
    // shows that the refill is not a constant.
    EXPECT_GT(seen.size(), 1u);
    EXPECT_TRUE(Logged("🌱 Random plant restocked in each shop!"));
    // Kept when the panel is closed and opened again.
    const std::vector<int> before = Stocks(0);
    shops[0]->gameObject()->SetActive(false);
    shops[0]->gameObject()->SetActive(true);
    EXPECT_EQ(Stocks(0), before);
    shops[0]->RestockAll();
    EXPECT_EQ(Stocks(0), (std::vector<int>{5, 4, 3}));
    // A shop that is gone is skipped.
    Destroy(shops[1]->gameObject());
    Frames(1);
    // Both shops had registered with the clock, so this walk has to cope with the one just
    // destroyed and still finish.
    clock->RestockAllShops();
    EXPECT_TRUE(Logged("🌿 All shops restocked globally!"));
}

TEST_F(Shop, TheClockRestocksOneIntervalAfterItsCreationAndStopsAtTimeScaleZero) {
    LoadShops(1, 2.0f);
    // Two seconds are 120 frames and LoadShops has used one, so this stops at 116; the next ten
    // reach 126 and cross the interval once.
    Frames(115);  // just under two seconds
    EXPECT_FALSE(Logged("Random plant restocked"));
    Frames(10);
    EXPECT_EQ(LogCount("Random plant restocked"), 1);
    Time::timeScale = 0;
    // Five intervals' worth of frames at normal speed, to show that the clock counts scaled time.
    Frames(600);
    EXPECT_EQ(LogCount("Random plant restocked"), 1);
    Time::timeScale = 1;
    // Searching backwards from position 0 makes this a starts-with test. The last digit is left
    // open, since it depends on the frame reached within the interval.
    EXPECT_EQ(shops[0]->restockTimerText->text.rfind("Restock in: 00:0", 0), 0u);

    // A second clock does not take over; an interval that is no time runs on the default.
    ShopRestockManager* second = nullptr;
    // Loading another scene removes the first clock, so the one on A can become the instance
    // before B is added.
    World::Get().LoadSceneFrom("Clocks", [&](Scene& s) {
        ShopRestockManager* first = s.CreateObject("A")->AddComponent<ShopRestockManager>();
        first->restockInterval = -1;
        second = s.CreateObject("B")->AddComponent<ShopRestockManager>();
    });
    Frames(1);
    EXPECT_NE(ShopRestockManager::Instance.get(), second);
    // The tolerance covers the time already used by the frame that has run.
    EXPECT_NEAR(ShopRestockManager::Instance->GetRemainingTime(), 300, 0.1);
    EXPECT_TRUE(Logged("is not a time; using 300 seconds"));
}

// Seconds are cut, not rounded: 59.9 gives 00:59 and 3599.99 gives 59:59. There is no hours part,
// so 6000 s become 100 minutes. Negative, NaN and infinite times must be caught before the
// conversion to whole numbers, which C++ leaves undefined for the last two.
TEST_F(Shop, CountdownText) {
    struct Case {
        float seconds;
        const char* text;
    } cases[] = {{300, "Restock in: 05:00"},
                 {59.9f, "Restock in: 00:59"},
                 {0, "Restock in: 00:00"},
                 {-0.5f, "Restock in: 00:00"},
                 {3599.99f, "Restock in: 59:59"},
                 {6000, "Restock in: 100:00"},
                 {std::nanf(""), "Restock in: 00:00"},
                 {std::numeric_limits<float>::infinity(), "Restock in: 00:00"}};
    for (const Case& c : cases) EXPECT_EQ(PlantShopUI::RestockText(c.seconds), c.text) << c.seconds;
}

TEST_F(Shop, TryBuyPlantAndBuyPlantTakeNoCoins) {
    PreferenceStore::SetInt("Cash", 0);
    LoadShops();
    // A reference into the shop's own list, so the stock checked below is the one that TryBuyPlant
    // changed.
    ShopPlant& entry = shops[0]->shopPlants[1];
    entry.currentStock = 1;
    shops[0]->TryBuyPlant(entry);
    // The second call finds no stock: it must leave the count at 0 rather than -1 and show the
    // message instead.
    shops[0]->TryBuyPlant(entry);
    EXPECT_EQ(entry.currentStock, 0);
    EXPECT_TRUE(Logged("Bought Chilli Pop, Remaining stock: 0"));
    EXPECT_EQ(scene.gm->MessageText->text, "Chilli Pop is out of stock!");
    PlantShop giver;
    giver.BuyPlant(PlantData::Load("voltvine"));
    // One chillipop from the shop and one voltvine from the giver make two separate entries, and
    // the balance of 0 stopped neither.
    EXPECT_EQ(scene.inventory->ownedPlants.size(), 2u);
    EXPECT_EQ(PreferenceStore::GetInt("Cash"), 0);
}

TEST_F(Shop, CatalogueEntriesAreCheckedWhenTheyLoad) {
    namespace fs = std::filesystem;
    const fs::path root = Folder().path();
    fs::create_directories(root / "PlantData");
    std::ofstream(root / "PlantData" / "odd.json") << R"({"id":"other","plantName":"Odd","coinPrice":50,"stock":-2})";
    std::ofstream(root / "PlantData" / "paying.json")
        << R"({"id":"paying","plantName":"Paying","coinPrice":-50,"stock":2})";
    // This file lies one level above PlantData, so "../sneaky" names a file that exists; it has to
    // be refused for its name, not because nothing is found.
    std::ofstream(root / "sneaky.json") << R"({"id":"sneaky"})";
    const std::string oldRoot = Resources::Root();
    Resources::SetRoot(root.string());
    // Entries loaded earlier from the real folder would otherwise be answered from the cache.
    Resources::ClearCache();

    PlantData* odd = PlantData::Load("odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->id, "odd");  // the save stores the name it loads by
    // The file's stock of -2 is raised to 0, so the shop shows the plant as sold out instead of
    // counting below zero.
    EXPECT_EQ(ShopPlant(odd).currentStock, 0);
    EXPECT_EQ(PlantData::Load("paying"), nullptr);  // a purchase must never add coins: not for sale
    for (const char* bad : {"", "../sneaky", "a/b", "x y", "..", "sun\npea"})
        EXPECT_EQ(PlantData::Load(bad), nullptr) << bad;
    EXPECT_EQ(PlantData::Load("missing"), nullptr);

    // The root and the cache are shared by the whole process, so both are put back; later tests
    // would otherwise meet entries from this temporary folder.
    Resources::ClearCache();
    Resources::SetRoot(oldRoot);
}

}  // namespace
}  // namespace plant_test

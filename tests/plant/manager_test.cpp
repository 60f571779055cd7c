// The plant-mode manager: coins, the brainrot in the hands, placing and selling brainrots on drop
// points, and their save "PlacedBrainrots".
#include <climits>

#include "menu/main_menu_handler.h"
#include "plant_fixture.h"

namespace plant_test {
namespace {

using Manager = PlantTest;

// Reads the store afresh on each call, so the expectations see the balance that was saved and not
// a number the manager may hold.
int Cash() { return PreferenceStore::GetInt("Cash"); }

TEST_F(Manager, CoinsStayInTheIntRangeAndTheLabelUsesThePriceText) {
    PreferenceStore::SetInt("Cash", 1500);
    PlantScene p = Load();
    EXPECT_EQ(p.gm->coinsText->text, "$1.5K$");  // written at start
    // 1500 + INT_MAX does not fit in an int, so the sum has to stop at INT_MAX instead of wrapping
    // to a negative balance.
    p.gm->AddCoins(INT_MAX);
    EXPECT_EQ(Cash(), INT_MAX);
    EXPECT_TRUE(p.gm->coinAttractPanel->activeSelf());
    // Taking away INT_MIN means adding 2147483648, and -INT_MIN itself does not fit in an int. The
    // balance is already at the top and has to stay there.
    p.gm->SubtractCoins(INT_MIN);
    EXPECT_EQ(Cash(), INT_MAX);
    // There is no floor at zero: 10 - 30 is stored as -20.
    PreferenceStore::SetInt("Cash", 10);
    p.gm->SubtractCoins(30);
    EXPECT_EQ(Cash(), -20);
    p.gm->ShowMessage("hello");
    EXPECT_TRUE(p.gm->MessagePanel->activeSelf());
    EXPECT_EQ(p.gm->MessageText->text, "hello");
}

TEST_F(Manager, ModeButtonsPauseAndHome) {
    // The stored mode differs from the 1 pressed below, so a write by the button would show.
    PreferenceStore::SetInt("SelectedMode", 3);
    PlantScene p = Load();
    // Without an ad manager the mode buttons do nothing, not even store the mode.
    p.gm->OnPress_ModeChange(1);
    EXPECT_EQ(PreferenceStore::GetInt("SelectedMode"), 3);
    p.gm->OnPress_Pause();
    EXPECT_TRUE(p.gm->pausePanel->activeSelf());
    EXPECT_EQ(Time::timeScale, 0);
    // This flag is static and outlives the scene. It is cleared first so that a true value can
    // only come from the Home press, and cleared again afterwards so that later tests do not
    // inherit it.
    MainMenuHandler::gameplayback = false;
    p.gm->OnPress_Home();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_TRUE(MainMenuHandler::gameplayback);
    EXPECT_TRUE(p.gm->loadingPanel->activeSelf());
    MainMenuHandler::gameplayback = false;

    GameObject* target = p.points[2]->gameObject();
    p.gm->OnPress_ChangePos(target->transform());
    EXPECT_EQ(p.gm->player->transform()->position(), target->transform()->position());
    EXPECT_TRUE(p.gm->player->activeSelf());
}

TEST_F(Manager, TheHandsHoldOneBrainrotAtATime) {
    PlantScene p = Load();
    GameManagerPlant& gm = *p.gm;
    // Joins the indexes of the active hand models: "1" is one model, "" is empty hands, and two
    // models shown at once would give something like "14".
    auto shown = [&] {
        std::string out;
        for (std::size_t i = 0; i < gm.playerEquippedBrainrots.size(); ++i)
            if (gm.playerEquippedBrainrots[i]->activeSelf()) out += std::to_string(i);
        return out;
    };
    gm.OnPress_EquipBrainrot(1);
    EXPECT_EQ(shown(), "1");
    EXPECT_TRUE(p.hands->hasBrainlet);
    EXPECT_EQ(p.seller->handObject.get(), gm.playerEquippedBrainrots[1]->transform());
    gm.OnPress_EquipBrainrot(4);  // switches
    EXPECT_EQ(shown(), "4");
    EXPECT_EQ(gm.lastEquippedId, 4);
    EXPECT_EQ(p.seller->handObject.get(), gm.playerEquippedBrainrots[4]->transform());
    // The fixture makes hand models for ids 0 to 4, so these are one below the range, one past it
    // and the largest int.
    for (int bad : {-1, 5, INT_MAX}) gm.OnPress_EquipBrainrot(bad);  // ids without a model change nothing
    EXPECT_EQ(shown(), "4");
    EXPECT_TRUE(Logged("no hand model for brainrot 5"));
    gm.OnPress_EquipBrainrot(4);  // the same button puts it away
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(gm.lastEquippedId, -1);
    EXPECT_FALSE(p.hands->hasBrainlet);
    EXPECT_FALSE(p.seller->handObject);

    // Choosing a seed puts a held brainrot away.
    gm.OnPress_EquipBrainrot(2);
    // The prefab is null here; choosing the seed is enough to empty the hands.
    p.planting->SelectPlant(nullptr, PlantData::Load("sunpea"));
    EXPECT_EQ(shown(), "");
    EXPECT_EQ(gm.lastEquippedId, -1);
    gm.DropBrainrot();  // with empty hands: nothing
    EXPECT_EQ(gm.lastEquippedId, -1);
}

TEST_F(Manager, PlacingAndSellingABrainrotOnADropPoint) {
    // Starting from zero makes the balance after the sale exactly the sell price.
    PreferenceStore::SetInt("Cash", 0);
    // Two of id 3 are needed: one is placed and sold from its point, the other stays in the stack
    // for the refused placing and for the sell panel at the end.
    PreferenceStore::SetString("InventoryData", R"({"brainrots":[{"id":3,"count":2}],"plants":[]})");
    PlantScene p = Load();
    GameManagerPlant& gm = *p.gm;
    gm.OnPlaceBrainrot();  // no drop point: nothing
    gm.currentDropPoint = p.points[1];
    gm.OnPlaceBrainrot();  // nothing held: nothing
    EXPECT_FALSE(p.points[1]->isOccupied);

    gm.OnPress_EquipBrainrot(3);
    gm.placeBrainrotButton->SetActive(true);
    gm.OnPlaceBrainrot();
    GameObject* placed = p.points[1]->currentBrainrot.get();
    ASSERT_TRUE(placed);
    EXPECT_TRUE(p.points[1]->isOccupied);
    // Point 1 stands at x = 10, y = 0; the placed model is lifted 0.1 above it and turned by 180
    // degrees.
    EXPECT_EQ(placed->transform()->position(), (Vector3{10, 0.1f, 0}));
    EXPECT_NEAR(placed->transform()->eulerAngles().y, 180, 1e-3);
    EXPECT_FALSE(gm.playerEquippedBrainrots[3]->activeSelf());
    EXPECT_EQ(gm.lastEquippedId, -1);
    EXPECT_FALSE(p.hands->hasBrainlet);
    EXPECT_FALSE(p.seller->handObject);
    EXPECT_FALSE(gm.currentDropPoint);
    EXPECT_FALSE(gm.placeBrainrotButton->activeSelf());
    EXPECT_EQ(p.inventory->ownedBrainrots[0].count, 1);
    // The save holds the drop point's position, y = 0, not the lifted model's 0.1.
    EXPECT_EQ(PreferenceStore::GetString("PlacedBrainrots"), R"({"items":[{"id":3,"position":{"x":10,"y":0,"z":0}}]})");

    // An occupied point refuses.
    gm.OnPress_EquipBrainrot(3);
    // The successful placing cleared the current drop point, so it has to be set again.
    gm.currentDropPoint = p.points[1];
    gm.OnPlaceBrainrot();
    EXPECT_EQ(gm.MessageText->text, "This point is already occupied");
    EXPECT_EQ(gm.lastEquippedId, 3);

    // Selling the placed one pays its sell price, frees the point and leaves the inventory as it is;
    // a second press in the same frame pays nothing more.
    gm.playerBrainlet = placed->GetComponent<PlayerBrainrot>();
    gm.sellBrairotButton->SetActive(true);
    gm.OnPress_SellBrainrot();
    gm.OnPress_SellBrainrot();
    EXPECT_EQ(Cash(), 3750);
    EXPECT_FALSE(p.points[1]->isOccupied);
    EXPECT_FALSE(p.points[1]->currentBrainrot);
    EXPECT_FALSE(gm.sellBrairotButton->activeSelf());
    EXPECT_EQ(p.inventory->ownedBrainrots[0].count, 1);
    EXPECT_EQ(PreferenceStore::GetString("PlacedBrainrots"), R"({"items":[]})");
    // The sold object is looked for only after a frame has run, which gives its removal time to
    // take effect.
    Frames(1);
    EXPECT_TRUE(World::Get().FindObjectsOfType<PlayerBrainrot>().empty());

    // The held brainrot's stack sold from the sell panel: it is no longer the player's to place.
    p.seller->SellAllBrainrots();
    // Selling the stacks leaves the model in the hands, so placing has to check the inventory too.
    // It then empties the hands and gives the same message as if nothing had been held.
    gm.currentDropPoint = p.points[0];
    gm.OnPlaceBrainrot();
    EXPECT_FALSE(p.points[0]->isOccupied);
    EXPECT_EQ(gm.lastEquippedId, -1);
    EXPECT_EQ(gm.MessageText->text, "Equip a Brainrot first to place");
}

TEST_F(Manager, PlacedBrainrotsRestoreToTheNearestPoint) {
    // A row gives the stored text and what loading should make of it. The copies can outnumber the
    // tracked ids: in the first row x = 0 and x = 1 are both nearest to point 0, which tracks id
    // 2, while id 4 is shown without a point. In the tie, x = 5 is 5 away from points 0 and 1.
    // Text that is cut off restores nothing, not even its complete first record, whereas damaged
    // records are skipped one by one.
    struct Case {
        const char* label;
        std::string text;
        std::string tracked;  // per point: the id of the brainrot it tracks, or -
        int copies;
        bool keptAside;
    } cases[] = {
        {"two nearest one point",
         R"({"items":[{"id":2,"position":{"x":0,"y":0,"z":0}},{"id":4,"position":{"x":1,"y":0,"z":0}}]})", "2--", 2,
         false},
        {"unknown ids",
         R"({"items":[{"id":77,"position":{"x":0,"y":0,"z":0}},{"id":-3},{"id":1,"position":{"x":19,"y":0,"z":0}}]})",
         "--1", 1, false},
        {"a tie goes to the first point", R"({"items":[{"id":0,"position":{"x":5,"y":0,"z":0}}]})", "0--", 1, false},
        {"any number, unknown fields",
         R"({"items":[{"id":3.0,"position":{"x":1e1,"y":0,"z":0,"w":9},"earned":5}],"v":1})", "-3-", 1, false},
        {"nothing placed", R"({"items":[]})", "---", 0, false},
        {"no items", R"({})", "---", 0, false},
        {"cut off", R"({"items":[{"id":1,"position":{"x":0,"y":0,"z":0}},{"id":2,)", "---", 0, true},
        {"damaged records",
         R"({"items":[{"id":1,"position":{"x":"far"}},{"id":2,"position":{"x":20,"y":0,"z":0}},[],{"id":1e300}]})",
         "--2", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The rows share one test, so SetUp is run by hand to start each from a fresh fixture.
        SetUp();
        PreferenceStore::SetString("PlacedBrainrots", c.text);
        // The label must still read "$2K$" at the end of the row, which shows that restoring
        // neither pays nor charges.
        PreferenceStore::SetInt("Cash", 2000);
        PlantScene p = Load();
        std::string tracked;
        for (BrainrotDropPoint* point : p.points) {
            GameObject* on = point->currentBrainrot.get();
            // The flag and the tracked object must agree: a point is occupied exactly when it has
            // a brainrot.
            EXPECT_EQ(point->isOccupied, on != nullptr);
            tracked += on ? std::to_string(on->GetComponent<PlayerBrainrot>()->brainletId) : "-";
        }
        EXPECT_EQ(tracked, c.tracked);
        const auto copies = World::Get().FindObjectsOfType<PlayerBrainrot>();
        EXPECT_EQ(static_cast<int>(copies.size()), c.copies);
        // Restored copies have no rotation, unlike a freshly placed one, which is turned by 180
        // degrees.
        for (PlayerBrainrot* copy : copies) EXPECT_EQ(copy->transform()->eulerAngles(), (Vector3{0, 0, 0}));
        // Loading must not rewrite the save, whatever its state; damaged text is also found under
        // a second key.
        EXPECT_EQ(PreferenceStore::GetString("PlacedBrainrots"), c.text);
        EXPECT_EQ(PreferenceStore::HasKey("PlacedBrainrots_unreadable"), c.keptAside);
        EXPECT_EQ(p.gm->coinsText->text, "$2K$");
    }
    // Nothing that the load could not pin to a point of its own leaves the save: later saves write
    // those records again, unchanged, until the brainrot shown for one is sold.
    SetUp();
    // These cover the three kinds of record: id 2 gets point 0, id 4 is shown but finds that point
    // taken, and id 77 has no model, so nothing is shown for it.
    const std::string two = R"({"id":2,"position":{"x":0,"y":0,"z":0}})";
    const std::string four = R"({"id":4,"position":{"x":1,"y":0,"z":0}})";
    const std::string unknown = R"({"id":77,"position":{"x":0,"y":0,"z":0}})";
    PreferenceStore::SetString("PlacedBrainrots", R"({"items":[)" + two + "," + four + "," + unknown + "]}");
    PlantScene p = Load();
    p.gm->SavePlacedBrainrots();
    EXPECT_EQ(PreferenceStore::GetString("PlacedBrainrots"), R"({"items":[)" + two + "," + four + "," + unknown + "]}");
    // The copy of id 4 is the one no point tracks, so selling it must remove its record without
    // the help of a drop point.
    PlayerBrainrot* unpinned = nullptr;
    for (PlayerBrainrot* copy : World::Get().FindObjectsOfType<PlayerBrainrot>())
        if (copy->brainletId == 4) unpinned = copy;
    ASSERT_NE(unpinned, nullptr);
    p.gm->playerBrainlet = unpinned;
    p.gm->OnPress_SellBrainrot();
    EXPECT_EQ(PreferenceStore::GetString("PlacedBrainrots"), R"({"items":[)" + two + "," + unknown + "]}");
}

TEST_F(Manager, TheSaveListsActivePointsInSceneOrder) {
    PlantScene p = Load(4);
    GameManagerPlant& gm = *p.gm;
    // Scene order, whatever the order of the manager's own list.
    std::swap(gm.brainrotDropPoints[0], gm.brainrotDropPoints[3]);
    // The points are filled out of order, so the saved order cannot come from the order of
    // filling. Point 0 stays free.
    for (int i : {3, 1, 2}) {
        GameObject* copy = Instantiate(gm.playerPurchasedBrainlet[static_cast<std::size_t>(i)].get());
        p.points[static_cast<std::size_t>(i)]->currentBrainrot = copy;
        p.points[static_cast<std::size_t>(i)]->isOccupied = true;
    }
    // Point 2 still has its brainrot, but while inactive it is left out of the save.
    p.points[2]->gameObject()->SetActive(false);
    gm.SavePlacedBrainrots();
    EXPECT_EQ(PreferenceStore::GetString("PlacedBrainrots"),
              R"({"items":[{"id":1,"position":{"x":10,"y":0,"z":0}},{"id":3,"position":{"x":30,"y":0,"z":0}}]})");
    // After the swap the manager's list runs 3, 1, 2, 0. The first three are occupied, so the
    // search reaches point 0 at the end.
    EXPECT_EQ(gm.GetFreeDropPoint(), p.points[0]);                // by the manager's list, skipping occupied ones
    EXPECT_EQ(gm.FindClosestDropPoint({29, 0, 0}), p.points[3]);  // occupancy does not matter
    // x = 19 is 1 away from the inactive point 2, 9 from point 1 and 11 from point 3, so point 1
    // wins.
    EXPECT_EQ(gm.FindClosestDropPoint({19, 0, 0}), p.points[1]);  // an inactive point is not one
}

TEST_F(Manager, APlacedBrainrotsZonePaysWhatItEarnedInBetween) {
    PreferenceStore::SetInt("Cash", 0);
    PlantScene p = Load();
    // This copy stands on no drop point; collecting needs only the manager's playerBrainlet.
    GameObject* copy = Instantiate(p.gm->playerPurchasedBrainlet[2].get());
    Frames(1);
    PlayerBrainrot* placed = copy->GetComponent<PlayerBrainrot>();
    p.gm->playerBrainlet = placed;
    p.gm->CollectCash();
    EXPECT_EQ(Cash(), 0);  // nothing earned yet: nothing paid
    Frames(61);
    // Read before collecting, because collecting sets it back to 0. The test compares with this
    // amount instead of fixing a number, so it does not depend on the earning rate.
    const int earned = placed->brainletEarned;
    EXPECT_GT(earned, 0);
    p.gm->CollectCash();
    EXPECT_EQ(Cash(), earned);
    EXPECT_EQ(placed->brainletEarned, 0);
}

}  // namespace
}  // namespace plant_test

// The plant-mode inventory and its save "InventoryData", and the inventory list built from it.
#include <climits>

#include "plant_fixture.h"

namespace plant_test {
namespace {

using Inventory = PlantTest;

// "3x2 sunpeax1": the stacks in list order.
std::string Stacks(const PlayerInventory& inv) {
    // Each stack is its name or id, an x and its count, brainrots before plants. The data pointers
    // are followed without a check, so the lists may hold only stacks that have an entry.
    std::string out;
    for (const BrainrotItem& b : inv.ownedBrainrots)
        out += (out.empty() ? "" : " ") + b.brainrotData->name + "x" + std::to_string(b.count);
    for (const PlantInventoryItem& p : inv.ownedPlants)
        out += (out.empty() ? "" : " ") + p.plantData->id + "x" + std::to_string(p.count);
    return out;
}

TEST_F(Inventory, EveryChangeIsSavedInStackOrderAndOnlyBrainrotsOpenThePanel) {
    PlantScene p = Load();
    PlayerInventory& inv = *p.inventory;
    EXPECT_FALSE(PreferenceStore::HasKey("InventoryData"));  // a first start writes nothing
    std::vector<BrainrotData*> announced;
    // The listener holds a reference to a local vector in a static list. The list is therefore
    // cleared further down, before the vector goes away; otherwise an add in a later test would
    // write through a dead reference.
    PlayerInventory::OnBrainrotAdded.push_back([&](BrainrotData* d) { announced.push_back(d); });

    // The plant goes first, while the panel is still closed; after the first brainrot the check
    // could no longer tell the two kinds apart.
    inv.AddPlant(PlantData::Load("sunpea"));
    EXPECT_FALSE(p.gm->inventoryPanel->activeSelf());
    inv.AddBrainrot(BrainrotData::Load(3));
    EXPECT_TRUE(p.gm->inventoryPanel->activeSelf());
    inv.AddBrainrot(BrainrotData::Load(3));
    inv.AddBrainrot(BrainrotData::Load(5));
    inv.AddPlant(PlantData::Load("frostcap"));
    // A second sunpea joins the first stack and does not move behind frostcap, as the saved text
    // shows.
    inv.AddPlant(PlantData::Load("sunpea"));
    PlayerInventory::OnBrainrotAdded.clear();
    // The listener is told of each brainrot added, also when it only raises the count of a stack,
    // and not of plants.
    EXPECT_EQ(announced,
              (std::vector<BrainrotData*>{BrainrotData::Load(3), BrainrotData::Load(3), BrainrotData::Load(5)}));
    // The text is compared character by character, so field order, stack order and the lack of
    // spaces are all part of the format.
    EXPECT_EQ(
        PreferenceStore::GetString("InventoryData"),
        R"({"brainrots":[{"id":3,"count":2},{"id":5,"count":1}],"plants":[{"id":"sunpea","count":2},{"id":"frostcap","count":1}]})");

    // Two removals take the stack of 3 from 2 to 0. It then leaves the list instead of staying
    // with a count of 0, and 5 moves to the front.
    inv.RemoveBrainrot(BrainrotData::Load(3));
    inv.RemoveBrainrot(BrainrotData::Load(3));
    inv.RemovePlant(PlantData::Load("frostcap"));
    EXPECT_EQ(Stacks(inv), "5x1 sunpeax2");
    // A kind without a stack changes and writes nothing.
    PreferenceStore::DeleteKey("InventoryData");
    // The key was just deleted, so any save made by these four calls would bring it back.
    inv.RemoveBrainrot(BrainrotData::Load(7));
    inv.RemovePlant(PlantData::Load("voltvine"));
    inv.RemoveBrainrot(nullptr);
    inv.AddBrainrot(nullptr);
    EXPECT_FALSE(PreferenceStore::HasKey("InventoryData"));
    // These three calls use up the last stacks, 5x1 and sunpeax2. Empty lists are still written,
    // so the save reads as an empty inventory and not as a missing one.
    inv.RemoveBrainrot(BrainrotData::Load(5));
    inv.RemovePlant(PlantData::Load("sunpea"));
    inv.RemovePlant(PlantData::Load("sunpea"));
    EXPECT_EQ(PreferenceStore::GetString("InventoryData"), R"({"brainrots":[],"plants":[]})");

    // A stack at the top of the int range stays there.
    inv.ownedBrainrots.push_back({BrainrotData::Load(1), INT_MAX});
    // One more would overflow the count. The stack is put in the list directly, and since both
    // lists were empty it sits at index 0.
    inv.AddBrainrot(BrainrotData::Load(1));
    EXPECT_EQ(inv.ownedBrainrots[0].count, INT_MAX);
}

TEST_F(Inventory, StoredTextsLoadWhatTheyCanAndKeepTheRestAside) {
    // Together these make 20000 nested lists, deep enough to trouble a reader that calls itself
    // once per level.
    const std::string deep(20000, '[');
    const std::string shallow(20000, ']');
    // Text that does not parse, a record with a wrong type or a number beyond int, and a list of
    // the wrong type are damage: the whole text is kept aside and the good records still load. An
    // id with no catalogue entry is only dropped. Repeated ids stay separate stacks, counts of 0
    // and below are kept, and a missing id reads as 0. The text with the NUL byte gives its
    // length, 16 characters plus the NUL and the x, because a plain literal would end at the NUL.
    struct Case {
        const char* label;
        std::string text;
        std::string stacks;
        bool keptAside;
        std::string warning;
    } cases[] = {
        {"as saved", R"({"brainrots":[{"id":3,"count":2}],"plants":[{"id":"sunpea","count":1}]})", "3x2 sunpeax1",
         false, ""},
        {"two records of one id", R"({"brainrots":[{"id":3,"count":1},{"id":3,"count":4}]})", "3x1 3x4", false, ""},
        {"counts of 0 and below", R"({"brainrots":[{"id":2,"count":0},{"id":4,"count":-3}]})", "2x0 4x-3", false, ""},
        {"unknown and missing fields",
         R"({"v":2,"brainrots":[{"count":2,"note":[1,{}]}],"plants":[{"count":1,"id":"voltvine","x":{}}]})",
         "0x2 voltvinex1", false, ""},
        {"entries no longer there",
         R"({"brainrots":[{"id":99,"count":1},{"id":-1,"count":1},{"id":1,"count":1}],)"
         R"("plants":[{"id":"../BrainrotData/1","count":2},{"id":"","count":1},{"id":"nosuchseed","count":1},{"id":"frostcap","count":2}]})",
         "1x1 frostcapx2", false, "no seed \"nosuchseed\""},
        {"not JSON", "{\"brainrots\":[{\"id\":3,", "", true, "InventoryData does not read"},
        {"not an object", "[1,2,3]", "", true, "InventoryData does not read"},
        {"empty", "", "", true, "InventoryData does not read"},
        {"a NUL byte", std::string("{\"brainrots\":[]}\0x", 18), "", true, "InventoryData does not read"},
        {"damaged records",
         R"({"brainrots":[{"id":"x","count":1},{"id":2,"count":1},7,{"id":1.5},{"id":3,"count":99999999999}],"plants":[{"id":"sunpea","count":2}]})",
         "2x1 sunpeax2", true, "skipped record brainrots[0]"},
        {"a list that is none", R"({"brainrots":5,"plants":[{"id":"sunpea","count":1}]})", "sunpeax1", true,
         "\"brainrots\" is not a list"},
        {"deep nesting in an unknown field", R"({"brainrots":[{"id":2,"count":1,"junk":)" + deep + shallow + "}]}",
         "2x1", false, ""},
        {"deep nesting in a known field",
         R"({"brainrots":[{"id":)" + deep + shallow + R"(,"count":1},{"id":4,"count":1}]})", "4x1", true,
         "skipped record brainrots[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from a clean store; a copy set aside by an earlier case would otherwise
        // be found in a later one that expects none.
        SetUp();
        // Has to be stored before the scene loads, since the inventory reads it as the scene
        // starts.
        PreferenceStore::SetString("InventoryData", c.text);
        PlantScene p = Load();
        EXPECT_EQ(Stacks(*p.inventory), c.stacks);
        EXPECT_EQ(PreferenceStore::GetString("InventoryData"), c.text);  // the load never rewrites it
        EXPECT_EQ(PreferenceStore::HasKey("InventoryData_unreadable"), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(PreferenceStore::GetString("InventoryData_unreadable"), c.text);
        }
        // An empty warning means that the case makes no claim about the log.
        if (!c.warning.empty()) {
            EXPECT_TRUE(Logged(c.warning)) << c.warning;
        }
    }
    // The next save writes what was kept; the unreadable text stays aside.
    {
        // The engine is not reset here, so this scene reads the text of the last case, whose first
        // record is damaged. Only 4x1 loads, and that is what the save writes back.
        PlantScene p;
        World::Get().LoadSceneFrom("Again", [&](Scene& s) { p = Build(s); });
        Frames(1);
        p.inventory->SaveInventory();
        EXPECT_EQ(PreferenceStore::GetString("InventoryData"), R"({"brainrots":[{"id":4,"count":1}],"plants":[]})");
        EXPECT_TRUE(PreferenceStore::HasKey("InventoryData_unreadable"));
    }
}

TEST_F(Inventory, EveryCutOfASavedTextLoadsWithoutLosingIt) {
    const std::string full =
        R"({"brainrots":[{"id":3,"count":2},{"id":5,"count":1}],"plants":[{"id":"sunpea","count":4}]})";
    PlantScene p = Load();
    // Runs from the empty text up to and including the full one. The copy set aside is deleted in
    // each round, so its presence speaks for this cut alone.
    for (std::size_t n = 0; n <= full.size(); ++n) {
        const std::string cut = full.substr(0, n);
        PreferenceStore::DeleteKey("InventoryData_unreadable");
        PreferenceStore::SetString("InventoryData", cut);
        p.inventory->LoadInventory();
        const bool whole = n == full.size();
        // The last character closes the outer object, so every shorter cut is incomplete JSON and
        // must be kept aside.
        EXPECT_EQ(PreferenceStore::HasKey("InventoryData_unreadable"), !whole) << cut;
        if (whole) {
            EXPECT_EQ(Stacks(*p.inventory), "3x2 5x1 sunpeax4");
        }
    }
}

TEST_F(Inventory, ASecondInventoryLeavesAndTheFirstKeepsItsLists) {
    PreferenceStore::SetString("InventoryData", R"({"brainrots":[{"id":3,"count":2}],"plants":[]})");
    PlayerInventory* first = nullptr;
    PlayerInventory* second = nullptr;
    World::Get().LoadSceneFrom("T", [&](Scene& s) {
        first = s.CreateObject("A")->AddComponent<PlayerInventory>();
        second = s.CreateObject("B")->AddComponent<PlayerInventory>();
    });
    Frames(1);
    EXPECT_EQ(PlayerInventory::Instance.get(), first);
    // The second component is gone after one frame, so its pointer is not followed from here on.
    EXPECT_EQ(World::Get().FindObjectsOfType<PlayerInventory>().size(), 1u);
    // Still the stored 3x2: the second inventory neither emptied the first one's list nor added
    // the save to it again.
    EXPECT_EQ(Stacks(*first), "3x2");
    (void)second;
}

TEST_F(Inventory, TheListShowsSeedsThenBrainrotsAndTheHighlightSurvivesEveryRebuild) {
    PreferenceStore::SetInt("SelectedMode", 1);  // the list shows a brainrot's first name in every mode
    PreferenceStore::SetString(
        "InventoryData",
        R"({"brainrots":[{"id":3,"count":2}],"plants":[{"id":"sunpea","count":1},{"id":"frostcap","count":4}]})");
    PlantScene p = Load();
    Transform* buttons = p.list->buttonParent.get();
    ASSERT_EQ(buttons->childCount(), 3);
    // Picks the name text if the flag is true, else the counter. The index must be that of an
    // existing button, as neither the child nor its component is checked.
    auto label = [&](int i, bool name) {
        PlantButton* b = buttons->GetChild(i)->gameObject()->GetComponent<PlantButton>();
        return (name ? b->nameText : b->counterText)->text;
    };
    EXPECT_EQ(label(0, true), "Sun Pea");
    EXPECT_EQ(label(1, true), "Frost Cap");
    EXPECT_EQ(label(2, true), "Formaggio Fennec");
    EXPECT_EQ(label(1, false), "4");
    EXPECT_EQ(label(2, false), "2");

    // A seed outside the grow area: in hand, the grow button stays hidden; inside it, shown.
    Transform* seedButton = buttons->GetChild(1);
    seedButton->gameObject()->GetComponent<Button>()->Press();
    // The highlight is moved under the pressed button as its first child, so it now hangs on an
    // object that the list rebuilds.
    EXPECT_EQ(p.list->hover->parent(), seedButton);
    EXPECT_EQ(seedButton->GetChild(0), p.list->hover.get());
    EXPECT_EQ(p.planting->selectedPlantData, PlantData::Load("frostcap"));
    EXPECT_TRUE(p.planting->selectedPlantPrefab);
    EXPECT_FALSE(p.gm->plantGrowButton->activeSelf());
    // Set by hand in place of walking into the area; the grow button is decided when a seed is
    // pressed, so another press follows.
    p.hands->isInGrowTrigger = true;
    buttons->GetChild(0)->gameObject()->GetComponent<Button>()->Press();
    EXPECT_TRUE(p.gm->plantGrowButton->activeSelf());

    // A rebuild puts the highlight back on the weapon button, the seed still in hand.
    p.list->RefreshInventoryUI();
    // The old seed buttons go away in a rebuild. The highlight has to leave its button before
    // that, or it would be destroyed along with it.
    EXPECT_EQ(p.list->hover->parent(), p.list->batButton.get());
    EXPECT_EQ(p.list->batButton->GetChild(0), p.list->hover.get());
    // A frame is run before looking again, so that a destruction put off to the end of the frame
    // would show.
    Frames(1);
    EXPECT_TRUE(p.list->hover);
    EXPECT_EQ(p.planting->selectedPlantData, PlantData::Load("sunpea"));

    // A brainrot button takes that brainrot into the hands; a second press puts it away.
    buttons->GetChild(2)->gameObject()->GetComponent<Button>()->Press();
    EXPECT_EQ(p.gm->lastEquippedId, 3);
    buttons->GetChild(2)->gameObject()->GetComponent<Button>()->Press();
    // -1 stands for no brainrot in hand.
    EXPECT_EQ(p.gm->lastEquippedId, -1);

    // Shown again, the list keeps its old buttons for half a second, then shows the inventory.
    p.list->gameObject()->SetActive(false);
    // Emptied directly while the list is hidden, so that the old buttons and the inventory differ
    // when it is shown again.
    p.inventory->ownedPlants.clear();
    p.list->gameObject()->SetActive(true);
    // At 60 frames a second this is a third of a second, still inside the delay; the 15 frames
    // after it bring the total to about 0.58 seconds, past it, and only the brainrot's button is
    // left.
    Frames(20);
    EXPECT_EQ(buttons->childCount(), 3);
    Frames(15);
    EXPECT_EQ(buttons->childCount(), 1);
}

}  // namespace
}  // namespace plant_test

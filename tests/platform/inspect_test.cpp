// Scenario paths over the kinds of fields the game holds: flags in a packed list, sequences,
// catalogue assets behind a reference, dates, outside handles, and positions that move objects.
#include <gtest/gtest.h>

#include "foundation/brainrot_data.h"
#include "platform/core/clock.h"
#include "platform/core/log.h"
#include "platform/core_test_components.h"
#include "platform/headless/inspect.h"
#include "platform/json/json_record.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "support/engine_test.h"

namespace {

struct OutsideAd {
    std::string AdUnitId() const { return "unit-7"; }
    bool IsDestroyed() const { return destroyed; }
    bool destroyed = false;
};

class Holder : public Component {
public:
    std::vector<bool> flags;
    Coroutine routine;
    BrainrotData* entry = nullptr;
    DateTime since = DateTime::MinValue();
    std::uint64_t stamp = 0;
    std::shared_ptr<OutsideAd> ad;

    Sequence Hold() { co_await WaitForSeconds{1}; }
    void Begin() { routine = StartCoroutine(Hold()); }

    template <class V>
    void reflect(V& v) {
        v.field("flags", flags);
        v.field("routine", routine);
        v.field("entry", entry);
        v.field("since", since);
        v.field("stamp", stamp);
        v.field("ad", ad);
    }
    BRAINROTS_COMPONENT(Holder)
};

struct FlagRecord {
    std::vector<bool> flags;
    template <class V>
    void reflect(V& v) {
        v.field("flags", flags);
    }
};

class InspectTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        World::Get().LoadSceneFrom("Test",
                                   [&](Scene& s) { holder = s.CreateObject("holder")->AddComponent<Holder>(); });
        World::Get().Frame(1.0f / 60);
    }
    static std::string Read(const std::string& path) {
        InspectResult r = Inspector::Resolve(*ParseScenarioPath(path).value);
        return r.node ? Inspector::Print(*r.node) : "unresolved: " + r.error;
    }
    static std::string Set(const std::string& path, const std::string& value) {
        InspectResult r = Inspector::Resolve(*ParseScenarioPath(path).value);
        if (!r.node) return "unresolved: " + r.error;
        std::string error;
        return Inspector::Assign(*r.node, value, &error) ? "" : error;
    }
    Holder* holder = nullptr;
};

}  // namespace

BRAINROTS_REGISTER_COMPONENT(Holder)

// A std::vector<bool> packs its flags: they have no address, yet read, print and set as bools.
TEST_F(InspectTest, PackedFlagsReadAndSetAsBools) {
    holder->flags = {true, false, true};
    EXPECT_EQ(Read("Holder.flags.length"), "3");
    EXPECT_EQ(Read("Holder.flags[0]"), "true");
    EXPECT_EQ(Read("Holder.flags[1]"), "false");
    EXPECT_EQ(Set("Holder.flags[1]", "true"), "");
    EXPECT_TRUE(holder->flags[1]);
    EXPECT_NE(Set("Holder.flags[1]", "1.5"), "");
    EXPECT_EQ(Read("Holder.flags[3]").rfind("unresolved", 0), 0u);
    // And in a record's JSON form they are true/false.
    FlagRecord rec{{true, false}};
    EXPECT_EQ(ToJson(rec), R"({"flags":[true,false]})");
    FlagRecord back;
    ASSERT_TRUE(FromJson(R"({"flags":[false,true,true]})", back));
    EXPECT_EQ(back.flags, (std::vector<bool>{false, true, true}));
    EXPECT_FALSE(FromJson(R"({"flags":[1]})", back));
}

// A held sequence prints running while it runs, none before and after.
TEST_F(InspectTest, ASequenceHeldInAFieldPrintsRunningOrNone) {
    EXPECT_EQ(Read("Holder.routine"), "none");
    holder->Begin();
    EXPECT_EQ(Read("Holder.routine"), "running");
    Frames(70);
    EXPECT_EQ(Read("Holder.routine"), "none");
}

// Through a reference to a catalogue asset, the asset's own fields.
TEST_F(InspectTest, PathsGoOnThroughCatalogueAssets) {
    holder->entry = BrainrotData::Load(3);
    ASSERT_NE(holder->entry, nullptr);
    EXPECT_EQ(Read("Holder.entry.brainletId"), "3");
    EXPECT_EQ(Read("Holder.entry.brainletSellPrice"), std::to_string(holder->entry->brainletSellPrice));
    EXPECT_EQ(Read("Holder.entry.brainletName[0]"), holder->entry->brainletName.at(0));
    EXPECT_NE(Read("Holder.entry.brainletHealt").find("did you mean: brainletHealth?"), std::string::npos);
}

// Dates print as the clock is set; wide counters set in full; outside handles show their state.
TEST_F(InspectTest, DatesCountersAndOutsideHandles) {
    EXPECT_EQ(Read("Holder.since"), "0001-01-01T00:00:00");
    EXPECT_EQ(Set("Holder.since", "2027-01-02T03:04:05"), "");
    EXPECT_EQ(Read("Holder.since"), "2027-01-02T03:04:05");
    EXPECT_EQ(Set("Holder.stamp", "1767225600000"), "");
    EXPECT_EQ(holder->stamp, 1767225600000u);
    EXPECT_NE(Set("Holder.stamp", "-1"), "");
    EXPECT_EQ(Read("Holder.ad"), "none");
    holder->ad = std::make_shared<OutsideAd>();
    EXPECT_EQ(Read("Holder.ad"), "unit-7");
    holder->ad->destroyed = true;
    EXPECT_EQ(Read("Holder.ad"), "none");
}

// Setting a position moves the object as a teleport does: physics sees it there at once.
TEST_F(InspectTest, SettingAPositionMovesTheObjectForPhysicsAtOnce) {
    GameObject* box = World::Get().activeScene()->CreateObject("box");
    box->AddComponent<BoxCollider>()->size = {1, 1, 1};
    box->AddComponent<Recorder>();
    World::Get().Frame(1.0f / 60);
    EXPECT_EQ(Set("Recorder.gameObject.position", "10 0 0"), "");
    EXPECT_EQ(Read("Recorder.gameObject.position"), "10 0 0");
    EXPECT_TRUE(Physics::CheckSphere({10, 0, 0}, 0.2f));
    EXPECT_FALSE(Physics::CheckSphere({0, 0, 0}, 0.2f));
    EXPECT_EQ(Set("Recorder.transform.localPosition", "0 0 5"), "");
    EXPECT_TRUE(Physics::CheckSphere({0, 0, 5}, 0.2f));
    EXPECT_EQ(Set("Recorder.gameObject.eulerAngles", "0 90 0"), "");
    EXPECT_NEAR(box->transform()->eulerAngles().y, 90.0f, 1e-3f);
    EXPECT_NE(Set("Recorder.gameObject.position", "ten 0 0"), "");
}

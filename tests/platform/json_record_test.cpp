/*
 * Checks the JSON form of records: ToJson turns a record into text and FromJson reads text into a
 * record that already exists. The structs here name their fields once, in reflect, and that one
 * list serves both directions. The tests first pin the exact text for chosen values, then the
 * round trip, then what reading does with absent, unknown, mistyped and damaged input. Since
 * reading starts from whatever the record holds, the defaults of these structs are part of the
 * expected results.
 */
#include "platform/json/json_record.h"

#include "placed_records.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

using placed_records::PlacedBrainrotData;
using placed_records::PlacedBrainrotList;

enum class Rarity { Common, Rare, Epic };
// Enums travel as their number: Rare is written as 1, and the text "Epic" is refused as not an
// integer.
BRAINROTS_ENUM(Rarity, Common, Rare, Epic)

enum class Tiny : std::uint8_t { Only };
// The one-byte underlying type matters for the range check: 256 cut down to a byte would be 0,
// which is the valid value Only, so the error table expects it to be refused.
BRAINROTS_ENUM(Tiny, Only)

struct Target : Object {};

// One field of every kind the JSON form knows, references included.
struct Everything {
    bool flag = false;
    int count = 0;
    std::int8_t small = 0;
    std::uint16_t port = 0;
    long long big = 0;
    float speed = 0;
    double precise = 0;
    std::string label;
    Rarity rarity = Rarity::Common;
    Tiny tiny = Tiny::Only;
    Vector2 uv{0, 0};
    // Identity puts 1 in w, and the exact-text test expects that for a record whose rotation
    // nobody set.
    Quaternion rotation = glm::identity<Quaternion>();
    Color tint;
    std::vector<int> numbers;
    std::array<float, 3> fixed{};
    std::vector<std::vector<int>> grid;
    PlacedBrainrotList nested;
    // The three reference fields have no JSON form: writing leaves them out and reading skips
    // whatever the text holds under their names.
    Ref<Target> target;
    Target* asset = nullptr;
    std::vector<Ref<Target>> targets;

    // The keys in the expected text follow this order, so moving a call breaks the exact-text
    // test. The references stand between value fields, which means that leaving one out must not
    // leave a stray comma behind.
    template <class V>
    void reflect(V& v) {
        v.field("flag", flag);
        v.field("count", count);
        v.field("small", small);
        v.field("port", port);
        v.field("big", big);
        v.field("speed", speed);
        v.field("precise", precise);
        v.field("label", label);
        v.field("rarity", rarity);
        v.field("tiny", tiny);
        v.field("target", target);
        v.field("uv", uv);
        v.field("rotation", rotation);
        v.field("tint", tint);
        v.field("numbers", numbers);
        v.field("asset", asset);
        v.field("fixed", fixed);
        v.field("grid", grid);
        v.field("targets", targets);
        v.field("nested", nested);
    }
};

struct Single {
    // Not zero, so a read that leaves the field alone can be told from one that stores 0.
    float value = 7.0f;
    template <class V>
    void reflect(V& v) {
        v.field("value", value);
    }
};

struct WithDefaults {
    int lives = 3;
    std::string title = "Noob";
    Vector3 spawn{1, 2, 3};
    std::vector<int> unlocked{4, 5};
    template <class V>
    void reflect(V& v) {
        v.field("lives", lives);
        v.field("title", title);
        v.field("spawn", spawn);
        v.field("unlocked", unlocked);
    }
};

// Values at the edges of their types, where a lossy conversion would show. No reference is set,
// because none would survive the trip.
Everything Filled() {
    Everything e;
    e.flag = true;
    e.count = std::numeric_limits<int>::min();
    e.small = -128;
    e.port = 65535;
    e.big = std::numeric_limits<long long>::min();
    e.speed = 0.1f;
    e.precise = 1.0 / 3.0;
    // The s suffix keeps the whole literal: as a plain C string it would end at the embedded nul
    // and lose the two-byte UTF-8 character after it.
    e.label = "quote\" slash\\ tab\t nul\0 \xc3\xb1"s;
    e.rarity = Rarity::Epic;
    // -1e-45f rounds to the negative float nearest zero, which is lost if subnormals are flushed
    // on the way.
    e.uv = {0.25f, -1e-45f};
    e.rotation.x = 0.5f;
    e.rotation.y = -0.5f;
    e.rotation.z = 0.5f;
    // This makes the quaternion far from unit length. The round trip expects w back as it was, so
    // reading must not normalize.
    e.rotation.w = std::numeric_limits<float>::max();
    e.tint = {0.2f, 0.4f, 0.6f, 0.8f};
    e.numbers = {1, -2, 3};
    e.fixed = {1.0f / 3.0f, 2.5f, -0.0f};
    e.grid = {{}, {1}, {2, 3}};
    e.nested.items = {{3, {1.5f, 0, -2}}, {4, {0.1f, 0.2f, 0.3f}}};
    return e;
}

TEST(JsonRecord, WritesCompactTextInDeclarationOrder) {
    PlacedBrainrotList list;
    // Whole floats lose their decimal point: 0.0f becomes 0 and -2.0f becomes -2.
    list.items.push_back({3, {1.5f, 0.0f, -2.0f}});
    EXPECT_EQ(ToJson(list), R"({"items":[{"id":3,"position":{"x":1.5,"y":0,"z":-2}}]})");
}

TEST(JsonRecord, WritesEveryKindAndLeavesReferencesOut) {
    Target t;
    Everything e;
    e.flag = true;
    e.count = -7;
    e.port = 8080;
    e.speed = 1.0f;
    e.label = "a\"b\\c\n\x01";
    e.rarity = Rarity::Rare;
    e.uv = {0.5f, 2.0f};
    e.numbers = {1, 2};
    e.grid = {{1}, {}};
    // All three kinds of reference are set here, so their absence from the text comes from their
    // type and not from their being empty.
    e.target = &t;
    e.asset = &t;
    e.targets = {Ref<Target>(&t)};
    EXPECT_EQ(ToJson(e), R"({"flag":true,"count":-7,"small":0,"port":8080,"big":0,"speed":1,"precise":0,)"
                         R"("label":"a\"b\\c\n\u0001","rarity":1,"tiny":0,"uv":{"x":0.5,"y":2},)"
                         R"("rotation":{"x":0,"y":0,"z":0,"w":1},"tint":{"r":1,"g":1,"b":1,"a":1},)"
                         R"("numbers":[1,2],"fixed":[0,0,0],"grid":[[1],[]],"nested":{"items":[]}})");
}

TEST(JsonRecord, RoundTripKeepsEveryValueExactly) {
    const Everything original = Filled();
    const std::string text = ToJson(original);

    Everything back;
    JsonResult r = FromJson(text, back);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(back.flag, original.flag);
    EXPECT_EQ(back.count, original.count);
    EXPECT_EQ(back.small, original.small);
    EXPECT_EQ(back.port, original.port);
    EXPECT_EQ(back.big, original.big);
    EXPECT_EQ(back.speed, original.speed);
    EXPECT_EQ(back.precise, original.precise);
    EXPECT_EQ(back.label, original.label);
    EXPECT_EQ(back.rarity, original.rarity);
    EXPECT_EQ(back.uv, original.uv);
    EXPECT_EQ(back.rotation.x, original.rotation.x);
    EXPECT_EQ(back.rotation.w, original.rotation.w);
    EXPECT_EQ(back.tint, original.tint);
    EXPECT_EQ(back.numbers, original.numbers);
    EXPECT_EQ(back.fixed, original.fixed);
    // -0.0f equals 0.0f, so the array comparison above would pass even if the sign were lost.
    EXPECT_TRUE(std::signbit(back.fixed[2]));
    EXPECT_EQ(back.grid, original.grid);
    // An assert, because the lines below index the second item.
    ASSERT_EQ(back.nested.items.size(), 2u);
    EXPECT_EQ(back.nested.items[1].id, 4);
    EXPECT_EQ(back.nested.items[1].position, original.nested.items[1].position);
    // Writing again also covers what is not compared above, such as tiny, the y and z of the
    // rotation and the first nested item.
    EXPECT_EQ(ToJson(back), text);
}

TEST(JsonRecord, FloatsUseTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // The digits are the fewest that identify the float, not the double it widens to: a third
    // needs 0.33333334 only. Negative zero keeps its ".0", while 1.0f is a bare 1.
    const Case cases[] = {
        {0.1f, "0.1"},
        {1.0f, "1"},
        {-2.5f, "-2.5"},
        {-0.0f, "-0.0"},
        {1.0f / 3.0f, "0.33333334"},
        {16777216.0f, "16777216"},
        {1e-45f, "1e-45"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
    };
    for (const Case& c : cases) {
        Single s{c.value};
        const std::string text = ToJson(s);
        EXPECT_EQ(text, std::string(R"({"value":)") + c.text + "}");
        Single back{0};
        ASSERT_TRUE(FromJson(text, back)) << text;
        EXPECT_EQ(back.value, c.value) << text;
    }
}

TEST(JsonRecord, NonFiniteFloatsAreWrittenAsNullAndReadAsUnchanged) {
    // JSON has no spelling for NaN or infinity. The null written instead leaves a float at its
    // default 7, whereas null for an integer field is an error in the table further down.
    for (float v : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Single s{v};
        const std::string text = ToJson(s);
        EXPECT_EQ(text, R"({"value":null})");
        Single back;
        ASSERT_TRUE(FromJson(text, back));
        EXPECT_EQ(back.value, 7.0f);
    }
}

TEST(JsonRecord, UnknownFieldsAreIgnoredAndMissingOnesKeepTheirDefaults) {
    WithDefaults d;
    // A partly given object is merged: spawn starts as (1, 2, 3), only y is replaced, the unknown
    // w is dropped, and the result is (1, 9, 3).
    JsonResult r = FromJson(R"({"extra":[1,{"deep":[[[]]]}],"title":"Pro","spawn":{"y":9,"w":4},"old":null})", d);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(d.lives, 3);
    EXPECT_EQ(d.title, "Pro");
    EXPECT_EQ(d.spawn, Vector3(1, 9, 3));
    EXPECT_EQ(d.unlocked, (std::vector<int>{4, 5}));

    // A list given in the text replaces the default one as a whole.
    ASSERT_TRUE(FromJson(R"({"unlocked":[]})", d));
    EXPECT_TRUE(d.unlocked.empty());
}

TEST(JsonRecord, ReferenceFieldsInTheTextAreIgnored) {
    Everything e;
    // None of these values could fit a reference, yet they raise no error, and count after them is
    // still read.
    JsonResult r = FromJson(R"({"target":{"instanceID":5},"asset":"x","targets":[1,2],"count":2})", e);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(e.target, nullptr);
    EXPECT_EQ(e.asset, nullptr);
    EXPECT_TRUE(e.targets.empty());
    EXPECT_EQ(e.count, 2);
}

TEST(JsonRecord, WholeNumbersFromOtherWritersFitIntegerFields) {
    Everything e;
    // A decimal point or exponent is fine as long as the value is whole and fits: 6.5e4 is 65000,
    // within the 65535 of port. The table below refuses 1.5.
    ASSERT_TRUE(FromJson(R"({"count":3.0,"big":-1e18,"port":6.5e4,"rarity":2.0})", e));
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.big, -1000000000000000000LL);
    EXPECT_EQ(e.port, 65000);
    EXPECT_EQ(e.rarity, Rarity::Epic);
}

TEST(JsonRecord, MalformedOrMistypedTextIsAnErrorNamingWhereAndWhat) {
    struct Case {
        std::string text;
        std::string error;  // expected start of the message
    };
    const std::string deep(100000, '[');
    // Columns count from 1, so the brace in the third text, after nine characters, is column 10.
    // Explicit lengths keep the nuls in the text. Many numbers are just past a limit, or would
    // wrap to something valid: 4294967296 cut to 32 bits is 0, or Common. 1e39 parses as a double
    // and fails only at the float field, while 1e999 already fails in parsing.
    const std::vector<Case> cases = {
        {"", "malformed JSON: parse error at line 1, column 1"},
        {"{", "malformed JSON: parse error at line 1, column 2"},
        {R"({"count":})", "malformed JSON: parse error at line 1, column 10"},
        {"{} x", "malformed JSON"},
        {"{/*c*/}", "malformed JSON"},
        {R"({"count":1,})", "malformed JSON"},
        {std::string("{\"count\":1}\0", 12), "malformed JSON"},
        {std::string("{\"label\":\"a\0b\"}", 15), "malformed JSON"},
        {"{\"label\":\"\xff\xfe\"}", "malformed JSON"},
        {"{\"label\":\"\xc3\"}", "malformed JSON"},
        {R"({"precise":1e999})", "malformed JSON: number overflow"},
        {deep, "malformed JSON"},
        {"{\"grid\":" + deep, "malformed JSON"},
        {"[]", "expected a JSON object"},
        {"42", "expected a JSON object"},
        {"null", "expected a JSON object"},
        {R"("text")", "expected a JSON object"},
        {R"({"flag":1})", "flag: expected true or false"},
        {R"({"count":"3"})", "count: expected an integer"},
        {R"({"count":1.5})", "count: expected an integer"},
        {R"({"count":null})", "count: expected an integer"},
        {R"({"count":2147483648})", "count: integer out of range"},
        {R"({"count":-2147483649})", "count: integer out of range"},
        {R"({"big":9223372036854775808})", "big: integer out of range"},
        {R"({"big":18446744073709551615})", "big: integer out of range"},
        {R"({"big":99999999999999999999999})", "big: integer out of range"},
        {R"({"big":1e300})", "big: integer out of range"},
        {R"({"small":128})", "small: integer out of range"},
        {R"({"port":-1})", "port: integer out of range"},
        {R"({"speed":1e39})", "speed: number out of range for a float"},
        {R"({"speed":"fast"})", "speed: expected a number"},
        {R"({"precise":true})", "precise: expected a number"},
        {R"({"label":5})", "label: expected a string"},
        {R"({"rarity":"Epic"})", "rarity: expected an integer"},
        {R"({"rarity":4294967296})", "rarity: enum value out of range"},
        {R"({"tiny":256})", "tiny: enum value out of range"},
        {R"({"uv":[1,2]})", "uv: expected an object"},
        {R"({"rotation":{"w":"1"}})", "rotation.w: expected a number"},
        {R"({"tint":{"a":false}})", "tint.a: expected a number"},
        {R"({"numbers":{"0":1}})", "numbers: expected an array"},
        {R"({"fixed":[1,2,3,4]})", "fixed: expected at most 3 elements"},
        {R"({"grid":[[1],[2,"x"]]})", "grid[1][1]: expected an integer"},
        {"{\"grid\":[[" + deep + "]]}", "malformed JSON"},
        {R"({"nested":[]})", "nested: expected an object"},
        {R"({"nested":{"items":[{},{},{"id":true}]}})", "nested.items[2].id: expected an integer"},
        {R"({"nested":{"items":[{"position":{"x":1,"z":"far"}}]}})", "nested.items[0].position.z: expected a number"},
        {R"({"nested":{"items":[7]}})", "nested.items[0]: expected an object"},
    };
    for (const Case& c : cases) {
        Everything e;
        JsonResult r = FromJson(c.text, e);
        // Keeps the texts with 100000 brackets out of the failure messages.
        const std::string shown = c.text.substr(0, 60);
        EXPECT_FALSE(r) << shown;
        EXPECT_FALSE(r.ok) << shown;
        // Only the start is compared, so the wording after it may change freely.
        EXPECT_EQ(r.error.substr(0, c.error.size()), c.error) << shown << " gave: " << r.error;
    }
}

TEST(JsonRecord, DeeplyNestedUnknownFieldIsReadWithoutTrouble) {
    // A reader that used a stack frame for each bracket could run out of stack here. Unlike the
    // deep texts in the error table, this one is closed properly and must be accepted.
    const std::size_t depth = 200000;
    std::string text = R"({"count":5,"junk":)" + std::string(depth, '[') + std::string(depth, ']') + "}";
    Everything e;
    JsonResult r = FromJson(text, e);
    ASSERT_TRUE(r) << r.error;
    EXPECT_EQ(e.count, 5);
}

// Random damage to a valid text: every result is either an error or a record that writes and
// reads back to the same text.
TEST(JsonRecord, DamagedTextNeverBreaksReading) {
    const std::string valid = ToJson(Filled());
    // The standard fixes the sequence of mt19937 for a given seed, so each run makes the same
    // edits.
    std::mt19937 rng(12345);
    for (int round = 0; round < 3000; ++round) {
        std::string text = valid;
        const int edits = 1 + static_cast<int>(rng() % 4);
        // An empty text would make the size below a zero divisor.
        for (int i = 0; i < edits && !text.empty(); ++i) {
            const std::size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text[at] = static_cast<char>(rng() & 0xff); break;
                // erase stops at the end of the text, so a count reaching past it is fine.
                case 1: text.erase(at, 1 + rng() % 8); break;
                // The literal holds twelve characters, so the index never picks its closing nul.
                // They are mostly JSON punctuation, which changes structure more often than random
                // bytes do.
                default: text.insert(at, 1, "{}[]\",:0-e.\\"[rng() % 12]); break;
            }
        }
        Everything e;
        // Refusing the text is a good outcome too, so only accepted texts go further.
        if (!FromJson(text, e)) continue;
        const std::string again = ToJson(e);
        Everything back;
        JsonResult r = FromJson(again, back);
        ASSERT_TRUE(r) << text << " -> " << again << ": " << r.error;
        // Compared as text, since Everything has no equality operator. The damaged text itself may
        // differ from what is written, for instance by unknown fields or missing ones.
        ASSERT_EQ(ToJson(back), again) << text;
    }
}

}  // namespace

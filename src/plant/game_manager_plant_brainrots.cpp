// GameManagerPlant: the brainrot in the player's hands, placing brainrots on drop points, selling
// and collecting them, and the placed brainrots' save "PlacedBrainrots".
//
// The save text is stored data: the load restores what reads and names a brainrot it has a model
// for, and never rewrites the text; a text that does not read in full is kept aside first.
#include <limits>

#include "foundation/brainrot_data.h"
#include "foundation/player_brainrot.h"
#include "foundation/sounds_manager.h"
#include "plant/game_manager_plant.h"
#include "plant/player_inventory.h"
#include "plant/save_text.h"
#include "plant/sell_manager.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/prefs/preference_store.h"

namespace {
// Placing and loading both add this lift of 0.1, so a restored brainrot stands as high above its
// saved position as a freshly placed one.
const Vector3 kAboveThePoint{0, 0.1f, 0};
}  // namespace

// Gives null and a warning for an id outside the list or an empty slot. Callers here test
// lastEquippedId for -1 first, so empty hands log nothing.
GameObject* GameManagerPlant::HandModel(int id) {
    GameObject* model = id >= 0 && id < static_cast<int>(playerEquippedBrainrots.size())
                            ? playerEquippedBrainrots[static_cast<std::size_t>(id)].get()
                            : nullptr;
    if (!model) Log::Warning("GameManagerPlant: no hand model for brainrot " + std::to_string(id));
    return model;
}

// Runs on each path here that empties the hands, so that the sell manager does not keep pointing
// at a hand model that is switched off.
void GameManagerPlant::ClearHandObject() {
    if (SellManager* sell = sellManager.get()) sell->handObject = nullptr;
}

void GameManagerPlant::CollectCash() {
    PlayButtonClick();
    if (PlayerBrainrot* placed = playerBrainlet.get()) placed->CollectEarnings(this);
}

// lastEquippedId holds the id in the hands, or -1 for none. With 2 held, pressing 2 puts it away
// and leaves -1; pressing 5 hides model 2, shows model 5 and stores 5.
void GameManagerPlant::OnPress_EquipBrainrot(int id) {
    // Looked up before any state changes, so an id without a model leaves the held brainrot as it
    // is.
    GameObject* model = HandModel(id);
    if (!model) return;
    PlayerControllerPlant* hands = playerController.get();
    if (lastEquippedId != -1 && id == lastEquippedId) {
        if (hands) {
            hands->hasBrainlet = false;
            hands->DropBrainRot();
        }
        ClearHandObject();
        model->SetActive(false);
        lastEquippedId = -1;
        return;
    }
    if (lastEquippedId != -1) {
        if (hands) hands->PickBrainRot();
        if (GameObject* held = HandModel(lastEquippedId)) held->SetActive(false);
        if (hands) hands->hasBrainlet = true;
        model->SetActive(true);
        if (SellManager* sell = sellManager.get()) sell->handObject = model->transform();
    } else {
        if (SellManager* sell = sellManager.get()) sell->handObject = model->transform();
        if (hands) {
            hands->PickBrainRot();
            hands->hasBrainlet = true;
        }
        model->SetActive(true);
    }
    lastEquippedId = id;
}

// Empties the hands without touching the inventory. The id is reset last, because the hand model
// to switch off is found through it.
void GameManagerPlant::DropBrainrot() {
    if (lastEquippedId == -1) return;
    if (PlayerControllerPlant* hands = playerController.get()) {
        hands->hasBrainlet = false;
        hands->DropBrainRot();
    }
    ClearHandObject();
    if (GameObject* held = HandModel(lastEquippedId)) held->SetActive(false);
    lastEquippedId = -1;
}

// The checks come before the copy is made, so a refused placement creates nothing and leaves the
// point and the inventory as they were.
void GameManagerPlant::OnPlaceBrainrot() {
    BrainrotDropPoint* point = currentDropPoint.get();
    if (!point) return;
    if (point->isOccupied) {
        ShowMessage("This point is already occupied");
        return;
    }
    if (lastEquippedId == -1) return;
    const int id = lastEquippedId;
    // Hand models and placed models are separate lists, so an id that HandModel accepted may still
    // lie beyond the end of this one.
    GameObject* model = id < static_cast<int>(playerPurchasedBrainlet.size())
                            ? playerPurchasedBrainlet[static_cast<std::size_t>(id)].get()
                            : nullptr;
    if (!model) {
        Log::Warning("GameManagerPlant: no placed model for brainrot " + std::to_string(id));
        return;
    }
    BrainrotData* entry = BrainrotData::Load(id);
    PlayerInventory* inventory = PlayerInventory::Instance.get();
    // A brainrot sold from the sell panel while it was held is no longer the player's: it goes
    // back out of the hands instead of onto the point, where it would earn and sell a second time.
    if (entry && inventory && !inventory->FindBrainrot(entry)) {
        DropBrainrot();
        ShowMessage("Equip a Brainrot first to place");
        return;
    }

    GameObject* placed = Instantiate(model, point->transform()->position() + kAboveThePoint,
                                     QuaternionFromEuler({0, 180, 0}), nullptr);
    // Both fields must be set before SavePlacedBrainrots below, which skips a point that is not
    // occupied or has no brainrot.
    point->currentBrainrot = placed;
    point->isOccupied = true;
    if (GameObject* held = HandModel(id)) held->SetActive(false);
    if (PlayerControllerPlant* hands = playerController.get()) hands->hasBrainlet = false;
    ClearHandObject();
    if (entry && inventory) inventory->RemoveBrainrot(entry);
    SavePlacedBrainrots();
    lastEquippedId = -1;
    if (PlayerControllerPlant* hands = playerController.get()) hands->DropBrainRot();
    currenttriggeredBrainrot = -1;
    currentDropPoint = nullptr;
    if (placeBrainrotButton) placeBrainrotButton->SetActive(false);
}

// Sells the placed brainrot in playerBrainlet, not the one in the hands. Without a catalogue entry
// there is no price, so it returns before anything is paid or destroyed.
void GameManagerPlant::OnPress_SellBrainrot() {
    PlayerBrainrot* placed = playerBrainlet.get();
    if (!placed) return;
    BrainrotData* entry = BrainrotData::Load(placed->brainletId);
    if (!entry) {
        ShowMessage("This object cannot be sale");
        Log::Info("Held object is not a Brainrot!");
        return;
    }
    GameObject* body = placed->gameObject();
    AddCoins(entry->brainletSellPrice);
    Destroy(body);
    if (sellBrairotButton) sellBrairotButton->SetActive(false);
    // The point that holds it: the one whose brainrot is this object or carries it.
    auto free = [&](BrainrotDropPoint* p) {
        GameObject* on = p ? p->currentBrainrot.get() : nullptr;
        if (!on) return;
        bool holds = false;
        for (Transform* t = body->transform(); t && !holds; t = t->parent()) holds = t->gameObject() == on;
        if (!holds) return;
        p->isOccupied = false;
        p->currentBrainrot = nullptr;
    };
    // A point that is both in the scene and in the list does no harm: the first pass clears its
    // currentBrainrot, so the second returns early.
    for (BrainrotDropPoint* p : FindObjectsOfType<BrainrotDropPoint>()) free(p);
    for (const Ref<BrainrotDropPoint>& p : brainrotDropPoints) free(p.get());
    // A brainrot restored without a free point is known only through its carried record, which
    // goes too, so that the save below does not write it again.
    std::erase_if(carriedRecords_, [&](const CarriedRecord& c) { return c.shown && c.body.get() == body; });
    // Sold once: until the player enters another placed brainrot's zone there is nothing to sell.
    playerBrainlet = nullptr;
    currentTriggeredPlayerBrainrot = -1;
    SavePlacedBrainrots();
}

// Rebuilds the whole text from the scene's drop points and the carried records, replacing the old
// text. A record in neither place is lost here, which is why the load carries what it reads but
// cannot put on a point.
void GameManagerPlant::SavePlacedBrainrots() {
    std::vector<PlacedBrainrotData> placed;
    for (BrainrotDropPoint* p : FindObjectsOfType<BrainrotDropPoint>()) {
        GameObject* body = p->currentBrainrot.get();
        if (!p->isOccupied || !body) continue;
        PlayerBrainrot* owned = body->GetComponent<PlayerBrainrot>();
        if (!owned) {
            Log::Warning("SavePlacedBrainrots: " + body->name + " on " + p->gameObject()->name +
                         " is no owned brainrot; not saved");
            continue;
        }
        // The catalogue entry's id; without an entry the model's own id keeps the record.
        const int id = owned->brainrotData ? owned->brainrotData->brainletId : owned->brainletId;
        // The point's position is stored, not the body's. For a point at height 2 the body stands
        // at 2.1 and 2 is saved; saving 2.1 would lift the brainrot by another 0.1 after each
        // load.
        placed.push_back({id, p->transform()->position()});
    }
    // A record that was never shown has no body and is always kept; a shown one is kept only while
    // its body still exists.
    for (const CarriedRecord& c : carriedRecords_)
        if (!c.shown || c.body) placed.push_back(c.record);
    PreferenceStore::SetString(SaveKey, ToJson(Wrapper<PlacedBrainrotData>(std::move(placed))));
    PreferenceStore::Save();
}

// Tries the text as a whole, then record by record. Each record that reads ends on a drop point or
// in carriedRecords_, which is cleared first so that a second load does not double it.
void GameManagerPlant::LoadPlacedBrainrots() {
    carriedRecords_.clear();
    if (!PreferenceStore::HasKey(SaveKey)) return;
    const std::string text = PreferenceStore::GetString(SaveKey);
    Wrapper<PlacedBrainrotData> saved;
    if (JsonResult r = FromJson(text, saved); !r) {
        saved = Wrapper<PlacedBrainrotData>();
        // When even the item list cannot be split into elements, there is nothing to try one by
        // one: the text is kept aside and the load ends.
        if (!save_text::ListElements(text, "items").ok) {
            Log::Warning(SaveKey + " does not read (" + r.error + "); no placed brainrot is restored");
            save_text::KeepUnreadable(SaveKey, text);
            return;
        }
        Log::Warning(SaveKey + " does not read in full (" + r.error + "); reading it record by record");
        int skipped = 0;
        saved.items = save_text::ReadEach<PlacedBrainrotData>(text, "items", SaveKey, skipped);
        save_text::KeepUnreadable(SaveKey, text);
    }
    if (saved.items.size() > static_cast<std::size_t>(MaxRestoredBrainrots)) {
        Log::Warning(SaveKey + ": " + std::to_string(saved.items.size()) + " records; only the first " +
                     std::to_string(MaxRestoredBrainrots) + " are restored");
        // With a limit of 3 and 5 records, for example, indexes 3 and 4 are copied here as not
        // shown, before the resize cuts them off.
        for (std::size_t i = static_cast<std::size_t>(MaxRestoredBrainrots); i < saved.items.size(); ++i)
            carriedRecords_.push_back({saved.items[i], nullptr, false});
        saved.items.resize(static_cast<std::size_t>(MaxRestoredBrainrots));
    }
    for (const PlacedBrainrotData& record : saved.items) {
        BrainrotData* entry = BrainrotData::Load(record.id);
        const int id = entry ? entry->brainletId : -1;
        GameObject* model = id >= 0 && id < static_cast<int>(playerPurchasedBrainlet.size())
                                ? playerPurchasedBrainlet[static_cast<std::size_t>(id)].get()
                                : nullptr;
        if (!model) {
            Log::Warning(SaveKey + ": no brainrot " + std::to_string(record.id) + " to place; its record is skipped");
            carriedRecords_.push_back({record, nullptr, false});
            continue;
        }
        GameObject* placed = Instantiate(model, record.position + kAboveThePoint, glm::identity<Quaternion>(), nullptr);
        // The nearest point counts at whatever distance and may be taken. Of two records with the
        // same position the first gets the point; the second still appears, but is carried with
        // its body so that it can be saved and sold.
        BrainrotDropPoint* point = FindClosestDropPoint(record.position);
        if (point && !point->isOccupied) {
            point->currentBrainrot = placed;
            point->isOccupied = true;
        } else {
            carriedRecords_.push_back({record, placed, true});
        }
    }
}

// Occupied points count too, so the caller must test isOccupied. The first of equally near points
// wins, and a scene without points gives null.
BrainrotDropPoint* GameManagerPlant::FindClosestDropPoint(Vector3 pos) {
    BrainrotDropPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (BrainrotDropPoint* p : FindObjectsOfType<BrainrotDropPoint>()) {
        const float d = Distance(pos, p->transform()->position());
        if (d < bestDistance) {
            bestDistance = d;
            best = p;
        }
    }
    return best;
}

// Goes by the order of brainrotDropPoints, not by distance; null when every point is taken or the
// list is empty.
BrainrotDropPoint* GameManagerPlant::GetFreeDropPoint() {
    for (const Ref<BrainrotDropPoint>& p : brainrotDropPoints)
        if (p && !p->isOccupied) return p.get();
    return nullptr;
}

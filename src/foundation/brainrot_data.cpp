/*
 * Finds catalogue entries by id, checks their numbers and picks the name to show. An entry is the
 * asset "BrainrotData/" plus its id, and the catalogue's size is the highest id found plus one, so
 * gaps count too. The first CatalogueSize call for an assets folder lists it, logs misnamed and
 * missing files and loads the entries it found; later calls return the stored size.
 */
#include "foundation/brainrot_data.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <set>

#include "foundation/brainrot_selector_activator.h"
#include "platform/core/log.h"

BRAINROTS_REGISTER_ASSET(BrainrotData)

std::string BrainrotData::PathOf(int id) { return "BrainrotData/" + std::to_string(id); }

BrainrotData* BrainrotData::Load(int id) { return Resources::Load<BrainrotData>(PathOf(id)); }

namespace {

// The highest id a catalogue file may have: far more kinds than the game will ever have.
constexpr int kMaxId = 9999;

// The id a file name "<id>.json" stands for, in decimal without leading zeros; -1 for none.
int IdOfFile(const std::string& name) {
    // Six characters are the shortest match: one digit and ".json".
    if (name.size() < 6 || !name.ends_with(".json")) return -1;
    const std::string digits = name.substr(0, name.size() - 5);
    // Four digits at most keep the id within 9999 and the sum below from overflowing. "07.json" is
    // refused, while "0.json" is fine.
    if (digits.size() > 4 || (digits.size() > 1 && digits[0] == '0')) return -1;
    int id = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return -1;
        id = id * 10 + (c - '0');
    }
    return id;
}

int ListCatalogue() {
    namespace fs = std::filesystem;
    const fs::path folder = fs::path(Resources::Root()) / "BrainrotData";
    std::set<int> files;
    std::error_code ec;
    // Uses the error_code forms, so an unreadable folder ends the loop and is logged below instead
    // of throwing.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(".json")) continue;
        const int id = IdOfFile(name);
        if (id < 0 || id > kMaxId) {
            Log::Error("BrainrotData/" + name + ": not a catalogue entry (its name is not an id from 0 to " +
                       std::to_string(kMaxId) + ")");
            continue;
        }
        files.insert(id);
    }
    if (ec)
        Log::Error("BrainrotData: the catalogue folder " + folder.string() + " cannot be listed (" + ec.message() +
                   ")");
    if (files.empty()) {
        Log::Error("BrainrotData: the catalogue folder " + folder.string() + " holds no entries");
        return 0;
    }
    // The set is sorted, so its last element is the highest id: files 0, 1 and 4 give a size of 5.
    const int size = *files.rbegin() + 1;
    // Gaps are named as ranges, so that one missing stretch gives one line.
    for (int id = 0; id < size;) {
        if (files.contains(id)) {
            // A malformed or refused entry is reported by the load itself, naming its file.
            BrainrotData::Load(id);
            ++id;
            continue;
        }
        // Runs to the end of the gap. With files 0, 1 and 4, id 2 gives last 3, one line names 2
        // to 3, and the scan goes on at 4. It stops because the highest id is in the set.
        int last = id;
        while (!files.contains(last + 1)) ++last;
        Log::Error(BrainrotData::PathOf(id) + ".json" +
                   (last > id ? " to " + BrainrotData::PathOf(last) + ".json" : "") +
                   ": missing; the catalogue has entries up to id " + std::to_string(size - 1));
        id = last + 1;
    }
    return size;
}

}  // namespace

int BrainrotData::CatalogueSize() {
    static std::mutex mutex;
    static std::map<std::string, int> listed;  // by assets folder
    // Held during the whole listing, so a second caller waits for the result. The listing loads
    // entries under this lock, and the mutex is not recursive, so loading an entry must not call
    // CatalogueSize.
    std::lock_guard<std::mutex> lock(mutex);
    const std::string root = Resources::Root();
    if (auto it = listed.find(root); it != listed.end()) return it->second;
    const int size = ListCatalogue();
    // A size of 0 is stored as well, so files added later are not noticed.
    listed[root] = size;
    return size;
}

bool BrainrotData::Check(std::string& error) const {
    // Picks the first bad field in this order, so one entry reports one problem. The health test
    // is written as "not at least 0" because a not-a-number fails each comparison and would slip
    // past "< 0".
    const char* negative = brainletPurchasePrice < 0 ? "brainletPurchasePrice"
                           : brainletSellPrice < 0   ? "brainletSellPrice"
                           : brainletEarning < 0     ? "brainletEarning"
                           : !(brainletHealth >= 0)  ? "brainletHealth"
                                                     : nullptr;
    if (!negative) return true;
    error = std::string(negative) + " is negative or not a number; the entry is refused and not for sale";
    return false;
}

std::string BrainrotData::GetNameForMode(int mode, const BrainrotSelectorActivator* selector) const {
    // Mode 2 takes the selector's current index, mode 3 takes name 0, and other modes are the
    // index themselves. Without a selector, mode 2 gives -1, which leads to the warning and name
    // 0.
    int index = mode;
    if (mode == 2) index = selector ? selector->currentActiveObject : -1;
    else if (mode == 3) index = 0;
    if (index >= 0 && index < static_cast<int>(brainletName.size()))
        return brainletName[static_cast<std::size_t>(index)];
    Log::Warning("BrainrotData " + std::to_string(brainletId) + ": no name " + std::to_string(index) + " for mode " +
                 std::to_string(mode) + ", showing name 0");
    // An entry without names gives an empty string, since there is no name 0 to fall back on.
    return brainletName.empty() ? std::string() : brainletName[0];
}

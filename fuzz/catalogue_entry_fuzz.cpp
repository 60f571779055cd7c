// Catalogue entries ("BrainrotData/<id>") and seed entries ("PlantData/<id>"): any text makes an
// entry or is refused with a reason; an entry that is made never breaks the economy.
#include <memory>
#include <string>
#include <typeinfo>

#include "foundation/brainrot_data.h"
#include "fuzz_text.h"
#include "plant/plant_data.h"
#include "platform/core/resources.h"

namespace {

template <class T>
T* Make(std::string_view text, std::unique_ptr<Asset>& keep) {
    const AssetType* type = AssetRegistry::Find(typeid(T));
    fuzz::Require(type && type->create);
    std::string error;
    keep = type->create(text, error);
    fuzz::Require(keep != nullptr || !error.empty());
    return static_cast<T*>(keep.get());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    std::unique_ptr<Asset> keep;
    if (BrainrotData* entry = Make<BrainrotData>(text, keep)) {
        fuzz::Require(entry->brainletPurchasePrice >= 0 && entry->brainletSellPrice >= 0 &&
                      entry->brainletEarning >= 0);
        fuzz::Require(entry->brainletHealth >= 0);  // false for a NaN as well
    }
    if (PlantData* seed = Make<PlantData>(text, keep)) fuzz::Require(seed->coinPrice >= 0 && seed->gemPrice >= 0);
    return 0;
}

#pragma once
// The game server's pet table and pet level table. The game-server client
// fills them from the table download; the store keeps them as JSON text in
// plain key-value files (and seeds them from packed copies on first run).
#include "data/records/RecordTypes.h"

namespace FZ2::Network {

using Tarnwick::LocalData::Text;

struct spec_pet_m {
    int32_t p_idx = 0;
    Text p_name, p_type, max_lv, buy_honey, buy_ticket;
    Text is_open;  // "0": not yet available
    Text is_free;  // "1": has a free trial
    Text is_free_time;
    bool operator==(const spec_pet_m&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = spec_pet_m;
        f(0, "p_idx", &T::p_idx);
        f(0, "p_name", &T::p_name);
        f(0, "p_type", &T::p_type);
        f(0, "max_lv", &T::max_lv);
        f(0, "buy_honey", &T::buy_honey);
        f(0, "buy_ticket", &T::buy_ticket);
        f(0, "is_open", &T::is_open);
        f(0, "is_free", &T::is_free);
        f(0, "is_free_time", &T::is_free_time);
    }
};

struct spec_pet_level_m {
    int32_t pl_idx = 0;
    Text p_idx, p_lv, pl_skill_type, pl_skill_effect, pl_upg_honey, pl_upg_ticket, pl_desc, pl_attr;
    bool operator==(const spec_pet_level_m&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        using T = spec_pet_level_m;
        f(0, "pl_idx", &T::pl_idx);
        f(0, "p_idx", &T::p_idx);
        f(0, "p_lv", &T::p_lv);
        f(0, "pl_skill_type", &T::pl_skill_type);
        f(0, "pl_skill_effect", &T::pl_skill_effect);
        f(0, "pl_upg_honey", &T::pl_upg_honey);
        f(0, "pl_upg_ticket", &T::pl_upg_ticket);
        f(0, "pl_desc", &T::pl_desc);
        f(0, "pl_attr", &T::pl_attr);
    }
};

struct SPEC_PetContainer {
    std::optional<std::vector<std::optional<spec_pet_m>>> SPEC_PET_ITEM_Dic;
    // The first pet row with that id, or nullptr.
    const spec_pet_m* ContainsValue(int32_t p_idx) const {
        if (!SPEC_PET_ITEM_Dic) return nullptr;
        for (const auto& row : *SPEC_PET_ITEM_Dic)
            if (row && row->p_idx == p_idx) return &*row;
        return nullptr;
    }
    bool operator==(const SPEC_PetContainer&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "SPEC_PET_ITEM_Dic", &SPEC_PetContainer::SPEC_PET_ITEM_Dic);
    }
};

struct SPEC_PetLevelContainer {
    std::optional<std::vector<std::optional<spec_pet_level_m>>> SPEC_PET_LEVEL_ITEM_Dic;
    bool operator==(const SPEC_PetLevelContainer&) const = default;
    template <typename F>
    static void Fields(F&& f) {
        f(0, "SPEC_PET_LEVEL_ITEM_Dic", &SPEC_PetLevelContainer::SPEC_PET_LEVEL_ITEM_Dic);
    }
};

}  // namespace FZ2::Network

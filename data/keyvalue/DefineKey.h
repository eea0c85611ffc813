#pragma once
// The names of the save files and keys the store uses. They are part of
// every installation's data folder and must never change.
namespace Tarnwick::LocalData {

struct DefineKey {
    static constexpr const char* FileName_DATA_VERSION_INFO = "ItRvIBwbKx_voxtel";
    static constexpr const char* FileName_DATA_VERSION_INFO_FOR_GAME_MAP = "XbfugFMUOO_voxtel";
    static constexpr const char* FileName_SPEC_OPTION = "iNArcPDLVX_voxtel";
    static constexpr const char* FileName_SPEC_GAME_MAP_M = "tNpPcqsHzL_voxtel";
    static constexpr const char* FileName_SPEC_GAME_ZONE = "FAfqFQyNEZ_voxtel";
    static constexpr const char* FileName_SPEC_HONEY_PRICE_M = "xByXKfRRka_voxtel";
    static constexpr const char* FileName_SPEC_ITEM = "kvtZwgARem_voxtel";
    static constexpr const char* FileName_SPEC_DAILY_REWARD = "fSzCCaWwuI_voxtel";
    static constexpr const char* FileName_SPEC_PET = "VIKamKUnpd_new_voxtel";
    static constexpr const char* FileName_SPEC_PET_LEVEL = "aSxVTcaMVQ_new_voxtel";
    static constexpr const char* FileName_SPEC_PACKAGE_PRICE = "xdwUIsipTU_voxtel";
    static constexpr const char* FileName_SPEC_PACKAGE_ITEM_M = "riCqFXiLSb_voxtel";
    static constexpr const char* FileName_SPEC_ITEM_PRICE_M = "REQjHLZgKE_voxtel";
    static constexpr const char* FileName_SPEC_TOKEN_PRICE_M = "fIbuTkThMp_voxtel";
    static constexpr const char* FileName_USER_INFO = "mXRenTKgLy_voxtel";
    static constexpr const char* FileName_USER_APP_FRIENDS = "GfncMDPVYH_voxtel";
    static constexpr const char* FileName_USER_GAME = "WcZtSxQuxJ_voxtel";
    static constexpr const char* FileName_USER_GAME_ZONE = "ABxwfjXJTs_voxtel";
    static constexpr const char* FileName_USER_DAILY_REWARD = "cAffDuUWPP_voxtel";
    static constexpr const char* FileName_USER_PET_FREE = "LCFGBIyAWw_voxtel";
    static constexpr const char* FileName_USER_PACK_CHK = "KDLqSJwrkc_voxtel";
    static constexpr const char* FileName_LOCAL_INFO = "BjdMitbIyI_new_voxtel";
    static constexpr const char* FileName_LOCAL_PET = "hirBQTscDm_new_voxtel";
    static constexpr const char* FileName_LOCAL_PET_USE_INDEX = "jdBtXvOMqn_new_voxtel";
    static constexpr const char* FileName_LOCAL_PET_TUTORIAL_SHOWN = "VPrPENGRbY_voxtel";
    static constexpr const char* FileName_FB_FRIENDS = "nJllFDRuMD_voxtel";
    static constexpr const char* FileName_FB_PICTURES = "zgyoWVIWIR_voxtel";  // not used
    static constexpr const char* FileName_FB_INVITABLE_FRIENDS = "WoWuCitVVX_voxtel";
    static constexpr const char* FileName_GAME_RANK = "DmFFIeGIhC_voxtel";
    static constexpr const char* FileName_PurchaseHistory = "qFXzbKMkDo_voxtel";
    static constexpr const char* KeyName_WAS_FIRE_BALL_POPUP_OPENED = "mYnjDfzghS_voxtel";  // not used
    static constexpr const char* KeyName_UPDATE_NOTICE_VERSION = "kpSxiqRAhq_voxtel";       // not used
    // Plain flag: an update notice is due (set by the login answer when the
    // option table is newer, cleared by the world map when it shows it).
    static constexpr const char* KeyName_NEED_UPDATE_NOTICE = "kzmqIbKsVC_voxtel";
};

}  // namespace Tarnwick::LocalData

#include "net/social/SocialFriends.h"

#include "app/registry/Manager.h"
#include "app/util/Log.h"
#include "data/store/LocalDataManager.h"
#include "engine/core/Engine.h"
#include "net/social/FacebookManager.h"
#include "net/social/SocialAccountChooser.h"
#include "platform/Platform.h"
#include "platform/social/DesktopSocialSignIn.h"

namespace FZ2::Social {

using Tarnwick::LocalData::LocalDataManager;
using Voxtel::Util::Log;

std::string FacebookFriendsSource::RebuildFriends() {
    auto facebook = facebook_.lock();
    if (!facebook) facebook = Voxtel::Manager::Get<FacebookManager>();
    if (!facebook || !facebook->IsPermission_Friends()) return {};
    Tarnwick::LocalData::FB_FRIENDS record;
    record.FB_FRIENDS_Dic.emplace();
    for (const auto& f : facebook->GetFriendDataList()) {
        Tarnwick::LocalData::FB_FRIENDS_ITEM item;
        item.id = f.id;
        item.name = f.name;
        item.first_name = f.first_name;
        item.url = f.picture.data.url;
        if (!record.FB_FRIENDS_Dic->ContainsKey(f.id)) record.FB_FRIENDS_Dic->Add(f.id, item);
    }
    if (!LocalDataManager::Save_FB_FRIENDS(record)) Log::Warning("FacebookFriendsSource / the friends were not saved");
    if (engine::Engine::HasInstance()) engine::Engine::Instance().StartRoutine(LocalDataManager::Save_FB_ALL_PICTURES());
    return facebook->GetFriendIdListByString();
}

void SocialWiring::Initialize() {
    auto facebook = Voxtel::Manager::Get<FacebookManager>();
    if (!facebook) return;
    LocalDataManager::SetSocialLogin(std::static_pointer_cast<Tarnwick::LocalData::ISocialLogin>(facebook));
    if (auto* sdk = dynamic_cast<DesktopSocialSdk*>(facebook->Sdk().get()))
        LocalDataManager::SetGraphBaseUrl(sdk->Options().graphUrl, sdk->Options().caFile);
    auto* signIn = dynamic_cast<platform::DesktopSocialSignIn*>(platform::Platform::Get().socialSignIn.get());
    auto chooser = Voxtel::Manager::Get<SocialAccountChooser>();
    if (signIn && chooser) signIn->SetChooser(std::static_pointer_cast<platform::ISocialAccountChooser>(chooser));
    auto* dialog = dynamic_cast<platform::DesktopSocialRequestDialog*>(platform::Platform::Get().socialRequestDialog.get());
    if (dialog && chooser) dialog->SetChooser(std::static_pointer_cast<platform::ISocialRecipientChooser>(chooser));
}

}  // namespace FZ2::Social
